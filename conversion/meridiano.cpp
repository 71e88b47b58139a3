/*
 * Shifts a Madrid longitude to Greenwich in whole seconds, using 64-bit sums, then splits the
 * magnitude into degree, minute and second texts, its sign becoming the hemisphere.
 */
#include "conversion/meridiano.h"

#include "conversion/numeros.h"
#include "conversion/sexagesimal.h"

SalidaMeridiano ConvertirMeridiano(const EntradaMeridiano& e, std::string_view separador) {
  const std::int64_t t = std::int64_t{e.grados} * SegundosPorGrado +
                         std::int64_t{e.minutos} * SegundosPorMinuto + e.segundos;
  // This program counts longitude positive towards the west.
  const std::int64_t signo = e.alEste ? -1 : 1;
  std::int64_t d = signo * t + MeridianoMadridSegundos;

  SalidaMeridiano s;
  // Example: 4° east gives -14400 + 13276 = -1124, so Este and 0° 18' 44"; a sum of exactly zero
  // stays Oeste.
  if (d < 0) {
    s.hemisferio = Hemisferio::Este;
    d = -d;
  } else {
    s.hemisferio = Hemisferio::Oeste;
  }
  const PartesSexagesimales p = Descomponer(d, 1);
  s.grados = TextoNumero(static_cast<double>(p.grados), separador);
  s.minutos = TextoNumero(static_cast<double>(p.minutos), separador);
  s.segundos = TextoNumero(p.segundos, separador);
  return s;
}
