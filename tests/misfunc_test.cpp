// The shared helpers and input rules, on a real edit field of whatever back
// end the build has.

#include "misfunc/misfunc.h"

#include <gtest/gtest.h>

#include <string>

#include "conversion/numeros.h"
#include "tests/conducir.h"

namespace {

TEST(Misfunc, SoloDigitos) {
  const struct {
    const char* texto;
    bool esperado;
  } casos[] = {
      {"", false},
      {"0", true},
      {"7", true},
      {"59", true},
      {"5a", false},
      {"a5", false},
      {" 5", false},
      {"-5", false},
      {"\xD9\xA3", false},      // ARABIC-INDIC DIGIT THREE
      {"\xEF\xBC\x95", false},  // FULLWIDTH DIGIT FIVE
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.texto);
    EXPECT_EQ(SoloDigitos(caso.texto), caso.esperado);
  }
}

// EstaVacio is true only for the zero-length string, so a lone space or "0" counts as content.
// Elegir returns its second argument when the condition is true and its third otherwise, for ints
// and bools alike.
TEST(Misfunc, EstaVacioYElegir) {
  EXPECT_TRUE(EstaVacio(""));
  EXPECT_FALSE(EstaVacio(" "));
  EXPECT_FALSE(EstaVacio("0"));
  EXPECT_EQ(Elegir(true, 1, -1), 1);
  EXPECT_EQ(Elegir(false, 1, -1), -1);
  EXPECT_FALSE(Elegir(true, false, true));
  EXPECT_TRUE(Elegir(false, false, true));
}

// Each test gets a fresh edit field with no owner and the text "12". Tests that need other text
// set it before calling the rule.
class Reglas : public testing::Test {
 protected:
  Reglas() : campo(nullptr, {.Text = "12"}) {}
  // A selection exists only when the start and end reported by conducir::Seleccion differ. An
  // empty selection at the caret gives false.
  bool Seleccionado() {
    const auto [desde, hasta] = conducir::Seleccion(campo);
    return desde != hasta;
  }
  TEdit campo;
};

// FiltrarTecla takes the key by reference and sets it to 0 to swallow it. With "12" in the field,
// only a digit and backspace (8) survive; control keys such as Ctrl+V (22), non-ASCII digits and
// keys beyond the basic plane are dropped.
TEST_F(Reglas, ElFiltroSoloDejaPasarDigitosYRetroceso) {
  const struct {
    const char* nombre;
    char32_t tecla;
    char32_t queda;
  } casos[] = {
      {"digito", U'5', U'5'},
      {"retroceso", 8, 8},
      {"letra", U'a', 0},
      {"menos", U'-', 0},
      {"espacio", U' ', 0},
      {"punto", U'.', 0},
      {"Ctrl+V", 22, 0},
      {"Ctrl+C", 3, 0},
      {"intro", 13, 0},
      {"letra acentuada", U'ñ', 0},
      {"digito arabe", U'\u0663', 0},
      {"fuera del plano basico", U'\U0001D7D8', 0},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // The key is copied because FiltrarTecla rewrites it in place and the case table is const.
    char32_t tecla = caso.tecla;
    FiltrarTecla(campo, tecla);
    EXPECT_EQ(tecla, caso.queda);
  }
}

// On an empty field every key, even a letter or backspace, is turned into '0' rather than
// filtered.
TEST_F(Reglas, EnUnCampoVacioCualquierTeclaEsUnCero) {
  campo.SetText("");
  for (char32_t tecla : {U'a', U'5', char32_t{8}}) {
    FiltrarTecla(campo, tecla);
    EXPECT_EQ(tecla, U'0');
  }
}

// ReglaSexagesimal keeps 0–59 and negatives, fills empty text with "0", and replaces values of 60
// or more with a selected "00". The selection is reset to 0,0 before each call, so a selection
// seen afterwards can only come from the rule.
TEST_F(Reglas, LaReglaSexagesimal) {
  const struct {
    const char* texto;
    const char* queda;
    bool seleccionado;
  } casos[] = {
      {"", "0", false},    {"0", "0", false},   {"59", "59", false},
      {"60", "00", true},  {"75", "00", true},  {"99", "00", true},
      {"-5", "-5", false}, {"$3C", "00", true},  // 60 in hexadecimal is still 60
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.texto);
    campo.SetText(caso.texto);
    conducir::Seleccionar(campo, 0, 0);
    ReglaSexagesimal(campo);
    EXPECT_EQ(campo.Text(), caso.queda);
    EXPECT_EQ(Seleccionado(), caso.seleccionado);
  }
}

// Non-integer text makes ReglaSexagesimal throw ErrorConversion and leaves the field untouched,
// while ReglaLibre leaves it as it is without throwing.
TEST_F(Reglas, UnTextoQueNoEsEnteroFallaYSeQueda) {
  campo.SetText("xx");
  EXPECT_THROW(ReglaSexagesimal(campo), ErrorConversion);
  EXPECT_EQ(campo.Text(), "xx");
  ReglaLibre(campo);
  EXPECT_EQ(campo.Text(), "xx");
}

// 99999999999 is beyond the 32-bit range, yet ReglaLibre keeps it, because its only change is "0"
// in an empty field.
TEST_F(Reglas, LaReglaLibreSoloRellenaElVacio) {
  campo.SetText("");
  ReglaLibre(campo);
  EXPECT_EQ(campo.Text(), "0");
  campo.SetText("99999999999");
  ReglaLibre(campo);
  EXPECT_EQ(campo.Text(), "99999999999");
}

// The label starts as "Oeste", so the first call has to change both the caption and the colour.
// Este shows in red and Oeste in blue.
TEST(Misfunc, MostrarHemisferio) {
  TLabel etiqueta(nullptr, {.Caption = "Oeste"});
  MostrarHemisferio(etiqueta, Hemisferio::Este);
  EXPECT_EQ(etiqueta.Caption(), "Este");
  EXPECT_EQ(etiqueta.Font().Color, clRed);
  MostrarHemisferio(etiqueta, Hemisferio::Oeste);
  EXPECT_EQ(etiqueta.Caption(), "Oeste");
  EXPECT_EQ(etiqueta.Font().Color, clBlue);
}

}  // namespace
