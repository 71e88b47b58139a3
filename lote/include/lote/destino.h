// From ED50 on to ETRS89 or WGS 84, and into the UTM grids of Spain's maps:
// the datums and grids a run can end in, and what takes a row there.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/datum.h"

namespace lote {

enum class Datum { Ed50, Etrs89, Wgs84 };

// Each datum: the word --destino takes for it, its name and its
// geographic CRS.
struct DatosDeDatum {
  Datum datum;
  std::string_view palabra, nombre, crs;
};
inline constexpr std::array<DatosDeDatum, 3> Datums = {{
    {Datum::Ed50, "ed50", "ED50", "EPSG:4230"},
    {Datum::Etrs89, "etrs89", "ETRS89", "EPSG:4258"},
    {Datum::Wgs84, "wgs84", "WGS 84", "EPSG:4326"},
}};

// "ED50", "ETRS89", "WGS 84".
std::string_view Nombre(Datum datum);
// The datum's geographic CRS: "EPSG:4230", "EPSG:4258", "EPSG:4326".
std::string_view CrsGeografico(Datum datum);
// What --destino calls it: "ed50", "etrs89", "wgs84".
std::string_view Palabra(Datum datum);

// How far the rows, each point by its own operation (the IGN's grid where
// it reaches), lie at most from a pipeline, whose datum step is one for all
// its points (OperacionDeLaTuberia()), in metres: on the mainland but the
// north-west, in the north-west (north of 41° 30' N and west of 4° 30' W)
// and in the Balearic Islands.  As ./scripts/precision measures them over
// a grid every 0.05°, to ETRS89 (to WGS 84 alike).
struct Lejanias {
  double peninsula, noroeste, baleares;
};
inline constexpr Lejanias LejaniasDeLaTuberia{4.3, 6.8, 4.7};

// How far the window's formula lies from EPSG's polynomials, each point by
// its zone, over mainland Spain at sea level, in metres: on average and at
// most (3.61 and 7.23 m in ./scripts/precision's table).
struct Distancias {
  double media, maxima;
};
inline constexpr Distancias FormulaFrenteAPolinomios{3.6, 7.2};
// How far PROJ's ballpark shift from EPSG:4903, the prime meridian alone,
// lies from the formula's ED50 positions over mainland Spain, at least and at
// most, in metres (152.46 and 182.68 m in the same table).
struct Intervalo {
  double minima, maxima;
};
inline constexpr Intervalo AproximadoFrenteAFormula{152, 183};

// "1,5 m": metres as the messages write them.
std::string TextoMetros(double metros);

// The grids a run can end in: UTM zones 29, 30 and 31 north, which cover
// mainland Spain and the Balearic Islands, on each datum.
struct Proyeccion {
  int epsg;
  Datum datum;
  int huso;
};
inline constexpr std::array<Proyeccion, 9> Proyecciones = {{
    {23029, Datum::Ed50, 29},
    {23030, Datum::Ed50, 30},
    {23031, Datum::Ed50, 31},
    {25829, Datum::Etrs89, 29},
    {25830, Datum::Etrs89, 30},
    {25831, Datum::Etrs89, 31},
    {32629, Datum::Wgs84, 29},
    {32630, Datum::Wgs84, 30},
    {32631, Datum::Wgs84, 31},
}};

// "EPSG:25830", in any case, or the code alone, "25830", among
// Proyecciones; nothing otherwise.
const Proyeccion* BuscarProyeccion(std::string_view codigo);

// A datum operation's pipeline steps (" +step ..."), with the height kept
// aside: the rows go through PROJ at no height, and so through the same
// Helmert steps as a layer of plain points; a 3D point of a pipeline then
// gives the same figures, its height back unchanged after the step.
std::string AlturaAparte(std::string_view pasos);

// A projected position, easting and northing in metres.
struct Metros {
  double x = 0, y = 0;
};

// Where the rows go after ED50: a datum, and a grid in it.  The work is
// PROJ's (lote/proj.h), where the program has PROJ.
class Destino {
 public:
  virtual ~Destino() = default;
  Destino(const Destino&) = delete;
  Destino& operator=(const Destino&) = delete;

  Datum Sistema() const { return datum_; }
  const Proyeccion* Proyectada() const { return proyeccion_; }

  // The datum operation the rows take at Madrid (and in nearly all of
  // mainland Spain), with its code and stated accuracy: "ED50 to ETRS89
  // (12) (EPSG:15932), 0,2 m" where the IGN's grid is installed.  Empty for
  // ED50.
  const std::string& Operacion() const { return operacion_; }
  // The one a pipeline takes for all its points: the rows' own at Madrid
  // among those that need no grid, so that any tool runs the pipeline as
  // it stands ("ED50 to ETRS89 (7) (EPSG:1632), 1,5 m").
  const std::string& OperacionDeLaTuberia() const { return operacionDeLaTuberia_; }

