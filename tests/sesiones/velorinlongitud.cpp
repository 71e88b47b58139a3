// A randomized session of the longitude converter's window.

#include "VelorinLongitud/UnitVelorin.h"
#include "conversion/meridiano.h"
#include "tests/sesiones/motor.h"

int main(int argc, char** argv) {
  // Principal runs the seeded session on the longitude window that this factory creates and
  // describes.
  return sesion::Principal(argc, argv, "Velorinlongitud", [](TApplication& aplicacion) {
    aplicacion.CreateForm(velorinlongitud::FormVelorin);
    velorinlongitud::TFormVelorin* f = velorinlongitud::FormVelorin;
    return sesion::Ventana{
        .forma = f,
        .entradas = {f->EditGrados1, f->EditMinutos1, f->EditSegundos1},
        .sexagesimales = {f->EditGrados1, f->EditMinutos1, f->EditSegundos1},
        .salidas = {f->EditGrados2, f->EditMinutos2, f->EditSegundos2},
        .hemisferio = f->LabelEsteOeste,
        .casilla = f->CheckBoxEste,
        .convertir =
            [](const std::vector<std::int32_t>& v, bool alEste, const std::string& separador) {
              // All three inputs fall under the sixty rule, and alEste follows them; the three
              // texts come back degrees to seconds, in the order of salidas.
              const SalidaMeridiano s = ConvertirMeridiano({v[0], v[1], v[2], alEste}, separador);
              return sesion::Resultado{{s.grados, s.minutos, s.segundos}, s.hemisferio};
            },
    };
  });
}
