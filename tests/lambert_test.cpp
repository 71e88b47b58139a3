// Rows in EPSG:2062's metres, the Madrid datum's Lambert grid, as
// velorin-lote converts them, and the way back to those metres: the
// observatory of Madrid, round trips by every route and both methods to
// the millimetre, and each row refused.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "lote/lote.h"
#include "lote/proj.h"

namespace {

// The views borrow the caller's strings, which must stay alive while ConvertirFila reads them.
std::vector<std::string_view> Vistas(const std::vector<std::string>& textos) {
  return {textos.begin(), textos.end()};
}

// The default is twelve decimals; callers ask for fifteen or seventeen when a printed double must
// give the same point back.
std::string Decimal(double v, int decimales = 12) {
  char texto[40];
  std::snprintf(texto, sizeof texto, "%.*f", decimales, v);
  return texto;
}

class Lambert : public testing::Test {
 protected:
  // One Lambert serves the whole suite. It is released from its unique_ptr into the static and
  // deleted in TearDownTestSuite, and the tests only lend it through Conversion::lambert.
  static void SetUpTestSuite() { lambert_ = lote::AbrirLambert().release(); }
  static void TearDownTestSuite() { delete lambert_; }

  // Builds the x_lambert, y_lambert, altitud header on each call. The altitude defaults to "0".
  static lote::Resultado Fila(const lote::Conversion& c, const std::string& x, const std::string& y,
                              const std::string& h = "0") {
    const lote::Cabecera cabecera =
        lote::AnalizarCabecera(Vistas({"x_lambert", "y_lambert", "altitud"}));
    const std::vector<std::string> campos = {x, y, h};
    return lote::ConvertirFila(cabecera, Vistas(campos), c);
  }

