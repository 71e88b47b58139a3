// UTF-8, the text of every program here, and UTF-16, the text of Windows'
// wide functions: converted at the edge, by Windows itself.  Windows only.
#pragma once

#include <string>
#include <string_view>

namespace utf16 {

// Invalid UTF-8 becomes U+FFFD, as does a lone surrogate of UTF-16 (a
// paste may hold one).
std::wstring DeUtf8(std::string_view utf8);
std::string AUtf8(std::wstring_view texto);

}  // namespace utf16
