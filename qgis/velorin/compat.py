"""Los nombres de QGIS que cambian de sitio de una versión a otra: en QGIS 3.22
en sus clases (ya con su enumeración por delante), en las posteriores en
Qgis; aquí se toma el nuevo donde lo hay y el de 3.22 si no."""

from qgis.core import (
    Qgis,
    QgsField,
    QgsProcessing,
    QgsProcessingParameterNumber,
    QgsWkbTypes,
)


def _de(nuevo, miembro, viejo):
    enumeracion = getattr(Qgis, nuevo, None)
    return getattr(enumeracion, miembro) if enumeracion is not None else viejo


FUENTE_CUALQUIERA = _de("ProcessingSourceType", "VectorAnyGeometry", QgsProcessing.SourceType.TypeVectorAnyGeometry)
FUENTE_LINEAS = _de("ProcessingSourceType", "VectorLine", QgsProcessing.SourceType.TypeVectorLine)
NUMERO_REAL = _de("ProcessingNumberParameterType", "Double", QgsProcessingParameterNumber.Type.Double)
LINEA = _de("WkbType", "LineString", QgsWkbTypes.Type.LineString)
PUNTO = _de("WkbType", "Point", QgsWkbTypes.Type.Point)


def campo(nombre, real=False):
    """Un campo de texto o de número real."""
    if Qgis.QGIS_VERSION_INT >= 33800:
        from qgis.PyQt.QtCore import QMetaType

        return QgsField(nombre, QMetaType.Type.Double if real else QMetaType.Type.QString)
    from qgis.PyQt.QtCore import QVariant

    return QgsField(nombre, QVariant.Type.Double if real else QVariant.Type.String)
