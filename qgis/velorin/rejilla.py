"""Where the IGN's grid, which the plugin carries, reaches: read from the
grid itself through GDAL, so that what the look-up takes as reached for
sure is what PROJ will find there."""

from qgis.core import QgsRectangle


def alcance(ruta):
    """Where the grid at `ruta` reaches, for sure: each of its subgrids'
    rectangles, in ED50 degrees, less a cell all round."""
    from osgeo import gdal

    rectangulos = []
    gdal.PushErrorHandler("CPLQuietErrorHandler")
    try:
        fichero = gdal.Open(ruta)
        partes = [n for n, _ in (fichero.GetSubDatasets() if fichero is not None else [])] or [ruta]
        for parte in partes:
            d = gdal.Open(parte)
            if d is None:
                continue
            x0, dx, _, y0, _, dy = d.GetGeoTransform()
            ancho, alto = d.RasterXSize, d.RasterYSize
            celda_x, celda_y = abs(dx), abs(dy)
            oeste, este = sorted((x0, x0 + ancho * dx))
            sur, norte = sorted((y0, y0 + alto * dy))
            rectangulos.append(QgsRectangle(oeste + celda_x, sur + celda_y, este - celda_x, norte - celda_y))
    finally:
        gdal.PopErrorHandler()
    return rectangulos
