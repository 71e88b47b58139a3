#include "lote/lote.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <optional>
#include <tuple>

#include "conversion/epsg.h"
#include "conversion/numeros.h"
#include "conversion/sexagesimal.h"
#include "lote/angulos.h"

namespace lote {

namespace {

constexpr std::string_view MarcaDeOrden = "\xEF\xBB\xBF";

std::string Normalizar(std::string_view nombre) {
  if (nombre.starts_with(MarcaDeOrden)) nombre.remove_prefix(MarcaDeOrden.size());
  const std::size_t a = nombre.find_first_not_of(" \t");
  if (a == nombre.npos) return {};
  nombre = nombre.substr(a, nombre.find_last_not_of(" \t") - a + 1);
  std::string n(nombre);
  for (char& c : n) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return n;
}

bool Conocida(std::string_view n) {
  return std::any_of(ColumnasVentana.begin(), ColumnasVentana.end(),
                     [n](const ColumnaVentana& c) { return c.nombre == n; }) ||
         n == ColumnaLonMadrid || n == ColumnaLat || n == ColumnaLonGreenwich ||
         n == ColumnaLatGreenwich || n == ColumnaXLambert || n == ColumnaYLambert;
}

std::string Lista(const std::vector<std::string>& nombres) {
  std::string texto;
  for (const std::string& n : nombres) {
    if (!texto.empty()) texto += ", ";
    texto += n.empty() ? "(vacía)" : n;
  }
  return texto.empty() ? "ninguna" : texto;
}

// The names joined as a Spanish list: "a", "a y b", "a, b y c"; with `ni`,
// for what is missing, "a ni b".
std::string Enumerar(const std::vector<std::string_view>& nombres, bool ni = false) {
  std::string texto;
  for (std::size_t i = 0; i < nombres.size(); ++i) {
    if (i > 0) texto += i + 1 < nombres.size() ? ", " : ni ? " ni " : " y ";
    texto += nombres[i];
  }
  return texto;
}

// Edits from one name to the other, a swap of two neighbours counting one
// (the optimal string alignment distance).
std::size_t Distancia(std::string_view a, std::string_view b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i)
    d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j)
    d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cambio = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cambio});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

// The header's name, none of the known ones, that looks most like
// `columna`: within one edit of a short name, two of a longer one.
std::optional<std::string_view> Parecida(const std::vector<std::string>& normalizados,
                                         std::string_view columna) {
  const std::size_t maximo = columna.size() <= 4 ? 1 : 2;
  std::optional<std::string_view> mejor;
  std::size_t distancia = maximo + 1;
  for (const std::string& n : normalizados) {
    if (n.empty() || Conocida(n)) continue;
    const std::size_t d = Distancia(n, columna);
    if (d < distancia) {
      distancia = d;
      mejor = n;
    }
  }
  return mejor;
}

// What a header lacks for a form of columns: the missing columns, and
// "lon_madrd: ¿lon_madrid?" for each that a name of the header looks like.
struct Faltas {
  std::vector<std::string_view> columnas;
  std::string parecidas;
  std::size_t tiene = 0, parecidasCuantas = 0;
};

Faltas Faltan(const std::vector<std::string>& normalizados,
              const std::vector<std::string_view>& forma) {
  Faltas f;
  for (std::string_view columna : forma) {
    if (std::find(normalizados.begin(), normalizados.end(), columna) != normalizados.end()) {
      ++f.tiene;
      continue;
    }
    f.columnas.push_back(columna);
    if (const std::optional<std::string_view> p = Parecida(normalizados, columna)) {
      f.parecidas +=
          (f.parecidas.empty() ? "" : ", ") + std::string(*p) + ": ¿" + std::string(columna) + "?";
      ++f.parecidasCuantas;
    }
  }
  return f;
}

// What a header that holds no form lacks, for the forms it comes closest
// to: those with the most of their columns there or looked like, and of
// those the ones with the largest share of their own ("lon_madrid, que
// hace falta para leer dos ángulos (lon_madrid y lat); lon_madrd:
// ¿lon_madrid?").  Empty when it comes close to none.
std::string LoQueFalta(const std::vector<std::string>& normalizados) {
  std::vector<std::string_view> deVentana;
  for (const ColumnaVentana& columna : ColumnasVentana)
    deVentana.push_back(columna.nombre);
  const struct {
    std::vector<std::string_view> columnas;
    std::string_view para;
  } formas[] = {
      {deVentana, "leer los campos de la ventana"},
      {{ColumnaLonMadrid, ColumnaLat}, "leer dos ángulos (lon_madrid y lat)"},
      {{ColumnaXLambert, ColumnaYLambert}, "leer los metros de EPSG:2062 (x_lambert e y_lambert)"},
  };
  std::vector<Faltas> faltas;
  std::size_t mejores = 0, deTantas = 1;  // the best share: mejores of deTantas
  for (const auto& forma : formas) {
    const Faltas& f = faltas.emplace_back(Faltan(normalizados, forma.columnas));
    const std::size_t puntos = f.tiene + f.parecidasCuantas;
    if (puntos > mejores ||
        (puntos == mejores && puntos * deTantas > mejores * forma.columnas.size())) {
      mejores = puntos;
      deTantas = forma.columnas.size();
    }
  }
  if (mejores == 0) return {};
  std::string texto;
  for (std::size_t i = 0; i < faltas.size(); ++i) {
    const Faltas& f = faltas[i];
    if (f.tiene + f.parecidasCuantas != mejores || formas[i].columnas.size() != deTantas) continue;
    texto += (texto.empty() ? "" : ", ni ") + Enumerar(f.columnas, true) +
             (f.columnas.size() == 1 ? ", que hace falta para " : ", que hacen falta para ") +
             std::string(formas[i].para) + (f.parecidas.empty() ? "" : "; " + f.parecidas);
  }
  return texto;
}

