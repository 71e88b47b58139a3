// Writes what the QGIS plugin knows of the conversion, tuberias.json, from
// velorin-lote's own code, when the plugin is built, so that the plugin only
// looks up and never decides:
//  - every route, as velorin-lote takes a point: from EPSG:4903 or EPSG:2062,
//    by a method, to each CRS it has, and back to EPSG:4903;
//  - for each, the choice its rows make for a point, as ordered lists of
//    conditions (a point inside a box or a polygon, a pipeline that reaches
//    it, what another list chooses for the point a pipeline takes it to),
//    which one chooser in the plugin evaluates for both ways, and each
//    choice's complete pipeline for QGIS and for GDAL;
//  - where each choice holds for sure, as polygons in EPSG:4903, for a
//    geometry taken whole: an affine method takes each ED50 box back to an
//    exact parallelogram, and the IGN's grid reaches the union of its
//    subgrids as PROJ reads them, probed here at their edges;
//  - each pipeline with a point and what PROJ makes of it, so that the
//    plugin can tell that QGIS runs that pipeline and no other;
//  - the names and figures the plugin shows;
//  - what a perimeter's polygon is traced by (lote/perimetros.h): the
//    rule's figures, the IGN grid's lattice, the pipelines to each datum's
//    cylindrical equal-area plane, where its area and its cells are taken,
//    and from each datum into its UTM grids.
// It also writes a table of points near the edges of every choice, both
// ways, with the one velorin-lote's rows make for each, which the plugin's
// checks hold its chooser to.
// Usage: datos_qgis <tuberias.json> <bordes.csv> <the plugin's data folder>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "conversion/datum.h"
#include "conversion/epsg.h"
#include "lote/destino.h"
#include "lote/lambert.h"
#include "lote/lote.h"
#include "lote/opciones.h"
#include "lote/perimetros.h"
#include "lote/proj.h"
#include "lote/rejilla.h"
#include "lote/superficie.h"
#include "lote/tuberia.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view Madrid = "EPSG:4903";
// Where the plugin's data folder goes in a pipeline that names the grid: the
// plugin puts its own folder there, and changes nothing else.
constexpr std::string_view MarcaDeCarpeta = "@DATOS@";
constexpr std::string_view Rejilla = lote::RejillaIgn;

struct Rect {
  double oeste, sur, este, norte;
  bool Vacio() const { return !(oeste < este && sur < norte); }
};

Rect Interseccion(const Rect& a, const Rect& b) {
  return {std::max(a.oeste, b.oeste), std::max(a.sur, b.sur), std::min(a.este, b.este),
          std::min(a.norte, b.norte)};
}

struct Punto {
  double x, y;
};

// The shortest decimal text that reads back as the same double, without an
// exponent, as velorin-lote reads a field.
std::string Decimal(double v) {
  char texto[400];
  const auto fin = std::to_chars(texto, texto + sizeof texto, v, std::chars_format::fixed).ptr;
  return std::string(texto, fin);
}

std::string Reemplazar(std::string texto, std::string_view de, std::string_view a) {
  for (std::size_t i = texto.find(de); i != texto.npos; i = texto.find(de, i + a.size()))
    texto.replace(i, de.size(), a);
  return texto;
}

// --- The grid's reach ---------------------------------------------------------

// The nodes' rectangles of the IGN grid's subgrids, in ED50 degrees.
std::vector<Rect> SubrejillasIgn() {
  std::vector<Rect> rects;
  for (const lote::SubRejilla& s : lote::SubRejillasIgn)
    rects.push_back({s.oeste / 3600.0, s.Sur() / 3600.0, s.Este() / 3600.0, s.norte / 3600.0});
  return rects;
}

// Where a grid's operation, as PROJ runs it, reaches: each subgrid's
// rectangle with its edges where PROJ stops, found by halving the gap between
// a point it reaches and one it does not down to adjacent doubles.  An edge
// inside another subgrid is left at its nodes: there the other one reaches.
std::vector<Rect> AlcanceDeLaRejilla(const lote::TuberiaAbierta& operacion,
                                     const std::vector<Rect>& nodos) {
  const auto alcanza = [&](double x, double y) { return operacion.Aplicar(x, y); };
  std::vector<Rect> alcance;
  for (std::size_t i = 0; i < nodos.size(); ++i) {
    const Rect& r = nodos[i];
    const auto dentroDeOtra = [&](double x, double y) {
      for (std::size_t j = 0; j < nodos.size(); ++j) {
        const Rect& o = nodos[j];
        const double holgura = 0.1;
        if (j != i && x >= o.oeste - holgura && x <= o.este + holgura && y >= o.sur - holgura &&
            y <= o.norte + holgura)
          return true;
      }
      return false;
    };
    // Well inside the nodes' spacing, and well outside PROJ's tolerance.
    constexpr double celda = 0.01;
    // Each edge: its coordinate, which way is out, and along which axis.
    struct Borde {
      double Rect::*lado;
      double fuera;
      bool vertical;
    };
    Rect hallado = r;
    for (const Borde& b : {Borde{&Rect::oeste, -1, true}, Borde{&Rect::este, 1, true},
                           Borde{&Rect::sur, -1, false}, Borde{&Rect::norte, 1, false}}) {
      std::optional<double> hasta;
      for (int k = 1; k < 10; ++k) {
        const double a =
            b.vertical ? r.sur + (r.norte - r.sur) * k / 10 : r.oeste + (r.este - r.oeste) * k / 10;
        const double borde = r.*b.lado;
        const auto en = [&](double v) { return b.vertical ? alcanza(v, a) : alcanza(a, v); };
        const double fuera = borde + b.fuera * celda, dentro = borde - b.fuera * celda;
        if (b.vertical ? dentroDeOtra(borde, a) : dentroDeOtra(a, borde)) continue;
        if (!en(dentro) || en(fuera))
          throw std::runtime_error("PROJ no alcanza la rejilla hasta sus nodos, o más allá");
        double si = dentro, no = fuera;
        while (true) {
          const double m = si + (no - si) / 2;
          if (m == si || m == no) break;
          (en(m) ? si : no) = m;
        }
        if (hasta && *hasta != si)
          throw std::runtime_error("el borde de la rejilla que alcanza PROJ no es recto");
        hasta = si;
      }
      if (hasta) hallado.*b.lado = *hasta;
    }
    alcance.push_back(hallado);
  }
  return alcance;
}

// --- The data ---------------------------------------------------------------------

