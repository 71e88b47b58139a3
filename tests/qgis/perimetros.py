# velorin:perimeters against velorin-lote --perimetros, run here on the same
# table of perimeters: by every route velorin-lote's perimeters go (ED50,
# ETRS89 and WGS 84, in degrees and in UTM 29 to 31) and both methods, from
# Madrid degrees and from EPSG:2062's metres, and at the tolerance's ends;
# perimeters across EPSG's zones, the IGN grid's Balearic subgrid and its
# edge, single cells, the 1979 reserve, and each kind of refusal.  Each
# perimeter: traced or refused as velorin-lote does it; traced, its polygon
# vertex by vertex within a millimetre, its area_ha, its cells and their
# shares; refused, the kind of fault and the vertices named.  Then a layer
# of polygons, the inputs and targets it refuses, a cancel, and the IGN
# grid's lattice under this QGIS's PROJ.  Prints one line a check: "name |
# value".
# Usage: python3 perimetros.py <plugins folder> <velorin-lote> <empty folder>
import csv
import math
import os
import re
import subprocess
import sys

from qgis.core import (Qgis, QgsApplication, QgsProjUtils, QgsCoordinateReferenceSystem, QgsFeature, QgsGeometry, QgsPointXY,
                       QgsProcessingException, QgsProcessingFeedback, QgsSettings, QgsVectorLayer)

sys.path.insert(0, sys.argv[1])
lote = sys.argv[2]
carpeta = sys.argv[3]
aplicacion = QgsApplication([], False)
aplicacion.initQgis()
sys.path.append("/usr/share/qgis/python/plugins")
from processing.core.Processing import Processing  # noqa: E402
import processing  # noqa: E402

Processing.initialize()
from velorin import idioma, perimetros, tuberias  # noqa: E402
from velorin.perimetros import PerimetroRechazado, Trazador, Vertice  # noqa: E402
from velorin.proveedor import Proveedor  # noqa: E402

proveedor = Proveedor()
QgsApplication.processingRegistry().addProvider(proveedor)


def decir(nombre, valor):
    print("{} | {}".format(nombre, valor), flush=True)


decir("qgis", "QGIS {}, PROJ {}".format(Qgis.QGIS_VERSION, QgsProjUtils.projVersionMajor() * 100
                                         + QgsProjUtils.projVersionMinor()))


# --- The table ---------------------------------------------------------------------

def rect(o, s, e, n):
    """A rectangle of Madrid meridians and parallels, from its south-west
    corner counter-clockwise."""
    return [(o, s), (e, s), (e, n), (o, n)]


def m(grados, minutos=0, segundos=0):
    signo = -1 if grados < 0 or minutos < 0 else 1
    return signo * (abs(grados) + abs(minutos) / 60 + segundos / 3600)


RESERVA = [(m(0, -10), m(40, 40)), (m(0, -10), m(40, 50)), (m(0, 10), m(40, 50)), (m(0, 10), m(41)),
           (m(1), m(41)), (m(1), m(40, 5)), (m(0, -30), m(40, 5)), (m(0, -30), m(40, 40))]
MADRID = {
    "reserva": RESERVA,
    # As the BOE printed it: vertex 7 at 0° 30′ east.
    "reserva impresa": RESERVA[:6] + [(m(0, 30), m(40, 5))] + RESERVA[7:],
    # Clockwise, closed by a repeat of the first.
    "horaria": rect(-2, 39.5, -1.8, 39.6)[::-1] + [rect(-2, 39.5, -1.8, 39.6)[-1]],
    "zonas": rect(1.5, 40.95, 1.8, 41.05),
    "subrejilla": rect(4.3, 39.0, 4.7, 39.2),
    "borde de baleares": rect(4.7, 37.9, 5.0, 38.1),
    "norte de la rejilla": rect(0.0, 44.3, 0.3, 44.6),
    "celda": rect(m(0, 0, 0), m(40, 24, 0), m(0, 0, 20), m(40, 24, 20)),
    "celda sur": rect(m(-1, 0, 0), m(37, 12, 0), m(-1, 0, -20), m(37, 12, 20)),
    "celda este": rect(m(5, 54, 0), m(41, 24, 0), m(5, 54, 20), m(41, 24, 20)),
    "lejos": rect(20.0, 40.0, 20.2, 40.2),
    "dos": [(0.0, 40.0), (0.1, 40.0)],
    "repetido": [(0.0, 40.0), (0.1, 40.0), (0.1, 40.0), (0.1, 40.1), (0.0, 40.1)],
    "cruzado": [(0.0, 40.0), (0.2, 40.0), (0.2, 40.2), (0.1, 40.2), (0.1, 39.9), (0.05, 39.9), (0.05, 40.1),
                (0.0, 40.1)],
    "solapado": [(0.0, 40.0), (0.2, 40.0), (0.1, 40.0), (0.1, 40.1)],
}
LAMBERT = {
    "triangulo": [(600000.0, 550000.0), (650000.0, 560000.0), (620000.0, 600000.0)],
    "cuadro": rect(400000.0, 400000.0, 401000.0, 401000.0),
    "inclinado": [(700000.0, 700000.0), (760000.0, 720000.0), (740000.0, 780000.0), (690000.0, 760000.0)],
    "fuera de su area": rect(3000000.0, 3000000.0, 3001000.0, 3001000.0),
    "cruzado": [(0.0, 0.0), (1000.0, 1000.0), (1000.0, 0.0), (0.0, 1000.0)],
}


