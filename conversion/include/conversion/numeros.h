// How numbers cross the boundary between the fields' texts and the
// calculations.  Both functions are locale-independent on purpose: the window
// toolkit switches the C library to the user's locale at start, so the
// decimal separator is always passed in, never read from global state.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// The one failure of the system: a field text that is not an integer.
// what() is "'<text>' is not a valid integer value", each NUL of the text
// written as U+2400 (␀).
class ErrorConversion : public std::runtime_error {
 public:
  explicit ErrorConversion(std::string_view texto);
};

// Reads the text of an input field as a 32-bit signed integer.
// Accepted: any number of leading spaces (U+0020 only), then either
//   - an optional '+' or '-' and one or more ASCII decimal digits, with the
//     value in -2147483648..2147483647 (leading zeros are fine), or
//   - '$', 'x', 'X', "0x" or "0X" and 1 to 8 hexadecimal digits, counted as
//     written; the digits are the 32-bit pattern, so "$FFFFFFFF" is -1.
// Nothing may follow the digits.  Everything else, the empty text included,
// throws ErrorConversion naming the whole text.
std::int32_t EnteroDeCampo(std::string_view texto);

// The same, with the text that nearly every field holds, one to nine plain
// digits (which always fit), read inline: for callers that read millions.
inline std::int32_t EnteroDeCampoRapido(std::string_view texto) {
  if (!texto.empty() && texto.size() <= 9) {
    std::int32_t valor = 0;
    for (char c : texto) {
      if (c < '0' || c > '9') return EnteroDeCampo(texto);
      valor = valor * 10 + (c - '0');
    }
    return valor;
  }
  return EnteroDeCampo(texto);
}

// The text of a result value: at most 15 significant digits, the shortest
// text that carries them (no trailing zeros, no separator for whole values),
// always fixed-point, a leading '-' for negative values, "0" for both zeros,
// no grouping.  `separador` is the user's decimal separator, which may be
// more than one byte of UTF-8.
std::string TextoNumero(double valor, std::string_view separador);

// The same text for a value given as a whole count of hundredths: exactly
// TextoNumero(centesimas / 100.0) for |centesimas| below 10^13, without
// going through a double.
std::string TextoCentesimas(std::int64_t centesimas, std::string_view separador);

// The same texts written at `destino`, for callers that write many of them
// into a buffer of their own; each returns the end of what it wrote.
// EscribirEntero writes TextoNumero(valor) of a whole value (at most
// MaxEntero bytes), EscribirCentesimas TextoCentesimas (at most MaxEntero
// bytes, the separator and two digits).
inline constexpr std::size_t MaxEntero = 20;
char* EscribirEntero(char* destino, std::int64_t valor);
char* EscribirCentesimas(char* destino, std::int64_t centesimas, std::string_view separador);