std::string_view Recortado(std::string_view t) {
  const std::size_t a = t.find_first_not_of(" \t");
  if (a == t.npos) return {};
  return t.substr(a, t.find_last_not_of(" \t") - a + 1);
}

// A field's text in a message, between quotes, a NUL shown as ␀ so that
// nothing cuts the message short.
std::string Citado(std::string_view texto) {
  std::string citado = "'";
  for (char c : texto) {
    if (c == '\0') {
      citado += "\u2400";
    } else {
      citado += c;
    }
  }
  return citado + "'";
}

// The row's altitude in metres, 0 when it has none or an empty one;
// nothing, with the row's error set, when it is not a number.
std::optional<double> Altitud(const Cabecera& c, const std::vector<std::string_view>& campos,
                              Resultado& r) {
  if (c.altitud < 0) return 0;
  const std::string_view texto = campos[static_cast<std::size_t>(c.altitud)];
  if (const std::optional<double> altitud = LeerDecimal(texto)) return altitud;
  if (texto.find_first_not_of(" \t") == texto.npos) return 0;
  r.error = "altitud: " + Citado(texto) + " no es un número";
  return std::nullopt;
}

}  // namespace

Cabecera AnalizarCabecera(const std::vector<std::string_view>& nombres, Sentido sentido,
                          bool proyectada) {
  std::vector<std::string> normalizados;
  for (std::string_view n : nombres)
    normalizados.push_back(Normalizar(n));
  auto buscar = [&](std::string_view n) -> std::ptrdiff_t {
    const auto it = std::find(normalizados.begin(), normalizados.end(), n);
    return it == normalizados.end() ? -1 : it - normalizados.begin();
  };

  Cabecera c;
  c.campos = nombres.size();
  if (sentido == Sentido::HaciaMadrid) {
    const std::string_view nombreLon = proyectada ? ColumnaX : ColumnaLonGreenwich;
    const std::string_view nombreLat = proyectada ? ColumnaY : ColumnaLatGreenwich;
    const std::ptrdiff_t lon = buscar(nombreLon), lat = buscar(nombreLat);
    if (lon < 0 || lat < 0) {
      const Faltas faltan = Faltan(normalizados, {nombreLon, nombreLat});
      std::string mensaje = std::string("con --inversa, la cabecera necesita ") +
                            (proyectada ? "x e y (este y norte en metros, con --proyeccion)"
                                        : "lon_greenwich y lat_greenwich");
      if (faltan.columnas.size() == 1) mensaje += ", y no tiene " + std::string(faltan.columnas[0]);
      if (!faltan.parecidas.empty()) mensaje += "; " + faltan.parecidas;
      mensaje += " (encontradas: " + Lista(normalizados) + ")";
      if (buscar(ColumnaLonMadrid) >= 0 || buscar(ColumnasVentana[0].nombre) >= 0)
        mensaje += "; las columnas que tiene son las del camino de ida, sin --inversa";
      throw ErrorDeUso(mensaje);
    }
    c.forma = proyectada ? Forma::Metros : Forma::Greenwich;
    c.lon = static_cast<std::size_t>(lon);
    c.lat = static_cast<std::size_t>(lat);
    c.altitud = buscar(ColumnaAltitud);
    return c;
  }
  bool ventana = true;
  for (std::size_t i = 0; i < ColumnasVentana.size(); ++i) {
    const std::ptrdiff_t j = buscar(ColumnasVentana[i].nombre);
    if (j < 0) {
      ventana = false;
      break;
    }
    c.ventana[i] = static_cast<std::size_t>(j);
  }
  const std::ptrdiff_t lon = buscar(ColumnaLonMadrid), lat = buscar(ColumnaLat);
  const std::ptrdiff_t x = buscar(ColumnaXLambert), y = buscar(ColumnaYLambert);
  const bool angulos = lon >= 0 && lat >= 0;
  const bool lambert = x >= 0 && y >= 0;
  const int formas = int{ventana} + int{angulos} + int{lambert};
  if (formas != 1) {
    const std::string encontradas = " (encontradas: " + Lista(normalizados) + ")";
    std::string mensaje =
        "la cabecera tiene más de una forma de columnas" + encontradas +
        "; hacen falta o bien lon_grados, lon_minutos, lon_segundos, lon_centesimas, este, "
        "lat_grados, lat_minutos, lat_segundos, lat_centesimas y altitud, o bien lon_madrid y "
        "lat, o bien x_lambert e y_lambert (metros de EPSG:2062), y altitud si se quiere";
    if (formas == 0) {
      const std::string falta = LoQueFalta(normalizados);
      mensaje = !falta.empty()
                    ? "la cabecera no tiene " + falta + encontradas
                    : "la cabecera no tiene las columnas de ninguna forma" + encontradas +
                          "; hacen falta o bien lon_grados, lon_minutos, lon_segundos, "
                          "lon_centesimas, este, lat_grados, lat_minutos, lat_segundos, "
                          "lat_centesimas y altitud, o bien lon_madrid y lat, o bien x_lambert e "
                          "y_lambert (metros de EPSG:2062), y altitud si se quiere";
      if (buscar(ColumnaLonGreenwich) >= 0 && buscar(ColumnaLatGreenwich) >= 0)
        mensaje += "; para volver de Greenwich a Madrid, --inversa";
    }
    throw ErrorDeUso(mensaje);
  }
  if (angulos || lambert) {
    c.forma = angulos ? Forma::Angulos : Forma::Lambert;
    c.lon = static_cast<std::size_t>(angulos ? lon : x);
    c.lat = static_cast<std::size_t>(angulos ? lat : y);
    c.altitud = buscar(ColumnaAltitud);
  }
  return c;
}

