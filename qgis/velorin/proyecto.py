"""La transformación del proyecto: de EPSG:4903 al CRS del proyecto y al de
cada capa, con la tubería de velorin-lote, sin que QGIS recurra a otra.  Se
guarda con el proyecto: vale en cualquier QGIS, con el complemento o sin él."""

import json

from qgis.core import QgsProject

from .datos import EPSG, FORMULA, MADRID, ErrorDeVelorin, crs, tr, tuberia

# Where the project keeps what Velorin set, to take exactly that back.
CLAVE = "velorin"
ENTRADA = "operaciones"
ELECCION = "eleccion"


def destinos(proyecto):
    """Los CRS a los que el proyecto lleva EPSG:4903: el suyo y el de sus capas."""
    codigos = []
    for c in [proyecto.crs()] + [capa.crs() for capa in proyecto.mapLayers().values()]:
        codigo = c.authid() if c.isValid() else ""
        if codigo and codigo != MADRID and codigo not in codigos:
            codigos.append(codigo)
    return codigos


def metodo_descrito(metodo, zona):
    if metodo == FORMULA:
        return tr("la fórmula de la ventana de Velorin (a 3,6 m de media y 7,2 m a lo sumo de los "
                  "polinomios de EPSG)")
    nombre = tr("nordeste") if str(zona) == "1027" else tr("suroeste")
    return tr("el polinomio de EPSG {} ({}), solo dentro de su zona").format(zona, nombre)


def aplicar(proyecto, metodo, zona=None, datum=None):
    """Pone la transformación; devuelve [(crs, operación)], lo que ha puesto."""
    if not proyecto.crs().isValid():
        raise ErrorDeVelorin(tr("el proyecto no tiene CRS"))
    if metodo == EPSG and str(zona) not in ("1027", "1028"):
        raise ErrorDeVelorin(tr("con los polinomios de EPSG hay que elegir una zona, 1027 o 1028"))
    quitar(proyecto)
    contexto = proyecto.transformContext()
    puestas = []
    for codigo in destinos(proyecto):
        try:
            operacion, nombre = tuberia(metodo, zona, codigo, datum=datum)
        except ErrorDeVelorin:
            continue  # a CRS QGIS cannot reach from ED50 keeps QGIS's own
        if not contexto.addCoordinateOperation(crs(MADRID), crs(codigo), operacion, False):
            raise ErrorDeVelorin(tr("QGIS no admite la tubería a {}").format(codigo))
        puestas.append((codigo, operacion, nombre))
    proyecto.setTransformContext(contexto)
    proyecto.writeEntry(CLAVE, ENTRADA, json.dumps([[c, o] for c, o, _ in puestas]))
    proyecto.writeEntry(CLAVE, ELECCION, json.dumps([metodo, zona, datum]))
    proyecto.setDirty(True)
    return [(c, n) for c, _, n in puestas]


def al_dia(proyecto):
    """Con Velorin puesto, lo pone también a los CRS que el proyecto haya ganado
    (una capa nueva, otro CRS del proyecto), con lo elegido."""
    texto, hay = proyecto.readEntry(CLAVE, ELECCION, "")
    if not hay or not texto or not puesta(proyecto):
        return None
    metodo, zona, datum = json.loads(texto)
    texto, _ = proyecto.readEntry(CLAVE, ENTRADA, "")
    if {c for c, _ in json.loads(texto)} >= set(destinos(proyecto)):
        return None
    return aplicar(proyecto, metodo, zona, datum)


def quitar(proyecto):
    """Quita lo que puso Velorin, y solo eso: QGIS vuelve a su operación."""
    texto, hay = proyecto.readEntry(CLAVE, ENTRADA, "")
    if not hay or not texto:
        return 0
    contexto = proyecto.transformContext()
    quitadas = 0
    for codigo, operacion in json.loads(texto):
        if contexto.calculateCoordinateOperation(crs(MADRID), crs(codigo)) == operacion:
            contexto.removeCoordinateOperation(crs(MADRID), crs(codigo))
            quitadas += 1
    proyecto.setTransformContext(contexto)
    proyecto.removeEntry(CLAVE, ENTRADA)
    proyecto.removeEntry(CLAVE, ELECCION)
    proyecto.setDirty(True)
    return quitadas


def puesta(proyecto=None):
    """Si el proyecto tiene la transformación de Velorin."""
    texto, hay = (proyecto or QgsProject.instance()).readEntry(CLAVE, ENTRADA, "")
    return bool(hay and texto and json.loads(texto))
