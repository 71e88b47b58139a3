// An affine formula as a PROJ pipeline, for the tools that run PROJ: cct,
// cs2cs, GDAL's ogr2ogr -ct, QGIS, a PostGIS database.
#pragma once

#include <string>

#include "conversion/datum.h"

namespace lote {

enum class Orden {
  // λ, φ in radians as PROJ passes them between steps (cct reads and writes
  // them in degrees), longitude first: for cct.
  Proj,
  // λ, φ in degrees in EPSG:4903's and EPSG:4230's own order, latitude
  // first: what GDAL's ogr2ogr -ct hands a pipeline between those CRSs.
  Gdal,
};

// One line: λ counted from Madrid (east positive), φ, and h in metres in;
// λ from Greenwich and φ out, h unchanged.  Every coefficient is written to
// the last bit.
std::string TuberiaProj(const FormaAfin& forma, Orden orden);

}  // namespace lote