char DetectarDelimitador(std::string_view linea) {
  char mejor = ',';
  long mejorConocidas = -1, mejorVeces = -1;
  for (char d : {',', ';', '\t'}) {
    long conocidas = 0;
    std::size_t inicio = 0;
    while (true) {
      const std::size_t fin = linea.find(d, inicio);
      const std::string_view nombre =
          linea.substr(inicio, fin == linea.npos ? linea.npos : fin - inicio);
      if (Conocida(Normalizar(nombre))) ++conocidas;
      if (fin == linea.npos) break;
      inicio = fin + 1;
    }
    const long veces = static_cast<long>(std::count(linea.begin(), linea.end(), d));
    if (conocidas > mejorConocidas || (conocidas == mejorConocidas && veces > mejorVeces)) {
      mejor = d;
      mejorConocidas = conocidas;
      mejorVeces = veces;
    }
  }
  return mejor;
}

namespace {

Resultado ConvertirInversa(const Cabecera& c, const std::vector<std::string_view>& campos,
                           const Conversion& conversion, Via* via);

}  // namespace

std::string ErrorDeCampos(std::size_t tiene, std::size_t cabecera, char delimitador) {
  std::string error = "la fila tiene " + std::to_string(tiene) + " campos y la cabecera " +
                      std::to_string(cabecera);
  if (tiene <= cabecera) return error;
  error += tiene - cabecera == 1
               ? "; el que sobra no pasa a la salida"
               : "; los " + std::to_string(tiene - cabecera) + " que sobran no pasan a la salida";
  // A Spanish spreadsheet's figures with their decimal commas, written
  // unquoted into a comma-delimited file.
  if (delimitador == ',') error += " (¿comas decimales sin comillas?)";
  return error;
}

