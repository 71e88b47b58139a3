// A randomized session of the datum converter's window.

#include "Velorin/UnitVelorin.h"
#include "conversion/datum.h"
#include "tests/sesiones/motor.h"

// Builds the session's view of the datum window and hands it to Principal, which reads --semilla
// and --acciones and returns the exit code.
int main(int argc, char** argv) {
  return sesion::Principal(argc, argv, "Velorin", [](TApplication& aplicacion) {
    // The global form pointer is read into f only after CreateForm has been given it.
    aplicacion.CreateForm(velorin::FormVelorin);
    velorin::TFormVelorin* f = velorin::FormVelorin;
    return sesion::Ventana{
        .forma = f,
        .entradas = {f->EditGrados1, f->EditMinutos1, f->EditSegundos1, f->EditCent1,
                     f->EditGradosN1, f->EditMinutosN1, f->EditSegundosN1, f->EditCent2,
                     f->EditAltura},
        .sexagesimales = {f->EditGrados1, f->EditMinutos1, f->EditSegundos1, f->EditGradosN1,
                          f->EditMinutosN1, f->EditSegundosN1},
        .salidas = {f->EditGradosN2, f->EditMinutosN2, f->EditSegundosN2, f->EditGrados2,
                    f->EditMinutos2, f->EditSegundos2},
        .hemisferio = f->LabelEsteOeste,
        .casilla = f->CheckBoxEste,
        .convertir =
            [](const std::vector<std::int32_t>& v, bool alEste, const std::string& separador) {
              // v follows entradas: longitude degrees, minutes, seconds and hundredths, then the
              // latitude's four and the altitude; alEste is placed fifth, between the two groups.
              const SalidaDatum s = ConvertirDatum(
                  {v[0], v[1], v[2], v[3], alEste, v[4], v[5], v[6], v[7], v[8]}, separador);
              // Latitude comes first to match salidas, which lists the N2 fields before the
              // longitude ones; another order would compare each text with the wrong field.
              return sesion::Resultado{{s.latGrados, s.latMinutos, s.latSegundos, s.lonGrados,
                                        s.lonMinutos, s.lonSegundos},
                                       s.hemisferio};
            },
    };
  });
}
