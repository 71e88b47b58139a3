// The two encodings a file of points comes in: UTF-8, and Windows-1252, in
// which a Spanish Excel on Windows saves "CSV (delimitado por comas)".
#pragma once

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

// Text for a terminal that reads UTF-8: valid UTF-8 as it stands, each
// byte that is not part of it as U+FFFD.
std::string Utf8Legible(std::string_view texto);

}  // namespace lote
