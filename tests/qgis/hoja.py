# A synthetic scan whose two bands hold, at each pixel, its own column and
# row (at the pixel's centre), so that a warped copy tells, at any point,
# which point of the scan the warp put there; and what that says.
# Usage:
#   python3 hoja.py crear <scan.tif> <columns> <rows>
#   python3 hoja.py madrid <scan.tif> <gcps: c,r,x,y,...> <degree> <pixels> [CRS]
#       the pixels' coordinates in the control points' CRS (EPSG:4903
#       unless told) through their fit, as a layer: "id,x,y"
#   python3 hoja.py lejania <warped.tif> <pixels> <target points>
#       the largest distance, in the scan's pixels, between each pixel and
#       the point of the scan the warp put at its target point
# <pixels>: "column row" a line; <target points>: "x y" a line, in order.
import sys

import numpy
from osgeo import gdal

gdal.UseExceptions()
orden = sys.argv[1]
if orden == "crear":
    columnas, filas = int(sys.argv[3]), int(sys.argv[4])
    d = gdal.GetDriverByName("GTiff").Create(sys.argv[2], columnas, filas, 2, gdal.GDT_Float32)
    c, r = numpy.meshgrid(numpy.arange(columnas) + 0.5, numpy.arange(filas) + 0.5)
    d.GetRasterBand(1).WriteArray(c)
    d.GetRasterBand(2).WriteArray(r)
    d = None
elif orden == "madrid":
    numeros = [float(v) for v in sys.argv[3].split(",")]
    gcps = [gdal.GCP(numeros[i + 2], numeros[i + 3], 0, numeros[i], numeros[i + 1]) for i in range(0, len(numeros), 4)]
    crs = sys.argv[6] if len(sys.argv) > 6 else "EPSG:4903"
    vrt = gdal.Translate("/vsimem/hoja.vrt", gdal.Open(sys.argv[2]), format="VRT", GCPs=gcps, outputSRS=crs)
    ajuste = gdal.Transformer(vrt, None, ["METHOD=GCP_POLYNOMIAL", "MAX_GCP_ORDER=" + sys.argv[4]])
    print("id,x,y")
    with open(sys.argv[5]) as f:
        for n, linea in enumerate(f):
            c, r = (float(v) for v in linea.split())
            _, (x, y, _) = ajuste.TransformPoint(0, c, r, 0)
            print("p{},{!r},{!r}".format(n, x, y))
else:
    d = gdal.Open(sys.argv[2])
    x0, dx, _, y0, _, dy = d.GetGeoTransform()
    bandas = [d.GetRasterBand(i).ReadAsArray().astype(float) for i in (1, 2)]
    peor = 0.0
    with open(sys.argv[3]) as p, open(sys.argv[4]) as t:
        for pixel, punto in zip(p, t):
            c, r = (float(v) for v in pixel.split())
            x, y = (float(v) for v in punto.split())
            # Bilinear, between the centres of the warped raster's pixels.
            u, v = (x - x0) / dx - 0.5, (y - y0) / dy - 0.5
            i, j = int(numpy.floor(u)), int(numpy.floor(v))
            a, b = u - i, v - j
            valores = []
            for banda in bandas:
                m = banda[j:j + 2, i:i + 2]
                valores.append((1 - a) * (1 - b) * m[0, 0] + a * (1 - b) * m[0, 1] + (1 - a) * b * m[1, 0]
                               + a * b * m[1, 1])
            peor = max(peor, float(numpy.hypot(valores[0] - c, valores[1] - r)))
    print("{:.4f}".format(peor))
