"""velorin:perimeters: mining titles and reserves drawn on the Madrid
meridian, as velorin-lote's --perimetros carries them: each perimeter's
polygon in the target CRS with its arcs (its edges the Madrid datum's
meridians and parallels, cut within the tolerance, each point by its own
operation), its area on the target datum's ellipsoid, and with CELLS the
ETRS89 cuadrículas mineras it covers, each with its share.

A perimeter velorin-lote would refuse is refused, and said in the log with
why; the others are still written, as velorin-lote writes them.  A run
where every perimeter is refused fails, and writes nothing.  Every
perimeter and every cell is found before anything is written."""

from qgis.core import (
    QgsFeature,
    QgsFeatureRequest,
    QgsFields,
    QgsFillSymbol,
    QgsGeometry,
    QgsPointXY,
    QgsProcessingException,
    QgsProcessingOutputNumber,
    QgsProcessingParameterFeatureSink,
    QgsProcessingParameterFeatureSource,
    QgsProcessingParameterField,
    QgsProcessingParameterNumber,
    QgsRuleBasedRenderer,
    QgsSingleSymbolRenderer,
)

from .. import compat, mensajes, perimetros
from ..idioma import tr
from ..mensajes import ErrorDeVelorin
from ..perimetros import PerimetroRechazado, Trazador, Vertice
from ..salidas import Sumidero
from ..tuberias import crs, lambert, nombre_de_crs
from .base import CADA, Algoritmo, Cancelado, Estilo, mirar, sin_ceros


