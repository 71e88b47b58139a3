#include "lote/perimetros.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <unordered_map>

#include "conversion/epsg.h"
#include "lote/angulos.h"
#include "lote/bloques.h"
#include "lote/codificacion.h"
#include "lote/csv.h"
#include "lote/rejilla.h"
#include "lote/salida.h"
#include "lote/sistema.h"
#include "lote/superficie.h"

namespace lote {

namespace {

constexpr const char* Programa = "velorin-lote";
constexpr double Radianes = 0.017453292519943295;

// --- How finely an edge is cut ----------------------------------------------
//
// An edge's image Γ on the target's ellipsoid is smooth between the points
// where the operation that takes its points changes (found below); there
// its geodesic curvature κ_g is tan φ / N for a parallel (a parallel's own),
// a few 1e-12 m⁻¹ more from the datum shift (the formula and EPSG's
// polynomials are affine, the IGN's grid bilinear inside each of its
// cells, the Helmert steps smooth over hundreds of kilometres), all but
// nothing for a meridian (whose image leans by 2e-5 at most), and about
// 1e-8 m⁻¹ for a straight line of EPSG:2062 (the gradient of the log of
// its conic's scale).  A curve whose curvature is at most κ lies within
// κc²/8 of its chord of length c: it runs between the two arcs of radius
// 1/κ through the chord's ends.  A side of the polygon is read in one of
// three ways, and each gives the image a curvature of its own:
//  - straight in a UTM plane, conformal with scale k: κ_U = (κ_g + ∂ ln k /
//    ∂n) / k, where |∇ ln k| ≈ x / ρν is at most 3.3e-8 m⁻¹ within 1300 km of
//    the central meridian (all of Spain and the Balearic Islands in any of
//    zones 29 to 31), and the chord is k times the ground's, k ≤ 1.021;
//  - as a geodesic of the ellipsoid, as a GIS may draw a side in degrees:
//    κ_g itself;
//  - straight in longitude and latitude, as WKT and GeoJSON mean it: the
//    difference between κ_g and the geodesic curvature of that straight
//    line, sin³α · tan φ / N at azimuth α, which all but cancels for a
//    parallel (α = 90°) and vanishes for a meridian, and is at most
//    tan φ / N + κ_g along a slanting line of EPSG:2062.
// So κ = 1.05 (tan φ / N + 3.5e-8) for parallels and EPSG:2062's lines, and
// 1.05 · 3.5e-8 for meridians, bounds all three; 1.05 takes in k² / k_min
// and the comparison's second order; φ is the edge's largest latitude, and
// 0.05° more for what the datum shift adds; N the least of the three
// ellipsoids' (GRS80's).  A chord of s = √(8 · tolerance / κ) at most on
// the ground then keeps within the tolerance in every reading, and so the
// same points serve every target: a polygon in degrees keeps it when a GIS
// reprojects it into UTM, or draws its sides as geodesics.
//
// The edge is cut into n equal steps of its own parameter (the Madrid
// degrees that change along it, or EPSG:2062's metres), n = ⌈L / s⌉, where L
// bounds its length on the ground: Δλ · N cos φ, or Δφ · M for a meridian,
// of the largest ellipsoid (International 1924's) at the latitude where they
// are largest, times 1.001 for what the datum shift stretches (2e-4 at the
// grid's steepest); or Δ · 1.0025 of EPSG:2062's metres, whose scale is
// never below 0.99881.  Only basic IEEE operations, √, sin, cos and tan of
// the vertices' own figures decide n: whoever follows the rule cuts the
// same points.
// The figures of the rule are ReglaDeDensificacion's (perimetros.h).  The
// UTM term of the bound holds within 1300 km of the false easting.  Where
// the operation changes along an edge, the change is found to within a
// tenth of a millimetre on the ground: a point on each side where the
// polygon steps (from one operation, zone or subgrid to another), one where
// it only bends (into the grid's next cell, where the bend is 2e-4 at most:
// 2e-8 m off the arc).  Along EPSG:2062's straight edges, whose images bend
// in the equal-area plane by up to tan φ / N, the area is taken on points
// every 20 m: a chord there misses its arc by 8e-6 m at most, 0.005 m² of
// area a kilometre; the images of Madrid's meridians and parallels are
// straight in that plane to 1e-11 m⁻¹, and need no more than their own
// points.
constexpr const ReglaDeDensificacion& R = Regla;

double Excentricidad2(double f) {
  return f * (2 - f);
}

struct Arista {
  // Its start and its end less its start, in the input's coordinates: λ
  // and φ from Madrid in degrees, or EPSG:2062's x and y; the altitude.
  std::array<double, 2> a, d;
  double ha, dh;
  double largo;       // a bound of its length on the ground, metres
  std::size_t pasos;  // the equal steps it is cut into
};

// What a point's conversion went by: where it changes, the polygon bends or
// steps.
struct Firma {
  const PolinomioEpsg* zona = nullptr;
  std::size_t operacion = 0;
  CeldaDeRejilla celda;
  bool operator==(const Firma&) const = default;
};

// Into the grid's next cell of the same subgrid, by the same operation and
// zone: a bend, not a step.
bool SoloDobla(const Firma& a, const Firma& b) {
  return a.zona == b.zona && a.operacion == b.operacion && a.celda.subrejilla >= 0 &&
         a.celda.subrejilla == b.celda.subrejilla;
}

struct Evaluado {
  double t = 0;
  PosicionMadrid madrid;
  PosicionGreenwich geografica;
  Firma firma;
};

std::string Decimal(double v, int decimales = 9) {
  char texto[MaxGrados + MaxSeparador];
  return std::string(texto, EscribirDecimales(texto, v, decimales, "."));
}

// "vértice 7 (línea 9)", or "vértice de la línea 9" without a label.
std::string Nombre(const VerticeDado& v) {
  if (v.etiqueta.empty()) return "vértice de la línea " + std::to_string(v.linea);
  return "vértice " + v.etiqueta + " (línea " + std::to_string(v.linea) + ")";
}

std::string NombreDeArista(const VerticeDado& a, const VerticeDado& b) {
  return "la arista del " + Nombre(a) + " al " + Nombre(b);
}

// "de 0.500000000 a -0.500000000", with how much they differ when the
// figures do not show it.
std::string Cambio(double a, double b) {
  std::string texto = "de " + Decimal(a) + " a " + Decimal(b);
  if (Decimal(a) == Decimal(b)) {
    char d[32];
    const auto fin =
        std::to_chars(d, d + sizeof d, std::fabs(b - a), std::chars_format::scientific, 1).ptr;
    texto += " (en " + std::string(d, fin) + "°: para que sean la misma, escríbanse igual)";
  }
  return texto;
}

// Shewchuk's orientation of c from the line a→b, with his bound on the
// rounding of the plain determinant: 0 where the sign is not sure.
int Orientacion(const Metros& a, const Metros& b, const Metros& c) {
  const double izquierda = (a.x - c.x) * (b.y - c.y);
  const double derecha = (a.y - c.y) * (b.x - c.x);
  const double det = izquierda - derecha;
  const double cota = CotaDeOrientacion * (std::fabs(izquierda) + std::fabs(derecha));
  return det > cota ? 1 : det < -cota ? -1 : 0;
}

bool EnSuCaja(const Metros& a, const Metros& b, const Metros& p) {
  return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
         p.y <= std::max(a.y, b.y);
}

// Whether two closed segments meet, an uncertain orientation taken for a
// touch: near enough to touch is as much an error as touching.
bool SeTocan(const Metros& p1, const Metros& p2, const Metros& q1, const Metros& q2) {
  const int o1 = Orientacion(p1, p2, q1), o2 = Orientacion(p1, p2, q2);
  const int o3 = Orientacion(q1, q2, p1), o4 = Orientacion(q1, q2, p2);
  if (o1 * o2 < 0 && o3 * o4 < 0) return true;
  return (o1 == 0 && EnSuCaja(p1, p2, q1)) || (o2 == 0 && EnSuCaja(p1, p2, q2)) ||
         (o3 == 0 && EnSuCaja(q1, q2, p1)) || (o4 == 0 && EnSuCaja(q1, q2, p2));
}

}  // namespace

// The densification of one perimeter, with what the run gives.
struct Densificador {
  const Trazado& trazado;
  std::vector<const VerticeDado*> vertices;  // the ring, counter-clockwise

