"""What the plugin tells the user, and how it writes a figure in it: its
errors, the zones' and the operations' names, metres in QGIS's language.
Nothing here decides anything; it only words what the look-up
(tuberias.py) and the algorithms found, each text once, here."""

from qgis.PyQt.QtCore import QLocale

from .idioma import de_qgis, tr


class ErrorDeVelorin(Exception):
    """A point, a CRS or a file the plugin cannot take: the message is for the
    user."""


class Rechazo(ErrorDeVelorin):
    """A point velorin-lote's rows refuse, and why (the reason the data's
    list gives); `punto`, where known, the point as the user gave it."""

    def __init__(self, razon, punto=None):
        super().__init__(razon)
        self.razon = razon
        self.punto = punto

    def __str__(self):
        return razon(self.razon)


def metros(precision):
    """«1,5 m», a figure as QGIS's language writes it, as the rest of the
    message."""
    if precision is None:
        return tr("accuracy unknown")
    return tr("{} m").format(QLocale(de_qgis()).toString(float(precision), "g", 6))


def nombre_de_zona(zona):
    """The zone of EPSG's polynomial for the user: «north-east»."""
    return {"nordeste": tr("north-east"), "suroeste": tr("south-west")}.get(zona["nombre"], zona["nombre"])


def nombre_de_operacion(o):
    """«ED50 to ETRS89 (7) (EPSG:1632), 1,5 m»: its name, code and accuracy."""
    nombre = o["nombre"] + (" ({})".format(o["codigo"]) if o["codigo"] else "")
    return nombre_y_precision(nombre, o["precision"])


def nombre_y_precision(nombre, precision):
    return "{}, {}".format(nombre, metros(precision))


def y_luego(nombres):
    """Operations one after the other, for the user."""
    return tr(" and then ").join(nombres)


# --- Why a point is refused, as velorin-lote refuses a row ------------------------

def razon(clave):
    return {
        "zonas": tr("it lies outside the zones of EPSG's polynomials (1027 and 1028: mainland Spain)"),
        "borde": tr("it lies on the boundary of EPSG's zones, where both polynomials give it"),
        "operaciones": tr("it lies outside the areas of PROJ's transformations from ED50"),
        "operaciones_vuelta": tr("it lies outside the areas of PROJ's transformations to ED50"),
        "lambert": tr("it lies outside the area of EPSG:2062 (mainland Spain)"),
        "alcance": tr("it lies beyond the Madrid datum's reach (more than 60° from its meridian, or outside 0° to "
                      "90° N)"),
        "sur": tr("it lies south of the equator, and the Madrid datum is Spain's"),
        "proyeccion": tr("PROJ cannot take it from the grid back to degrees"),
    }.get(clave, clave)


def numero(v):
    """A coordinate as the user gave it: every digit a double holds, no more."""
    return repr(float(v)) if not isinstance(v, str) else v.strip()


def punto_rechazado(donde, x, y, rechazo, cambiado):
    """«Line 4: the point -5.45, 38.72 lies outside …», with a word on its two
    numbers where swapping them would bring it inside."""
    texto = tr("{}: the point {}, {}: {}").format(donde, numero(x), numero(y), rechazo)
    if cambiado:
        texto += " " + tr("(the other way round, {}, {}, it would be inside: are its two numbers swapped?)").format(
            numero(y), numero(x))
    return texto


def en_el_elemento(fid):
    return tr("Feature {}").format(fid)


def en_la_linea(ruta, linea):
    return tr("{}, line {}").format(ruta, linea)


def en_la_fila(fila):
    return tr("Control point table, row {}").format(fila)


def en_la_hoja(columna, fila):
    return tr("The sheet's point at column {:g}, row {:g}").format(columna, fila)


def en_la_linea_de_la_cuadricula(etiqueta):
    return tr("The line «{}»").format(etiqueta)


# --- Inputs -----------------------------------------------------------------------

def fila_a_medias(fila):
    return tr("Control point table, row {}: fill in all four cells (column, row, longitude or easting, latitude "
              "or northing), or none.").format(fila)


def fila_no_numerica(fila, valor):
    return tr("Control point table, row {}: «{}» is not a number.").format(fila, valor)


