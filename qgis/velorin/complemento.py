"""El complemento en la ventana de QGIS: el menú Complementos ▸ Velorin, su
botón, la herramienta del cursor, y el proveedor de Processing."""

import os

from qgis.core import Qgis, QgsApplication, QgsCsException, QgsProject
from qgis.PyQt.QtGui import QIcon
from qgis.PyQt.QtWidgets import (
    QAction,
    QComboBox,
    QDialog,
    QDialogButtonBox,
    QFormLayout,
    QLabel,
)

from . import idioma
from . import proyecto as transformacion_del_proyecto
from .datos import (EPSG, FORMULA, ErrorDeVelorin, Zonas, datum_abierto, datums, lejanias, metros, nombre_de_zona,
                    zonas)
from .herramienta import HerramientaMadrid, IrAMadrid, ir_a, vuelta_del_lienzo
from .idioma import tr
from .proveedor import Proveedor

CARPETA = os.path.dirname(__file__)
MENU = "&Velorin"


class DialogoProyecto(QDialog):
    """El método (la fórmula de la ventana, o un polinomio de EPSG por zona) y,
    donde el CRS del proyecto lo deja abierto, el datum por el que se llega."""

    def __init__(self, proyecto, zona_sugerida=None, padre=None):
        super().__init__(padre)
        self.setWindowTitle(tr("Use Velorin in this project"))
        forma = QFormLayout(self)
        self.metodo = QComboBox()
        self.metodos = [(FORMULA, None)]
        self.metodo.addItem(tr("The formula of Velorin's window"))
        for z in zonas():
            self.metodos.append((EPSG, z["codigo"]))
            self.metodo.addItem(tr("EPSG's official polynomial {} ({})").format(z["codigo"], nombre_de_zona(z)))
            if zona_sugerida is not None and str(z["codigo"]) == str(zona_sugerida):
                self.metodo.setCurrentIndex(len(self.metodos) - 1)
        forma.addRow(tr("Method:"), self.metodo)
        self.datum = QComboBox()
        for nombre in datums():
            self.datum.addItem(nombre)
        codigo = proyecto.crs().authid()
        self.datum.setEnabled(bool(codigo) and datum_abierto(codigo))
        forma.addRow(tr("Through the datum:"), self.datum)
        forma.addRow(QLabel(tr("From EPSG:4903 (Madrid 1870, longitudes from Madrid) to the project's CRS "
                               "({}) and to each layer's.").format(codigo or tr("none"))))
        botones = QDialogButtonBox(QDialogButtonBox.StandardButton.Ok | QDialogButtonBox.StandardButton.Cancel)
        botones.accepted.connect(self.accept)
        botones.rejected.connect(self.reject)
        forma.addRow(botones)

    def eleccion(self):
        metodo, zona = self.metodos[self.metodo.currentIndex()]
        return metodo, zona, self.datum.currentText() if self.datum.isEnabled() else None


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

    def zona_del_centro(self):
        """The EPSG zone of the map's centre, to offer it first."""
        lienzo = self.iface.mapCanvas()
        try:
            longitud, latitud = vuelta_del_lienzo(lienzo)(lienzo.center().x(), lienzo.center().y())
        except (ErrorDeVelorin, QgsCsException):
            return None
        codigo = Zonas().de(longitud, latitud)
        return int(codigo) if codigo else None

    def usar(self):
        proyecto = QgsProject.instance()
        if not proyecto.crs().isValid():
            self.aviso(tr("The project has no CRS: choose one first."), Qgis.MessageLevel.Warning)
            return
        dialogo = DialogoProyecto(proyecto, self.zona_del_centro(), self.iface.mainWindow())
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
        partes = ["{}{}".format(c, tr(" (from ED50, by «{}»)").format(n) if n else tr(" (ED50)"))
                  for c, n in puestas]
        texto = tr("From EPSG:4903 by {}: to {}.").format(
            transformacion_del_proyecto.metodo_descrito(metodo, zona), "; ".join(partes))
        if any(n for _, n in puestas):
            texto += " " + diferencia_de_la_rejilla()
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


def diferencia_de_la_rejilla():
    """What the project's pipeline is, and how far Velorin's algorithms, by
    the IGN's grid, may lie from what the map draws."""
    lejos = lejanias()
    return tr("The project keeps velorin-lote's pipeline, with EPSG's Helmert step, so that it opens on any "
              "machine; Velorin's algorithms take each point by the operation of its own area, the IGN's grid "
              "where it reaches, up to {} from it on the mainland, {} in the north-west and {} in the Balearic "
              "Islands.").format(metros(lejos["peninsula"]), metros(lejos["noroeste"]), metros(lejos["baleares"]))
