"""The plugin's look-up: what velorin-lote wrote when it was built
(datos/tuberias.json, by its own code), and, from it, which operation and
which pipeline a point takes, there (Llevar) and back (Vuelta).  The
pipelines of each method to each CRS it has, by the datum operation of the
pipeline and by each of those its rows take; the contour of EPSG's zones;
those operations, in the order the rows look for a point's; the datums.

No figure is computed here: each point gets the pipeline velorin-lote
takes for it, and QGIS runs it with its PROJ.  This is the one module that
reads that data and the one that puts pipelines together."""

import json
import os

from qgis.core import (
    Qgis,
    QgsCoordinateReferenceSystem,
    QgsCoordinateTransform,
    QgsCsException,
    QgsDatumTransform,
    QgsGeometry,
    QgsPoint,
    QgsPointXY,
    QgsProject,
    QgsRectangle,
)

from . import rejilla
from .idioma import tr
from .mensajes import ErrorDeVelorin, metros, nombre_de_operacion

CARPETA = os.path.dirname(__file__)
MADRID = "EPSG:4903"

FORMULA = "formula"
EPSG = "epsg"


_datos = None


def datos():
    global _datos
    if _datos is None:
        with open(os.path.join(CARPETA, "datos", "tuberias.json"), encoding="utf-8") as f:
            _datos = json.load(f)
    return _datos


def datums():
    """{"ED50": "EPSG:4230", "ETRS89": ..., "WGS 84": ...}, in velorin-lote's order."""
    return {d["nombre"]: d["crs"] for d in datos()["datums"]}


def ed50():
    return datos()["datums"][0]["crs"]


def zonas():
    return datos()["zonas"]


def lejanias():
    """How far velorin-lote's rows, by each point's own operation, lie at
    most from its pipelines, which take one for all: in metres, by region."""
    return datos()["lejanias"]


def ruta_de(autoridad):
    """velorin-lote's route to the CRS of that code (EPSG:25830), or None."""
    for r in datos()["rutas"]:
        if r["crs"] == autoridad:
            return r
    return None


def ruta_rejilla():
    return os.path.join(CARPETA, "datos", datos()["rejilla"])


def con_rejilla(tuberia):
    """The pipeline with the IGN's grid, which the plugin carries, named by its
    whole path, in quotes, for a path may have blanks."""
    ruta = ruta_rejilla().replace("\\", "/")
    return tuberia.replace("+grids=" + datos()["rejilla"], '+grids="%s"' % ruta)


def crs(texto):
    return QgsCoordinateReferenceSystem(texto)


def claves(metodo):
    """The pipelines of a method: the formula's, or each zone's polynomial."""
    return [FORMULA] if metodo == FORMULA else [str(z["codigo"]) for z in zonas()]


def clave(metodo, zona):
    return FORMULA if metodo == FORMULA else str(zona)


def operacion_de_la_ruta(r):
    """The datum operation of a route's pipeline, from ED50; None for ED50."""
    if r["operacion"] is None:
        return None
    return datos()["operaciones"][r["geografico"]][r["operacion"]]


class Zonas:
    """EPSG's zones (1027 north-east, 1028 south-west), as polygons in
    EPSG:4903; a point on their boundary is the north-east's, as in
    velorin-lote."""

    def __init__(self):
        self._zonas = []
        for z in zonas():
            poligono = QgsGeometry.fromPolygonXY([[QgsPointXY(x, y) for x, y in z["contorno"]]])
            motor = QgsGeometry.createGeometryEngine(poligono.constGet())
            motor.prepareGeometry()
            self._zonas.append((str(z["codigo"]), poligono, motor))

    def de(self, x, y):
        punto = QgsPoint(x, y)
        for codigo, _, motor in self._zonas:
            if motor.intersects(punto):
                return codigo
        return None

    def poligono(self, codigo):
        for c, poligono, _ in self._zonas:
            if c == codigo:
                return poligono
        return None


def transformacion(origen, destino, tuberia, contexto=None):
    """A QgsCoordinateTransform that applies that pipeline, and that one only:
    QGIS silently falls back on its own when it cannot take the one it is
    given (a grid it cannot find), even when told not to."""
    ct = QgsCoordinateTransform(crs(origen) if isinstance(origen, str) else origen,
                                crs(destino) if isinstance(destino, str) else destino,
                                contexto or QgsProject.instance().transformContext())
    ct.setCoordinateOperation(tuberia)
    ct.setAllowFallbackTransforms(False)
    return ct


