// From ED50 on to ETRS89 or WGS 84, and into the UTM grids of Spain's maps,
// through PROJ: for each point, the datum operation PROJ ranks first for its
// area (EPSG's Helmert transformations on a plain system, the IGN's grid
// where it is installed); for a pipeline, the one it ranks first for
// mainland Spain, followed by PROJ's own steps.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "conversion/datum.h"

namespace lote {

enum class Datum { Ed50, Etrs89, Wgs84 };

// "ED50", "ETRS89", "WGS 84".
std::string_view Nombre(Datum datum);
// The datum's geographic CRS: "EPSG:4230", "EPSG:4258", "EPSG:4326".
std::string_view CrsGeografico(Datum datum);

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

// "EPSG:25830", in any case, among Proyecciones; nothing otherwise.
const Proyeccion* BuscarProyeccion(std::string_view codigo);

// A projected position, easting and northing in metres.
struct Metros {
  double x = 0, y = 0;
};

class Destino {
 public:
  // One PROJ context for the whole run.  ED50 with no projection needs no
  // Destino.  Throws std::runtime_error when PROJ cannot be loaded or
  // cannot build the operations.
  Destino(Datum datum, const Proyeccion* proyeccion);
  ~Destino();
  Destino(const Destino&) = delete;
  Destino& operator=(const Destino&) = delete;

  Datum Sistema() const { return datum_; }
  const Proyeccion* Proyectada() const { return proyeccion_; }

  // The datum operation PROJ ranks first for mainland Spain, with its
  // stated accuracy: "ED50 to ETRS89 (7), 1,5 m".  Empty for ED50.
  const std::string& Operacion() const { return operacion_; }

  // Moves an ED50 position (degrees, longitude east) to the target datum;
  // false, and nothing moved, where none of PROJ's operations but its
  // ballpark offset covers the point.  Nothing to do for ED50.
  bool Transformar(PosicionGreenwich& p) const;

  // A position on the target datum in the projection's grid; false where
  // PROJ cannot project it.  Requires a projection.
  bool Proyectar(const PosicionGreenwich& p, Metros& xy) const;

  // What takes the formula's result on in one pipeline: PROJ's own steps
  // (" +step ..."), degrees with the longitude first in; degrees with the
  // longitude first, or easting and northing in metres, out.  The datum
  // step is the operation named by Operacion() wherever the point lies.
  const std::string& Pasos() const { return pasos_; }

 private:
  struct Proj;
  std::unique_ptr<Proj> proj_;
  Datum datum_;
  const Proyeccion* proyeccion_;
  std::string operacion_;
  std::string pasos_;
};

}  // namespace lote