// The pipelines, each once: where it starts and ends, its forms for QGIS
// (degrees with the longitude first, or metres) and for GDAL (the CRSs' own
// axis order), and a point it takes with what PROJ gives for it.
class Tuberias {
 public:
  explicit Tuberias(std::string carpeta) : carpeta_(std::move(carpeta)) {}

  // The pipeline's index.  `prueba` is a point inside what it takes, in the
  // units and order of its QGIS form.
  std::size_t Poner(std::string_view de, std::string_view a, const std::string& qgis,
                    const std::optional<std::string>& gdal, Punto prueba) {
    const std::string clave = std::string(de) + "|" + std::string(a) + "|" + qgis;
    if (const auto it = indices_.find(clave); it != indices_.end()) return it->second;
    Json t = {{"de", de}, {"a", a}, {"qgis", ConCarpeta(qgis)}};
    if (gdal) t["gdal"] = ConCarpeta(*gdal);
    double x = prueba.x, y = prueba.y;
    if (!Abierta(qgis).Aplicar(x, y))
      throw std::runtime_error("PROJ no lleva el punto de prueba por " + qgis);
    t["prueba"] = {{prueba.x, prueba.y}, {x, y}};
    lista_.push_back(std::move(t));
    indices_.emplace(clave, lista_.size() - 1);
    return lista_.size() - 1;
  }

  // The pipeline as PROJ runs it here, with the grid where the plugin has
  // it, named as the plugin names it.
  const lote::TuberiaAbierta& Abierta(const std::string& qgis) {
    auto& t = abiertas_[qgis];
    if (!t) t = lote::AbrirTuberia(Reemplazar(ConCarpeta(qgis), MarcaDeCarpeta, carpeta_));
    return *t;
  }

  Json Lista() const { return lista_; }

 private:
  // The grid by its whole path, in quotes, which a path with blanks needs.
  static std::string ConCarpeta(const std::string& tuberia) {
    return Reemplazar(
        tuberia, "+grids=" + std::string(Rejilla),
        "+grids=\"" + std::string(MarcaDeCarpeta) + "/" + std::string(Rejilla) + "\"");
  }

  std::string carpeta_;
  Json lista_ = Json::array();
  std::map<std::string, std::size_t> indices_;
  std::map<std::string, std::unique_ptr<lote::TuberiaAbierta>> abiertas_;
};

std::string ConPaso(std::string_view pasos) {
  return "+proj=pipeline" + std::string(pasos);
}

// A method: the formula, or one zone's polynomial.
struct Clave {
  std::string nombre;  // "formula", "1027", "1028"
  FormaAfin forma;
  const PolinomioEpsg* zona;
};

std::vector<Clave> ClavesDe(lote::Metodo metodo) {
  if (metodo == lote::Metodo::Formula) return {{"formula", FormaAfinDatum(), nullptr}};
  std::vector<Clave> claves;
  for (const PolinomioEpsg* p : PolinomiosEpsg)
    claves.push_back({std::to_string(p->codigo), FormaAfinEpsg(*p), p});
  return claves;
}

std::string_view NombreDe(lote::Metodo metodo) {
  return metodo == lote::Metodo::Formula ? "formula" : "epsg";
}

Json Caja(const Rect& r) {
  return {r.oeste, r.sur, r.este, r.norte};
}

// A condition: the point, after those pipelines, inside the box; unbounded
// where a side is null.
Json EnCaja(std::optional<double> oeste, std::optional<double> sur, std::optional<double> este,
            std::optional<double> norte, std::vector<std::size_t> tras = {}) {
  const auto lado = [](std::optional<double> v) { return v ? Json(*v) : Json(nullptr); };
  Json c = {{"en", {lado(oeste), lado(sur), lado(este), lado(norte)}}};
  if (!tras.empty()) c["tras"] = tras;
  return c;
}

// One of PROJ's datum operations after ED50, as the rows take them.
struct Operacion {
  lote::Destino::OperacionDeArea area;
  Rect caja;
  std::vector<Rect> alcance;  // where it reaches inside its box
  std::size_t ida, vuelta;    // its pipelines, ED50 to the datum and back
};

struct Datum {
  const lote::DatosDeDatum* datos;
  std::unique_ptr<lote::Destino> destino;  // none for ED50
  std::vector<Operacion> operaciones;
};

class Datos {
 public:
  explicit Datos(Tuberias& tuberias) : t_(tuberias) {}

  void Escribir(const std::string& json, const std::string& bordes);

 private:
  void Poligonos();
  void Datums();
  void Listas();
  void Rutas();
  void Perimetros();
  Json Ruta(std::string_view origen, std::string_view destino, lote::Metodo metodo,
            std::string_view sentido, std::string_view lista);
  void Bordes(std::ostream& salida);

  std::string CrsDe(const lote::Proyeccion* p, const Datum& d) const {
    return p != nullptr ? "EPSG:" + std::to_string(p->epsg) : std::string(d.datos->crs);
  }
  // A point of ED50 where an operation surely runs, and it in EPSG:4903 by a
  // method, or in EPSG:2062's metres.
  Punto Prueba(const Operacion* o) const;
  Punto Atras(const Clave& c, Punto ed50) const;
  Punto EnLambert(Punto madrid) const;
  // Its name in the table of polygons (EPSG:4903, a ring of x, y
  // vertices, the last not repeated), where each is once.
  std::string Nombrar(Json poligono);
  std::vector<Json> Paralelogramos(const Clave& c, const std::vector<Rect>& rects);

  Tuberias& t_;
  Json datos_;
  std::vector<Datum> datums_;
  std::unique_ptr<lote::Lambert> lambert_;
  Rect areaLambert_{};  // EPSG:2062's area of use, in EPSG:4903
  std::size_t aMadrid_ = 0, desdeMadrid_ = 0;
  std::map<std::string, std::size_t> aEd50_, desdeEd50_;  // by the method's key
};

std::string Datos::Nombrar(Json poligono) {
  Json& tabla = datos_["poligonos"];
  for (const auto& [nombre, p] : tabla.items())
    if (p == poligono) return nombre;
  const std::string nombre = std::to_string(tabla.size());
  tabla[nombre] = std::move(poligono);
  return nombre;
}

Punto Datos::Atras(const Clave& c, Punto ed50) const {
  const PosicionMadrid m = Deshacer(Invertir(c.forma), {ed50.x, ed50.y}, 0);
  return {m.lambda, m.phi};
}

