# Run by QGIS's desktop at start (qgis --code), on a display of 1600×1000 in
# a fresh profile with the plugin installed from its zip: what a new user
# sees of the plugin, measured, and photographed.
#  - each algorithm's dialog at QGIS's default size, against QGIS's own
#    Reproject layer in the same size: a horizontal scroll bar, and how wide
#    its widgets need to be to show whole; its Help button and the page it
#    opens; the control points' table and its headers;
#  - Use Velorin in this project…: its dialog, the greyed datum combo's
#    tooltip, the message bar's line, its Details button, the log panel;
#  - the toolbar's buttons; Go to a Madrid coordinate…: the fields it opens
#    with, the mark it leaves and the click that takes it away;
#  - a sheet georeferenced and a graticule, both loaded as Processing loads
#    them, over a layer of today's: the sheet's corners, the graticule's
#    labels; the cursor's text and the log's numbers, in QGIS's locale;
#  - the pictures the help pages show (in English only: they are the same
#    in every language).
# What happened goes to VELORIN_INFORME, a line a fact ("name value...");
# the pictures to VELORIN_CAPTURAS.  VELORIN_EJEMPLOS is docs/ejemplos.
import html.parser
import json
import os
import re
import traceback

from qgis.core import (QgsApplication, QgsCoordinateReferenceSystem, QgsFeature, QgsFillSymbol, QgsGeometry,
                       QgsMapRendererParallelJob, QgsMapSettings, QgsMarkerSymbol, QgsPointXY, QgsProject,
                       QgsRasterLayer, QgsRectangle, QgsSingleSymbolRenderer, QgsVectorLayer)
from qgis.gui import QgsVertexMarker
from qgis.PyQt.QtCore import QEvent, QLocale, QObject, QPoint, QPointF, QSize, Qt, QTimer, QUrl, pyqtSlot
from qgis.PyQt.QtGui import QColor, QDesktopServices, QFont, QImage, QMouseEvent, QPainter, QPen
from qgis.PyQt.QtWidgets import (QAbstractButton, QApplication, QCheckBox, QComboBox, QDialogButtonBox,
                                 QLabel, QLineEdit, QPushButton, QScrollArea, QSpinBox, QStyle,
                                 QTableView, QTextBrowser, QTextEdit, QToolButton, QWidget)
from qgis.utils import iface, plugins

informe = open(os.environ["VELORIN_INFORME"], "w", encoding="utf-8")
CAPTURAS = os.environ["VELORIN_CAPTURAS"]
EJEMPLOS = os.environ["VELORIN_EJEMPLOS"]
os.makedirs(CAPTURAS, exist_ok=True)
ALGORITMOS = ["reprojectlayer", "georeferencesheet", "controlpoints", "graticule", "perimeters"]
# What a user must not read: the names of the plugin's insides.
# (A pixel's row is a word of the sheet's, not of the insides.)
INTERNAS = re.compile(r"velorin-lote|pipeline|tuber[ií]a|window|ventana|red cerrada|lo suyo", re.IGNORECASE)


def decir(*trozos):
    informe.write(" ".join(str(p) for p in trozos) + "\n")
    informe.flush()


def esperar(n=30):
    for _ in range(n):
        QApplication.processEvents()


def captura(widget, nombre):
    widget.grab().save(os.path.join(CAPTURAS, nombre + ".png"))


# --- How wide a dialog's widgets need to be ---------------------------------------

def necesario(w):
    """The width a widget needs to show its text whole: a combo's for its
    longest option (QGIS 3.40 shrinks combos and cuts them), a label's or
    check box's for its text, a field's for its minimum."""
    if isinstance(w, QComboBox):
        otra = QComboBox()
        otra.setFont(w.font())
        otra.setSizeAdjustPolicy(QComboBox.SizeAdjustPolicy.AdjustToContents)
        for i in range(w.count()):
            otra.addItem(w.itemIcon(i), w.itemText(i))
        return otra.sizeHint().width()
    if isinstance(w, QLabel):
        return 0 if w.wordWrap() else w.minimumSizeHint().width()
    if isinstance(w, (QAbstractButton, QCheckBox)):
        return w.sizeHint().width()
    if isinstance(w, QLineEdit):
        return w.minimumSizeHint().width()
    return 0


