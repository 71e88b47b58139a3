/*
 * Splits a count of 1/n-second units into whole degrees, whole minutes and fractional seconds.
 */
#include "conversion/sexagesimal.h"

PartesSexagesimales Descomponer(std::int64_t c, std::int64_t n) {
  const std::int64_t porMinuto = SegundosPorMinuto * n;
  const std::int64_t porGrado = SegundosPorGrado * n;
  // C++ division truncates toward zero, so a negative c gives every part the same sign.
  return {c / porGrado, (c % porGrado) / porMinuto,
          static_cast<double>(c % porMinuto) / static_cast<double>(n)};
}
