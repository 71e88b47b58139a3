"""velorin:reprojectlayer: a vector layer in Madrid coordinates (EPSG:4903,
or EPSG:2062's metres) to any CRS, each point by the operation velorin-lote's
rows take it by; a layer whose every point takes one pipeline through QGIS's
own reprojection with it."""

from qgis.core import (
    QgsFeatureRequest,
    QgsProcessingException,
    QgsProcessingParameterFeatureSink,
    QgsProcessingParameterFeatureSource,
)

from .. import compat
from ..idioma import tr
from ..mensajes import ErrorDeVelorin
from ..tuberias import MADRID, Llevar, lambert
from .base import CADA, Algoritmo, escribir_todos


class ReproyectarCapa(Algoritmo):
    def name(self):
        return "reprojectlayer"

    def displayName(self):  # noqa: N802
        return tr("Reproject a Madrid layer")

    def shortHelpString(self):  # noqa: N802
        return tr(
            "Takes a vector layer in Madrid coordinates (EPSG:4903: the longitude counted from the Madrid "
            "meridian, positive east, and the latitude, on the Madrid datum) to any CRS, in one step.\n\n"
            "Each vertex goes as velorin-lote's rows take that point: by the formula of Velorin's window, or "
            "by the EPSG polynomial of its zone (1027 north-east, 1028 south-west; a point outside both is an "
            "error), to ED50; and to ETRS89 or WGS 84 by the operation of its own area, the IGN's grid (0.2 "
            "m) wherever it reaches. A layer that lies wholly in one zone and where the grid reaches goes "
            "through QGIS's own «Reproject layer» with that one pipeline; any other, feature by feature.\n\n"
            "A layer in EPSG:2062, the Madrid datum's Lambert grid, goes first through PROJ's conversion to "
            "EPSG:4903, on the same datum. To a CRS velorin-lote does not have, from ED50 by the operation QGIS "
            "puts first.")

    def initAlgorithm(self, config=None):  # noqa: N802
        self.addParameter(QgsProcessingParameterFeatureSource(self.INPUT, tr("Layer in EPSG:4903 or EPSG:2062"),
                                                              [compat.FUENTE_CUALQUIERA]))
        self.parametros_comunes()
        self.addParameter(QgsProcessingParameterFeatureSink(self.OUTPUT, tr("Reprojected")))

    def procesar(self, parameters, context, feedback):
        fuente = self.parameterAsSource(parameters, self.INPUT, context)
        if fuente is None:
            raise QgsProcessingException(self.invalidSourceError(parameters, self.INPUT))
        origen = fuente.sourceCrs().authid()
        if origen not in (MADRID, lambert()["crs"]):
            raise QgsProcessingException(
                tr("The layer is in {}, neither in EPSG:4903 (Madrid 1870, longitudes from Madrid) nor in "
                   "EPSG:2062 (its Lambert grid).").format(origen or tr("no CRS")))
        metodo, destino = self.metodo_y_destino(parameters, context)
        llevar = Llevar(metodo, destino, context.transformContext(), origen=origen)
        extension = fuente.sourceExtent()

        # A layer whose every point takes one pipeline, as a sheet's features
        # mostly do: QGIS's own reprojection, at its own speed; to a CRS of
        # the Madrid datum itself, its own conversion.
        clave = llevar.clave_del_rectangulo(extension)
        if clave is not None:
            llevar.ct(clave)
            operacion = llevar.tuberia(clave)
            parametros = {"INPUT": parameters[self.INPUT], "TARGET_CRS": destino, "OUTPUT": parameters[self.OUTPUT]}
            if operacion is None:
                feedback.pushInfo(tr("To a CRS of the Madrid datum: QGIS's own conversion."))
            else:
                feedback.pushInfo(tr("The whole layer by one pipeline: {}").format(operacion))
                parametros["OPERATION"] = operacion
            return ejecutar("native:reprojectlayer", parametros, context, feedback)

        feedback.pushInfo(tr("Feature by feature, each point by its own operation."))
        total = max(fuente.featureCount(), 1)
        claves = None
        if not llevar.sin_fallos(extension):
            # Every feature is looked at first, so that one that cannot be
            # taken leaves nothing written; each one's key is kept by its id.
            claves = {}
            for i, f in enumerate(fuente.getFeatures(QgsFeatureRequest().setNoAttributes())):
                if i % CADA == 0:
                    if feedback.isCanceled():
                        return {}
                    feedback.setProgress(50 * i / total)
                g = f.geometry()
                if g.isNull() or g.isEmpty():
                    continue
                try:
                    claves[f.id()] = llevar.claves_de_vertices(g)
                except ErrorDeVelorin as e:
                    raise QgsProcessingException(tr("Feature {}: {}").format(f.id(), e)) from None
        sink, salida = self.sumidero(parameters, context, fuente.fields(), fuente.wkbType(), destino)
        inicio = 0 if claves is None else 50
        # Written a thousand at a time: one call a feature would cost more
        # than its transformation.
        hechos = []
        geometria = llevar.geometria
        clave = claves.get if claves is not None else (lambda _: None)
        for i, f in enumerate(fuente.getFeatures()):
            if i % CADA == 0:
                if feedback.isCanceled():
                    break
                feedback.setProgress(inicio + (100 - inicio) * i / total)
                escribir_todos(sink, hechos)
                hechos = []
            g = f.geometry()
            if not g.isEmpty():
                try:
                    f.setGeometry(geometria(g, clave(f.id())))
                except ErrorDeVelorin as e:
                    raise QgsProcessingException(tr("Feature {}: {}").format(f.id(), e)) from None
            hechos.append(f)
        escribir_todos(sink, hechos)
        return {self.OUTPUT: salida}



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
