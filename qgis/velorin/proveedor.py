"""El proveedor de Processing «velorin» y sus algoritmos: una capa de Madrid a
cualquier CRS, una hoja escaneada georreferenciada con una sola pasada de
remuestreo, los puntos de control del georreferenciador llevados a otro CRS,
y la cuadrícula de Madrid.  Cada punto, como lo llevan las filas de
velorin-lote: por la operación de su propia área."""

import contextlib
import math
import os
import uuid

from qgis.core import (
    QgsCoordinateReferenceSystem,
    QgsCsException,
    QgsFeature,
    QgsFeatureRequest,
    QgsFeatureSink,
    QgsFields,
    QgsGeometry,
    QgsPointXY,
    QgsProcessingAlgorithm,
    QgsProcessingException,
    QgsProcessingParameterCrs,
    QgsProcessingParameterEnum,
    QgsProcessingParameterExtent,
    QgsProcessingParameterFeatureSink,
    QgsProcessingParameterFeatureSource,
    QgsProcessingParameterFile,
    QgsProcessingParameterFileDestination,
    QgsProcessingParameterMatrix,
    QgsProcessingParameterNumber,
    QgsProcessingParameterRasterDestination,
    QgsProcessingParameterRasterLayer,
    QgsProcessingProvider,
)
from qgis.PyQt.QtGui import QIcon

from . import compat, puntos, sexagesimal
from .datos import EPSG, FORMULA, MADRID, ErrorDeVelorin, Llevar, crs, lambert, pasos
from .idioma import tr

CARPETA = os.path.dirname(__file__)
METODOS = (FORMULA, EPSG)
# How often a long loop reports its progress and looks for a cancel.
CADA = 1000


def opciones_de_metodo():
    return [tr("The formula of Velorin's window"),
            tr("EPSG's official polynomials (1027 and 1028), each point by its zone")]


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


class Algoritmo(QgsProcessingAlgorithm):
    """Lo que comparten: el método, el CRS de destino y los errores, que son
    de Processing y dejan sin escribir la salida."""

    def createInstance(self):  # noqa: N802 - QGIS's own names from here on
        return type(self)()

    def group(self):
        return ""

    def groupId(self):
        return ""

    def icon(self):
        return QIcon(os.path.join(CARPETA, "icono.png"))

    def metodo_y_destino(self, parameters, context):
        metodo = METODOS[self.parameterAsEnum(parameters, "METODO", context)]
        destino = self.parameterAsCrs(parameters, "TARGET_CRS", context)
        if not destino.isValid():
            raise QgsProcessingException(
                tr("No target CRS: the project has no CRS, and no other was given."))
        if destino.authid() == MADRID:
            raise QgsProcessingException(tr("The target is EPSG:4903 itself: there is nothing to convert."))
        return metodo, destino

    def parametros_comunes(self):
        self.addParameter(QgsProcessingParameterEnum("METODO", tr("Method"), opciones_de_metodo(), defaultValue=0))
        self.addParameter(QgsProcessingParameterCrs("TARGET_CRS", tr("Target CRS"), defaultValue="ProjectCrs"))

    def sumidero(self, parameters, context, campos, tipo, destino):
        sink, salida = self.parameterAsSink(parameters, "OUTPUT", context, campos, tipo, destino)
        if sink is None:
            raise QgsProcessingException(self.invalidSinkError(parameters, "OUTPUT"))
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


class ReproyectarCapa(Algoritmo):
    def name(self):
        return "reproyectarcapa"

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
        self.addParameter(QgsProcessingParameterFeatureSource("INPUT", tr("Layer in EPSG:4903 or EPSG:2062"),
                                                              [compat.FUENTE_CUALQUIERA]))
        self.parametros_comunes()
        self.addParameter(QgsProcessingParameterFeatureSink("OUTPUT", tr("Reprojected")))

    def procesar(self, parameters, context, feedback):
        fuente = self.parameterAsSource(parameters, "INPUT", context)
        if fuente is None:
            raise QgsProcessingException(self.invalidSourceError(parameters, "INPUT"))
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
            parametros = {"INPUT": parameters["INPUT"], "TARGET_CRS": destino, "OUTPUT": parameters["OUTPUT"]}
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
        return {"OUTPUT": salida}