def panel(dialogo):
    """The scroll area of the parameters: the innermost that holds fields."""
    areas = [a for a in dialogo.findChildren(QScrollArea) if a.isVisible() and a.widget() is not None
             and a.widget().findChildren(QLineEdit) + a.widget().findChildren(QComboBox)]
    return [a for a in areas if not a.widget().findChildren(QScrollArea)][0]


def medir(dialogo):
    """(horizontal scroll bar, vertical scroll bar, width needed, viewport's
    width, widest widget and what it is)."""
    area = panel(dialogo)
    vista = area.viewport()
    hace_falta, ancho, cual = 0, 0, ""
    for w in area.widget().findChildren(QWidget):
        if not w.isVisible() or isinstance(w.parent(), QComboBox):
            continue
        n = necesario(w)
        x = w.mapTo(vista, QPoint(0, 0)).x()
        # Each widget inside the viewport, and whole.
        derecha = max(x + w.width(), x + n) if n else x + w.width()
        if derecha > hace_falta:
            hace_falta = derecha
            texto = w.currentText() if isinstance(w, QComboBox) else getattr(w, "text", lambda: "")()
            cual = "{}:{}".format(type(w).__name__, texto)
        ancho = max(ancho, n)
    return (area.horizontalScrollBar().isVisible(), area.verticalScrollBar().isVisible(), hace_falta, vista.width(),
            ancho, cual)


def dialogo_de(algoritmo, parametros=None):
    import processing

    d = processing.createAlgorithmDialog(algoritmo, parametros or {})
    d.show()
    esperar()
    return d


# --- The Help button ---------------------------------------------------------------

class Direcciones(QObject):
    """What the desktop would open in a browser."""

    def __init__(self):
        super().__init__()
        self.vistas = []

    @pyqtSlot(QUrl)
    def abrir(self, direccion):
        self.vistas.append(direccion)


direcciones = Direcciones()
QDesktopServices.setUrlHandler("file", direcciones, "abrir")


class Texto(html.parser.HTMLParser):
    """A page's text as a reader sees it, its language and its pictures."""

    def __init__(self):
        super().__init__()
        self.trozos, self.imagenes, self.lengua, self.estilo = [], [], None, False

    def handle_starttag(self, etiqueta, atributos):
        a = dict(atributos)
        if etiqueta == "html":
            self.lengua = a.get("lang")
        if etiqueta == "img":
            self.imagenes.append(a.get("src"))
        self.estilo = etiqueta == "style"

    def handle_endtag(self, etiqueta):
        self.estilo = False

    def handle_data(self, datos):
        if not self.estilo:
            self.trozos.append(datos)


def ayuda(dialogo, algoritmo):
    antes = len(direcciones.vistas)
    for caja in dialogo.findChildren(QDialogButtonBox):
        boton = caja.button(QDialogButtonBox.StandardButton.Help)
        if boton is not None and boton.isVisible():
            boton.click()
            break
    esperar(5)
    if len(direcciones.vistas) == antes:
        decir("ayuda", algoritmo, "sin-boton")
        return
    ruta = direcciones.vistas[-1].toLocalFile()
    with open(ruta, encoding="utf-8") as f:
        pagina = f.read()
    t = Texto()
    t.feed(pagina)
    texto = " ".join(" ".join(t.trozos).split())
    imagenes = [QUrl(i).toLocalFile() for i in t.imagenes]
    internas = sorted({m.group(0).lower() for m in INTERNAS.finditer(texto)})
    corta = dialogo.algorithm().shortHelpString()
    internas_corta = sorted({m.group(0).lower() for m in INTERNAS.finditer(corta)})
    decir("ayuda", algoritmo, "lengua", t.lengua, "imagen", int(bool(imagenes) and all(os.path.isfile(i)
                                                                                    for i in imagenes)),
          "internas", ",".join(internas + internas_corta) or "-")
    decir("ayuda_texto", algoritmo, texto)
    # To look at: the page as Qt draws HTML (no style sheet, the picture).
    vista = QTextBrowser()
    vista.resize(760, 1000)
    vista.setSearchPaths([os.path.dirname(ruta)])
    vista.setHtml(pagina)
    captura(vista, "ayuda_" + algoritmo)


