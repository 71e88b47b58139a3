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

from .. import ayuda, compat
from ..idioma import tr
from ..mensajes import ErrorDeVelorin
from ..tuberias import EPSG, FORMULA, MADRID, lambert

# The plugin's own folder, where its icon is.
CARPETA = os.path.dirname(os.path.dirname(__file__))
METODOS = (FORMULA, EPSG)
# How often a long loop reports its progress and looks for a cancel.
CADA = 1000


def opciones_de_metodo():
    # Short, to fit the dialog: the help says what each is.
    return [tr("Datum shift formula"), tr("EPSG's polynomials, by zone")]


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

    def shortHelpString(self):  # noqa: N802
        return ayuda.corta(self.name())

    def helpUrl(self):  # noqa: N802
        return ayuda.direccion(self)

    def metodo_y_destino(self, parameters, context):
        metodo = METODOS[self.parameterAsEnum(parameters, self.METHOD, context)]
        destino = self.parameterAsCrs(parameters, self.TARGET_CRS, context)
        if not destino.isValid():
            raise QgsProcessingException(
                tr("No target CRS: the project has none. Choose a target CRS, or give the project one (Project ▸ "
                   "Properties ▸ CRS)."))
        if destino.authid() == MADRID:
            raise QgsProcessingException(tr("The target is EPSG:4903 itself, where the points already are: choose another target CRS."))
        return metodo, destino

    def parametros_comunes(self, avanzados=()):
        """The method and the target CRS; those of `avanzados` among the
        advanced parameters."""
        metodo = QgsProcessingParameterEnum(self.METHOD, tr("Method"), opciones_de_metodo(), defaultValue=0)
        destino = QgsProcessingParameterCrs(self.TARGET_CRS, tr("Target CRS"), defaultValue="ProjectCrs")
        for p in (metodo, destino):
            if p.name() in avanzados:
                p.setFlags(p.flags() | compat.AVANZADO)
            self.addParameter(p)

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
            tr("The file's map coordinates are in {}, not in Madrid coordinates (EPSG:4903 or EPSG:2062): QGIS's own "
               "Georeferencer takes them as they are.").format(suyo.authid()))
    return suyo.authid()


def comprobar_crs_del_fichero(crs_wkt, esperado):
    suyo = crs_del_fichero(crs_wkt)
    if suyo is not None and suyo != esperado:
        raise QgsProcessingException(
            tr("The file's map coordinates are in {}, and the points' coordinates were given as {}: choose {} for "
               "them (Advanced Parameters).").format(suyo, esperado, suyo))


def opciones_de_coordenadas():
    return [tr("Madrid degrees (EPSG:4903)"), tr("Lambert metres (EPSG:2062)")]


def crs_de_coordenadas(indice):
    return (MADRID, lambert()["crs"])[indice]
