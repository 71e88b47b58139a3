// The rows of a block of the input turned into the output's: each record
// read in its encoding and converted as ConvertirFila converts a row (PROJ
// called once for the whole block), then written back with the result
// columns added, its errors kept for standard error.  One Filas a thread:
// it converts with that thread's PROJ.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lote/codificacion.h"
#include "lote/csv.h"
#include "lote/lote.h"

namespace lote {

// How every row of a run is read and written.
struct Formato {
  Cabecera cabecera;
  char delimitador = ',';
  std::string decimal = ".";
  Metodo metodo = Metodo::Formula;
  Sentido sentido = Sentido::HaciaGreenwich;
  bool proyectada = false;  // x and y among the results
  // The result columns of EPSG:2062 (ColumnasResultado's `lambert`).
  bool lambert = false;
  // None: each record in its own, UTF-8 when it is valid UTF-8.
  std::optional<Codificacion> codificacion;
  std::string finDeLinea = "\n";  // the header's, for every row
  std::optional<Utf16> utf16;     // the output's, when not UTF-8
};

// A bad row's message, and the line of the block it starts on, from 1.
struct Aviso {
  std::uint64_t linea;
  std::string texto;  // UTF-8
};

// What a block gives.
struct Convertido {
  std::string salida;  // the output's rows, in its encoding
  std::vector<Aviso> avisos;
  std::uint64_t filas = 0, malas = 0;
  std::uint64_t lineas = 0;  // the input lines the block holds
};

class Filas {
 public:
  // `destino` and `lambert`: this thread's own, where the run needs them.
  Filas(const Formato& formato, const Destino* destino, const Lambert* lambert);

  // Converts the records of `texto`, whole ones as LectorDeBloques cuts
  // them; a blank line holds no row.
  void Convertir(std::string_view texto, Convertido& hecho);

 private:
  // A record as it is written back.
  struct Fila {
    std::string_view crudo;
    std::uint64_t linea;
    std::size_t campos;
    Registro::Fallo fallo;
    bool windows1252;
  };
  void Escribir(const Fila& fila, Resultado& resultado, Convertido& hecho) const;

  const Formato& formato_;
  const Destino* destino_;
  Conversion conversion_;
  std::vector<Fila> filas_;
  std::vector<Resultado> resultados_;
  // A record's fields decoded from Windows-1252.
  std::vector<std::string> textos_;
  std::vector<std::string_view> vistas_;
  std::string utf16_;
};

}  // namespace lote
