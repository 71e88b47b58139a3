// velorin-lote: the datum conversion of the window for whole files of
// points.  Reads a CSV file a record at a time and writes each row back with
// the result columns added, so that memory stays flat whatever the size.

#include <CLI/CLI.hpp>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "conversion/epsg.h"
#include "lote/codificacion.h"
#include "lote/csv.h"
#include "lote/lote.h"
#include "lote/salida.h"
#include "lote/sistema.h"
#ifdef VELORIN_PROJ
#include "lote/proj.h"
#endif
#ifdef _WIN32
#include "utf16/utf16.h"
#endif
#include "lote/tuberia.h"

namespace {

constexpr const char* Programa = "velorin-lote";

constexpr const char* Ayuda =
    R"(Uso: velorin-lote [OPCIONES] [ENTRADA]

Convierte un fichero CSV de puntos dados según el meridiano y el datum de
Madrid en coordenadas según Greenwich, con las mismas cifras que la ventana
de Velorin.  Lee ENTRADA (o la entrada estándar) y escribe cada fila con las
columnas del resultado añadidas, en el mismo orden.

La cabecera nombra las columnas, sin distinguir mayúsculas, de una de dos formas:
  - los campos de la ventana: lon_grados, lon_minutos, lon_segundos,
    lon_centesimas, este, lat_grados, lat_minutos, lat_segundos,
    lat_centesimas y altitud, leídos como los lee la ventana;
  - dos ángulos: lon_madrid (positiva al este de Madrid) y lat, en grados
    decimales (-3.5, 40,25) o sexagesimales (3°41'16.50"W, 3 41 16,5 O,
    40:24:30 N), y altitud si se quiere.
Las demás columnas pasan tal cual.  Se añaden lon_greenwich_grados,
lon_greenwich_minutos, lon_greenwich_segundos, hemisferio,
lat_greenwich_grados, lat_greenwich_minutos, lat_greenwich_segundos,
lon_greenwich y lat_greenwich (grados con signo, positiva al este), x e y
(en metros, con --proyeccion) y error, en ED50 salvo que --destino diga otro
sistema.

Opciones:
  -o, --salida FICHERO     escribe en FICHERO en vez de la salida estándar; un
                           fichero solo se reemplaza si la conversión termina
  -d, --delimitador D      el delimitador de campos: «,», «;» o «tab»
                           (si no, el de la cabecera)
      --codificacion C     «utf-8» o «windows-1252» (la de Excel en Windows)
                           para todo el fichero; si no, cada fila se lee en
                           UTF-8 si lo es, y si no en Windows-1252
      --decimal S          el separador decimal de las cifras: «.» (el
                           predeterminado) o «,»
      --metodo M           «formula», la de la ventana (la predeterminada), o
                           «epsg», los polinomios oficiales de EPSG (1027 y
                           1028), solo dentro de su área
      --destino D          «ed50» (el predeterminado: lo que dan los dos
                           métodos), o «etrs89» o «wgs84», desde ED50 con PROJ
      --proyeccion P       además, x e y en la cuadrícula UTM P: con ed50,
                           EPSG:23029, EPSG:23030 o EPSG:23031; con etrs89,
                           EPSG:25829, EPSG:25830 o EPSG:25831; con wgs84,
                           EPSG:32629, EPSG:32630 o EPSG:32631
      --tuberia-proj       escribe la fórmula (o, con --metodo epsg, cada
                           polinomio) como una tubería de PROJ para cct, con
                           la longitud primero, y termina; con --destino y
                           --proyeccion, la tubería sigue hasta ellos
      --tuberia-gdal       la misma tubería para ogr2ogr -ct y gdalwarp -ct
                           (en el orden de EPSG:4903, latitud primero)
      --tuberia-qgis       la misma tubería para QGIS (grados, longitud
                           primero): la operación de Reproyectar capa o la
                           transformación del proyecto
  -h, --help               muestra esta ayuda y termina
  -V, --version            muestra la versión y termina

Estado de salida: 0 si todas las filas se han convertido, 1 si alguna lleva
un error (en la columna error y en la salida de errores, con su línea), 2 si
las opciones o la entrada no sirven.
Manual completo: man velorin-lote
)";

[[noreturn]] void FallarUso(const std::string& mensaje) {
  throw lote::ErrorDeUso(mensaje);
}

#ifndef VELORIN_PROJ
constexpr const char* SinProj =
    "este velorin-lote no lleva PROJ, que hace falta para --destino etrs89 o wgs84 y para "
    "--proyeccion. Para llegar a ETRS89, use QGIS, que lleva PROJ: «Reproyectar capa» de EPSG:4903 "
    "a EPSG:4230 con la operación que escribe «velorin-lote.exe --tuberia-qgis», y QGIS lleva la "
    "capa "
    "de ED50 a ETRS89 con sus propias transformaciones";
