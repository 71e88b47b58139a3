// VelorinLongitud: the longitude converter, from the Madrid meridian to
// Greenwich by the meridian offset alone.

#include "VelorinLongitud/UnitVelorin.h"
#include "recursos/logo.h"

int main() {
  TApplication aplicacion;
  Application->Initialize();
  Application->SetIcon(Logo());
  Application->CreateForm(FormVelorin);
  return Application->Run();
}
