/*
 * Detects which encoding a text is in and converts between Windows-1252, UTF-8 and UTF-16.
 * Secuencia is the one UTF-8 decoder behind the checks and conversions, and AnadirUtf8 is the one
 * encoder. Utf8DeUtf16 can be fed a stream piece by piece: it returns how many bytes it used, and
 * the caller keeps the rest for the next call. Lone surrogates survive a trip from UTF-16 to UTF-8
 * and back, because Utf8DeUtf16 writes them as three bytes and Utf16DeUtf8 reads them with
 * `sustitutos`.
 */
#include "lote/codificacion.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace lote {

namespace {

// The characters of bytes 80 to 9F; the rest of the upper half is Latin-1.
constexpr std::array<char16_t, 32> Altos = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void AnadirUtf8(std::string& salida, char32_t c) {
  // Shortest form for each range; for example, é (0xE9) becomes 0xC0|3 and 0x80|0x29, that is C3
  // A9.
  if (c < 0x80) {
    salida += static_cast<char>(c);
  } else if (c < 0x800) {
    salida += static_cast<char>(0xC0 | c >> 6);
    salida += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    salida += static_cast<char>(0xE0 | c >> 12);
    salida += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    salida += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    salida += static_cast<char>(0xF0 | c >> 18);
    salida += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    salida += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    salida += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The length of the well-formed UTF-8 sequence at texto[i], and its code
// point; 0 when none starts there.  With `sustitutos`, a lone surrogate's
// three bytes count as one, as Utf8DeUtf16 writes them.
std::size_t Secuencia(std::string_view texto, std::size_t i, char32_t& c, bool sustitutos = false) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(texto[i + k]); };
  const unsigned char b0 = b(0);
  if (b0 < 0x80) return c = b0, 1;
  std::size_t n = 0;
  char32_t minimo = 0;
  // C0 and C1 could only start overlong forms, and F5 and above would pass 0x10FFFF, so none of
  // them start a sequence.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2, c = b0 & 0x1F, minimo = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3, c = b0 & 0x0F, minimo = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4, c = b0 & 0x07, minimo = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as no sequence.
  if (i + n > texto.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(k) & 0xC0) != 0x80) return 0;
    c = c << 6 | (b(k) & 0x3F);
  }
  // `minimo` rejects overlong forms: E0 80 80 decodes to 0, which is below 0x800.
  if (c < minimo || c > 0x10FFFF || (!sustitutos && c >= 0xD800 && c <= 0xDFFF)) return 0;
  return n;
}

void AnadirUnidad(std::string& salida, char32_t u, Utf16 orden) {
  const auto alto = static_cast<char>(u >> 8), bajo = static_cast<char>(u & 0xFF);
  if (orden == Utf16::Le) {
    salida += bajo;
    salida += alto;
  } else {
    salida += alto;
    salida += bajo;
  }
}

}  // namespace

bool EsAscii(std::string_view texto) {
  // Eight bytes at a time, their high bits gathered: nearly every record of
  // a file is plain ASCII, and short.
  std::uint64_t altos = 0;
  std::size_t i = 0;
  // memcpy reads eight bytes at any alignment; ORing every byte in keeps any high bit that is set.
  for (; i + 8 <= texto.size(); i += 8) {
    std::uint64_t ocho;
    std::memcpy(&ocho, texto.data() + i, 8);
    altos |= ocho;
  }
  for (; i < texto.size(); ++i)
    altos |= static_cast<unsigned char>(texto[i]);
  return (altos & 0x8080808080808080ULL) == 0;
}

