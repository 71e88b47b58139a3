// From ED50 on to ETRS89 or WGS 84 through PROJ, with the operation PROJ
// ranks first for each point's area: EPSG's Helmert transformations on a
// plain system, the IGN's grid where it is installed.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "conversion/datum.h"

namespace lote {

class Destino {
 public:
  // `crs` is "EPSG:4258" or "EPSG:4326".  One PROJ context for the whole
  // run; throws std::runtime_error when PROJ cannot build the operations.
  explicit Destino(const std::string& crs);
  ~Destino();
  Destino(const Destino&) = delete;
  Destino& operator=(const Destino&) = delete;

  // The operation PROJ ranks first for mainland Spain, with its stated
  // accuracy: "ED50 to ETRS89 (7), 1,5 m".
  const std::string& Operacion() const { return operacion_; }

  // Moves an ED50 position (degrees, longitude east) to the target; false,
  // and nothing moved, where none of PROJ's operations but its ballpark
  // offset covers the point.
  bool Transformar(PosicionGreenwich& p) const;

 private:
  struct Proj;
  std::unique_ptr<Proj> proj_;
  std::string operacion_;
};

}  // namespace lote
