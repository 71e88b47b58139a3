// EPSG's official transformation from Madrid 1870 (Madrid) to ED50: method
// 9617, "Madrid to ED50 polynomial", with the coefficients of operations 1027
// (mainland north-east) and 1028 (mainland south-west).  PROJ does not
// implement the method; this is it, beside the window's formula.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "conversion/datum.h"

// Method 9617, shifts in seconds of arc, φ and λ (from Madrid) in degrees,
// h in metres:
//   dφ = A0 + A1·φ + A2·λ + A3·h      dλ = B00 + B0 + B1·φ + B2·λ + B3·h
struct PolinomioEpsg {
  int codigo;  // the EPSG operation
  double a0, a1, a2, a3;
  double b00, b0, b1, b2, b3;
  std::string_view zona;  // "nordeste", "suroeste"
};

inline constexpr PolinomioEpsg Epsg1027{1027,      11.328779,  -0.1674,   -0.03852,
                                        0.0000379, -13276.58,  2.5079425, 0.08352,
                                        -0.00864,  -0.0000038, "nordeste"};
inline constexpr PolinomioEpsg Epsg1028{1028,      6.2280987,  -0.03924,  -0.03276,
                                        0.0000284, -13276.58,  2.9368989, 0.07272,
                                        0.00216,   -0.0000179, "suroeste"};
// Both zones, in the order a point on their boundary is given to the first.
inline constexpr std::array<const PolinomioEpsg*, 2> PolinomiosEpsg = {&Epsg1027, &Epsg1028};

// EPSG's prime meridian 8905, "Madrid", west of Greenwich: where the areas
// of use EPSG gives in Greenwich longitudes are placed for a point counted
// from Madrid.
inline constexpr double MeridianoDeMadridEpsg = 3.687375;

// The operation whose zone holds the point: north-east of the parallel
// 41° 58' N west of 4° W, of the line from (41° 58' N, 4° W) to (40° N, 0°),
// and of the parallel 40° N east of it, is 1027; the rest 1028.  Nothing when
// the point lies outside that operation's area of use (EPSG areas 2367 and
// 2368), where EPSG does not define it: it is never extrapolated.
const PolinomioEpsg* ZonaEpsg(const PosicionMadrid& p);

// The outline of the operation's zone, where ZonaEpsg gives it: its area
// of use cut by the zones' boundary, as the vertices of a closed polygon
// (the first not repeated), λ from Madrid and φ in degrees, h 0.  A point
// on the boundary itself is the north-east's.
std::vector<PosicionMadrid> ContornoDeZona(const PolinomioEpsg& polinomio);

// The polynomial applied, in the order EPSG writes it; the point must lie
// in its area (see ZonaEpsg).
PosicionGreenwich DesplazarEpsg(const PolinomioEpsg& polinomio, const PosicionMadrid& p);

// The polynomial's coefficients in the affine form of FormaAfin.
FormaAfin FormaAfinEpsg(const PolinomioEpsg& polinomio);
