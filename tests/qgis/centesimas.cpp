// The window's fields of angles, as velorin-lote writes them (CamposDe):
// for each value read, in C's hexadecimal notation so that it is the very
// double, "degrees minutes seconds hundredths" of its longitude and of its
// latitude.  What the plugin's own rounding is held to.
// Usage: centesimas < values
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "conversion/datum.h"

int main() {
  std::string linea;
  while (std::getline(std::cin, linea)) {
    const double v = std::strtod(linea.c_str(), nullptr);
    const EntradaDatum lon = CamposDe({.lambda = v, .phi = 0, .h = 0});
    const EntradaDatum lat = CamposDe({.lambda = 0, .phi = v < 0 ? -v : v, .h = 0});
    std::printf("%d %d %d %d %d %d %d %d\n", lon.lonGrados, lon.lonMinutos, lon.lonSegundos,
                lon.lonCentesimas, lat.latGrados, lat.latMinutos, lat.latSegundos,
                lat.latCentesimas);
  }
  return 0;
}
