"""Each algorithm's help, as a QGIS user reads it: the short text beside its
dialog, and the page its Help button opens, with a picture of what goes in
and what comes out.  Both in QGIS's language, their figures from the
look-up (what velorin-lote wrote) in QGIS's own locale, as every number the
plugin shows.

The page is the plugin's own: its texts are these, translated as every other
text of the plugin, and its pictures are in ayuda/, made by the test suite
in QGIS itself.  Its figures cannot be put into a file the plugin ships (a
Debian package installs it read-only, and the locale is the user's), so the
page is written, filled, into the profile's folder when it is asked for."""

import html
import os

from qgis.core import QgsApplication
from qgis.PyQt.QtCore import QUrl
from qgis.PyQt.QtGui import QImageReader

from .idioma import de_qgis, tr
from .mensajes import metros, metros_entre, nombre_de_zona
from .tuberias import cifras as medidas
from .tuberias import datums, operaciones, zonas

CARPETA = os.path.join(os.path.dirname(__file__), "ayuda")
# The picture's width on the page at most, in pixels: within the text's.
ANCHO_DE_FOTO = 680
# The points a polynomial of each degree needs, as GDAL fits it.
PUNTOS_POR_GRADO = {1: 3, 2: 6, 3: 10}


def cifras():
    """The figures the help gives, worded: the zones of EPSG's polynomials,
    how far the formula lies from them, the IGN's grid to ETRS89 and to
    WGS 84, and what the other operations after ED50 reach."""
    c = {"zonas": tr(" and ").join("{} ({})".format(z["codigo"], nombre_de_zona(z)) for z in zonas())}
    formula = medidas()["formula_frente_a_polinomios"]
    c["formula_media"], c["formula_maxima"] = metros(formula["media"]), metros(formula["maxima"])
    for datum, clave in (("ETRS89", "etrs89"), ("WGS 84", "wgs84")):
        todas = operaciones(datums()[datum])
        c[clave + "_rejilla"] = metros(next(o["precision"] for o in todas if o["rejilla"]))
        otras = sorted(o["precision"] for o in todas if not o["rejilla"] and o["precision"] is not None)
        c[clave + "_otras"] = metros_entre(otras[0], otras[-1])
    return c


# --- What the algorithms share -------------------------------------------------

def _metodos(c):
    return tr("Two methods take Madrid coordinates to ED50 (EPSG:4230): the datum shift formula, one for the "
              "whole of Spain, or EPSG's polynomials {}, each point by the zone it lies in; a point outside both "
              "zones is refused. The formula lies {} on average and {} at most from the polynomials.").format(
        c["zonas"], c["formula_media"], c["formula_maxima"])


def _despues(c):
    return tr("From ED50 on to ETRS89 or WGS 84, each point goes through the IGN's grid wherever it reaches "
              "(mainland Spain and the Balearic Islands: {} to ETRS89, {} to WGS 84), and elsewhere through the "
              "operation of its own area ({}). To any other CRS, from there as QGIS itself goes.").format(
        c["etrs89_rejilla"], c["wgs84_rejilla"], c["etrs89_otras"])


def _madrid():
    return tr("Madrid coordinates are longitudes counted from the Madrid meridian, positive east, and latitudes, "
              "in degrees, on the Madrid datum: EPSG:4903, «Madrid 1870 (Madrid)», as old Spanish sheets are "
              "labelled. EPSG:2062 is the same datum's Lambert grid, in metres.")


def _parametros_comunes():
    return [("METHOD", tr("The datum shift formula, or EPSG's polynomial of each point's zone.")),
            ("TARGET_CRS", tr("Any CRS: the project's, unless another is chosen."))]


# --- Each algorithm ----------------------------------------------------------------

def _reprojectlayer(c):
    return {
        "corta": [tr("Reprojects a layer in Madrid coordinates to any CRS, in one step."),
                  tr("In: a vector layer in EPSG:4903 (longitudes from the Madrid meridian) or EPSG:2062 (the "
                     "Madrid datum's Lambert grid). Out: the same features and attributes in the target CRS."),
                  tr("Each point goes to ED50 by the datum shift formula or by EPSG's polynomial of its zone, then "
                     "through the IGN's grid ({}) wherever it reaches.").format(c["etrs89_rejilla"])],
        "entra": [_madrid(),
                  tr("A vector layer of any geometry in EPSG:4903 or EPSG:2062. A layer whose longitudes are "
                     "from Madrid but whose CRS says another, as a CSV file is often loaded in EPSG:4326, is "
                     "refused: set its CRS to EPSG:4903 first (Layer Properties ▸ Source ▸ Assigned Coordinate "
                     "Reference System).")],
        "sale": [tr("A new layer in the target CRS, with the same features and attributes: by default a "
                    "temporary layer, added to the project.")],
        "pie": tr("In: a layer in EPSG:4903. Out: the same layer in ETRS89 / UTM zone 30N, on today's maps."),
        "parametros": [("INPUT", tr("The layer, in EPSG:4903 or EPSG:2062."))] + _parametros_comunes() + [
            ("OUTPUT", tr("Where the reprojected layer goes."))],
    }


