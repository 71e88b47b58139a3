"""Las coordenadas de Madrid bajo el cursor, en la forma de la ventana de
Velorin, por la vuelta de la misma tubería que lleva el proyecto; y el
diálogo que centra el mapa en una coordenada de Madrid."""

from qgis.core import Qgis, QgsPointXY, QgsProject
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

from .datos import FORMULA, MADRID, ErrorDeVelorin, comprobar, crs, transformacion, tr, tuberia

SEGUNDOS_POR_GRADO = 3600
CENTESIMAS_POR_SEGUNDO = 100


def campos(v):
    """Los campos de la ventana de un ángulo: grados, minutos, segundos y
    centésimas de |v|, redondeado una vez a la centésima de segundo, los
    empates al par, como redondea la ventana."""
    cuenta = round(abs(v) * SEGUNDOS_POR_GRADO * CENTESIMAS_POR_SEGUNDO)
    grados, resto = divmod(cuenta, SEGUNDOS_POR_GRADO * CENTESIMAS_POR_SEGUNDO)
    minutos, resto = divmod(resto, 60 * CENTESIMAS_POR_SEGUNDO)
    segundos, centesimas = divmod(resto, CENTESIMAS_POR_SEGUNDO)
    return grados, minutos, segundos, centesimas


def texto_de_madrid(longitud, latitud, separador=None):
    """«3° 41′ 16,50″ Oeste de Madrid  40° 24′ 30,00″ N»: la longitud desde
    Madrid y la latitud como las lee la ventana, con el separador decimal del
    usuario.  Una longitud de cero es Oeste, como en la ventana."""
    s = separador if separador is not None else QLocale().decimalPoint()
    g, m, sg, c = campos(longitud)
    lado = tr("Este") if longitud > 0 else tr("Oeste")
    fg, fm, fs, fc = campos(latitud)
    return "{}° {}′ {}{}{:02d}″ {} {}  {}° {}′ {}{}{:02d}″ N".format(
        g, m, sg, s, c, lado, tr("de Madrid"), fg, fm, fs, s, fc)


def transformacion_del_lienzo(destino, proyecto=None):
    """De EPSG:4903 al CRS del lienzo por la operación del proyecto, la de
    Velorin cuando está puesta; si no, la fórmula de la ventana."""
    proyecto = proyecto or QgsProject.instance()
    contexto = proyecto.transformContext()
    operacion = contexto.calculateCoordinateOperation(crs(MADRID), destino)
    if not operacion:
        operacion, _ = tuberia(FORMULA, None, destino.authid())
    ct = transformacion(MADRID, destino, operacion, contexto)
    comprobar(ct, operacion, -3.0, 40.0)
    return ct


class HerramientaMadrid(QgsMapTool):
    """Muestra en la barra de estado las coordenadas de Madrid del punto bajo el
    cursor; un clic las copia."""

    def __init__(self, lienzo, iface=None):
        super().__init__(lienzo)
        self.iface = iface
        self.texto = ""
        self._ct = None
        self._crs = None
        self.setCursor(Qt.CursorShape.CrossCursor)

    def texto_en(self, punto):
        """El texto de un punto del lienzo, en el CRS del lienzo."""
        destino = self.canvas().mapSettings().destinationCrs()
        if self._ct is None or self._crs != destino.authid():
            self._ct = transformacion_del_lienzo(destino)
            self._crs = destino.authid()
        madrid = self._ct.transform(QgsPointXY(punto), Qgis.TransformDirection.Reverse)
        return texto_de_madrid(madrid.x(), madrid.y())

    def canvasMoveEvent(self, evento):  # noqa: N802 - QGIS's own name
        try:
            self.texto = self.texto_en(evento.mapPoint())
        except Exception as e:  # a point QGIS cannot take back to Madrid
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
            self.iface.messageBar().pushMessage("Velorin", tr("Copiado: {}").format(self.texto),
                                                Qgis.MessageLevel.Info, 4)

    def deactivate(self):
        if self.iface:
            self.iface.statusBarIface().clearMessage()
        super().deactivate()


class IrAMadrid(QDialog):
    """Una coordenada de Madrid en los campos de la ventana: grados, minutos,
    segundos y centésimas, Al Este de Madrid, y la latitud."""

    def __init__(self, padre=None):
        super().__init__(padre)
        self.setWindowTitle(tr("Ir a una coordenada de Madrid"))
        rejilla = QGridLayout(self)
        for columna, nombre in enumerate((tr("Grados"), tr("Minutos"), tr("Segundos"), tr("Centésimas")), 1):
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

        self.longitud = fila(1, tr("Longitud"), (59, 59, 59, 99))
        self.este = QCheckBox(tr("Al Este de Madrid"))
        rejilla.addWidget(self.este, 2, 1, 1, 4)
        self.latitud = fila(3, tr("Latitud (Norte)"), (89, 59, 59, 99))
        botones = QDialogButtonBox(QDialogButtonBox.StandardButton.Ok | QDialogButtonBox.StandardButton.Cancel)
        botones.accepted.connect(self.accept)
        botones.rejected.connect(self.reject)
        rejilla.addWidget(botones, 4, 0, 1, 5)

    def poner(self, longitud, latitud):
        for campo, valor in zip(self.longitud, campos(longitud)):
            campo.setValue(valor)
        self.este.setChecked(longitud > 0)
        for campo, valor in zip(self.latitud, campos(latitud)):
            campo.setValue(valor)

    def punto(self):
        """La coordenada en grados, compuesta como la compone la ventana."""
        def grados(c):
            g, m, s, cc = (x.value() for x in c)
            return (s + cc / 100) / SEGUNDOS_POR_GRADO + (g + m / 60)

        lon = grados(self.longitud)
        return (lon if self.este.isChecked() else -lon), grados(self.latitud)


def ir_a(lienzo, longitud, latitud):
    """Centra el lienzo en el punto de Madrid dado."""
    destino = lienzo.mapSettings().destinationCrs()
    if not destino.isValid():
        raise ErrorDeVelorin(tr("el proyecto no tiene CRS"))
    ct = transformacion_del_lienzo(destino)
    lienzo.setCenter(ct.transform(QgsPointXY(longitud, latitud)))
    lienzo.refresh()

