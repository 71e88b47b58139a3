<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
    <context>
        <name>Velorin</name>
        <message>
            <location filename="proyecto.py" line="185" />
            <source>Use Velorin in this project</source>
            <translation>Usar Velorin en este proyecto</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="189" />
            <location filename="algoritmos/base.py" line="32" />
            <source>The formula of Velorin's window</source>
            <translation>La fórmula de la ventana de Velorin</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="195" />
            <source>Method:</source>
            <translation>Método:</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="201" />
            <source>Through the datum:</source>
            <translation>Por el datum:</translation>
        </message>
        <message>
            <location filename="complemento.py" line="39" />
            <source>Use Velorin in this project…</source>
            <translation>Usar Velorin en este proyecto…</translation>
        </message>
        <message>
            <location filename="complemento.py" line="41" />
            <source>Remove Velorin from this project</source>
            <translation>Quitar Velorin de este proyecto</translation>
        </message>
        <message>
            <location filename="complemento.py" line="43" />
            <source>Madrid coordinates under the cursor</source>
            <translation>Coordenadas de Madrid bajo el cursor</translation>
        </message>
        <message>
            <location filename="complemento.py" line="46" />
            <source>Go to a Madrid coordinate…</source>
            <translation>Ir a una coordenada de Madrid…</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="173" />
            <source>The project keeps velorin-lote's pipeline, with EPSG's Helmert step, so that it opens on any machine; Velorin's algorithms take each point by the operation of its own area, the IGN's grid where it reaches, up to {} from it on the mainland, {} in the north-west and {} in the Balearic Islands.</source>
            <translation>El proyecto guarda la tubería de velorin-lote, con el paso de Helmert de EPSG, para que se abra en cualquier máquina; los algoritmos de Velorin llevan cada punto por la operación de su propia área, la rejilla del IGN donde llega, a hasta {} de ella en la península, {} en el noroeste y {} en Baleares.</translation>
        </message>
        <message>
            <location filename="complemento.py" line="91" />
            <source>The project has no CRS: choose one first.</source>
            <translation>El proyecto no tiene CRS: elija uno antes.</translation>
        </message>
        <message>
            <location filename="complemento.py" line="106" />
            <source>There is no CRS to take EPSG:4903 to in this project.</source>
            <translation>No hay ningún CRS al que llevar EPSG:4903 en este proyecto.</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="163" />
            <source>From EPSG:4903 by {}: to {}.</source>
            <translation>De EPSG:4903 con {}: a {}.</translation>
        </message>
        <message>
            <location filename="complemento.py" line="125" />
            <source>This project did not have Velorin's transformation.</source>
            <translation>Este proyecto no tenía la transformación de Velorin.</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="162" />
            <source> (ED50)</source>
            <translation> (ED50)</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="202" />
            <source>From EPSG:4903 (Madrid 1870, longitudes from Madrid) to the project's CRS ({}) and to each layer's.</source>
            <translation>De EPSG:4903 (Madrid 1870, longitudes desde Madrid) al CRS del proyecto ({}) y al de cada capa.</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="203" />
            <source>none</source>
            <translation>ninguno</translation>
        </message>
        <message>
            <location filename="complemento.py" line="119" />
            <source>Velorin's transformation, now to {} as well.</source>
            <translation>La transformación de Velorin, también a {}.</translation>
        </message>
        <message>
            <location filename="complemento.py" line="124" />
            <source>Velorin's transformation taken away ({} CRS): QGIS's own is back.</source>
            <translation>Quitada la transformación de Velorin ({} CRS): QGIS vuelve a la suya.</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="162" />
            <source> (from ED50, by «{}»)</source>
            <translation> (de ED50, con «{}»)</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="33" />
            <source>accuracy unknown</source>
            <translation>precisión desconocida</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="34" />
            <source>{} m</source>
            <translation>{} m</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="54" />
            <source> and then </source>
            <translation> y luego </translation>
        </message>
        <message>
            <location filename="herramienta.py" line="179" />
            <location filename="herramienta.py" line="31" />
            <source>East of Madrid</source>
            <translation>Este de Madrid</translation>
        </message>
        <message>
            <location filename="herramienta.py" line="31" />
            <source>West of Madrid</source>
            <translation>Oeste de Madrid</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="99" />
            <location filename="herramienta.py" line="39" />
            <source>the project has no CRS</source>
            <translation>el proyecto no tiene CRS</translation>
        </message>
        <message>
            <location filename="herramienta.py" line="163" />
            <source>Go to a Madrid coordinate</source>
            <translation>Ir a una coordenada de Madrid</translation>
        </message>
        <message>
            <location filename="herramienta.py" line="178" />
            <source>Longitude</source>
            <translation>Longitud</translation>
        </message>
        <message>
            <location filename="herramienta.py" line="181" />
            <source>Latitude (North)</source>
            <translation>Latitud (Norte)</translation>
        </message>
        <message>
            <location filename="herramienta.py" line="165" />
            <source>Degrees</source>
            <translation>Grados</translation>
        </message>
        <message>
            <location filename="herramienta.py" line="165" />
            <source>Minutes</source>
            <translation>Minutos</translation>
        </message>
        <message>
            <location filename="herramienta.py" line="165" />
            <source>Seconds</source>
            <translation>Segundos</translation>
        </message>
        <message>
            <location filename="herramienta.py" line="165" />
            <source>Hundredths</source>
            <translation>Centésimas</translation>
        </message>
        <message>
            <location filename="herramienta.py" line="148" />
            <source>Copied: {}</source>
            <translation>Copiado: {}</translation>
        </message>
        <message>
            <location filename="algoritmos/base.py" line="33" />
            <source>EPSG's official polynomials (1027 and 1028), each point by its zone</source>
            <translation>Los polinomios oficiales de EPSG (1027 y 1028), cada punto por su zona</translation>
        </message>
        <message>
            <location filename="algoritmos/reprojectlayer.py" line="28" />
            <source>Reproject a Madrid layer</source>
            <translation>Reproyectar una capa de Madrid</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="55" />
            <source>Georeference a scanned sheet</source>
            <translation>Georreferenciar una hoja escaneada</translation>
        </message>
        <message>
            <location filename="algoritmos/controlpoints.py" line="22" />
            <source>Take Madrid control points to another CRS</source>
            <translation>Llevar puntos de control de Madrid a otro CRS</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="46" />
            <source>Madrid graticule</source>
            <translation>Cuadrícula de Madrid</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="153" />
            <source>0° (Madrid)</source>
            <translation>0° (Madrid)</translation>
        </message>
        <message>
            <location filename="proveedor.py" line="27" />
            <source>Velorin: the Madrid meridian and datum</source>
            <translation>Velorin: el meridiano y el datum de Madrid</translation>
        </message>
        <message>
            <location filename="algoritmos/reprojectlayer.py" line="107" />
            <source>Feature by feature, each point by its own operation.</source>
            <translation>Elemento a elemento, cada punto con su propia operación.</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="151" />
            <source>N</source>
            <translation>N</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="154" />
            <source>E</source>
            <translation>E</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="154" />
            <source>W</source>
            <translation>O</translation>
        </message>
        <message>
            <location filename="algoritmos/base.py" line="69" />
            <source>No target CRS: the project has no CRS, and no other was given.</source>
            <translation>No hay CRS de destino: el proyecto no tiene CRS y no se ha dado otro.</translation>
        </message>
        <message>
            <location filename="algoritmos/base.py" line="71" />
            <source>The target is EPSG:4903 itself: there is nothing to convert.</source>
            <translation>El destino es EPSG:4903 mismo: no hay nada que convertir.</translation>
        </message>
        <message>
            <location filename="algoritmos/base.py" line="75" />
            <source>Method</source>
            <translation>Método</translation>
        </message>
        <message>
            <location filename="algoritmos/base.py" line="76" />
            <source>Target CRS</source>
            <translation>CRS de destino</translation>
        </message>
        <message>
            <location filename="algoritmos/reprojectlayer.py" line="47" />
            <source>Reprojected</source>
            <translation>Reproyectada</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="73" />
            <source>Scanned sheet</source>
            <translation>Hoja escaneada</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="75" />
            <source>Control points</source>
            <translation>Puntos de control</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="79" />
            <source>or a .points file of the Georeferencer</source>
            <translation>o un fichero .points del georreferenciador</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="84" />
            <source>Resampling</source>
            <translation>Remuestreo</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="87" />
            <source>Degree of the polynomial</source>
            <translation>Grado del polinomio</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="89" />
            <source>Georeferenced sheet</source>
            <translation>Hoja georreferenciada</translation>
        </message>
        <message>
            <location filename="algoritmos/controlpoints.py" line="43" />
            <source>Control points in the target CRS</source>
            <translation>Puntos de control en el CRS de destino</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="60" />
            <source>Extent</source>
            <translation>Extensión</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="67" />
            <source>Graticule</source>
            <translation>Cuadrícula</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="76" />
            <source>The extent is empty.</source>
            <translation>La extensión está vacía.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="194" />
            <source>The output cannot be written: {}</source>
            <translation>No se puede escribir la salida: {}</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="84" />
            <source>Nearest neighbour</source>
            <translation>Vecino más próximo</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="84" />
            <source>Bilinear</source>
            <translation>Bilineal</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="84" />
            <source>Cubic</source>
            <translation>Cúbico</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="85" />
            <source>Lanczos</source>
            <translation>Lanczos</translation>
        </message>
        <message>
            <location filename="algoritmos/controlpoints.py" line="43" />
            <source>Control points (*.points)</source>
            <translation>Puntos de control (*.points)</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="86" />
            <source>Too many lines: ask for a larger interval.</source>
            <translation>Demasiadas líneas: pida un intervalo mayor.</translation>
        </message>
        <message>
            <location filename="algoritmos/reprojectlayer.py" line="165" />
            <source>{} has failed.</source>
            <translation>{} ha fallado.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="202" />
            <source>GDAL: {}</source>
            <translation>GDAL: {}</translation>
        </message>
        <message>
            <location filename="algoritmos/reprojectlayer.py" line="57" />
            <location filename="algoritmos/perimeters.py" line="107" />
            <source>no CRS</source>
            <translation>ningún CRS</translation>
        </message>
        <message>
            <location filename="algoritmos/reprojectlayer.py" line="86" />
            <source>The whole layer by one pipeline: {}</source>
            <translation>Toda la capa por una sola tubería: {}</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="76" />
            <source>Column</source>
            <translation>Columna</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="76" />
            <source>Row</source>
            <translation>Fila</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="123" />
            <source>At least {} control points are needed for a polynomial of degree {}; there are {}.</source>
            <translation>Hacen falta al menos {} puntos de control para un polinomio de grado {}; hay {}.</translation>
        </message>
        <message>
            <location filename="algoritmos/base.py" line="88" />
            <source>QGIS could not transform a point: {}</source>
            <translation>QGIS no ha podido transformar un punto: {}</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="166" />
            <source>From EPSG:4903 to {}, the whole sheet by one pipeline: {}</source>
            <translation>De EPSG:4903 a {}, toda la hoja por una sola tubería: {}</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="183" />
            <source>From EPSG:4903 to {}, each of {} points of the sheet by its own operation.</source>
            <translation>De EPSG:4903 a {}, cada uno de {} puntos de la hoja con su propia operación.</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="43" />
            <source>the formula of Velorin's window (3.6 m on average and 7.2 m at most from EPSG's polynomials)</source>
            <translation>la fórmula de la ventana de Velorin (a 3,6 m de media y 7,2 m a lo sumo de los polinomios de EPSG)</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="39" />
            <source>north-east</source>
            <translation>nordeste</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="39" />
            <source>south-west</source>
            <translation>suroeste</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="45" />
            <source>EPSG's polynomial {} ({}), only inside its zone</source>
            <translation>el polinomio de EPSG {} ({}), solo dentro de su zona</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="75" />
            <source>QGIS does not take the pipeline to {}</source>
            <translation>QGIS no admite la tubería a {}</translation>
        </message>
        <message>
            <location filename="puntos.py" line="102" />
            <source>{} has no control points</source>
            <translation>{} no tiene puntos de control</translation>
        </message>
        <message>
            <location filename="puntos.py" line="46" />
            <source>cannot read {}: {}</source>
            <translation>no se puede leer {}: {}</translation>
        </message>
        <message>
            <location filename="puntos.py" line="48" />
            <source>{} is not UTF-8 text, as QGIS's Georeferencer writes its .points files</source>
            <translation>{} no es texto UTF-8, como escribe sus ficheros .points el georreferenciador de QGIS</translation>
        </message>
        <message>
            <location filename="puntos.py" line="58" />
            <source>{} is not a .points file of the Georeferencer: {}</source>
            <translation>{} no es un fichero .points del georreferenciador: {}</translation>
        </message>
        <message>
            <location filename="puntos.py" line="111" />
            <source>cannot write {}: {}</source>
            <translation>no se puede escribir {}: {}</translation>
        </message>
        <message>
            <location filename="puntos.py" line="69" />
            <source>{}, line {}: not a .points file of the Georeferencer (mapX,mapY,sourceX,sourceY,enable)</source>
            <translation>{}, línea {}: no es un fichero .points del georreferenciador (mapX,mapY,sourceX,sourceY,enable)</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="125" />
            <source>{}, line {}: not a control point of a .points file (mapX,mapY,sourceX,sourceY,enable)</source>
            <translation>{}, línea {}: no es un punto de control de un fichero .points (mapX,mapY,sourceX,sourceY,enable)</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="192" />
            <source>EPSG's official polynomial {} ({})</source>
            <translation>El polinomio oficial de EPSG {} ({})</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="101" />
            <source>with EPSG's polynomials a zone must be chosen: {}</source>
            <translation>con los polinomios de EPSG hay que elegir una zona: {}</translation>
        </message>
        <message>
            <location filename="algoritmos/reprojectlayer.py" line="31" />
            <source>Takes a vector layer in Madrid coordinates (EPSG:4903: the longitude counted from the Madrid meridian, positive east, and the latitude, on the Madrid datum) to any CRS, in one step.