def escribir_tabla(ruta, casos, cabecera):
    with open(ruta, "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(["perimetro", "vertice"] + cabecera)
        for nombre, vertices in casos.items():
            for k, (x, y) in enumerate(vertices, 1):
                w.writerow([nombre, k, repr(x), repr(y)])


def capa_de_vertices(casos, crs_):
    capa = QgsVectorLayer("Point?crs={}&field=perimetro:string&field=vertice:integer".format(crs_), "v", "memory")
    elementos = []
    for nombre, vertices in casos.items():
        for k, (x, y) in enumerate(vertices, 1):
            f = QgsFeature(capa.fields())
            f.setAttributes([nombre, k])
            f.setGeometry(QgsGeometry.fromPointXY(QgsPointXY(x, y)))
            elementos.append(f)
    # Not in their order: the order field gives it.
    elementos = elementos[1::2] + elementos[::2]
    capa.dataProvider().addFeatures(elementos)
    return capa


# --- velorin-lote's --------------------------------------------------------------

DATUMS = {"EPSG:4230": "ed50", "EPSG:4258": "etrs89", "EPSG:4326": "wgs84"}


def opciones(destino, metodo, tolerancia):
    datum = perimetros.datum_de(destino)
    o = ["--perimetros", "--destino", DATUMS[datum], "--tolerancia", repr(tolerancia)]
    if destino != datum:
        o += ["--proyeccion", destino]
    if metodo == 1:
        o += ["--metodo", "epsg"]
    return o


def de_lote(entrada, destino, metodo, tolerancia, celdas):
    salida = os.path.join(carpeta, "lote.csv")
    o = opciones(destino, metodo, tolerancia) + [entrada, "-o", salida]
    fichero_celdas = os.path.join(carpeta, "lote_celdas.csv")
    if celdas:
        o += ["--cuadriculas", fichero_celdas]
    subprocess.run([lote] + o, stderr=subprocess.DEVNULL, check=False)
    filas = {}
    with open(salida, newline="", encoding="utf-8") as f:
        for fila in csv.DictReader(f):
            filas[fila["perimetro"]] = fila
    suyas = {}
    if celdas:
        with open(fichero_celdas, newline="", encoding="utf-8") as f:
            for fila in csv.DictReader(f):
                suyas.setdefault(fila["perimetro"], []).append((fila["lon_so"], fila["lat_so"],
                                                                float(fila["fraccion"])))
    return filas, suyas


def anillo_de(wkt):
    g = QgsGeometry.fromWkt(wkt)
    return [(p.x(), p.y()) for p in g.asPolygon()[0]]


# The kind of a refusal, from velorin-lote's words.
TIPOS = [("no es un arco", "arco"), ("hacen falta tres", "pocos"), ("repite el", "repetido"),
         ("se cortan o se tocan", "cortan"), ("se solapan", "solapan"), ("1300 km", "utm"),
         ("puntos para esa tolerancia", "puntos"), ("", "fuera")]


def tipo_de(error):
    return next(t for texto, t in TIPOS if texto in error)


def nombrados(error):
    return sorted(set(re.findall(r"vértice (\S+) \(línea", error)))


# --- The plugin's --------------------------------------------------------------------

class Registro(QgsProcessingFeedback):
    def __init__(self, en=None):
        super().__init__()
        self.errores = []
        if en is not None:
            self.progressChanged.connect(lambda p: self.cancel() if p >= en else None)

    def reportError(self, texto, fatal=False):  # noqa: N802
        self.errores.append(texto)


def del_complemento(capa, destino, metodo, tolerancia, celdas, campos=True):
    parametros = {"INPUT": capa, "METHOD": metodo, "TARGET_CRS": destino, "TOLERANCE": tolerancia,
                  "OUTPUT": "memory:"}
    parametros["PERIMETER_FIELD"] = "perimetro"
    if campos:
        parametros["ORDER_FIELD"] = "vertice"
    if celdas:
        parametros["CELLS"] = "memory:"
    registro = Registro()
    r = processing.run("velorin:perimeters", parametros, feedback=registro)
    poligonos = {}
    for f in r["OUTPUT"].getFeatures():
        poligonos[f["perimetro"]] = (f["vertices"], f["area_ha"], [(p.x(), p.y()) for p in f.geometry().asPolygon()[0]])
    suyas = {}
    if celdas:
        for f in r["CELLS"].getFeatures():
            suyas.setdefault(f["perimetro"], []).append((f["lon_so"], f["lat_so"], f["fraccion"]))
    rechazados = sorted(re.findall(r"«(.*?)»", " ".join(registro.errores)))
    return poligonos, suyas, rechazados, r


def metros(a, b, proyectado):
    if proyectado:
        return math.hypot(a[0] - b[0], a[1] - b[1])
    return math.hypot((a[0] - b[0]) * 111320 * math.cos(math.radians(a[1])), (a[1] - b[1]) * 110950)


def comparar(nombre, casos, entrada, capa, destino, metodo, tolerancia, celdas, lambert, campos=True):
    """Every perimeter of the table against velorin-lote's: the disagreements,
    and the largest distance of a vertex, in metres."""
    filas, celdas_lote = de_lote(entrada, destino, metodo, tolerancia, celdas)
    poligonos, celdas_suyas, rechazados, _ = del_complemento(capa, destino, metodo, tolerancia, celdas, campos)
    proyectado = destino not in DATUMS
    trazador = Trazador(tuberias.FORMULA if metodo == 0 else tuberias.EPSG, destino, lambert, tolerancia)
    mal, peor, puntos = [], 0.0, 0
    for perimetro, fila in filas.items():
        if fila["error"]:
            if perimetro in poligonos:
                mal.append("{}: written, velorin-lote refuses it".format(perimetro))
                continue
            vertices = [Vertice(str(k), "v{}".format(k), x, y) for k, (x, y) in enumerate(casos[perimetro], 1)]
            try:
                trazador.trazar(vertices)
                mal.append("{}: traced by the module, velorin-lote refuses it".format(perimetro))
            except PerimetroRechazado as e:
                suyo = (e.tipo, sorted(set(e.vertices)) if campos else [])
                esperado = (tipo_de(fila["error"]), nombrados(fila["error"]) if campos else [])
                if suyo != esperado:
                    mal.append("{}: refused as {}, velorin-lote {}".format(perimetro, suyo, esperado))
            continue
        if perimetro not in poligonos:
            mal.append("{}: not written".format(perimetro))
            continue
        vertices, area, anillo = poligonos[perimetro]
        esperado = anillo_de(fila["wkt"])
        if int(fila["vertices"]) != vertices or len(esperado) != len(anillo):
            mal.append("{}: {} vertices and {} points, velorin-lote {} and {}".format(
                perimetro, vertices, len(anillo), fila["vertices"], len(esperado)))
            continue
        puntos += len(anillo) - 1
        peor = max([peor] + [metros(a, b, proyectado) for a, b in zip(anillo, esperado)])
        if abs(area - float(fila["area_ha"])) > 1.5e-4:
            mal.append("{}: {} ha, velorin-lote {}".format(perimetro, area, fila["area_ha"]))
        if celdas:
            suyas, esperadas = celdas_suyas.get(perimetro, []), celdas_lote.get(perimetro, [])
            if [c[:2] for c in suyas] != [c[:2] for c in esperadas]:
                mal.append("{}: {} cells, velorin-lote {}".format(perimetro, len(suyas), len(esperadas)))
            elif any(abs(a[2] - b[2]) > 1.5e-6 for a, b in zip(suyas, esperadas)):
                mal.append("{}: a share differs".format(perimetro))
    refusados_lote = sorted(p for p, f in filas.items() if f["error"])
    if rechazados != refusados_lote:
        mal.append("the log refuses {}, velorin-lote {}".format(rechazados, refusados_lote))
    acuerdo = "agree" if not mal and peor <= 1e-3 else "DISAGREE"
    decir(nombre, "{} within 1 mm: {} perimeters, {} points, {} disagree, worst {:.1e} m{}".format(
        acuerdo, len(filas), puntos, len(mal), peor, "".join("; " + x for x in mal[:6])))
    return filas


entrada_madrid = os.path.join(carpeta, "madrid.csv")
entrada_lambert = os.path.join(carpeta, "lambert.csv")
escribir_tabla(entrada_madrid, MADRID, ["lon_madrid", "lat"])
escribir_tabla(entrada_lambert, LAMBERT, ["x_lambert", "y_lambert"])
capa_madrid = capa_de_vertices(MADRID, "EPSG:4903")
capa_lambert = capa_de_vertices(LAMBERT, "EPSG:2062")
# The messages in English here, whatever the machine's language.
QgsSettings().setValue("locale/userLocale", "en")
idioma.quitar()

etrs89 = perimetros.cuadriculas_en()
por_omision, minima, maxima = perimetros.tolerancias()
for destino in perimetros.destinos():
    for metodo in (0, 1):
        celdas = perimetros.datum_de(destino) == etrs89
        comparar("madrid {} method {}".format(destino, metodo), MADRID, entrada_madrid, capa_madrid, destino,
                 metodo, por_omision, celdas, False)
        comparar("lambert {} method {}".format(destino, metodo), LAMBERT, entrada_lambert, capa_lambert, destino,
                 metodo, por_omision, False, True)
for tolerancia in (minima, 1.0):
    comparar("madrid EPSG:25830 method 1 tolerance {}".format(tolerancia), MADRID, entrada_madrid, capa_madrid,
             "EPSG:25830", 1, tolerancia, True, False)

# A layer of polygons, each a perimeter, its ring as the table's vertices.
poligonos = QgsVectorLayer("Polygon?crs=EPSG:4903&field=perimetro:string", "p", "memory")
elementos = []
for nombre, vertices in MADRID.items():
    if len(vertices) < 3 or nombre in ("repetido", "horaria"):
        continue  # QGIS makes no such ring as a layer has
    f = QgsFeature(poligonos.fields())
    f.setAttributes([nombre])
    f.setGeometry(QgsGeometry.fromPolygonXY([[QgsPointXY(x, y) for x, y in vertices + vertices[:1]]]))
    elementos.append(f)
poligonos.dataProvider().addFeatures(elementos)
solo_poligonos = {k: v for k, v in MADRID.items() if len(v) >= 3 and k not in ("repetido", "horaria")}
escribir_tabla(os.path.join(carpeta, "poligonos.csv"), solo_poligonos, ["lon_madrid", "lat"])
comparar("polygons EPSG:25830 method 1", solo_poligonos, os.path.join(carpeta, "poligonos.csv"),
         poligonos, "EPSG:25830", 1, por_omision, True, False,
         campos=False)


# --- What it refuses, and what it leaves -----------------------------------------------

def falla(parametros, feedback=None):
    try:
        processing.run("velorin:perimeters", parametros, feedback=feedback or Registro())
    except QgsProcessingException as e:
        return str(e).splitlines()[0] if str(e) else "refused"
    return "ran"


base = {"INPUT": capa_madrid, "PERIMETER_FIELD": "perimetro", "ORDER_FIELD": "vertice", "METHOD": 1,
        "TARGET_CRS": "EPSG:25830"}
decir("cells to a target not on ETRS89", falla(dict(base, TARGET_CRS="EPSG:23030", OUTPUT="memory:",
                                                     CELLS="memory:")))
decir("a target velorin-lote's perimeters do not go to", falla(dict(base, TARGET_CRS="EPSG:3857", OUTPUT="memory:")))
en_4326 = capa_de_vertices({"reserva": RESERVA}, "EPSG:4326")
decir("a layer in EPSG:4326", falla(dict(base, INPUT=en_4326, OUTPUT="memory:")))
decir("a layer of vertices without its order field", falla(dict(base, ORDER_FIELD=None, OUTPUT="memory:")))
solo_malos = capa_de_vertices({k: MADRID[k] for k in ("dos", "cruzado")}, "EPSG:4903")
fichero = os.path.join(carpeta, "malos.gpkg")
decir("every perimeter refused", falla(dict(base, INPUT=solo_malos, OUTPUT=fichero)) + " | file left: {}".format(
    os.path.exists(fichero)))
for en in (20, 70):
    fichero, celdas = os.path.join(carpeta, "cancelada.gpkg"), os.path.join(carpeta, "cancelada_celdas.gpkg")
    texto = falla(dict(base, OUTPUT=fichero, CELLS=celdas), Registro(en))
    decir("cancelled at {} %".format(en), texto + " | files left: {}".format(
        os.path.exists(fichero) or os.path.exists(celdas)))
dividida = QgsVectorLayer("Point?crs=EPSG:4903&field=perimetro:string&field=vertice:integer", "d", "memory")
elementos = []
for k, (x, y) in enumerate(RESERVA, 1):
    f = QgsFeature(dividida.fields())
    f.setAttributes(["reserva", 1 if k == 2 else k])
    f.setGeometry(QgsGeometry.fromPointXY(QgsPointXY(x, y)))
    elementos.append(f)
f = QgsFeature(dividida.fields())
f.setAttributes(["celda", None])
f.setGeometry(QgsGeometry.fromPointXY(QgsPointXY(0, 40)))
elementos.append(f)
for nombre, vertices in (("zonas", MADRID["zonas"]),):
    for k, (x, y) in enumerate(vertices, 1):
        g = QgsFeature(dividida.fields())
        g.setAttributes([nombre, k])
        g.setGeometry(QgsGeometry.fromPointXY(QgsPointXY(x, y)))
        elementos.append(g)
dividida.dataProvider().addFeatures(elementos)
registro = Registro()
r = processing.run("velorin:perimeters", dict(base, INPUT=dividida, OUTPUT="memory:"), feedback=registro)
decir("two vertices with one order, one without: those perimeters refused, the other written",
      "{} {} {}".format(r["PERIMETERS"], r["REFUSED"], " / ".join(registro.errores)))

# In Spanish.
QgsSettings().setValue("locale/userLocale", "es")
idioma.instalar()
registro = Registro()
r = processing.run("velorin:perimeters", dict(base, INPUT=capa_de_vertices({"reserva impresa": MADRID[
    "reserva impresa"], "reserva": RESERVA}, "EPSG:4903"), OUTPUT="memory:"), feedback=registro)
decir("es: the reserve as printed", " / ".join(registro.errores))
idioma.quitar()
QgsSettings().setValue("locale/userLocale", "en")

# --- The IGN grid's lattice under this QGIS's PROJ -----------------------------------
# Where the Balearic subgrid begins inside the mainland's, PROJ steps, and
# the lattice's cell changes subgrid within 1e-12° of it; a line of nodes
# inside a subgrid is where the lattice's column changes.
datos = tuberias.datos()
rejilla = next(o for o in datos["tuberias"] if o["de"] == "EPSG:4230" and "hgridshift" in o["qgis"]
               and o["a"] == "EPSG:4258")
ct = tuberias.transformacion("EPSG:4230", "EPSG:4258", tuberias.texto(rejilla))
bien = []
for phi in (38.5, 40.55):
    def desplazada(lam):
        return ct.transform(QgsPointXY(lam, phi)).y()
    a, b = 0.8330, 0.8336
    antes, despues = desplazada(a), desplazada(b)
    for _ in range(60):
        medio = a + (b - a) / 2
        (a, b) = (medio, b) if abs(desplazada(medio) - antes) < abs(desplazada(medio) - despues) else (a, medio)
    bien.append(abs(antes - despues) > 1e-6 and perimetros.celda_ign(a - 1e-12, phi)[0] == 1
                and perimetros.celda_ign(b + 1e-12, phi)[0] == 0)
decir("the Balearic subgrid where this PROJ steps into it", " ".join(str(x) for x in bien))

aplicacion.exitQgis()
