# The plugin's chooser against velorin-lote's rows, at points a millimetre
# from every edge of every choice, there and back (the table datos_qgis
# writes, bordes.csv): the key each row takes, or its refusal, must be the
# chooser's for the same route.  Prints one line: how many points agreed, and
# each one that did not.
# Usage: python3 bordes.py <plugins folder> <bordes.csv>
import collections
import csv
import sys

from qgis.core import QgsApplication

sys.path.insert(0, sys.argv[1])
aplicacion = QgsApplication([], False)
aplicacion.initQgis()
from velorin.mensajes import Rechazo  # noqa: E402
from velorin.tuberias import IDA, Camino  # noqa: E402

caminos = {}
bien = 0
mal = []
por_ruta = collections.Counter()
with open(sys.argv[2], newline="") as f:
    for fila in csv.DictReader(f):
        sentido, origen, metodo, otro = fila["sentido"], fila["origen"], fila["metodo"], fila["crs"]
        madrid, otro = (origen, otro) if sentido == IDA else (otro, origen)
        clave = (sentido, madrid, otro, metodo)
        if clave not in caminos:
            caminos[clave] = Camino(metodo, madrid, otro, sentido)
        try:
            elegida = caminos[clave].clave(float(fila["x"]), float(fila["y"]))
        except Rechazo:
            elegida = "-"
        por_ruta[clave] += 1
        if elegida == fila["clave"]:
            bien += 1
        else:
            mal.append("{} {} {} {} {},{}: rows {} plugin {}".format(sentido, origen, metodo, fila["crs"], fila["x"],
                                                                   fila["y"], fila["clave"], elegida))
print("agree {} disagree {} routes {}".format(bien, len(mal), len(por_ruta)))
for m in mal[:40]:
    print(m)
aplicacion.exitQgis()