  bool Lambert() const { return trazado.forma_ == Forma::Lambert; }

  bool FirmaDe(const Via& via, Firma& firma, std::string& error) const {
    firma.zona = via.zona;
    const Destino* destino = trazado.conversion_.destino;
    if (destino == nullptr || destino->Sistema() == Datum::Ed50) return true;
    firma.operacion = via.operacion;
    switch (trazado.rejillas_[via.operacion]) {
      case Trazado::Rejilla::Ninguna:
        break;
      case Trazado::Rejilla::Ign:
        if (const std::optional<CeldaDeRejilla> celda = CeldaIgn(via.ed50)) firma.celda = *celda;
        break;
      case Trazado::Rejilla::Otra:
        error =
            "va por una rejilla que no es la del IGN, cuyas celdas no se conocen: la "
            "tolerancia no se puede asegurar";
        return false;
    }
    return true;
  }

  // A point at `madrid` by the row's conversion, not projected yet.
  bool Llevarlo(const PosicionMadrid& madrid, double t, Evaluado& p, std::string& error) const {
    Resultado r;
    Via via;
    Llevar(madrid, trazado.conversion_, r, &via, false);
    if (!r.error.empty()) {
      error = r.error;
      return false;
    }
    p.t = t;
    p.madrid = madrid;
    p.geografica = r.posicion;
    return FirmaDe(via, p.firma, error);
  }