  // What takes the formula's result on in one pipeline: PROJ's own steps
  // (" +step ..."), degrees with the longitude first in; degrees with the
  // longitude first, or easting and northing in metres, out.  The datum
  // step is the operation named by OperacionDeLaTuberia() wherever the
  // point lies.
  const std::string& Pasos() const { return pasos_; }

  // Moves an ED50 position (degrees, longitude east) to the target datum by
  // the most suitable of PROJ's operations that covers the point (a grid's
  // where the grid reaches it); false, and nothing moved, where none but
  // its ballpark offset does.  Nothing to do for ED50.  With `operacion`,
  // which of Operaciones() moved it.
  virtual bool Transformar(PosicionGreenwich& p, std::size_t* operacion = nullptr) const = 0;

  // A position on the target datum in the projection's grid; false where
  // PROJ cannot project it.  Requires a projection.
  virtual bool Proyectar(const PosicionGreenwich& p, Metros& xy) const = 0;

  // Transformar and Proyectar for many points at once, each point taken
  // as those take it alone, to the same bits, with one call of PROJ for
  // all the points an operation takes: `bien[i]` says whether point i
  // transformed (or projected); where not, it is left as it was.  The
  // spans are of one size.
  virtual void TransformarVarios(std::span<PosicionGreenwich> p,
                                 std::span<std::uint8_t> bien) const = 0;
  virtual void ProyectarVarios(std::span<const PosicionGreenwich> p, std::span<Metros> xy,
                               std::span<std::uint8_t> bien) const = 0;

  // The way back.  A position on the target datum to ED50, by the
  // operation Transformar takes that ED50 position with; false, and nothing
  // moved, where there is none.  Nothing to do for ED50.  `operacion`, when
  // given, gets which of Operaciones() took it back.
  virtual bool Destransformar(PosicionGreenwich& p, std::size_t* operacion = nullptr) const = 0;
  // A point of the projection's grid to degrees on the target datum; false
  // where PROJ cannot.  Requires a projection.
  virtual bool Desproyectar(const Metros& xy, PosicionGreenwich& p) const = 0;

  // Another of the same, for another thread: the same operations, in a
  // PROJ context of its own, which give the same bits.  Callable from any
  // thread, while this one converts on another.
  virtual std::unique_ptr<Destino> Otro() const = 0;

  // PROJ's operations from ED50 to the target datum that the rows take, in
  // the order Transformar looks for a point's: the first whose area's
  // bounds hold the point and that reaches it.  None for ED50.
  struct OperacionDeArea {
    std::string nombre;  // as Operacion() names one
    std::string propio;  // PROJ's name of it alone: "ED50 to ETRS89 (12)"
    std::string codigo;  // "EPSG:15932"; empty where PROJ gives none
    double precision;    // metres; infinite where PROJ does not know it
    double oeste, sur, este, norte;
    // The operation alone, and its inverse, as pipelines on degrees,
    // longitude first, in and out (naming its grid, if it has one, by the
    // file's name alone).
    std::string tuberia, inversa;
    // What takes the formula's result on through this operation and into
    // the projection, as Pasos() does through the pipeline's own; and back,
    // as PasosDeVuelta() does.
    std::string pasos, pasosDeVuelta;
    bool conRejilla;
  };
  virtual std::vector<OperacionDeArea> Operaciones() const = 0;
  // Which of Operaciones() the pipelines take (Pasos()).
  std::size_t IndiceDeLaTuberia() const { return indiceDeLaTuberia_; }

  // What takes a point of the target back to ED50 in one pipeline, the way
  // back of Pasos(): degrees with the longitude first, or easting and
  // northing in metres, in; ED50 degrees with the longitude first out.
  const std::string& PasosDeVuelta() const { return pasosDeVuelta_; }
  // PROJ's steps from the projection's easting and northing to degrees on
  // the target datum, longitude first.  Requires a projection.
  const std::string& PasosDesproyectar() const { return pasosDesproyectar_; }

 protected:
  Destino(Datum datum, const Proyeccion* proyeccion) : datum_(datum), proyeccion_(proyeccion) {}
  std::string operacion_;
  std::string operacionDeLaTuberia_;
  std::string pasos_;
  std::string pasosDeVuelta_;
  std::string pasosDesproyectar_;
  std::size_t indiceDeLaTuberia_ = 0;

 private:
  Datum datum_;
  const Proyeccion* proyeccion_;
};

}  // namespace lote