bool EsUtf8(std::string_view texto) {
  if (EsAscii(texto)) return true;
  char32_t c = 0;
  for (std::size_t i = 0; i < texto.size();) {
    const std::size_t n = Secuencia(texto, i, c);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

Codificacion CodificacionDe(std::string_view registro, std::optional<Codificacion> forzada) {
  if (forzada) return *forzada;
  // Any byte is valid Windows-1252, so a text that fails the UTF-8 check still gets an encoding.
  return EsAscii(registro) || EsUtf8(registro) ? Codificacion::Utf8 : Codificacion::Windows1252;
}

std::string Utf8De1252(std::string_view texto) {
  std::string salida;
  salida.reserve(texto.size() + texto.size() / 2);
  for (char byte : texto) {
    const auto b = static_cast<unsigned char>(byte);
    // Only 80 to 9F go through the table; every other byte is its own code point.
    AnadirUtf8(salida, b >= 0x80 && b < 0xA0 ? Altos[b - 0x80] : b);
  }
  return salida;
}

std::string Windows1252DeUtf8(std::string_view texto) {
  std::string salida;
  salida.reserve(texto.size());
  char32_t c = 0;
  for (std::size_t i = 0; i < texto.size();) {
    const std::size_t n = Secuencia(texto, i, c);
    if (n == 0) {
      // Not UTF-8 to begin with: the byte stays as it is.
      salida += texto[i++];
      continue;
    }
    i += n;
    // ASCII and A0 to FF map back to one byte each; other code points are looked up in the table,
    // and '?' stands for one it lacks.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      salida += static_cast<char>(c);
      continue;
    }
    const auto* it = std::find(Altos.begin(), Altos.end(), c);
    salida += it != Altos.end() ? static_cast<char>(0x80 + (it - Altos.begin())) : '?';
  }
  return salida;
}

std::optional<Utf16> MarcaUtf16(std::string_view inicio) {
  if (inicio.starts_with("\xFF\xFE")) return Utf16::Le;
  if (inicio.starts_with("\xFE\xFF")) return Utf16::Be;
  return std::nullopt;
}

std::size_t Utf8DeUtf16(std::string_view bytes, Utf16 orden, bool fin, std::string& salida) {
  const auto unidad = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[i]),
               b = static_cast<unsigned char>(bytes[i + 1]);
    return orden == Utf16::Le ? char32_t{a} | char32_t{b} << 8 : char32_t{a} << 8 | char32_t{b};
  };
  std::size_t i = 0;
  while (i + 1 < bytes.size()) {
    const char32_t u = unidad(i);
    // A high surrogate followed by a low one makes one code point: D83D and DE00 give 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600.
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 3 < bytes.size()) {
        const char32_t v = unidad(i + 2);
        if (v >= 0xDC00 && v <= 0xDFFF) {
          AnadirUtf8(salida, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
          i += 4;
          continue;
        }
      } else if (!fin) {
        // `i` stays on the high surrogate, so the count returned leaves it, and its pair, for the
        // next call.
        break;  // its pair may be in the bytes that come next
      }
    }
    // A surrogate with no pair is written as it is, in its three-byte form.
    AnadirUtf8(salida, u);
    i += 2;
  }
  // Only at the end of the input is an odd trailing byte given up, as one U+FFFD.
  if (fin && i < bytes.size()) {
    salida += "\uFFFD";
    i = bytes.size();
  }
  return i;
}

void Utf16DeUtf8(std::string_view texto, Utf16 orden, std::string& salida) {
  salida.reserve(salida.size() + 2 * texto.size());
  char32_t c = 0;
  for (std::size_t i = 0; i < texto.size();) {
    const std::size_t n = Secuencia(texto, i, c, true);
    // Each byte that starts no sequence becomes its own U+FFFD unit.
    if (n == 0) {
      AnadirUnidad(salida, 0xFFFD, orden);
      ++i;
      continue;
    }
    i += n;
    if (c < 0x10000) {
      AnadirUnidad(salida, c, orden);
    } else {
      // 0x1F600 gives 0xF600: its top ten bits, 0x3D, make D83D, and its low ten, 0x200, make
      // DE00.
      AnadirUnidad(salida, 0xD800 + ((c - 0x10000) >> 10), orden);
      AnadirUnidad(salida, 0xDC00 + ((c - 0x10000) & 0x3FF), orden);
    }
  }
}

// Valid text comes back unchanged; otherwise each stray byte becomes U+FFFD and every valid
// sequence is kept.
std::string Utf8Legible(std::string_view texto) {
  if (EsUtf8(texto)) return std::string(texto);
  std::string salida;
  char32_t c = 0;
  for (std::size_t i = 0; i < texto.size();) {
    const std::size_t n = Secuencia(texto, i, c);
    if (n == 0) {
      salida += "\uFFFD";
      ++i;
    } else {
      salida.append(texto.substr(i, n));
      i += n;
    }
  }
  return salida;
}

}  // namespace lote
