#include "lote/tuberia.h"

#include <charconv>

namespace lote {

namespace {

void Coeficiente(std::string& texto, const char* nombre, double valor) {
  char buffer[32];
  // The shortest text that reads back as the same double.
  const auto fin = std::to_chars(buffer, buffer + sizeof buffer, valor).ptr;
  texto += " +";
  texto += nombre;
  texto += '=';
  texto.append(buffer, fin);
}

// What each tool needs round the formula, on the way in and, for degrees,
// on the way out: easting and northing come in and out in that order, and
// in metres, for every tool.
struct Adaptacion {
  const char* entrada;
  const char* salida;
};
const Adaptacion& AdaptacionDe(Herramienta herramienta) {
  static constexpr Adaptacion Cct{" +step +proj=unitconvert +xy_in=rad +xy_out=deg",
                                  " +step +proj=unitconvert +xy_in=deg +xy_out=rad"};
  static constexpr Adaptacion Gdal{" +step +proj=axisswap +order=2,1",
                                   " +step +proj=axisswap +order=2,1"};
  static constexpr Adaptacion Qgis{"", ""};
  return herramienta == Herramienta::Cct ? Cct : herramienta == Herramienta::Gdal ? Gdal : Qgis;
}

// PROJ's affine step: x' = xoff + s11·x + s12·y + s13·z, and so on, on
// degrees, longitude first.
void Afin(std::string& texto, const FormaAfin& f) {
  texto += " +step +proj=affine";
  Coeficiente(texto, "xoff", f.lon[0]);
  Coeficiente(texto, "s11", f.lon[1]);
  Coeficiente(texto, "s12", f.lon[2]);
  Coeficiente(texto, "s13", f.lon[3]);
  Coeficiente(texto, "yoff", f.lat[0]);
  Coeficiente(texto, "s21", f.lat[1]);
  Coeficiente(texto, "s22", f.lat[2]);
  Coeficiente(texto, "s23", f.lat[3]);
}

}  // namespace

std::string TuberiaProj(const FormaAfin& f, Herramienta herramienta,
                        const Continuacion& continuacion, std::string_view desdeLambert) {
  const Adaptacion& a = AdaptacionDe(herramienta);
  std::string texto = "+proj=pipeline";
  if (desdeLambert.empty()) {
    texto += a.entrada;
  } else {
    texto += desdeLambert;
  }
  Afin(texto, f);
  texto += continuacion.pasos;
  if (!continuacion.proyectada) texto += a.salida;
  return texto;
}

std::string TuberiaDeVuelta(const FormaAfin& inversa, Herramienta herramienta,
                            const Continuacion& previa, std::string_view hastaLambert) {
  const Adaptacion& a = AdaptacionDe(herramienta);
  std::string texto = "+proj=pipeline";
  if (!previa.proyectada) texto += a.entrada;
  texto += previa.pasos;
  Afin(texto, inversa);
  if (hastaLambert.empty()) {
    texto += a.salida;
  } else {
    texto += hastaLambert;
  }
  return texto;
}

}  // namespace lote