def tabla(dialogo):
    """The control points' table, opened from its button: its headers, and
    whether each reads whole in its column."""
    for campo in dialogo.findChildren(QLineEdit):
        botones = campo.parent().findChildren(QToolButton) if campo.parent() else []
        if botones and "x4)" in campo.text():
            botones[0].click()
            break
    esperar(20)
    for v in QApplication.instance().allWidgets():
        if isinstance(v, QTableView) and v.isVisible() and v.model() is not None and v.model().columnCount() == 4:
            cabecera = v.horizontalHeader()
            margen = 2 * cabecera.style().pixelMetric(QStyle.PixelMetric.PM_HeaderMargin)
            medidas = []
            for i in range(cabecera.count()):
                texto = str(v.model().headerData(i, Qt.Orientation.Horizontal))
                medidas.append((texto, cabecera.fontMetrics().horizontalAdvance(texto) + margen,
                                cabecera.sectionSize(i)))
            decir("encabezados", " | ".join(t for t, _, _ in medidas))
            decir("encabezados_caben", int(all(n <= s for _, n, s in medidas)))
            captura(dialogo, "tabla")
            return
    decir("encabezados", "no-hay-tabla")


def dialogos():
    decir("tamano", *(lambda d: (d.width(), d.height()))(dialogo_de("native:reprojectlayer").size()))
    # QGIS's own, beside ours: Reproject layer, and Buffer, long enough to
    # scroll.
    for algoritmo in ["native:reprojectlayer", "native:buffer"] + ["velorin:" + a for a in ALGORITMOS]:
        d = dialogo_de(algoritmo)
        barra, vertical, hace_falta, vista, ancho, cual = medir(d)
        decir("ajuste", algoritmo, int(barra), int(vertical), hace_falta, vista, ancho, "|", cual)
        if algoritmo != "native:buffer":
            captura(d, "dialogo_" + algoritmo.split(":")[1] + ("_qgis" if algoritmo.startswith("native") else ""))
        if algoritmo.startswith("velorin"):
            ayuda(d, algoritmo.split(":")[1])
        if algoritmo == "velorin:georeferencesheet":
            tabla(d)
        if algoritmo in ("velorin:graticule", "velorin:perimeters"):
            caja = [c for c in d.findChildren(QWidget) if type(c).__name__ == "CajaSinCeros"]
            que = "intervalo" if algoritmo == "velorin:graticule" else "tolerancia"
            decir(que, caja[0].text() if caja else "-")
            if caja:
                caja[0].setValue(2.5)
                decir(que + "_2.5", caja[0].text())
        d.close()
        d.deleteLater()


# --- The project, the message bar, the log ----------------------------------------

class Registro(QObject):
    def __init__(self):
        super().__init__()
        self.mensajes = []
        QgsApplication.messageLog().messageReceived.connect(self.recibido)

    def recibido(self, mensaje, etiqueta, nivel):
        self.mensajes.append((etiqueta, mensaje))


registro = Registro()


def accion(texto_en, texto_es):
    for a in iface.pluginMenu().actions():
        if a.menu() is not None and "Velorin" in a.text():
            for b in a.menu().actions():
                if b.text() in (texto_en, texto_es):
                    return b
    return None


def responder(que, intentos=50):
    """Answers the modal dialog the action about to be triggered opens."""
    def mirar():
        d = QApplication.activeModalWidget()
        if d is None:
            if responder.intentos > 0:
                responder.intentos -= 1
                QTimer.singleShot(100, mirar)
            return
        try:
            que(d)
        except Exception:
            decir("error", traceback.format_exc())
            d.reject()
    responder.intentos = intentos
    QTimer.singleShot(100, mirar)


