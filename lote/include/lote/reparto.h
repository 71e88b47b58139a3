// Blocks read, converted on several threads and written in the order they
// were read: the order of the rows, and of their messages, is the input's
// whatever thread converts which block.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "lote/bloques.h"
#include "lote/filas.h"

namespace lote {

// A block of the input, and what it gave.
struct Bloque {
  std::string texto;             // what was read for it
  std::string_view registros;    // its whole records, in texto
  LectorDeBloques::Lugar lugar;  // where in a file read in place
  std::uint64_t leidos = 0;      // bytes of the input taken up to its end
  Convertido hecho;
  std::uint64_t posicion = 0;  // where its output goes in a file written in place
};

// The stages a block goes through, in this order.  An ordered stage takes
// the blocks in the order read, one thread at a time; any other may run on
// several threads at once, each on a block of its own, but volcar.  Those
// marked optional may be left empty, when the input or the output takes no
// such stage.
struct Etapas {
  // Ordered: fills the next block, or says where in the input it lies;
  // false at the end of the input.
  std::function<bool(Bloque&)> leer;
  // Optional: reads the block where leer placed it.
  std::function<void(Bloque&)> cargar;
  // Optional, ordered: cuts what cargar read at its last record's end.
  std::function<void(Bloque&)> cortar;
  // Converts a block on the thread numbered `hilo`, from 0 (the calling
  // thread); each number is one thread's, whose blocks come one at a time.
  std::function<void(std::size_t hilo, Bloque&)> convertir;
  // Ordered: takes each block converted.
  std::function<void(Bloque&)> escribir;
  // Optional: writes a block once escribir has taken it, one thread at a
  // time in any order.  A file system takes one write into a file at a
  // time (Linux's ext4 holds the file's lock for it): eight threads writing
  // at once spend up to twice as long in all, time not spent converting.
  std::function<void(Bloque&)> volcar;
};

// Runs every block through the stages on `hilos` threads, the calling
// thread among them (1: a single pass on the calling thread, with no other
// started); a thread starts only once there is a block for it, and each
// takes whatever stage a block is ready for, the stage after the one it
// has just done first, so that a block most often stays on one
// processor.  At most 2 × hilos + 2 blocks are in flight, and memory does
// not grow with the input.  The first exception any stage throws stops the
// others and is thrown here once every thread has stopped.
void Repartir(std::size_t hilos, const Etapas& etapas);

}  // namespace lote
