// The form: a top-level window whose client area is laid out in pixels.

#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include "comun/nativo.h"
#include "privado/qt.h"

namespace ventana::detail {

class Ventana : public QWidget {
 public:
  explicit Ventana(TForm& form) : form_(form) {
    vigia_.setInterval(100);
    QObject::connect(&vigia_, &QTimer::timeout, this, [this] {
      if (--vueltas_ <= 0) vigia_.stop();
      Asentar();
    });
  }

 protected:
  bool event(QEvent* evento) override {
    switch (evento->type()) {
      case QEvent::WindowActivate:
        form_.HandleActivation();
        [[fallthrough]];
      case QEvent::Move:
        Asentar();
        break;
      default:
        break;
    }
    return QWidget::event(evento);
  }

 public:
  // Centred, the window is what the user sees, its frame included; but the
  // frame is known only once a window manager has put one round the window
  // and said how wide it is, some events after the window is shown.  Until
  // then, and for good with no window manager, the client area is the
  // window, centred as it was shown.
  void CentrarConSuMarco() { centrarMarco_ = true; }

 private:
  // A manager busy framing the window may first report a frame that is not
  // the one it ends with, and a change of the frame alone may reach the
  // window with no event: for a moment after the first centring the frame
  // is looked at again, and the window centred anew on a frame that
  // changed, as long as it stands where it was put (not moved by the user).
  void Asentar() {
    if (centrarMarco_) {
      CentrarMarco();
      return;
    }
    const QWindow* ventana = windowHandle();
    if (vueltas_ > 0 && ventana != nullptr && geometry().topLeft() == colocado_ &&
        ventana->frameMargins() != marcoUsado_) {
      CentrarMarco();
    }
  }

  void CentrarMarco() {
    const QWindow* ventana = windowHandle();
    const QScreen* pantalla = screen();
    if (ventana == nullptr || pantalla == nullptr) return;
    const QMargins marco = ventana->frameMargins();
    if (marco.isNull()) return;
    // While the manager reparents the window Qt may report it for a moment
    // at some other size, or with margins of nothing real: wait for the
    // window's own size and a frame of a few pixels.
    const auto razonable = [](int m) { return m >= 0 && m <= 100; };
    if (size() != minimumSize() || !razonable(marco.left()) || !razonable(marco.top()) ||
        !razonable(marco.right()) || !razonable(marco.bottom())) {
      return;
    }
    if (centrarMarco_) {
      centrarMarco_ = false;
      vueltas_ = 20;
      vigia_.start();
    }
    marcoUsado_ = marco;
    const QSize exterior = size().grownBy(marco);
    const QRect centrado =
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, exterior, pantalla->geometry());
    colocado_ = centrado.topLeft() + QPoint(marco.left(), marco.top());
    setGeometry(QRect(colocado_, size()));
  }

  bool centrarMarco_ = false;
  QMargins marcoUsado_;
  QPoint colocado_;
  QTimer vigia_;
  int vueltas_ = 0;

  void changeEvent(QEvent* evento) override {
    QWidget::changeEvent(evento);
    if (evento->type() == QEvent::LocaleChange)
      form_.HandleLocaleChange(U(locale().decimalPoint()));
  }

 private:
  TForm& form_;
};

}  // namespace ventana::detail

using ventana::detail::Q;
using ventana::detail::U;

TForm::TForm(const Props& props) : TForm(props, new ventana::detail::Ventana(*this)) {}

TForm::TForm(const Props& props, ventana::detail::Ventana* ventana)
    : TWinControl(nullptr, std::make_unique<ventana::detail::Peer>(ventana),
                  {0, 0, props.ClientWidth, props.ClientHeight}, 0),
      OnActivate(props.OnActivate),
      OnLocaleChange(props.OnLocaleChange),
      ventana_(*ventana),
      position_(props.Position) {
  QWidget* qt = Handle().widget;
  qt->setWindowTitle(Q(props.Caption));
  // The one border style: a tool window.
  qt->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                     Qt::WindowCloseButtonHint);
  qt->setFixedSize(props.ClientWidth, props.ClientHeight);
  // A tool window would not end the program when closed.
  qt->setAttribute(Qt::WA_QuitOnClose, true);
  qt->setAutoFillBackground(true);
  QPalette paleta = qt->palette();
  paleta.setColor(QPalette::Window, ventana::detail::Resolver(props.Color));
  qt->setPalette(paleta);
  SetFont(props.Font);
  if (props.Icon != nullptr) qt->setWindowIcon(QIcon(QPixmap(props.Icon)));
}

TForm::~TForm() {
  // The widgets go first, while the controls they call back into still exist.
  OnActivate = nullptr;
  OnLocaleChange = nullptr;
  delete Handle().widget;
  Handle().widget = nullptr;
}

std::string TForm::Caption() const {
  return U(Handle().widget->windowTitle());
}
int TForm::ClientWidth() const {
  return Handle().widget->width();
}
int TForm::ClientHeight() const {
  return Handle().widget->height();
}

void TForm::Show() {
  QWidget* qt = Handle().widget;
  if (!shown_) {
    shown_ = true;
    const std::vector<TControl*> paradas = TabStops();
    for (std::size_t i = 1; i < paradas.size(); ++i) {
      QWidget::setTabOrder(ventana::Widget(*paradas[i - 1]), ventana::Widget(*paradas[i]));
    }
    if (position_ == TPosition::poScreenCenter) {
      if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        // setGeometry, unlike move, places the client area even under a
        // window manager that adds a frame.
        qt->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, qt->size(),
                                            pantalla->geometry()));
        ventana_.CentrarConSuMarco();
      }
    }
  }
  qt->show();
  // Without a window manager nothing else would activate the window.
  qt->activateWindow();
}

void TForm::Close() {
  Handle().widget->close();
}

void ventana::detail::EntrarEnLaPrimera(Ventana&, TControl& parada) {
  // A field given the focus for Tab selects its text.
  ventana::Widget(parada)->setFocus(Qt::TabFocusReason);
}
