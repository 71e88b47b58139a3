// The one place where the layer's types become Qt's and back: texts,
// colours and fonts.

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QPalette>
#include <QScreen>

#include "privado/qt.h"

namespace ventana::detail {
namespace {

// Debian's fonts-wine ships the face outside fontconfig's path.
constexpr const char* ArchivoMsSansSerif = "/usr/share/wine/fonts/ms_sans_serif.ttf";
constexpr const char* FamiliaMsSansSerif = "MS Sans Serif";
// At 24 pixels: "." 7 wide on a 28-pixel line; the 18-point size it stands
// for has 6 on 29.
constexpr const char* FamiliaSinEstampa = "DejaVu Sans Condensed";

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

Fuentes CargarFuentes() {
  Fuentes fuentes;
  // The face is a bitmap of the 96-dpi sizes: on a screen that scales the
  // window it would stay small, so the close scalable faces serve instead.
  const QScreen* pantalla = QGuiApplication::primaryScreen();
  const bool sinEscala = pantalla == nullptr || pantalla->devicePixelRatio() == 1.0;
  QFile archivo(ArchivoMsSansSerif);
  if (sinEscala && archivo.open(QIODevice::ReadOnly)) {
    for (Estampa& estampa : SepararEstampas(archivo.readAll())) {
      const int id = QFontDatabase::addApplicationFontFromData(estampa.datos);
      if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(FamiliaMsSansSerif))
        fuentes.msSansSerif.push_back(std::move(estampa));
    }
  }
  if (fuentes.msSansSerif.empty()) {
    // Close faces, narrowest first, so that the labels still fit.
    QFont::insertSubstitutions(FamiliaMsSansSerif,
                               {"Liberation Sans", "Arimo", "Nimbus Sans", "Arial", "DejaVu Sans"});
  }
  return fuentes;
}

QFont FuenteQt(const TFont& font, const Fuentes& fuentes) {
  const int altura = font.Height < 0 ? -font.Height : font.Height;
  if (font.Name == FamiliaMsSansSerif && !fuentes.msSansSerif.empty()) {
    for (const Estampa& estampa : fuentes.msSansSerif) {
      if (estampa.altura != altura) continue;
      QFont qfont(FamiliaMsSansSerif);
      qfont.setPixelSize(estampa.pixeles);
      // Without this the bitmap face draws "TM" as a ligature.
      qfont.setStyleStrategy(QFont::PreferNoShaping);
      return qfont;
    }
    // A height the face has no size for (the 18-point dots): the scalable
    // face whose widths and line height come closest to the face's own.
    QFont qfont(FamiliaSinEstampa);
    qfont.setStyleHint(QFont::SansSerif);
    qfont.setPixelSize(altura);
    return qfont;
  }
  QFont qfont(Q(font.Name));
  qfont.setStyleHint(QFont::SansSerif);
  qfont.setPixelSize(altura);
  return qfont;
}

}  // namespace ventana::detail