  // The point of the edge at t, in [0, 1).
  bool Evaluar(const Arista& e, double t, Evaluado& p, std::string& error) const {
    const double u = e.a[0] + e.d[0] * t, v = e.a[1] + e.d[1] * t;
    PosicionMadrid madrid{.lambda = u, .phi = v, .h = e.ha + e.dh * t};
    if (Lambert()) {
      if (trazado.conversion_.lambert->AMadrid({u, v}, madrid) != Lambert::Fallo::Ninguno) {
        error = "el punto x " + Decimal(u, 3) + ", y " + Decimal(v, 3) +
                " de EPSG:2062 está fuera de su área (la España peninsular)";
        return false;
      }
      madrid.h = e.ha + e.dh * t;
    }
    if (Llevarlo(madrid, t, p, error)) return true;
    error = "el punto " +
            (Lambert() ? "x " + Decimal(u, 3) + ", y " + Decimal(v, 3) + " de EPSG:2062"
                       : "de longitud " + Decimal(madrid.lambda) + " y latitud " +
                             Decimal(madrid.phi) + " de Madrid") +
            ": " + error;
    return false;
  }

  static void Anadir(std::vector<Evaluado>& puntos, const Evaluado& p) {
    if (p.t < 1 && (puntos.empty() || p.t > puntos.back().t)) puntos.push_back(p);
  }

  // Between two points that went by different ways, the points where the
  // way changes: halving until the change is within the rule's precision.
  bool Refinar(const Arista& e, const Evaluado& a, const Evaluado& b, std::vector<Evaluado>& puntos,
               std::string& error) const {
    if (a.firma == b.firma) return true;
    const double m = a.t + (b.t - a.t) / 2;
    if ((b.t - a.t) * e.largo <= R.precision || m <= a.t || m >= b.t) {
      Anadir(puntos, a);
      if (!SoloDobla(a.firma, b.firma)) Anadir(puntos, b);
      return true;
    }
    Evaluado medio;
    if (!Evaluar(e, m, medio, error)) return false;
    return Refinar(e, a, medio, puntos, error) && Refinar(e, medio, b, puntos, error);
  }

  // The edge's points from its start (included) to its end (not).
  bool Densificar(const Arista& e, const Evaluado& inicio, Evaluado fin,
                  std::vector<Evaluado>& puntos, std::string& error) const {
    puntos.clear();
    puntos.push_back(inicio);
    fin.t = 1;
    Evaluado anterior = inicio;
    for (std::size_t i = 1; i <= e.pasos; ++i) {
      Evaluado p = fin;
      if (i < e.pasos &&
          !Evaluar(e, static_cast<double>(i) / static_cast<double>(e.pasos), p, error))
        return false;
      if (!Refinar(e, anterior, p, puntos, error)) return false;
      Anadir(puntos, p);
      anterior = p;
    }
    return true;
  }