Punto Datos::EnLambert(Punto madrid) const {
  double x = madrid.x, y = madrid.y;
  if (!t_.Abierta(datos_["tuberias_lambert"]["desde_madrid"]).Aplicar(x, y))
    throw std::runtime_error("PROJ no lleva el punto a EPSG:2062");
  return {x, y};
}

Punto Datos::Prueba(const Operacion* o) const {
  if (o == nullptr) return {-3.7, 40.4};
  const Rect r = o->alcance.empty() ? o->caja : o->alcance.back();
  return {(r.oeste + r.este) / 2, (r.sur + r.norte) / 2};
}

// The ED50 rectangles, taken back to EPSG:4903 by the method, where the
// affine map makes each the parallelogram of its corners.
std::vector<Json> Datos::Paralelogramos(const Clave& c, const std::vector<Rect>& rects) {
  std::vector<Json> poligonos;
  for (const Rect& r : rects) {
    if (r.Vacio()) continue;
    Json p = Json::array();
    for (const Punto e : {Punto{r.oeste, r.sur}, Punto{r.este, r.sur}, Punto{r.este, r.norte},
                          Punto{r.oeste, r.norte}}) {
      const Punto m = Atras(c, e);
      p.push_back({m.x, m.y});
    }
    poligonos.push_back(Nombrar(std::move(p)));
  }
  return poligonos;
}

void Datos::Poligonos() {
  Json zonas = Json::array();
  Json poligonos = Json::object();
  for (const PolinomioEpsg* p : PolinomiosEpsg) {
    Json contorno = Json::array();
    for (const PosicionMadrid& v : ContornoDeZona(*p))
      contorno.push_back({v.lambda, v.phi});
    poligonos[std::to_string(p->codigo)] = contorno;
    zonas.push_back({{"codigo", p->codigo}, {"nombre", p->zona}});
  }
  datos_["zonas"] = zonas;
  datos_["poligonos"] = poligonos;
}

void Datos::Datums() {
  lambert_ = lote::AbrirLambert();
  const std::string aMadrid = ConPaso(lambert_->PasosAMadrid());
  const std::string desdeMadrid = ConPaso(lambert_->PasosDesdeMadrid());
  datos_["tuberias_lambert"] = {{"a_madrid", aMadrid}, {"desde_madrid", desdeMadrid}};
  // EPSG:2062's area of use, in EPSG:4903's longitudes from Madrid: its
  // corners' metres, read back.
  {
    PosicionMadrid dentro{.lambda = 0, .phi = 40, .h = 0};
    lote::Metros xy;
    if (lambert_->DesdeMadrid(dentro, xy) != lote::Lambert::Fallo::Ninguno)
      throw std::runtime_error("EPSG:2062 no llega a Madrid");
    // Found by halving from Madrid outwards, as for the grid: velorin-lote
    // reads the area from PROJ's database and says only whether a point is
    // inside.
    const auto en = [&](double lon, double lat) {
      lote::Metros m;
      return lambert_->DesdeMadrid({.lambda = lon, .phi = lat, .h = 0}, m) ==
             lote::Lambert::Fallo::Ninguno;
    };
    const auto hasta = [&](double si, double no, bool lon) {
      while (true) {
        const double m = si + (no - si) / 2;
        if (m == si || m == no) return si;
        (lon ? en(m, 40) : en(0, m)) ? si = m : no = m;
      }
    };
    areaLambert_ = {hasta(0, -30, true), hasta(40, 20, false), hasta(0, 30, true),
                    hasta(40, 60, false)};
  }
  aMadrid_ = t_.Poner("EPSG:2062", Madrid, aMadrid, aMadrid, EnLambert({-0.5, 40.4}));
  desdeMadrid_ = t_.Poner(Madrid, "EPSG:2062", desdeMadrid, desdeMadrid, {-0.5, 40.4});

  for (const lote::DatosDeDatum& d : lote::Datums) {
    Datum datum{&d, nullptr, {}};
    if (d.datum != lote::Datum::Ed50) {
      datum.destino = lote::AbrirDestino(d.datum, nullptr);
      for (const lote::Destino::OperacionDeArea& o : datum.destino->Operaciones()) {
        Operacion op{o, {o.oeste, o.sur, o.este, o.norte}, {}, 0, 0};
        if (o.conRejilla) {
          if (o.tuberia.find(std::string("+grids=") + std::string(Rejilla)) == o.tuberia.npos)
            throw std::runtime_error("la operación «" + o.nombre + "» usa otra rejilla");
          for (const Rect& r : AlcanceDeLaRejilla(t_.Abierta(o.tuberia), SubrejillasIgn()))
            op.alcance.push_back(Interseccion(r, op.caja));
        }
        const Punto prueba = Prueba(&op);
        op.ida = t_.Poner("EPSG:4230", d.crs, o.tuberia, std::nullopt, prueba);
        double x = prueba.x, y = prueba.y;
        t_.Abierta(o.tuberia).Aplicar(x, y);
        op.vuelta = t_.Poner(d.crs, "EPSG:4230", o.inversa, std::nullopt, {x, y});
        datum.operaciones.push_back(std::move(op));
      }
    }
    datums_.push_back(std::move(datum));
  }
  for (const lote::Metodo metodo : {lote::Metodo::Formula, lote::Metodo::Epsg}) {
    for (const Clave& c : ClavesDe(metodo)) {
      const Punto madrid = Atras(c, {-3.7, 40.4});
      aEd50_[c.nombre] =
          t_.Poner(Madrid, "EPSG:4230", lote::TuberiaProj(c.forma, lote::Herramienta::Qgis),
                   std::nullopt, madrid);
      desdeEd50_[c.nombre] = t_.Poner(
          "EPSG:4230", Madrid, lote::TuberiaDeVuelta(Invertir(c.forma), lote::Herramienta::Qgis),
          std::nullopt, {-3.7, 40.4});
    }
  }

  Json datums = Json::array();
  for (const Datum& d : datums_) {
    Json operaciones = Json::array();
    for (const Operacion& o : d.operaciones) {
      operaciones.push_back(
          {{"nombre", o.area.propio},
           {"codigo", o.area.codigo},
           {"precision", o.area.precision < HUGE_VAL ? Json(o.area.precision) : Json(nullptr)},
           {"caja", Caja(o.caja)},
           {"rejilla", o.area.conRejilla}});
    }
    Json j = {{"palabra", d.datos->palabra},
              {"nombre", d.datos->nombre},
              {"crs", d.datos->crs},
              {"operaciones", operaciones}};
    // What a pipeline takes after ED50 for every point, one that needs no
    // grid, so that it runs anywhere: a project's transformation.
    if (d.destino) j["operacion_portable"] = d.destino->IndiceDeLaTuberia();
    datums.push_back(std::move(j));
  }
  datos_["datums"] = datums;
  // A CRS on none of velorin-lote's datums is reached through ED50's.
  datos_["crs"] = {{"madrid", Madrid},
                   {"lambert", lote::CrsLambert},
                   {"ed50", lote::CrsGeografico(lote::Datum::Ed50)}};
}

