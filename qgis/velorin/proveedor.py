"""El proveedor de Processing «velorin» y sus algoritmos: una capa de Madrid a
cualquier CRS, una hoja escaneada georreferenciada con una sola pasada de
remuestreo, los puntos de control del georreferenciador llevados a otro CRS,
y la cuadrícula de Madrid.  Cada uno con las tuberías de velorin-lote."""

import math
import os
import uuid

from qgis.core import (
    QgsApplication,
    QgsCoordinateReferenceSystem,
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
    QgsWkbTypes,
)
from qgis.PyQt.QtGui import QIcon

from . import compat, puntos
from .datos import (
    EPSG,
    FORMULA,
    MADRID,
    ErrorDeVelorin,
    Transformador,
    Zonas,
    comprobar,
    crs,
    pasos,
    transformacion,
    tr,
    tuberia,
)

CARPETA = os.path.dirname(__file__)
METODOS = (FORMULA, EPSG)


def opciones_de_metodo():
    return [tr("La fórmula de la ventana de Velorin"),
            tr("Los polinomios oficiales de EPSG (1027 y 1028), cada punto por su zona")]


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
                tr("No hay CRS de destino: el proyecto no tiene CRS y no se ha dado otro."))
        if destino.authid() == MADRID:
            raise QgsProcessingException(tr("El destino es EPSG:4903 mismo: no hay nada que convertir."))
        return metodo, destino

    def parametros_comunes(self):
        self.addParameter(QgsProcessingParameterEnum("METODO", tr("Método"), opciones_de_metodo(), defaultValue=0))
        self.addParameter(QgsProcessingParameterCrs("TARGET_CRS", tr("CRS de destino"), defaultValue="ProjectCrs"))

    def processAlgorithm(self, parameters, context, feedback):  # noqa: N802
        try:
            return self.procesar(parameters, context, feedback)
        except ErrorDeVelorin as e:
            raise QgsProcessingException(str(e))


