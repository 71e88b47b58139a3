# The project route of QGIS 3.22: the pipeline set once in a project's
# transformation context, the project saved and read back, and the points
# of a layer transformed as QGIS draws and exports it, through a
# QgsCoordinateTransform made with that project.
# Usage: python3 qgis_proyecto.py <layer.csv> <target CRS> <pipeline> <project.qgz>
# Prints "x y" for every point, in the layer's order.
import csv
import sys

from qgis.core import (QgsApplication, QgsCoordinateReferenceSystem, QgsCoordinateTransform,
                       QgsPointXY, QgsProject)

capa, destino, tuberia, archivo = sys.argv[1:5]
aplicacion = QgsApplication([], False)
aplicacion.initQgis()
madrid = QgsCoordinateReferenceSystem('EPSG:4903')
hasta = QgsCoordinateReferenceSystem(destino)

proyecto = QgsProject()
contexto = proyecto.transformContext()
# No fallback: where the pipeline fails, QGIS would otherwise put a point
# where PROJ's ballpark shift puts it, 170 m away, and say nothing.
if not contexto.addCoordinateOperation(madrid, hasta, tuberia, False):
    sys.exit('addCoordinateOperation refused the pipeline')
proyecto.setTransformContext(contexto)
if not proyecto.write(archivo):
    sys.exit('the project was not written')

leido = QgsProject()
if not leido.read(archivo):
    sys.exit('the project was not read back')
transformacion = QgsCoordinateTransform(madrid, hasta, leido)
with open(capa, newline='') as f:
    for fila in csv.DictReader(f):
        p = transformacion.transform(QgsPointXY(float(fila['x']), float(fila['y'])))
        print(repr(p.x()), repr(p.y()))
aplicacion.exitQgis()
