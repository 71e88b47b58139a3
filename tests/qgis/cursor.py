# The plugin's map tool on an offscreen canvas in ETRS89 / UTM 30N, over a
# project with Velorin's transformation: the text it shows for each held
# point, one a line.
# Usage: python3 cursor.py <plugins folder> <points: "x y" a line>
import sys

from qgis.core import QgsApplication, QgsCoordinateReferenceSystem, QgsPointXY, QgsProject
from qgis.gui import QgsMapCanvas

sys.path.insert(0, sys.argv[1])
aplicacion = QgsApplication([], True)
aplicacion.initQgis()
from velorin import proyecto  # noqa: E402
from velorin.datos import FORMULA  # noqa: E402
from velorin.herramienta import HerramientaMadrid  # noqa: E402

QgsProject.instance().setCrs(QgsCoordinateReferenceSystem("EPSG:25830"))
proyecto.aplicar(QgsProject.instance(), FORMULA)
lienzo = QgsMapCanvas()
lienzo.setDestinationCrs(QgsCoordinateReferenceSystem("EPSG:25830"))
herramienta = HerramientaMadrid(lienzo)
with open(sys.argv[2]) as f:
    for linea in f:
        x, y = (float(v) for v in linea.split())
        print(herramienta.texto_en(QgsPointXY(x, y)))
aplicacion.exitQgis()
