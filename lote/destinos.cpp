#include <algorithm>
#include <charconv>

#include "lote/destino.h"

namespace lote {

std::string_view Nombre(Datum datum) {
  switch (datum) {
    case Datum::Ed50:
      return "ED50";
    case Datum::Etrs89:
      return "ETRS89";
    case Datum::Wgs84:
      break;
  }
  return "WGS 84";
}

std::string_view CrsGeografico(Datum datum) {
  switch (datum) {
    case Datum::Ed50:
      return "EPSG:4230";
    case Datum::Etrs89:
      return "EPSG:4258";
    case Datum::Wgs84:
      break;
  }
  return "EPSG:4326";
}

std::string AlturaAparte(std::string_view pasos) {
  // Set to nothing, not scaled to nothing by an affine step: gdalwarp needs
  // the inverse.
  return " +step +proj=push +v_3 +step +proj=set +v_3=0" + std::string(pasos) +
         " +step +proj=pop +v_3";
}

const Proyeccion* BuscarProyeccion(std::string_view codigo) {
  constexpr std::string_view Prefijo = "epsg:";
  if (codigo.size() <= Prefijo.size()) return nullptr;
  for (std::size_t i = 0; i < Prefijo.size(); ++i) {
    const char c = codigo[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != Prefijo[i]) return nullptr;
  }
  codigo.remove_prefix(Prefijo.size());
  int epsg = 0;
  const auto [fin, error] = std::from_chars(codigo.data(), codigo.data() + codigo.size(), epsg);
  if (error != std::errc() || fin != codigo.data() + codigo.size()) return nullptr;
  const auto it = std::find_if(Proyecciones.begin(), Proyecciones.end(),
                               [epsg](const Proyeccion& p) { return p.epsg == epsg; });
  return it == Proyecciones.end() ? nullptr : &*it;
}

}  // namespace lote