def proyecto():
    p = QgsProject.instance()
    p.setCrs(QgsCoordinateReferenceSystem("EPSG:25830"))
    p.addMapLayer(QgsVectorLayer("Point?crs=EPSG:4326", "gps", "memory"))
    esperar()
    p.setCrs(QgsCoordinateReferenceSystem("EPSG:25830"))

    def dialogo(d):
        decir("dialogo_proyecto", d.windowTitle())
        datum = [c for c in d.findChildren(QComboBox)][1]
        decir("datum", int(datum.isEnabled()), datum.toolTip())
        captura(d, "usar")
        d.accept()

    responder(dialogo)
    del registro.mensajes[:]
    accion("Use Velorin in this project…", "Usar Velorin en este proyecto…").trigger()
    esperar()
    decir("registro", json.dumps([m for e, m in registro.mensajes if e == "Velorin"], ensure_ascii=False))
    elementos = [w for w in iface.messageBar().items() if w.title() == "Velorin"]
    linea = elementos[-1].text() if elementos else ""
    decir("mensaje", len(linea), "\n" in linea, linea)
    botones = [b for b in elementos[-1].findChildren(QPushButton)] if elementos else []
    decir("detalles_boton", " | ".join(b.text() for b in botones))
    captura(iface.messageBar(), "mensaje")

    def detalles(d):
        decir("detalles", " ".join(d.text().split()))
        d.accept()

    if botones:
        responder(detalles)
        botones[0].click()
        esperar()
    iface.messageBar().clearWidgets()


# --- The toolbar and the map tools ----------------------------------------------------

def barra_de_herramientas():
    velorin = plugins["velorin"]
    acciones = iface.pluginToolBar().actions()
    # addToolBarIcon may put each in an action of its own, a widget's.
    nombres = dict(zip(velorin.acciones, ("usar", "quitar", "cursor", "ir")))
    vistos = []
    for a in acciones:
        for b in ([a] + (a.menu().actions() if a.menu() else [])):
            if b in nombres:
                vistos.append(nombres[b] + ("(checkable)" if b.isCheckable() else ""))
    decir("botones", " ".join(vistos))
    captura(iface.pluginToolBar(), "botones")


def centro_y_marca():
    lienzo = iface.mapCanvas()
    lienzo.setDestinationCrs(QgsCoordinateReferenceSystem("EPSG:25830"))
    lienzo.setExtent(QgsRectangle(380000, 4465000, 410000, 4490000))
    esperar()
    decir("centro", repr(lienzo.center().x()), repr(lienzo.center().y()))

    def marcas():
        return [i for i in lienzo.scene().items() if isinstance(i, QgsVertexMarker)]

    antes = len(marcas())

    def campos(d):
        numeros = [c.value() for c in d.findChildren(QSpinBox)]
        este = [c.isChecked() for c in d.findChildren(QCheckBox)]
        decir("ir_campos", " ".join(str(n) for n in numeros), int(este[0]) if este else "-")
        captura(d, "ir")
        # Go to 0° 33′ W, 40° 27′ N, the sheet's mark.
        for c, v in zip(d.findChildren(QSpinBox), (0, 33, 0, 0, 40, 27, 0, 0)):
            c.setValue(v)
        d.findChildren(QCheckBox)[0].setChecked(False)
        d.accept()

    responder(campos)
    accion("Go to a Madrid coordinate…", "Ir a una coordenada de Madrid…").trigger()
    esperar()
    marca = plugins["velorin"].marca.marcador
    decir("marca", len(marcas()) - antes, *([repr(marca.center().x()), repr(marca.center().y())] if marca else []))
    decir("ir_centro", repr(lienzo.center().x()), repr(lienzo.center().y()))
    captura(iface.mapCanvas(), "marca")
    # A click on the map takes it away.
    vista = lienzo.viewport()
    sitio = QPointF(vista.width() / 3, vista.height() / 3)
    for tipo in (QEvent.Type.MouseButtonPress, QEvent.Type.MouseButtonRelease):
        QApplication.sendEvent(vista, QMouseEvent(tipo, sitio, Qt.MouseButton.LeftButton, Qt.MouseButton.LeftButton,
                                                  Qt.KeyboardModifier.NoModifier))
    esperar()
    decir("marca_tras_clic", len(marcas()) - antes)


# --- A sheet and a graticule on the canvas ----------------------------------------------

