/*
 * Converts between UTF-8 and UTF-16 with Windows' own conversion calls, each direction in two
 * passes: one that measures the output, then one that writes into a string of exactly that size.
 */
#include "utf16/utf16.h"

#include <windows.h>

namespace utf16 {

std::wstring DeUtf8(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  // A failed measurement gives 0, so the result is empty and the second pass is skipped.
  std::wstring texto(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0)
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), texto.data(), n);
  return texto;
}

std::string AUtf8(std::wstring_view texto) {
  if (texto.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()),
                                    nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0)
    WideCharToMultiByte(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()), utf8.data(), n,
                        nullptr, nullptr);
  return utf8;
}

}  // namespace utf16
