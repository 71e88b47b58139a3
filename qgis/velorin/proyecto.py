"""La transformación del proyecto: de EPSG:4903, y de EPSG:2062, la
cuadrícula Lambert del datum de Madrid, al CRS del proyecto y al de cada
capa, con la tubería que escribe velorin-lote, sin que QGIS recurra a
otra.  Es la portable, la del paso de Helmert, y se guarda con el proyecto:
vale en cualquier QGIS, con el complemento o sin él.  Aquí también el
diálogo en que se elige y lo que se dice de lo puesto."""

import json

from qgis.core import QgsProject
from qgis.PyQt.QtWidgets import QComboBox, QDialog, QDialogButtonBox, QFormLayout, QLabel

from . import mensajes
from .idioma import tr
from .mensajes import ErrorDeVelorin, metros, nombre_de_zona
from .tuberias import (EPSG, FORMULA, MADRID, cifras, claves, codigo_de, crs, datum_abierto, datums, de_madrid,
                       geografico_de, lejanias, nombre_de_crs, portables, zonas)

# Where the project keeps what Velorin set, to take exactly that back.
CLAVE = "velorin"
ENTRADA = "operaciones"
ELECCION = "eleccion"
# The CRSs it could not reach, so that a layer added later does not try
# them again.
INALCANZABLES = "inalcanzables"


def destinos(proyecto):
    """The CRSs the project takes EPSG:4903 and EPSG:2062 to: its own and its
    layers', by their codes (a CRS without one by its WKT), but those on the
    Madrid datum itself, which QGIS's own conversion reaches."""
    codigos = []
    for c in [proyecto.crs()] + [capa.crs() for capa in proyecto.mapLayers().values()]:
        if not c.isValid() or de_madrid(c):
            continue
        codigo = codigo_de(c)
        if codigo not in codigos:
            codigos.append(codigo)
    return codigos


def metodo_descrito(metodo, zona):
    """«the datum shift formula», «EPSG's polynomial 1027 (north-east)»."""
    return mensajes.metodo_descrito(FORMULA if metodo == FORMULA else str(zona), zonas())


def precision_del_metodo(metodo):
    """How far the method lies from EPSG's own, for the details."""
    if metodo == FORMULA:
        distancia = cifras()["formula_frente_a_polinomios"]
        return tr("{} on average and {} at most from EPSG's polynomials").format(metros(distancia["media"]),
                                                                               metros(distancia["maxima"]))
    return tr("only inside its zone")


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
            hechas = portables(metodo, zona, crs(codigo), datum)
        except ErrorDeVelorin:
            inalcanzables.append(codigo)  # QGIS cannot reach it from ED50: it keeps QGIS's own
            continue
        for origen, t, nombre in hechas:
            if not contexto.addCoordinateOperation(crs(origen), crs(codigo), t, False):
                raise ErrorDeVelorin(tr("QGIS does not take Velorin's transformation to {}").format(
                    nombre_de_crs(crs(codigo))))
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
        nombre = nombre_de_crs(crs(c))
        if nombre not in [v for v, _ in vistas]:
            vistas.append((nombre, n))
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


# The message bar shows one line of it; the rest goes to its Details and
# to the log panel.
LARGO_DEL_MENSAJE = 160


def dicho(metodo, zona, puestas):
    """(line, details): what the message bar says once the transformation is
    set, in one line of at most LARGO_DEL_MENSAJE characters, the method, the
    project's CRS and the accuracy of the operation it takes after ED50;
    and the rest: each CRS with its operation, and how far the algorithms
    may lie from what the map draws."""
    primero, operacion = puestas[0]
    if len(puestas) == 1:
        destino = primero
    elif len(puestas) == 2:
        destino = tr("{} and 1 more CRS").format(primero)
    else:
        destino = tr("{} and {} more CRSs").format(primero, len(puestas) - 1)
    metodo_ = metodo_descrito(metodo, zona)
    formas = [tr("EPSG:4903 to {} by {}, then {}.").format(destino, metodo_, operacion),
              tr("EPSG:4903 to {} by {}, then {}.").format(destino, metodo_, operacion.split(" (EPSG:")[0]),
              tr("EPSG:4903 to {} by {}.").format(destino, metodo_)] if operacion else \
        [tr("EPSG:4903 to {} by {} ({}).").format(destino, metodo_, precision_del_metodo(metodo)),
         tr("EPSG:4903 to {} by {}.").format(destino, metodo_)]
    linea = next((f for f in formas if len(f) <= LARGO_DEL_MENSAJE), formas[-1][:LARGO_DEL_MENSAJE - 1] + "…")
    lineas = [tr("From EPSG:4903, and from EPSG:2062, by {} ({}):").format(metodo_, precision_del_metodo(metodo))]
    for c, n in puestas:
        lineas.append("  " + (tr("{}: from ED50 through {}").format(c, n) if n else tr("{}: ED50 itself").format(c)))
    if any(n for _, n in puestas):
        lineas += ["", diferencia_de_la_rejilla()]
    return linea, "\n".join(lineas)


