// The side of Greenwich on which a converted longitude lies, with the text and
// colour the windows show for it.
#pragma once

#include <cstdint>
#include <string_view>

enum class Hemisferio { Este, Oeste };

struct ColorRgb {
  std::uint8_t rojo, verde, azul;
  friend bool operator==(const ColorRgb&, const ColorRgb&) = default;
};

// "Este" or "Oeste".
std::string_view Texto(Hemisferio h);
// Red for Este, blue for Oeste.
ColorRgb Color(Hemisferio h);
