<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
    <context>
        <name>Velorin</name>
        <message>
            <location filename="proyecto.py" line="182" />
            <source>Use Velorin in this project</source>
            <translation>Usar Velorin en este proyecto</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="186" />
            <location filename="algoritmos/base.py" line="30" />
            <source>The formula of Velorin's window</source>
            <translation>La fórmula de la ventana de Velorin</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="192" />
            <source>Method:</source>
            <translation>Método:</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="198" />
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
            <location filename="proyecto.py" line="170" />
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
            <location filename="proyecto.py" line="160" />
            <source>From EPSG:4903 by {}: to {}.</source>
            <translation>De EPSG:4903 con {}: a {}.</translation>
        </message>
        <message>
            <location filename="complemento.py" line="125" />
            <source>This project did not have Velorin's transformation.</source>
            <translation>Este proyecto no tenía la transformación de Velorin.</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="159" />
            <source> (ED50)</source>
            <translation> (ED50)</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="199" />
            <source>From EPSG:4903 (Madrid 1870, longitudes from Madrid) to the project's CRS ({}) and to each layer's.</source>
            <translation>De EPSG:4903 (Madrid 1870, longitudes desde Madrid) al CRS del proyecto ({}) y al de cada capa.</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="200" />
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
            <location filename="proyecto.py" line="159" />
            <source> (from ED50, by «{}»)</source>
            <translation> (de ED50, con «{}»)</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="20" />
            <source>accuracy unknown</source>
            <translation>precisión desconocida</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="21" />
            <source>{} m</source>
            <translation>{} m</translation>
        </message>
        <message>
            <location filename="tuberias.py" line="651" />
            <source>the point lies outside the areas of PROJ's transformations to ED50</source>
            <translation>el punto está fuera del área de las transformaciones de PROJ hasta ED50</translation>
        </message>
        <message>
            <location filename="tuberias.py" line="176" />
            <source>QGIS has no operation from {} to {}</source>
            <translation>QGIS no tiene ninguna operación de {} a {}</translation>
        </message>
        <message>
            <location filename="tuberias.py" line="272" />
            <source> and then </source>
            <translation> y luego </translation>
        </message>
        <message>
            <location filename="tuberias.py" line="166" />
            <source>QGIS cannot apply Velorin's pipeline (is a grid missing?): {}</source>
            <translation>QGIS no puede aplicar la tubería de Velorin (¿le falta una rejilla?): {}</translation>
        </message>
        <message>
            <location filename="tuberias.py" line="281" />
            <source>velorin-lote has no pipeline for GDAL to {}</source>
            <translation>velorin-lote no tiene tubería para GDAL a {}</translation>
        </message>
        <message>
            <location filename="tuberias.py" line="668" />
            <source>the point lies outside the zones of EPSG's polynomials (1027 and 1028: mainland Spain)</source>
            <translation>el punto está fuera de las zonas de los polinomios de EPSG (1027 y 1028: la España peninsular)</translation>
        </message>
        <message>
            <location filename="tuberias.py" line="670" />
            <source>the point lies on the boundary of EPSG's zones, where both polynomials give it</source>
            <translation>el punto está en el borde de las zonas de EPSG, donde los dos polinomios lo dan</translation>
        </message>
        <message>
            <location filename="tuberias.py" line="185" />
            <source>a pipeline with options of its own: {}</source>
            <translation>una tubería con opciones propias: {}</translation>
        </message>
        <message>
            <location filename="tuberias.py" line="381" />
            <source>the point {:.6f}, {:.6f} lies outside the zones of EPSG's polynomials (1027 and 1028: mainland Spain)</source>
            <translation>el punto {:.6f}, {:.6f} está fuera de las zonas de los polinomios de EPSG (1027 y 1028: la España peninsular)</translation>
        </message>
        <message>
            <location filename="tuberias.py" line="415" />
            <source>the point {:.6f}, {:.6f} lies outside the areas of PROJ's transformations from ED50</source>
            <translation>el punto {:.6f}, {:.6f} está fuera del área de las transformaciones de PROJ desde ED50</translation>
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
            <location filename="proyecto.py" line="96" />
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
            <location filename="algoritmos/base.py" line="31" />
            <source>EPSG's official polynomials (1027 and 1028), each point by its zone</source>
            <translation>Los polinomios oficiales de EPSG (1027 y 1028), cada punto por su zona</translation>
        </message>
        <message>
            <location filename="algoritmos/reprojectlayer.py" line="25" />
            <source>Reproject a Madrid layer</source>
            <translation>Reproyectar una capa de Madrid</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="66" />
            <source>Georeference a scanned sheet</source>
            <translation>Georreferenciar una hoja escaneada</translation>
        </message>
        <message>
            <location filename="algoritmos/controlpoints.py" line="20" />
            <source>Take Madrid control points to another CRS</source>
            <translation>Llevar puntos de control de Madrid a otro CRS</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="44" />
            <source>Madrid graticule</source>
            <translation>Cuadrícula de Madrid</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="139" />
            <source>0° (Madrid)</source>
            <translation>0° (Madrid)</translation>
        </message>
        <message>
            <location filename="proveedor.py" line="26" />
            <source>Velorin: the Madrid meridian and datum</source>
            <translation>Velorin: el meridiano y el datum de Madrid</translation>
        </message>
        <message>
            <location filename="algoritmos/reprojectlayer.py" line="74" />
            <source>Feature by feature, each point by its own operation.</source>
            <translation>Elemento a elemento, cada punto con su propia operación.</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="137" />
            <source>N</source>
            <translation>N</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="140" />
            <source>E</source>
            <translation>E</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="140" />
            <source>W</source>
            <translation>O</translation>
        </message>
        <message>
            <location filename="algoritmos/base.py" line="62" />
            <source>No target CRS: the project has no CRS, and no other was given.</source>
            <translation>No hay CRS de destino: el proyecto no tiene CRS y no se ha dado otro.</translation>
        </message>
        <message>
            <location filename="algoritmos/base.py" line="64" />
            <source>The target is EPSG:4903 itself: there is nothing to convert.</source>
            <translation>El destino es EPSG:4903 mismo: no hay nada que convertir.</translation>
        </message>
        <message>
            <location filename="algoritmos/base.py" line="68" />
            <source>Method</source>
            <translation>Método</translation>
        </message>
        <message>
            <location filename="algoritmos/base.py" line="69" />
            <source>Target CRS</source>
            <translation>CRS de destino</translation>
        </message>
        <message>
            <location filename="algoritmos/reprojectlayer.py" line="44" />
            <source>Reprojected</source>
            <translation>Reproyectada</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="84" />
            <source>Scanned sheet</source>
            <translation>Hoja escaneada</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="86" />
            <source>Control points</source>
            <translation>Puntos de control</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="90" />
            <source>or a .points file of the Georeferencer</source>
            <translation>o un fichero .points del georreferenciador</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="95" />
            <source>Resampling</source>
            <translation>Remuestreo</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="98" />
            <source>Degree of the polynomial</source>
            <translation>Grado del polinomio</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="100" />
            <source>Georeferenced sheet</source>
            <translation>Hoja georreferenciada</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="108" />
            <source>The table of control points goes in fours: column, row, longitude from Madrid, latitude.</source>
            <translation>La tabla de puntos de control va de cuatro en cuatro: columna, fila, longitud desde Madrid, latitud.</translation>
        </message>
        <message>
            <location filename="algoritmos/controlpoints.py" line="41" />
            <source>Control points in the target CRS</source>
            <translation>Puntos de control en el CRS de destino</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="58" />
            <source>Extent</source>
            <translation>Extensión</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="65" />
            <source>Graticule</source>
            <translation>Cuadrícula</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="74" />
            <source>The extent is empty.</source>
            <translation>La extensión está vacía.</translation>
        </message>
        <message>
            <location filename="algoritmos/base.py" line="92" />
            <source>The output cannot be written: {}</source>
            <translation>No se puede escribir la salida: {}</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="95" />
            <source>Nearest neighbour</source>
            <translation>Vecino más próximo</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="95" />
            <source>Bilinear</source>
            <translation>Bilineal</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="95" />
            <source>Cubic</source>
            <translation>Cúbico</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="96" />
            <source>Lanczos</source>
            <translation>Lanczos</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="115" />
            <source>The table of control points has something that is not a number.</source>
            <translation>La tabla de puntos de control tiene algo que no es un número.</translation>
        </message>
        <message>
            <location filename="algoritmos/controlpoints.py" line="41" />
            <source>Control points (*.points)</source>
            <translation>Puntos de control (*.points)</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="84" />
            <source>Too many lines: ask for a larger interval.</source>
            <translation>Demasiadas líneas: pida un intervalo mayor.</translation>
        </message>
        <message>
            <location filename="algoritmos/reprojectlayer.py" line="132" />
            <source>{} has failed.</source>
            <translation>{} ha fallado.</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="40" />
            <source>GDAL: {}</source>
            <translation>GDAL: {}</translation>
        </message>
        <message>
            <location filename="tuberias.py" line="344" />
            <location filename="algoritmos/reprojectlayer.py" line="54" />
            <source>no CRS</source>
            <translation>ningún CRS</translation>
        </message>
        <message>
            <location filename="algoritmos/reprojectlayer.py" line="70" />
            <source>The whole layer by one pipeline: {}</source>
            <translation>Toda la capa por una sola tubería: {}</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="87" />
            <source>Column</source>
            <translation>Columna</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="87" />
            <source>Row</source>
            <translation>Fila</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="137" />
            <source>At least {} control points are needed for a polynomial of degree {}; there are {}.</source>
            <translation>Hacen falta al menos {} puntos de control para un polinomio de grado {}; hay {}.</translation>
        </message>
        <message>
            <location filename="algoritmos/base.py" line="83" />
            <source>QGIS could not transform a point: {}</source>
            <translation>QGIS no ha podido transformar un punto: {}</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="158" />
            <source>Point {}: column {:g}, row {:g} ({:.7f}, {:.7f}): residual {:.3f} pixels</source>
            <translation>Punto {}: columna {:g}, fila {:g} ({:.7f}, {:.7f}): residuo {:.3f} píxeles</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="174" />
            <source>From EPSG:4903 to {}, the whole sheet by one pipeline: {}</source>
            <translation>De EPSG:4903 a {}, toda la hoja por una sola tubería: {}</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="192" />
            <source>From EPSG:4903 to {}, each of {} points of the sheet by its own operation.</source>
            <translation>De EPSG:4903 a {}, cada uno de {} puntos de la hoja con su propia operación.</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="206" />
            <source>GDAL could not write {}.</source>
            <translation>GDAL no ha podido escribir {}.</translation>
        </message>
        <message>
            <location filename="algoritmos/reprojectlayer.py" line="112" />
            <location filename="algoritmos/reprojectlayer.py" line="92" />
            <source>Feature {}: {}</source>
            <translation>Elemento {}: {}</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="41" />
            <source>the formula of Velorin's window (3.6 m on average and 7.2 m at most from EPSG's polynomials)</source>
            <translation>la fórmula de la ventana de Velorin (a 3,6 m de media y 7,2 m a lo sumo de los polinomios de EPSG)</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="26" />
            <source>north-east</source>
            <translation>nordeste</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="26" />
            <source>south-west</source>
            <translation>suroeste</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="43" />
            <source>EPSG's polynomial {} ({}), only inside its zone</source>
            <translation>el polinomio de EPSG {} ({}), solo dentro de su zona</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="73" />
            <source>QGIS does not take the pipeline to {}</source>
            <translation>QGIS no admite la tubería a {}</translation>
        </message>
        <message>
            <location filename="puntos.py" line="71" />
            <source>{} has no control points</source>
            <translation>{} no tiene puntos de control</translation>
        </message>
        <message>
            <location filename="puntos.py" line="34" />
            <source>cannot read {}: {}</source>
            <translation>no se puede leer {}: {}</translation>
        </message>
        <message>
            <location filename="puntos.py" line="36" />
            <source>{} is not UTF-8 text, as QGIS's Georeferencer writes its .points files</source>
            <translation>{} no es texto UTF-8, como escribe sus ficheros .points el georreferenciador de QGIS</translation>
        </message>
        <message>
            <location filename="puntos.py" line="44" />
            <source>{} is not a .points file of the Georeferencer: {}</source>
            <translation>{} no es un fichero .points del georreferenciador: {}</translation>
        </message>
        <message>
            <location filename="puntos.py" line="80" />
            <source>cannot write {}: {}</source>
            <translation>no se puede escribir {}: {}</translation>
        </message>
        <message>
            <location filename="puntos.py" line="55" />
            <source>{}, line {}: not a .points file of the Georeferencer (mapX,mapY,sourceX,sourceY,enable)</source>
            <translation>{}, línea {}: no es un fichero .points del georreferenciador (mapX,mapY,sourceX,sourceY,enable)</translation>
        </message>
        <message>
            <location filename="puntos.py" line="65" />
            <source>{}, line {}: not a control point of a .points file (mapX,mapY,sourceX,sourceY,enable)</source>
            <translation>{}, línea {}: no es un punto de control de un fichero .points (mapX,mapY,sourceX,sourceY,enable)</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="189" />
            <source>EPSG's official polynomial {} ({})</source>
            <translation>El polinomio oficial de EPSG {} ({})</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="98" />
            <source>with EPSG's polynomials a zone must be chosen: {}</source>
            <translation>con los polinomios de EPSG hay que elegir una zona: {}</translation>
        </message>
        <message>
            <location filename="tuberias.py" line="343" />
            <source>the points are in {}, neither in EPSG:4903 nor in EPSG:2062</source>
            <translation>los puntos están en {}, ni en EPSG:4903 ni en EPSG:2062</translation>
        </message>
        <message>
            <location filename="algoritmos/reprojectlayer.py" line="28" />
            <source>Takes a vector layer in Madrid coordinates (EPSG:4903: the longitude counted from the Madrid meridian, positive east, and the latitude, on the Madrid datum) to any CRS, in one step.