bool LeerMadrid(const Cabecera& c, const std::vector<std::string_view>& campos,
                const Conversion& conversion, PosicionMadrid& madrid, std::string& error) {
  Resultado r;
  const auto fallar = [&] {
    error = std::move(r.error);
    return false;
  };
  if (campos.size() != c.campos) {
    r.error = ErrorDeCampos(campos.size(), c.campos);
    return fallar();
  }
  if (c.forma == Forma::Ventana) {
    EntradaDatum entrada;
    for (std::size_t i = 0; i < ColumnasVentana.size(); ++i) {
      const ColumnaVentana& columna = ColumnasVentana[i];
      const std::string_view texto = campos[c.ventana[i]];
      if (columna.lectura == Lectura::Casilla) {
        const std::optional<bool> este = LeerEste(texto);
        if (!este) {
          r.error = std::string(columna.nombre) + ": " + Citado(texto) +
                    " no es sí ni no (1, sí, s, true, Este, E; 0, no, n, false, Oeste, O, W)";
          return fallar();
        }
        entrada.alEste = *este;
        continue;
      }
      // As in the window, whose fields never stay empty: an emptied field
      // reads "0".
      std::int32_t& valor = entrada.*columna.campo;
      try {
        valor = EnteroDeCampoRapido(texto.empty() ? std::string_view("0") : texto);
      } catch (const ErrorConversion&) {
        r.error = std::string(columna.nombre) + ": " + Citado(texto) + " no es un número entero";
        return fallar();
      }
      // The window would put "00" in such a field and go on with 0: a
      // file gets an error instead of a figure nobody asked for.
      if (columna.lectura == Lectura::Sexagesimal && valor >= LimiteSexagesimal) {
        r.error = std::string(columna.nombre) + ": " + std::to_string(valor) + " es 60 o más";
        return fallar();
      }
    }
    madrid = Componer(entrada);
  } else if (c.forma == Forma::Lambert) {
    const std::optional<double> x = LeerDecimal(campos[c.lon]);
    if (!x) {
      r.error = std::string(ColumnaXLambert) + ": " + Citado(campos[c.lon]) + " no es un número";
      return fallar();
    }
    const std::optional<double> y = LeerDecimal(campos[c.lat]);
    if (!y) {
      r.error = std::string(ColumnaYLambert) + ": " + Citado(campos[c.lat]) + " no es un número";
      return fallar();
    }
    const std::optional<double> h = Altitud(c, campos, r);
    if (!h) return fallar();
    const Lambert::Fallo fallo = conversion.lambert != nullptr
                                     ? conversion.lambert->AMadrid({*x, *y}, madrid)
                                     : Lambert::Fallo::FueraDelArea;
    if (fallo != Lambert::Fallo::Ninguno) {
      r.error = "x_lambert, y_lambert: " + Citado(Recortado(campos[c.lon])) + ", " +
                Citado(Recortado(campos[c.lat])) +
                (fallo == Lambert::Fallo::FueraDelArea
                     ? " está fuera del área de EPSG:2062 (la España peninsular)"
                     : " no vuelve a sí mismo por la proyección de EPSG:2062");
      return fallar();
    }
    madrid.h = *h;
  } else {
    const Angulo lon = LeerAngulo(campos[c.lon], Eje::Longitud);
    if (!lon.error.empty()) {
      r.error = "lon_madrid: " + lon.error;
      return fallar();
    }
    const Angulo lat = LeerAngulo(campos[c.lat], Eje::Latitud);
    if (!lat.error.empty()) {
      r.error = "lat: " + lat.error;
      return fallar();
    }
    // The Madrid datum is Spain's, north of the equator, and so are the
    // window's latitudes: a southern one is a mistake in the file, not a
    // point to convert.
    if (lat.grados < 0) {
      r.error = "lat: la latitud " + Citado(Recortado(campos[c.lat])) +
                " está al sur del ecuador: el datum de Madrid es de España";
      return fallar();
    }
    const std::optional<double> h = Altitud(c, campos, r);
    if (!h) return fallar();
    madrid = {.lambda = lon.grados, .phi = lat.grados, .h = *h};
  }
  return true;
}

void Llevar(const PosicionMadrid& madrid, const Conversion& conversion, Resultado& r, Via* via,
            bool proyectar) {
  if (conversion.metodo == Metodo::Epsg) {
    const PolinomioEpsg* zona = ZonaEpsg(madrid);
    if (zona == nullptr) {
      r.error =
          "fuera del área de los polinomios de EPSG (1027 y 1028: la España peninsular), donde no "
          "se extrapolan";
      return;
    }
    if (via != nullptr) via->zona = zona;
    r.posicion = DesplazarEpsg(*zona, madrid);
  } else {
    r.posicion = DesplazarDatum(madrid);
  }
  if (via != nullptr) via->ed50 = r.posicion;
  if (const Destino* destino = conversion.destino) {
    if (!destino->Transformar(r.posicion, via != nullptr ? &via->operacion : nullptr)) {
      r.error = "fuera del área de las transformaciones de PROJ desde ED50";
      return;
    }
    if (proyectar && destino->Proyectada() != nullptr &&
        !destino->Proyectar(r.posicion, r.metros)) {
      r.error =
          "PROJ no puede proyectar el punto en EPSG:" + std::to_string(destino->Proyectada()->epsg);
      return;
    }
  }
  r.cuentas = ContarDatum(r.posicion);
}

Resultado ConvertirFila(const Cabecera& c, const std::vector<std::string_view>& campos,
                        const Conversion& conversion, Via* via) {
  if (conversion.sentido == Sentido::HaciaMadrid) {
    if (campos.size() != c.campos) {
      Resultado r;
      r.error = ErrorDeCampos(campos.size(), c.campos);
      return r;
    }
    return ConvertirInversa(c, campos, conversion, via);
  }
  Resultado r;
  PosicionMadrid madrid;
  if (!LeerMadrid(c, campos, conversion, madrid, r.error)) return r;
  if (c.forma == Forma::Lambert) r.madrid = madrid;
  Llevar(madrid, conversion, r, via);
  return r;
}

