// What a screenshot of a window shows in one box: the size of the bounding
// box of the pixels of one colour, "width height" ("0 0" for none), as a
// user's eye would measure the drawn text.  Antialiased edges count when
// each channel is within a third of the way to the colour.
// Usage: tinta <window id> <left> <top> <width> <height> <#rrggbb> [file.png]
// (the box in the window's client area; the file gets the whole window).

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc < 7) {
    std::fprintf(stderr, "uso: tinta VENTANA IZQUIERDA ARRIBA ANCHO ALTO #RRGGBB [ARCHIVO.png]\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  const WId ventana = std::strtoul(argv[1], nullptr, 0);
  const int x = std::atoi(argv[2]);
  const int y = std::atoi(argv[3]);
  const int ancho = std::atoi(argv[4]);
  const int alto = std::atoi(argv[5]);
  const QColor color(QString::fromLatin1(argv[6]));
  const QImage imagen = QGuiApplication::primaryScreen()->grabWindow(ventana).toImage();
  if (imagen.isNull() || !color.isValid()) return 2;
  if (argc > 7 && !imagen.save(QString::fromLocal8Bit(argv[7]))) return 2;

  const QRect caja = QRect(x, y, ancho, alto) & imagen.rect();
  auto cerca = [](int a, int b) { return std::abs(a - b) <= 85; };
  int x0 = caja.right() + 1, x1 = caja.left() - 1, y0 = caja.bottom() + 1, y1 = caja.top() - 1;
  for (int j = caja.top(); j <= caja.bottom(); ++j) {
    for (int i = caja.left(); i <= caja.right(); ++i) {
      const QColor p = imagen.pixelColor(i, j);
      if (!cerca(p.red(), color.red()) || !cerca(p.green(), color.green()) ||
          !cerca(p.blue(), color.blue()))
        continue;
      x0 = std::min(x0, i), x1 = std::max(x1, i);
      y0 = std::min(y0, j), y1 = std::max(y1, j);
    }
  }
  std::printf("%d %d\n", std::max(0, x1 - x0 + 1), std::max(0, y1 - y0 + 1));
}
