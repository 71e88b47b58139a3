#include "lote/superficie.h"

#include <algorithm>
#include <cmath>

namespace lote {

namespace {

// As PROJ turns degrees into radians.
constexpr double Radianes = 0.017453292519943295;

}  // namespace

Elipsoide ElipsoideDe(Datum datum) {
  switch (datum) {
    case Datum::Ed50:
      return {6378388, 1 / 297.0};
    case Datum::Etrs89:
      return {6378137, 1 / 298.257222101};
    case Datum::Wgs84:
      break;
  }
  return {6378137, 1 / 298.257223563};
}

PlanoEquivalente::PlanoEquivalente(const Elipsoide& elipsoide)
    : a_(elipsoide.a),
      e_(std::sqrt(elipsoide.f * (2 - elipsoide.f))),
      unoMenosE2_(1 - elipsoide.f * (2 - elipsoide.f)) {}

double PlanoEquivalente::X(double lambda) const {
  return a_ * (lambda * Radianes);
}

double PlanoEquivalente::Y(double phi) const {
  // q(φ), the authalic function: a²q(φ)/2 is the area from the equator to
  // the parallel φ, per radian of longitude.
  const double s = std::sin(phi * Radianes);
  const double c = e_ * s;
  const double q = unoMenosE2_ * (s / (1 - c * c) - (0.5 / e_) * std::log((1 - c) / (1 + c)));
  return a_ * (0.5 * q);
}

double Superficie(std::span<const PosicionGreenwich> anillo, const PlanoEquivalente& plano) {
  if (anillo.size() < 3) return 0;
  // From the first vertex, so that the products are of the polygon's size
  // and not of the Earth's.
  const double x0 = plano.X(anillo[0].lambda), y0 = plano.Y(anillo[0].phi);
  double doble = 0;
  double xa = 0, ya = 0;
  for (std::size_t k = 1; k <= anillo.size(); ++k) {
    const PosicionGreenwich& p = anillo[k % anillo.size()];
    const double x = plano.X(p.lambda) - x0, y = plano.Y(p.phi) - y0;
    doble += xa * y - x * ya;
    xa = x;
    ya = y;
  }
  return doble / 2;
}

namespace {

// A vertex in the cells' own units: u, the longitude in cells (a cell's
// west side at each whole number, counted from the first column), and y,
// the plane's metres from the first row's south side.
struct Punto {
  double u, y;
};

// Where a piece of an edge, lying in one cell, sits.
struct Troceo {
  std::vector<double> lineasY;  // y of each row's south side, and of the last's north
  std::int64_t columna0, fila0;
  std::size_t columnas, filas;