def tuberia_gdal(llevar, clave):
    """A key's pipeline for gdalwarp -ct: velorin-lote's for GDAL, or, to
    another CRS or from EPSG:2062, QGIS's with the axes in the order GDAL
    hands them (EPSG:4903's latitude first, EPSG:2062's easting first) and
    expects from the target."""
    if llevar.desde is None and llevar.camino.ruta is not None:
        return llevar.tuberia(clave, "gdal")
    canje = " +step +proj=axisswap +order=2,1"
    return ("+proj=pipeline" + (canje if llevar.desde is None else "") + pasos(llevar.tuberia(clave))
            + (canje if llevar.destino.hasAxisInverted() else ""))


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


class GeorreferenciarHoja(Algoritmo):
    def name(self):
        return "georreferenciarhoja"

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
        self.addParameter(QgsProcessingParameterRasterLayer("INPUT", tr("Scanned sheet")))
        self.addParameter(QgsProcessingParameterMatrix(
            "PUNTOS", tr("Control points"), hasFixedNumberRows=False,
            headers=[tr("Column"), tr("Row"), tr("Longitude from Madrid, or easting"), tr("Latitude, or northing")],
            optional=True))
        self.addParameter(QgsProcessingParameterFile(
            "FICHERO_PUNTOS", tr("or a .points file of the Georeferencer"), extension="points", optional=True))
        self.addParameter(QgsProcessingParameterEnum("COORDENADAS", tr("The control points' coordinates"),
                                                     opciones_de_coordenadas(), defaultValue=0))
        self.parametros_comunes()
        self.addParameter(QgsProcessingParameterEnum(
            "REMUESTREO", tr("Resampling"), [tr("Nearest neighbour"), tr("Bilinear"), tr("Cubic"), tr("Lanczos")],
            defaultValue=1))
        self.addParameter(QgsProcessingParameterNumber("GRADO", tr("Degree of the polynomial"), minValue=1,
                                                       maxValue=3, defaultValue=1))
        self.addParameter(QgsProcessingParameterRasterDestination("OUTPUT", tr("Georeferenced sheet")))

    def puntos_de_control(self, parameters, context):
        control = []
        # An empty table is [NULL]: only its numbers and texts count.
        tabla = [v for v in self.parameterAsMatrix(parameters, "PUNTOS", context)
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
        fichero = self.parameterAsFile(parameters, "FICHERO_PUNTOS", context)
        if fichero:
            leidos, crs_wkt = puntos.leer(fichero)
            comprobar_crs_del_fichero(crs_wkt, self.coordenadas(parameters, context))
            control += [(p.columna, p.fila, p.x, p.y) for p in leidos if p.activo]
        return control

    def coordenadas(self, parameters, context):
        return crs_de_coordenadas(self.parameterAsEnum(parameters, "COORDENADAS", context))

    def procesar(self, parameters, context, feedback):
        capa = self.parameterAsRasterLayer(parameters, "INPUT", context)
        if capa is None:
            raise QgsProcessingException(self.invalidRasterError(parameters, "INPUT"))
        metodo, destino = self.metodo_y_destino(parameters, context)
        grado = self.parameterAsInt(parameters, "GRADO", context)
        control = self.puntos_de_control(parameters, context)
        minimo = {1: 3, 2: 6, 3: 10}[grado]
        if len(control) < minimo:
            raise QgsProcessingException(
                tr("At least {} control points are needed for a polynomial of degree {}; there are {}.")
                .format(minimo, grado, len(control)))
        origen = self.coordenadas(parameters, context)
        llevar = Llevar(metodo, destino, context.transformContext(), origen=origen)
        salida = self.parameterAsOutputLayer(parameters, "OUTPUT", context)
        remuestreo = ("near", "bilinear", "cubic", "lanczos")[self.parameterAsEnum(parameters, "REMUESTREO", context)]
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
        return {"OUTPUT": salida}


class PuntosDeControl(Algoritmo):
    def name(self):
        return "puntosdecontrol"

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
        self.addParameter(QgsProcessingParameterFile("INPUT", tr("Control points in EPSG:4903 or EPSG:2062"),
                                                     extension="points"))
        self.addParameter(QgsProcessingParameterEnum("COORDENADAS", tr("Their coordinates, where the file does "
                                                                       "not name its CRS"),
                                                     opciones_de_coordenadas(), defaultValue=0))
        self.parametros_comunes()
        self.addParameter(QgsProcessingParameterFileDestination(
            "OUTPUT", tr("Control points in the target CRS"), fileFilter=tr("Control points (*.points)")))

    def procesar(self, parameters, context, feedback):
        leidos, crs_wkt = puntos.leer(self.parameterAsFile(parameters, "INPUT", context))
        origen = crs_del_fichero(crs_wkt) or crs_de_coordenadas(self.parameterAsEnum(parameters, "COORDENADAS",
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
        salida = self.parameterAsFileOutput(parameters, "OUTPUT", context)
        puntos.escribir(salida, llevados, destino.toWkt(compat.WKT_PREFERIDO))
        return {"OUTPUT": salida}


class Cuadricula(Algoritmo):
    def name(self):
        return "cuadricula"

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
        self.addParameter(QgsProcessingParameterExtent("EXTENSION", tr("Extent")))
        self.addParameter(QgsProcessingParameterEnum(
            "TIPO", tr("Grid"), [tr("The Madrid graticule, in minutes"),
                                 tr("The Lambert kilometric grid (EPSG:2062), in kilometres")], defaultValue=0))
        self.addParameter(QgsProcessingParameterNumber("INTERVALO", tr("Interval, in minutes or kilometres"),
                                                       compat.NUMERO_REAL, defaultValue=10, minValue=0.1))
        self.parametros_comunes()
        self.addParameter(QgsProcessingParameterFeatureSink("OUTPUT", tr("Graticule"), compat.FUENTE_LINEAS))

    def procesar(self, parameters, context, feedback):
        metodo, destino = self.metodo_y_destino(parameters, context)
        lambert_ = self.parameterAsEnum(parameters, "TIPO", context) == 1
        origen = lambert()["crs"] if lambert_ else MADRID
        extension = self.parameterAsExtent(parameters, "EXTENSION", context, crs(origen))
        intervalo = self.parameterAsDouble(parameters, "INTERVALO", context)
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
            lineas.append(("x" if lambert_ else "meridiano", x, kilometros(x) if lambert_ else etiqueta(x, True),
                           vertices))
        for y in horizontales:
            vertices = [QgsPointXY(x, y) for x in tramo(extension.xMinimum(), extension.xMaximum())]
            lineas.append(("y" if lambert_ else "paralelo", y, kilometros(y) if lambert_ else etiqueta(y, False),
                           vertices))
        campos = QgsFields()
        for c in (compat.campo("tipo"), compat.campo("metros" if lambert_ else "grados", real=True),
                  compat.campo("etiqueta")):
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
        return {"OUTPUT": salida}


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


class Proveedor(QgsProcessingProvider):
    def id(self):
        return "velorin"

    def name(self):
        return "Velorin"

    def longName(self):  # noqa: N802
        return tr("Velorin: the Madrid meridian and datum")

    def icon(self):
        return QIcon(os.path.join(CARPETA, "icono.png"))

    def loadAlgorithms(self):  # noqa: N802
        for algoritmo in (ReproyectarCapa(), GeorreferenciarHoja(), PuntosDeControl(), Cuadricula()):
            self.addAlgorithm(algoritmo)
