// CSV as RFC 4180 writes it, read a record at a time with its raw text kept,
// so that the input's own columns can be written back byte for byte.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace lote {

struct Registro {
  enum class Fallo : std::uint8_t {
    Ninguno,
    // A quoted field that is not closed before the end of the input, or
    // within MaxComillas bytes: only the record's first line is taken.
    ComillaSinCerrar,
    // A closing quote followed by something other than a delimiter.
    ComillaSuelta,
  };

  std::string_view crudo;                // the record as written, without its line end
  std::vector<std::string_view> campos;  // the values, unquoted
  std::uint64_t linea = 0;               // the input line the record starts on, from 1
  bool crlf = false;                     // ended by CR LF
  Fallo fallo = Fallo::Ninguno;
};

// Reads records from a stream in large blocks; memory stays at the size of
// the block and of the longest record.  A record ends at a line feed outside
// quotes (a CR before it is dropped); a field that starts with a quote runs
// to its closing quote, "" standing for one quote, line ends included.  A
// quote inside an unquoted field is kept as it is.
class LectorCsv {
 public:
  // A quoted field longer than this is taken for one never closed.
  static constexpr std::size_t MaxComillas = std::size_t{1} << 20;

  // `bloque`, how much is read at a time, is for the checks of records that
  // straddle blocks.
  static constexpr std::size_t Bloque = std::size_t{1} << 20;
  LectorCsv(std::FILE* entrada, char delimitador, std::size_t bloque = Bloque);
  void CambiarDelimitador(char delimitador) { delimitador_ = delimitador; }

  // The next record, valid until the next call; false at the end of the
  // input.  Throws std::system_error when the input cannot be read.
  bool Siguiente(Registro& registro);

  // The input's first line as it stands, not taken: what the delimiter is
  // told from.  Empty for an empty input.
  std::string_view PrimeraLinea();

  // Bytes taken from the input so far.
  std::uint64_t Leidos() const { return leidos_; }

 private:
  // Parses one record starting at inicio_; false when the buffer ends
  // before the record does.
  bool Analizar(Registro& registro, bool finDeEntrada);
  bool Rellenar();

  std::FILE* entrada_;
  char delimitador_;
  std::size_t bloque_;
  std::vector<char> buffer_;
  std::size_t inicio_ = 0, fin_ = 0;
  bool agotada_ = false;
  std::uint64_t leidos_ = 0;
  std::uint64_t linea_ = 1;
  std::string valores_;  // the values of the current record's quoted fields
};

// Appends `campo` as one field: quoted, with its quotes doubled, when it
// holds the delimiter, a quote or a line end.
void EscribirCampo(std::string& salida, std::string_view campo, char delimitador);

}  // namespace lote
