// Areas on a datum's ellipsoid, and the cuadrículas mineras a polygon
// covers.  Both are taken in the ellipsoid's cylindrical equal-area plane
// (PROJ's +proj=cea, x = a·λ, y = a·q(φ)/2): there a polygon's planar area is
// its area on the ellipsoid, exactly, a parallel is a horizontal line and a
// meridian a vertical one, so that a cell between two parallels and two
// meridians is a rectangle whose area is its closed-form area, and the
// image of a Madrid parallel or meridian, within micrometres of a parallel
// or a meridian of the target, is all but straight.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "conversion/datum.h"
#include "lote/destino.h"

namespace lote {

struct Elipsoide {
  double a;  // semi-major axis, metres
  double f;  // flattening
};
// International 1924 for ED50, GRS80 for ETRS89, WGS 84's own.
Elipsoide ElipsoideDe(Datum datum);

class PlanoEquivalente {
 public:
  explicit PlanoEquivalente(const Elipsoide& elipsoide);
  // Metres, from degrees: x = a·λ, y = a·q(φ)/2, PROJ's cea as it
  // evaluates it (pj_qsfn), to within a few ulps.
  double X(double lambda) const;
  double Y(double phi) const;

 private:
  double a_, e_, unoMenosE2_;
};

// The area in square metres of the polygon whose vertices (degrees of the
// plane's datum, the first not repeated) are joined by straight lines of
// the plane; positive when it runs counter-clockwise.
double Superficie(std::span<const PosicionGreenwich> anillo, const PlanoEquivalente& plano);

// What a partial cell's share is kept within, so that at six decimals it
// reads neither 0.000000 nor 1.000000.
inline constexpr double MinimaFraccion = 1e-6, MaximaFraccion = 0.999999;

// A cuadrícula minera's side, in seconds of arc.
inline constexpr int PasoDeCuadricula = 20;

// A cell of `paso` seconds a side, its sides on whole multiples of `paso`
// seconds of longitude and latitude: its south-west corner is (columna·paso,
// fila·paso) seconds.
struct Cuadricula {
  std::int64_t columna, fila;
  // The share of the cell's area inside the polygon: exactly 1 for a whole
  // cell, and strictly between 0 and 1 for a partial one (what would round
  // to 0 or 1 at the sixth decimal is not), so that a row never says
  // 0.000000 or a partial cell 1.000000.
  double fraccion;
  bool entera;
};

// The cells a simple polygon overlaps, as Superficie takes it (degrees,
// straight in the plane), ordered north to south and west to east.  A cell
// is partial when the polygon's boundary runs through its interior, whole
// when the boundary does not and the polygon holds it; a cell the boundary
// only touches (along a side, at a corner) is neither, and is left out.
std::vector<Cuadricula> Cuadriculas(std::span<const PosicionGreenwich> anillo,
                                    const PlanoEquivalente& plano, int paso = PasoDeCuadricula);

}  // namespace lote
