// What the fuzz targets share: reading the fuzzer's bytes as inputs, and an
// independent reading of the texts the calculations write.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace fuzz {

// Takes the bytes it needs from the front of the input, zeros when short.
class Bytes {
 public:
  Bytes(const std::uint8_t* datos, std::size_t tamano) : datos_(datos), resto_(tamano) {}

  template <class T>
  T Tomar() {
    T valor{};
    const std::size_t n = resto_ < sizeof(T) ? resto_ : sizeof(T);
    std::memcpy(&valor, datos_, n);
    datos_ += n;
    resto_ -= n;
    return valor;
  }

  // One of the separators met in practice: '.', ',' and the two-byte
  // ARABIC DECIMAL SEPARATOR.
  std::string_view Separador() {
    static constexpr std::string_view separadores[] = {".", ",", "\xD9\xAB"};
    return separadores[Tomar<std::uint8_t>() % 3];
  }

 private:
  const std::uint8_t* datos_;
  std::size_t resto_;
};

// Stops the run: the fuzzer reports it as a crash with the input that led
// here.
[[noreturn]] inline void Fallo() {
  __builtin_trap();
}
inline void Exigir(bool condicion) {
  if (!condicion) Fallo();
}

// The value of a number text written with `separador`: an optional '-',
// digits, and optionally the separator and more digits, nothing else.
inline std::optional<double> LeerNumero(std::string_view texto, std::string_view separador) {
  std::string canonico;
  std::size_t i = 0;
  if (i < texto.size() && texto[i] == '-') canonico += texto[i++];
  const std::size_t enteros = i;
  while (i < texto.size() && texto[i] >= '0' && texto[i] <= '9')
    canonico += texto[i++];
  if (i == enteros) return std::nullopt;
  if (i < texto.size()) {
    if (texto.substr(i, separador.size()) != separador) return std::nullopt;
    i += separador.size();
    canonico += '.';
    const std::size_t decimales = i;
    while (i < texto.size() && texto[i] >= '0' && texto[i] <= '9')
      canonico += texto[i++];
    if (i == decimales || i != texto.size()) return std::nullopt;
  }
  double valor = 0;
  const auto r = std::from_chars(canonico.data(), canonico.data() + canonico.size(), valor);
  if (r.ec != std::errc() || r.ptr != canonico.data() + canonico.size()) return std::nullopt;
  return valor;
}

// The part of a result that must be a whole number below `limite` in
// magnitude (no limit when 0), with no decimal part.
inline double Entero(std::string_view texto, std::string_view separador, double limite = 0) {
  const std::optional<double> valor = LeerNumero(texto, separador);
  Exigir(valor.has_value());
  Exigir(texto.find(separador) == std::string_view::npos);
  if (limite > 0) Exigir(*valor > -limite && *valor < limite);
  return *valor;
}

// Seconds: below 60 in magnitude, at most `decimales` digits after the
// separator, none of them a trailing zero.
inline double Segundos(std::string_view texto, std::string_view separador, std::size_t decimales) {
  const std::optional<double> valor = LeerNumero(texto, separador);
  Exigir(valor.has_value());
  Exigir(*valor > -60 && *valor < 60);
  const std::size_t punto = texto.find(separador);
  if (punto != std::string_view::npos) {
    const std::string_view fraccion = texto.substr(punto + separador.size());
    Exigir(fraccion.size() <= decimales);
    Exigir(fraccion.back() != '0');
  }
  return *valor;
}

}  // namespace fuzz
