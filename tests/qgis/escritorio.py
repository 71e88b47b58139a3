# Run by QGIS's desktop at start (qgis --code): the plugin, installed from
# its zip into the profile, as a user meets it, in the language QGIS was
# started in.  A project in ETRS89 / UTM 30N with a layer in EPSG:4326 gets
# the menu's transformation, its dialog accepted as it comes (the window's
# formula); a layer in ED50 / UTM 30N is added, one in EPSG:2062, then two
# in a CRS QGIS cannot reach from ED50, and the project is saved; then the transformation
# is taken away again and the project saved once more; an algorithm's dialog
# is run on a large layer and cancelled from its own button; last, the plugin is
# unloaded, loaded again and unloaded again, and what it leaves is looked
# at after each unload.  QGIS then ends.  What happened goes to the file VELORIN_INFORME
# names, the texts the user saw among it.
import os
import traceback

from qgis.core import QgsApplication, QgsCoordinateReferenceSystem, QgsProject, QgsVectorLayer
from qgis.PyQt import sip
from qgis.PyQt.QtCore import QCoreApplication, QEvent, QMetaMethod, QTimer
from qgis.PyQt.QtWidgets import QApplication, QDialog
from qgis.utils import iface, loadPlugin, plugins, startPlugin, unloadPlugin

informe = open(os.environ["VELORIN_INFORME"], "w", encoding="utf-8")
salida = os.environ["VELORIN_SALIDA"]


def decir(*partes):
    informe.write(" ".join(str(p) for p in partes) + "\n")
    informe.flush()


def menu_velorin():
    for menu in iface.pluginMenu().actions():
        if menu.menu() is not None and "Velorin" in menu.text():
            return menu.menu()
    return None


def acciones():
    menu = menu_velorin()
    return menu.actions() if menu is not None else []


def mensajes():
    # Velorin's alone: a newer QGIS says things of its own there (that it
    # could not fetch a font, with no network).
    return [w.text() for w in iface.messageBar().items() if w.title() == "Velorin"]


def al_fin_de_la_vuelta():
    """What Qt does when control is back in its loop: the objects deleted
    later are deleted (PyQt's proxies of a slot disconnected among them)."""
    QApplication.processEvents()
    QCoreApplication.sendPostedEvents(None, QEvent.Type.DeferredDelete)


def conectados():
    """How many slots are connected to every signal of the objects a plugin
    connects to: the project, QGIS's window, the canvas, Processing."""
    al_fin_de_la_vuelta()
    n = 0
    for objeto in (QgsProject.instance(), iface, iface.mapCanvas(), QgsApplication.processingRegistry()):
        meta = objeto.metaObject()
        for i in range(meta.methodCount()):
            metodo = meta.method(i)
            if metodo.methodType() == QMetaMethod.MethodType.Signal:
                senal = getattr(objeto, bytes(metodo.name()).decode(), None)
                try:
                    n += objeto.receivers(senal)
                except TypeError:
                    pass
    return n


def lo_que_queda(herramienta, textos):
    """After an unload: the provider, the menu's and the toolbar's actions and
    the map tool, each as it is now."""
    al_fin_de_la_vuelta()
    barra = [a.text() for a in iface.pluginToolBar().actions()]
    return (QgsApplication.processingRegistry().providerById("velorin") is None, len(acciones()),
            not any(t in barra for t in textos), sip.isdeleted(herramienta),
            iface.mapCanvas().mapTool() is None or sip.isdeleted(herramienta))


def aceptar_el_dialogo():
    dialogo = QApplication.activeModalWidget()
    if isinstance(dialogo, QDialog):
        decir("dialogo", dialogo.windowTitle())
        dialogo.accept()
    else:
        QTimer.singleShot(100, aceptar_el_dialogo)


def paso_1():
    try:
        decir("cargado", "velorin" in plugins)
        capa = QgsVectorLayer("Point?crs=EPSG:4326&field=id:integer", "gps", "memory")
        QgsProject.instance().addMapLayer(capa)
        # The first layer sets the project's CRS a moment later.
        QTimer.singleShot(500, paso_2)
    except Exception:
        decir("error", traceback.format_exc())
        QgsApplication.exit(1)