class Perimetros(Algoritmo):
    PERIMETER_FIELD = "PERIMETER_FIELD"
    ORDER_FIELD = "ORDER_FIELD"
    TOLERANCE = "TOLERANCE"
    CELLS = "CELLS"
    PERIMETERS = "PERIMETERS"
    REFUSED = "REFUSED"

    def name(self):
        return "perimeters"

    def displayName(self):  # noqa: N802
        return tr("Perimeters on the Madrid meridian")

    def initAlgorithm(self, config=None):  # noqa: N802
        self.addParameter(QgsProcessingParameterFeatureSource(
            self.INPUT, tr("Vertices or perimeters"), [compat.FUENTE_PUNTOS, compat.FUENTE_POLIGONOS]))
        self.addParameter(QgsProcessingParameterField(
            self.PERIMETER_FIELD, tr("Perimeter field"), parentLayerParameterName=self.INPUT,
            type=compat.CAMPO_CUALQUIERA, optional=True))
        self.addParameter(QgsProcessingParameterField(
            self.ORDER_FIELD, tr("Order field (vertices)"), parentLayerParameterName=self.INPUT,
            type=compat.CAMPO_NUMERICO, optional=True))
        self.parametros_comunes()
        por_omision, minima, maxima = perimetros.tolerancias()
        tolerancia = QgsProcessingParameterNumber(self.TOLERANCE, tr("Tolerance (m)"), compat.NUMERO_REAL,
                                                  defaultValue=por_omision, minValue=minima, maxValue=maxima)
        # «0,01», not «0.010000»; among the advanced parameters, as what most
        # perimeters leave as it comes.
        tolerancia.setMetadata(sin_ceros(3))
        tolerancia.setFlags(tolerancia.flags() | compat.AVANZADO)
        self.addParameter(tolerancia)
        self.addParameter(QgsProcessingParameterFeatureSink(self.OUTPUT, tr("Perimeters"), compat.FUENTE_POLIGONOS))
        self.addParameter(QgsProcessingParameterFeatureSink(
            self.CELLS, tr("Cuadrículas mineras (ETRS89)"), compat.FUENTE_POLIGONOS, optional=True,
            createByDefault=False))
        self.addOutput(QgsProcessingOutputNumber(self.PERIMETERS, tr("Perimeters written")))
        self.addOutput(QgsProcessingOutputNumber(self.REFUSED, tr("Perimeters refused")))

    def postProcessAlgorithm(self, context, feedback):  # noqa: N802
        # Loaded from a dialog or by runAndLoadResults, each output comes
        # drawn: the perimeters' outlines, the cells by whether they are
        # whole.
        Estilo.al_cargar(context, self.OUTPUT, estilizar_perimetros)
        Estilo.al_cargar(context, self.CELLS, estilizar_cuadriculas)
        return {}

    # --- The run -----------------------------------------------------------------

    def procesar(self, parameters, context, feedback):
        fuente = self.fuente_de_madrid(parameters, context,
                                       lambda crs_: mensajes.capa_de_perimetros(nombre_de_crs(crs_) or tr("no CRS")))
        origen = fuente.sourceCrs().authid()
        metodo, destino = self.metodo_y_destino(parameters, context)
        codigo = destino.authid()
        if codigo not in perimetros.destinos():
            raise QgsProcessingException(mensajes.destino_de_perimetros(nombre_de_crs(destino), perimetros.destinos()))
        tolerancia = self.parameterAsDouble(parameters, self.TOLERANCE, context)
        celdas_pedidas = bool(self.parameterAsOutputLayer(parameters, self.CELLS, context))
        if celdas_pedidas and perimetros.datum_de(codigo) != perimetros.cuadriculas_en():
            raise QgsProcessingException(mensajes.cuadriculas_sin_etrs89(codigo, perimetros.cuadriculas_en()))
        trazador = Trazador(metodo, codigo, origen == lambert(), tolerancia, context.transformContext())
        # Every pipeline the run may take, built and checked before anything
        # is written.
        trazador.comprobar()

        leidos, rechazados = self.leer(fuente, parameters, context, feedback)
        if not leidos and not rechazados:
            raise QgsProcessingException(mensajes.sin_perimetros())
        trazados = []
        total = len(leidos)
        for n, (nombre, vertices) in enumerate(leidos):
            mirar(feedback)
            feedback.setProgress(100 * n / max(total, 1) * (0.5 if celdas_pedidas else 1))
            try:
                p = trazador.trazar(vertices, feedback.isCanceled)
            except PerimetroRechazado as e:
                rechazados.append((nombre, e))
                continue
            if p is None:
                raise Cancelado(mensajes.cancelado_antes())
            trazados.append((nombre, p))
            feedback.pushInfo(mensajes.perimetro_trazado(nombre, len(p.anillo), p.area))
        for nombre, e in rechazados:
            feedback.reportError(mensajes.perimetro_rechazado(nombre, str(e)), False)
        if not trazados:
            raise ErrorDeVelorin(mensajes.ninguno_trazado(len(rechazados)))

        celdas = []
        if celdas_pedidas:
            plano = trazador.plano()
            for n, (nombre, p) in enumerate(trazados):
                mirar(feedback)
                feedback.setProgress(50 + 50 * n / len(trazados))
                suyas = perimetros.cuadriculas(p, plano, feedback.isCanceled)
                if suyas is None:
                    raise Cancelado(mensajes.cancelado_antes())
                enteras = sum(1 for c in suyas if c.entera)
                feedback.pushInfo(mensajes.cuadriculas_del_perimetro(nombre, enteras, len(suyas) - enteras))
                celdas.append((nombre, suyas))
        mirar(feedback)

        resultado = self.escribir(parameters, context, feedback, destino, trazados, celdas if celdas_pedidas else None)
        feedback.pushInfo(mensajes.resumen_de_perimetros(len(trazados), len(rechazados)))
        resultado.update({self.PERIMETERS: len(trazados), self.REFUSED: len(rechazados)})
        return resultado

    def leer(self, fuente, parameters, context, feedback):
        """([(name, [Vertice])], [(name, refusal)]): the perimeters, in the
        order their first vertex or polygon comes, and those that cannot be
        read."""
        campo = self.parameterAsString(parameters, self.PERIMETER_FIELD, context)
        orden = self.parameterAsString(parameters, self.ORDER_FIELD, context)
        poligonos = compat.wkb_es_poligono(fuente.wkbType())
        if not poligonos:
            for c, nombre in ((campo, self.PERIMETER_FIELD), (orden, self.ORDER_FIELD)):
                if not c:
                    raise QgsProcessingException(mensajes.falta_campo(self.parameterDefinition(nombre).description()))
        request = QgsFeatureRequest()
        if campo or orden:
            request.setSubsetOfAttributes([c for c in (campo, orden) if c], fuente.fields())
        else:
            request.setNoAttributes()
        grupos = {}
        rechazos = {}
        sin_nombre = 0
        # A ring that crosses itself is refused here, as velorin-lote refuses
        # it, naming its edges: Processing's own check would stop the run.
        for i, f in enumerate(fuente.getFeatures(request, compat.SIN_VALIDAR)):
            if i % CADA == 0:
                mirar(feedback)
            if poligonos:
                nombre = str(f.id()) if not campo or _nulo(f[campo]) else str(f[campo])
                anillo = _anillo(f.geometry())
                if anillo is None:
                    rechazos.setdefault(nombre, mensajes.geometria_de_poligono(f.id()))
                    grupos.setdefault(nombre, [])
                    continue
                grupos.setdefault(nombre, []).extend(
                    Vertice(str(k), mensajes.vertice_de_poligono(k, f.id()), p.x(), p.y())
                    for k, p in enumerate(anillo, 1))
                continue
            if _nulo(f[campo]):
                sin_nombre += 1
                continue
            nombre = str(f[campo])
            lista = grupos.setdefault(nombre, [])
            if _nulo(f[orden]):
                rechazos.setdefault(nombre, [0])
                if isinstance(rechazos[nombre], list):
                    rechazos[nombre][0] += 1
                continue
            etiqueta = _etiqueta(f[orden])
            vertice = mensajes.vertice_de_capa(etiqueta, f.id())
            puntos = list(f.geometry().vertices()) if not f.geometry().isNull() else []
            if len(puntos) != 1:
                rechazos.setdefault(nombre, mensajes.geometria_de_vertice(vertice))
                continue
            lista.append((float(f[orden]), Vertice(etiqueta, vertice, puntos[0].x(), puntos[0].y())))
        feedback.setProgress(0)
        leidos, rechazados = [], []
        if sin_nombre:
            rechazados.append(("", PerimetroRechazado(mensajes.sin_nombre_de_perimetro(sin_nombre, campo), "nombre")))
        for nombre, lista in grupos.items():
            rechazo = rechazos.get(nombre)
            if isinstance(rechazo, list):
                rechazo = mensajes.sin_orden(rechazo[0], orden)
            if rechazo is None and not poligonos:
                lista.sort(key=lambda v: v[0])
                for (oa, a), (ob, b) in zip(lista, lista[1:]):
                    if oa == ob:
                        rechazo = mensajes.orden_repetido(a.etiqueta, a.nombre, b.nombre)
                        break
                lista = [v for _, v in lista]
            if rechazo is not None:
                rechazados.append((nombre, PerimetroRechazado(rechazo, "lectura")))
                continue
            leidos.append((nombre, lista))
        return leidos, rechazados

    def escribir(self, parameters, context, feedback, destino, trazados, celdas):
        columnas = perimetros.datos()["columnas"]
        campos = QgsFields()
        for c in (compat.campo(columnas[0]), compat.campo(columnas[1], entero=True),
                  compat.campo(columnas[2], real=True)):
            campos.append(c)
        salidas = []
        hechos = 0
        try:
            salida = Sumidero(self, parameters, context, self.OUTPUT, campos, compat.POLIGONO, destino)
            salidas.append(salida)
            lote = []
            for nombre, p in trazados:
                f = QgsFeature(campos)
                f.setAttributes([nombre, p.vertices, round(p.area / 1e4, 4)])
                anillo = [QgsPointXY(*xy) for xy in p.anillo]
                f.setGeometry(QgsGeometry.fromPolygonXY([anillo + anillo[:1]]))
                lote.append(f)
            salida.escribir(lote)
            hechos = len(lote)
            mirar(feedback, hechos, len(trazados))
            resultado = {self.OUTPUT: salida.destino}
            if celdas is not None:
                columnas = perimetros.datos()["columnas_cuadriculas"]
                campos_c = QgsFields()
                for c in (compat.campo(columnas[0]), compat.campo(columnas[1]), compat.campo(columnas[2]),
                          compat.campo(columnas[3], real=True)):
                    campos_c.append(c)
                salida_c = Sumidero(self, parameters, context, self.CELLS, campos_c, compat.POLIGONO,
                                    crs(perimetros.cuadriculas_en()))
                salidas.append(salida_c)
                lote = []
                for nombre, suyas in celdas:
                    for c in suyas:
                        f = QgsFeature(campos_c)
                        f.setAttributes([nombre, *perimetros.esquina(c), round(c.fraccion, 6)])
                        f.setGeometry(QgsGeometry.fromRect(perimetros.rectangulo(c)))
                        lote.append(f)
                        if len(lote) == CADA:
                            salida_c.escribir(lote)
                            lote = []
                            mirar(feedback, hechos, len(trazados))
                salida_c.escribir(lote)
                resultado[self.CELLS] = salida_c.destino
            for s in salidas:
                s.cerrar()
            return resultado
        except Cancelado:
            for s in salidas:
                s.quitar(feedback)
            raise
        except Exception as e:
            for s in salidas:
                s.quitar(feedback)
            if isinstance(e, QgsProcessingException):
                raise
            raise ErrorDeVelorin(mensajes.fallo_tras_elementos(hechos, len(trazados), e)) from None