def de_hoy(al_proyecto=True):
    """A layer of today's, in ETRS89 / UTM 30N, under the sheet: a pale fill
    over the sheet's whole area, so that a black collar would show."""
    capa = QgsVectorLayer("Polygon?crs=EPSG:25830", "today", "memory")
    f = QgsFeature()
    f.setGeometry(QgsGeometry.fromRect(QgsRectangle(370000, 4455000, 425000, 4500000)))
    capa.dataProvider().addFeature(f)
    capa.setRenderer(QgsSingleSymbolRenderer(QgsFillSymbol.createSimple(
        {"color": "#cfe3c0", "outline_color": "#9ab98a"})))
    if al_proyecto:
        QgsProject.instance().addMapLayer(capa)
    return capa


def hoja_y_cuadricula():
    import processing
    from qgis.core import QgsProcessingFeedback

    class Registrado(QgsProcessingFeedback):
        """What a run says in its log, and in its debug information."""

        def __init__(self):
            super().__init__()
            self.lineas, self.depuracion = [], []

        def pushInfo(self, texto):  # noqa: N802
            self.lineas.append(texto)
            super().pushInfo(texto)

        def pushDebugInfo(self, texto):  # noqa: N802
            self.depuracion.append(texto)
            super().pushDebugInfo(texto)

    p = QgsProject.instance()
    for capa in list(p.mapLayers().values()):
        p.removeMapLayer(capa.id())
    p.setCrs(QgsCoordinateReferenceSystem("EPSG:25830"))
    de_hoy()
    salida = os.path.join(CAPTURAS, "hoja_25830.tif")
    if os.path.exists(salida):
        os.remove(salida)
    registrado = Registrado()
    r = processing.runAndLoadResults("velorin:georeferencesheet", {
        "INPUT": os.path.join(EJEMPLOS, "hoja.tif"), "POINTS_FILE": os.path.join(EJEMPLOS, "hoja.points"),
        "METHOD": 0, "TARGET_CRS": "EPSG:25830", "OUTPUT": salida}, feedback=registrado)
    decir("registro_hoja", " || ".join(registrado.lineas))
    decir("depuracion_hoja", " || ".join(registrado.depuracion))
    hoja = [c for c in p.mapLayers().values() if isinstance(c, QgsRasterLayer)]
    decir("hoja", len(hoja), hoja[0].bandCount() if hoja else "-")
    registrado = Registrado()
    r = processing.runAndLoadResults("velorin:graticule", {
        "EXTENT": "-0.75,-0.25,40.30,40.55 [EPSG:4903]", "INTERVAL": 5, "METHOD": 0, "TARGET_CRS": "EPSG:25830",
        "OUTPUT": "TEMPORARY_OUTPUT"}, feedback=registrado)
    cuadricula = p.mapLayer(r["OUTPUT"]) if isinstance(r["OUTPUT"], str) else r["OUTPUT"]
    etiquetas = cuadricula.labeling() if cuadricula else None
    decir("cuadricula", int(bool(cuadricula and cuadricula.labelsEnabled())),
          type(etiquetas).__name__ if etiquetas else "-",
          ",".join(sorted({f["label"] for f in cuadricula.getFeatures()})) if cuadricula else "-")
    decir("registro_cuadricula", " || ".join(registrado.lineas))
    lienzo = iface.mapCanvas()
    lienzo.setDestinationCrs(QgsCoordinateReferenceSystem("EPSG:25830"))
    lienzo.setExtent(hoja[0].extent().buffered(1500) if hoja else QgsRectangle(380000, 4465000, 410000, 4490000))
    lienzo.refreshAllLayers()
    return hoja[0] if hoja else None


dialogo_de_la_cuadricula = []


def cuadricula_por_su_dialogo():
    """The graticule run from its own dialog, as a user runs it: Processing
    loads it when it ends."""
    d = dialogo_de("velorin:graticule", {"EXTENT": "-0.75,-0.25,40.30,40.55 [EPSG:4903]", "INTERVAL": 5,
                                         "TARGET_CRS": "EPSG:25830", "OUTPUT": "TEMPORARY_OUTPUT"})
    dialogo_de_la_cuadricula.append((d, set(QgsProject.instance().mapLayers())))
    d.runButton().click()


