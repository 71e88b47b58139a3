// The way back, from Greenwich to the Madrid meridian and datum, as rows of
// velorin-lote convert it: round trips by both methods and every
// destination, and each kind of row it refuses.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "conversion/datum.h"
#include "conversion/epsg.h"
#include "lote/lote.h"
#include "lote/proj.h"

namespace {

// The views point into the caller's strings, so the vector passed in must outlive them. Callers
// that pass a temporary, such as Vistas(Campos(e)), use the views within the same full expression
// as ConvertirFila, while the temporary still lives.
std::vector<std::string_view> Vistas(const std::vector<std::string>& textos) {
  return {textos.begin(), textos.end()};
}

// Prints with %.12f, so 40.5 becomes "40.500000000000". Twelve decimals of a degree is about
// 1e-12°, far below the 1e-9° the round trip allows, and 1e-12 m for a grid's metres.
std::string Decimal(double v) {
  char texto[40];
  std::snprintf(texto, sizeof texto, "%.12f", v);
  return texto;
}

// A Greenwich angle that the window can show: its hundredths of a second,
// as sexagesimal text with the hemisphere's letter.
std::string Sexagesimal(const CuentasAngulo& c, bool negativo, char positivo, char negativa) {
  // Only magnitudes are printed, because the sign travels in the hemisphere letter and any of the
  // three counts may be negative. The counts are degrees, minutes and hundredths of a second
  // within the minute, so {3, 41, 1650} west prints "3 41 16.50 W".
  const std::int64_t g = c.grados < 0 ? -c.grados : c.grados;
  const std::int64_t m = c.minutos < 0 ? -c.minutos : c.minutos;
  const std::int64_t s = c.centesimas < 0 ? -c.centesimas : c.centesimas;
  char texto[64];
  // %02lld keeps the hundredths at two digits, so 1605 hundredths print "16.05" and not "16.5".
  std::snprintf(texto, sizeof texto, "%lld %lld %lld.%02lld %c", static_cast<long long>(g),
                static_cast<long long>(m), static_cast<long long>(s / 100),
                static_cast<long long>(s % 100), negativo ? negativa : positivo);
  return texto;
}

// The rows a route reads and writes: window fields on the way out, two
// angles or a grid's metres on the way back.
struct Ruta {
  const char* nombre;
  // The datum of the destination the route converts to.
  lote::Datum datum;
  int epsg;  // the grid; 0: degrees
};

class Vuelta : public testing::TestWithParam<std::tuple<Ruta, lote::Metodo>> {
 protected:
  // Each instance builds its own destination and headers from its (route, method) pair. ida_ keeps
  // the default direction, towards Greenwich, and vuelta_ goes towards Madrid. The way back's
  // header depends on the grid: x and y in metres when there is a projection, lon_greenwich and
  // lat_greenwich otherwise. The third argument tells AnalizarCabecera which of the two it should
  // expect.
  void SetUp() override {
    const Ruta& ruta = std::get<0>(GetParam());
    metodo_ = std::get<1>(GetParam());
    proyeccion_ =
        ruta.epsg != 0 ? lote::BuscarProyeccion("EPSG:" + std::to_string(ruta.epsg)) : nullptr;
    // ED50 in degrees leaves destino_ null, which is how the conversions in this file run when
    // they are given no destination; every other route opens one.
    if (ruta.datum != lote::Datum::Ed50 || proyeccion_ != nullptr)
      destino_ = lote::AbrirDestino(ruta.datum, proyeccion_);
    ida_ = {.metodo = metodo_, .destino = destino_.get()};
    vuelta_ = {.metodo = metodo_, .destino = destino_.get(), .sentido = lote::Sentido::HaciaMadrid};
    cabeceraIda_ = lote::AnalizarCabecera(
        Vistas({"lon_grados", "lon_minutos", "lon_segundos", "lon_centesimas", "este", "lat_grados",
                "lat_minutos", "lat_segundos", "lat_centesimas", "altitud"}));
    angulosIda_ = lote::AnalizarCabecera(Vistas({"lon_madrid", "lat", "altitud"}));
    cabeceraVuelta_ =
        lote::AnalizarCabecera(Vistas({proyeccion_ ? "x" : "lon_greenwich",
                                       proyeccion_ ? "y" : "lat_greenwich", "altitud"}),
                               lote::Sentido::HaciaMadrid, proyeccion_ != nullptr);
  }

