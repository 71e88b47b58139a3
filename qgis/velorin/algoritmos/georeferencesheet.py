"""velorin:georeferencesheet: a scanned sheet whose control points are in
Madrid coordinates (or EPSG:2062's metres), fitted to them and warped to any
CRS with a single resampling, each point of it where velorin-lote's rows
put it."""

import contextlib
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

from .. import compat, puntos
from ..idioma import tr
from ..tuberias import Llevar, tuberia_gdal
from .base import Algoritmo, comprobar_crs_del_fichero, crs_de_coordenadas, opciones_de_coordenadas


@contextlib.contextmanager
def gdal_propio():
    """GDAL with its errors as exceptions for the plugin's own calls, and as
    the session had it for everyone else's afterwards; each error a
    Processing error with GDAL's own words."""
    from osgeo import gdal

    antes = gdal.GetUseExceptions()
    gdal.UseExceptions()
    try:
        yield gdal
    except RuntimeError as e:
        raise QgsProcessingException(tr("GDAL: {}").format(str(e).strip())) from None
    finally:
        if not antes:
            gdal.DontUseExceptions()


def avance(feedback):
    """GDAL's progress callback: Processing's progress bar, and its Cancel."""
    def llamada(parte, _mensaje, _datos):
        feedback.setProgress(100 * parte)
        return 0 if feedback.isCanceled() else 1

    return llamada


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

    def shortHelpString(self):  # noqa: N802
        return tr(
            "Georeferences a scanned sheet whose graticule counts longitudes from Madrid, and takes it to any "
            "CRS in a GeoTIFF with a single resampling.\n\n"
            "Each control point is a pixel of the sheet (column and row, from the top left corner) and its "
            "longitude from Madrid (negative west) and latitude, in decimal degrees: the corners of the "
            "neatline or crossings of the graticule. They are typed in the table, or taken from a .points "
            "file of QGIS's Georeferencer whose map coordinates are Madrid's; at least three are needed.\n\n"
            "Or, where the sheet has the kilometric grid of the Madrid datum's Lambert projection "
            "(EPSG:2062), its crossings in metres.\n\n"
            "The sheet is fitted to its points with a polynomial of the degree asked for, and each point of it "
            "goes as velorin-lote's rows take it: a sheet that lies wholly where one pipeline holds goes "
            "through that one, as «gdalwarp -ct»; any other, through its points' own positions, taken on a "
            "close lattice. The residual of each control point, in pixels, goes to the log.")

    def initAlgorithm(self, config=None):  # noqa: N802
        self.addParameter(QgsProcessingParameterRasterLayer(self.INPUT, tr("Scanned sheet")))
        self.addParameter(QgsProcessingParameterMatrix(
            self.CONTROL_POINTS, tr("Control points"), hasFixedNumberRows=False,
            headers=[tr("Column"), tr("Row"), tr("Longitude from Madrid, or easting"), tr("Latitude, or northing")],
            optional=True))
        self.addParameter(QgsProcessingParameterFile(
            self.POINTS_FILE, tr("or a .points file of the Georeferencer"), extension="points", optional=True))
        self.addParameter(QgsProcessingParameterEnum(self.COORDINATES, tr("The control points' coordinates"),
                                                     opciones_de_coordenadas(), defaultValue=0))
        self.parametros_comunes()
        self.addParameter(QgsProcessingParameterEnum(
            self.RESAMPLING, tr("Resampling"), [tr("Nearest neighbour"), tr("Bilinear"), tr("Cubic"),
                                                tr("Lanczos")],
            defaultValue=1))
        self.addParameter(QgsProcessingParameterNumber(self.DEGREE, tr("Degree of the polynomial"), minValue=1,
                                                       maxValue=3, defaultValue=1))
        self.addParameter(QgsProcessingParameterRasterDestination(self.OUTPUT, tr("Georeferenced sheet")))

    def puntos_de_control(self, parameters, context):
        control = []
        # An empty table is [NULL]: only its numbers and texts count.
        tabla = [v for v in self.parameterAsMatrix(parameters, self.CONTROL_POINTS, context)
                 if isinstance(v, (int, float)) or (isinstance(v, str) and v.strip())]
        if len(tabla) % 4 != 0:
            raise QgsProcessingException(tr("The table of control points goes in fours: column, row, longitude "
                                            "from Madrid, latitude."))
        try:
            for i in range(0, len(tabla), 4):
                columna, fila, x, y = (float(v) for v in tabla[i:i + 4])
                control.append((columna, fila, x, y))
        except (TypeError, ValueError):
            raise QgsProcessingException(tr("The table of control points has something that is not a number.")) \
                from None
        fichero = self.parameterAsFile(parameters, self.POINTS_FILE, context)
        if fichero:
            leidos, crs_wkt = puntos.leer(fichero)
            comprobar_crs_del_fichero(crs_wkt, self.coordenadas(parameters, context))
            control += [(p.columna, p.fila, p.x, p.y) for p in leidos if p.activo]
        return control

    def coordenadas(self, parameters, context):
        return crs_de_coordenadas(self.parameterAsEnum(parameters, self.COORDINATES, context))

    def procesar(self, parameters, context, feedback):
        capa = self.parameterAsRasterLayer(parameters, self.INPUT, context)
        if capa is None:
            raise QgsProcessingException(self.invalidRasterError(parameters, self.INPUT))
        metodo, destino = self.metodo_y_destino(parameters, context)
        grado = self.parameterAsInt(parameters, self.DEGREE, context)
        control = self.puntos_de_control(parameters, context)
        minimo = {1: 3, 2: 6, 3: 10}[grado]
        if len(control) < minimo:
            raise QgsProcessingException(
                tr("At least {} control points are needed for a polynomial of degree {}; there are {}.")
                .format(minimo, grado, len(control)))
        origen = self.coordenadas(parameters, context)
        llevar = Llevar(metodo, destino, context.transformContext(), origen=origen)
        salida = self.parameterAsOutputLayer(parameters, self.OUTPUT, context)
        remuestreo = ("near", "bilinear", "cubic", "lanczos")[self.parameterAsEnum(parameters, self.RESAMPLING,
                                                                                   context)]
        destino_wkt = destino.toWkt(compat.WKT_PREFERIDO)
        vrt = "/vsimem/velorin_{}.vrt".format(uuid.uuid4().hex)
        enrejada = "/vsimem/velorin_{}_rejilla.vrt".format(uuid.uuid4().hex)
        with gdal_propio() as gdal:
            try:
                fuente = gdal.Open(capa.source())
                gcps = [gdal.GCP(x, y, 0, columna, fila) for columna, fila, x, y in control]
                con_puntos = gdal.Translate(vrt, fuente, format="VRT", GCPs=gcps, outputSRS=origen)
                # The residual of each point, in pixels, through the fitted
                # polynomial.
                ajuste_gcp = ["METHOD=GCP_POLYNOMIAL", "MAX_GCP_ORDER={}".format(grado)]
                ajuste = gdal.Transformer(con_puntos, None, ajuste_gcp)
                for n, (columna, fila, x, y) in enumerate(control, 1):
                    _, (c, f, _) = ajuste.TransformPoint(1, x, y, 0)
                    feedback.pushInfo(tr("Point {}: column {:g}, row {:g} ({:.7f}, {:.7f}): residual {:.3f} "
                                         "pixels").format(n, columna, fila, x, y, math.hypot(c - columna, f - fila)))

                def madrid(columna, fila):
                    _, (x, y, _) = ajuste.TransformPoint(0, columna, fila, 0)
                    return x, y

                ancho, alto = fuente.RasterXSize, fuente.RasterYSize
                # The sheet's outline, through its fit, in Madrid coordinates.
                borde = [(ancho * i / 20, 0) for i in range(20)] + [(ancho, alto * i / 20) for i in range(20)] + \
                    [(ancho * (20 - i) / 20, alto) for i in range(20)] + [(0, alto * (20 - i) / 20) for i in range(20)]
                contorno = QgsGeometry.fromPolygonXY([[QgsPointXY(*madrid(c, f)) for c, f in borde]])
                clave = llevar.clave_de(contorno)
                if clave is not None:
                    llevar.ct(clave)
                    operacion = tuberia_gdal(llevar, clave)
                    feedback.pushInfo(tr("From EPSG:4903 to {}, the whole sheet by one pipeline: {}")
                                      .format(destino.authid(), operacion))
                    # GDAL's interpolation of the pipeline between the pixels
                    # it takes through it, held to a hundredth of a pixel
                    # (its own default is an eighth).
                    # The fit by its method named: GDAL 3.13 takes another
                    # for -order alone.
                    hecha = gdal.Warp(salida, con_puntos, format="GTiff", dstSRS=destino_wkt,
                                      coordinateOperation=operacion, resampleAlg=remuestreo,
                                      transformerOptions=ajuste_gcp, errorThreshold=0.01,
                                      callback=avance(feedback))
                else:
                    # Each point of a lattice over the sheet where velorin-lote
                    # puts it, and the sheet warped through them.
                    n = 30
                    paso = max(ancho, alto) / n
                    columnas = [ancho * i / math.ceil(ancho / paso) for i in range(math.ceil(ancho / paso) + 1)]
                    filas = [alto * i / math.ceil(alto / paso) for i in range(math.ceil(alto / paso) + 1)]
                    feedback.pushInfo(tr("From EPSG:4903 to {}, each of {} points of the sheet by its own "
                                         "operation.").format(destino.authid(), len(columnas) * len(filas)))
                    red = []
                    for fila in filas:
                        if feedback.isCanceled():
                            return {}
                        for columna in columnas:
                            q = llevar(*madrid(columna, fila))
                            red.append(gdal.GCP(q.x(), q.y(), 0, columna, fila))
                    en_destino = gdal.Translate(enrejada, fuente, format="VRT", GCPs=red, outputSRS=destino_wkt)
                    hecha = gdal.Warp(salida, en_destino, format="GTiff", dstSRS=destino_wkt, tps=True,
                                      resampleAlg=remuestreo, errorThreshold=0.01, callback=avance(feedback))
                    en_destino = None
                if hecha is None:
                    raise QgsProcessingException(tr("GDAL could not write {}.").format(salida))
                hecha = None
                con_puntos = None
            finally:
                for virtual in (vrt, enrejada):
                    if gdal.VSIStatL(virtual) is not None:
                        gdal.Unlink(virtual)
        if feedback.isCanceled():
            return {}
        return {self.OUTPUT: salida}
