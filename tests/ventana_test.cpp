// The window layer's own contract, counted with event counters on offscreen.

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
#include "tests/prueba.h"

namespace {

using prueba::Caja;
using prueba::ContestadorDeCajas;
using prueba::Linea;
using prueba::Tecla;
using prueba::Teclear;

// A small form: a group holding two fields and a box, a field after it.  The
// tab orders inside the group put `segundo` before `primero`.
class FormaDePrueba : public TForm {
 public:
  FormaDePrueba()
      : TForm({.Caption = "Prueba de ventana",
               .ClientWidth = 200,
               .ClientHeight = 150,
               .BorderStyle = TFormBorderStyle::bsToolWindow,
               .Position = TPosition::poScreenCenter,
               .OnActivate = [this](TObject*) { ++activaciones; }}) {
    grupo = Create<TGroupBox>({.Bounds = {10, 10, 180, 100}, .Caption = "Grupo", .TabOrder = 0});
    primero = grupo->Create<TEdit>({.Bounds = {10, 20, 40, 21}, .Text = "00", .TabOrder = 1});
    segundo = grupo->Create<TEdit>({.Bounds = {60, 20, 40, 21}, .Text = "11", .TabOrder = 0});
    casilla = grupo->Create<TCheckBox>(
        {.Bounds = {10, 50, 100, 17}, .Caption = "Casilla", .TabOrder = 2});
    limitado = Create<TEdit>({.Bounds = {10, 120, 60, 21}, .MaxLength = 2, .TabOrder = 1});
  }

  TGroupBox* grupo;
  TEdit* primero;
  TEdit* segundo;
  TCheckBox* casilla;
  TEdit* limitado;
  int activaciones = 0;
};

class Ventana : public prueba::ConFormulario<FormaDePrueba> {
 protected:
  void Enfocar(TEdit* campo) {
    Linea(campo)->setFocus(Qt::OtherFocusReason);
    Linea(campo)->deselect();
  }
};

// --- Text replacement and change events ---------------------------------------

TEST_F(Ventana, OtroTextoAvisaAntesDeVolverYElMismoNoAvisaNiMueveNada) {
  std::vector<std::string> vistos;
  f->primero->OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, f->primero);
    vistos.push_back(f->primero->Text());
  };
  f->primero->SetText("12");
  EXPECT_EQ(vistos, std::vector<std::string>{"12"});

  Linea(f->primero)->setSelection(1, 1);
  f->primero->SetText("12");
  EXPECT_EQ(vistos.size(), 1u);
  EXPECT_EQ(Linea(f->primero)->selectedText(), "2");
  EXPECT_EQ(Linea(f->primero)->cursorPosition(), 2);
}

TEST_F(Ventana, UnReemplazoDesdeElPropioAvisoSeAnidaYTerminaAntes) {
  std::vector<std::string> registro;
  TEdit* campo = f->primero;
  campo->OnChange = [&](TObject*) {
    registro.push_back("entra " + campo->Text());
    if (campo->Text() == "75") {
      campo->SetText("00");
      campo->SelectAll();
    }
    registro.push_back("sale " + campo->Text());
  };
  Enfocar(campo);
  Linea(campo)->selectAll();
  Teclear("75");
  const std::vector<std::string> esperado = {"entra 7",  "sale 7",  "entra 75",
                                             "entra 00", "sale 00", "sale 00"};
  EXPECT_EQ(registro, esperado);
  EXPECT_EQ(campo->Text(), "00");
  EXPECT_EQ(Linea(campo)->selectedText(), "00") << "the next digit must replace the reset text";
}

TEST_F(Ventana, CadaCambioDelUsuarioAvisa) {
  int avisos = 0;
  TEdit* campo = f->primero;
  campo->OnChange = [&](TObject*) { ++avisos; };
  Enfocar(campo);
  Linea(campo)->end(false);
  Teclear("3");
  EXPECT_EQ(avisos, 1);
  Tecla(Qt::Key_Backspace, "\b");
  EXPECT_EQ(avisos, 2);
  Tecla(Qt::Key_Home);
  Tecla(Qt::Key_Delete, "\x7f");
  EXPECT_EQ(avisos, 3);
  EXPECT_EQ(campo->Text(), "0");
  prueba::PonerPortapapeles("5");
  prueba::PegarConMenu(Linea(campo));
  EXPECT_EQ(avisos, 4);
  EXPECT_EQ(campo->Text(), "50");
  Linea(campo)->selectAll();
  prueba::Control('x');  // cut
  EXPECT_EQ(avisos, 5);
  EXPECT_EQ(campo->Text(), "");
}

// --- The error box ------------------------------------------------------------