#endif

std::unique_ptr<lote::Destino> AbrirElDestino(lote::Datum datum,
                                              const lote::Proyeccion* proyeccion) {
#ifdef VELORIN_PROJ
  return lote::AbrirDestino(datum, proyeccion);
#else
  (void)datum;
  (void)proyeccion;
  FallarUso(SinProj);
#endif
}

struct Opciones {
  std::string entrada, salida, delimitador, decimal = ".", metodo = "formula", destino = "ed50",
                                            proyeccion, codificacion;
  // None: each record as it comes, UTF-8 when it is valid UTF-8.
  std::optional<lote::Codificacion> forzada;
  lote::Datum datum = lote::Datum::Ed50;
  const lote::Proyeccion* proyectada = nullptr;
};

// "EPSG:25829, EPSG:25830 o EPSG:25831", the grids of one datum.
std::string Cuadriculas(lote::Datum datum) {
  std::string texto;
  for (const lote::Proyeccion& p : lote::Proyecciones) {
    if (p.datum != datum) continue;
    if (!texto.empty()) texto += ", ";
    texto += "EPSG:" + std::to_string(p.epsg);
  }
  const std::size_t ultima = texto.rfind(", ");
  if (ultima != texto.npos) texto.replace(ultima, 2, " o ");
  return texto;
}

// Prints the pipeline of each method's formula for `herramienta`, followed
// by PROJ's steps to the --destino and the --proyeccion.
void EscribirTuberias(const Opciones& o, lote::Herramienta herramienta) {
  std::unique_ptr<lote::Destino> destino;
  lote::Continuacion continuacion;
  if (o.datum != lote::Datum::Ed50 || o.proyectada != nullptr) {
    destino = AbrirElDestino(o.datum, o.proyectada);
    continuacion = {.pasos = destino->Pasos(), .proyectada = o.proyectada != nullptr};
    std::string aviso = std::string(Programa) + ": la tubería sigue";
    if (o.datum != lote::Datum::Ed50) {
      aviso += " de ED50 a " + std::string(lote::Nombre(o.datum)) + " (" +
               std::string(lote::CrsGeografico(o.datum)) + ") con «" + destino->Operacion() +
               "» en todos los puntos: la de PROJ para Madrid y casi toda la España peninsular "
               "(en el noroeste y en Baleares, las filas de velorin-lote van con la suya)";
    }
    if (o.proyectada != nullptr) {
      aviso += o.datum != lote::Datum::Ed50 ? ", y" : "";
      aviso += " hasta la cuadrícula UTM " + std::to_string(o.proyectada->huso) + " N de " +
               std::string(lote::Nombre(o.datum)) + " (EPSG:" + std::to_string(o.proyectada->epsg) +
               ")";
    }
    lote::EscribirError(aviso + "\n");
  }
  if (o.metodo == "epsg") {
    // One pipeline a zone: which applies is the user's to choose.
    for (const PolinomioEpsg* p : {&Epsg1027, &Epsg1028}) {
      lote::EscribirSalida("# EPSG " + std::to_string(p->codigo) + ", " +
                           (p == &Epsg1027 ? "nordeste" : "suroeste") + "\n" +
                           lote::TuberiaProj(FormaAfinEpsg(*p), herramienta, continuacion) + "\n");
    }
  } else {
    lote::EscribirSalida(lote::TuberiaProj(FormaAfinDatum(), herramienta, continuacion) + "\n");
  }
}

