// Writes what the QGIS plugin knows of the conversion, tuberias.json, from
// velorin-lote's own code, when the plugin is built: every pipeline
// velorin-lote prints for QGIS and for GDAL, by each method and to each
// datum and grid it has; the outline of each of EPSG's zones; the datum
// operations its rows take each point by, in their order; and how a datum
// step keeps the height aside.  The plugin types none of it.
// Usage: datos_qgis <tuberias.json>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "conversion/datum.h"
#include "conversion/epsg.h"
#include "lote/destino.h"
#include "lote/proj.h"
#include "lote/tuberia.h"

namespace {

std::string Json(std::string_view texto) {
  std::string j = "\"";
  for (const char c : texto) {
    switch (c) {
      case '"':
        j += "\\\"";
        break;
      case '\\':
        j += "\\\\";
        break;
      case '\n':
        j += "\\n";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char u[8];
          std::snprintf(u, sizeof u, "\\u%04x", c);
          j += u;
        } else {
          j += c;
        }
    }
  }
  return j + "\"";
}

std::string Numero(double v) {
  char texto[32];
  std::snprintf(texto, sizeof texto, "%.17g", v);
  return texto;
}

// The pipelines of one route for one tool: the formula's, then each zone's.
std::string Tuberias(lote::Herramienta herramienta, const lote::Continuacion& continuacion) {
  std::string j =
      "{\"formula\": " + Json(lote::TuberiaProj(FormaAfinDatum(), herramienta, continuacion));
  for (const PolinomioEpsg* p : {&Epsg1027, &Epsg1028}) {
    j += ", \"" + std::to_string(p->codigo) +
         "\": " + Json(lote::TuberiaProj(FormaAfinEpsg(*p), herramienta, continuacion));
  }
  return j + "}";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Uso: datos_qgis <tuberias.json>\n";
    return 2;
  }
  try {
    std::string j = "{\n\"version\": \"" VELORIN_VERSION "\",\n";
    // The height kept aside round a datum step, for the operations that
    // QGIS itself chooses.
    const std::string envoltura = lote::AlturaAparte("@");
    const std::size_t arroba = envoltura.find('@');
    j += "\"altura_aparte\": [" + Json(envoltura.substr(0, arroba)) + ", " +
         Json(envoltura.substr(arroba + 1)) + "],\n";

    j += "\"zonas\": [";
    for (const PolinomioEpsg* p : {&Epsg1027, &Epsg1028}) {
      if (p != &Epsg1027) j += ", ";
      j += "{\"codigo\": " + std::to_string(p->codigo) + ", \"nombre\": \"" +
           (p == &Epsg1027 ? "nordeste" : "suroeste") + "\", \"contorno\": [";
      const std::vector<PosicionMadrid> contorno = ContornoDeZona(*p);
      for (std::size_t i = 0; i < contorno.size(); ++i) {
        j += (i != 0 ? ", [" : "[") + Numero(contorno[i].lambda) + ", " + Numero(contorno[i].phi) +
             "]";
      }
      j += "]}";
    }
    j += "],\n";

    // Every route, as velorin-lote's options name it.
    j += "\"rutas\": [\n";
    bool primera = true;
    for (const lote::Datum datum : {lote::Datum::Ed50, lote::Datum::Etrs89, lote::Datum::Wgs84}) {
      std::vector<const lote::Proyeccion*> proyecciones = {nullptr};
      for (const lote::Proyeccion& p : lote::Proyecciones)
        if (p.datum == datum) proyecciones.push_back(&p);
      for (const lote::Proyeccion* proyeccion : proyecciones) {
        std::unique_ptr<lote::Destino> destino;
        lote::Continuacion continuacion;
        if (datum != lote::Datum::Ed50 || proyeccion != nullptr) {
          destino = lote::AbrirDestino(datum, proyeccion);
          continuacion = {.pasos = destino->Pasos(), .proyectada = proyeccion != nullptr};
        }
        std::string opciones;
        if (datum != lote::Datum::Ed50)
          opciones = datum == lote::Datum::Etrs89 ? "--destino etrs89" : "--destino wgs84";
        if (proyeccion != nullptr) {
          opciones += std::string(opciones.empty() ? "" : " ") +
                      "--proyeccion EPSG:" + std::to_string(proyeccion->epsg);
        }
        const std::string crs = proyeccion != nullptr ? "EPSG:" + std::to_string(proyeccion->epsg)
                                                      : std::string(lote::CrsGeografico(datum));
        j += std::string(primera ? "" : ",\n") + "{\"crs\": " + Json(crs) +
             ", \"geografico\": " + Json(lote::CrsGeografico(datum)) +
             ", \"datum\": " + Json(lote::Nombre(datum)) + ", \"opciones\": " + Json(opciones) +
             ", \"operacion\": " + Json(destino ? destino->OperacionDeLaTuberia() : "") +
             ",\n \"qgis\": " + Tuberias(lote::Herramienta::Qgis, continuacion) +
             ",\n \"gdal\": " + Tuberias(lote::Herramienta::Gdal, continuacion) + "}";
        primera = false;
      }
    }
    j += "\n],\n";

    // The operations the rows take each point by, to ETRS89 and WGS 84.
    j += "\"operaciones\": {";
    for (const lote::Datum datum : {lote::Datum::Etrs89, lote::Datum::Wgs84}) {
      const std::unique_ptr<lote::Destino> destino = lote::AbrirDestino(datum, nullptr);
      j += std::string(datum == lote::Datum::Etrs89 ? "" : ",") + "\n" +
           Json(lote::CrsGeografico(datum)) + ": [";
      const std::vector<lote::Destino::OperacionDeArea> operaciones = destino->Operaciones();
      for (std::size_t i = 0; i < operaciones.size(); ++i) {
        const lote::Destino::OperacionDeArea& o = operaciones[i];
        j += std::string(i != 0 ? ",\n  " : "\n  ") + "{\"nombre\": " + Json(o.nombre) +
             ", \"caja\": [" + Numero(o.oeste) + ", " + Numero(o.sur) + ", " + Numero(o.este) +
             ", " + Numero(o.norte) + "], \"rejilla\": " + (o.conRejilla ? "true" : "false") +
             ", \"tuberia\": " + Json(o.tuberia) + "}";
      }
      j += "]";
    }
    j += "\n},\n\"rejilla\": \"es_ign_SPED2ETV2.tif\"\n}\n";

    std::ofstream salida(argv[1], std::ios::binary);
    salida << j;
    if (!salida) throw std::runtime_error(std::string("no se puede escribir ") + argv[1]);
  } catch (const std::exception& e) {
    std::cerr << "datos_qgis: " << e.what() << "\n";
    return 2;
  }
  return 0;
}
