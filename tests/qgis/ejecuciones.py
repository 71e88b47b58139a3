# Runs of the plugin's algorithms that do not finish, through
# processing.run as a script or a model runs them: cancelled at a share of
# the work (the feedback cancels itself when its progress gets there), or
# failing after some features; and what each leaves behind in the output's
# folder (nothing, or the other layers of a GeoPackage it was to add one
# to), what processing.run and the log then say, and GDAL's exceptions as
# the session had them.  Prints one line a check: "name value".
# Usage: python3 ejecuciones.py <plugins folder> <empty folder>
import os
import random
import sys

from qgis.core import (QgsApplication, QgsFeature, QgsGeometry, QgsPointXY, QgsProcessingException,
                       QgsProcessingFeedback, QgsVectorFileWriter, QgsVectorLayer)

sys.path.insert(0, sys.argv[1])
carpeta = sys.argv[2]
aplicacion = QgsApplication([], False)
aplicacion.initQgis()
sys.path.append("/usr/share/qgis/python/plugins")
from processing.core.Processing import Processing  # noqa: E402
import processing  # noqa: E402
from osgeo import gdal, ogr  # noqa: E402

Processing.initialize()
from velorin import tuberias  # noqa: E402
from velorin.proveedor import Proveedor  # noqa: E402

proveedor = Proveedor()
QgsApplication.processingRegistry().addProvider(proveedor)


def decir(*partes):
    print(" ".join(str(p) for p in partes), flush=True)


class Registro(QgsProcessingFeedback):
    """A feedback that keeps what the run said, and cancels itself once the
    progress reaches `en` (percent), or at once with 0."""

    def __init__(self, en=None):
        super().__init__()
        self.textos = []
        if en == 0:
            self.cancel()
        elif en is not None:
            self.progressChanged.connect(lambda p: self.cancel() if p >= en else None)

    def reportError(self, texto, fatal=False):  # noqa: N802 - QGIS's own name
        self.textos.append(texto)

    def pushInfo(self, texto):  # noqa: N802
        self.textos.append(texto)


def capa(nombre, puntos):
    """A GeoPackage of points in EPSG:4903."""
    memoria = QgsVectorLayer("Point?crs=EPSG:4903&field=n:integer", nombre, "memory")
    elementos = []
    for i, (x, y) in enumerate(puntos):
        f = QgsFeature(memoria.fields())
        f.setAttributes([i])
        f.setGeometry(QgsGeometry.fromPointXY(QgsPointXY(x, y)))
        elementos.append(f)
    memoria.dataProvider().addFeatures(elementos)
    ruta = os.path.join(carpeta, nombre + ".gpkg")
    opciones = QgsVectorFileWriter.SaveVectorOptions()
    opciones.driverName = "GPKG"
    QgsVectorFileWriter.writeAsVectorFormatV2(memoria, ruta, memoria.transformContext(), opciones)
    return ruta


def ejecutar(algoritmo, parametros, feedback):
    """'ok' or the error processing.run raised, and every text of the log."""
    try:
        processing.run(algoritmo, parametros, feedback=feedback)
        return "ok"
    except QgsProcessingException as e:
        return str(e)


def que_queda(antes):
    """What the run left in the folder that was not there before."""
    return sorted(set(os.listdir(carpeta)) - antes) or ["nothing"]


azar = random.Random(20261217)
# Inside one zone (1028) and the grid: one pipeline for the whole layer,
# QGIS's own reprojection; across both zones, by EPSG's polynomials, feature
# by feature.
una_zona = capa("una_zona", [(-3.5 + 3 * azar.random(), 37.2 + 2.5 * azar.random()) for _ in range(60000)])
dos_zonas = capa("dos_zonas", [(-3.5 + 7 * azar.random(), 37.2 + 5.5 * azar.random()) for _ in range(60000)])
otra = capa("otra", [(-1, 40)])
antes = set(os.listdir(carpeta))

for caso, entrada, metodo, en in (("one pipeline", una_zona, 0, 80), ("feature by feature", dos_zonas, 1, 30),
                                  ("feature by feature, late", dos_zonas, 1, 90)):
    for salida in ("salida.gpkg", "salida.shp"):
        registro = Registro(en)
        dicho = ejecutar("velorin:reprojectlayer", {"INPUT": entrada, "METHOD": metodo, "TARGET_CRS": "EPSG:25830",
                                                     "OUTPUT": os.path.join(carpeta, salida)}, registro)
        decir("cancelada", caso, salida, "|", dicho, "|", " ".join(que_queda(antes)))

# A table added to a GeoPackage that was there: only that table goes.
ogr.GetDriverByName("GPKG").CopyDataSource(ogr.Open(otra), os.path.join(carpeta, "juntas.gpkg"))
antes = set(os.listdir(carpeta))
registro = Registro(80)
dicho = ejecutar("velorin:reprojectlayer", {
    "INPUT": dos_zonas, "METHOD": 1, "TARGET_CRS": "EPSG:25830",
    "OUTPUT": "ogr:dbname='{}' table=\"nueva\" (geom)".format(os.path.join(carpeta, "juntas.gpkg"))}, registro)