void LlevarADestino(std::span<Resultado> filas, const Destino& destino) {
  std::vector<std::size_t> cuales;
  std::vector<PosicionGreenwich> puntos;
  for (std::size_t i = 0; i < filas.size(); ++i) {
    if (!filas[i].error.empty()) continue;
    cuales.push_back(i);
    puntos.push_back(filas[i].posicion);
  }
  std::vector<std::uint8_t> bien(puntos.size());
  destino.TransformarVarios(puntos, bien);
  // Those it took, on into the grid.
  std::size_t n = 0;
  for (std::size_t k = 0; k < cuales.size(); ++k) {
    Resultado& r = filas[cuales[k]];
    if (!bien[k]) {
      r.error = "fuera del área de las transformaciones de PROJ desde ED50";
      continue;
    }
    r.posicion = puntos[k];
    cuales[n] = cuales[k];
    puntos[n++] = puntos[k];
  }
  cuales.resize(n);
  puntos.resize(n);
  if (const Proyeccion* proyeccion = destino.Proyectada()) {
    std::vector<Metros> metros(n);
    destino.ProyectarVarios(puntos, metros, {bien.data(), n});
    for (std::size_t k = 0; k < n; ++k) {
      Resultado& r = filas[cuales[k]];
      if (bien[k]) {
        r.metros = metros[k];
      } else {
        r.error = "PROJ no puede proyectar el punto en EPSG:" + std::to_string(proyeccion->epsg);
      }
    }
  }
  for (const std::size_t i : cuales) {
    if (filas[i].error.empty()) filas[i].cuentas = ContarDatum(filas[i].posicion);
  }
}

