// The dispatch every handler runs in, whatever the platform: whatever it
// throws ends it and is shown in the error box, so that nothing ever
// unwinds into the window system's own code.  Each back end shows the box.
#pragma once

#include <exception>
#include <stdexcept>

#include "ventana/ventana.h"

namespace ventana::detail {

// The box goes over the window of `origen`, the control whose event ran
// the handler.
void MostrarError(const std::exception& error, const TControl& origen) noexcept;
void MostrarErrorDesconocido(const TControl& origen) noexcept;

template <class Fn>
void Despachar(const TControl& origen, Fn&& handler) noexcept {
  try {
    handler();
  } catch (const std::exception& error) {
    MostrarError(error, origen);
  } catch (...) {
    MostrarErrorDesconocido(origen);
  }
}

}  // namespace ventana::detail
