/*
 * Tests the coordinate conversion functions against fixed expected texts. Inputs are whole-number
 * fields in Madrid-meridian order, and outputs are compared as "degrees|minutes|seconds" strings
 * plus a hemisphere. The tests cover the full datum conversion, the meridian-only shift, the split
 * of integer counts into sexagesimal parts, and the rounding rule. They also cover EPSG zone
 * choice and displacement, the affine forms, field integer parsing, and number text. Most tests
 * are tables run in a loop, with SCOPED_TRACE naming the failing case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "conversion/datum.h"
#include "conversion/epsg.h"
#include "conversion/meridiano.h"
#include "conversion/numeros.h"
#include "conversion/sexagesimal.h"

namespace {

// The extremes of a 32-bit field, used to check that results stay defined over every value an
// input field can hold.
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();

// Results are written as "degrees|minutes|seconds", as the windows show them.
struct Resultado {
  std::string longitud;
  Hemisferio hemisferio;
  std::string latitud;
};

// Joins the three parts so one comparison checks them all, e.g. "3", "41", "13.84" gives
// "3|41|13.84".
std::string Unir(const std::string& g, const std::string& m, const std::string& s) {
  return g + "|" + m + "|" + s;
}

// Runs ConvertirDatum with the given decimal separator and packs longitude and latitude as joined
// texts, passing the hemisphere through unchanged.
Resultado Datum(const EntradaDatum& e, std::string_view separador = ".") {
  const SalidaDatum s = ConvertirDatum(e, separador);
  return {Unir(s.lonGrados, s.lonMinutos, s.lonSegundos), s.hemisferio,
          Unir(s.latGrados, s.latMinutos, s.latSegundos)};
}

// A point in the order of the record and of the window's fields: longitude
// (degrees, minutes, seconds, hundredths, east of Madrid), then latitude
// (degrees, minutes, seconds, hundredths) and altitude.
EntradaDatum Punto(int lg, int lm, int ls, int lc, bool alEste, int fg, int fm, int fs, int fc,
                   int altitud) {
  // Brace initialisation, so the argument order must match EntradaDatum's member order exactly.
  return {lg, lm, ls, lc, alEste, fg, fm, fs, fc, altitud};
}

struct CasoDatum {
  const char* nombre;
  EntradaDatum entrada;
  Resultado esperado;
};

TEST(ConvertirDatum, CasosConocidos) {
  const CasoDatum casos[] = {
      {"valores de inicio",
       Punto(0, 0, 0, 0, false, 0, 0, 0, 0, 525),
       {"3|41|13.84", Hemisferio::Oeste, "0|0|8.42"}},
      {"valores de inicio con la casilla marcada: lambda es cero igual",
       Punto(0, 0, 0, 0, true, 0, 0, 0, 0, 525),
       {"3|41|13.84", Hemisferio::Oeste, "0|0|8.42"}},
      {"altitud vaciada",
       Punto(0, 0, 0, 0, false, 0, 0, 0, 0, 0),
       {"3|41|13.84", Hemisferio::Oeste, "0|0|8.44"}},
      {"meridiano de Madrid en Madrid",
       Punto(3, 41, 16, 50, false, 40, 24, 30, 0, 525),
       {"7|22|27.1", Hemisferio::Oeste, "40|24|34.63"}},
      {"al este de Greenwich",
       Punto(3, 41, 14, 0, true, 40, 0, 0, 0, 0),
       {"0|0|3.35", Hemisferio::Este, "40|0|4.42"}},
      // 59.995 seconds must round into the minutes, never print as 60.
      {"los segundos se llevan al minuto",
       Punto(0, 0, 49, 39, false, 40, 24, 30, 0, 0),
       {"3|42|0", Hemisferio::Oeste, "40|24|34.51"}},
      {"latitud negativa por una altitud enorme",
       Punto(0, 0, 0, 0, false, 0, 0, 0, 0, 300000),
       {"3|41|17.11", Hemisferio::Oeste, "0|0|-3.74"}},
      // These two depend on the last bit of the arithmetic: any reordering,
      // fused multiply-add or excess precision moves them.
      {"lambdaG exactamente cero es Oeste",
       Punto(3, 41, 9, 6, true, 59, 57, 35, 80, 60),
       {"0|0|0", Hemisferio::Oeste, "59|57|38.27"}},
      {"lambdaG un ulp sobre cero es Este",
       Punto(3, 41, 9, 12, true, 59, 12, 33, 10, 60),
       {"0|0|0", Hemisferio::Este, "59|12|35.65"}},
      {"al oeste, todo al maximo tecleable",
       Punto(59, 59, 59, 99, false, 59, 59, 59, 99, 0),
       {"63|41|8.82", Hemisferio::Oeste, "60|0|4.8"}},
  };
  // EXPECT rather than ASSERT, so a bad case reports all three parts and the loop still checks the
  // remaining cases.
  for (const CasoDatum& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const Resultado r = Datum(caso.entrada);
    EXPECT_EQ(r.longitud, caso.esperado.longitud);
    EXPECT_EQ(r.hemisferio, caso.esperado.hemisferio);
    EXPECT_EQ(r.latitud, caso.esperado.latitud);
  }
}

// Only the seconds carry a separator, as the expected texts show: the degrees and minutes stay
// plain integers whichever separator is given.
TEST(ConvertirDatum, UsaElSeparadorDado) {
  const EntradaDatum madrid = Punto(3, 41, 16, 50, false, 40, 24, 30, 0, 525);
  EXPECT_EQ(Datum(madrid, ",").latitud, "40|24|34,63");
  EXPECT_EQ(Datum(madrid, ",").longitud, "7|22|27,1");
  // Some locales' separator is more than one byte of UTF-8 (U+066B here).
  EXPECT_EQ(Datum(madrid, "\u066B").latitud, "40|24|34\u066B63");
}

// The exact digits are not pinned here; the test checks the hemisphere, the sign and that no
// exponent notation ever appears.
TEST(ConvertirDatum, DefinidoParaCualquierEntero32) {
  // Degrees near the 32-bit limit give counts near 8e14: they must still be
  // exact integers and never fail.
  const Resultado maximo =
      Datum(Punto(Max32, Max32, Max32, Max32, true, Max32, Max32, Max32, Max32, Max32));
  EXPECT_EQ(maximo.hemisferio, Hemisferio::Este);
  const Resultado minimo =
      Datum(Punto(Min32, Min32, Min32, Min32, true, Min32, Min32, Min32, Min32, Min32));
  EXPECT_EQ(minimo.hemisferio, Hemisferio::Oeste);
  // With every field at the minimum, the latitude comes out negative, so its text must start with
  // a minus sign.
  EXPECT_EQ(minimo.latitud.front(), '-');
  for (const Resultado& r : {maximo, minimo}) {
    EXPECT_EQ(r.longitud.find('e'), std::string::npos) << r.longitud;
    EXPECT_EQ(r.latitud.find('e'), std::string::npos) << r.latitud;
  }
}

struct CasoMeridiano {
  const char* nombre;
  EntradaMeridiano entrada;
  const char* longitud;
  Hemisferio hemisferio;
};

// The cases show a fixed shift of 3°41'16". With the box unticked it is added: 3°41'17" + 3°41'16"
// = 7°22'33" W. With it ticked it is subtracted, so 3°41'17" leaves 1" E. Also 0°19'44" + 3°41'16"
// carries to 4°1'0".
TEST(ConvertirMeridiano, CasosConocidos) {
  const CasoMeridiano casos[] = {
      {"valores de inicio", {0, 0, 0, false}, "3|41|16", Hemisferio::Oeste},
      {"en Greenwich exactamente es Oeste", {3, 41, 16, true}, "0|0|0", Hemisferio::Oeste},
      {"un segundo al este de Greenwich", {3, 41, 17, true}, "0|0|1", Hemisferio::Este},
      {"sin la casilla", {3, 41, 17, false}, "7|22|33", Hemisferio::Oeste},
      {"cuarenta y cuatro segundos llevan al grado",
       {0, 19, 44, false},
       "4|1|0",
       Hemisferio::Oeste},
      {"lo mas al oeste tecleable", {59, 59, 59, false}, "63|41|15", Hemisferio::Oeste},
      {"lo mas al este tecleable", {59, 59, 59, true}, "56|18|43", Hemisferio::Este},
      {"un negativo pegado se usa tal cual", {-5, 0, 0, false}, "1|18|44", Hemisferio::Este},
      // Would overflow 32-bit arithmetic.
      {"maximo de 32 bits al oeste",
       {Max32, Max32, Max32, false},
       "2183871568|2|23",
       Hemisferio::Oeste},
      {"minimo de 32 bits al este",
       {Min32, Min32, Min32, true},
       "2183871569|3|24",
       Hemisferio::Oeste},
  };
  for (const CasoMeridiano& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const SalidaMeridiano s = ConvertirMeridiano(caso.entrada, ",");
    EXPECT_EQ(Unir(s.grados, s.minutos, s.segundos), caso.longitud);
    EXPECT_EQ(s.hemisferio, caso.hemisferio);
  }
}

// The count is in units of 1/n of a second. For example, 3600·100 + 59·6000 + 5999 hundredths is
// 1°59'59.99". For n = 1, 13276 s = 3·3600 + 41·60 + 16 gives 3|41|16.
TEST(Descomponer, ParteCuentasEnterasSinLlegarNuncaA60) {
  const struct {
    const char* nombre;
    std::int64_t cuenta, n;
    PartesSexagesimales partes;
  } casos[] = {
      {"justo antes de un grado", 3600 * 100 + 59 * 6000 + 5999, 100, {1, 59, 59.99}},
      {"60 minutos son un grado", 3600 * 100 + 60 * 6000, 100, {2, 0, 0.0}},
      {"el meridiano de Madrid en segundos", 13276, 1, {3, 41, 16.0}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const PartesSexagesimales p = Descomponer(caso.cuenta, caso.n);
    EXPECT_EQ(p.grados, caso.partes.grados);
    EXPECT_EQ(p.minutos, caso.partes.minutos);
    EXPECT_EQ(p.segundos, caso.partes.segundos);
  }
}

// The rounding of every count is nearbyint's, ties to even included, over
// the whole range it is used in.
TEST(RedondearAlEntero, EsElDeNearbyint) {
  // The fixed values cover ties that go to even (0.5 → 0, 2.5 → 2) and 2^52 − 0.5, the largest
  // half-integer below 2^52. They also include the largest double below 0.5, which adding 0.5 then
  // flooring would wrongly round to 1.
  std::vector<double> valores = {0.0,
                                 0.25,
                                 0.5,
                                 1.5,
                                 2.5,
                                 1e15 + 0.5,
                                 4503599627370495.5,
                                 4503599627370495.0,
                                 0.49999999999999994};
  std::mt19937_64 azar(52);
  for (int i = 0; i < 200000; ++i) {
    // A random 52-bit integer is scaled down by 2^0 to 2^−52, giving values from tiny fractions up
    // to just under 2^52 at every exponent. Each value is followed by the half-integer tie at its
    // integer part.
    const double v = std::ldexp(static_cast<double>(azar() >> 12), -static_cast<int>(azar() % 53));
    valores.push_back(v);
    valores.push_back(std::floor(v) + 0.5);  // a tie
  }
  for (double v : valores)
    ASSERT_EQ(RedondearAlEntero(v), std::nearbyint(v)) << std::hexfloat << v;
}

// EPSG's own worked example for method 9617 (Guidance Note 7-2), north zone:
// 42° 38' 52.77" N, 3° 39' 34.57" E of Madrid, h = 0, gives 42° 38' 56.82" N,
// 0° 01' 35.97" W on ED50.
TEST(Epsg, ElEjemploDeEpsg) {
  // Componer turns the record fields into a Madrid-based position. ZonaEpsg then picks the
  // polynomial whose area holds it, or null when no area does.
  const PosicionMadrid madrid = Componer(Punto(3, 39, 34, 57, true, 42, 38, 52, 77, 0));
  const PolinomioEpsg* zona = ZonaEpsg(madrid);
  ASSERT_NE(zona, nullptr);
  EXPECT_EQ(zona->codigo, 1027);
  // TextosDatum writes the Greenwich position in the same degrees, minutes and seconds texts that
  // ConvertirDatum returns.
  const SalidaDatum s = TextosDatum(DesplazarEpsg(*zona, madrid), ".");
  EXPECT_EQ(Unir(s.latGrados, s.latMinutos, s.latSegundos), "42|38|56.82");
  EXPECT_EQ(Unir(s.lonGrados, s.lonMinutos, s.lonSegundos), "0|1|35.97");
  EXPECT_EQ(s.hemisferio, Hemisferio::Oeste);
}

TEST(Epsg, LaZonaYElAreaDeCadaOperacion) {
  const struct {
    const char* nombre;
    double lonGreenwich, lat;
    int codigo;  // 0: outside both areas
  } casos[] = {
      {"Madrid", -3.7, 40.4, 1028},
      {"Barcelona", 2.17, 41.39, 1027},
      {"Valencia, al sur de 40° al este de 0°", 0.25, 39.47, 1028},
      {"Castellón, al norte de 40° al este de 0°", 0.05, 40.1, 1027},
      {"León, al norte de 41° 58' al oeste de 4° W", -5.57, 42.6, 1027},
      {"Zamora, al sur de 41° 58'", -5.75, 41.5, 1028},
      {"Lisboa, fuera del área del suroeste", -9.14, 38.72, 0},
      {"Mallorca, al este del área del nordeste", 3.5, 39.7, 0},
      {"Francia, al norte de las dos", 1.0, 44.5, 0},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // Adding 3.687375° (3°41'14.55") turns the Greenwich longitude into the Madrid-based one, with
    // altitude 0. A null zone is recorded as code 0 to match the table.
    const PolinomioEpsg* zona = ZonaEpsg({caso.lonGreenwich + 3.687375, caso.lat, 0});
    EXPECT_EQ(zona != nullptr ? zona->codigo : 0, caso.codigo);
  }
}

// The affine forms give what the formulas give, to well under 1e-12 degrees.
TEST(FormaAfin, DaLoQueLaFormula) {
  // Evaluates an affine form: index 0 is the constant, and indices 1, 2 and 3 multiply lambda, phi
  // and h.
  auto aplicar = [](const FormaAfin& f, const PosicionMadrid& p) {
    return PosicionGreenwich{f.lon[0] + f.lon[1] * p.lambda + f.lon[2] * p.phi + f.lon[3] * p.h,
                             f.lat[0] + f.lat[1] * p.lambda + f.lat[2] * p.phi + f.lat[3] * p.h};
  };
  for (const PosicionMadrid& p :
       {PosicionMadrid{-5.8, 36, 0}, PosicionMadrid{0, 40.4, 525}, PosicionMadrid{7.2, 44, 3000}}) {
    // The three points span south-west, central Madrid at 525 m, and north-east at 3000 m, so the
    // altitude coefficient is exercised too.
    const PosicionGreenwich formula = DesplazarDatum(p), afin = aplicar(FormaAfinDatum(), p);
    EXPECT_NEAR(afin.lambda, formula.lambda, 1e-12);
    EXPECT_NEAR(afin.phi, formula.phi, 1e-12);
    // Epsg1027's polynomial is compared with its affine form at the same points, including ones
    // outside its area.
    const PosicionGreenwich epsg = DesplazarEpsg(Epsg1027, p),
                            epsgAfin = aplicar(FormaAfinEpsg(Epsg1027), p);
    EXPECT_NEAR(epsgAfin.lambda, epsg.lambda, 1e-12);
    EXPECT_NEAR(epsgAfin.phi, epsg.phi, 1e-12);
  }
}

TEST(Hemisferio, Texto) {
  EXPECT_EQ(Texto(Hemisferio::Este), "Este");
  EXPECT_EQ(Texto(Hemisferio::Oeste), "Oeste");
}

// The accepted forms are decimal with an optional sign, leading spaces and any number of leading
// zeros. Hexadecimal is also accepted after "$", "x", "X", "0x" or "0X", up to eight digits read
// as 32-bit two's complement, so $FFFFFFFF is −1 and $80000000 is the minimum.
TEST(EnteroDeCampo, FormasAceptadas) {
  const struct {
    const char* texto;
    std::int32_t valor;
  } casos[] = {
      {"0", 0},
      {"00", 0},
      {"59", 59},
      {"525", 525},
      {"+7", 7},
      {"-5", -5},
      {"-0", 0},
      {"   42", 42},
      {"000000000000000000017", 17},
      {"2147483647", Max32},
      {"-2147483648", Min32},
      {"$1F", 31},
      {"x1f", 31},
      {"X1F", 31},
      {"0x10", 16},
      {"0X10", 16},
      {" $A", 10},
      {"$7FFFFFFF", Max32},
      {"$FFFFFFFF", -1},
      {"$80000000", Min32},
      {"$00000001", 1},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.texto);
    EXPECT_EQ(EnteroDeCampo(caso.texto), caso.valor);
  }
}

// Each text must throw ErrorConversion whose message quotes the text unchanged. If no exception is
// thrown, ADD_FAILURE marks the case as wrongly accepted.
TEST(EnteroDeCampo, FormasRechazadasConElMensajeDelTexto) {
  const char* casos[] = {
      "",
      " ",
      "xx",
      "1 ",
      "1a",
      "+",
      "-",
      "+-1",
      "--1",
      "- 1",
      "\t1",
      "1.5",
      "1,5",
      "2147483648",
      "-2147483649",
      "99999999999999999999",
      "$",
      "0x",
      "$G",
      "$-1",
      "-$1",
      "+0x1",
      "$100000000",  // nine hexadecimal digits
      "$000000001",  // nine as written, although the value fits
      "\xC2\xA0"
      "1",         // a no-break space is not a space here
      "\xD9\xA1",  // ARABIC-INDIC DIGIT ONE
  };
  for (const char* texto : casos) {
    SCOPED_TRACE(texto);
    try {
      EnteroDeCampo(texto);
      ADD_FAILURE() << "aceptado";
    } catch (const ErrorConversion& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(texto) + "' is not a valid integer value");
    }
  }
}

// The seconds are written from their count of hundredths; the text must be
// the number text of the same value, for every count a result can hold.
TEST(TextoCentesimas, EsElTextoNumeroDelMismoValor) {
  // ±600000 hundredths is ±6000 seconds, checked for three separators: one byte, another byte, and
  // a two-byte UTF-8 one. That is about 3.6 million comparisons, and ASSERT stops at the first
  // mismatch.
  for (const std::string_view separador : {".", ",", "\u066B"}) {
    for (std::int64_t k = -600000; k <= 600000; ++k) {
      ASSERT_EQ(TextoCentesimas(k, separador), TextoNumero(static_cast<double>(k) / 100, separador))
          << k;
    }
  }
}

// Numbers are written with at most fifteen significant digits, with no trailing zeros and no
// exponent, and −0 prints as "0". For example, 123456789012345678 keeps 15 digits,
// 123456789012346, and the remaining places are filled with zeros.
TEST(TextoNumero, QuinceCifrasComoMaximoSiempreEnComaFija) {
  const struct {
    double valor;
    const char* texto;
  } casos[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {3.0, "3"},
      {-3.0, "-3"},
      {13.84, "13,84"},
      {2710 / 100.0, "27,1"},
      {0.01, "0,01"},
      {-3.74, "-3,74"},
      {59.99, "59,99"},
      {0.1 + 0.2, "0,3"},  // 0.30000000000000004 has 17 significant digits
      {1.0 / 3.0, "0,333333333333333"},
      {2.0 / 3.0, "0,666666666666667"},
      {2183923030.0, "2183923030"},
      {1e15, "1000000000000000"},
      {123456789012345678.0, "123456789012346000"},
      {1e-7, "0,0000001"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.texto);
    EXPECT_EQ(TextoNumero(caso.valor, ","), caso.texto);
  }
  // The same value under the other two separators, the last being several bytes long.
  EXPECT_EQ(TextoNumero(13.84, "."), "13.84");
  EXPECT_EQ(TextoNumero(13.84, "\u066B"), "13\u066B84");
}

}  // namespace