  // The ten texts in cabeceraIda_'s order. The box becomes "sí" or "no", and both are among the
  // words the hemisphere column accepts.
  static std::vector<std::string> Campos(const EntradaDatum& e) {
    return {std::to_string(e.lonGrados),     std::to_string(e.lonMinutos),
            std::to_string(e.lonSegundos),   std::to_string(e.lonCentesimas),
            e.alEste ? "sí" : "no",          std::to_string(e.latGrados),
            std::to_string(e.latMinutos),    std::to_string(e.latSegundos),
            std::to_string(e.latCentesimas), std::to_string(e.altitud)};
  }

  // The window's fields, taken out and back: the way back's fields, taken
  // out again by the window's own calculation, give the same hundredths,
  // and its decimal degrees give the point within 1e-9° (or 0.1 mm).
  void IdaYVuelta(const EntradaDatum& e) {
    // A refused row returns quietly, so the random test checks only the points the method and PROJ
    // accept.
    const lote::Resultado ida = lote::ConvertirFila(cabeceraIda_, Vistas(Campos(e)), ida_);
    if (!ida.error.empty()) return;  // outside the method's or PROJ's areas
    std::vector<std::string> leidos;
    if (proyeccion_ != nullptr) {
      // With a grid, the way back reads the metres the way out wrote, at twelve decimals.
      leidos = {Decimal(ida.metros.x), Decimal(ida.metros.y)};
    } else {
      // What the window shows, as a text that gives exactly it.
      leidos = {Sexagesimal(ida.cuentas.lon, ida.cuentas.hemisferio == Hemisferio::Oeste, 'E', 'W'),
                Sexagesimal(ida.cuentas.lat, ida.cuentas.lat.centesimas < 0, 'N', 'S')};
    }
    // The altitude is passed through unchanged as the third column.
    leidos.push_back(std::to_string(e.altitud));
    const lote::Resultado vuelta = lote::ConvertirFila(cabeceraVuelta_, Vistas(leidos), vuelta_);
    // The failing texts are printed so a bad point can be replayed by hand.
    ASSERT_EQ(vuelta.error, "") << leidos[0] << " " << leidos[1];

    const lote::Resultado otraVez =
        lote::ConvertirFila(cabeceraIda_, Vistas(Campos(vuelta.campos)), ida_);
    ASSERT_EQ(otraVez.error, "");
    // The counts are compared as totals in hundredths of a second, so the check does not depend on
    // how the parts are split. For example, 3°41'16.50" gives 1650 + 6000 × (41 + 60 × 3) = 1 327
    // 650.
    if (proyeccion_ == nullptr) {
      EXPECT_EQ(otraVez.cuentas.lon.centesimas +
                    6000 * (otraVez.cuentas.lon.minutos + 60 * otraVez.cuentas.lon.grados),
                ida.cuentas.lon.centesimas +
                    6000 * (ida.cuentas.lon.minutos + 60 * ida.cuentas.lon.grados))
          << leidos[0];
      EXPECT_EQ(otraVez.cuentas.hemisferio, ida.cuentas.hemisferio);
      EXPECT_EQ(otraVez.cuentas.lat.centesimas +
                    6000 * (otraVez.cuentas.lat.minutos + 60 * otraVez.cuentas.lat.grados),
                ida.cuentas.lat.centesimas +
                    6000 * (ida.cuentas.lat.minutos + 60 * ida.cuentas.lat.grados))
          << leidos[1];
    }

    // The way back's exact Madrid angles go out again through the angle header, with no rounding
    // to hundredths. They must land where the texts read in said, within 1e-9°, or within 1e-4 m
    // on a grid.
    const std::vector<std::string> angulos = {
        Decimal(vuelta.madrid.lambda), Decimal(vuelta.madrid.phi), std::to_string(e.altitud)};
    const lote::Resultado exacta = lote::ConvertirFila(angulosIda_, Vistas(angulos), ida_);
    ASSERT_EQ(exacta.error, "");
    if (proyeccion_ != nullptr) {
      EXPECT_NEAR(exacta.metros.x, std::stod(leidos[0]), 1e-4);
      EXPECT_NEAR(exacta.metros.y, std::stod(leidos[1]), 1e-4);
    } else {
      PosicionGreenwich leida{};
      // The text's own value.
      const auto grados = [](const CuentasAngulo& c, bool negativo) {
        const double v = (std::abs(c.grados) * 60 + std::abs(c.minutos)) / 60.0 +
                         std::abs(c.centesimas) / 360000.0;
        return negativo ? -v : v;
      };
      leida = {grados(ida.cuentas.lon, ida.cuentas.hemisferio == Hemisferio::Oeste),
               grados(ida.cuentas.lat, ida.cuentas.lat.centesimas < 0)};
      EXPECT_NEAR(exacta.posicion.lambda, leida.lambda, 1e-9);
      EXPECT_NEAR(exacta.posicion.phi, leida.phi, 1e-9);
    }
  }

