"""Lo que el complemento sabe de la conversión, todo de velorin-lote
(datos/tuberias.json): las tuberías de cada método a cada CRS que tiene, el
contorno de las zonas de EPSG, las operaciones de datum por las que sus filas
llevan cada punto, y cómo se aparta la altura de un paso de datum.

Aquí no se calcula ninguna cifra: se eligen tuberías y se le dan a QGIS, que
las ejecuta con su PROJ."""

import json
import os

from qgis.core import (
    QgsCoordinateReferenceSystem,
    QgsCoordinateTransform,
    QgsDatumTransform,
    QgsGeometry,
    QgsPoint,
    QgsPointXY,
    QgsProject,
)
from qgis.PyQt.QtCore import QCoreApplication

CARPETA = os.path.dirname(__file__)
MADRID = "EPSG:4903"
ED50 = "EPSG:4230"

FORMULA = "formula"
EPSG = "epsg"


def tr(texto):
    return QCoreApplication.translate("Velorin", texto)


class ErrorDeVelorin(Exception):
    """Un punto, un CRS o un fichero con el que no se puede: el mensaje es para
    el usuario."""


_datos = None


def datos():
    global _datos
    if _datos is None:
        with open(os.path.join(CARPETA, "datos", "tuberias.json"), encoding="utf-8") as f:
            _datos = json.load(f)
    return _datos


def rejilla():
    """La rejilla del IGN que lleva el complemento, como la nombra una tubería
    de PROJ: su ruta entera, entre comillas, que puede tener espacios."""
    ruta = os.path.join(CARPETA, "datos", datos()["rejilla"]).replace("\\", "/")
    return '"%s"' % ruta


def con_rejilla(tuberia):
    return tuberia.replace("+grids=" + datos()["rejilla"], "+grids=" + rejilla())


def crs(texto):
    return QgsCoordinateReferenceSystem(texto)


def ruta_de(autoridad):
    """La ruta de velorin-lote al CRS de ese código (EPSG:25830), o None."""
    for r in datos()["rutas"]:
        if r["crs"] == autoridad:
            return r
    return None


def clave(metodo, zona):
    """La tubería de un método: la fórmula, o el polinomio de una zona de EPSG."""
    return FORMULA if metodo == FORMULA else str(zona)


def zonas():
    return datos()["zonas"]


class Zonas:
    """Las zonas de EPSG, 1027 al nordeste y 1028 al suroeste, como polígonos
    en EPSG:4903; un punto del borde es del nordeste, como en velorin-lote."""

    def __init__(self):
        self._zonas = []
        for z in zonas():
            poligono = QgsGeometry.fromPolygonXY([[QgsPointXY(x, y) for x, y in z["contorno"]]])
            motor = QgsGeometry.createGeometryEngine(poligono.constGet())
            motor.prepareGeometry()
            self._zonas.append((z["codigo"], motor))

    def de(self, x, y):
        punto = QgsPoint(x, y)
        for codigo, motor in self._zonas:
            if motor.intersects(punto):
                return codigo
        return None

    def de_todo(self, rectangulo):
        """La zona de cada punto del rectángulo, si es una sola; si no, None.
        Un rectángulo que toca una zona anterior no es todo de la siguiente,
        porque el borde es de la anterior."""
        if rectangulo.isNull() or not rectangulo.isFinite():
            return None
        # A layer of one point, or of points on one meridian or parallel, has
        # an extent with no area, which is no polygon.
        esquinas = [QgsPointXY(rectangulo.xMinimum(), rectangulo.yMinimum()),
                    QgsPointXY(rectangulo.xMaximum(), rectangulo.yMaximum())]
        if rectangulo.width() == 0 and rectangulo.height() == 0:
            caja = QgsGeometry.fromPointXY(esquinas[0])
        elif rectangulo.width() == 0 or rectangulo.height() == 0:
            caja = QgsGeometry.fromPolylineXY(esquinas)
        else:
            caja = QgsGeometry.fromRect(rectangulo)
        for codigo, motor in self._zonas:
            if motor.contains(caja.constGet()):
                return codigo
            if motor.intersects(caja.constGet()):
                return None
        return None