// The lists of choices.  Each is in one CRS, and says, for a point of it,
// the first of its choices whose conditions all hold: a key, or another
// list for the point after some pipelines (the keys joined by "/"), or a
// refusal; none, the list's own refusal.
void Datos::Listas() {
  Json listas = Json::object();
  const auto lista = [&](const std::string& nombre, std::string_view crs, Json opciones,
                         std::string_view si_no) {
    listas[nombre] = {{"crs", crs}, {"opciones", std::move(opciones)}, {"si_no", si_no}};
  };
  // EPSG's zones: a point on their boundary is the north-east's, the first.
  {
    Json zonas = Json::array();
    for (const PolinomioEpsg* p : PolinomiosEpsg) {
      const std::string z = std::to_string(p->codigo);
      zonas.push_back({{"si", {{{"poligono", z}}}}, {"clave", z}});
    }
    lista("zonas", Madrid, zonas, "zonas");
  }
  for (const Datum& d : datums_) {
    const std::string crs(d.datos->crs);
    // After ED50: the first operation whose box holds the point and that
    // reaches it (DestinoProj::Aplicar).
    if (!d.operaciones.empty()) {
      Json ops = Json::array();
      for (std::size_t k = 0; k < d.operaciones.size(); ++k) {
        const Operacion& o = d.operaciones[k];
        ops.push_back(
            {{"si",
              {EnCaja(o.caja.oeste, o.caja.sur, o.caja.este, o.caja.norte), {{"tras", {o.ida}}}}},
             {"clave", std::to_string(k)}});
      }
      lista("operaciones/" + crs, "EPSG:4230", ops, "operaciones");
    }
    // From EPSG:4903: the method's key, then the operation of its ED50
    // point.
    for (const lote::Metodo metodo : {lote::Metodo::Formula, lote::Metodo::Epsg}) {
      Json opciones = Json::array();
      for (const Clave& c : ClavesDe(metodo)) {
        Json o = {{"si", Json::array()}, {"clave", c.nombre}};
        if (c.zona != nullptr) o["si"].push_back({{"poligono", c.nombre}});
        if (!d.operaciones.empty()) {
          o["tras"] = {aEd50_.at(c.nombre)};
          o["lista"] = "operaciones/" + crs;
        }
        opciones.push_back(std::move(o));
      }
      lista("ida/" + std::string(NombreDe(metodo)) + "/" + crs, Madrid, opciones, "zonas");
      // From EPSG:2062: inside its area of use, as from EPSG:4903 after
      // PROJ's conversion.
      lista("ida_lambert/" + std::string(NombreDe(metodo)) + "/" + crs, lote::CrsLambert,
            Json::array({{{"si",
                           {EnCaja(areaLambert_.oeste, areaLambert_.sur, areaLambert_.este,
                                   areaLambert_.norte, {aMadrid_})}},
                          {"tras", {aMadrid_}},
                          {"lista", "ida/" + std::string(NombreDe(metodo)) + "/" + crs}}}),
            "lambert");
    }
  }
  // The way back, from ED50 to EPSG:4903: the formula, or the one zone's
  // polynomial whose own zone holds its answer; within the Madrid datum's
  // reach (ConvertirInversa).
  for (const lote::Metodo metodo : {lote::Metodo::Formula, lote::Metodo::Epsg}) {
    const std::vector<Clave> claves = ClavesDe(metodo);
    Json opciones = Json::array();
    const auto suya = [&](const Clave& c) {
      return Json{{"tras", {desdeEd50_.at(c.nombre)}}, {"elige", "zonas"}, {"es", c.nombre}};
    };
    if (metodo == lote::Metodo::Epsg) {
      Json ambas = Json::array();
      for (const Clave& c : claves)
        ambas.push_back(suya(c));
      opciones.push_back({{"si", ambas}, {"rechazo", "borde"}});
    }
    for (const Clave& c : claves) {
      const std::string alcance = "alcance/" + c.nombre;
      lista(alcance, "EPSG:4230",
            Json::array({{{"si", {EnCaja(-60, 0, 60, 90, {desdeEd50_.at(c.nombre)})}}}}),
            "alcance");
      Json o = {{"si", Json::array()}, {"clave", c.nombre}, {"lista", alcance}};
      if (c.zona != nullptr) o["si"].push_back(suya(c));
      opciones.push_back(std::move(o));
    }
    lista("vuelta/" + std::string(NombreDe(metodo)), "EPSG:4230", opciones, "zonas");
    // To ED50 from a datum after it: each operation whose box holds the
    // point, taken if the rows take its answer forward by the same one, or
    // else by the one they take it by, if that one's answer goes forward by
    // itself (DestinoProj::Destransformar).
    for (const Datum& d : datums_) {
      if (d.operaciones.empty()) continue;
      const std::string crs(d.datos->crs);
      const std::string ida = "operaciones/" + crs;
      Json ops = Json::array();
      for (std::size_t c = 0; c < d.operaciones.size(); ++c) {
        const Operacion& oc = d.operaciones[c];
        const Json enCaja = EnCaja(oc.caja.oeste, oc.caja.sur, oc.caja.este, oc.caja.norte);
        for (std::size_t k = 0; k < d.operaciones.size(); ++k) {
          const std::size_t por = (k == 0 ? c : (k <= c ? k - 1 : k));
          const Json condiciones =
              por == c
                  ? Json{enCaja, {{"tras", {oc.vuelta}}, {"elige", ida}, {"es", std::to_string(c)}}}
                  : Json{enCaja,
                         {{"tras", {oc.vuelta}}, {"elige", ida}, {"es", std::to_string(por)}},
                         {{"tras", {d.operaciones[por].vuelta}},
                          {"elige", ida},
                          {"es", std::to_string(por)}}};
          ops.push_back({{"si", condiciones},
                         {"clave", std::to_string(por)},
                         {"tras", {d.operaciones[por].vuelta}},
                         {"lista", "vuelta/" + std::string(NombreDe(metodo))}});
        }
      }
      lista("vuelta/" + std::string(NombreDe(metodo)) + "/" + crs, crs, ops, "operaciones_vuelta");
    }
  }
  datos_["listas"] = std::move(listas);
}