def cuadricula_cargada():
    d, antes = dialogo_de_la_cuadricula[0]
    nuevas = [c for i, c in QgsProject.instance().mapLayers().items() if i not in antes]
    decir("cuadricula_dialogo", len(nuevas), int(bool(nuevas) and nuevas[0].labelsEnabled()))
    # What the dialog's log ends with: no error of Processing's loading.
    registro_del_dialogo = " ".join(t.toPlainText() for t in d.findChildren(QTextEdit))
    decir("cuadricula_dialogo_sin_error",
          int(not re.search("not correctly generated|no se generaron", registro_del_dialogo)))
    captura(d, "registro_cuadricula")
    d.close()


def rincones(hoja):
    """The sheet's four corners on the canvas, just inside its extent: the
    layer beneath, or black."""
    lienzo = iface.mapCanvas()
    imagen = lienzo.grab().toImage()
    e = hoja.extent()
    colores = []
    for x, y in ((e.xMinimum(), e.yMaximum()), (e.xMaximum(), e.yMaximum()), (e.xMinimum(), e.yMinimum()),
                 (e.xMaximum(), e.yMinimum())):
        pixel = lienzo.getCoordinateTransform().transform(QgsPointXY(x, y))
        dentro = QPoint(int(pixel.x() + (6 if x == e.xMinimum() else -6)),
                        int(pixel.y() + (6 if y == e.yMaximum() else -6)))
        colores.append(QColor(imagen.pixel(dentro)).name())
    decir("rincones", " ".join(colores))


def cursor_en_el_locale():
    herramienta = plugins["velorin"].herramienta
    decir("cursor", herramienta.texto_en(QgsPointXY(395054.144, 4478448.454)))
    decir("locale", QLocale().name(), QLocale().decimalPoint())
    # The graticule's labels, seconds with a decimal among them.
    import processing

    r = processing.run("velorin:graticule", {"EXTENT": "-0.004,0.004,40.4,40.401 [EPSG:4903]", "INTERVAL": 0.125,
                                             "METHOD": 0, "TARGET_CRS": "EPSG:25830", "OUTPUT": "TEMPORARY_OUTPUT"})
    decir("etiquetas", " | ".join(f["label"] for f in r["OUTPUT"].getFeatures()))


# --- The help pages' pictures ------------------------------------------------------------

def suave(capa):
    """A raster drawn smaller than its pixels, averaged, not picked."""
    from qgis.core import QgsBilinearRasterResampler

    capa.resampleFilter().setZoomedOutResampler(QgsBilinearRasterResampler())
    capa.resampleFilter().setMaxOversampling(4)
    return capa


def rotulada(capa, campo):
    from qgis.core import QgsPalLayerSettings, QgsVectorLayerSimpleLabeling

    ajustes = QgsPalLayerSettings()
    ajustes.fieldName = campo
    ajustes.enabled = True
    capa.setLabeling(QgsVectorLayerSimpleLabeling(ajustes))
    capa.setLabelsEnabled(True)
    return capa


def dibujo(capas, crs, extension, tamano):
    ajustes = QgsMapSettings()
    ajustes.setLayers(capas)
    ajustes.setDestinationCrs(QgsCoordinateReferenceSystem(crs))
    ajustes.setOutputSize(tamano)
    ajustes.setExtent(extension)
    ajustes.setBackgroundColor(QColor("white"))
    trabajo = QgsMapRendererParallelJob(ajustes)
    trabajo.start()
    trabajo.waitForFinished()
    return trabajo.renderedImage()


