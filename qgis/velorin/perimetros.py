"""A perimeter's polygon as velorin-lote traces it (lote/perimetros.cpp,
Trazado::Trazar), followed step by step with the figures velorin-lote wrote
into the data ("perimetros" in tuberias.json) and each point's choice from
the look-up (tuberias.Camino): which edges are refused, how finely each edge
is cut, where the operation bends or steps along it, and the points'
order.  Every point goes by the pipeline of its choice, its area and its
cells are QGIS's own planar area and GEOS's predicates in the datum's
cylindrical equal-area plane, which the data's pipeline takes it to.

Nothing here holds a figure of its own: each one is read from the data, and
each step names the C++ it follows.  Where a decision rests on a threshold
(⌈L / s⌉, a bisection's halving), Python's IEEE doubles make the very
operations in the very order, so that only a point within ulps of it could
go the other way; the polygon then still agrees far inside a millimetre."""

import math

from qgis.core import Qgis, QgsCsException, QgsGeometry, QgsPointXY, QgsRectangle

from . import mensajes, tuberias
from .mensajes import ErrorDeVelorin, Rechazo


def datos():
    return tuberias.datos()["perimetros"]


def destinos():
    """The CRSs a perimeter may go to (velorin-lote's --destino and
    --proyeccion): each datum's degrees and its UTM grids."""
    return list(datos()["destinos"])


def datum_de(destino):
    return datos()["destinos"][destino]["datum"]


def cuadriculas_en():
    """The datum of the cuadrículas mineras: ETRS89's geographic CRS."""
    return datos()["cuadriculas"]["datum"]


def tolerancias():
    """(default, least, most), in metres, as --tolerancia takes them."""
    t = datos()["tolerancia"]
    return t["por_omision"], t["minima"], t["maxima"]


class PerimetroRechazado(ErrorDeVelorin):
    """A perimeter velorin-lote refuses, and why: `tipo`, the kind of fault
    (as the checks compare it with velorin-lote's), `vertices`, the names of
    the vertices the message names."""

    def __init__(self, texto, tipo, vertices=()):
        super().__init__(texto)
        self.tipo = tipo
        self.vertices = list(vertices)


class Vertice:
    """A vertex as the layer gives it: how messages name it (`nombre`, with
    `etiqueta`, its label alone) and its x, y: Madrid degrees, or EPSG:2062's
    metres."""

    def __init__(self, etiqueta, nombre, x, y):
        self.etiqueta = etiqueta
        self.nombre = nombre
        self.x = x
        self.y = y
        self.madrid = (x, y)


class Punto:
    """A point of an edge (Evaluado): its parameter t, where it lies on the
    Madrid datum and on the target datum, and what its conversion went by."""

    __slots__ = ("t", "madrid", "geografica", "firma")

    def __init__(self, t, madrid, geografica, firma):
        self.t = t
        self.madrid = madrid
        self.geografica = geografica
        self.firma = firma


class Arista:
    __slots__ = ("a", "d", "largo", "pasos")


class Perimetro:
    """A traced perimeter: the ring (counter-clockwise from the first vertex
    given, the first not repeated) in the target CRS, the points its area and
    cells are taken on (degrees of the target datum), its area in square
    metres on the datum's ellipsoid, and the vertices given."""

    def __init__(self, vertices, anillo, superficie, area, plano):
        self.vertices = vertices
        self.anillo = anillo
        self.superficie = superficie
        self.area = area
        self.plano = plano  # the polygon in the datum's equal-area plane


def _igual(a, b, lambert):
    return (a.x == b.x and a.y == b.y) if lambert else (a.madrid == b.madrid)


def _orientacion(a, b, c):
    # Orientacion in lote/perimetros.cpp: Shewchuk's bound, from the data.
    izquierda = (a[0] - c[0]) * (b[1] - c[1])
    derecha = (a[1] - c[1]) * (b[0] - c[0])
    det = izquierda - derecha
    cota = datos()["cota_de_orientacion"] * (abs(izquierda) + abs(derecha))
    return 1 if det > cota else -1 if det < -cota else 0


