// Preloaded into a program under measure: ends it as soon as a frame has
// been put on screen while one of its windows holds the input focus, that is
// once the first activation has been handled and painted.  The program
// itself knows nothing of this.

#include <dlfcn.h>
#include <unistd.h>

#include <QBackingStore>
#include <QGuiApplication>
#include <QPoint>
#include <QRegion>
#include <QWindow>

void QBackingStore::flush(const QRegion& region, QWindow* window, const QPoint& offset) {
  using Flush = void (*)(QBackingStore*, const QRegion&, QWindow*, const QPoint&);
  static const auto real = reinterpret_cast<Flush>(
      dlsym(RTLD_NEXT, "_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint"));
  real(this, region, window, offset);
  if (QGuiApplication::focusWindow() != nullptr) _exit(0);
}