Each vertex goes as velorin-lote's rows take that point: by the formula of Velorin's window, or by the EPSG polynomial of its zone (1027 north-east, 1028 south-west; a point outside both is an error), to ED50; and to ETRS89 or WGS 84 by the operation of its own area, the IGN's grid (0.2 m) wherever it reaches. A layer that lies wholly in one zone and where the grid reaches goes through QGIS's own «Reproject layer» with that one pipeline; any other, feature by feature.

A layer in EPSG:2062, the Madrid datum's Lambert grid, goes first through PROJ's conversion to EPSG:4903, on the same datum. To a CRS velorin-lote does not have, from ED50 by the operation QGIS puts first.</source>
            <translation>Lleva una capa vectorial en coordenadas de Madrid (EPSG:4903: la longitud contada desde el meridiano de Madrid, positiva al este, y la latitud, en el datum de Madrid) a cualquier CRS, en un solo paso.

Cada vértice va como llevan ese punto las filas de velorin-lote: con la fórmula de la ventana de Velorin, o con el polinomio de EPSG de su zona (1027 al nordeste, 1028 al suroeste; un punto fuera de las dos es un error), hasta ED50; y a ETRS89 o WGS 84 con la operación de su propia área, la rejilla del IGN (0,2 m) dondequiera que llegue. Una capa que está toda en una zona y donde llega la rejilla va por «Reproyectar capa» de QGIS con esa única tubería; cualquier otra, elemento a elemento.

