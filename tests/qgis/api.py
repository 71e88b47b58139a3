# The plugin through QGIS's Python API, on an offscreen canvas: the map
# tool's text for held points, before and after each thing that changes what
# it rests on; Go to a Madrid coordinate; a failure not tried again at every
# move; the tool's texts in Spanish; a Processing run cancelled; GDAL left as
# the session had it.  Prints one line a check: "name value".
# Usage: python3 api.py <plugins folder> <points.csv>
#   points.csv: "caso,crs,x,y" a line, in the CRS of the case's canvas.
import csv
import sys

from qgis.core import (QgsApplication, QgsCoordinateReferenceSystem, QgsPointXY, QgsProcessingFeedback,
                       QgsProject, QgsRectangle, QgsSettings, QgsVectorLayer)
from qgis.gui import QgsMapCanvas

sys.path.insert(0, sys.argv[1])
aplicacion = QgsApplication([], True)
aplicacion.initQgis()
from velorin import herramienta as modulo_herramienta  # noqa: E402
from velorin import idioma, proyecto  # noqa: E402
from velorin.tuberias import EPSG, FORMULA  # noqa: E402
from velorin.herramienta import HerramientaMadrid, ir_a  # noqa: E402

with open(sys.argv[2], newline="") as f:
    puntos = list(csv.reader(f))


def decir(*partes):
    print(" ".join(str(p) for p in partes), flush=True)


p = QgsProject.instance()
lienzo = QgsMapCanvas()
herramienta = HerramientaMadrid(lienzo)


def textos(caso):
    for c, codigo, x, y in puntos:
        if c != caso:
            continue
        lienzo.setDestinationCrs(QgsCoordinateReferenceSystem(codigo))
        decir(caso, codigo, herramienta.texto_en(QgsPointXY(float(x), float(y))))


# The project without Velorin: the formula's way back; with it, the method
# it was set with; taken away again, the formula's.
p.setCrs(QgsCoordinateReferenceSystem("EPSG:25830"))
textos("formula")
proyecto.aplicar(p, EPSG, 1027)
textos("epsg")
proyecto.quitar(p)
textos("formula")
# A canvas in EPSG:2062, the Madrid datum's Lambert grid: PROJ's conversion
# alone, whatever the method.
textos("lambert")

# Each thing that changes what the tool rests on makes it make its way back
# again, and nothing else does.
import tempfile  # noqa: E402

carpeta = tempfile.mkdtemp()
hechas = []
original = modulo_herramienta.vuelta_del_lienzo


def contada(*a, **k):
    hechas.append(1)
    return original(*a, **k)


modulo_herramienta.vuelta_del_lienzo = contada
lienzo.setDestinationCrs(QgsCoordinateReferenceSystem("EPSG:25830"))
punto = QgsPointXY(440000, 4474000)


def rehecho(como, hacer, despues=punto):
    herramienta.texto_en(punto)
    antes = len(hechas)
    hacer()
    herramienta.texto_en(despues)
    decir("rehecho", como, len(hechas) - antes)


def otra_operacion():
    contexto = p.transformContext()
    contexto.addCoordinateOperation(QgsCoordinateReferenceSystem("EPSG:4230"),
                                    QgsCoordinateReferenceSystem("EPSG:4258"), "+proj=noop", False)
    p.setTransformContext(contexto)


rehecho("nada", lambda: None)
rehecho("aplicar", lambda: proyecto.aplicar(p, EPSG, 1028))
rehecho("aplicar otro", lambda: proyecto.aplicar(p, FORMULA))
rehecho("quitar", lambda: proyecto.quitar(p))
rehecho("contexto", otra_operacion)
rehecho("crs del lienzo", lambda: lienzo.setDestinationCrs(QgsCoordinateReferenceSystem("EPSG:4258")),
        QgsPointXY(-3.7, 40.4))
lienzo.setDestinationCrs(QgsCoordinateReferenceSystem("EPSG:25830"))
proyecto.aplicar(p, EPSG, 1027)
p.write(carpeta + "/velorin_api.qgz")
proyecto.quitar(p)
rehecho("proyecto leido", lambda: p.read(carpeta + "/velorin_api.qgz"))
rehecho("proyecto vaciado", lambda: (p.clear(), p.setCrs(QgsCoordinateReferenceSystem("EPSG:25830"))))

# Go to: the canvas centred where velorin-lote's rows put the point.
p.setCrs(QgsCoordinateReferenceSystem("EPSG:25830"))
lienzo.setDestinationCrs(QgsCoordinateReferenceSystem("EPSG:25830"))
lienzo.resize(800, 600)
lienzo.setExtent(QgsRectangle(400000, 4400000, 500000, 4500000))
ir_a(lienzo, -0.5, 40.4)
decir("ir", repr(lienzo.center().x()), repr(lienzo.center().y()))

# A canvas no way back reaches (the Moon's): the failure is kept, and made
# once for any number of moves.
lienzo.setDestinationCrs(QgsCoordinateReferenceSystem("IAU_2015:30100"))
antes = len(hechas)
fallos = 0
for _ in range(5):
    try:
        herramienta.texto_en(QgsPointXY(0, 0))
    except Exception:
        fallos += 1
decir("fallo", fallos, len(hechas) - antes)
modulo_herramienta.vuelta_del_lienzo = original

# In Spanish, when QGIS's language is.
QgsSettings().setValue("locale/userLocale", "es")
idioma.instalar()
lienzo.setDestinationCrs(QgsCoordinateReferenceSystem("EPSG:25830"))
decir("es", herramienta.texto_en(QgsPointXY(440000, 4474000)))
idioma.quitar()
decir("en", herramienta.texto_en(QgsPointXY(440000, 4474000)))

# Processing: a run cancelled before it starts ends without writing, and
# GDAL is left as the session had it.
sys.path.append("/usr/share/qgis/python/plugins")
from processing.core.Processing import Processing  # noqa: E402
import processing  # noqa: E402
from velorin.proveedor import Proveedor  # noqa: E402
from osgeo import gdal  # noqa: E402

Processing.initialize()
proveedor = Proveedor()
QgsApplication.processingRegistry().addProvider(proveedor)
capa = QgsVectorLayer("Point?crs=EPSG:4903", "puntos", "memory")
from qgis.core import QgsFeature, QgsGeometry  # noqa: E402

for x, y in ((-1, 40), (1, 42), (-2, 38)):
    f = QgsFeature()
    f.setGeometry(QgsGeometry.fromPointXY(QgsPointXY(x, y)))
    capa.dataProvider().addFeature(f)
cancelada = QgsProcessingFeedback()
cancelada.cancel()
resultado = processing.run("velorin:reprojectlayer", {"INPUT": capa, "METHOD": 1, "TARGET_CRS": "EPSG:25830",
                                                      "OUTPUT": "memory:"}, feedback=cancelada)
salida = resultado.get("OUTPUT")
decir("cancelada", salida is None or isinstance(salida, str) or salida.featureCount() < 3)
gdal.DontUseExceptions()
hoja = carpeta + "/hoja.tif"
gdal.GetDriverByName("GTiff").Create(hoja, 300, 210, 1)
processing.run("velorin:georeferencesheet", {
    "INPUT": hoja, "CONTROL_POINTS": [14, 12, -0.6666667, 40.5, 286, 11, -0.3333333, 40.5, 14, 198, -0.6666667,
                                      40.3333333],
    "METHOD": 0, "TARGET_CRS": "EPSG:25830", "OUTPUT": carpeta + "/hoja_25830.tif"})
decir("gdal", gdal.GetUseExceptions())
aplicacion.exitQgis()
