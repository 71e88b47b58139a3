"""El complemento en la ventana de QGIS: el menú Complementos ▸ Velorin, su
botón, la herramienta del cursor, y el proveedor de Processing."""

import os

from qgis.core import Qgis, QgsApplication, QgsPointXY, QgsProject
from qgis.PyQt.QtGui import QIcon
from qgis.PyQt.QtWidgets import (
    QAction,
    QComboBox,
    QDialog,
    QDialogButtonBox,
    QFormLayout,
    QLabel,
)

from .datos import DATUMS, EPSG, FORMULA, ErrorDeVelorin, Zonas, datum_abierto, tr
from .herramienta import HerramientaMadrid, IrAMadrid, ir_a, transformacion_del_lienzo
from .proveedor import Proveedor
from . import proyecto as transformacion_del_proyecto

CARPETA = os.path.dirname(__file__)
MENU = "&Velorin"


class DialogoProyecto(QDialog):
    """El método (la fórmula de la ventana, o un polinomio de EPSG por zona) y,
    donde el CRS del proyecto lo deja abierto, el datum por el que se llega."""

    METODOS = ((FORMULA, None), (EPSG, 1027), (EPSG, 1028))

    def __init__(self, proyecto, zona_sugerida=None, padre=None):
        super().__init__(padre)
        self.setWindowTitle(tr("Usar Velorin en este proyecto"))
        forma = QFormLayout(self)
        self.metodo = QComboBox()
        self.metodo.addItem(tr("La fórmula de la ventana de Velorin"))
        self.metodo.addItem(tr("El polinomio oficial de EPSG 1027 (nordeste)"))
        self.metodo.addItem(tr("El polinomio oficial de EPSG 1028 (suroeste)"))
        if zona_sugerida in (1027, 1028):
            self.metodo.setCurrentIndex(1 if zona_sugerida == 1027 else 2)
        forma.addRow(tr("Método:"), self.metodo)
        self.datum = QComboBox()
        for nombre in DATUMS:
            self.datum.addItem(nombre)
        codigo = proyecto.crs().authid()
        self.datum.setEnabled(bool(codigo) and datum_abierto(codigo))
        forma.addRow(tr("Por el datum:"), self.datum)
        forma.addRow(QLabel(tr("De EPSG:4903 (Madrid 1870, longitudes desde Madrid) al CRS del proyecto "
                               "({}) y al de cada capa.").format(codigo or tr("ninguno"))))
        botones = QDialogButtonBox(QDialogButtonBox.StandardButton.Ok | QDialogButtonBox.StandardButton.Cancel)
        botones.accepted.connect(self.accept)
        botones.rejected.connect(self.reject)
        forma.addRow(botones)

    def eleccion(self):
        metodo, zona = self.METODOS[self.metodo.currentIndex()]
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
        usar = QAction(icono, tr("Usar Velorin en este proyecto…"), self.iface.mainWindow())
        usar.triggered.connect(self.usar)
        quitar = QAction(tr("Quitar Velorin de este proyecto"), self.iface.mainWindow())
        quitar.triggered.connect(self.quitar)
        cursor = QAction(tr("Coordenadas de Madrid bajo el cursor"), self.iface.mainWindow())
        cursor.setCheckable(True)
        cursor.triggered.connect(self.cursor)
        ir = QAction(tr("Ir a una coordenada de Madrid…"), self.iface.mainWindow())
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
        if self.herramienta is not None and self.iface.mapCanvas().mapTool() is self.herramienta:
            self.iface.mapCanvas().unsetMapTool(self.herramienta)
        self.herramienta = None
        if self.proveedor is not None:
            QgsApplication.processingRegistry().removeProvider(self.proveedor)
            self.proveedor = None

    # --- The menu's actions ----------------------------------------------------

    def aviso(self, texto, nivel=Qgis.MessageLevel.Info, segundos=10):
        self.iface.messageBar().pushMessage("Velorin", texto, nivel, segundos)

    def zona_del_centro(self):
        """La zona de EPSG del centro del mapa, para sugerirla."""
        lienzo = self.iface.mapCanvas()
        try:
            ct = transformacion_del_lienzo(lienzo.mapSettings().destinationCrs())
            centro = ct.transform(QgsPointXY(lienzo.center()), Qgis.TransformDirection.Reverse)
            return Zonas().de(centro.x(), centro.y())
        except Exception:
            return None

    def usar(self):
        proyecto = QgsProject.instance()
        if not proyecto.crs().isValid():
            self.aviso(tr("El proyecto no tiene CRS: elija uno antes."), Qgis.MessageLevel.Warning)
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
        if not puestas:
            self.aviso(tr("No hay ningún CRS al que llevar EPSG:4903 en este proyecto."), Qgis.MessageLevel.Warning)
            return
        partes = ["{}{}".format(c, tr(" (de ED50, con «{}»)").format(n) if n else tr(" (ED50)")) for c, n in puestas]
        self.aviso(tr("De EPSG:4903 con {}: a {}.").format(
            transformacion_del_proyecto.metodo_descrito(metodo, zona), "; ".join(partes)),
            Qgis.MessageLevel.Success, 20)
        self.iface.mapCanvas().refreshAllLayers()

    def al_dia(self, *_):
        try:
            puestas = transformacion_del_proyecto.al_dia(QgsProject.instance())
        except ErrorDeVelorin as e:
            self.aviso(str(e), Qgis.MessageLevel.Warning)
            return
        if puestas:
            self.aviso(tr("La transformación de Velorin, también a {}.").format(", ".join(c for c, _ in puestas)))

    def quitar(self):
        quitadas = transformacion_del_proyecto.quitar(QgsProject.instance())
        self.aviso(tr("Quitada la transformación de Velorin ({} CRS): QGIS vuelve a la suya.").format(quitadas)
                   if quitadas else tr("Este proyecto no tenía la transformación de Velorin."))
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
        except Exception as e:
            self.aviso(str(e), Qgis.MessageLevel.Critical)

