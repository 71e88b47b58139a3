// The one place where the layer's types become Qt's and back: texts,
// colours and fonts.

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPalette>
#include <QScreen>

#include "privado/qt.h"

namespace ventana::detail {
namespace {

// Debian's fonts-wine ships the face outside fontconfig's path.
constexpr const char* ArchivoMsSansSerif = "/usr/share/wine/fonts/ms_sans_serif.ttf";
constexpr const char* FamiliaMsSansSerif = "MS Sans Serif";

}  // namespace

QString Q(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string U(const QString& text) {
  std::string ascii;
  for (QChar c : text) {
    if (c.unicode() >= 0x80) return text.toUtf8().toStdString();
    ascii += static_cast<char>(c.unicode());
  }
  return ascii;
}

QColor Resolver(TColor color) {
  switch (color.SystemColor()) {
    case TColor::System::BtnFace:
      return QApplication::palette().color(QPalette::Button);
    case TColor::System::WindowText:
      return QApplication::palette().color(QPalette::WindowText);
    case TColor::System::None:
      break;
  }
  return QColor(color.R(), color.G(), color.B());
}

void CargarFuentes() {
  // The face is a bitmap of the 96-dpi size: on a screen that scales the
  // window it would stay small, so the close scalable faces serve instead.
  const QScreen* pantalla = QGuiApplication::primaryScreen();
  const bool sinEscala = pantalla == nullptr || pantalla->devicePixelRatio() == 1.0;
  const int id = sinEscala ? QFontDatabase::addApplicationFont(ArchivoMsSansSerif) : -1;
  const bool cargada =
      id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(FamiliaMsSansSerif);
  if (!cargada) {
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
  // Without this the bitmap face draws "TM" as a ligature.  Whether it is
  // the face Qt found is asked of Qt, not remembered from the loading.
  if (font.Name == FamiliaMsSansSerif && QFontInfo(qfont).family() == FamiliaMsSansSerif) {
    qfont.setStyleStrategy(QFont::PreferNoShaping);
  }
  return qfont;
}

}  // namespace ventana::detail
