# A project saved by QGIS's desktop, read back as another machine would: the
# points of a layer in EPSG:4903 transformed to each CRS by a
# QgsCoordinateTransform of that project; and whether the project has a
# transformation of its own from EPSG:4903 to each.
# Usage: python3 leer_proyecto.py <project.qgz> <layer.csv> <CRS>...
# Prints, for each CRS, "CRS operation|none" and then "x y" a point.
import csv
import sys

from qgis.core import (QgsApplication, QgsCoordinateReferenceSystem, QgsCoordinateTransform,
                       QgsPointXY, QgsProject)

archivo, capa = sys.argv[1:3]
aplicacion = QgsApplication([], False)
aplicacion.initQgis()
proyecto = QgsProject()
if not proyecto.read(archivo):
    sys.exit("the project was not read")
madrid = QgsCoordinateReferenceSystem("EPSG:4903")
with open(capa, newline="") as f:
    puntos = [(float(fila["x"]), float(fila["y"])) for fila in csv.DictReader(f)]
for codigo in sys.argv[3:]:
    destino = QgsCoordinateReferenceSystem(codigo)
    propia = proyecto.transformContext().calculateCoordinateOperation(madrid, destino)
    print(codigo, "operation" if propia else "none")
    transformacion = QgsCoordinateTransform(madrid, destino, proyecto)
    for x, y in puntos:
        p = transformacion.transform(QgsPointXY(x, y))
        print(repr(p.x()), repr(p.y()))
aplicacion.exitQgis()