Opciones LeerOpciones(int argc, char** argv) {
  CLI::App app;
  app.set_help_flag();
  app.allow_extras();
  bool ayuda = false, version = false, tuberiaProj = false, tuberiaGdal = false,
       tuberiaQgis = false;
  Opciones o;
  app.add_flag("-h,--help", ayuda);
  app.add_flag("-V,--version", version);
  app.add_flag("--tuberia-proj", tuberiaProj);
  app.add_flag("--tuberia-gdal", tuberiaGdal);
  app.add_flag("--tuberia-qgis", tuberiaQgis);
  app.add_option("-o,--salida", o.salida);
  app.add_option("-d,--delimitador", o.delimitador);
  app.add_option("--decimal", o.decimal);
  app.add_option("--metodo", o.metodo);
  app.add_option("--destino", o.destino);
  app.add_option("--proyeccion", o.proyeccion);
  app.add_option("--codificacion", o.codificacion);
  app.add_option("ENTRADA", o.entrada);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    FallarUso("opciones que no se entienden (" + std::string(e.what()) + ")");
  }
  if (ayuda) {
    lote::EscribirSalida(Ayuda);
    std::exit(0);
  }
  if (version) {
    lote::EscribirSalida(std::string(Programa) + " " + VELORIN_VERSION + "\n");
    std::exit(0);
  }
  for (const std::string& sobra : app.remaining()) {
    FallarUso(sobra.starts_with('-')
                  ? "opción desconocida: " + sobra
                  : "sobra un argumento: " + sobra + " (solo se lee una ENTRADA)");
  }
  if (o.decimal != "." && o.decimal != ",")
    FallarUso("--decimal es «.» o «,», no «" + o.decimal + "»");
  if (o.metodo != "formula" && o.metodo != "epsg") {
    FallarUso("--metodo es «formula» o «epsg», no «" + o.metodo + "»");
  }
  std::string codificacion;
  for (char c : o.codificacion)
    codificacion += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  if (codificacion == "utf-8" || codificacion == "utf8") {
    o.forzada = lote::Codificacion::Utf8;
  } else if (codificacion == "windows-1252" || codificacion == "cp1252") {
    o.forzada = lote::Codificacion::Windows1252;
  } else if (!codificacion.empty()) {
    FallarUso("--codificacion es «utf-8» o «windows-1252», no «" + o.codificacion + "»");
  }
  if (o.destino == "etrs89") {
    o.datum = lote::Datum::Etrs89;
  } else if (o.destino == "wgs84") {
    o.datum = lote::Datum::Wgs84;
  } else if (o.destino != "ed50") {
    FallarUso("--destino es «ed50», «etrs89» o «wgs84», no «" + o.destino + "»");
  }
  if (!o.proyeccion.empty()) {
    o.proyectada = lote::BuscarProyeccion(o.proyeccion);
    if (o.proyectada == nullptr || o.proyectada->datum != o.datum) {
      std::string mensaje = "--proyeccion con --destino " + o.destino + " es " +
                            Cuadriculas(o.datum) + " (UTM, husos 29, 30 y 31 N), no «" +
                            o.proyeccion + "»";
      if (o.proyectada != nullptr) {
        const lote::Datum suyo = o.proyectada->datum;
        mensaje += ", que es de " + std::string(lote::Nombre(suyo)) + ": para ella, --destino " +
                   (suyo == lote::Datum::Ed50     ? "ed50"
                    : suyo == lote::Datum::Etrs89 ? "etrs89"
                                                  : "wgs84");
      }
      FallarUso(mensaje);
    }
  }
#ifndef VELORIN_PROJ
  if (o.datum != lote::Datum::Ed50 || o.proyectada != nullptr) FallarUso(SinProj);
#endif
  if (tuberiaProj || tuberiaGdal || tuberiaQgis) {
    EscribirTuberias(o, tuberiaProj   ? lote::Herramienta::Cct
                        : tuberiaGdal ? lote::Herramienta::Gdal
                                      : lote::Herramienta::Qgis);
    std::exit(0);
  }
  return o;
}

char Delimitador(const std::string& nombre) {
  if (nombre == "," || nombre == ";") return nombre[0];
  if (nombre == "tab" || nombre == "\t" || nombre == "\\t" || nombre == "TAB") return '\t';
  FallarUso("--delimitador es «,», «;» o «tab», no «" + nombre + "»");
}

using Fichero = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Rows done, share of the input and speed, on a terminal only, once the run
// has taken more than a moment.
class Progreso {
 public:
  explicit Progreso(std::uint64_t tamano)
      : activo_(lote::ErrorEsTerminal()), tamano_(tamano), inicio_(Reloj::now()) {}

  void Avanzar(std::uint64_t filas, std::uint64_t leidos) {
    if (!activo_ || (filas & 0x3FFF) != 0) return;
    const auto ahora = Reloj::now();
    if (ahora - inicio_ < std::chrono::seconds(1) ||
        ahora - ultimo_ < std::chrono::milliseconds(250)) {
      return;
    }
    ultimo_ = ahora;
    const double segundos = std::chrono::duration<double>(ahora - inicio_).count();
    char linea[128];
    int n = std::snprintf(linea, sizeof linea, "\r%s: %llu filas", Programa,
                          static_cast<unsigned long long>(filas));
    if (tamano_ > 0)
      n += std::snprintf(linea + n, sizeof linea - static_cast<std::size_t>(n), ", %.0f %%",
                         100.0 * static_cast<double>(leidos) / static_cast<double>(tamano_));
    std::snprintf(linea + n, sizeof linea - static_cast<std::size_t>(n), ", %.0f filas/s ",
                  static_cast<double>(filas) / segundos);
    lote::EscribirError(linea);
    mostrado_ = true;
  }