  // Set in SetUp from the test parameter.
  lote::Metodo metodo_ = lote::Metodo::Formula;
  const lote::Proyeccion* proyeccion_ = nullptr;
  // Owns the destination that ida_ and vuelta_ point to; it stays null for ED50 in degrees.
  std::unique_ptr<lote::Destino> destino_;
  lote::Conversion ida_, vuelta_;
  lote::Cabecera cabeceraIda_, angulosIda_, cabeceraVuelta_;
};

TEST_P(Vuelta, LosCasosConocidos) {
  struct Caso {
    const char* nota;
    EntradaDatum campos;
  };
  // Each case gets a trace note, so a failure names the row that caused it.
  for (const Caso& c : std::vector<Caso>{
           {"the window's starting values", {0, 0, 0, 0, false, 0, 0, 0, 0, 525}},
           {"the same, the box ticked", {0, 0, 0, 0, true, 0, 0, 0, 0, 525}},
           {"Madrid", {3, 41, 16, 50, false, 40, 24, 30, 0, 525}},
           {"near Greenwich, east", {3, 41, 14, 0, true, 40, 0, 0, 0, 0}},
           {"seconds that carry into the minutes", {0, 0, 49, 39, false, 40, 24, 30, 0, 0}},
           {"on the Madrid meridian", {0, 0, 0, 0, false, 40, 24, 30, 0, 0}},
           {"a thousand metres up", {1, 12, 7, 33, true, 42, 1, 59, 99, 1000}},
       }) {
    SCOPED_TRACE(c.nota);
    IdaYVuelta(c.campos);
  }
  // On Greenwich itself: the way back of 0° puts the point where the way
  // out puts it on 0°, "Oeste".
  const std::vector<std::string> greenwich = {"0", "40.4", "0"};
  // This part runs only without a grid, because the way back's header then reads degrees. The sum
  // of the three counts is zero when the way out, applied to the way back's fields, gives 0° 0'
  // 0.00".
  if (proyeccion_ == nullptr) {
    const lote::Resultado r = lote::ConvertirFila(cabeceraVuelta_, Vistas(greenwich), vuelta_);
    ASSERT_EQ(r.error, "");
    const lote::Resultado ida = lote::ConvertirFila(cabeceraIda_, Vistas(Campos(r.campos)), ida_);
    EXPECT_EQ(ida.cuentas.lon.centesimas + ida.cuentas.lon.minutos + ida.cuentas.lon.grados, 0);
  }
}

TEST_P(Vuelta, FilasAlAzarDeLaPeninsulaYBaleares) {
  // A fixed seed makes every run draw the same 400 rows, so a failure can be reproduced.
  std::mt19937 azar(20261217);
  // Madrid longitudes 5.6° west to 7.9° east, 36° to 43.7° N, 0 to 3000 m.
  std::uniform_int_distribution<std::int64_t> lon(-560 * 3600, 790 * 3600),
      lat(3600 * 3600, 4370 * 3600);
  std::uniform_int_distribution<std::int32_t> alt(0, 3000);
  for (int i = 0; i < 400; ++i) {
    const std::int64_t l = lon(azar), f = lat(azar);
    // Splits the magnitude into window fields. a = 1 327 650 gives 3 degrees, 247 650 % … / 6000 =
    // 41 minutes, 1650 / 100 = 16 seconds and 50 hundredths. A longitude of exactly 0 is drawn as
    // west, because l > 0 is false.
    const std::int64_t a = l < 0 ? -l : l;
    const EntradaDatum e{static_cast<std::int32_t>(a / 360000),
                         static_cast<std::int32_t>(a % 360000 / 6000),
                         static_cast<std::int32_t>(a % 6000 / 100),
                         static_cast<std::int32_t>(a % 100),
                         l > 0,
                         static_cast<std::int32_t>(f / 360000),
                         static_cast<std::int32_t>(f % 360000 / 6000),
                         static_cast<std::int32_t>(f % 6000 / 100),
                         static_cast<std::int32_t>(f % 100),
                         alt(azar)};
    SCOPED_TRACE(i);
    IdaYVuelta(e);
    // An ASSERT inside IdaYVuelta only leaves that function, so the loop checks for the failure
    // itself and stops at the first bad row.
    if (HasFatalFailure()) return;
  }
}

// Six routes times two methods make twelve instances, named for example "etrs89_utm29_epsg" by the
// lambda below.
INSTANTIATE_TEST_SUITE_P(
    CadaDestinoYMetodo, Vuelta,
    testing::Combine(testing::Values(Ruta{"ed50", lote::Datum::Ed50, 0},
                                     Ruta{"etrs89", lote::Datum::Etrs89, 0},
                                     Ruta{"wgs84", lote::Datum::Wgs84, 0},
                                     Ruta{"ed50_utm30", lote::Datum::Ed50, 23030},
                                     Ruta{"etrs89_utm29", lote::Datum::Etrs89, 25829},
                                     Ruta{"wgs84_utm31", lote::Datum::Wgs84, 32631}),
                     testing::Values(lote::Metodo::Formula, lote::Metodo::Epsg)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).nombre) +
             (std::get<1>(info.param) == lote::Metodo::Epsg ? "_epsg" : "_formula");
    });

