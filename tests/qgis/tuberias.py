# The plugin's pipelines, as its tuberias.json has them, one a line for each
# route, method and tool, there ("qgis", "gdal") and back ("qgis_vuelta"):
# "options|method|tool|pipeline", for comparing with what velorin-lote
# prints.
# Usage: python3 tuberias.py <tuberias.json>
import json
import sys

with open(sys.argv[1], encoding="utf-8") as f:
    datos = json.load(f)
# From EPSG:2062, the plugin puts PROJ's conversion to EPSG:4903 before a
# pipeline's steps, and back, the one from it after them.
a_madrid = datos["lambert"]["a_madrid"][len("+proj=pipeline"):]
desde_madrid = datos["lambert"]["desde_madrid"][len("+proj=pipeline"):]
for ruta in datos["rutas"]:
    for herramienta, clave_json in (("qgis", "qgis"), ("gdal", "gdal"), ("qgis_vuelta", "vuelta_qgis")):
        for clave, tuberia in ruta[clave_json].items():
            print("{}|{}|{}|{}".format(ruta["opciones"], clave, herramienta, tuberia))
    for clave, tuberia in ruta["qgis"].items():
        print("{}|{}|qgis_lambert|{}".format(ruta["opciones"], clave,
                                              "+proj=pipeline" + a_madrid + tuberia[len("+proj=pipeline"):]))
    for clave, tuberia in ruta["vuelta_qgis"].items():
        print("{}|{}|qgis_vuelta_lambert|{}".format(ruta["opciones"], clave, tuberia + desde_madrid))
