// Perimeters on the Madrid meridian carried to today's datums: the checks of
// their vertices; their polygons against the true arcs sampled every few
// metres, in every reading of a side; every point by the rows' own
// conversion and on its own edge's Madrid line; the steps where the
// operation changes; the area against closed forms, PROJ's cea and
// Karney's geodesics; the cells at their edges.

#include "lote/perimetros.h"

#include <geodesic.h>
#include <gtest/gtest.h>
#include <proj.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "conversion/epsg.h"
#include "lote/proj.h"
#include "lote/rejilla.h"
#include "lote/superficie.h"

namespace {

using lote::VerticeDado;

constexpr double Radianes = 0.017453292519943295;

// Vertices of two angles from Madrid, labelled 1, 2... from line 2 on.
std::vector<VerticeDado> Madrid(const std::vector<std::pair<double, double>>& puntos,
                                bool etiquetas = true) {
  std::vector<VerticeDado> v;
  for (const auto& [lon, lat] : puntos) {
    VerticeDado d;
    d.linea = v.size() + 2;
    if (etiquetas) d.etiqueta = std::to_string(v.size() + 1);
    d.madrid = {.lambda = lon, .phi = lat, .h = 0};
    v.push_back(d);
  }
  return v;
}

const lote::Lambert& Lambert() {
  static const std::unique_ptr<lote::Lambert> lambert = lote::AbrirLambert();
  return *lambert;
}

// Vertices in EPSG:2062's metres.
std::vector<VerticeDado> Metros(const std::vector<std::pair<double, double>>& puntos) {
  std::vector<VerticeDado> v;
  for (const auto& [x, y] : puntos) {
    VerticeDado d;
    d.linea = v.size() + 2;
    d.etiqueta = std::to_string(v.size() + 1);
    d.lambert = {x, y};
    EXPECT_EQ(Lambert().AMadrid(d.lambert, d.madrid), lote::Lambert::Fallo::Ninguno);
    v.push_back(d);
  }
  return v;
}

double Grados(int g, int m) {
  return g + m / 60.0;
}

// The 1979 reserve "Madrid" as the BOE printed it, and with vertex 7 at
// 0° 30' west of Madrid, where every edge is an arc.
std::vector<VerticeDado> Reserva(bool corregida) {
  return Madrid({{-Grados(0, 10), Grados(40, 40)},
                 {-Grados(0, 10), Grados(40, 50)},
                 {Grados(0, 10), Grados(40, 50)},
                 {Grados(0, 10), Grados(41, 0)},
                 {Grados(1, 0), Grados(41, 0)},
                 {Grados(1, 0), Grados(40, 5)},
                 {(corregida ? -1 : 1) * Grados(0, 30), Grados(40, 5)},
                 {-Grados(0, 30), Grados(40, 40)}});
}

// A route, opened once for the whole suite: PROJ's operations take a while
// to make.
struct Ruta {
  lote::Metodo metodo;
  lote::Datum datum;
  int epsg;  // 0: degrees
};
const lote::Destino* Destino(const Ruta& r) {
  static std::map<std::pair<int, int>, std::unique_ptr<lote::Destino>> abiertos;
  if (r.datum == lote::Datum::Ed50 && r.epsg == 0) return nullptr;
  auto& d = abiertos[{static_cast<int>(r.datum), r.epsg}];
  if (!d)
    d = lote::AbrirDestino(
        r.datum, r.epsg != 0 ? lote::BuscarProyeccion("EPSG:" + std::to_string(r.epsg)) : nullptr);
  return d.get();
}
lote::Conversion Conversion(const Ruta& r, bool lambert = false) {
  return {.metodo = r.metodo, .destino = Destino(r), .lambert = lambert ? &Lambert() : nullptr};
}

lote::Perimetro Trazar(const std::vector<VerticeDado>& v, const Ruta& r, double tolerancia = 0.01,
                       bool lambert = false) {
  const lote::Trazado t(lambert ? lote::Forma::Lambert : lote::Forma::Angulos,
                        Conversion(r, lambert), tolerancia);
  return t.Trazar(v);
}

// --- The checks -------------------------------------------------------------

TEST(Perimetros, LaReservaTalComoSePublicoDiceQueAristaNoEsUnArco) {
  const lote::Perimetro p =
      Trazar(Reserva(false), {lote::Metodo::Epsg, lote::Datum::Etrs89, 25830});
  EXPECT_EQ(p.error,
            "la arista del vértice 7 (línea 8) al vértice 8 (línea 9) no es un arco de meridiano "
            "ni de paralelo de Madrid: cambian la longitud, de 0.500000000 a -0.500000000, y la "
            "latitud, de 40.083333333 a 40.666666667");
  EXPECT_EQ(p.vertices, 8u);
  EXPECT_TRUE(p.anillo.empty());
  const lote::Perimetro bien =
      Trazar(Reserva(true), {lote::Metodo::Epsg, lote::Datum::Etrs89, 25830});
  EXPECT_EQ(bien.error, "");
  EXPECT_EQ(bien.vertices, 8u);
}

TEST(Perimetros, CadaFaltaNombraSusVertices) {
  const double a = Grados(40, 0), b = Grados(40, 10), c = Grados(40, 20);
  const double o = -Grados(1, 0), m = -Grados(0, 50), e = -Grados(0, 40);
  // The same longitude read as a sexagesimal text and as a decimal one
  // may differ in its last bit: two meridians, 1.1e-16° apart.
  const double casiM = std::nextafter(m, 0.0);
  ASSERT_NE(casiM, m);
  const struct {
    const char* nombre;
    std::vector<VerticeDado> vertices;
    std::string error;
  } casos[] = {
      {"two vertices", Madrid({{o, a}, {e, a}}),
       "el perímetro tiene 2 vértices, y hacen falta tres distintos al menos"},
      {"two vertices and the first again", Madrid({{o, a}, {e, a}, {o, a}}),
       "el perímetro tiene 2 vértices, y hacen falta tres distintos al menos"},
      {"a vertex given twice", Madrid({{o, a}, {e, a}, {e, a}, {e, b}, {o, b}}),
       "el vértice 3 (línea 4) repite el vértice 2 (línea 3)"},
      {"no labels: the lines alone", Madrid({{o, a}, {e, a}, {e, b}, {m, c}}, false),
       "la arista del vértice de la línea 4 al vértice de la línea 5 no es un arco de meridiano "
       "ni de paralelo de Madrid: cambian la longitud, de -0.666666667 a -0.833333333, y la "
       "latitud, de 40.166666667 a 40.333333333; la arista del vértice de la línea 5 al vértice "
       "de la línea 2 no es un arco de meridiano ni de paralelo de Madrid: cambian la longitud, "
       "de -0.833333333 a -1.000000000, y la latitud, de 40.333333333 a 40.000000000"},
      {"a meridian's two ends read a bit apart", Madrid({{o, a}, {m, a}, {casiM, b}, {o, b}}),
       "la arista del vértice 2 (línea 3) al vértice 3 (línea 4) no es un arco de meridiano ni de "
       "paralelo de Madrid: cambian la longitud, de -0.833333333 a -0.833333333 (en 1.1e-16°: "
       "para que sean la misma, escríbanse igual), y la latitud, de 40.000000000 a 40.166666667"},
      // Edges that cross: a figure of eight drawn with arcs.
      {"crossing edges", Madrid({{o, a}, {m, a}, {m, c}, {e, c}, {e, b}, {o, b}}),
       "las aristas del vértice 2 (línea 3) al vértice 3 (línea 4) y del vértice 5 (línea 6) al "
       "vértice 6 (línea 7) se cortan o se tocan"},
      {"a vertex on another edge", Madrid({{o, a}, {e, a}, {e, c}, {m, c}, {m, a}, {m, b}, {o, b}}),
       "las aristas del vértice 1 (línea 2) al vértice 2 (línea 3) y del vértice 4 (línea 5) al "
       "vértice 5 (línea 6) se cortan o se tocan"},
      {"an edge that runs back over the last", Madrid({{o, a}, {e, a}, {e, c}, {e, b}, {o, b}}),
       "las aristas del vértice 2 (línea 3) al vértice 3 (línea 4) y del vértice 3 (línea 4) al "
       "vértice 4 (línea 5) se solapan"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    EXPECT_EQ(Trazar(caso.vertices, {lote::Metodo::Formula, lote::Datum::Ed50, 0}).error,
              caso.error);
  }
  // A row that could not be read is the perimeter's error, by its vertex.
  std::vector<VerticeDado> leidos = Madrid({{o, a}, {e, a}, {e, b}, {o, b}});
  leidos[2].error = "lon_madrid: 'x': «x» no es un hemisferio (E, Este, O, Oeste o W)";
  EXPECT_EQ(Trazar(leidos, {lote::Metodo::Formula, lote::Datum::Ed50, 0}).error,
            "el vértice 3 (línea 4): lon_madrid: 'x': «x» no es un hemisferio (E, Este, O, Oeste o "
            "W)");
  // EPSG:2062's edges go any way, straight, and must not cross either.
  EXPECT_EQ(Trazar(Metros({{550000, 600000}, {650000, 580000}, {560000, 700000}, {680000, 690000}}),
                   {lote::Metodo::Formula, lote::Datum::Ed50, 0}, 0.01, true)
                .error,
            "las aristas del vértice 2 (línea 3) al vértice 3 (línea 4) y del vértice 4 (línea 5) "
            "al vértice 1 (línea 2) se cortan o se tocan");
}

// The ring closes by itself, and a closing repeat changes nothing; either
// way round it comes out counter-clockwise from the first vertex.
TEST(Perimetros, ElAnilloSeCierraSoloYVaAlReves) {
  const Ruta ruta{lote::Metodo::Formula, lote::Datum::Etrs89, 25830};
  std::vector<VerticeDado> cerrada = Reserva(true);
  cerrada.push_back(cerrada.front());
  cerrada.back().linea = 10;
  const lote::Perimetro abierta = Trazar(Reserva(true), ruta), doble = Trazar(cerrada, ruta);
  ASSERT_EQ(abierta.error, "");
  ASSERT_EQ(doble.error, "");
  EXPECT_EQ(doble.vertices, 8u);
  ASSERT_EQ(doble.anillo.size(), abierta.anillo.size());
  for (std::size_t i = 0; i < abierta.anillo.size(); ++i) {
    EXPECT_EQ(doble.anillo[i].metros.x, abierta.anillo[i].metros.x);
    EXPECT_EQ(doble.anillo[i].metros.y, abierta.anillo[i].metros.y);
  }
  EXPECT_GT(abierta.area, 0);
  // Clockwise as given: the same polygon, from the same vertex.
  std::vector<VerticeDado> horaria = Reserva(true);
  std::reverse(horaria.begin() + 1, horaria.end());
  const lote::Perimetro vuelta = Trazar(horaria, ruta);
  ASSERT_EQ(vuelta.error, "");
  EXPECT_EQ(vuelta.anillo.front().madrid.lambda, abierta.anillo.front().madrid.lambda);
  EXPECT_NEAR(vuelta.area, abierta.area, 1e-6 * abierta.area);
  double doblePlano = 0;  // the UTM ring's own orientation
  for (std::size_t i = 0; i < vuelta.anillo.size(); ++i) {
    const lote::Metros& p = vuelta.anillo[i].metros;
    const lote::Metros& q = vuelta.anillo[(i + 1) % vuelta.anillo.size()].metros;
    doblePlano += (p.x - 400000) * (q.y - 4400000) - (q.x - 400000) * (p.y - 4400000);
  }
  EXPECT_GT(doblePlano, 0);
}

// --- The arcs -----------------------------------------------------------------

// How far the true arcs lie from the polygon: each side's own stretch of
// arc sampled every few metres, each sample by the rows' own conversion,
// against that side, in each way the side is read.
struct Desvio {
  double plano = 0;      // in the grid's plane, metres
  double grados = 0;     // straight in longitude and latitude, on the ground
  double geodesica = 0;  // the side as a geodesic
  std::size_t muestras = 0;
};

Desvio Medir(const lote::Perimetro& p, const lote::Conversion& c, bool lambert, lote::Datum datum) {
  Desvio d;
  const lote::Elipsoide el = lote::ElipsoideDe(datum);
  geod_geodesic g;
  geod_init(&g, el.a, el.f);
  const double e2 = el.f * (2 - el.f);
  const lote::Destino* destino = c.destino;
  const bool proyectada = destino != nullptr && destino->Proyectada() != nullptr;
  for (std::size_t k = 0; k < p.anillo.size(); ++k) {
    const lote::PuntoDelPerimetro& a = p.anillo[k];
    const lote::PuntoDelPerimetro& b = p.anillo[(k + 1) % p.anillo.size()];
    lote::Metros la{}, lb{};
    if (lambert) {
      EXPECT_EQ(Lambert().DesdeMadrid(a.madrid, la), lote::Lambert::Fallo::Ninguno);
      EXPECT_EQ(Lambert().DesdeMadrid(b.madrid, lb), lote::Lambert::Fallo::Ninguno);
    }
    double azimut = 0, largo = 0, nada = 0;
    geod_inverse(&g, a.geografica.phi, a.geografica.lambda, b.geografica.phi, b.geografica.lambda,
                 &largo, &azimut, &nada);
    const int n = std::max(8, static_cast<int>(largo / 4));
    for (int i = 1; i < n; ++i) {
      const double t = static_cast<double>(i) / n;
      PosicionMadrid m;
      if (lambert) {
        EXPECT_EQ(Lambert().AMadrid({la.x + (lb.x - la.x) * t, la.y + (lb.y - la.y) * t}, m),
                  lote::Lambert::Fallo::Ninguno);
      } else {
        m = {a.madrid.lambda + (b.madrid.lambda - a.madrid.lambda) * t,
             a.madrid.phi + (b.madrid.phi - a.madrid.phi) * t, 0};
      }
      lote::Resultado r;
      lote::Llevar(m, c, r);
      EXPECT_EQ(r.error, "");
      ++d.muestras;
      // Distance to the straight segment, in a plane.
      const auto segmento = [](double px, double py, double ax, double ay, double bx, double by) {
        const double dx = bx - ax, dy = by - ay;
        const double s =
            std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        return std::hypot(px - ax - s * dx, py - ay - s * dy);
      };
      if (proyectada) {
        d.plano = std::max(d.plano, segmento(r.metros.x, r.metros.y, a.metros.x, a.metros.y,
                                             b.metros.x, b.metros.y));
      }
      // The ground's metres a degree where the sample lies.
      const double s = std::sin(r.posicion.phi * Radianes);
      const double w = std::sqrt(1 - e2 * s * s);
      const double ex = Radianes * el.a / w * std::cos(r.posicion.phi * Radianes);
      const double ey = Radianes * el.a * (1 - e2) / (w * w * w);
      d.grados = std::max(d.grados, segmento(0, 0, (a.geografica.lambda - r.posicion.lambda) * ex,
                                             (a.geografica.phi - r.posicion.phi) * ey,
                                             (b.geografica.lambda - r.posicion.lambda) * ex,
                                             (b.geografica.phi - r.posicion.phi) * ey));
      // Off the geodesic from a, at the sample's azimuth from a: the
      // cross-track distance, to 1e-8 of itself at these lengths.
      double hasta = 0, azimutMuestra = 0;
      geod_inverse(&g, a.geografica.phi, a.geografica.lambda, r.posicion.phi, r.posicion.lambda,
                   &hasta, &azimutMuestra, &nada);
      d.geodesica =
          std::max(d.geodesica, std::fabs(hasta * std::sin((azimutMuestra - azimut) * Radianes)));
    }
  }
  return d;
}

// The polygon keeps within the tolerance of the true arcs everywhere,
// where the bound is tightest (high latitudes, far from the grid's central
// meridian) as where it is not, across the grid's cells and the steps
// between operations, in EPSG:2062's straight lines as in Madrid's arcs.
TEST(Perimetros, ElPoligonoNoSeApartaDeLosArcosMasQueLaTolerancia) {
  const std::vector<VerticeDado> reserva = Reserva(true);
  const auto rectangulo = [](double o, double e, double s, double n) {
    return Madrid({{o, s}, {e, s}, {e, n}, {o, n}});
  };
  const std::vector<VerticeDado> lambert =
      Metros({{550000, 600000}, {650000, 580000}, {680000, 690000}, {560000, 700000}});
  const struct {
    const char* nombre;
    const std::vector<VerticeDado>& vertices;
    Ruta ruta;
    double tolerancia;
    bool lambert;
  } casos[] = {
      {"the reserve, ED50 / UTM 30",
       reserva,
       {lote::Metodo::Formula, lote::Datum::Ed50, 23030},
       0.01,
       false},
      {"the reserve, ETRS89 / UTM 30, EPSG's",
       reserva,
       {lote::Metodo::Epsg, lote::Datum::Etrs89, 25830},
       0.01,
       false},
      {"the reserve, ETRS89 degrees",
       reserva,
       {lote::Metodo::Epsg, lote::Datum::Etrs89, 0},
       0.01,
       false},
      {"the reserve to a millimetre",
       reserva,
       {lote::Metodo::Formula, lote::Datum::Etrs89, 25830},
       0.001,
       false},
      {"the reserve to a metre",
       reserva,
       {lote::Metodo::Formula, lote::Datum::Wgs84, 32630},
       1,
       false},
      {"Galicia at 43.6 N, in zone 31, 900 km from its meridian",
       rectangulo(-4.5, -3.9, 43.3, 43.6),
       {lote::Metodo::Formula, lote::Datum::Etrs89, 25831},
       0.01,
       false},
      {"Menorca in zone 29, 1100 km from its meridian",
       rectangulo(7.6, 8.0, 39.85, 40.05),
       {lote::Metodo::Formula, lote::Datum::Etrs89, 25829},
       0.01,
       false},
      {"across EPSG's zones",
       rectangulo(1.5, 1.8, 40.95, 41.05),
       {lote::Metodo::Epsg, lote::Datum::Etrs89, 25830},
       0.01,
       false},
      {"across the grid's Balearic subgrid",
       rectangulo(4.45, 4.6, 40.55, 40.65),
       {lote::Metodo::Formula, lote::Datum::Etrs89, 25831},
       0.01,
       false},
      {"off the grid's operation, at sea north of Asturias",
       rectangulo(-1.35, -1.25, 43.78, 43.86),
       {lote::Metodo::Formula, lote::Datum::Etrs89, 0},
       0.01,
       false},
      {"EPSG:2062's straight lines, ETRS89 / UTM 30",
       lambert,
       {lote::Metodo::Formula, lote::Datum::Etrs89, 25830},
       0.01,
       true},
      {"EPSG:2062's straight lines, ETRS89 degrees",
       lambert,
       {lote::Metodo::Epsg, lote::Datum::Etrs89, 0},
       0.01,
       true},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const lote::Perimetro p = Trazar(caso.vertices, caso.ruta, caso.tolerancia, caso.lambert);
    ASSERT_EQ(p.error, "");
    const Desvio d = Medir(p, Conversion(caso.ruta, caso.lambert), caso.lambert, caso.ruta.datum);
    EXPECT_GT(d.muestras, 2000u);
    EXPECT_LE(d.plano, caso.tolerancia);
    EXPECT_LE(d.grados, caso.tolerancia);
    EXPECT_LE(d.geodesica, caso.tolerancia);
    std::printf(
        "     %-58s %6zu points, off by at most %.3g (plane), %.3g (degrees), %.3g (geodesic) "
        "of %g m\n",
        caso.nombre, p.anillo.size(), d.plano, d.grados, d.geodesica, caso.tolerancia);
  }
}

// Every point of the polygon is a row's point, to the last bit, and lies
// on its own edge's Madrid meridian or parallel exactly, the edge's own
// figure as read.
TEST(Perimetros, CadaPuntoEsElDeUnaFilaYCaeEnSuMeridianoOSuParalelo) {
  const std::vector<VerticeDado> v = Reserva(true);
  for (const Ruta& ruta : {Ruta{lote::Metodo::Epsg, lote::Datum::Etrs89, 25830},
                           Ruta{lote::Metodo::Formula, lote::Datum::Wgs84, 0}}) {
    const lote::Perimetro p = Trazar(v, ruta);
    ASSERT_EQ(p.error, "");
    const lote::Conversion c = Conversion(ruta);
    // The ring's vertices, where its edges begin.
    std::vector<std::size_t> esquinas;
    for (std::size_t i = 0; i < p.anillo.size(); ++i) {
      for (const VerticeDado& d : v) {
        if (p.anillo[i].madrid.lambda == d.madrid.lambda && p.anillo[i].madrid.phi == d.madrid.phi)
          esquinas.push_back(i);
      }
    }
    ASSERT_EQ(esquinas.size(), v.size());
    for (std::size_t k = 0; k < esquinas.size(); ++k) {
      const PosicionMadrid& a = p.anillo[esquinas[k]].madrid;
      const PosicionMadrid& b = p.anillo[esquinas[(k + 1) % esquinas.size()]].madrid;
      const std::size_t hasta = k + 1 < esquinas.size() ? esquinas[k + 1] : p.anillo.size();
      for (std::size_t i = esquinas[k]; i < hasta; ++i) {
        const PosicionMadrid& q = p.anillo[i].madrid;
        if (a.lambda == b.lambda) {
          ASSERT_EQ(q.lambda, a.lambda) << i;
          ASSERT_TRUE(q.phi >= std::min(a.phi, b.phi) && q.phi <= std::max(a.phi, b.phi)) << i;
        } else {
          ASSERT_EQ(q.phi, a.phi) << i;
          ASSERT_TRUE(q.lambda >= std::min(a.lambda, b.lambda) &&
                      q.lambda <= std::max(a.lambda, b.lambda))
              << i;
        }
      }
    }
    for (std::size_t i = 0; i < p.anillo.size(); ++i) {
      const lote::PuntoDelPerimetro& q = p.anillo[i];
      lote::Resultado r;
      lote::Llevar(q.madrid, c, r);
      ASSERT_EQ(r.error, "");
      ASSERT_EQ(r.posicion.lambda, q.geografica.lambda) << i;
      ASSERT_EQ(r.posicion.phi, q.geografica.phi) << i;
      ASSERT_EQ(r.metros.x, q.metros.x) << i;
      ASSERT_EQ(r.metros.y, q.metros.y) << i;
    }
  }
}

// The IGN grid's lattice is where PROJ's operation bends and steps: the
// shift along a parallel is straight inside a cell and bends at its lines,
// and the subgrid changes where PROJ changes it.
TEST(Perimetros, LaRejillaDelIgnComoLaTomaPROJ) {
  const lote::Destino* d = Destino({lote::Metodo::Formula, lote::Datum::Etrs89, 0});
  const auto desplazada = [d](double lambda, double phi) {
    PosicionGreenwich p{lambda, phi};
    EXPECT_TRUE(d->Transformar(p));
    return p;
  };
  for (std::size_t k = 0; k < lote::SubRejillasIgn.size(); ++k) {
    const lote::SubRejilla& s = lote::SubRejillasIgn[k];
    SCOPED_TRACE(s.nombre);
    const double paso = s.paso / 3600.0;
    // A node line well inside, at the subgrid's middle row.
    const double phi = (s.Sur() + (s.filas / 2) * s.paso + s.paso / 3) / 3600.0;
    const double linea = (s.oeste + (s.columnas / 2) * s.paso) / 3600.0;
    const auto curva = [&](double l) {
      const double h = paso / 8;
      return desplazada(l - h, phi).phi - 2 * desplazada(l, phi).phi + desplazada(l + h, phi).phi;
    };
    EXPECT_NEAR(curva(linea - paso / 2), 0, 1e-12) << "straight inside a cell";
    EXPECT_GT(std::fabs(curva(linea)), 1e-10) << "bent at a line of nodes";
    const auto celdaA = lote::CeldaIgn({linea - 1e-9, phi}),
               celdaB = lote::CeldaIgn({linea + 1e-9, phi});
    ASSERT_TRUE(celdaA && celdaB);
    EXPECT_EQ(celdaA->subrejilla, static_cast<int>(k));
    EXPECT_EQ(celdaB->columna, celdaA->columna + 1);
  }
  // Where the Balearic subgrid begins inside the mainland's: PROJ's step
  // and CeldaIgn's, within 1e-12°.
  for (const double phi : {38.5, 40.55}) {
    double a = 0.8330, b = 0.8336;
    const double antes = desplazada(a, phi).phi, despues = desplazada(b, phi).phi;
    ASSERT_GT(std::fabs(antes - despues), 1e-6);
    for (int i = 0; i < 60; ++i) {
      const double m = a + (b - a) / 2;
      const double v = desplazada(m, phi).phi;
      (std::fabs(v - antes) < std::fabs(v - despues) ? a : b) = m;
    }
    EXPECT_EQ(lote::CeldaIgn({a - 1e-12, phi})->subrejilla, 1);
    EXPECT_EQ(lote::CeldaIgn({b + 1e-12, phi})->subrejilla, 0);
  }
}

// Where the operation changes along an edge, the polygon steps there, from
// a point on one side to one on the other, a tenth of a millimetre apart on
// the Madrid datum; where it only enters the grid's next cell, it bends at
// a point.
TEST(Perimetros, DondeCambiaLaOperacionElPoligonoSalta) {
  const Ruta epsg{lote::Metodo::Epsg, lote::Datum::Etrs89, 25830};
  const lote::Perimetro p =
      Trazar(Madrid({{1.5, 40.95}, {1.8, 40.95}, {1.8, 41.05}, {1.5, 41.05}}), epsg);
  ASSERT_EQ(p.error, "");
  int saltos = 0;
  for (std::size_t i = 0; i < p.anillo.size(); ++i) {
    const PosicionMadrid& a = p.anillo[i].madrid;
    const PosicionMadrid& b = p.anillo[(i + 1) % p.anillo.size()].madrid;
    if (ZonaEpsg(a) == ZonaEpsg(b)) continue;
    ++saltos;
    EXPECT_LT(std::hypot(b.lambda - a.lambda, b.phi - a.phi), 2e-9);
    // The step itself: the two polynomials, metres apart.
    EXPECT_GT(std::hypot(p.anillo[i + 1].metros.x - p.anillo[i].metros.x,
                         p.anillo[i + 1].metros.y - p.anillo[i].metros.y),
              0.5);
  }
  EXPECT_EQ(saltos, 2) << "both parallels cross the zones' boundary";

  // To ED50, no grid: no point but those of the curvature; to ETRS89, one
  // more where each edge's ED50 image crosses a line of the grid's nodes.
  const Ruta ed50{lote::Metodo::Formula, lote::Datum::Ed50, 23030};
  const std::vector<VerticeDado> v = Reserva(true);
  std::size_t cruces = 0;
  for (std::size_t k = 0; k < v.size(); ++k) {
    lote::Resultado a, b;
    lote::Via va, vb;
    lote::Llevar(v[k].madrid, Conversion(ed50), a, &va);
    lote::Llevar(v[(k + 1) % v.size()].madrid, Conversion(ed50), b, &vb);
    const auto ca = lote::CeldaIgn(va.ed50), cb = lote::CeldaIgn(vb.ed50);
    ASSERT_TRUE(ca && cb && ca->subrejilla == cb->subrejilla);
    cruces += static_cast<std::size_t>(std::abs(ca->columna - cb->columna) +
                                       std::abs(ca->fila - cb->fila));
  }
  EXPECT_GT(cruces, 50u);
  EXPECT_EQ(Trazar(v, {lote::Metodo::Formula, lote::Datum::Etrs89, 25830}).anillo.size(),
            Trazar(v, ed50).anillo.size() + cruces);
}

// The same points for every target of a datum, so that the area is the same
// to the last bit in degrees and in UTM; and the area hardly moves with the
// tolerance, being that of the true arcs'.
TEST(Perimetros, LaSuperficieEsLaMismaEnGradosYEnUtm) {
  const std::vector<VerticeDado> v = Reserva(true);
  const lote::Perimetro grados = Trazar(v, {lote::Metodo::Epsg, lote::Datum::Etrs89, 0});
  const lote::Perimetro utm = Trazar(v, {lote::Metodo::Epsg, lote::Datum::Etrs89, 25830});
  const lote::Perimetro otra = Trazar(v, {lote::Metodo::Epsg, lote::Datum::Etrs89, 25829});
  ASSERT_EQ(grados.anillo.size(), utm.anillo.size());
  for (std::size_t i = 0; i < grados.anillo.size(); ++i) {
    ASSERT_EQ(grados.anillo[i].madrid.lambda, utm.anillo[i].madrid.lambda);
    ASSERT_EQ(grados.anillo[i].madrid.phi, utm.anillo[i].madrid.phi);
  }
  EXPECT_EQ(grados.area, utm.area);
  EXPECT_EQ(grados.area, otra.area);
  for (double tolerancia : {0.001, 1.0, 100.0}) {
    SCOPED_TRACE(tolerancia);
    EXPECT_NEAR(Trazar(v, {lote::Metodo::Epsg, lote::Datum::Etrs89, 0}, tolerancia).area,
                grados.area, 0.5);
  }
  const std::vector<VerticeDado> lambert =
      Metros({{550000, 600000}, {650000, 580000}, {680000, 690000}, {560000, 700000}});
  const double enLambert =
      Trazar(lambert, {lote::Metodo::Formula, lote::Datum::Etrs89, 0}, 0.01, true).area;
  EXPECT_NEAR(Trazar(lambert, {lote::Metodo::Formula, lote::Datum::Etrs89, 0}, 1, true).area,
              enLambert, 0.5);
}

// --- The area -----------------------------------------------------------------

// The equal-area plane is PROJ's own cea, and its areas are the ellipsoid's:
// a region between two parallels and two meridians has its closed form,
// which Karney's geodesic polygons, their sides ever shorter, come to.
TEST(Superficie, LaDeUnRectanguloDeParalelosYMeridianos) {
  PJ_CONTEXT* contexto = proj_context_create();
  for (const lote::Datum datum : {lote::Datum::Ed50, lote::Datum::Etrs89, lote::Datum::Wgs84}) {
    const lote::Elipsoide el = lote::ElipsoideDe(datum);
    const lote::PlanoEquivalente plano(el);
    SCOPED_TRACE(el.a);
    char texto[128];
    std::snprintf(texto, sizeof texto, "+proj=cea +a=%.17g +rf=%.17g", el.a, 1 / el.f);
    PJ* cea = proj_create(contexto, texto);
    ASSERT_NE(cea, nullptr);
    for (const auto& [lon, lat] : std::vector<std::pair<double, double>>{
             {-3.7, 40.4}, {4.3, 39.9}, {-9.3, 43.7}, {0, 0}, {10, 60}}) {
      PJ_COORD c = proj_coord(lon * Radianes, lat * Radianes, 0, 0);
      c = proj_trans(cea, PJ_FWD, c);
      EXPECT_NEAR(plano.X(lon), c.xy.x, 1e-6);
      EXPECT_NEAR(plano.Y(lat), c.xy.y, 1e-6);
    }
    proj_destroy(cea);

    // 1° by 1° at 40° N, its parallels cut into ever more geodesics.
    const double e2 = el.f * (2 - el.f), e = std::sqrt(e2);
    const auto q = [&](double phi) {
      const double s = std::sin(phi * Radianes);
      return (1 - e2) * (s / (1 - e2 * s * s) + std::atanh(e * s) / e);
    };
    const double cerrada = el.a * el.a / 2 * Radianes * (q(41) - q(40));
    geod_geodesic g;
    geod_init(&g, el.a, el.f);
    std::vector<PosicionGreenwich> anillo;
    std::vector<double> lats, lons;
    constexpr int Lados = 20000;
    for (int i = 0; i <= Lados; ++i)
      anillo.push_back({-4 + static_cast<double>(i) / Lados, 40});
    for (int i = 0; i <= Lados; ++i)
      anillo.push_back({-3 - static_cast<double>(i) / Lados, 41});
    for (const PosicionGreenwich& p : anillo) {
      lats.push_back(p.phi);
      lons.push_back(p.lambda);
    }
    double karney = 0;
    geod_polygonarea(&g, lats.data(), lons.data(), static_cast<int>(lats.size()), &karney, nullptr);
    EXPECT_NEAR(lote::Superficie(anillo, plano), cerrada, 1e-12 * cerrada);
    EXPECT_NEAR(karney, cerrada, 1) << "Karney's, with geodesics 5.6 m long";
  }
  proj_context_destroy(contexto);
}

// The reserve's area against Karney's of its degrees polygon with each side
// cut a hundred times more: both are the true region's.
TEST(Superficie, LaDeLaReservaComoLaDeKarney) {
  const lote::Perimetro p = Trazar(Reserva(true), {lote::Metodo::Epsg, lote::Datum::Etrs89, 0});
  ASSERT_EQ(p.error, "");
  geod_geodesic g;
  geod_init(&g, 6378137, 1 / 298.257222101);
  std::vector<double> lats, lons;
  for (std::size_t i = 0; i < p.anillo.size(); ++i) {
    const PosicionGreenwich& a = p.anillo[i].geografica;
    const PosicionGreenwich& b = p.anillo[(i + 1) % p.anillo.size()].geografica;
    for (int k = 0; k < 100; ++k) {
      lons.push_back(a.lambda + (b.lambda - a.lambda) * k / 100);
      lats.push_back(a.phi + (b.phi - a.phi) * k / 100);
    }
  }
  double karney = 0;
  geod_polygonarea(&g, lats.data(), lons.data(), static_cast<int>(lats.size()), &karney, nullptr);
  EXPECT_NEAR(p.area, karney, 1);
}

// --- The cells ----------------------------------------------------------------

// Seconds of arc as degrees.
double Segundos(double s) {
  return s / 3600;
}

TEST(Cuadriculas, EnterasPartidasYSoloTocadas) {
  const lote::PlanoEquivalente plano(lote::ElipsoideDe(lote::Datum::Etrs89));
  const auto area = [&](const lote::Cuadricula& q) {
    return plano.X(Segundos(20)) *
           (plano.Y(Segundos(20.0 * (q.fila + 1))) - plano.Y(Segundos(20.0 * q.fila)));
  };
  // Four columns from -3°41'20" and three rows from 40°24'40".
  const double o = Segundos(-13280), e = Segundos(-13200), s = Segundos(145480),
               n = Segundos(145540);
  const auto rectangulo = [](double o, double e, double s, double n) {
    return std::vector<PosicionGreenwich>{{o, s}, {e, s}, {e, n}, {o, n}};
  };
  const double v = Segundos(20);
  const struct {
    const char* nombre;
    std::vector<PosicionGreenwich> anillo;
    std::size_t enteras, partidas;
    double fraccion;  // of every partial cell
  } casos[] = {
      // On the cells' own lines: twelve whole, and none of those it touches.
      {"on the cells' lines", rectangulo(o, e, s, n), 12, 0, NAN},
      // What rounds to 1.000000 or 0.000000 at six decimals reads the
      // nearest share that is not.
      {"a hair inside them", rectangulo(o + 1e-12, e - 1e-12, s + 1e-12, n - 1e-12), 2, 10,
       0.999999},
      {"a hair outside them", rectangulo(o - 1e-12, e + 1e-12, s - 1e-12, n + 1e-12), 12, 18,
       0.000001},
      {"a grain in one cell",
       {{o + 1e-6, s + 1e-6}, {o + 2e-6, s + 1e-6}, {o + 1e-6, s + 2e-6}},
       0,
       1,
       0.000001},
      // A diamond with its corners on the cells' corners: half of each of
      // four cells, and nothing of those it touches at its corners.
      {"through the cells' corners",
       {{o, s + v}, {o + v, s}, {o + 2 * v, s + v}, {o + v, s + 2 * v}},
       0,
       4,
       0.5},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    std::size_t enteras = 0, partidas = 0;
    double suma = 0;
    for (const lote::Cuadricula& q : lote::Cuadriculas(caso.anillo, plano)) {
      suma += q.fraccion * area(q);
      if (q.entera) {
        ++enteras;
        EXPECT_EQ(q.fraccion, 1);
      } else {
        ++partidas;
        EXPECT_NEAR(q.fraccion, caso.fraccion, 1e-12) << q.columna << " " << q.fila;
      }
    }
    EXPECT_EQ(enteras, caso.enteras);
    EXPECT_EQ(partidas, caso.partidas);
    if (std::isnan(caso.fraccion) || caso.fraccion == 0.5) {
      EXPECT_NEAR(suma, lote::Superficie(caso.anillo, plano), 1e-6);
    }
  }
  // North to south, west to east.
  const std::vector<lote::Cuadricula> c = lote::Cuadriculas(rectangulo(o, e, s, n), plano);
  ASSERT_EQ(c.size(), 12u);
  EXPECT_EQ(c.front().fila * 20, 145520);
  EXPECT_EQ(c.front().columna * 20, -13280);
  EXPECT_EQ(c.back().fila * 20, 145480);
  EXPECT_EQ(c.back().columna * 20, -13220);
}

// The cells of the reserve add up to its area, from the same polygon.
TEST(Cuadriculas, LasDeLaReservaSumanSuSuperficie) {
  const lote::Perimetro p = Trazar(Reserva(true), {lote::Metodo::Epsg, lote::Datum::Etrs89, 25830});
  ASSERT_EQ(p.error, "");
  const lote::PlanoEquivalente plano(lote::ElipsoideDe(lote::Datum::Etrs89));
  double suma = 0;
  std::size_t partidas = 0;
  for (const lote::Cuadricula& q : lote::Cuadriculas(p.superficie, plano)) {
    suma += q.fraccion * plano.X(Segundos(20)) *
            (plano.Y(Segundos(20.0 * (q.fila + 1))) - plano.Y(Segundos(20.0 * q.fila)));
    partidas += q.entera ? 0 : 1;
  }
  EXPECT_NEAR(suma, p.area, 0.01);
  EXPECT_GT(partidas, 500u);
}

}  // namespace
