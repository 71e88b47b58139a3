// The edit field: its key path (what the key handler sees of a key press,
// and what is typed once it has answered) and its length limit.

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>
#include <algorithm>
#include <limits>

#include "privado/qt.h"

namespace ventana::detail {
namespace {

// The state an edit field's length limit needs.  Qt's own maxLength would
// also cut text set by the program, so the limit lives in a validator, the
// one hook every user path goes through (typing, keyboard, context-menu and
// middle-click paste, drag and drop).
struct EstadoLimite {
  int maximo = 0;
  bool textoDelPrograma = false;  // the program is setting the text: no limit
  QString anterior;               // the text before the change being checked
};

class LimiteDeLongitud : public QValidator {
 public:
  LimiteDeLongitud(EstadoLimite& estado, QObject* parent) : QValidator(parent), estado_(estado) {}

  // Keeps what the user added only as far as it fits, like a field whose
  // paste is cut at its limit.  Text that was already longer (set by the
  // program) stays, and nothing can be added to it.
  State validate(QString& texto, int& cursor) const override {
    const QString& antes = estado_.anterior;
    if (estado_.textoDelPrograma || estado_.maximo <= 0 || texto.size() <= estado_.maximo ||
        texto.size() <= antes.size()) {
      return Acceptable;
    }
    // The change replaced antes[p, antes.size() - s) by texto[p, texto.size() - s).
    qsizetype p = 0;
    const qsizetype comun = std::min(antes.size(), texto.size());
    while (p < comun && antes[p] == texto[p])
      ++p;
    qsizetype s = 0;
    const qsizetype finCursor = texto.size() - std::max<qsizetype>(cursor, p);
    while (s < comun - p && s < finCursor &&
           antes[antes.size() - 1 - s] == texto[texto.size() - 1 - s]) {
      ++s;
    }
    const qsizetype anadido = texto.size() - s - p;
    const qsizetype resto = texto.size() - anadido;
    qsizetype cabe = std::clamp<qsizetype>(estado_.maximo - resto, 0, anadido);
    if (cabe > 0 && texto[p + cabe - 1].isHighSurrogate()) --cabe;  // never half a character
    texto = texto.left(p + cabe) + texto.right(s);
    cursor = static_cast<int>(p + cabe);
    return Acceptable;
  }

 private:
  EstadoLimite& estado_;
};

// The characters a key press types, as the key handler sees them: control
// codes for Backspace, Return, Escape and Ctrl+letter whatever text the
// platform sends, nothing for keys that type no character.
std::u32string Caracteres(const QKeyEvent& evento) {
  const int tecla = evento.key();
  switch (tecla) {
    case Qt::Key_Backspace:
      // Ctrl+Backspace types DEL, not a Backspace: it is no word deletion.
      return evento.modifiers().testFlag(Qt::ControlModifier) ? U"\x7f" : U"\b";
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return U"\r";
    case Qt::Key_Escape:
      return U"\x1b";
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return {};
    default:
      break;
  }
  const Qt::KeyboardModifiers mods = evento.modifiers();
  const bool ctrl = mods.testFlag(Qt::ControlModifier);
  const bool alt = mods.testFlag(Qt::AltModifier);
  if (ctrl && !alt && tecla >= Qt::Key_A && tecla <= Qt::Key_Z) {
    return std::u32string(1, static_cast<char32_t>(tecla - Qt::Key_A + 1));
  }
  if (ctrl || alt || mods.testFlag(Qt::MetaModifier)) return {};
  std::u32string texto;
  for (char32_t c : evento.text().toUcs4()) {
    if (c >= 0x20 && c != 0x7f) texto += c;
  }
  return texto;
}

// Whether a key press with no character for the key handler would still type
// text, as Ctrl+digit or Alt+letter do under X11.  Such keys type nothing.
bool TecleariaTexto(const QKeyEvent& evento) {
  const QString texto = evento.text();
  return evento.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier) &&
         !texto.isEmpty() && texto.at(0).isPrint();
}

// The key event that types `c`, for a character the key handler replaced.
QKeyEvent EventoDe(char32_t c) {
  if (c == U'\b') return QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, "\b");
  if (c == U'\r') return QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  if (c == U'\x1b') return QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b");
  if (c >= 1 && c <= 26) {
    return QKeyEvent(QEvent::KeyPress, Qt::Key_A + static_cast<int>(c) - 1, Qt::ControlModifier,
                     QString(QChar(static_cast<char16_t>(c))));
  }
  return QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUcs4(&c, 1));
}

