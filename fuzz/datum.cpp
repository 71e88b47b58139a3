// The datum shift for any 32-bit inputs: it never fails, minutes and seconds
// are below 60, every text reads as a number with the given separator, the
// longitude carries no sign and a negative latitude signs all its non-zero
// parts.

#include "conversion/datum.h"

#include "fuzz/comun.h"

namespace {

void ComprobarParte(const std::string& grados, const std::string& minutos,
                    const std::string& segundos, std::string_view separador, bool conSigno) {
  const double g = fuzz::Entero(grados, separador);
  const double m = fuzz::Entero(minutos, separador, 60);
  const double s = fuzz::Segundos(segundos, separador, 2);
  if (!conSigno) {
    fuzz::Exigir(g >= 0 && m >= 0 && s >= 0);
    return;
  }
  // All parts on one side of zero.
  fuzz::Exigir((g >= 0 && m >= 0 && s >= 0) || (g <= 0 && m <= 0 && s <= 0));
  for (const std::string* parte : {&grados, &minutos, &segundos}) {
    fuzz::Exigir(*parte != "-0");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  fuzz::Bytes bytes(datos, tamano);
  EntradaDatum e;
  e.lonGrados = bytes.Tomar<std::int32_t>();
  e.lonMinutos = bytes.Tomar<std::int32_t>();
  e.lonSegundos = bytes.Tomar<std::int32_t>();
  e.lonCentesimas = bytes.Tomar<std::int32_t>();
  e.alEste = (bytes.Tomar<std::uint8_t>() & 1) != 0;
  e.latGrados = bytes.Tomar<std::int32_t>();
  e.latMinutos = bytes.Tomar<std::int32_t>();
  e.latSegundos = bytes.Tomar<std::int32_t>();
  e.latCentesimas = bytes.Tomar<std::int32_t>();
  e.altitud = bytes.Tomar<std::int32_t>();
  const std::string_view separador = bytes.Separador();

  const SalidaDatum s = ConvertirDatum(e, separador);
  ComprobarParte(s.lonGrados, s.lonMinutos, s.lonSegundos, separador, false);
  ComprobarParte(s.latGrados, s.latMinutos, s.latSegundos, separador, true);
  fuzz::Exigir(s.hemisferio == Hemisferio::Este || s.hemisferio == Hemisferio::Oeste);
  return 0;
}
