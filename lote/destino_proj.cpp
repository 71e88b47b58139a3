#include <proj.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <numbers>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "conversion/epsg.h"
#include "lote/proj.h"
#include "lote/sistema.h"
#ifdef _WIN32
#include <windows.h>

#include "utf16/utf16.h"
#else
#include <dlfcn.h>
#include <unistd.h>

extern char** environ;
#endif

namespace lote {

namespace {

// Mainland Spain, as EPSG's area 2366 bounds it: the operations that may
// apply to its points.
constexpr double Oeste = -9.37, Sur = 35.95, Este = 3.39, Norte = 43.82;
// Madrid on ED50: where the operation of the pipelines, and of the message
// at start, is chosen, as one is chosen for each point.  Ranked for the
// whole of mainland Spain, PROJ would put first an operation that covers it
// all less well (ED50 to WGS 84 (13), 9 m), and that it then uses for none
// of its points.
constexpr double LonMadrid = -3.6877, LatMadrid = 40.4094;

struct Caja {
  double oeste, sur, este, norte;
};

// PROJ is loaded only for a run that needs it.  Linked in on Linux, its
// forty-odd libraries would cost every run 18 ms and 11 MiB before the first
// row, ten times what the rest of the program takes to start; on Windows,
// where it is built static into a DLL of ours beside the program
// (velorin-proj.dll, which exports these functions and no others), its
// start-up and the system DLLs it needs would double the program's.
#define VELORIN_FUNCIONES_PROJ(X)                             \
  X(proj_context_create)                                      \
  X(proj_context_destroy)                                     \
  X(proj_context_set_search_paths)                            \
  X(proj_context_set_database_path)                           \
  X(proj_context_set_enable_network)                          \
  X(proj_context_errno)                                       \
  X(proj_context_errno_string)                                \
  X(proj_log_level)                                           \
  X(proj_create)                                              \
  X(proj_create_crs_to_crs)                                   \
  X(proj_normalize_for_visualization)                         \
  X(proj_as_proj_string)                                      \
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
  X(proj_get_id_auth_name)                                    \
  X(proj_get_id_code)                                         \
  X(proj_coordoperation_get_accuracy)                         \
  X(proj_coordoperation_get_grid_used_count)                  \
  X(proj_coordoperation_create_inverse)                       \
  X(proj_trans)                                               \
  X(proj_trans_array)                                         \
  X(proj_clone)

struct FuncionesProj {
#define VELORIN_DECLARAR(f) decltype(&::f) f = nullptr;
  VELORIN_FUNCIONES_PROJ(VELORIN_DECLARAR)
#undef VELORIN_DECLARAR
};

// A pipeline's steps, to be written into another pipeline: PROJ takes no
// pipeline nested in another.
std::string PasosDe(std::string_view proj) {
  constexpr std::string_view Tuberia = "+proj=pipeline";
  if (!proj.starts_with(Tuberia)) return " +step " + std::string(proj);
  proj.remove_prefix(Tuberia.size());
  // Options of the pipeline itself would apply to every step of ours too.
  if (!proj.starts_with(" +step ")) {
    throw std::runtime_error("PROJ da una tubería con opciones propias: " + std::string(proj));
  }
  return std::string(proj);
}

// Runs what it is given when it goes out of scope: PROJ's objects are C
// handles, freed on every way out.
class AlFinal {
 public:
  explicit AlFinal(std::function<void()> accion) : accion_(std::move(accion)) {}
  ~AlFinal() { accion_(); }
  AlFinal(const AlFinal&) = delete;
  AlFinal& operator=(const AlFinal&) = delete;

 private:
  std::function<void()> accion_;
};

#ifdef _WIN32
// The system's words for an error, in its own language.
std::string MensajeDeWindows(DWORD error) {
  wchar_t* texto = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&texto), 0, nullptr);
  std::wstring mensaje(texto != nullptr ? texto : L"", n);
  LocalFree(texto);
  while (!mensaje.empty() && (mensaje.back() == L'\r' || mensaje.back() == L'\n' ||
                              mensaje.back() == L' ' || mensaje.back() == L'.'))
    mensaje.pop_back();
  if (mensaje.empty()) return "error " + std::to_string(error) + " de Windows";
  return utf16::AUtf8(mensaje);
}
#endif

