// The input read in blocks of whole records, for the threads of a run to
// convert apart: a block ends where a record does, never inside one (a
// quoted field may hold line ends), so that each block reads alone as it
// reads within the whole file.  A file that starts with a UTF-16
// byte-order mark is read in that encoding, and given out as UTF-8.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "lote/codificacion.h"
#include "lote/csv.h"

namespace lote {

class LectorDeBloques {
 public:
  // How much a block takes, at least, but at the end of the input: a few
  // thousand rows of the window's fields.
  static constexpr std::size_t Bloque = std::size_t{64} << 10;

  // `nombre`: the input as a message names it.  `bloque` is for the checks
  // of records that straddle blocks.  Reads the input's first bytes, to
  // know its encoding; throws std::system_error when it cannot.
  LectorDeBloques(std::FILE* entrada, std::string nombre, std::size_t bloque = Bloque);

  // The input's UTF-16 byte order, where it starts with such a mark.
  std::optional<Utf16> EnUtf16() const { return utf16_; }

  // The input's first line as it stands, not taken: what the delimiter is
  // told from.  Empty for an empty input.  Valid until the next call.
  std::string_view PrimeraLinea();

  // Takes the first record, the header, whole with its line end, and sets
  // the delimiter the blocks are cut with; false for an empty input.
  bool Cabecera(char delimitador, std::string& texto);

  // The next block of whole records, each with its line end; false at the
  // end of the input.  Throws std::system_error, naming the input, when it
  // cannot be read.
  bool Siguiente(std::string& texto);

  // Bytes of the input taken so far.
  std::uint64_t Leidos() const;

 private:
  // Appends up to `cuanto` bytes of the input, as UTF-8.
  void Leer(std::string& destino, std::size_t cuanto);

  std::FILE* entrada_;
  std::string nombre_;
  std::size_t bloque_;
  char delimitador_ = ',';
  std::optional<Utf16> utf16_;
  std::string pendiente_;  // read, and not given out yet
  std::string crudo_;      // UTF-16 read, and not decoded yet
  bool agotada_ = false;
  std::uint64_t leidos_ = 0;
};

// The records of a stream one at a time, through the block reader, for a
// mode that reads the whole input in its own order (--perimetros).
class LectorDeRegistros {
 public:
  LectorDeRegistros(std::FILE* entrada, std::string nombre)
      : bloques_(entrada, std::move(nombre)) {}

  // As LectorDeBloques's.
  std::string_view PrimeraLinea() { return bloques_.PrimeraLinea(); }

  // The first record, the header, read with `delimitador`, which reads the
  // rest; false for an empty input.
  bool Cabecera(char delimitador, Registro& registro);

  // The next record, valid until the next call; false at the end of the
  // input.  Throws as LectorDeBloques::Siguiente.
  bool Siguiente(Registro& registro);

 private:
  LectorDeBloques bloques_;
  char delimitador_ = ',';
  std::string texto_;
  std::optional<LectorCsv> lector_;
};

}  // namespace lote
