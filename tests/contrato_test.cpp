// The window layer's contract, counted with event counters, on whatever back
// end the build has: Qt's offscreen platform on Linux, the Win32 API under
// Wine or Windows.  Written against tests/conducir.h alone.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/conducir.h"
#include "tests/forma_de_prueba.h"
#include "ventana/ventana.h"

namespace {

using conducir::Caja;
using conducir::ContestadorDeCajas;
using conducir::Tecla;

using prueba::FormaDePrueba;

// Each test gets a fresh test form that is shown and active; the ASSERT in SetUp ends the test if
// the window never becomes active.
class Contrato : public testing::Test {
 protected:
  void SetUp() override {
    f = std::make_unique<FormaDePrueba>();
    ASSERT_TRUE(conducir::Mostrar(*f));
  }
  std::unique_ptr<FormaDePrueba> f;
};

// --- Text replacement and change events ---------------------------------------

TEST_F(Contrato, OtroTextoAvisaAntesDeVolverYElMismoNoAvisaNiMueveNada) {
  std::vector<std::string> vistos;
  f->primero->OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, f->primero);
    vistos.push_back(f->primero->Text());
  };
  // OnChange has run by the time SetText returns, with Text already holding the new value.
  f->primero->SetText("12");
  EXPECT_EQ(vistos, std::vector<std::string>{"12"});

  // Setting the same text again must neither notify nor undo the selection [1, 2) made just
  // before.
  conducir::Seleccionar(*f->primero, 1, 2);
  f->primero->SetText("12");
  EXPECT_EQ(vistos.size(), 1u);
  EXPECT_EQ(conducir::Seleccion(*f->primero), std::make_pair(1, 2));
}

TEST_F(Contrato, UnReemplazoDesdeElPropioAvisoSeAnidaYTerminaAntes) {
  std::vector<std::string> registro;
  TEdit* campo = f->primero;
  campo->OnChange = [&](TObject*) {
    registro.push_back("entra " + campo->Text());
    if (campo->Text() == "75") {
      campo->SetText("00");
      // SelectAll comes after the nested SetText, and the expected (0, 2) shows that nothing
      // resets the selection once the outer handler returns.
      campo->SelectAll();
    }
    registro.push_back("sale " + campo->Text());
  };
  conducir::Enfocar(*campo);
  campo->SelectAll();
  conducir::Teclear("75");
  // Trace: typing 7 over the selection gives "7" (enter and leave); the 5 gives "75", whose
  // handler sets "00", which runs a nested OnChange that enters and leaves before the outer
  // handler logs "sale 00".
  const std::vector<std::string> esperado = {"entra 7",  "sale 7",  "entra 75",
                                             "entra 00", "sale 00", "sale 00"};
  EXPECT_EQ(registro, esperado);
  EXPECT_EQ(campo->Text(), "00");
  EXPECT_EQ(conducir::Seleccion(*campo), std::make_pair(0, 2))
      << "the next digit must replace the reset text";
}

// Each user edit path, typing, Backspace, Delete, pasting from the menu and cutting, must raise
// exactly one OnChange.
TEST_F(Contrato, CadaCambioDelUsuarioAvisa) {
  int avisos = 0;
  TEdit* campo = f->primero;
  campo->OnChange = [&](TObject*) { ++avisos; };
  conducir::Enfocar(*campo);
  conducir::Teclear("3");
  EXPECT_EQ(avisos, 1);
  conducir::Pulsar(Tecla::Retroceso);
  EXPECT_EQ(avisos, 2);
  // The typed 3 and the Backspace cancel out, so Home then Delete removes the original first
  // character, leaving "0"; the cursor stays at 0, so pasting "5" there gives "50".
  conducir::Pulsar(Tecla::Inicio);
  conducir::Pulsar(Tecla::Supr);
  EXPECT_EQ(avisos, 3);
  EXPECT_EQ(campo->Text(), "0");
  conducir::PonerPortapapeles("5");
  conducir::PegarConMenu(*campo);
  EXPECT_EQ(avisos, 4);
  EXPECT_EQ(campo->Text(), "50");
  campo->SelectAll();
  conducir::ConControl('x');  // cut
  EXPECT_EQ(avisos, 5);
  EXPECT_EQ(campo->Text(), "");
}

