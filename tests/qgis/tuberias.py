# The pipelines the plugin gives QGIS and GDAL, through its own look-up
# (velorin.tuberias), one a line for each of velorin-lote's routes, method
# and tool, there and back, from EPSG:4903 and from EPSG:2062's metres:
# "options|key|tool|pipeline", to be compared with what velorin-lote prints
# with those options.  The project's transformation is what portables()
# gives; GDAL's and the way back's are the routes' own.
# Usage: python3 tuberias.py <plugins folder>
import sys

from qgis.core import QgsApplication, QgsCoordinateReferenceSystem

sys.path.insert(0, sys.argv[1])
aplicacion = QgsApplication([], False)
aplicacion.initQgis()
from velorin import tuberias  # noqa: E402

# velorin-lote's words for a CRS, as its options name them.
PALABRAS = {"EPSG:4230": [], "EPSG:4258": ["--destino", "etrs89"], "EPSG:4326": ["--destino", "wgs84"]}


def opciones(codigo):
    c = QgsCoordinateReferenceSystem(codigo)
    o = list(PALABRAS[c.geographicCrsAuthId()])
    if c.isGeographic():
        return o
    return o + ["--proyeccion", codigo]


destinos = []
for r in tuberias.datos()["rutas"]:
    if r["sentido"] == tuberias.IDA and r["origen"] == tuberias.madrid() and r["destino"] not in destinos \
            and not tuberias.de_madrid(r["destino"]):
        destinos.append(r["destino"])
for codigo in destinos:
    o = " ".join(opciones(codigo))
    for metodo in (tuberias.FORMULA, tuberias.EPSG):
        for clave in tuberias.claves(metodo):
            hechas = dict((origen, t) for origen, t, _ in tuberias.portables(metodo, clave, codigo))
            print("{}|{}|qgis|{}".format(o, clave, hechas[tuberias.madrid()]))
            print("{}|{}|qgis_lambert|{}".format(o, clave, hechas[tuberias.lambert()]))
            for origen, sufijo in ((tuberias.madrid(), ""), (tuberias.lambert(), "_lambert")):
                r = tuberias.ruta(origen, codigo, metodo, tuberias.IDA)
                print("{}|{}|gdal{}|{}".format(o, clave, sufijo, r["portables"][clave]["gdal"]))
            r = tuberias.ruta(codigo, tuberias.madrid(), metodo, tuberias.VUELTA)
            for herramienta in ("qgis", "gdal", "qgis_lambert", "gdal_lambert"):
                partes = herramienta.split("_")
                print("{}|{}|{}|{}".format(o, clave, "_".join([partes[0], "vuelta"] + partes[1:]),
                                           r["portables"][clave][herramienta]))
aplicacion.exitQgis()
