// Writes the logo as PNG icons at whole multiples of its 32 x 32 pixels,
// each pixel a square block, so that larger sizes stay as sharp as the
// original.  Usage: dibujar_iconos <output folder>; writes <n>x<n>.png.

#include <QImage>
#include <QString>
#include <cstdio>

#include "recursos/logo.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const QImage logo(Logo());
  for (int lado : {32, 64, 128, 256}) {
    const QString archivo = QString("%1/%2x%2.png").arg(QString::fromLocal8Bit(argv[1])).arg(lado);
    if (!logo.scaled(lado, lado, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(archivo)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(archivo));
      return 1;
    }
  }
  return 0;
}
