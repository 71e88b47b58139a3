// The datum shift of the full converter: a position on the Madrid datum,
// longitude counted from the Madrid meridian, to Greenwich longitude and
// latitude texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "conversion/hemisferio.h"

// Every number as read from its field; no range is assumed.
struct EntradaDatum {
  std::int32_t lonGrados = 0;
  std::int32_t lonMinutos = 0;
  std::int32_t lonSegundos = 0;
  std::int32_t lonCentesimas = 0;
  bool alEste = false;         // the longitude lies east of Madrid
  std::int32_t latGrados = 0;  // always north
  std::int32_t latMinutos = 0;
  std::int32_t latSegundos = 0;
  std::int32_t latCentesimas = 0;
  std::int32_t altitud = 0;  // a whole number; barely affects the result
};

struct SalidaDatum {
  // A negative latitude (only from very large altitudes) shows a '-' on each
  // part that is not zero.
  std::string latGrados, latMinutos, latSegundos;
  // Always without sign; the side is in `hemisferio`.
  std::string lonGrados, lonMinutos, lonSegundos;
  Hemisferio hemisferio = Hemisferio::Oeste;
};

// A point on the Madrid datum: λ in degrees counted from the Madrid
// meridian, positive east; φ in degrees, positive north; h in units of
// altitude (metres).
struct PosicionMadrid {
  double lambda = 0, phi = 0, h = 0;
};

// The same point counted from Greenwich on ED50, in degrees, λ positive east.
struct PosicionGreenwich {
  double lambda = 0, phi = 0;
};

// The window's reading of its fields as a position: the degrees, minutes,
// seconds and hundredths composed in the formula's order, the sign from
// alEste.
PosicionMadrid Componer(const EntradaDatum& entrada);

// The datum shift formula itself, evaluated in its published order.  Pure
// and defined for every double (infinities and NaN pass through).
PosicionGreenwich DesplazarDatum(const PosicionMadrid& p);

// Every formula here is affine in λ, φ and h:
//   λG = lon[0] + lon[1]·λ + lon[2]·φ + lon[3]·h
//   φG = lat[0] + lat[1]·λ + lat[2]·φ + lat[3]·h
// so that a tool that runs affine maps (PROJ's affine step) can apply it.
struct FormaAfin {
  double lon[4];
  double lat[4];
};

// The coefficients of DesplazarDatum, from its own constants.  Evaluated in
// this other order, the result differs from DesplazarDatum's by a few units
// in the last place (well under 1e-12 degrees).
FormaAfin FormaAfinDatum();

// The way back: the affine formula, solved for λ and φ, is affine too,
// in λG, φG and h:
//   λ = inversa.lon[0] + inversa.lon[1]·λG + inversa.lon[2]·φG + inversa.lon[3]·h
//   φ = inversa.lat[0] + inversa.lat[1]·λG + inversa.lat[2]·φG + inversa.lat[3]·h
// exact to the last few units in the last place.  Requires a formula that
// can be solved (every one here is within 1e-4 of the identity).
FormaAfin Invertir(const FormaAfin& forma);

// The point on the Madrid datum that the formula whose inverse is
// `inversa` takes to `p` at height h (metres), evaluated in the order
// above.
PosicionMadrid Deshacer(const FormaAfin& inversa, const PosicionGreenwich& p, double h);

// The window's fields for a position on the Madrid datum: each angle
// rounded once to a whole count of hundredths of a second, ties to even,
// then split; the longitude without sign, its side in alEste (a longitude
// of zero is west); the altitude rounded to the metre.  Requires finite
// values below 2.5e9 degrees and an altitude within 32 bits.
EntradaDatum CamposDe(const PosicionMadrid& p);

// An angle as the window's texts count it: |v| rounded to a whole count of
// hundredths of a second, ties to even, with the sign of v.  Requires a
// finite value below 2.5e9 degrees.
std::int64_t ContarCentesimas(double v);

// What the window's texts count for a Greenwich position: each angle rounded
// to a whole count of hundredths of a second, ties to even, then split.
// Every part carries its angle's sign (only a latitude can be negative); the
// longitude is counted without sign, its side in `hemisferio`.
struct CuentasAngulo {
  std::int64_t grados = 0, minutos = 0;
  std::int64_t centesimas = 0;  // of the seconds, below 6000
};
struct CuentasDatum {
  CuentasAngulo lon, lat;
  Hemisferio hemisferio = Hemisferio::Oeste;
};
CuentasDatum ContarDatum(const PosicionGreenwich& p);

// The texts and hemisphere the window shows for a Greenwich position: those
// of ContarDatum's counts, degrees and minutes whole, seconds with two
// decimals at most.
// Seconds are rounded to the hundredth, ties to even, before the split, so
// minutes and seconds are always below 60.  `separador` is the decimal
// separator of the seconds texts.  Requires finite values below 2.5e9
// degrees, as any composed record gives.
SalidaDatum TextosDatum(const PosicionGreenwich& p, std::string_view separador);

// What the window shows for its fields: TextosDatum(DesplazarDatum(
// Componer(entrada))).  Pure; defined for every 32-bit input.
SalidaDatum ConvertirDatum(const EntradaDatum& entrada, std::string_view separador);
