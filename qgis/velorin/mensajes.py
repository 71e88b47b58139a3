"""What the plugin tells the user, and how it writes a figure in it: its
one error, the zones' and the operations' names, numbers as QGIS writes
them.  Nothing here decides anything; it only words what the look-up
(tuberias.py) found.

Every number the plugin shows goes through numero(): QGIS's own locale,
which QLocale() is inside QGIS (Settings ▸ Options ▸ General ▸ Locale,
"Override system locale"), not the language of its texts: an English
session may write "1,5 m"."""

from qgis.PyQt.QtCore import QLocale

from .idioma import tr


class ErrorDeVelorin(Exception):
    """A point, a CRS or a file the plugin cannot take: the message is for the
    user."""


def _local():
    # No thousands separator: a coordinate copied from the log must read back
    # as one.
    local = QLocale()
    local.setNumberOptions(QLocale.NumberOption.OmitGroupSeparator)
    return local


def numero(v, decimales=None):
    """«1,5», «0,2», «10», «395054,144»: a figure in QGIS's locale, to six
    significant digits with no trailing zeros; with `decimales`, exactly
    that many."""
    if decimales is not None:
        return _local().toString(float(v), "f", decimales)
    return _local().toString(float(v), "g", 6)


def sin_ceros(v, decimales):
    """«2,5» for 2.5 to 3 decimals, «10» for 10: at most that many decimals,
    none of them a trailing zero."""
    local = _local()
    texto = local.toString(float(v), "f", decimales)
    if local.decimalPoint() in texto:
        texto = texto.rstrip("0").rstrip(local.decimalPoint())
    return texto


def separador():
    """QGIS's decimal separator, for the texts that put a number together
    themselves (an angle's seconds)."""
    return QLocale().decimalPoint()


def metros(precision):
    """«1,5 m», a figure as QGIS's locale writes it."""
    if precision is None:
        return tr("accuracy unknown")
    return tr("{} m").format(numero(precision))


def metros_entre(menor, mayor):
    """«1 to 5 m»."""
    if menor == mayor:
        return metros(menor)
    return tr("{} to {} m").format(numero(menor), numero(mayor))


def nombre_de_zona(zona):
    """The zone of EPSG's polynomial for the user: «north-east»."""
    return {"nordeste": tr("north-east"), "suroeste": tr("south-west")}.get(zona["nombre"], zona["nombre"])


def nombre_de_operacion(o):
    """«ED50 to ETRS89 (7) (EPSG:1632), 1,5 m»: its name, code and accuracy."""
    nombre = o["nombre"] + (" ({})".format(o["codigo"]) if o["codigo"] else "")
    return "{}, {}".format(nombre, metros(o["precision"]))


def _donde_se_pone():
    # Where a user sets the CRS a layer is read in, as QGIS names it.
    return tr("Layer Properties ▸ Source ▸ Assigned Coordinate Reference System (CRS)")


def capa_fuera_de_madrid(codigo, geografica):
    """Why a layer in another CRS is refused, and what to do: a layer of
    degrees may be Madrid longitudes loaded as EPSG:4326, as a CSV file
    often is."""
    if not codigo:
        return tr("The layer has no CRS. If its coordinates are longitudes from Madrid and latitudes, set its CRS "
                  "to EPSG:4903 ({}) and run this again.").format(_donde_se_pone())
    if geografica:
        return tr("The layer is in {}, not in Madrid coordinates. If its longitudes are counted from Madrid, set "
                  "the layer's CRS to EPSG:4903 ({}) and run this again.").format(codigo, _donde_se_pone())
    return tr("The layer is in {}, not in Madrid coordinates (EPSG:4903 or EPSG:2062): QGIS's own Reproject "
              "layer takes it to another CRS.").format(codigo)
