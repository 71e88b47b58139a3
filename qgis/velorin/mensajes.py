"""What the plugin tells the user, and how it writes a figure in it: its
one error, the zones' and the operations' names, metres in QGIS's
language.  Nothing here decides anything; it only words what the look-up
(tuberias.py) found."""

from qgis.PyQt.QtCore import QLocale

from .idioma import de_qgis, tr


class ErrorDeVelorin(Exception):
    """A point, a CRS or a file the plugin cannot take: the message is for the
    user."""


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
    return "{}, {}".format(nombre, metros(o["precision"]))
