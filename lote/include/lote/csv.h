// CSV as RFC 4180 writes it, read a record at a time with its raw text kept,
// so that the input's own columns can be written back byte for byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lote {

struct Registro {
  enum class Fallo : std::uint8_t {
    Ninguno,
    // A quoted field that is not closed before the end of the input, or
    // within MaxComillas bytes of the record's start: only the record's
    // first line is taken.
    ComillaSinCerrar,
    // A closing quote followed by something other than a delimiter.
    ComillaSuelta,
  };

  std::string_view crudo;                // the record as written, without its line end
  std::vector<std::string_view> campos;  // the values, unquoted
  std::uint64_t linea = 0;               // the input line the record starts on
  bool crlf = false;                     // ended by CR LF
  Fallo fallo = Fallo::Ninguno;
};

// A quoted field longer than this is taken for one never closed.  How a
// record reads depends on nothing past its own end and these bytes, so
// that a file cut at the end of any of its records reads, piece by piece,
// as it reads whole.
inline constexpr std::size_t MaxComillas = std::size_t{1} << 20;

// Reads the records of a text that holds whole records: a record ends at a
// line feed outside quotes (a CR before it is dropped), or at the end of the
// text; a field that starts with a quote runs to its closing quote, ""
// standing for one quote, line ends included.  A quote inside an unquoted
// field is kept as it is.
class LectorCsv {
 public:
  // `linea`: the input line the text starts on.  The text must outlive the
  // reader.
  LectorCsv(std::string_view texto, char delimitador, std::uint64_t linea = 1);

  // The next record, valid until the next call (its crudo, and the values
  // of its unquoted fields, stay valid as long as the text); false at the
  // end of the text.
  bool Siguiente(Registro& registro);

  // The line the next record starts on.
  std::uint64_t Linea() const { return linea_; }

 private:
  std::string_view texto_;
  std::size_t inicio_ = 0;
  char delimitador_;
  std::uint64_t linea_;
  std::string valores_;  // the values of the current record's quoted fields
};

// Where the last whole record of `texto`, which starts with a record, ends:
// the length of its records, each with its line end.  0 when not one ends
// before the text does and more may come (`finDeEntrada` false); with
// `finDeEntrada`, every record ends by the end of the text.
std::size_t FinDeRegistros(std::string_view texto, char delimitador, bool finDeEntrada);

// The raw text of a record's first `n` fields, as crudo holds them,
// without the delimiter after the last; the whole record when it has no
// more.
std::string_view PrimerosCampos(std::string_view crudo, std::size_t n, char delimitador);

// Appends `campo` as one field: quoted, with its quotes doubled, when it
// holds the delimiter, a quote or a line end.
void EscribirCampo(std::string& salida, std::string_view campo, char delimitador);

}  // namespace lote
