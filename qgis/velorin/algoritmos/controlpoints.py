"""velorin:controlpoints: a .points file of QGIS's Georeferencer in Madrid
coordinates (or EPSG:2062's metres) to the same points in another CRS, each
point where velorin-lote's rows put it, its pixel kept."""

from qgis.core import QgsProcessingParameterEnum, QgsProcessingParameterFile, QgsProcessingParameterFileDestination

from .. import compat, puntos
from ..idioma import tr
from ..tuberias import Llevar
from .base import Algoritmo, crs_de_coordenadas, crs_del_fichero, opciones_de_coordenadas


class PuntosDeControl(Algoritmo):
    COORDINATES = "COORDINATES"

    def name(self):
        return "controlpoints"

    def displayName(self):  # noqa: N802
        return tr("Take Madrid control points to another CRS")

    def shortHelpString(self):  # noqa: N802
        return tr(
            "Takes a .points file of QGIS's Georeferencer whose map coordinates are longitudes from Madrid and "
            "latitudes (EPSG:4903), or metres of the Madrid datum's Lambert grid (EPSG:2062), and writes the "
            "same points, with the same pixels, in the target CRS, to georeference the sheet straight in "
            "ETRS89 / UTM.\n\n"
            "Each point goes by its own, as velorin-lote's rows take it: the formula or the polynomial of its "
            "zone to ED50, and from there to ETRS89 or WGS 84 by the transformation of the point's area, the "
            "IGN's grid (0.2 m) where it reaches. A point outside EPSG's zones, with their polynomials, is an "
            "error.")

    def initAlgorithm(self, config=None):  # noqa: N802
        self.addParameter(QgsProcessingParameterFile(self.INPUT, tr("Control points in EPSG:4903 or EPSG:2062"),
                                                     extension="points"))
        self.addParameter(QgsProcessingParameterEnum(self.COORDINATES, tr("Their coordinates, where the file does "
                                                                       "not name its CRS"),
                                                     opciones_de_coordenadas(), defaultValue=0))
        self.parametros_comunes()
        self.addParameter(QgsProcessingParameterFileDestination(
            self.OUTPUT, tr("Control points in the target CRS"), fileFilter=tr("Control points (*.points)")))

    def procesar(self, parameters, context, feedback):
        leidos, crs_wkt = puntos.leer(self.parameterAsFile(parameters, self.INPUT, context))
        origen = crs_del_fichero(crs_wkt) or crs_de_coordenadas(self.parameterAsEnum(parameters, self.COORDINATES,
                                                                                    context))
        metodo, destino = self.metodo_y_destino(parameters, context)
        llevar = Llevar(metodo, destino, context.transformContext(), origen=origen)
        llevados = []
        for i, p in enumerate(leidos):
            if feedback.isCanceled():
                return {}
            feedback.setProgress(100 * i / len(leidos))
            q = llevar(p.x, p.y)
            feedback.pushInfo("{:.9f}, {:.9f} → {!r}, {!r}".format(p.x, p.y, q.x(), q.y()))
            llevados.append(puntos.Punto(q.x(), q.y(), p.columna, p.fila, p.activo, p.resto, p.pixel))
        salida = self.parameterAsFileOutput(parameters, self.OUTPUT, context)
        puntos.escribir(salida, llevados, destino.toWkt(compat.WKT_PREFERIDO))
        return {self.OUTPUT: salida}
