"""Los ficheros .points del georreferenciador de QGIS: una línea «#CRS: WKT»
si la hay, la cabecera mapX,mapY,sourceX,sourceY,enable,dX,dY,residual y un
punto de control por línea: su coordenada en el mapa y su píxel (columna, y
la fila con signo menos, como los guarda el georreferenciador para una
imagen sin georreferenciar)."""

import csv
import io

from .idioma import tr
from .mensajes import ErrorDeVelorin

CABECERA = ["mapX", "mapY", "sourceX", "sourceY", "enable", "dX", "dY", "residual"]
# Older files name the pixel columns so.
SINONIMOS = {"pixelx": "sourcex", "pixely": "sourcey"}


class Punto:
    def __init__(self, x, y, columna, fila, activo=True, resto=None, pixel=None):
        self.x, self.y = x, y  # en el mapa
        self.columna, self.fila = columna, fila  # píxel, la fila hacia abajo
        self.activo = activo
        self.resto = resto or []  # dX, dY, residual as they were
        # sourceX and sourceY as the file wrote them, to write them back so.
        self.pixel = pixel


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
    crs = None
    cabecera = None
    puntos = []
    try:
        filas = list(csv.reader(io.StringIO(texto)))
    except csv.Error as e:
        raise ErrorDeVelorin(tr("{} is not a .points file of the Georeferencer: {}").format(ruta, e)) from None
    for numero, campos in enumerate(filas, 1):
        if not campos or not "".join(campos).strip():
            continue
        if campos[0].startswith("#"):
            if campos[0].upper().startswith("#CRS:"):
                crs = ",".join(campos)[len("#CRS:"):].strip() or None
            continue
        if cabecera is None and not _numero(campos[0]):
            cabecera = [SINONIMOS.get(c.strip().lower(), c.strip().lower()) for c in campos]
            if not {"mapx", "mapy", "sourcex", "sourcey"} <= set(cabecera):
                raise ErrorDeVelorin(tr("{}, line {}: not a .points file of the Georeferencer "
                                        "(mapX,mapY,sourceX,sourceY,enable)").format(ruta, numero))
            continue
        nombres = cabecera or [c.lower() for c in CABECERA]
        try:
            fila = dict(zip(nombres, campos))
            x, y = float(fila["mapx"]), float(fila["mapy"])
            columna, fila_negativa = float(fila["sourcex"]), float(fila["sourcey"])
            activo = fila.get("enable", "1").strip() not in ("0", "false")
        except (KeyError, ValueError):
            raise ErrorDeVelorin(tr("{}, line {}: not a control point of a .points file "
                                    "(mapX,mapY,sourceX,sourceY,enable)").format(ruta, numero)) from None
        resto = [fila.get(c, "") for c in ("dx", "dy", "residual")]
        puntos.append(Punto(x, y, columna, -fila_negativa, activo, resto,
                            (fila["sourcex"].strip(), fila["sourcey"].strip())))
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
