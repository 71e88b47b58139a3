// The datum converter's window, driven through real key events on offscreen.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "Velorin/UnitVelorin.h"
#include "privado/qt.h"
#include "tests/prueba.h"

namespace {

using velorin::TFormVelorin;

// The box's message for a field's text: the text inside an isolate, the
// whole in a left-to-right paragraph.
std::string Mensaje(const std::string& texto) {
  // U+200E makes the paragraph left-to-right, and U+2068 and U+2069 open and close an isolate, so
  // right-to-left characters in the field cannot reorder the quotes or the English tail.
  return "\u200E'\u2068" + texto + "\u2069' is not a valid integer value.";
}

using prueba::ContestadorDeCajas;
using prueba::Entrar;
using prueba::Escribir;
using prueba::Linea;
using prueba::Pegar;
using prueba::Tecla;
using prueba::Teclear;
using prueba::Vaciar;

// The helpers join each coordinate's fields with '|', so a single comparison checks a whole
// output; at start Longitud() is "3|41|13.84".
class Velorin : public prueba::ConFormulario<TFormVelorin> {
 protected:
  std::string Longitud() const {
    return f->EditGrados2->Text() + "|" + f->EditMinutos2->Text() + "|" + f->EditSegundos2->Text();
  }
  std::string Latitud() const {
    return f->EditGradosN2->Text() + "|" + f->EditMinutosN2->Text() + "|" +
           f->EditSegundosN2->Text();
  }
  // Longitude, hemisphere caption, then latitude: "3|41|13.84 Oeste 0|0|8.42" at start, compared
  // whole to prove that nothing was recomputed.
  std::string Resultados() const {
    return Longitud() + " " + f->LabelEsteOeste->Caption() + " " + Latitud();
  }

