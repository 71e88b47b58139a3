// What error boxes cost in memory: the real window on the platform it is
// given (xcb under Xvfb, as a user's desktop), each box answered as it
// appears, resident memory after 300 and after 1,500 boxes.
// Usage: cajas   (prints "<boxes> <KiB>" lines)

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "Velorin/UnitVelorin.h"

namespace {

long ResidenteKiB() {
  std::ifstream statm("/proc/self/statm");
  long paginas = 0, residentes = 0;
  statm >> paginas >> residentes;
  return residentes * 4;
}

}  // namespace

int main() {
  TApplication aplicacion;
  aplicacion.Initialize();
  aplicacion.CreateForm(velorin::FormVelorin);
  velorin::FormVelorin->Show();
  QTimer contestador;
  QObject::connect(&contestador, &QTimer::timeout, [] {
    if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) caja->accept();
  });
  contestador.start(0);
  const std::runtime_error error("'xx' is not a valid integer value");
  for (int i = 1; i <= 1500; ++i) {
    aplicacion.ShowException(error);
    if (i == 300 || i == 1500) std::printf("%d %ld\n", i, ResidenteKiB());
  }
  return 0;
}
