// Blocks read, converted on several threads and written in the order they
// were read: the order of the rows, and of their messages, is the input's
// whatever thread converts which block.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "lote/filas.h"

namespace lote {

// A block of the input, and what it gave.
struct Bloque {
  std::string texto;
  std::uint64_t leidos = 0;  // bytes of the input taken up to its end
  Convertido hecho;
};

struct Etapas {
  // Fills the next block; false at the end of the input.  Called by one
  // thread at a time, a block after another.
  std::function<bool(Bloque&)> leer;
  // Converts a block on the thread numbered `hilo`, from 0 (the calling
  // thread); each number is one thread's, whose blocks come one at a time.
  std::function<void(std::size_t hilo, Bloque&)> convertir;
  // Takes each block converted, in the order read, one at a time.
  std::function<void(Bloque&)> escribir;
};

// Runs every block through the stages on `hilos` threads, the calling
// thread among them (1: a single pass on the calling thread, with no other
// started); a thread starts only once there is a block for it, and each
// reads, converts and writes in turn, so that there are never more
// threads than converters.  At most 2 × hilos + 2 blocks are in flight,
// and memory does not grow with the input.  The first exception any stage
// throws stops the others and is thrown here once every thread has
// stopped.
void Repartir(std::size_t hilos, const Etapas& etapas);

}  // namespace lote
