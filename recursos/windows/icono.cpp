// Writes the logo as a Windows icon file: 32 x 32 in 16 colours, None
// transparent, for the executables' icon resource.  A program of the build
// machine, run while cross-building.
// Usage: icono <file.ico>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "xpm/xpm.h"

namespace {
#include "logo.xpm"

void Poner16(std::string& s, std::uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}
void Poner32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    s += static_cast<char>(v >> (8 * i) & 0xFF);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Uso: %s <fichero.ico>\n", argv[0]);
    return 2;
  }
  const auto p = xpm::Leer(LogoVelorin);
  if (!p || p->ancho != 32 || p->alto != 32) {
    std::fprintf(stderr, "el logo no es una imagen de 32 x 32\n");
    return 1;
  }
  std::vector<std::uint32_t> paleta;
  std::vector<std::uint8_t> indices;
  for (std::uint32_t argb : p->argb) {
    const std::uint32_t rgb = (argb >> 24) == 0 ? 0 : argb & 0xFFFFFF;
    std::size_t i = 0;
    while (i < paleta.size() && paleta[i] != rgb)
      ++i;
    if (i == paleta.size()) paleta.push_back(rgb);
    indices.push_back(static_cast<std::uint8_t>(i));
  }
  if (paleta.size() > 16) {
    std::fprintf(stderr, "el logo tiene más de 16 colores\n");
    return 1;
  }
  paleta.resize(16, 0);

  // The image: a bitmap header of twice the height (colour, then mask), the
  // palette, the colour rows and the mask rows, both from the bottom.
  std::string imagen;
  Poner32(imagen, 40);
  Poner32(imagen, 32);
  Poner32(imagen, 64);
  Poner16(imagen, 1);
  Poner16(imagen, 4);
  Poner32(imagen, 0);
  Poner32(imagen, 32 * 32 / 2 + 32 * 4);
  Poner32(imagen, 0);
  Poner32(imagen, 0);
  Poner32(imagen, 16);
  Poner32(imagen, 0);
  for (std::uint32_t rgb : paleta)
    Poner32(imagen, rgb);  // blue, green, red, 0: RGBQUAD's order
  for (int y = 31; y >= 0; --y) {
    for (int x = 0; x < 32; x += 2)
      imagen += static_cast<char>(indices[y * 32 + x] << 4 | indices[y * 32 + x + 1]);
  }
  for (int y = 31; y >= 0; --y) {
    std::uint32_t fila = 0;
    for (int x = 0; x < 32; ++x)
      if ((p->En(x, y) >> 24) == 0) fila |= 0x80000000u >> x;
    for (int i = 3; i >= 0; --i)
      imagen += static_cast<char>(fila >> (8 * i) & 0xFF);
  }

  std::string ico;
  Poner16(ico, 0);
  Poner16(ico, 1);  // an icon
  Poner16(ico, 1);  // one image
  ico += static_cast<char>(32);
  ico += static_cast<char>(32);
  ico += static_cast<char>(16);  // colours
  ico += '\0';
  Poner16(ico, 1);
  Poner16(ico, 4);
  Poner32(ico, static_cast<std::uint32_t>(imagen.size()));
  Poner32(ico, 6 + 16);
  ico += imagen;

  std::ofstream salida(argv[1], std::ios::binary);
  salida.write(ico.data(), static_cast<std::streamsize>(ico.size()));
  return salida ? 0 : 1;
}
