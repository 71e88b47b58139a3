// The meridian shift of the longitude converter: whole seconds of arc from
// the Madrid meridian to Greenwich, with no datum shift.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "conversion/hemisferio.h"

struct EntradaMeridiano {
  std::int32_t grados = 0;
  std::int32_t minutos = 0;
  std::int32_t segundos = 0;
  bool alEste = false;  // the longitude lies east of Madrid
};

struct SalidaMeridiano {
  std::string grados, minutos, segundos;  // without sign
  Hemisferio hemisferio = Hemisferio::Oeste;
};

// The Madrid meridian, in whole seconds of arc west of Greenwich.
inline constexpr std::int64_t MeridianoMadridSegundos = 13276;

// Pure; computed in 64-bit integers, so it is defined for every 32-bit input.
// `separador` is passed on to the number texts, which here are always whole.
SalidaMeridiano ConvertirMeridiano(const EntradaMeridiano& entrada, std::string_view separador);
