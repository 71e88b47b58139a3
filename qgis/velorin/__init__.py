"""Velorin for QGIS: the Madrid meridian and datum in the project, the
layers, the scanned sheets and the cursor.  The figures are velorin-lote's:
the plugin only gives QGIS the PROJ pipelines velorin-lote writes
(datos/tuberias.json, made when it is built), which tuberias.py looks
up."""


def classFactory(iface):  # noqa: N802 - QGIS's own name
    from . import idioma
    from .complemento import Velorin

    idioma.instalar()
    return Velorin(iface)
