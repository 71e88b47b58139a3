"""velorin:reprojectlayer: a vector layer in Madrid coordinates (EPSG:4903,
or EPSG:2062's metres) to any CRS, each point by the operation velorin-lote's
rows take it by; a layer whose every point takes one pipeline through QGIS's
own reprojection with it."""

from qgis.core import (
    QgsFeatureRequest,
    QgsProcessingException,
    QgsProcessingMultiStepFeedback,
    QgsProcessingParameterFeatureSink,
    QgsProcessingParameterFeatureSource,
    QgsRectangle,
)

from .. import compat, mensajes
from ..idioma import tr
from ..mensajes import ErrorDeVelorin, Rechazo, capa_fuera_de_madrid
from ..salidas import Sumidero, existia_antes, quitar_o_decir
from ..tuberias import Llevar, nombre_de_crs
from .base import CADA, Algoritmo, Cancelado, decir_el_camino, mirar, rechazado


class ReproyectarCapa(Algoritmo):
    def name(self):
        return "reprojectlayer"

    def displayName(self):  # noqa: N802
        return tr("Reproject a Madrid layer")

    def initAlgorithm(self, config=None):  # noqa: N802
        self.addParameter(QgsProcessingParameterFeatureSource(self.INPUT, tr("Input layer (EPSG:4903 or EPSG:2062)"),
                                                              [compat.FUENTE_CUALQUIERA]))
        self.parametros_comunes()
        self.addParameter(QgsProcessingParameterFeatureSink(self.OUTPUT, tr("Reprojected")))

    def procesar(self, parameters, context, feedback):
        fuente = self.fuente_de_madrid(parameters, context,
                                       lambda crs_: capa_fuera_de_madrid(nombre_de_crs(crs_), crs_.isGeographic()))
        origen = fuente.sourceCrs().authid()
        metodo, destino = self.metodo_y_destino(parameters, context)
        llevar = Llevar(metodo, destino, context.transformContext(), origen=origen)
        # Every pipeline the run may take, built and checked before anything
        # is written.
        llevar.comprobar()
        total = fuente.featureCount()

        # The features' own extent, read from them: a provider's is an
        # estimate (PostGIS's), or a stored one that may be stale. Read with
        # it, each feature's choice, as soon as the extent so far is more
        # than one pipeline holds: one the rows refuse then stops the run
        # before anything is written, and the layer is read once less.
        pasos = QgsProcessingMultiStepFeedback(2, feedback)
        extension = QgsRectangle()
        extension.setMinimal()
        leidos = 0
        visto = Visto(llevar)
        cubierto = visto.rectangulo
        claves = None
        for f in fuente.getFeatures(QgsFeatureRequest().setNoAttributes()):
            if leidos % CADA == 0:
                mirar(feedback)
                pasos.setProgress(100 * leidos / max(total, 1))
            leidos += 1
            g = f.geometry()
            if g.isNull():
                continue
            extension.combineExtentWith(g.boundingBox())
            if claves is None:
                if cubierto.contains(extension):
                    continue
                if visto.abarca(extension):
                    cubierto = visto.rectangulo
                    continue
                # Every feature so far lies where `visto.clave` holds.
                claves = Claves(visto.clave)
            if g.isEmpty():
                continue
            try:
                claves[f.id()] = llevar.claves_de_vertices(g)
            except Rechazo as e:
                x, y = e.punto
                raise rechazado(llevar, mensajes.en_el_elemento(f.id()), x, y, e) from None
        pasos.setCurrentStep(1)
        clave = llevar.clave_del_rectangulo(extension) if leidos else None

        # A layer whose every point takes one pipeline, as a sheet's features
        # mostly do: QGIS's own reprojection, at its own speed.
        operacion = llevar.tuberia(clave) if clave is not None else None
        if operacion is not None:
            decir_el_camino(feedback, llevar, clave, "capa", operacion)
            parametros = {"INPUT": parameters[self.INPUT], "TARGET_CRS": destino, "OUTPUT": parameters[self.OUTPUT],
                          "OPERATION": operacion}
            existia = existia_antes(self, parameters, self.OUTPUT, context)
            try:
                resultado = ejecutar("native:reprojectlayer", parametros, context, pasos)
            except QgsProcessingException:
                quitar_o_decir(self.parameterAsOutputLayer(parameters, self.OUTPUT, context) or "", context,
                               existia, feedback)
                raise
            if feedback.isCanceled():
                # QGIS's own leaves what it wrote, and says nothing of it.
                quitar_o_decir(resultado.get("OUTPUT") or "", context, existia, feedback)
                raise Cancelado(mensajes.cancelado_tras_parte_de_la_capa(pasos.progress()))
            return {self.OUTPUT: resultado["OUTPUT"]}

        if clave is None:
            feedback.pushInfo(mensajes.cada_elemento())
        else:
            claves = None
        salida = Sumidero(self, parameters, context, self.OUTPUT, fuente.fields(), fuente.wkbType(), destino)
        hechos = 0
        try:
            # Written a thousand at a time: one call a feature would cost more
            # than its transformation.
            lote = []
            geometria = llevar.geometria
            suya = claves.get if claves is not None else (lambda _: clave)
            for i, f in enumerate(fuente.getFeatures()):
                if i % CADA == 0:
                    salida.escribir(lote)
                    hechos = i
                    lote = []
                    mirar(feedback, hechos, total)
                    pasos.setProgress(100 * i / max(total, 1))
                g = f.geometry()
                if not g.isEmpty():
                    f.setGeometry(geometria(g, suya(f.id())))
                lote.append(f)
            salida.escribir(lote)
            salida.cerrar()
        except Cancelado:
            salida.quitar(feedback)
            raise
        except Exception as e:
            salida.quitar(feedback)
            raise ErrorDeVelorin(mensajes.fallo_tras_elementos(hechos, total, e)) from None
        return {self.OUTPUT: salida.destino}


