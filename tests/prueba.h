// Drives windows in the tests as the user would: key events through the
// window system's path, the error box answered as it appears.
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/conducir.h"
#include "ventana/ventana.h"

namespace prueba {

// A key as the platform sends it, through the window that has the focus.
// `texto` is what X11 would send with it (Ctrl+V sends "\x16").
void Tecla(Qt::Key tecla, const QString& texto = {}, Qt::KeyboardModifiers mods = Qt::NoModifier);
// Types each character of `texto` as a plain key press.
void Teclear(const QString& texto);
// Ctrl+letter with the control character X11 sends for it.
void Control(char letra);

void PonerPortapapeles(const QString& texto);
// Pastes into the field through its own context menu, as a mouse user does;
// false when the menu offers no paste (a read-only field).
bool PegarPorElMenu(QWidget* campo);
// The same, failing the test when there was nothing to paste with.
void PegarConMenu(QWidget* campo);

QLineEdit* Linea(TEdit* campo);
// Enters the field as Tab would, its text all selected, once its window has
// the focus back from any error box.
void Entrar(TEdit* campo);
// Enters the field and types `texto` over what it held.
void Escribir(TEdit* campo, const QString& texto);
// Enters the field and erases all it held with Backspace.
void Vaciar(TEdit* campo);
// Puts `texto` on the clipboard and pastes it over the field's text through
// the context menu.
void Pegar(TEdit* campo, const QString& texto);

// The key combinations Qt's line edit binds on X11 that type a character
// (Ctrl with a letter types its control code, Ctrl+Backspace DEL), each with
// the text X11 sends: select all, undo, redo, the word and line deletions,
// the clipboard's and the cursor's.  In an edit field each must change
// nothing.
struct Combinacion {
  const char* nombre;
  Qt::Key tecla;
  QString texto;
  Qt::KeyboardModifiers mods;
};
const std::vector<Combinacion>& CombinacionesConCtrl();

// Drops the offscreen platform's notes on what it does not support (raise,
// keyboard grabs, size hints), which say nothing about the program.
void CallarAvisosDeOffscreen();
// Waits for the form's window to be the active one.
bool VentanaActiva(const TForm& forma);

// A test with a fresh form of class F, shown and active, in `f`.
template <class F>
class ConFormulario : public testing::Test {
 protected:
  void SetUp() override {
    f = std::make_unique<F>();
    f->Show();
    ASSERT_TRUE(VentanaActiva(*f));
  }
  std::unique_ptr<F> f;
};

// The error box and its answerer are the driver's, the same on every back
// end (tests/conducir.h).
using conducir::Caja;
using conducir::ContestadorDeCajas;

}  // namespace prueba