  // The nine input fields in Tab order, without the checkbox that Tab visits between the
  // longitude's hundredths and the latitude's degrees.
  std::vector<TEdit*> Editables() const {
    return {f->EditGrados1,   f->EditMinutos1,   f->EditSegundos1, f->EditCent1, f->EditGradosN1,
            f->EditMinutosN1, f->EditSegundosN1, f->EditCent2,     f->EditAltura};
  }
  // Only degrees, minutes and seconds fall back at sixty; the hundredths take up to 99 and the
  // altitude any length, so they are left out.
  std::vector<TEdit*> Sexagesimales() const {
    return {f->EditGrados1,  f->EditMinutos1,  f->EditSegundos1,
            f->EditGradosN1, f->EditMinutosN1, f->EditSegundosN1};
  }
};

TEST_F(Velorin, AlEmpezarMuestraLosValoresDeInicioConElFocoEnLosGrados) {
  EXPECT_EQ(Longitud(), "3|41|13.84");
  EXPECT_EQ(f->LabelEsteOeste->Caption(), "Oeste");
  EXPECT_EQ(f->LabelEsteOeste->Font().Color, clBlue);
  EXPECT_EQ(Latitud(), "0|0|8.42");
  EXPECT_EQ(QApplication::focusWidget(), Linea(f->EditGrados1));
  // The starting 00 is selected, so the first digit typed replaces it instead of being appended.
  EXPECT_EQ(Linea(f->EditGrados1)->selectedText(), "00");

  Teclear("3");
  EXPECT_EQ(f->EditGrados1->Text(), "3") << "the first digit replaces the 00";
}

TEST_F(Velorin, LaVentanaEsUnaHerramientaFijaCentrada) {
  QWidget* ventana = ventana::Widget(*f);
  EXPECT_EQ(f->Caption(), "Conversión de Datum Madrid a Greenwich");
  EXPECT_EQ(ventana->size(), QSize(300, 321));
  EXPECT_TRUE(ventana->windowFlags().testFlag(Qt::Tool));
  const QPoint desvio =
      ventana->geometry().center() - QGuiApplication::primaryScreen()->geometry().center();
  EXPECT_LE(desvio.manhattanLength(), 1) << "an odd height cannot centre to the pixel";
}

TEST_F(Velorin, ElTabuladorRecorreLosCamposEnOrden) {
  const std::vector<TControl*> esperado = {
      f->EditGrados1,   f->EditMinutos1, f->EditSegundos1, f->EditCent1,
      f->CheckBoxEste,  f->EditGradosN1, f->EditMinutosN1, f->EditSegundosN1,
      f->EditCent2,     f->EditAltura,   f->EditGrados2,   f->EditMinutos2,
      f->EditSegundos2, f->EditGradosN2, f->EditMinutosN2, f->EditSegundosN2};
  EXPECT_EQ(f->TabStops(), esperado);
}

TEST_F(Velorin, LetrasSignosYBlancosNoCambianNada) {
  const std::string antes = Resultados();
  for (TEdit* campo : Editables()) {
    const std::string texto = campo->Text();
    Entrar(campo);
    // The cursor goes to the end with nothing selected, so an accepted key would show up as an
    // added character.
    Linea(campo)->end(false);
    for (const QString& tecla : {QString("a"), QString("-"), QString(" "), QString("+"),
                                 QString::fromUtf8("ñ"), QString("."), QString(",")}) {
      // Key_unknown carries no key code, so only the text decides whether the field takes the
      // character.
      Tecla(Qt::Key_unknown, tecla);
    }
    EXPECT_EQ(campo->Text(), texto);
  }
  EXPECT_EQ(Resultados(), antes);
}

// Ctrl+Backspace used to delete a word; every Ctrl combination that types a
// character is dropped with it, Qt's own action included.
TEST_F(Velorin, LasCombinacionesConCtrlNoCambianNingunCampo) {
  for (TEdit* campo : Editables()) {
    Escribir(campo, "45");
    for (const prueba::Combinacion& c : prueba::CombinacionesConCtrl()) {
      SCOPED_TRACE(std::string(c.nombre) + " " + c.texto.toStdString());
      // Each combination starts from the same cursor with no selection, so a selection left by one
      // combination is caught by its own check.
      Linea(campo)->end(false);
      Tecla(c.tecla, c.texto, c.mods);
      EXPECT_EQ(campo->Text(), "45");
      EXPECT_FALSE(Linea(campo)->hasSelectedText());
    }
  }
  // Ctrl+H types a Backspace, and erases as Backspace does.
  Linea(f->EditAltura)->end(false);
  // The cursor is at the end of "45", so the Backspace removes the 5.
  Tecla(Qt::Key_H, "\b", Qt::ControlModifier);
  EXPECT_EQ(f->EditAltura->Text(), "4");
}

TEST_F(Velorin, VaciarUnCampoDejaCeroYRecalcula) {
  // Three degrees more west of Madrid moves the Greenwich longitude from 3|41|13.84 to 6|41|13.83.
  Escribir(f->EditGrados1, "3");
  EXPECT_EQ(Longitud(), "6|41|13.83");
  // Emptying the field puts "0" in it, and with 0 degrees the longitude returns to its starting
  // value.
  Tecla(Qt::Key_Backspace, "\b");
  EXPECT_EQ(f->EditGrados1->Text(), "0");
  EXPECT_EQ(Longitud(), "3|41|13.84");

  // The altitude affects only the latitude: its seconds go from 8.42 to 8.44, while the longitude
  // stays unchanged.
  Vaciar(f->EditAltura);
  EXPECT_EQ(f->EditAltura->Text(), "0");
  EXPECT_EQ(Latitud(), "0|0|8.44");
  EXPECT_EQ(Longitud(), "3|41|13.84");
}

TEST_F(Velorin, SesentaOMasVuelveA00SeleccionadoEnCadaCampoSexagesimal) {
  for (TEdit* campo : Sexagesimales()) {
    SCOPED_TRACE(campo->Text());
    // Typing 7 then 5 makes 75, which is at least sixty, so the field falls back to a selected 00
    // and the outputs are recomputed as if it held 0.
    Escribir(campo, "7");
    Teclear("5");
    EXPECT_EQ(campo->Text(), "00");
    EXPECT_EQ(Linea(campo)->selectedText(), "00");
    EXPECT_EQ(Resultados(), "3|41|13.84 Oeste 0|0|8.42") << "recomputed with 0 in its place";
    Teclear("6");
    EXPECT_EQ(campo->Text(), "6") << "the next digit replaces the 00";
    // 6 then 0 makes exactly 60, which also falls back, so sixty itself is out of range.
    Teclear("0");
    EXPECT_EQ(campo->Text(), "00");
  }
}

TEST_F(Velorin, LasCentesimasAceptanHasta99) {
  // Ninety-nine hundredths of a second move the longitude seconds from 13.84 to 14.83, and the
  // latitude seconds from 8.42 to 9.41.
  Escribir(f->EditCent1, "99");
  EXPECT_EQ(f->EditCent1->Text(), "99");
  EXPECT_EQ(Longitud(), "3|41|14.83");
  Escribir(f->EditCent2, "99");
  EXPECT_EQ(f->EditCent2->Text(), "99");
  EXPECT_EQ(Latitud(), "0|0|9.41");
  // Escribir replaces the whole text, so the 7 does not join the 99.
  Escribir(f->EditCent2, "7");
  EXPECT_EQ(f->EditCent2->Text(), "7");
}

TEST_F(Velorin, ElLimiteDeDosCifrasValeParaLoTecleado) {
  // The third typed digit is dropped; pastes have no such limit, as the megabyte test shows.
  Escribir(f->EditMinutos1, "123");
  EXPECT_EQ(f->EditMinutos1->Text(), "12");
}

TEST_F(Velorin, CtrlVNoPegaPeroElMenuContextualSi) {
  prueba::PonerPortapapeles("12");
  Entrar(f->EditMinutos1);
  // Ctrl+V leaves the minutes at 00, while the context menu's paste gives 12 minutes, which moves
  // the longitude from 41 to 53 minutes.
  prueba::Control('v');
  EXPECT_EQ(f->EditMinutos1->Text(), "00");
  Pegar(f->EditMinutos1, "12");
  EXPECT_EQ(f->EditMinutos1->Text(), "12");
  EXPECT_EQ(Longitud(), "3|53|13.84");
}

// The longitude input is 3°41'14", latitude degrees 40 and altitude 0; checking Este then gives
// 0|0|3.35 Este and turns the caption red.
TEST_F(Velorin, AlEsteDeGreenwich) {
  Escribir(f->EditGrados1, "3");
  Escribir(f->EditMinutos1, "41");
  Escribir(f->EditSegundos1, "14");
  Escribir(f->EditGradosN1, "40");
  Vaciar(f->EditAltura);
  EXPECT_EQ(f->LabelEsteOeste->Caption(), "Oeste");
  QTest::mouseClick(ventana::Widget(*f->CheckBoxEste), Qt::LeftButton);
  EXPECT_EQ(Resultados(), "0|0|3.35 Este 40|0|4.42");
  EXPECT_EQ(f->LabelEsteOeste->Font().Color, clRed);
  EXPECT_EQ(ventana::Widget(*f->LabelEsteOeste)->palette().color(QPalette::WindowText),
            QColor(255, 0, 0));
}

TEST_F(Velorin, LaCasillaConLaLongitudACeroNoCambiaNada) {
  const std::string antes = Resultados();
  // With every longitude field still at its starting zero, checking the box by Space must leave
  // the outputs unchanged.
  ventana::Widget(*f->CheckBoxEste)->setFocus(Qt::TabFocusReason);
  Tecla(Qt::Key_Space, " ");
  EXPECT_TRUE(f->CheckBoxEste->Checked());
  EXPECT_EQ(Resultados(), antes);
}

TEST_F(Velorin, DosLetrasPegadasMuestranLaCajaYLosResultadosSeQuedan) {
  Escribir(f->EditMinutos1, "30");
  const std::string antes = Resultados();
  ContestadorDeCajas contestador;
  // "xx" is not an integer, so the recomputation shows one error box titled with the application's
  // title, keeps the text, and leaves the outputs at their last valid values.
  Pegar(f->EditGrados1, "xx");
  ASSERT_EQ(contestador.Cajas().size(), 1u);
  EXPECT_EQ(contestador.Cajas()[0].texto, Mensaje("xx"));
  EXPECT_EQ(contestador.Cajas()[0].titulo, Application->Title());
  EXPECT_TRUE(contestador.Cajas()[0].iconoDeError);
  EXPECT_EQ(f->EditGrados1->Text(), "xx");
  EXPECT_EQ(Resultados(), antes);

  // Every later recomputation shows it again, until the text is mended.
  QTest::mouseClick(ventana::Widget(*f->CheckBoxEste), Qt::LeftButton);
  EXPECT_EQ(contestador.Cajas().size(), 2u);
  EXPECT_EQ(Resultados(), antes);
}

// Whatever a paste holds, the box shows the whole text in its own order:
// inside an isolate, a NUL made visible, and a megabyte elided in the middle
// so that the end of the message stays in sight.
TEST_F(Velorin, LaCajaMuestraCualquierPegadoEnteroYEnSuOrden) {
  // A fresh form for each case, because a bad text left in a shared form would add a box at every
  // recomputation; the NUL case needs the length constructor, since a C string stops at the NUL.
  const struct {
    const char* nombre;
    std::string pegado;
    std::string enLaCaja;  // how the box shows it, inside the isolate's marks
  } casos[] = {
      {"a NUL, which used to cut the message",
       std::string("1\0"
                   "2",
                   3),
       "1\u2400"
       "2"},
      {"a right-to-left override",
       "\u202E"
       "12",
       "\u202E"
       "12"},
      {"a right-to-left mark before",
       "\u200F"
       "12",
       "\u200F"
       "12"},
      {"a right-to-left mark after", "12\u200F", "12\u200F"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    auto forma = std::make_unique<TFormVelorin>();
    forma->Show();
    ASSERT_TRUE(prueba::VentanaActiva(*forma));
    ContestadorDeCajas contestador;
    // The explicit size keeps the NUL that fromUtf8 would otherwise treat as the end.
    Pegar(forma->EditAltura,
          QString::fromUtf8(caso.pegado.data(), static_cast<qsizetype>(caso.pegado.size())));
    EXPECT_EQ(forma->EditAltura->Text(), caso.pegado) << "the field keeps the whole paste";
    ASSERT_EQ(contestador.Cajas().size(), 1u);
    EXPECT_EQ(contestador.Cajas()[0].texto, Mensaje(caso.enLaCaja));
  }
}

// A megabyte is elided in the middle, so that the end of the message stays
// in sight; the field keeps it whole.
TEST_F(Velorin, UnMegabytePegadoCabeEnLaCaja) {
  // 1 << 20 sevens behind an "x", so the text is invalid and the field must hold all 1048577
  // characters while the box stays under 1000 bytes.
  const std::string megabyte(1 << 20, '7');
  ContestadorDeCajas contestador;
  Pegar(f->EditAltura, QString::fromStdString("x" + megabyte));
  EXPECT_EQ(f->EditAltura->Text().size(), megabyte.size() + 1) << "no hidden length limit";
  ASSERT_EQ(contestador.Cajas().size(), 1u);
  const std::string& caja = contestador.Cajas()[0].texto;
  EXPECT_LT(caja.size(), 1000u);
  EXPECT_TRUE(caja.starts_with("\u200E'\u2068x7777")) << caja;
  EXPECT_NE(caja.find("\u2026"), std::string::npos) << "elided in the middle: " << caja;
  EXPECT_TRUE(caja.ends_with("7777\u2069' is not a valid integer value.")) << caja;
}

TEST_F(Velorin, LaAltitudTomaCienMilCifrasPegadas) {
  ContestadorDeCajas contestador;
  // A hundred thousand nines are accepted whole by the field but cannot be a 32-bit value, so
  // exactly one box appears.
  const std::string cifras(100000, '9');
  Pegar(f->EditAltura, QString::fromStdString(cifras));
  EXPECT_EQ(f->EditAltura->Text(), cifras);
  EXPECT_EQ(contestador.Cajas().size(), 1u);
}

TEST_F(Velorin, UnNegativoPegadoSeUsaTalCual) {
  // Pasting bypasses the digit filter, so the sign is kept, and the minus pushes the result across
  // to the east.
  Pegar(f->EditGrados1, "-5");
  EXPECT_EQ(f->EditGrados1->Text(), "-5");
  EXPECT_EQ(Longitud(), "1|18|46.14");
  EXPECT_EQ(f->LabelEsteOeste->Caption(), "Este");
}

TEST_F(Velorin, DoceCifrasEnLaAltitudFallanCuandoYaNoCabenEn32Bits) {
  ContestadorDeCajas contestador;
  Entrar(f->EditAltura);
  std::string ultimoValido;
  // 999999999 fits in 32 bits (the limit is 2147483647), while 9999999999 does not, so only the
  // 10th, 11th and 12th digits each raise a box, and the outputs stay at those of the 9th.
  for (int i = 1; i <= 12; ++i) {
    Teclear("9");
    if (i == 9) ultimoValido = Resultados();
  }
  EXPECT_EQ(f->EditAltura->Text(), "999999999999");
  ASSERT_EQ(contestador.Cajas().size(), 3u) << "the 10th, 11th and 12th digits";
  EXPECT_EQ(contestador.Cajas()[0].texto, Mensaje("9999999999"));
  EXPECT_EQ(contestador.Cajas()[2].texto, Mensaje("999999999999"));
  EXPECT_EQ(Resultados(), ultimoValido);
}

TEST_F(Velorin, VaciarUnosSegundosConOtroCampoMaloMuestraDosCajas) {
  ContestadorDeCajas contestador;
  // The latitude degrees are left invalid, so each later recomputation meets them.
  Pegar(f->EditGradosN1, "xx");
  ASSERT_EQ(contestador.Cajas().size(), 1u);

  // Emptying the seconds brings two more boxes, both about the latitude's "xx" and none about the
  // seconds, which become 0.
  Vaciar(f->EditSegundos1);
  EXPECT_EQ(f->EditSegundos1->Text(), "0");
  ASSERT_EQ(contestador.Cajas().size(), 3u);
  EXPECT_EQ(contestador.Cajas()[1].texto, Mensaje("xx"));
  EXPECT_EQ(contestador.Cajas()[2].texto, Mensaje("xx"));
}

TEST_F(Velorin, ConComaDecimalLosSegundosLlevanComa) {
  // Setting the locale rewrites the seconds with a comma at once, and unsetting it goes back to
  // the point.
  ventana::Widget(*f)->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
  EXPECT_EQ(f->EditSegundos2->Text(), "13,84") << "at once, not at the next keystroke";
  EXPECT_EQ(f->EditSegundosN2->Text(), "8,42");
  ventana::Widget(*f)->unsetLocale();
  EXPECT_EQ(f->EditSegundos2->Text(), "13.84");
}

TEST_F(Velorin, LaAltitudAvisaDeQueNoEsSignificativa) {
  EXPECT_EQ(f->EditAltura->Hint(), "La altitud NO es significativa");
  EXPECT_TRUE(f->EditAltura->ShowHint());
  EXPECT_EQ(ventana::Widget(*f->EditAltura)->toolTip(), "La altitud NO es significativa");
  EXPECT_EQ(ventana::Widget(*f->Label9)->toolTip(), "La altitud NO es significativa");
}

// Each label's box is the size of its caption in its font: the bitmap face's
// 8- and 10-point sizes give exactly those, and the 18-point dots, a size the
// face lacks, are drawn at 24 pixels by the closest scalable face.
TEST_F(Velorin, CadaEtiquetaSeDibujaALaAlturaDeSuFuente) {
  struct Caso {
    TLabel* etiqueta;
    int ancho, alto;
  };
  for (const Caso& caso : std::vector<Caso>{{f->Label1, 34, 13},
                                            {f->Label3, 48, 13},
                                            {f->Label7, 33, 16},
                                            {f->Label9, 90, 16},
                                            {f->LabelEsteOeste, 36, 16}}) {
    // Label1 and Label3 come out 13 pixels high and the others 16, matching the 8- and 10-point
    // sizes of the bitmap face.
    const QFont fuente = ventana::Widget(*caso.etiqueta)->font();
    const QFontMetrics medidas(fuente);
    SCOPED_TRACE(caso.etiqueta->Caption());
    EXPECT_EQ(QFontInfo(fuente).family(), "MS Sans Serif");
    EXPECT_EQ(medidas.horizontalAdvance(ventana::detail::Q(caso.etiqueta->Caption())), caso.ancho);
    EXPECT_EQ(medidas.height(), caso.alto);
  }
  // Label10 and Label11 are the 18-point dots: 24 pixels, 7 wide and 28 high.
  for (TLabel* punto : {f->Label10, f->Label11}) {
    const QFont fuente = ventana::Widget(*punto)->font();
    EXPECT_EQ(QFontInfo(fuente).pixelSize(), 24);
    EXPECT_EQ(QFontMetrics(fuente).horizontalAdvance("."), 7);
    EXPECT_EQ(QFontMetrics(fuente).height(), 28);
  }
}

TEST_F(Velorin, CadaCampoDiceLoQueGuardaALosLectoresDePantalla) {
  // Every name is the field's quantity, the datum and the axis; the altitude has no axis, so its
  // name stops at the datum.
  const std::string madrid = ", Coordenadas según Madrid, ";
  const std::string greenwich = ", Coordenadas según Greenwich, ";
  const std::pair<TEdit*, std::string> campos[] = {
      {f->EditGrados1, "Grados" + madrid + "longitud"},
      {f->EditMinutos1, "Minutos" + madrid + "longitud"},
      {f->EditSegundos1, "Segundos" + madrid + "longitud"},
      {f->EditCent1, "Centésimas" + madrid + "longitud"},
      {f->EditGradosN1, "Grados" + madrid + "latitud"},
      {f->EditMinutosN1, "Minutos" + madrid + "latitud"},
      {f->EditSegundosN1, "Segundos" + madrid + "latitud"},
      {f->EditCent2, "Centésimas" + madrid + "latitud"},
      {f->EditAltura, "Altitud, Coordenadas según Madrid"},
      {f->EditGrados2, "Grados" + greenwich + "longitud"},
      {f->EditMinutos2, "Minutos" + greenwich + "longitud"},
      {f->EditSegundos2, "Segundos" + greenwich + "longitud"},
      {f->EditGradosN2, "Grados" + greenwich + "latitud"},
      {f->EditMinutosN2, "Minutos" + greenwich + "latitud"},
      {f->EditSegundosN2, "Segundos" + greenwich + "latitud"},
  };
  for (const auto& [campo, nombre] : campos) {
    QAccessibleInterface* interfaz = QAccessible::queryAccessibleInterface(ventana::Widget(*campo));
    ASSERT_NE(interfaz, nullptr);
    EXPECT_EQ(interfaz->text(QAccessible::Name).toStdString(), nombre);
    // The accessible value must equal the field's text, so a screen reader reads what the field
    // shows.
    EXPECT_EQ(interfaz->text(QAccessible::Value).toStdString(), campo->Text()) << nombre;
  }
}

TEST_F(Velorin, ElHemisferioSeLeePorSuTexto) {
  QWidget* etiqueta = ventana::Widget(*f->LabelEsteOeste);
  // The interface is queried once, so the later check proves that its name follows the caption as
  // it changes.
  QAccessibleInterface* interfaz = QAccessible::queryAccessibleInterface(etiqueta);
  ASSERT_NE(interfaz, nullptr);
  EXPECT_EQ(interfaz->text(QAccessible::Name), "Oeste");
  EXPECT_EQ(interfaz->text(QAccessible::Description),
            "Hemisferio de la longitud, Coordenadas según Greenwich");

  // With five degrees the longitude is no longer zero, so checking the box switches the caption to
  // Este.
  Escribir(f->EditGrados1, "5");
  QTest::mouseClick(ventana::Widget(*f->CheckBoxEste), Qt::LeftButton);
  EXPECT_EQ(interfaz->text(QAccessible::Name), "Este");
}

}  // namespace