def _en_su_caja(a, b, p):
    return min(a[0], b[0]) <= p[0] <= max(a[0], b[0]) and min(a[1], b[1]) <= p[1] <= max(a[1], b[1])


def _se_tocan(p1, p2, q1, q2):
    # SeTocan: an uncertain orientation taken for a touch.
    o1, o2 = _orientacion(p1, p2, q1), _orientacion(p1, p2, q2)
    o3, o4 = _orientacion(q1, q2, p1), _orientacion(q1, q2, p2)
    if o1 * o2 < 0 and o3 * o4 < 0:
        return True
    return ((o1 == 0 and _en_su_caja(p1, p2, q1)) or (o2 == 0 and _en_su_caja(p1, p2, q2))
            or (o3 == 0 and _en_su_caja(q1, q2, p1)) or (o4 == 0 and _en_su_caja(q1, q2, p2)))


def comprobar(v, lambert):
    """Comprobar in lote/perimetros.cpp: the vertices' checks, in the order
    given, the closing repeat left out; raises PerimetroRechazado for the
    first fault."""
    n = len(v)
    for k in range(n if n > 1 else 0):
        a, b = v[k], v[(k + 1) % n]
        if _igual(a, b, lambert):
            raise PerimetroRechazado(mensajes.vertice_repetido(b.nombre, a.nombre), "repetido", [b.etiqueta, a.etiqueta])
    if n < 3:
        raise PerimetroRechazado(mensajes.pocos_vertices(n), "pocos")
    if not lambert:
        fuera, nombrados = [], []
        for k in range(n):
            a, b = v[k], v[(k + 1) % n]
            if a.madrid[0] == b.madrid[0] or a.madrid[1] == b.madrid[1]:
                continue
            fuera.append(mensajes.arista_sin_arco(a.nombre, b.nombre, a.madrid, b.madrid))
            nombrados += [a.etiqueta, b.etiqueta]
        if fuera:
            raise PerimetroRechazado(mensajes.aristas_sin_arco(fuera), "arco", nombrados)
    punto = (lambda a: (a.x, a.y)) if lambert else (lambda a: a.madrid)
    for i in range(n):
        p1, p2 = punto(v[i]), punto(v[(i + 1) % n])
        for j in range(i + 1, n):
            q1, q2 = punto(v[j]), punto(v[(j + 1) % n])
            siguiente, ultima = j == i + 1, i == 0 and j == n - 1
            if siguiente or ultima:
                # They share a vertex; they must not run back over each other.
                comun, otro_p, otro_q = (p2, p1, q2) if siguiente else (p1, p2, q1)
                falla = (_orientacion(otro_p, comun, otro_q) == 0
                         and (otro_p[0] - comun[0]) * (otro_q[0] - comun[0])
                         + (otro_p[1] - comun[1]) * (otro_q[1] - comun[1]) > 0)
            else:
                falla = _se_tocan(p1, p2, q1, q2)
            if falla:
                nombres = [v[i], v[(i + 1) % n], v[j], v[(j + 1) % n]]
                raise PerimetroRechazado(
                    mensajes.aristas_que_se_tocan([x.nombre for x in nombres], siguiente or ultima),
                    "solapan" if siguiente or ultima else "cortan", [x.etiqueta for x in nombres])