  std::size_t Columna(double u) const {
    const double c = std::floor(u);
    return static_cast<std::size_t>(std::clamp(c, 0.0, static_cast<double>(columnas - 1)));
  }
  std::size_t Fila(double y) const {
    const auto it = std::upper_bound(lineasY.begin(), lineasY.end(), y);
    const std::ptrdiff_t j = (it - lineasY.begin()) - 1;
    return static_cast<std::size_t>(
        std::clamp<std::ptrdiff_t>(j, 0, static_cast<std::ptrdiff_t>(filas) - 1));
  }
};

}  // namespace

std::vector<Cuadricula> Cuadriculas(std::span<const PosicionGreenwich> anillo,
                                    const PlanoEquivalente& plano, int paso) {
  std::vector<Cuadricula> cuadriculas;
  if (anillo.size() < 3) return cuadriculas;
  const double porGrado = 3600.0 / paso;  // cells a degree
  double umin = HUGE_VAL, umax = -HUGE_VAL, fmin = HUGE_VAL, fmax = -HUGE_VAL;
  for (const PosicionGreenwich& p : anillo) {
    umin = std::min(umin, p.lambda * porGrado);
    umax = std::max(umax, p.lambda * porGrado);
    fmin = std::min(fmin, p.phi * porGrado);
    fmax = std::max(fmax, p.phi * porGrado);
  }
  Troceo t;
  t.columna0 = static_cast<std::int64_t>(std::floor(umin));
  t.fila0 = static_cast<std::int64_t>(std::floor(fmin));
  t.columnas = static_cast<std::size_t>(std::floor(umax) - std::floor(umin)) + 1;
  t.filas = static_cast<std::size_t>(std::floor(fmax) - std::floor(fmin)) + 1;
  const double y0 = plano.Y(static_cast<double>(t.fila0) / porGrado);
  for (std::size_t j = 0; j <= t.filas; ++j)
    t.lineasY.push_back(
        plano.Y(static_cast<double>(t.fila0 + static_cast<std::int64_t>(j)) / porGrado) - y0);
  std::vector<Punto> puntos;
  puntos.reserve(anillo.size());
  for (const PosicionGreenwich& p : anillo)
    puntos.push_back({p.lambda * porGrado - static_cast<double>(t.columna0), plano.Y(p.phi) - y0});

  // The area of each cell inside the polygon, as the integral of -y du
  // along the boundary (Green), each piece of an edge within one cell
  // counting for its own cell the area between it and the cell's south side,
  // and for every cell below it in its column the whole cell: -du times the
  // row's height, added up once all the pieces are in.
  const std::size_t n = t.columnas * t.filas;
  std::vector<double> area(n, 0), debajo(n, 0);
  std::vector<char> cruzada(n, 0);  // the boundary runs through its interior
  const auto pieza = [&](const Punto& a, const Punto& b, bool enUnaLinea) {
    const double du = b.u - a.u;
    const double um = (a.u + b.u) / 2, ym = (a.y + b.y) / 2;
    const std::size_t i = t.Columna(um), r = t.Fila(ym);
    const std::size_t k = i * t.filas + r;
    area[k] -= du * (ym - t.lineasY[r]);
    debajo[k] -= du;
    if (!enUnaLinea) cruzada[k] = 1;
  };
  struct Corte {
    double s;
    Punto p;
    bool vertical;
  };
  std::vector<Corte> cortes;
  for (std::size_t m = 0; m < puntos.size(); ++m) {
    const Punto& p = puntos[m];
    const Punto& q = puntos[(m + 1) % puntos.size()];
    if (p.u == q.u && p.y == q.y) continue;
    cortes.clear();
    const double du = q.u - p.u, dy = q.y - p.y;
    // The columns' and rows' sides the edge crosses, between its ends.
    for (double k = std::floor(std::min(p.u, q.u)) + 1; k < std::max(p.u, q.u); ++k)
      cortes.push_back({(k - p.u) / du, {k, p.y + dy * ((k - p.u) / du)}, true});
    const std::size_t ja = t.Fila(std::min(p.y, q.y)), jb = t.Fila(std::max(p.y, q.y));
    for (std::size_t j = ja + 1; j <= jb; ++j) {
      const double y = t.lineasY[j];
      if (y <= std::min(p.y, q.y) || y >= std::max(p.y, q.y)) continue;
      cortes.push_back({(y - p.y) / dy, {p.u + du * ((y - p.y) / dy), y}, false});
    }
    std::sort(cortes.begin(), cortes.end(),
              [](const Corte& a, const Corte& b) { return a.s < b.s; });
    // Through a corner, the column's side and the row's are crossed at one
    // point, which rounding may tell apart by an ulp: one corner, lest the
    // sliver between them be a piece of a third cell.
    for (std::size_t c = 1; c < cortes.size(); ++c) {
      if (cortes[c].vertical != cortes[c - 1].vertical && cortes[c].s - cortes[c - 1].s <= 1e-12) {
        Corte& v = cortes[c].vertical ? cortes[c] : cortes[c - 1];
        const Corte& h = cortes[c].vertical ? cortes[c - 1] : cortes[c];
        cortes[c - 1] = {v.s, {v.p.u, h.p.y}, true};
        cortes.erase(cortes.begin() + static_cast<std::ptrdiff_t>(c));
        --c;
      }
    }
    // An edge on a column's side or a row's is the boundary of the cells on
    // both sides, through the interior of neither.
    const bool vertical = du == 0 && p.u == std::floor(p.u);
    const bool horizontal = dy == 0 && std::binary_search(t.lineasY.begin(), t.lineasY.end(), p.y);
    Punto a = p;
    for (const Corte& c : cortes) {
      pieza(a, c.p, vertical || horizontal);
      a = c.p;
    }
    pieza(a, q, vertical || horizontal);
  }

  double total = 0;
  for (std::size_t i = 0; i < t.columnas; ++i) {
    double columna = 0;
    for (std::size_t r = t.filas; r-- > 0;) {
      const std::size_t k = i * t.filas + r;
      area[k] += columna * (t.lineasY[r + 1] - t.lineasY[r]);
      columna += debajo[k];
      total += area[k];
    }
  }
  // A clockwise ring gives each area with its sign turned.
  const double signo = total < 0 ? -1 : 1;
  for (std::size_t r = t.filas; r-- > 0;) {
    for (std::size_t i = 0; i < t.columnas; ++i) {
      const std::size_t k = i * t.filas + r;
      const double celda = t.lineasY[r + 1] - t.lineasY[r];
      const double fraccion = signo * area[k] / celda;
      Cuadricula c{t.columna0 + static_cast<std::int64_t>(i),
                   t.fila0 + static_cast<std::int64_t>(r), 1, true};
      if (cruzada[k] != 0) {
        c.fraccion = std::clamp(fraccion, MinimaFraccion, MaximaFraccion);
        c.entera = false;
      } else if (!(fraccion > 0.5)) {
        // Neither crossed nor held: outside, or only touched.
        continue;
      }
      cuadriculas.push_back(c);
    }
  }
  return cuadriculas;
}

}  // namespace lote
