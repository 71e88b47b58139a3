// Velorin: the datum converter, from the Madrid meridian and datum to
// Greenwich.

#include "Velorin/UnitVelorin.h"
#include "recursos/logo.h"

int main() {
  TApplication aplicacion;
  Application->Initialize();
  Application->SetIcon(Logo());
  Application->CreateForm(FormVelorin);
  return Application->Run();
}
