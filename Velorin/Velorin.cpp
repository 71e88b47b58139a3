// Velorin: the datum converter, from the Madrid meridian and datum to
// Greenwich.

#include "Velorin/UnitVelorin.h"
#include "recursos/logo.h"

int main() {
  TApplication aplicacion;
  aplicacion.Initialize();
  aplicacion.SetIcon(Logo());
  aplicacion.CreateForm(velorin::FormVelorin);
  return aplicacion.Run();
}
