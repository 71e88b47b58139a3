"""The plugin's look-up of what velorin-lote wrote when it was built
(datos/tuberias.json, by its own code): for a point, the choice
velorin-lote's rows make there and the pipeline of that choice; for a
geometry, the choice all its points make, where there is one; the names and
figures the plugin shows.

Nothing here knows a zone, a grid or an order of operations.  The data's
lists say, for a point, which choice is the first whose conditions hold
(a point inside a box or a polygon, a pipeline that reaches it, what
another list chooses for where a pipeline takes it), and one chooser reads
them, there and back alike.  Each choice's pipeline is used as it stands,
with the plugin's own folder where it names the grid.  To a CRS
velorin-lote has no route to, QGIS's own operation follows, as a transform
of its own."""

import json
import math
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
)

from . import mensajes
from .mensajes import ErrorDeVelorin, Rechazo

CARPETA = os.path.dirname(__file__)

FORMULA = "formula"
EPSG = "epsg"
IDA = "ida"
VUELTA = "vuelta"

_datos = None


def datos():
    global _datos
    if _datos is None:
        with open(os.path.join(CARPETA, "datos", "tuberias.json"), encoding="utf-8") as f:
            _datos = json.load(f)
    return _datos


def _crs_de_los_datos(papel):
    return datos()["crs"][papel]


def madrid():
    """EPSG:4903, Madrid 1870 (Madrid): longitudes from Madrid."""
    return _crs_de_los_datos("madrid")


def lambert():
    """EPSG:2062, the Madrid datum's Lambert grid."""
    return _crs_de_los_datos("lambert")


MADRID = "EPSG:4903"  # the plugin's own input, as its parameters name it


# --- Names and figures, for the help and the messages ---------------------------

def datums():
    """{"ED50": "EPSG:4230", "ETRS89": ..., "WGS 84": ...}, in velorin-lote's order."""
    return {d["nombre"]: d["crs"] for d in datos()["datums"]}


def zonas():
    """EPSG's zones: [{"codigo": 1027, "nombre": "nordeste"}, ...]."""
    return datos()["zonas"]


def cifras():
    """The figures velorin-lote's measurements give, in metres: how far the
    formula lies from EPSG's polynomials ("formula_frente_a_polinomios":
    media, maxima), how far PROJ's ballpark shift lies from the formula
    ("aproximado_frente_a_formula": minima, maxima), and how far a pipeline
    that takes one operation for all lies from the rows ("lejanias":
    peninsula, noroeste, baleares)."""
    return datos()["cifras"]


def lejanias():
    return cifras()["lejanias"]


def operaciones(datum_crs):
    """The operations velorin-lote's rows take from ED50 to that datum, in
    the order they look for a point's: name, code, accuracy (metres or
    None), box, whether it needs the grid."""
    for d in datos()["datums"]:
        if d["crs"] == datum_crs:
            return d["operaciones"]
    return []


def precision_de_la_rejilla(datum_crs):
    """The stated accuracy of the IGN's grid to that datum, in metres."""
    for o in operaciones(datum_crs):
        if o["rejilla"]:
            return o["precision"]
    return None


def operacion_portable(datum_crs):
    """The operation a pipeline takes for all its points (one that needs no
    grid, so that it runs anywhere), or None for ED50."""
    for d in datos()["datums"]:
        if d["crs"] == datum_crs and "operacion_portable" in d:
            return d["operaciones"][d["operacion_portable"]]
    return None


def claves(metodo):
    """The method's keys: the formula's, or each zone's polynomial."""
    return [FORMULA] if metodo == FORMULA else [str(z["codigo"]) for z in zonas()]


# --- CRSs ------------------------------------------------------------------------

def crs(texto):
    """A CRS from a code (EPSG:4258) or a WKT."""
    if isinstance(texto, QgsCoordinateReferenceSystem):
        return texto
    c = QgsCoordinateReferenceSystem(texto)
    if not c.isValid() and texto:
        c = QgsCoordinateReferenceSystem.fromWkt(texto)
    return c


def codigo_de(c):
    """How the plugin keeps a CRS: its code, or its WKT where it has none."""
    from . import compat

    return c.authid() or c.toWkt(compat.WKT_PREFERIDO)


