// The controls: each is a Qt widget that turns Qt's signals and events into
// the layer's events, in one place, inside the error-box dispatch.

#include <QAccessible>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QValidator>
#include <algorithm>
#include <cmath>

#include "ventana/qt.h"

namespace ventana::detail {
namespace {

QWidget* QtDe(TWinControl* padre) {
  return padre != nullptr ? Widget(*padre) : nullptr;
}

void PonerColor(QWidget* widget, std::initializer_list<QPalette::ColorRole> roles, TColor color) {
  QPalette paleta = widget->palette();
  for (QPalette::ColorRole rol : roles)
    paleta.setColor(rol, Resolver(color));
  widget->setPalette(paleta);
}

// --- Edit fields --------------------------------------------------------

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
      return U"\b";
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
    if (!cambiados) {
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

struct PeerCampo : Peer {
  PeerCampo(TEdit& propietario, QWidget* padre)
      : Peer(nullptr), campo(new CampoDeTexto(propietario, limite, padre)) {
    widget = campo;
  }
  EstadoLimite limite;
  CampoDeTexto* campo;
};

PeerCampo& Campo(const TEdit& edit) {
  return static_cast<PeerCampo&>(edit.Nativo());
}

// --- Labels ---------------------------------------------------------------

class Etiqueta : public QLabel {
 public:
  explicit Etiqueta(QWidget* padre) : QLabel(padre) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
};

// --- Check boxes ----------------------------------------------------------

class Casilla : public QCheckBox {
 public:
  Casilla(TCheckBox& propietario, QWidget* padre) : QCheckBox(padre) {
    // clicked, unlike toggled, comes only from the user: mouse or Space.
    connect(this, &QCheckBox::clicked, this, [&propietario] {
      Despachar(propietario, [&propietario] {
        if (propietario.OnClick) propietario.OnClick(&propietario);
      });
    });
  }
};

}  // namespace
}  // namespace ventana::detail

using ventana::Widget;
using ventana::detail::Peer;
using ventana::detail::Q;
using ventana::detail::U;

// --- TControl -------------------------------------------------------------

TControl::TControl(TWinControl* parent, std::unique_ptr<Peer> peer, const TBounds& bounds)
    : parent_(parent), peer_(std::move(peer)), bounds_(bounds) {
  if (parent_ != nullptr) font_ = parent_->Font();
  peer_->widget->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  // A control shows with its parent, even one added after the window is up.
  if (parent_ != nullptr) peer_->widget->show();
}

TControl::~TControl() = default;

TForm* TControl::Form() const {
  const TControl* control = this;
  while (control->parent_ != nullptr)
    control = control->parent_;
  return dynamic_cast<TForm*>(const_cast<TControl*>(control));
}

void TControl::SetHint(std::string hint) {
  hint_ = std::move(hint);
  peer_->widget->setToolTip(showHint_ ? Q(hint_) : QString());
}

void TControl::SetShowHint(bool show) {
  showHint_ = show;
  peer_->widget->setToolTip(showHint_ ? Q(hint_) : QString());
}

void TControl::ApplyFont(const std::optional<TFont>& font) {
  if (font) SetFont(*font);
}

void TControl::SetFont(const TFont& font) {
  font_ = font;
  peer_->widget->setFont(ventana::detail::FuenteQt(font));
  // Text is what an edit field draws its text with.
  ventana::detail::PonerColor(peer_->widget, {QPalette::WindowText, QPalette::Text}, font.Color);
}

void TControl::SetFontColor(TColor color) {
  // A new palette repaints the control and its children: not for nothing.
  if (color == font_.Color) return;
  font_.Color = color;
  ventana::detail::PonerColor(peer_->widget, {QPalette::WindowText, QPalette::Text}, color);
}

void TControl::SetAccessibleName(std::string_view name) {
  peer_->widget->setAccessibleName(Q(name));
}

void TControl::SetAccessibleDescription(std::string_view description) {
  peer_->widget->setAccessibleDescription(Q(description));
}

// --- TWinControl ----------------------------------------------------------

TWinControl::TWinControl(TWinControl* parent, std::unique_ptr<Peer> peer, const TBounds& bounds,
                         int tabOrder)
    : TControl(parent, std::move(peer), bounds), tabOrder_(tabOrder) {}

TWinControl::~TWinControl() = default;

void TWinControl::Adoptar(std::unique_ptr<TControl> control) {
  controls_.push_back(std::move(control));
}

std::vector<TControl*> TWinControl::TabStops() const {
  std::vector<TControl*> paradas;
  AddTabStops(paradas);
  return paradas;
}

void TWinControl::AddTabStops(std::vector<TControl*>& out) const {
  std::vector<TWinControl*> hijos;
  for (const auto& control : controls_) {
    if (auto* w = dynamic_cast<TWinControl*>(control.get())) hijos.push_back(w);
  }
  std::stable_sort(hijos.begin(), hijos.end(), [](const TWinControl* a, const TWinControl* b) {
    return a->tabOrder_ < b->tabOrder_;
  });
  for (TWinControl* hijo : hijos) {
    if (hijo->IsTabStop()) out.push_back(hijo);
    hijo->AddTabStops(out);
  }
}

// --- TEdit ----------------------------------------------------------------

TEdit::TEdit(TWinControl* parent, const Props& props)
    : TWinControl(
          parent,
          std::make_unique<ventana::detail::PeerCampo>(*this, ventana::detail::QtDe(parent)),
          props.Bounds, props.TabOrder) {
  auto& peer = ventana::detail::Campo(*this);
  peer.limite.maximo = props.MaxLength;
  peer.campo->setReadOnly(props.ReadOnly);
  ApplyFont(props.Font);
  SetHint(props.Hint);
  SetShowHint(props.ShowHint);
  SetText(props.Text);
  // Bound last: building the field raises no events.
  OnChange = props.OnChange;
  OnKeyPress = props.OnKeyPress;
}

std::string TEdit::Text() const {
  return U(ventana::detail::Campo(*this).campo->text());
}

void TEdit::SetText(std::string_view text) {
  auto& peer = ventana::detail::Campo(*this);
  const QUtf8StringView nuevo(text.data(), static_cast<qsizetype>(text.size()));
  if (QAnyStringView::equal(nuevo, peer.campo->text())) return;
  const bool antes = peer.limite.textoDelPrograma;
  peer.limite.textoDelPrograma = true;
  peer.campo->setText(nuevo.toString());
  peer.limite.textoDelPrograma = antes;
}

void TEdit::SelectAll() {
  ventana::detail::Campo(*this).campo->selectAll();
}

int TEdit::MaxLength() const {
  return ventana::detail::Campo(*this).limite.maximo;
}

bool TEdit::ReadOnly() const {
  return ventana::detail::Campo(*this).campo->isReadOnly();
}

// --- TLabel ---------------------------------------------------------------

namespace {

// A label is never smaller than its text, so a wider fallback face is not cut.
// Where the face cannot reach the height asked for, the text moves down to
// where the taller face would have put its baseline.
void AjustarEtiqueta(QLabel& etiqueta, const TBounds& bounds, const TFont& font) {
  const QFontInfo info(etiqueta.font());
  const QFontMetrics medidas(etiqueta.font());
  const int pedido = std::abs(font.Height);
  int margen = 0;
  if (info.pixelSize() > 0 && info.pixelSize() < pedido) {
    margen = static_cast<int>(
                 std::lround(static_cast<double>(pedido) * medidas.ascent() / info.pixelSize())) -
             medidas.ascent();
  }
  etiqueta.setContentsMargins(0, margen, 0, 0);
  const int ancho = std::max(bounds.Width, medidas.horizontalAdvance(etiqueta.text()));
  const int alto = std::max(bounds.Height, margen + medidas.height());
  etiqueta.resize(ancho, alto);
}

}  // namespace

TLabel::TLabel(TWinControl* parent, const Props& props)
    : TControl(parent,
               std::make_unique<Peer>(new ventana::detail::Etiqueta(ventana::detail::QtDe(parent))),
               props.Bounds) {
  ApplyFont(props.Font);
  if (props.Color) {
    Widget(*this)->setAutoFillBackground(true);
    ventana::detail::PonerColor(Widget(*this), {QPalette::Window}, *props.Color);
  }
  SetHint(props.Hint);
  SetShowHint(props.ShowHint);
  SetCaption(props.Caption);
}

std::string TLabel::Caption() const {
  return U(static_cast<QLabel*>(Widget(*this))->text());
}

void TLabel::SetCaption(std::string_view caption) {
  auto* etiqueta = static_cast<QLabel*>(Widget(*this));
  const QString texto = Q(caption);
  if (texto == etiqueta->text()) return;
  etiqueta->setText(texto);
  AjustarEtiqueta(*etiqueta, Bounds(), Font());
  // A label is read by its caption: tell screen readers it changed, which
  // Qt's label does not.
  if (etiqueta->accessibleName().isEmpty()) {
    QAccessibleEvent cambio(etiqueta, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&cambio);
  }
}

// --- TGroupBox ------------------------------------------------------------

TGroupBox::TGroupBox(TWinControl* parent, const Props& props)
    : TWinControl(
          parent,
          std::make_unique<Peer>(new QGroupBox(Q(props.Caption), ventana::detail::QtDe(parent))),
          props.Bounds, props.TabOrder) {}

std::string TGroupBox::Caption() const {
  return U(static_cast<QGroupBox*>(Widget(*this))->title());
}

// --- TCheckBox ------------------------------------------------------------

TCheckBox::TCheckBox(TWinControl* parent, const Props& props)
    : TWinControl(parent,
                  std::make_unique<Peer>(
                      new ventana::detail::Casilla(*this, ventana::detail::QtDe(parent))),
                  props.Bounds, props.TabOrder) {
  auto* casilla = static_cast<QCheckBox*>(Widget(*this));
  casilla->setText(Q(props.Caption));
  casilla->setChecked(props.Checked);
  OnClick = props.OnClick;
}

std::string TCheckBox::Caption() const {
  return U(static_cast<QCheckBox*>(Widget(*this))->text());
}

bool TCheckBox::Checked() const {
  return static_cast<QCheckBox*>(Widget(*this))->isChecked();
}

// --- TImage ---------------------------------------------------------------

TImage::TImage(TWinControl* parent, const Props& props)
    : TControl(parent, std::make_unique<Peer>(new QLabel(ventana::detail::QtDe(parent))),
               props.Bounds) {
  auto* lienzo = static_cast<QLabel*>(Widget(*this));
  lienzo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lienzo->setScaledContents(false);
  if (props.Picture == nullptr) return;
  QPixmap imagen(props.Picture);
  if (props.Transparent && !imagen.isNull()) {
    const QColor fondo = imagen.toImage().pixelColor(0, imagen.height() - 1);
    if (fondo.alpha() == 255) {
      imagen.setMask(imagen.createMaskFromColor(fondo, Qt::MaskInColor));
    }
  }
  lienzo->setPixmap(imagen);
}