TEST_F(Ventana, ElErrorAnidadoSaleAntesYElExternoDespues) {
  std::vector<std::string> registro;
  f->primero->OnChange = [&](TObject*) {
    registro.push_back("cambio");
    throw std::runtime_error("dentro");
  };
  f->casilla->OnClick = [&](TObject*) {
    f->primero->SetText("mal");
    registro.push_back("sigue");
    throw std::runtime_error("fuera");
  };
  ContestadorDeCajas contestador([&] { registro.push_back("caja"); });
  QTest::mouseClick(ventana::Widget(*f->casilla), Qt::LeftButton);

  const std::vector<std::string> esperado = {"cambio", "caja", "sigue", "caja"};
  EXPECT_EQ(registro, esperado);
  ASSERT_EQ(contestador.Cajas().size(), 2u);
  EXPECT_EQ(contestador.Cajas()[0].texto, "dentro.");
  EXPECT_EQ(contestador.Cajas()[1].texto, "fuera.");
  for (const Caja& caja : contestador.Cajas()) {
    EXPECT_EQ(caja.titulo, Application->Title());
    EXPECT_TRUE(caja.iconoDeError);
    EXPECT_EQ(caja.botones.size(), 1u);
  }
  // The window gets the focus back and goes on working, but is not
  // activated anew.
  ASSERT_TRUE(QTest::qWaitForWindowActive(ventana::Widget(*f)));
  EXPECT_EQ(f->primero->Text(), "mal");
  f->primero->OnChange = nullptr;
  Enfocar(f->primero);
  Teclear("1");
  EXPECT_EQ(f->primero->Text(), "mal1");
  EXPECT_EQ(f->activaciones, 1);
}

TEST_F(Ventana, UnMensajeQueYaAcabaEnPuntoNoLlevaOtro) {
  f->casilla->OnClick = [](TObject*) { throw std::runtime_error("Acabado."); };
  ContestadorDeCajas contestador;
  QTest::mouseClick(ventana::Widget(*f->casilla), Qt::LeftButton);
  ASSERT_EQ(contestador.Cajas().size(), 1u);
  EXPECT_EQ(contestador.Cajas()[0].texto, "Acabado.");
}

// --- The length limit -----------------------------------------------------------

TEST_F(Ventana, ElLimiteCortaLoQueEscribeOPegaElUsuarioNoLoDelPrograma) {
  TEdit* campo = f->limitado;
  std::vector<std::string> avisos;
  campo->OnChange = [&](TObject*) { avisos.push_back(campo->Text()); };

  campo->SetText("12345");
  EXPECT_EQ(campo->Text(), "12345");
  campo->SetText("");
  avisos.clear();

  Enfocar(campo);
  Teclear("123");
  EXPECT_EQ(campo->Text(), "12");

  prueba::PonerPortapapeles("98765");
  const struct {
    const char* nombre;
    std::function<void()> pegar;
  } caminos[] = {
      {"Ctrl+V", [] { prueba::Control('v'); }},
      {"Shift+Insert", [] { Tecla(Qt::Key_Insert, {}, Qt::ShiftModifier); }},
      {"menu contextual", [&] { prueba::PegarConMenu(Linea(campo)); }},
  };
  for (const auto& camino : caminos) {
    SCOPED_TRACE(camino.nombre);
    campo->SetText("1");
    Enfocar(campo);
    Linea(campo)->end(false);
    avisos.clear();
    camino.pegar();
    EXPECT_EQ(campo->Text(), "19");
    // One change, already cut: nobody ever sees the long text.
    EXPECT_EQ(avisos, std::vector<std::string>{"19"});

    Linea(campo)->selectAll();
    camino.pegar();
    EXPECT_EQ(campo->Text(), "98");
  }
}

TEST_F(Ventana, AUnTextoMasLargoDelProgramaNoSeLePuedeAnadirPeroSiBorrar) {
  TEdit* campo = f->limitado;
  campo->SetText("12345");
  Enfocar(campo);
  Linea(campo)->end(false);
  Teclear("6");
  EXPECT_EQ(campo->Text(), "12345");
  Tecla(Qt::Key_Backspace, "\b");
  EXPECT_EQ(campo->Text(), "1234");
}

// --- Key presses ------------------------------------------------------------------

struct TeclaCaso {
  const char* nombre;
  Qt::Key tecla;
  QString texto;
  Qt::KeyboardModifiers mods;
  char32_t codigo;  // 0: must not reach OnKeyPress
};

