"""velorin:controlpoints: a .points file of QGIS's Georeferencer in Madrid
coordinates (or EPSG:2062's metres) to the same points in another CRS, each
point where velorin-lote's rows put it, its pixel kept."""

from qgis.core import QgsProcessingParameterEnum, QgsProcessingParameterFile, QgsProcessingParameterFileDestination

from .. import compat, mensajes, puntos
from ..idioma import tr
from ..mensajes import Rechazo
from ..salidas import Provisional
from ..tuberias import Llevar
from .base import Algoritmo, Cancelado, crs_de_coordenadas, crs_del_fichero, opciones_de_coordenadas, rechazado


class PuntosDeControl(Algoritmo):
    COORDINATES = "COORDINATES"

    def name(self):
        return "controlpoints"

    def displayName(self):  # noqa: N802
        return tr("Take Madrid control points to another CRS")

    def initAlgorithm(self, config=None):  # noqa: N802
        self.addParameter(QgsProcessingParameterFile(self.INPUT, tr("Control points (.points)"), extension="points"))
        self.addParameter(QgsProcessingParameterEnum(self.COORDINATES, tr("Coordinates, if the file names no CRS"),
                                                     opciones_de_coordenadas(), defaultValue=0))
        self.parametros_comunes()
        self.addParameter(QgsProcessingParameterFileDestination(
            self.OUTPUT, tr("Control points in the target CRS"), fileFilter=tr("Control points (*.points)")))

    def procesar(self, parameters, context, feedback):
        fichero = self.parameterAsFile(parameters, self.INPUT, context)
        leidos, crs_wkt = puntos.leer(fichero)
        origen = crs_del_fichero(crs_wkt) or crs_de_coordenadas(self.parameterAsEnum(parameters, self.COORDINATES,
                                                                                    context))
        metodo, destino = self.metodo_y_destino(parameters, context)
        llevar = Llevar(metodo, destino, context.transformContext(), origen=origen)
        llevar.comprobar()
        # Every point taken before the file is written, and the file put in
        # its place only once whole.
        llevados = []
        for i, p in enumerate(leidos):
            if feedback.isCanceled():
                raise Cancelado(mensajes.cancelado_tras_puntos(i, len(leidos)))
            feedback.setProgress(100 * i / len(leidos))
            try:
                q = llevar(p.x, p.y)
            except Rechazo as e:
                raise rechazado(llevar, mensajes.en_la_linea(fichero, p.linea), p.textos[0], p.textos[1], e) \
                    from None
            feedback.pushInfo(mensajes.punto_llevado(mensajes.en_la_linea(fichero, p.linea), p.textos[0], p.textos[1],
                                                     q.x(), q.y(), not destino.isGeographic()))
            llevados.append(puntos.Punto(q.x(), q.y(), p.columna, p.fila, p.activo, p.resto, p.pixel))
        salida = self.parameterAsFileOutput(parameters, self.OUTPUT, context)
        provisional = Provisional(salida)
        try:
            puntos.escribir(provisional.ruta, llevados, destino.toWkt(compat.WKT_PREFERIDO))
            provisional.poner()
        except BaseException:
            provisional.quitar()
            raise
        return {self.OUTPUT: salida}