class Visto:
    """A rectangle of the layer's CRS that one choice holds, and that choice:
    grown, as the features' extent grows past it, to half as much again on
    every side, so that a layer read in any order asks the domains a few
    dozen times."""

    # Where the grown rectangle leaves the choice's domain and the extent
    # itself does not, the extent is asked: at most this many times.
    EXACTAS = 32

    def __init__(self, llevar):
        self.llevar = llevar
        self.rectangulo = QgsRectangle()
        self.rectangulo.setMinimal()
        self.clave = None
        self.exactas = 0

    def abarca(self, extension):
        if self.rectangulo.contains(extension):
            return True
        holgado = QgsRectangle(extension)
        holgado.grow(max(extension.width(), extension.height()) / 2)
        clave = self.llevar.clave_del_rectangulo(holgado)
        if clave is None:
            if self.exactas == self.EXACTAS:
                return False
            self.exactas += 1
            holgado = QgsRectangle(extension)
            clave = self.llevar.clave_del_rectangulo(holgado)
            if clave is None:
                return False
        self.rectangulo, self.clave = holgado, clave
        return True


class Claves(dict):
    """Each feature's choice by its id (None: each vertex by its own); one
    read before any was needed takes the choice every one of those takes."""

    def __init__(self, previa):
        super().__init__()
        self.previa = previa

    def get(self, i):
        return super().get(i, self.previa)


def ejecutar(algoritmo, parametros, context, feedback):
    """Un algoritmo de QGIS dentro de este."""
    try:
        import processing
    except ImportError:
        processing = None
    if processing is not None:
        return processing.run(algoritmo, parametros, context=context, feedback=feedback, is_child_algorithm=True)
    from qgis.core import QgsApplication

    alg = QgsApplication.processingRegistry().createAlgorithmById(algoritmo)
    resultado, bien = alg.run(parametros, context, feedback)
    if not bien:
        raise QgsProcessingException(tr("{} has failed.").format(algoritmo))
    return resultado
