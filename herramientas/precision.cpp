// How far the programs' Greenwich figures lie from the references, over
// mainland Spain: the figures the README publishes come from this program.
//
// Velorin's result is compared with EPSG's Madrid-to-ED50 polynomials (1027
// north-east, 1028 south-west, method 9617, which PROJ does not implement:
// conversion/epsg.h has them, inside their areas), with PROJ's ballpark shift, and
// with ETRS89 and WGS 84 reached from ED50 by PROJ's best available
// transformation.  VelorinLongitud's result, which shifts the meridian only,
// is compared with PROJ's ballpark and with ED50.  Distances are geodesics on
// the WGS 84 ellipsoid, in metres.

#include <geodesic.h>
#include <proj.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "conversion/datum.h"
#include "conversion/epsg.h"
#include "conversion/meridiano.h"

namespace {

struct Punto {
  double lon, lat;  // degrees, longitude from Greenwich unless said
};

double Leer(const std::string& texto) {
  double valor = 0;
  std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  return valor;
}

double Sexagesimal(const std::string& g, const std::string& m, const std::string& s) {
  return Leer(g) + Leer(m) / 60 + Leer(s) / 3600;
}

struct Partes {
  int grados, minutos, segundos, centesimas;
};

// |v| in whole hundredths of a second, as typed into the window.
Partes EnCentesimas(double v) {
  const auto c = static_cast<long long>(std::llround(std::fabs(v) * 360000));
  return {static_cast<int>(c / 360000), static_cast<int>(c % 360000 / 6000),
          static_cast<int>(c % 6000 / 100), static_cast<int>(c % 100)};
}

double DeCentesimas(const Partes& p) {
  return p.grados + p.minutos / 60.0 + (p.segundos + p.centesimas / 100.0) / 3600;
}

Punto Velorin(double lonMadrid, double lat, int altitud) {
  const Partes lon = EnCentesimas(lonMadrid);
  const Partes la = EnCentesimas(lat);
  const SalidaDatum s =
      ConvertirDatum({lon.grados, lon.minutos, lon.segundos, lon.centesimas, lonMadrid > 0,
                      la.grados, la.minutos, la.segundos, la.centesimas, altitud},
                     ".");
  const double l = Sexagesimal(s.lonGrados, s.lonMinutos, s.lonSegundos);
  return {s.hemisferio == Hemisferio::Este ? l : -l,
          Sexagesimal(s.latGrados, s.latMinutos, s.latSegundos)};
}

Punto VelorinLongitud(double lonMadrid, double lat) {
  const auto t = static_cast<int>(std::lround(std::fabs(lonMadrid) * 3600));
  const SalidaMeridiano s =
      ConvertirMeridiano({t / 3600, t % 3600 / 60, t % 60, lonMadrid > 0}, ".");
  const double l = Sexagesimal(s.grados, s.minutos, s.segundos);
  return {s.hemisferio == Hemisferio::Este ? l : -l, lat};
}

// EPSG's polynomials, as velorin-lote --metodo epsg applies them; nothing
// outside their areas, where EPSG does not define them.
const PolinomioEpsg* Zona(double lonMadrid, double lat) {
  return ZonaEpsg({lonMadrid, lat, 0});
}

Punto Ed50(const PolinomioEpsg& zona, double lonMadrid, double lat, int altitud) {
  const PosicionGreenwich p = DesplazarEpsg(zona, {lonMadrid, lat, static_cast<double>(altitud)});
  return {p.lambda, p.phi};
}

class Transformacion {
 public:
  Transformacion(PJ_CONTEXT* contexto, const char* desde, const char* hasta) {
    PJ* crudo = proj_create_crs_to_crs(contexto, desde, hasta, nullptr);
    pj_ = proj_normalize_for_visualization(contexto, crudo);
    proj_destroy(crudo);
  }
  ~Transformacion() { proj_destroy(pj_); }
  Punto operator()(Punto p) const {
    const PJ_COORD r = proj_trans(pj_, PJ_FWD, proj_coord(p.lon, p.lat, 0, 0));
    return {r.lp.lam, r.lp.phi};
  }
  // Whether the last point went through a transformation of EPSG's rather
  // than PROJ's ballpark, which it falls back to outside their areas.
  bool UltimaExacta() const {
    PJ* ultima = proj_trans_get_last_used_operation(pj_);
    const std::string nombre = ultima != nullptr ? proj_get_name(ultima) : "";
    proj_destroy(ultima);
    return nombre.find("allpark") == std::string::npos;
  }

