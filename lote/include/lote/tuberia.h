// An affine formula as a PROJ pipeline, for the tools that run PROJ: cct,
// cs2cs, GDAL's ogr2ogr -ct, QGIS, a PostGIS database.
#pragma once

#include <string>

#include "conversion/datum.h"

namespace lote {

// One line: λ counted from Madrid (east positive) and φ, in radians as PROJ
// passes geographic coordinates between steps (cct reads and writes them in
// degrees), and h in metres, longitude first; out come λ from Greenwich and
// φ, h unchanged.  Every coefficient is written to the last bit.
std::string TuberiaProj(const FormaAfin& forma);

}  // namespace lote
