"""Velorin para QGIS: el datum y el meridiano de Madrid en el proyecto, las
capas, las hojas escaneadas y el cursor.  Las cifras son las de velorin-lote:
el complemento solo le da a QGIS las tuberías de PROJ que velorin-lote
escribe (datos/tuberias.json, hecho al compilar)."""


def classFactory(iface):  # noqa: N802 - QGIS's own name
    from .complemento import Velorin

    return Velorin(iface)