def _georeferencesheet(c):
    minimos = PUNTOS_POR_GRADO
    return {
        "corta": [tr("Georeferences a scanned sheet whose graticule counts longitudes from Madrid, straight into "
                     "any CRS, with a single resampling."),
                  tr("In: the scan and at least three control points, each a pixel and its Madrid coordinates, "
                     "typed in the table or from a Georeferencer .points file. Out: a GeoTIFF in the target CRS, "
                     "transparent outside the sheet."),
                  tr("Each point goes to ED50 by the datum shift formula or by EPSG's polynomial of its zone, then "
                     "through the IGN's grid ({}) wherever it reaches. The residual of each control point goes to "
                     "the log.").format(c["etrs89_rejilla"])],
        "entra": [_madrid(),
                  tr("The scan, any raster GDAL reads, and its control points. Each is a pixel, its column and "
                     "row counted from the top left corner, and its longitude from Madrid (negative west) and "
                     "latitude, in decimal degrees: the corners of the neatline and crossings of the graticule "
                     "make good ones. On a sheet with the Lambert grid of EPSG:2062, its crossings' easting and "
                     "northing, in metres."),
                  tr("Type them in the table, a row a point, or take them from a .points file saved by QGIS's "
                     "Georeferencer whose map coordinates are Madrid's, or both. A polynomial of degree 1 needs {} "
                     "points, of degree 2 {}, of degree 3 {}.").format(
                         minimos[1], minimos[2], minimos[3])],
        "sale": [tr("A GeoTIFF in the target CRS, as QGIS's Georeferencer writes one: with an alpha band, so "
                    "that it is transparent outside the sheet and the layers beneath it show; tiled, compressed "
                    "and with overviews, so that a large sheet opens and pans fast.")],
        "precision_extra": [tr("The sheet is only as good as its fit to its control points: the residual of "
                               "each, in pixels, goes to the log.")],
        "pie": tr("In: a scan and its control points in Madrid coordinates. Out: the sheet in ETRS89 / UTM zone "
                  "30N, over today's layers."),
        "parametros": [("INPUT", tr("The scan.")),
                       ("CONTROL_POINTS", tr("A row per point: column, row, and its longitude and latitude "
                                             "(or easting and northing).")),
                       ("POINTS_FILE", tr("A .points file of QGIS's Georeferencer, its points in Madrid "
                                          "coordinates.")),
                       ("COORDINATES", tr("Madrid degrees (EPSG:4903), or the Lambert grid's metres "
                                          "(EPSG:2062)."))] + _parametros_comunes() + [
            ("RESAMPLING", tr("How the pixels are resampled, once.")),
            ("DEGREE", tr("The degree of the polynomial fitted to the control points: 1 for a flat, clean scan.")),
            ("OUTPUT", tr("The GeoTIFF to write."))],
    }


def _controlpoints(c):
    return {
        "corta": [tr("Takes the control points of a Georeferencer .points file from Madrid coordinates to "
                     "another CRS, so that the Georeferencer can work straight in ETRS89 / UTM."),
                  tr("In: a .points file whose map coordinates are Madrid degrees (EPSG:4903) or Lambert metres "
                     "(EPSG:2062). Out: the same points, with the same pixels, in the target CRS."),
                  tr("Each point goes to ED50 by the datum shift formula or by EPSG's polynomial of its zone, then "
                     "through the IGN's grid ({}) wherever it reaches.").format(c["etrs89_rejilla"])],
        "entra": [_madrid(),
                  tr("A .points file saved by QGIS's Georeferencer, its map coordinates in EPSG:4903 or in "
                     "EPSG:2062. A file that names its CRS is read in it; for one that names none, say which.")],
        "sale": [tr("A .points file with the same points, pixels and switches, their map coordinates in the "
                    "target CRS, which it names. In the Georeferencer, load it with File ▸ Load GCP Points, and "
                    "choose the same CRS as its target.")],
        "pie": tr("In: control points in Madrid coordinates. Out: the same points in ETRS89 / UTM zone 30N."),
        "parametros": [("INPUT", tr("The .points file.")),
                       ("COORDINATES", tr("What its map coordinates are, if the file does not say."))]
        + _parametros_comunes() + [("OUTPUT", tr("The .points file to write."))],
    }