juntas = ogr.Open(os.path.join(carpeta, "juntas.gpkg"))
decir("cancelada en una tabla nueva", "|", dicho, "|",
      " ".join(sorted(juntas.GetLayer(i).GetName() for i in range(juntas.GetLayerCount()))))
juntas = None

# A failure after some features have been written: all of them go.
original = tuberias.Camino.geometria
hechas = []


def falla_a_las(n):
    def geometria(self, g, clave=None):
        hechas.append(1)
        if len(hechas) > n:
            raise RuntimeError("a disk that is full")
        return original(self, g, clave)
    return geometria


tuberias.Camino.geometria = falla_a_las(5000)
registro = Registro()
dicho = ejecutar("velorin:reprojectlayer", {"INPUT": dos_zonas, "METHOD": 1, "TARGET_CRS": "EPSG:25830",
                                            "OUTPUT": os.path.join(carpeta, "salida.gpkg")}, registro)
decir("fallida tras 5000", "|", dicho, "|", " ".join(que_queda(antes)))
tuberias.Camino.geometria = original

# A pipeline QGIS cannot apply (its grid gone) for the zone the 5001st
# feature is in: found before anything is written.
tardios = capa("tardios", [(-2, 41.5 + 0.5 * azar.random()) for _ in range(5000)]
               + [(-2, 38 + azar.random()) for _ in range(10)])
antes = set(os.listdir(carpeta))
datos = tuberias.datos()
ruta = tuberias.ruta("EPSG:4903", "EPSG:25830", "epsg", "ida")
rotas = {}
for clave, c in ruta["claves"].items():
    if clave.startswith("1028/"):
        t = datos["tuberias"][c["tuberia"]]
        rotas[c["tuberia"]] = dict(t)
        t["qgis"] = t["qgis"].replace("es_ign_SPED2ETV2.tif", "no_esta.tif")
registro = Registro()
dicho = ejecutar("velorin:reprojectlayer", {"INPUT": tardios, "METHOD": 1, "TARGET_CRS": "EPSG:25830",
                                            "OUTPUT": os.path.join(carpeta, "salida.gpkg")}, registro)
decir("tuberia rota para el elemento 5001", "|", dicho, "|", " ".join(que_queda(antes)))
for i, t in rotas.items():
    datos["tuberias"][i] = t

# A sheet warped and cancelled half-way; one GDAL cannot write; both with
# GDAL's exceptions as the session had them, off and on.
hoja = os.path.join(carpeta, "hoja.tif")
d = gdal.GetDriverByName("GTiff").Create(hoja, 6000, 4500, 1)
d = None
control = [14, 12, -0.6666667, 40.5, 5986, 11, -0.3333333, 40.5, 14, 4488, -0.6666667, 40.3333333]
antes = set(os.listdir(carpeta))
for excepciones in (False, True):
    (gdal.UseExceptions if excepciones else gdal.DontUseExceptions)()
    registro = Registro(50)
    dicho = ejecutar("velorin:georeferencesheet", {"INPUT": hoja, "CONTROL_POINTS": control, "METHOD": 0,
                                                   "TARGET_CRS": "EPSG:25830",
                                                   "OUTPUT": os.path.join(carpeta, "hoja_25830.tif")}, registro)
    decir("hoja cancelada, excepciones", int(excepciones), "|", dicho, "|", " ".join(que_queda(antes)), "|",
          "gdal", gdal.GetUseExceptions())
    registro = Registro()
    dicho = ejecutar("velorin:georeferencesheet", {"INPUT": hoja, "CONTROL_POINTS": control, "METHOD": 0,
                                                   "TARGET_CRS": "EPSG:25830",
                                                   "OUTPUT": os.path.join(carpeta, "no", "hay", "hoja.tif")},
                     registro)
    decir("hoja sin carpeta, excepciones", int(excepciones), "|", dicho.startswith("GDAL: "), "|",
          " ".join(que_queda(antes)), "|", "gdal", gdal.GetUseExceptions())
gdal.DontUseExceptions()

# Control points and the graticule, cancelled.
puntos = os.path.join(carpeta, "muchos.points")
with open(puntos, "w") as f:
    f.write("mapX,mapY,sourceX,sourceY,enable,dX,dY,residual\n")
    for i in range(3000):
        f.write("{},{},{},{},1,0,0,0\n".format(-3 + azar.random(), 40 + azar.random(), i, -i))
antes = set(os.listdir(carpeta))
registro = Registro(50)
dicho = ejecutar("velorin:controlpoints", {"INPUT": puntos, "METHOD": 0, "TARGET_CRS": "EPSG:25830",
                                           "OUTPUT": os.path.join(carpeta, "muchos_25830.points")}, registro)
decir("puntos cancelados", "|", dicho, "|", " ".join(que_queda(antes)))
registro = Registro(50)
dicho = ejecutar("velorin:graticule", {"EXTENT": "-3,3,37,43 [EPSG:4903]", "INTERVAL": 5, "METHOD": 1,
                                       "TARGET_CRS": "EPSG:25830",
                                       "OUTPUT": os.path.join(carpeta, "cuadricula.gpkg")}, registro)
decir("cuadricula cancelada", "|", dicho, "|", " ".join(que_queda(antes)))
aplicacion.exitQgis()