def paso_2():
    try:
        QgsProject.instance().setCrs(QgsCoordinateReferenceSystem("EPSG:25830"))
        usar, quitar, cursor, ir = acciones()
        for a in acciones():
            decir("accion", a.text())
        QTimer.singleShot(100, aceptar_el_dialogo)
        usar.trigger()
        decir("mensaje", mensajes()[-1])
        iface.messageBar().clearWidgets()
        # A layer added afterwards, in another CRS, gets the transformation too.
        QgsProject.instance().addMapLayer(QgsVectorLayer("Point?crs=EPSG:23030", "ed50", "memory"))
        decir("al dia", " | ".join(mensajes()))
        iface.messageBar().clearWidgets()
        # A layer in EPSG:2062, the Madrid datum's Lambert grid, is taken as
        # one in EPSG:4903: nothing new to set, nothing said.
        QgsProject.instance().addMapLayer(QgsVectorLayer("Point?crs=EPSG:2062", "lambert", "memory"))
        decir("lambert", len(mensajes()))
        # A CRS that cannot be reached from ED50 (the Moon's) is tried once:
        # a second layer in it neither sets anything again nor says so.
        contexto = QgsProject.instance().transformContext()
        luna = QgsCoordinateReferenceSystem("IAU_2015:30100")
        decir("luna valida", luna.isValid())
        QgsProject.instance().addMapLayer(QgsVectorLayer("Point?crs=IAU_2015:30100", "luna 1", "memory"))
        QgsProject.instance().addMapLayer(QgsVectorLayer("Point?crs=IAU_2015:30100", "luna 2", "memory"))
        decir("luna", len(mensajes()), QgsProject.instance().transformContext() == contexto)
        decir("guardado", QgsProject.instance().write(salida + "/con.qgz"))
        quitar.trigger()
        decir("quitado", mensajes()[-1])
        decir("guardado", QgsProject.instance().write(salida + "/sin.qgz"))
        QTimer.singleShot(100, dialogo_cancelado)
    except Exception:
        decir("error", traceback.format_exc())
        QgsApplication.exit(1)


def dialogo_cancelado():
    """Velorin's Reproject a Madrid layer in its dialog, feature by feature on
    a layer of 300,000 points, cancelled from its button once its progress
    bar shows it writing (past two thirds): what its log says, and that no
    output is loaded."""
    try:
        import random

        import processing
        from qgis.core import QgsFeature, QgsGeometry, QgsPointXY
        from qgis.PyQt.QtWidgets import QProgressBar, QTextEdit

        azar = random.Random(1)
        grande = QgsVectorLayer("Point?crs=EPSG:4903", "grande", "memory")
        elementos = []
        for _ in range(300000):
            f = QgsFeature()
            f.setGeometry(QgsGeometry.fromPointXY(QgsPointXY(-3.5 + 7 * azar.random(), 37.2 + 5.5 * azar.random())))
            elementos.append(f)
        grande.dataProvider().addFeatures(elementos)
        QgsProject.instance().addMapLayer(grande)
        capas = len(QgsProject.instance().mapLayers())
        dialogo = processing.createAlgorithmDialog("velorin:reprojectlayer", {
            "INPUT": grande.id(), "METHOD": 1, "TARGET_CRS": "EPSG:25830", "OUTPUT": "TEMPORARY_OUTPUT"})
        dialogo.show()
        barra = dialogo.findChild(QProgressBar)
        barra.valueChanged.connect(lambda v: dialogo.cancelButton().click() if v >= 75 else None)
        dialogo.runAlgorithm()
        registro = dialogo.findChild(QTextEdit, "txtLog")

        # The run ends when the dialog takes its Cancel button away.
        def mirar(vueltas=0):
            if dialogo.cancelButton().isEnabled() and vueltas < 300:
                QTimer.singleShot(200, lambda: mirar(vueltas + 1))
                return
            texto = registro.toPlainText()
            dialogo.grab().save(salida + "/cancelada.png")
            # Velorin's own line: the only one that counts the layer's features.
            lineas = [l for l in texto.splitlines() if "300000" in l]
            decir("cancelado en su dialogo", " | ".join(lineas))
            decir("cancelado en su dialogo, capas nuevas", len(QgsProject.instance().mapLayers()) - capas)
            dialogo.close()
            QgsProject.instance().removeMapLayer(grande)
            QTimer.singleShot(100, descargar)

        QTimer.singleShot(1000, mirar)
    except Exception:
        decir("error", traceback.format_exc())
        QgsApplication.exit(1)


def descargar():
    try:
        herramienta = plugins["velorin"].herramienta
        textos = [a.text() for a in acciones()]
        iface.mapCanvas().setMapTool(herramienta)
        unloadPlugin("velorin")
        decir("descargado", *lo_que_queda(herramienta, textos))
        # Loaded and unloaded again: every slot it connected, disconnected.
        sin_el = conectados()
        loadPlugin("velorin")
        startPlugin("velorin")
        con_el = conectados()
        herramienta = plugins["velorin"].herramienta
        unloadPlugin("velorin")
        decir("descargado otra vez", *lo_que_queda(herramienta, textos))
        decir("conexiones", con_el > sin_el, conectados() == sin_el)
        # QGIS 3.22, ended from a script with layers still in the project,
        # aborts in its own teardown (the style dock of a layer it is
        # removing): the project is closed first, as the user's own exit does.
        QgsProject.instance().clear()
        QgsApplication.exit(0)
    except Exception:
        decir("error", traceback.format_exc())
        QgsApplication.exit(1)


QTimer.singleShot(1000, paso_1)
