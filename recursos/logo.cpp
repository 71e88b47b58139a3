/*
 * Hands out the included XPM rows, which stay local to this file.
 */
#include "recursos/logo.h"

namespace {
#include "logo.xpm"
}  // namespace

const char* const* Logo() {
  return LogoVelorin;
}