// --- The error box ------------------------------------------------------------

TEST_F(Contrato, ElErrorAnidadoSaleAntesYElExternoDespues) {
  // The click's handler sets the text, whose OnChange throws; that box must appear and close
  // inside SetText, so OnClick goes on to log "sigue" and throw again, giving two boxes in this
  // order.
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
  conducir::Clic(*f->casilla);

  const std::vector<std::string> esperado = {"cambio", "caja", "sigue", "caja"};
  EXPECT_EQ(registro, esperado);
  ASSERT_EQ(contestador.Cajas().size(), 2u);
  // The layer ends each shown message with a period.
  EXPECT_EQ(contestador.Cajas()[0].texto, "dentro.");
  EXPECT_EQ(contestador.Cajas()[1].texto, "fuera.");
  for (const Caja& caja : contestador.Cajas()) {
    // Each box carries the application's title, the error icon and a single button.
    EXPECT_EQ(caja.titulo, Application->Title());
    EXPECT_TRUE(caja.iconoDeError);
    EXPECT_EQ(caja.botones.size(), 1u);
  }
  // The window gets the focus back and goes on working, but is not
  // activated anew.
  ASSERT_TRUE(conducir::Activa(*f));
  EXPECT_EQ(f->primero->Text(), "mal");
  // The handler is removed so that the typing below does not throw again.
  f->primero->OnChange = nullptr;
  conducir::Enfocar(*f->primero);
  conducir::Teclear("1");
  EXPECT_EQ(f->primero->Text(), "mal1");
  // Closing the boxes gives the window the focus back without counting as a second activation.
  EXPECT_EQ(f->activaciones, 1);
}

TEST_F(Contrato, UnMensajeQueYaAcabaEnPuntoNoLlevaOtro) {
  // A message that already ends in a period is shown as it is, without a second one.
  f->casilla->OnClick = [](TObject*) { throw std::runtime_error("Acabado."); };
  ContestadorDeCajas contestador;
  conducir::Clic(*f->casilla);
  ASSERT_EQ(contestador.Cajas().size(), 1u);
  EXPECT_EQ(contestador.Cajas()[0].texto, "Acabado.");
}

// Whatever a paste holds, the box shows the whole message in its own order:
// a left-to-right paragraph round the isolated text, and a text too wide for
// the screen elided in its middle, so that the end of the message stays in
// sight.
TEST_F(Contrato, LaCajaMuestraCualquierPegadoEnSuOrdenYCabeEnLaPantalla) {
  // U+2068 and U+2069 are Unicode's first-strong isolate and pop-directional isolate, framing the
  // pasted text.
  const std::string inicio = "'\u2068", fin = "\u2069' is not a valid integer value";
  const struct {
    const char* nombre;
    std::string pegado;
    bool recortado;
  } casos[] = {
      {"de derecha a izquierda", "\u202E12", false},
      {"un megabyte", std::string(std::size_t{1} << 20, '7'), true},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    ContestadorDeCajas contestador;
    // ShowException is called directly, and the answerer closes the box within the call, so one
    // box is recorded when it returns.
    Application->ShowException(std::runtime_error(inicio + caso.pegado + fin), f.get());
    ASSERT_EQ(contestador.Cajas().size(), 1u);
    const std::string& texto = contestador.Cajas()[0].texto;
    // U+200E, the left-to-right mark, opens the message so that a right-to-left override inside
    // the isolate cannot reorder the whole line.
    EXPECT_TRUE(texto.starts_with("\u200E" + inicio)) << "a left-to-right paragraph";
    EXPECT_TRUE(texto.ends_with(fin + ".")) << "the end in sight";
    if (caso.recortado) {
      // 1 << 20 = 1048576 sevens must shrink below 4000 bytes, with the ellipsis U+2026 between
      // sevens on both sides.
      EXPECT_LT(texto.size(), std::size_t{4000});
      EXPECT_NE(texto.find("7\u20267"), std::string::npos) << "elided in the middle";
    } else {
      EXPECT_EQ(texto, "\u200E" + inicio + caso.pegado + fin + ".");
    }
  }
}