  // The edge from vertex k to the next, with how finely it is cut.
  Arista Medir(std::size_t k, const Evaluado& inicio, const Evaluado& fin) const {
    const VerticeDado& a = *vertices[k];
    const VerticeDado& b = *vertices[(k + 1) % vertices.size()];
    Arista e{};
    e.ha = a.madrid.h;
    e.dh = b.madrid.h - a.madrid.h;
    const double e2Mayor = Excentricidad2(R.aplanamientoMayor);
    const double e2Menor = Excentricidad2(R.aplanamientoMenor);
    // The curvature of a parallel at the edge's northernmost.
    const auto paralelo = [&](double phi) {
      const double f = std::min(phi + R.margenDeLatitud, R.latitudMaxima) * Radianes;
      const double s = std::sin(f);
      return std::tan(f) * std::sqrt(1 - e2Menor * s * s) / R.ejeMenor;
    };
    double curvatura = 0;
    if (Lambert()) {
      e.a = {a.lambert.x, a.lambert.y};
      e.d = {b.lambert.x - a.lambert.x, b.lambert.y - a.lambert.y};
      e.largo = std::hypot(e.d[0], e.d[1]) * R.escalaLambert;
      curvatura = paralelo(std::max(inicio.madrid.phi, fin.madrid.phi));
    } else if (a.madrid.lambda == b.madrid.lambda) {
      e.a = {a.madrid.lambda, a.madrid.phi};
      e.d = {b.madrid.lambda - a.madrid.lambda, b.madrid.phi - a.madrid.phi};
      const double f =
          std::min(std::max(a.madrid.phi, b.madrid.phi) + R.margenDeLatitud, R.latitudMaxima) *
          Radianes;
      const double s = std::sin(f);
      const double w = std::sqrt(1 - e2Mayor * s * s);
      e.largo =
          std::fabs(e.d[1]) * Radianes * R.ejeMayor * (1 - e2Mayor) / (w * w * w) * R.estiramiento;
    } else {
      e.a = {a.madrid.lambda, a.madrid.phi};
      e.d = {b.madrid.lambda - a.madrid.lambda, b.madrid.phi - a.madrid.phi};
      const double f = std::max(a.madrid.phi - R.margenDeLatitud, 0.0) * Radianes;
      const double s = std::sin(f);
      e.largo = std::fabs(e.d[0]) * Radianes * R.ejeMayor * std::cos(f) /
                std::sqrt(1 - e2Mayor * s * s) * R.estiramiento;
      curvatura = paralelo(a.madrid.phi);
    }
    const double cuerda =
        std::sqrt(8 * trazado.tolerancia_ / (R.holgura * (curvatura + R.curvaturaAnadida)));
    const double pasos = std::ceil(e.largo / cuerda);
    e.pasos = pasos < 1                                  ? 1
              : pasos > static_cast<double>(R.maxPuntos) ? R.maxPuntos + 1
                                                         : static_cast<std::size_t>(pasos);
    return e;
  }
};

Trazado::Trazado(Forma forma, const Conversion& conversion, double tolerancia)
    : forma_(forma), conversion_(conversion), tolerancia_(tolerancia) {
  if (conversion.destino != nullptr && conversion.destino->Sistema() != Datum::Ed50) {
    for (const Destino::OperacionDeArea& o : conversion.destino->Operaciones()) {
      rejillas_.push_back(!o.conRejilla                                     ? Rejilla::Ninguna
                          : o.tuberia.find(RejillaIgn) != std::string::npos ? Rejilla::Ign
                                                                            : Rejilla::Otra);
    }
  }
}

namespace {

// The checks of a perimeter's vertices, in the order given, its closing
// repeat left out: the first fault, or nothing.
std::string Comprobar(const std::vector<const VerticeDado*>& v, bool lambert) {
  const std::size_t n = v.size();
  const auto igual = [lambert](const VerticeDado& a, const VerticeDado& b) {
    return lambert ? a.lambert.x == b.lambert.x && a.lambert.y == b.lambert.y
                   : a.madrid.lambda == b.madrid.lambda && a.madrid.phi == b.madrid.phi;
  };
  for (std::size_t k = 0; k < n && n > 1; ++k) {
    const VerticeDado& a = *v[k];
    const VerticeDado& b = *v[(k + 1) % n];
    if (igual(a, b)) return "el " + Nombre(b) + " repite el " + Nombre(a);
  }
  if (n < 3) {
    return "el perímetro tiene " + std::to_string(n) + (n == 1 ? " vértice" : " vértices") +
           ", y hacen falta tres distintos al menos";
  }
  if (!lambert) {
    std::string fuera;
    for (std::size_t k = 0; k < n; ++k) {
      const VerticeDado& a = *v[k];
      const VerticeDado& b = *v[(k + 1) % n];
      if (a.madrid.lambda == b.madrid.lambda || a.madrid.phi == b.madrid.phi) continue;
      if (!fuera.empty()) fuera += "; ";
      fuera += NombreDeArista(a, b) +
               " no es un arco de meridiano ni de paralelo de Madrid: cambian la longitud, " +
               Cambio(a.madrid.lambda, b.madrid.lambda) + ", y la latitud, " +
               Cambio(a.madrid.phi, b.madrid.phi);
    }
    if (!fuera.empty()) return fuera;
  }
  // Every edge against every other: the closed segments of two edges that
  // are not next to each other must not meet, and two that are, only at
  // their common vertex.
  const auto punto = [lambert](const VerticeDado& a) {
    return lambert ? a.lambert : Metros{a.madrid.lambda, a.madrid.phi};
  };
  for (std::size_t i = 0; i < n; ++i) {
    const Metros p1 = punto(*v[i]), p2 = punto(*v[(i + 1) % n]);
    for (std::size_t j = i + 1; j < n; ++j) {
      const Metros q1 = punto(*v[j]), q2 = punto(*v[(j + 1) % n]);
      const bool siguiente = j == i + 1, ultima = i == 0 && j == n - 1;
      bool falla;
      if (siguiente || ultima) {
        // They share a vertex; they must not run back over each other.
        const Metros& comun = siguiente ? p2 : p1;
        const Metros& otroP = siguiente ? p1 : p2;
        const Metros& otroQ = siguiente ? q2 : q1;
        falla =
            Orientacion(otroP, comun, otroQ) == 0 &&
            (otroP.x - comun.x) * (otroQ.x - comun.x) + (otroP.y - comun.y) * (otroQ.y - comun.y) >
                0;
      } else {
        falla = SeTocan(p1, p2, q1, q2);
      }
      if (falla) {
        return "las aristas del " + Nombre(*v[i]) + " al " + Nombre(*v[(i + 1) % n]) + " y del " +
               Nombre(*v[j]) + " al " + Nombre(*v[(j + 1) % n]) +
               (siguiente || ultima ? " se solapan" : " se cortan o se tocan");
      }
    }
  }
  return {};
}

}  // namespace

Perimetro Trazado::Trazar(std::span<const VerticeDado> dados) const {
  Perimetro p;
  const bool lambert = forma_ == Forma::Lambert;
  for (const VerticeDado& v : dados) {
    if (!v.error.empty()) {
      p.vertices = dados.size();
      p.error = "el " + Nombre(v) + ": " + v.error;
      return p;
    }
  }
  std::vector<const VerticeDado*> v;
  for (const VerticeDado& d : dados)
    v.push_back(&d);
  // A ring given closed is not closed twice.
  if (v.size() > 1) {
    const VerticeDado& a = *v.front();
    const VerticeDado& b = *v.back();
    if (lambert ? a.lambert.x == b.lambert.x && a.lambert.y == b.lambert.y
                : a.madrid.lambda == b.madrid.lambda && a.madrid.phi == b.madrid.phi)
      v.pop_back();
  }
  p.vertices = v.size();
  p.error = Comprobar(v, lambert);
  if (!p.error.empty()) return p;

  // Counter-clockwise, from the first vertex given: in Madrid degrees and
  // in EPSG:2062's metres alike, east and north, as on every target.
  double doble = 0;
  const auto plano = [lambert](const VerticeDado& a) {
    return lambert ? a.lambert : Metros{a.madrid.lambda, a.madrid.phi};
  };
  const Metros origen = plano(*v[0]);
  for (std::size_t k = 0; k < v.size(); ++k) {
    const Metros a = plano(*v[k]), b = plano(*v[(k + 1) % v.size()]);
    doble += (a.x - origen.x) * (b.y - origen.y) - (b.x - origen.x) * (a.y - origen.y);
  }
  if (doble < 0) std::reverse(v.begin() + 1, v.end());

  Densificador d{*this, v};
  std::vector<Evaluado> enVertices(v.size());
  std::string error;
  for (std::size_t k = 0; k < v.size(); ++k) {
    if (!d.Llevarlo(v[k]->madrid, 0, enVertices[k], error)) {
      p.error = "el " + Nombre(*v[k]) + ": " + error;
      return p;
    }
  }
  const Destino* destino = conversion_.destino;
  const Proyeccion* proyeccion = destino != nullptr ? destino->Proyectada() : nullptr;
  const Datum datum = destino != nullptr ? destino->Sistema() : Datum::Ed50;
  std::vector<Evaluado> puntos;
  for (std::size_t k = 0; k < v.size(); ++k) {
    const Evaluado& inicio = enVertices[k];
    const Evaluado& fin = enVertices[(k + 1) % v.size()];
    const Arista e = d.Medir(k, inicio, fin);
    const std::string arista = NombreDeArista(*v[k], *v[(k + 1) % v.size()]);
    if (e.pasos > R.maxPuntos) {
      p.error = arista + " necesitaría más de " + std::to_string(R.maxPuntos) +
                " puntos para esa tolerancia";
      return p;
    }
    if (!d.Densificar(e, inicio, fin, puntos, error)) {
      p.error = "en " + arista + ", " + error;
      return p;
    }
    for (std::size_t i = 0; i < puntos.size(); ++i) {
      const Evaluado& q = puntos[i];
      PuntoDelPerimetro punto{q.madrid, q.geografica, {}};
      if (proyeccion != nullptr) {
        if (!destino->Proyectar(q.geografica, punto.metros)) {
          p.error = "en " + arista + ", PROJ no puede proyectar un punto en EPSG:" +
                    std::to_string(proyeccion->epsg);
          return p;
        }
        if (!(std::fabs(punto.metros.x - R.falsoEste) <= R.alejamientoUtm)) {
          p.error = "en " + arista +
                    ", un punto queda a más de 1300 km del meridiano central de "
                    "EPSG:" +
                    std::to_string(proyeccion->epsg) + ", donde la tolerancia no se puede asegurar";
          return p;
        }
      }
      p.anillo.push_back(punto);
      p.superficie.push_back(q.geografica);
      if (!lambert) continue;
      // Along EPSG:2062's straight lines, the area's own points.
      const double siguiente = i + 1 < puntos.size() ? puntos[i + 1].t : 1;
      const double partes = std::ceil((siguiente - q.t) * e.largo / R.pasoDeSuperficie);
      for (double j = 1; j < partes; ++j) {
        Evaluado extra;
        if (!d.Evaluar(e, q.t + (siguiente - q.t) * (j / partes), extra, error)) {
          p.error = "en " + arista + ", " + error;
          return p;
        }
        p.superficie.push_back(extra.geografica);
      }
    }
  }
  p.area = Superficie(p.superficie, PlanoEquivalente(ElipsoideDe(datum)));
  return p;
}

// --- The run ------------------------------------------------------------------

namespace {

constexpr std::string_view MarcaDeOrden = "\xEF\xBB\xBF";

std::string Normalizar(std::string_view nombre) {
  if (nombre.starts_with(MarcaDeOrden)) nombre.remove_prefix(MarcaDeOrden.size());
  const std::size_t a = nombre.find_first_not_of(" \t");
  if (a == nombre.npos) return {};
  nombre = nombre.substr(a, nombre.find_last_not_of(" \t") - a + 1);
  std::string n(nombre);
  for (char& c : n)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return n;
}

std::string_view Recortado(std::string_view t) {
  const std::size_t a = t.find_first_not_of(" \t");
  if (a == t.npos) return {};
  return t.substr(a, t.find_last_not_of(" \t") - a + 1);
}

// A record's fields in UTF-8, decoded from Windows-1252 when it is in it.
class Campos {
 public:
  const std::vector<std::string_view>& Leer(const Registro& registro, Codificacion codificacion) {
    if (codificacion == Codificacion::Utf8) return registro.campos;
    textos_.clear();
    for (std::string_view campo : registro.campos)
      textos_.push_back(Utf8De1252(campo));
    vistas_.assign(textos_.begin(), textos_.end());
    return vistas_;
  }