def _nulo(v):
    if v is None:
        return True
    if isinstance(v, str):
        return not v.strip()
    if isinstance(v, (int, float)):
        return False
    # QVariant's NULL, as QGIS 3.22 hands an empty attribute.
    return getattr(v, "isNull", lambda: False)()


def _etiqueta(v):
    """A vertex's order as the user reads it: «7», not «7.0»."""
    try:
        x = float(v)
    except (TypeError, ValueError):
        return str(v)
    return str(int(x)) if x.is_integer() else repr(x)


def _anillo(g):
    """The one ring of a polygon without holes, as QGIS gives it (closed), or
    None."""
    if g.isNull() or g.isEmpty():
        return None
    partes = g.asMultiPolygon() if g.isMultipart() else [g.asPolygon()]
    if len(partes) != 1 or len(partes[0]) != 1:
        return None
    return partes[0][0]


# --- How the outputs are drawn ---------------------------------------------------------

# The perimeters' outline, as a title's boundary is drawn; the cells
# whole in one colour, partial in another, thin.
BORDE = "#b2182b"
ENTERA = "#92c5de80"
PARTIDA = "#f4a58280"


def estilizar_perimetros(capa):
    simbolo = QgsFillSymbol.createSimple({"color": "0,0,0,0", "outline_color": BORDE, "outline_width": "0.6",
                                          "outline_width_unit": "MM"})
    capa.setRenderer(QgsSingleSymbolRenderer(simbolo))
    capa.triggerRepaint()


def estilizar_cuadriculas(capa):
    fraccion = perimetros.datos()["columnas_cuadriculas"][3]
    raiz = QgsRuleBasedRenderer.Rule(None)
    for color, filtro in ((ENTERA, '"{}" = 1'), (PARTIDA, '"{}" < 1')):
        simbolo = QgsFillSymbol.createSimple({"color": color, "outline_color": "#4d4d4d",
                                              "outline_width": "0.1", "outline_width_unit": "MM"})
        raiz.appendChild(QgsRuleBasedRenderer.Rule(simbolo, 0, 0, filtro.format(fraccion)))
    capa.setRenderer(QgsRuleBasedRenderer(raiz))
    capa.triggerRepaint()
