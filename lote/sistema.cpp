/*
 * Puts the platform's file, processor and console calls behind one set of functions, with a
 * Windows branch and a POSIX branch. Callers can open files by UTF-8 name, read and write at an
 * offset without moving the stream's position, and tell whether a name is a folder or is the same
 * file as an open stream. They can also count the processors the process may use and write to
 * standard output and error. On Windows, names become UTF-16, streams are reached through their OS
 * handle, and text for a console goes out as UTF-16. Most functions report failure through their
 * return value and errno; EscribirSalida throws.
 */
#include "lote/sistema.h"

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "utf16/utf16.h"
#else
#include <sched.h>
#include <unistd.h>
#endif

namespace lote {

#ifdef _WIN32

namespace {

HANDLE Manejador(std::FILE* fichero) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(fichero)));
}

}  // namespace

// The mode string is converted as well, since _wfopen takes both arguments as wide strings.
std::FILE* AbrirFichero(const std::string& nombre, const char* modo) {
  return _wfopen(utf16::DeUtf8(nombre).c_str(), utf16::DeUtf8(modo).c_str());
}

// Binary mode stops the C runtime from turning \n into \r\n on the way out and back on the way in.
void EntradaYSalidaBinarias() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}

std::uint64_t TamanoDe(std::FILE* fichero) {
  LARGE_INTEGER tamano{};
  HANDLE h = Manejador(fichero);
  // Pipes, consoles and unreadable sizes all give 0, the same as an empty file.
  if (GetFileType(h) != FILE_TYPE_DISK || !GetFileSizeEx(h, &tamano)) return 0;
  return static_cast<std::uint64_t>(tamano.QuadPart);
}

namespace {

// At most this much a call: ReadFile and WriteFile count in 32 bits.
constexpr std::size_t Tramo = std::size_t{1} << 30;

// Splits the offset into the two 32-bit halves OVERLAPPED holds: 0x100000010 gives Offset 0x10 and
// OffsetHigh 1.
OVERLAPPED En(std::uint64_t posicion) {
  OVERLAPPED en{};
  en.Offset = static_cast<DWORD>(posicion);
  en.OffsetHigh = static_cast<DWORD>(posicion >> 32);
  return en;
}

}  // namespace

// On a handle not opened for overlapped I/O, an OVERLAPPED's offset is
// where a call reads or writes, and the call waits for it.
bool LeerEn(std::FILE* fichero, std::uint64_t posicion, char* destino, std::size_t cuanto,
            std::size_t& leidos) {
  HANDLE h = Manejador(fichero);
  leidos = 0;
  // Each call takes at most Tramo bytes from posicion + leidos, so a 3 GiB request is read in
  // three calls; a short read simply continues where it stopped.
  while (leidos < cuanto) {
    OVERLAPPED en = En(posicion + leidos);
    DWORD n = 0;
    if (!ReadFile(h, destino + leidos, static_cast<DWORD>(std::min(cuanto - leidos, Tramo)), &n,
                  &en)) {
      // Reading at or past the end fails with ERROR_HANDLE_EOF instead of returning 0; it counts
      // as the end, with leidos holding what came before.
      if (GetLastError() == ERROR_HANDLE_EOF) return true;
      errno = EIO;
      return false;
    }
    // The caller tells a short file by leidos ending below cuanto.
    if (n == 0) return true;
    leidos += n;
  }
  return true;
}

bool EscribirEn(std::FILE* fichero, std::uint64_t posicion, std::string_view texto) {
  HANDLE h = Manejador(fichero);
  std::size_t escritos = 0;
  while (escritos < texto.size()) {
    OVERLAPPED en = En(posicion + escritos);
    DWORD n = 0;
    if (!WriteFile(h, texto.data() + escritos,
                   static_cast<DWORD>(std::min(texto.size() - escritos, Tramo)), &n, &en)) {
      // Other errors become EIO, so only a full disk keeps its own message.
      errno = GetLastError() == ERROR_DISK_FULL ? ENOSPC : EIO;
      return false;
    }
    escritos += n;
  }
  return true;
}