// A message too wide for the screen is shortened in its middle whether or not
// it holds a paste, and a paste keeps a few characters however wide the
// rest of the message is.
TEST_F(Contrato, LaCajaAcortaCualquierMensajeYGuardaAlgoDeLoPegado) {
  {
    // With no isolate the whole message is elided in its middle, keeping its start "principio 7"
    // and its end "7 final.".
    ContestadorDeCajas contestador;
    Application->ShowException(
        std::runtime_error("principio " + std::string(std::size_t{1} << 20, '7') + " final"),
        f.get());
    ASSERT_EQ(contestador.Cajas().size(), 1u);
    const std::string& texto = contestador.Cajas()[0].texto;
    EXPECT_TRUE(texto.starts_with("principio 7")) << texto.substr(0, 40);
    EXPECT_TRUE(texto.ends_with("7 final.")) << "the end in sight";
    EXPECT_LT(texto.size(), std::size_t{4000});
    EXPECT_NE(texto.find("7\u20267"), std::string::npos) << "elided in the middle";
  }
  {
    // Here the 3000 x's alone overflow the screen, yet the 26 pasted letters must keep a few at
    // each end around an ellipsis.
    const std::string pegado = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    ContestadorDeCajas contestador;
    Application->ShowException(
        std::runtime_error("'" + std::string(IsolateBegin) + pegado + std::string(IsolateEnd) +
                           "' " + std::string(3000, 'x')),
        f.get());
    ASSERT_EQ(contestador.Cajas().size(), 1u);
    const std::string& texto = contestador.Cajas()[0].texto;
    // The first opening mark and the last closing mark bound the paste; the substring between them
    // is what is left of it.
    const std::size_t inicio = texto.find(IsolateBegin), fin = texto.rfind(IsolateEnd);
    ASSERT_NE(inicio, std::string::npos);
    ASSERT_NE(fin, std::string::npos);
    const std::string dentro =
        texto.substr(inicio + IsolateBegin.size(), fin - inicio - IsolateBegin.size());
    EXPECT_NE(dentro.find("\u2026"), std::string::npos) << dentro;
    EXPECT_TRUE(dentro.starts_with("AB") && dentro.ends_with("YZ")) << dentro;
  }
}

// --- The length limit -----------------------------------------------------------

TEST_F(Contrato, ElLimiteCortaLoQueEscribeOPegaElUsuarioNoLoDelPrograma) {
  // The limit shows up here as two characters, since typing "123" leaves "12".
  TEdit* campo = f->limitado;
  std::vector<std::string> avisos;
  campo->OnChange = [&](TObject*) { avisos.push_back(campo->Text()); };

  // Text set by the program is not cut to the limit.
  campo->SetText("12345");
  EXPECT_EQ(campo->Text(), "12345");
  campo->SetText("");
  // The notices raised by the program's own SetText calls are dropped, so only the user's edits
  // are counted.
  avisos.clear();

  conducir::Enfocar(*campo);
  conducir::Teclear("123");
  EXPECT_EQ(campo->Text(), "12");

  // For each path the field holds "1" with the cursor at the end, so the paste has room for one
  // character: "98765" gives "19".
  conducir::PonerPortapapeles("98765");
  const struct {
    const char* nombre;
    std::function<void()> pegar;
  } caminos[] = {
      {"Ctrl+V", [] { conducir::ConControl('v'); }},
      {"Shift+Insert", [] { conducir::Pulsar(Tecla::Insertar, conducir::Mayusculas); }},
      {"menu contextual", [&] { conducir::PegarConMenu(*campo); }},
  };
  for (const auto& camino : caminos) {
    SCOPED_TRACE(camino.nombre);
    campo->SetText("1");
    conducir::Enfocar(*campo);
    avisos.clear();
    camino.pegar();
    EXPECT_EQ(campo->Text(), "19");
    // One change, already cut: nobody ever sees the long text.
    EXPECT_EQ(avisos, std::vector<std::string>{"19"});

    // With everything selected the paste replaces the whole text and keeps its first two
    // characters, "98".
    campo->SelectAll();
    camino.pegar();
    EXPECT_EQ(campo->Text(), "98");
  }
}