Each vertex goes as velorin-lote's rows take that point: by the formula of Velorin's window, or by the EPSG polynomial of its zone (1027 north-east, 1028 south-west; a point outside both is an error), to ED50; and to ETRS89 or WGS 84 by the operation of its own area, the IGN's grid (0.2 m) wherever it reaches. A layer that lies wholly in one zone and where the grid reaches goes through QGIS's own «Reproject layer» with that one pipeline; any other, feature by feature.

A layer in EPSG:2062, the Madrid datum's Lambert grid, goes first through PROJ's conversion to EPSG:4903, on the same datum. To a CRS velorin-lote does not have, from ED50 by the operation QGIS puts first.</source>
            <translation>Lleva una capa vectorial en coordenadas de Madrid (EPSG:4903: la longitud contada desde el meridiano de Madrid, positiva al este, y la latitud, en el datum de Madrid) a cualquier CRS, en un solo paso.

Cada vértice va como llevan ese punto las filas de velorin-lote: con la fórmula de la ventana de Velorin, o con el polinomio de EPSG de su zona (1027 al nordeste, 1028 al suroeste; un punto fuera de las dos es un error), hasta ED50; y a ETRS89 o WGS 84 con la operación de su propia área, la rejilla del IGN (0,2 m) dondequiera que llegue. Una capa que está toda en una zona y donde llega la rejilla va por «Reproyectar capa» de QGIS con esa única tubería; cualquier otra, elemento a elemento.