def nombre_de_crs(c):
    """A CRS as the user knows it: its code, or its description."""
    return c.authid() or c.description() or c.toProj()


def descripcion_de_crs(c):
    """A CRS described for an error: its name, and its code if it has one."""
    if c.authid() and c.description():
        return "{} ({})".format(c.description(), c.authid())
    return nombre_de_crs(c)


def geografico_de(c):
    """The code of the CRS's geographic CRS, or "" where neither QGIS nor GDAL
    can tell: QGIS names none for a CRS without a code of its own (a .prj it
    does not match), whose geographic CRS may still be ETRS89's."""
    if not c.isValid():
        return ""
    g = c.geographicCrsAuthId()
    if g and not g.startswith(":") and not g.endswith(":"):
        return g
    return _identificado(c)


def _identificado(c):
    """The geographic CRS of a CRS as GDAL identifies it: the one match it is
    sure of (PROJ's confidence of 90 or more), or ""."""
    from osgeo import osr

    from . import compat

    try:
        srs = osr.SpatialReference()
        if srs.ImportFromWkt(c.toWkt(compat.WKT_PREFERIDO)) != 0:
            return ""
        geografico = srs.CloneGeogCS()
        seguros = [m for m, confianza in (geografico.FindMatches() or []) if confianza >= 90]
    except RuntimeError:
        return ""
    if len(seguros) != 1 or not seguros[0].GetAuthorityName(None):
        return ""
    return "{}:{}".format(seguros[0].GetAuthorityName(None), seguros[0].GetAuthorityCode(None))


def de_madrid(c):
    """Whether a CRS is on the Madrid datum itself (EPSG:4903, EPSG:2062)."""
    return geografico_de(crs(c)) == madrid()


def datum_abierto(c):
    """Whether the CRS leaves open the datum it is reached by: QGIS puts it on
    none of velorin-lote's datums, nor on the Madrid datum."""
    g = geografico_de(crs(c))
    return g != madrid() and g not in datums().values()


# --- The pipelines ---------------------------------------------------------------

def _carpeta():
    return os.path.join(CARPETA, "datos").replace("\\", "/")


def texto(tuberia, herramienta="qgis"):
    """A pipeline of the data as QGIS or GDAL takes it: as it stands, the
    plugin's data folder where it names the grid."""
    t = tuberia.get(herramienta)
    if t is None:
        return None
    return t.replace(datos()["carpeta"], _carpeta())


def _tuberia(indice):
    return datos()["tuberias"][indice]


def transformacion(origen, destino, operacion, contexto=None):
    """A QgsCoordinateTransform that applies that pipeline, and that one only."""
    ct = QgsCoordinateTransform(crs(origen), crs(destino), contexto or QgsProject.instance().transformContext())
    ct.setCoordinateOperation(operacion)
    ct.setAllowFallbackTransforms(False)
    return ct


def _cerca(a, b):
    return abs(a - b) <= 1e-11 * max(1.0, abs(b))


def comprobada(indice, contexto=None):
    """The QgsCoordinateTransform of one of the data's pipelines, checked on
    the point the data gives with it: QGIS silently runs another operation of
    its own where it cannot take the one it is given (a grid it cannot
    find), even when told not to."""
    t = _tuberia(indice)
    ct = transformacion(t["de"], t["a"], texto(t), contexto)
    (x, y), (esperada_x, esperada_y) = t["prueba"]
    try:
        q = ct.transform(QgsPointXY(x, y))
        bien = _cerca(q.x(), esperada_x) and _cerca(q.y(), esperada_y)
    except QgsCsException:
        bien = False
    if not bien:
        raise ErrorDeVelorin(mensajes.tuberia_que_qgis_no_aplica())
    return ct


