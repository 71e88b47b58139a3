#include <algorithm>
#include <charconv>

#include "lote/destino.h"

namespace lote {

namespace {

const DatosDeDatum& De(Datum datum) {
  return *std::find_if(Datums.begin(), Datums.end(),
                       [datum](const DatosDeDatum& d) { return d.datum == datum; });
}

}  // namespace

std::string_view Nombre(Datum datum) {
  return De(datum).nombre;
}

std::string_view CrsGeografico(Datum datum) {
  return De(datum).crs;
}

std::string_view Palabra(Datum datum) {
  return De(datum).palabra;
}

std::string TextoMetros(double metros) {
  char texto[32];
  const auto fin = std::to_chars(texto, texto + sizeof texto, metros).ptr;
  std::string t(texto, fin);
  std::replace(t.begin(), t.end(), '.', ',');
  return t + " m";
}

std::string AlturaAparte(std::string_view pasos) {
  // Set to nothing, not scaled to nothing by an affine step: gdalwarp needs
  // the inverse.
  return " +step +proj=push +v_3 +step +proj=set +v_3=0" + std::string(pasos) +
         " +step +proj=pop +v_3";
}

const Proyeccion* BuscarProyeccion(std::string_view codigo) {
  // The code alone (25830) is what users copy from EPSG's registry and
  // from QGIS's CRS list; the authority's prefix is optional.
  constexpr std::string_view Prefijo = "epsg:";
  if (codigo.size() > Prefijo.size()) {
    bool conPrefijo = true;
    for (std::size_t i = 0; i < Prefijo.size() && conPrefijo; ++i) {
      const char c = codigo[i];
      conPrefijo = (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == Prefijo[i];
    }
    if (conPrefijo) codigo.remove_prefix(Prefijo.size());
  }
  int epsg = 0;
  const auto [fin, error] = std::from_chars(codigo.data(), codigo.data() + codigo.size(), epsg);
  if (codigo.empty() || error != std::errc() || fin != codigo.data() + codigo.size())
    return nullptr;
  const auto it = std::find_if(Proyecciones.begin(), Proyecciones.end(),
                               [epsg](const Proyeccion& p) { return p.epsg == epsg; });
  return it == Proyecciones.end() ? nullptr : &*it;
}

}  // namespace lote
