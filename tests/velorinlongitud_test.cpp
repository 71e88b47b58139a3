// The longitude converter's window, driven through real key events on
// offscreen.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <memory>
#include <string>

#include "VelorinLongitud/UnitVelorin.h"
#include "privado/qt.h"
#include "tests/prueba.h"

namespace {

using velorinlongitud::TFormVelorin;

using prueba::ContestadorDeCajas;
using prueba::Escribir;
using prueba::Linea;
using prueba::Pegar;
using prueba::Teclear;

// Each test works on the converter's form f from the ConFormulario base, read and driven through
// its Qt widgets.
class VelorinLongitud : public prueba::ConFormulario<TFormVelorin> {
 protected:
  // Joins the three Greenwich fields with "|" and adds the hemisphere label after a space, so one
  // string compares the whole output, e.g. "3|41|16 Oeste".
  std::string Resultados() const {
    return f->EditGrados2->Text() + "|" + f->EditMinutos2->Text() + "|" + f->EditSegundos2->Text() +
           " " + f->LabelEsteOeste->Caption();
  }
  // Clicks the east checkbox through its widget, so each call toggles it and runs the same
  // handling a user's click would; two calls leave it as it was.
  void Marcar() { QTest::mouseClick(ventana::Widget(*f->CheckBoxEste), Qt::LeftButton); }
};

TEST_F(VelorinLongitud, AlEmpezar) {
  // With the Madrid fields at 00 the Greenwich result is the offset itself, 3°41'16" west, shown
  // in blue.
  EXPECT_EQ(Resultados(), "3|41|16 Oeste");
  EXPECT_EQ(f->LabelEsteOeste->Font().Color, clBlue);
  EXPECT_EQ(QApplication::focusWidget(), Linea(f->EditGrados1));
  // The degrees field starts focused with all of its "00" selected, so the first typed digit
  // replaces it.
  EXPECT_EQ(Linea(f->EditGrados1)->selectedText(), "00");
  EXPECT_EQ(ventana::Widget(*f)->size(), QSize(288, 228));
  EXPECT_FALSE(ventana::Widget(*f)->windowIcon().isNull()) << "the logo is set on the window";
}

TEST_F(VelorinLongitud, UnSegundoAlEsteDeGreenwichYSinLaCasilla) {
  Escribir(f->EditGrados1, "3");
  Escribir(f->EditMinutos1, "41");
  Escribir(f->EditSegundos1, "17");
  Marcar();
  // East of Madrid the offset is subtracted: 3°41'17" minus 3°41'16" leaves 1" east, and the label
  // turns red.
  EXPECT_EQ(Resultados(), "0|0|1 Este");
  EXPECT_EQ(f->LabelEsteOeste->Font().Color, clRed);
  // Unchecking reads the same input as west of Madrid, so the offset is added: 3°41'17" plus
  // 3°41'16" gives 7°22'33" west.
  Marcar();
  EXPECT_EQ(Resultados(), "7|22|33 Oeste");
  EXPECT_EQ(f->LabelEsteOeste->Font().Color, clBlue);
}

TEST_F(VelorinLongitud, AlEste) {
  const struct {
    const char* grados;
    const char* minutos;
    const char* segundos;
    const char* esperado;
  } casos[] = {
      {"3", "41", "16", "0|0|0 Oeste"},  // exactly on Greenwich
      {"59", "59", "59", "56|18|43 Este"},
  };
  // The box is checked once, so every case below is read as east of Madrid.
  Marcar();
  // Exactly the offset east gives zero, which is shown as Oeste; 59°59'59" minus 3°41'16" gives
  // 56°18'43" east.
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.esperado);
    Escribir(f->EditGrados1, caso.grados);
    Escribir(f->EditMinutos1, caso.minutos);
    Escribir(f->EditSegundos1, caso.segundos);
    EXPECT_EQ(Resultados(), caso.esperado);
  }
}

// The hemisphere's box is its caption's size in the 10-point face: both
// captions fit it.
TEST_F(VelorinLongitud, ElHemisferioSeDibujaALaAlturaDeSuFuente) {
  // Metrics of the label widget's own font, so the checks measure the face the label is really
  // drawn with.
  const QFontMetrics medidas(ventana::Widget(*f->LabelEsteOeste)->font());
  EXPECT_EQ(medidas.horizontalAdvance("Oeste"), 36);
  EXPECT_EQ(medidas.height(), 16);
  // Este needs no more width than Oeste, so the 36-pixel box that fits Oeste holds both captions.
  EXPECT_LE(medidas.horizontalAdvance("Este"), 36);
}

