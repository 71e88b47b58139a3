// The input read in blocks of whole records, for the threads of a run to
// convert apart: a block ends where a record does, never inside one (a
// quoted field may hold line ends), so that each block reads alone as it
// reads within the whole file.  A file that starts with a UTF-16
// byte-order mark is read in that encoding, and given out as UTF-8.  A
// regular file opened by name is read in place, several blocks at once,
// each where it lies in the file.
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
  // of records that straddle blocks.  `enSuSitio`: the stream is a file
  // opened by name, which may then be read at any place without moving it
  // (standard input is another's too, and keeps its position).  Reads the
  // input's first bytes, to know its encoding; throws std::system_error
  // when it cannot.
  LectorDeBloques(std::FILE* entrada, std::string nombre, std::size_t bloque = Bloque,
                  bool enSuSitio = false);

  // The input's UTF-16 byte order, where it starts with such a mark.
  std::optional<Utf16> EnUtf16() const { return utf16_; }

  // The encoding the records are read in (none: each record its own, as
  // CodificacionDe tells it): `pedida`, but for a UTF-16 file, read as
  // UTF-8 once decoded, which its mark names and no option may change.
  // Throws ErrorDeUso when one is asked for a UTF-16 file.
  std::optional<Codificacion> CodificacionDeLosRegistros(std::optional<Codificacion> pedida) const;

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

  // Where in the file a piece of the input lies.
  struct Lugar {
    std::uint64_t posicion = 0;
    std::size_t largo = 0;
  };

  // Whether the rest of the input, after the header, is read in place,
  // through Reservar, Cargar and Cortar instead of Siguiente: a regular
  // file opened by name, in UTF-8 or a single-byte encoding.
  bool EnSuSitio() const { return enSuSitio_; }

  // The place of the next piece of the file, in the file's order; false
  // past the size it had once the header was read.  One call at a time.
  bool Reservar(Lugar& lugar);

  // Reads the piece at its place into `texto`, after room for what the
  // piece before leaves over; from any thread at once.  Throws
  // std::system_error, naming the input, when it cannot.
  void Cargar(const Lugar& lugar, std::string& texto) const;

  // The piece's whole records, valid while `texto` is: what the piece
  // before left over, then the piece to its last record's end, as
  // Siguiente cuts them; the rest is left for the next.  A record longer
  // than the piece is read on from here, as much again each time.  Called
  // for each piece in the order reserved, one call at a time; throws as
  // Cargar.
  std::string_view Cortar(const Lugar& lugar, std::string& texto);

 private:
  // Room before a piece for what the piece before leaves over: a record
  // or two, but for records longer than this.
  static constexpr std::size_t Hueco = 4096;

  // Reads up to `cuanto` bytes at `posicion` onto the end of `destino`:
  // fewer only at the end of the file.
  void LeerEn(std::uint64_t posicion, std::size_t cuanto, std::string& destino) const;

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
  // In place: the file's size, the place of the next piece, and how far
  // the cuts have read (pendiente_ then what they have not taken yet).
  bool enSuSitio_ = false;
  std::uint64_t tamano_ = 0, reservado_ = 0;
};

// The records of a stream one at a time, through the block reader, for a
// mode that reads the whole input in its own order (--perimetros).
class LectorDeRegistros {
 public:
  LectorDeRegistros(std::FILE* entrada, std::string nombre)
      : bloques_(entrada, std::move(nombre)) {}

  // As LectorDeBloques's.
  std::string_view PrimeraLinea() { return bloques_.PrimeraLinea(); }
  std::optional<Utf16> EnUtf16() const { return bloques_.EnUtf16(); }
  std::optional<Codificacion> CodificacionDeLosRegistros(std::optional<Codificacion> pedida) const {
    return bloques_.CodificacionDeLosRegistros(pedida);
  }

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
