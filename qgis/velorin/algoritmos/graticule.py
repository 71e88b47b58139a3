"""velorin:graticule: the Madrid graticule, or the Lambert kilometric grid
of EPSG:2062, over an extent, as lines in any CRS, each vertex where
velorin-lote's rows put it, each line labelled as an old sheet labels it."""

import math

from qgis.core import (
    QgsFeature,
    QgsFields,
    QgsGeometry,
    QgsLineSymbol,
    QgsPalLayerSettings,
    QgsPointXY,
    QgsProcessingException,
    QgsProcessingParameterEnum,
    QgsProcessingParameterExtent,
    QgsProcessingParameterFeatureSink,
    QgsProcessingParameterNumber,
    QgsRuleBasedLabeling,
    QgsSingleSymbolRenderer,
    QgsTextBufferSettings,
    QgsTextFormat,
)
from qgis.PyQt.QtGui import QColor

from .. import compat, mensajes, sexagesimal
from ..idioma import tr
from ..mensajes import Rechazo, cifra, separador
from ..salidas import Sumidero
from ..tuberias import MADRID, Llevar, crs, lambert
from .base import Algoritmo, Estilo, mirar, rechazado, sin_ceros

# The output's fields and the kinds of line, in English in every language,
# as QGIS's own outputs name theirs: a layer's fields are data, not text for
# the user.
TIPO = "kind"
GRADOS = "degrees"
METROS = "metres"
ETIQUETA = "label"
MERIDIANO = "meridian"
PARALELO = "parallel"


class Cuadricula(Algoritmo):
    EXTENT = "EXTENT"
    GRID = "GRID"
    INTERVAL = "INTERVAL"

    def name(self):
        return "graticule"

    def displayName(self):  # noqa: N802
        return tr("Madrid graticule")

    def initAlgorithm(self, config=None):  # noqa: N802
        self.addParameter(QgsProcessingParameterExtent(self.EXTENT, tr("Extent")))
        self.addParameter(QgsProcessingParameterEnum(
            self.GRID, tr("Grid"), [tr("Madrid graticule, in minutes"), tr("Lambert grid (EPSG:2062), in km")],
            defaultValue=0))
        intervalo = QgsProcessingParameterNumber(self.INTERVAL, tr("Interval, in minutes or km"), compat.NUMERO_REAL,
                                                 defaultValue=10, minValue=0.1)
        # «10», not «10.000000».
        intervalo.setMetadata(sin_ceros(3))
        self.addParameter(intervalo)
        self.parametros_comunes()
        self.addParameter(QgsProcessingParameterFeatureSink(self.OUTPUT, tr("Graticule"), compat.FUENTE_LINEAS))

    def postProcessAlgorithm(self, context, feedback):  # noqa: N802 - QGIS's own name
        # Loaded from a dialog or by runAndLoadResults, it comes drawn as a
        # sheet's graticule is, labels and all.
        Estilo.al_cargar(context, self.OUTPUT, estilizar)
        return {}

    def procesar(self, parameters, context, feedback):
        metodo, destino = self.metodo_y_destino(parameters, context)
        lambert_ = self.parameterAsEnum(parameters, self.GRID, context) == 1
        origen = lambert() if lambert_ else MADRID
        extension = self.parameterAsExtent(parameters, self.EXTENT, context, crs(origen))
        intervalo = self.parameterAsDouble(parameters, self.INTERVAL, context)
        if extension.isEmpty():
            raise QgsProcessingException(tr("The extent is empty: choose one, or draw it on the map."))
        # A graticule's lines in degrees, a minute at a time; the grid's in
        # metres, a kilometre.
        unidad = 1000 if lambert_ else 1 / 60

        # The lines at whole multiples of the interval.
        def multiplos(desde, hasta):
            primero = math.ceil(desde / unidad / intervalo - 1e-9)
            ultimo = math.floor(hasta / unidad / intervalo + 1e-9)
            if ultimo - primero > 5000:
                raise QgsProcessingException(tr("Too many lines: ask for a larger interval."))
            return [k * intervalo * unidad for k in range(primero, ultimo + 1)]

        verticales = multiplos(extension.xMinimum(), extension.xMaximum())
        horizontales = multiplos(extension.yMinimum(), extension.yMaximum())
        llevar = Llevar(metodo, destino, context.transformContext(), origen=origen)
        paso = intervalo * unidad / 10

        def tramo(desde, hasta):
            n = max(1, math.ceil((hasta - desde) / paso))
            return [desde + (hasta - desde) * i / n for i in range(n + 1)]

        lineas = []
        for x in verticales:
            vertices = [QgsPointXY(x, y) for y in tramo(extension.yMinimum(), extension.yMaximum())]
            lineas.append(("x" if lambert_ else MERIDIANO, x, kilometros(x) if lambert_ else etiqueta(x, True),
                           vertices))
        for y in horizontales:
            vertices = [QgsPointXY(x, y) for x in tramo(extension.xMinimum(), extension.xMaximum())]
            lineas.append(("y" if lambert_ else PARALELO, y, kilometros(y) if lambert_ else etiqueta(y, False),
                           vertices))
        campos = QgsFields()
        for c in (compat.campo(TIPO), compat.campo(METROS if lambert_ else GRADOS, real=True),
                  compat.campo(ETIQUETA)):
            campos.append(c)
        # Every line is taken before anything is written: one that cannot be
        # leaves nothing behind.
        llevar.comprobar()
        hechas = []
        for i, (tipo, valor, texto, vertices) in enumerate(lineas):
            mirar(feedback)
            feedback.setProgress(90 * i / max(len(lineas), 1))
            try:
                hechas.append((tipo, valor, texto, llevar.geometria(QgsGeometry.fromPolylineXY(vertices))))
            except Rechazo as e:
                x, y = e.punto
                raise rechazado(llevar, mensajes.en_la_linea_de_la_cuadricula(texto), x, y, e, False) from None
        salida = Sumidero(self, parameters, context, self.OUTPUT, campos, compat.LINEA, destino)
        try:
            elementos = []
            for tipo, valor, texto, geometria in hechas:
                f = QgsFeature(campos)
                f.setAttributes([tipo, valor, texto])
                f.setGeometry(geometria)
                elementos.append(f)
            mirar(feedback, 0, len(hechas))
            salida.escribir(elementos)
            salida.cerrar()
        except BaseException:
            salida.quitar(feedback)
            raise
        feedback.pushInfo(mensajes.lineas_de_la_cuadricula(len(verticales), len(horizontales), lambert_))
        return {self.OUTPUT: salida.destino}


