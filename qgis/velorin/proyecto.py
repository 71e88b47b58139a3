"""La transformación del proyecto: de EPSG:4903, y de EPSG:2062, la
cuadrícula Lambert del datum de Madrid, al CRS del proyecto y al de cada
capa, con la tubería que escribe velorin-lote, sin que QGIS recurra a
otra.  Es la portable, la del paso de Helmert, y se guarda con el proyecto:
vale en cualquier QGIS, con el complemento o sin él.  Aquí también el
diálogo en que se elige y lo que se dice de lo puesto."""

import json

from qgis.core import QgsProject
from qgis.PyQt.QtWidgets import QComboBox, QDialog, QDialogButtonBox, QFormLayout, QLabel

from .idioma import tr
from .mensajes import ErrorDeVelorin, metros, nombre_de_zona
from .tuberias import (EPSG, FORMULA, MADRID, claves, crs, datum_abierto, datums, de_madrid, desde_cada_origen,
                       lejanias, tuberia, zonas)

# Where the project keeps what Velorin set, to take exactly that back.
CLAVE = "velorin"
ENTRADA = "operaciones"
ELECCION = "eleccion"
# The CRSs it could not reach, so that a layer added later does not try
# them again.
INALCANZABLES = "inalcanzables"


def destinos(proyecto):
    """The CRSs the project takes EPSG:4903 and EPSG:2062 to: its own and its
    layers', but those on the Madrid datum itself, which QGIS's own
    conversion reaches."""
    codigos = []
    for c in [proyecto.crs()] + [capa.crs() for capa in proyecto.mapLayers().values()]:
        codigo = c.authid() if c.isValid() else ""
        if codigo and not de_madrid(codigo) and codigo not in codigos:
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
    """[(origin, CRS, operation, operation's name)] set, and the CRSs that
    cannot be reached."""
    puestas, inalcanzables = [], []
    for codigo in codigos:
        try:
            operacion, nombre = tuberia(metodo, zona, codigo, datum=datum)
        except ErrorDeVelorin:
            inalcanzables.append(codigo)  # QGIS cannot reach it from ED50: it keeps QGIS's own
            continue
        for origen, t in desde_cada_origen(operacion):
            if not contexto.addCoordinateOperation(crs(origen), crs(codigo), t, False):
                raise ErrorDeVelorin(tr("QGIS does not take the pipeline to {}").format(codigo))
            puestas.append((origen, codigo, t, nombre))
    return puestas, inalcanzables


def _hechas(proyecto):
    """What Velorin set, as [origin, CRS, operation]: a project of an
    earlier version kept [CRS, operation], from EPSG:4903."""
    return [h if len(h) == 3 else [MADRID] + h for h in _leer(proyecto, ENTRADA, [])]


def _nombradas(puestas):
    """[(CRS, operation's name)], once a CRS."""
    vistas = []
    for _, c, _, n in puestas:
        if c not in [v for v, _ in vistas]:
            vistas.append((c, n))
    return vistas


def aplicar(proyecto, metodo, zona=None, datum=None):
    """Sets the transformation; gives [(crs, operation's name)], what it set."""
    if not proyecto.crs().isValid():
        raise ErrorDeVelorin(tr("the project has no CRS"))
    if metodo == EPSG and str(zona) not in claves(EPSG):
        raise ErrorDeVelorin(tr("with EPSG's polynomials a zone must be chosen: {}").format(", ".join(claves(EPSG))))
    quitar(proyecto)
    contexto = proyecto.transformContext()
    puestas, inalcanzables = _poner(contexto, destinos(proyecto), metodo, zona, datum)
    proyecto.writeEntry(CLAVE, ENTRADA, json.dumps([[o, c, t] for o, c, t, _ in puestas]))
    proyecto.writeEntry(CLAVE, ELECCION, json.dumps([metodo, zona, datum]))
    proyecto.writeEntry(CLAVE, INALCANZABLES, json.dumps(inalcanzables))
    proyecto.setTransformContext(contexto)
    proyecto.setDirty(True)
    return _nombradas(puestas)