Una capa en EPSG:2062, la cuadrícula Lambert del datum de Madrid, pasa antes por la conversión de PROJ a EPSG:4903, en el mismo datum. A un CRS que velorin-lote no tiene, de ED50 con la operación que QGIS pone primera.</translation>
        </message>
        <message>
            <location filename="algoritmos/base.py" line="151" />
            <source>Longitude from Madrid and latitude, in degrees (EPSG:4903)</source>
            <translation>Longitud desde Madrid y latitud, en grados (EPSG:4903)</translation>
        </message>
        <message>
            <location filename="algoritmos/base.py" line="152" />
            <source>Metres of the Madrid datum's Lambert grid, easting and northing (EPSG:2062)</source>
            <translation>Metros de la cuadrícula Lambert del datum de Madrid, este y norte (EPSG:2062)</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="58" />
            <source>Georeferences a scanned sheet whose graticule counts longitudes from Madrid, and takes it to any CRS in a GeoTIFF with a single resampling.

Each control point is a pixel of the sheet (column and row, from the top left corner) and its longitude from Madrid (negative west) and latitude, in decimal degrees: the corners of the neatline or crossings of the graticule. They are typed in the table, or taken from a .points file of QGIS's Georeferencer whose map coordinates are Madrid's; at least three are needed.

