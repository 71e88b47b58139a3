// The number text of any finite double: fixed-point, at most 15 significant
// digits, shortest, and it reads back to the value rounded to 15 digits.

#include <charconv>
#include <cmath>

#include "conversion/numeros.h"
#include "fuzz/comun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  fuzz::Bytes bytes(datos, tamano);
  const double valor = bytes.Tomar<double>();
  const std::string_view separador = bytes.Separador();
  // Near the top of the range the value rounded to 15 digits is no longer a
  // double, so it could not be read back; no result comes near it.
  if (!std::isfinite(valor) || std::fabs(valor) > 1e300) return 0;

  const std::string texto = TextoNumero(valor, separador);
  const std::optional<double> leido = fuzz::LeerNumero(texto, separador);
  fuzz::Exigir(leido.has_value());
  if (valor == 0) {
    fuzz::Exigir(texto == "0");
    return 0;
  }

  char buffer[64];
  const auto r =
      std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::scientific, 14);
  double redondeado = 0;
  std::from_chars(buffer, r.ptr, redondeado);
  fuzz::Exigir(*leido == redondeado);

  // Leading zeros, and the trailing zeros of a whole number, only give the
  // place of the significant digits.
  std::string digitos;
  for (char c : texto) {
    if (c >= '0' && c <= '9') digitos += c;
  }
  digitos.erase(0, digitos.find_first_not_of('0'));
  if (texto.find(separador) == std::string::npos) {
    digitos.erase(digitos.find_last_not_of('0') + 1);
  } else {
    fuzz::Exigir(texto.back() != '0');
  }
  fuzz::Exigir(digitos.size() <= 15);
  return 0;
}