class ReproyectarCapa(Algoritmo):
    def name(self):
        return "reproyectarcapa"

    def displayName(self):  # noqa: N802
        return tr("Reproyectar una capa de Madrid")

    def shortHelpString(self):  # noqa: N802
        return tr(
            "Lleva una capa vectorial en coordenadas de Madrid (EPSG:4903: la longitud contada desde el "
            "meridiano de Madrid, positiva al este, y la latitud, en el datum de Madrid) a cualquier CRS, "
            "en un solo paso.\n\n"
            "Con la fórmula de la ventana de Velorin, toda la capa por la tubería que escribe "
            "«velorin-lote --tuberia-qgis» para ese CRS, como «Reproyectar capa» con esa operación. "
            "Con los polinomios oficiales de EPSG, cada elemento por el de su zona (1027 al nordeste, 1028 "
            "al suroeste, según el punto de su superficie); un elemento fuera de las dos zonas es un error.\n\n"
            "A ETRS89 y WGS 84, de ED50 con la transformación de PROJ para Madrid (EPSG:1632, 1,5 m); a "
            "un CRS que velorin-lote no tiene, de ED50 con la que QGIS pone primera.")

    def initAlgorithm(self, config=None):  # noqa: N802
        self.addParameter(QgsProcessingParameterFeatureSource("INPUT", tr("Capa en EPSG:4903"),
                                                              [compat.FUENTE_CUALQUIERA]))
        self.parametros_comunes()
        self.addParameter(QgsProcessingParameterFeatureSink("OUTPUT", tr("Reproyectada")))

    def procesar(self, parameters, context, feedback):
        fuente = self.parameterAsSource(parameters, "INPUT", context)
        if fuente is None:
            raise QgsProcessingException(tr("No hay capa de entrada."))
        if fuente.sourceCrs().authid() != MADRID:
            raise QgsProcessingException(
                tr("La capa está en {}, no en EPSG:4903 (Madrid 1870, longitudes desde Madrid).")
                .format(fuente.sourceCrs().authid() or tr("ningún CRS")))
        metodo, destino = self.metodo_y_destino(parameters, context)
        if metodo == FORMULA:
            operacion, nombre = tuberia(FORMULA, None, destino.authid())
            feedback.pushInfo(tr("De EPSG:4903 a {} con la fórmula de la ventana{}.").format(
                destino.authid(), tr(" y, de ED50, «{}»").format(nombre) if nombre else ""))
            feedback.pushInfo(operacion)
            return ejecutar("native:reprojectlayer", {
                "INPUT": parameters["INPUT"], "TARGET_CRS": destino, "OPERATION": operacion,
                "OUTPUT": parameters["OUTPUT"]}, context, feedback)

        # A layer that lies inside one zone, as a sheet's features mostly do,
        # has every feature in it: QGIS's own reprojection with that zone's
        # pipeline, at its own speed.
        zonas = Zonas()
        codigo = zonas.de_todo(fuente.sourceExtent())
        if codigo is not None:
            return self.en_una_zona(parameters, context, feedback, codigo, destino)

        # Otherwise each feature by its zone: every one is looked at first, so
        # that a feature outside both leaves nothing written.
        codigos = []
        # A single point is its own point on the surface, and the zones need
        # no attribute: the pass costs a third less.
        puntual = QgsWkbTypes.flatType(fuente.wkbType()) == compat.PUNTO
        for f in fuente.getFeatures(QgsFeatureRequest().setNoAttributes()):
            g = f.geometry()
            codigo = None
            if not g.isNull() and not g.isEmpty():
                p = g.asPoint() if puntual else g.pointOnSurface().asPoint()
                codigo = zonas.de(p.x(), p.y())
                if codigo is None:
                    raise QgsProcessingException(
                        tr("El elemento {} ({:.6f}, {:.6f}) está fuera de las zonas de los polinomios de EPSG "
                           "(1027 y 1028: la España peninsular).").format(f.id(), p.x(), p.y()))
            codigos.append(codigo)
        usadas = {c for c in codigos if c is not None}
        if len(usadas) == 1:
            return self.en_una_zona(parameters, context, feedback, usadas.pop(), destino)
        transformaciones = {}
        for codigo in usadas:
            operacion, nombre = tuberia(EPSG, codigo, destino.authid())
            ct = transformacion(MADRID, destino, operacion, context.transformContext())
            comprobar(ct, operacion, -3.0, 40.0)
            transformaciones[codigo] = ct
            feedback.pushInfo(tr("Zona {}: {}").format(codigo, operacion))
        sink, salida = self.parameterAsSink(parameters, "OUTPUT", context, fuente.fields(), fuente.wkbType(), destino)
        total = max(fuente.featureCount(), 1)
        for i, (f, codigo) in enumerate(zip(fuente.getFeatures(), codigos)):
            if feedback.isCanceled():
                break
            if codigo is not None:
                g = f.geometry()
                g.transform(transformaciones[codigo])
                f.setGeometry(g)
            sink.addFeature(f, QgsFeatureSink.Flag.FastInsert)
            if i % 1000 == 0:
                feedback.setProgress(100 * i / total)
        return {"OUTPUT": salida}

    def en_una_zona(self, parameters, context, feedback, codigo, destino):
        operacion, nombre = tuberia(EPSG, codigo, destino.authid())
        comprobar(transformacion(MADRID, destino, operacion, context.transformContext()), operacion, -3.0, 40.0)
        feedback.pushInfo(tr("Zona {}: {}").format(codigo, operacion))
        return ejecutar("native:reprojectlayer", {
            "INPUT": parameters["INPUT"], "TARGET_CRS": destino, "OPERATION": operacion,
            "OUTPUT": parameters["OUTPUT"]}, context, feedback)