 private:
  std::vector<std::string> textos_;
  std::vector<std::string_view> vistas_;
};

// A perimeter as it is read, row by row.
struct Leido {
  std::string nombre;  // UTF-8
  std::string crudo;   // its perimetro field as its first row has it
  Codificacion codificacion = Codificacion::Utf8;
  std::uint64_t primera = 0, ultima = 0;
  std::vector<VerticeDado> vertices;
};

// A signed whole number of seconds as a sexagesimal text, "-3°41'20\"".
std::string TextoSegundos(std::int64_t segundos, bool windows1252) {
  const std::int64_t s = segundos < 0 ? -segundos : segundos;
  char dos[3] = {};
  const auto pares = [&dos](std::int64_t v) {
    dos[0] = static_cast<char>('0' + v / 10);
    dos[1] = static_cast<char>('0' + v % 10);
    return std::string_view(dos, 2);
  };
  std::string texto = segundos < 0 ? "-" : "";
  texto += std::to_string(s / 3600);
  texto += windows1252 ? "\xB0" : "\u00B0";
  texto += pares(s % 3600 / 60);
  texto += '\'';
  texto += pares(s % 60);
  texto += '"';
  return texto;
}

// A JSON string, quoted, its quotes, backslashes and controls escaped.
void EscribirJson(std::string& salida, std::string_view texto) {
  salida += '"';
  for (char c : texto) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      salida += '\\';
      salida += c;
    } else if (b < 0x20) {
      static constexpr char Hex[] = "0123456789abcdef";
      salida += "\\u00";
      salida += Hex[b >> 4];
      salida += Hex[b & 15];
    } else {
      salida += c;
    }
  }
  salida += '"';
}