def celda_ign(lam, phi):
    """CeldaIgn in lote/rejilla.h: the IGN grid's cell PROJ interpolates an
    ED50 position in, (subgrid, column, row), from the data's lattice;
    None outside every subgrid."""
    r = datos()["rejilla"]
    por_grado = r["segundos_por_grado"]
    for k, s in enumerate(r["subrejillas"]):
        paso = s["paso"] / por_grado
        margen = (paso + paso) * r["margen"]
        oeste, norte = s["oeste"] / por_grado, s["norte"] / por_grado
        este = (s["oeste"] + (s["columnas"] - 1) * s["paso"]) / por_grado
        sur = (s["norte"] - (s["filas"] - 1) * s["paso"]) / por_grado
        if not (lam + margen >= oeste and lam - margen <= este and phi + margen >= sur and phi - margen <= norte):
            continue
        return k, math.floor((lam - oeste) / paso), math.floor((phi - sur) / paso)
    return None


def _solo_dobla(a, b):
    # SoloDobla: into the grid's next cell of the same subgrid, by the same
    # choice: a bend, not a step.
    return a[0] == b[0] and a[1] is not None and b[1] is not None and a[1][0] == b[1][0]


class Trazador:
    """What every perimeter of a run is traced with (Trazado): the method,
    the target CRS (one of destinos()), whether the vertices are EPSG:2062's
    metres, the tolerance in metres."""

    def __init__(self, metodo, destino, lambert, tolerancia, contexto=None):
        d = datos()
        self.regla = d["regla"]
        info = d["destinos"][destino]
        self.destino = destino
        self.datum = info["datum"]
        self.tolerancia = tolerancia
        self.camino = tuberias.Camino(metodo, tuberias.MADRID, self.datum, tuberias.IDA, contexto)
        self.elector = self.camino.elector
        self.metros = (tuberias.Camino(metodo, tuberias.lambert(), tuberias.MADRID, tuberias.IDA, contexto)
                       if lambert else None)
        self._superficie = info["superficie"]
        self._desproyectar = info.get("desproyectar")
        self._ed50 = d["rejilla"]["claves"].get(self.datum, {}).get(metodo, {})

    def comprobar(self):
        """Every pipeline a perimeter may take, built and checked."""
        self.camino.comprobar()
        if self.metros is not None:
            self.metros.comprobar()
        self.plano()
        if self._desproyectar is not None:
            self.elector.ct(self._desproyectar)
        for indice in self._ed50.values():
            self.elector.ct(indice)

    def plano(self):
        """The transform into the datum's cylindrical equal-area plane."""
        return self.elector.ct(self._superficie)

    def proyectado(self):
        return self._desproyectar is not None

    # --- A point --------------------------------------------------------------

    def _firma(self, clave, madrid):
        # FirmaDe: the choice, and for one through the IGN's grid, the cell
        # its ED50 position is interpolated in.
        indice = self._ed50.get(clave)
        if indice is None:
            return clave, None
        q = self.elector.ct(indice).transform(QgsPointXY(*madrid))
        return clave, celda_ign(q.x(), q.y())

    def llevar(self, madrid, t):
        """Llevarlo: a Madrid position by its choice; Rechazo where the rows
        refuse it."""
        clave = self.camino.clave(*madrid)
        return Punto(t, madrid, self.camino.punto(madrid[0], madrid[1], clave), self._firma(clave, madrid))

    def a_madrid(self, x, y):
        """EPSG:2062's metres to Madrid degrees, as the rows read them."""
        return self.metros.punto(x, y)

    def evaluar(self, e, t):
        """Evaluar: the point of the edge at t, in [0, 1)."""
        u, v = e.a[0] + e.d[0] * t, e.a[1] + e.d[1] * t
        try:
            madrid = self.a_madrid(u, v) if self.metros is not None else (u, v)
            return self.llevar(madrid, t)
        except Rechazo as r:
            if self.metros is not None:
                raise Rechazo(r.razon, ("lambert", u, v)) from None
            raise Rechazo(r.razon, ("madrid", u, v)) from None

    # --- An edge --------------------------------------------------------------

    def medir(self, a, b, inicio, fin):
        """Medir: the edge from a to b, with how finely it is cut."""
        r = self.regla
        e = Arista()
        e2_mayor = r["aplanamiento_mayor"] * (2 - r["aplanamiento_mayor"])
        e2_menor = r["aplanamiento_menor"] * (2 - r["aplanamiento_menor"])

        def paralelo(phi):
            f = math.radians(min(phi + r["margen_de_latitud"], r["latitud_maxima"]))
            s = math.sin(f)
            return math.tan(f) * math.sqrt(1 - e2_menor * s * s) / r["eje_menor"]

        curvatura = 0
        if self.metros is not None:
            e.a = (a.x, a.y)
            e.d = (b.x - a.x, b.y - a.y)
            e.largo = math.hypot(e.d[0], e.d[1]) * r["escala_lambert"]
            curvatura = paralelo(max(inicio.madrid[1], fin.madrid[1]))
        elif a.madrid[0] == b.madrid[0]:
            e.a = a.madrid
            e.d = (b.madrid[0] - a.madrid[0], b.madrid[1] - a.madrid[1])
            f = math.radians(min(max(a.madrid[1], b.madrid[1]) + r["margen_de_latitud"], r["latitud_maxima"]))
            s = math.sin(f)
            w = math.sqrt(1 - e2_mayor * s * s)
            e.largo = (abs(e.d[1]) * math.radians(1) * r["eje_mayor"] * (1 - e2_mayor) / (w * w * w)
                       * r["estiramiento"])
        else:
            e.a = a.madrid
            e.d = (b.madrid[0] - a.madrid[0], b.madrid[1] - a.madrid[1])
            f = math.radians(max(a.madrid[1] - r["margen_de_latitud"], 0.0))
            s = math.sin(f)
            e.largo = (abs(e.d[0]) * math.radians(1) * r["eje_mayor"] * math.cos(f) / math.sqrt(1 - e2_mayor * s * s)
                       * r["estiramiento"])
            curvatura = paralelo(a.madrid[1])
        cuerda = math.sqrt(8 * self.tolerancia / (r["holgura"] * (curvatura + r["curvatura_anadida"])))
        pasos = e.largo / cuerda
        e.pasos = (r["max_puntos"] + 1 if not pasos <= r["max_puntos"] else max(1, math.ceil(pasos)))
        return e

    def _refinar(self, e, a, b, puntos):
        # Refinar: between two points that went different ways, halving
        # until the change is within the rule's precision on the ground.
        if a.firma == b.firma:
            return
        m = a.t + (b.t - a.t) / 2
        if (b.t - a.t) * e.largo <= self.regla["precision"] or m <= a.t or m >= b.t:
            _anadir(puntos, a)
            if not _solo_dobla(a.firma, b.firma):
                _anadir(puntos, b)
            return
        medio = self.evaluar(e, m)
        self._refinar(e, a, medio, puntos)
        self._refinar(e, medio, b, puntos)

    def densificar(self, e, inicio, fin):
        """Densificar: the edge's points from its start (included) to its end
        (not)."""
        puntos = [inicio]
        fin = Punto(1, fin.madrid, fin.geografica, fin.firma)
        anterior = inicio
        for i in range(1, e.pasos + 1):
            p = fin if i == e.pasos else self.evaluar(e, i / e.pasos)
            self._refinar(e, anterior, p, puntos)
            _anadir(puntos, p)
            anterior = p
        return puntos

    # --- A perimeter ----------------------------------------------------------

    def trazar(self, dados, cancelado=lambda: False):
        """Trazar: the perimeter of the vertices, in order, as given;
        PerimetroRechazado for any fault."""
        lambert = self.metros is not None
        v = list(dados)
        if len(v) > 1 and _igual(v[0], v[-1], lambert):
            v.pop()
        if lambert:
            # The vertices' Madrid positions, as the rows read EPSG:2062.
            for x in v:
                try:
                    x.madrid = self.a_madrid(x.x, x.y)
                except Rechazo as r:
                    raise PerimetroRechazado(mensajes.vertice_rechazado(x.nombre, str(r)), "fuera", [x.etiqueta])
        vertices = len(v)
        comprobar(v, lambert)

        # Counter-clockwise, from the first vertex given.
        plano = (lambda a: (a.x, a.y)) if lambert else (lambda a: a.madrid)
        origen = plano(v[0])
        doble = 0
        for k in range(len(v)):
            a, b = plano(v[k]), plano(v[(k + 1) % len(v)])
            doble += (a[0] - origen[0]) * (b[1] - origen[1]) - (b[0] - origen[0]) * (a[1] - origen[1])
        if doble < 0:
            v[1:] = v[:0:-1]

        en_vertices = []
        for x in v:
            try:
                en_vertices.append(self.llevar(x.madrid, 0))
            except Rechazo as r:
                raise PerimetroRechazado(mensajes.vertice_rechazado(x.nombre, str(r)), "fuera", [x.etiqueta]) from None
        r = self.regla
        anillo, superficie = [], []
        desproyectar = self.elector.ct(self._desproyectar) if self._desproyectar is not None else None
        for k in range(len(v)):
            if cancelado():
                return None
            a, b = v[k], v[(k + 1) % len(v)]
            inicio, fin = en_vertices[k], en_vertices[(k + 1) % len(v)]
            e = self.medir(a, b, inicio, fin)
            nombrados = [a.etiqueta, b.etiqueta]
            if e.pasos > r["max_puntos"]:
                raise PerimetroRechazado(mensajes.demasiados_puntos(a.nombre, b.nombre, r["max_puntos"]), "puntos",
                                         nombrados)
            try:
                puntos = self.densificar(e, inicio, fin)
            except Rechazo as rechazo:
                raise PerimetroRechazado(mensajes.punto_de_la_arista_rechazado(a.nombre, b.nombre, rechazo.punto,
                                                                               str(rechazo)), "fuera",
                                         nombrados) from None
            for i, q in enumerate(puntos):
                xy = q.geografica
                if desproyectar is not None:
                    try:
                        p = desproyectar.transform(QgsPointXY(*xy), Qgis.TransformDirection.Reverse)
                    except QgsCsException:
                        raise PerimetroRechazado(mensajes.no_se_proyecta(a.nombre, b.nombre, self.destino),
                                                 "proyeccion", nombrados) from None
                    xy = (p.x(), p.y())
                    if not abs(xy[0] - r["falso_este"]) <= r["alejamiento_utm"]:
                        raise PerimetroRechazado(
                            mensajes.lejos_del_meridiano_central(a.nombre, b.nombre, r["alejamiento_utm"],
                                                                 self.destino), "utm", nombrados)
                anillo.append(xy)
                superficie.append(q.geografica)
                if not lambert:
                    continue
                # Along EPSG:2062's straight lines, the area's own points.
                siguiente = puntos[i + 1].t if i + 1 < len(puntos) else 1
                partes = math.ceil((siguiente - q.t) * e.largo / r["paso_de_superficie"])
                for j in range(1, partes):
                    try:
                        extra = self.evaluar(e, q.t + (siguiente - q.t) * (j / partes))
                    except Rechazo as rechazo:
                        raise PerimetroRechazado(mensajes.punto_de_la_arista_rechazado(
                            a.nombre, b.nombre, rechazo.punto, str(rechazo)), "fuera", nombrados) from None
                    superficie.append(extra.geografica)
        g = QgsGeometry.fromPolygonXY([[QgsPointXY(*p) for p in superficie]])
        g.transform(self.plano())
        return Perimetro(vertices, anillo, superficie, g.area(), g)