def comprobar(ct, tuberia, x, y, sentido=None):
    """Fails unless QGIS applies the pipeline when it transforms (x, y)."""
    try:
        if sentido is None:
            ct.transform(QgsPointXY(x, y))
        else:
            ct.transform(QgsPointXY(x, y), sentido)
    except QgsCsException:
        pass  # a point it cannot take still shows the operation it has

    # As PROJ writes an operation back: a pipeline of one step as that step
    # alone, a path without the quotes it needs only with blanks.
    def escrita(t):
        t = t.replace('"', "")
        if t.startswith("+proj=pipeline +step ") and t.count(" +step ") == 1:
            t = t[len("+proj=pipeline +step "):]
        return t

    if escrita(ct.instantiatedCoordinateOperationDetails().proj) != escrita(tuberia):
        raise ErrorDeVelorin(tr("QGIS cannot apply Velorin's pipeline (is a grid missing?): {}").format(tuberia))


def operacion_de_qgis(origen, destino):
    """The operation QGIS puts first from one CRS to another, as a PROJ
    pipeline (degrees with the longitude first, or metres), and its name and
    accuracy."""
    for d in QgsDatumTransform.operations(crs(origen), crs(destino)):
        if d.isAvailable and d.proj:
            return d.proj, d.name, (d.accuracy if d.accuracy > 0 else None)
    raise ErrorDeVelorin(tr("QGIS has no operation from {} to {}").format(origen, destino))


def pasos(tuberia):
    """A pipeline's steps, to put them in another: PROJ takes no pipeline
    inside a pipeline."""
    if tuberia.startswith("+proj=pipeline"):
        resto = tuberia[len("+proj=pipeline"):]
        if not resto.startswith(" +step "):
            raise ErrorDeVelorin(tr("a pipeline with options of its own: {}").format(tuberia))
        return resto
    return " +step " + tuberia


def tras(prefijo, tuberia):
    """The pipeline with the steps `prefijo` (pasos() of another, or none)
    run before its own."""
    return "+proj=pipeline" + prefijo + pasos(tuberia) if prefijo else tuberia


def aparte(tuberia):
    """A datum operation's steps with the height kept aside, as velorin-lote
    keeps it."""
    envoltura = datos()["altura_aparte"]
    return envoltura[0] + pasos(tuberia) + envoltura[1]


def lambert():
    """EPSG:2062, the Madrid datum's Lambert grid: its code, and PROJ's
    conversion to EPSG:4903 and back."""
    return datos()["lambert"]


def de_madrid(autoridad):
    """Whether a CRS is on the Madrid datum itself (EPSG:4903, EPSG:2062),
    which QGIS's own conversion reaches from EPSG:4903 with no datum
    shift."""
    return bool(autoridad) and crs(autoridad).geographicCrsAuthId() == MADRID


# The key of the points that go to a CRS of the Madrid datum.
DIRECTO = ("madrid", None)


def datum_abierto(autoridad):
    """Whether the CRS leaves open the datum it is reached by: it is on none of
    ED50, ETRS89 and WGS 84 (nor is it EPSG:4903 itself)."""
    return not de_madrid(autoridad) and crs(autoridad).geographicCrsAuthId() not in datums().values()


class Camino:
    """Where velorin-lote's rows go, and the QGIS leg after them, to reach a
    CRS: the geographic CRS of one of its datums they end in, and what takes
    that on to the CRS.  To a CRS of velorin-lote's, its own route; to one
    on ED50, ETRS89 or WGS 84, that datum's and QGIS's conversion; to one on
    another datum, ED50's (or that of `datum`, if given) and then the
    operation QGIS puts first from there."""

    def __init__(self, destino, datum=None):
        self.destino = destino.authid() if not isinstance(destino, str) else destino
        self.ruta = ruta_de(self.destino)
        geografico = crs(self.destino).geographicCrsAuthId()
        self.conversion = geografico in datums().values()
        if self.ruta is not None:
            self.geografico = self.ruta["geografico"]
            self.cola = None
            self.nombre_cola = None
        else:
            self.geografico = geografico if self.conversion else datums().get(datum, ed50())
            otra, nombre, precision = operacion_de_qgis(self.geografico, self.destino)
            self.cola = pasos(otra) if self.conversion else aparte(otra)
            self.nombre_cola = None if self.conversion else "{}, {}".format(nombre, metros(precision))
        self.operaciones = datos()["operaciones"].get(self.geografico, [])

    def _ruta(self):
        return self.ruta if self.ruta is not None else ruta_de(self.geografico)

    def portable(self, clave_, herramienta="qgis"):
        """The pipeline velorin-lote prints (its datum step EPSG's Helmert
        one, which runs anywhere), with the QGIS leg."""
        t = self._ruta()[herramienta][clave_]
        return t + self.cola if self.cola else t

    def por_operacion(self, clave_, k, herramienta="qgis"):
        """The pipeline through the k-th of the operations velorin-lote's rows
        take (none: ED50), with the grid's path, and the QGIS leg."""
        r = self._ruta()
        t = r[herramienta][clave_] if k is None else con_rejilla(r["por_operacion"][k][herramienta][clave_])
        return t + self.cola if self.cola else t

    def nombre_de_la_tuberia(self):
        """What the portable pipeline goes through after ED50, for the user."""
        o = operacion_de_la_ruta(self._ruta())
        nombres = [nombre_de_operacion(o)] if o else []
        if self.nombre_cola:
            nombres.append(self.nombre_cola)
        return tr(" and then ").join(nombres)


