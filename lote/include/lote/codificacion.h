// The encodings a file of points comes in: UTF-8, Windows-1252, in which a
// Spanish Excel on Windows saves "CSV (delimitado por comas)", and UTF-16
// with its byte-order mark, in which it saves "Texto Unicode".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lote {

enum class Codificacion { Utf8, Windows1252 };

bool EsAscii(std::string_view texto);

// The encoding a record is read in: the one forced, or UTF-8 when it is
// valid UTF-8 and Windows-1252 when it is not.
Codificacion CodificacionDe(std::string_view registro, std::optional<Codificacion> forzada);

// Well-formed UTF-8: no stray continuation byte, no overlong form, no
// surrogate, nothing past U+10FFFF.
bool EsUtf8(std::string_view texto);

// Windows-1252 text as UTF-8.  The five bytes it leaves undefined (81, 8D,
// 8F, 90, 9D) become the C1 controls of the same number, as Windows' own
// conversion makes them, so that Windows1252DeUtf8 gives the bytes back.
std::string Utf8De1252(std::string_view texto);

// UTF-8 text in Windows-1252; a character it has no byte for becomes '?'.
std::string Windows1252DeUtf8(std::string_view texto);

// UTF-16, little-endian (Excel's "Texto Unicode") or big-endian: a file in
// it starts with its byte-order mark.
enum class Utf16 { Le, Be };

// The UTF-16 byte-order mark at the start of `inicio`, if any.
std::optional<Utf16> MarcaUtf16(std::string_view inicio);

// Appends UTF-16 text as UTF-8 and returns how many of its bytes it took:
// all of them with `fin`, otherwise all but what may be the first half of
// a character (an odd byte, a high surrogate).  A lone surrogate becomes
// its own three bytes, and Utf16DeUtf8 gives it back, so that a field the
// program passes through keeps its bytes; an odd last byte becomes U+FFFD.
std::size_t Utf8DeUtf16(std::string_view bytes, Utf16 orden, bool fin, std::string& salida);

// Appends UTF-8 text (with lone surrogates as Utf8DeUtf16 writes them) as
// UTF-16; a byte that is not part of UTF-8 becomes U+FFFD.
void Utf16DeUtf8(std::string_view texto, Utf16 orden, std::string& salida);

// Text for a terminal that reads UTF-8: valid UTF-8 as it stands, each
// byte that is not part of it as U+FFFD.
std::string Utf8Legible(std::string_view texto);

}  // namespace lote
