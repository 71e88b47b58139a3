// How far the programs' Greenwich figures lie from the references, over
// mainland Spain: the figures the README publishes come from this program.
//
// Velorin's result is compared with EPSG's Madrid-to-ED50 polynomials (1027
// north-east, 1028 south-west, method 9617, which PROJ does not implement:
// conversion/epsg.h has them, inside their areas), with PROJ's ballpark shift, and
// with ETRS89 and WGS 84 reached from ED50 as velorin-lote --destino reaches
// them.  VelorinLongitud's result, which shifts the meridian only, is
// compared with PROJ's ballpark and with ED50.  Last, where a single
// pipeline to ETRS89 or WGS 84 (--tuberia-*) parts from velorin-lote's rows,
// which take each point through the operation of its own area.  Distances
// are geodesics on the WGS 84 ellipsoid, in metres.

#include <geodesic.h>
#include <proj.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "conversion/datum.h"
#include "conversion/epsg.h"
#include "conversion/meridiano.h"
#include "lote/proj.h"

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
  // A pipeline of PROJ's steps, on degrees, longitude first.
  Transformacion(PJ_CONTEXT* contexto, const std::string& pasos)
      : pj_(proj_create(contexto, ("+proj=pipeline" + pasos).c_str())) {}
  ~Transformacion() { proj_destroy(pj_); }
  Transformacion(const Transformacion&) = delete;
  Transformacion& operator=(const Transformacion&) = delete;
  Punto operator()(Punto p) const {
    const PJ_COORD r = proj_trans(pj_, PJ_FWD, proj_coord(p.lon, p.lat, 0, 0));
    return {r.lp.lam, r.lp.phi};
  }

 private:
  PJ* pj_;
};

// ED50 on to a datum as velorin-lote --destino takes each point; nothing
// where no operation of PROJ's but its ballpark covers the point.
bool Llevar(const lote::Destino& destino, Punto ed50, Punto& llevado) {
  PosicionGreenwich p{ed50.lon, ed50.lat};
  if (!destino.Transformar(p)) return false;
  llevado = {p.lambda, p.phi};
  return true;
}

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
  const std::unique_ptr<lote::Destino> destinoEtrs89 =
      lote::AbrirDestino(lote::Datum::Etrs89, nullptr);
  const std::unique_ptr<lote::Destino> destinoWgs84 =
      lote::AbrirDestino(lote::Datum::Wgs84, nullptr);
  const lote::Destino& aEtrs89 = *destinoEtrs89;
  const lote::Destino& aWgs84 = *destinoWgs84;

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
      Punto llevado{};
      if (Llevar(aEtrs89, e0, llevado)) etrs89.Anadir(Distancia(v0, llevado));
      if (Llevar(aWgs84, e0, llevado)) wgs.Anadir(Distancia(v0, llevado));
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

  // A pipeline has one datum operation, that of Madrid; velorin-lote's rows
  // take each point through the operation of its own area.  Where they part,
  // over a grid of ED50 positions every 0.05 degrees (sea included).
  struct Region {
    const char* nombre;
    double sur, norte, oeste, este;
  };
  const Region regiones[] = {
      {"mainland but the north-west, east of 7.5 W", 36.0, 43.8, -7.5, 3.3},
      {"north-west: north of 41.5 N, west of 4.5 W", 41.5, 43.8, -9.3, -4.5},
      {"Balearic Islands", 38.6, 40.1, 1.2, 4.4},
  };
  std::printf("\n%-64s %9s %9s %9s\n", "pipeline - velorin-lote's rows, metres", "min", "mean",
              "max");
  // The bounds take in sea and neighbouring lands too, where the rows go
  // through France's or Portugal's operations: how many points the two
  // share says more than the maximum.
  for (const lote::Destino* destino : {&aEtrs89, &aWgs84}) {
    const Transformacion tuberia(contexto, destino->Pasos());
    for (const Region& r : regiones) {
      Medida m{r.nombre};
      long iguales = 0;
      for (int i = 0; r.sur + i * 0.05 <= r.norte + 1e-9; ++i) {
        for (int j = 0; r.oeste + j * 0.05 <= r.este + 1e-9; ++j) {
          const Punto ed50{r.oeste + j * 0.05, r.sur + i * 0.05};
          // The north-west has a region of its own.
          if (&r == &regiones[0] && ed50.lat >= 41.5 && ed50.lon <= -4.5) continue;
          Punto fila{};
          if (!Llevar(*destino, ed50, fila)) continue;
          const double d = Distancia(fila, tuberia(ed50));
          m.Anadir(d);
          if (d < 0.01) ++iguales;
        }
      }
      std::printf("%-8s %-55s %9.2f %9.2f %9.2f  (%ld points, %ld within 1 cm)\n",
                  destino == &aEtrs89 ? "ETRS89" : "WGS 84", m.nombre, m.minimo, m.suma / m.n,
                  m.maximo, m.n, iguales);
    }
  }
  proj_context_destroy(contexto);
  return 0;
}