TEST_F(VelorinLongitud, SesentaOMasVuelveA00Seleccionado) {
  // Typing 6 then 0 makes 60, which is out of range, so the field goes back to 00 with all of it
  // selected; the result stays at the zero-input value because every field is 00 again by then.
  for (TEdit* campo : {f->EditGrados1, f->EditMinutos1, f->EditSegundos1}) {
    Escribir(campo, "6");
    Teclear("0");
    EXPECT_EQ(campo->Text(), "00");
    EXPECT_EQ(Linea(campo)->selectedText(), "00");
    EXPECT_EQ(Resultados(), "3|41|16 Oeste");
  }
}

TEST_F(VelorinLongitud, LasCombinacionesConCtrlNoCambianNingunCampo) {
  for (TEdit* campo : {f->EditGrados1, f->EditMinutos1, f->EditSegundos1}) {
    prueba::Escribir(campo, "45");
    for (const prueba::Combinacion& c : prueba::CombinacionesConCtrl()) {
      SCOPED_TRACE(std::string(c.nombre) + " " + c.texto.toStdString());
      // The cursor goes to the end with nothing selected before each combination, so a select-all
      // shortcut would show up as selected text.
      prueba::Linea(campo)->end(false);
      prueba::Tecla(c.tecla, c.texto, c.mods);
      // The field keeps 45 and gains no selection, so no Ctrl combination types, deletes, pastes
      // or selects in it.
      EXPECT_EQ(campo->Text(), "45");
      EXPECT_FALSE(prueba::Linea(campo)->hasSelectedText());
    }
  }
}

TEST_F(VelorinLongitud, UnNegativoPegadoSeUsaTalCual) {
  // A pasted negative stays in the field as it is and is used in the sum: -5° west of Madrid plus
  // the 3°41'16" offset gives -1°18'44", shown as 1°18'44" east.
  Pegar(f->EditGrados1, "-5");
  EXPECT_EQ(f->EditGrados1->Text(), "-5");
  EXPECT_EQ(Resultados(), "1|18|44 Este");
}

TEST_F(VelorinLongitud, DosLetrasPegadasMuestranLaCajaYLosResultadosSeQuedan) {
  Escribir(f->EditSegundos1, "30");
  const std::string antes = Resultados();
  // The answerer must exist before the paste so that it sees, and answers, the error box the paste
  // opens.
  ContestadorDeCajas contestador;
  Pegar(f->EditMinutos1, "ab");
  ASSERT_EQ(contestador.Cajas().size(), 1u);
  EXPECT_EQ(contestador.Cajas()[0].texto, "\u200E'\u2068ab\u2069' is not a valid integer value.");
  EXPECT_EQ(contestador.Cajas()[0].titulo, Application->Title());
  // The rejected value leaves the Greenwich output as it was before the paste.
  EXPECT_EQ(Resultados(), antes);
}

TEST_F(VelorinLongitud, CadaCampoDiceLoQueGuardaALosLectoresDePantalla) {
  const std::pair<TControl*, std::string> controles[] = {
      {f->EditGrados1, "Grados, Coordenadas según Madrid, longitud"},
      {f->EditMinutos1, "Minutos, Coordenadas según Madrid, longitud"},
      {f->EditSegundos1, "Segundos, Coordenadas según Madrid, longitud"},
      {f->EditGrados2, "Grados, Coordenadas según Greenwich, longitud"},
      {f->EditMinutos2, "Minutos, Coordenadas según Greenwich, longitud"},
      {f->EditSegundos2, "Segundos, Coordenadas según Greenwich, longitud"},
      {f->CheckBoxEste, "Al Este de Madrid"},
      {f->LabelEsteOeste, "Oeste"},
  };
  for (const auto& [control, nombre] : controles) {
    // Each widget's name as screen readers get it through Qt's accessibility interface: every
    // field names its unit and its group, and the label's name follows its caption.
    QAccessibleInterface* interfaz =
        QAccessible::queryAccessibleInterface(ventana::Widget(*control));
    ASSERT_NE(interfaz, nullptr);
    EXPECT_EQ(interfaz->text(QAccessible::Name).toStdString(), nombre);
  }
}

}  // namespace
