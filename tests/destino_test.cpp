// PROJ's operations taken apart (their steps between the unit conversions,
// the conversions made by lote) against the same operations run whole, as
// PROJ builds them: the very bits, there and back, point by point and a
// block at a time, by every route, on millions of points over Spain and
// far beyond it, at the edges of every operation's area and of the IGN
// grid's subgrids.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "lote/proj.h"
#include "lote/rejilla.h"

namespace {

std::uint64_t Bits(double x) {
  return std::bit_cast<std::uint64_t>(x);
}

// A point as its bits would be written: the failure names it exactly.
std::string Punto(double x, double y) {
  char texto[64];
  std::snprintf(texto, sizeof texto, "%a %a", x, y);
  return texto;
}

// The same bits, or both not there.
void Igual(bool bienA, double xa, double ya, bool bienB, double xb, double yb) {
  ASSERT_EQ(bienA, bienB);
  if (!bienA) return;
  EXPECT_EQ(Bits(xa), Bits(xb)) << xa << " " << xb;
  EXPECT_EQ(Bits(ya), Bits(yb)) << ya << " " << yb;
}

// Random points over Spain, its islands, Portugal, France and the sea
// around, then the edges: every operation's area and every subgrid of the
// IGN's grid (its nodes and PROJ's margin beyond them) at the edge, a
// nanodegree either side and the next doubles; and a few that no operation
// takes.
std::vector<PosicionGreenwich> Puntos(const lote::Destino& destino, std::size_t cuantos,
                                      std::uint64_t semilla) {
  std::mt19937_64 azar(semilla);
  std::uniform_real_distribution<double> lon(-20, 10), lat(25, 50);
  std::vector<PosicionGreenwich> puntos;
  for (std::size_t i = 0; i < cuantos; ++i)
    puntos.push_back({lon(azar), lat(azar)});
  const auto bordes = [&](double x, bool esLongitud, double desde, double hasta) {
    std::uniform_real_distribution<double> otra(desde, hasta);
    for (const double d : {0.0, 1e-9, -1e-9, 1e-6, -1e-6}) {
      for (int i = 0; i < 20; ++i) {
        double v = x + d;
        if (i % 4 == 1) v = std::nextafter(v, HUGE_VAL);
        if (i % 4 == 2) v = std::nextafter(v, -HUGE_VAL);
        const double w = otra(azar);
        puntos.push_back(esLongitud ? PosicionGreenwich{v, w} : PosicionGreenwich{w, v});
      }
    }
  };
  for (const auto& o : destino.Operaciones()) {
    bordes(o.oeste, true, o.sur, o.norte);
    bordes(o.este, true, o.sur, o.norte);
    bordes(o.sur, false, o.oeste, o.este);
    bordes(o.norte, false, o.oeste, o.este);
  }
  for (const lote::SubRejilla& s : lote::SubRejillasIgn) {
    const double paso = s.paso / 3600.0, margen = (paso + paso) * 1e-5;
    const double oeste = s.oeste / 3600.0, este = s.Este() / 3600.0;
    const double sur = s.Sur() / 3600.0, norte = s.norte / 3600.0;
    for (const double m : {0.0, margen, -margen}) {
      bordes(oeste - m, true, sur, norte);
      bordes(este + m, true, sur, norte);
      bordes(sur - m, false, oeste, este);
      bordes(norte + m, false, oeste, este);
    }
  }
  const double inf = std::numeric_limits<double>::infinity();
  for (const PosicionGreenwich p :
       {PosicionGreenwich{0.0, 40.0}, PosicionGreenwich{-0.0, 40.0}, PosicionGreenwich{-3.0, 0.0},
        PosicionGreenwich{-3.0, 89.9}, PosicionGreenwich{179.9, 40}, PosicionGreenwich{-3, inf},
        PosicionGreenwich{std::nan(""), 40}})
    puntos.push_back(p);
  return puntos;
}

struct Ruta {
  const char* nombre;
  lote::Datum datum;
  const char* proyeccion;  // none: degrees
  std::size_t puntos;
};

void PrintTo(const Ruta& r, std::ostream* os) {
  *os << r.nombre;
}

class Nucleos : public testing::TestWithParam<Ruta> {};

TEST_P(Nucleos, ComoLasOperacionesEnteras) {
  const Ruta& ruta = GetParam();
  const lote::Proyeccion* proyeccion =
      ruta.proyeccion != nullptr ? lote::BuscarProyeccion(ruta.proyeccion) : nullptr;
  const auto ligero = lote::AbrirDestino(ruta.datum, proyeccion);
  // Another thread's, as a run makes them.
  const auto copia = ligero->Otro();
  const auto entero = lote::AbrirDestinoEntero(ruta.datum, proyeccion);
  const std::vector<PosicionGreenwich> puntos = Puntos(*entero, ruta.puntos, 20260117);

  // There, a point at a time and all at once.
  std::vector<PosicionGreenwich> juntosL = puntos, juntosE = puntos;
  std::vector<std::uint8_t> bienL(puntos.size()), bienE(puntos.size());
  ligero->TransformarVarios(juntosL, bienL);
  entero->TransformarVarios(juntosE, bienE);
  std::vector<PosicionGreenwich> llegados;
  std::size_t tomados = 0;
  for (std::size_t i = 0; i < puntos.size(); ++i) {
    SCOPED_TRACE(Punto(puntos[i].lambda, puntos[i].phi));
    PosicionGreenwich l = puntos[i], e = puntos[i];
    std::size_t opL = 99, opE = 99;
    const bool bl = copia->Transformar(l, &opL), be = entero->Transformar(e, &opE);
    ASSERT_NO_FATAL_FAILURE(Igual(bl, l.lambda, l.phi, be, e.lambda, e.phi));
    EXPECT_EQ(opL, opE);
    ASSERT_NO_FATAL_FAILURE(Igual(bienL[i] != 0, juntosL[i].lambda, juntosL[i].phi, bienE[i] != 0,
                                  juntosE[i].lambda, juntosE[i].phi));
    ASSERT_EQ(bienL[i] != 0, be);
    if (be) {
      llegados.push_back(e);
      ++tomados;
    }
  }
  // Most of them taken, some by no operation; ED50 needs none.
  EXPECT_GT(tomados, puntos.size() / 5);
  if (ruta.datum != lote::Datum::Ed50) {
    EXPECT_LT(tomados, puntos.size());
  }

  // Into the grid and out of it, at every point taken and at random
  // metres, far ones too.
  if (proyeccion != nullptr) {
    std::vector<lote::Metros> metrosL(llegados.size()), metrosE(llegados.size());
    std::vector<std::uint8_t> pL(llegados.size()), pE(llegados.size());
    ligero->ProyectarVarios(llegados, metrosL, pL);
    entero->ProyectarVarios(llegados, metrosE, pE);
    std::mt19937_64 azar(7);
    std::uniform_real_distribution<double> x(-3e6, 4e6), y(-1e6, 1e7);
    for (std::size_t i = 0; i < llegados.size(); ++i) {
      SCOPED_TRACE(Punto(llegados[i].lambda, llegados[i].phi));
      lote::Metros l, e;
      const bool bl = copia->Proyectar(llegados[i], l), be = entero->Proyectar(llegados[i], e);
      ASSERT_NO_FATAL_FAILURE(Igual(bl, l.x, l.y, be, e.x, e.y));
      ASSERT_NO_FATAL_FAILURE(
          Igual(pL[i] != 0, metrosL[i].x, metrosL[i].y, pE[i] != 0, metrosE[i].x, metrosE[i].y));
      for (const lote::Metros& m : {e, lote::Metros{x(azar), y(azar)}}) {
        PosicionGreenwich dl, de;
        const bool bdl = copia->Desproyectar(m, dl), bde = entero->Desproyectar(m, de);
        ASSERT_NO_FATAL_FAILURE(Igual(bdl, dl.lambda, dl.phi, bde, de.lambda, de.phi));
      }
    }
  }

  // Back to ED50, from the points taken and from the points themselves as
  // if they were in the target datum.
  for (std::size_t i = 0; i < puntos.size(); i += 1 + i % 3) {
    for (const PosicionGreenwich& p : {puntos[i], i < llegados.size() ? llegados[i] : puntos[i]}) {
      SCOPED_TRACE("back " + Punto(p.lambda, p.phi));
      PosicionGreenwich l = p, e = p;
      std::size_t opL = 99, opE = 99;
      const bool bl = copia->Destransformar(l, &opL), be = entero->Destransformar(e, &opE);
      ASSERT_NO_FATAL_FAILURE(Igual(bl, l.lambda, l.phi, be, e.lambda, e.phi));
      EXPECT_EQ(opL, opE);
    }
  }
}

// The rows' routes: the grid to ETRS89 and WGS 84 (the IGN's grid holds
// both) and their Helmert operations, with and without each UTM zone, and
// ED50's own zones, with no datum operation.
INSTANTIATE_TEST_SUITE_P(
    CadaRuta, Nucleos,
    testing::Values(Ruta{"etrs89_utm30", lote::Datum::Etrs89, "EPSG:25830", 1'000'000},
                    Ruta{"etrs89", lote::Datum::Etrs89, nullptr, 300'000},
                    Ruta{"etrs89_utm29", lote::Datum::Etrs89, "EPSG:25829", 100'000},
                    Ruta{"etrs89_utm31", lote::Datum::Etrs89, "EPSG:25831", 100'000},
                    Ruta{"wgs84", lote::Datum::Wgs84, nullptr, 300'000},
                    Ruta{"wgs84_utm29", lote::Datum::Wgs84, "EPSG:32629", 100'000},
                    Ruta{"wgs84_utm30", lote::Datum::Wgs84, "EPSG:32630", 100'000},
                    Ruta{"wgs84_utm31", lote::Datum::Wgs84, "EPSG:32631", 100'000},
                    Ruta{"ed50_utm29", lote::Datum::Ed50, "EPSG:23029", 100'000},
                    Ruta{"ed50_utm30", lote::Datum::Ed50, "EPSG:23030", 100'000},
                    Ruta{"ed50_utm31", lote::Datum::Ed50, "EPSG:23031", 100'000}),
    [](const testing::TestParamInfo<Ruta>& i) { return i.param.nombre; });

}  // namespace