 private:
  PJ* pj_;
};

struct Medida {
  const char* nombre;
  double maximo = 0, suma = 0;
  long n = 0;
  double minimo = 1e300;
  void Anadir(double metros) {
    maximo = std::max(maximo, metros);
    minimo = std::min(minimo, metros);
    suma += metros;
    ++n;
  }
};

geod_geodesic wgs84;

double Distancia(Punto a, Punto b) {
  double s12 = 0;
  geod_inverse(&wgs84, a.lat, a.lon, b.lat, b.lon, &s12, nullptr, nullptr);
  return s12;
}

}  // namespace

int main() {
  geod_init(&wgs84, 6378137, 1 / 298.257223563);
  PJ_CONTEXT* contexto = proj_context_create();
  const Transformacion aproximacion(contexto, "EPSG:4903", "EPSG:4230");
  const Transformacion aEtrs89(contexto, "EPSG:4230", "EPSG:4258");
  const Transformacion aWgs84(contexto, "EPSG:4230", "EPSG:4326");

  Medida epsg0{"Velorin - ED50 (EPSG 1027/1028 by zone), h = 0"};
  Medida epsg3000{"Velorin - ED50 (EPSG 1027/1028 by zone), h = 3000"};
  Medida ballpark{"Velorin - PROJ ballpark (EPSG:4903 to 4230)"};
  Medida etrs89{"Velorin - ETRS89 (EPSG polynomial, then PROJ ED50 to ETRS89)"};
  Medida wgs{"Velorin - WGS 84 (EPSG polynomial, then PROJ ED50 to WGS 84)"};
  Medida longitudBallpark{"VelorinLongitud - PROJ ballpark"};
  Medida longitudEd50{"VelorinLongitud - ED50 (EPSG 1027/1028)"};

  for (int i = 0; i <= 80; ++i) {
    for (int j = 0; j <= 130; ++j) {
      // The point as typed, to the hundredth of a second, so that every
      // reference sees exactly the same input.
      const double latTecleada = 36 + i * 0.1;
      const double lonTecleada = -5.8 + j * 0.1;
      const double lat = DeCentesimas(EnCentesimas(latTecleada));
      const double lon = std::copysign(DeCentesimas(EnCentesimas(lonTecleada)), lonTecleada);

      const Punto v0 = Velorin(lon, lat, 0);
      ballpark.Anadir(Distancia(v0, aproximacion({lon, lat})));
      const Punto l = VelorinLongitud(lonTecleada, lat);
      longitudBallpark.Anadir(Distancia(l, aproximacion({lon, lat})));
      const PolinomioEpsg* zona = Zona(lon, lat);
      if (zona == nullptr) continue;
      const Punto e0 = Ed50(*zona, lon, lat, 0);
      epsg0.Anadir(Distancia(v0, e0));
      epsg3000.Anadir(Distancia(Velorin(lon, lat, 3000), Ed50(*zona, lon, lat, 3000)));
      const Punto etrs = aEtrs89(e0);
      if (aEtrs89.UltimaExacta()) etrs89.Anadir(Distancia(v0, etrs));
      const Punto w = aWgs84(e0);
      if (aWgs84.UltimaExacta()) wgs.Anadir(Distancia(v0, w));
      longitudEd50.Anadir(Distancia(l, e0));
    }
  }

  std::printf(
      "%ld points: latitude 36 to 44 N, longitude -5.8 to +7.2 from Madrid, step 0.1 degrees\n",
      ballpark.n);
  std::printf("%-64s %9s %9s %9s\n", "distance, metres", "min", "mean", "max");
  for (const Medida* m :
       {&epsg0, &epsg3000, &ballpark, &etrs89, &wgs, &longitudBallpark, &longitudEd50}) {
    std::printf("%-64s %9.2f %9.2f %9.2f  (%ld points)\n", m->nombre, m->minimo, m->suma / m->n,
                m->maximo, m->n);
  }

  // The example of the README: the starting point of the window moved to
  // 3° 41' 16.50" west of Madrid, 40° 24' 30" N, altitude 525.
  const double lonEjemplo = -DeCentesimas({3, 41, 16, 50});
  const double latEjemplo = DeCentesimas({40, 24, 30, 0});
  const Punto v = Velorin(lonEjemplo, latEjemplo, 525);
  const Punto b = aproximacion({lonEjemplo, latEjemplo});
  std::printf("example: Velorin %.6f %.6f, PROJ ballpark %.6f %.6f, %.0f m apart\n", v.lon, v.lat,
              b.lon, b.lat, Distancia(v, b));
  proj_context_destroy(contexto);
  return 0;
}
