// The driver of the layer's checks on Qt: key events as X11 sends them, the
// field's own context menu, and the error box answered from a timer.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "privado/qt.h"
#include "tests/conducir.h"
#include "tests/prueba.h"

namespace conducir {

namespace {

// Each helper below that works on a field reaches the QLineEdit behind a TEdit through this cast,
// so it relies on the layer's widget for a TEdit being a QLineEdit.
QLineEdit* Linea(const TEdit& campo) {
  return static_cast<QLineEdit*>(ventana::Widget(campo));
}

}  // namespace

void Procesar() {
  QApplication::processEvents();
}

bool Mostrar(TForm& forma) {
  forma.Show();
  return Activa(forma);
}

// QTest waits up to its default timeout, so false means the window never became active in that
// time.
bool Activa(const TForm& forma) {
  return QTest::qWaitForWindowActive(ventana::Widget(forma));
}

// Only the form's tab stops are compared with the application's focus widget, so focus on any
// other widget gives nullptr.
TControl* ConFoco(const TForm& forma) {
  for (TControl* c : forma.TabStops())
    if (ventana::Widget(*c) == QApplication::focusWidget()) return c;
  return nullptr;
}

// The selection is dropped and the cursor moved only after the field has the focus, so any
// selection made by gaining the focus is undone; end(false) moves the cursor without extending a
// selection.
void Enfocar(TEdit& campo) {
  Linea(campo)->setFocus(Qt::OtherFocusReason);
  Linea(campo)->deselect();
  Linea(campo)->end(false);
}

std::pair<int, int> Seleccion(const TEdit& campo) {
  const QLineEdit* linea = Linea(campo);
  // With no selection QLineEdit's selectionStart is -1, so the cursor position is returned twice
  // instead, as the empty range the header describes.
  if (!linea->hasSelectedText()) return {linea->cursorPosition(), linea->cursorPosition()};
  return {linea->selectionStart(), linea->selectionEnd()};
}

void Seleccionar(TEdit& campo, int desde, int hasta) {
  // QLineEdit takes a start and a length, so (1, 2) becomes setSelection(1, 1).
  Linea(campo)->setSelection(desde, hasta - desde);
}

void Pulsar(Tecla tecla, int mods) {
  Qt::KeyboardModifiers qt;
  if (mods & Mayusculas) qt |= Qt::ShiftModifier;
  if (mods & Control) qt |= Qt::ControlModifier;
  if (mods & Alt) qt |= Qt::AltModifier;
  // The text X11 sends with each.
  switch (tecla) {
    case Tecla::Retroceso:
      return prueba::Tecla(Qt::Key_Backspace, "\b", qt);
    case Tecla::Intro:
      return prueba::Tecla(Qt::Key_Return, "\r", qt);
    case Tecla::Escape:
      return prueba::Tecla(Qt::Key_Escape, "\x1b", qt);
    case Tecla::Tab:
      // With Shift, Tab is sent as Key_Backtab with no text, the key Qt reports for a backward
      // tab.
      return prueba::Tecla(mods & Mayusculas ? Qt::Key_Backtab : Qt::Key_Tab,
                           mods & Mayusculas ? "" : "\t", qt);
    case Tecla::Espacio:
      return prueba::Tecla(Qt::Key_Space, " ", qt);
    case Tecla::Inicio:
      return prueba::Tecla(Qt::Key_Home, "", qt);
    case Tecla::Fin:
      return prueba::Tecla(Qt::Key_End, "", qt);
    case Tecla::Izquierda:
      return prueba::Tecla(Qt::Key_Left, "", qt);
    case Tecla::Supr:
      return prueba::Tecla(Qt::Key_Delete, "\x7f", qt);
    case Tecla::Insertar:
      return prueba::Tecla(Qt::Key_Insert, "", qt);
    case Tecla::F1:
      return prueba::Tecla(Qt::Key_F1, "", qt);
  }
}

void ConControl(char letra) {
  prueba::Control(letra);
}

void Teclear(std::string_view utf8) {
  // Going through UCS-4 sends a character outside the basic plane, such as U+1D7D8, as one key
  // event instead of two surrogates.
  for (char32_t c : QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toUcs4()) {
    const QString texto = QString::fromUcs4(&c, 1);
    // Digits and lower-case letters get their Qt key codes; anything else is sent as Key_unknown
    // carrying only its text.
    const Qt::Key tecla = c >= U'0' && c <= U'9'   ? Qt::Key(Qt::Key_0 + (c - U'0'))
                          : c >= U'a' && c <= U'z' ? Qt::Key(Qt::Key_A + (c - U'a'))
                                                   : Qt::Key_unknown;
    prueba::Tecla(tecla, texto);
  }
}

void PonerPortapapeles(std::string_view utf8) {
  prueba::PonerPortapapeles(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

void PegarConMenu(TEdit& campo) {
  prueba::PegarConMenu(Linea(campo));
}

void Clic(TCheckBox& casilla) {
  QTest::mouseClick(ventana::Widget(casilla), Qt::LeftButton);
}

struct ContestadorDeCajas::Impl {
  QTimer reloj;
};

ContestadorDeCajas::ContestadorDeCajas(std::function<void()> alVer)
    : alVer_(std::move(alVer)), impl_(new Impl) {
  // A modal box runs its own event loop, so this 1 ms timer keeps firing while the box is open; a
  // tick that finds no visible message box does nothing.
  impl_->reloj.setInterval(1);
  QObject::connect(&impl_->reloj, &QTimer::timeout, [this] {
    auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (caja == nullptr || !caja->isVisible()) return;
    Caja vista{caja->windowTitle().toStdString(),
               caja->text().toStdString(),
               caja->icon() == QMessageBox::Critical,
               {}};
    for (QAbstractButton* boton : caja->buttons())
      vista.botones.push_back(boton->text().toStdString());
    Visto(std::move(vista));
    // The box is recorded, and alVer_ run, before its first button closes it.
    caja->buttons().front()->click();
  });
  impl_->reloj.start();
}

ContestadorDeCajas::~ContestadorDeCajas() {
  // Destroying the timer stops it, so no box is answered once the answerer is gone.
  delete impl_;
}

void ContestadorDeCajas::Visto(Caja caja) {
  // The box is stored before alVer_ runs, so a callback that reads Cajas() already sees it.
  cajas_.push_back(std::move(caja));
  if (alVer_) alVer_();
}

}  // namespace conducir
