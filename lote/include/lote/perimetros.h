// Perimeters drawn on the Madrid meridian: the tables of vertices of mining
// titles and reserves, whose edges are arcs of the Madrid datum's meridians
// and parallels, carried to today's datums as polygons that keep those arcs,
// with their area on the target's ellipsoid and the ETRS89 cuadrículas
// mineras they cover.  Every point of a polygon, vertex or not, goes by the
// very conversion a row of velorin-lote takes for it (lote.h's Llevar).
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lote/lambert.h"
#include "lote/lote.h"
#include "lote/opciones.h"

namespace lote {

inline constexpr std::string_view ColumnaPerimetro = "perimetro";
inline constexpr std::string_view ColumnaVertice = "vertice";
// What a run writes for each perimeter, in this order.
inline constexpr std::array<std::string_view, 5> ColumnasPerimetro = {"perimetro", "vertices",
                                                                      "area_ha", "wkt", "error"};
inline constexpr std::array<std::string_view, 4> ColumnasCuadriculas = {"perimetro", "lon_so",
                                                                        "lat_so", "fraccion"};

// The figures of the rule that cuts an edge (lote/perimetros.cpp gives the
// argument): all that decides the polygon's points but the vertices, the
// tolerance, and the way each point goes, so that whoever follows the rule
// cuts the same points.
struct ReglaDeDensificacion {
  // How much the datum shift may move a latitude (degrees), and the highest
  // latitude the curvature of a parallel is taken at.
  double margenDeLatitud, latitudMaxima;
  // The ellipsoid that bounds the length of an arc (the largest of the
  // three: International 1924's), and the one that bounds the curvature of
  // a parallel (the least N: GRS80's).
  double ejeMayor, aplanamientoMayor, ejeMenor, aplanamientoMenor;
  // What the datum shift may stretch an arc by; ground metres per metre of
  // EPSG:2062 at most.
  double estiramiento, escalaLambert;
  // κ = holgura · (tan φ / N + curvaturaAnadida), metres⁻¹, for parallels
  // and EPSG:2062's lines; holgura · curvaturaAnadida for meridians.
  double holgura, curvaturaAnadida;
  // Where the UTM part of the bound holds: within this of the false
  // easting.
  double alejamientoUtm, falsoEste;
  // How near, on the ground, the point where the operation changes is
  // found; how far apart the area's own points lie along EPSG:2062's lines.
  double precision, pasoDeSuperficie;
  std::size_t maxPuntos;  // an edge's most
};
inline constexpr ReglaDeDensificacion Regla{
    .margenDeLatitud = 0.05,
    .latitudMaxima = 89.9,
    .ejeMayor = 6378388,
    .aplanamientoMayor = 1 / 297.0,
    .ejeMenor = 6378137,
    .aplanamientoMenor = 1 / 298.257222101,
    .estiramiento = 1.001,
    .escalaLambert = 1.0025,
    .holgura = 1.05,
    .curvaturaAnadida = 3.5e-8,
    .alejamientoUtm = 1.3e6,
    .falsoEste = 500000,
    .precision = 1e-4,
    .pasoDeSuperficie = 20,
    .maxPuntos = 10'000'000,
};

// Shewchuk's bound on the rounding of the plain 2×2 orientation
// determinant, relative to the sum of its two products' magnitudes: within
// it, the sign is not sure and the vertices are taken to touch.
inline constexpr double CotaDeOrientacion = 3.3306690738754716e-16;

// A vertex as its row gives it.
struct VerticeDado {
  std::uint64_t linea = 0;
  std::string etiqueta;  // its vertice column, UTF-8; empty when it has none
  PosicionMadrid madrid;
  Metros lambert;     // the metres read, for a perimeter given in EPSG:2062
  std::string error;  // the row's, when it could not be read
};

// A point of the polygon: where it lies on the Madrid datum (on its edge's
// meridian or parallel, exactly: the edge's own longitude or latitude as
// read), on the target datum, and in the target's grid when the run
// projects.
struct PuntoDelPerimetro {
  PosicionMadrid madrid;
  PosicionGreenwich geografica;
  Metros metros;
};

struct Perimetro {
  std::size_t vertices = 0;  // as given, a closing repeat of the first not counted
  // Counter-clockwise from the first vertex given, the first not repeated.
  std::vector<PuntoDelPerimetro> anillo;
  // Where the area and the cells are taken: the ring's points on the target
  // datum (with more of them along EPSG:2062's straight edges).
  std::vector<PosicionGreenwich> superficie;
  double area = 0;  // square metres, on the target datum's ellipsoid
  std::string error;
};

// What every perimeter of a run is traced with.
class Trazado {
 public:
  // `forma`: the header's; EPSG:2062's metres need conversion.lambert.
  // Throws std::runtime_error when a destination's operation uses a grid
  // other than the IGN's, whose cells are not known here.
  Trazado(Forma forma, const Conversion& conversion, double tolerancia);

  // The perimeter of the vertices, in order, as read: its checks (every
  // edge an arc of a Madrid meridian or parallel, or for EPSG:2062 any
  // straight line; three distinct vertices at least; no edge repeating a
  // vertex, crossing, touching or running back over another), its arcs
  // densified within the tolerance, its area.  Any fault is its error,
  // naming the vertices by their labels and lines.
  Perimetro Trazar(std::span<const VerticeDado> vertices) const;

  Forma forma() const { return forma_; }
  const Conversion& conversion() const { return conversion_; }

 private:
  enum class Rejilla { Ninguna, Ign, Otra };
  Forma forma_;
  Conversion conversion_;
  double tolerancia_;
  std::vector<Rejilla> rejillas_;  // for each of the destination's operations
  friend struct Densificador;
};

// The run of --perimetros, from the header on: reads the perimeters of
// `entrada`, writes their rows (or GeoJSON) to ajustes.salida and their
// cells to ajustes.cuadriculas.  The status as velorin-lote's: 0, 1 when
// a perimeter has an error; throws ErrorDeUso for what makes the run
// impossible.  `abrirLambert` gives EPSG:2062 for a file in its metres.
int ConvertirPerimetros(std::FILE* entrada, const Ajustes& ajustes, const Destino* destino,
                        const std::function<std::unique_ptr<Lambert>()>& abrirLambert);

}  // namespace lote
