// A run's pass over the rows of a file: its header read and analysed, then
// its blocks (lote/bloques.h) converted on the run's threads (lote/filas.h,
// lote/reparto.h) and written in order, with the result columns, each bad
// row's message told in the order of the rows.  A file opened by name is
// read, and a file of the run's own written, in place by every thread.
// The output is the same, byte for byte, on any number of threads and with
// blocks of any size.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string_view>

#include "lote/bloques.h"
#include "lote/destino.h"
#include "lote/lambert.h"
#include "lote/opciones.h"

namespace lote {

// What makes a thread's PROJ objects, which are not to be shared between
// threads: each called once for each thread that needs one (`hilo` from
// 0, the first thread's before any other's, then from several threads at
// once), and only when the run needs it.  lote/proj.h has the program's.
struct Fabrica {
  std::function<std::unique_ptr<Destino>(std::size_t hilo)> destino;
  std::function<std::unique_ptr<Lambert>(std::size_t hilo)> lambert;
};

// Where the pass tells what happens: one call at a time, from whichever of
// its threads writes.
class Informe {
 public:
  virtual ~Informe() = default;
  // A bad row: the input line it starts on and why, in the rows' order.
  virtual void ErrorDeFila(std::uint64_t linea, std::string_view mensaje) = 0;
  // Once a block is written: rows so far, and bytes of the input taken.
  virtual void Avance(std::uint64_t filas, std::uint64_t leidos) = 0;
};

// Where the pass writes: `fichero`, in order, or, `enSuSitio`, a new file
// that takes each block at its own place, from several threads at once,
// once the sizes of the blocks before it are known.
struct Escritura {
  std::FILE* fichero;
  bool enSuSitio = false;
};

struct Recuento {
  std::uint64_t filas = 0, malas = 0;
  bool operator==(const Recuento&) const = default;
};

// Converts every row of `entrada` as `ajustes` says, into `salida`, on
// `hilos` threads (1: a single pass on the calling thread).  PROJ's
// objects for the first thread are made before anything is written.
// Throws ErrorDeUso when the input is empty or its header will not do (a
// UTF-16 file with another --codificacion among them), std::system_error
// when the input cannot be read or the output written, and whatever PROJ's
// making threw.
Recuento ConvertirFilas(const Ajustes& ajustes, LectorDeBloques& entrada, Escritura salida,
                        const Fabrica& fabrica, Informe& informe, std::size_t hilos);

}  // namespace lote
