/*
 * Gives the word shown for a hemisphere; any value but Este reads Oeste.
 */
#include "conversion/hemisferio.h"

std::string_view Texto(Hemisferio h) {
  return h == Hemisferio::Este ? "Este" : "Oeste";
}
