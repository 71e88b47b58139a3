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

// Pure; defined for every 32-bit input.  Seconds are rounded to the
// hundredth, ties to even, before the split, so minutes and seconds are
// always below 60.  `separador` is the decimal separator of the seconds texts.
SalidaDatum ConvertirDatum(const EntradaDatum& entrada, std::string_view separador);