Or, where the sheet has the kilometric grid of the Madrid datum's Lambert projection (EPSG:2062), its crossings in metres.

The sheet is fitted to its points with a polynomial of the degree asked for, and each point of it goes as velorin-lote's rows take it: a sheet that lies wholly where one pipeline holds goes through that one, as «gdalwarp -ct»; any other, through its points' own positions, taken on a close lattice. The residual of each control point, in pixels, goes to the log.</source>
            <translation>Georreferencia una hoja escaneada cuya cuadrícula cuenta las longitudes desde Madrid, y la lleva a cualquier CRS en un GeoTIFF con una sola pasada de remuestreo.

Cada punto de control es un píxel de la hoja (columna y fila, desde la esquina de arriba a la izquierda) y su longitud desde Madrid (negativa al oeste) y su latitud, en grados decimales: las esquinas del marco o cruces de la cuadrícula. Se escriben en la tabla, o se toman de un fichero .points del georreferenciador de QGIS cuyas coordenadas de mapa sean de Madrid; hacen falta al menos tres.

O, donde la hoja lleva la cuadrícula kilométrica de la proyección Lambert del datum de Madrid (EPSG:2062), sus cruces en metros.

La hoja se ajusta a sus puntos con un polinomio del grado pedido, y cada punto de ella va como lo llevan las filas de velorin-lote: una hoja que está toda donde vale una sola tubería va por ella, como «gdalwarp -ct»; cualquier otra, por las posiciones de sus propios puntos, tomadas en una red cerrada. El residuo de cada punto de control, en píxeles, va al registro.</translation>
        </message>
        <message>
            <location filename="algoritmos/controlpoints.py" line="25" />
            <source>Takes a .points file of QGIS's Georeferencer whose map coordinates are longitudes from Madrid and latitudes (EPSG:4903), or metres of the Madrid datum's Lambert grid (EPSG:2062), and writes the same points, with the same pixels, in the target CRS, to georeference the sheet straight in ETRS89 / UTM.

Each point goes by its own, as velorin-lote's rows take it: the formula or the polynomial of its zone to ED50, and from there to ETRS89 or WGS 84 by the transformation of the point's area, the IGN's grid (0.2 m) where it reaches. A point outside EPSG's zones, with their polynomials, is an error.</source>
            <translation>Toma un fichero .points del georreferenciador de QGIS cuyas coordenadas de mapa son longitudes desde Madrid y latitudes (EPSG:4903), o metros de la cuadrícula Lambert del datum de Madrid (EPSG:2062), y escribe los mismos puntos, con sus mismos píxeles, en el CRS de destino, para georreferenciar la hoja directamente en ETRS89 / UTM.

Cada punto va por lo suyo, como las filas de velorin-lote: la fórmula o el polinomio de su zona hasta ED50, y de ahí a ETRS89 o WGS 84 por la transformación del área del punto, la rejilla del IGN (0,2 m) donde llega. Un punto fuera de las zonas de EPSG, con sus polinomios, es un error.</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="49" />
            <source>Draws the Madrid graticule over an extent: meridians every N minutes of longitude counted from Madrid and parallels every N minutes of latitude, as lines in the target CRS, each with the label an old sheet gives it («0° 20′ W», «40° 30′ N»). It serves to check a georeferenced sheet against its own graticule.