TEST_F(Contrato, AUnTextoMasLargoDelProgramaNoSeLePuedeAnadirPeroSiBorrar) {
  TEdit* campo = f->limitado;
  // The program may set more than the limit; typing then adds nothing, but Backspace still
  // deletes, going from "12345" to "1234".
  campo->SetText("12345");
  conducir::Enfocar(*campo);
  conducir::Teclear("6");
  EXPECT_EQ(campo->Text(), "12345");
  conducir::Pulsar(Tecla::Retroceso);
  EXPECT_EQ(campo->Text(), "1234");
}

// --- Key presses ------------------------------------------------------------------

TEST_F(Contrato, OnKeyPressRecibeCadaCaracterComoPuntoDeCodigo) {
  // Control characters follow their keys: Ctrl with a letter gives its place in the alphabet (a is
  // 1, v is 22, z is 26), Ctrl+Backspace 127, and Backspace, Enter and Escape 8, 13 and 27.
  const struct {
    const char* nombre;
    std::function<void()> pulsar;
    char32_t codigo;  // 0: must not reach OnKeyPress
  } casos[] = {
      {"digito", [] { conducir::Teclear("5"); }, U'5'},
      {"letra", [] { conducir::Teclear("a"); }, U'a'},
      {"letra acentuada", [] { conducir::Teclear("ñ"); }, U'ñ'},
      {"fuera del plano basico", [] { conducir::Teclear("\U0001D7D8"); }, U'\U0001D7D8'},
      {"espacio", [] { conducir::Pulsar(Tecla::Espacio); }, U' '},
      {"signo menos", [] { conducir::Teclear("-"); }, U'-'},
      {"retroceso", [] { conducir::Pulsar(Tecla::Retroceso); }, 8},
      {"intro", [] { conducir::Pulsar(Tecla::Intro); }, 13},
      {"escape", [] { conducir::Pulsar(Tecla::Escape); }, 27},
      {"Ctrl+A", [] { conducir::ConControl('a'); }, 1},
      {"Ctrl+V", [] { conducir::ConControl('v'); }, 22},
      {"Ctrl+Z", [] { conducir::ConControl('z'); }, 26},
      {"Ctrl+Backspace", [] { conducir::Pulsar(Tecla::Retroceso, conducir::Control); }, 127},
      {"flecha", [] { conducir::Pulsar(Tecla::Izquierda); }, 0},
      {"Inicio", [] { conducir::Pulsar(Tecla::Inicio); }, 0},
      {"Fin", [] { conducir::Pulsar(Tecla::Fin); }, 0},
      {"Supr", [] { conducir::Pulsar(Tecla::Supr); }, 0},
      {"Shift+Insert", [] { conducir::Pulsar(Tecla::Insertar, conducir::Mayusculas); }, 0},
      {"Ctrl+Insert", [] { conducir::Pulsar(Tecla::Insertar, conducir::Control); }, 0},
      {"Shift+Supr", [] { conducir::Pulsar(Tecla::Supr, conducir::Mayusculas); }, 0},
      {"F1", [] { conducir::Pulsar(Tecla::F1); }, 0},
  };
  TEdit* campo = f->primero;
  std::vector<char32_t> recibidos;
  // Each case must reach the handler as a single code point; U+1D7D8 arrives as one value, not two
  // surrogates.
  campo->OnKeyPress = [&](TObject* sender, char32_t& key) {
    EXPECT_EQ(sender, campo);
    recibidos.push_back(key);
    key = 0;  // nothing reaches the field but the keys that type no character
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // The field is refocused and the record cleared for each case, so a case sees only its own
    // key.
    conducir::Enfocar(*campo);
    recibidos.clear();
    caso.pulsar();
    if (caso.codigo == 0) {
      EXPECT_TRUE(recibidos.empty());
    } else {
      EXPECT_EQ(recibidos, std::vector<char32_t>{caso.codigo});
    }
  }
}

