#include "lote/sistema.h"

#include <sys/stat.h>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace lote {

#ifdef _WIN32

std::wstring Ancho(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring ancho(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), ancho.data(), n);
  return ancho;
}

std::string Estrecho(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()),
                                    nullptr, 0, nullptr, nullptr);
  std::string estrecho(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), estrecho.data(), n,
                      nullptr, nullptr);
  return estrecho;
}

namespace {

HANDLE Manejador(std::FILE* fichero) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(fichero)));
}

}  // namespace

std::FILE* AbrirFichero(const std::string& nombre, const char* modo) {
  return _wfopen(Ancho(nombre).c_str(), Ancho(modo).c_str());
}

void EntradaYSalidaBinarias() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}

std::uint64_t TamanoDe(std::FILE* fichero) {
  LARGE_INTEGER tamano{};
  HANDLE h = Manejador(fichero);
  if (GetFileType(h) != FILE_TYPE_DISK || !GetFileSizeEx(h, &tamano)) return 0;
  return static_cast<std::uint64_t>(tamano.QuadPart);
}

bool EsElMismo(std::FILE* fichero, const std::string& nombre) {
  // A file is known by its volume and its index on it: Windows has no inode.
  BY_HANDLE_FILE_INFORMATION a{}, b{};
  HANDLE h = Manejador(fichero);
  if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &a)) return false;
  HANDLE otro =
      CreateFileW(Ancho(nombre).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (otro == INVALID_HANDLE_VALUE) return false;
  const bool leido = GetFileInformationByHandle(otro, &b) != 0;
  CloseHandle(otro);
  return leido && a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
         a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

bool ErrorEsTerminal() {
  DWORD modo = 0;
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &modo) != 0;
}

namespace {

void Escribir(DWORD cual, std::FILE* flujo, std::string_view texto) {
  HANDLE h = GetStdHandle(cual);
  DWORD modo = 0;
  if (GetConsoleMode(h, &modo)) {
    std::fflush(flujo);
    const std::wstring ancho = Ancho(texto);
    DWORD escritos = 0;
    WriteConsoleW(h, ancho.data(), static_cast<DWORD>(ancho.size()), &escritos, nullptr);
    return;
  }
  std::fwrite(texto.data(), 1, texto.size(), flujo);
  if (flujo == stderr) std::fflush(flujo);
}

}  // namespace

void EscribirError(std::string_view texto) {
  Escribir(STD_ERROR_HANDLE, stderr, texto);
}

void EscribirSalida(std::string_view texto) {
  Escribir(STD_OUTPUT_HANDLE, stdout, texto);
}

#else

std::FILE* AbrirFichero(const std::string& nombre, const char* modo) {
  return std::fopen(nombre.c_str(), modo);
}

void EntradaYSalidaBinarias() {}

std::uint64_t TamanoDe(std::FILE* fichero) {
  struct stat datos {};
  if (fstat(fileno(fichero), &datos) != 0 || !S_ISREG(datos.st_mode)) return 0;
  return static_cast<std::uint64_t>(datos.st_size);
}

bool EsElMismo(std::FILE* fichero, const std::string& nombre) {
  struct stat a {
  }, b{};
  return fstat(fileno(fichero), &a) == 0 && S_ISREG(a.st_mode) && stat(nombre.c_str(), &b) == 0 &&
         a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool ErrorEsTerminal() {
  return isatty(STDERR_FILENO) == 1;
}

void EscribirError(std::string_view texto) {
  std::fwrite(texto.data(), 1, texto.size(), stderr);
}

void EscribirSalida(std::string_view texto) {
  std::fwrite(texto.data(), 1, texto.size(), stdout);
}

#endif

}  // namespace lote
