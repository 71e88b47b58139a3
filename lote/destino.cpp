/*
 * Sets up a PROJ conversion from EPSG:4230 to a CRS given by the caller, and runs positions
 * through it. PROJ is loaded at run time: Proj holds the library handle, the resolved function
 * pointers, the context and the transformation. The constructor first builds the transformation.
 * It then lists the operations PROJ offers for mainland Spain and keeps each non-ballpark
 * operation's area of use. It names the first such operation in operacion_. Transformar converts a
 * point only when one of those areas' bounds holds it.
 */
#include "lote/destino.h"

#include <dlfcn.h>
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

// An area of use in degrees, filled in the order proj_get_area_of_use writes it: west, south,
// east, north.
struct Caja {
  double oeste, sur, este, norte;
};

// PROJ is loaded only for a run that goes on to ETRS89 or WGS 84: linked in,
// its forty-odd libraries would cost every run 18 ms and 11 MiB before the
// first row, ten times what the rest of the program takes to start.
#define VELORIN_FUNCIONES_PROJ(X)                             \
  X(proj_context_create)                                      \
  X(proj_context_destroy)                                     \
  X(proj_log_level)                                           \
  X(proj_create)                                              \
  X(proj_create_crs_to_crs)                                   \
  X(proj_normalize_for_visualization)                         \
  X(proj_destroy)                                             \
  X(proj_create_operation_factory_context)                    \
  X(proj_operation_factory_context_set_area_of_interest)      \
  X(proj_operation_factory_context_set_spatial_criterion)     \
  X(proj_operation_factory_context_set_grid_availability_use) \
  X(proj_operation_factory_context_destroy)                   \
  X(proj_create_operations)                                   \
  X(proj_list_get_count)                                      \
  X(proj_list_get)                                            \
  X(proj_list_destroy)                                        \
  X(proj_coordoperation_has_ballpark_transformation)          \
  X(proj_get_area_of_use)                                     \
  X(proj_get_name)                                            \
  X(proj_coordoperation_get_accuracy)                         \
  X(proj_trans)

// One pointer per listed function, typed by decltype from proj.h's own declaration and null until
// the constructor resolves it.
struct FuncionesProj {
#define VELORIN_DECLARAR(f) decltype(&::f) f = nullptr;
  VELORIN_FUNCIONES_PROJ(VELORIN_DECLARAR)
#undef VELORIN_DECLARAR
};

}  // namespace

// Owns the loaded library and every PROJ object made here; every call through f depends on the
// library staying open.
struct Destino::Proj {
  void* biblioteca = nullptr;
  FuncionesProj f;
  PJ_CONTEXT* contexto = nullptr;
  PJ* transformacion = nullptr;
  std::vector<Caja> areas;  // of every operation but the ballpark one