def al_dia(proyecto):
    """With Velorin set, sets it too to the CRSs the project has gained (a
    new layer, another CRS for the project), as chosen; gives what it set,
    those alone."""
    if not puesta(proyecto):
        return None
    metodo, zona, datum = _leer(proyecto, ELECCION, [FORMULA, None, None])
    hechas = _hechas(proyecto)
    inalcanzables = _leer(proyecto, INALCANZABLES, [])
    conocidos = {c for _, c, _ in hechas} | set(inalcanzables)
    nuevos = [c for c in destinos(proyecto) if c not in conocidos]
    if not nuevos:
        return None
    contexto = proyecto.transformContext()
    puestas, otras = _poner(contexto, nuevos, metodo, zona, datum)
    proyecto.writeEntry(CLAVE, ENTRADA, json.dumps(hechas + [[o, c, t] for o, c, t, _ in puestas]))
    proyecto.writeEntry(CLAVE, INALCANZABLES, json.dumps(inalcanzables + otras))
    if puestas:
        proyecto.setTransformContext(contexto)
    proyecto.setDirty(True)
    return _nombradas(puestas)


def quitar(proyecto):
    """Takes away what Velorin set, and only that: QGIS's operation is back."""
    if _leer(proyecto, ENTRADA, None) is None:
        return 0
    contexto = proyecto.transformContext()
    quitadas = set()
    for origen, codigo, operacion in _hechas(proyecto):
        if contexto.calculateCoordinateOperation(crs(origen), crs(codigo)) == operacion:
            contexto.removeCoordinateOperation(crs(origen), crs(codigo))
            quitadas.add(codigo)
    for entrada in (ENTRADA, ELECCION, INALCANZABLES):
        proyecto.removeEntry(CLAVE, entrada)
    proyecto.setTransformContext(contexto)
    proyecto.setDirty(True)
    return len(quitadas)


def puesta(proyecto=None):
    """Whether the project has Velorin's transformation."""
    return bool(_leer(proyecto or QgsProject.instance(), ENTRADA, []))


def dicho(metodo, zona, puestas):
    """What the message bar says once the transformation is set: the method,
    each CRS with the datum operation it takes after ED50, and how far the
    algorithms may lie from it."""
    partes = ["{}{}".format(c, tr(" (from ED50, by «{}»)").format(n) if n else tr(" (ED50)")) for c, n in puestas]
    texto = tr("From EPSG:4903 by {}: to {}.").format(metodo_descrito(metodo, zona), "; ".join(partes))
    if any(n for _, n in puestas):
        texto += " " + diferencia_de_la_rejilla()
    return texto


def diferencia_de_la_rejilla():
    """What the project's pipeline is, and how far Velorin's algorithms, by
    the IGN's grid, may lie from what the map draws."""
    lejos = lejanias()
    return tr("The project keeps velorin-lote's pipeline, with EPSG's Helmert step, so that it opens on any "
              "machine; Velorin's algorithms take each point by the operation of its own area, the IGN's grid "
              "where it reaches, up to {} from it on the mainland, {} in the north-west and {} in the Balearic "
              "Islands.").format(metros(lejos["peninsula"]), metros(lejos["noroeste"]), metros(lejos["baleares"]))


class DialogoProyecto(QDialog):
    """El método (la fórmula de la ventana, o un polinomio de EPSG por zona) y,
    donde el CRS del proyecto lo deja abierto, el datum por el que se llega."""

    def __init__(self, proyecto, zona_sugerida=None, padre=None):
        super().__init__(padre)
        self.setWindowTitle(tr("Use Velorin in this project"))
        forma = QFormLayout(self)
        self.metodo = QComboBox()
        self.metodos = [(FORMULA, None)]
        self.metodo.addItem(tr("The formula of Velorin's window"))
        for z in zonas():
            self.metodos.append((EPSG, z["codigo"]))
            self.metodo.addItem(tr("EPSG's official polynomial {} ({})").format(z["codigo"], nombre_de_zona(z)))
            if zona_sugerida is not None and str(z["codigo"]) == str(zona_sugerida):
                self.metodo.setCurrentIndex(len(self.metodos) - 1)
        forma.addRow(tr("Method:"), self.metodo)
        self.datum = QComboBox()
        for nombre in datums():
            self.datum.addItem(nombre)
        codigo = proyecto.crs().authid()
        self.datum.setEnabled(bool(codigo) and datum_abierto(codigo))
        forma.addRow(tr("Through the datum:"), self.datum)
        forma.addRow(QLabel(tr("From EPSG:4903 (Madrid 1870, longitudes from Madrid) to the project's CRS "
                               "({}) and to each layer's.").format(codigo or tr("none"))))
        botones = QDialogButtonBox(QDialogButtonBox.StandardButton.Ok | QDialogButtonBox.StandardButton.Cancel)
        botones.accepted.connect(self.accept)
        botones.rejected.connect(self.reject)
        forma.addRow(botones)

    def eleccion(self):
        metodo, zona = self.metodos[self.metodo.currentIndex()]
        return metodo, zona, self.datum.currentText() if self.datum.isEnabled() else None