Or the kilometric grid of the Madrid datum's Lambert projection (EPSG:2062), every N kilometres, each line labelled in kilometres («600 km»).

Each vertex goes by its own, as the control points do; the lines have a vertex every tenth of the interval, to follow their curve in the target.</source>
            <translation>Dibuja la cuadrícula de Madrid sobre una extensión: meridianos cada N minutos de longitud contada desde Madrid y paralelos cada N minutos de latitud, como líneas en el CRS de destino, con la etiqueta que les pone una hoja antigua («0° 20′ O», «40° 30′ N»). Sirve para comprobar una hoja georreferenciada contra su propia cuadrícula.

O la cuadrícula kilométrica de la proyección Lambert del datum de Madrid (EPSG:2062), cada N kilómetros, cada línea con su etiqueta en kilómetros («600 km»).

Cada vértice va por lo suyo, como los puntos de control; las líneas llevan un vértice cada décima parte del intervalo, para seguir su curva en el destino.</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="143" />
            <source>{} km</source>
            <translation>{} km</translation>
        </message>
        <message>
            <location filename="algoritmos/reprojectlayer.py" line="44" />
            <source>Layer in EPSG:4903 or EPSG:2062</source>
            <translation>Capa en EPSG:4903 o EPSG:2062</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="80" />
            <source>The control points' coordinates</source>
            <translation>Las coordenadas de los puntos de control</translation>
        </message>
        <message>
            <location filename="algoritmos/controlpoints.py" line="36" />
            <source>Control points in EPSG:4903 or EPSG:2062</source>
            <translation>Puntos de control en EPSG:4903 o EPSG:2062</translation>
        </message>
        <message>
            <location filename="algoritmos/controlpoints.py" line="38" />
            <source>Their coordinates, where the file does not name its CRS</source>
            <translation>Sus coordenadas, donde el fichero no nombra su CRS</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="62" />
            <source>Grid</source>
            <translation>Cuadrícula</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="64" />
            <source>Interval, in minutes or kilometres</source>
            <translation>Intervalo, en minutos o kilómetros</translation>
        </message>
        <message>
            <location filename="algoritmos/base.py" line="137" />
            <source>The file's map coordinates are in {}, neither in EPSG:4903 nor in EPSG:2062.</source>
            <translation>Las coordenadas de mapa del fichero están en {}, ni en EPSG:4903 ni en EPSG:2062.</translation>
        </message>
        <message>
            <location filename="algoritmos/base.py" line="146" />
            <source>The file's map coordinates are in {}, and the control points' coordinates were given as {}.</source>
            <translation>Las coordenadas de mapa del fichero están en {}, y las de los puntos de control se han dado en {}.</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="62" />
            <source>The Madrid graticule, in minutes</source>
            <translation>La cuadrícula de Madrid, en minutos</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="63" />
            <source>The Lambert kilometric grid (EPSG:2062), in kilometres</source>
            <translation>La cuadrícula kilométrica Lambert (EPSG:2062), en kilómetros</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="137" />
            <source>{} lines one way and {} the other.</source>
            <translation>{} líneas en un sentido y {} en el otro.</translation>
        </message>
        <message>
            <location filename="algoritmos/reprojectlayer.py" line="56" />
            <source>The layer is in {}, neither in EPSG:4903 (Madrid 1870, longitudes from Madrid) nor in EPSG:2062 (its Lambert grid).</source>
            <translation>La capa está en {}, ni en EPSG:4903 (Madrid 1870, longitudes desde Madrid) ni en EPSG:2062 (su cuadrícula Lambert).</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="76" />
            <source>Longitude from Madrid, or easting</source>
            <translation>Longitud desde Madrid, o este</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="76" />
            <source>Latitude, or northing</source>
            <translation>Latitud, o norte</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="149" />
            <source>The CRS is not valid.</source>
            <translation>El CRS no es válido.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="161" />
            <source>QGIS cannot apply Velorin's pipeline (is the plugin's grid, datos/es_ign_SPED2ETV2.tif, missing?).</source>
            <translation>QGIS no puede aplicar la tubería de Velorin (¿falta la rejilla del complemento, datos/es_ign_SPED2ETV2.tif?).</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="167" />
            <source>Cancelled before anything was written: no output.</source>
            <translation>Cancelado antes de escribir nada: no hay salida.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="81" />
            <source>{}: the point {}, {}: {}</source>
            <translation>{}: el punto {}, {}: {}</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="89" />
            <source>Feature {}</source>
            <translation>Elemento {}</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="93" />
            <source>{}, line {}</source>
            <translation>{}, línea {}</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="97" />
            <source>Control point table, row {}</source>
            <translation>Tabla de puntos de control, fila {}</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="101" />
            <source>The sheet's point at column {:g}, row {:g}</source>
            <translation>El punto de la hoja en la columna {:g}, fila {:g}</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="105" />
            <source>The line «{}»</source>
            <translation>La línea «{}»</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="111" />
            <source>Control point table, row {}: fill in all four cells (column, row, longitude or easting, latitude or northing), or none.</source>
            <translation>Tabla de puntos de control, fila {}: rellene sus cuatro celdas (columna, fila, longitud o este, latitud o norte), o ninguna.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="116" />
            <source>Control point table, row {}: «{}» is not a number.</source>
            <translation>Tabla de puntos de control, fila {}: «{}» no es un número.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="120" />
            <source>{}, line {}: {} fields where the file's header has {} (mapX,mapY,sourceX,sourceY,enable,dX,dY,residual): nothing is read from a shifted line.</source>
            <translation>{}, línea {}: {} campos donde la cabecera del fichero tiene {} (mapX,mapY,sourceX,sourceY,enable,dX,dY,residual): no se lee nada de una línea corrida.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="130" />
            <source>{}, line {}: {} is «{}», not a number.</source>
            <translation>{}, línea {}: {} es «{}», que no es un número.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="134" />
            <source>{}, line {}: enable is «{}», neither 1 nor 0.</source>
            <translation>{}, línea {}: enable es «{}», ni 1 ni 0.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="138" />
            <source>{}: column {:g}, row {:g} ({:.7f}, {:.7f}): residual {:.3f} pixels</source>
            <translation>{}: columna {:g}, fila {:g} ({:.7f}, {:.7f}): residuo {:.3f} píxeles</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="143" />
            <source>{}: disabled in the file, left out.</source>
            <translation>{}: desactivado en el fichero, se deja fuera.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="153" />
            <source>Velorin has no way to {}.</source>
            <translation>Velorin no tiene camino hasta {}.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="157" />
            <source>QGIS has no operation from {} to {}.</source>
            <translation>QGIS no tiene operación de {} a {}.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="171" />
            <source>Cancelled after {} of {} features: the output has been removed, nothing is left of it.</source>
            <translation>Cancelado tras {} de {} elementos: se ha quitado la salida, no queda nada de ella.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="176" />
            <source>Cancelled after {:.0f} % of the features: the output has been removed, nothing is left of it.</source>
            <translation>Cancelado tras el {:.0f} % de los elementos: se ha quitado la salida, no queda nada de ella.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="181" />
            <source>Cancelled after {:.0f} % of the sheet: the output has been removed, nothing is left of it.</source>
            <translation>Cancelado tras el {:.0f} % de la hoja: se ha quitado la salida, no queda nada de ella.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="186" />
            <source>Cancelled after {} of {} points: nothing was written.</source>
            <translation>Cancelado tras {} de {} puntos: no se ha escrito nada.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="190" />
            <source>Failed after {} of {} features ({}): the output has been removed.</source>
            <translation>Ha fallado tras {} de {} elementos ({}): se ha quitado la salida.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="198" />
            <source>The partial output {} could not be removed: {}</source>
            <translation>No se ha podido quitar la salida a medias {}: {}</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="61" />
            <source>it lies outside the zones of EPSG's polynomials (1027 and 1028: mainland Spain)</source>
            <translation>está fuera de las zonas de los polinomios de EPSG (1027 y 1028: la España peninsular)</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="62" />
            <source>it lies on the boundary of EPSG's zones, where both polynomials give it</source>
            <translation>está en el borde de las zonas de EPSG, donde lo dan los dos polinomios</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="63" />
            <source>it lies outside the areas of PROJ's transformations from ED50</source>
            <translation>está fuera del área de las transformaciones de PROJ desde ED50</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="64" />
            <source>it lies outside the areas of PROJ's transformations to ED50</source>
            <translation>está fuera del área de las transformaciones de PROJ hasta ED50</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="65" />
            <source>it lies outside the area of EPSG:2062 (mainland Spain)</source>
            <translation>está fuera del área de EPSG:2062 (la España peninsular)</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="66" />
            <source>it lies beyond the Madrid datum's reach (more than 60° from its meridian, or outside 0° to 90° N)</source>
            <translation>está fuera del alcance del datum de Madrid (a más de 60° de su meridiano, o fuera de 0° a 90° N)</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="68" />
            <source>it lies south of the equator, and the Madrid datum is Spain's</source>
            <translation>está al sur del ecuador, y el datum de Madrid es de España</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="69" />
            <source>PROJ cannot take it from the grid back to degrees</source>
            <translation>PROJ no puede llevarlo de la cuadrícula a grados</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="83" />
            <source>(the other way round, {}, {}, it would be inside: are its two numbers swapped?)</source>
            <translation>(al revés, {}, {}, estaría dentro: ¿están cambiados sus dos números?)</translation>
        </message>
        <message>
            <location filename="algoritmos/perimeters.py" line="52" />
            <source>Perimeters on the Madrid meridian</source>
            <translation>Perímetros en el meridiano de Madrid</translation>
        </message>
        <message>
            <location filename="algoritmos/perimeters.py" line="55" />
            <source>Carries mining titles and reserves drawn on the Madrid meridian to today's datums, with their arcs: each perimeter a polygon in the target CRS whose edges follow the Madrid datum's meridians and parallels within the tolerance, with its area on the target datum's ellipsoid (area_ha).

