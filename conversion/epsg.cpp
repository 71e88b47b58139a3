#include "conversion/epsg.h"

#include "conversion/sexagesimal.h"

namespace {

// EPSG's prime meridian 8905, "Madrid", west of Greenwich: where the zones'
// boundary and areas, given in Greenwich longitudes, are placed.
constexpr double MeridianoEpsg = 3.687375;

struct Area {
  double sur, norte, oeste, este;
};
// The operations' areas of use, as EPSG gives them (proj.db holds them too).
constexpr Area Area2367{39.96, 43.82, -9.37, 3.39};  // Spain - mainland northeast
constexpr Area Area2368{35.95, 41.98, -7.54, 0.28};  // Spain - mainland southwest

bool Dentro(const Area& a, double lon, double lat) {
  return lat >= a.sur && lat <= a.norte && lon >= a.oeste && lon <= a.este;
}

}  // namespace

const PolinomioEpsg* ZonaEpsg(const PosicionMadrid& p) {
  const double lon = p.lambda - MeridianoEpsg;
  const double lat = p.phi;
  constexpr double norte = 41 + 58.0 / MinutosPorGrado;
  const bool nordeste = lon <= -4  ? lat >= norte
                        : lon >= 0 ? lat >= 40
                                   : lat >= norte + (lon + 4) / 4 * (40 - norte);
  if (nordeste) return Dentro(Area2367, lon, lat) ? &Epsg1027 : nullptr;
  return Dentro(Area2368, lon, lat) ? &Epsg1028 : nullptr;
}

PosicionGreenwich DesplazarEpsg(const PolinomioEpsg& c, const PosicionMadrid& p) {
  const double dphi = c.a0 + c.a1 * p.phi + c.a2 * p.lambda + c.a3 * p.h;
  const double dlambda = c.b00 + c.b0 + c.b1 * p.phi + c.b2 * p.lambda + c.b3 * p.h;
  return {.lambda = p.lambda + dlambda / SegundosPorGrado, .phi = p.phi + dphi / SegundosPorGrado};
}

FormaAfin FormaAfinEpsg(const PolinomioEpsg& c) {
  return {.lon = {(c.b00 + c.b0) / SegundosPorGrado, 1 + c.b2 / SegundosPorGrado,
                  c.b1 / SegundosPorGrado, c.b3 / SegundosPorGrado},
          .lat = {c.a0 / SegundosPorGrado, c.a2 / SegundosPorGrado, 1 + c.a1 / SegundosPorGrado,
                  c.a3 / SegundosPorGrado}};
}
