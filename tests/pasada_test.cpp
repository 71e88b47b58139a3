// The pass over a file's rows: the same bytes, messages, count and failure
// on any number of threads and with blocks of any size, blocks so small
// that records straddle them, for every route and on awkward files; every
// row as wide as the header; UTF-16 read and written back; the threads
// stopped and the first failure thrown.

#include "lote/pasada.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "lote/csv.h"
#include "lote/proj.h"
#include "lote/reparto.h"

namespace {

using namespace std::string_literals;

std::string Fichero(const std::string& nombre) {
  std::ifstream f(std::string(VELORIN_FIXTURES_LOTE) + "/" + nombre, std::ios::binary);
  std::ostringstream texto;
  texto << f.rdbuf();
  return texto.str();
}

struct Corrida {
  std::string salida, mensajes, error;
  lote::Recuento recuento;

  bool operator==(const Corrida&) const = default;
};

void PrintTo(const Corrida& c, std::ostream* os) {
  *os << c.recuento.filas << " rows, " << c.recuento.malas << " bad, error «" << c.error << "», "
      << c.salida.size() << " bytes:\n"
      << c.salida.substr(0, 2000) << "\nmessages:\n"
      << c.mensajes.substr(0, 2000);
}

class Mensajes final : public lote::Informe {
 public:
  std::string texto;
  std::uint64_t filas = 0;
  void ErrorDeFila(std::uint64_t linea, std::string_view mensaje) override {
    texto += "línea " + std::to_string(linea) + ": " + std::string(mensaje) + "\n";
  }
  void Avance(std::uint64_t f, std::uint64_t) override {
    EXPECT_GE(f, filas) << "progress only goes forward";
    filas = f;
  }
};

// A run of the pass on `entrada`, as velorin-lote runs it but with the
// output and the messages kept: in memory, read and written in order, or,
// `enSuSitio`, from a file and into a new one, each read and written in
// place.
Corrida Correr(std::string entrada, const lote::Ajustes& ajustes, std::size_t hilos,
               std::size_t bloque, bool enSuSitio = false) {
  Corrida c;
  std::FILE* f = nullptr;
  std::FILE* salida = nullptr;
  char* datos = nullptr;
  std::size_t largo = 0;
  const std::string ruta = testing::TempDir() + "/pasada_entrada.csv";
  if (enSuSitio) {
    std::ofstream(ruta, std::ios::binary) << entrada;
    f = std::fopen(ruta.c_str(), "rb");
    salida = std::tmpfile();
  } else {
    f = fmemopen(entrada.data(), entrada.size(), "rb");
    salida = open_memstream(&datos, &largo);
  }
  Mensajes mensajes;
  try {
    lote::LectorDeBloques bloques(f, "prueba", bloque, enSuSitio);
    // As the program makes them: the first thread's, then copies of them.
    const lote::Fabrica fabrica = lote::FabricaProj(ajustes.datum, ajustes.proyeccion, {}, {});
    c.recuento =
        lote::ConvertirFilas(ajustes, bloques, {salida, enSuSitio}, fabrica, mensajes, hilos);
  } catch (const std::exception& e) {
    c.error = e.what();
  }
  std::fclose(f);
  if (enSuSitio) {
    std::fseek(salida, 0, SEEK_END);
    c.salida.resize(static_cast<std::size_t>(std::ftell(salida)));
    std::rewind(salida);
    EXPECT_EQ(std::fread(c.salida.data(), 1, c.salida.size(), salida), c.salida.size());
    std::fclose(salida);
    std::remove(ruta.c_str());
  } else {
    std::fclose(salida);
    c.salida.assign(datos, largo);
    std::free(datos);
  }
  c.mensajes = mensajes.texto;
  return c;
}

lote::Ajustes Opciones(std::vector<std::string> argumentos) {
  return lote::LeerOrden(argumentos).ajustes;
}

// Rows of the window's fields across Spain and beyond it, some bad, some
// with quoted names that hold the delimiter, quotes and line ends.
std::string Muchas(std::size_t filas, std::uint32_t semilla) {
  std::mt19937 azar(semilla);
  std::string texto =
      "vertice;lon_grados;lon_minutos;lon_segundos;lon_centesimas;este;lat_grados;lat_minutos;"
      "lat_segundos;lat_centesimas;altitud\n";
  for (std::size_t i = 0; i < filas; ++i) {
    const unsigned lon = azar() % (14 * 60), lat = 27 * 60 + azar() % (18 * 60);
    std::string nombre = "p" + std::to_string(i);
    switch (azar() % 8) {
      case 0:
        nombre = "\"" + nombre + "; \"\"dos\"\"\nlíneas\"";
        break;
      case 1:
        nombre = "Le\xf3n " + nombre;  // Windows-1252
        break;
      default:
        break;
    }
    texto += nombre + ";" + std::to_string(lon / 60) + ";" + std::to_string(lon % 60) + ";" +
             std::to_string(azar() % 60) + ";" + std::to_string(azar() % 100) + ";" +
             (azar() % 3 == 0 ? "sí" : "no") + ";" + std::to_string(lat / 60) + ";" +
             std::to_string(lat % 60) + ";" + (azar() % 40 == 0 ? "7.5" : "30") + ";0;" +
             std::to_string(azar() % 3000) + (azar() % 50 == 0 ? ";de más" : "") + "\n";
    if (azar() % 60 == 0) texto += "\n";
  }
  return texto;
}

const std::string Revuelto =
    "\xEF\xBB\xBFvertice;lon_grados;lon_minutos;lon_segundos;lon_centesimas;este;lat_grados;"
    "lat_minutos;lat_segundos;lat_centesimas;altitud\r\n"
    "Madrid;3;41;16;50;no;40;24;30;00;525\r\n"
    "\"Hoja 1; esquina \"\"NE\"\"\r\nsegunda l\xC3\xADnea\";3;41;14;00;s\xC3\xAD;40;00;00;00;0\r\n"
    "\r\n"
    "Le\xf3n;5;0;0;0;s\xed;42;35;0;0;800\r\n"
    "corta;3;41;16\r\n"
    "larga;3;41;16;50;no;40;24;30;00;525;de;m\xC3\xA1s\r\n"
    "\"suelta\"x;3;41;16;50;no;40;24;30;00;525\r\n"
    "nul\0;3;41;7.5;0;no;40;0;0;0;0\r\n"
    "Tenerife;12;0;0;0;no;28;17;0;0;0\r\n"
    "Palma;6;20;0;0;s\xC3\xAD;39;34;0;0;13\r\n"
    "\"abierta;3;41;16;50;no;40;24;30;00;525\r\n"
    "sin fin de l\xC3\xADnea;0;0;49;39;O;40;24;30;0;0"s;

const std::string Angulos =
    "sitio,lon_madrid,lat,altitud\n"
    "Madrid,3°41'16.50\"W,40°24'30\"N,525\n"
    "\"coma, decimal\",\"-3,5\",\"40,25\",\"12,5\"\n"
    "sin comillas,-3,5,40,25,12\n"
    "\n"
    "Barcelona,5.86,41.39,12\n"
    "al sur,-3,-40,0\n"
    "Lisboa,-5.45,38.72,100\n";

// The same file in UTF-16, with its mark, as Excel's "Texto Unicode".
std::string EnUtf16(const std::string& utf8, lote::Utf16 orden) {
  std::string bytes;
  lote::Utf16DeUtf8("\xEF\xBB\xBF" + utf8, orden, bytes);
  return bytes;
}

const std::string Tabuladores =
    "sitio\tlon_madrid\tlat\taltitud\r\n"
    "Le\xC3\xB3n \xF0\x9D\x84\x9E\t-2,5\t42,6\t800\r\n"
    "\"dos\r\nl\xC3\xADneas\"\t3\xC2\xB0"
    "41'16.50\"W\t40\xC2\xB0"
    "24'30\"N\t525\r\n"
    "mal\t3 41 x\t40\t0\r\n"
    "de m\xC3\xA1s\t1\t40\t0\tx\r\n";

struct Caso {
  const char* nombre;
  std::string entrada;
  std::vector<std::vector<std::string>> opciones;
};

// Every route and option, on files of every kind: whatever the threads and
// the blocks, the single pass's bytes.
TEST(Pasada, ConCualquierNumeroDeHilosYBloquesLaMismaSalida) {
  const std::vector<std::vector<std::string>> ida = {
      {},
      {"--metodo", "epsg"},
      {"--destino", "etrs89"},
      {"--destino", "wgs84", "--proyeccion", "EPSG:32630"},
      {"--proyeccion", "EPSG:23030", "--decimal", ","},
      {"--metodo", "epsg", "--destino", "etrs89", "--proyeccion", "EPSG:25830"},
  };
  const Caso casos[] = {
      {"puntos.csv", Fichero("puntos.csv"), ida},
      {"revuelto", Revuelto, ida},
      {"revuelto, en Windows-1252", Revuelto, {{"--codificacion", "windows-1252"}}},
      {"revuelto, delimitado por comas", Revuelto, {{"-d", ","}}},
      {"muchas", Muchas(600, 7), {{}, {"--destino", "etrs89", "--proyeccion", "EPSG:25830"}}},
      {"ángulos", Angulos, {{}, {"--destino", "etrs89"}, {"--decimal", ","}}},
      {"espana.csv", Fichero("espana.csv"), {{"--destino", "wgs84"}, {"--metodo", "epsg"}}},
      {"lambert.csv",
       Fichero("lambert.csv"),
       {{}, {"--destino", "etrs89", "--proyeccion", "EPSG:25830"}}},
      {"vuelta.csv",
       Fichero("vuelta.csv"),
       {{"--inversa"},
        {"--inversa", "--lambert", "--decimal", ","},
        {"--inversa", "--destino", "etrs89", "--metodo", "epsg"},
        {"--inversa", "--destino", "wgs84", "--proyeccion", "EPSG:32630"}}},
      {"UTF-16LE", EnUtf16(Tabuladores, lote::Utf16::Le), {{}, {"--destino", "etrs89"}}},
      {"UTF-16BE", EnUtf16(Tabuladores, lote::Utf16::Be), {{"--decimal", ","}}},
      {"una cabecera sin sus columnas", "x;y\n1;2\n3;4\n", {{}}},
      {"una cabecera sola", "lon_madrid;lat\r\n", {{}}},
  };
  // In place, blocks of 1 or 7 bytes hold no whole record: the cut reads
  // on, past pieces read already.
  const struct {
    std::size_t hilos, bloque;
    bool enSuSitio;
  } repartos[] = {{2, 1, false},
                  {3, 7, false},
                  {4, 64, false},
                  {8, lote::LectorDeBloques::Bloque, false},
                  {1, 7, true},
                  {2, 1, true},
                  {3, 64, true},
                  {8, 200, true},
                  {8, lote::LectorDeBloques::Bloque, true}};
  for (const Caso& caso : casos) {
    for (const auto& opciones : caso.opciones) {
      std::string nombre = caso.nombre;
      for (const std::string& o : opciones)
        nombre += " " + o;
      SCOPED_TRACE(nombre);
      const lote::Ajustes ajustes = Opciones(opciones);
      // The whole file one block, on one thread: the reader as it reads a
      // whole text.
      const Corrida unica = Correr(caso.entrada, ajustes, 1, caso.entrada.size() + 1);
      EXPECT_FALSE(unica.salida.empty() && unica.error.empty());
      for (const auto& r : repartos) {
        EXPECT_EQ(Correr(caso.entrada, ajustes, r.hilos, r.bloque, r.enSuSitio), unica)
            << r.hilos << " threads, blocks of " << r.bloque << (r.enSuSitio ? ", in place" : "");
      }
    }
  }
}

// The fields of the output's rows, as a reader of the output takes them.
std::vector<std::vector<std::string>> Filas(const std::string& salida, char d) {
  std::vector<std::vector<std::string>> filas;
  lote::LectorCsv lector(salida, d);
  lote::Registro r;
  while (lector.Siguiente(r))
    filas.emplace_back(r.campos.begin(), r.campos.end());
  return filas;
}

// Every row as wide as the header with the results, its error under
// `error`: a row with more fields keeps the header's, one with fewer gains
// empty ones, an unclosed quote is one quoted field and empty ones.
TEST(Pasada, CadaFilaTieneLasColumnasDeLaCabecera) {
  const Corrida c = Correr(Revuelto, {}, 1, lote::LectorDeBloques::Bloque);
  const auto filas = Filas(c.salida, ';');
  ASSERT_EQ(filas.size(), 12u);
  const std::size_t columnas = filas[0].size();
  EXPECT_EQ(columnas, 11u + 10u);
  std::vector<std::string> errores;
  for (const auto& fila : filas) {
    SCOPED_TRACE(fila[0]);
    ASSERT_EQ(fila.size(), columnas);
    errores.push_back(fila.back());
  }
  EXPECT_EQ(errores[4], "la fila tiene 4 campos y la cabecera 11");
  EXPECT_EQ(filas[4][3], "16");
  EXPECT_EQ(filas[4][4], "") << "padded";
  EXPECT_EQ(errores[5],
            "la fila tiene 13 campos y la cabecera 11; los 2 que sobran no pasan a la salida");
  EXPECT_EQ(filas[5][10], "525") << "the row's own fields, up to the header's";
  EXPECT_EQ(filas[5][11], "") << "no field of the row among the results";
  EXPECT_EQ(errores[6], "texto tras unas comillas de cierre");
  EXPECT_EQ(errores[10], "comillas sin cerrar");
  EXPECT_EQ(filas[10][0], "\"abierta;3;41;16;50;no;40;24;30;00;525");
  EXPECT_EQ(errores[1], "") << "a good row";
  EXPECT_NE(c.mensajes.find("línea 8: la fila tiene 13 campos y la cabecera 11; los 2 que sobran "
                            "no pasan a la salida\n"),
            std::string::npos)
      << c.mensajes;

  // Decimal commas in a comma-delimited file, the usual cause.
  const auto angulos = Filas(Correr(Angulos, {}, 1, 64).salida, ',');
  EXPECT_EQ(angulos[3].back(),
            "la fila tiene 6 campos y la cabecera 4; los 2 que sobran no pasan a la salida "
            "(¿comas decimales sin comillas?)");
  EXPECT_EQ(angulos[3].size(), angulos[0].size());
  EXPECT_EQ(angulos[2].back(), "") << "quoted, they are read";
}

// A UTF-16 file comes back in UTF-16, with its mark, as its UTF-8 self
// would in UTF-8; its messages quote its text whole.
TEST(Pasada, UnFicheroUtf16SaleEnUtf16) {
  const Corrida utf8 = Correr("\xEF\xBB\xBF" + Tabuladores, {}, 1, 64);
  for (const lote::Utf16 orden : {lote::Utf16::Le, lote::Utf16::Be}) {
    const Corrida utf16 = Correr(EnUtf16(Tabuladores, orden), {}, 3, 5);
    EXPECT_EQ(utf16.error, "");
    EXPECT_EQ(utf16.salida.substr(0, 2), orden == lote::Utf16::Le ? "\xFF\xFE" : "\xFE\xFF");
    std::string decodificada;
    lote::Utf8DeUtf16(utf16.salida, orden, true, decodificada);
    EXPECT_EQ(decodificada, utf8.salida);
    EXPECT_EQ(utf16.mensajes, utf8.mensajes);
    EXPECT_EQ(utf16.recuento.malas, 2u);
  }
  EXPECT_NE(utf8.mensajes.find("línea 5: lon_madrid: '3 41 x'"), std::string::npos)
      << utf8.mensajes;

  const Corrida forzada =
      Correr(EnUtf16(Tabuladores, lote::Utf16::Le), Opciones({"--codificacion", "utf-8"}), 1, 64);
  EXPECT_EQ(
      forzada.error,
      "la entrada está en UTF-16LE, como dice su marca de orden de bytes: sin --codificacion");
  EXPECT_EQ(forzada.salida, "");
  const Corrida cabecera = Correr(EnUtf16("x\ty\r\n", lote::Utf16::Le), {}, 1, 64);
  EXPECT_EQ(cabecera.error.find("(encontradas: x, y)") != std::string::npos, true)
      << cabecera.error;
}

// The first failure of any stage, on any thread, stops the others and
// comes out of Repartir, whatever the number of threads, with the input and
// the output in order or in place; the blocks before it are written in
// order.
TEST(Pasada, ElPrimerFalloParaATodos) {
  for (const bool enSuSitio : {false, true}) {
    for (const char* etapa : {"leer", "cargar", "cortar", "convertir", "escribir", "volcar"}) {
      if (!enSuSitio && std::string(etapa) != "leer" && std::string(etapa) != "convertir" &&
          std::string(etapa) != "escribir") {
        continue;
      }
      for (const std::size_t hilos : {1, 2, 5}) {
        SCOPED_TRACE(std::string(etapa) + ", " + std::to_string(hilos) + " threads" +
                     (enSuSitio ? ", in place" : ""));
        std::atomic<int> leidos = 0;
        std::vector<int> escritos;
        const auto fallar = [&](const char* aqui, const lote::Bloque& b) {
          if (std::string(aqui) == etapa && b.leidos == 40) throw std::runtime_error("fallo");
        };
        // Later blocks done first, as a busy machine may do them.
        const auto tardar = [](const lote::Bloque& b) {
          std::this_thread::sleep_for(std::chrono::microseconds(b.leidos % 7 * 50));
        };
        lote::Etapas etapas;
        etapas.leer = [&](lote::Bloque& b) {
          b.leidos = static_cast<std::uint64_t>(leidos++);
          fallar("leer", b);
          return b.leidos < 1000;
        };
        etapas.convertir = [&](std::size_t, lote::Bloque& b) {
          tardar(b);
          b.hecho.filas = b.leidos;
          fallar("convertir", b);
        };
        etapas.escribir = [&](lote::Bloque& b) {
          fallar("escribir", b);
          escritos.push_back(static_cast<int>(b.hecho.filas));
        };
        if (enSuSitio) {
          etapas.cargar = [&](lote::Bloque& b) {
            tardar(b);
            fallar("cargar", b);
          };
          etapas.cortar = [&](lote::Bloque& b) { fallar("cortar", b); };
          etapas.volcar = [&](lote::Bloque& b) {
            tardar(b);
            fallar("volcar", b);
          };
        }
        EXPECT_THROW(lote::Repartir(hilos, etapas), std::runtime_error);
        // Blocks after the one that failed may have been taken in order, but
        // no more than are in flight.
        ASSERT_LE(escritos.size(), std::string(etapa) == "volcar" ? 40u + 2 * hilos + 2 : 40u);
        for (std::size_t i = 0; i < escritos.size(); ++i)
          EXPECT_EQ(escritos[i], static_cast<int>(i));
        EXPECT_LT(leidos.load(), 1000) << "the reader stopped too";
      }
    }
  }
}

// PROJ once for a whole block, each point still by its own operation (the
// first whose area holds it and that reaches it) and to the same bits as
// alone: points on the grid, off it at sea, in Portugal, the Balearic and
// Canary Islands, and beyond every operation, mixed.
TEST(Pasada, ProjPorBloquesComoPuntoAPunto) {
  std::mt19937_64 azar(43);
  std::uniform_real_distribution<double> lon(-19, 6), lat(26, 45);
  std::vector<PosicionGreenwich> puntos;
  for (int i = 0; i < 4000; ++i)
    puntos.push_back({lon(azar), lat(azar)});
  for (const char* epsg : {"EPSG:25830", "EPSG:32629"}) {
    const lote::Proyeccion* proyeccion = lote::BuscarProyeccion(epsg);
    const auto destino = lote::AbrirDestino(proyeccion->datum, proyeccion);
    std::vector<PosicionGreenwich> juntos = puntos;
    std::vector<std::uint8_t> bien(puntos.size()), proyectados(puntos.size());
    std::vector<lote::Metros> metros(puntos.size());
    destino->TransformarVarios(juntos, bien);
    destino->ProyectarVarios(juntos, metros, proyectados);
    std::size_t fuera = 0;
    for (std::size_t i = 0; i < puntos.size(); ++i) {
      SCOPED_TRACE(std::to_string(puntos[i].lambda) + " " + std::to_string(puntos[i].phi));
      PosicionGreenwich solo = puntos[i];
      ASSERT_EQ(destino->Transformar(solo), bien[i] != 0);
      fuera += bien[i] == 0;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(solo.lambda),
                std::bit_cast<std::uint64_t>(juntos[i].lambda));
      EXPECT_EQ(std::bit_cast<std::uint64_t>(solo.phi),
                std::bit_cast<std::uint64_t>(juntos[i].phi));
      lote::Metros xy;
      ASSERT_EQ(destino->Proyectar(solo, xy), proyectados[i] != 0);
      if (proyectados[i]) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(xy.x), std::bit_cast<std::uint64_t>(metros[i].x));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(xy.y), std::bit_cast<std::uint64_t>(metros[i].y));
      }
    }
    EXPECT_GT(fuera, 100u) << "some points beyond every operation";
    EXPECT_LT(fuera, 3900u);
  }
}

}  // namespace
