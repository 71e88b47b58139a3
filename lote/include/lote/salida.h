// Where a run writes: standard output, or the file of -o.  A regular file,
// or a new one, is written into a temporary file beside it, which takes its
// name only when the run has written it all: a run that stops on an error,
// is interrupted or fills the disk leaves the file the user had exactly as
// it was, and no temporary file behind.  Anything else that -o may name (a
// device, a named pipe) is written straight, and nothing is ever created
// beside it or renamed over it.
#pragma once

#include <cstdio>
#include <string>

namespace lote {

class Salida {
 public:
  // "" or "-": standard output.  Throws ErrorDeUso when the file cannot be
  // written (a folder, no permission, no room for the temporary file).
  explicit Salida(const std::string& ruta);
  // Removes the temporary file unless Terminar() has put it in place.
  ~Salida();
  Salida(const Salida&) = delete;
  Salida& operator=(const Salida&) = delete;

  std::FILE* Fichero() const { return fichero_; }

  // Whether the output is a new file of the run's own, which may be written
  // at any place (lote::EscribirEn) and from several threads at once:
  // standard output, a device and a named pipe take their bytes in order.
  bool EnSuSitio() const { return !temporal_.empty(); }

  // Flushes, and for a file closes it and gives it its name.  Throws
  // std::system_error when any of it fails; the file the user had then
  // stays as it was.
  void Terminar();

 private:
  std::FILE* fichero_ = stdout;
  std::string destino_;   // the name the file takes
  std::string temporal_;  // empty when the output is written straight
  bool propio_ = false;   // fichero_ was opened here
};

}  // namespace lote