def _anadir(puntos, p):
    if p.t < 1 and (not puntos or p.t > puntos[-1].t):
        puntos.append(p)


# --- The cuadrículas mineras -------------------------------------------------------

class Cuadricula:
    """A cell: its column and row (its south-west corner at column·paso,
    row·paso seconds), its share inside the perimeter, whether whole."""

    __slots__ = ("columna", "fila", "fraccion", "entera")

    def __init__(self, columna, fila, fraccion, entera):
        self.columna = columna
        self.fila = fila
        self.fraccion = fraccion
        self.entera = entera


def cuadriculas(perimetro, plano, cancelado=lambda: False):
    """Cuadriculas in lote/superficie.h, by GEOS in the equal-area plane
    (`plano`, the transform the data gives): every cell of the perimeter's
    box, whole where the polygon contains it, partial where its intersection
    with it has an area and it is not whole (the share clamped to the data's
    bounds), a cell the polygon only touches left out; north to south and
    west to east."""
    c = datos()["cuadriculas"]
    por_grado = datos()["rejilla"]["segundos_por_grado"] / c["paso"]
    lon = [p[0] * por_grado for p in perimetro.superficie]
    lat = [p[1] * por_grado for p in perimetro.superficie]
    columna0, fila0 = math.floor(min(lon)), math.floor(min(lat))
    columnas = math.floor(max(lon)) - columna0 + 1
    filas = math.floor(max(lat)) - fila0 + 1
    # The cells' sides in the plane, where a meridian is a vertical line and
    # a parallel a horizontal one.
    sur = fila0 / por_grado
    xs = [plano.transform(QgsPointXY((columna0 + i) / por_grado, sur)).x() for i in range(columnas + 1)]
    oeste = columna0 / por_grado
    ys = [plano.transform(QgsPointXY(oeste, (fila0 + j) / por_grado)).y() for j in range(filas + 1)]
    motor = QgsGeometry.createGeometryEngine(perimetro.plano.constGet())
    motor.prepareGeometry()
    hechas = []
    for j in range(filas - 1, -1, -1):
        if cancelado():
            return None
        # The row's strip first: most of its cells are wholly in or out.
        franja = QgsGeometry.fromRect(QgsRectangle(xs[0], ys[j], xs[-1], ys[j + 1]))
        if not motor.intersects(franja.constGet()):
            continue
        for i in range(columnas):
            celda = QgsGeometry.fromRect(QgsRectangle(xs[i], ys[j], xs[i + 1], ys[j + 1]))
            forma = celda.constGet()
            if motor.contains(forma):
                hechas.append(Cuadricula(columna0 + i, fila0 + j, 1.0, True))
                continue
            if not motor.intersects(forma):
                continue
            dentro = motor.intersection(forma)
            area = dentro.area() if dentro is not None else 0
            if area > 0:
                fraccion = min(max(area / ((xs[i + 1] - xs[i]) * (ys[j + 1] - ys[j])), c["minima"]), c["maxima"])
                hechas.append(Cuadricula(columna0 + i, fila0 + j, fraccion, False))
    return hechas


def texto_de_segundos(segundos):
    """TextoSegundos in lote/perimetros.cpp: a whole number of seconds as
    «-3°41'20"»."""
    s = abs(segundos)
    return "{}{}°{:02d}'{:02d}\"".format("-" if segundos < 0 else "", s // 3600, s % 3600 // 60, s % 60)


def esquina(cuadricula):
    """The cell's south-west corner as velorin-lote writes it: (lon_so,
    lat_so)."""
    paso = datos()["cuadriculas"]["paso"]
    return texto_de_segundos(cuadricula.columna * paso), texto_de_segundos(cuadricula.fila * paso)


def rectangulo(cuadricula):
    """The cell in the cells' datum's degrees: a rectangle, whose sides are
    its meridians and parallels exactly."""
    paso = datos()["cuadriculas"]["paso"]
    por_grado = datos()["rejilla"]["segundos_por_grado"]
    return QgsRectangle(cuadricula.columna * paso / por_grado, cuadricula.fila * paso / por_grado,
                        (cuadricula.columna + 1) * paso / por_grado, (cuadricula.fila + 1) * paso / por_grado)
