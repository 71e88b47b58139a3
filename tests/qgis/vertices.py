# Every vertex of every feature of a vector file, in order, "x y" a line to
# every digit, or with --campo NAME "value x y"; GDAL's own reading.
# Usage: python3 vertices.py <file> [--campo NAME]
import sys

from osgeo import ogr

ogr.UseExceptions()
fuente = ogr.Open(sys.argv[1])
campo = sys.argv[3] if len(sys.argv) > 3 and sys.argv[2] == "--campo" else None
for f in fuente.GetLayer(0):
    g = f.GetGeometryRef()
    partes = [g.GetGeometryRef(i) for i in range(g.GetGeometryCount())] if g.GetGeometryCount() else [g]
    for p in partes:
        for i in range(p.GetPointCount()):
            x, y = p.GetX(i), p.GetY(i)
            print(("{} ".format(f.GetField(campo)) if campo else "") + "{!r} {!r}".format(x, y))