def tuberia(metodo, zona, destino, herramienta="qgis", datum=None):
    """The portable pipeline from EPSG:4903 to the CRS `destino` (a code) by
    the method of that zone, and the name of the datum operation after the
    formula: what a project keeps, to open on any machine."""
    camino = Camino(destino, datum)
    if herramienta != "qgis" and camino.ruta is None:
        raise ErrorDeVelorin(tr("velorin-lote has no pipeline for GDAL to {}").format(destino))
    return camino.portable(clave(metodo, zona), herramienta), camino.nombre_de_la_tuberia()


def desde_cada_origen(operacion):
    """[(origin, pipeline)]: a project's pipeline from EPSG:4903 (tuberia()),
    from each CRS a project's transformation starts at: EPSG:4903 itself,
    and EPSG:2062, the Madrid datum's Lambert grid, through PROJ's
    conversion first."""
    return [(MADRID, operacion), (lambert()["crs"], tras(pasos(lambert()["a_madrid"]), operacion))]


def tuberia_gdal(llevar, clave_):
    """A key's pipeline for gdalwarp -ct: velorin-lote's for GDAL, or, to
    another CRS or from EPSG:2062, QGIS's with the axes in the order GDAL
    hands them (EPSG:4903's latitude first, EPSG:2062's easting first) and
    expects from the target."""
    if llevar.desde is None and llevar.camino.ruta is not None:
        return llevar.tuberia(clave_, "gdal")
    canje = " +step +proj=axisswap +order=2,1"
    return ("+proj=pipeline" + (canje if llevar.desde is None else "") + pasos(llevar.tuberia(clave_))
            + (canje if llevar.destino.hasAxisInverted() else ""))


# How far inside an operation's area a point must be, in degrees, to take it
# for sure; and inside a grid, in its cells.  What is nearer its edges is
# looked at point by point.
MARGEN = 1e-7


def alcance_de_la_rejilla():
    return rejilla.alcance(ruta_rejilla())