def columnas_de_mas_o_de_menos(ruta, linea, tiene, hacen_falta):
    return tr("{}, line {}: {} fields where the file's header has {} (mapX,mapY,sourceX,sourceY,enable,dX,dY,"
              "residual): nothing is read from a shifted line.").format(ruta, linea, tiene, hacen_falta)


def no_es_un_punto(ruta, linea):
    return tr("{}, line {}: not a control point of a .points file (mapX,mapY,sourceX,sourceY,enable)").format(
        ruta, linea)


def no_es_numero(ruta, linea, columna, valor):
    return tr("{}, line {}: {} is «{}», not a number.").format(ruta, linea, columna, valor)


def enable_no_valido(ruta, linea, valor):
    return tr("{}, line {}: enable is «{}», neither 1 nor 0.").format(ruta, linea, valor)


def residuo(donde, columna, fila, x, y, pixeles):
    return tr("{}: column {:g}, row {:g} ({:.7f}, {:.7f}): residual {:.3f} pixels").format(
        donde, columna, fila, x, y, pixeles)


def punto_apagado(donde):
    return tr("{}: disabled in the file, left out.").format(donde)


# --- CRSs and pipelines ----------------------------------------------------------

def crs_no_valido():
    return tr("The CRS is not valid.")


def sin_ruta(nombre):
    return tr("Velorin has no way to {}.").format(nombre)


def sin_operacion_de_qgis(origen, destino):
    return tr("QGIS has no operation from {} to {}.").format(origen, destino)


def tuberia_que_qgis_no_aplica():
    return tr("QGIS cannot apply Velorin's pipeline (is the plugin's grid, datos/es_ign_SPED2ETV2.tif, missing?).")


# --- Runs ---------------------------------------------------------------------------

def cancelado_antes():
    return tr("Cancelled before anything was written: no output.")


def cancelado_tras_elementos(hechos, total):
    return tr("Cancelled after {} of {} features: the output has been removed, nothing is left of it.").format(
        hechos, total)


def cancelado_tras_parte_de_la_capa(parte):
    return tr("Cancelled after {:.0f} % of the features: the output has been removed, nothing is left of it.").format(
        parte)


def cancelado_tras_parte_de_la_hoja(parte):
    return tr("Cancelled after {:.0f} % of the sheet: the output has been removed, nothing is left of it.").format(
        parte)


def cancelado_tras_puntos(hechos, total):
    return tr("Cancelled after {} of {} points: nothing was written.").format(hechos, total)


def fallo_tras_elementos(hechos, total, error):
    return tr("Failed after {} of {} features ({}): the output has been removed.").format(hechos, total, error)


def no_se_escribe(error):
    return tr("The output cannot be written: {}").format(error)


def no_se_quita(destino, error):
    return tr("The partial output {} could not be removed: {}").format(destino, error)


def gdal(error):
    return tr("GDAL: {}").format(error)


# --- Perimeters ----------------------------------------------------------------------

def _en_local(v, decimales):
    """A figure with that many decimals, as QGIS's locale writes it."""
    return QLocale(de_qgis()).toString(float(v), "f", decimales)


def vertice_de_capa(orden, fid):
    """«vertex 7 (feature 12)»: a vertex of a point layer, by its order."""
    return tr("vertex {} (feature {})").format(orden, fid)


def vertice_de_poligono(k, fid):
    """«vertex 3 of feature 5»: a vertex of a polygon, by its place in the
    ring."""
    return tr("vertex {} of feature {}").format(k, fid)


def vertice_repetido(b, a):
    return tr("{} repeats {}: leave one of them out.").format(b, a)


def pocos_vertices(n):
    return tr("it has {} distinct vertices, and a perimeter needs three at least.").format(n)


def arista_sin_arco(a, b, ma, mb):
    """One edge that is neither a Madrid meridian nor a parallel, with how
    much its ends differ when 9 decimals do not show it."""
    def cambio(x, y):
        texto = tr("from {} to {}").format(_en_local(x, 9), _en_local(y, 9))
        if _en_local(x, 9) == _en_local(y, 9):
            texto += " " + tr("(by {:.1e}°)").format(abs(y - x))
        return texto

    return tr("the edge from {} to {} is neither a Madrid meridian nor a parallel: its longitude changes {}, and its "
              "latitude {}").format(a, b, cambio(ma[0], mb[0]), cambio(ma[1], mb[1]))


