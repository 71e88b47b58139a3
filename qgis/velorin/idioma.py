"""The plugin speaks QGIS's language.  Its texts are written in English; the
translation for QGIS's language, compiled from i18n/velorin_<language>.ts
when the plugin is built, is loaded if the plugin has one, and English stays
otherwise."""

import os

from qgis.core import QgsSettings
from qgis.PyQt.QtCore import QCoreApplication, QLocale, QTranslator

CONTEXTO = "Velorin"
CARPETA = os.path.join(os.path.dirname(__file__), "i18n")

_traductor = None


def tr(texto):
    return QCoreApplication.translate(CONTEXTO, texto)


def de_qgis():
    """QGIS's language, as QGIS keeps it for its plugins ("es", "es_ES"):
    the user's choice, or the system's where the user made none."""
    codigo = QgsSettings().value("locale/userLocale", "")
    return str(codigo) if codigo else QLocale().name()


def instalar():
    global _traductor
    if _traductor is not None:
        return
    traductor = QTranslator()
    # "es_ES" finds velorin_es_ES.qm, then velorin_es.qm.
    if traductor.load("velorin_" + de_qgis(), CARPETA):
        QCoreApplication.installTranslator(traductor)
        _traductor = traductor


def quitar():
    global _traductor
    if _traductor is not None:
        QCoreApplication.removeTranslator(_traductor)
        _traductor = None