def transformacion(origen, destino, tuberia, contexto=None):
    """Un QgsCoordinateTransform que aplica esa tubería, y solo esa: QGIS usa en
    silencio la suya cuando no puede con la que se le da (una rejilla que no
    encuentra), aunque no se le permita."""
    ct = QgsCoordinateTransform(crs(origen) if isinstance(origen, str) else origen,
                                crs(destino) if isinstance(destino, str) else destino,
                                contexto or QgsProject.instance().transformContext())
    ct.setCoordinateOperation(tuberia)
    ct.setAllowFallbackTransforms(False)
    return ct


def comprobar(ct, tuberia, x, y):
    """Falla si QGIS no aplica la tubería al transformar (x, y)."""
    ct.transform(QgsPointXY(x, y))

    # As PROJ writes an operation back: a pipeline of one step as that step
    # alone, a path without the quotes it needs only with blanks.
    def escrita(t):
        t = t.replace('"', "")
        if t.startswith("+proj=pipeline +step ") and t.count(" +step ") == 1:
            t = t[len("+proj=pipeline +step "):]
        return t

    if escrita(ct.instantiatedCoordinateOperationDetails().proj) != escrita(tuberia):
        raise ErrorDeVelorin(tr("QGIS no puede aplicar la tubería de Velorin (¿le falta una rejilla?): {}")
                             .format(tuberia))


def operacion_de_qgis(origen, destino):
    """La operación que QGIS pone primera de un CRS a otro, como tubería de PROJ
    (grados con la longitud primero, o metros), y su nombre y precisión."""
    for d in QgsDatumTransform.operations(crs(origen), crs(destino)):
        if d.isAvailable and d.proj:
            return d.proj, d.name, d.accuracy
    raise ErrorDeVelorin(tr("QGIS no tiene ninguna operación de {} a {}").format(origen, destino))


def pasos(tuberia):
    """Los pasos de una tubería, para ponerlos en otra: PROJ no admite una
    tubería dentro de otra."""
    if tuberia.startswith("+proj=pipeline"):
        resto = tuberia[len("+proj=pipeline"):]
        if not resto.startswith(" +step "):
            raise ErrorDeVelorin(tr("una tubería con opciones propias: {}").format(tuberia))
        return resto
    return " +step " + tuberia


DATUMS = {"ED50": ED50, "ETRS89": "EPSG:4258", "WGS 84": "EPSG:4326"}


def datum_abierto(autoridad):
    """Si el CRS deja abierto el datum por el que se llega a él: no es de
    ED50, ETRS89 ni WGS 84 (ni es EPSG:4903 mismo, al que no hay que llegar)."""
    return autoridad != MADRID and crs(autoridad).geographicCrsAuthId() not in DATUMS.values()


def tuberia(metodo, zona, destino, herramienta="qgis", datum=None):
    """La tubería de EPSG:4903 al CRS `destino` (un código) con el método de
    esa zona, y el nombre de la operación de datum que sigue a la fórmula.

    Para un CRS de velorin-lote, la suya.  Para otro, la fórmula hasta ED50
    seguida de la operación que QGIS pone primera de ED50 a ese CRS; si su
    datum queda abierto y se da `datum` (ETRS89, WGS 84), la ruta de
    velorin-lote hasta él seguida de la que QGIS pone primera desde él."""
    r = ruta_de(destino)
    if r is not None:
        return r[herramienta][clave(metodo, zona)], r["operacion"]
    if herramienta != "qgis":
        raise ErrorDeVelorin(tr("velorin-lote no tiene tubería para GDAL a {}").format(destino))
    desde = DATUMS.get(datum, ED50) if datum_abierto(destino) else ED50
    base = ruta_de(desde)
    otra, nombre, precision = operacion_de_qgis(desde, destino)
    envoltura = datos()["altura_aparte"]
    combinada = base["qgis"][clave(metodo, zona)] + envoltura[0] + pasos(otra) + envoltura[1]
    exactitud = "{:g} m".format(precision).replace(".", ",") if precision > 0 else tr("precisión desconocida")
    nombres = [n for n in (base["operacion"], "{}, {}".format(nombre, exactitud)) if n]
    return combinada, tr(" y luego ").join(nombres)