TEST_F(Ventana, OnKeyPressRecibeCadaCaracterComoPuntoDeCodigo) {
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
  campo->OnKeyPress = [&](TObject* sender, char32_t& key) {
    EXPECT_EQ(sender, campo);
    recibidos.push_back(key);
    key = 0;  // nothing reaches the field but the keys that type no character
  };
  for (const TeclaCaso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Enfocar(campo);
    recibidos.clear();
    Tecla(caso.tecla, caso.texto, caso.mods);
    if (caso.codigo == 0) {
      EXPECT_TRUE(recibidos.empty());
    } else {
      EXPECT_EQ(recibidos, std::vector<char32_t>{caso.codigo});
    }
  }
}

TEST_F(Ventana, OnKeyPressPuedeCambiarOQuitarElCaracter) {
  TEdit* campo = f->primero;
  campo->OnKeyPress = [](TObject*, char32_t& key) {
    if (key == U'a') key = U'b';
    if (key == U'5') key = 0;
    if (key == U'x') key = 8;
    if (key == 22) key = 0;
  };
  campo->SetText("");
  Enfocar(campo);
  Teclear("a5a");
  EXPECT_EQ(campo->Text(), "bb");
  Teclear("x");
  EXPECT_EQ(campo->Text(), "b");

  prueba::PonerPortapapeles("123");
  prueba::Control('v');
  EXPECT_EQ(campo->Text(), "b") << "dropping 22 pastes nothing";
  // The keys that type no character still do their usual job.
  Tecla(Qt::Key_Insert, {}, Qt::ShiftModifier);
  EXPECT_EQ(campo->Text(), "b123");
  Tecla(Qt::Key_Home);
  Tecla(Qt::Key_Delete, "\x7f");
  EXPECT_EQ(campo->Text(), "123");
}

TEST_F(Ventana, UnOnKeyPressQueFallaMuestraLaCajaYNoTeclea) {
  TEdit* campo = f->primero;
  campo->OnKeyPress = [](TObject*, char32_t&) { throw std::runtime_error("tecla"); };
  campo->SetText("");
  Enfocar(campo);
  ContestadorDeCajas contestador;
  Teclear("7");
  EXPECT_EQ(campo->Text(), "");
  ASSERT_EQ(contestador.Cajas().size(), 1u);
  EXPECT_EQ(contestador.Cajas()[0].texto, "tecla.");
}

// --- The form -----------------------------------------------------------------

TEST_F(Ventana, SeActivaUnaVezConElFocoEnLaPrimeraParadaYSuTextoSeleccionado) {
  EXPECT_EQ(f->activaciones, 1);
  EXPECT_EQ(QApplication::focusWidget(), Linea(f->segundo));
  EXPECT_EQ(Linea(f->segundo)->selectedText(), "11");

  // Another window takes the focus and gives it back.
  QWidget otra;
  otra.show();
  otra.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&otra));
  f->Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(ventana::Widget(*f)));
  EXPECT_EQ(f->activaciones, 1);
}

TEST_F(Ventana, ElTabuladorCuentaDentroDeCadaPadreYSeleccionaAlEntrar) {
  const std::vector<TControl*> esperado = {f->segundo, f->primero, f->casilla, f->limitado};
  EXPECT_EQ(f->TabStops(), esperado);
  f->limitado->SetText("ab");
  for (std::size_t i = 1; i <= esperado.size(); ++i) {
    Tecla(Qt::Key_Tab, "\t");
    TControl* siguiente = esperado[i % esperado.size()];
    EXPECT_EQ(QApplication::focusWidget(), ventana::Widget(*siguiente)) << i;
    if (auto* campo = dynamic_cast<TEdit*>(siguiente)) {
      EXPECT_EQ(Linea(campo)->selectedText().toStdString(), campo->Text());
    }
  }
  Tecla(Qt::Key_Backtab, "", Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), Linea(f->limitado));
  EXPECT_EQ(Linea(f->limitado)->selectedText(), "ab");
}