TEST_F(Contrato, OnKeyPressPuedeCambiarOQuitarElCaracter) {
  TEdit* campo = f->primero;
  // Trace: "a5a" becomes b, nothing and b, giving "bb"; x becomes 8, which acts as Backspace and
  // leaves "b"; dropping 22 means Ctrl+V pastes nothing.
  campo->OnKeyPress = [](TObject*, char32_t& key) {
    if (key == U'a') key = U'b';
    if (key == U'5') key = 0;
    if (key == U'x') key = 8;
    if (key == 22) key = 0;
  };
  campo->SetText("");
  conducir::Enfocar(*campo);
  conducir::Teclear("a5a");
  EXPECT_EQ(campo->Text(), "bb");
  conducir::Teclear("x");
  EXPECT_EQ(campo->Text(), "b");

  conducir::PonerPortapapeles("123");
  conducir::ConControl('v');
  EXPECT_EQ(campo->Text(), "b") << "dropping 22 pastes nothing";
  // The keys that type no character still do their usual job.
  conducir::Pulsar(Tecla::Insertar, conducir::Mayusculas);
  EXPECT_EQ(campo->Text(), "b123");
  conducir::Pulsar(Tecla::Inicio);
  conducir::Pulsar(Tecla::Supr);
  EXPECT_EQ(campo->Text(), "123");
}

// With a key handler, Ctrl and a letter, or Backspace, types its control
// character and nothing else: the field's own bindings for them (select
// all, undo, delete a word, the clipboard's) never run.
TEST_F(Contrato, ConUnFiltroLasCombinacionesConCtrlSoloTecleanSuCaracter) {
  TEdit* campo = f->primero;
  // Every control character below 0x20, and 127, is dropped, so no Ctrl combination should change
  // the text.
  campo->OnKeyPress = [](TObject*, char32_t& key) {
    if (key < 0x20 || key == 0x7f) key = 0;
  };
  campo->SetText("45");
  conducir::PonerPortapapeles("12");
  // The clipboard holds "12", so a paste binding that still ran would show up in the text, which
  // must stay "45".
  for (char letra = 'a'; letra <= 'z'; ++letra) {
    if (letra == 'h') continue;  // Ctrl+H is a Backspace
    SCOPED_TRACE(std::string("Ctrl+") + letra);
    conducir::Enfocar(*campo);
    conducir::ConControl(letra);
    EXPECT_EQ(campo->Text(), "45");
  }
  conducir::Enfocar(*campo);
  conducir::Pulsar(Tecla::Retroceso, conducir::Control);
  EXPECT_EQ(campo->Text(), "45") << "Ctrl+Backspace";
}

TEST_F(Contrato, UnOnKeyPressQueFallaMuestraLaCajaYNoTeclea) {
  TEdit* campo = f->primero;
  // A handler that throws shows the error box, and the character is not typed.
  campo->OnKeyPress = [](TObject*, char32_t&) { throw std::runtime_error("tecla"); };
  campo->SetText("");
  conducir::Enfocar(*campo);
  ContestadorDeCajas contestador;
  conducir::Teclear("7");
  EXPECT_EQ(campo->Text(), "");
  ASSERT_EQ(contestador.Cajas().size(), 1u);
  EXPECT_EQ(contestador.Cajas()[0].texto, "tecla.");
}

