// Writes what the QGIS plugin knows of the conversion, tuberias.json, from
// velorin-lote's own code, when the plugin is built: every pipeline
// velorin-lote prints for QGIS and for GDAL, by each method and to each
// datum and grid it has; the outline of each of EPSG's zones; the datum
// operations its rows take each point by, in their order; how a datum step
// keeps the height aside; and EPSG:2062's conversion to and from EPSG:4903.
// The plugin types none of it.
// Usage: datos_qgis <tuberias.json>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "conversion/datum.h"
#include "conversion/epsg.h"
#include "lote/destino.h"
#include "lote/lambert.h"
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

// The pipelines of one route for one tool, the formula's, then each zone's:
// on through `continuacion`, or back through it.
std::string Tuberias(lote::Herramienta herramienta, const lote::Continuacion& continuacion,
                     bool vuelta = false) {
  const auto tuberia = [&](const FormaAfin& forma) {
    return vuelta ? lote::TuberiaDeVuelta(Invertir(forma), herramienta, continuacion)
                  : lote::TuberiaProj(forma, herramienta, continuacion);
  };
  std::string j = "{\"formula\": " + Json(tuberia(FormaAfinDatum()));
  for (const PolinomioEpsg* p : PolinomiosEpsg)
    j += ", \"" + std::to_string(p->codigo) + "\": " + Json(tuberia(FormaAfinEpsg(*p)));
  return j + "}";
}

