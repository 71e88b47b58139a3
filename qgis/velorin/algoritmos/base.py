"""What Velorin's algorithms share: the method and the target CRS, the
output, errors that are Processing's and leave no output behind, a cancel
said as one; the control points' coordinates, which two of them take, and
the point a run refuses named as the user gave it."""

import math
import os

from qgis.core import (
    QgsCoordinateReferenceSystem,
    QgsCsException,
    QgsProcessingAlgorithm,
    QgsProcessingException,
    QgsProcessingLayerPostProcessorInterface,
    QgsProcessingParameterCrs,
    QgsProcessingParameterEnum,
    QgsVectorLayer,
)
from qgis.PyQt import sip
from qgis.PyQt.QtGui import QIcon

from .. import ayuda, compat, mensajes
from ..idioma import tr
from ..mensajes import ErrorDeVelorin, Rechazo
from ..tuberias import EPSG, FORMULA, MADRID, claves, lambert, nombre_de_crs, zonas

# The plugin's own folder, where its icon is.
CARPETA = os.path.dirname(os.path.dirname(__file__))
METODOS = (FORMULA, EPSG)
# How often a long loop reports its progress and looks for a cancel.
CADA = 1000


def opciones_de_metodo():
    # Short, to fit the dialog: the help says what each is.
    return [tr("Datum shift formula"), tr("EPSG's polynomials, by zone")]


class Cancelado(Exception):
    """The user cancelled: what was written is gone, and the message says how
    far the run had got."""


class Algoritmo(QgsProcessingAlgorithm):
    """Lo que comparten: el método, el CRS de destino y los errores, que son
    de Processing y no dejan salida.  Cada algoritmo da procesar(), su
    processAlgorithm()."""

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

    def fuente_de_madrid(self, parameters, context, rechazo):
        """The input layer, in EPSG:4903 or EPSG:2062; any other refused with
        `rechazo(its CRS)`, which says what to do."""
        fuente = self.parameterAsSource(parameters, self.INPUT, context)
        if fuente is None:
            raise QgsProcessingException(self.invalidSourceError(parameters, self.INPUT))
        if fuente.sourceCrs().authid() not in (MADRID, lambert()):
            raise QgsProcessingException(rechazo(fuente.sourceCrs()))
        return fuente

    def metodo_y_destino(self, parameters, context):
        metodo = METODOS[self.parameterAsEnum(parameters, self.METHOD, context)]
        destino = self.parameterAsCrs(parameters, self.TARGET_CRS, context)
        if not destino.isValid():
            raise QgsProcessingException(
                tr("No target CRS: the project has none. Choose a target CRS, or give the project one (Project ▸ "
                   "Properties ▸ CRS)."))
        if destino.authid() == MADRID:
            raise QgsProcessingException(
                tr("The target is EPSG:4903 itself, where the points already are: choose another target CRS."))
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

    def processAlgorithm(self, parameters, context, feedback):  # noqa: N802
        # A failed run returns nothing, as QGIS expects of it: Processing then
        # loads no output, and says it failed, with the reason.
        try:
            return self.procesar(parameters, context, feedback)
        except Cancelado as e:
            raise QgsProcessingException(str(e)) from None
        except ErrorDeVelorin as e:
            raise QgsProcessingException(str(e)) from None
        except QgsCsException as e:
            raise QgsProcessingException(tr("QGIS could not transform a point: {}").format(str(e))) from None


# The plugin's package, as QGIS imported it (its folder's name).
PAQUETE = __name__.rsplit(".", 2)[0]


def sin_ceros(decimales):
    """A number parameter's metadata: shown as it is written, to that many
    decimals at most, by a widget of the plugin's own (controles.py), found
    by its path wherever the plugin's folder is."""
    return {"widget_wrapper": {"class": PAQUETE + ".controles.NumeroSinCeros", "decimales": decimales}}