class Transformador:
    """Lleva puntos de EPSG:4903 a un CRS cada uno por lo suyo, como llevan
    sus filas velorin-lote: la fórmula, o el polinomio de la zona de EPSG del
    punto; hasta ED50, y de ahí a ETRS89 o WGS 84 por la operación del área del
    punto, la rejilla del IGN donde llega; y a la cuadrícula por la conversión
    de QGIS.  A un CRS de otro datum, por la operación que QGIS pone primera
    desde ED50."""

    def __init__(self, metodo, destino, contexto=None):
        self.metodo = metodo
        self.destino = destino.authid() if not isinstance(destino, str) else destino
        self.contexto = contexto or QgsProject.instance().transformContext()
        self.zonas = Zonas() if metodo == EPSG else None
        ed50 = ruta_de(ED50)
        self.a_ed50 = {}
        for z in ([FORMULA] if metodo == FORMULA else [str(c["codigo"]) for c in zonas()]):
            self.a_ed50[z] = (transformacion(MADRID, ED50, ed50["qgis"][z], self.contexto),
                              ed50["qgis"][z])
        destino_crs = crs(self.destino)
        geografico = destino_crs.geographicCrsAuthId()
        self.operaciones = []
        if geografico in datos()["operaciones"]:
            self.geografico = geografico
            for o in datos()["operaciones"][geografico]:
                t = con_rejilla(o["tuberia"])
                self.operaciones.append((o, transformacion(ED50, geografico, t, self.contexto), t))
            self.final = QgsCoordinateTransform(crs(geografico), destino_crs, self.contexto)
            self.otra = None
        else:
            self.geografico = None
            # ED50 and its grids: a conversion; another datum: QGIS's first.
            if geografico == ED50:
                self.final = QgsCoordinateTransform(crs(ED50), destino_crs, self.contexto)
            else:
                otra, _, _ = operacion_de_qgis(ED50, self.destino)
                self.final = transformacion(ED50, destino_crs, otra, self.contexto)
        self._comprobado = set()

    def zona(self, x, y):
        if self.metodo == FORMULA:
            return FORMULA
        codigo = self.zonas.de(x, y)
        if codigo is None:
            raise ErrorDeVelorin(tr("el punto {:.6f}, {:.6f} está fuera de las zonas de los polinomios de EPSG "
                                    "(1027 y 1028: la España peninsular)").format(x, y))
        return str(codigo)

    def ed50(self, x, y):
        z = self.zona(x, y)
        ct, t = self.a_ed50[z]
        if z not in self._comprobado:
            comprobar(ct, t, x, y)
            self._comprobado.add(z)
        return ct.transform(QgsPointXY(x, y))

    def __call__(self, x, y):
        """El punto (longitud desde Madrid, latitud) en el CRS de destino."""
        p = self.ed50(x, y)
        if self.geografico is None:
            return self.final.transform(p)
        for o, ct, t in self.operaciones:
            oeste, sur, este, norte = o["caja"]
            if not (oeste <= p.x() <= este and sur <= p.y() <= norte):
                continue
            try:
                q = ct.transform(p)
            except Exception:  # fuera de la rejilla: la siguiente, como en velorin-lote
                continue
            if id(ct) not in self._comprobado:
                comprobar(ct, t, p.x(), p.y())
                self._comprobado.add(id(ct))
            return self.final.transform(q)
        raise ErrorDeVelorin(tr("el punto {:.6f}, {:.6f} está fuera del área de las transformaciones de PROJ "
                                "desde ED50").format(x, y))