// Points whose exact way back, rounded to the hundredth, the window would
// take out a hundredth away from them: the neighbouring hundredth comes
// back to them.
TEST(Vuelta, DondeRedondearNoBastaVaLaCentesimaVecina) {
  // There is no altitude column, and the conversion has neither a method nor a destination, so the
  // rows take the ED50 degree route. ConvertirDatum is the window's own calculation. Its texts for
  // the way back's fields must equal the input texts exactly.
  const lote::Cabecera vuelta = lote::AnalizarCabecera(Vistas({"lon_greenwich", "lat_greenwich"}),
                                                       lote::Sentido::HaciaMadrid);
  for (const auto& [lon, lat] :
       std::vector<std::pair<std::string, std::string>>{{"0 47 29.11 W", "43 5 16.62 N"},
                                                        {"7 18 50.42 W", "36 2 15.53 N"},
                                                        {"7 7 23.98 W", "39 17 57.83 N"}}) {
    SCOPED_TRACE(lon + " " + lat);
    const lote::Resultado r =
        lote::ConvertirFila(vuelta, Vistas({lon, lat}), {.sentido = lote::Sentido::HaciaMadrid});
    ASSERT_EQ(r.error, "");
    const SalidaDatum ida = ConvertirDatum(r.campos, ".");
    EXPECT_EQ(ida.lonGrados + " " + ida.lonMinutos + " " + ida.lonSegundos + " W", lon);
    EXPECT_EQ(ida.latGrados + " " + ida.latMinutos + " " + ida.latSegundos + " N", lat);
  }
}