class Llevar:
    """Takes points of EPSG:4903 (or of EPSG:2062, the Madrid datum's Lambert
    grid, through PROJ's conversion to EPSG:4903 first) to a CRS each by its
    own, as velorin-lote's rows take them: the formula, or the polynomial of
    the point's EPSG zone, to ED50; from there to ETRS89 or WGS 84 by the
    first of the operations velorin-lote looks for a point's whose area holds
    it and that reaches it (the IGN's grid, where it reaches); and then the
    QGIS leg to the CRS (Camino).  Each point goes through one pipeline, the
    one of its method's key and its operation, as velorin-lote writes it.  A
    CRS on the Madrid datum itself is reached by QGIS's own conversion, with
    no datum shift at all (the key DIRECTO)."""

    def __init__(self, metodo, destino, contexto=None, datum=None, origen=MADRID):
        self.metodo = metodo
        self.destino = crs(destino) if isinstance(destino, str) else destino
        self.contexto = contexto or QgsProject.instance().transformContext()
        self.origen = crs(origen) if isinstance(origen, str) else origen
        self.claves = claves(metodo)
        self.zonas = Zonas() if metodo == EPSG else None
        self.operaciones = []
        self._ct = {}
        self._dominios = None
        self._motores = None
        # From the origin to EPSG:4903: nothing, or EPSG:2062's conversion.
        self.desde = None
        self.prefijo = ""
        if self.origen.authid() != MADRID:
            if self.origen.authid() != lambert()["crs"]:
                raise ErrorDeVelorin(tr("the points are in {}, neither in EPSG:4903 nor in EPSG:2062")
                                     .format(self.origen.authid() or tr("no CRS")))
            self.desde = transformacion(self.origen, MADRID, lambert()["a_madrid"], self.contexto)
            comprobar(self.desde, lambert()["a_madrid"], 600000, 600000)
            self.prefijo = pasos(lambert()["a_madrid"])
        self.directo = None
        if de_madrid(self.destino.authid()):
            self.directo = QgsCoordinateTransform(self.origen, self.destino, self.contexto)
            return
        self.camino = Camino(self.destino, datum)
        r_ed50 = ruta_de(ed50())
        self.a_ed50 = {c: transformacion(MADRID, ed50(), r_ed50["qgis"][c], self.contexto) for c in self.claves}
        # The operations, each with what reaches its grid for sure.
        rejilla = None
        for o in self.camino.operaciones:
            caja = QgsRectangle(*o["caja"])
            seguro = [caja.buffered(-MARGEN)]
            if o["rejilla"]:
                rejilla = rejilla if rejilla is not None else alcance_de_la_rejilla()
                seguro = [r.intersect(seguro[0]) for r in rejilla if r.intersects(seguro[0])]
            ct = transformacion(ed50(), self.camino.geografico, con_rejilla(o["tuberia"]), self.contexto)
            self.operaciones.append({"caja": caja, "rejilla": o["rejilla"], "ct": ct, "seguro": seguro,
                                     "quiza": caja.buffered(MARGEN)})

    # --- A point ------------------------------------------------------------

    def madrid(self, x, y):
        """A point of the origin in EPSG:4903."""
        if self.desde is None:
            return QgsPointXY(x, y)
        return self.desde.transform(QgsPointXY(x, y))

    def zona(self, x, y):
        """The method's key of a point of EPSG:4903."""
        if self.metodo == FORMULA:
            return FORMULA
        codigo = self.zonas.de(x, y)
        if codigo is None:
            raise ErrorDeVelorin(tr("the point {:.6f}, {:.6f} lies outside the zones of EPSG's polynomials "
                                    "(1027 and 1028: mainland Spain)").format(x, y))
        return codigo

    def alcanza(self, k, p):
        o = self.operaciones[k]
        if not o["caja"].contains(p):
            return False
        if not o["rejilla"]:
            return True
        try:
            o["ct"].transform(p)
        except QgsCsException:
            return False
        return True

    def operacion(self, p):
        """The operation velorin-lote's rows take an ED50 point by, or None."""
        for k in range(len(self.operaciones)):
            if self.alcanza(k, p):
                return k
        return None

    def clave(self, x, y):
        """(method's key, operation) of a point of the origin."""
        if self.directo is not None:
            return DIRECTO
        m = self.madrid(x, y)
        c = self.zona(m.x(), m.y())
        if not self.operaciones:
            return c, None
        p = self.a_ed50[c].transform(m)
        k = self.operacion(p)
        if k is None:
            raise ErrorDeVelorin(tr("the point {:.6f}, {:.6f} lies outside the areas of PROJ's transformations "
                                    "from ED50").format(m.x(), m.y()))
        return c, k

    def tuberia(self, clave_, herramienta="qgis"):
        """A key's pipeline from the origin; None for DIRECTO, QGIS's own."""
        if clave_ == DIRECTO:
            return None
        t = self.camino.por_operacion(clave_[0], clave_[1], herramienta)
        return tras(self.prefijo, t)

    def ct(self, clave_):
        """The QgsCoordinateTransform of a key, checked the first time."""
        if clave_ == DIRECTO:
            return self.directo
        ct = self._ct.get(clave_)
        if ct is None:
            t = self.tuberia(clave_)
            ct = transformacion(self.origen, self.destino, t, self.contexto)
            x, y = (600000, 600000) if self.desde is not None else (-3.0, 40.0)
            comprobar(ct, t, x, y)
            self._ct[clave_] = ct
        return ct

    def __call__(self, x, y):
        """The point of the origin in the target CRS."""
        return self.ct(self.clave(x, y)).transform(QgsPointXY(x, y))

    # --- Whole geometries -----------------------------------------------------

    def dominios(self):
        """[(key, prepared polygon in EPSG:4903, polygon)]: where every point
        takes that key for sure, the largest first.  An operation's areas
        are ED50's: each method takes them back to EPSG:4903 by velorin-lote's
        way back, an affine map, under which a rectangle's corners are those
        of its image."""
        if self._dominios is not None:
            return self._dominios
        if self.directo is not None:
            self._dominios = [(DIRECTO, None, None)]
            return self._dominios
        r_ed50 = ruta_de(ed50())
        dominios = []
        for c in self.claves:
            base = self.zonas.poligono(c) if self.zonas else None
            if not self.operaciones:
                dominios.append(((c, None), base))
                continue
            vuelta = transformacion(ed50(), MADRID, r_ed50["vuelta_qgis"][c], self.contexto)

            def atras(r):
                esquinas = [QgsPointXY(r.xMinimum(), r.yMinimum()), QgsPointXY(r.xMaximum(), r.yMinimum()),
                            QgsPointXY(r.xMaximum(), r.yMaximum()), QgsPointXY(r.xMinimum(), r.yMaximum())]
                return QgsGeometry.fromPolygonXY([[vuelta.transform(e) for e in esquinas]])

            antes = None
            for k, o in enumerate(self.operaciones):
                seguro = None
                for r in o["seguro"]:
                    g = atras(r)
                    seguro = g if seguro is None else seguro.combine(g)
                if seguro is not None:
                    if base is not None:
                        seguro = seguro.intersection(base)
                    if antes is not None:
                        seguro = seguro.difference(antes)
                    if not seguro.isEmpty():
                        dominios.append(((c, k), seguro))
                quiza = atras(o["quiza"])
                antes = quiza if antes is None else antes.combine(quiza)
        # The largest first: most points are found at the first look.
        dominios.sort(key=lambda d: -d[1].area() if d[1] is not None else 0)
        self._dominios = []
        for c, g in dominios:
            motor = None
            if g is not None:
                motor = QgsGeometry.createGeometryEngine(g.constGet())
                motor.prepareGeometry()
            self._dominios.append((c, motor, g))
        return self._dominios

    def en_madrid(self, geometria):
        """A geometry of the origin in EPSG:4903 (the same, for EPSG:4903)."""
        if self.desde is None:
            return geometria
        g = QgsGeometry(geometria)
        g.transform(self.desde)
        return g

    def clave_de(self, geometria):
        """The key every vertex of the geometry (of the origin) takes for sure,
        or None."""
        if self._motores is None:
            self._motores = [(c, motor) for c, motor, _ in self.dominios()]
        if self.directo is not None:
            return DIRECTO
        # The geometry is held while its parts are looked at.
        madrid = geometria if self.desde is None else self.en_madrid(geometria)
        forma = madrid.constGet()
        for c, motor in self._motores:
            if motor is None or motor.contains(forma):
                return c
        return None

    def _rectangulo(self, rectangulo):
        """A rectangle of the origin as a geometry, its edges followed closely
        enough that, in EPSG:4903, it still holds what it held."""
        esquinas = [QgsPointXY(rectangulo.xMinimum(), rectangulo.yMinimum()),
                    QgsPointXY(rectangulo.xMaximum(), rectangulo.yMaximum())]
        if rectangulo.width() == 0 and rectangulo.height() == 0:
            return QgsGeometry.fromPointXY(esquinas[0])
        if rectangulo.width() == 0 or rectangulo.height() == 0:
            return QgsGeometry.fromPolylineXY(esquinas)
        g = QgsGeometry.fromRect(rectangulo)
        if self.desde is not None:
            # The grid's straight edges are curves in degrees: many short
            # ones, and a little room round them.
            g = g.densifyByCount(50)
            g = self.en_madrid(g).buffer(1e-6, 2)
            g.transform(self.desde, Qgis.TransformDirection.Reverse)
        return g

    def clave_del_rectangulo(self, rectangulo):
        """The key of every point of a rectangle of the origin, or None."""
        if rectangulo.isNull() or not rectangulo.isFinite():
            return None
        return self.clave_de(self._rectangulo(rectangulo))

    def sin_fallos(self, rectangulo):
        """Whether every point of the rectangle has a key for sure, so that no
        point of a layer inside it can fail."""
        if rectangulo.isNull() or not rectangulo.isFinite():
            return False
        todos = None
        for c, motor, g in self.dominios():
            if g is None:
                return True
            todos = g if todos is None else todos.combine(g)
        return todos is not None and todos.contains(self.en_madrid(self._rectangulo(rectangulo)))

    def geometria(self, g, clave_=None):
        """The geometry, changed in place and given back, in the target CRS:
        all of it by its key, or each vertex by its own.  `clave_`, a key
        known for it."""
        if clave_ is None:
            clave_ = self.clave_de(g)
        if clave_ is not None:
            ct = self._ct.get(clave_)
            # On the geometry itself, which answers nothing back.
            g.get().transform(ct if ct is not None else self.ct(clave_))
            return g
        i = 0
        for v in list(g.vertices()):
            q = self(v.x(), v.y())
            v.setX(q.x())
            v.setY(q.y())
            g.moveVertex(v, i)
            i += 1
        return g

    def claves_de_vertices(self, g):
        """Each vertex's key, or the key of all of them: what a first look at a
        feature finds, failing for a point that has none."""
        c = self.clave_de(g)
        if c is not None:
            return c
        for v in g.vertices():
            self.clave(v.x(), v.y())
        return None


