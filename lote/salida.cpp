#include "lote/salida.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "lote/lote.h"

namespace lote {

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

[[noreturn]] void NoSePuede(const std::string& que, const std::string& ruta, int error) {
  throw ErrorDeUso("no se puede " + que + " " + ruta + ": " + std::strerror(error));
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
  // On the disk before it takes the name: after a crash the name holds
  // either the old file or the whole new one.
  if (!temporal_.empty() && fsync(fileno(fichero_)) != 0) fallo();
  std::FILE* f = fichero_;
  fichero_ = nullptr;
  if (std::fclose(f) != 0) fallo();
  if (temporal_.empty()) return;
  if (std::rename(temporal_.c_str(), destino_.c_str()) != 0) fallo();
  temporal_.clear();
  hayTemporal = 0;
}

}  // namespace lote
