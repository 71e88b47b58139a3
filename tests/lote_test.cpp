#include "lote/lote.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "conversion/datum.h"
#include "lote/angulos.h"
#include "lote/bloques.h"
#include "lote/codificacion.h"
#include "lote/csv.h"

namespace {

using lote::Eje;

std::vector<std::string_view> Vistas(const std::vector<std::string>& textos) {
  return {textos.begin(), textos.end()};
}

const lote::Cabecera& CabeceraVentana() {
  static const std::vector<std::string> nombres = {
      "LON_GRADOS", "lon_minutos", "lon_segundos", "lon_centesimas", "este",
      "lat_grados", "lat_minutos", "lat_segundos", "lat_centesimas", " altitud ",
  };
  static const lote::Cabecera c = lote::AnalizarCabecera(Vistas(nombres));
  return c;
}

std::string Textos(const SalidaDatum& s) {
  return s.lonGrados + "|" + s.lonMinutos + "|" + s.lonSegundos + "|" +
         std::string(Texto(s.hemisferio)) + "|" + s.latGrados + "|" + s.latMinutos + "|" +
         s.latSegundos;
}

// The window's texts as the row's result columns write them.
std::string Textos(const lote::Resultado& r, std::string_view separador = ".") {
  std::string salida;
  lote::EscribirResultado(salida, r, '|', separador);
  // "|a|b|...|g|lon|lat|": the seven texts are the first seven fields.
  std::size_t fin = 0;
  for (int i = 0; i < 7; ++i)
    fin = salida.find('|', fin + 1);
  return salida.substr(1, fin - 1);
}

// A row of the window's form gives what the window shows for the same fields.
TEST(Lote, UnaFilaDeLaVentanaDaLosTextosDeLaVentana) {
  const struct {
    const char* nombre;
    std::vector<std::string> campos;
    EntradaDatum ventana;
  } casos[] = {
      {"valores de inicio",
       {"00", "00", "00", "00", "0", "00", "00", "00", "00", "525"},
       {0, 0, 0, 0, false, 0, 0, 0, 0, 525}},
      {"Madrid",
       {"3", "41", "16", "50", "no", "40", "24", "30", "0", "525"},
       {3, 41, 16, 50, false, 40, 24, 30, 0, 525}},
      {"al este",
       {"3", "41", "14", "0", "S\xC3\x8D", "40", "0", "0", "0", "0"},
       {3, 41, 14, 0, true, 40, 0, 0, 0, 0}},
      {"los segundos llegan al minuto",
       {"0", "0", "49", "39", "W", "40", "24", "30", "0", "0"},
       {0, 0, 49, 39, false, 40, 24, 30, 0, 0}},
      {"gran altitud",
       {"0", "0", "0", "0", "n", "0", "0", "0", "0", "300000"},
       {0, 0, 0, 0, false, 0, 0, 0, 0, 300000}},
      {"como lee la ventana",
       {"$1F", " 7", "-5", "0x0A", "E", "40", "", "0", "0", "-2147483648"},
       {31, 7, -5, 10, true, 40, 0, 0, 0, -2147483647 - 1}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const lote::Resultado r = lote::ConvertirFila(CabeceraVentana(), Vistas(caso.campos), {});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(Textos(r), Textos(ConvertirDatum(caso.ventana, ".")));
  }

  // And any row the window could hold, to the last digit, with either separator.
  std::mt19937 azar(20261216);
  auto hasta = [&](int n) { return static_cast<int>(azar() % static_cast<unsigned>(n)); };
  for (int i = 0; i < 20000; ++i) {
    const EntradaDatum e{hasta(60), hasta(60), hasta(60), hasta(100), hasta(2) == 1,
                         hasta(60), hasta(60), hasta(60), hasta(100), hasta(4000) - 500};
    const std::vector<std::string> campos = {std::to_string(e.lonGrados),
                                             std::to_string(e.lonMinutos),
                                             std::to_string(e.lonSegundos),
                                             std::to_string(e.lonCentesimas),
                                             e.alEste ? "1" : "0",
                                             std::to_string(e.latGrados),
                                             std::to_string(e.latMinutos),
                                             std::to_string(e.latSegundos),
                                             std::to_string(e.latCentesimas),
                                             std::to_string(e.altitud)};
    const std::string_view separador = i % 2 ? "," : ".";
    const lote::Resultado r =
        lote::ConvertirFila(CabeceraVentana(), Vistas(campos), {.separador = separador});
    ASSERT_EQ(Textos(r, separador), Textos(ConvertirDatum(e, separador))) << i;
  }
}

TEST(Lote, CadaErrorDeUnaFilaDiceSuRazon) {
  const struct {
    const char* nombre;
    std::vector<std::string> campos;
    const char* error;
  } casos[] = {
      {"un campo que no es entero",
       {"3", "41", "7.5", "0", "0", "40", "0", "0", "0", "0"},
       "lon_segundos: '7.5' no es un número entero"},
      {"un NUL en un campo, que no corta el mensaje",
       {"3", "41", std::string("7\0", 2), "0", "0", "40", "0", "0", "0", "0"},
       "lon_segundos: '7\u2400' no es un número entero"},
      {"un este desconocido",
       {"3", "41", "0", "0", "quizá", "40", "0", "0", "0", "0"},
       "este: 'quizá' no es sí ni no (1, sí, s, true, Este, E; 0, no, n, false, Oeste, O, W)"},
      {"60 minutos, que la ventana pondría a 00",
       {"3", "60", "0", "0", "0", "40", "0", "0", "0", "0"},
       "lon_minutos: 60 es 60 o más"},
      {"un campo de menos",
       {"3", "41", "0", "0", "0", "40", "0", "0", "0"},
       "la fila tiene 9 campos y la cabecera 10"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const lote::Resultado r = lote::ConvertirFila(CabeceraVentana(), Vistas(caso.campos), {});
    EXPECT_EQ(r.error, caso.error);
    std::string salida;
    lote::EscribirResultado(salida, r, '\t', ".");
    EXPECT_EQ(salida, std::string(10, '\t') + caso.error) << "empty results, then the reason";
  }
}

// The box's words, the window's own among them: a file whose hemisphere
// column went through the program once reads back as it was written.
TEST(Lote, LasPalabrasDelHemisferio) {
  const struct {
    const char* texto;
    std::optional<bool> este;
  } casos[] = {
      {"1", true},    {"sí", true},   {"SÍ", true},     {"Si", true},     {"s", true},
      {"TRUE", true}, {"Este", true}, {" ESTE ", true}, {"e", true},      {"0", false},
      {"no", false},  {"N", false},   {"false", false}, {"Oeste", false}, {"oeste", false},
      {"O", false},   {"w", false},   {"", {}},         {"quizá", {}},    {"sí no", {}},
      {"West", {}},   {"2", {}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.texto);
    EXPECT_EQ(lote::LeerEste(caso.texto), caso.este);
  }
}

// The Madrid datum is Spain's: a southern latitude, in either spelling, is a
// mistake in the file, never a converted row; the equator itself converts.
TEST(Lote, UnaLatitudAlSurEsUnError) {
  const std::vector<std::string> nombres = {"lon_madrid", "lat"};
  const lote::Cabecera c = lote::AnalizarCabecera(Vistas(nombres));
  const struct {
    const char* lat;
    const char* error;
  } casos[] = {
      {"-40", "lat: la latitud '-40' está al sur del ecuador: el datum de Madrid es de España"},
      {" 40°24'30\"S ",
       "lat: la latitud '40°24'30\"S' está al sur del ecuador: el datum de Madrid es de España"},
      {"0", ""},
      {"0 0 0 S", ""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.lat);
    const std::vector<std::string> campos = {"3", caso.lat};
    EXPECT_EQ(lote::ConvertirFila(c, Vistas(campos), {}).error, caso.error);
  }
}

TEST(Lote, LaCabeceraTieneUnaFormaUOtra) {
  const std::vector<std::string> angulos = {"id", "Lon_Madrid", "LAT"};
  const lote::Cabecera c = lote::AnalizarCabecera(Vistas(angulos));
  EXPECT_EQ(c.forma, lote::Forma::Angulos);
  EXPECT_EQ(c.lon, 1u);
  EXPECT_EQ(c.altitud, -1) << "no altitude column: 0";

  const std::vector<std::string> ninguna = {"\xEF\xBB\xBFx", "y"};
  try {
    lote::AnalizarCabecera(Vistas(ninguna));
    FAIL() << "no columns of either form";
  } catch (const lote::ErrorDeUso& e) {
    EXPECT_NE(std::string(e.what()).find("(encontradas: x, y)"), std::string::npos) << e.what();
  }
  std::vector<std::string> ambas = {"lon_madrid", "lat"};
  for (const lote::ColumnaVentana& c : lote::ColumnasVentana)
    ambas.emplace_back(c.nombre);
  EXPECT_THROW(lote::AnalizarCabecera(Vistas(ambas)), lote::ErrorDeUso);

  EXPECT_EQ(lote::DetectarDelimitador("id;lon_madrid;lat"), ';');
  EXPECT_EQ(lote::DetectarDelimitador("id\tlon_madrid\tlat,x"), '\t');
  EXPECT_EQ(lote::DetectarDelimitador("\"lon_madrid\",lat"), ',');
}

// A header that holds no form says what it lacks for the closest, and
// which of its names looks like a missing one.
TEST(Lote, LaCabeceraDiceLoQueLeFalta) {
  const struct {
    std::vector<std::string> nombres;
    lote::Sentido sentido;
    const char* mensaje;
  } casos[] = {
      {{"id", "lon_madrd", "LAT"},
       lote::Sentido::HaciaGreenwich,
       "la cabecera no tiene lon_madrid, que hace falta para leer dos ángulos (lon_madrid y "
       "lat); lon_madrd: ¿lon_madrid? (encontradas: id, lon_madrd, lat)"},
      {{"lon_grados", "lon_minutos", "lon_segundos", "lon_centesimas", "este", "lat_grados",
        "lat_minuto", "lat_segundos", "lat_centesimas"},
       lote::Sentido::HaciaGreenwich,
       "la cabecera no tiene lat_minutos ni altitud, que hacen falta para leer los campos de la "
       "ventana; lat_minuto: ¿lat_minutos? (encontradas: lon_grados, lon_minutos, lon_segundos, "
       "lon_centesimas, este, lat_grados, lat_minuto, lat_segundos, lat_centesimas)"},
      // As close to two forms: both named.
      {{"x_lambert", "lat"},
       lote::Sentido::HaciaGreenwich,
       "la cabecera no tiene lon_madrid, que hace falta para leer dos ángulos (lon_madrid y "
       "lat), ni y_lambert, que hace falta para leer los metros de EPSG:2062 (x_lambert e "
       "y_lambert) (encontradas: x_lambert, lat)"},
      // A known name is no typo of another ("lat" of "lon"), and a short
      // name takes one edit at most.
      {{"lon", "lat"},
       lote::Sentido::HaciaGreenwich,
       "la cabecera no tiene lon_madrid, que hace falta para leer dos ángulos (lon_madrid y "
       "lat) (encontradas: lon, lat)"},
      {{"lon_greenwich", "lat_grenwich"},
       lote::Sentido::HaciaMadrid,
       "con --inversa, la cabecera necesita lon_greenwich y lat_greenwich, y no tiene "
       "lat_greenwich; lat_grenwich: ¿lat_greenwich? (encontradas: lon_greenwich, lat_grenwich)"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.mensaje);
    try {
      lote::AnalizarCabecera(Vistas(caso.nombres), caso.sentido);
      ADD_FAILURE() << "accepted";
    } catch (const lote::ErrorDeUso& e) {
      EXPECT_EQ(std::string(e.what()), caso.mensaje);
    }
  }
}

TEST(Angulos, FormasAdmitidasYRechazadas) {
  const double madrid = 3 + 41 / 60.0 + 16.5 / 3600;
  const double diezMinutos = 10 / 60.0;
  const double norte = 40 + 40 / 60.0;
  const struct {
    const char* texto;
    Eje eje;
    double grados;  // NaN: rejected
  } casos[] = {
      {"-3.6879", Eje::Longitud, -3.6879},
      {" 40,25 ", Eje::Latitud, 40.25},
      {"3°41'16.50\"W", Eje::Longitud, -madrid},
      {"3 41 16,5 O", Eje::Longitud, -madrid},
      {"3:41:16.5 E", Eje::Longitud, madrid},
      {"w 3º 41′ 16.5″", Eje::Longitud, -madrid},
      {"40°24'30\"N", Eje::Latitud, 40 + 24 / 60.0 + 30 / 3600.0},
      {"40 24.5 S", Eje::Latitud, -(40 + 24.5 / 60)},
      // As the BOE prints its tables of vertices: words, typographic marks,
      // blanks between the parts.
      {"0° 10’ Oeste", Eje::Longitud, -diezMinutos},
      {"0° 10’ Este", Eje::Longitud, diezMinutos},
      {"40° 40’ Norte", Eje::Latitud, norte},
      {"40° 40’ 30” Sur", Eje::Latitud, -(norte + 30 / 3600.0)},
      {"OESTE 0° 10′", Eje::Longitud, -diezMinutos},
      {"0°10'este", Eje::Longitud, diezMinutos},
      {"40 ° 40 ’ norte", Eje::Latitud, norte},
      {"3 41 16 Oeste", Eje::Longitud, -(3 + 41 / 60.0 + 16 / 3600.0)},
      {"0° 10’ ÓESTE", Eje::Longitud, -diezMinutos},  // accents folded, as for este
      {"3°41'16.50\"N", Eje::Longitud, NAN},
      {"-3 41 16 W", Eje::Longitud, NAN},
      {"3 60 0 W", Eje::Longitud, NAN},
      {"3.5 41 W", Eje::Longitud, NAN},
      {"41'16\" 3°", Eje::Longitud, NAN},
      {"95", Eje::Latitud, NAN},
      {"", Eje::Longitud, NAN},
      {"1e3", Eje::Longitud, NAN},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.texto);
    const lote::Angulo a = lote::LeerAngulo(caso.texto, caso.eje);
    if (std::isnan(caso.grados)) {
      EXPECT_NE(a.error, "");
    } else {
      EXPECT_EQ(a.error, "");
      EXPECT_DOUBLE_EQ(a.grados, caso.grados);
    }
  }
}

// A record in Windows-1252, as a Spanish Excel saves a table copied from the
// BOE, reaches the reader decoded: its ° ’ ” are the bytes B0, 92 and 94.
TEST(Angulos, LasMarcasDeWindows1252) {
  const lote::Angulo lon =
      lote::LeerAngulo(lote::Utf8De1252("0\xB0 10\x92 30\x94 Oeste"), Eje::Longitud);
  EXPECT_EQ(lon.error, "");
  EXPECT_DOUBLE_EQ(lon.grados, -(10 + 30 / 60.0) / 60);
  const lote::Angulo lat = lote::LeerAngulo(lote::Utf8De1252("40\xBA 40\x92 Norte"), Eje::Latitud);
  EXPECT_EQ(lat.error, "");
  EXPECT_DOUBLE_EQ(lat.grados, 40 + 40 / 60.0);
}

// What it refuses, it says why, naming the part at fault: the words of a
// hemisphere are taken, not guessed at.
TEST(Angulos, CadaRechazoDiceSuRazon) {
  const struct {
    const char* texto;
    Eje eje;
    const char* error;
  } casos[] = {
      {"40° 40’ Norte", Eje::Longitud,
       "'40° 40’ Norte': «Norte» es de una latitud; la longitud va con E, Este, O, Oeste o W"},
      {"0° 10’ Oeste", Eje::Latitud,
       "'0° 10’ Oeste': «Oeste» es de una longitud; la latitud va con N, Norte, S o Sur"},
      {"0° 10’ Oest", Eje::Longitud,
       "'0° 10’ Oest': «Oest» no es un hemisferio (E, Este, O, Oeste o W)"},
      {"0° 10’ West", Eje::Longitud,
       "'0° 10’ West': «West» no es un hemisferio (E, Este, O, Oeste o W)"},
      {"Oeste 0° 10’ Este", Eje::Longitud, "'Oeste 0° 10’ Este': dos hemisferios"},
      {"0° 10’ Este O", Eje::Longitud, "'0° 10’ Este O': dos hemisferios"},
      {"-0° 10’ Oeste", Eje::Longitud, "'-0° 10’ Oeste': signo y hemisferio a la vez"},
      {"0° Oeste 10’", Eje::Longitud,
       "'0° Oeste 10’': el hemisferio va antes o después del número"},
      {"40° 40’ 60” Norte", Eje::Latitud,
       "'40° 40’ 60” Norte': minutos y segundos van de 0 a menos de 60"},
      {"40’ 40°", Eje::Latitud, "'40’ 40°' no es un ángulo: grados, minutos y segundos, en orden"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.texto);
    EXPECT_EQ(lote::LeerAngulo(caso.texto, caso.eje).error, caso.error);
  }
}

// Angles go through the formula with their exact value, not rounded to
// hundredths first.
TEST(Lote, LosAngulosPasanPorLaMismaFormula) {
  const std::vector<std::string> nombres = {"lon_madrid", "lat", "altitud"};
  const lote::Cabecera c = lote::AnalizarCabecera(Vistas(nombres));
  const std::vector<std::string> campos = {"-3.6879166666", "40.4083333333", "525,5"};
  const lote::Resultado r = lote::ConvertirFila(c, Vistas(campos), {});
  ASSERT_EQ(r.error, "");
  const PosicionGreenwich p = DesplazarDatum({-3.6879166666, 40.4083333333, 525.5});
  EXPECT_EQ(r.posicion.lambda, p.lambda);
  EXPECT_EQ(r.posicion.phi, p.phi);
  EXPECT_EQ(Textos(r), Textos(TextosDatum(p, ".")));
}

// The decimal degrees and the metres of a grid are the exact value correctly
// rounded, as %.9f and %.3f print it, ties included (1/1024 is 0.0009765625:
// a tie at the ninth decimal; 1/16 is 0.0625, one at the third).
TEST(Lote, LasCifrasDecimalesSonLasDePrintf) {
  const struct {
    int decimales;
    double maximo;
    std::vector<double> casos;
  } tablas[] = {
      {lote::DecimalesDeGrado,
       180,
       {0.0, -0.0, 1.0 / 1024, -1.0 / 1024, 3.0 / 2048, 1e-10, -4e-10, 5e-10, 179.9999999995,
        -7.374194747499999, 1e-300}},
      {lote::DecimalesDeMetro,
       1e7,
       {0.0, -0.0, 1.0 / 16, 3.0 / 16, -5.0 / 16, 4e-4, -5e-4, 441667.3625, 4473314.7155,
        9999999.9995}},
  };
  std::mt19937_64 azar(7);
  for (const auto& tabla : tablas) {
    std::vector<double> valores = tabla.casos;
    std::uniform_real_distribution<double> cifras(-tabla.maximo, tabla.maximo);
    for (int i = 0; i < 200000; ++i)
      valores.push_back(cifras(azar));
    for (double v : valores) {
      char esperado[64];
      std::snprintf(esperado, sizeof esperado, "%.*f", tabla.decimales, v);
      std::string e = esperado;
      if (e.starts_with('-') && e.find_first_not_of("-0.") == e.npos) e.erase(0, 1);
      char obtenido[lote::MaxGrados + 1];
      ASSERT_EQ(std::string(obtenido, lote::EscribirDecimales(obtenido, v, tabla.decimales, ".")),
                e)
          << v;
    }
  }
}

// --- The CSV reader ---------------------------------------------------------------

struct Leido {
  std::string crudo;
  std::vector<std::string> campos;
  std::uint64_t linea;
  bool crlf;
  lote::Registro::Fallo fallo;
};

std::vector<Leido> Leer(std::string_view texto, char d, std::uint64_t linea = 1) {
  lote::LectorCsv lector(texto, d, linea);
  std::vector<Leido> leidos;
  lote::Registro r;
  while (lector.Siguiente(r)) {
    leidos.push_back(
        {std::string(r.crudo), {r.campos.begin(), r.campos.end()}, r.linea, r.crlf, r.fallo});
  }
  return leidos;
}

// The same text through the block reader, `bloque` bytes a block at
// least, each block read alone from the line it starts on.
std::vector<Leido> LeerEnBloques(const std::string& texto, char d, std::size_t bloque) {
  std::FILE* f = fmemopen(const_cast<char*>(texto.data()), texto.size(), "rb");
  lote::LectorDeBloques bloques(f, "prueba", bloque);
  std::vector<Leido> leidos;
  std::string cabecera, trozo;
  if (!texto.empty()) {
    bloques.Cabecera(d, cabecera);
    leidos = Leer(cabecera, d);
  }
  std::uint64_t linea =
      1 + static_cast<std::uint64_t>(std::count(cabecera.begin(), cabecera.end(), '\n'));
  while (bloques.Siguiente(trozo)) {
    EXPECT_TRUE(trozo.ends_with('\n') || bloques.Leidos() == texto.size()) << "cut at a line end";
    for (Leido& l : Leer(trozo, d, linea))
      leidos.push_back(std::move(l));
    linea += static_cast<std::uint64_t>(std::count(trozo.begin(), trozo.end(), '\n'));
  }
  std::fclose(f);
  return leidos;
}

void ComoEntero(const std::string& texto, char d, std::size_t bloque) {
  const auto entero = Leer(texto, d), enBloques = LeerEnBloques(texto, d, bloque);
  ASSERT_EQ(enBloques.size(), entero.size()) << bloque;
  for (std::size_t i = 0; i < entero.size(); ++i) {
    ASSERT_EQ(enBloques[i].crudo, entero[i].crudo) << i;
    ASSERT_EQ(enBloques[i].campos, entero[i].campos) << i;
    ASSERT_EQ(enBloques[i].linea, entero[i].linea) << i;
    ASSERT_EQ(enBloques[i].crlf, entero[i].crlf) << i;
    ASSERT_EQ(enBloques[i].fallo, entero[i].fallo) << i;
  }
}

TEST(Csv, ComillasFinesDeLineaYMarcaDeOrden) {
  const auto leidos = Leer(
      "\xEF\xBB\xBF"
      "a;b\r\n\"x;\"\"y\"\"\";\"dos\nlíneas\"\r\nsin;fin",
      ';');
  ASSERT_EQ(leidos.size(), 3u);
  EXPECT_EQ(leidos[0].campos, (std::vector<std::string>{"\xEF\xBB\xBF"
                                                        "a",
                                                        "b"}));
  EXPECT_TRUE(leidos[0].crlf);
  EXPECT_EQ(leidos[1].campos, (std::vector<std::string>{"x;\"y\"", "dos\nlíneas"}));
  EXPECT_EQ(leidos[1].crudo, "\"x;\"\"y\"\"\";\"dos\nlíneas\"") << "kept as written";
  EXPECT_EQ(leidos[1].linea, 2u);
  EXPECT_EQ(leidos[2].linea, 4u) << "the quoted line end counts";
  EXPECT_EQ(leidos[2].campos, (std::vector<std::string>{"sin", "fin"}));
  EXPECT_FALSE(leidos[2].crlf);
}

// With no quote, a record is a line and its fields what lies between its
// delimiters; a CR counts only right before the line feed or the end.
TEST(Csv, SinComillasCadaLineaSeParteEnSusDelimitadores) {
  std::mt19937 azar(11);
  for (int vez = 0; vez < 2000; ++vez) {
    std::string texto;
    const std::string letras = "a;,\r\n\n";
    for (std::size_t n = azar() % 40; n > 0; --n)
      texto += letras[azar() % letras.size()];
    std::vector<Leido> esperados;
    std::size_t inicio = 0;
    for (std::uint64_t linea = 1; inicio < texto.size(); ++linea) {
      std::size_t fin = texto.find('\n', inicio);
      const bool ultima = fin == texto.npos;
      if (ultima) fin = texto.size();
      std::string crudo = texto.substr(inicio, fin - inicio);
      const bool crlf = crudo.ends_with('\r');  // at the end of the input too
      if (crlf) crudo.pop_back();
      Leido l{crudo, {}, linea, crlf, lote::Registro::Fallo::Ninguno};
      std::size_t desde = 0;
      for (std::size_t d; (d = crudo.find(';', desde)) != crudo.npos; desde = d + 1)
        l.campos.push_back(crudo.substr(desde, d - desde));
      l.campos.push_back(crudo.substr(desde));
      esperados.push_back(l);
      inicio = fin + 1;
    }
    const auto leidos = Leer(texto, ';');
    ASSERT_EQ(leidos.size(), esperados.size()) << testing::PrintToString(texto);
    for (std::size_t i = 0; i < leidos.size(); ++i) {
      SCOPED_TRACE(testing::PrintToString(texto));
      EXPECT_EQ(leidos[i].crudo, esperados[i].crudo) << i;
      EXPECT_EQ(leidos[i].campos, esperados[i].campos) << i;
      EXPECT_EQ(leidos[i].linea, esperados[i].linea) << i;
      EXPECT_EQ(leidos[i].crlf, esperados[i].crlf) << i;
    }
  }
}

TEST(Csv, UnasComillasSinCerrarSeLlevanSoloSuLinea) {
  const auto leidos = Leer("a,b\n\"abierta,1\n2,3\n", ',');
  ASSERT_EQ(leidos.size(), 3u);
  EXPECT_EQ(leidos[1].fallo, lote::Registro::Fallo::ComillaSinCerrar);
  EXPECT_EQ(leidos[1].crudo, "\"abierta,1");
  EXPECT_EQ(leidos[2].campos, (std::vector<std::string>{"2", "3"}));
  EXPECT_EQ(leidos[2].linea, 3u);

  const auto suelta = Leer("\"a\"b,c\n", ',');
  ASSERT_EQ(suelta.size(), 1u);
  EXPECT_EQ(suelta[0].fallo, lote::Registro::Fallo::ComillaSuelta);
}

// Cut into blocks of any size, a text reads as it reads whole: a block
// ends at a record's end, never inside quotes that hold a line end.
TEST(Csv, EnBloquesComoEntero) {
  const std::string texto =
      "id;\"nota\"\r\n"
      "1;\"dos\nl\u00edneas; y \"\"comillas\"\"\"\r\n"
      "\n"
      "2;\"\"\"\"\n"
      "3;\"a\"b;c\n"                 // a closing quote and more: the field runs to the delimiter
      "4;sin \"cerrar\" en medio\n"  // a quote inside an unquoted field
      "5;\"\r\n\r\n\"\r\n"
      "\"abierta;6\n"  // never closed: its first line alone
      "7;\"\n"
      "8;fin\r";
  for (const std::size_t bloque : {1, 2, 3, 5, 8, 13, 64, 4096})
    ComoEntero(texto, ';', bloque);
}

// A record that straddles the reader's blocks reads as one written whole.
TEST(Csv, UnRegistroEntreDosBloques) {
  std::string texto;
  for (int i = 0; texto.size() < 8 * lote::LectorDeBloques::Bloque; ++i) {
    const std::string campo = "\"q" + std::to_string(i) + "\"\"\"";
    texto += std::to_string(i) + "," + campo + "\r\n";
  }
  const auto leidos = Leer(texto, ',');
  for (std::size_t i = 0; i < leidos.size(); ++i) {
    ASSERT_EQ(leidos[i].campos,
              (std::vector<std::string>{std::to_string(i), "q" + std::to_string(i) + "\""}))
        << i;
    ASSERT_TRUE(leidos[i].crlf) << i;
  }
  EXPECT_EQ(texto.size(), [&] {
    std::size_t n = 0;
    for (const auto& l : leidos)
      n += l.crudo.size() + 2;
    return n;
  }());
  ComoEntero(texto, ',', 1000);
  ComoEntero(texto, ',', lote::LectorDeBloques::Bloque);
}

// A quoted field past MaxComillas is one never closed, wherever its quote
// comes and however much of the file a block holds: the reading does not
// depend on the block.
TEST(Csv, UnasComillasDemasiadoLargas) {
  const std::string largo(lote::MaxComillas + 10, 'x');
  const std::string texto = "a,b\n1,\"" + largo + "\"\n2,\"corto\"\n";
  const auto leidos = Leer(texto, ',');
  ASSERT_EQ(leidos.size(), 3u);
  EXPECT_EQ(leidos[1].fallo, lote::Registro::Fallo::ComillaSinCerrar);
  EXPECT_EQ(leidos[2].linea, 3u);
  EXPECT_EQ(leidos[2].campos, (std::vector<std::string>{"2", "corto"}));
  for (const std::size_t bloque :
       {std::size_t{4096}, lote::LectorDeBloques::Bloque, std::size_t{4} << 20})
    ComoEntero(texto, ',', bloque);
}

// What a row with more fields than the header keeps of itself: its first
// fields as written, quotes and all.
TEST(Csv, LosPrimerosCampos) {
  const struct {
    const char* crudo;
    std::size_t n;
    const char* primeros;
  } casos[] = {
      {"a,b,c", 2, "a,b"},
      {"a,b,c", 3, "a,b,c"},
      {"a,b,c", 5, "a,b,c"},
      {"\"x,y\",b,c", 1, "\"x,y\""},
      {"\"x\"\",\"\"y\",b", 1, "\"x\"\",\"\"y\""},
      {"\"x\"z,b", 1, "\"x\"z"},  // text after a closing quote
      {",,", 2, ","},
      {"40,5,3", 0, ""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.crudo);
    EXPECT_EQ(lote::PrimerosCampos(caso.crudo, caso.n, ','), caso.primeros);
  }
}

// --- UTF-16, as Excel's "Texto Unicode" saves it ---------------------------------

// UTF-16 bytes of these code units, in that order.
std::string Unidades(const std::vector<char16_t>& unidades, lote::Utf16 orden) {
  std::string bytes;
  for (const char16_t u : unidades) {
    const auto alto = static_cast<char>(u >> 8), bajo = static_cast<char>(u & 0xFF);
    bytes += orden == lote::Utf16::Le ? std::string{bajo, alto} : std::string{alto, bajo};
  }
  return bytes;
}

// Every text, lone surrogates and NULs included, goes to UTF-8 and back to
// its own bytes, so that the columns the program passes through keep them;
// cut anywhere, it decodes as it does whole.
TEST(Utf16, IdaYVueltaAPedazos) {
  const std::vector<char16_t> unidades = {u'A',   u'\u00F1', u'\u20AC', 0xD834, 0xDD1E,
                                          0xD800, u'B',      0xDC00,    0,      u'\t'};
  const std::string utf8 =
      "A\u00F1\u20AC\U0001D11E\xED\xA0\x80"
      "B\xED\xB0\x80" +
      std::string(1, '\0') + "\t";
  for (const lote::Utf16 orden : {lote::Utf16::Le, lote::Utf16::Be}) {
    SCOPED_TRACE(orden == lote::Utf16::Le ? "LE" : "BE");
    const std::string bytes = Unidades(unidades, orden);
    std::string texto;
    EXPECT_EQ(lote::Utf8DeUtf16(bytes, orden, true, texto), bytes.size());
    EXPECT_EQ(texto, utf8);
    std::string vuelta;
    lote::Utf16DeUtf8(texto, orden, vuelta);
    EXPECT_EQ(vuelta, bytes);
    for (std::size_t corte = 0; corte <= bytes.size(); ++corte) {
      std::string aPedazos;
      const std::size_t tomados =
          lote::Utf8DeUtf16(std::string_view(bytes).substr(0, corte), orden, false, aPedazos);
      EXPECT_LE(corte - tomados, 3u) << "only half a character is left: " << corte;
      lote::Utf8DeUtf16(std::string_view(bytes).substr(tomados), orden, true, aPedazos);
      EXPECT_EQ(aPedazos, utf8) << corte;
    }
    std::string impar;
    lote::Utf8DeUtf16(bytes + "x", orden, true, impar);
    EXPECT_EQ(impar, utf8 + "\uFFFD") << "an odd last byte";
  }
  EXPECT_EQ(lote::MarcaUtf16("\xFF\xFEv\0"), lote::Utf16::Le);
  EXPECT_EQ(lote::MarcaUtf16("\xFE\xFF\0v"), lote::Utf16::Be);
  EXPECT_EQ(lote::MarcaUtf16("\xEF\xBB\xBFv"), std::nullopt);
  EXPECT_EQ(lote::MarcaUtf16("\xFF"), std::nullopt);
}

// The block reader gives a UTF-16 file as UTF-8, its mark as UTF-8's,
// whatever its blocks cut through.
TEST(Utf16, ElLectorDeBloquesDaUtf8) {
  std::vector<char16_t> unidades = {0xFEFF};
  for (const char16_t u : std::u16string(u"v\u00E9rtice\tlon_madrid\tlat\r\n"
                                         u"\"Le\u00F3n\r\n\U0001D11E\"\t-3,5\t40\r\n"))
    unidades.push_back(u);
  const std::string esperado =
      "\xEF\xBB\xBFv\u00E9rtice\tlon_madrid\tlat\r\n\"Le\u00F3n\r\n\U0001D11E\"\t-3,5\t40\r\n";
  for (const lote::Utf16 orden : {lote::Utf16::Le, lote::Utf16::Be}) {
    std::string bytes = Unidades(unidades, orden);
    for (const std::size_t bloque : {1, 2, 3, 7, 4096}) {
      SCOPED_TRACE(bloque);
      std::FILE* f = fmemopen(bytes.data(), bytes.size(), "rb");
      lote::LectorDeBloques bloques(f, "prueba", bloque);
      EXPECT_EQ(bloques.EnUtf16(), orden);
      EXPECT_EQ(bloques.PrimeraLinea(), "\xEF\xBB\xBFv\u00E9rtice\tlon_madrid\tlat\r");
      std::string leido, trozo;
      ASSERT_TRUE(bloques.Cabecera('\t', leido));
      while (bloques.Siguiente(trozo))
        leido += trozo;
      EXPECT_EQ(leido, esperado);
      EXPECT_EQ(bloques.Leidos(), bytes.size());
      std::fclose(f);
    }
  }
}

}  // namespace
