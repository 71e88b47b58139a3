// The application object, the error box and the title.

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <filesystem>
#include <system_error>

#include "privado/qt.h"

TApplication* Application = nullptr;

namespace ventana::detail {
namespace {

// Shows itself active: with no window manager nobody else would give the box
// the keyboard, and the user could not answer it from there.
class CajaDeError : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    activateWindow();
  }
};

}  // namespace

void MostrarError(const std::exception& error, const TControl& origen) noexcept {
  try {
    if (Application != nullptr) Application->ShowException(error, origen.Form());
  } catch (...) {
    // Out of memory while showing the box: there is nothing left to tell.
  }
}

void MostrarErrorDesconocido(const TControl& origen) noexcept {
  MostrarError(std::runtime_error("Unknown exception"), origen);
}

}  // namespace ventana::detail

using ventana::detail::Q;

struct TApplication::Qt {
  std::string rutaPrograma;
  int argc = 1;
  char* argv[2] = {nullptr, nullptr};
  std::unique_ptr<QApplication> app;
  QTranslator traduccion;
};

namespace {

std::string RutaDelPrograma() {
  std::error_code error;
  const std::filesystem::path ruta = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : ruta.string();
}

}  // namespace

TApplication::TApplication() : qt_(std::make_unique<Qt>()) {
  qt_->rutaPrograma = RutaDelPrograma();
  qt_->argv[0] = qt_->rutaPrograma.data();
  qt_->app = std::make_unique<QApplication>(qt_->argc, qt_->argv);
  title_ = DefaultTitle(qt_->rutaPrograma);
  decimalSeparator_ = ventana::detail::U(QLocale().decimalPoint());
  Application = this;
}

TApplication::~TApplication() {
  forms_.clear();
  Application = nullptr;
}

void TApplication::Initialize() {
  ventana::detail::CargarFuentes();
  // Qt's own texts (the context menu, the box's button) in the user's language.
  if (qt_->traduccion.load(QLocale(), "qtbase", "_",
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&qt_->traduccion);
  }
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
  if (mainForm_ == nullptr) mainForm_ = form.get();
  forms_.push_back(std::move(form));
}

int TApplication::Run() {
  if (mainForm_ == nullptr) return 0;
  mainForm_->Show();
  return QApplication::exec();
}

void TApplication::SetIcon(TXpm icon) {
  QApplication::setWindowIcon(QIcon(QPixmap(icon)));
}

void TApplication::ShowException(const std::exception& error, TForm* over) {
  std::string mensaje = error.what();
  if (mensaje.empty() || mensaje.back() != '.') mensaje += '.';
  if (over == nullptr) over = mainForm_;
  QWidget* padre = over != nullptr ? ventana::Widget(*over) : QApplication::activeWindow();

  ventana::detail::CajaDeError caja(QMessageBox::Critical, Q(title_), Q(mensaje), QMessageBox::Ok,
                                    padre);
  caja.setTextFormat(::Qt::PlainText);
  caja.exec();
  // A window manager gives the window back its focus; without one, nobody
  // would, and the user could not go on typing.
  if (padre != nullptr) padre->activateWindow();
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