def kilometros(metros):
    """«600 km», a line of the Lambert grid as a sheet labels it."""
    return tr("{} km").format(cifra(metros / 1000))


def etiqueta(grados, meridiano):
    """«0° 20′ O» for a meridian (counted from Madrid), «40° 30′ N» for a
    parallel; Madrid's own, «0° (Madrid)»."""
    texto = sexagesimal.etiqueta(grados, separador())
    if not meridiano:
        return texto + " " + tr("N")
    if sexagesimal.centesimas(grados) == 0:
        return tr("0° (Madrid)")
    return texto + " " + (tr("E") if grados > 0 else tr("W"))


# How it is drawn: thin lines in the colour of a sheet's graticule, and each
# line's label along it near both edges of the map, as an old sheet labels
# its edges.
COLOR = "#8a3324"
# Where along the part of a line the map shows, from its start.
CERCA_DE_LOS_BORDES = (0.04, 0.96)


def estilizar(capa):
    simbolo = QgsLineSymbol.createSimple({"line_color": COLOR, "line_width": "0.26", "line_width_unit": "MM"})
    capa.setRenderer(QgsSingleSymbolRenderer(simbolo))
    formato = QgsTextFormat()
    formato.setSize(8)
    formato.setSizeUnit(compat.PUNTOS)
    formato.setColor(QColor(COLOR))
    halo = QgsTextBufferSettings()
    halo.setEnabled(True)
    halo.setSize(0.8)
    halo.setColor(QColor("white"))
    formato.setBuffer(halo)
    raiz = QgsRuleBasedLabeling.Rule(None)
    for donde in CERCA_DE_LOS_BORDES:
        ajustes = QgsPalLayerSettings()
        ajustes.fieldName = ETIQUETA
        ajustes.placement = compat.ETIQUETA_SOBRE_LINEA
        ajustes.dist = 0.4
        linea = ajustes.lineSettings()
        linea.setPlacementFlags(compat.JUNTO_A_LA_LINEA)
        linea.setLineAnchorPercent(donde)
        linea.setAnchorType(compat.ANCLA_ESTRICTA)
        ajustes.setLineSettings(linea)
        ajustes.setFormat(formato)
        ajustes.enabled = True
        raiz.appendChild(QgsRuleBasedLabeling.Rule(ajustes))
    capa.setLabeling(QgsRuleBasedLabeling(raiz))
    capa.setLabelsEnabled(True)
    capa.triggerRepaint()
