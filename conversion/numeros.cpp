#include "conversion/numeros.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

std::string MensajeEnteroInvalido(std::string_view texto) {
  std::string mensaje;
  mensaje.reserve(texto.size() + 32);
  mensaje += '\'';
  // what() is a C string, which would end at a NUL of the text: each is
  // written as the symbol for NUL, U+2400, so that the whole text is shown.
  for (char c : texto) {
    if (c == '\0') {
      mensaje += "\u2400";
    } else {
      mensaje += c;
    }
  }
  mensaje += "' is not a valid integer value";
  return mensaje;
}

bool EsDigito(char c) {
  return c >= '0' && c <= '9';
}

int ValorHexadecimal(char c) {
  if (EsDigito(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr std::size_t MaxDigitosHexadecimales = 8;
constexpr int DigitosSignificativos = 15;

}  // namespace

ErrorConversion::ErrorConversion(std::string_view texto)
    : std::runtime_error(MensajeEnteroInvalido(texto)) {}

std::int32_t EnteroDeCampo(std::string_view texto) {
  // Nearly every field is a few plain digits: nine of them always fit.
  if (!texto.empty() && texto.size() <= 9) {
    std::int32_t valor = 0;
    std::size_t j = 0;
    while (j < texto.size() && EsDigito(texto[j]))
      valor = valor * 10 + (texto[j++] - '0');
    if (j == texto.size()) return valor;
  }
  std::size_t i = texto.find_first_not_of(' ');
  if (i == std::string_view::npos) throw ErrorConversion(texto);
  const std::string_view resto = texto.substr(i);

  std::size_t prefijo = 0;
  if (resto[0] == '$' || resto[0] == 'x' || resto[0] == 'X') {
    prefijo = 1;
  } else if (resto.size() >= 2 && resto[0] == '0' && (resto[1] == 'x' || resto[1] == 'X')) {
    prefijo = 2;
  }
  if (prefijo != 0) {
    const std::string_view digitos = resto.substr(prefijo);
    if (digitos.empty() || digitos.size() > MaxDigitosHexadecimales) throw ErrorConversion(texto);
    std::uint32_t patron = 0;
    for (char c : digitos) {
      const int v = ValorHexadecimal(c);
      if (v < 0) throw ErrorConversion(texto);
      patron = patron << 4 | static_cast<std::uint32_t>(v);
    }
    return static_cast<std::int32_t>(patron);  // two's complement, defined since C++20
  }

  std::size_t j = 0;
  const bool negativo = resto[0] == '-';
  if (resto[0] == '-' || resto[0] == '+') j = 1;
  if (j == resto.size()) throw ErrorConversion(texto);
  // Accumulate the magnitude, saturating just past the range so that any
  // number of digits is read without overflow.
  constexpr std::int64_t limite = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitud = 0;
  for (; j < resto.size(); ++j) {
    if (!EsDigito(resto[j])) throw ErrorConversion(texto);
    magnitud = magnitud * 10 + (resto[j] - '0');
    if (magnitud > limite) magnitud = limite + 1;
  }
  const std::int64_t valor = negativo ? -magnitud : magnitud;
  if (valor < std::numeric_limits<std::int32_t>::min() ||
      valor > std::numeric_limits<std::int32_t>::max()) {
    throw ErrorConversion(texto);
  }
  return static_cast<std::int32_t>(valor);
}

char* EscribirEntero(char* destino, std::int64_t valor) {
  return std::to_chars(destino, destino + MaxEntero, valor).ptr;
}

char* EscribirCentesimas(char* destino, std::int64_t centesimas, std::string_view separador) {
  if (centesimas == 0) {
    *destino = '0';
    return destino + 1;
  }
  const bool negativo = centesimas < 0;
  const std::uint64_t magnitud = negativo
                                     ? std::uint64_t{0} - static_cast<std::uint64_t>(centesimas)
                                     : static_cast<std::uint64_t>(centesimas);
  if (negativo) *destino++ = '-';
  const std::uint64_t enteros = magnitud / 100;
  if (enteros < 100) {  // the seconds of every angle the programs write
    if (enteros >= 10) *destino++ = static_cast<char>('0' + enteros / 10);
    *destino++ = static_cast<char>('0' + enteros % 10);
  } else {
    destino = std::to_chars(destino, destino + MaxEntero, enteros).ptr;
  }
  const auto resto = static_cast<unsigned>(magnitud % 100);
  if (resto != 0) {
    if (separador.size() == 1) {
      *destino++ = separador[0];
    } else {
      destino = std::copy(separador.begin(), separador.end(), destino);
    }
    *destino++ = static_cast<char>('0' + resto / 10);
    if (resto % 10 != 0) *destino++ = static_cast<char>('0' + resto % 10);
  }
  return destino;
}

std::string TextoCentesimas(std::int64_t centesimas, std::string_view separador) {
  // The usual separators leave the text short enough for the string's own
  // buffer: no allocation.
  char corto[64];
  if (MaxEntero + separador.size() + 2 <= sizeof corto)
    return std::string(corto, EscribirCentesimas(corto, centesimas, separador));
  std::string largo(MaxEntero + separador.size() + 2, '\0');
  largo.resize(static_cast<std::size_t>(EscribirCentesimas(largo.data(), centesimas, separador) -
                                        largo.data()));
  return largo;
}

std::string TextoNumero(double valor, std::string_view separador) {
  if (valor == 0) return "0";  // negative zero too
  // A whole value below 10^15 has at most 15 digits, all significant: its
  // text is the integer's own, with no rounding to do.
  if (std::fabs(valor) < 1e15 && valor == std::trunc(valor)) {
    std::array<char, 24> entero;
    const auto r = std::to_chars(entero.data(), entero.data() + entero.size(),
                                 static_cast<std::int64_t>(valor));
    return std::string(entero.data(), r.ptr);
  }
  std::array<char, 64> buffer;
  if (!std::isfinite(valor)) {
    const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), valor);
    return std::string(buffer.data(), r.ptr);
  }
  // Rounding to 15 significant digits is left to to_chars; the scientific
  // form tells where the decimal point goes, and the digits are then laid
  // out in fixed-point whatever the exponent.
  const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), valor,
                               std::chars_format::scientific, DigitosSignificativos - 1);
  const std::string_view cientifico(buffer.data(), static_cast<std::size_t>(r.ptr - buffer.data()));
  const std::size_t e = cientifico.find('e');
  const bool negativo = cientifico[0] == '-';
  const std::string_view mantisa = cientifico.substr(negativo ? 1 : 0, e - (negativo ? 1 : 0));

  std::array<char, DigitosSignificativos> digitos;
  std::size_t cuantos = 0;
  for (char c : mantisa) {
    if (EsDigito(c)) digitos[cuantos++] = c;
  }
  while (cuantos > 1 && digitos[cuantos - 1] == '0')
    --cuantos;

  int exponente = 0;
  const char* inicio = cientifico.data() + e + 1;
  if (*inicio == '+') ++inicio;
  std::from_chars(inicio, cientifico.data() + cientifico.size(), exponente);

  std::string texto;
  texto.reserve(cuantos + static_cast<std::size_t>(std::abs(exponente)) + separador.size() + 2);
  if (negativo) texto += '-';
  const std::string_view significativos(digitos.data(), cuantos);
  if (exponente < 0) {
    texto += '0';
    texto += separador;
    texto.append(static_cast<std::size_t>(-exponente - 1), '0');
    texto += significativos;
  } else {
    const auto enteros = static_cast<std::size_t>(exponente) + 1;
    if (cuantos <= enteros) {
      texto += significativos;
      texto.append(enteros - cuantos, '0');
    } else {
      texto += significativos.substr(0, enteros);
      texto += separador;
      texto += significativos.substr(enteros);
    }
  }
  return texto;
}