def encadenada(primera, segunda, aparte):
    """One pipeline that runs `primera` and then `segunda`, QGIS's own
    operation after velorin-lote's, for a project's transformation to a CRS
    velorin-lote has no route to: QGIS keeps one operation a pair of CRSs,
    and PROJ takes no pipeline inside another, so their steps go into one,
    in PROJ's own words as the data gives them; `aparte`, the height kept
    aside round the second, a datum step, as velorin-lote keeps it round its
    own."""
    u = datos()["union"]

    def pasos(t):
        return t[len(u["tuberia"]):] if t.startswith(u["tuberia"]) else u["paso"] + t

    segundos = pasos(segunda)
    if aparte:
        segundos = u["altura_aparte"][0] + segundos + u["altura_aparte"][1]
    return u["tuberia"] + pasos(primera) + segundos


# --- The chooser -----------------------------------------------------------------

class Elector:
    """Evaluates the data's lists for points: the choice velorin-lote's rows
    make for each, as a key ("1027/0": the polynomial of 1027, then the
    first operation), or Rechazo with the reason.  One for a run: it keeps
    each transform it makes, and each polygon prepared."""

    def __init__(self, contexto=None):
        self.contexto = contexto or QgsProject.instance().transformContext()
        self._ct = {}
        self._motores = {}

    def ct(self, indice):
        ct = self._ct.get(indice)
        if ct is None:
            ct = self._ct[indice] = comprobada(indice, self.contexto)
        return ct

    def _motor(self, nombre):
        motor = self._motores.get(nombre)
        if motor is None:
            g = QgsGeometry.fromPolygonXY([[QgsPointXY(x, y) for x, y in datos()["poligonos"][nombre]]])
            motor = QgsGeometry.createGeometryEngine(g.constGet())
            motor.prepareGeometry()
            self._motores[nombre] = (motor, g)
            return motor
        return motor[0]

    def elegir(self, lista, x, y):
        """The key of the point (x, y) of the list's CRS; Rechazo where the
        rows refuse it."""
        return self._elegir(lista, x, y, {})

    def _llevado(self, x, y, tras, hechos):
        """Where the pipelines `tras` take the point, or None where one of
        them does not."""
        clave = (x, y, tuple(tras))
        if clave in hechos:
            return hechos[clave]
        p = (x, y)
        for i in tras:
            try:
                q = self.ct(i).transform(QgsPointXY(*p))
            except QgsCsException:
                p = None
                break
            p = (q.x(), q.y())
            if not (math.isfinite(p[0]) and math.isfinite(p[1])):
                p = None
                break
        hechos[clave] = p
        return p

    def _cumple(self, condicion, x, y, hechos):
        if "no" in condicion:
            return not self._cumple(condicion["no"], x, y, hechos)
        p = self._llevado(x, y, condicion.get("tras", ()), hechos)
        if p is None:
            return False
        if "en" in condicion:
            oeste, sur, este, norte = condicion["en"]
            return ((oeste is None or p[0] >= oeste) and (este is None or p[0] <= este)
                    and (sur is None or p[1] >= sur) and (norte is None or p[1] <= norte))
        if "poligono" in condicion:
            return self._motor(condicion["poligono"]).intersects(QgsPoint(*p))
        if "elige" in condicion:
            try:
                return self._elegir(condicion["elige"], p[0], p[1], hechos) == condicion["es"]
            except Rechazo:
                return False
        return True

    def _elegir(self, nombre, x, y, hechos):
        lista = datos()["listas"][nombre]
        for opcion in lista["opciones"]:
            if not all(self._cumple(c, x, y, hechos) for c in opcion.get("si", ())):
                continue
            if "rechazo" in opcion:
                raise Rechazo(opcion["rechazo"])
            partes = [opcion["clave"]] if "clave" in opcion else []
            if "lista" in opcion:
                p = self._llevado(x, y, opcion.get("tras", ()), hechos)
                if p is None:
                    raise Rechazo(lista["si_no"])
                resto = self._elegir(opcion["lista"], p[0], p[1], hechos)
                if resto:
                    partes.append(resto)
            return "/".join(partes)
        raise Rechazo(lista["si_no"])


def ruta(origen, destino, metodo, sentido):
    """velorin-lote's route between two CRSs (codes), or None."""
    for r in datos()["rutas"]:
        if r["origen"] == origen and r["destino"] == destino and r["metodo"] == metodo and r["sentido"] == sentido:
            return r
    return None