// The folder the program itself is in, in UTF-8, with no separator at the
// end; empty when the system does not say.
std::string CarpetaDelPrograma() {
#ifdef _WIN32
  std::wstring ruta(MAX_PATH, L'\0');
  while (true) {
    const DWORD n = GetModuleFileNameW(nullptr, ruta.data(), static_cast<DWORD>(ruta.size()));
    if (n == 0) return {};
    if (n < ruta.size()) {
      ruta.resize(n);
      break;
    }
    ruta.resize(ruta.size() * 2);
  }
  const std::string utf8 = utf16::AUtf8(ruta);
  const std::size_t barra = utf8.find_last_of("\\/");
  return barra == utf8.npos ? std::string() : utf8.substr(0, barra);
#else
  std::string ruta(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", ruta.data(), ruta.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= ruta.size()) return {};
  ruta.resize(static_cast<std::size_t>(n));
  const std::size_t barra = ruta.rfind('/');
  return barra == ruta.npos ? std::string() : ruta.substr(0, barra);
#endif
}

// What PROJ reads, found from the program itself and never through the
// user's environment: PROJ_DATA (or PROJ_LIB) may name another PROJ's
// files, as QGIS's shell on Windows names its own, and PROJ_AUX_DB another
// database, either of which would change the figures.
struct DatosDeProj {
  std::vector<std::string> carpetas;  // where its grids are looked for, in order
  std::string baseDeDatos;            // proj.db
};

DatosDeProj Datos() {
  const std::string programa = CarpetaDelPrograma();
#ifdef _WIN32
  // Beside the program: its own proj.db and the IGN's grid.
  return {.carpetas = {programa}, .baseDeDatos = programa + "\\proj.db"};
#else
  // The grid in the program's own share folder (/usr/share/velorin beside
  // /usr/bin, and the same layout in the build tree); PROJ's own database
  // and grids, those of the library the program loads, where Debian puts
  // them.
  const std::string propia = programa + "/../share/velorin";
  const std::string delSistema = VELORIN_PROJ_DB;
  return {.carpetas = {propia, delSistema.substr(0, delSistema.rfind('/'))},
          .baseDeDatos = delSistema};
#endif
}

// Every PROJ_ variable is taken out of the program's own environment
// before PROJ first looks at it.
void OlvidarElEntornoDeProj() {
#ifdef _WIN32
  std::vector<std::wstring> nombres;
  for (wchar_t** e = _wenviron; e != nullptr && *e != nullptr; ++e) {
    const std::wstring_view v(*e);
    if (v.size() > 5 && _wcsnicmp(v.data(), L"PROJ_", 5) == 0)
      nombres.emplace_back(v.substr(0, v.find(L'=')));
  }
  for (const std::wstring& n : nombres) {
    _wputenv_s(n.c_str(), L"");
    _putenv_s(utf16::AUtf8(n).c_str(), "");
    SetEnvironmentVariableW(n.c_str(), nullptr);
  }
#else
  std::vector<std::string> nombres;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    const std::string_view v(*e);
    if (v.starts_with("PROJ_")) nombres.emplace_back(v.substr(0, v.find('=')));
  }
  for (const std::string& n : nombres)
    unsetenv(n.c_str());
#endif
}

// PROJ's own factors of its conversions between degrees and radians
// (unitconvert's: the input unit's factor over the output's, the degree's
// as PROJ's table of units writes it).
constexpr double GradoEnRadianes = .017453292519943296;
constexpr double RadianEnGrados = 1.0 / GradoEnRadianes;

// What one of PROJ's operations on degrees does between its conversion of
// the degrees to radians and, for a datum operation, its conversion back:
// those steps, as an object of their own, on radians.  PROJ runs a
// pipeline's every step through proj_trans, its checks and its units,
// which for the conversions do nothing but the one multiplication (or, the
// way back, division) each: done here with PROJ's factors, around the
// steps alone, they give the whole operation's very doubles, with a sixth
// fewer of PROJ's instructions a point (a grid step and a UTM projection:
// two calls of proj_trans where the pipelines make seven).
struct Nucleo {
  PJ* pasos = nullptr;   // null where the operation is not of that form: it is run whole
  bool aGrados = false;  // the operation ends back in degrees (a projection, in metres)
};

// One of PROJ's operations from ED50 to the target datum.
struct Candidata {
  PJ* operacion;       // longitude first, in degrees
  Nucleo nucleo;       // the same, taken apart
  Caja caja;           // its area of use, as the bounds PROJ gives it
  std::string nombre;  // "ED50 to ETRS89 (12) (EPSG:15932), 0,2 m"
  std::string propio;  // "ED50 to ETRS89 (12)"
  std::string codigo;  // "EPSG:15932"
  double precision;    // metres; infinite when PROJ does not know it
  bool espanola;       // its area of use is, or takes in, Spain
  bool conRejilla;     // it needs a grid (installed, or it would not be here)

  double Superficie() const { return (caja.este - caja.oeste) * (caja.norte - caja.sur); }
  bool Contiene(const PosicionGreenwich& p) const {
    return p.lambda >= caja.oeste && p.lambda <= caja.este && p.phi >= caja.sur &&
           p.phi <= caja.norte;
  }
};

struct Proj {
  void* biblioteca = nullptr;
  FuncionesProj f;
  PJ_CONTEXT* contexto = nullptr;
  // The most suitable first (see Ordenar).
  std::vector<Candidata> candidatas;
  PJ* proyeccion = nullptr;
  Nucleo nucleoDeLaProyeccion;
  // Every operation run whole, as PROJ builds it: what the leaner ones are
  // checked against.
  bool enteras = false;