  Proj() {
    // The library the program was built against, by its soname: from the
    // system's own library path only.
    biblioteca = dlopen(VELORIN_LIBPROJ, RTLD_NOW | RTLD_LOCAL);
    if (biblioteca == nullptr)
      throw std::runtime_error(std::string("no se puede cargar PROJ: ") + dlerror());
// A symbol missing makes the constructor throw, so no destructor runs; the library is closed here
// instead.
#define VELORIN_CARGAR(nombre)                                                       \
  f.nombre = reinterpret_cast<decltype(f.nombre)>(dlsym(biblioteca, #nombre));       \
  if (f.nombre == nullptr) {                                                         \
    dlclose(biblioteca);                                                             \
    throw std::runtime_error("la biblioteca " VELORIN_LIBPROJ " no tiene " #nombre); \
  }
    VELORIN_FUNCIONES_PROJ(VELORIN_CARGAR)
#undef VELORIN_CARGAR
  }
  // The transformation goes before its context, and both go before dlclose, since f's pointers
  // lead into the library.
  ~Proj() {
    f.proj_destroy(transformacion);
    f.proj_context_destroy(contexto);
    dlclose(biblioteca);
  }
  // A copy would close the same library and destroy the same handles a second time.
  Proj(const Proj&) = delete;
  Proj& operator=(const Proj&) = delete;
};

Destino::Destino(const std::string& crs) : proj_(std::make_unique<Proj>()) {
  Proj& p = *proj_;
  const FuncionesProj& f = p.f;
  p.contexto = f.proj_context_create();
  // PROJ prints nothing of its own; failures reach the caller only as the exceptions below.
  f.proj_log_level(p.contexto, PJ_LOG_NONE);
  PJ* crudo = f.proj_create_crs_to_crs(p.contexto, "EPSG:4230", crs.c_str(), nullptr);
  if (crudo == nullptr) throw std::runtime_error("PROJ no sabe ir de EPSG:4230 a " + crs);
  // Longitude first, in degrees, whatever the CRS's own axis order.
  p.transformacion = f.proj_normalize_for_visualization(p.contexto, crudo);
  // The normalized object is separate, so the raw one is no longer needed once it exists.
  f.proj_destroy(crudo);
  if (p.transformacion == nullptr)
    throw std::runtime_error("PROJ no sabe ir de EPSG:4230 a " + crs);

  PJ* desde = f.proj_create(p.contexto, "EPSG:4230");
  PJ* hasta = f.proj_create(p.contexto, crs.c_str());
  PJ_OPERATION_FACTORY_CONTEXT* fabrica =
      f.proj_create_operation_factory_context(p.contexto, nullptr);
  // Any operation whose area reaches into the box is listed. Any operation that needs a grid that
  // is not installed is dropped.
  f.proj_operation_factory_context_set_area_of_interest(p.contexto, fabrica, Oeste, Sur, Este,
                                                        Norte);
  f.proj_operation_factory_context_set_spatial_criterion(
      p.contexto, fabrica, PROJ_SPATIAL_CRITERION_PARTIAL_INTERSECTION);
  f.proj_operation_factory_context_set_grid_availability_use(
      p.contexto, fabrica, PROJ_GRID_AVAILABILITY_DISCARD_OPERATION_IF_MISSING_GRID);
  PJ_OBJ_LIST* lista = f.proj_create_operations(p.contexto, desde, hasta, fabrica);
  // A null list counts as no operations, which ends in the throw below.
  const int cuantas = lista != nullptr ? f.proj_list_get_count(lista) : 0;
  for (int i = 0; i < cuantas; ++i) {
    PJ* operacion = f.proj_list_get(p.contexto, lista, i);
    // operacion_ is named after the first non-ballpark operation in PROJ's order, whether or not
    // it reports an area.
    if (f.proj_coordoperation_has_ballpark_transformation(p.contexto, operacion) == 0) {
      Caja caja{};
      // An operation whose area PROJ cannot give adds no box, so no point is let through for it.
      if (f.proj_get_area_of_use(p.contexto, operacion, &caja.oeste, &caja.sur, &caja.este,
                                 &caja.norte, nullptr) != 0) {
        p.areas.push_back(caja);
      }
      if (operacion_.empty()) {
        operacion_ = f.proj_get_name(operacion);
        const double precision = f.proj_coordoperation_get_accuracy(p.contexto, operacion);
        // A zero or negative accuracy counts as unknown. For example, 0.2 is written "0.2",
        // becomes "0,2", and operacion_ ends "…, 0,2 m".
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
    // Each item taken from the list is a new object and is freed on every pass, whether kept or
    // not.
    f.proj_destroy(operacion);
  }
  f.proj_list_destroy(lista);
  f.proj_operation_factory_context_destroy(fabrica);
  f.proj_destroy(desde);
  f.proj_destroy(hasta);
  // Only a ballpark operation, or none at all, means no point could ever be converted.
  if (p.areas.empty())
    throw std::runtime_error("PROJ no tiene más que un desplazamiento aproximado a " + crs);
}

Destino::~Destino() = default;

// Bounds are inclusive and tested as plain boxes. The point is then converted by the crs-to-crs
// object, not by a listed operation. On false, posicion is left unchanged.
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
  PJ_COORD punto{};
  // Each point is given at height 0 and time 0.
  punto.lpzt = {posicion.lambda, posicion.phi, 0, 0};
  const PJ_COORD r = proj_->f.proj_trans(proj_->transformacion, PJ_FWD, punto);
  // PROJ marks a point it cannot convert with HUGE_VAL.
  if (r.lp.lam == HUGE_VAL || r.lp.phi == HUGE_VAL) return false;
  posicion = {r.lp.lam, r.lp.phi};
  return true;
}

}  // namespace lote
