// VelorinLongitud: the longitude converter, from the Madrid meridian to
// Greenwich by the meridian offset alone.

#include "VelorinLongitud/UnitVelorin.h"
#include "recursos/logo.h"

int main() {
  TApplication aplicacion;
  aplicacion.Initialize();
  aplicacion.SetIcon(Logo());
  aplicacion.CreateForm(velorinlongitud::FormVelorin);
  return aplicacion.Run();
}
