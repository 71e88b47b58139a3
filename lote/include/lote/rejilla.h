// The lattice of the IGN's grid from ED50 to ETRS89 (datos/es_ign_SPED2ETV2.tif,
// which the build checks by its SHA-256): where PROJ's bilinear shift, smooth
// inside each cell, bends.  Along a line the shift's slope jumps at every
// line of nodes, by up to 2e-4 (a metre over a 4.7 km cell): a chord across
// such a line would miss the arc by centimetres, so an arc is given a point
// there.  PROJ looks for a point's cell in the file's subgrids in their
// order, Baleares first, each holding the points from its first line of
// nodes to its last and 1e-5 of two steps beyond them (PROJ's
// REL_TOLERANCE_HGRIDSHIFT: 0.003" for Baleares, 0.004" for the mainland),
// where the suite finds PROJ stepping from one to the other.
#pragma once

#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "conversion/datum.h"

namespace lote {

inline constexpr std::string_view RejillaIgn = "es_ign_SPED2ETV2.tif";
// How far beyond its outer lines of nodes PROJ still takes a point in a
// subgrid, in steps: REL_TOLERANCE_HGRIDSHIFT, of each of the two steps.
inline constexpr double MargenDeSubRejilla = 1e-5;

// A subgrid: its first node to the west and to the north, and its step, in
// seconds of arc of ED50; its nodes along each axis.
struct SubRejilla {
  std::string_view nombre;
  int oeste, norte, paso;
  int columnas, filas;
  int Este() const { return oeste + (columnas - 1) * paso; }
  int Sur() const { return norte - (filas - 1) * paso; }
};
inline constexpr std::array<SubRejilla, 2> SubRejillasIgn = {{
    {"BALEARES", 3000, 146850, 150, 93, 68},
    {"PENINSUL", -36660, 160000, 200, 259, 161},
}};

// The cell of the IGN's grid that PROJ interpolates an ED50 position in:
// its subgrid (an index of SubRejillasIgn), and its column and row from the
// subgrid's south-west node.  Nothing outside every subgrid.
struct CeldaDeRejilla {
  int subrejilla = -1;
  int columna = 0, fila = 0;
  bool operator==(const CeldaDeRejilla&) const = default;
};
inline std::optional<CeldaDeRejilla> CeldaIgn(const PosicionGreenwich& ed50) {
  for (std::size_t k = 0; k < SubRejillasIgn.size(); ++k) {
    const SubRejilla& s = SubRejillasIgn[k];
    const double paso = s.paso / 3600.0, margen = (paso + paso) * MargenDeSubRejilla;
    const double oeste = s.oeste / 3600.0, este = s.Este() / 3600.0;
    const double sur = s.Sur() / 3600.0, norte = s.norte / 3600.0;
    if (!(ed50.lambda + margen >= oeste && ed50.lambda - margen <= este &&
          ed50.phi + margen >= sur && ed50.phi - margen <= norte))
      continue;
    return CeldaDeRejilla{static_cast<int>(k),
                          static_cast<int>(std::floor((ed50.lambda - oeste) / paso)),
                          static_cast<int>(std::floor((ed50.phi - sur) / paso))};
  }
  return std::nullopt;
}

}  // namespace lote
