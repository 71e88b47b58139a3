// The field integer against an independent reading of the same rules: every
// text it accepts reads back to the same 32-bit value, every text it rejects
// is rejected there too, with the system's message.

#include <optional>
#include <string>

#include "conversion/numeros.h"
#include "fuzz/comun.h"

namespace {

bool EsHexadecimal(char c) {
  return std::string_view("0123456789abcdefABCDEF").find(c) != std::string_view::npos;
}

std::optional<std::int32_t> Referencia(std::string_view texto) {
  while (!texto.empty() && texto.front() == ' ')
    texto.remove_prefix(1);
  std::size_t prefijo = 0;
  if (texto.starts_with("0x") || texto.starts_with("0X")) {
    prefijo = 2;
  } else if (texto.starts_with('$') || texto.starts_with('x') || texto.starts_with('X')) {
    prefijo = 1;
  }
  if (prefijo != 0) {
    const std::string_view digitos = texto.substr(prefijo);
    if (digitos.empty() || digitos.size() > 8) return std::nullopt;
    for (char c : digitos) {
      if (!EsHexadecimal(c)) return std::nullopt;
    }
    std::uint32_t patron = 0;
    std::from_chars(digitos.data(), digitos.data() + digitos.size(), patron, 16);
    return static_cast<std::int32_t>(patron);
  }
  bool negativo = false;
  if (texto.starts_with('+') || texto.starts_with('-')) {
    negativo = texto.front() == '-';
    texto.remove_prefix(1);
  }
  if (texto.empty()) return std::nullopt;
  for (char c : texto) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  while (texto.size() > 1 && texto.front() == '0')
    texto.remove_prefix(1);
  std::int64_t magnitud = 0;
  const auto r = std::from_chars(texto.data(), texto.data() + texto.size(), magnitud);
  if (r.ec != std::errc()) return std::nullopt;
  const std::int64_t valor = negativo ? -magnitud : magnitud;
  if (valor < INT32_MIN || valor > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(valor);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  const std::string_view texto(reinterpret_cast<const char*>(datos), tamano);
  const std::optional<std::int32_t> esperado = Referencia(texto);
  try {
    const std::int32_t valor = EnteroDeCampo(texto);
    fuzz::Exigir(esperado.has_value() && *esperado == valor);
  } catch (const ErrorConversion& error) {
    fuzz::Exigir(!esperado.has_value());
    // The whole text, each NUL shown as U+2400 so that what() carries it all.
    std::string visible;
    for (char c : texto) {
      if (c == '\0') {
        visible += "\u2400";
      } else {
        visible += c;
      }
    }
    fuzz::Exigir(std::string(error.what()) == "'" + visible + "' is not a valid integer value");
  }
  return 0;
}
