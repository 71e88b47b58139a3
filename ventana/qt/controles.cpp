// The controls but the edit field (campo.cpp): each is a Qt widget that
// turns Qt's signals and events into the layer's events, in one place,
// inside the error-box dispatch, and each keeps its widget in a peer of its
// own type.

#include <QAccessible>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <algorithm>
#include <cmath>

#include "privado/qt.h"

namespace ventana::detail {
namespace {

void PonerColor(QWidget* widget, std::initializer_list<QPalette::ColorRole> roles, TColor color) {
  QPalette paleta = widget->palette();
  for (QPalette::ColorRole rol : roles)
    paleta.setColor(rol, Resolver(color));
  widget->setPalette(paleta);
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

struct PeerLabel : Peer {
  explicit PeerLabel(QWidget* padre) : Peer(nullptr), etiqueta(new Etiqueta(padre)) {
    widget = etiqueta;
  }
  QLabel* etiqueta;
};

struct PeerGroupBox : Peer {
  PeerGroupBox(const QString& titulo, QWidget* padre)
      : Peer(nullptr), grupo(new QGroupBox(titulo, padre)) {
    widget = grupo;
  }
  QGroupBox* grupo;
};

struct PeerCheckBox : Peer {
  PeerCheckBox(TCheckBox& propietario, QWidget* padre)
      : Peer(nullptr), casilla(new Casilla(propietario, padre)) {
    widget = casilla;
  }
  QCheckBox* casilla;
};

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
    : TLabel(parent, props, new ventana::detail::PeerLabel(ventana::detail::QtDe(parent))) {}

TLabel::TLabel(TWinControl* parent, const Props& props, ventana::detail::PeerLabel* peer)
    : TControl(parent, std::unique_ptr<Peer>(peer), props.Bounds), peer_(*peer) {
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
  return U(peer_.etiqueta->text());
}

void TLabel::SetCaption(std::string_view caption) {
  QLabel* etiqueta = peer_.etiqueta;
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
    : TGroupBox(
          parent, props,
          new ventana::detail::PeerGroupBox(Q(props.Caption), ventana::detail::QtDe(parent))) {}

TGroupBox::TGroupBox(TWinControl* parent, const Props& props, ventana::detail::PeerGroupBox* peer)
    : TWinControl(parent, std::unique_ptr<Peer>(peer), props.Bounds, props.TabOrder),
      peer_(*peer) {}

std::string TGroupBox::Caption() const {
  return U(peer_.grupo->title());
}

// --- TCheckBox ------------------------------------------------------------

TCheckBox::TCheckBox(TWinControl* parent, const Props& props)
    : TCheckBox(parent, props,
                new ventana::detail::PeerCheckBox(*this, ventana::detail::QtDe(parent))) {}

TCheckBox::TCheckBox(TWinControl* parent, const Props& props, ventana::detail::PeerCheckBox* peer)
    : TWinControl(parent, std::unique_ptr<Peer>(peer), props.Bounds, props.TabOrder), peer_(*peer) {
  peer_.casilla->setText(Q(props.Caption));
  peer_.casilla->setChecked(props.Checked);
  OnClick = props.OnClick;
}

std::string TCheckBox::Caption() const {
  return U(peer_.casilla->text());
}

bool TCheckBox::Checked() const {
  return peer_.casilla->isChecked();
}

// --- TImage ---------------------------------------------------------------

namespace {

// Draws the picture at the top-left corner, neither stretched nor centred.
QLabel* Lienzo(QWidget* padre, const TImage::Props& props) {
  auto* lienzo = new QLabel(padre);
  lienzo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lienzo->setScaledContents(false);
  if (props.Picture == nullptr) return lienzo;
  QPixmap imagen(props.Picture);
  if (props.Transparent && !imagen.isNull()) {
    const QColor fondo = imagen.toImage().pixelColor(0, imagen.height() - 1);
    if (fondo.alpha() == 255) {
      imagen.setMask(imagen.createMaskFromColor(fondo, Qt::MaskInColor));
    }
  }
  lienzo->setPixmap(imagen);
  return lienzo;
}

}  // namespace

TImage::TImage(TWinControl* parent, const Props& props)
    : TControl(parent, std::make_unique<Peer>(Lienzo(ventana::detail::QtDe(parent), props)),
               props.Bounds) {}
