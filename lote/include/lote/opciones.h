// velorin-lote's options, described once.  The help (--help), the manual
// page's OPCIONES and the reading of a command line all come from the one
// table that Opciones() gives.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lote/codificacion.h"
#include "lote/destino.h"
#include "lote/lote.h"
#include "lote/tuberia.h"

namespace lote {

// --tolerancia, in metres: how far a perimeter's polygon may lie from its
// true arcs.
inline constexpr double ToleranciaPredeterminada = 0.01;
inline constexpr double ToleranciaMinima = 0.001, ToleranciaMaxima = 1000;

// What a run is told to do with its rows.
struct Ajustes {
  std::string entrada;   // "" or "-": standard input
  std::string salida;    // "" or "-": standard output
  char delimitador = 0;  // none: the header's
  std::string decimal = ".";
  // None: each record as it comes, UTF-8 when it is valid UTF-8.
  std::optional<Codificacion> codificacion;
  Metodo metodo = Metodo::Formula;
  Sentido sentido = Sentido::HaciaGreenwich;
  Datum datum = Datum::Ed50;
  const Proyeccion* proyeccion = nullptr;
  // EPSG:2062's metres: written on the way back, and where a pipeline
  // starts (or, back, ends).
  bool lambert = false;
  // The threads that convert the rows; 0: as many as the processors the
  // process may run on.
  std::size_t hilos = 0;
  // Perimeters instead of points (lote/perimetros.h): how far their
  // polygons may lie from the true arcs, in metres; the file of their
  // ETRS89 cells, if asked for; GeoJSON rather than CSV (-o *.geojson).
  bool perimetros = false;
  double tolerancia = ToleranciaPredeterminada;
  std::string cuadriculas;
  bool geojson = false;
};

// The input as messages name it: its file's name, or "la entrada estándar".
inline std::string NombreDeLaEntrada(const Ajustes& ajustes) {
  return ajustes.entrada.empty() || ajustes.entrada == "-" ? "la entrada estándar"
                                                           : ajustes.entrada;
}

// The most --hilos takes.
inline constexpr std::size_t MaxHilos = 1024;

// What the command line asks for: rows to convert, a pipeline to print, or
// the help or the version.
enum class Tarea { Convertir, Tuberia, Ayuda, Version };
struct Orden {
  Tarea tarea = Tarea::Convertir;
  Herramienta herramienta = Herramienta::Cct;  // for Tarea::Tuberia
  Ajustes ajustes;
  // --proyeccion as written: its grid is looked up once the whole line,
  // and so --destino, has been read.  An empty value is refused, not taken
  // for no grid.  --tolerancia as written, for the same reason.
  std::optional<std::string> proyeccion;
  std::optional<std::string> tolerancia;
};

// One option: its names, the name of its value (none for a flag), its
// description for the help (plain text) and for the manual page (troff),
// and what it sets.  `aplicar` throws ErrorDeUso for a value it does not
// take.
struct Opcion {
  char corta;  // '\0': none
  std::string_view larga;
  std::string_view valor;
  std::string_view ayuda;
  std::string_view manual;
  void (*aplicar)(Orden& orden, std::string_view valor);
};
std::span<const Opcion> Opciones();

// Reads a command line, the program's own name left out: options in any
// order, each value after its option (--salida F, --salida=F, -o F, -oF),
// at most one ENTRADA, "--" before an ENTRADA that starts with '-'.
// --help and --version win over anything else on the line; otherwise the
// first fault throws ErrorDeUso.
Orden LeerOrden(std::span<const std::string> argumentos);

// The help, as --help prints it, and the manual page's OPCIONES section.
std::string TextoDeAyuda();
std::string SeccionDeOpciones();

}  // namespace lote
