// What the window layer does on Qt beyond its contract (contrato_test.cpp): the
// keys as X11 sends them, the window's flags, the regional settings, the
// pictures and faces, Qt's own texts.

#include "ventana/ventana.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "privado/qt.h"
#include "tests/forma_de_prueba.h"
#include "tests/prueba.h"

namespace {

using prueba::Caja;
using prueba::ContestadorDeCajas;
using prueba::Linea;
using prueba::Tecla;
using prueba::Teclear;

using prueba::FormaDePrueba;

// Tests on the generic test form, whose first field is the target of the key cases.
class Ventana : public prueba::ConFormulario<FormaDePrueba> {
 protected:
  // Focus goes to the field with nothing selected, so every key case starts from the same state
  // and a typed key would insert rather than replace.
  void Enfocar(TEdit* campo) {
    Linea(campo)->setFocus(Qt::OtherFocusReason);
    Linea(campo)->deselect();
  }
};

// --- Key presses ------------------------------------------------------------------

struct TeclaCaso {
  const char* nombre;
  Qt::Key tecla;
  QString texto;
  Qt::KeyboardModifiers mods;
  char32_t codigo;  // 0: must not reach OnKeyPress
};

TEST_F(Ventana, OnKeyPressRecibeCadaCaracterComoPuntoDeCodigo) {
  // Each case pairs a key and its modifiers with the text X11 attaches to them. Ctrl letters
  // arrive either as control characters or as the plain letter, and both must reach OnKeyPress as
  // the same control code: Ctrl+V is 22 either way. Ctrl+Backspace arrives as 127, not 8.
  const TeclaCaso casos[] = {
      {"digito", Qt::Key_5, "5", Qt::NoModifier, U'5'},
      {"letra", Qt::Key_A, "a", Qt::NoModifier, U'a'},
      {"letra acentuada", Qt::Key_Ntilde, QString::fromUtf8("ñ"), Qt::NoModifier, U'ñ'},
      {"fuera del plano basico", Qt::Key_unknown, QString::fromUcs4(U"\U0001D7D8", 1),
       Qt::NoModifier, U'\U0001D7D8'},
      {"espacio", Qt::Key_Space, " ", Qt::NoModifier, U' '},
      {"signo menos", Qt::Key_Minus, "-", Qt::NoModifier, U'-'},
      {"retroceso", Qt::Key_Backspace, "\b", Qt::NoModifier, 8},
      {"intro", Qt::Key_Return, "\r", Qt::NoModifier, 13},
      {"escape", Qt::Key_Escape, "\x1b", Qt::NoModifier, 27},
      {"Ctrl+A como X11", Qt::Key_A, "\x01", Qt::ControlModifier, 1},
      {"Ctrl+V como X11", Qt::Key_V, "\x16", Qt::ControlModifier, 22},
      {"Ctrl+V sin texto de control", Qt::Key_V, "v", Qt::ControlModifier, 22},
      {"Ctrl+Z", Qt::Key_Z, "\x1a", Qt::ControlModifier, 26},
      {"Ctrl+Backspace", Qt::Key_Backspace, "\b", Qt::ControlModifier, 127},
      {"Ctrl+Shift+Z", Qt::Key_Z, "\x1a", Qt::ControlModifier | Qt::ShiftModifier, 26},
      {"flecha", Qt::Key_Left, "", Qt::NoModifier, 0},
      {"Inicio", Qt::Key_Home, "", Qt::NoModifier, 0},
      {"Fin", Qt::Key_End, "", Qt::NoModifier, 0},
      {"Supr", Qt::Key_Delete, "\x7f", Qt::NoModifier, 0},
      {"Shift+Insert", Qt::Key_Insert, "", Qt::ShiftModifier, 0},
      {"Ctrl+Insert", Qt::Key_Insert, "", Qt::ControlModifier, 0},
      {"Shift+Supr", Qt::Key_Delete, "\x7f", Qt::ShiftModifier, 0},
      {"F1", Qt::Key_F1, "", Qt::NoModifier, 0},
      {"Ctrl+5 no teclea", Qt::Key_5, "5", Qt::ControlModifier, 0},
      {"Alt+letra no teclea", Qt::Key_A, "a", Qt::AltModifier, 0},
  };
  TEdit* campo = f->primero;
  std::vector<char32_t> recibidos;
  // Checks that the sender is the field itself and collects every code passed, so a key that
  // caused two calls would fail the comparison below.
  campo->OnKeyPress = [&](TObject* sender, char32_t& key) {
    EXPECT_EQ(sender, campo);
    recibidos.push_back(key);
    key = 0;  // nothing reaches the field but the keys that type no character
  };
  for (const TeclaCaso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Enfocar(campo);
    // Cleared for each case, so each case is judged on its own key alone.
    recibidos.clear();
    Tecla(caso.tecla, caso.texto, caso.mods);
    // A zero code means the key types nothing: the arrow and Home and End keys, Delete even though
    // X11 gives it text, the Insert combinations, F1, and Ctrl or Alt with a printable key.
    if (caso.codigo == 0) {
      EXPECT_TRUE(recibidos.empty());
    } else {
      EXPECT_EQ(recibidos, std::vector<char32_t>{caso.codigo});
    }
  }
}

// --- The form -----------------------------------------------------------------

TEST_F(Ventana, VentanaDeHerramientaFijaYCentrada) {
  // The form must be a fixed-size tool window with only a close button, centred on the primary
  // screen, and closing it quits the application.
  QWidget* ventana = ventana::Widget(*f);
  EXPECT_EQ(f->Caption(), "Prueba de ventana");
  EXPECT_TRUE(ventana->windowFlags().testFlag(Qt::Tool));
  EXPECT_TRUE(ventana->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(ventana->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(ventana->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(ventana->minimumSize(), QSize(200, 150));
  EXPECT_EQ(ventana->maximumSize(), QSize(200, 150));
  EXPECT_EQ(ventana->geometry().center(), QGuiApplication::primaryScreen()->geometry().center());
  EXPECT_TRUE(ventana->testAttribute(Qt::WA_QuitOnClose));
}

TEST_F(Ventana, ElSeparadorSeLeeDeNuevoCuandoCambiaLaConfiguracion) {
  // The separator under the environment's own locale, which unsetLocale must bring back at the
  // end.
  const std::string antes = f->DecimalSeparator();
  QWidget* ventana = ventana::Widget(*f);
  // DecimalSeparator reads each setLocale on the window at once, without the form being made
  // again; Spanish gives a comma and the C locale a point.
  ventana->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
  EXPECT_EQ(f->DecimalSeparator(), ",");
  ventana->setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  EXPECT_EQ(f->DecimalSeparator(), "\u066B");
  ventana->setLocale(QLocale::c());
  EXPECT_EQ(f->DecimalSeparator(), ".");
  ventana->unsetLocale();
  EXPECT_EQ(f->DecimalSeparator(), antes);
}

// --- Images ---------------------------------------------------------------------

// 4 x 4: red, with a green stripe; the bottom-left pixel (blue) is the
// transparent colour, and '.' pixels are transparent in the XPM itself.
const char* const ImagenDePrueba[] = {
    "4 4 4 1", "r c #FF0000", "g c #00FF00", "b c #0000FF", ". c None",
    "rrgr",    "rrgr",        "r.gr",        "bbgr",
};

// The 41x41 control at (150,112) draws the 4x4 picture at its top-left corner at its natural size,
// and every other pixel of the control shows the form's background.
TEST_F(Ventana, LaImagenSeDibujaArribaALaIzquierdaConSuColorTransparente) {
  f->Create<TImage>({.Bounds = {150, 112, 41, 41}, .Picture = ImagenDePrueba, .Transparent = true});
  const QImage captura = ventana::Widget(*f)->grab().toImage();
  // The background is sampled two pixels left of the control, where nothing is drawn.
  const QColor fondo = captura.pixelColor(148, 112);
  // Picture pixel (x, y) appears on screen at (150 + x, 112 + y): (0,0) is r, (2,0) is g and (3,3)
  // is r.
  EXPECT_EQ(captura.pixelColor(150, 112), QColor(255, 0, 0));
  EXPECT_EQ(captura.pixelColor(152, 112), QColor(0, 255, 0));
  EXPECT_EQ(captura.pixelColor(153, 115), QColor(255, 0, 0));
  // (1,2) is '.' in the XPM, while (0,3) and (1,3) are b, the bottom-left colour, so all three
  // show the background; (10,13) lies outside the 4x4 picture.
  EXPECT_EQ(captura.pixelColor(151, 114), fondo) << "transparent in the XPM";
  EXPECT_EQ(captura.pixelColor(150, 115), fondo) << "the bottom-left colour";
  EXPECT_EQ(captura.pixelColor(151, 115), fondo) << "the bottom-left colour";
  EXPECT_EQ(captura.pixelColor(160, 125), fondo) << "neither stretched nor centred";
}

// --- The faces -------------------------------------------------------------------

// A face file with two bitmap sizes, as big-endian bytes: the table directory
// with its bitmap location table alone, the two size records in it.
QByteArray FuenteDeDosTamanos() {
  // 132 bytes: a 12-byte directory header, one 16-byte table record, the 8-byte location table
  // header and two 48-byte size records; every byte not set below stays zero.
  QByteArray datos(12 + 16 + 8 + 2 * 48, '\0');
  // Writes the listed bytes one after another, starting at offset en.
  auto poner = [&datos](int en, std::initializer_list<int> bytes) {
    for (int b : bytes)
      datos[en++] = static_cast<char>(b);
  };
  // The table count, a big-endian 16-bit field at offset 4.
  poner(4, {0, 1});  // one table
  // The record gives the tag, a zero checksum, offset 28 and length 104, the table's header plus
  // both size records, so the table ends exactly at the end of the file.
  poner(12, {'E', 'B', 'L', 'C', 0, 0, 0, 0, 0, 0, 0, 28, 0, 0, 0, 8 + 2 * 48});
  poner(28, {0, 2, 0, 0, 0, 0, 0, 2});  // version 2, two sizes
  // The size records start at 36 and 84, 48 bytes apart; byte 16 of each holds the ascent and byte
  // 45 the pixel size.
  poner(36 + 16, {11});                 // the first size: ascent 11
  poner(36 + 45, {13});                 // at 13 pixels
  poner(84 + 16, {13});                 // the second: ascent 13
  poner(84 + 45, {16});                 // at 16 pixels
  return datos;
}

TEST(Estampas, CadaTamanoEsUnaFuenteDeUnSoloTamano) {
  const QByteArray fuente = FuenteDeDosTamanos();
  // SepararEstampas splits the file into one copy per size, each of them a face with a single
  // size.
  const auto estampas = ventana::detail::SepararEstampas(fuente);
  ASSERT_EQ(estampas.size(), 2U);
  EXPECT_EQ(estampas[0].altura, 11);
  EXPECT_EQ(estampas[0].pixeles, 13);
  EXPECT_EQ(estampas[1].altura, 13);
  EXPECT_EQ(estampas[1].pixeles, 16);
  for (const auto& estampa : estampas) {
    // Each copy keeps the full file length, with the size count at offset 32 rewritten to 1 and
    // the chosen size's record moved into the first slot at 36.
    EXPECT_EQ(estampa.datos.size(), fuente.size());
    EXPECT_EQ(estampa.datos.mid(32, 4), QByteArray("\0\0\0\1", 4));
  }
  EXPECT_EQ(estampas[1].datos.mid(36, 48), fuente.mid(84, 48)) << "the size's record first";
}

TEST(Estampas, UnArchivoRotoNoDaNingunTamano) {
  const QByteArray fuente = FuenteDeDosTamanos();
  // Cut anywhere: what is left is never read past its end.
  for (qsizetype largo = 0; largo < fuente.size(); ++largo)
    EXPECT_TRUE(ventana::detail::SepararEstampas(fuente.left(largo)).empty()) << largo;
  // The size count's low byte, at 35, is raised to 3, though the 104-byte table has room for only
  // two records.
  QByteArray demasiados = fuente;
  demasiados[35] = 3;  // three sizes in a table with room for two
  EXPECT_TRUE(ventana::detail::SepararEstampas(demasiados).empty());
  // Byte 23 is the low byte of the table's offset; moving it from 28 to 29 makes the 104-byte
  // table end at 133 in a 132-byte file.
  QByteArray fuera = fuente;
  fuera[23] = 29;  // the table reaches one byte past the file
  EXPECT_TRUE(ventana::detail::SepararEstampas(fuera).empty());
}

TEST(Traducciones, LosTextosDeQtEnElIdiomaDelUsuario) {
  // Skipped rather than failed under any other language, because the expected texts are Spanish.
  if (QLocale().language() != QLocale::Spanish) GTEST_SKIP() << "runs under LANG=es_ES.UTF-8";
  QLineEdit campo;
  // Qt's standard context menu for a line edit takes its action texts from Qt's translations, so
  // finding "Pegar" shows they are loaded.
  std::unique_ptr<QMenu> menu(campo.createStandardContextMenu());
  QStringList textos;
  for (QAction* accion : menu->actions())
    textos << accion->text();
  EXPECT_TRUE(textos.join("|").contains("Pegar")) << textos.join("|").toStdString();

  // Answers the box ShowException opens and records its buttons, so the test does not block on it.
  ContestadorDeCajas contestador;
  Application->ShowException(std::runtime_error("x"));
  ASSERT_EQ(contestador.Cajas().size(), 1u);
  EXPECT_EQ(contestador.Cajas()[0].botones, std::vector<std::string>{"Aceptar"});
}

}  // namespace
