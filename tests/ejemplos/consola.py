# QGIS's Python console, for the examples: each block's statements run in
# order in a namespace of its own, in its own folder and a cleared project,
# each one's output kept as the console shows it (an expression's value
# too, a traceback on an exception).
# Usage: /usr/bin/python3 consola.py <blocks.json> <output.json>
import contextlib
import io
import json
import os
import sys
import traceback

from qgis.core import QgsApplication, QgsProject

aplicacion = QgsApplication([], False)
aplicacion.initQgis()
resultados = []
for bloque in json.load(open(sys.argv[1])):
    os.chdir(bloque["carpeta"])
    QgsProject.instance().clear()
    espacio = {"__name__": "__main__"}
    salidas = []
    for sentencia in bloque["sentencias"]:
        texto = io.StringIO()
        with contextlib.redirect_stdout(texto), contextlib.redirect_stderr(texto):
            try:
                exec(compile(sentencia + "\n", "<consola>", "single"), espacio)
            except Exception:
                traceback.print_exc()
        salidas.append(texto.getvalue())
    resultados.append(salidas)
json.dump(resultados, open(sys.argv[2], "w"))
aplicacion.exitQgis()