class Vuelta:
    """From a point of a CRS back to the Madrid meridian and datum, as
    velorin-lote --inversa takes it: to the datum's geographic CRS; to ED50
    by the operation whose area holds the point and by which velorin-lote's
    rows take that ED50 point forward again; and to EPSG:4903 by the
    formula, or by the one zone's polynomial whose own zone holds its
    answer."""

    def __init__(self, metodo, origen, contexto=None, datum=None):
        self.metodo = metodo
        self.origen = crs(origen) if isinstance(origen, str) else origen
        self.contexto = contexto or QgsProject.instance().transformContext()
        # A CRS on the Madrid datum itself (EPSG:2062) is QGIS's own
        # conversion away: no datum, no method.
        self.directo = None
        if de_madrid(self.origen.authid()):
            self.directo = QgsCoordinateTransform(self.origen, crs(MADRID), self.contexto)
            return
        self.ida = Llevar(metodo, self.origen, self.contexto, datum)
        camino = self.ida.camino
        r_ed50 = ruta_de(ed50())
        self.a_madrid = {c: transformacion(ed50(), MADRID, r_ed50["vuelta_qgis"][c], self.contexto)
                         for c in self.ida.claves}
        for c, ct in self.a_madrid.items():
            comprobar(ct, r_ed50["vuelta_qgis"][c], -3.7, 40.4)
        # From the CRS to the geographic CRS the rows end in: QGIS's leg,
        # taken back.
        self._inverso = camino.cola is not None and not camino.conversion
        if self._inverso:
            t = "+proj=pipeline" + camino.cola
            self.al_geografico = transformacion(camino.geografico, self.origen, t, self.contexto)
        else:
            self.al_geografico = QgsCoordinateTransform(self.origen, crs(camino.geografico), self.contexto)
        self.inversas = [transformacion(camino.geografico, ed50(), con_rejilla(o["inversa"]), self.contexto)
                         for o in camino.operaciones]

    def geografico(self, x, y):
        p = QgsPointXY(x, y)
        if self._inverso:
            return self.al_geografico.transform(p, Qgis.TransformDirection.Reverse)
        return self.al_geografico.transform(p)

    def ed50(self, p):
        """The ED50 point of a point of the datum's geographic CRS."""
        if not self.inversas:
            return p
        for k, inversa in enumerate(self.inversas):
            if not self.ida.operaciones[k]["caja"].contains(p):
                continue
            try:
                e = inversa.transform(p)
            except QgsCsException:
                continue
            # Near an area's edge the answer may be another operation's.
            suya = self.ida.operacion(e)
            if suya == k:
                return e
            if suya is None:
                continue
            try:
                e = self.inversas[suya].transform(p)
            except QgsCsException:
                continue
            if self.ida.operacion(e) == suya:
                return e
        raise ErrorDeVelorin(tr("the point lies outside the areas of PROJ's transformations to ED50"))

    def __call__(self, x, y):
        """(longitude from Madrid, latitude) of a point of the CRS."""
        if self.directo is not None:
            m = self.directo.transform(QgsPointXY(x, y))
            return m.x(), m.y()
        e = self.ed50(self.geografico(x, y))
        if self.metodo == FORMULA:
            m = self.a_madrid[FORMULA].transform(e)
            return m.x(), m.y()
        halladas = []
        for c, ct in self.a_madrid.items():
            m = ct.transform(e)
            if self.ida.zonas.de(m.x(), m.y()) == c:
                halladas.append(m)
        if len(halladas) != 1:
            raise ErrorDeVelorin(tr("the point lies outside the zones of EPSG's polynomials (1027 and 1028: "
                                    "mainland Spain)") if not halladas else
                                 tr("the point lies on the boundary of EPSG's zones, where both polynomials "
                                    "give it"))
        return halladas[0].x(), halladas[0].y()
