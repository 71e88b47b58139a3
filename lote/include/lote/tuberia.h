// An affine formula as a PROJ pipeline, for the tools that run PROJ: cct,
// cs2cs, GDAL's ogr2ogr -ct and gdalwarp -ct, QGIS, a PostGIS database.
// Each tool hands a pipeline its coordinates in its own order and units, so
// each has its own form of the same pipeline.
#pragma once

#include <string>
#include <string_view>

#include "conversion/datum.h"

namespace lote {

enum class Herramienta {
  // λ, φ in radians as PROJ passes them between steps (cct reads and writes
  // them in degrees), longitude first.
  Cct,
  // λ, φ in degrees in EPSG:4903's and EPSG:4230's own order, latitude
  // first: what GDAL's ogr2ogr -ct and gdalwarp -ct hand a pipeline.
  Gdal,
  // λ, φ in degrees, longitude first: what QGIS hands a custom operation,
  // whatever the CRSs' own axis order.
  Qgis,
};

// What follows the formula: PROJ's own steps (" +step ..."), on degrees
// with the longitude first, ending in degrees or, projected, in easting and
// northing in metres.  None: the formula's ED50 degrees are the result.
struct Continuacion {
  std::string_view pasos;
  bool proyectada = false;
};

// One line: λ counted from Madrid (east positive), φ, and h in metres in;
// λ from Greenwich and φ out (or x and y), h unchanged.  Every coefficient
// is written to the last bit.  `desdeLambert`: PROJ's steps from EPSG:2062's
// metres to EPSG:4903's degrees, longitude first (Lambert::PasosAMadrid),
// for a pipeline that takes those metres, easting first, in every tool.
std::string TuberiaProj(const FormaAfin& forma, Herramienta herramienta,
                        const Continuacion& continuacion = {}, std::string_view desdeLambert = {});

// The way back, on one line: λ from Greenwich and φ (or, when `previa` is
// projected, x and y) and h in metres in; λ counted from Madrid and φ out,
// h unchanged.  `previa` holds PROJ's steps to ED50 degrees, longitude
// first (none for ED50); `inversa` is the formula's inverse (Invertir).
// `hastaLambert`: PROJ's steps on to EPSG:2062's metres
// (Lambert::PasosDesdeMadrid), which then come out, easting first, in
// every tool.
std::string TuberiaDeVuelta(const FormaAfin& inversa, Herramienta herramienta,
                            const Continuacion& previa = {}, std::string_view hastaLambert = {});

}  // namespace lote
