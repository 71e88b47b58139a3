#include "recursos/logo.h"

namespace {
#include "recursos/logo.xpm"
}  // namespace

const char* const* Logo() {
  return LogoVelorin;
}