class CampoDeTexto : public QLineEdit {
 public:
  CampoDeTexto(TEdit& propietario, EstadoLimite& limite, QWidget* padre)
      : QLineEdit(padre), propietario_(propietario), limite_(limite) {
    setValidator(new LimiteDeLongitud(limite_, this));
    // Qt's own limit (32767 unless told) would cut a long paste silently;
    // the validator keeps the limits the form asks for.
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textChanged, this, [this](const QString& texto) {
      limite_.anterior = texto;
      Despachar(propietario_, [this] {
        if (propietario_.OnChange) propietario_.OnChange(&propietario_);
      });
    });
  }

 protected:
  void keyPressEvent(QKeyEvent* evento) override {
    const std::u32string tecleados = Caracteres(*evento);
    if (tecleados.empty()) {
      if (TecleariaTexto(*evento)) {
        evento->ignore();
      } else {
        QLineEdit::keyPressEvent(evento);
      }
      return;
    }
    bool cambiados = false;
    const std::u32string quedan = Filtrar(tecleados, cambiados);
    // With Ctrl the key types its character and does nothing else: Qt's own
    // binding for it (select all, undo, delete a word or a line) never runs;
    // Ctrl+H, which types a Backspace, erases as Backspace does.
    if (!cambiados && !evento->modifiers().testFlag(Qt::ControlModifier)) {
      QLineEdit::keyPressEvent(evento);
      return;
    }
    for (char32_t c : quedan) {
      QKeyEvent sustituto = EventoDe(c);
      QLineEdit::keyPressEvent(&sustituto);
    }
    evento->accept();
  }

  // Text composed by an input method reaches the key handler too, a
  // character at a time.
  void inputMethodEvent(QInputMethodEvent* evento) override {
    if (evento->commitString().isEmpty()) {
      QLineEdit::inputMethodEvent(evento);
      return;
    }
    bool cambiados = false;
    std::u32string quedan = Filtrar(evento->commitString().toStdU32String(), cambiados);
    if (!cambiados) {
      QLineEdit::inputMethodEvent(evento);
      return;
    }
    std::erase_if(quedan, [](char32_t c) { return c < 0x20 || c == 0x7f; });
    QInputMethodEvent sustituto(evento->preeditString(), evento->attributes());
    sustituto.setCommitString(QString::fromStdU32String(quedan), evento->replacementStart(),
                              evento->replacementLength());
    QLineEdit::inputMethodEvent(&sustituto);
  }

 private:
  // Runs the key handler on each character; what it drops (0), or what a
  // failing handler was given, is not typed.
  std::u32string Filtrar(const std::u32string& tecleados, bool& cambiados) {
    std::u32string quedan;
    for (const char32_t original : tecleados) {
      char32_t tecla = original;
      bool terminado = false;
      Despachar(propietario_, [&] {
        if (propietario_.OnKeyPress) propietario_.OnKeyPress(&propietario_, tecla);
        terminado = true;
      });
      if (!terminado) tecla = 0;
      if (tecla != original) cambiados = true;
      if (tecla != 0) quedan += tecla;
    }
    return quedan;
  }

  TEdit& propietario_;
  EstadoLimite& limite_;
};

}  // namespace

struct PeerEdit : Peer {
  PeerEdit(TEdit& propietario, QWidget* padre)
      : Peer(nullptr), campo(new CampoDeTexto(propietario, limite, padre)) {
    widget = campo;
  }
  EstadoLimite limite;
  CampoDeTexto* campo;
};

}  // namespace ventana::detail

using ventana::detail::U;

// --- TEdit ----------------------------------------------------------------

TEdit::TEdit(TWinControl* parent, const Props& props)
    : TEdit(parent, props, new ventana::detail::PeerEdit(*this, ventana::detail::QtDe(parent))) {}

TEdit::TEdit(TWinControl* parent, const Props& props, ventana::detail::PeerEdit* peer)
    : TWinControl(parent, std::unique_ptr<ventana::detail::Peer>(peer), props.Bounds,
                  props.TabOrder),
      peer_(*peer) {
  peer_.limite.maximo = props.MaxLength;
  peer_.campo->setReadOnly(props.ReadOnly);
  ApplyFont(props.Font);
  SetHint(props.Hint);
  SetShowHint(props.ShowHint);
  SetText(props.Text);
  // Bound last: building the field raises no events.
  OnChange = props.OnChange;
  OnKeyPress = props.OnKeyPress;
}

std::string TEdit::Text() const {
  return U(peer_.campo->text());
}

void TEdit::SetText(std::string_view text) {
  const QUtf8StringView nuevo(text.data(), static_cast<qsizetype>(text.size()));
  if (QAnyStringView::equal(nuevo, peer_.campo->text())) return;
  const bool antes = peer_.limite.textoDelPrograma;
  peer_.limite.textoDelPrograma = true;
  peer_.campo->setText(nuevo.toString());
  peer_.limite.textoDelPrograma = antes;
}

void TEdit::SelectAll() {
  peer_.campo->selectAll();
}

int TEdit::MaxLength() const {
  return peer_.limite.maximo;
}

bool TEdit::ReadOnly() const {
  return peer_.campo->isReadOnly();
}