class GeorreferenciarHoja(Algoritmo):
    def name(self):
        return "georreferenciarhoja"

    def displayName(self):  # noqa: N802
        return tr("Georreferenciar una hoja escaneada")

    def shortHelpString(self):  # noqa: N802
        return tr(
            "Georreferencia una hoja escaneada cuya cuadrícula cuenta las longitudes desde Madrid, y la "
            "lleva a cualquier CRS en un GeoTIFF con una sola pasada de remuestreo.\n\n"
            "Cada punto de control es un píxel de la hoja (columna y fila, desde la esquina de arriba a la "
            "izquierda) y su longitud desde Madrid (negativa al oeste) y su latitud, en grados decimales: "
            "las esquinas del marco o cruces de la cuadrícula. Se escriben en la tabla, o se toman de un "
            "fichero .points del georreferenciador de QGIS cuyas coordenadas de mapa sean de Madrid; hacen "
            "falta al menos tres.\n\n"
            "La hoja se ajusta a sus puntos con un polinomio del grado pedido y se lleva al destino por la "
            "tubería de velorin-lote para GDAL, como «gdalwarp -ct». El residuo de cada punto, en píxeles, "
            "va al registro. Con los polinomios de EPSG, el de la zona del centro de los puntos.")

    def initAlgorithm(self, config=None):  # noqa: N802
        self.addParameter(QgsProcessingParameterRasterLayer("INPUT", tr("Hoja escaneada")))
        self.addParameter(QgsProcessingParameterMatrix(
            "PUNTOS", tr("Puntos de control"), hasFixedNumberRows=False,
            headers=[tr("Columna"), tr("Fila"), tr("Longitud desde Madrid"), tr("Latitud")], optional=True))
        self.addParameter(QgsProcessingParameterFile(
            "FICHERO_PUNTOS", tr("o un fichero .points del georreferenciador"), extension="points", optional=True))
        self.parametros_comunes()
        self.addParameter(QgsProcessingParameterEnum(
            "REMUESTREO", tr("Remuestreo"), [tr("Vecino más próximo"), tr("Bilineal"), tr("Cúbico"), tr("Lanczos")],
            defaultValue=1))
        self.addParameter(QgsProcessingParameterNumber("GRADO", tr("Grado del polinomio"), minValue=1, maxValue=3,
                                                       defaultValue=1))
        self.addParameter(QgsProcessingParameterRasterDestination("OUTPUT", tr("Hoja georreferenciada")))

    def procesar(self, parameters, context, feedback):
        from osgeo import gdal

        gdal.UseExceptions()
        capa = self.parameterAsRasterLayer(parameters, "INPUT", context)
        if capa is None:
            raise QgsProcessingException(tr("No hay hoja escaneada."))
        metodo, destino = self.metodo_y_destino(parameters, context)
        grado = self.parameterAsInt(parameters, "GRADO", context)
        control = []
        # An empty table is [NULL]: only its numbers and texts count.
        tabla = [v for v in self.parameterAsMatrix(parameters, "PUNTOS", context)
                 if isinstance(v, (int, float)) or (isinstance(v, str) and v.strip())]
        if len(tabla) % 4 != 0:
            raise QgsProcessingException(tr("La tabla de puntos de control va de cuatro en cuatro: columna, fila, "
                                            "longitud desde Madrid, latitud."))
        try:
            for i in range(0, len(tabla), 4):
                columna, fila, x, y = (float(v) for v in tabla[i:i + 4])
                control.append((columna, fila, x, y))
        except (TypeError, ValueError):
            raise QgsProcessingException(tr("La tabla de puntos de control tiene algo que no es un número."))
        fichero = self.parameterAsFile(parameters, "FICHERO_PUNTOS", context)
        if fichero:
            leidos, _ = puntos.leer(fichero)
            control += [(p.columna, p.fila, p.x, p.y) for p in leidos if p.activo]
        minimo = {1: 3, 2: 6, 3: 10}[grado]
        if len(control) < minimo:
            raise QgsProcessingException(
                tr("Hacen falta al menos {} puntos de control para un polinomio de grado {}; hay {}.")
                .format(minimo, grado, len(control)))
        zona = None
        if metodo == EPSG:
            cx = sum(c[2] for c in control) / len(control)
            cy = sum(c[3] for c in control) / len(control)
            zona = Zonas().de(cx, cy)
            if zona is None:
                raise QgsProcessingException(tr("El centro de los puntos de control está fuera de las zonas de los "
                                                "polinomios de EPSG (1027 y 1028: la España peninsular)."))
        operacion = tuberia_gdal(metodo, zona, destino)
        feedback.pushInfo(tr("De EPSG:4903 a {}: {}").format(destino.authid(), operacion))

        fuente = gdal.Open(capa.source())
        if fuente is None:
            raise QgsProcessingException(tr("GDAL no abre la hoja {}.").format(capa.source()))
        vrt = "/vsimem/velorin_{}.vrt".format(uuid.uuid4().hex)
        try:
            gcps = [gdal.GCP(x, y, 0, columna, fila) for columna, fila, x, y in control]
            con_puntos = gdal.Translate(vrt, fuente, format="VRT", GCPs=gcps, outputSRS=MADRID)
            # The residual of each point, in pixels, through the fitted polynomial.
            ajuste = gdal.Transformer(con_puntos, None, ["METHOD=GCP_POLYNOMIAL", "MAX_GCP_ORDER={}".format(grado)])
            for n, (columna, fila, x, y) in enumerate(control, 1):
                _, (c, f, _) = ajuste.TransformPoint(1, x, y, 0)
                feedback.pushInfo(tr("Punto {}: columna {:g}, fila {:g} ({:.7f}, {:.7f}): residuo {:.3f} píxeles")
                                  .format(n, columna, fila, x, y, math.hypot(c - columna, f - fila)))
            salida = self.parameterAsOutputLayer(parameters, "OUTPUT", context)
            remuestreo = ("near", "bilinear", "cubic", "lanczos")[self.parameterAsEnum(parameters, "REMUESTREO",
                                                                                        context)]
            hecha = gdal.Warp(salida, con_puntos, format="GTiff", dstSRS=destino.toWkt(
                compat.WKT_PREFERIDO), coordinateOperation=operacion,
                resampleAlg=remuestreo, polynomialOrder=grado)
            if hecha is None:
                raise QgsProcessingException(tr("GDAL no ha podido escribir {}.").format(salida))
            hecha = None
            con_puntos = None
        finally:
            gdal.Unlink(vrt)
        return {"OUTPUT": salida}