// What a run writes into one file, a megabyte at a time, and always after
// a whole row: in UTF-8, or in the UTF-16 the input came in.
class Escritor {
 public:
  Escritor(std::FILE* fichero, std::optional<Utf16> utf16) : fichero_(fichero), utf16_(utf16) {
    buffer_.reserve(Vaciar * 2);
  }
  std::string& Buffer() { return buffer_; }
  void Quizas() {
    if (buffer_.size() >= Vaciar) Vaciado();
  }
  void Vaciado() {
    if (buffer_.empty()) return;
    std::string_view bytes = buffer_;
    if (utf16_) {
      codificado_.clear();
      Utf16DeUtf8(buffer_, *utf16_, codificado_);
      bytes = codificado_;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), fichero_) != bytes.size())
      throw std::system_error(errno, std::generic_category(), "escritura");
    buffer_.clear();
  }

 private:
  static constexpr std::size_t Vaciar = std::size_t{1} << 20;
  std::FILE* fichero_;
  std::optional<Utf16> utf16_;
  std::string buffer_, codificado_;
};

}  // namespace

int ConvertirPerimetros(std::FILE* entrada, const Ajustes& o, const Destino* destino,
                        const std::function<std::unique_ptr<Lambert>()>& abrirLambert) {
  if (!o.cuadriculas.empty()) {
    if (EsElMismo(entrada, o.cuadriculas))
      throw ErrorDeUso("el fichero de --cuadriculas " + o.cuadriculas +
                       " es la misma entrada: se perdería");
    if (o.cuadriculas == o.salida)
      throw ErrorDeUso("--cuadriculas y la salida son el mismo fichero, " + o.cuadriculas);
  }
  Salida salida(o.salida);
  std::optional<Salida> celdas;
  if (!o.cuadriculas.empty()) celdas.emplace(o.cuadriculas);

  LectorDeRegistros lector(entrada, NombreDeLaEntrada(o));
  const std::string_view primera = lector.PrimeraLinea();
  if (primera.empty()) throw ErrorDeUso("la entrada está vacía: falta la cabecera");
  const char d = o.delimitador != 0 ? o.delimitador : DetectarDelimitador(primera);
  // A UTF-16 file's rows are read, as its points' are, in UTF-8 once
  // decoded; its tables go back in UTF-16 with its mark, as Excel saved
  // them.  GeoJSON is UTF-8 whatever the input (RFC 7946).
  const std::optional<Codificacion> codificacionPedida =
      lector.CodificacionDeLosRegistros(o.codificacion);
  const std::optional<Utf16> utf16 = lector.EnUtf16();
  Registro registro;
  Campos campos;
  lector.Cabecera(d, registro);
  if (registro.fallo != Registro::Fallo::Ninguno) throw ErrorDeUso("la cabecera no se puede leer");
  const std::vector<std::string_view>& nombres =
      campos.Leer(registro, CodificacionDe(registro.crudo, codificacionPedida));
  const Cabecera cabecera = AnalizarCabecera(nombres);
  std::ptrdiff_t columnaPerimetro = -1, columnaVertice = -1;
  for (std::size_t i = 0; i < nombres.size(); ++i) {
    const std::string n = Normalizar(nombres[i]);
    if (n == ColumnaPerimetro && columnaPerimetro < 0)
      columnaPerimetro = static_cast<std::ptrdiff_t>(i);
    if (n == ColumnaVertice && columnaVertice < 0) columnaVertice = static_cast<std::ptrdiff_t>(i);
  }
  if (columnaPerimetro < 0)
    throw ErrorDeUso("con --perimetros, la cabecera necesita la columna perimetro");
  const bool bom = registro.crudo.starts_with(MarcaDeOrden);
  const std::string_view finDeLinea = registro.crlf ? "\r\n" : "\n";

  std::unique_ptr<Lambert> lambert;
  if (cabecera.forma == Forma::Lambert) lambert = abrirLambert();
  const Conversion conversion{.metodo = o.metodo,
                              .destino = destino,
                              .separador = o.decimal,
                              .sentido = Sentido::HaciaGreenwich,
                              .lambert = lambert.get()};
  const Trazado trazado(cabecera.forma, conversion, o.tolerancia);
  const bool proyectada = destino != nullptr && destino->Proyectada() != nullptr;
  const PlanoEquivalente etrs89(ElipsoideDe(Datum::Etrs89));

  Escritor escritor(salida.Fichero(), o.geojson ? std::nullopt : utf16);
  std::optional<Escritor> escritorCeldas;
  if (celdas) escritorCeldas.emplace(celdas->Fichero(), utf16);
  const auto cabeceraCsv = [&](std::string& b, std::span<const std::string_view> columnas) {
    if (bom) b += MarcaDeOrden;
    for (std::size_t i = 0; i < columnas.size(); ++i) {
      if (i > 0) b += d;
      b += columnas[i];
    }
    b += finDeLinea;
  };
  if (o.geojson) {
    escritor.Buffer() += "{\"type\":\"FeatureCollection\",\"features\":[\n";
  } else {
    cabeceraCsv(escritor.Buffer(), ColumnasPerimetro);
  }
  if (escritorCeldas) cabeceraCsv(escritorCeldas->Buffer(), ColumnasCuadriculas);

  // A decimal comma in a comma-delimited file needs quotes.
  const bool comillas = o.decimal.find(d) != std::string::npos;
  const auto decimales = [&](std::string& b, double v, int cuantos) {
    char texto[MaxGrados + MaxSeparador];
    if (comillas) b += '"';
    b.append(texto, EscribirDecimales(texto, v, cuantos, o.decimal));
    if (comillas) b += '"';
  };

  std::unordered_map<std::string, std::uint64_t> vistos;  // each perimeter's first line
  std::uint64_t perimetros = 0, malos = 0;
  bool primerRasgo = true;
  const auto terminar = [&](Leido& l) {
    if (l.vertices.empty()) return;
    ++perimetros;
    Perimetro p;
    const auto [visto, nuevo] = vistos.emplace(l.nombre, l.primera);
    if (!nuevo) {
      p.vertices = l.vertices.size();
      p.error = "el perímetro ya empezó en la línea " + std::to_string(visto->second) +
                ": los vértices de un perímetro van seguidos";
    } else if (l.nombre.empty()) {
      p.vertices = l.vertices.size();
      p.error = "la columna perimetro está vacía";
    } else {
      p = trazado.Trazar(l.vertices);
    }
    const bool w1252 = l.codificacion == Codificacion::Windows1252;
    const std::string lineas = l.primera == l.ultima ? "línea " + std::to_string(l.primera)
                                                     : "líneas " + std::to_string(l.primera) +
                                                           " a " + std::to_string(l.ultima);
    if (!p.error.empty()) {
      ++malos;
      EscribirError(std::string(Programa) + ": perímetro «" + Utf8Legible(l.nombre) + "» (" +
                    lineas + "): " + Utf8Legible(p.error) + "\n");
    }
    // The polygon's vertices as text: lon lat, or x y.
    const auto coordenadas = [&](const PuntoDelPerimetro& q, std::string& b, bool json) {
      char texto[MaxGrados + MaxSeparador];
      const double x = proyectada ? q.metros.x : q.geografica.lambda;
      const double y = proyectada ? q.metros.y : q.geografica.phi;
      const int n = proyectada ? DecimalesDeMetro : DecimalesDeGrado;
      if (json) b += '[';
      b.append(texto, EscribirDecimales(texto, x, n, "."));
      b += json ? ',' : ' ';
      b.append(texto, EscribirDecimales(texto, y, n, "."));
      if (json) b += ']';
    };
    std::string& b = escritor.Buffer();
    if (o.geojson) {
      if (!primerRasgo) b += ",\n";
      primerRasgo = false;
      b += "{\"type\":\"Feature\",\"properties\":{\"perimetro\":";
      EscribirJson(b, Utf8Legible(l.nombre));
      b += ",\"vertices\":" + std::to_string(p.vertices) + ",\"area_ha\":";
      if (p.error.empty()) {
        char texto[MaxGrados + MaxSeparador];
        b.append(texto, EscribirDecimales(texto, p.area / 1e4, 4, "."));
        b += ",\"error\":null},\"geometry\":{\"type\":\"Polygon\",\"coordinates\":[[";
        for (std::size_t i = 0; i <= p.anillo.size(); ++i) {
          if (i > 0) b += ',';
          coordenadas(p.anillo[i % p.anillo.size()], b, true);
        }
        b += "]]}}";
      } else {
        b += "null,\"error\":";
        EscribirJson(b, Utf8Legible(p.error));
        b += "},\"geometry\":null}";
      }
    } else {
      EscribirCampo(b, l.crudo, d);
      b += d;
      b += std::to_string(p.vertices);
      b += d;
      if (p.error.empty()) {
        decimales(b, p.area / 1e4, 4);
        b += d;
        std::string wkt = "POLYGON ((";
        for (std::size_t i = 0; i <= p.anillo.size(); ++i) {
          if (i > 0) wkt += ", ";
          coordenadas(p.anillo[i % p.anillo.size()], wkt, false);
        }
        wkt += "))";
        EscribirCampo(b, wkt, d);
        b += d;
      } else {
        b += d;
        b += d;
        EscribirCampo(b, w1252 ? Windows1252DeUtf8(p.error) : p.error, d);
      }
      b += finDeLinea;
    }
    escritor.Quizas();
    if (escritorCeldas && p.error.empty()) {
      std::uint64_t enteras = 0, partidas = 0;
      std::string& c = escritorCeldas->Buffer();
      for (const Cuadricula& q : Cuadriculas(p.superficie, etrs89)) {
        (q.entera ? enteras : partidas) += 1;
        EscribirCampo(c, l.crudo, d);
        c += d;
        // Written as the BOE writes them: a quote that does not open a
        // field is a character of it to every reader.
        c += TextoSegundos(q.columna * PasoDeCuadricula, w1252);
        c += d;
        c += TextoSegundos(q.fila * PasoDeCuadricula, w1252);
        c += d;
        decimales(c, q.fraccion, 6);
        c += finDeLinea;
        escritorCeldas->Quizas();
      }
      EscribirError(std::string(Programa) + ": perímetro «" + Utf8Legible(l.nombre) +
                    "»: " + std::to_string(enteras) +
                    (enteras == 1 ? " cuadrícula entera y " : " cuadrículas enteras y ") +
                    std::to_string(partidas) + (partidas == 1 ? " partida\n" : " partidas\n"));
    }
    l = Leido{};
  };

  Leido actual;
  while (lector.Siguiente(registro)) {
    if (registro.crudo.empty()) continue;
    const Codificacion codificacion = CodificacionDe(registro.crudo, codificacionPedida);
    const std::vector<std::string_view>& f = campos.Leer(registro, codificacion);
    const auto i = static_cast<std::size_t>(columnaPerimetro);
    const std::string_view nombre = i < f.size() ? f[i] : std::string_view();
    if (actual.vertices.empty() || nombre != actual.nombre) {
      terminar(actual);
      actual.nombre = nombre;
      actual.crudo = i < registro.campos.size() ? registro.campos[i] : std::string_view();
      actual.codificacion = codificacion;
      actual.primera = registro.linea;
    }
    actual.ultima = registro.linea;
    VerticeDado v;
    v.linea = registro.linea;
    if (columnaVertice >= 0 && static_cast<std::size_t>(columnaVertice) < f.size())
      v.etiqueta = Recortado(f[static_cast<std::size_t>(columnaVertice)]);
    switch (registro.fallo) {
      case Registro::Fallo::Ninguno:
        if (LeerMadrid(cabecera, f, conversion, v.madrid, v.error) &&
            cabecera.forma == Forma::Lambert) {
          v.lambert = {*LeerDecimal(f[cabecera.lon]), *LeerDecimal(f[cabecera.lat])};
        }
        break;
      case Registro::Fallo::ComillaSinCerrar:
        v.error = "comillas sin cerrar";
        break;
      case Registro::Fallo::ComillaSuelta:
        v.error = "texto tras unas comillas de cierre";
        break;
    }
    actual.vertices.push_back(std::move(v));
  }
  terminar(actual);
  if (o.geojson) escritor.Buffer() += "\n]}\n";
  escritor.Vaciado();
  if (escritorCeldas) escritorCeldas->Vaciado();
  if (celdas) celdas->Terminar();
  salida.Terminar();
  if (malos > 0) {
    EscribirError(std::string(Programa) + ": " + std::to_string(malos) + " de " +
                  std::to_string(perimetros) + " perímetros con error\n");
    return 1;
  }
  return 0;
}

}  // namespace lote
