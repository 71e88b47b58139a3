// Where the datum converter's start-up goes: Velorin's own start-up, timed
// phase by phase up to the first frame painted with the focus, which this
// program catches by standing in for Qt's backing store flush.
// Prints "<phase> <milliseconds>" lines.

#include <dlfcn.h>
#include <unistd.h>

#include <QBackingStore>
#include <QGuiApplication>
#include <QWindow>
#include <chrono>
#include <cstdio>

#include "Velorin/UnitVelorin.h"
#include "recursos/logo.h"

namespace {

using Reloj = std::chrono::steady_clock;
Reloj::time_point marca;

void Fase(const char* nombre) {
  const Reloj::time_point ahora = Reloj::now();
  std::printf("%s %.2f\n", nombre,
              std::chrono::duration<double, std::milli>(ahora - marca).count());
  marca = ahora;
}

}  // namespace

void QBackingStore::flush(const QRegion& region, QWindow* window, const QPoint& offset) {
  using Flush = void (*)(QBackingStore*, const QRegion&, QWindow*, const QPoint&);
  static const auto real = reinterpret_cast<Flush>(
      dlsym(RTLD_NEXT, "_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint"));
  real(this, region, window, offset);
  if (QGuiApplication::focusWindow() != nullptr) {
    Fase("show_activate_paint");
    std::fflush(stdout);
    _exit(0);
  }
}

int main() {
  marca = Reloj::now();
  TApplication aplicacion;
  Fase("qt_application");
  Application->Initialize();
  Fase("fonts_translations");
  Application->SetIcon(Logo());
  Fase("icon");
  Application->CreateForm(velorin::FormVelorin);
  Fase("build_form");
  return Application->Run();
}