  // `para`: what the run needs PROJ for, as a missing file's message says.
  explicit Proj(std::string_view para) {
#ifdef _WIN32
    // By its full path, and its own needs from its own folder then the
    // system's: never a DLL of that name found elsewhere.
    const std::string ruta = CarpetaDelPrograma() + "\\velorin-proj.dll";
    biblioteca =
        LoadLibraryExW(utf16::DeUtf8(ruta).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (biblioteca == nullptr) {
      throw std::runtime_error("no se puede cargar PROJ, " + ruta + " (" +
                               MensajeDeWindows(GetLastError()) + "), que hace falta para " +
                               std::string(para));
    }
#define VELORIN_CARGAR(nombre)                                                             \
  f.nombre = reinterpret_cast<decltype(f.nombre)>(                                         \
      reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(biblioteca), #nombre))); \
  if (f.nombre == nullptr) {                                                               \
    FreeLibrary(static_cast<HMODULE>(biblioteca));                                         \
    throw std::runtime_error("la biblioteca " + ruta + " no tiene " #nombre);              \
  }
    VELORIN_FUNCIONES_PROJ(VELORIN_CARGAR)
#undef VELORIN_CARGAR
#else
    // The library the program was built against, by its soname: from the
    // system's own library path only.
    biblioteca = dlopen(VELORIN_LIBPROJ, RTLD_NOW | RTLD_LOCAL);
    if (biblioteca == nullptr)
      throw std::runtime_error(std::string("no se puede cargar PROJ: ") + dlerror());
#define VELORIN_CARGAR(nombre)                                                       \
  f.nombre = reinterpret_cast<decltype(f.nombre)>(dlsym(biblioteca, #nombre));       \
  if (f.nombre == nullptr) {                                                         \
    dlclose(biblioteca);                                                             \
    throw std::runtime_error("la biblioteca " VELORIN_LIBPROJ " no tiene " #nombre); \
  }
    VELORIN_FUNCIONES_PROJ(VELORIN_CARGAR)
#undef VELORIN_CARGAR
#endif
    const DatosDeProj datos = Datos();
    // A database that is not there, or cannot be read, is said plainly,
    // before PROJ has a word: its own message would be an SQL error.
    if (std::FILE* prueba = AbrirFichero(datos.baseDeDatos, "rb")) {
      std::fclose(prueba);
    } else {
      const int error = errno;
      Cerrar();
      throw std::runtime_error("no se puede leer la base de datos de PROJ, " + datos.baseDeDatos +
                               " (" + std::strerror(error) + "), que hace falta para " +
                               std::string(para));
    }
    // Once, before the first context: each thread's PROJ would otherwise
    // read the environment while another's took from it.
    static std::once_flag olvidado;
    std::call_once(olvidado, OlvidarElEntornoDeProj);
    contexto = f.proj_context_create();
    f.proj_log_level(contexto, PJ_LOG_NONE);
    // No grid is ever fetched from the network: the figures are those of
    // the files the program has.
    f.proj_context_set_enable_network(contexto, 0);
    std::vector<const char*> carpetas;
    for (const std::string& c : datos.carpetas)
      carpetas.push_back(c.c_str());
    f.proj_context_set_search_paths(contexto, static_cast<int>(carpetas.size()), carpetas.data());
    // No auxiliary database: the one named here alone.
    const char* const ningunaAuxiliar[] = {nullptr};
    if (!f.proj_context_set_database_path(contexto, datos.baseDeDatos.c_str(), ningunaAuxiliar,
                                          nullptr)) {
      const std::string porque =
          f.proj_context_errno_string(contexto, f.proj_context_errno(contexto));
      Cerrar();
      throw std::runtime_error("la base de datos de PROJ " + datos.baseDeDatos +
                               " no se puede abrir (" + porque + ")");
    }
  }
  ~Proj() {
    Cerrar();
  }
  Proj(const Proj&) = delete;
  Proj& operator=(const Proj&) = delete;

  void Cerrar() {
    if (f.proj_destroy != nullptr) {
      f.proj_destroy(proyeccion);
      f.proj_destroy(nucleoDeLaProyeccion.pasos);
      for (Candidata& c : candidatas) {
        f.proj_destroy(c.operacion);
        f.proj_destroy(c.nucleo.pasos);
      }
    }
    proyeccion = nullptr;
    nucleoDeLaProyeccion = {};
    candidatas.clear();
    if (contexto != nullptr) f.proj_context_destroy(contexto);
    contexto = nullptr;
#ifdef _WIN32
    if (biblioteca != nullptr) FreeLibrary(static_cast<HMODULE>(biblioteca));
#else
    if (biblioteca != nullptr) dlclose(biblioteca);
#endif
    biblioteca = nullptr;
  }

  // Another's operation in this context.  One at a time: the clone reads
  // the operation's description, which PROJ does not say may be read by
  // two threads at once; the operation itself may be converting meanwhile.
  PJ* Clonar(const PJ* operacion) const {
    static std::mutex clonando;
    const std::lock_guard<std::mutex> l(clonando);
    PJ* copia = f.proj_clone(contexto, operacion);
    if (copia == nullptr)
      throw std::runtime_error(std::string("PROJ no copia «") + f.proj_get_name(operacion) + "»");
    return copia;
  }

  // The same operation with the longitude (or easting) first, in degrees
  // (or metres).
  PJ* Normal(PJ* operacion) const {
    PJ* normal = f.proj_normalize_for_visualization(contexto, operacion);
    if (normal == nullptr)
      throw std::runtime_error(std::string("PROJ no sabe ordenar «") + f.proj_get_name(operacion) +
                               "»");
    return normal;
  }

  // The steps of `operacion` between its conversions from degrees to
  // radians and back, made into an object of their own, where PROJ writes
  // the operation so; none otherwise, or when every operation is run whole.
  Nucleo Desmontar(PJ* operacion) const {
    constexpr std::string_view Entrada =
        "+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad +step ";
    constexpr std::string_view Salida = " +step +proj=unitconvert +xy_in=rad +xy_out=deg";
    const std::string texto = TextoProj(operacion);
    std::string_view pasos = texto;
    if (enteras || !pasos.starts_with(Entrada)) return {};
    pasos.remove_prefix(Entrada.size());
    Nucleo n;
    n.aGrados = pasos.ends_with(Salida);
    if (n.aGrados) pasos.remove_suffix(Salida.size());
    if (pasos.find("unitconvert") != std::string_view::npos) return {};
    const std::string definicion = pasos.find(" +step ") == std::string_view::npos
                                       ? std::string(pasos)
                                       : "+proj=pipeline +step " + std::string(pasos);
    n.pasos = f.proj_create(contexto, definicion.c_str());
    if (n.pasos == nullptr) return {};
    return n;
  }

  std::string TextoProj(PJ* operacion) const {
    const char* texto = f.proj_as_proj_string(contexto, operacion, PJ_PROJ_5, nullptr);
    if (texto == nullptr)
      throw std::runtime_error(std::string("PROJ no escribe como tubería «") +
                               f.proj_get_name(operacion) + "»");
    return texto;
  }

  // "EPSG:15932", the operation's code; empty when it has none.
  std::string Codigo(PJ* operacion) const {
    const char* autoridad = f.proj_get_id_auth_name(operacion, 0);
    const char* codigo = f.proj_get_id_code(operacion, 0);
    if (autoridad == nullptr || codigo == nullptr) return {};
    // PROJ names an operation whose grid it found under another file name
    // "DERIVED_FROM(EPSG)": it is still EPSG's.
    std::string_view de = autoridad;
    constexpr std::string_view Derivada = "DERIVED_FROM(";
    if (de.starts_with(Derivada) && de.ends_with(')'))
      de = de.substr(Derivada.size(), de.size() - Derivada.size() - 1);
    return std::string(de) + ":" + codigo;
  }

  // "ED50 to ETRS89 (12) (EPSG:15932), 0,2 m": its name, its code and its
  // stated accuracy.
  static std::string Describir(const std::string& propio, const std::string& codigo,
                               double precision) {
    std::string texto = propio;
    if (!codigo.empty()) texto += " (" + codigo + ")";
    texto += precision < HUGE_VAL ? ", " + TextoMetros(precision) : ", precisión desconocida";
    return texto;
  }

  // PROJ's operations from ED50 to `crs` whose area reaches mainland Spain,
  // but its ballpark offset and those whose grids are not installed.
  void Candidatas(const std::string& ed50, const std::string& crs) {
    PJ* desde = f.proj_create(contexto, ed50.c_str());
    const AlFinal liberarDesde([&] { f.proj_destroy(desde); });
    PJ* hasta = f.proj_create(contexto, crs.c_str());
    const AlFinal liberarHasta([&] { f.proj_destroy(hasta); });
    if (desde == nullptr || hasta == nullptr)
      throw std::runtime_error("PROJ no conoce " + ed50 + " o " + crs + " en su base de datos");
    PJ_OPERATION_FACTORY_CONTEXT* fabrica =
        f.proj_create_operation_factory_context(contexto, nullptr);
    const AlFinal liberarFabrica([&] { f.proj_operation_factory_context_destroy(fabrica); });
    f.proj_operation_factory_context_set_area_of_interest(contexto, fabrica, Oeste, Sur, Este,
                                                          Norte);
    f.proj_operation_factory_context_set_spatial_criterion(
        contexto, fabrica, PROJ_SPATIAL_CRITERION_PARTIAL_INTERSECTION);
    f.proj_operation_factory_context_set_grid_availability_use(
        contexto, fabrica, PROJ_GRID_AVAILABILITY_DISCARD_OPERATION_IF_MISSING_GRID);
    PJ_OBJ_LIST* lista = f.proj_create_operations(contexto, desde, hasta, fabrica);
    const AlFinal liberarLista([&] { f.proj_list_destroy(lista); });
    const int cuantas = lista != nullptr ? f.proj_list_get_count(lista) : 0;
    for (int i = 0; i < cuantas; ++i) {
      PJ* operacion = f.proj_list_get(contexto, lista, i);
      const AlFinal liberarOperacion([&] { f.proj_destroy(operacion); });
      Caja caja{};
      const char* area = nullptr;
      if (f.proj_coordoperation_has_ballpark_transformation(contexto, operacion) != 0 ||
          f.proj_get_area_of_use(contexto, operacion, &caja.oeste, &caja.sur, &caja.este,
                                 &caja.norte, &area) == 0) {
        continue;
      }
      const double exactitud = f.proj_coordoperation_get_accuracy(contexto, operacion);
      const double precision = exactitud > 0 ? exactitud : HUGE_VAL;
      const std::string propio = f.proj_get_name(operacion);
      const std::string codigo = Codigo(operacion);
      candidatas.push_back(
          {.operacion = Normal(operacion),
           .nucleo = {},
           .caja = caja,
           .nombre = Describir(propio, codigo, precision),
           .propio = propio,
           .codigo = codigo,
           .precision = precision,
           .espanola = area != nullptr && std::strstr(area, "Spain") != nullptr,
           .conRejilla = f.proj_coordoperation_get_grid_used_count(contexto, operacion) > 0});
      candidatas.back().nucleo = Desmontar(candidatas.back().operacion);
    }
    Ordenar();
  }

  // The order in which a point's operation is looked for, as PROJ chooses
  // one for each point (the most accurate of those whose area's bounds hold
  // it) but among Spain's own first: the bounds of Portugal's reach into
  // Extremadura and Galicia, where PROJ would otherwise apply Portugal's
  // more accurate figures to Spanish points, some 8 m off.  Of two equally
  // accurate, the one of the smaller area: the north-west's own rather than
  // the one for the rest of the mainland, whose bounds hold the north-west
  // too.
  void Ordenar() {
    std::stable_sort(candidatas.begin(), candidatas.end(),
                     [](const Candidata& a, const Candidata& b) {
                       if (a.espanola != b.espanola) return a.espanola;
                       if (a.precision != b.precision) return a.precision < b.precision;
                       return a.Superficie() < b.Superficie();
                     });
  }

  // The first operation whose area holds the point; with `sinRejilla`, the
  // first that needs no grid, for a pipeline that any tool can run.
  const Candidata* Elegir(const PosicionGreenwich& p, bool sinRejilla = false) const {
    for (const Candidata& c : candidatas) {
      if (c.Contiene(p) && !(sinRejilla && c.conRejilla)) return &c;
    }
    return nullptr;
  }
};

// One thread's: PROJ's objects are not to be shared between threads, and
// so neither are the buffers of their calls.
class DestinoProj final : public Destino {
 public:
  // `enteras`: each of PROJ's operations run whole.
  DestinoProj(Datum datum, const Proyeccion* proyeccion, bool enteras = false);
  // `otro`'s operations, in a context of this one's own.
  explicit DestinoProj(const DestinoProj& otro, int);
  std::unique_ptr<Destino> Otro() const override { return std::make_unique<DestinoProj>(*this, 0); }
  bool Transformar(PosicionGreenwich& p, std::size_t* operacion = nullptr) const override;
  bool Proyectar(const PosicionGreenwich& p, Metros& xy) const override;
  void TransformarVarios(std::span<PosicionGreenwich> p,
                         std::span<std::uint8_t> bien) const override;
  void ProyectarVarios(std::span<const PosicionGreenwich> p, std::span<Metros> xy,
                       std::span<std::uint8_t> bien) const override;
  bool Destransformar(PosicionGreenwich& p, std::size_t* operacion) const override;
  bool Desproyectar(const Metros& xy, PosicionGreenwich& p) const override;
  std::vector<OperacionDeArea> Operaciones() const override;

 private:
  // The operation Transformar takes an ED50 position with, and its result.
  const Candidata* Aplicar(PosicionGreenwich& p) const;
  // PROJ's text of an operation's inverse.
  std::string Inversa(const Candidata& c) const;
  std::size_t Indice(const Candidata* c) const {
    return static_cast<std::size_t>(c - proj_->candidatas.data());
  }

  std::unique_ptr<Proj> proj_;
  // PROJ's steps into the projection's grid, after the datum's.
  std::string pasosDeLaProyeccion_;
  // The points of a call: those not yet taken by an operation, and those
  // an operation is given.
  mutable std::vector<std::size_t> pendientes_, indices_;
  mutable std::vector<PJ_COORD> coordenadas_;
};

DestinoProj::DestinoProj(Datum datum, const Proyeccion* proyeccion, bool enteras)
    : Destino(datum, proyeccion), proj_(std::make_unique<Proj>("--destino y --proyeccion")) {
  Proj& p = *proj_;
  p.enteras = enteras;
  const std::string crs(CrsGeografico(datum));

  if (datum != Datum::Ed50) {
    p.Candidatas(std::string(CrsGeografico(Datum::Ed50)), crs);
    const Candidata* madrid = p.Elegir({LonMadrid, LatMadrid});
    const Candidata* tuberia = p.Elegir({LonMadrid, LatMadrid}, true);
    if (madrid == nullptr || tuberia == nullptr)
      throw std::runtime_error("PROJ no tiene más que un desplazamiento aproximado a " + crs);
    operacion_ = madrid->nombre;
    operacionDeLaTuberia_ = tuberia->nombre;
    indiceDeLaTuberia_ = static_cast<std::size_t>(tuberia - p.candidatas.data());
    pasos_ = AlturaAparte(PasosDe(p.TextoProj(tuberia->operacion)));
    pasosDeVuelta_ = AlturaAparte(PasosDe(Inversa(*tuberia)));
  }

  if (proyeccion != nullptr) {
    const std::string cuadricula = "EPSG:" + std::to_string(proyeccion->epsg);
    PJ* crudo = p.f.proj_create_crs_to_crs(p.contexto, crs.c_str(), cuadricula.c_str(), nullptr);
    const AlFinal liberarCrudo([&] { p.f.proj_destroy(crudo); });
    if (crudo == nullptr)
      throw std::runtime_error("PROJ no sabe ir de " + crs + " a " + cuadricula);
    p.proyeccion = p.Normal(crudo);
    p.nucleoDeLaProyeccion = p.Desmontar(p.proyeccion);
    pasosDeLaProyeccion_ = PasosDe(p.TextoProj(p.proyeccion));
    pasos_ += pasosDeLaProyeccion_;
    PJ* inversa = p.f.proj_coordoperation_create_inverse(p.contexto, p.proyeccion);
    const AlFinal liberarInversa([&] { p.f.proj_destroy(inversa); });
    if (inversa == nullptr)
      throw std::runtime_error("PROJ no sabe deshacer la proyección a " + cuadricula);
    // From the grid back to degrees first, then to ED50.
    pasosDesproyectar_ = PasosDe(p.TextoProj(inversa));
    pasosDeVuelta_ = pasosDesproyectar_ + pasosDeVuelta_;
  }
}

DestinoProj::DestinoProj(const DestinoProj& otro, int)
    : Destino(otro.Sistema(), otro.Proyectada()),
      proj_(std::make_unique<Proj>("--destino y --proyeccion")),
      pasosDeLaProyeccion_(otro.pasosDeLaProyeccion_) {
  operacion_ = otro.operacion_;
  operacionDeLaTuberia_ = otro.operacionDeLaTuberia_;
  pasos_ = otro.pasos_;
  pasosDeVuelta_ = otro.pasosDeVuelta_;
  indiceDeLaTuberia_ = otro.indiceDeLaTuberia_;
  proj_->enteras = otro.proj_->enteras;
  for (const Candidata& c : otro.proj_->candidatas) {
    proj_->candidatas.push_back(c);
    Candidata& copia = proj_->candidatas.back();
    copia.operacion = nullptr;
    copia.nucleo = {};
    copia.operacion = proj_->Clonar(c.operacion);
    copia.nucleo = proj_->Desmontar(copia.operacion);
  }
  if (otro.proj_->proyeccion != nullptr) {
    proj_->proyeccion = proj_->Clonar(otro.proj_->proyeccion);
    proj_->nucleoDeLaProyeccion = proj_->Desmontar(proj_->proyeccion);
  }
}

namespace {

// A point as PROJ is given it: at no height and no time.
PJ_COORD Coordenada(double x, double y) {
  PJ_COORD punto{};
  punto.lpzt = {x, y, 0, 0};
  return punto;
}

// Whether PROJ gave a point back: it marks one it cannot take with
// HUGE_VAL.
bool Valida(const PJ_COORD& r) {
  return r.xy.x != HUGE_VAL && r.xy.y != HUGE_VAL && std::isfinite(r.xy.x) && std::isfinite(r.xy.y);
}

// Degrees to radians as PROJ's first step converts them, for its core.
void ARadianes(PJ_COORD& c) {
  c.lp.lam *= GradoEnRadianes;
  c.lp.phi *= GradoEnRadianes;
}

// What the core gave, on as the whole operation takes it: where the core
// gives nothing, nor does the whole (PROJ stops a pipeline there);
// otherwise the last step's conversion back to degrees.
void DelNucleo(const Nucleo& n, PJ_COORD& c) {
  if (c.xy.x == HUGE_VAL || !n.aGrados) return;
  c.lp.lam *= RadianEnGrados;
  c.lp.phi *= RadianEnGrados;
}

// PROJ's operation on `c`, as the whole gives it: through its core where
// it has one.
PJ_COORD Adelante(const FuncionesProj& f, PJ* entera, const Nucleo& n, PJ_COORD c) {
  if (n.pasos == nullptr) return f.proj_trans(entera, PJ_FWD, c);
  ARadianes(c);
  c = f.proj_trans(n.pasos, PJ_FWD, c);
  DelNucleo(n, c);
  return c;
}

// The same for many points at once, with one call of PROJ.
void AdelanteVarios(const FuncionesProj& f, PJ* entera, const Nucleo& n, std::vector<PJ_COORD>& c) {
  if (n.pasos == nullptr) {
    f.proj_trans_array(entera, PJ_FWD, c.size(), c.data());
    return;
  }
  for (PJ_COORD& punto : c)
    ARadianes(punto);
  f.proj_trans_array(n.pasos, PJ_FWD, c.size(), c.data());
  for (PJ_COORD& punto : c)
    DelNucleo(n, punto);
}

// The way back of Adelante.  A pipeline taken back runs each step's
// inverse, the last first: the conversion to degrees divides by its factor,
// then, as what it gives back is in radians, adds the prime meridian and
// the central meridian, both 0 (a zero's sign then goes, as in PROJ), and
// brings the longitude into -π..π, which leaves any the operations' areas
// hold as it is (one beyond is taken back whole); then the core; then the
// first step divides by its own.
PJ_COORD Atras(const FuncionesProj& f, PJ* entera, const Nucleo& n, const PJ_COORD& punto) {
  if (n.pasos == nullptr) return f.proj_trans(entera, PJ_INV, punto);
  PJ_COORD c = punto;
  if (n.aGrados) {
    c.lp.lam /= RadianEnGrados;
    c.lp.phi /= RadianEnGrados;
    constexpr double Meridiano = 0, Central = 0;
    c.lp.lam = c.lp.lam + Meridiano + Central;
    if (!(std::fabs(c.lp.lam) < std::numbers::pi + 1e-12))
      return f.proj_trans(entera, PJ_INV, punto);
  }
  c = f.proj_trans(n.pasos, PJ_INV, c);
  if (c.xy.x == HUGE_VAL) return c;
  c.lp.lam /= GradoEnRadianes;
  c.lp.phi /= GradoEnRadianes;
  return c;
}

// A datum operation taken back at no height; false where it cannot.
bool Deshacer(const FuncionesProj& f, const Candidata& c, PosicionGreenwich& p) {
  const PJ_COORD r = Atras(f, c.operacion, c.nucleo, Coordenada(p.lambda, p.phi));
  if (!Valida(r)) return false;
  p = {r.lp.lam, r.lp.phi};
  return true;
}

}  // namespace

const Candidata* DestinoProj::Aplicar(PosicionGreenwich& posicion) const {
  // A point outside an operation's grid, though inside its area's bounds,
  // goes on to the next operation.
  for (const Candidata& c : proj_->candidatas) {
    if (!c.Contiene(posicion)) continue;
    const PJ_COORD r =
        Adelante(proj_->f, c.operacion, c.nucleo, Coordenada(posicion.lambda, posicion.phi));
    if (!Valida(r)) continue;
    posicion = {r.lp.lam, r.lp.phi};
    return &c;
  }
  return nullptr;
}

bool DestinoProj::Transformar(PosicionGreenwich& posicion, std::size_t* operacion) const {
  if (Sistema() == Datum::Ed50) return true;
  const Candidata* c = Aplicar(posicion);
  if (c != nullptr && operacion != nullptr) *operacion = Indice(c);
  return c != nullptr;
}

void DestinoProj::TransformarVarios(std::span<PosicionGreenwich> p,
                                    std::span<std::uint8_t> bien) const {
  const bool ed50 = Sistema() == Datum::Ed50;
  std::fill(bien.begin(), bien.end(), std::uint8_t{ed50});
  if (ed50) return;
  pendientes_.resize(p.size());
  std::iota(pendientes_.begin(), pendientes_.end(), std::size_t{0});
  // Each operation in turn takes the points its area holds, as Aplicar
  // takes each point; those it does not reach go on to the next.
  for (const Candidata& c : proj_->candidatas) {
    if (pendientes_.empty()) break;
    indices_.clear();
    coordenadas_.clear();
    std::size_t quedan = 0;
    for (const std::size_t i : pendientes_) {
      if (!c.Contiene(p[i])) {
        pendientes_[quedan++] = i;
        continue;
      }
      indices_.push_back(i);
      coordenadas_.push_back(Coordenada(p[i].lambda, p[i].phi));
    }
    if (!indices_.empty()) {
      AdelanteVarios(proj_->f, c.operacion, c.nucleo, coordenadas_);
      for (std::size_t k = 0; k < indices_.size(); ++k) {
        if (!Valida(coordenadas_[k])) {
          pendientes_[quedan++] = indices_[k];
          continue;
        }
        p[indices_[k]] = {coordenadas_[k].lp.lam, coordenadas_[k].lp.phi};
        bien[indices_[k]] = 1;
      }
    }
    pendientes_.resize(quedan);
  }
}

bool DestinoProj::Destransformar(PosicionGreenwich& posicion, std::size_t* operacion) const {
  if (Sistema() == Datum::Ed50) return true;
  // The operations' areas are ED50's, a couple of hundred metres from the
  // point's own: each is tried as the point's, and the one taken is that
  // by which Transformar takes the answer back.
  for (const Candidata& c : proj_->candidatas) {
    PosicionGreenwich ed50 = posicion;
    if (!c.Contiene(posicion) || !Deshacer(proj_->f, c, ed50)) continue;
    PosicionGreenwich ida = ed50;
    const Candidata* suya = Aplicar(ida);
    if (suya == &c) {
      posicion = ed50;
      if (operacion != nullptr) *operacion = Indice(&c);
      return true;
    }
    // Near an area's edge the answer may be another operation's.
    if (suya == nullptr) continue;
    ed50 = posicion;
    if (!Deshacer(proj_->f, *suya, ed50)) continue;
    ida = ed50;
    if (Aplicar(ida) == suya) {
      posicion = ed50;
      if (operacion != nullptr) *operacion = Indice(suya);
      return true;
    }
  }
  return false;
}

bool DestinoProj::Proyectar(const PosicionGreenwich& posicion, Metros& xy) const {
  const PJ_COORD r = Adelante(proj_->f, proj_->proyeccion, proj_->nucleoDeLaProyeccion,
                              Coordenada(posicion.lambda, posicion.phi));
  if (!Valida(r)) return false;
  xy = {r.xy.x, r.xy.y};
  return true;
}

void DestinoProj::ProyectarVarios(std::span<const PosicionGreenwich> p, std::span<Metros> xy,
                                  std::span<std::uint8_t> bien) const {
  coordenadas_.clear();
  for (const PosicionGreenwich& punto : p)
    coordenadas_.push_back(Coordenada(punto.lambda, punto.phi));
  AdelanteVarios(proj_->f, proj_->proyeccion, proj_->nucleoDeLaProyeccion, coordenadas_);
  for (std::size_t i = 0; i < p.size(); ++i) {
    bien[i] = Valida(coordenadas_[i]);
    if (bien[i]) xy[i] = {coordenadas_[i].xy.x, coordenadas_[i].xy.y};
  }
}

std::string DestinoProj::Inversa(const Candidata& c) const {
  PJ* inversa = proj_->f.proj_coordoperation_create_inverse(proj_->contexto, c.operacion);
  const AlFinal liberarInversa([&] { proj_->f.proj_destroy(inversa); });
  if (inversa == nullptr) throw std::runtime_error("PROJ no sabe deshacer «" + c.nombre + "»");
  return proj_->TextoProj(inversa);
}

std::vector<Destino::OperacionDeArea> DestinoProj::Operaciones() const {
  std::vector<OperacionDeArea> operaciones;
  for (const Candidata& c : proj_->candidatas) {
    const std::string tuberia = proj_->TextoProj(c.operacion);
    const std::string inversa = Inversa(c);
    operaciones.push_back({.nombre = c.nombre,
                           .propio = c.propio,
                           .codigo = c.codigo,
                           .precision = c.precision,
                           .oeste = c.caja.oeste,
                           .sur = c.caja.sur,
                           .este = c.caja.este,
                           .norte = c.caja.norte,
                           .tuberia = tuberia,
                           .inversa = inversa,
                           .pasos = AlturaAparte(PasosDe(tuberia)) + pasosDeLaProyeccion_,
                           .pasosDeVuelta = pasosDesproyectar_ + AlturaAparte(PasosDe(inversa)),
                           .conRejilla = c.conRejilla});
  }
  return operaciones;
}

bool DestinoProj::Desproyectar(const Metros& xy, PosicionGreenwich& posicion) const {
  PJ_COORD punto{};
  punto.xyzt = {xy.x, xy.y, 0, 0};
  const PJ_COORD r = Atras(proj_->f, proj_->proyeccion, proj_->nucleoDeLaProyeccion, punto);
  if (r.lp.lam == HUGE_VAL || r.lp.phi == HUGE_VAL || !std::isfinite(r.lp.lam) ||
      !std::isfinite(r.lp.phi)) {
    return false;
  }
  posicion = {r.lp.lam, r.lp.phi};
  return true;
}

class LambertProj final : public Lambert {
 public:
  LambertProj();
  // `otro`'s projection, in a context of this one's own.
  LambertProj(const LambertProj& otro, int)
      : proj_(std::make_unique<Proj>("los metros de EPSG:2062 (x_lambert, y_lambert)")),
        area_(otro.area_) {
    pasosAMadrid_ = otro.pasosAMadrid_;
    pasosDesdeMadrid_ = otro.pasosDesdeMadrid_;
    operacion_ = proj_->Clonar(otro.operacion_);
  }
  ~LambertProj() override { proj_->f.proj_destroy(operacion_); }
  std::unique_ptr<Lambert> Otro() const override { return std::make_unique<LambertProj>(*this, 0); }
  Fallo AMadrid(const Metros& xy, PosicionMadrid& p) const override;
  Fallo DesdeMadrid(const PosicionMadrid& p, Metros& xy) const override;

 private:
  bool EnElArea(const PosicionMadrid& p) const {
    const double lon = p.lambda - MeridianoDeMadridEpsg;
    return p.phi >= area_.sur && p.phi <= area_.norte && lon >= area_.oeste && lon <= area_.este;
  }

  std::unique_ptr<Proj> proj_;
  PJ* operacion_ = nullptr;  // metres to degrees, longitude first
  Caja area_{};
};

LambertProj::LambertProj()
    : proj_(std::make_unique<Proj>("los metros de EPSG:2062 (x_lambert, y_lambert)")) {
  Proj& p = *proj_;
  const std::string lambert(CrsLambert);
  PJ* crs = p.f.proj_create(p.contexto, lambert.c_str());
  const AlFinal liberarCrs([&] { p.f.proj_destroy(crs); });
  const char* nombre = nullptr;
  if (crs == nullptr || p.f.proj_get_area_of_use(p.contexto, crs, &area_.oeste, &area_.sur,
                                                 &area_.este, &area_.norte, &nombre) == 0) {
    throw std::runtime_error("PROJ no conoce " + lambert + " en su base de datos");
  }
  PJ* crudo = p.f.proj_create_crs_to_crs(p.contexto, lambert.c_str(), "EPSG:4903", nullptr);
  const AlFinal liberarCrudo([&] { p.f.proj_destroy(crudo); });
  if (crudo == nullptr) throw std::runtime_error("PROJ no sabe ir de " + lambert + " a EPSG:4903");
  PJ* normal = p.Normal(crudo);
  // Freed here unless all of it is made, when the destructor frees it.
  const AlFinal liberarNormal([&] { p.f.proj_destroy(normal); });
  pasosAMadrid_ = PasosDe(p.TextoProj(normal));
  PJ* inversa = p.f.proj_coordoperation_create_inverse(p.contexto, normal);
  const AlFinal liberarInversa([&] { p.f.proj_destroy(inversa); });
  if (inversa == nullptr) throw std::runtime_error("PROJ no sabe deshacer " + lambert);
  pasosDesdeMadrid_ = PasosDe(p.TextoProj(inversa));
  std::swap(operacion_, normal);
}

Lambert::Fallo LambertProj::AMadrid(const Metros& xy, PosicionMadrid& p) const {
  PJ_COORD punto{};
  punto.xyzt = {xy.x, xy.y, 0, 0};
  const PJ_COORD r = proj_->f.proj_trans(operacion_, PJ_FWD, punto);
  if (r.lp.lam == HUGE_VAL || !std::isfinite(r.lp.lam) || !std::isfinite(r.lp.phi))
    return Fallo::FueraDelArea;
  const PosicionMadrid madrid{.lambda = r.lp.lam, .phi = r.lp.phi, .h = 0};
  if (!EnElArea(madrid)) return Fallo::FueraDelArea;
  // Far out, the inverse gives a point the projection does not take back
  // there.
  const PJ_COORD vuelta = proj_->f.proj_trans(operacion_, PJ_INV, r);
  constexpr double Milimetro = 1e-3;
  if (!(std::fabs(vuelta.xy.x - xy.x) <= Milimetro && std::fabs(vuelta.xy.y - xy.y) <= Milimetro))
    return Fallo::SinVuelta;
  p = madrid;
  return Fallo::Ninguno;
}

Lambert::Fallo LambertProj::DesdeMadrid(const PosicionMadrid& p, Metros& xy) const {
  if (!EnElArea(p)) return Fallo::FueraDelArea;
  PJ_COORD punto{};
  punto.lpzt = {p.lambda, p.phi, 0, 0};
  const PJ_COORD r = proj_->f.proj_trans(operacion_, PJ_INV, punto);
  if (r.xy.x == HUGE_VAL || !std::isfinite(r.xy.x) || !std::isfinite(r.xy.y))
    return Fallo::SinVuelta;
  xy = {r.xy.x, r.xy.y};
  return Fallo::Ninguno;
}

class TuberiaProjAbierta final : public TuberiaAbierta {
 public:
  explicit TuberiaProjAbierta(std::string_view definicion)
      : proj_(std::make_unique<Proj>("los datos del complemento de QGIS")) {
    const std::string texto(definicion);
    operacion_ = proj_->f.proj_create(proj_->contexto, texto.c_str());
    if (operacion_ == nullptr) throw std::runtime_error("PROJ no toma la tubería " + texto);
  }
  ~TuberiaProjAbierta() override { proj_->f.proj_destroy(operacion_); }

  bool Aplicar(double& x, double& y) const override {
    PJ_COORD punto{};
    punto.xyzt = {x, y, 0, 0};
    const PJ_COORD r = proj_->f.proj_trans(operacion_, PJ_FWD, punto);
    if (r.xy.x == HUGE_VAL || !std::isfinite(r.xy.x) || !std::isfinite(r.xy.y)) return false;
    x = r.xy.x;
    y = r.xy.y;
    return true;
  }

 private:
  std::unique_ptr<Proj> proj_;
  PJ* operacion_ = nullptr;
};

}  // namespace

std::unique_ptr<TuberiaAbierta> AbrirTuberia(std::string_view definicion) {
  return std::make_unique<TuberiaProjAbierta>(definicion);
}

std::unique_ptr<Destino> AbrirDestino(Datum datum, const Proyeccion* proyeccion) {
  return std::make_unique<DestinoProj>(datum, proyeccion);
}

std::unique_ptr<Destino> AbrirDestinoEntero(Datum datum, const Proyeccion* proyeccion) {
  return std::make_unique<DestinoProj>(datum, proyeccion, true);
}

std::unique_ptr<Lambert> AbrirLambert() {
  return std::make_unique<LambertProj>();
}

Fabrica FabricaProj(Datum datum, const Proyeccion* proyeccion, std::unique_ptr<Destino> destino,
                    std::unique_ptr<Lambert> lambert) {
  // The first thread's are asked for first, and live while the others are
  // copied from them.
  struct Primeros {
    std::unique_ptr<Destino> destino;
    std::unique_ptr<Lambert> lambert;
    const Destino* modelo = nullptr;
    const Lambert* modeloLambert = nullptr;
  };
  auto primeros = std::make_shared<Primeros>(Primeros{std::move(destino), std::move(lambert)});
  return {
      .destino =
          [=](std::size_t hilo) {
            if (hilo != 0) return primeros->modelo->Otro();
            if (!primeros->destino) primeros->destino = AbrirDestino(datum, proyeccion);
            primeros->modelo = primeros->destino.get();
            return std::move(primeros->destino);
          },
      .lambert =
          [=](std::size_t hilo) {
            if (hilo != 0) return primeros->modeloLambert->Otro();
            if (!primeros->lambert) primeros->lambert = AbrirLambert();
            primeros->modeloLambert = primeros->lambert.get();
            return std::move(primeros->lambert);
          },
  };
}

}  // namespace lote
