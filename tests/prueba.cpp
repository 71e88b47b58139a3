/*
 * Sends key events through QTest to the top-level window that holds the focus, not to a widget,
 * and builds field-level steps on top of that. Entrar focuses a field as Tab would, Escribir and
 * Vaciar then type into it, and Pegar fills the clipboard and triggers the paste entry of the
 * field's own context menu. CombinacionesConCtrl builds a table of Ctrl combinations once and
 * shares it. CallarAvisosDeOffscreen puts a message filter in front of whatever handler was
 * installed before it.
 */
#include "tests/prueba.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <utility>

#include "privado/qt.h"

namespace prueba {

namespace {

// Maps the focused widget to its top-level window's native handle, and gives null when no widget
// has the focus.
QWindow* VentanaConFoco() {
  QWidget* foco = QApplication::focusWidget();
  return foco != nullptr ? foco->window()->windowHandle() : nullptr;
}

}  // namespace

void Tecla(Qt::Key tecla, const QString& texto, Qt::KeyboardModifiers mods) {
  QWindow* ventana = VentanaConFoco();
  // ASSERT_NE returns from this void function when it fails, so no event is sent without a target
  // window.
  ASSERT_NE(ventana, nullptr) << "ninguna ventana tiene el foco";
  QTest::sendKeyEvent(QTest::Press, ventana, tecla, texto, mods);
  QTest::sendKeyEvent(QTest::Release, ventana, tecla, texto, mods);
}

void Teclear(const QString& texto) {
  for (QChar c : texto) {
    // Digits and letters map to their key codes: '7' gives Key_0 + 7, and 'b' gives Key_A + 1,
    // which is Key_B. Any other character goes as Key_unknown and is carried only by its text.
    const Qt::Key tecla = c.isDigit()    ? Qt::Key(Qt::Key_0 + c.digitValue())
                          : c.isLetter() ? Qt::Key(Qt::Key_A + c.toUpper().unicode() - 'A')
                                         : Qt::Key_unknown;
    Tecla(tecla, QString(c));
  }
}

void Control(char letra) {
  // The letter's position gives both the key and the control character: 'v' has indice 21, which
  // gives Key_V and the text U+0016.
  const int indice = letra - 'a';
  Tecla(Qt::Key(Qt::Key_A + indice), QString(QChar(char16_t(indice + 1))), Qt::ControlModifier);
}

void PonerPortapapeles(const QString& texto) {
  QApplication::clipboard()->setText(texto);
}

bool PegarPorElMenu(QWidget* campo) {
  // The event is built at the field's centre, in both local and global coordinates, and sendEvent
  // delivers it synchronously.
  const QPoint punto = campo->rect().center();
  QContextMenuEvent evento(QContextMenuEvent::Mouse, punto, campo->mapToGlobal(punto));
  QApplication::sendEvent(campo, &evento);
  // The field pops its menu up and returns; the paste entry is found by the
  // text Qt gives it, in whatever language.
  QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr) return false;
  QAction* pegar = nullptr;
  for (QAction* accion : menu->actions()) {
    // The entry is matched against QLineEdit's own translated label, as a prefix, so text after
    // the label (such as a shortcut) does not matter. When several entries match, the last one
    // wins.
    if (accion->text().startsWith(QLineEdit::tr("&Paste"))) pegar = accion;
  }
  // Closed on every path once the entries have been scanned, so no popup stays open for the next
  // step. The action found can still be triggered after that.
  menu->close();
  if (pegar == nullptr || !pegar->isEnabled()) return false;
  pegar->trigger();
  return true;
}

void PegarConMenu(QWidget* campo) {
  if (!PegarPorElMenu(campo)) ADD_FAILURE() << "no paste entry in the field's context menu";
}

QLineEdit* Linea(TEdit* campo) {
  // The static_cast takes the widget behind every TEdit to be a QLineEdit.
  return static_cast<QLineEdit*>(ventana::Widget(*campo));
}

void Entrar(TEdit* campo) {
  QLineEdit* linea = Linea(campo);
  // Waits for the field's window to be active again, for example after an error box. If it fails,
  // the function stops here before the focus moves.
  ASSERT_TRUE(QTest::qWaitForWindowActive(linea->window()));
  // Clearing the focus first makes setFocus a real change of focus, so the Tab reason selects the
  // whole text even when the field already had the focus.
  linea->clearFocus();
  linea->setFocus(Qt::TabFocusReason);
}

void Escribir(TEdit* campo, const QString& texto) {
  Entrar(campo);
  Teclear(texto);
}

void Vaciar(TEdit* campo) {
  Entrar(campo);
  // Entrar has left all the text selected, so one Backspace removes it all.
  Tecla(Qt::Key_Backspace, "\b");
}

void Pegar(TEdit* campo, const QString& texto) {
  PonerPortapapeles(texto);
  Entrar(campo);
  PegarConMenu(Linea(campo));
}

const std::vector<Combinacion>& CombinacionesConCtrl() {
  // Built on the first call by a lambda that runs immediately; later calls get the same vector.
  static const std::vector<Combinacion> combinaciones = [] {
    std::vector<Combinacion> c = {
        {"Ctrl+Backspace (delete a word)", Qt::Key_Backspace, "\b", Qt::ControlModifier},
        {"Ctrl+Shift+Backspace", Qt::Key_Backspace, "\b", Qt::ControlModifier | Qt::ShiftModifier},
        {"Ctrl+Shift+Z (redo)", Qt::Key_Z, "\x1a", Qt::ControlModifier | Qt::ShiftModifier},
    };
    // Every Ctrl+letter but H, which types a Backspace: select all (A),
    // undo (Z), redo (Y), the line deletions (K, U), the clipboard (C, X,
    // V), the cursor (B, E, F) and the rest.
    for (char letra = 'a'; letra <= 'z'; ++letra) {
      if (letra == 'h') continue;
      // The control code is the letter's position plus one: 'c' gives 3, and 'z' gives 26 (0x1a),
      // the same text as the redo entry.
      const char codigo = static_cast<char>(letra - 'a' + 1);
      c.push_back({"Ctrl+letter", static_cast<Qt::Key>(Qt::Key_A + (letra - 'a')),
                   QString(QChar(codigo)), Qt::ControlModifier});
    }
    return c;
  }();
  return combinaciones;
}

namespace {
// A QtMessageHandler is a plain function pointer, so the lambda cannot capture anything and
// reaches the replaced handler through this variable.
QtMessageHandler manejadorAnterior = nullptr;
}  // namespace

void CallarAvisosDeOffscreen() {
  manejadorAnterior = qInstallMessageHandler(
      [](QtMsgType tipo, const QMessageLogContext& contexto, const QString& mensaje) {
        // Only warnings that start with this text are dropped; every other message goes on to the
        // previous handler.
        if (tipo == QtWarningMsg && mensaje.startsWith("This plugin does not support")) return;
        manejadorAnterior(tipo, contexto, mensaje);
      });
}

bool VentanaActiva(const TForm& forma) {
  // False when the window does not become active within qWaitForWindowActive's default timeout.
  return QTest::qWaitForWindowActive(ventana::Widget(forma));
}

}  // namespace prueba