// A route: its list, and for each key it can give, the pipeline from the
// route's start to its end, and where the key holds for sure (on the way
// there).
Json Datos::Ruta(std::string_view origen, std::string_view destino, lote::Metodo metodo,
                 std::string_view sentido, std::string_view lista) {
  return {{"origen", origen},   {"destino", destino}, {"metodo", NombreDe(metodo)},
          {"sentido", sentido}, {"lista", lista},     {"claves", Json::object()}};
}

Json Poligono(const Rect& r) {
  return {{r.oeste, r.sur}, {r.este, r.sur}, {r.este, r.norte}, {r.oeste, r.norte}};
}

}  // namespace

namespace {

void Datos::Rutas() {
  Json rutas = Json::array();
  Json& listas = datos_["listas"];
  // On the Madrid datum itself, PROJ's conversion, inside EPSG:2062's area
  // of use, as velorin-lote reads and writes its metres.
  {
    const Json area =
        EnCaja(areaLambert_.oeste, areaLambert_.sur, areaLambert_.este, areaLambert_.norte);
    Json desde = area;
    desde["tras"] = {aMadrid_};
    listas["madrid/lambert"] = {{"crs", Madrid},
                                {"opciones", Json::array({{{"si", {area}}, {"clave", "madrid"}}})},
                                {"si_no", "lambert"}};
    listas["lambert/madrid"] = {{"crs", lote::CrsLambert},
                                {"opciones", Json::array({{{"si", {desde}}, {"clave", "madrid"}}})},
                                {"si_no", "lambert"}};
    listas["madrid"] = {{"crs", Madrid},
                        {"opciones", Json::array({{{"si", Json::array()}, {"clave", "madrid"}}})},
                        {"si_no", "lambert"}};
  }
  const std::string areaLambert = Nombrar(Poligono(areaLambert_));
  const Json enLambert = {{"dentro", {areaLambert}}};
  for (const lote::Metodo metodo : {lote::Metodo::Formula, lote::Metodo::Epsg}) {
    const std::string m(NombreDe(metodo));
    const std::vector<Clave> claves = ClavesDe(metodo);
    Json r = Ruta(Madrid, lote::CrsLambert, metodo, "ida", "madrid/lambert");
    r["claves"]["madrid"] = {{"tuberia", desdeMadrid_}, {"dominio", enLambert}};
    rutas.push_back(r);
    r = Ruta(lote::CrsLambert, Madrid, metodo, "ida", "lambert/madrid");
    r["claves"]["madrid"] = {{"tuberia", aMadrid_}, {"dominio", enLambert}};
    r["dominios_tras"] = {aMadrid_};
    rutas.push_back(r);
    r = Ruta(Madrid, Madrid, metodo, "ida", "madrid");
    r["claves"]["madrid"] = {{"tuberia", nullptr}, {"dominio", Json::object()}};
    rutas.push_back(r);
    r = Ruta(lote::CrsLambert, Madrid, metodo, "vuelta", "lambert/madrid");
    r["claves"]["madrid"] = {{"tuberia", aMadrid_}};
    rutas.push_back(r);
    r = Ruta(Madrid, Madrid, metodo, "vuelta", "madrid");
    r["claves"]["madrid"] = {{"tuberia", nullptr}};
    rutas.push_back(r);

    for (const Datum& d : datums_) {
      std::vector<const lote::Proyeccion*> proyecciones = {nullptr};
      for (const lote::Proyeccion& p : lote::Proyecciones)
        if (p.datum == d.datos->datum) proyecciones.push_back(&p);
      for (const lote::Proyeccion* p : proyecciones) {
        const std::string crs = CrsDe(p, d);
        const std::unique_ptr<lote::Destino> proyectado =
            p != nullptr ? lote::AbrirDestino(d.datos->datum, p) : nullptr;
        const lote::Destino* destino = proyectado ? proyectado.get() : d.destino.get();
        const std::vector<lote::Destino::OperacionDeArea> areas =
            destino != nullptr ? destino->Operaciones()
                               : std::vector<lote::Destino::OperacionDeArea>{};
        // A point of ED50 where it is at the route's end (by that
        // operation, if any): a pipeline's check on the way back.
        const auto alFinal = [&](Punto ed50, const Operacion* o) {
          double x = ed50.x, y = ed50.y;
          if (o != nullptr && !t_.Abierta(o->area.tuberia).Aplicar(x, y))
            throw std::runtime_error("PROJ no lleva el punto de prueba por «" + o->area.nombre +
                                     "»");
          if (p == nullptr) return Punto{x, y};
          lote::Metros xy;
          if (!destino->Proyectar({x, y}, xy))
            throw std::runtime_error("PROJ no proyecta el punto de prueba en " + crs);
          return Punto{xy.x, xy.y};
        };
        const auto continuacion = [&](const std::string& pasos) {
          return lote::Continuacion{.pasos = pasos, .proyectada = p != nullptr};
        };
        const std::string pasosDeLaTuberia = destino != nullptr ? destino->Pasos() : "";
        const std::string pasosDeVuelta = destino != nullptr ? destino->PasosDeVuelta() : "";

        for (const bool desdeLambert : {false, true}) {
          const std::string_view origen = desdeLambert ? lote::CrsLambert : Madrid;
          Json ruta = Ruta(origen, crs, metodo, "ida",
                           std::string(desdeLambert ? "ida_lambert/" : "ida/") + m + "/" +
                               std::string(d.datos->crs));
          if (desdeLambert) ruta["dominios_tras"] = {aMadrid_};
          const std::string lambert = desdeLambert ? lambert_->PasosAMadrid() : std::string();
          const auto poner = [&](const Clave& c, const std::string& pasos, const Operacion* o) {
            const lote::Continuacion cont = continuacion(pasos);
            const Punto madrid = Atras(c, Prueba(o));
            return t_.Poner(origen, crs,
                            lote::TuberiaProj(c.forma, lote::Herramienta::Qgis, cont, lambert),
                            lote::TuberiaProj(c.forma, lote::Herramienta::Gdal, cont, lambert),
                            desdeLambert ? EnLambert(madrid) : madrid);
          };
          Json portables = Json::object();
          for (const Clave& c : claves) {
            Json dentro = Json::array();
            if (c.zona != nullptr) dentro.push_back(c.nombre);
            if (desdeLambert) dentro.push_back(areaLambert);
            if (d.operaciones.empty()) {
              ruta["claves"][c.nombre] = {{"tuberia", poner(c, pasosDeLaTuberia, nullptr)},
                                          {"dominio", {{"dentro", dentro}}}};
            }
            std::vector<Json> antes;
            for (std::size_t k = 0; k < d.operaciones.size(); ++k) {
              const Operacion& o = d.operaciones[k];
              const std::vector<Json> suyos =
                  Paralelogramos(c, o.area.conRejilla ? o.alcance : std::vector<Rect>{o.caja});
              ruta["claves"][c.nombre + "/" + std::to_string(k)] = {
                  {"tuberia", poner(c, areas[k].pasos, &o)},
                  {"operacion", k},
                  {"dominio", {{"dentro", dentro}, {"alguno", suyos}, {"fuera", antes}}}};
              antes.insert(antes.end(), suyos.begin(), suyos.end());
            }
            // What velorin-lote prints: one pipeline for every point, its
            // datum step the one for Madrid that needs no grid, for a
            // project's transformation.
            const lote::Continuacion cont = continuacion(pasosDeLaTuberia);
            portables[c.nombre] = {
                {"qgis", lote::TuberiaProj(c.forma, lote::Herramienta::Qgis, cont, lambert)},
                {"gdal", lote::TuberiaProj(c.forma, lote::Herramienta::Gdal, cont, lambert)}};
          }
          ruta["portables"] = portables;
          rutas.push_back(std::move(ruta));
        }

        // The way back, to EPSG:4903: from the grid to degrees first, then
        // north of the equator.
        std::vector<std::size_t> desproyectar;
        if (p != nullptr) {
          const Operacion* primera = d.operaciones.empty() ? nullptr : &d.operaciones[0];
          desproyectar = {t_.Poner(crs, d.datos->crs, ConPaso(destino->PasosDesproyectar()),
                                   std::nullopt, alFinal(Prueba(primera), primera))};
        }
        const std::string inicio = "vuelta_desde/" + m + "/" + crs;
        const std::string siguiente =
            "vuelta/" + m + (d.operaciones.empty() ? "" : "/" + std::string(d.datos->crs));
        Json opciones = Json::array(
            {{{"si", {EnCaja(std::nullopt, 0, std::nullopt, std::nullopt, desproyectar)}},
              {"lista", siguiente}}});
        if (!desproyectar.empty()) {
          opciones[0]["tras"] = desproyectar;
          opciones.push_back({{"si", {{{"tras", desproyectar}}}}, {"rechazo", "sur"}});
        }
        listas[inicio] = {{"crs", crs},
                          {"opciones", opciones},
                          {"si_no", desproyectar.empty() ? "sur" : "proyeccion"}};
        Json vuelta = Ruta(crs, Madrid, metodo, "vuelta", inicio);
        Json portables = Json::object();
        for (const Clave& c : claves) {
          const FormaAfin inversa = Invertir(c.forma);
          if (d.operaciones.empty()) {
            vuelta["claves"][c.nombre] = {
                {"tuberia", t_.Poner(crs, Madrid,
                                     lote::TuberiaDeVuelta(inversa, lote::Herramienta::Qgis,
                                                           continuacion(pasosDeVuelta)),
                                     std::nullopt, alFinal(Prueba(nullptr), nullptr))}};
          }
          for (std::size_t k = 0; k < d.operaciones.size(); ++k) {
            const Operacion& o = d.operaciones[k];
            vuelta["claves"][std::to_string(k) + "/" + c.nombre] = {
                {"tuberia", t_.Poner(crs, Madrid,
                                     lote::TuberiaDeVuelta(inversa, lote::Herramienta::Qgis,
                                                           continuacion(areas[k].pasosDeVuelta)),
                                     std::nullopt, alFinal(Prueba(&o), &o))},
                {"operacion", k}};
          }
          portables[c.nombre] = {
              {"qgis", lote::TuberiaDeVuelta(inversa, lote::Herramienta::Qgis,
                                             continuacion(pasosDeVuelta))},
              {"gdal", lote::TuberiaDeVuelta(inversa, lote::Herramienta::Gdal,
                                             continuacion(pasosDeVuelta))},
              {"qgis_lambert",
               lote::TuberiaDeVuelta(inversa, lote::Herramienta::Qgis, continuacion(pasosDeVuelta),
                                     lambert_->PasosDesdeMadrid())},
              {"gdal_lambert",
               lote::TuberiaDeVuelta(inversa, lote::Herramienta::Gdal, continuacion(pasosDeVuelta),
                                     lambert_->PasosDesdeMadrid())}};
        }
        vuelta["portables"] = portables;
        rutas.push_back(std::move(vuelta));
      }
    }
  }
  datos_["rutas"] = std::move(rutas);
}

// What a perimeter is traced by, for a plugin that follows
// Trazado::Trazar step by step with these figures and the routes' choices.
void Datos::Perimetros() {
  const lote::ReglaDeDensificacion& r = lote::Regla;
  Json perimetros = {
      {"regla",
       {{"margen_de_latitud", r.margenDeLatitud},
        {"latitud_maxima", r.latitudMaxima},
        {"eje_mayor", r.ejeMayor},
        {"aplanamiento_mayor", r.aplanamientoMayor},
        {"eje_menor", r.ejeMenor},
        {"aplanamiento_menor", r.aplanamientoMenor},
        {"estiramiento", r.estiramiento},
        {"escala_lambert", r.escalaLambert},
        {"holgura", r.holgura},
        {"curvatura_anadida", r.curvaturaAnadida},
        {"alejamiento_utm", r.alejamientoUtm},
        {"falso_este", r.falsoEste},
        {"precision", r.precision},
        {"paso_de_superficie", r.pasoDeSuperficie},
        {"max_puntos", r.maxPuntos}}},
      {"cota_de_orientacion", lote::CotaDeOrientacion},
      {"tolerancia",
       {{"por_omision", lote::ToleranciaPredeterminada},
        {"minima", lote::ToleranciaMinima},
        {"maxima", lote::ToleranciaMaxima}}},
      {"columnas", lote::ColumnasPerimetro},
      {"columnas_cuadriculas", lote::ColumnasCuadriculas},
      {"decimales", {{"grado", lote::DecimalesDeGrado}, {"metro", lote::DecimalesDeMetro}}}};

  // The IGN grid's lattice, as CeldaIgn reads it; and for each choice whose
  // operation interpolates the grid, the pipeline that gives the ED50
  // position its cell is taken at.
  Json subrejillas = Json::array();
  for (const lote::SubRejilla& s : lote::SubRejillasIgn) {
    subrejillas.push_back({{"nombre", s.nombre},
                           {"oeste", s.oeste},
                           {"norte", s.norte},
                           {"paso", s.paso},
                           {"columnas", s.columnas},
                           {"filas", s.filas}});
  }
  Json claves = Json::object();
  for (const Datum& d : datums_) {
    for (const lote::Metodo metodo : {lote::Metodo::Formula, lote::Metodo::Epsg}) {
      Json deMetodo = Json::object();
      for (const Clave& c : ClavesDe(metodo))
        for (std::size_t k = 0; k < d.operaciones.size(); ++k)
          if (d.operaciones[k].area.conRejilla)
            deMetodo[c.nombre + "/" + std::to_string(k)] = aEd50_.at(c.nombre);
      if (!deMetodo.empty()) claves[std::string(d.datos->crs)][NombreDe(metodo)] = deMetodo;
    }
  }
  perimetros["rejilla"] = {{"margen", lote::MargenDeSubRejilla},
                           {"segundos_por_grado", 3600},
                           {"subrejillas", subrejillas},
                           {"claves", claves}};

  // The targets: each datum's degrees and its UTM grids.  Their area is
  // taken in the datum's cylindrical equal-area plane, as Superficie takes
  // it, by PROJ's cea, held here to lote's own figures.
  Json destinos = Json::object();
  for (const Datum& d : datums_) {
    const lote::Elipsoide e = lote::ElipsoideDe(d.datos->datum);
    const std::string cea = "+proj=cea +a=" + Decimal(e.a) + " +rf=" + Decimal(1 / e.f);
    const std::string plano = "PROJ:" + cea + " +units=m +no_defs +type=crs";
    const std::string tuberia =
        ConPaso(" +step +proj=unitconvert +xy_in=deg +xy_out=rad +step " + cea);
    const Punto prueba{-3.7, 40.4};
    const std::size_t superficie = t_.Poner(d.datos->crs, plano, tuberia, std::nullopt, prueba);
    {
      double x = prueba.x, y = prueba.y;
      t_.Abierta(tuberia).Aplicar(x, y);
      const lote::PlanoEquivalente propio(e);
      if (!(std::fabs(x - propio.X(prueba.x)) <= 1e-6 && std::fabs(y - propio.Y(prueba.y)) <= 1e-6))
        throw std::runtime_error("PROJ's cea is not lote's equal-area plane for " +
                                 std::string(d.datos->nombre));
    }
    destinos[std::string(d.datos->crs)] = {{"datum", d.datos->crs}, {"superficie", superficie}};
    for (const lote::Proyeccion& p : lote::Proyecciones) {
      if (p.datum != d.datos->datum) continue;
      const std::unique_ptr<lote::Destino> proyectado = lote::AbrirDestino(p.datum, &p);
      lote::Metros xy;
      if (!proyectado->Proyectar({prueba.x, prueba.y}, xy))
        throw std::runtime_error("PROJ no proyecta el punto de prueba en EPSG:" +
                                 std::to_string(p.epsg));
      const std::string crs = CrsDe(&p, d);
      // From the grid to the datum's degrees, the way Proyectar takes
      // them, run backwards.
      destinos[crs] = {
          {"datum", d.datos->crs},
          {"superficie", superficie},
          {"desproyectar", t_.Poner(crs, d.datos->crs, ConPaso(proyectado->PasosDesproyectar()),
                                    std::nullopt, {xy.x, xy.y})}};
    }
  }
  perimetros["destinos"] = destinos;
  perimetros["cuadriculas"] = {{"datum", lote::CrsGeografico(lote::Datum::Etrs89)},
                               {"paso", lote::PasoDeCuadricula},
                               {"minima", lote::MinimaFraccion},
                               {"maxima", lote::MaximaFraccion}};
  datos_["perimetros"] = std::move(perimetros);
}

// Points on both sides of every edge of every polygon of a route's
// domains, a hair from it: where a chooser that is not velorin-lote's
// would part from its rows.
constexpr double Pelo = 1e-8;  // degrees: a millimetre

std::vector<Punto> JuntoA(const Json& poligonos, double pelo) {
  std::vector<Punto> puntos;
  for (const Json& p : poligonos) {
    for (std::size_t i = 0; i < p.size(); ++i) {
      const Json& a = p[i];
      const Json& b = p[(i + 1) % p.size()];
      const double ax = a[0], ay = a[1], bx = b[0], by = b[1];
      const double largo = std::hypot(bx - ax, by - ay);
      if (!(largo > 0)) continue;
      const double nx = -(by - ay) / largo * pelo, ny = (bx - ax) / largo * pelo;
      for (const double t : {0.25, 0.5, 0.75}) {
        const double x = ax + (bx - ax) * t, y = ay + (by - ay) * t;
        puntos.push_back({x + nx, y + ny});
        puntos.push_back({x - nx, y - ny});
      }
    }
  }
  return puntos;
}

std::string Fila(const lote::Cabecera& cabecera, Punto p, const lote::Conversion& conversion,
                 Punto* llegada = nullptr) {
  const std::string x = Decimal(p.x), y = Decimal(p.y);
  lote::Via via;
  const lote::Resultado r = lote::ConvertirFila(cabecera, {x, y}, conversion, &via);
  if (!r.error.empty()) return "-";
  if (llegada != nullptr) *llegada = {r.posicion.lambda, r.posicion.phi};
  const std::string zona = via.zona != nullptr ? std::to_string(via.zona->codigo) : "formula";
  const bool operaciones =
      conversion.destino != nullptr && conversion.destino->Sistema() != lote::Datum::Ed50;
  if (!operaciones) return zona;
  const std::string operacion = std::to_string(via.operacion);
  return conversion.sentido == lote::Sentido::HaciaGreenwich ? zona + "/" + operacion
                                                             : operacion + "/" + zona;
}

void Datos::Bordes(std::ostream& salida) {
  salida << "sentido,origen,metodo,crs,x,y,clave\n";
  const auto escribir = [&](std::string_view sentido, std::string_view origen, lote::Metodo metodo,
                            std::string_view crs, Punto p, const std::string& clave) {
    salida << sentido << ',' << origen << ',' << NombreDe(metodo) << ',' << crs << ','
           << Decimal(p.x) << ',' << Decimal(p.y) << ',' << clave << '\n';
  };
  const lote::Cabecera angulos = lote::AnalizarCabecera({"lon_madrid", "lat"});
  const lote::Cabecera metrosLambert = lote::AnalizarCabecera({"x_lambert", "y_lambert"});
  const lote::Cabecera greenwich =
      lote::AnalizarCabecera({"lon_greenwich", "lat_greenwich"}, lote::Sentido::HaciaMadrid);
  const lote::Cabecera metros =
      lote::AnalizarCabecera({"x", "y"}, lote::Sentido::HaciaMadrid, true);
  for (const Datum& d : datums_) {
    const std::string g(d.datos->crs);
    // UTM zone 30 north, for the grids' way back.
    const lote::Proyeccion* utm = nullptr;
    for (const lote::Proyeccion& p : lote::Proyecciones)
      if (p.datum == d.datos->datum && p.huso == 30) utm = &p;
    const std::unique_ptr<lote::Destino> proyectado = lote::AbrirDestino(d.datos->datum, utm);
    const std::string crsUtm = CrsDe(utm, d);
    std::vector<Punto> llegados;
    for (const lote::Metodo metodo : {lote::Metodo::Formula, lote::Metodo::Epsg}) {
      // There: the edges of its domains, from EPSG:4903 and, in metres, from
      // EPSG:2062.
      Json poligonos = Json::array();
      for (const Json& r : datos_["rutas"]) {
        if (r["origen"] != Madrid || r["destino"] != g || r["sentido"] != "ida" ||
            r["metodo"] != NombreDe(metodo))
          continue;
        for (const auto& [clave, c] : r["claves"].items()) {
          for (const char* parte : {"dentro", "alguno", "fuera"})
            if (c["dominio"].contains(parte))
              for (const Json& p : c["dominio"][parte])
                poligonos.push_back(datos_["poligonos"][p.get<std::string>()]);
        }
      }
      poligonos.push_back(Poligono(areaLambert_));
      const lote::Conversion ida{.metodo = metodo, .destino = d.destino.get()};
      const lote::Conversion idaUtm{.metodo = metodo, .destino = proyectado.get()};
      const lote::Conversion idaLambert{
          .metodo = metodo, .destino = d.destino.get(), .lambert = lambert_.get()};
      for (const Punto p : JuntoA(poligonos, Pelo)) {
        Punto llegado;
        const std::string clave = Fila(angulos, p, ida, &llegado);
        escribir("ida", Madrid, metodo, g, p, clave);
        escribir("ida", Madrid, metodo, crsUtm, p, Fila(angulos, p, idaUtm));
        if (clave != "-") llegados.push_back(llegado);
        double x = p.x, y = p.y;
        if (t_.Abierta(datos_["tuberias_lambert"]["desde_madrid"]).Aplicar(x, y))
          escribir("ida", lote::CrsLambert, metodo, g, {x, y},
                   Fila(metrosLambert, {x, y}, idaLambert));
      }
    }
    // Back: each operation's box, in the datum's degrees, and where the
    // points near the edges there went; in degrees and in UTM 30's metres.
    Json cajas = Json::array();
    for (const Operacion& o : d.operaciones)
      cajas.push_back(Poligono(o.caja));
    std::vector<Punto> atras = JuntoA(cajas, Pelo);
    atras.insert(atras.end(), llegados.begin(), llegados.end());
    for (const lote::Metodo metodo : {lote::Metodo::Formula, lote::Metodo::Epsg}) {
      const lote::Conversion vuelta{
          .metodo = metodo, .destino = d.destino.get(), .sentido = lote::Sentido::HaciaMadrid};
      const lote::Conversion vueltaUtm{
          .metodo = metodo, .destino = proyectado.get(), .sentido = lote::Sentido::HaciaMadrid};
      for (const Punto p : atras) {
        escribir("vuelta", g, metodo, Madrid, p, Fila(greenwich, p, vuelta));
        lote::Metros xy;
        if (proyectado->Proyectar({p.x, p.y}, xy))
          escribir("vuelta", crsUtm, metodo, Madrid, {xy.x, xy.y},
                   Fila(metros, {xy.x, xy.y}, vueltaUtm));
      }
    }
  }
}

void Datos::Escribir(const std::string& json, const std::string& bordes) {
  datos_["version"] = VELORIN_VERSION;
  datos_["carpeta"] = MarcaDeCarpeta;
  // For a project's transformation to a CRS velorin-lote has no route to,
  // which QGIS keeps as one pipeline: PROJ's own words for joining
  // pipelines, and for keeping the height aside round a datum step QGIS
  // chooses, as velorin-lote keeps it round its own.
  {
    const std::string envoltura = lote::AlturaAparte("@");
    const std::size_t arroba = envoltura.find('@');
    datos_["union"] = {
        {"tuberia", "+proj=pipeline"},
        {"paso", " +step "},
        {"altura_aparte", {envoltura.substr(0, arroba), envoltura.substr(arroba + 1)}}};
  }
  datos_["cifras"] = {{"formula_frente_a_polinomios",
                       {{"media", lote::FormulaFrenteAPolinomios.media},
                        {"maxima", lote::FormulaFrenteAPolinomios.maxima}}},
                      {"aproximado_frente_a_formula",
                       {{"minima", lote::AproximadoFrenteAFormula.minima},
                        {"maxima", lote::AproximadoFrenteAFormula.maxima}}},
                      {"lejanias",
                       {{"peninsula", lote::LejaniasDeLaTuberia.peninsula},
                        {"noroeste", lote::LejaniasDeLaTuberia.noroeste},
                        {"baleares", lote::LejaniasDeLaTuberia.baleares}}}};
  Poligonos();
  Datums();
  Listas();
  Rutas();
  Perimetros();
  datos_["tuberias"] = t_.Lista();
  datos_["rejilla"] = Rejilla;

  std::ofstream salida(json, std::ios::binary);
  salida << datos_.dump() << '\n';
  if (!salida) throw std::runtime_error("no se puede escribir " + json);
  std::ofstream tabla(bordes, std::ios::binary);
  Bordes(tabla);
  if (!tabla) throw std::runtime_error("no se puede escribir " + bordes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr
        << "Uso: datos_qgis <tuberias.json> <bordes.csv> <carpeta de datos del complemento>\n";
    return 2;
  }
  try {
    Tuberias tuberias(argv[3]);
    Datos datos(tuberias);
    datos.Escribir(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::cerr << "datos_qgis: " << e.what() << "\n";
    return 2;
  }
  return 0;
}
