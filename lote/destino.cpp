#include "lote/destino.h"

#include <proj.h>

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace lote {

namespace {

// Mainland Spain, as EPSG's area 2366 bounds it: where the operation named
// at start is chosen.
constexpr double Oeste = -9.37, Sur = 35.95, Este = 3.39, Norte = 43.82;

struct Caja {
  double oeste, sur, este, norte;
};

}  // namespace

struct Destino::Proj {
  PJ_CONTEXT* contexto = nullptr;
  PJ* transformacion = nullptr;
  std::vector<Caja> areas;  // of every operation but the ballpark one

  ~Proj() {
    proj_destroy(transformacion);
    proj_context_destroy(contexto);
  }
};

Destino::Destino(const std::string& crs) : proj_(std::make_unique<Proj>()) {
  Proj& p = *proj_;
  p.contexto = proj_context_create();
  proj_log_level(p.contexto, PJ_LOG_NONE);
  PJ* crudo = proj_create_crs_to_crs(p.contexto, "EPSG:4230", crs.c_str(), nullptr);
  if (crudo == nullptr) throw std::runtime_error("PROJ no sabe ir de EPSG:4230 a " + crs);
  // Longitude first, in degrees, whatever the CRS's own axis order.
  p.transformacion = proj_normalize_for_visualization(p.contexto, crudo);
  proj_destroy(crudo);
  if (p.transformacion == nullptr)
    throw std::runtime_error("PROJ no sabe ir de EPSG:4230 a " + crs);

  PJ* desde = proj_create(p.contexto, "EPSG:4230");
  PJ* hasta = proj_create(p.contexto, crs.c_str());
  PJ_OPERATION_FACTORY_CONTEXT* fabrica =
      proj_create_operation_factory_context(p.contexto, nullptr);
  proj_operation_factory_context_set_area_of_interest(p.contexto, fabrica, Oeste, Sur, Este, Norte);
  proj_operation_factory_context_set_spatial_criterion(p.contexto, fabrica,
                                                       PROJ_SPATIAL_CRITERION_PARTIAL_INTERSECTION);
  proj_operation_factory_context_set_grid_availability_use(
      p.contexto, fabrica, PROJ_GRID_AVAILABILITY_DISCARD_OPERATION_IF_MISSING_GRID);
  PJ_OBJ_LIST* lista = proj_create_operations(p.contexto, desde, hasta, fabrica);
  const int cuantas = lista != nullptr ? proj_list_get_count(lista) : 0;
  for (int i = 0; i < cuantas; ++i) {
    PJ* operacion = proj_list_get(p.contexto, lista, i);
    if (proj_coordoperation_has_ballpark_transformation(p.contexto, operacion) == 0) {
      Caja caja{};
      if (proj_get_area_of_use(p.contexto, operacion, &caja.oeste, &caja.sur, &caja.este,
                               &caja.norte, nullptr) != 0) {
        p.areas.push_back(caja);
      }
      if (operacion_.empty()) {
        operacion_ = proj_get_name(operacion);
        const double precision = proj_coordoperation_get_accuracy(p.contexto, operacion);
        if (precision > 0) {
          char texto[32];
          const auto fin = std::to_chars(texto, texto + sizeof texto, precision).ptr;
          std::string metros(texto, fin);
          for (char& c : metros) {
            if (c == '.') c = ',';
          }
          operacion_ += ", " + metros + " m";
        } else {
          operacion_ += ", precisión desconocida";
        }
      }
    }
    proj_destroy(operacion);
  }
  proj_list_destroy(lista);
  proj_operation_factory_context_destroy(fabrica);
  proj_destroy(desde);
  proj_destroy(hasta);
  if (p.areas.empty())
    throw std::runtime_error("PROJ no tiene más que un desplazamiento aproximado a " + crs);
}

Destino::~Destino() = default;

bool Destino::Transformar(PosicionGreenwich& posicion) const {
  bool cubierta = false;
  for (const Caja& c : proj_->areas) {
    if (posicion.lambda >= c.oeste && posicion.lambda <= c.este && posicion.phi >= c.sur &&
        posicion.phi <= c.norte) {
      cubierta = true;
      break;
    }
  }
  if (!cubierta) return false;
  const PJ_COORD r =
      proj_trans(proj_->transformacion, PJ_FWD, proj_coord(posicion.lambda, posicion.phi, 0, 0));
  if (r.lp.lam == HUGE_VAL || r.lp.phi == HUGE_VAL) return false;
  posicion = {r.lp.lam, r.lp.phi};
  return true;
}

}  // namespace lote
