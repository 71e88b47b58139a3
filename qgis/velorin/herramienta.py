"""Las coordenadas de Madrid bajo el cursor, en la forma de la ventana de
Velorin, como las da velorin-lote --inversa para ese punto; y el diálogo que
centra el mapa en una coordenada de Madrid, llevada como la llevan las filas
de velorin-lote."""

from qgis.core import Qgis, QgsCsException, QgsProject
from qgis.gui import QgsMapTool
from qgis.PyQt.QtCore import QLocale, Qt
from qgis.PyQt.QtWidgets import (
    QApplication,
    QCheckBox,
    QDialog,
    QDialogButtonBox,
    QGridLayout,
    QLabel,
    QSpinBox,
)

from . import proyecto as transformacion_del_proyecto
from . import sexagesimal
from .idioma import tr
from .mensajes import ErrorDeVelorin
from .tuberias import Llevar, Vuelta, Zonas


def texto_de_madrid(longitud, latitud, separador=None):
    """«3° 41′ 16,50″ Oeste de Madrid  40° 24′ 30,00″ N»: the longitude from
    Madrid and the latitude as the window reads them, with the user's
    decimal separator.  A longitude of nought is west, as in the window."""
    s = separador if separador is not None else QLocale().decimalPoint()
    lado = tr("East of Madrid") if longitud > 0 else tr("West of Madrid")
    return "{} {}  {} N".format(sexagesimal.texto(longitud, s), lado, sexagesimal.texto(latitud, s))


def _del_lienzo(lienzo, clase, proyecto=None):
    proyecto = proyecto or QgsProject.instance()
    destino = lienzo.mapSettings().destinationCrs()
    if not destino.isValid():
        raise ErrorDeVelorin(tr("the project has no CRS"))
    metodo, _, datum = transformacion_del_proyecto.eleccion(proyecto)
    return clase(metodo, destino, proyecto.transformContext(), datum)


def vuelta_del_lienzo(lienzo, proyecto=None):
    """From the canvas's CRS back to Madrid, by the method the project's
    Velorin was set with (the formula's without it)."""
    return _del_lienzo(lienzo, Vuelta, proyecto)


def ida_al_lienzo(lienzo, proyecto=None):
    """From Madrid to the canvas's CRS, the same way."""
    return _del_lienzo(lienzo, Llevar, proyecto)


def zona_del_centro(lienzo):
    """The EPSG zone of the canvas's centre, to offer it first; None where it
    has none."""
    try:
        longitud, latitud = vuelta_del_lienzo(lienzo)(lienzo.center().x(), lienzo.center().y())
    except (ErrorDeVelorin, QgsCsException):
        return None
    codigo = Zonas().de(longitud, latitud)
    return int(codigo) if codigo else None


