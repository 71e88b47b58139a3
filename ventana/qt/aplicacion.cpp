// The application object, the error box and the title.

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTranslator>
#include <filesystem>
#include <system_error>

#include "comun/caja.h"
#include "privado/qt.h"

TApplication* Application = nullptr;

namespace ventana::detail {
namespace {

// Shows itself active: with no window manager nobody else would give the box
// the keyboard, and the user could not answer it from there.
// The picture on every box's button.  The style makes a new icon for each
// button it is asked for, and Qt's pixmap cache keeps the images of every
// one (about 2 kB a box): the first box's serves all the others.
struct Imagenes {
  QIcon boton;
};

class CajaDeError : public QMessageBox {
 public:
  CajaDeError(QWidget* padre, Imagenes& imagenes) : QMessageBox(padre) {
    setTextFormat(Qt::PlainText);
    // Whatever the text holds, it reads as a left-to-right paragraph.
    setLayoutDirection(Qt::LeftToRight);
    setIcon(QMessageBox::Critical);
    QPushButton* ok = addButton(QMessageBox::Ok);
    if (imagenes.boton.isNull()) {
      imagenes.boton = ok->icon();
    } else {
      ok->setIcon(imagenes.boton);
    }
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    activateWindow();
  }
};

// The box's own measures, for the layer's rule (comun/caja.h).
MedidasDeLaCaja MedidasDe(const QWidget& caja, const QFontMetrics& medidas) {
  const QScreen* pantalla = caja.screen();
  return {
      .ancho = (pantalla != nullptr ? pantalla->availableGeometry().width() : 1024) * 2 / 3,
      .medir = [&medidas](std::string_view texto) { return medidas.horizontalAdvance(Q(texto)); },
      .caracter = medidas.averageCharWidth(),
      .direccional =
          [](char32_t c) {
            switch (QChar::direction(c)) {
              case QChar::DirR:
              case QChar::DirAL:
              case QChar::DirRLE:
              case QChar::DirRLO:
              case QChar::DirLRE:
              case QChar::DirLRO:
              case QChar::DirPDF:
              case QChar::DirRLI:
              case QChar::DirLRI:
              case QChar::DirFSI:
              case QChar::DirPDI:
                return true;
              default:
                return false;
            }
          }};
}

}  // namespace

}  // namespace ventana::detail

using ventana::detail::Q;

struct TApplication::Nativo {
  std::string rutaPrograma;
  int argc = 1;
  char* argv[2] = {nullptr, nullptr};
  std::unique_ptr<QApplication> app;
  QTranslator traduccion;
  // Made with the first box: no picture may exist before the application.
  std::unique_ptr<ventana::detail::Imagenes> imagenes;
  ventana::detail::Fuentes fuentes;
};

namespace {

std::string RutaDelPrograma() {
  std::error_code error;
  const std::filesystem::path ruta = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : ruta.string();
}

}  // namespace

TApplication::TApplication() : nativo_(std::make_unique<Nativo>()) {
  nativo_->rutaPrograma = RutaDelPrograma();
  nativo_->argv[0] = nativo_->rutaPrograma.data();
  nativo_->app = std::make_unique<QApplication>(nativo_->argc, nativo_->argv);
  title_ = DefaultTitle(nativo_->rutaPrograma);
  decimalSeparator_ = ventana::detail::U(QLocale().decimalPoint());
  Application = this;
}

TApplication::~TApplication() {
  forms_.clear();
  Application = nullptr;
}

void TApplication::Initialize() {
  nativo_->fuentes = ventana::detail::CargarFuentes();
  // Qt's own texts (the context menu, the box's button) in the user's language.
  if (nativo_->traduccion.load(QLocale(), "qtbase", "_",
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&nativo_->traduccion);
  }
}

int TApplication::Run() {
  if (failed_) return 1;
  if (mainForm_ == nullptr) return 0;
  mainForm_->Show();
  return QApplication::exec();
}

void TApplication::ProcessMessages() {
  QApplication::processEvents();
}

void TApplication::SetIcon(TXpm icon) {
  QApplication::setWindowIcon(QIcon(QPixmap(icon)));
}

void TApplication::ShowErrorBox(const std::string& mensaje, TForm* over) {
  QWidget* padre = over != nullptr ? ventana::Widget(*over) : QApplication::activeWindow();

  if (!nativo_->imagenes) nativo_->imagenes = std::make_unique<ventana::detail::Imagenes>();
  ventana::detail::CajaDeError caja(padre, *nativo_->imagenes);
  caja.setWindowTitle(Q(title_));
  const QFontMetrics medidas(caja.font());
  caja.setText(
      Q(ventana::detail::MensajeDeLaCaja(mensaje, ventana::detail::MedidasDe(caja, medidas))));
  caja.exec();
  // A window manager gives the window back its focus; without one, nobody
  // would, and the user could not go on typing.
  if (padre != nullptr) padre->activateWindow();
}

const ventana::detail::Fuentes& ventana::detail::FuentesCargadas() {
  // Controls made without an application (a test's) get Qt's defaults.
  static const Fuentes ninguna;
  return Application != nullptr ? Application->nativo_->fuentes : ninguna;
}

std::string DefaultTitle(std::string_view programPath) {
  const std::size_t barra = programPath.rfind('/');
  std::string_view nombre =
      barra == std::string_view::npos ? programPath : programPath.substr(barra + 1);
  nombre = nombre.substr(0, nombre.find('.'));
  const QString texto = Q(nombre);
  if (texto.isEmpty()) return {};
  // The first character as a whole code point, which may be two UTF-16 units.
  const qsizetype primero = texto.at(0).isHighSurrogate() && texto.size() > 1 ? 2 : 1;
  return ventana::detail::U(texto.left(primero) + texto.mid(primero).toLower());
}