// --- The form -----------------------------------------------------------------

TEST_F(Contrato, SeActivaUnaVezConElFocoEnLaPrimeraParadaYSuTextoSeleccionado) {
  // Right after SetUp the form has been activated once, and the first tab stop, segundo, has the
  // focus with its two characters selected.
  EXPECT_EQ(f->activaciones, 1);
  EXPECT_EQ(conducir::ConFoco(*f), f->segundo);
  EXPECT_EQ(conducir::Seleccion(*f->segundo), std::make_pair(0, 2));

  // Another window takes the focus and gives it back.
  TForm otra({.Caption = "Otra", .ClientWidth = 100, .ClientHeight = 50});
  ASSERT_TRUE(conducir::Mostrar(otra));
  ASSERT_TRUE(conducir::Mostrar(*f));
  EXPECT_EQ(f->activaciones, 1);
}

TEST_F(Contrato, ElTabuladorCuentaDentroDeCadaPadreYSeleccionaAlEntrar) {
  // The tab order is segundo, primero, casilla, limitado, not the order of the members' names.
  const std::vector<TControl*> esperado = {f->segundo, f->primero, f->casilla, f->limitado};
  EXPECT_EQ(f->TabStops(), esperado);
  f->limitado->SetText("ab");
  // Focus starts on esperado[0], so the i-th Tab lands on esperado[i % 4], and the fourth one
  // wraps back to segundo; entering a field by Tab selects all of its text.
  for (std::size_t i = 1; i <= esperado.size(); ++i) {
    conducir::Pulsar(Tecla::Tab);
    TControl* siguiente = esperado[i % esperado.size()];
    EXPECT_EQ(conducir::ConFoco(*f), siguiente) << i;
    if (auto* campo = dynamic_cast<TEdit*>(siguiente)) {
      EXPECT_EQ(conducir::Seleccion(*campo),
                std::make_pair(0, static_cast<int>(campo->Text().size())));
    }
  }
  // Shift+Tab from segundo wraps back to limitado, which is entered with its text "ab" selected as
  // (0, 2).
  conducir::Pulsar(Tecla::Tab, conducir::Mayusculas);
  EXPECT_EQ(conducir::ConFoco(*f), f->limitado);
  EXPECT_EQ(conducir::Seleccion(*f->limitado), std::make_pair(0, 2));
}

TEST_F(Contrato, LaCasillaAvisaConElRatonYConEspacio) {
  int clics = 0;
  f->casilla->OnClick = [&](TObject*) { ++clics; };
  // A mouse click both checks the box and raises OnClick; Space on the focused box unchecks it and
  // raises OnClick again.
  conducir::Clic(*f->casilla);
  EXPECT_EQ(clics, 1);
  EXPECT_TRUE(f->casilla->Checked());
  // The loop ends only once the box has the focus, so it relies on the box being a tab stop.
  while (conducir::ConFoco(*f) != f->casilla)
    conducir::Pulsar(Tecla::Tab);
  conducir::Pulsar(Tecla::Espacio);
  EXPECT_EQ(clics, 2);
  EXPECT_FALSE(f->casilla->Checked());
}

// --- The application ------------------------------------------------------------

TEST(Titulo, PorDefectoElNombreDelProgramaHastaSuPrimerPunto) {
  // The title is the file name up to its first dot, with its first letter upper case and the rest
  // lower case, so a dot in a directory ("a.b") is ignored; backslash paths are checked only on
  // Windows.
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
#ifdef _WIN32
      {"C:\\Program Files\\Velorin\\VelorinLongitud.exe", "Velorinlongitud"},
#endif
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.ruta);
    EXPECT_EQ(DefaultTitle(caso.ruta), caso.titulo);
  }
  // With no title set, the application's title is the test program's own name.
  EXPECT_EQ(Application->Title(), "contrato_test");
}

}  // namespace