def _primera_de_qgis(origen, destino):
    """The operation QGIS puts first from one CRS to another: its pipeline,
    name and accuracy."""
    for d in QgsDatumTransform.operations(crs(origen), crs(destino)):
        if d.isAvailable and d.proj:
            return d.proj, d.name, (d.accuracy if d.accuracy > 0 else None)
    raise ErrorDeVelorin(mensajes.sin_operacion_de_qgis(nombre_de_crs(crs(origen)), descripcion_de_crs(crs(destino))))


class Camino:
    """The road between a CRS of the Madrid datum (EPSG:4903 or EPSG:2062)
    and any other, there (IDA) or back (VUELTA), by a method, as
    velorin-lote's rows take it: its route where it has one to that CRS;
    else its route to the CRS's geographic CRS, or to that of `datum` (ED50's
    unless told) for a CRS on another datum, and QGIS's own operation on
    from there, a transform of its own (the leg)."""

    def __init__(self, metodo, madrid_crs, otro, sentido=IDA, contexto=None, datum=None):
        self.metodo = metodo
        self.sentido = sentido
        self.contexto = contexto or QgsProject.instance().transformContext()
        self.elector = Elector(self.contexto)
        self.otro = crs(otro)
        if not self.otro.isValid():
            raise ErrorDeVelorin(mensajes.crs_no_valido())
        self.madrid_crs = crs(madrid_crs)
        self.pierna = None
        self.nombre_de_la_pierna = None
        self.la_pierna_es_un_datum = False
        codigo = self.otro.authid()
        extremo = codigo
        r = self._ruta(codigo) if codigo else None
        if r is None:
            geografico = geografico_de(self.otro)
            if geografico and self._ruta(geografico) is not None:
                extremo = geografico
            else:
                extremo = datums().get(datum) or _crs_de_los_datos("ed50")
                self.la_pierna_es_un_datum = True
            r = self._ruta(extremo)
            if r is None:
                raise ErrorDeVelorin(mensajes.sin_ruta(descripcion_de_crs(self.otro)))
            operacion, nombre, precision = _primera_de_qgis(extremo, self.otro)
            self.operacion_de_la_pierna = operacion
            self.nombre_de_la_pierna = (nombre, precision)
            self.pierna = transformacion(extremo, self.otro, operacion, self.contexto)
        self.extremo = extremo
        self.r = r
        self._dominios = None

    def _ruta(self, codigo):
        m = self.madrid_crs.authid()
        if self.sentido == IDA:
            return ruta(m, codigo, self.metodo, IDA)
        return ruta(codigo, m, self.metodo, VUELTA)

    # --- A point -------------------------------------------------------------

    def clave(self, x, y):
        """The choice velorin-lote's rows make for a point of the road's start
        (of the other CRS on the way back); Rechazo where they refuse it."""
        if self.sentido == VUELTA and self.pierna is not None:
            x, y = self._por_la_pierna(x, y)
        return self.elector.elegir(self.r["lista"], x, y)

    def toma(self, x, y):
        try:
            self.clave(x, y)
            return True
        except (Rechazo, QgsCsException):
            return False

    def _por_la_pierna(self, x, y):
        if self.sentido == IDA:
            q = self.pierna.transform(QgsPointXY(x, y))
        else:
            q = self.pierna.transform(QgsPointXY(x, y), Qgis.TransformDirection.Reverse)
        return q.x(), q.y()

    def ct(self, clave):
        """The checked transform of a choice, from the road's start to the
        route's end; None where the route's end is its start."""
        indice = self.r["claves"][clave]["tuberia"]
        return None if indice is None else self.elector.ct(indice)

    def comprobar(self):
        """Every pipeline the road may take, built and checked, before
        anything is written."""
        for clave in self.r["claves"]:
            self.ct(clave)

    def punto(self, x, y, clave=None):
        """The point, taken along the road: x, y at its end."""
        if self.sentido == VUELTA and self.pierna is not None:
            x, y = self._por_la_pierna(x, y)
        if clave is None:
            clave = self.elector.elegir(self.r["lista"], x, y)
        ct = self.ct(clave)
        if ct is not None:
            q = ct.transform(QgsPointXY(x, y))
            x, y = q.x(), q.y()
        if self.sentido == IDA and self.pierna is not None:
            x, y = self._por_la_pierna(x, y)
        return x, y

    def tuberia(self, clave, herramienta="qgis"):
        """The one pipeline of a choice all the way, for QGIS's Reproject
        layer or GDAL's warp; None where QGIS's own operation follows, or
        where the road is no transformation at all."""
        if self.pierna is not None:
            return None
        indice = self.r["claves"][clave]["tuberia"]
        return None if indice is None else texto(_tuberia(indice), herramienta)

    def nombre(self, clave):
        """What a choice goes by after ED50, for the log: the operation, with
        its code and accuracy, and QGIS's own after it."""
        nombres = []
        k = self.r["claves"][clave].get("operacion")
        if k is not None:
            nombres.append(mensajes.nombre_de_operacion(operaciones(_datum_de(self.r))[k]))
        if self.nombre_de_la_pierna is not None:
            nombres.append(mensajes.nombre_y_precision(*self.nombre_de_la_pierna))
        return mensajes.y_luego(nombres)

    # --- Whole geometries ------------------------------------------------------

    def dominios(self):
        """[(key, prepared geometry or None)]: where each choice holds for
        sure, in the domains' CRS, the largest first; None holds
        everything."""
        if self._dominios is not None:
            return self._dominios
        poligonos = datos()["poligonos"]

        def geometria(nombre):
            return QgsGeometry.fromPolygonXY([[QgsPointXY(x, y) for x, y in poligonos[nombre]]])

        hechos = []
        for clave, c in self.r["claves"].items():
            d = c.get("dominio")
            if d is None:
                continue
            g = None
            for nombre in d.get("dentro", ()):
                g = geometria(nombre) if g is None else g.intersection(geometria(nombre))
            if "alguno" in d:
                alguno = QgsGeometry.unaryUnion([geometria(n) for n in d["alguno"]]) if d["alguno"] else None
                if alguno is None:
                    continue
                g = alguno if g is None else g.intersection(alguno)
            if d.get("fuera"):
                fuera = QgsGeometry.unaryUnion([geometria(n) for n in d["fuera"]])
                g = g.difference(fuera) if g is not None else None
            if g is not None and g.isEmpty():
                continue
            hechos.append((clave, g))
        hechos.sort(key=lambda h: -h[1].area() if h[1] is not None else -math.inf)
        self._dominios = []
        for clave, g in hechos:
            motor = None
            if g is not None:
                motor = QgsGeometry.createGeometryEngine(g.constGet())
                motor.prepareGeometry()
            self._dominios.append((clave, motor))
        return self._dominios

    def en_los_dominios(self, geometria):
        """A geometry of the road's start in the domains' CRS."""
        tras = self.r.get("dominios_tras", ())
        if not tras:
            return geometria
        g = QgsGeometry(geometria)
        for i in tras:
            g.transform(self.elector.ct(i))
        return g

    def clave_de(self, geometria):
        """The choice every point of a geometry of the road's start makes for
        sure, or None."""
        dominios = self.dominios()
        g = self.en_los_dominios(geometria)
        forma = g.constGet()
        for clave, motor in dominios:
            if motor is None or motor.contains(forma):
                return clave
        return None

    def geometria(self, g, clave=None):
        """The geometry, changed in place and given back, at the road's end:
        all of it by its choice, or each vertex by its own."""
        if clave is None:
            clave = self.clave_de(g)
        if clave is not None:
            ct = self.ct(clave)
            if ct is not None:
                g.get().transform(ct)
            if self.pierna is not None:
                g.get().transform(self.pierna)
            return g
        i = 0
        for v in list(g.vertices()):
            try:
                x, y = self.punto(v.x(), v.y())
            except Rechazo as e:
                e.punto = (v.x(), v.y())
                raise
            v.setX(x)
            v.setY(y)
            g.moveVertex(v, i)
            i += 1
        return g

    def claves_de_vertices(self, g):
        """The choice of a whole geometry, or None where its vertices go each
        by its own, having found each one's: Rechazo, with the vertex, for one
        the rows refuse."""
        c = self.clave_de(g)
        if c is not None:
            return c
        for v in g.vertices():
            try:
                self.clave(v.x(), v.y())
            except Rechazo as e:
                e.punto = (v.x(), v.y())
                raise
        return None

    def rectangulo(self, rectangulo):
        """A rectangle of the road's start as a geometry whose points, in the
        domains' CRS, hold all of the rectangle's: its edges followed closely,
        with a little room, where they curve there."""
        esquinas = [QgsPointXY(rectangulo.xMinimum(), rectangulo.yMinimum()),
                    QgsPointXY(rectangulo.xMaximum(), rectangulo.yMaximum())]
        if rectangulo.width() == 0 and rectangulo.height() == 0:
            return QgsGeometry.fromPointXY(esquinas[0])
        if rectangulo.width() == 0 or rectangulo.height() == 0:
            return QgsGeometry.fromPolylineXY(esquinas)
        g = QgsGeometry.fromRect(rectangulo)
        tras = self.r.get("dominios_tras", ())
        if tras:
            g = g.densifyByCount(50)
            g = self.en_los_dominios(g).buffer(1e-6, 2)
            for i in reversed(tras):
                g.transform(self.elector.ct(i), Qgis.TransformDirection.Reverse)
        return g

    def clave_del_rectangulo(self, rectangulo):
        """The choice every point of a rectangle of the road's start makes,
        or None."""
        if rectangulo.isNull() or not rectangulo.isFinite():
            return None
        return self.clave_de(self.rectangulo(rectangulo))


