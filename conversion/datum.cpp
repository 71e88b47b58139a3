#include "conversion/datum.h"

#include <cmath>
#include <cstdint>

#include "conversion/numeros.h"
#include "conversion/sexagesimal.h"

namespace {

// The shift terms are in seconds of arc; λ and φ in degrees, h in units of
// altitude.  The values are those of the published formula; the order of the
// operations below is part of the result, so it must not be rearranged.
constexpr double LonConstante = 2.6620443;
constexpr double LonFactorLambda = 0.0036;
constexpr double LonFactorPhi = 0.07992;
constexpr double LonFactorAltura = 0.0000109;
// 3° 41' 16.5" west of Greenwich.  Half a second more than the 13276" the
// longitude converter adds, on purpose: here it is the constant term of a
// datum shift fitted together with the other terms, not the meridian alone
// (EPSG's own polynomial has 13276.58"), so it must not be "corrected" to
// match the other program.
constexpr double MeridianoMadrid = 3.6879167;
constexpr double LatConstante = 8.4386918;
constexpr double LatFactorLambda = 0.03672;
constexpr double LatFactorPhi = 0.0972;
constexpr double LatFactorAltura = 0.0000406;

double Grados(std::int32_t grados, std::int32_t minutos, std::int32_t segundos,
              std::int32_t centesimas) {
  const double a = grados + minutos / double{MinutosPorGrado};
  const double b = (segundos + centesimas / double{CentesimasPorSegundo}) / SegundosPorGrado;
  return b + a;
}

// ContarCentesimas split, each part with the sign of v.
CuentasAngulo Contar(double v) {
  const std::int64_t cuenta = ContarCentesimas(std::fabs(v));
  const PartesSexagesimales p = Descomponer(cuenta, CentesimasPorSegundo);
  // The seconds are p.segundos, counted in hundredths.
  const std::int64_t centesimas = cuenta % (SegundosPorMinuto * CentesimasPorSegundo);
  const std::int64_t signo = v < 0 ? -1 : 1;
  return {signo * p.grados, signo * p.minutos, signo * centesimas};
}

std::string TextoEntero(std::int64_t valor) {
  char texto[MaxEntero];
  return std::string(texto, EscribirEntero(texto, valor));
}

}  // namespace

std::int64_t ContarCentesimas(double v) {
  // The count fits easily in 64 bits (< 1e15).
  const auto cuenta = static_cast<std::int64_t>(
      RedondearAlEntero(std::fabs(v) * SegundosPorGrado * CentesimasPorSegundo));
  return v < 0 ? -cuenta : cuenta;
}

PosicionMadrid Componer(const EntradaDatum& e) {
  const double lambdaMadrid = Grados(e.lonGrados, e.lonMinutos, e.lonSegundos, e.lonCentesimas);
  const double signo = e.alEste ? 1.0 : -1.0;
  return {.lambda = signo * lambdaMadrid,
          .phi = Grados(e.latGrados, e.latMinutos, e.latSegundos, e.latCentesimas),
          .h = static_cast<double>(e.altitud)};
}

PosicionGreenwich DesplazarDatum(const PosicionMadrid& p) {
  const double lambda = p.lambda;
  const double phi = p.phi;
  const double h = p.h;
  const double deltaLambda =
      ((((LonConstante - LonFactorLambda * lambda) + LonFactorPhi * phi) - LonFactorAltura * h) /
       SegundosPorGrado) -
      MeridianoMadrid;
  const double deltaPhi =
      (((LatConstante - LatFactorLambda * lambda) - LatFactorPhi * phi) - LatFactorAltura * h) /
      SegundosPorGrado;
  return {.lambda = lambda + deltaLambda, .phi = phi + deltaPhi};
}

FormaAfin FormaAfinDatum() {
  return {.lon = {LonConstante / SegundosPorGrado - MeridianoMadrid,
                  1 - LonFactorLambda / SegundosPorGrado, LonFactorPhi / SegundosPorGrado,
                  -LonFactorAltura / SegundosPorGrado},
          .lat = {LatConstante / SegundosPorGrado, -LatFactorLambda / SegundosPorGrado,
                  1 - LatFactorPhi / SegundosPorGrado, -LatFactorAltura / SegundosPorGrado}};
}

FormaAfin Invertir(const FormaAfin& f) {
  // Cramer's rule on the 2 × 2 system in λ and φ, its right side moved by
  // the constant and the height.
  const double det = f.lon[1] * f.lat[2] - f.lon[2] * f.lat[1];
  return {.lon = {(f.lon[2] * f.lat[0] - f.lat[2] * f.lon[0]) / det, f.lat[2] / det,
                  -f.lon[2] / det, (f.lon[2] * f.lat[3] - f.lat[2] * f.lon[3]) / det},
          .lat = {(f.lat[1] * f.lon[0] - f.lon[1] * f.lat[0]) / det, -f.lat[1] / det,
                  f.lon[1] / det, (f.lat[1] * f.lon[3] - f.lon[1] * f.lat[3]) / det}};
}

PosicionMadrid Deshacer(const FormaAfin& i, const PosicionGreenwich& p, double h) {
  return {.lambda = i.lon[0] + i.lon[1] * p.lambda + i.lon[2] * p.phi + i.lon[3] * h,
          .phi = i.lat[0] + i.lat[1] * p.lambda + i.lat[2] * p.phi + i.lat[3] * h,
          .h = h};
}

EntradaDatum CamposDe(const PosicionMadrid& p) {
  const CuentasAngulo lon = Contar(std::fabs(p.lambda));
  const CuentasAngulo lat = Contar(p.phi);
  const auto entero = [](std::int64_t v) { return static_cast<std::int32_t>(v); };
  const std::int64_t porSegundo = CentesimasPorSegundo;
  return {.lonGrados = entero(lon.grados),
          .lonMinutos = entero(lon.minutos),
          .lonSegundos = entero(lon.centesimas / porSegundo),
          .lonCentesimas = entero(lon.centesimas % porSegundo),
          .alEste = p.lambda > 0,
          .latGrados = entero(lat.grados),
          .latMinutos = entero(lat.minutos),
          .latSegundos = entero(lat.centesimas / porSegundo),
          .latCentesimas = entero(lat.centesimas % porSegundo),
          .altitud = static_cast<std::int32_t>(std::lround(p.h))};
}

CuentasDatum ContarDatum(const PosicionGreenwich& p) {
  double lambdaG = p.lambda;
  CuentasDatum c;
  if (lambdaG > 0) {
    c.hemisferio = Hemisferio::Este;
  } else {
    c.hemisferio = Hemisferio::Oeste;
    lambdaG = -lambdaG;
  }
  c.lat = Contar(p.phi);
  c.lon = Contar(lambdaG);
  return c;
}

SalidaDatum TextosDatum(const PosicionGreenwich& p, std::string_view separador) {
  const CuentasDatum c = ContarDatum(p);
  SalidaDatum s;
  s.hemisferio = c.hemisferio;
  s.latGrados = TextoEntero(c.lat.grados);
  s.latMinutos = TextoEntero(c.lat.minutos);
  s.latSegundos = TextoCentesimas(c.lat.centesimas, separador);
  s.lonGrados = TextoEntero(c.lon.grados);
  s.lonMinutos = TextoEntero(c.lon.minutos);
  s.lonSegundos = TextoCentesimas(c.lon.centesimas, separador);
  return s;
}

SalidaDatum ConvertirDatum(const EntradaDatum& e, std::string_view separador) {
  return TextosDatum(DesplazarDatum(Componer(e)), separador);
}