def _graticule(c):
    return {
        "corta": [tr("Draws the Madrid graticule over an extent, as lines in any CRS labelled as an old sheet "
                     "labels its edges («0° 20′ W», «40° 30′ N»), to check a georeferenced sheet against its own "
                     "graticule. Or the Lambert kilometric grid of EPSG:2062."),
                  tr("In: an extent and an interval in minutes (or kilometres). Out: a line layer, drawn with its "
                     "labels when it is loaded.")],
        "entra": [_madrid(),
                  tr("An extent, in any CRS, and an interval: minutes of longitude and of latitude for the "
                     "graticule, kilometres for the Lambert grid.")],
        "sale": [tr("A line layer in the target CRS: a meridian or a parallel a line (for the Lambert grid, a "
                    "line of equal easting or northing), with a vertex every tenth of the interval, to follow "
                    "its curve. Its fields are kind (meridian or parallel; x or y), degrees (or metres) and "
                    "label; loaded, it comes drawn in thin lines with its labels along them.")],
        "pie": tr("In: an extent. Out: the Madrid graticule, labelled, over a sheet in ETRS89 / UTM zone 30N."),
        "parametros": [("EXTENT", tr("Where to draw it: the canvas's extent, a layer's, or drawn on the map.")),
                       ("GRID", tr("The Madrid graticule, in minutes, or the Lambert kilometric grid.")),
                       ("INTERVAL", tr("Between lines: minutes, or kilometres."))]
        + _parametros_comunes() + [("OUTPUT", tr("Where the line layer goes."))],
    }


def _perimeters(c):
    return {
        "corta": [tr("Carries mining titles and reserves drawn on the Madrid meridian to today's datums, with their "
                     "arcs: each perimeter a polygon whose edges follow the Madrid datum's meridians and parallels, "
                     "with its area."),
                  tr("In: a layer of vertices in Madrid coordinates, the perimeter each belongs to in one field and "
                     "its order in another; or a layer of polygons, one a perimeter. Out: the perimeters in the "
                     "target CRS, and, if asked, the ETRS89 cuadrículas mineras they cover."),
                  tr("Each point goes to ED50 by the datum shift formula or by EPSG's polynomial of its zone, then "
                     "through the IGN's grid ({}) wherever it reaches.").format(c["etrs89_rejilla"])],
        "entra": [_madrid(),
                  tr("A layer of vertices, points in EPSG:4903 or in EPSG:2062's metres, the perimeter each "
                     "belongs to in one field and its order in another; or a layer of polygons, each a perimeter, "
                     "its ring's vertices in order. In Madrid degrees every edge must be a meridian (both ends "
                     "with the same longitude) or a parallel (the same latitude); in EPSG:2062 the edges are "
                     "straight in that grid."),
                  tr("A perimeter with an edge that is neither a meridian nor a parallel, fewer than three "
                     "vertices, a vertex repeated or edges that cross is refused, and the log says which and why; "
                     "the others are still written.")],
        "sale": [tr("The perimeters in the target CRS (ETRS89, WGS 84 or ED50, in degrees or in their UTM zones), "
                    "each edge cut into as many points as keep it within the tolerance of its true arc, with its "
                    "area on the target datum's ellipsoid (area_ha); loaded, their outlines drawn."),
                 tr("With Cuadrículas mineras, also the ETRS89 cells of 20″ by 20″ each perimeter covers, with "
                    "the share of each inside it (fraccion), in ETRS89 degrees; they need a target on ETRS89.")],
        "pie": tr("In: the vertices of a reserve in Madrid coordinates. Out: its perimeter in ETRS89 / UTM zone "
                  "30N, and the cuadrículas mineras it covers."),
        "parametros": [("INPUT", tr("The vertices, or the polygons.")),
                       ("PERIMETER_FIELD", tr("For vertices: the field that names each one's perimeter.")),
                       ("ORDER_FIELD", tr("For vertices: the field that gives each one's order along it."))]
        + _parametros_comunes() + [
            ("TOLERANCE", tr("How far, at most, each edge may lie from its true arc, in metres.")),
            ("OUTPUT", tr("Where the perimeters go.")),
            ("CELLS", tr("Where the cuadrículas mineras go, if they are asked for."))],
    }