// An operation's name, code and stated accuracy, for the plugin to write in
// the user's language.
std::string Operacion(const lote::Destino::OperacionDeArea& o) {
  return "\"nombre\": " + Json(o.propio) + ", \"codigo\": " + Json(o.codigo) +
         ", \"precision\": " + (o.precision < HUGE_VAL ? Numero(o.precision) : "null");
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
    for (const PolinomioEpsg* p : PolinomiosEpsg) {
      if (p != PolinomiosEpsg.front()) j += ", ";
      j += "{\"codigo\": " + std::to_string(p->codigo) + ", \"nombre\": " + Json(p->zona) +
           ", \"contorno\": [";
      const std::vector<PosicionMadrid> contorno = ContornoDeZona(*p);
      for (std::size_t i = 0; i < contorno.size(); ++i) {
        j += (i != 0 ? ", [" : "[") + Numero(contorno[i].lambda) + ", " + Numero(contorno[i].phi) +
             "]";
      }
      j += "]}";
    }
    j += "],\n";

    const lote::Lejanias& lejos = lote::LejaniasDeLaTuberia;
    j += "\"lejanias\": {\"peninsula\": " + Numero(lejos.peninsula) +
         ", \"noroeste\": " + Numero(lejos.noroeste) + ", \"baleares\": " + Numero(lejos.baleares) +
         "},\n";
    // EPSG:2062, the Madrid datum's Lambert grid: PROJ's conversion to
    // EPSG:4903 and back, as pipeline steps QGIS runs before and after the
    // formula's.
    const std::unique_ptr<lote::Lambert> lambert = lote::AbrirLambert();
    j += "\"lambert\": {\"crs\": " + Json(lote::CrsLambert) +
         ", \"a_madrid\": " + Json("+proj=pipeline" + lambert->PasosAMadrid()) +
         ", \"desde_madrid\": " + Json("+proj=pipeline" + lambert->PasosDesdeMadrid()) + "},\n";
    j += "\"datums\": [";
    for (const lote::DatosDeDatum& d : lote::Datums) {
      j += std::string(&d == lote::Datums.data() ? "" : ", ") + "{\"palabra\": " + Json(d.palabra) +
           ", \"nombre\": " + Json(d.nombre) + ", \"crs\": " + Json(d.crs) + "}";
    }
    j += "],\n";

    // Every route, as velorin-lote's options name it: the pipelines it
    // prints, there and back, and, past ED50, those through each of the
    // operations its rows take a point by.
    j += "\"rutas\": [\n";
    bool primera = true;
    for (const lote::DatosDeDatum& d : lote::Datums) {
      std::vector<const lote::Proyeccion*> proyecciones = {nullptr};
      for (const lote::Proyeccion& p : lote::Proyecciones)
        if (p.datum == d.datum) proyecciones.push_back(&p);
      for (const lote::Proyeccion* proyeccion : proyecciones) {
        std::unique_ptr<lote::Destino> destino;
        lote::Continuacion ida, vuelta;
        if (d.datum != lote::Datum::Ed50 || proyeccion != nullptr) {
          destino = lote::AbrirDestino(d.datum, proyeccion);
          ida = {.pasos = destino->Pasos(), .proyectada = proyeccion != nullptr};
          vuelta = {.pasos = destino->PasosDeVuelta(), .proyectada = proyeccion != nullptr};
        }
        std::string opciones;
        if (d.datum != lote::Datum::Ed50) opciones = "--destino " + std::string(d.palabra);
        if (proyeccion != nullptr) {
          opciones += std::string(opciones.empty() ? "" : " ") +
                      "--proyeccion EPSG:" + std::to_string(proyeccion->epsg);
        }
        const std::string crs =
            proyeccion != nullptr ? "EPSG:" + std::to_string(proyeccion->epsg) : std::string(d.crs);
        j += std::string(primera ? "" : ",\n") + "{\"crs\": " + Json(crs) +
             ", \"geografico\": " + Json(d.crs) + ", \"datum\": " + Json(d.nombre) +
             ", \"opciones\": " + Json(opciones) + ", \"operacion\": ";
        std::vector<lote::Destino::OperacionDeArea> operaciones;
        if (d.datum != lote::Datum::Ed50) {
          operaciones = destino->Operaciones();
          j += std::to_string(destino->IndiceDeLaTuberia());
        } else {
          j += "null";
        }
        j += ",\n \"qgis\": " + Tuberias(lote::Herramienta::Qgis, ida) +
             ",\n \"gdal\": " + Tuberias(lote::Herramienta::Gdal, ida) +
             ",\n \"vuelta_qgis\": " + Tuberias(lote::Herramienta::Qgis, vuelta, true) +
             ",\n \"por_operacion\": [";
        for (std::size_t i = 0; i < operaciones.size(); ++i) {
          const lote::Continuacion por = {.pasos = operaciones[i].pasos,
                                          .proyectada = proyeccion != nullptr};
          j += std::string(i != 0 ? ",\n  " : "\n  ") +
               "{\"qgis\": " + Tuberias(lote::Herramienta::Qgis, por) +
               ", \"gdal\": " + Tuberias(lote::Herramienta::Gdal, por) + "}";
        }
        j += "]}";
        primera = false;
      }
    }
    j += "\n],\n";

    // The operations the rows take each point by, to ETRS89 and WGS 84, in
    // the order they are looked for.
    j += "\"operaciones\": {";
    for (const lote::DatosDeDatum& d : lote::Datums) {
      if (d.datum == lote::Datum::Ed50) continue;
      const std::unique_ptr<lote::Destino> destino = lote::AbrirDestino(d.datum, nullptr);
      j += std::string(d.datum == lote::Datum::Etrs89 ? "" : ",") + "\n" + Json(d.crs) + ": [";
      const std::vector<lote::Destino::OperacionDeArea> operaciones = destino->Operaciones();
      for (std::size_t i = 0; i < operaciones.size(); ++i) {
        const lote::Destino::OperacionDeArea& o = operaciones[i];
        j += std::string(i != 0 ? ",\n  " : "\n  ") + "{" + Operacion(o) + ", \"caja\": [" +
             Numero(o.oeste) + ", " + Numero(o.sur) + ", " + Numero(o.este) + ", " +
             Numero(o.norte) + "], \"rejilla\": " + (o.conRejilla ? "true" : "false") +
             ", \"tuberia\": " + Json(o.tuberia) + ", \"inversa\": " + Json(o.inversa) + "}";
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