def _datum_de(r):
    """The geographic CRS of a route's datum after ED50."""
    extremo = r["destino"] if r["sentido"] == IDA else r["origen"]
    g = geografico_de(crs(extremo))
    return g


# --- What the rest of the plugin calls ------------------------------------------

class Llevar(Camino):
    """From EPSG:4903 (or EPSG:2062) to a CRS: (x, y) → QgsPointXY."""

    def __init__(self, metodo, destino, contexto=None, datum=None, origen=None):
        super().__init__(metodo, origen or MADRID, destino, IDA, contexto, datum)
        self.destino = self.otro
        self.origen = self.madrid_crs

    def __call__(self, x, y):
        return QgsPointXY(*self.punto(x, y))


class Vuelta(Camino):
    """From a CRS back to EPSG:4903: (x, y) → (longitude from Madrid,
    latitude)."""

    def __init__(self, metodo, origen, contexto=None, datum=None):
        super().__init__(metodo, MADRID, origen, VUELTA, contexto, datum)
        self.origen = self.otro

    def __call__(self, x, y):
        return self.punto(x, y)


class Zonas:
    """EPSG's zones, as the data's list of them chooses: a point on their
    boundary is the one the list puts first."""

    def __init__(self, contexto=None):
        self.elector = Elector(contexto)

    def de(self, x, y):
        try:
            return self.elector.elegir("zonas", x, y)
        except Rechazo:
            return None


def portables(metodo, zona, destino, datum=None, contexto=None):
    """[(origin, pipeline, name)]: what a project keeps to take EPSG:4903, and
    EPSG:2062, to a CRS by the method of that zone: velorin-lote's printed
    pipeline, whose datum step runs anywhere, with QGIS's own operation
    after it to a CRS velorin-lote has no route to; and what it goes by
    after ED50, for the user."""
    clave = FORMULA if metodo == FORMULA else str(zona)
    hechas = []
    for origen in (madrid(), lambert()):
        camino = Camino(metodo, origen, destino, IDA, contexto, datum)
        t = camino.r["portables"][clave]["qgis"]
        if camino.pierna is not None:
            t = encadenada(t, camino.operacion_de_la_pierna, camino.la_pierna_es_un_datum)
        datum_crs = _datum_de(camino.r)
        nombres = []
        o = operacion_portable(datum_crs)
        if o is not None:
            nombres.append(mensajes.nombre_de_operacion(o))
        if camino.la_pierna_es_un_datum:
            nombres.append(mensajes.nombre_y_precision(*camino.nombre_de_la_pierna))
        hechas.append((origen, t, mensajes.y_luego(nombres)))
    return hechas