  static inline const lote::Lambert* lambert_ = nullptr;
};

TEST_F(Lambert, ElMeridianoDeMadridEsElSeiscientosMil) {
  // The projection's own origin, 40° N on the Madrid meridian, and the
  // observatory itself: the easting is 600 000 to the millimetre, and no
  // meridian is added or taken away on the way.
  for (const double lat : {40.0, 40.408333333333333}) {
    SCOPED_TRACE(lat);
    lote::Metros xy;
    // DesdeMadrid and AMadrid must undo each other at the origin and at the observatory, to
    // 1e-12°.
    ASSERT_EQ(lambert_->DesdeMadrid({.lambda = 0, .phi = lat, .h = 0}, xy),
              lote::Lambert::Fallo::Ninguno);
    EXPECT_NEAR(xy.x, 600000, 1e-6);
    PosicionMadrid m;
    ASSERT_EQ(lambert_->AMadrid(xy, m), lote::Lambert::Fallo::Ninguno);
    EXPECT_NEAR(m.lambda, 0, 1e-12);
    EXPECT_NEAR(m.phi, lat, 1e-12);
  }
  lote::Metros origen;
  ASSERT_EQ(lambert_->DesdeMadrid({.lambda = 0, .phi = 40, .h = 0}, origen),
            lote::Lambert::Fallo::Ninguno);
  // At 40° on the Madrid meridian, the northing is also 600 000.
  EXPECT_NEAR(origen.y, 600000, 1e-6);
}

TEST_F(Lambert, LaFilaEsLaDeSusAngulosDeMadrid) {
  // A row in metres gives what the same point's lon_madrid and lat give,
  // and writes them too.
  const lote::Conversion ida{.lambert = lambert_};
  const lote::Resultado r = Fila(ida, "512345.678", "701234.5", "850");
  ASSERT_EQ(r.error, "");
  const lote::Cabecera angulos = lote::AnalizarCabecera(Vistas({"lon_madrid", "lat", "altitud"}));
  // Seventeen decimals keep the angles close enough to the doubles that the two rows agree to
  // 1e-12°.
  const std::vector<std::string> campos = {Decimal(r.madrid.lambda, 17), Decimal(r.madrid.phi, 17),
                                           "850"};
  const lote::Resultado a = lote::ConvertirFila(angulos, Vistas(campos), ida);
  ASSERT_EQ(a.error, "");
  EXPECT_NEAR(r.posicion.lambda, a.posicion.lambda, 1e-12);
  EXPECT_NEAR(r.posicion.phi, a.posicion.phi, 1e-12);
  EXPECT_EQ(r.madrid.h, 850);
  std::string salida;
  // The written row starts with a separator and then the Madrid angles at nine decimals.
  lote::EscribirResultado(salida, r, ',', ".", false, true);
  EXPECT_TRUE(
      salida.starts_with("," + Decimal(r.madrid.lambda, 9) + "," + Decimal(r.madrid.phi, 9) + ","))
      << salida;
}

TEST_F(Lambert, IdaYVueltaAlMilimetroPorCadaRutaYMetodo) {
  struct Ruta {
    lote::Datum datum;
    int epsg;
  };
  // A fixed seed draws the same 200 points for every route and method.
  std::mt19937_64 azar(20261217);
  // Across the mainland, well inside both EPSG zones' union.
  std::uniform_real_distribution<double> este(300000, 1000000), norte(250000, 950000);
  for (const lote::Metodo metodo : {lote::Metodo::Formula, lote::Metodo::Epsg}) {
    // The routes cover both ED50 and ETRS89 in degrees, and the UTM 30 grids of WGS84 and ETRS89.
    for (const Ruta ruta : {Ruta{lote::Datum::Ed50, 0}, Ruta{lote::Datum::Etrs89, 0},
                            Ruta{lote::Datum::Wgs84, 32630}, Ruta{lote::Datum::Etrs89, 25830}}) {
      const lote::Proyeccion* proyeccion =
          ruta.epsg != 0 ? lote::BuscarProyeccion("EPSG:" + std::to_string(ruta.epsg)) : nullptr;
      std::unique_ptr<lote::Destino> destino;
      // As in the other tests, ED50 in degrees has no destination.
      if (ruta.datum != lote::Datum::Ed50 || proyeccion != nullptr)
        destino = lote::AbrirDestino(ruta.datum, proyeccion);
      const lote::Conversion ida{.metodo = metodo, .destino = destino.get(), .lambert = lambert_};
      const lote::Conversion vuelta{.metodo = metodo,
                                    .destino = destino.get(),
                                    .sentido = lote::Sentido::HaciaMadrid,
                                    .lambert = lambert_};
      const lote::Cabecera cabecera =
          lote::AnalizarCabecera(Vistas({proyeccion ? "x" : "lon_greenwich",
                                         proyeccion ? "y" : "lat_greenwich", "altitud"}),
                                 lote::Sentido::HaciaMadrid, proyeccion != nullptr);
      int hechas = 0;
      for (int i = 0; i < 200; ++i) {
        const double x = este(azar), y = norte(azar);
        const lote::Resultado r = Fila(ida, Decimal(x), Decimal(y), "300");
        if (!r.error.empty()) continue;  // outside an EPSG zone, or the area
        // The way out's result becomes the way back's input: metres at twelve decimals, or degrees
        // at fifteen.
        const std::vector<std::string> campos =
            proyeccion ? std::vector<std::string>{Decimal(r.metros.x), Decimal(r.metros.y), "300"}
                       : std::vector<std::string>{Decimal(r.posicion.lambda, 15),
                                                  Decimal(r.posicion.phi, 15), "300"};
        const lote::Resultado v = lote::ConvertirFila(cabecera, Vistas(campos), vuelta);
        ASSERT_EQ(v.error, "") << x << " " << y;
        // The way back has written Lambert metres, and they must come within a millimetre of the
        // drawn point.
        ASSERT_TRUE(v.lambert.has_value());
        EXPECT_NEAR(v.lambert->x, x, 1e-3);
        EXPECT_NEAR(v.lambert->y, y, 1e-3);
        ++hechas;
      }
      // At least half of the draws must be accepted, so rows skipped as out of range cannot leave
      // the test checking almost nothing.
      EXPECT_GT(hechas, 100);
    }
  }
}

TEST_F(Lambert, CadaFilaQueNoSeLeeDiceSuColumna) {
  const lote::Conversion ida{.lambert = lambert_};
  const struct {
    const char* x;
    const char* y;
    const char* error;
  } casos[] = {
      {"seiscientos", "600000", "x_lambert: 'seiscientos' no es un número"},
      {"600000", "", "y_lambert: '' no es un número"},
      {"600000", "-2000000",
       "x_lambert, y_lambert: '600000', '-2000000' está fuera del área de EPSG:2062 (la España "
       "peninsular)"},
      {"3000000", "600000",
       "x_lambert, y_lambert: '3000000', '600000' está fuera del área de EPSG:2062 (la España "
       "peninsular)"},
  };
  // The error must name the column that could not be read. Points outside the area name both
  // columns and quote both values.
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.error);
    EXPECT_EQ(Fila(ida, caso.x, caso.y).error, caso.error);
  }
  // The way back writes no metres for a point outside the area (Menorca,
  // east of its bounds), and is no error for it.
  const lote::Conversion vuelta{.sentido = lote::Sentido::HaciaMadrid, .lambert = lambert_};
  const lote::Cabecera cabecera = lote::AnalizarCabecera(Vistas({"lon_greenwich", "lat_greenwich"}),
                                                         lote::Sentido::HaciaMadrid);
  const lote::Resultado mahon = lote::ConvertirFila(cabecera, Vistas({"4.27", "39.89"}), vuelta);
  EXPECT_EQ(mahon.error, "");
  EXPECT_FALSE(mahon.lambert.has_value());
  std::string salida;
  lote::EscribirResultadoInverso(salida, mahon, ',', ".", false, true);
  // The three trailing empty fields are where the metres and their companion column would go.
  EXPECT_TRUE(salida.ends_with(",,,")) << salida;
}

TEST(CabeceraLambert, UnaFormaYSoloUna) {
  // Names are matched without regard to case or surrounding blanks, and an extra id column is
  // allowed.
  EXPECT_EQ(lote::AnalizarCabecera(Vistas({"id", "X_Lambert", " y_lambert "})).forma,
            lote::Forma::Lambert);
  // A header holding both forms, or one that is half of each, is refused with ErrorDeUso.
  for (const std::vector<std::string>& nombres :
       {std::vector<std::string>{"x_lambert", "y_lambert", "lon_madrid", "lat"},
        std::vector<std::string>{"x_lambert", "lat"}}) {
    EXPECT_THROW(lote::AnalizarCabecera(Vistas(nombres)), lote::ErrorDeUso);
  }
}

}  // namespace