def tuberia_gdal(metodo, zona, destino):
    """La tubería para gdalwarp -ct: la de velorin-lote para GDAL, o, a otro CRS,
    la de QGIS con los ejes en el orden que GDAL le da (latitud primero) y que
    espera del destino."""
    try:
        operacion, _ = tuberia(metodo, zona, destino.authid(), "gdal")
        return operacion
    except ErrorDeVelorin:
        operacion, _ = tuberia(metodo, zona, destino.authid())
        canje = " +step +proj=axisswap +order=2,1"
        return "+proj=pipeline" + canje + pasos(operacion) + (canje if destino.hasAxisInverted() else "")


class PuntosDeControl(Algoritmo):
    def name(self):
        return "puntosdecontrol"

    def displayName(self):  # noqa: N802
        return tr("Llevar puntos de control de Madrid a otro CRS")

    def shortHelpString(self):  # noqa: N802
        return tr(
            "Toma un fichero .points del georreferenciador de QGIS cuyas coordenadas de mapa son longitudes "
            "desde Madrid y latitudes (EPSG:4903) y escribe los mismos puntos, con sus mismos píxeles, en el "
            "CRS de destino, para georreferenciar la hoja directamente en ETRS89 / UTM.\n\n"
            "Cada punto va por lo suyo, como las filas de velorin-lote: la fórmula o el polinomio de su zona "
            "hasta ED50, y de ahí a ETRS89 o WGS 84 por la transformación del área del punto, la rejilla del "
            "IGN (0,2 m) donde llega. Un punto fuera de las zonas de EPSG, con sus polinomios, es un error.")

    def initAlgorithm(self, config=None):  # noqa: N802
        self.addParameter(QgsProcessingParameterFile("INPUT", tr("Puntos de control en EPSG:4903"),
                                                     extension="points"))
        self.parametros_comunes()
        self.addParameter(QgsProcessingParameterFileDestination(
            "OUTPUT", tr("Puntos de control en el CRS de destino"), fileFilter=tr("Puntos de control (*.points)")))

    def procesar(self, parameters, context, feedback):
        leidos, crs_wkt = puntos.leer(self.parameterAsFile(parameters, "INPUT", context))
        if crs_wkt:
            suyo = QgsCoordinateReferenceSystem.fromWkt(crs_wkt)
            if suyo.isValid() and suyo.authid() and suyo.authid() != MADRID:
                raise QgsProcessingException(
                    tr("Las coordenadas de mapa del fichero están en {}, no en EPSG:4903.").format(suyo.authid()))
        metodo, destino = self.metodo_y_destino(parameters, context)
        llevar = Transformador(metodo, destino, context.transformContext())
        llevados = []
        for p in leidos:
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
        return tr("Cuadrícula de Madrid")

    def shortHelpString(self):  # noqa: N802
        return tr(
            "Dibuja la cuadrícula de Madrid sobre una extensión: meridianos cada N minutos de longitud contada "
            "desde Madrid y paralelos cada N minutos de latitud, como líneas en el CRS de destino, con la "
            "etiqueta que les pone una hoja antigua («0° 20′ O», «40° 30′ N»). Sirve para comprobar una hoja "
            "georreferenciada contra su propia cuadrícula.\n\n"
            "Cada vértice va por lo suyo, como los puntos de control; las líneas llevan un vértice cada "
            "décima parte del intervalo, para seguir su curva en el destino.")

    def initAlgorithm(self, config=None):  # noqa: N802
        self.addParameter(QgsProcessingParameterExtent("EXTENSION", tr("Extensión")))
        self.addParameter(QgsProcessingParameterNumber("INTERVALO", tr("Intervalo, en minutos"), compat.NUMERO_REAL,
                                                       defaultValue=10, minValue=0.1))
        self.parametros_comunes()
        self.addParameter(QgsProcessingParameterFeatureSink("OUTPUT", tr("Cuadrícula"), compat.FUENTE_LINEAS))

    def procesar(self, parameters, context, feedback):
        metodo, destino = self.metodo_y_destino(parameters, context)
        extension = self.parameterAsExtent(parameters, "EXTENSION", context, crs(MADRID))
        intervalo = self.parameterAsDouble(parameters, "INTERVALO", context)
        if extension.isEmpty():
            raise QgsProcessingException(tr("La extensión está vacía."))
        # The lines at whole multiples of the interval, counted in minutes.
        def multiplos(desde, hasta):
            primero = math.ceil(desde * 60 / intervalo - 1e-9)
            ultimo = math.floor(hasta * 60 / intervalo + 1e-9)
            if ultimo - primero > 5000:
                raise QgsProcessingException(tr("Demasiadas líneas: pida un intervalo mayor."))
            return [k * intervalo / 60 for k in range(primero, ultimo + 1)]

        meridianos = multiplos(extension.xMinimum(), extension.xMaximum())
        paralelos = multiplos(extension.yMinimum(), extension.yMaximum())
        llevar = Transformador(metodo, destino, context.transformContext())
        paso = intervalo / 600

        def tramo(desde, hasta):
            n = max(1, math.ceil((hasta - desde) / paso))
            return [desde + (hasta - desde) * i / n for i in range(n + 1)]

        lineas = []
        for x in meridianos:
            vertices = [llevar(x, y) for y in tramo(extension.yMinimum(), extension.yMaximum())]
            lineas.append(("meridiano", x, etiqueta(x, True), vertices))
        for y in paralelos:
            vertices = [llevar(x, y) for x in tramo(extension.xMinimum(), extension.xMaximum())]
            lineas.append(("paralelo", y, etiqueta(y, False), vertices))
        campos = QgsFields()
        for c in (compat.campo("tipo"), compat.campo("grados", real=True), compat.campo("etiqueta")):
            campos.append(c)
        sink, salida = self.parameterAsSink(parameters, "OUTPUT", context, campos, compat.LINEA, destino)
        for tipo, grados, texto, vertices in lineas:
            f = QgsFeature(campos)
            f.setAttributes([tipo, grados, texto])
            f.setGeometry(QgsGeometry.fromPolylineXY([QgsPointXY(v) for v in vertices]))
            sink.addFeature(f, QgsFeatureSink.Flag.FastInsert)
        feedback.pushInfo(tr("{} meridianos y {} paralelos.").format(len(meridianos), len(paralelos)))
        return {"OUTPUT": salida}


