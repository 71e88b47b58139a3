"""Los ficheros .points del georreferenciador de QGIS: una línea «#CRS: WKT»
si la hay, la cabecera mapX,mapY,sourceX,sourceY,enable,dX,dY,residual y un
punto de control por línea: su coordenada en el mapa y su píxel (columna, y
la fila con signo menos, como los guarda el georreferenciador para una
imagen sin georreferenciar).  Se leen estrictamente: una línea con campos
de más o de menos, un número que no lo es o un «enable» que no es 1 ni 0
es un error que la nombra, y nunca se lee corrida."""

import csv
import io
import math
import os

from . import mensajes
from .idioma import tr
from .mensajes import ErrorDeVelorin

CABECERA = ["mapX", "mapY", "sourceX", "sourceY", "enable", "dX", "dY", "residual"]
# Older files name the pixel columns so.
SINONIMOS = {"pixelx": "sourcex", "pixely": "sourcey"}
# A file without a header: the Georeferencer's columns, with or without the
# last three.
SIN_CABECERA = ([c.lower() for c in CABECERA[:5]], [c.lower() for c in CABECERA])
ACTIVO = {"1": True, "true": True, "0": False, "false": False}


class Punto:
    def __init__(self, x, y, columna, fila, activo=True, resto=None, pixel=None, linea=None, textos=None):
        self.x, self.y = x, y  # en el mapa
        self.columna, self.fila = columna, fila  # píxel, la fila hacia abajo
        self.activo = activo
        self.resto = resto or []  # dX, dY, residual as they were
        # sourceX and sourceY as the file wrote them, to write them back so.
        self.pixel = pixel
        # Where it was, and its map coordinates as written, to name it.
        self.linea = linea
        self.textos = textos


def leer(ruta):
    """Los puntos de un fichero .points y el WKT de su CRS (o None)."""
    try:
        with open(ruta, encoding="utf-8-sig", newline="") as f:
            texto = f.read()
    except OSError as e:
        raise ErrorDeVelorin(tr("cannot read {}: {}").format(ruta, e.strerror)) from None
    except UnicodeDecodeError:
        raise ErrorDeVelorin(tr("{} is not UTF-8 text, as QGIS's Georeferencer writes its .points files")
                             .format(ruta)) from None
    nombre = os.path.basename(ruta)
    crs = None
    cabecera = None
    puntos = []
    lector = csv.reader(io.StringIO(texto))
    try:
        filas = [(lector.line_num, campos) for campos in lector]
    except csv.Error as e:
        raise ErrorDeVelorin(tr("{} is not a .points file of the Georeferencer: {}").format(ruta, e)) from None
    for numero, campos in filas:
        if not campos or not "".join(campos).strip():
            continue
        if campos[0].startswith("#"):
            if campos[0].upper().startswith("#CRS:"):
                crs = ",".join(campos)[len("#CRS:"):].strip() or None
            continue
        if cabecera is None and not puntos and not _numero(campos[0]):
            cabecera = [SINONIMOS.get(c.strip().lower(), c.strip().lower()) for c in campos]
            if not {"mapx", "mapy", "sourcex", "sourcey"} <= set(cabecera):
                raise ErrorDeVelorin(tr("{}, line {}: not a .points file of the Georeferencer "
                                        "(mapX,mapY,sourceX,sourceY,enable)").format(ruta, numero))
            continue
        if cabecera is not None:
            if len(campos) != len(cabecera):
                raise ErrorDeVelorin(mensajes.columnas_de_mas_o_de_menos(nombre, numero, len(campos),
                                                                        len(cabecera)))
            nombres = cabecera
        else:
            nombres = next((c for c in SIN_CABECERA if len(c) == len(campos)), None)
            if nombres is None:
                raise ErrorDeVelorin(mensajes.columnas_de_mas_o_de_menos(nombre, numero, len(campos),
                                                                        len(CABECERA)))
        fila = dict(zip(nombres, campos))
        valores = {}
        for c, original in (("mapx", "mapX"), ("mapy", "mapY"), ("sourcex", "sourceX"), ("sourcey", "sourceY")):
            try:
                v = float(fila[c])
            except ValueError:
                v = math.nan
            if not math.isfinite(v):
                raise ErrorDeVelorin(mensajes.no_es_numero(nombre, numero, original, fila[c].strip()))
            valores[c] = v
        activo = True
        if "enable" in fila:
            activo = ACTIVO.get(fila["enable"].strip().lower())
            if activo is None:
                raise ErrorDeVelorin(mensajes.enable_no_valido(nombre, numero, fila["enable"].strip()))
        resto = [fila.get(c, "") for c in ("dx", "dy", "residual")]
        puntos.append(Punto(valores["mapx"], valores["mapy"], valores["sourcex"], -valores["sourcey"], activo, resto,
                            (fila["sourcex"].strip(), fila["sourcey"].strip()), numero,
                            (fila["mapx"].strip(), fila["mapy"].strip())))
    if not puntos:
        raise ErrorDeVelorin(tr("{} has no control points").format(ruta))
    return puntos, crs


def escribir(ruta, puntos, crs_wkt):
    """Escribe los puntos, sus coordenadas de mapa en el CRS de ese WKT."""
    try:
        _escribir(ruta, puntos, crs_wkt)
    except OSError as e:
        raise ErrorDeVelorin(tr("cannot write {}: {}").format(ruta, e.strerror)) from None


def _escribir(ruta, puntos, crs_wkt):
    with open(ruta, "w", encoding="utf-8", newline="") as f:
        f.write("#CRS: {}\n".format(crs_wkt))
        f.write(",".join(CABECERA) + "\n")
        for p in puntos:
            resto = [r if r != "" else "0" for r in (p.resto or ["0", "0", "0"])]
            pixel = p.pixel or (repr(p.columna), repr(-p.fila + 0.0))
            f.write("{},{},{},{},{},{}\n".format(repr(p.x), repr(p.y), pixel[0], pixel[1], 1 if p.activo else 0,
                                                ",".join(resto)))


def _numero(texto):
    try:
        float(texto)
        return True
    except ValueError:
        return False
