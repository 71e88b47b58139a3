# The plugin's pipelines, as its tuberias.json has them, one a line for each
# route, method and tool, there ("qgis", "gdal") and back ("qgis_vuelta"):
# "options|method|tool|pipeline", for comparing with what velorin-lote
# prints.
# Usage: python3 tuberias.py <tuberias.json>
import json
import sys

with open(sys.argv[1], encoding="utf-8") as f:
    datos = json.load(f)
for ruta in datos["rutas"]:
    for herramienta, clave_json in (("qgis", "qgis"), ("gdal", "gdal"), ("qgis_vuelta", "vuelta_qgis")):
        for clave, tuberia in ruta[clave_json].items():
            print("{}|{}|{}|{}".format(ruta["opciones"], clave, herramienta, tuberia))