_PAGINAS = {"reprojectlayer": _reprojectlayer, "georeferencesheet": _georeferencesheet,
            "controlpoints": _controlpoints, "graticule": _graticule, "perimeters": _perimeters}


def contenido(algoritmo):
    """The help's parts for an algorithm (its name(), reprojectlayer)."""
    c = cifras()
    partes = _PAGINAS[algoritmo](c)
    partes["precision"] = [_metodos(c), _despues(c)] + partes.pop("precision_extra", [])
    return partes


def corta(algoritmo):
    """The text beside the dialog."""
    return "\n\n".join(contenido(algoritmo)["corta"])


def imagen(algoritmo):
    return os.path.join(CARPETA, algoritmo + ".png")


def _lengua():
    return de_qgis().split("_")[0].lower() or "en"


def pagina(alg):
    """The help page of an algorithm (a QgsProcessingAlgorithm), as HTML."""
    partes = contenido(alg.name())
    nombres = {p.name(): p.description() for p in alg.parameterDefinitions()}

    def parrafos(textos):
        return "".join("<p>{}</p>\n".format(html.escape(t)) for t in textos)

    filas = "".join("<dt>{}</dt><dd>{}</dd>\n".format(html.escape(nombres.get(n, n)), html.escape(t))
                    for n, t in partes["parametros"] if n in nombres)
    foto = QUrl.fromLocalFile(imagen(alg.name())).toString()
    # Its size written out, as well as the style's: Qt's own HTML view, the
    # one a page may also be opened in, knows neither max-width nor figure,
    # and would lay the picture at its full size inside the text before it.
    tamano = QImageReader(imagen(alg.name())).size()
    ancho = min(tamano.width(), ANCHO_DE_FOTO)
    alto = round(tamano.height() * ancho / tamano.width()) if tamano.width() > 0 else 0
    return PLANTILLA.format(ancho=ancho, alto=alto,
        lengua=_lengua(), titulo=html.escape(alg.displayName()), id=html.escape(alg.id()),
        resumen=parrafos(partes["corta"][:1]), foto=html.escape(foto), pie=html.escape(partes["pie"]),
        t_entra=html.escape(tr("What goes in")), entra=parrafos(partes["entra"]),
        t_sale=html.escape(tr("What comes out")), sale=parrafos(partes["sale"]),
        t_precision=html.escape(tr("How accurate")), precision=parrafos(partes["precision"]),
        t_parametros=html.escape(tr("Parameters")), parametros=filas)


def carpeta_de_paginas():
    return os.path.join(QgsApplication.qgisSettingsDirPath(), "velorin", "ayuda")


def direccion(alg):
    """The address of the algorithm's help page, written for QGIS's language
    and locale as it is now; "" where it cannot be written."""
    carpeta = carpeta_de_paginas()
    ruta = os.path.join(carpeta, "{}_{}.html".format(alg.name(), _lengua()))
    try:
        os.makedirs(carpeta, exist_ok=True)
        with open(ruta, "w", encoding="utf-8") as f:
            f.write(pagina(alg))
    except OSError:
        return ""
    return QUrl.fromLocalFile(ruta).toString()


PLANTILLA = """<!DOCTYPE html>
<html lang="{lengua}">
<head>
<meta charset="utf-8">
<title>{titulo}</title>
<style>
body {{ font-family: sans-serif; max-width: 46em; margin: 2em auto; padding: 0 1em; line-height: 1.45;
       color: #222; }}
h1 {{ font-size: 1.6em; margin-bottom: 0; }}
.id {{ color: #666; margin-top: .2em; font-family: monospace; }}
h2 {{ font-size: 1.15em; margin-top: 1.6em; border-bottom: 1px solid #ddd; }}
.figura {{ margin: 1.5em 0; }}
img {{ max-width: 100%; height: auto; border: 1px solid #ccc; }}
.pie {{ font-size: .9em; color: #555; }}
dt {{ font-weight: bold; margin-top: .6em; }}
dd {{ margin-left: 1.2em; }}
</style>
</head>
<body>
<h1>{titulo}</h1>
<p class="id">{id}</p>
{resumen}<div class="figura"><img src="{foto}" alt="{pie}" width="{ancho}" height="{alto}"></div>
<p class="pie">{pie}</p>
<h2>{t_entra}</h2>
{entra}<h2>{t_sale}</h2>
{sale}<h2>{t_precision}</h2>
{precision}<h2>{t_parametros}</h2>
<dl>
{parametros}</dl>
</body>
</html>
"""
