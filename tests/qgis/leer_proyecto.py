# A project saved by QGIS's desktop, read back as another machine would: the
# points of a layer in EPSG:4903 (or, with --desde, another CRS)
# transformed to each CRS by a QgsCoordinateTransform of that project; and
# whether the project has a transformation of its own from there to each.
# Usage: python3 leer_proyecto.py [--desde CRS] <project.qgz> <layer.csv> <CRS>...
# Prints, for each CRS, "CRS operation|none" and then "x y" a point.
import csv
import sys

from qgis.core import (QgsApplication, QgsCoordinateReferenceSystem, QgsCoordinateTransform,
                       QgsPointXY, QgsProject)

argumentos = sys.argv[1:]
desde = "EPSG:4903"
if argumentos[0] == "--desde":
    desde = argumentos[1]
    argumentos = argumentos[2:]
archivo, capa = argumentos[:2]
aplicacion = QgsApplication([], False)
aplicacion.initQgis()
proyecto = QgsProject()
if not proyecto.read(archivo):
    sys.exit("the project was not read")
madrid = QgsCoordinateReferenceSystem(desde)
with open(capa, newline="") as f:
    puntos = [(float(fila["x"]), float(fila["y"])) for fila in csv.DictReader(f)]
for codigo in argumentos[2:]:
    destino = QgsCoordinateReferenceSystem(codigo)
    propia = proyecto.transformContext().calculateCoordinateOperation(madrid, destino)
    print(codigo, "operation" if propia else "none")
    transformacion = QgsCoordinateTransform(madrid, destino, proyecto)
    for x, y in puntos:
        p = transformacion.transform(QgsPointXY(x, y))
        print(repr(p.x()), repr(p.y()))
aplicacion.exitQgis()
