# Run by QGIS's desktop at start (qgis --code): the plugin, installed from
# its zip into the profile, as a user meets it.  A project in ETRS89 / UTM 30N
# with a layer in EPSG:4326 gets the menu's transformation, its dialog
# accepted as it comes (the window's formula); a layer in ED50 / UTM 30N is
# added, and the project saved; then the transformation is taken away again
# and the project saved once more.
# QGIS then ends.  What happened goes to the file VELORIN_INFORME names.
import os
import traceback

from qgis.core import QgsApplication, QgsCoordinateReferenceSystem, QgsProject, QgsVectorLayer
from qgis.PyQt.QtCore import QTimer
from qgis.PyQt.QtWidgets import QApplication, QDialog
from qgis.utils import iface, plugins

informe = open(os.environ["VELORIN_INFORME"], "w", encoding="utf-8")
salida = os.environ["VELORIN_SALIDA"]


def decir(*partes):
    informe.write(" ".join(str(p) for p in partes) + "\n")
    informe.flush()


def accion(texto):
    for menu in iface.pluginMenu().actions():
        if menu.menu() is not None and "Velorin" in menu.text():
            for a in menu.menu().actions():
                if a.text().startswith(texto):
                    return a
    return None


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
        usar = accion("Usar Velorin en este proyecto")
        decir("menu", usar is not None, accion("Quitar Velorin") is not None,
              accion("Coordenadas de Madrid") is not None, accion("Ir a una coordenada") is not None)
        QTimer.singleShot(100, aceptar_el_dialogo)
        usar.trigger()
        decir("mensajes", " | ".join(w.text() for w in iface.messageBar().items()))
        # A layer added afterwards, in another CRS, gets the transformation too.
        QgsProject.instance().addMapLayer(QgsVectorLayer("Point?crs=EPSG:23030", "ed50", "memory"))
        decir("guardado", QgsProject.instance().write(salida + "/con.qgz"))
        accion("Quitar Velorin").trigger()
        decir("guardado", QgsProject.instance().write(salida + "/sin.qgz"))
        # QGIS 3.22, ended from a script with layers still in the project,
        # aborts in its own teardown (the style dock of a layer it is
        # removing): the project is closed first, as the user's own exit does.
        QgsProject.instance().clear()
        QgsApplication.exit(0)
    except Exception:
        decir("error", traceback.format_exc())
        QgsApplication.exit(1)


QTimer.singleShot(1000, paso_1)
