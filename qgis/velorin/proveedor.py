"""The Processing provider «velorin»: it only lists its algorithms, each in
its own module of algoritmos/."""

import os

from qgis.core import QgsProcessingProvider
from qgis.PyQt.QtGui import QIcon

from .algoritmos.controlpoints import PuntosDeControl
from .algoritmos.georeferencesheet import GeorreferenciarHoja
from .algoritmos.graticule import Cuadricula
from .algoritmos.perimeters import Perimetros
from .algoritmos.reprojectlayer import ReproyectarCapa
from .idioma import tr

CARPETA = os.path.dirname(__file__)


class Proveedor(QgsProcessingProvider):
    def id(self):
        return "velorin"

    def name(self):
        return "Velorin"

    def longName(self):  # noqa: N802
        return tr("Velorin: the Madrid meridian and datum")

    def icon(self):
        return QIcon(os.path.join(CARPETA, "icono.png"))

    def loadAlgorithms(self):  # noqa: N802
        for algoritmo in (ReproyectarCapa(), GeorreferenciarHoja(), PuntosDeControl(), Cuadricula(), Perimetros()):
            self.addAlgorithm(algoritmo)