TEST(Vuelta, CadaFilaRechazadaDiceSuRazon) {
  // One header serves every case; only the method changes from row to row.
  const lote::Cabecera c = lote::AnalizarCabecera(Vistas({"lon_greenwich", "lat_greenwich"}),
                                                  lote::Sentido::HaciaMadrid);
  struct Caso {
    std::vector<std::string> fila;
    lote::Metodo metodo;
    std::string error;
  };
  for (const Caso& caso : std::vector<Caso>{
           {{"-3", "-0.5"},
            lote::Metodo::Formula,
            "lat_greenwich: la latitud está al sur del ecuador: el datum de Madrid es de España, "
            "al norte"},
           {{"-3", "91"}, lote::Metodo::Formula, "lat_greenwich: '91' pasa de 90°"},
           {{"x", "40"},
            lote::Metodo::Formula,
            "lon_greenwich: 'x': «x» no es un hemisferio (E, Este, O, Oeste o W)"},
           {{"-70", "40"},
            lote::Metodo::Formula,
            "el punto está fuera del alcance del datum de Madrid (a más de 60° de su meridiano, o "
            "fuera de 0° a 90° N)"},
           {{"-9.14", "38.72"},
            lote::Metodo::Epsg,
            "fuera del área de los polinomios de EPSG (1027 y 1028: la España peninsular), donde "
            "no se extrapolan"},
           // Where the two zones' polynomials overlap, each gives a point in
           // its own zone: which the map meant, nobody can say.
           {{"-3.8005", "41.870330"},
            lote::Metodo::Epsg,
            "en el borde de las zonas de EPSG, donde los dos polinomios lo dan"},
       }) {
    SCOPED_TRACE(caso.fila[0] + " " + caso.fila[1]);
    // There is no destination, so only the method decides between the formula's refusals and the
    // EPSG polynomials' refusals.
    const lote::Conversion conversion{.metodo = caso.metodo, .sentido = lote::Sentido::HaciaMadrid};
    EXPECT_EQ(lote::ConvertirFila(c, Vistas(caso.fila), conversion).error, caso.error);
  }
}

TEST(Vuelta, LaCabeceraDeLaVuelta) {
  // Returns the message AnalizarCabecera throws, or "(aceptada)" when it accepts the header. This
  // lets the accepted case be checked with the same EXPECT_EQ as the refused ones.
  const auto fallo = [](const std::vector<std::string>& nombres, bool proyectada) {
    try {
      lote::AnalizarCabecera(Vistas(nombres), lote::Sentido::HaciaMadrid, proyectada);
    } catch (const lote::ErrorDeUso& e) {
      return std::string(e.what());
    }
    return std::string("(aceptada)");
  };
  EXPECT_EQ(fallo({"id", "lon_madrid", "lat"}, false),
            "con --inversa, la cabecera necesita lon_greenwich y lat_greenwich (encontradas: id, "
            "lon_madrid, lat); las columnas que tiene son las del camino de ida, sin --inversa");
  EXPECT_EQ(fallo({"lon_greenwich", "lat_greenwich"}, true),
            "con --inversa, la cabecera necesita x e y (este y norte en metros, con --proyeccion) "
            "(encontradas: lon_greenwich, lat_greenwich)");
  // An extra column such as id does not stop a projected header from being accepted.
  EXPECT_EQ(fallo({"id", "x", "y"}, true), "(aceptada)");
}

}  // namespace
