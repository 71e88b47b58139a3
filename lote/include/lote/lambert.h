// EPSG:2062, "Madrid 1870 (Madrid) / Spain LCC": the Madrid datum's own
// Lambert conformal conic, whose metres a sheet's kilometric grid gives.
// From it to EPSG:4903 is a conversion on the one datum, with no datum
// shift, and its longitudes are counted from the Madrid meridian as
// EPSG:4903's and the formula's are: no meridian is added or taken away on
// the way.  The projection is PROJ's (lote/proj.h).
#pragma once

#include <memory>
#include <string>

#include "conversion/datum.h"
#include "lote/destino.h"

namespace lote {

inline constexpr std::string_view CrsLambert = "EPSG:2062";

class Lambert {
 public:
  virtual ~Lambert() = default;
  Lambert(const Lambert&) = delete;
  Lambert& operator=(const Lambert&) = delete;

  // Where it holds: what EPSG gives as its area of use, mainland Spain.
  enum class Fallo { Ninguno, FueraDelArea, SinVuelta };

  // The Madrid position (λ from Madrid, φ; h 0) of a point of its grid, in
  // metres, easting first.  Fails outside the area of use, and for a point
  // PROJ's forward projection does not take back to the same metres, to
  // the millimetre.
  virtual Fallo AMadrid(const Metros& xy, PosicionMadrid& p) const = 0;
  // The metres of a Madrid position; fails outside the area of use.
  virtual Fallo DesdeMadrid(const PosicionMadrid& p, Metros& xy) const = 0;

  // Another of the same, for another thread, as Destino::Otro.
  virtual std::unique_ptr<Lambert> Otro() const = 0;

  // PROJ's steps (" +step ...") from its metres, easting first, to
  // EPSG:4903's degrees, longitude first, and from those back.
  const std::string& PasosAMadrid() const { return pasosAMadrid_; }
  const std::string& PasosDesdeMadrid() const { return pasosDesdeMadrid_; }

 protected:
  Lambert() = default;
  std::string pasosAMadrid_, pasosDesdeMadrid_;
};

}  // namespace lote