def lamina(nombre, izquierda, derecha, pie_izquierda, pie_derecha):
    """A help page's picture: what goes in, an arrow, what comes out."""
    ancho, alto = 760, 330
    imagen = QImage(ancho, alto, QImage.Format.Format_RGB32)
    imagen.fill(QColor("white"))
    pintor = QPainter(imagen)
    pintor.setRenderHint(QPainter.RenderHint.Antialiasing)
    for x, mitad in ((10, izquierda), (410, derecha)):
        pintor.drawImage(x, 10, mitad)
        pintor.setPen(QPen(QColor("#999999")))
        pintor.drawRect(x, 10, mitad.width() - 1, mitad.height() - 1)
    pintor.setPen(QPen(QColor("#444444"), 3))
    pintor.drawLine(362, 150, 398, 150)
    pintor.drawLine(398, 150, 388, 142)
    pintor.drawLine(398, 150, 388, 158)
    letra = QFont()
    letra.setPointSize(10)
    pintor.setFont(letra)
    pintor.setPen(QColor("#222222"))
    pintor.drawText(10, 300, 340, 24, Qt.AlignmentFlag.AlignCenter, pie_izquierda)
    pintor.drawText(410, 300, 340, 24, Qt.AlignmentFlag.AlignCenter, pie_derecha)
    pintor.end()
    imagen.save(os.path.join(CAPTURAS, "ayuda", nombre + ".png"))


def laminas():
    import processing

    os.makedirs(os.path.join(CAPTURAS, "ayuda"), exist_ok=True)
    tamano = QSize(340, 280)
    capa = QgsVectorLayer(os.path.join(EJEMPLOS, "capa.gpkg"), "capa", "ogr")
    r = processing.run("velorin:reprojectlayer", {"INPUT": capa, "METHOD": 0, "TARGET_CRS": "EPSG:25830",
                                                 "OUTPUT": "TEMPORARY_OUTPUT"})
    llevada = r["OUTPUT"]
    cuadricula_utm = processing.run("velorin:graticule", {
        "EXTENT": "-0.8,1.8,39.6,41.2 [EPSG:4903]", "INTERVAL": 30, "METHOD": 0, "TARGET_CRS": "EPSG:25830",
        "OUTPUT": "TEMPORARY_OUTPUT"})["OUTPUT"]
    from velorin.algoritmos.graticule import estilizar  # noqa: E402

    estilizar(cuadricula_utm)
    # The same colour every time, that the pictures change only when the
    # plugin does.
    for c in (capa, llevada):
        rotulada(c, "id")
        c.setRenderer(QgsSingleSymbolRenderer(QgsMarkerSymbol.createSimple({"color": "#c0392b", "size": "2.4"})))
    lamina("reprojectlayer",
           dibujo([capa], "EPSG:4903", capa.extent().buffered(0.45), tamano),
           dibujo([llevada, cuadricula_utm], "EPSG:25830", llevada.extent().buffered(30000), tamano),
           "EPSG:4903", "EPSG:25830")
    escaneo = suave(QgsRasterLayer(os.path.join(EJEMPLOS, "hoja.tif"), "scan"))
    hoja = suave(QgsRasterLayer(os.path.join(CAPTURAS, "hoja_25830.tif"), "sheet"))
    fondo = de_hoy(False)
    cuadricula_hoja = processing.run("velorin:graticule", {
        "EXTENT": "-0.75,-0.25,40.30,40.55 [EPSG:4903]", "INTERVAL": 5, "METHOD": 0, "TARGET_CRS": "EPSG:25830",
        "OUTPUT": "TEMPORARY_OUTPUT"})["OUTPUT"]
    estilizar(cuadricula_hoja)
    crudo = dibujo([escaneo], escaneo.crs().authid() or "EPSG:4326", escaneo.extent(), tamano)
    lamina("georeferencesheet", crudo,
           dibujo([cuadricula_hoja, hoja, fondo], "EPSG:25830", hoja.extent().buffered(1500), tamano),
           "hoja.tif + hoja.points (EPSG:4903)", "EPSG:25830")

    def texto(lineas):
        imagen = QImage(tamano, QImage.Format.Format_RGB32)
        imagen.fill(QColor("white"))
        pintor = QPainter(imagen)
        letra = QFont("monospace")
        letra.setPointSize(8)
        pintor.setFont(letra)
        for i, l in enumerate(lineas):
            pintor.drawText(8, 20 + 17 * i, l)
        pintor.end()
        return imagen

    puntos_utm = os.path.join(CAPTURAS, "hoja_25830.points")
    processing.run("velorin:controlpoints", {"INPUT": os.path.join(EJEMPLOS, "hoja.points"), "METHOD": 0,
                                             "TARGET_CRS": "EPSG:25830", "OUTPUT": puntos_utm})

    def filas(ruta):
        """mapX, mapY, sourceX, sourceY, the map's to three decimals."""
        with open(ruta, encoding="utf-8") as f:
            lineas = [l.strip().split(",")[:4] for l in f if not l.startswith("#")]
        return ["  ".join(lineas[0])] + ["  ".join(["{:.3f}".format(float(x)) for x in l[:2]] + l[2:])
                                          for l in lineas[1:9]]

    lamina("controlpoints", texto(filas(os.path.join(EJEMPLOS, "hoja.points"))), texto(filas(puntos_utm)),
           "hoja.points (EPSG:4903)", "EPSG:25830")
    marco = QgsVectorLayer("Polygon?crs=EPSG:4903", "extent", "memory")
    f = QgsFeature()
    f.setGeometry(QgsGeometry.fromRect(QgsRectangle(-0.75, 40.30, -0.25, 40.55)))
    marco.dataProvider().addFeature(f)
    marco.setRenderer(QgsSingleSymbolRenderer(QgsFillSymbol.createSimple(
        {"color": "#f3e7d3", "outline_color": "#8a3324", "outline_style": "dash"})))
    lamina("graticule", dibujo([marco], "EPSG:4903", QgsRectangle(-0.8, 40.25, -0.2, 40.6), tamano),
           dibujo([cuadricula_hoja, hoja, fondo], "EPSG:25830", hoja.extent().buffered(1500), tamano),
           "EXTENT (EPSG:4903)", "EPSG:25830")
    # The 1979 reserve's vertices, and its perimeter with the cells it covers.
    from velorin.algoritmos.perimeters import estilizar_cuadriculas, estilizar_perimetros  # noqa: E402

    vertices = QgsVectorLayer(os.path.join(EJEMPLOS, "reserva-1979.gpkg"), "vertices", "ogr")
    r = processing.run("velorin:perimeters", {
        "INPUT": vertices, "PERIMETER_FIELD": "perimetro", "ORDER_FIELD": "vertice", "METHOD": 1,
        "TARGET_CRS": "EPSG:25830", "OUTPUT": "TEMPORARY_OUTPUT", "CELLS": "TEMPORARY_OUTPUT"})
    perimetro, celdas = r["OUTPUT"], r["CELLS"]
    estilizar_perimetros(perimetro)
    estilizar_cuadriculas(celdas)
    rotulada(vertices, "vertice")
    vertices.setRenderer(QgsSingleSymbolRenderer(QgsMarkerSymbol.createSimple({"color": "#c0392b", "size": "2.4"})))
    lamina("perimeters", dibujo([vertices], "EPSG:4903", vertices.extent().buffered(0.15), tamano),
           dibujo([perimetro, celdas], "EPSG:25830", perimetro.extent().buffered(8000), tamano),
           "reserva-1979.gpkg (EPSG:4903)", "EPSG:25830")


