"""velorin:georeferencesheet: a scanned sheet whose control points are in
Madrid coordinates (or EPSG:2062's metres), fitted to them and warped to any
CRS with a single resampling, each point of it where velorin-lote's rows
put it."""

import math
import uuid

from qgis.core import (
    QgsGeometry,
    QgsPointXY,
    QgsProcessingException,
    QgsProcessingParameterEnum,
    QgsProcessingParameterFile,
    QgsProcessingParameterMatrix,
    QgsProcessingParameterNumber,
    QgsProcessingParameterRasterDestination,
    QgsProcessingParameterRasterLayer,
)

from .. import ayuda, compat, mensajes, puntos
from ..idioma import tr
from ..mensajes import ErrorDeVelorin, Rechazo
from ..salidas import ErrorDeGdal, Provisional, llamar
from ..tuberias import Llevar
from .base import (Algoritmo, Cancelado, comprobar_crs_del_fichero, comprobar_puntos, crs_de_coordenadas,
                   decir_el_camino, filas_de_la_tabla, mirar, opciones_de_coordenadas, rechazado)


# The sheet as QGIS's Georeferencer writes one: an alpha band, so that outside
# the sheet it is transparent and the layers beneath show; tiled and
# compressed, its overviews inside it, so that a 1:50,000 sheet scanned at
# 400 dpi opens and pans at once.  Warped, compressed, and its overviews
# built, on every core: the same bytes, in a fraction of the time it takes on
# one (bench/hoja).
HILOS = "ALL_CPUS"
HOJA = {"format": "GTiff", "dstAlpha": True, "warpOptions": ["NUM_THREADS=" + HILOS],
        "creationOptions": ["TILED=YES", "COMPRESS=DEFLATE", "BIGTIFF=IF_SAFER", "NUM_THREADS=" + HILOS]}
# Overviews down to a tile's size or so.
MENOR_VISTA = 256


def piramides(gdal, ruta, feedback):
    """Builds the sheet's overviews inside it, compressed as the sheet is;
    ErrorDeGdal where GDAL cannot, or the user cancels."""
    hoja = llamar(gdal.Open, ruta, gdal.GA_Update)
    niveles = []
    n = 2
    while max(hoja.RasterXSize, hoja.RasterYSize) / n >= MENOR_VISTA:
        niveles.append(n)
        n *= 2
    # GDAL builds overviews on several threads only as told by this option:
    # set for this thread alone, and as it was again after, so that nothing
    # else QGIS reads or draws meanwhile is changed.
    antes = gdal.GetThreadLocalConfigOption("GDAL_NUM_THREADS", None)
    gdal.SetThreadLocalConfigOption("GDAL_NUM_THREADS", HILOS)
    try:
        hecho = not niveles or llamar(hoja.BuildOverviews, "AVERAGE", niveles,
                                      lambda *_: 0 if feedback.isCanceled() else 1,
                                      options=["COMPRESS=DEFLATE"]) == 0
    finally:
        gdal.SetThreadLocalConfigOption("GDAL_NUM_THREADS", antes)
    if not hecho:
        raise ErrorDeGdal(gdal.GetLastErrorMsg().strip())
    hoja = None
    if niveles:
        feedback.pushInfo(mensajes.vistas_de_la_hoja(niveles))


class Avance:
    """GDAL's progress callback: Processing's progress bar, its Cancel, and
    how much of the sheet was done when it came."""

    def __init__(self, feedback):
        self.feedback = feedback
        self.parte = 0.0

    def __call__(self, parte, _mensaje, _datos):
        self.parte = 100 * parte
        self.feedback.setProgress(self.parte)
        return 0 if self.feedback.isCanceled() else 1