Una capa en EPSG:2062, la cuadrícula Lambert del datum de Madrid, pasa antes por la conversión de PROJ a EPSG:4903, en el mismo datum. A un CRS que velorin-lote no tiene, de ED50 con la operación que QGIS pone primera.</translation>
        </message>
        <message>
            <location filename="algoritmos/base.py" line="120" />
            <source>Longitude from Madrid and latitude, in degrees (EPSG:4903)</source>
            <translation>Longitud desde Madrid y latitud, en grados (EPSG:4903)</translation>
        </message>
        <message>
            <location filename="algoritmos/base.py" line="121" />
            <source>Metres of the Madrid datum's Lambert grid, easting and northing (EPSG:2062)</source>
            <translation>Metros de la cuadrícula Lambert del datum de Madrid, este y norte (EPSG:2062)</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="69" />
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
            <location filename="algoritmos/controlpoints.py" line="23" />
            <source>Takes a .points file of QGIS's Georeferencer whose map coordinates are longitudes from Madrid and latitudes (EPSG:4903), or metres of the Madrid datum's Lambert grid (EPSG:2062), and writes the same points, with the same pixels, in the target CRS, to georeference the sheet straight in ETRS89 / UTM.

Each point goes by its own, as velorin-lote's rows take it: the formula or the polynomial of its zone to ED50, and from there to ETRS89 or WGS 84 by the transformation of the point's area, the IGN's grid (0.2 m) where it reaches. A point outside EPSG's zones, with their polynomials, is an error.</source>
            <translation>Toma un fichero .points del georreferenciador de QGIS cuyas coordenadas de mapa son longitudes desde Madrid y latitudes (EPSG:4903), o metros de la cuadrícula Lambert del datum de Madrid (EPSG:2062), y escribe los mismos puntos, con sus mismos píxeles, en el CRS de destino, para georreferenciar la hoja directamente en ETRS89 / UTM.

