// The meridian shift for any 32-bit inputs: whole, unsigned parts, minutes
// and seconds below 60, and the parts add up to the shifted longitude.

#include "conversion/meridiano.h"

#include "fuzz/comun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  fuzz::Bytes bytes(datos, tamano);
  EntradaMeridiano e;
  e.grados = bytes.Tomar<std::int32_t>();
  e.minutos = bytes.Tomar<std::int32_t>();
  e.segundos = bytes.Tomar<std::int32_t>();
  e.alEste = (bytes.Tomar<std::uint8_t>() & 1) != 0;
  const std::string_view separador = bytes.Separador();

  const SalidaMeridiano s = ConvertirMeridiano(e, separador);
  const double g = fuzz::Entero(s.grados, separador);
  const double m = fuzz::Entero(s.minutos, separador, 60);
  const double sg = fuzz::Entero(s.segundos, separador, 60);
  fuzz::Exigir(g >= 0 && m >= 0 && sg >= 0);

  // Seconds west of Greenwich, in exact integers wide enough for any input.
  const __int128 t =
      static_cast<__int128>(e.grados) * 3600 + static_cast<__int128>(e.minutos) * 60 + e.segundos;
  const __int128 d = (e.alEste ? -t : t) + 13276;
  const __int128 magnitud = d < 0 ? -d : d;
  fuzz::Exigir(static_cast<__int128>(g) * 3600 + static_cast<__int128>(m) * 60 +
                   static_cast<__int128>(sg) ==
               magnitud);
  fuzz::Exigir((s.hemisferio == Hemisferio::Este) == (d < 0));
  return 0;
}
