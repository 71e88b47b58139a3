// Sexagesimal units and the split of a count of fractions of a second into
// degrees, minutes and seconds.
#pragma once

#include <cstdint>

// The ratios between the units an angle is written in.  Every composition,
// every split and the "60 or more" field rule use these, never bare numbers.
inline constexpr int MinutosPorGrado = 60;
inline constexpr int SegundosPorMinuto = 60;
inline constexpr int SegundosPorGrado = MinutosPorGrado * SegundosPorMinuto;
inline constexpr int CentesimasPorSegundo = 100;

// A degree, minute or second input of this value or more is not sexagesimal.
// The degree fields share it, although a degree could in principle exceed it.
inline constexpr int LimiteSexagesimal = SegundosPorMinuto;

// Rounds 0 <= x < 2^52 to a whole number, ties to even: exactly what
// nearbyint gives in the default rounding mode, which this program never
// changes.  x + 2^52 has no bits below the units, so the addition itself
// rounds there; taking 2^52 off again is exact.  Strict double arithmetic
// (no x87, no reassociation) is what makes it hold, as everywhere here.
inline double RedondearAlEntero(double x) {
  constexpr double DosALa52 = 4503599627370496.0;
  return (x + DosALa52) - DosALa52;
}

struct PartesSexagesimales {
  std::int64_t grados;
  std::int64_t minutos;  // 0 to 59
  double segundos;       // 0 to below 60, a whole multiple of 1/n
};

// Splits a count c of units of 1/n second of arc.  Requires c >= 0 and n > 0;
// nothing is checked.  Rounding has already happened when the count was
// formed, so the split is exact and no part can print as 60.
// Inline, so that with a constant n the divisions become multiplications.
inline PartesSexagesimales Descomponer(std::int64_t c, std::int64_t n) {
  const std::int64_t porMinuto = SegundosPorMinuto * n;
  const std::int64_t porGrado = SegundosPorGrado * n;
  return {c / porGrado, (c % porGrado) / porMinuto,
          static_cast<double>(c % porMinuto) / static_cast<double>(n)};
}
