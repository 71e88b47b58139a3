#include "conversion/epsg.h"

#include "conversion/sexagesimal.h"

namespace {

// Where the zones' boundary and areas, given in Greenwich longitudes, are
// placed.
constexpr double MeridianoEpsg = MeridianoDeMadridEpsg;

struct Area {
  double sur, norte, oeste, este;
};
// The operations' areas of use, as EPSG gives them (proj.db holds them too).
constexpr Area Area2367{39.96, 43.82, -9.37, 3.39};  // Spain - mainland northeast
constexpr Area Area2368{35.95, 41.98, -7.54, 0.28};  // Spain - mainland southwest

bool Dentro(const Area& a, double lon, double lat) {
  return lat >= a.sur && lat <= a.norte && lon >= a.oeste && lon <= a.este;
}

// The zones' boundary, in Greenwich longitudes: the parallel 41° 58' N west
// of 4° W, the line from there to (40° N, 0°), the parallel 40° N east of it.
constexpr double ParaleloNorte = 41 + 58.0 / MinutosPorGrado, ParaleloSur = 40;
constexpr double LongitudOeste = -4, LongitudEste = 0;

}  // namespace

const PolinomioEpsg* ZonaEpsg(const PosicionMadrid& p) {
  const double lon = p.lambda - MeridianoEpsg;
  const double lat = p.phi;
  constexpr double norte = ParaleloNorte;
  const bool nordeste = lon <= LongitudOeste  ? lat >= norte
                        : lon >= LongitudEste ? lat >= ParaleloSur
                                              : lat >= norte + (lon - LongitudOeste) /
                                                                   (LongitudEste - LongitudOeste) *
                                                                   (ParaleloSur - norte);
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

std::vector<PosicionMadrid> ContornoDeZona(const PolinomioEpsg& c) {
  // Greenwich longitudes first, as the areas and the boundary are given.
  std::vector<PosicionGreenwich> g;
  if (c.codigo == Epsg1027.codigo) {
    const Area& a = Area2367;
    g = {{a.oeste, ParaleloNorte},    {LongitudOeste, ParaleloNorte},
         {LongitudEste, ParaleloSur}, {a.este, ParaleloSur},
         {a.este, a.norte},           {a.oeste, a.norte}};
  } else {
    const Area& a = Area2368;
    g = {{a.oeste, a.sur},
         {a.este, a.sur},
         {a.este, ParaleloSur},
         {LongitudEste, ParaleloSur},
         {LongitudOeste, ParaleloNorte},
         {a.oeste, ParaleloNorte}};
  }
  std::vector<PosicionMadrid> contorno;
  for (const PosicionGreenwich& v : g)
    contorno.push_back({.lambda = v.lambda + MeridianoEpsg, .phi = v.phi, .h = 0});
  return contorno;
}
