"""What a run writes, and how a run that does not finish leaves nothing of
it: a vector output taken away whole (its file, or its layer in a file the
run did not make), a sheet or a file written beside its place under
another name and moved there only once complete.

GDAL is called through its return values and its own words, whatever the
session has set: another plugin may have turned its exceptions on, and
nothing here changes that, or anything else of GDAL's, for the process."""

import os
import uuid

from qgis.core import QgsDataSourceUri, QgsFeatureSink, QgsProcessingException, QgsProviderRegistry

from . import mensajes


class ErrorDeGdal(Exception):
    """GDAL's own words for what it could not do."""


def llamar(funcion, *argumentos, **opciones):
    """A GDAL call: its result, or ErrorDeGdal, with exceptions on or off."""
    from osgeo import gdal

    gdal.ErrorReset()
    try:
        resultado = funcion(*argumentos, **opciones)
    except RuntimeError as e:
        raise ErrorDeGdal(str(e).strip()) from None
    if resultado is None:
        raise ErrorDeGdal(gdal.GetLastErrorMsg().strip())
    return resultado


# --- Vector outputs ----------------------------------------------------------------

def _fichero_y_capa(destino):
    """(file, layer) of an output as Processing names it ("x.gpkg",
    "x.gpkg|layername=t", "ogr:dbname='x.gpkg' table=\"t\" (geom)"); file
    None for one that is no file."""
    if destino.startswith("ogr:"):
        uri = QgsDataSourceUri(destino[len("ogr:"):])
        return uri.database() or None, uri.table() or None
    ruta, _, resto = destino.partition("|")
    capa = None
    for parte in resto.split("|"):
        if parte.startswith("layername="):
            capa = parte[len("layername="):]
    if "://" in ruta or ruta.startswith(("postgis:", "postgres:", "memory:", "spatialite:", "mssql:", "oracle:")):
        return None, capa
    return ruta, capa


def quitar_capa(destino, context, existia):
    """Takes away a vector output: a memory layer from the run's store, a file
    the run made (with every file of it), a layer the run added to a file
    that was there, a database's table; raises ErrorDeGdal where it cannot."""
    almacen = context.temporaryLayerStore()
    capa = almacen.mapLayer(destino)
    if capa is not None:
        almacen.removeMapLayer(capa)
        return
    fichero, nombre = _fichero_y_capa(destino)
    if fichero is None:
        _quitar_tabla(destino)
        return
    if not os.path.exists(fichero):
        return
    from osgeo import gdal

    if nombre and existia:
        datos = llamar(gdal.OpenEx, fichero, gdal.OF_VECTOR | gdal.OF_UPDATE)
        for i in range(datos.GetLayerCount()):
            if datos.GetLayer(i).GetName() == nombre:
                if llamar(datos.DeleteLayer, i) != 0:
                    raise ErrorDeGdal(gdal.GetLastErrorMsg().strip())
                break
        datos = None
        return
    quitar_fichero(fichero)


def _quitar_tabla(destino):
    for proveedor in ("postgres", "spatialite", "mssql", "oracle"):
        metadatos = QgsProviderRegistry.instance().providerMetadata(proveedor)
        if metadatos is None:
            continue
        uri = QgsDataSourceUri(destino)
        if not uri.table():
            continue
        try:
            conexion = metadatos.createConnection(uri.uri(False), {})
            conexion.dropVectorTable(uri.schema(), uri.table())
            return
        except Exception:  # noqa: BLE001 - the next provider may be the one
            continue
    raise ErrorDeGdal(destino)


def quitar_fichero(ruta):
    """A file, with every file GDAL made with it (a shapefile's, a
    GeoPackage's journal, a sheet's statistics)."""
    from osgeo import gdal

    gdal.ErrorReset()
    try:
        datos = gdal.OpenEx(ruta)
        ficheros = datos.GetFileList() if datos is not None else None
        datos = None
    except RuntimeError:
        ficheros = None
    for f in (ficheros or [ruta]) + [ruta + s for s in ("-wal", "-shm", "-journal", ".aux.xml")]:
        if os.path.exists(f):
            os.remove(f)


class Sumidero:
    """A vector output that the run takes away again unless it completes
    it."""

    def __init__(self, algoritmo, parameters, context, nombre, campos, tipo, crs):
        self.context = context
        self.existia = existia_antes(algoritmo, parameters, nombre, context)
        sink, self.destino = algoritmo.parameterAsSink(parameters, nombre, context, campos, tipo, crs)
        if sink is None:
            raise QgsProcessingException(algoritmo.invalidSinkError(parameters, nombre))
        self.sink = sink

    def escribir(self, elementos):
        if elementos and not self.sink.addFeatures(elementos, QgsFeatureSink.Flag.FastInsert):
            raise QgsProcessingException(mensajes.no_se_escribe(self.sink.lastError()))

    def cerrar(self):
        # Deleted, the sink closes its file.
        self.sink = None

    def quitar(self, feedback):
        self.cerrar()
        quitar_o_decir(self.destino, self.context, self.existia, feedback)


def existia_antes(algoritmo, parameters, nombre, context):
    """Whether the file an output goes to was there before the run."""
    # Asked for its output layer, Processing also puts it among the layers to
    # load when the run ends, under the name it has before the sink makes
    # it: that is taken back, or a run from the dialog ends saying that the
    # output «was not correctly generated».
    pedidas = context.layersToLoadOnCompletion()
    destino = algoritmo.parameterAsOutputLayer(parameters, nombre, context) or ""
    context.setLayersToLoadOnCompletion(pedidas)
    fichero, _ = _fichero_y_capa(destino)
    return fichero is not None and os.path.exists(fichero)


def quitar_o_decir(destino, context, existia, feedback):
    try:
        quitar_capa(destino, context, existia)
    except (ErrorDeGdal, OSError) as e:
        feedback.reportError(mensajes.no_se_quita(destino, e))


# --- Files put in place once complete -------------------------------------------

# What GDAL may write beside a sheet.
ACOMPANANTES = ("", ".aux.xml", ".ovr", ".msk")


class Provisional:
    """A file written in its own folder under a name of its own, moved to its
    place (with what GDAL wrote beside it) only once complete."""

    def __init__(self, ruta):
        self.final = ruta
        carpeta, nombre = os.path.split(os.path.abspath(ruta))
        base, extension = os.path.splitext(nombre)
        self.ruta = os.path.join(carpeta, ".{}.velorin-{}{}".format(base, uuid.uuid4().hex[:12], extension))

    def poner(self):
        for s in ACOMPANANTES:
            if os.path.exists(self.ruta + s):
                os.replace(self.ruta + s, self.final + s)
            elif s and os.path.exists(self.final + s):
                # Another run's, which would now say wrong things of it.
                os.remove(self.final + s)

    def quitar(self):
        for s in ACOMPANANTES:
            if os.path.exists(self.ruta + s):
                os.remove(self.ruta + s)
