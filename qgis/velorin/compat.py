"""The names of QGIS that move from one version to another: in QGIS 3.22 in
their own classes, in later ones in Qgis.  Each is looked up the first time
it is used, the new one where there is one and the old one only if not, so
that a QGIS that no longer has an old name still loads the plugin."""

from qgis.core import (
    Qgis,
    QgsCoordinateReferenceSystem,
    QgsField,
    QgsProcessing,
    QgsProcessingFeatureSource,
    QgsProcessingParameterField,
    QgsProcessingParameterNumber,
    QgsWkbTypes,
)

# name: (Qgis's enum, its member, where QGIS 3.22 has it)
_NOMBRES = {
    "FUENTE_CUALQUIERA": ("ProcessingSourceType", "VectorAnyGeometry",
                          lambda: QgsProcessing.SourceType.TypeVectorAnyGeometry),
    "FUENTE_LINEAS": ("ProcessingSourceType", "VectorLine",
                      lambda: QgsProcessing.SourceType.TypeVectorLine),
    "FUENTE_PUNTOS": ("ProcessingSourceType", "VectorPoint",
                      lambda: QgsProcessing.SourceType.TypeVectorPoint),
    "FUENTE_POLIGONOS": ("ProcessingSourceType", "VectorPolygon",
                         lambda: QgsProcessing.SourceType.TypeVectorPolygon),
    "CAMPO_CUALQUIERA": ("ProcessingFieldParameterDataType", "Any",
                         lambda: QgsProcessingParameterField.DataType.Any),
    "CAMPO_NUMERICO": ("ProcessingFieldParameterDataType", "Numeric",
                       lambda: QgsProcessingParameterField.DataType.Numeric),
    "SIN_VALIDAR": ("ProcessingFeatureSourceFlag", "SkipGeometryValidityChecks",
                    lambda: QgsProcessingFeatureSource.Flag.FlagSkipGeometryValidityChecks),
    "GEOMETRIA_PUNTO": ("GeometryType", "Point", lambda: QgsWkbTypes.GeometryType.PointGeometry),
    "GEOMETRIA_POLIGONO": ("GeometryType", "Polygon", lambda: QgsWkbTypes.GeometryType.PolygonGeometry),
    "NUMERO_REAL": ("ProcessingNumberParameterType", "Double",
                    lambda: QgsProcessingParameterNumber.Type.Double),
    "LINEA": ("WkbType", "LineString", lambda: QgsWkbTypes.Type.LineString),
    "PUNTO": ("WkbType", "Point", lambda: QgsWkbTypes.Type.Point),
    "POLIGONO": ("WkbType", "Polygon", lambda: QgsWkbTypes.Type.Polygon),
    "WKT_PREFERIDO": ("CrsWktVariant", "Preferred",
                      lambda: QgsCoordinateReferenceSystem.WktVariant.WKT_PREFERRED),
}


def __getattr__(nombre):
    try:
        nuevo, miembro, viejo = _NOMBRES[nombre]
    except KeyError:
        raise AttributeError(nombre) from None
    enumeracion = getattr(Qgis, nuevo, None)
    valor = getattr(enumeracion, miembro) if enumeracion is not None else viejo()
    globals()[nombre] = valor
    return valor


def campo(nombre, real=False, entero=False):
    """A field of text, of real numbers or of whole numbers."""
    if Qgis.QGIS_VERSION_INT >= 33800:
        from qgis.PyQt.QtCore import QMetaType

        tipo = QMetaType.Type.Double if real else QMetaType.Type.Int if entero else QMetaType.Type.QString
        return QgsField(nombre, tipo)
    from qgis.PyQt.QtCore import QVariant

    return QgsField(nombre, QVariant.Double if real else QVariant.Int if entero else QVariant.String)


def wkb_es_poligono(tipo):
    """Whether a layer's geometry type is one of polygons."""
    return QgsWkbTypes.geometryType(tipo) == __getattr__("GEOMETRIA_POLIGONO")
