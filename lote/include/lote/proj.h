// The destinations of lote/destino.h reached through PROJ, which is loaded
// only for a run that needs it: for each point, the most accurate of PROJ's
// datum operations whose area holds it, Spain's own first (EPSG's Helmert
// transformations on a plain system, the IGN's grid where it is installed);
// for a pipeline, the one for Madrid, followed by PROJ's own steps.
#pragma once

#include <memory>

#include "lote/destino.h"

namespace lote {

// One PROJ context for the whole run.  ED50 with no projection needs no
// Destino.  Throws std::runtime_error when PROJ cannot be loaded or cannot
// build the operations.
std::unique_ptr<Destino> AbrirDestino(Datum datum, const Proyeccion* proyeccion);

}  // namespace lote