def etiqueta(grados, meridiano):
    """«0° 20′ O» para un meridiano (contado desde Madrid), «40° 30′ N» para un
    paralelo; el de Madrid mismo, «0° (Madrid)»."""
    minutos = round(abs(grados) * 60 * 1000) / 1000
    g, m = divmod(minutos, 60)
    texto = "{}° {:g}′".format(int(g), m) if m else "{}°".format(int(g))
    if not meridiano:
        return texto + " N"
    if minutos == 0:
        return tr("0° (Madrid)")
    return texto + (" E" if grados > 0 else " O")


def ejecutar(algoritmo, parametros, context, feedback):
    """Un algoritmo de QGIS dentro de este."""
    try:
        import processing

        return processing.run(algoritmo, parametros, context=context, feedback=feedback, is_child_algorithm=True)
    except ImportError:
        alg = QgsApplication.processingRegistry().createAlgorithmById(algoritmo)
        resultado, bien = alg.run(parametros, context, feedback)
        if not bien:
            raise QgsProcessingException(tr("{} ha fallado.").format(algoritmo))
        return resultado


class Proveedor(QgsProcessingProvider):
    def id(self):
        return "velorin"

    def name(self):
        return "Velorin"

    def longName(self):  # noqa: N802
        return tr("Velorin: el meridiano y el datum de Madrid")

    def icon(self):
        return QIcon(os.path.join(CARPETA, "icono.png"))

    def loadAlgorithms(self):  # noqa: N802
        for algoritmo in (ReproyectarCapa(), GeorreferenciarHoja(), PuntosDeControl(), Cuadricula()):
            self.addAlgorithm(algoritmo)