# --- In order ---------------------------------------------------------------------------

def paso(*pasos):
    """Each (function, pause after it in ms) in turn, each given the time it
    needs to draw."""
    def hacer():
        funcion, pausa = pasos[0]
        try:
            funcion()
        except Exception:
            decir("error", traceback.format_exc())
        if len(pasos) > 1:
            QTimer.singleShot(pausa, paso(*pasos[1:]))
    return hacer


def fin():
    QgsProject.instance().clear()
    QgsApplication.exit(0)


hoja = []


def poner_la_hoja():
    hoja.append(hoja_y_cuadricula())


def mirar_la_hoja():
    if hoja[0] is not None:
        rincones(hoja[0])
    captura(iface.mainWindow(), "hoja")


iface.mainWindow().resize(1600, 1000)
pasos = [(dialogos, 500), (proyecto, 500), (barra_de_herramientas, 200), (centro_y_marca, 500),
         (cursor_en_el_locale, 200), (cuadricula_por_su_dialogo, 5000), (cuadricula_cargada, 200),
         (poner_la_hoja, 4000), (mirar_la_hoja, 200)]
if os.environ.get("VELORIN_LAMINAS"):
    pasos.append((laminas, 200))
pasos.append((fin, 0))
QTimer.singleShot(1500, paso(*pasos))