class GeorreferenciarHoja(Algoritmo):
    CONTROL_POINTS = "CONTROL_POINTS"
    POINTS_FILE = "POINTS_FILE"
    COORDINATES = "COORDINATES"
    RESAMPLING = "RESAMPLING"
    DEGREE = "DEGREE"

    def name(self):
        return "georeferencesheet"

    def displayName(self):  # noqa: N802
        return tr("Georeference a scanned sheet")

    def initAlgorithm(self, config=None):  # noqa: N802
        self.addParameter(QgsProcessingParameterRasterLayer(self.INPUT, tr("Scanned sheet")))
        self.addParameter(QgsProcessingParameterMatrix(
            self.CONTROL_POINTS, tr("Control points"), hasFixedNumberRows=False,
            # Short: the table's columns are narrow.  The help says what each is.
            headers=[tr("Column"), tr("Row"), tr("Lon. or X"), tr("Lat. or Y")],
            optional=True))
        self.addParameter(QgsProcessingParameterFile(
            self.POINTS_FILE, tr("Or a Georeferencer .points file"), extension="points", optional=True))
        coordenadas = QgsProcessingParameterEnum(self.COORDINATES, tr("Coordinates of the points"),
                                                 opciones_de_coordenadas(), defaultValue=0)
        # The sheet's dialog has more to ask than the others: its method too
        # among the advanced, that it needs no scrolling.
        self.parametros_comunes(avanzados=(self.METHOD,))
        remuestreo = QgsProcessingParameterEnum(
            self.RESAMPLING, tr("Resampling"), [tr("Nearest neighbour"), tr("Bilinear"), tr("Cubic"), tr("Lanczos")],
            defaultValue=1)
        grado = QgsProcessingParameterNumber(self.DEGREE, tr("Polynomial degree"), minValue=1, maxValue=3,
                                             defaultValue=1)
        # What most sheets leave as it comes, folded away as QGIS's own
        # advanced parameters are.
        for p in (coordenadas, remuestreo, grado):
            p.setFlags(p.flags() | compat.AVANZADO)
            self.addParameter(p)
        self.addParameter(QgsProcessingParameterRasterDestination(self.OUTPUT, tr("Georeferenced sheet")))

    def puntos_de_control(self, parameters, context, feedback):
        """[(where, x text, y text, column, row, x, y)]: the table's rows and
        the file's enabled points, each named by where it was."""
        control = []
        for n, (columna, fila, x, y) in filas_de_la_tabla(
                self.parameterAsMatrix(parameters, self.CONTROL_POINTS, context)):
            control.append((mensajes.en_la_fila(n), x, y, float(columna), float(fila), float(x), float(y)))
        fichero = self.parameterAsFile(parameters, self.POINTS_FILE, context)
        if fichero:
            leidos, crs_wkt = puntos.leer(fichero)
            comprobar_crs_del_fichero(crs_wkt, self.coordenadas(parameters, context))
            for p in leidos:
                donde = mensajes.en_la_linea(fichero, p.linea)
                if not p.activo:
                    feedback.pushInfo(mensajes.punto_apagado(donde))
                    continue
                control.append((donde, p.textos[0], p.textos[1], p.columna, p.fila, p.x, p.y))
        return control

    def coordenadas(self, parameters, context):
        return crs_de_coordenadas(self.parameterAsEnum(parameters, self.COORDINATES, context))

    def procesar(self, parameters, context, feedback):
        capa = self.parameterAsRasterLayer(parameters, self.INPUT, context)
        if capa is None:
            raise QgsProcessingException(self.invalidRasterError(parameters, self.INPUT))
        metodo, destino = self.metodo_y_destino(parameters, context)
        grado = self.parameterAsInt(parameters, self.DEGREE, context)
        control = self.puntos_de_control(parameters, context, feedback)
        minimo = ayuda.PUNTOS_POR_GRADO[grado]
        if len(control) < minimo:
            raise QgsProcessingException(
                tr("At least {} control points are needed for a polynomial of degree {}, and there are {}: add "
                   "points, or choose a lower degree.").format(minimo, grado, len(control)))
        origen = self.coordenadas(parameters, context)
        llevar = Llevar(metodo, destino, context.transformContext(), origen=origen)
        llevar.comprobar()
        # A point the rows refuse, named as the user gave it, before GDAL is
        # asked for anything.
        comprobar_puntos(llevar, [(d, tx, ty, x, y) for d, tx, ty, _, _, x, y in control])
        salida = self.parameterAsOutputLayer(parameters, self.OUTPUT, context)
        remuestreo = ("near", "bilinear", "cubic", "lanczos")[self.parameterAsEnum(parameters, self.RESAMPLING,
                                                                                   context)]
        destino_wkt = destino.toWkt(compat.WKT_PREFERIDO)
        vrt = "/vsimem/velorin_{}.vrt".format(uuid.uuid4().hex)
        enrejada = "/vsimem/velorin_{}_rejilla.vrt".format(uuid.uuid4().hex)
        provisional = Provisional(salida)
        avance = Avance(feedback)
        from osgeo import gdal

        hecha = con_puntos = en_destino = None
        try:
            fuente = llamar(gdal.Open, capa.source())
            gcps = [gdal.GCP(x, y, 0, columna, fila) for _, _, _, columna, fila, x, y in control]
            con_puntos = llamar(gdal.Translate, vrt, fuente, format="VRT", GCPs=gcps, outputSRS=origen)
            # The residual of each point, in pixels, through the fitted
            # polynomial.
            ajuste_gcp = ["METHOD=GCP_POLYNOMIAL", "MAX_GCP_ORDER={}".format(grado)]
            ajuste = llamar(gdal.Transformer, con_puntos, None, ajuste_gcp)
            for donde, _, _, columna, fila, x, y in control:
                _, (c, f, _) = ajuste.TransformPoint(1, x, y, 0)
                feedback.pushInfo(mensajes.residuo(donde, columna, fila, x, y, math.hypot(c - columna, f - fila)))

            def madrid(columna, fila):
                _, (x, y, _) = ajuste.TransformPoint(0, columna, fila, 0)
                return x, y

            ancho, alto = fuente.RasterXSize, fuente.RasterYSize
            # The sheet's outline, through its fit, in Madrid coordinates.
            borde = [(ancho * i / 20, 0) for i in range(20)] + [(ancho, alto * i / 20) for i in range(20)] + \
                [(ancho * (20 - i) / 20, alto) for i in range(20)] + [(0, alto * (20 - i) / 20) for i in range(20)]
            contorno = QgsGeometry.fromPolygonXY([[QgsPointXY(*madrid(c, f)) for c, f in borde]])
            clave = llevar.clave_de(contorno)
            operacion = llevar.tuberia(clave, "gdal") if clave is not None else None
            if operacion is not None:
                decir_el_camino(feedback, llevar, clave, "hoja", operacion)
                # GDAL's interpolation of the pipeline between the pixels it
                # takes through it, held to a hundredth of a pixel (its own
                # default is an eighth).  The fit by its method named: GDAL
                # 3.13 takes another for -order alone.
                hecha = llamar(gdal.Warp, provisional.ruta, con_puntos, dstSRS=destino_wkt, **HOJA,
                               coordinateOperation=operacion, resampleAlg=remuestreo,
                               transformerOptions=ajuste_gcp, errorThreshold=0.01, callback=avance)
            else:
                # Each point of a lattice over the sheet where velorin-lote puts
                # it, every one of them found before the sheet is warped
                # through them.
                n = 30
                paso = max(ancho, alto) / n
                columnas = [ancho * i / math.ceil(ancho / paso) for i in range(math.ceil(ancho / paso) + 1)]
                filas = [alto * i / math.ceil(alto / paso) for i in range(math.ceil(alto / paso) + 1)]
                feedback.pushInfo(mensajes.cada_punto_de_la_hoja(len(columnas) * len(filas)))
                red = []
                for j, fila in enumerate(filas):
                    mirar(feedback)
                    feedback.setProgress(10 * j / len(filas))
                    for columna in columnas:
                        x, y = madrid(columna, fila)
                        try:
                            q = llevar(x, y)
                        except Rechazo as e:
                            raise rechazado(llevar, mensajes.en_la_hoja(columna, fila), x, y, e, False) from None
                        red.append(gdal.GCP(q.x(), q.y(), 0, columna, fila))
                en_destino = llamar(gdal.Translate, enrejada, fuente, format="VRT", GCPs=red,
                                    outputSRS=destino_wkt)
                hecha = llamar(gdal.Warp, provisional.ruta, en_destino, dstSRS=destino_wkt, tps=True, **HOJA,
                               resampleAlg=remuestreo, errorThreshold=0.01, callback=avance)
                en_destino = None
            # Closed, the sheet is whole on disk; its overviews inside it, it is
            # put in place.
            hecha = None
            con_puntos = None
            piramides(gdal, provisional.ruta, feedback)
            mirar(feedback, parte=avance.parte)
            provisional.poner()
        except ErrorDeGdal as e:
            hecha = con_puntos = en_destino = None
            provisional.quitar()
            if feedback.isCanceled():
                # GDAL's «User terminated» is the user's Cancel.
                raise Cancelado(mensajes.cancelado_tras_parte_de_la_hoja(avance.parte)) from None
            raise ErrorDeVelorin(mensajes.gdal(e)) from None
        except BaseException:
            hecha = con_puntos = en_destino = None
            provisional.quitar()
            raise
        finally:
            for virtual in (vrt, enrejada):
                if gdal.VSIStatL(virtual) is not None:
                    gdal.Unlink(virtual)
        return {self.OUTPUT: salida}