In: a layer of vertices (points in EPSG:4903, Madrid longitudes and latitudes, or in EPSG:2062's metres), the perimeter each belongs to in one field and its order in another; or a layer of polygons, each a perimeter, its ring's vertices in order. In Madrid degrees every edge must be a meridian (both ends with the same longitude) or a parallel (the same latitude); in EPSG:2062 the edges are straight in that grid.

With Cuadrículas mineras, also the ETRS89 cells of 20″ by 20″ each perimeter covers, with the share of each inside it (fraccion), in ETRS89 degrees; it needs a target on ETRS89.

A perimeter with an edge that is neither a meridian nor a parallel, fewer than three vertices, a vertex repeated or edges that cross is refused, and the log says which and why; the others are still written.</source>
            <translation>Lleva los títulos y reservas mineros trazados sobre el meridiano de Madrid a los datums de hoy, con sus arcos: cada perímetro, un polígono en el CRS de destino cuyos lados siguen los meridianos y paralelos del datum de Madrid dentro de la tolerancia, con su superficie en el elipsoide del datum de destino (area_ha).

Entra: una capa de vértices (puntos en EPSG:4903, longitudes y latitudes de Madrid, o en metros de EPSG:2062), con el perímetro de cada uno en un campo y su orden en otro; o una capa de polígonos, cada uno un perímetro, con los vértices de su anillo en orden. En grados de Madrid cada lado ha de ser un meridiano (los dos extremos con la misma longitud) o un paralelo (la misma latitud); en EPSG:2062 los lados son rectos en esa cuadrícula.

Con Cuadrículas mineras, además las cuadrículas de ETRS89 de 20″ por 20″ que cubre cada perímetro, con la parte de cada una que queda dentro (fraccion), en grados de ETRS89; pide un destino en ETRS89.

Un perímetro con un lado que no es ni meridiano ni paralelo, con menos de tres vértices, con un vértice repetido o con lados que se cortan se rechaza, y el registro dice cuál y por qué; los demás se escriben igual.</translation>
        </message>
        <message>
            <location filename="algoritmos/perimeters.py" line="72" />
            <source>Vertices or perimeters</source>
            <translation>Vértices o perímetros</translation>
        </message>
        <message>
            <location filename="algoritmos/perimeters.py" line="74" />
            <source>Perimeter field</source>
            <translation>Campo del perímetro</translation>
        </message>
        <message>
            <location filename="algoritmos/perimeters.py" line="77" />
            <source>Order field (vertices)</source>
            <translation>Campo del orden (vértices)</translation>
        </message>
        <message>
            <location filename="algoritmos/perimeters.py" line="81" />
            <source>Tolerance (m)</source>
            <translation>Tolerancia (m)</translation>
        </message>
        <message>
            <location filename="algoritmos/perimeters.py" line="83" />
            <source>Perimeters</source>
            <translation>Perímetros</translation>
        </message>
        <message>
            <location filename="algoritmos/perimeters.py" line="85" />
            <source>Cuadrículas mineras (ETRS89)</source>
            <translation>Cuadrículas mineras (ETRS89)</translation>
        </message>
        <message>
            <location filename="algoritmos/perimeters.py" line="87" />
            <source>Perimeters written</source>
            <translation>Perímetros escritos</translation>
        </message>
        <message>
            <location filename="algoritmos/perimeters.py" line="88" />
            <source>Perimeters refused</source>
            <translation>Perímetros rechazados</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="309" />
            <source>The layer has no perimeter: no vertex or polygon with a geometry.</source>
            <translation>La capa no tiene ningún perímetro: ningún vértice ni polígono con geometría.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="245" />
            <source>Give the two ends of each edge the same longitude (a meridian) or the same latitude (a parallel), to the last digit.</source>
            <translation>Dé a los dos extremos de cada lado la misma longitud (un meridiano) o la misma latitud (un paralelo), hasta la última cifra.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="214" />
            <source>vertex {} (feature {})</source>
            <translation>vértice {} (elemento {})</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="220" />
            <source>vertex {} of feature {}</source>
            <translation>vértice {} del elemento {}</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="224" />
            <source>{} repeats {}: leave one of them out.</source>
            <translation>el {} repite el {}: quite uno de los dos.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="228" />
            <source>it has {} distinct vertices, and a perimeter needs three at least.</source>
            <translation>tiene {} vértices distintos, y un perímetro necesita tres al menos.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="240" />
            <source>the edge from {} to {} is neither a Madrid meridian nor a parallel: its longitude changes {}, and its latitude {}</source>
            <translation>la arista del {} al {} no es un arco de meridiano ni de paralelo de Madrid: cambian la longitud, {}, y la latitud, {}</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="254" />
            <source>the edges from {} to {} and from {} to {} cross or touch: check the vertices' order.</source>
            <translation>las aristas del {} al {} y del {} al {} se cortan o se tocan: revise el orden de los vértices.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="258" />
            <source>{}: {}</source>
            <translation>{}: {}</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="267" />
            <source>on the edge from {} to {}, {}: {}</source>
            <translation>en la arista del {} al {}, {}: {}</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="271" />
            <source>the edge from {} to {} would need more than {} points for that tolerance: choose a larger tolerance.</source>
            <translation>la arista del {} al {} necesitaría más de {} puntos para esa tolerancia: elija una tolerancia mayor.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="276" />
            <source>on the edge from {} to {}, a point cannot be projected into {}: choose the perimeter's own UTM zone.</source>
            <translation>en la arista del {} al {}, un punto no se puede proyectar en {}: elija el huso UTM del perímetro.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="281" />
            <source>on the edge from {} to {}, a point lies more than {} km from the central meridian of {}, where the tolerance cannot be kept: choose the perimeter's own UTM zone.</source>
            <translation>en la arista del {} al {}, un punto queda a más de {} km del meridiano central de {}, donde la tolerancia no se puede asegurar: elija el huso UTM del perímetro.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="287" />
            <source>Perimeter «{}» refused: {}</source>
            <translation>Perímetro «{}» rechazado: {}</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="291" />
            <source>Perimeter «{}»: {} points, {} ha.</source>
            <translation>Perímetro «{}»: {} puntos, {} ha.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="295" />
            <source>Perimeter «{}»: {} whole cells and {} partial.</source>
            <translation>Perímetro «{}»: {} cuadrículas enteras y {} partidas.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="301" />
            <source>{} perimeters written.</source>
            <translation>{} perímetros escritos.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="305" />
            <source>None of the {} perimeters could be traced (see above why): no output.</source>
            <translation>No se ha podido trazar ninguno de los {} perímetros (arriba se dice por qué): no hay salida.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="313" />
            <source>Perimeters go to {}, not to {}: choose one of those as the target CRS (QGIS can reproject the result afterwards).</source>
            <translation>Los perímetros van a {}, no a {}: elija uno de ellos como CRS de destino (QGIS puede reproyectar el resultado después).</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="318" />
            <source>The cuadrículas mineras are ETRS89's ({}): choose a target CRS on ETRS89 (EPSG:4258 or EPSG:25829 to 25831), or leave the cells out, to go to {}.</source>
            <translation>Las cuadrículas mineras son las de ETRS89 ({}): elija un CRS de destino en ETRS89 (EPSG:4258 o EPSG:25829 a 25831), o prescinda de las cuadrículas, para ir a {}.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="323" />
            <source>The layer is in {}: perimeters are read from a layer in EPSG:4903 (Madrid longitudes and latitudes) or EPSG:2062 (its Lambert grid). If its coordinates are Madrid longitudes, set the layer's CRS to EPSG:4903 (Layer ▸ Set CRS).</source>
            <translation>La capa está en {}: los perímetros se leen de una capa en EPSG:4903 (longitudes y latitudes de Madrid) o EPSG:2062 (su cuadrícula Lambert). Si sus coordenadas son longitudes de Madrid, asigne a la capa el CRS EPSG:4903 (Capa ▸ Establecer SRC).</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="329" />
            <source>A layer of vertices needs «{}»: choose that field.</source>
            <translation>Una capa de vértices necesita «{}»: elija ese campo.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="333" />
            <source>vertices without a perimeter (their field {} is empty): {}. Give them one.</source>
            <translation>vértices sin perímetro (su campo {} está vacío): {}. Deles uno.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="337" />
            <source>vertices without an order (their field {} is empty): {}. Give them one.</source>
            <translation>vértices sin orden (su campo {} está vacío): {}. Deles uno.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="341" />
            <source>{} and {} have the same order, {}: give each vertex its own.</source>
            <translation>el {} y el {} tienen el mismo orden, {}: dé a cada vértice el suyo.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="345" />
            <source>{} is not one point: a layer of vertices has one point a feature.</source>
            <translation>el {} no es un punto: una capa de vértices tiene un punto por elemento.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="349" />
            <source>feature {} is not one polygon without holes: split it into single parts (Multipart to singleparts) and give each a ring of its own.</source>
            <translation>el elemento {} no es un polígono sin huecos: sepárelo en partes simples (De multiparte a monoparte) y dé a cada una un anillo propio.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="235" />
            <source>from {} to {}</source>
            <translation>de {} a {}</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="252" />
            <source>the edges from {} to {} and from {} to {} run back over each other: check the vertices' order.</source>
            <translation>las aristas del {} al {} y del {} al {} se solapan: revise el orden de los vértices.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="264" />
            <source>the point x {}, y {} of EPSG:2062</source>
            <translation>el punto x {}, y {} de EPSG:2062</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="266" />
            <source>the point at longitude {} and latitude {} from Madrid</source>
            <translation>el punto de longitud {} y latitud {} de Madrid</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="300" />
            <source>{} perimeters written; {} refused, left out (see above why).</source>
            <translation>{} perímetros escritos; {} rechazados, que no se escriben (arriba se dice por qué).</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="237" />
            <source>(by {:.1e}°)</source>
            <translation>(en {:.1e}°)</translation>
        </message>
    </context>
</TS>