class HerramientaMadrid(QgsMapTool):
    """Shows in the status bar the Madrid coordinates of the point under the
    cursor; a click copies them.  What takes a point back is made once, and
    again whenever what it rests on changes: the canvas's CRS, the method
    the project's Velorin was set with, the project's transformations, or
    the project itself."""

    def __init__(self, lienzo, iface=None):
        super().__init__(lienzo)
        self.iface = iface
        self.texto = ""
        self._vuelta = None
        self._fallo = None
        self._huella = None
        self.setCursor(Qt.CursorShape.CrossCursor)
        proyecto = QgsProject.instance()
        self._senales = [proyecto.cleared, proyecto.readProject]
        for senal in self._senales:
            senal.connect(self.olvidar)

    def olvidar(self, *_):
        self._vuelta = None
        self._fallo = None
        self._huella = None

    def desconectar(self):
        for senal in self._senales:
            try:
                senal.disconnect(self.olvidar)
            except TypeError:
                pass
        self._senales = []

    def huella(self):
        """What the way back rests on, to tell when it must be made again:
        QGIS does not signal every change of a project's transformations."""
        proyecto = QgsProject.instance()
        destino = self.canvas().mapSettings().destinationCrs()
        operaciones = proyecto.transformContext().coordinateOperations()
        return (destino.authid() or destino.toProj(), transformacion_del_proyecto.eleccion(proyecto),
                tuple(sorted(operaciones.items())))

    def vuelta(self):
        huella = self.huella()
        if huella != self._huella:
            self._vuelta, self._fallo, self._huella = None, None, huella
        # A failure is kept as well as a success: it is not tried again at
        # every move of the mouse.
        if self._fallo is not None:
            raise self._fallo
        if self._vuelta is None:
            try:
                self._vuelta = vuelta_del_lienzo(self.canvas())
            except ErrorDeVelorin as e:
                self._fallo = e
                raise
        return self._vuelta

    def texto_en(self, punto):
        """The text of a point of the canvas, in the canvas's CRS."""
        longitud, latitud = self.vuelta()(punto.x(), punto.y())
        return texto_de_madrid(longitud, latitud)

    def canvasMoveEvent(self, evento):  # noqa: N802 - QGIS's own name
        try:
            self.texto = self.texto_en(evento.mapPoint())
        except (ErrorDeVelorin, QgsCsException) as e:
            self.texto = ""
            if self.iface:
                self.iface.statusBarIface().showMessage(str(e), 3000)
            return
        if self.iface:
            self.iface.statusBarIface().showMessage(self.texto)

    def canvasReleaseEvent(self, evento):  # noqa: N802
        if evento.button() != Qt.MouseButton.LeftButton:
            return
        self.canvasMoveEvent(evento)
        if not self.texto:
            return
        QApplication.clipboard().setText(self.texto)
        if self.iface:
            self.iface.messageBar().pushMessage("Velorin", tr("Copied: {}").format(self.texto),
                                                Qgis.MessageLevel.Info, 4)

    def deactivate(self):
        if self.iface:
            self.iface.statusBarIface().clearMessage()
        super().deactivate()


class IrAMadrid(QDialog):
    """A Madrid coordinate in the window's fields: degrees, minutes, seconds
    and hundredths, East of Madrid, and the latitude."""

    def __init__(self, padre=None):
        super().__init__(padre)
        self.setWindowTitle(tr("Go to a Madrid coordinate"))
        rejilla = QGridLayout(self)
        for columna, nombre in enumerate((tr("Degrees"), tr("Minutes"), tr("Seconds"), tr("Hundredths")), 1):
            rejilla.addWidget(QLabel(nombre), 0, columna)

        def fila(n, etiqueta, maximos):
            rejilla.addWidget(QLabel(etiqueta), n, 0)
            campos_ = []
            for columna, maximo in enumerate(maximos, 1):
                c = QSpinBox()
                c.setRange(0, maximo)
                rejilla.addWidget(c, n, columna)
                campos_.append(c)
            return campos_

        self.longitud = fila(1, tr("Longitude"), (59, 59, 59, 99))
        self.este = QCheckBox(tr("East of Madrid"))
        rejilla.addWidget(self.este, 2, 1, 1, 4)
        self.latitud = fila(3, tr("Latitude (North)"), (89, 59, 59, 99))
        botones = QDialogButtonBox(QDialogButtonBox.StandardButton.Ok | QDialogButtonBox.StandardButton.Cancel)
        botones.accepted.connect(self.accept)
        botones.rejected.connect(self.reject)
        rejilla.addWidget(botones, 4, 0, 1, 5)

    def poner(self, longitud, latitud):
        for campo, valor in zip(self.longitud, sexagesimal.campos(longitud)):
            campo.setValue(valor)
        self.este.setChecked(longitud > 0)
        for campo, valor in zip(self.latitud, sexagesimal.campos(latitud)):
            campo.setValue(valor)

    def punto(self):
        """The coordinate in degrees, put together as the window puts it."""
        def grados(c):
            g, m, s, cc = (x.value() for x in c)
            return (s + cc / 100) / sexagesimal.SEGUNDOS_POR_GRADO + (g + m / 60)

        lon = grados(self.longitud)
        return (lon if self.este.isChecked() else -lon), grados(self.latitud)


def ir_a(lienzo, longitud, latitud):
    """Centres the canvas on the Madrid point given."""
    lienzo.setCenter(ida_al_lienzo(lienzo)(longitud, latitud))
    lienzo.refresh()