bool EsElMismo(std::FILE* fichero, const std::string& nombre) {
  // A file is known by its volume and its index on it: Windows has no inode.
  BY_HANDLE_FILE_INFORMATION a{}, b{};
  HANDLE h = Manejador(fichero);
  // A pipe, a console or a handle whose information cannot be read is never the same file.
  if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &a)) return false;
  // Opened with no access rights and every sharing flag, so it does not clash with the stream's
  // handle; the backup flag lets the name be a folder.
  HANDLE otro = CreateFileW(utf16::DeUtf8(nombre).c_str(), 0,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (otro == INVALID_HANDLE_VALUE) return false;
  const bool leido = GetFileInformationByHandle(otro, &b) != 0;
  CloseHandle(otro);
  return leido && a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
         a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

bool EsCarpeta(const std::string& nombre) {
  const DWORD atributos = GetFileAttributesW(utf16::DeUtf8(nombre).c_str());
  return atributos != INVALID_FILE_ATTRIBUTES && (atributos & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::size_t ProcesadoresDisponibles() {
  DWORD_PTR proceso = 0, sistema = 0;
  // An unreadable or empty mask counts as one processor.
  if (!GetProcessAffinityMask(GetCurrentProcess(), &proceso, &sistema) || proceso == 0) return 1;
  // The set bits of the mask are the processors the process may run on; DWORD_PTR is at most 64
  // bits, so widening loses none.
  return static_cast<std::size_t>(std::popcount(static_cast<std::uint64_t>(proceso)));
}

namespace {

// Whether a standard handle is a console, asked once: the handles stay for
// the whole run, and under Wine each question is a trip to its server.
bool EsConsola(DWORD cual) {
  const auto preguntar = [](DWORD estandar) {
    DWORD modo = 0;
    return GetConsoleMode(GetStdHandle(estandar), &modo) != 0;
  };
  // Both answers are taken on the first call, whichever handle it asks about.
  static const bool salida = preguntar(STD_OUTPUT_HANDLE), error = preguntar(STD_ERROR_HANDLE);
  return cual == STD_ERROR_HANDLE ? error : salida;
}

}  // namespace

bool ErrorEsTerminal() {
  return EsConsola(STD_ERROR_HANDLE);
}

namespace {

// False when the text did not all get there.
bool Escribir(DWORD cual, std::FILE* flujo, std::string_view texto) {
  HANDLE h = GetStdHandle(cual);
  if (EsConsola(cual)) {
    // Text already buffered in the C stream goes out first, so it stays ahead of what
    // WriteConsoleW writes.
    if (std::fflush(flujo) != 0) return false;
    const std::wstring ancho = utf16::DeUtf8(texto);
    DWORD escritos = 0;
    // Both counts are in UTF-16 units, so a partial write shows as a mismatch.
    return WriteConsoleW(h, ancho.data(), static_cast<DWORD>(ancho.size()), &escritos, nullptr) &&
           escritos == ancho.size();
  }
  // Files and pipes take the bytes as they are, flushed at once so a failure is seen here.
  return std::fwrite(texto.data(), 1, texto.size(), flujo) == texto.size() &&
         std::fflush(flujo) == 0;
}

}  // namespace

void EscribirError(std::string_view texto) {
  // Where the messages cannot go, there is nobody left to tell.
  (void)Escribir(STD_ERROR_HANDLE, stderr, texto);
}

void EscribirSalida(std::string_view texto) {
  // Cleared so that a failed Windows call that set no errno reports EIO, not a stale value.
  errno = 0;
  if (!Escribir(STD_OUTPUT_HANDLE, stdout, texto)) {
    throw std::system_error(errno != 0 ? errno : EIO, std::generic_category(),
                            "escritura de la salida estándar");
  }
}

#else

std::FILE* AbrirFichero(const std::string& nombre, const char* modo) {
  return std::fopen(nombre.c_str(), modo);
}

void EntradaYSalidaBinarias() {}

std::uint64_t TamanoDe(std::FILE* fichero) {
  struct stat datos {};
  // As on Windows, anything but a regular file gives 0.
  if (fstat(fileno(fichero), &datos) != 0 || !S_ISREG(datos.st_mode)) return 0;
  return static_cast<std::uint64_t>(datos.st_size);
}

bool LeerEn(std::FILE* fichero, std::uint64_t posicion, char* destino, std::size_t cuanto,
            std::size_t& leidos) {
  const int fd = fileno(fichero);
  leidos = 0;
  while (leidos < cuanto) {
    const ssize_t n =
        pread(fd, destino + leidos, cuanto - leidos, static_cast<off_t>(posicion + leidos));
    // A signal arriving before any data was read restarts the call.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    leidos += static_cast<std::size_t>(n);
  }
  return true;
}

bool EscribirEn(std::FILE* fichero, std::uint64_t posicion, std::string_view texto) {
  const int fd = fileno(fichero);
  std::size_t escritos = 0;
  while (escritos < texto.size()) {
    const ssize_t n = pwrite(fd, texto.data() + escritos, texto.size() - escritos,
                             static_cast<off_t>(posicion + escritos));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that moves nothing would loop forever; EIO gives the caller a reason.
      if (n == 0) errno = EIO;
      return false;
    }
    escritos += static_cast<std::size_t>(n);
  }
  return true;
}

bool EsElMismo(std::FILE* fichero, const std::string& nombre) {
  struct stat a {
  }, b{};
  // Only regular files compare, by device and inode, so two links to one file match.
  return fstat(fileno(fichero), &a) == 0 && S_ISREG(a.st_mode) && stat(nombre.c_str(), &b) == 0 &&
         a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool EsCarpeta(const std::string& nombre) {
  struct stat datos {};
  return stat(nombre.c_str(), &datos) == 0 && S_ISDIR(datos.st_mode);
}

std::size_t ProcesadoresDisponibles() {
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  if (sched_getaffinity(0, sizeof cpus, &cpus) != 0) return 1;
  // Never below one, even if the mask reads as empty.
  return static_cast<std::size_t>(std::max(CPU_COUNT(&cpus), 1));
}

bool ErrorEsTerminal() {
  return isatty(STDERR_FILENO) == 1;
}

void EscribirError(std::string_view texto) {
  // The result is not checked: a failed error message has nowhere else to go.
  std::fwrite(texto.data(), 1, texto.size(), stderr);
}

void EscribirSalida(std::string_view texto) {
  // Buffered: a full disk or a closed pipe shows only once it is flushed.
  if (std::fwrite(texto.data(), 1, texto.size(), stdout) != texto.size() ||
      std::fflush(stdout) != 0) {
    throw std::system_error(errno, std::generic_category(), "escritura de la salida estándar");
  }
}

#endif

}  // namespace lote
