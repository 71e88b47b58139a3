// velorin-lote: the datum conversion of the window for whole files of
// points.  Reads a CSV file a record at a time and writes each row back with
// the result columns added, so that memory stays flat whatever the size.

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "conversion/epsg.h"
#include "lote/codificacion.h"
#include "lote/csv.h"
#include "lote/lote.h"
#include "lote/opciones.h"
#include "lote/perimetros.h"
#include "lote/proj.h"
#include "lote/salida.h"
#include "lote/sistema.h"
#include "lote/tuberia.h"
#ifdef _WIN32
#include "utf16/utf16.h"
#endif

namespace {

constexpr const char* Programa = "velorin-lote";

[[noreturn]] void FallarUso(const std::string& mensaje) {
  throw lote::ErrorDeUso(mensaje);
}

// Prints the pipeline of each method's formula for `herramienta`, followed
// by PROJ's steps to the --destino and the --proyeccion; with --inversa,
// the way back from them.
void EscribirTuberias(const lote::Ajustes& a, lote::Herramienta herramienta) {
  const bool vuelta = a.sentido == lote::Sentido::HaciaMadrid;
  std::unique_ptr<lote::Lambert> lambert;
  if (a.lambert) {
    lambert = lote::AbrirLambert();
    lote::EscribirError(
        std::string(Programa) +
        (vuelta ? ": la tubería acaba en los metros de "
                : ": la tubería empieza en los metros de ") +
        std::string(lote::CrsLambert) +
        " (Madrid 1870 (Madrid) / Spain LCC), este primero, con la proyección de PROJ\n");
  }
  std::unique_ptr<lote::Destino> destino;
  lote::Continuacion continuacion;
  if (a.datum != lote::Datum::Ed50 || a.proyeccion != nullptr) {
    destino = lote::AbrirDestino(a.datum, a.proyeccion);
    continuacion = {.pasos = vuelta ? destino->PasosDeVuelta() : destino->Pasos(),
                    .proyectada = a.proyeccion != nullptr};
    const std::string datum =
        std::string(lote::Nombre(a.datum)) + " (" + std::string(lote::CrsGeografico(a.datum)) + ")";
    std::string aviso =
        std::string(Programa) + (vuelta ? ": la tubería viene" : ": la tubería sigue");
    if (a.proyeccion != nullptr && vuelta) {
      aviso += " de la cuadrícula UTM " + std::to_string(a.proyeccion->huso) + " N de " +
               std::string(lote::Nombre(a.datum)) + " (EPSG:" + std::to_string(a.proyeccion->epsg) +
               ")" + (a.datum != lote::Datum::Ed50 ? ", y" : "");
    }
    if (a.datum != lote::Datum::Ed50) {
      const lote::Lejanias& lejos = lote::LejaniasDeLaTuberia;
      aviso += (vuelta ? " de " + datum + " a ED50" : " de ED50 a " + datum) + " con «" +
               destino->OperacionDeLaTuberia() +
               "» en todos los puntos, la de PROJ para Madrid entre las que no piden rejilla; las "
               "filas de velorin-lote van con la del área de cada punto, la rejilla del IGN donde "
               "llega, y se apartan de la tubería hasta " +
               lote::TextoMetros(lejos.peninsula) + " en la España peninsular, " +
               lote::TextoMetros(lejos.noroeste) + " en el noroeste y " +
               lote::TextoMetros(lejos.baleares) + " en Baleares";
    }
    if (a.proyeccion != nullptr && !vuelta) {
      aviso += a.datum != lote::Datum::Ed50 ? ", y" : "";
      aviso += " hasta la cuadrícula UTM " + std::to_string(a.proyeccion->huso) + " N de " +
               std::string(lote::Nombre(a.datum)) + " (EPSG:" + std::to_string(a.proyeccion->epsg) +
               ")";
    }
    lote::EscribirError(aviso + "\n");
  }
  const auto tuberia = [&](const FormaAfin& forma) {
    return vuelta ? lote::TuberiaDeVuelta(Invertir(forma), herramienta, continuacion,
                                          lambert ? lambert->PasosDesdeMadrid() : "")
                  : lote::TuberiaProj(forma, herramienta, continuacion,
                                      lambert ? lambert->PasosAMadrid() : "");
  };
  if (a.metodo == lote::Metodo::Epsg) {
    // One pipeline a zone: which applies is the user's to choose.
    for (const PolinomioEpsg* p : PolinomiosEpsg) {
      lote::EscribirSalida("# EPSG " + std::to_string(p->codigo) + ", " + std::string(p->zona) +
                           "\n" + tuberia(FormaAfinEpsg(*p)) + "\n");
    }
  } else {
    lote::EscribirSalida(tuberia(FormaAfinDatum()) + "\n");
  }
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

int Ejecutar(std::span<const std::string> argumentos) {
  const lote::Orden orden = lote::LeerOrden(argumentos);
  switch (orden.tarea) {
    case lote::Tarea::Ayuda:
      lote::EscribirSalida(lote::TextoDeAyuda());
      return 0;
    case lote::Tarea::Version:
      lote::EscribirSalida(std::string(Programa) + " " + VELORIN_VERSION + "\n");
      return 0;
    case lote::Tarea::Tuberia:
      EscribirTuberias(orden.ajustes, orden.herramienta);
      return 0;
    case lote::Tarea::Convertir:
      break;
  }
  const lote::Ajustes& o = orden.ajustes;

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
  if (o.datum != lote::Datum::Ed50 || o.proyeccion != nullptr) {
    destino = lote::AbrirDestino(o.datum, o.proyeccion);
  }
  const bool vuelta = o.sentido == lote::Sentido::HaciaMadrid;
  if (o.datum != lote::Datum::Ed50) {
    const std::string datum =
        std::string(lote::Nombre(o.datum)) + " (" + std::string(lote::CrsGeografico(o.datum)) + ")";
    lote::EscribirError(std::string(Programa) +
                        (vuelta ? ": de " + datum + " a ED50" : ": de ED50 a " + datum) + " con «" +
                        destino->Operacion() +
                        "» en la España peninsular; en cada punto, con la más precisa de las de "
                        "PROJ que lo alcanzan, las de España primero\n");
  }
  if (o.perimetros) {
    return lote::ConvertirPerimetros(entrada.get(), o, destino.get(),
                                     [] { return lote::AbrirLambert(); });
  }
  const bool proyectada = o.proyeccion != nullptr;
  // The way back writes EPSG:2062's metres too, so that a GPS point can be
  // found on a sheet's kilometric grid: always from ETRS89 and WGS 84, whose
  // PROJ is loaded anyway, and from ED50 when asked, since there PROJ would
  // halve the speed of a way back that otherwise needs none.
  const bool aLambert = vuelta && (o.datum != lote::Datum::Ed50 || o.lambert);
  std::unique_ptr<lote::Lambert> lambert;
  if (aLambert) lambert = lote::AbrirLambert();
  lote::Conversion conversion{
      .metodo = o.metodo, .destino = destino.get(), .separador = o.decimal, .sentido = o.sentido};

  // Opened once the options and PROJ have been taken, so that a run that
  // cannot start leaves nothing behind.
  lote::Salida salida(o.salida);

  lote::LectorCsv lector(entrada.get(), ',');
  const std::string_view primera = lector.PrimeraLinea();
  if (primera.empty()) FallarUso("la entrada está vacía: falta la cabecera");
  const char d = o.delimitador != 0 ? o.delimitador : lote::DetectarDelimitador(primera);
  lector.CambiarDelimitador(d);

  lote::Registro registro;
  CamposUtf8 utf8;
  lector.Siguiente(registro);
  if (registro.fallo != lote::Registro::Fallo::Ninguno) FallarUso("la cabecera no se puede leer");
  const lote::Cabecera cabecera =
      lote::AnalizarCabecera(utf8.Leer(registro, o.codificacion), o.sentido, proyectada);
  const std::string_view finDeLinea = registro.crlf ? "\r\n" : "\n";
  // Rows in EPSG:2062's metres, and the way back, which writes them.
  const bool deLambert = cabecera.forma == lote::Forma::Lambert;
  if (deLambert) lambert = lote::AbrirLambert();
  conversion.lambert = lambert.get();
  const bool conLambert = deLambert || aLambert;

  std::string buffer;
  constexpr std::size_t Vaciar = std::size_t{1} << 20;
  buffer.reserve(2 * Vaciar);
  buffer += registro.crudo;
  for (std::string_view nombre : lote::ColumnasResultado(proyectada, o.sentido, conLambert)) {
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
        Convertir(registro, utf8.Leer(registro, o.codificacion), cabecera, conversion);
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
    if (vuelta) {
      lote::EscribirResultadoInverso(buffer, resultado, d, o.decimal,
                                     utf8.Codificacion() == lote::Codificacion::Windows1252,
                                     conLambert);
    } else {
      lote::EscribirResultado(buffer, resultado, d, o.decimal, proyectada, conLambert);
    }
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

// The arguments as UTF-8, the program's own name left out.
int Principal(const std::vector<std::string>& argumentos) {
  lote::EntradaYSalidaBinarias();
  try {
    return Ejecutar(argumentos);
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
  for (int i = 1; i < argc; ++i)
    argumentos.push_back(utf16::AUtf8(argv[i]));
  return Principal(argumentos);
}

#else

int main(int argc, char** argv) {
  // The system's messages (a file that cannot be opened) in the user's
  // language; numbers never go through the C library's locale.
  std::setlocale(LC_MESSAGES, "");
  return Principal(std::vector<std::string>(argv + 1, argv + argc));
}

#endif
