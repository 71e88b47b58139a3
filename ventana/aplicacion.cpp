// The application object, the error box, fonts, colours and regional settings.

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPalette>
#include <QScreen>
#include <QTranslator>
#include <filesystem>
#include <system_error>

#include "ventana/qt.h"

TApplication* Application = nullptr;

namespace ventana::detail {
namespace {

std::string separadorDecimal = ".";

// Debian's fonts-wine ships the face outside fontconfig's path.
constexpr const char* ArchivoMsSansSerif = "/usr/share/wine/fonts/ms_sans_serif.ttf";
constexpr const char* FamiliaMsSansSerif = "MS Sans Serif";
bool msSansSerifCargada = false;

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

void ActualizarSeparador(const QLocale& locale) {
  separadorDecimal = U(locale.decimalPoint());
}

void CargarFuentes() {
  // The face is a bitmap of the 96-dpi size: on a screen that scales the
  // window it would stay small, so the close scalable faces serve instead.
  const QScreen* pantalla = QGuiApplication::primaryScreen();
  const bool sinEscala = pantalla == nullptr || pantalla->devicePixelRatio() == 1.0;
  const int id = sinEscala ? QFontDatabase::addApplicationFont(ArchivoMsSansSerif) : -1;
  msSansSerifCargada =
      id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(FamiliaMsSansSerif);
  if (!msSansSerifCargada) {
    // Close faces, narrowest first, so that the labels still fit.
    QFont::insertSubstitutions(FamiliaMsSansSerif,
                               {"Liberation Sans", "Arimo", "Nimbus Sans", "Arial", "DejaVu Sans"});
  }
}

QFont FuenteQt(const TFont& font) {
  QFont qfont(Q(font.Name));
  qfont.setStyleHint(QFont::SansSerif);
  // The face has one bitmap size, the 8-point one; Qt uses it for every
  // height asked of it, and the labels make room for the difference.
  qfont.setPixelSize(font.Height < 0 ? -font.Height : font.Height);
  if (msSansSerifCargada && font.Name == FamiliaMsSansSerif) {
    // Without this the face draws "TM" as a ligature.
    qfont.setStyleStrategy(QFont::PreferNoShaping);
  }
  return qfont;
}

QColor Resolver(TColor color) {
  switch (color.DelSistema()) {
    case TColor::Sistema::BtnFace:
      return QApplication::palette().color(QPalette::Button);
    case TColor::Sistema::WindowText:
      return QApplication::palette().color(QPalette::WindowText);
    case TColor::Sistema::Ninguno:
      break;
  }
  return QColor(color.R(), color.G(), color.B());
}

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
  title_ = TituloPorDefecto(qt_->rutaPrograma);
  ventana::detail::ActualizarSeparador(QLocale());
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

void TApplication::ShowException(const std::exception& error, TForm* sobre) {
  std::string mensaje = error.what();
  if (mensaje.empty() || mensaje.back() != '.') mensaje += '.';
  if (sobre == nullptr) sobre = mainForm_;
  QWidget* padre = sobre != nullptr ? ventana::Widget(*sobre) : QApplication::activeWindow();

  ventana::detail::CajaDeError caja(QMessageBox::Critical, Q(title_), Q(mensaje), QMessageBox::Ok,
                                    padre);
  caja.setTextFormat(::Qt::PlainText);
  caja.exec();
  // A window manager gives the window back its focus; without one, nobody
  // would, and the user could not go on typing.
  if (padre != nullptr) padre->activateWindow();
}

std::string TituloPorDefecto(std::string_view rutaPrograma) {
  const std::size_t barra = rutaPrograma.rfind('/');
  std::string_view nombre =
      barra == std::string_view::npos ? rutaPrograma : rutaPrograma.substr(barra + 1);
  nombre = nombre.substr(0, nombre.find('.'));
  const QString texto = Q(nombre);
  if (texto.isEmpty()) return {};
  // The first character as a whole code point, which may be two UTF-16 units.
  const qsizetype primero = texto.at(0).isHighSurrogate() && texto.size() > 1 ? 2 : 1;
  return ventana::detail::U(texto.left(primero) + texto.mid(primero).toLower());
}

const std::string& DecimalSeparator() {
  return ventana::detail::separadorDecimal;
}