class Estilo(QgsProcessingLayerPostProcessorInterface):
    """An output styled as it loads, from a dialog or by runAndLoadResults:
    `estilizar(layer)` run on it.  The run's context takes it and deletes it
    with itself, but nothing in Python holds it meanwhile: without a
    reference of the plugin's own, its Python half would be gone before the
    layer loads; and one a run, as a context deletes its own."""

    _vivos = []

    def __init__(self, estilizar):
        super().__init__()
        self.estilizar = estilizar

    def postProcessLayer(self, layer, context, feedback):  # noqa: N802 - QGIS's own name
        if isinstance(layer, QgsVectorLayer):
            self.estilizar(layer)

    @classmethod
    def al_cargar(cls, context, salida, estilizar):
        """Each layer of that output the run will load, styled so."""
        # layersToLoadOnCompletion() gives copies; the details themselves are
        # had by each layer's id.
        for capa, detalles in context.layersToLoadOnCompletion().items():
            if detalles.outputName == salida:
                cls._vivos = [e for e in cls._vivos if not sip.isdeleted(e)] + [cls(estilizar)]
                context.layerToLoadOnCompletionDetails(capa).setPostProcessor(cls._vivos[-1])


def decir_el_camino(feedback, camino, clave, todo, tuberia):
    """The log's one line for a whole layer or sheet that goes by one choice:
    the method and the operation after ED50, with its accuracy; the
    pipeline itself, with the grid's path, to the debug log only."""
    metodo = clave.split("/")[0]
    if metodo not in claves(FORMULA) + claves(EPSG):
        feedback.pushInfo(mensajes.en_el_datum_de_madrid(todo))
    else:
        feedback.pushInfo(mensajes.por_un_camino(todo, mensajes.metodo_descrito(metodo, zonas()),
                                                 camino.nombre(clave)))
    if tuberia:
        feedback.pushDebugInfo(tuberia)


def mirar(feedback, hechos=None, total=None, parte=None):
    """A cancel, if the user asked for one, said with how far the run got: how
    many features, or what share of a sheet."""
    if not feedback.isCanceled():
        return
    if hechos is not None:
        raise Cancelado(mensajes.cancelado_tras_elementos(hechos, total))
    if parte is not None:
        raise Cancelado(mensajes.cancelado_tras_parte_de_la_hoja(parte))
    raise Cancelado(mensajes.cancelado_antes())


def rechazado(camino, donde, x, y, rechazo, al_reves=True):
    """The error for a point the rows refuse: where it is, as the user gave it,
    why, and whether its two numbers the other way round would be taken."""
    numeros = [x, y]
    try:
        valores = [float(v) for v in numeros]
    except ValueError:
        valores = None
    cambiado = al_reves and valores is not None and camino.toma(valores[1], valores[0])
    return ErrorDeVelorin(mensajes.punto_rechazado(donde, x, y, rechazo, cambiado))


def comprobar_puntos(camino, puntos):
    """Every control point inside what the road takes, before anything else:
    [(where, x text, y text, x, y)]; one outside, an error naming it."""
    for donde, tx, ty, x, y in puntos:
        try:
            camino.clave(x, y)
        except Rechazo as e:
            raise rechazado(camino, donde, tx, ty, e) from None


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
    if suyo.authid() not in (MADRID, lambert()):
        raise QgsProcessingException(
            tr("The file's map coordinates are in {}, not in Madrid coordinates (EPSG:4903 or EPSG:2062): QGIS's own "
               "Georeferencer takes them as they are.").format(nombre_de_crs(suyo)))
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
    return (MADRID, lambert())[indice]


def filas_de_la_tabla(valores, columnas=4):
    """A table's values, as Processing hands them (row after row, a blank
    cell None, an empty text, or NULL), cut into its rows: [(row number,
    [texts])], each row whole; an empty row left out, one partly filled an
    error naming it, so that no value moves to another row."""
    filas = []
    for i in range(0, len(valores), columnas):
        celdas = valores[i:i + columnas]
        textos = ["" if _vacia(v) else str(v).strip() for v in celdas]
        textos += [""] * (columnas - len(textos))
        n = i // columnas + 1
        if not any(textos):
            continue
        if not all(textos):
            raise ErrorDeVelorin(mensajes.fila_a_medias(n))
        for t in textos:
            try:
                bien = math.isfinite(float(t))
            except ValueError:
                bien = False
            if not bien:
                raise ErrorDeVelorin(mensajes.fila_no_numerica(n, t))
        filas.append((n, textos))
    return filas


def _vacia(v):
    if v is None:
        return True
    if isinstance(v, str):
        return not v.strip()
    # QVariant's NULL, as QGIS hands an empty table.
    return not isinstance(v, (int, float)) and (str(v) in ("", "NULL") or getattr(v, "isNull", lambda: False)())
