#include "comun/despacho.h"

namespace ventana::detail {

void MostrarError(const std::exception& error, const TControl& origen) noexcept {
  try {
    if (Application != nullptr) Application->ShowException(error, origen.Form());
  } catch (...) {
    // Out of memory while showing the box: there is nothing left to tell.
  }
}

void MostrarErrorDesconocido(const TControl& origen) noexcept {
  MostrarError(std::runtime_error("Unknown exception"), origen);
}

}  // namespace ventana::detail