Cada punto va por lo suyo, como las filas de velorin-lote: la fórmula o el polinomio de su zona hasta ED50, y de ahí a ETRS89 o WGS 84 por la transformación del área del punto, la rejilla del IGN (0,2 m) donde llega. Un punto fuera de las zonas de EPSG, con sus polinomios, es un error.</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="47" />
            <source>Draws the Madrid graticule over an extent: meridians every N minutes of longitude counted from Madrid and parallels every N minutes of latitude, as lines in the target CRS, each with the label an old sheet gives it («0° 20′ W», «40° 30′ N»). It serves to check a georeferenced sheet against its own graticule.

Or the kilometric grid of the Madrid datum's Lambert projection (EPSG:2062), every N kilometres, each line labelled in kilometres («600 km»).

Each vertex goes by its own, as the control points do; the lines have a vertex every tenth of the interval, to follow their curve in the target.</source>
            <translation>Dibuja la cuadrícula de Madrid sobre una extensión: meridianos cada N minutos de longitud contada desde Madrid y paralelos cada N minutos de latitud, como líneas en el CRS de destino, con la etiqueta que les pone una hoja antigua («0° 20′ O», «40° 30′ N»). Sirve para comprobar una hoja georreferenciada contra su propia cuadrícula.

O la cuadrícula kilométrica de la proyección Lambert del datum de Madrid (EPSG:2062), cada N kilómetros, cada línea con su etiqueta en kilómetros («600 km»).