  void Terminar() {
    // A console of Windows may not take the terminal's erase sequence.
#ifdef _WIN32
    if (mostrado_) lote::EscribirError("\r" + std::string(60, ' ') + "\r");
#else
    if (mostrado_) lote::EscribirError("\r\033[K");
#endif
    mostrado_ = false;
  }

 private:
  using Reloj = std::chrono::steady_clock;
  bool activo_;
  std::uint64_t tamano_;
  Reloj::time_point inicio_, ultimo_;
  bool mostrado_ = false;
};

lote::Resultado Convertir(const lote::Registro& registro,
                          const std::vector<std::string_view>& campos,
                          const lote::Cabecera& cabecera, const lote::Conversion& conversion) {
  lote::Resultado fallida;
  switch (registro.fallo) {
    case lote::Registro::Fallo::Ninguno:
      return lote::ConvertirFila(cabecera, campos, conversion);
    case lote::Registro::Fallo::ComillaSinCerrar:
      fallida.error = "comillas sin cerrar";
      break;
    case lote::Registro::Fallo::ComillaSuelta:
      fallida.error = "texto tras unas comillas de cierre";
      break;
  }
  return fallida;
}

// A record's fields as UTF-8, which every reading of a field takes: the
// record's own views, or copies decoded from Windows-1252.  Each record is
// read in its own encoding unless one is forced: a streamed file cannot be
// judged whole before its first row is written, and a Spanish text in
// Windows-1252 is never valid UTF-8 (an accented letter is a lone byte of
// C0 or more before plain ASCII), so each record tells its own.
class CamposUtf8 {
 public:
  const std::vector<std::string_view>& Leer(const lote::Registro& registro,
                                            std::optional<lote::Codificacion> forzada) {
    // Plain ASCII, nearly every record, reads the same in both.
    if (lote::EsAscii(registro.crudo)) {
      codificacion_ = forzada ? *forzada : lote::Codificacion::Utf8;
      return registro.campos;
    }
    codificacion_ = forzada                        ? *forzada
                    : lote::EsUtf8(registro.crudo) ? lote::Codificacion::Utf8
                                                   : lote::Codificacion::Windows1252;
    if (codificacion_ == lote::Codificacion::Utf8) return registro.campos;
    textos_.clear();
    for (std::string_view campo : registro.campos)
      textos_.push_back(lote::Utf8De1252(campo));
    vistas_.assign(textos_.begin(), textos_.end());
    return vistas_;
  }
  lote::Codificacion Codificacion() const { return codificacion_; }

 private:
  lote::Codificacion codificacion_ = lote::Codificacion::Utf8;
  std::vector<std::string> textos_;
  std::vector<std::string_view> vistas_;
};

void Escribir(std::FILE* salida, std::string& buffer) {
  if (buffer.empty()) return;
  if (std::fwrite(buffer.data(), 1, buffer.size(), salida) != buffer.size()) {
    throw std::system_error(errno, std::generic_category(), "escritura");
  }
  buffer.clear();
}

