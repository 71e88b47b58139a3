"""velorin:graticule: the Madrid graticule, or the Lambert kilometric grid
of EPSG:2062, over an extent, as lines in any CRS, each vertex where
velorin-lote's rows put it, each line labelled as an old sheet labels it."""

import math

from qgis.core import (
    QgsFeature,
    QgsFields,
    QgsGeometry,
    QgsPointXY,
    QgsProcessingException,
    QgsProcessingParameterEnum,
    QgsProcessingParameterExtent,
    QgsProcessingParameterFeatureSink,
    QgsProcessingParameterNumber,
)

from .. import compat, sexagesimal
from ..idioma import tr
from ..tuberias import MADRID, Llevar, crs, lambert
from .base import Algoritmo, escribir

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

    def shortHelpString(self):  # noqa: N802
        return tr(
            "Draws the Madrid graticule over an extent: meridians every N minutes of longitude counted from "
            "Madrid and parallels every N minutes of latitude, as lines in the target CRS, each with the label "
            "an old sheet gives it («0° 20′ W», «40° 30′ N»). It serves to check a georeferenced sheet against "
            "its own graticule.\n\n"
            "Or the kilometric grid of the Madrid datum's Lambert projection (EPSG:2062), every N kilometres, "
            "each line labelled in kilometres («600 km»).\n\n"
            "Each vertex goes by its own, as the control points do; the lines have a vertex every tenth of "
            "the interval, to follow their curve in the target.")

    def initAlgorithm(self, config=None):  # noqa: N802
        self.addParameter(QgsProcessingParameterExtent(self.EXTENT, tr("Extent")))
        self.addParameter(QgsProcessingParameterEnum(
            self.GRID, tr("Grid"), [tr("The Madrid graticule, in minutes"),
                                    tr("The Lambert kilometric grid (EPSG:2062), in kilometres")], defaultValue=0))
        self.addParameter(QgsProcessingParameterNumber(self.INTERVAL, tr("Interval, in minutes or kilometres"),
                                                       compat.NUMERO_REAL, defaultValue=10, minValue=0.1))
        self.parametros_comunes()
        self.addParameter(QgsProcessingParameterFeatureSink(self.OUTPUT, tr("Graticule"), compat.FUENTE_LINEAS))

    def procesar(self, parameters, context, feedback):
        metodo, destino = self.metodo_y_destino(parameters, context)
        lambert_ = self.parameterAsEnum(parameters, self.GRID, context) == 1
        origen = lambert()["crs"] if lambert_ else MADRID
        extension = self.parameterAsExtent(parameters, self.EXTENT, context, crs(origen))
        intervalo = self.parameterAsDouble(parameters, self.INTERVAL, context)
        if extension.isEmpty():
            raise QgsProcessingException(tr("The extent is empty."))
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
        hechas = []
        for i, (tipo, valor, texto, vertices) in enumerate(lineas):
            if feedback.isCanceled():
                return {}
            feedback.setProgress(90 * i / max(len(lineas), 1))
            hechas.append((tipo, valor, texto, llevar.geometria(QgsGeometry.fromPolylineXY(vertices))))
        sink, salida = self.sumidero(parameters, context, campos, compat.LINEA, destino)
        for tipo, valor, texto, geometria in hechas:
            f = QgsFeature(campos)
            f.setAttributes([tipo, valor, texto])
            f.setGeometry(geometria)
            escribir(sink, f)
        feedback.pushInfo(tr("{} lines one way and {} the other.").format(len(verticales), len(horizontales)))
        return {self.OUTPUT: salida}


def kilometros(metros):
    """«600 km», a line of the Lambert grid as a sheet labels it."""
    return tr("{} km").format("{:g}".format(metros / 1000))


def etiqueta(grados, meridiano):
    """«0° 20′ O» for a meridian (counted from Madrid), «40° 30′ N» for a
    parallel; Madrid's own, «0° (Madrid)»."""
    texto = sexagesimal.etiqueta(grados)
    if not meridiano:
        return texto + " " + tr("N")
    if sexagesimal.centesimas(grados) == 0:
        return tr("0° (Madrid)")
    return texto + " " + (tr("E") if grados > 0 else tr("W"))