TEST_F(Ventana, VentanaDeHerramientaFijaYCentrada) {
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

TEST_F(Ventana, LaCasillaAvisaConElRatonYConEspacio) {
  int clics = 0;
  f->casilla->OnClick = [&](TObject*) { ++clics; };
  QTest::mouseClick(ventana::Widget(*f->casilla), Qt::LeftButton);
  EXPECT_EQ(clics, 1);
  EXPECT_TRUE(f->casilla->Checked());
  ventana::Widget(*f->casilla)->setFocus(Qt::TabFocusReason);
  Tecla(Qt::Key_Space, " ");
  EXPECT_EQ(clics, 2);
  EXPECT_FALSE(f->casilla->Checked());
}

TEST_F(Ventana, ElSeparadorSeLeeDeNuevoCuandoCambiaLaConfiguracion) {
  const std::string antes = f->DecimalSeparator();
  QWidget* ventana = ventana::Widget(*f);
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

TEST_F(Ventana, LaImagenSeDibujaArribaALaIzquierdaConSuColorTransparente) {
  f->Create<TImage>({.Bounds = {150, 112, 41, 41}, .Picture = ImagenDePrueba, .Transparent = true});
  const QImage captura = ventana::Widget(*f)->grab().toImage();
  const QColor fondo = captura.pixelColor(148, 112);
  EXPECT_EQ(captura.pixelColor(150, 112), QColor(255, 0, 0));
  EXPECT_EQ(captura.pixelColor(152, 112), QColor(0, 255, 0));
  EXPECT_EQ(captura.pixelColor(153, 115), QColor(255, 0, 0));
  EXPECT_EQ(captura.pixelColor(151, 114), fondo) << "transparent in the XPM";
  EXPECT_EQ(captura.pixelColor(150, 115), fondo) << "the bottom-left colour";
  EXPECT_EQ(captura.pixelColor(151, 115), fondo) << "the bottom-left colour";
  EXPECT_EQ(captura.pixelColor(160, 125), fondo) << "neither stretched nor centred";
}

// --- The application ------------------------------------------------------------

TEST(Titulo, PorDefectoElNombreDelProgramaHastaSuPrimerPunto) {
  const struct {
    const char* ruta;
    const char* titulo;
  } casos[] = {
      {"/usr/bin/Velorin", "Velorin"},
      {"/usr/bin/VelorinLongitud", "Velorinlongitud"},
      {"VELORIN.EXE", "Velorin"},
      {"/opt/a.b/programa.tar.gz", "programa"},
      {"/home/user/\xC3\x81RBOL", "\xC3\x81rbol"},  // "ÁRBOL" gives "Árbol"
      {"", ""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.ruta);
    EXPECT_EQ(DefaultTitle(caso.ruta), caso.titulo);
  }
  EXPECT_EQ(Application->Title(), "ventana_test");
}

// A face file with two bitmap sizes, as big-endian bytes: the table directory
// with its bitmap location table alone, the two size records in it.
QByteArray FuenteDeDosTamanos() {
  QByteArray datos(12 + 16 + 8 + 2 * 48, '\0');
  auto poner = [&datos](int en, std::initializer_list<int> bytes) {
    for (int b : bytes)
      datos[en++] = static_cast<char>(b);
  };
  poner(4, {0, 1});  // one table
  poner(12, {'E', 'B', 'L', 'C', 0, 0, 0, 0, 0, 0, 0, 28, 0, 0, 0, 8 + 2 * 48});
  poner(28, {0, 2, 0, 0, 0, 0, 0, 2});  // version 2, two sizes
  poner(36 + 16, {11});                 // the first size: ascent 11
  poner(36 + 45, {13});                 // at 13 pixels
  poner(84 + 16, {13});                 // the second: ascent 13
  poner(84 + 45, {16});                 // at 16 pixels
  return datos;
}

TEST(Estampas, CadaTamanoEsUnaFuenteDeUnSoloTamano) {
  const QByteArray fuente = FuenteDeDosTamanos();
  const auto estampas = ventana::detail::SepararEstampas(fuente);
  ASSERT_EQ(estampas.size(), 2U);
  EXPECT_EQ(estampas[0].altura, 11);
  EXPECT_EQ(estampas[0].pixeles, 13);
  EXPECT_EQ(estampas[1].altura, 13);
  EXPECT_EQ(estampas[1].pixeles, 16);
  for (const auto& estampa : estampas) {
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
  QByteArray demasiados = fuente;
  demasiados[35] = 3;  // three sizes in a table with room for two
  EXPECT_TRUE(ventana::detail::SepararEstampas(demasiados).empty());
  QByteArray fuera = fuente;
  fuera[23] = 29;  // the table reaches one byte past the file
  EXPECT_TRUE(ventana::detail::SepararEstampas(fuera).empty());
}

TEST(Traducciones, LosTextosDeQtEnElIdiomaDelUsuario) {
  if (QLocale().language() != QLocale::Spanish) GTEST_SKIP() << "runs under LANG=es_ES.UTF-8";
  QLineEdit campo;
  std::unique_ptr<QMenu> menu(campo.createStandardContextMenu());
  QStringList textos;
  for (QAction* accion : menu->actions())
    textos << accion->text();
  EXPECT_TRUE(textos.join("|").contains("Pegar")) << textos.join("|").toStdString();

  ContestadorDeCajas contestador;
  Application->ShowException(std::runtime_error("x"));
  ASSERT_EQ(contestador.Cajas().size(), 1u);
  EXPECT_EQ(contestador.Cajas()[0].botones, std::vector<std::string>{"Aceptar"});
}

}  // namespace
