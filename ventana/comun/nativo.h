// What each back end gives the layer's shared code (comun/): the native
// side of a step that is otherwise the same on every platform.
#pragma once

#include "ventana/ventana.h"

namespace ventana::detail {

// Gives the form's first tab stop the keyboard focus as Tab would, its text
// all selected, when the form is first activated.
void EntrarEnLaPrimera(Ventana& ventana, TControl& parada);

}  // namespace ventana::detail