Cada vértice va por lo suyo, como los puntos de control; las líneas llevan un vértice cada décima parte del intervalo, para seguir su curva en el destino.</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="129" />
            <source>{} km</source>
            <translation>{} km</translation>
        </message>
        <message>
            <location filename="algoritmos/reprojectlayer.py" line="41" />
            <source>Layer in EPSG:4903 or EPSG:2062</source>
            <translation>Capa en EPSG:4903 o EPSG:2062</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="91" />
            <source>The control points' coordinates</source>
            <translation>Las coordenadas de los puntos de control</translation>
        </message>
        <message>
            <location filename="algoritmos/controlpoints.py" line="34" />
            <source>Control points in EPSG:4903 or EPSG:2062</source>
            <translation>Puntos de control en EPSG:4903 o EPSG:2062</translation>
        </message>
        <message>
            <location filename="algoritmos/controlpoints.py" line="36" />
            <source>Their coordinates, where the file does not name its CRS</source>
            <translation>Sus coordenadas, donde el fichero no nombra su CRS</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="60" />
            <source>Grid</source>
            <translation>Cuadrícula</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="62" />
            <source>Interval, in minutes or kilometres</source>
            <translation>Intervalo, en minutos o kilómetros</translation>
        </message>
        <message>
            <location filename="algoritmos/reprojectlayer.py" line="68" />
            <source>To a CRS of the Madrid datum: QGIS's own conversion.</source>
            <translation>A un CRS del datum de Madrid: la conversión de QGIS.</translation>
        </message>
        <message>
            <location filename="algoritmos/base.py" line="107" />
            <source>The file's map coordinates are in {}, neither in EPSG:4903 nor in EPSG:2062.</source>
            <translation>Las coordenadas de mapa del fichero están en {}, ni en EPSG:4903 ni en EPSG:2062.</translation>
        </message>
        <message>
            <location filename="algoritmos/base.py" line="115" />
            <source>The file's map coordinates are in {}, and the control points' coordinates were given as {}.</source>
            <translation>Las coordenadas de mapa del fichero están en {}, y las de los puntos de control se han dado en {}.</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="60" />
            <source>The Madrid graticule, in minutes</source>
            <translation>La cuadrícula de Madrid, en minutos</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="61" />
            <source>The Lambert kilometric grid (EPSG:2062), in kilometres</source>
            <translation>La cuadrícula kilométrica Lambert (EPSG:2062), en kilómetros</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="123" />
            <source>{} lines one way and {} the other.</source>
            <translation>{} líneas en un sentido y {} en el otro.</translation>
        </message>
        <message>
            <location filename="algoritmos/reprojectlayer.py" line="53" />
            <source>The layer is in {}, neither in EPSG:4903 (Madrid 1870, longitudes from Madrid) nor in EPSG:2062 (its Lambert grid).</source>
            <translation>La capa está en {}, ni en EPSG:4903 (Madrid 1870, longitudes desde Madrid) ni en EPSG:2062 (su cuadrícula Lambert).</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="87" />
            <source>Longitude from Madrid, or easting</source>
            <translation>Longitud desde Madrid, o este</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="87" />
            <source>Latitude, or northing</source>
            <translation>Latitud, o norte</translation>
        </message>
    </context>
</TS>
