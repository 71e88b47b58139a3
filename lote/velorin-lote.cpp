// velorin-lote: the datum conversion of the window for whole files of
// points.  Reads a CSV file in blocks of whole records, converts them on
// every processor it may use and writes each row back, in order, with the
// result columns added (lote/pasada.h), so that memory stays flat whatever
// the size.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "conversion/epsg.h"
#include "lote/bloques.h"
#include "lote/codificacion.h"
#include "lote/lote.h"
#include "lote/opciones.h"
#include "lote/pasada.h"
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

// What the run tells on standard error: each bad row's line, and on a
// terminal only, once the run has taken more than a moment, the rows done,
// the share of the input and the speed.
class Mensajes final : public lote::Informe {
 public:
  explicit Mensajes(std::uint64_t tamano)
      : activo_(lote::ErrorEsTerminal()), tamano_(tamano), inicio_(Reloj::now()) {}

  void ErrorDeFila(std::uint64_t linea, std::string_view mensaje) override {
    Terminar();
    lote::EscribirError(std::string(Programa) + ": línea " + std::to_string(linea) + ": " +
                        lote::Utf8Legible(mensaje) + "\n");
  }

  void Avance(std::uint64_t filas, std::uint64_t leidos) override {
    if (!activo_) return;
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

// The input, named as the messages name it; standard input for "" or "-".
Fichero AbrirEntrada(const std::string& nombre) {
  if (nombre.empty() || nombre == "-") return Fichero(stdin, [](std::FILE*) { return 0; });
  // A folder opens on Linux, and fails at its first read without its name.
  if (lote::EsCarpeta(nombre))
    FallarUso("no se puede leer " + nombre + ": " + std::strerror(EISDIR));
  Fichero entrada(lote::AbrirFichero(nombre, "rb"), &std::fclose);
  if (!entrada) FallarUso("no se puede leer " + nombre + ": " + std::strerror(errno));
  return entrada;
}

// What every reading of a file starts with: the input, named as the
// messages name it, never the output too; and the first thread's PROJ,
// made before the output is, so that a run that cannot start leaves
// nothing behind, with the datum operation it takes at Madrid told.
struct Comienzo {
  Fichero entrada;
  std::uint64_t tamano;
  std::unique_ptr<lote::Destino> destino;
};

Comienzo Empezar(const lote::Ajustes& o) {
  Comienzo c{AbrirEntrada(o.entrada), 0, nullptr};
  c.tamano = lote::TamanoDe(c.entrada.get());
  if (!o.salida.empty() && o.salida != "-" && lote::EsElMismo(c.entrada.get(), o.salida))
    FallarUso("la salida " + o.salida + " es la misma entrada: se perdería");
  if (o.datum != lote::Datum::Ed50 || o.proyeccion != nullptr)
    c.destino = lote::AbrirDestino(o.datum, o.proyeccion);
  if (o.datum != lote::Datum::Ed50) {
    const std::string datum =
        std::string(lote::Nombre(o.datum)) + " (" + std::string(lote::CrsGeografico(o.datum)) + ")";
    lote::EscribirError(std::string(Programa) +
                        (o.sentido == lote::Sentido::HaciaMadrid ? ": de " + datum + " a ED50"
                                                                 : ": de ED50 a " + datum) +
                        " con «" + c.destino->Operacion() +
                        "» en la España peninsular; en cada punto, con la más precisa de las de "
                        "PROJ que lo alcanzan, las de España primero\n");
  }
  return c;
}

// The rows of a file of points, there or back; each other thread's PROJ is
// a copy of the first's.
int ConvertirPuntos(const lote::Ajustes& o, Comienzo c) {
  const bool vuelta = o.sentido == lote::Sentido::HaciaMadrid;
  std::unique_ptr<lote::Lambert> lambert;
  if (vuelta && (o.datum != lote::Datum::Ed50 || o.lambert)) lambert = lote::AbrirLambert();
  const lote::Fabrica fabrica =
      lote::FabricaProj(o.datum, o.proyeccion, std::move(c.destino), std::move(lambert));

  lote::Salida salida(o.salida);
  const bool conNombre = !o.entrada.empty() && o.entrada != "-";
  lote::LectorDeBloques bloques(c.entrada.get(), lote::NombreDeLaEntrada(o),
                                lote::LectorDeBloques::Bloque, conNombre);
  Mensajes mensajes(c.tamano);
  // A thread costs its start and its own PROJ: unless told, a file of a
  // few blocks gets fewer threads than the processors, one for every four
  // blocks.
  std::size_t hilos = o.hilos;
  if (hilos == 0) {
    hilos = lote::ProcesadoresDisponibles();
    if (c.tamano > 0)
      hilos = static_cast<std::size_t>(
          std::min<std::uint64_t>(hilos, 1 + c.tamano / (4 * lote::LectorDeBloques::Bloque)));
  }
  const lote::Recuento recuento = lote::ConvertirFilas(
      o, bloques, {salida.Fichero(), salida.EnSuSitio()}, fabrica, mensajes, hilos);
  mensajes.Terminar();
  salida.Terminar();
  if (recuento.malas > 0) {
    lote::EscribirError(std::string(Programa) + ": " + std::to_string(recuento.malas) + " de " +
                        std::to_string(recuento.filas) + " filas con error\n");
    return 1;
  }
  return 0;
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
    case lote::Tarea::Convertir: {
      const lote::Ajustes& o = orden.ajustes;
      Comienzo c = Empezar(o);
      if (o.perimetros) {
        return lote::ConvertirPerimetros(c.entrada.get(), o, c.destino.get(),
                                         [] { return lote::AbrirLambert(); });
      }
      return ConvertirPuntos(o, std::move(c));
    }
  }
  return 2;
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