namespace {

// The longitude's hundredths of a second, with its sign, from a window's
// fields, and the fields of such a count with those of `base` for the rest.
std::int64_t Centesimas(std::int32_t grados, std::int32_t minutos, std::int32_t segundos,
                        std::int32_t centesimas) {
  return ((std::int64_t{grados} * MinutosPorGrado + minutos) * SegundosPorMinuto + segundos) *
             CentesimasPorSegundo +
         centesimas;
}

void PonerLongitud(EntradaDatum& e, std::int64_t conSigno) {
  const std::int64_t c = conSigno < 0 ? -conSigno : conSigno;
  const PartesSexagesimales p = Descomponer(c, CentesimasPorSegundo);
  e.lonGrados = static_cast<std::int32_t>(p.grados);
  e.lonMinutos = static_cast<std::int32_t>(p.minutos);
  e.lonSegundos = static_cast<std::int32_t>(c % (SegundosPorMinuto * CentesimasPorSegundo) /
                                            CentesimasPorSegundo);
  e.lonCentesimas = static_cast<std::int32_t>(c % CentesimasPorSegundo);
  e.alEste = conSigno > 0;
}

void PonerLatitud(EntradaDatum& e, std::int64_t c) {
  const PartesSexagesimales p = Descomponer(c, CentesimasPorSegundo);
  e.latGrados = static_cast<std::int32_t>(p.grados);
  e.latMinutos = static_cast<std::int32_t>(p.minutos);
  e.latSegundos = static_cast<std::int32_t>(c % (SegundosPorMinuto * CentesimasPorSegundo) /
                                            CentesimasPorSegundo);
  e.latCentesimas = static_cast<std::int32_t>(c % CentesimasPorSegundo);
}

// Where the method takes a position of the Madrid datum on ED50.
PosicionGreenwich Ida(const PolinomioEpsg* zona, const PosicionMadrid& m) {
  return zona != nullptr ? DesplazarEpsg(*zona, m) : DesplazarDatum(m);
}

// The window's fields for `exacta`, which the method (and `destino`, if
// any) takes to `objetivo`: its rounding, unless the window's own
// calculation of those fields, taken on to the same datum, would not give
// back objetivo's hundredths and a neighbouring hundredth does.  Such a
// neighbour exists but where two hundredths of the Madrid side meet one on
// the Greenwich side, which the rounding of each then takes apart.
EntradaDatum CamposQueVuelven(const PosicionMadrid& exacta, const PosicionGreenwich& objetivo,
                              const PolinomioEpsg* zona, const Destino* destino) {
  EntradaDatum campos = CamposDe(exacta);
  // The hundredths the window shows, as one signed count an angle, and the
  // side of Greenwich (Este only east of it): the same counts are the same
  // texts.
  const auto cuentas = [](const PosicionGreenwich& g) {
    return std::tuple(ContarCentesimas(g.lambda), g.lambda > 0, ContarCentesimas(g.phi));
  };
  const auto buscadas = cuentas(objetivo);
  const auto vuelve = [&](const EntradaDatum& e) {
    PosicionMadrid m = Componer(e);
    m.h = exacta.h;  // the row's own altitude, which may have decimals
    PosicionGreenwich g = Ida(zona, m);
    if (destino != nullptr && !destino->Transformar(g)) return false;
    return cuentas(g) == buscadas;
  };
  if (vuelve(campos)) return campos;
  const std::int64_t lon =
      (campos.alEste ? 1 : -1) *
      Centesimas(campos.lonGrados, campos.lonMinutos, campos.lonSegundos, campos.lonCentesimas);
  const std::int64_t lat =
      Centesimas(campos.latGrados, campos.latMinutos, campos.latSegundos, campos.latCentesimas);
  for (const std::int64_t dLon : {0, -1, 1}) {
    for (const std::int64_t dLat : {0, -1, 1}) {
      if (lat + dLat < 0) continue;
      EntradaDatum vecino = campos;
      PonerLongitud(vecino, lon + dLon);
      PonerLatitud(vecino, lat + dLat);
      if (vuelve(vecino)) return vecino;
    }
  }
  return campos;
}

// A Madrid longitude beyond this is no point of the Madrid datum's.
constexpr double AlcanceDelDatum = 60;

Resultado ConvertirInversa(const Cabecera& c, const std::vector<std::string_view>& campos,
                           const Conversion& conversion, Via* via) {
  Resultado r;
  PosicionGreenwich p;
  const Destino* destino = conversion.destino;
  if (c.forma == Forma::Metros) {
    const std::optional<double> x = LeerDecimal(campos[c.lon]);
    if (!x) {
      r.error = "x: " + Citado(campos[c.lon]) + " no es un número";
      return r;
    }
    const std::optional<double> y = LeerDecimal(campos[c.lat]);
    if (!y) {
      r.error = "y: " + Citado(campos[c.lat]) + " no es un número";
      return r;
    }
    if (destino == nullptr || !destino->Desproyectar({*x, *y}, p)) {
      r.error = "PROJ no puede llevar el punto de la cuadrícula a grados";
      return r;
    }
  } else {
    const Angulo lon = LeerAngulo(campos[c.lon], Eje::Longitud);
    if (!lon.error.empty()) {
      r.error = "lon_greenwich: " + lon.error;
      return r;
    }
    const Angulo lat = LeerAngulo(campos[c.lat], Eje::Latitud);
    if (!lat.error.empty()) {
      r.error = "lat_greenwich: " + lat.error;
      return r;
    }
    p = {lon.grados, lat.grados};
  }
  if (p.phi < 0) {
    r.error = std::string(c.forma == Forma::Metros ? "y" : "lat_greenwich") +
              ": la latitud está al sur del ecuador: el datum de Madrid es de España, al norte";
    return r;
  }
  const std::optional<double> h = Altitud(c, campos, r);
  if (!h) return r;
  const PosicionGreenwich enSuDatum = p;
  if (destino != nullptr &&
      !destino->Destransformar(p, via != nullptr ? &via->operacion : nullptr)) {
    r.error = "fuera del área de las transformaciones de PROJ hasta ED50";
    return r;
  }
  if (via != nullptr) via->ed50 = p;
  // The formula, or the zone's polynomial whose own zone holds its answer.
  const PolinomioEpsg* zona = nullptr;
  PosicionMadrid m;
  if (conversion.metodo == Metodo::Epsg) {
    int halladas = 0;
    for (const PolinomioEpsg* z : PolinomiosEpsg) {
      const PosicionMadrid candidata = Deshacer(Invertir(FormaAfinEpsg(*z)), p, *h);
      if (ZonaEpsg(candidata) == z) {
        zona = z;
        m = candidata;
        ++halladas;
      }
    }
    if (halladas != 1) {
      r.error = halladas == 0 ? "fuera del área de los polinomios de EPSG (1027 y 1028: la España "
                                "peninsular), donde no se extrapolan"
                              : "en el borde de las zonas de EPSG, donde los dos polinomios lo dan";
      return r;
    }
  } else {
    static const FormaAfin inversa = Invertir(FormaAfinDatum());
    m = Deshacer(inversa, p, *h);
  }
  if (!(std::fabs(m.lambda) <= AlcanceDelDatum) || !(m.phi >= 0 && m.phi <= 90)) {
    r.error =
        "el punto está fuera del alcance del datum de Madrid (a más de 60° de su meridiano, "
        "o fuera de 0° a 90° N)";
    return r;
  }
  r.madrid = m;
  if (via != nullptr) via->zona = zona;
  r.campos = CamposQueVuelven(m, enSuDatum, zona, destino);
  if (conversion.lambert != nullptr) {
    Metros xy;
    if (conversion.lambert->DesdeMadrid(m, xy) == Lambert::Fallo::Ninguno) r.lambert = xy;
  }
  return r;
}

// Never "-0.000": the double's exact value correctly rounded, ties to even,
// as printf's %.*f writes it, but by integer arithmetic.  |v| = m·2^e
// exactly, so |v|·10^d = m·10^d·2^e, which fits in 128 bits; requires
// |v| < 2^40.
// The number of decimals a constant, so that the loop of the digits unrolls
// as every row's figures need.
template <int decimales>
char* Decimales(char* destino, double v, std::string_view separador) {
  constexpr std::uint64_t escala = [] {
    std::uint64_t p = 1;
    for (int k = 0; k < decimales; ++k)
      p *= 10;
    return p;
  }();
  const auto bits = std::bit_cast<std::uint64_t>(v);
  const auto exponente = static_cast<int>(bits >> 52 & 0x7FF);
  const std::uint64_t fraccion = bits & ((std::uint64_t{1} << 52) - 1);
  // Subnormals have no implicit bit and the exponent of the smallest normal.
  const std::uint64_t m = exponente == 0 ? fraccion : fraccion | std::uint64_t{1} << 52;
  const int e = (exponente == 0 ? 1 : exponente) - 1075;
  const unsigned __int128 x = static_cast<unsigned __int128>(m) * escala;
  unsigned __int128 q = 0;
  if (e >= 0) {
    q = x << e;
  } else if (-e < 128) {
    const int s = -e;
    q = x >> s;
    const unsigned __int128 resto = x & ((static_cast<unsigned __int128>(1) << s) - 1);
    const unsigned __int128 mitad = static_cast<unsigned __int128>(1) << (s - 1);
    if (resto > mitad || (resto == mitad && (q & 1) != 0)) ++q;
  }
  const auto entero = static_cast<std::uint64_t>(q);  // below 2^64 for |v| below 2^40
  const std::uint64_t unidades = entero / escala;
  auto fraccionDecimal = static_cast<std::uint32_t>(entero % escala);
  if (v < 0 && q != 0) *destino++ = '-';
  destino = std::to_chars(destino, destino + MaxEntero, unidades).ptr;
  if (separador.size() == 1) {
    *destino++ = separador[0];
  } else {
    destino = std::copy(separador.begin(), separador.end(), destino);
  }
  // Two digits at a time from the right, the first alone when they are odd.
  static constexpr char Pares[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839404142434445"
      "46"
      "47484950515253545556575859606162636465666768697071727374757677787980818283848586878889909192"
      "93"
      "949596979899";
  int i = decimales - 2;
  for (; i >= 0; i -= 2) {
    const std::uint32_t par = fraccionDecimal % 100;
    fraccionDecimal /= 100;
    destino[i] = Pares[2 * par];
    destino[i + 1] = Pares[2 * par + 1];
  }
  if (i == -1) destino[0] = static_cast<char>('0' + fraccionDecimal);
  return destino + decimales;
}

}  // namespace

char* EscribirDecimales(char* destino, double v, int decimales, std::string_view separador) {
  switch (decimales) {
    case 1:
      return Decimales<1>(destino, v, separador);
    case 2:
      return Decimales<2>(destino, v, separador);
    case 3:
      return Decimales<3>(destino, v, separador);
    case 4:
      return Decimales<4>(destino, v, separador);
    case 5:
      return Decimales<5>(destino, v, separador);
    case 6:
      return Decimales<6>(destino, v, separador);
    case 7:
      return Decimales<7>(destino, v, separador);
    case 8:
      return Decimales<8>(destino, v, separador);
    default:
      return Decimales<9>(destino, v, separador);
  }
}

namespace {

// The result columns with some left out, or with some before or after
// those of the table.
template <std::size_t N, std::size_t M>
constexpr std::array<std::string_view, N> Columnas(const std::array<std::string_view, M>& tabla,
                                                   bool proyectada, bool antes, bool despues) {
  std::array<std::string_view, N> columnas{};
  std::size_t n = 0;
  if (antes) {
    columnas[n++] = ColumnaLonMadrid;
    columnas[n++] = ColumnaLat;
  }
  for (std::string_view c : tabla) {
    if (!proyectada && (c == ColumnaX || c == ColumnaY)) continue;
    if (despues && c == "error") {
      columnas[n++] = ColumnaXLambert;
      columnas[n++] = ColumnaYLambert;
    }
    columnas[n++] = c;
  }
  // Evaluated at compile time: a table that does not fill the columns
  // does not build.
  if (n != N) throw "the result columns do not add up";
  return columnas;
}

constexpr std::size_t P = ColumnasResultadoProyectadas.size();

}  // namespace

std::span<const std::string_view> ColumnasResultado(bool proyectada, Sentido sentido,
                                                    bool lambert) {
  if (sentido == Sentido::HaciaMadrid) {
    if (!lambert) return ColumnasResultadoInverso;
    static constexpr auto ConLambert =
        Columnas<ColumnasResultadoInverso.size() + 2>(ColumnasResultadoInverso, true, false, true);
    return ConLambert;
  }
  static constexpr auto EnGrados =
      Columnas<P - 2>(ColumnasResultadoProyectadas, false, false, false);
  static constexpr auto DeLambert = Columnas<P>(ColumnasResultadoProyectadas, false, true, false);
  static constexpr auto DeLambertProyectadas =
      Columnas<P + 2>(ColumnasResultadoProyectadas, true, true, false);
  if (lambert)
    return proyectada ? std::span<const std::string_view>(DeLambertProyectadas) : DeLambert;
  if (proyectada) return ColumnasResultadoProyectadas;
  return EnGrados;
}

void EscribirResultado(std::string& salida, const Resultado& r, char delimitador,
                       std::string_view separador, bool proyectada, bool lambert) {
  if (!r.error.empty()) {
    salida.append(ColumnasResultado(proyectada, Sentido::HaciaGreenwich, lambert).size() - 1,
                  delimitador);
    salida += delimitador;
    EscribirCampo(salida, r.error, delimitador);
    return;
  }
  // The whole row is written into a buffer of its own first: a string's
  // appends, a few dozen a row, cost more than the figures.
  constexpr std::size_t MaxTexto = MaxGrados + MaxSeparador + 2;  // two quotes
  char fila[(ColumnasResultadoProyectadas.size() + 2) * (MaxTexto + 1)];
  char* p = fila;
  // A decimal comma in a comma-delimited file needs quotes: the seconds are
  // written one byte on, and quoted or moved back.
  const bool comillas = separador.find(delimitador) != separador.npos;
  auto segundos = [&](std::int64_t centesimas) {
    *p++ = delimitador;
    if (!comillas) {
      p = EscribirCentesimas(p, centesimas, separador);
      return;
    }
    char* const inicio = p;
    p = EscribirCentesimas(p + 1, centesimas, separador);
    if (std::find(inicio + 1, p, delimitador) != p) {
      *inicio = '"';
      *p++ = '"';
    } else {
      p = std::copy(inicio + 1, p, inicio);
    }
  };
  auto entero = [&](std::int64_t valor) {
    *p++ = delimitador;
    p = EscribirEntero(p, valor);
  };
  auto decimales = [&](double valor, int cuantos) {
    *p++ = delimitador;
    if (comillas) *p++ = '"';
    p = EscribirDecimales(p, valor, cuantos, separador);
    if (comillas) *p++ = '"';
  };
  if (lambert) {
    decimales(r.madrid.lambda, DecimalesDeGrado);
    decimales(r.madrid.phi, DecimalesDeGrado);
  }
  const CuentasDatum& c = r.cuentas;
  entero(c.lon.grados);
  entero(c.lon.minutos);
  segundos(c.lon.centesimas);
  *p++ = delimitador;
  const std::string_view hemisferio = Texto(c.hemisferio);
  p = std::copy(hemisferio.begin(), hemisferio.end(), p);
  entero(c.lat.grados);
  entero(c.lat.minutos);
  segundos(c.lat.centesimas);
  decimales(r.posicion.lambda, DecimalesDeGrado);
  decimales(r.posicion.phi, DecimalesDeGrado);
  if (proyectada) {
    decimales(r.metros.x, DecimalesDeMetro);
    decimales(r.metros.y, DecimalesDeMetro);
  }
  *p++ = delimitador;  // no error
  salida.append(fila, p);
}

void EscribirResultadoInverso(std::string& salida, const Resultado& r, char delimitador,
                              std::string_view separador, bool windows1252, bool lambert) {
  if (!r.error.empty()) {
    salida.append(ColumnasResultado(false, Sentido::HaciaMadrid, lambert).size() - 1, delimitador);
    salida += delimitador;
    EscribirCampo(salida, r.error, delimitador);
    return;
  }
  char fila[(ColumnasResultadoInverso.size() + 2) * (MaxGrados + MaxSeparador + 3)];
  char* p = fila;
  const auto entero = [&](std::int32_t valor) {
    *p++ = delimitador;
    p = EscribirEntero(p, valor);
  };
  const EntradaDatum& e = r.campos;
  entero(e.lonGrados);
  entero(e.lonMinutos);
  entero(e.lonSegundos);
  entero(e.lonCentesimas);
  *p++ = delimitador;
  const std::string_view este = !e.alEste ? "no" : windows1252 ? "s\xED" : "s\xC3\xAD";
  p = std::copy(este.begin(), este.end(), p);
  entero(e.latGrados);
  entero(e.latMinutos);
  entero(e.latSegundos);
  entero(e.latCentesimas);
  // A decimal comma in a comma-delimited file needs quotes.
  const bool comillas = separador.find(delimitador) != separador.npos;
  const auto decimales = [&](double valor, int cuantos) {
    *p++ = delimitador;
    if (comillas) *p++ = '"';
    p = EscribirDecimales(p, valor, cuantos, separador);
    if (comillas) *p++ = '"';
  };
  decimales(r.madrid.lambda, DecimalesDeGrado);
  decimales(r.madrid.phi, DecimalesDeGrado);
  if (lambert && r.lambert) {
    decimales(r.lambert->x, DecimalesDeMetro);
    decimales(r.lambert->y, DecimalesDeMetro);
  } else if (lambert) {
    *p++ = delimitador;
    *p++ = delimitador;
  }
  *p++ = delimitador;  // no error
  salida.append(fila, p);
}

}  // namespace lote
