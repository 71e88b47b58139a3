// XPM pictures read into pixels: the pictures the forms are given, for the
// window layer's back ends that draw them themselves, and the logo, for the
// program that makes the Windows icon.  Header only, and the standard
// library alone, so that a build tool of the host can include it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xpm {

// ARGB pixels, row by row from the top; alpha 0 for "None".
struct Pixeles {
  int ancho = 0, alto = 0;
  std::vector<std::uint32_t> argb;
  std::uint32_t En(int x, int y) const {
    return argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(ancho) +
                static_cast<std::size_t>(x)];
  }
};

// Reads the XPM forms the pictures use: "<w> <h> <colours> <chars>", each
// colour as "<chars> c #RRGGBB" or "<chars> c None", then the rows.
// Nothing for anything else.
inline std::optional<Pixeles> Leer(const char* const* xpm) {
  if (xpm == nullptr || xpm[0] == nullptr) return std::nullopt;
  Pixeles p;
  int colores = 0, caracteres = 0;
  if (std::sscanf(xpm[0], "%d %d %d %d", &p.ancho, &p.alto, &colores, &caracteres) != 4 ||
      p.ancho <= 0 || p.alto <= 0 || colores <= 0 || caracteres <= 0 || p.ancho > 4096 ||
      p.alto > 4096) {
    return std::nullopt;
  }
  const auto n = static_cast<std::size_t>(caracteres);
  std::map<std::string, std::uint32_t> paleta;
  for (int i = 1; i <= colores; ++i) {
    const std::string_view linea = xpm[i] != nullptr ? xpm[i] : "";
    if (linea.size() < n + 3) return std::nullopt;
    const std::string_view resto = linea.substr(n);
    const std::size_t c = resto.find(" c ");
    if (c == std::string_view::npos) return std::nullopt;
    const std::string_view valor = resto.substr(c + 3);
    std::uint32_t argb = 0;
    if (valor.starts_with("#") && valor.size() >= 7) {
      unsigned rgb = 0;
      if (std::sscanf(std::string(valor.substr(1, 6)).c_str(), "%6x", &rgb) != 1)
        return std::nullopt;
      argb = 0xFF000000u | rgb;
    } else if (!valor.starts_with("None")) {
      return std::nullopt;
    }
    paleta[std::string(linea.substr(0, n))] = argb;
  }
  p.argb.reserve(static_cast<std::size_t>(p.ancho) * static_cast<std::size_t>(p.alto));
  for (int y = 0; y < p.alto; ++y) {
    const char* fila = xpm[1 + colores + y];
    if (fila == nullptr) return std::nullopt;
    const std::string_view texto = fila;
    if (texto.size() < static_cast<std::size_t>(p.ancho) * n) return std::nullopt;
    for (int x = 0; x < p.ancho; ++x) {
      const auto it = paleta.find(std::string(texto.substr(static_cast<std::size_t>(x) * n, n)));
      if (it == paleta.end()) return std::nullopt;
      p.argb.push_back(it->second);
    }
  }
  return p;
}

}  // namespace xpm
