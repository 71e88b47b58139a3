#include "conversion/hemisferio.h"

std::string_view Texto(Hemisferio h) {
  return h == Hemisferio::Este ? "Este" : "Oeste";
}

ColorRgb Color(Hemisferio h) {
  return h == Hemisferio::Este ? ColorRgb{255, 0, 0} : ColorRgb{0, 0, 255};
}