def aristas_sin_arco(aristas):
    return "; ".join(aristas) + ". " + tr(
        "Give the two ends of each edge the same longitude (a meridian) or the same latitude (a parallel), to the "
        "last digit.")


def aristas_que_se_tocan(nombres, contiguas):
    if contiguas:
        return tr("the edges from {} to {} and from {} to {} run back over each other: check the vertices' order."
                  ).format(*nombres)
    return tr("the edges from {} to {} and from {} to {} cross or touch: check the vertices' order.").format(*nombres)


def vertice_rechazado(vertice, razon_):
    return tr("{}: {}").format(vertice, razon_)


def punto_de_la_arista_rechazado(a, b, punto, razon_):
    tipo, x, y = punto
    if tipo == "lambert":
        donde = tr("the point x {}, y {} of EPSG:2062").format(_en_local(x, 3), _en_local(y, 3))
    else:
        donde = tr("the point at longitude {} and latitude {} from Madrid").format(_en_local(x, 9), _en_local(y, 9))
    return tr("on the edge from {} to {}, {}: {}").format(a, b, donde, razon_)


def demasiados_puntos(a, b, maximo):
    return tr("the edge from {} to {} would need more than {} points for that tolerance: choose a larger tolerance."
              ).format(a, b, maximo)


def no_se_proyecta(a, b, destino):
    return tr("on the edge from {} to {}, a point cannot be projected into {}: choose the perimeter's own UTM zone."
              ).format(a, b, destino)


def lejos_del_meridiano_central(a, b, metros_, destino):
    return tr("on the edge from {} to {}, a point lies more than {} km from the central meridian of {}, where the "
              "tolerance cannot be kept: choose the perimeter's own UTM zone.").format(
                  a, b, _en_local(metros_ / 1000, 0), destino)


def perimetro_rechazado(nombre, razon_):
    return tr("Perimeter «{}» refused: {}").format(nombre, razon_)


def perimetro_trazado(nombre, puntos, area):
    return tr("Perimeter «{}»: {} points, {} ha.").format(nombre, puntos, _en_local(area / 1e4, 4))


def cuadriculas_del_perimetro(nombre, enteras, partidas):
    return tr("Perimeter «{}»: {} whole cells and {} partial.").format(nombre, enteras, partidas)


def resumen_de_perimetros(trazados, rechazados):
    if rechazados:
        return tr("{} perimeters written; {} refused, left out (see above why).").format(trazados, rechazados)
    return tr("{} perimeters written.").format(trazados)


def ninguno_trazado(rechazados):
    return tr("None of the {} perimeters could be traced (see above why): no output.").format(rechazados)


def sin_perimetros():
    return tr("The layer has no perimeter: no vertex or polygon with a geometry.")


def destino_de_perimetros(crs_, destinos_):
    return tr("Perimeters go to {}, not to {}: choose one of those as the target CRS (QGIS can reproject the result "
              "afterwards).").format(", ".join(destinos_), crs_)


def cuadriculas_sin_etrs89(crs_, etrs89):
    return tr("The cuadrículas mineras are ETRS89's ({}): choose a target CRS on ETRS89 (EPSG:4258 or "
              "EPSG:25829 to 25831), or leave the cells out, to go to {}.").format(etrs89, crs_)


def capa_de_perimetros(crs_):
    return tr("The layer is in {}: perimeters are read from a layer in EPSG:4903 (Madrid longitudes and latitudes) "
              "or EPSG:2062 (its Lambert grid). If its coordinates are Madrid longitudes, set the layer's CRS to "
              "EPSG:4903 (Layer ▸ Set CRS).").format(crs_)


def falta_campo(campo):
    return tr("A layer of vertices needs «{}»: choose that field.").format(campo)


def sin_nombre_de_perimetro(n, campo):
    return tr("vertices without a perimeter (their field {} is empty): {}. Give them one.").format(campo, n)


def sin_orden(n, campo):
    return tr("vertices without an order (their field {} is empty): {}. Give them one.").format(campo, n)


def orden_repetido(orden, a, b):
    return tr("{} and {} have the same order, {}: give each vertex its own.").format(a, b, orden)


def geometria_de_vertice(vertice):
    return tr("{} is not one point: a layer of vertices has one point a feature.").format(vertice)


def geometria_de_poligono(fid):
    return tr("feature {} is not one polygon without holes: split it into single parts (Multipart to singleparts) "
              "and give each a ring of its own.").format(fid)
