"""What Velorin's algorithms share: the method and the target CRS, the
output, and errors that are Processing's and leave the output unwritten;
the control points' coordinates, which two of them take."""

import os

from qgis.core import (
    QgsCoordinateReferenceSystem,
    QgsCsException,
    QgsFeatureSink,
    QgsProcessingAlgorithm,
    QgsProcessingException,
    QgsProcessingParameterCrs,
    QgsProcessingParameterEnum,
)
from qgis.PyQt.QtGui import QIcon

from ..idioma import tr
from ..mensajes import ErrorDeVelorin
from ..tuberias import EPSG, FORMULA, MADRID, lambert

# The plugin's own folder, where its icon is.
CARPETA = os.path.dirname(os.path.dirname(__file__))
METODOS = (FORMULA, EPSG)
# How often a long loop reports its progress and looks for a cancel.
CADA = 1000


def opciones_de_metodo():
    return [tr("The formula of Velorin's window"),
            tr("EPSG's official polynomials (1027 and 1028), each point by its zone")]


class Algoritmo(QgsProcessingAlgorithm):
    """Lo que comparten: el método, el CRS de destino y los errores, que son
    de Processing y dejan sin escribir la salida.  Cada algoritmo da
    procesar(), su processAlgorithm()."""

    # The parameters every algorithm has, by QGIS's own names.
    INPUT = "INPUT"
    METHOD = "METHOD"
    TARGET_CRS = "TARGET_CRS"
    OUTPUT = "OUTPUT"

    def createInstance(self):  # noqa: N802 - QGIS's own names from here on
        return type(self)()

    def group(self):
        return ""

    def groupId(self):
        return ""

    def icon(self):
        return QIcon(os.path.join(CARPETA, "icono.png"))

    def metodo_y_destino(self, parameters, context):
        metodo = METODOS[self.parameterAsEnum(parameters, self.METHOD, context)]
        destino = self.parameterAsCrs(parameters, self.TARGET_CRS, context)
        if not destino.isValid():
            raise QgsProcessingException(
                tr("No target CRS: the project has no CRS, and no other was given."))
        if destino.authid() == MADRID:
            raise QgsProcessingException(tr("The target is EPSG:4903 itself: there is nothing to convert."))
        return metodo, destino

    def parametros_comunes(self):
        self.addParameter(QgsProcessingParameterEnum(self.METHOD, tr("Method"), opciones_de_metodo(), defaultValue=0))
        self.addParameter(QgsProcessingParameterCrs(self.TARGET_CRS, tr("Target CRS"), defaultValue="ProjectCrs"))

    def sumidero(self, parameters, context, campos, tipo, destino):
        sink, salida = self.parameterAsSink(parameters, self.OUTPUT, context, campos, tipo, destino)
        if sink is None:
            raise QgsProcessingException(self.invalidSinkError(parameters, self.OUTPUT))
        return sink, salida

    def processAlgorithm(self, parameters, context, feedback):  # noqa: N802
        try:
            return self.procesar(parameters, context, feedback)
        except ErrorDeVelorin as e:
            raise QgsProcessingException(str(e)) from None
        except QgsCsException as e:
            raise QgsProcessingException(tr("QGIS could not transform a point: {}").format(str(e))) from None


def escribir(sink, f):
    escribir_todos(sink, [f])


def escribir_todos(sink, elementos):
    if not sink.addFeatures(elementos, QgsFeatureSink.Flag.FastInsert):
        raise QgsProcessingException(tr("The output cannot be written: {}").format(sink.lastError()))


# The control points' coordinates, in a sheet's degrees or in its Lambert
# grid's metres, as a .points file names them or as the user says.
def crs_del_fichero(crs_wkt):
    """The CRS a .points file names for its map coordinates, EPSG:4903 or
    EPSG:2062; None where it names none."""
    if not crs_wkt:
        return None
    suyo = QgsCoordinateReferenceSystem.fromWkt(crs_wkt)
    if not suyo.isValid() or not suyo.authid():
        return None
    if suyo.authid() not in (MADRID, lambert()["crs"]):
        raise QgsProcessingException(
            tr("The file's map coordinates are in {}, neither in EPSG:4903 nor in EPSG:2062.").format(suyo.authid()))
    return suyo.authid()


def comprobar_crs_del_fichero(crs_wkt, esperado):
    suyo = crs_del_fichero(crs_wkt)
    if suyo is not None and suyo != esperado:
        raise QgsProcessingException(
            tr("The file's map coordinates are in {}, and the control points' coordinates were given as {}.")
            .format(suyo, esperado))


def opciones_de_coordenadas():
    return [tr("Longitude from Madrid and latitude, in degrees (EPSG:4903)"),
            tr("Metres of the Madrid datum's Lambert grid, easting and northing (EPSG:2062)")]


def crs_de_coordenadas(indice):
    return (MADRID, lambert()["crs"])[indice]
