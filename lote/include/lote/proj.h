// The destinations of lote/destino.h reached through PROJ, which costs a
// run nothing until it is asked for: for each point, the most accurate of
// PROJ's datum operations whose area holds it, Spain's own first (the IGN's
// grid, which the program carries, where it reaches; EPSG's Helmert
// transformations elsewhere); for a pipeline, the one for Madrid that needs
// no grid, followed by PROJ's own steps.
//
// What PROJ reads is the program's own and never the user's environment's
// (PROJ_DATA, PROJ_LIB, PROJ_AUX_DB, PROJ_NETWORK): on Windows PROJ itself
// (velorin-proj.dll), its proj.db and the grid beside the program; on Linux the grid in the
// program's share/velorin folder (/usr/share/velorin), then the database and grids of the system's
// PROJ.  No grid is fetched from the network.
#pragma once

#include <memory>
#include <string_view>

#include "lote/destino.h"
#include "lote/lambert.h"
#include "lote/pasada.h"

namespace lote {

// One PROJ context for the whole run.  ED50 with no projection needs no
// Destino.  Throws std::runtime_error, with a message for the user, when
// PROJ cannot be loaded, its database is missing or unreadable, or it
// cannot build the operations.
std::unique_ptr<Destino> AbrirDestino(Datum datum, const Proyeccion* proyeccion);

// As AbrirDestino, with each of PROJ's operations run whole, the pipeline
// of degrees in and out that PROJ builds, where AbrirDestino's run only
// the steps between its conversions of units and convert the units
// themselves: the route the leaner one is checked against, bit for bit.
std::unique_ptr<Destino> AbrirDestinoEntero(Datum datum, const Proyeccion* proyeccion);

// EPSG:2062 through PROJ, with a context of its own; throws as AbrirDestino.
std::unique_ptr<Lambert> AbrirLambert();

// One of PROJ's pipelines, as a tool runs it on a point (x, y, at no
// height), in the units and order it takes and gives: where it takes a
// point, and where it stops reaching one, as PROJ itself decides.
class TuberiaAbierta {
 public:
  virtual ~TuberiaAbierta() = default;
  TuberiaAbierta(const TuberiaAbierta&) = delete;
  TuberiaAbierta& operator=(const TuberiaAbierta&) = delete;
  // False, and nothing moved, where PROJ gives no finite answer.
  virtual bool Aplicar(double& x, double& y) const = 0;

 protected:
  TuberiaAbierta() = default;
};

// With a context of its own, which finds the program's grid as
// AbrirDestino's does; throws as AbrirDestino, and where PROJ does not take
// the definition.
std::unique_ptr<TuberiaAbierta> AbrirTuberia(std::string_view definicion);

// What makes each thread's PROJ for a pass (lote/pasada.h): the first
// thread's are `destino` and `lambert` where given (made before anything is
// written, so that a run that cannot start leaves nothing behind), or made
// when it asks; every other thread's a copy of the first's (Otro), which
// costs it a millisecond, not the building of the operations again.
Fabrica FabricaProj(Datum datum, const Proyeccion* proyeccion, std::unique_ptr<Destino> destino,
                    std::unique_ptr<Lambert> lambert);

}  // namespace lote
