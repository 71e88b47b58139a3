"""El complemento en la ventana de QGIS: el menú Complementos ▸ Velorin, su
botón, la herramienta del cursor, y el proveedor de Processing; y lo que
quita al descargarse.  Cada acción llama a lo suyo: la transformación del
proyecto (proyecto.py), las herramientas del mapa (herramienta.py)."""

import os

from qgis.core import Qgis, QgsApplication, QgsCsException, QgsProject
from qgis.PyQt.QtGui import QIcon
from qgis.PyQt.QtWidgets import QAction

from . import idioma
from . import proyecto as transformacion_del_proyecto
from .herramienta import HerramientaMadrid, IrAMadrid, ir_a, zona_del_centro
from .idioma import tr
from .mensajes import ErrorDeVelorin
from .proveedor import Proveedor

CARPETA = os.path.dirname(__file__)
MENU = "&Velorin"


class Velorin:
    def __init__(self, iface):
        self.iface = iface
        self.proveedor = None
        self.acciones = []
        self.herramienta = None

    # --- Processing, also for qgis_process, which calls this alone ----------

    def initProcessing(self):  # noqa: N802 - QGIS's own name
        self.proveedor = Proveedor()
        QgsApplication.processingRegistry().addProvider(self.proveedor)

    def initGui(self):  # noqa: N802
        self.initProcessing()
        icono = QIcon(os.path.join(CARPETA, "icono.png"))
        usar = QAction(icono, tr("Use Velorin in this project…"), self.iface.mainWindow())
        usar.triggered.connect(self.usar)
        quitar = QAction(tr("Remove Velorin from this project"), self.iface.mainWindow())
        quitar.triggered.connect(self.quitar)
        cursor = QAction(tr("Madrid coordinates under the cursor"), self.iface.mainWindow())
        cursor.setCheckable(True)
        cursor.triggered.connect(self.cursor)
        ir = QAction(tr("Go to a Madrid coordinate…"), self.iface.mainWindow())
        ir.triggered.connect(self.ir)
        self.acciones = [usar, quitar, cursor, ir]
        for accion in self.acciones:
            self.iface.addPluginToMenu(MENU, accion)
        self.iface.addToolBarIcon(usar)
        self.herramienta = HerramientaMadrid(self.iface.mapCanvas(), self.iface)
        self.herramienta.setAction(cursor)
        # A layer of another CRS, or another CRS for the project: Velorin's
        # transformation goes there too.
        QgsProject.instance().layersAdded.connect(self.al_dia)
        QgsProject.instance().crsChanged.connect(self.al_dia)

    def unload(self):
        for senal in (QgsProject.instance().layersAdded, QgsProject.instance().crsChanged):
            try:
                senal.disconnect(self.al_dia)
            except TypeError:
                pass
        for accion in self.acciones:
            self.iface.removePluginMenu(MENU, accion)
        if self.acciones:
            self.iface.removeToolBarIcon(self.acciones[0])
        if self.herramienta is not None:
            if self.iface.mapCanvas().mapTool() is self.herramienta:
                self.iface.mapCanvas().unsetMapTool(self.herramienta)
            self.herramienta.desconectar()
            self.herramienta.deleteLater()
            self.herramienta = None
        for accion in self.acciones:
            accion.deleteLater()
        self.acciones = []
        if self.proveedor is not None:
            QgsApplication.processingRegistry().removeProvider(self.proveedor)
            self.proveedor = None
        idioma.quitar()

    # --- The menu's actions ----------------------------------------------------

    def aviso(self, texto, nivel=Qgis.MessageLevel.Info, segundos=10):
        self.iface.messageBar().pushMessage("Velorin", texto, nivel, segundos)

    def usar(self):
        proyecto = QgsProject.instance()
        if not proyecto.crs().isValid():
            self.aviso(tr("The project has no CRS: choose one first."), Qgis.MessageLevel.Warning)
            return
        dialogo = transformacion_del_proyecto.DialogoProyecto(proyecto, zona_del_centro(self.iface.mapCanvas()),
                                                              self.iface.mainWindow())
        if not dialogo.exec():
            return
        metodo, zona, datum = dialogo.eleccion()
        try:
            puestas = transformacion_del_proyecto.aplicar(proyecto, metodo, zona, datum)
        except ErrorDeVelorin as e:
            self.aviso(str(e), Qgis.MessageLevel.Critical)
            return
        finally:
            self.herramienta.olvidar()
        if not puestas:
            self.aviso(tr("There is no CRS to take EPSG:4903 to in this project."), Qgis.MessageLevel.Warning)
            return
        texto = transformacion_del_proyecto.dicho(metodo, zona, puestas)
        self.aviso(texto, Qgis.MessageLevel.Success, 30)
        self.iface.mapCanvas().refreshAllLayers()

    def al_dia(self, *_):
        try:
            puestas = transformacion_del_proyecto.al_dia(QgsProject.instance())
        except ErrorDeVelorin as e:
            self.aviso(str(e), Qgis.MessageLevel.Warning)
            return
        if puestas:
            self.aviso(tr("Velorin's transformation, now to {} as well.").format(", ".join(c for c, _ in puestas)))

    def quitar(self):
        quitadas = transformacion_del_proyecto.quitar(QgsProject.instance())
        self.herramienta.olvidar()
        self.aviso(tr("Velorin's transformation taken away ({} CRS): QGIS's own is back.").format(quitadas)
                   if quitadas else tr("This project did not have Velorin's transformation."))
        self.iface.mapCanvas().refreshAllLayers()

    def cursor(self, marcada):
        lienzo = self.iface.mapCanvas()
        if marcada:
            lienzo.setMapTool(self.herramienta)
        elif lienzo.mapTool() is self.herramienta:
            lienzo.unsetMapTool(self.herramienta)

    def ir(self):
        dialogo = IrAMadrid(self.iface.mainWindow())
        if not dialogo.exec():
            return
        try:
            ir_a(self.iface.mapCanvas(), *dialogo.punto())
        except (ErrorDeVelorin, QgsCsException) as e:
            self.aviso(str(e), Qgis.MessageLevel.Critical)