def diferencia_de_la_rejilla():
    """What the project keeps, and how far Velorin's algorithms, by the IGN's
    grid, may lie from what the map draws."""
    lejos = lejanias()
    return tr("The project keeps one transformation for every point, through EPSG's Helmert step, so that it "
              "opens the same on any machine, with Velorin or without it. Velorin's algorithms, the cursor and "
              "Go to take each point through the operation of its own area instead, the IGN's grid where it "
              "reaches: up to {} from what the map draws on the mainland, {} in the north-west and {} in the "
              "Balearic Islands.").format(metros(lejos["peninsula"]), metros(lejos["noroeste"]),
                                          metros(lejos["baleares"]))


def por_que_el_datum(suyo):
    """Why the datum can be chosen, or not, for a project in that CRS (a
    QgsCoordinateReferenceSystem): the combo's tooltip."""
    if not suyo.isValid():
        return tr("The project has no CRS.")
    nombre = nombre_de_crs(suyo)
    if de_madrid(suyo):
        return tr("The project's CRS, {}, is on the Madrid datum itself: no datum is crossed.").format(nombre)
    if not datum_abierto(suyo):
        geografico = geografico_de(suyo)
        datum = next((n for n, c in datums().items() if c == geografico), geografico)
        return tr("The project's CRS, {}, is on {}: Velorin reaches it through that datum.").format(nombre, datum)
    return tr("The project's CRS, {}, is on none of {}: choose the datum Velorin goes through before QGIS takes "
              "it on.").format(nombre, ", ".join(datums()))


class DialogoProyecto(QDialog):
    """El método (la fórmula de la ventana, o un polinomio de EPSG por zona) y,
    donde el CRS del proyecto lo deja abierto, el datum por el que se llega."""

    def __init__(self, proyecto, zona_sugerida=None, padre=None):
        super().__init__(padre)
        self.setWindowTitle(tr("Use Velorin in this project"))
        forma = QFormLayout(self)
        self.metodo = QComboBox()
        self.metodos = [(FORMULA, None)]
        self.metodo.addItem(tr("Datum shift formula"))
        for z in zonas():
            self.metodos.append((EPSG, z["codigo"]))
            self.metodo.addItem(tr("EPSG's polynomial {} ({})").format(z["codigo"], nombre_de_zona(z)))
            if zona_sugerida is not None and str(z["codigo"]) == str(zona_sugerida):
                self.metodo.setCurrentIndex(len(self.metodos) - 1)
        forma.addRow(tr("Method:"), self.metodo)
        self.datum = QComboBox()
        for nombre in datums():
            self.datum.addItem(nombre)
        suyo = proyecto.crs()
        codigo = nombre_de_crs(suyo) if suyo.isValid() else ""
        self.datum.setEnabled(suyo.isValid() and datum_abierto(suyo))
        # Greyed, it shows the datum the project's CRS is on, if one of them.
        if suyo.isValid() and not self.datum.isEnabled():
            nombres = [n for n, c in datums().items() if c == geografico_de(suyo)]
            if nombres:
                self.datum.setCurrentText(nombres[0])
        # Greyed or not, it says why.
        self.datum.setToolTip(por_que_el_datum(suyo))
        forma.addRow(tr("Through the datum:"), self.datum)
        nota = QLabel(tr("From EPSG:4903 (Madrid 1870, longitudes from Madrid) to the project's CRS ({}) and to "
                         "each layer's.").format(codigo or tr("none")))
        nota.setWordWrap(True)
        forma.addRow(nota)
        botones = QDialogButtonBox(QDialogButtonBox.StandardButton.Ok | QDialogButtonBox.StandardButton.Cancel)
        botones.accepted.connect(self.accept)
        botones.rejected.connect(self.reject)
        forma.addRow(botones)

    def eleccion(self):
        metodo, zona = self.metodos[self.metodo.currentIndex()]
        return metodo, zona, self.datum.currentText() if self.datum.isEnabled() else None