int Ejecutar(int argc, char** argv) {
  const Opciones o = LeerOpciones(argc, argv);

  Fichero entrada(stdin, [](std::FILE*) { return 0; });
  if (!o.entrada.empty() && o.entrada != "-") {
    entrada = Fichero(lote::AbrirFichero(o.entrada, "rb"), &std::fclose);
    if (!entrada) FallarUso("no se puede leer " + o.entrada + ": " + std::strerror(errno));
  }
  const std::uint64_t tamano = lote::TamanoDe(entrada.get());
  if (!o.salida.empty() && o.salida != "-" && lote::EsElMismo(entrada.get(), o.salida))
    FallarUso("la salida " + o.salida + " es la misma entrada: se perdería");

  // PROJ's context and operations are made once, for the whole run.
  std::unique_ptr<lote::Destino> destino;
  if (o.datum != lote::Datum::Ed50 || o.proyectada != nullptr) {
    destino = AbrirElDestino(o.datum, o.proyectada);
  }
  if (o.datum != lote::Datum::Ed50) {
    lote::EscribirError(
        std::string(Programa) + ": de ED50 a " + std::string(lote::Nombre(o.datum)) + " (" +
        std::string(lote::CrsGeografico(o.datum)) + ") con «" + destino->Operacion() +
        "» en la España peninsular; en cada punto, con la más precisa de las de "
        "PROJ que lo alcanzan, las de España primero\n");
  }
  const bool proyectada = o.proyectada != nullptr;
  const lote::Conversion conversion{
      .metodo = o.metodo == "epsg" ? lote::Metodo::Epsg : lote::Metodo::Formula,
      .destino = destino.get(),
      .separador = o.decimal};

  // Opened once the options and PROJ have been taken, so that a run that
  // cannot start leaves nothing behind.
  lote::Salida salida(o.salida);

  lote::LectorCsv lector(entrada.get(), ',');
  const std::string_view primera = lector.PrimeraLinea();
  if (primera.empty()) FallarUso("la entrada está vacía: falta la cabecera");
  const char d =
      o.delimitador.empty() ? lote::DetectarDelimitador(primera) : Delimitador(o.delimitador);
  lector.CambiarDelimitador(d);

  lote::Registro registro;
  CamposUtf8 utf8;
  lector.Siguiente(registro);
  if (registro.fallo != lote::Registro::Fallo::Ninguno) FallarUso("la cabecera no se puede leer");
  const lote::Cabecera cabecera = lote::AnalizarCabecera(utf8.Leer(registro, o.forzada));
  const std::string_view finDeLinea = registro.crlf ? "\r\n" : "\n";

  std::string buffer;
  constexpr std::size_t Vaciar = std::size_t{1} << 20;
  buffer.reserve(2 * Vaciar);
  buffer += registro.crudo;
  for (std::string_view nombre : lote::ColumnasResultado(proyectada)) {
    buffer += d;
    buffer += nombre;
  }
  buffer += finDeLinea;

  Progreso progreso(tamano);
  std::uint64_t filas = 0, malas = 0;
  while (lector.Siguiente(registro)) {
    if (registro.crudo.empty()) continue;  // a blank line holds no row
    ++filas;
    lote::Resultado resultado =
        Convertir(registro, utf8.Leer(registro, o.forzada), cabecera, conversion);
    if (registro.fallo == lote::Registro::Fallo::ComillaSinCerrar) {
      // Written as one quoted field, so that the output stays a valid file.
      lote::EscribirCampo(buffer, registro.crudo, d);
    } else {
      buffer += registro.crudo;
    }
    if (!resultado.error.empty()) {
      ++malas;
      progreso.Terminar();
      lote::EscribirError(std::string(Programa) + ": línea " + std::to_string(registro.linea) +
                          ": " + lote::Utf8Legible(resultado.error) + "\n");
      // The error column in the row's own encoding, its quoted text
      // byte for byte as the row has it.
      if (utf8.Codificacion() == lote::Codificacion::Windows1252)
        resultado.error = lote::Windows1252DeUtf8(resultado.error);
    }
    lote::EscribirResultado(buffer, resultado, d, o.decimal, proyectada);
    buffer += finDeLinea;
    if (buffer.size() >= Vaciar) Escribir(salida.Fichero(), buffer);
    progreso.Avanzar(filas, lector.Leidos());
  }
  Escribir(salida.Fichero(), buffer);
  progreso.Terminar();
  salida.Terminar();
  if (malas > 0) {
    lote::EscribirError(std::string(Programa) + ": " + std::to_string(malas) + " de " +
                        std::to_string(filas) + " filas con error\n");
    return 1;
  }
  return 0;
}

int Principal(int argc, char** argv) {
  lote::EntradaYSalidaBinarias();
  try {
    return Ejecutar(argc, argv);
  } catch (const lote::ErrorDeUso& e) {
    lote::EscribirError(std::string(Programa) + ": " + e.what() + "\nPruebe «" + Programa +
                        " --help».\n");
  } catch (const std::system_error& e) {
    lote::EscribirError(std::string(Programa) + ": error de " + e.what() + "\n");
  } catch (const std::exception& e) {
    lote::EscribirError(std::string(Programa) + ": " + e.what() + "\n");
  }
  return 2;
}

}  // namespace

#ifdef _WIN32

// The command line as Windows has it, in UTF-16, so that a file's name may
// hold any character; UTF-8 from here on.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> argumentos;
  for (int i = 0; i < argc; ++i)
    argumentos.push_back(utf16::AUtf8(argv[i]));
  std::vector<char*> punteros;
  for (std::string& a : argumentos)
    punteros.push_back(a.data());
  punteros.push_back(nullptr);
  return Principal(argc, punteros.data());
}

#else

int main(int argc, char** argv) {
  // The system's messages (a file that cannot be opened) in the user's
  // language; numbers never go through the C library's locale.
  std::setlocale(LC_MESSAGES, "");
  return Principal(argc, argv);
}

#endif
