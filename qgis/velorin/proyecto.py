"""La transformación del proyecto: de EPSG:4903 al CRS del proyecto y al de
cada capa, con la tubería que escribe velorin-lote, sin que QGIS recurra a
otra.  Es la portable, la del paso de Helmert, y se guarda con el proyecto:
vale en cualquier QGIS, con el complemento o sin él."""

import json

from qgis.core import QgsProject

from .datos import EPSG, FORMULA, MADRID, ErrorDeVelorin, claves, crs, nombre_de_zona, tuberia, zonas
from .idioma import tr

# Where the project keeps what Velorin set, to take exactly that back.
CLAVE = "velorin"
ENTRADA = "operaciones"
ELECCION = "eleccion"
# The CRSs it could not reach, so that a layer added later does not try
# them again.
INALCANZABLES = "inalcanzables"


def destinos(proyecto):
    """The CRSs the project takes EPSG:4903 to: its own and its layers'."""
    codigos = []
    for c in [proyecto.crs()] + [capa.crs() for capa in proyecto.mapLayers().values()]:
        codigo = c.authid() if c.isValid() else ""
        if codigo and codigo != MADRID and codigo not in codigos:
            codigos.append(codigo)
    return codigos


def metodo_descrito(metodo, zona):
    if metodo == FORMULA:
        return tr("the formula of Velorin's window (3.6 m on average and 7.2 m at most from EPSG's polynomials)")
    nombre = next((nombre_de_zona(z) for z in zonas() if str(z["codigo"]) == str(zona)), str(zona))
    return tr("EPSG's polynomial {} ({}), only inside its zone").format(zona, nombre)


def _leer(proyecto, entrada, vacio):
    texto, hay = proyecto.readEntry(CLAVE, entrada, "")
    return json.loads(texto) if hay and texto else vacio


def eleccion(proyecto=None):
    """(method, zone, datum) Velorin was set with, or the formula's for a
    project without it."""
    proyecto = proyecto or QgsProject.instance()
    if not puesta(proyecto):
        return FORMULA, None, None
    metodo, zona, datum = _leer(proyecto, ELECCION, [FORMULA, None, None])
    return metodo, zona, datum


def _poner(contexto, codigos, metodo, zona, datum):
    puestas, inalcanzables = [], []
    for codigo in codigos:
        try:
            operacion, nombre = tuberia(metodo, zona, codigo, datum=datum)
        except ErrorDeVelorin:
            inalcanzables.append(codigo)  # QGIS cannot reach it from ED50: it keeps QGIS's own
            continue
        if not contexto.addCoordinateOperation(crs(MADRID), crs(codigo), operacion, False):
            raise ErrorDeVelorin(tr("QGIS does not take the pipeline to {}").format(codigo))
        puestas.append((codigo, operacion, nombre))
    return puestas, inalcanzables


def aplicar(proyecto, metodo, zona=None, datum=None):
    """Sets the transformation; gives [(crs, operation's name)], what it set."""
    if not proyecto.crs().isValid():
        raise ErrorDeVelorin(tr("the project has no CRS"))
    if metodo == EPSG and str(zona) not in claves(EPSG):
        raise ErrorDeVelorin(tr("with EPSG's polynomials a zone must be chosen: {}").format(", ".join(claves(EPSG))))
    quitar(proyecto)
    contexto = proyecto.transformContext()
    puestas, inalcanzables = _poner(contexto, destinos(proyecto), metodo, zona, datum)
    proyecto.writeEntry(CLAVE, ENTRADA, json.dumps([[c, o] for c, o, _ in puestas]))
    proyecto.writeEntry(CLAVE, ELECCION, json.dumps([metodo, zona, datum]))
    proyecto.writeEntry(CLAVE, INALCANZABLES, json.dumps(inalcanzables))
    proyecto.setTransformContext(contexto)
    proyecto.setDirty(True)
    return [(c, n) for c, _, n in puestas]


def al_dia(proyecto):
    """With Velorin set, sets it too to the CRSs the project has gained (a
    new layer, another CRS for the project), as chosen; gives what it set,
    those alone."""
    if not puesta(proyecto):
        return None
    metodo, zona, datum = _leer(proyecto, ELECCION, [FORMULA, None, None])
    hechas = _leer(proyecto, ENTRADA, [])
    inalcanzables = _leer(proyecto, INALCANZABLES, [])
    conocidos = {c for c, _ in hechas} | set(inalcanzables)
    nuevos = [c for c in destinos(proyecto) if c not in conocidos]
    if not nuevos:
        return None
    contexto = proyecto.transformContext()
    puestas, otras = _poner(contexto, nuevos, metodo, zona, datum)
    proyecto.writeEntry(CLAVE, ENTRADA, json.dumps(hechas + [[c, o] for c, o, _ in puestas]))
    proyecto.writeEntry(CLAVE, INALCANZABLES, json.dumps(inalcanzables + otras))
    if puestas:
        proyecto.setTransformContext(contexto)
    proyecto.setDirty(True)
    return [(c, n) for c, _, n in puestas]


def quitar(proyecto):
    """Takes away what Velorin set, and only that: QGIS's operation is back."""
    hechas = _leer(proyecto, ENTRADA, None)
    if hechas is None:
        return 0
    contexto = proyecto.transformContext()
    quitadas = 0
    for codigo, operacion in hechas:
        if contexto.calculateCoordinateOperation(crs(MADRID), crs(codigo)) == operacion:
            contexto.removeCoordinateOperation(crs(MADRID), crs(codigo))
            quitadas += 1
    for entrada in (ENTRADA, ELECCION, INALCANZABLES):
        proyecto.removeEntry(CLAVE, entrada)
    proyecto.setTransformContext(contexto)
    proyecto.setDirty(True)
    return quitadas


def puesta(proyecto=None):
    """Whether the project has Velorin's transformation."""
    return bool(_leer(proyecto or QgsProject.instance(), ENTRADA, []))
