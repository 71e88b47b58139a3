#include "lote/salida.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "lote/lote.h"
#include "lote/sistema.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "utf16/utf16.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#endif

namespace lote {

namespace {

[[noreturn]] void NoSePuede(const std::string& que, const std::string& ruta, int error) {
  throw ErrorDeUso("no se puede " + que + " " + ruta + ": " + std::strerror(error));
}

}  // namespace

#ifdef _WIN32

namespace {

// CON, NUL, COM1 and the other names Windows keeps for its devices, in any
// folder and with any extension, and the \\.\ names of devices and pipes.
bool EsDispositivo(const std::wstring& ruta) {
  if (ruta.rfind(L"\\\\.\\", 0) == 0 || ruta.rfind(L"\\\\?\\pipe", 0) == 0) return true;
  const std::size_t barra = ruta.find_last_of(L"\\/:");
  std::wstring nombre = barra == std::wstring::npos ? ruta : ruta.substr(barra + 1);
  nombre = nombre.substr(0, nombre.find(L'.'));
  for (wchar_t& c : nombre)
    c = static_cast<wchar_t>(towupper(c));
  if (nombre == L"CON" || nombre == L"PRN" || nombre == L"AUX" || nombre == L"NUL") return true;
  return nombre.size() == 4 && (nombre.rfind(L"COM", 0) == 0 || nombre.rfind(L"LPT", 0) == 0) &&
         nombre[3] >= L'1' && nombre[3] <= L'9';
}

// Marks the open file to go when its last handle closes, or unmarks it: a
// run that ends any way but well, Ctrl+C included, leaves no temporary file.
bool Borrar(HANDLE h, bool borrar) {
  FILE_DISPOSITION_INFO disposicion{};
  disposicion.DeleteFile = borrar ? TRUE : FALSE;
  return SetFileInformationByHandle(h, FileDispositionInfo, &disposicion, sizeof disposicion) != 0;
}

}  // namespace

Salida::Salida(const std::string& ruta) {
  if (ruta.empty() || ruta == "-") return;
  const std::wstring ancha = utf16::DeUtf8(ruta);
  const DWORD atributos = GetFileAttributesW(ancha.c_str());
  if (atributos != INVALID_FILE_ATTRIBUTES && (atributos & FILE_ATTRIBUTE_DIRECTORY) != 0)
    NoSePuede("escribir", ruta, EISDIR);
  if (EsDispositivo(ancha)) {
    fichero_ = AbrirFichero(ruta, "wb");
    if (fichero_ == nullptr) NoSePuede("escribir", ruta, errno);
    propio_ = true;
    return;
  }
  const std::size_t barra = ancha.find_last_of(L"\\/");
  const std::wstring carpeta = barra == std::wstring::npos ? L"" : ancha.substr(0, barra + 1);
  const std::wstring nombre = barra == std::wstring::npos ? ancha : ancha.substr(barra + 1);
  HANDLE h = INVALID_HANDLE_VALUE;
  std::wstring temporal;
  for (unsigned intento = 0; intento < 100 && h == INVALID_HANDLE_VALUE; ++intento) {
    wchar_t cola[32];
    swprintf(cola, 32, L".velorin-%08lx%02x", GetTickCount() ^ GetCurrentProcessId(), intento);
    temporal = carpeta + L"." + nombre + cola;
    h = CreateFileW(temporal.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (h == INVALID_HANDLE_VALUE) NoSePuede("escribir", ruta, EACCES);
  Borrar(h, true);
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_WRONLY | _O_BINARY);
  fichero_ = fd >= 0 ? _fdopen(fd, "wb") : nullptr;
  if (fichero_ == nullptr) {
    if (fd >= 0) {
      _close(fd);
    } else {
      CloseHandle(h);
    }
    NoSePuede("escribir", ruta, EACCES);
  }
  temporal_ = utf16::AUtf8(temporal);
  destino_ = ruta;
  propio_ = true;
}

Salida::~Salida() {
  // Closed while it is still marked: Windows removes it.
  if (propio_ && fichero_ != nullptr) std::fclose(fichero_);
  if (!temporal_.empty()) DeleteFileW(utf16::DeUtf8(temporal_).c_str());
}

void Salida::Terminar() {
  const auto fallo = [] { throw std::system_error(errno, std::generic_category(), "escritura"); };
  if (std::fflush(fichero_) != 0) fallo();
  if (!propio_) return;
  if (temporal_.empty()) {
    std::FILE* f = fichero_;
    fichero_ = nullptr;
    if (std::fclose(f) != 0) fallo();
    return;
  }
  HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(fichero_)));
  // Kept now; not waited for on the disk before it takes the name, as on
  // Linux.
  if (!Borrar(h, false)) {
    errno = EIO;
    fallo();
  }
  std::FILE* f = fichero_;
  fichero_ = nullptr;
  if (std::fclose(f) != 0) fallo();
  if (!MoveFileExW(utf16::DeUtf8(temporal_).c_str(), utf16::DeUtf8(destino_).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    errno = EACCES;
    fallo();
  }
  temporal_.clear();
}

#else

namespace {

// The temporary file an interrupt must remove: kept where a signal handler
// can reach it without allocating.
char temporalPendiente[PATH_MAX + 1];
volatile std::sig_atomic_t hayTemporal = 0;

extern "C" void AlInterrumpir(int senal) {
  if (hayTemporal != 0) unlink(temporalPendiente);
  // Then as if the signal had not been caught: the caller sees it.
  std::signal(senal, SIG_DFL);
  std::raise(senal);
}

void VigilarInterrupciones(const std::string& temporal) {
  std::memcpy(temporalPendiente, temporal.c_str(), temporal.size() + 1);
  hayTemporal = 1;
  for (int senal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction accion {};
    accion.sa_handler = AlInterrumpir;
    sigemptyset(&accion.sa_mask);
    sigaction(senal, &accion, nullptr);
  }
  // A file size limit (ulimit -f) is a failed write, as a full disk is,
  // not the end of the program with its temporary file left behind.
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace

Salida::Salida(const std::string& ruta) {
  if (ruta.empty() || ruta == "-") return;
  struct stat datos {};
  std::string real = ruta;
  const bool existe = stat(ruta.c_str(), &datos) == 0;
  if (existe && S_ISDIR(datos.st_mode)) NoSePuede("escribir", ruta, EISDIR);
  if (existe && !S_ISREG(datos.st_mode)) {
    // A device or a named pipe is what it is: written as it stands.
    fichero_ = std::fopen(ruta.c_str(), "wb");
    if (fichero_ == nullptr) NoSePuede("escribir", ruta, errno);
    propio_ = true;
    return;
  }
  if (existe) {
    // Through a symbolic link, the file it names takes the new contents,
    // and the link stays a link.
    char resuelta[PATH_MAX];
    if (realpath(ruta.c_str(), resuelta) == nullptr) NoSePuede("escribir", ruta, errno);
    real = resuelta;
  }
  const std::size_t barra = real.rfind('/');
  const std::string carpeta = barra == std::string::npos ? "." : real.substr(0, barra + 1);
  const std::string nombre = barra == std::string::npos ? real : real.substr(barra + 1);
  std::string plantilla =
      (barra == std::string::npos ? "" : carpeta) + "." + nombre + ".velorin-XXXXXX";
  if (plantilla.size() > PATH_MAX) NoSePuede("escribir", ruta, ENAMETOOLONG);
  const int fd = mkstemp(plantilla.data());
  if (fd < 0) NoSePuede("escribir", ruta, errno);
  temporal_ = plantilla;
  destino_ = real;
  VigilarInterrupciones(temporal_);
  // The permissions the file has, or a new file would have.
  mode_t modo = datos.st_mode & 07777;
  if (!existe) {
    const mode_t mascara = umask(0);
    umask(mascara);
    modo = 0666 & ~mascara;
  }
  fchmod(fd, modo);
  fichero_ = fdopen(fd, "wb");
  if (fichero_ == nullptr) {
    const int error = errno;
    close(fd);
    NoSePuede("escribir", ruta, error);
  }
  propio_ = true;
}

Salida::~Salida() {
  if (propio_ && fichero_ != nullptr) std::fclose(fichero_);
  if (!temporal_.empty()) {
    unlink(temporal_.c_str());
    hayTemporal = 0;
  }
}

void Salida::Terminar() {
  const auto fallo = [] { throw std::system_error(errno, std::generic_category(), "escritura"); };
  if (std::fflush(fichero_) != 0) fallo();
  if (!propio_) return;
  // Not waited for on the disk (fsync) before it takes the name: that would
  // cost a third of a large run, for a power cut in that very moment.
  std::FILE* f = fichero_;
  fichero_ = nullptr;
  if (std::fclose(f) != 0) fallo();
  if (temporal_.empty()) return;
  if (std::rename(temporal_.c_str(), destino_.c_str()) != 0) fallo();
  temporal_.clear();
  hayTemporal = 0;
}

#endif

}  // namespace lote
