<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
    <context>
        <name>Velorin</name>
        <message>
            <location filename="proyecto.py" line="234" />
            <source>Use Velorin in this project</source>
            <translation>Usar Velorin en este proyecto</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="244" />
            <source>Method:</source>
            <translation>Método:</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="258" />
            <source>Through the datum:</source>
            <translation>Por el datum:</translation>
        </message>
        <message>
            <location filename="complemento.py" line="42" />
            <source>Use Velorin in this project…</source>
            <translation>Usar Velorin en este proyecto…</translation>
        </message>
        <message>
            <location filename="complemento.py" line="44" />
            <source>Remove Velorin from this project</source>
            <translation>Quitar Velorin de este proyecto</translation>
        </message>
        <message>
            <location filename="complemento.py" line="46" />
            <source>Madrid coordinates under the cursor</source>
            <translation>Coordenadas de Madrid bajo el cursor</translation>
        </message>
        <message>
            <location filename="complemento.py" line="50" />
            <source>Go to a Madrid coordinate…</source>
            <translation>Ir a una coordenada de Madrid…</translation>
        </message>
        <message>
            <location filename="complemento.py" line="118" />
            <source>The project has no CRS: choose one first.</source>
            <translation>El proyecto no tiene SRC: elija uno antes.</translation>
        </message>
        <message>
            <location filename="complemento.py" line="152" />
            <source>This project did not have Velorin's transformation.</source>
            <translation>Este proyecto no tenía la transformación de Velorin.</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="259" />
            <source>From EPSG:4903 (Madrid 1870, longitudes from Madrid) to the project's CRS ({}) and to each layer's.</source>
            <translation>De EPSG:4903 (Madrid 1870, longitudes desde Madrid) al SRC del proyecto ({}) y al de cada capa.</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="260" />
            <source>none</source>
            <translation>ninguno</translation>
        </message>
        <message>
            <location filename="complemento.py" line="146" />
            <source>Velorin's transformation, now to {} as well.</source>
            <translation>La transformación de Velorin, también a {}.</translation>
        </message>
        <message>
            <location filename="complemento.py" line="151" />
            <source>Velorin's transformation taken away ({} CRS): QGIS's own is back.</source>
            <translation>Quitada la transformación de Velorin ({} SRC): QGIS vuelve a la suya.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="73" />
            <source>accuracy unknown</source>
            <translation>precisión desconocida</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="74" />
            <source>{} m</source>
            <translation>{} m</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="101" />
            <source> and then </source>
            <translation> y luego </translation>
        </message>
        <message>
            <location filename="herramienta.py" line="186" />
            <location filename="herramienta.py" line="32" />
            <source>East of Madrid</source>
            <translation>Este de Madrid</translation>
        </message>
        <message>
            <location filename="herramienta.py" line="32" />
            <source>West of Madrid</source>
            <translation>Oeste de Madrid</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="108" />
            <location filename="herramienta.py" line="40" />
            <source>the project has no CRS</source>
            <translation>el proyecto no tiene SRC</translation>
        </message>
        <message>
            <location filename="herramienta.py" line="170" />
            <source>Go to a Madrid coordinate</source>
            <translation>Ir a una coordenada de Madrid</translation>
        </message>
        <message>
            <location filename="herramienta.py" line="185" />
            <source>Longitude</source>
            <translation>Longitud</translation>
        </message>
        <message>
            <location filename="herramienta.py" line="188" />
            <source>Latitude (North)</source>
            <translation>Latitud (Norte)</translation>
        </message>
        <message>
            <location filename="herramienta.py" line="172" />
            <source>Degrees</source>
            <translation>Grados</translation>
        </message>
        <message>
            <location filename="herramienta.py" line="172" />
            <source>Minutes</source>
            <translation>Minutos</translation>
        </message>
        <message>
            <location filename="herramienta.py" line="172" />
            <source>Seconds</source>
            <translation>Segundos</translation>
        </message>
        <message>
            <location filename="herramienta.py" line="172" />
            <source>Hundredths</source>
            <translation>Centésimas</translation>
        </message>
        <message>
            <location filename="herramienta.py" line="155" />
            <source>Copied: {}</source>
            <translation>Copiado: {}</translation>
        </message>
        <message>
            <location filename="algoritmos/reprojectlayer.py" line="28" />
            <source>Reproject a Madrid layer</source>
            <translation>Reproyectar una capa de Madrid</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="82" />
            <source>Georeference a scanned sheet</source>
            <translation>Georreferenciar una hoja escaneada</translation>
        </message>
        <message>
            <location filename="algoritmos/controlpoints.py" line="22" />
            <source>Take Madrid control points to another CRS</source>
            <translation>Llevar puntos de control de Madrid a otro SRC</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="53" />
            <source>Madrid graticule</source>
            <translation>Cuadrícula de Madrid</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="158" />
            <source>0° (Madrid)</source>
            <translation>0° (Madrid)</translation>
        </message>
        <message>
            <location filename="proveedor.py" line="27" />
            <source>Velorin: the Madrid meridian and datum</source>
            <translation>Velorin: el meridiano y el datum de Madrid</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="156" />
            <source>N</source>
            <translation>N</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="159" />
            <source>E</source>
            <translation>E</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="159" />
            <source>W</source>
            <translation>O</translation>
        </message>
        <message>
            <location filename="algoritmos/base.py" line="88" />
            <source>Method</source>
            <translation>Método</translation>
        </message>
        <message>
            <location filename="algoritmos/base.py" line="89" />
            <source>Target CRS</source>
            <translation>SRC de destino</translation>
        </message>
        <message>
            <location filename="algoritmos/reprojectlayer.py" line="34" />
            <source>Reprojected</source>
            <translation>Reproyectada</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="85" />
            <source>Scanned sheet</source>
            <translation>Hoja escaneada</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="87" />
            <source>Control points</source>
            <translation>Puntos de control</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="99" />
            <source>Resampling</source>
            <translation>Remuestreo</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="108" />
            <source>Georeferenced sheet</source>
            <translation>Hoja georreferenciada</translation>
        </message>
        <message>
            <location filename="algoritmos/controlpoints.py" line="30" />
            <source>Control points in the target CRS</source>
            <translation>Puntos de control en el SRC de destino</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="56" />
            <source>Extent</source>
            <translation>Extensión</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="66" />
            <source>Graticule</source>
            <translation>Cuadrícula</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="246" />
            <source>The output cannot be written: {}</source>
            <translation>No se puede escribir la salida: {}</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="99" />
            <source>Nearest neighbour</source>
            <translation>Vecino más próximo</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="99" />
            <source>Bilinear</source>
            <translation>Bilineal</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="99" />
            <source>Cubic</source>
            <translation>Cúbico</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="99" />
            <source>Lanczos</source>
            <translation>Lanczos</translation>
        </message>
        <message>
            <location filename="algoritmos/controlpoints.py" line="30" />
            <source>Control points (*.points)</source>
            <translation>Puntos de control (*.points)</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="91" />
            <source>Too many lines: ask for a larger interval.</source>
            <translation>Demasiadas líneas: pida un intervalo mayor.</translation>
        </message>
        <message>
            <location filename="algoritmos/reprojectlayer.py" line="151" />
            <source>{} has failed.</source>
            <translation>{} ha fallado.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="254" />
            <source>GDAL: {}</source>
            <translation>GDAL: {}</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="89" />
            <source>Column</source>
            <translation>Columna</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="89" />
            <source>Row</source>
            <translation>Fila</translation>
        </message>
        <message>
            <location filename="algoritmos/base.py" line="105" />
            <source>QGIS could not transform a point: {}</source>
            <translation>QGIS no ha podido transformar un punto: {}</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="86" />
            <source>north-east</source>
            <translation>nordeste</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="86" />
            <source>south-west</source>
            <translation>suroeste</translation>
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
            <location filename="mensajes.py" line="174" />
            <source>{}, line {}: not a control point of a .points file (mapX,mapY,sourceX,sourceY,enable)</source>
            <translation>{}, línea {}: no es un punto de control de un fichero .points (mapX,mapY,sourceX,sourceY,enable)</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="110" />
            <source>with EPSG's polynomials a zone must be chosen: {}</source>
            <translation>con los polinomios de EPSG hay que elegir una zona: {}</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="148" />
            <source>{} km</source>
            <translation>{} km</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="58" />
            <source>Grid</source>
            <translation>Cuadrícula</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="200" />
            <source>The CRS is not valid.</source>
            <translation>El SRC no es válido.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="219" />
            <source>Cancelled before anything was written: no output.</source>
            <translation>Cancelado antes de escribir nada: no hay salida.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="128" />
            <source>{}: the point {}, {}: {}</source>
            <translation>{}: el punto {}, {}: {}</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="136" />
            <source>Feature {}</source>
            <translation>Objeto {}</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="142" />
            <source>{}, line {}</source>
            <translation>{}, línea {}</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="146" />
            <source>Control point table, row {}</source>
            <translation>Tabla de puntos de control, fila {}</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="154" />
            <source>The line «{}»</source>
            <translation>La línea «{}»</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="160" />
            <source>Control point table, row {}: fill in all four cells (column, row, longitude or easting, latitude or northing), or none.</source>
            <translation>Tabla de puntos de control, fila {}: rellene sus cuatro celdas (columna, fila, longitud o este, latitud o norte), o ninguna.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="165" />
            <source>Control point table, row {}: «{}» is not a number.</source>
            <translation>Tabla de puntos de control, fila {}: «{}» no es un número.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="169" />
            <source>{}, line {}: {} fields where the file's header has {} (mapX,mapY,sourceX,sourceY,enable,dX,dY,residual): nothing is read from a shifted line.</source>
            <translation>{}, línea {}: {} campos donde la cabecera del fichero tiene {} (mapX,mapY,sourceX,sourceY,enable,dX,dY,residual): no se lee nada de una línea corrida.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="179" />
            <source>{}, line {}: {} is «{}», not a number.</source>
            <translation>{}, línea {}: {} es «{}», que no es un número.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="183" />
            <source>{}, line {}: enable is «{}», neither 1 nor 0.</source>
            <translation>{}, línea {}: enable es «{}», ni 1 ni 0.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="194" />
            <source>{}: disabled in the file, left out.</source>
            <translation>{}: desactivado en el fichero, se deja fuera.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="204" />
            <source>Velorin has no way to {}.</source>
            <translation>Velorin no tiene camino hasta {}.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="208" />
            <source>QGIS has no operation from {} to {}.</source>
            <translation>QGIS no tiene operación de {} a {}.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="223" />
            <source>Cancelled after {} of {} features: the output has been removed, nothing is left of it.</source>
            <translation>Cancelado tras {} de {} objetos: se ha quitado la salida, no queda nada de ella.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="238" />
            <source>Cancelled after {} of {} points: nothing was written.</source>
            <translation>Cancelado tras {} de {} puntos: no se ha escrito nada.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="242" />
            <source>Failed after {} of {} features ({}): the output has been removed.</source>
            <translation>Ha fallado tras {} de {} objetos ({}): se ha quitado la salida.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="250" />
            <source>The partial output {} could not be removed: {}</source>
            <translation>No se ha podido quitar la salida a medias {}: {}</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="108" />
            <source>it lies outside the zones of EPSG's polynomials (1027 and 1028: mainland Spain)</source>
            <translation>está fuera de las zonas de los polinomios de EPSG (1027 y 1028: la España peninsular)</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="109" />
            <source>it lies on the boundary of EPSG's zones, where both polynomials give it</source>
            <translation>está en el borde de las zonas de EPSG, donde lo dan los dos polinomios</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="110" />
            <source>it lies outside the areas of PROJ's transformations from ED50</source>
            <translation>está fuera del área de las transformaciones de PROJ desde ED50</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="111" />
            <source>it lies outside the areas of PROJ's transformations to ED50</source>
            <translation>está fuera del área de las transformaciones de PROJ hasta ED50</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="112" />
            <source>it lies outside the area of EPSG:2062 (mainland Spain)</source>
            <translation>está fuera del área de EPSG:2062 (la España peninsular)</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="113" />
            <source>it lies beyond the Madrid datum's reach (more than 60° from its meridian, or outside 0° to 90° N)</source>
            <translation>está fuera del alcance del datum de Madrid (a más de 60° de su meridiano, o fuera de 0° a 90° N)</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="115" />
            <source>it lies south of the equator, and the Madrid datum is Spain's</source>
            <translation>está al sur del ecuador, y el datum de Madrid es de España</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="116" />
            <source>PROJ cannot take it from the grid back to degrees</source>
            <translation>PROJ no puede llevarlo de la cuadrícula a grados</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="130" />
            <source>(the other way round, {}, {}, it would be inside: are its two numbers swapped?)</source>
            <translation>(al revés, {}, {}, estaría dentro: ¿están cambiados sus dos números?)</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="238" />
            <location filename="algoritmos/base.py" line="36" />
            <source>Datum shift formula</source>
            <translation>Fórmula de cambio de datum</translation>
        </message>
        <message>
            <location filename="algoritmos/base.py" line="36" />
            <source>EPSG's polynomials, by zone</source>
            <translation>Polinomios de EPSG, por zona</translation>
        </message>
        <message>
            <location filename="algoritmos/base.py" line="221" />
            <source>Madrid degrees (EPSG:4903)</source>
            <translation>Grados de Madrid (EPSG:4903)</translation>
        </message>
        <message>
            <location filename="algoritmos/base.py" line="221" />
            <source>Lambert metres (EPSG:2062)</source>
            <translation>Metros Lambert (EPSG:2062)</translation>
        </message>
        <message>
            <location filename="algoritmos/base.py" line="78" />
            <source>No target CRS: the project has none. Choose a target CRS, or give the project one (Project ▸ Properties ▸ CRS).</source>
            <translation>No hay SRC de destino: el proyecto no tiene SRC. Elija un SRC de destino, o dé uno al proyecto (Proyecto ▸ Propiedades ▸ SRC).</translation>
        </message>
        <message>
            <location filename="algoritmos/base.py" line="82" />
            <source>The target is EPSG:4903 itself, where the points already are: choose another target CRS.</source>
            <translation>El destino es el propio EPSG:4903, donde ya están los puntos: elija otro SRC de destino.</translation>
        </message>
        <message>
            <location filename="algoritmos/base.py" line="207" />
            <source>The file's map coordinates are in {}, not in Madrid coordinates (EPSG:4903 or EPSG:2062): QGIS's own Georeferencer takes them as they are.</source>
            <translation>Las coordenadas de mapa del fichero están en {}, no en coordenadas de Madrid (EPSG:4903 o EPSG:2062): el propio georreferenciador de QGIS las toma como están.</translation>
        </message>
        <message>
            <location filename="algoritmos/base.py" line="216" />
            <source>The file's map coordinates are in {}, and the points' coordinates were given as {}: choose {} for them (Advanced Parameters).</source>
            <translation>Las coordenadas de mapa del fichero están en {}, y las de los puntos se dieron como {}: elija {} para ellas (en «Advanced Parameters», como lo muestra QGIS).</translation>
        </message>
        <message>
            <location filename="algoritmos/controlpoints.py" line="25" />
            <source>Control points (.points)</source>
            <translation>Puntos de control (.points)</translation>
        </message>
        <message>
            <location filename="algoritmos/controlpoints.py" line="26" />
            <source>Coordinates, if the file names no CRS</source>
            <translation>Coordenadas, si el fichero no da su SRC</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="93" />
            <source>Coordinates of the points</source>
            <translation>Coordenadas de los puntos</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="101" />
            <source>Polynomial degree</source>
            <translation>Grado del polinomio</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="92" />
            <source>Or a Georeferencer .points file</source>
            <translation>O un fichero .points del georreferenciador</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="89" />
            <source>Lon. or X</source>
            <translation>Lon. o X</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="89" />
            <source>Lat. or Y</source>
            <translation>Lat. o Y</translation>
        </message>
        <message>
            <location filename="algoritmos/georeferencesheet.py" line="142" />
            <source>At least {} control points are needed for a polynomial of degree {}, and there are {}: add points, or choose a lower degree.</source>
            <translation>Hacen falta al menos {} puntos de control para un polinomio de grado {}, y hay {}: añada puntos, o elija un grado menor.</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="60" />
            <source>Interval, in minutes or km</source>
            <translation>Intervalo, en minutos o km</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="81" />
            <source>The extent is empty: choose one, or draw it on the map.</source>
            <translation>La extensión está vacía: elija una, o dibújela en el mapa.</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="58" />
            <source>Madrid graticule, in minutes</source>
            <translation>Cuadrícula de Madrid, en minutos</translation>
        </message>
        <message>
            <location filename="algoritmos/graticule.py" line="58" />
            <source>Lambert grid (EPSG:2062), in km</source>
            <translation>Cuadrícula Lambert (EPSG:2062), en km</translation>
        </message>
        <message>
            <location filename="algoritmos/reprojectlayer.py" line="31" />
            <source>Input layer (EPSG:4903 or EPSG:2062)</source>
            <translation>Capa de entrada (EPSG:4903 o EPSG:2062)</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="61" />
            <source>Madrid coordinates are longitudes counted from the Madrid meridian, positive east, and latitudes, in degrees, on the Madrid datum: EPSG:4903, «Madrid 1870 (Madrid)», as old Spanish sheets are labelled. EPSG:2062 is the same datum's Lambert grid, in metres.</source>
            <translation>Las coordenadas de Madrid son longitudes contadas desde el meridiano de Madrid, positivas al este, y latitudes, en grados, en el datum de Madrid: EPSG:4903, «Madrid 1870 (Madrid)», como las rotulan las hojas antiguas de España. EPSG:2062 es la cuadrícula Lambert del mismo datum, en metros.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="87" />
            <source>In: a layer in EPSG:4903. Out: the same layer in ETRS89 / UTM zone 30N, on today's maps.</source>
            <translation>Entra: una capa en EPSG:4903. Sale: la misma capa en ETRS89 / UTM huso 30N, sobre los mapas de hoy.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="119" />
            <source>In: a scan and its control points in Madrid coordinates. Out: the sheet in ETRS89 / UTM zone 30N, over today's layers.</source>
            <translation>Entra: una hoja escaneada y sus puntos de control en coordenadas de Madrid. Sale: la hoja en ETRS89 / UTM huso 30N, sobre las capas de hoy.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="148" />
            <source>In: control points in Madrid coordinates. Out: the same points in ETRS89 / UTM zone 30N.</source>
            <translation>Entran: puntos de control en coordenadas de Madrid. Salen: los mismos puntos en ETRS89 / UTM huso 30N.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="169" />
            <source>In: an extent. Out: the Madrid graticule, labelled, over a sheet in ETRS89 / UTM zone 30N.</source>
            <translation>Entra: una extensión. Sale: la cuadrícula de Madrid, rotulada, sobre una hoja en ETRS89 / UTM huso 30N.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="54" />
            <source>From ED50 on to ETRS89 or WGS 84, each point goes through the IGN's grid wherever it reaches (mainland Spain and the Balearic Islands: {} to ETRS89, {} to WGS 84), and elsewhere through the operation of its own area ({}). To any other CRS, from there as QGIS itself goes.</source>
            <translation>De ED50 a ETRS89 o WGS 84, cada punto pasa por la rejilla del IGN dondequiera que llega (la Península y las Baleares: {} a ETRS89, {} a WGS 84), y en otra parte por la operación de su propia área ({}). A cualquier otro SRC, de ahí como va el propio QGIS.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="67" />
            <source>The datum shift formula, or EPSG's polynomial of each point's zone.</source>
            <translation>La fórmula de cambio de datum, o el polinomio de EPSG de la zona de cada punto.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="68" />
            <source>Any CRS: the project's, unless another is chosen.</source>
            <translation>Cualquier SRC: el del proyecto, si no se elige otro.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="75" />
            <source>Reprojects a layer in Madrid coordinates to any CRS, in one step.</source>
            <translation>Reproyecta una capa en coordenadas de Madrid a cualquier SRC, en un solo paso.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="76" />
            <source>In: a vector layer in EPSG:4903 (longitudes from the Madrid meridian) or EPSG:2062 (the Madrid datum's Lambert grid). Out: the same features and attributes in the target CRS.</source>
            <translation>Entra: una capa vectorial en EPSG:4903 (longitudes desde el meridiano de Madrid) o EPSG:2062 (la cuadrícula Lambert del datum de Madrid). Sale: los mismos objetos y atributos en el SRC de destino.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="81" />
            <source>A vector layer of any geometry in EPSG:4903 or EPSG:2062. A layer whose longitudes are from Madrid but whose CRS says another, as a CSV file is often loaded in EPSG:4326, is refused: set its CRS to EPSG:4903 first (Layer Properties ▸ Source ▸ Assigned Coordinate Reference System).</source>
            <translation>Una capa vectorial de cualquier geometría en EPSG:4903 o EPSG:2062. Una capa cuyas longitudes son desde Madrid pero cuyo SRC dice otro, como se suele cargar un CSV en EPSG:4326, se rechaza: ponga antes su SRC a EPSG:4903 (Propiedades de la capa ▸ Fuente ▸ Sistema de Referencia de Coordenadas (SRC) asignado).</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="85" />
            <source>A new layer in the target CRS, with the same features and attributes: by default a temporary layer, added to the project.</source>
            <translation>Una capa nueva en el SRC de destino, con los mismos objetos y atributos: de forma predeterminada, una capa temporal, añadida al proyecto.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="96" />
            <source>Georeferences a scanned sheet whose graticule counts longitudes from Madrid, straight into any CRS, with a single resampling.</source>
            <translation>Georreferencia una hoja escaneada cuya cuadrícula cuenta las longitudes desde Madrid, directamente en cualquier SRC, con un solo remuestreo.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="98" />
            <source>In: the scan and at least three control points, each a pixel and its Madrid coordinates, typed in the table or from a Georeferencer .points file. Out: a GeoTIFF in the target CRS, transparent outside the sheet.</source>
            <translation>Entran: la hoja escaneada y al menos tres puntos de control, cada uno un píxel y sus coordenadas de Madrid, escritos en la tabla o de un fichero .points del georreferenciador. Sale: un GeoTIFF en el SRC de destino, transparente fuera de la hoja.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="105" />
            <source>The scan, any raster GDAL reads, and its control points. Each is a pixel, its column and row counted from the top left corner, and its longitude from Madrid (negative west) and latitude, in decimal degrees: the corners of the neatline and crossings of the graticule make good ones. On a sheet with the Lambert grid of EPSG:2062, its crossings' easting and northing, in metres.</source>
            <translation>La hoja escaneada, cualquier ráster que lea GDAL, y sus puntos de control. Cada uno es un píxel, su columna y su fila contadas desde la esquina superior izquierda, y su longitud desde Madrid (negativa al oeste) y su latitud, en grados decimales: las esquinas del marco y los cruces de la cuadrícula son buenos puntos. En una hoja con la cuadrícula Lambert de EPSG:2062, las coordenadas X e Y de sus cruces, en metros.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="114" />
            <source>A GeoTIFF in the target CRS, as QGIS's Georeferencer writes one: with an alpha band, so that it is transparent outside the sheet and the layers beneath it show; tiled, compressed and with overviews, so that a large sheet opens and pans fast.</source>
            <translation>Un GeoTIFF en el SRC de destino, como lo escribe el georreferenciador de QGIS: con una banda alfa, para que fuera de la hoja sea transparente y se vean las capas de debajo; en teselas, comprimido y con pirámides, para que una hoja grande se abra y se desplace deprisa.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="117" />
            <source>The sheet is only as good as its fit to its control points: the residual of each, in pixels, goes to the log.</source>
            <translation>La hoja no es mejor que su ajuste a los puntos de control: el residuo de cada uno, en píxeles, va al registro.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="136" />
            <source>Takes the control points of a Georeferencer .points file from Madrid coordinates to another CRS, so that the Georeferencer can work straight in ETRS89 / UTM.</source>
            <translation>Lleva los puntos de control de un fichero .points del georreferenciador de coordenadas de Madrid a otro SRC, para que el georreferenciador trabaje directamente en ETRS89 / UTM.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="138" />
            <source>In: a .points file whose map coordinates are Madrid degrees (EPSG:4903) or Lambert metres (EPSG:2062). Out: the same points, with the same pixels, in the target CRS.</source>
            <translation>Entra: un fichero .points cuyas coordenadas de mapa son grados de Madrid (EPSG:4903) o metros Lambert (EPSG:2062). Salen: los mismos puntos, con los mismos píxeles, en el SRC de destino.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="143" />
            <source>A .points file saved by QGIS's Georeferencer, its map coordinates in EPSG:4903 or in EPSG:2062. A file that names its CRS is read in it; for one that names none, say which.</source>
            <translation>Un fichero .points guardado por el georreferenciador de QGIS, sus coordenadas de mapa en EPSG:4903 o en EPSG:2062. Un fichero que nombra su SRC se lee en él; para uno que no nombra ninguno, diga cuál.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="145" />
            <source>A .points file with the same points, pixels and switches, their map coordinates in the target CRS, which it names. In the Georeferencer, load it with File ▸ Load GCP Points, and choose the same CRS as its target.</source>
            <translation>Un fichero .points con los mismos puntos, píxeles y activaciones, sus coordenadas de mapa en el SRC de destino, que nombra. En el georreferenciador, cárguelo con Archivo ▸ Cargar puntos PCT, y elija ese mismo SRC como destino.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="157" />
            <source>Draws the Madrid graticule over an extent, as lines in any CRS labelled as an old sheet labels its edges («0° 20′ W», «40° 30′ N»), to check a georeferenced sheet against its own graticule. Or the Lambert kilometric grid of EPSG:2062.</source>
            <translation>Dibuja la cuadrícula de Madrid sobre una extensión, como líneas en cualquier SRC rotuladas como rotula sus bordes una hoja antigua («0° 20′ O», «40° 30′ N»), para comprobar una hoja georreferenciada contra su propia cuadrícula. O la cuadrícula kilométrica Lambert de EPSG:2062.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="160" />
            <source>In: an extent and an interval in minutes (or kilometres). Out: a line layer, drawn with its labels when it is loaded.</source>
            <translation>Entran: una extensión y un intervalo en minutos (o kilómetros). Sale: una capa de líneas, que se dibuja con sus rótulos al cargarse.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="163" />
            <source>An extent, in any CRS, and an interval: minutes of longitude and of latitude for the graticule, kilometres for the Lambert grid.</source>
            <translation>Una extensión, en cualquier SRC, y un intervalo: minutos de longitud y de latitud para la cuadrícula de Madrid, kilómetros para la cuadrícula Lambert.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="165" />
            <source>A line layer in the target CRS: a meridian or a parallel a line (for the Lambert grid, a line of equal easting or northing), with a vertex every tenth of the interval, to follow its curve. Its fields are kind (meridian or parallel; x or y), degrees (or metres) and label; loaded, it comes drawn in thin lines with its labels along them.</source>
            <translation>Una capa de líneas en el SRC de destino: un meridiano o un paralelo cada línea (en la cuadrícula Lambert, una línea de igual X o Y), con un vértice cada décima del intervalo, para seguir su curva. Sus campos son kind (meridian o parallel; x o y), degrees (o metres) y label; al cargarse, se dibuja en líneas finas con sus rótulos a lo largo.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="33" />
            <source> and </source>
            <translation> y </translation>
        </message>
        <message>
            <location filename="ayuda.py" line="252" />
            <source>What goes in</source>
            <translation>Qué entra</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="253" />
            <source>What comes out</source>
            <translation>Qué sale</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="254" />
            <source>How accurate</source>
            <translation>Con qué exactitud</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="255" />
            <source>Parameters</source>
            <translation>Parámetros</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="185" />
            <location filename="ayuda.py" line="140" />
            <location filename="ayuda.py" line="78" />
            <source>Each point goes to ED50 by the datum shift formula or by EPSG's polynomial of its zone, then through the IGN's grid ({}) wherever it reaches.</source>
            <translation>Cada punto va a ED50 por la fórmula de cambio de datum o por el polinomio de EPSG de su zona, y después por la rejilla del IGN ({}) dondequiera que llega.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="89" />
            <source>Where the reprojected layer goes.</source>
            <translation>Dónde va la capa reproyectada.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="101" />
            <source>Each point goes to ED50 by the datum shift formula or by EPSG's polynomial of its zone, then through the IGN's grid ({}) wherever it reaches. The residual of each control point goes to the log.</source>
            <translation>Cada punto va a ED50 por la fórmula de cambio de datum o por el polinomio de EPSG de su zona, y después por la rejilla del IGN ({}) dondequiera que llega. El residuo de cada punto de control va al registro.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="110" />
            <source>Type them in the table, a row a point, or take them from a .points file saved by QGIS's Georeferencer whose map coordinates are Madrid's, or both. A polynomial of degree 1 needs {} points, of degree 2 {}, of degree 3 {}.</source>
            <translation>Escríbalos en la tabla, una fila por punto, o tómelos de un fichero .points guardado por el georreferenciador de QGIS cuyas coordenadas de mapa sean de Madrid, o las dos cosas. Un polinomio de grado 1 necesita {} puntos, de grado 2 {}, de grado 3 {}.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="128" />
            <source>How the pixels are resampled, once.</source>
            <translation>Cómo se remuestrean los píxeles, una sola vez.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="129" />
            <source>The degree of the polynomial fitted to the control points: 1 for a flat, clean scan.</source>
            <translation>El grado del polinomio que se ajusta a los puntos de control: 1 para un escaneo plano y limpio.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="130" />
            <source>The GeoTIFF to write.</source>
            <translation>El GeoTIFF que se escribe.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="151" />
            <source>The .points file to write.</source>
            <translation>El fichero .points que se escribe.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="173" />
            <source>Where the line layer goes.</source>
            <translation>Dónde va la capa de líneas.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="88" />
            <source>The layer, in EPSG:4903 or EPSG:2062.</source>
            <translation>La capa, en EPSG:4903 o EPSG:2062.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="121" />
            <source>The scan.</source>
            <translation>La hoja escaneada.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="122" />
            <source>A row per point: column, row, and its longitude and latitude (or easting and northing).</source>
            <translation>Una fila por punto: columna, fila, y su longitud y latitud (o su X e Y).</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="124" />
            <source>A .points file of QGIS's Georeferencer, its points in Madrid coordinates.</source>
            <translation>Un fichero .points del georreferenciador de QGIS, sus puntos en coordenadas de Madrid.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="126" />
            <source>Madrid degrees (EPSG:4903), or the Lambert grid's metres (EPSG:2062).</source>
            <translation>Grados de Madrid (EPSG:4903), o los metros de la cuadrícula Lambert (EPSG:2062).</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="149" />
            <source>The .points file.</source>
            <translation>El fichero .points.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="150" />
            <source>What its map coordinates are, if the file does not say.</source>
            <translation>Qué son sus coordenadas de mapa, si el fichero no lo dice.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="170" />
            <source>Where to draw it: the canvas's extent, a layer's, or drawn on the map.</source>
            <translation>Dónde dibujarla: la extensión del mapa, la de una capa, o una dibujada en el mapa.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="171" />
            <source>The Madrid graticule, in minutes, or the Lambert kilometric grid.</source>
            <translation>La cuadrícula de Madrid, en minutos, o la cuadrícula kilométrica Lambert.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="172" />
            <source>Between lines: minutes, or kilometres.</source>
            <translation>Entre líneas: minutos, o kilómetros.</translation>
        </message>
        <message>
            <location filename="complemento.py" line="108" />
            <source>Details…</source>
            <translation>Detalles…</translation>
        </message>
        <message>
            <location filename="complemento.py" line="133" />
            <source>No CRS of this project can be reached from EPSG:4903: QGIS's own transformation stays.</source>
            <translation>A ningún SRC de este proyecto se llega desde EPSG:4903: queda la transformación del propio QGIS.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="261" />
            <source>Layer Properties ▸ Source ▸ Assigned Coordinate Reference System (CRS)</source>
            <translation>Propiedades de la capa ▸ Fuente ▸ Sistema de Referencia de Coordenadas (SRC) asignado</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="81" />
            <source>{} to {} m</source>
            <translation>de {} a {} m</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="150" />
            <source>The sheet's point at column {}, row {}</source>
            <translation>El punto de la hoja en la columna {}, fila {}</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="274" />
            <source>The layer is in {}, not in Madrid coordinates (EPSG:4903 or EPSG:2062): QGIS's own Reproject layer takes it to another CRS.</source>
            <translation>La capa está en {}, no en coordenadas de Madrid (EPSG:4903 o EPSG:2062): la propia herramienta Reproyectar capa de QGIS la lleva a otro SRC.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="269" />
            <source>The layer has no CRS. If its coordinates are longitudes from Madrid and latitudes, set its CRS to EPSG:4903 ({}) and run this again.</source>
            <translation>La capa no tiene SRC. Si sus coordenadas son longitudes desde Madrid y latitudes, ponga su SRC a EPSG:4903 ({}) y vuelva a ejecutar esto.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="272" />
            <source>The layer is in {}, not in Madrid coordinates. If its longitudes are counted from Madrid, set the layer's CRS to EPSG:4903 ({}) and run this again.</source>
            <translation>La capa está en {}, no en coordenadas de Madrid. Si sus longitudes se cuentan desde Madrid, ponga el SRC de la capa a EPSG:4903 ({}) y vuelva a ejecutar esto.</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="53" />
            <source>only inside its zone</source>
            <translation>solo dentro de su zona</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="285" />
            <source>the datum shift formula</source>
            <translation>la fórmula de cambio de datum</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="216" />
            <source>The project has no CRS.</source>
            <translation>El proyecto no tiene SRC.</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="241" />
            <location filename="mensajes.py" line="287" />
            <source>EPSG's polynomial {} ({})</source>
            <translation>el polinomio de EPSG {} ({})</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="204" />
            <source>The project keeps one transformation for every point, through EPSG's Helmert step, so that it opens the same on any machine, with Velorin or without it. Velorin's algorithms, the cursor and Go to take each point through the operation of its own area instead, the IGN's grid where it reaches: up to {} from what the map draws on the mainland, {} in the north-west and {} in the Balearic Islands.</source>
            <translation>El proyecto guarda una sola transformación para todos los puntos, con el paso de Helmert de EPSG, para que se abra igual en cualquier máquina, con Velorin o sin él. Los algoritmos de Velorin, el cursor e Ir a llevan en cambio cada punto por la operación de su propia área, la rejilla del IGN donde llega: hasta {} de lo que dibuja el mapa en la Península, {} en el noroeste y {} en las Baleares.</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="224" />
            <source>The project's CRS, {}, is on none of {}: choose the datum Velorin goes through before QGIS takes it on.</source>
            <translation>El SRC del proyecto, {}, no está en ninguno de {}: elija el datum por el que pasa Velorin antes de que QGIS lo lleve hasta él.</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="51" />
            <source>{} on average and {} at most from EPSG's polynomials</source>
            <translation>a {} de media y {} a lo sumo de los polinomios de EPSG</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="192" />
            <source>From EPSG:4903, and from EPSG:2062, by {} ({}):</source>
            <translation>De EPSG:4903, y de EPSG:2062, con {} ({}):</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="219" />
            <source>The project's CRS, {}, is on the Madrid datum itself: no datum is crossed.</source>
            <translation>El SRC del proyecto, {}, está en el propio datum de Madrid: no se cambia de datum.</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="223" />
            <source>The project's CRS, {}, is on {}: Velorin reaches it through that datum.</source>
            <translation>El SRC del proyecto, {}, está en {}: Velorin llega a él por ese datum.</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="182" />
            <source>{} and 1 more CRS</source>
            <translation>{} y 1 SRC más</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="184" />
            <source>{} and {} more CRSs</source>
            <translation>{} y {} SRC más</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="187" />
            <location filename="proyecto.py" line="186" />
            <source>EPSG:4903 to {} by {}, then {}.</source>
            <translation>De EPSG:4903 a {} con {}, y después {}.</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="190" />
            <location filename="proyecto.py" line="188" />
            <source>EPSG:4903 to {} by {}.</source>
            <translation>De EPSG:4903 a {} con {}.</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="189" />
            <source>EPSG:4903 to {} by {} ({}).</source>
            <translation>De EPSG:4903 a {} con {} ({}).</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="83" />
            <source>QGIS does not take Velorin's transformation to {}</source>
            <translation>QGIS no acepta la transformación de Velorin a {}</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="194" />
            <source>{}: from ED50 through {}</source>
            <translation>{}: de ED50 con {}</translation>
        </message>
        <message>
            <location filename="proyecto.py" line="194" />
            <source>{}: ED50 itself</source>
            <translation>{}: el propio ED50</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="47" />
            <source>Two methods take Madrid coordinates to ED50 (EPSG:4230): the datum shift formula, one for the whole of Spain, or EPSG's polynomials {}, each point by the zone it lies in; a point outside both zones is refused. The formula lies {} on average and {} at most from the polynomials.</source>
            <translation>Dos métodos llevan las coordenadas de Madrid a ED50 (EPSG:4230): la fórmula de cambio de datum, una para toda España, o los polinomios de EPSG {}, cada punto por la zona en que cae; un punto fuera de las dos zonas se rechaza. La fórmula queda a {} de media y a {} a lo sumo de los polinomios.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="293" />
            <source>The whole layer by PROJ's conversion, on the Madrid datum itself.</source>
            <translation>Toda la capa por la conversión de PROJ, en el propio datum de Madrid.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="310" />
            <source>Feature by feature, each point by the operation of its own area.</source>
            <translation>Objeto a objeto, cada punto por la operación de su propia área.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="292" />
            <source>The whole sheet by PROJ's conversion, on the Madrid datum itself.</source>
            <translation>Toda la hoja por la conversión de PROJ, en el propio datum de Madrid.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="189" />
            <source>{}: residual {} pixels (column {}, row {})</source>
            <translation>{}: residuo {} píxeles (columna {}, fila {})</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="228" />
            <source>Cancelled after {} % of the features: the output has been removed, nothing is left of it.</source>
            <translation>Cancelado tras el {} % de los objetos: la salida se ha quitado, no queda nada de ella.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="233" />
            <source>Cancelled after {} % of the sheet: the output has been removed, nothing is left of it.</source>
            <translation>Cancelado tras el {} % de la hoja: la salida se ha quitado, no queda nada de ella.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="306" />
            <source>The whole layer by {}, to ED50.</source>
            <translation>Toda la capa con {}, a ED50.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="314" />
            <source>Each of {} points of the sheet by the operation of its own area.</source>
            <translation>Cada uno de {} puntos de la hoja por la operación de su propia área.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="321" />
            <source>{}: {}, {} → {}, {}</source>
            <translation>{}: {}, {} → {}, {}</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="327" />
            <source>{} meridians and {} parallels.</source>
            <translation>{} meridianos y {} paralelos.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="332" />
            <source>Overviews: {}.</source>
            <translation>Pirámides: {}.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="303" />
            <source>The whole sheet by {}, to ED50.</source>
            <translation>Toda la hoja con {}, a ED50.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="305" />
            <source>The whole layer by {}, then {}.</source>
            <translation>Toda la capa con {}, y después {}.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="326" />
            <source>{} lines of equal easting and {} of equal northing.</source>
            <translation>{} líneas de igual X y {} de igual Y.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="302" />
            <source>The whole sheet by {}, then {}.</source>
            <translation>Toda la hoja con {}, y después {}.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="212" />
            <source>QGIS cannot apply Velorin's transformation: is the IGN's grid missing from the plugin's folder (datos/es_ign_SPED2ETV2.tif)? Install the plugin again.</source>
            <translation>QGIS no puede aplicar la transformación de Velorin: ¿falta la rejilla del IGN en la carpeta del complemento (datos/es_ign_SPED2ETV2.tif)? Vuelva a instalar el complemento.</translation>
        </message>
        <message>
            <location filename="algoritmos/perimeters.py" line="51" />
            <source>Perimeters on the Madrid meridian</source>
            <translation>Perímetros en el meridiano de Madrid</translation>
        </message>
        <message>
            <location filename="algoritmos/perimeters.py" line="55" />
            <source>Vertices or perimeters</source>
            <translation>Vértices o perímetros</translation>
        </message>
        <message>
            <location filename="algoritmos/perimeters.py" line="57" />
            <source>Perimeter field</source>
            <translation>Campo del perímetro</translation>
        </message>
        <message>
            <location filename="algoritmos/perimeters.py" line="60" />
            <source>Order field (vertices)</source>
            <translation>Campo del orden (vértices)</translation>
        </message>
        <message>
            <location filename="algoritmos/perimeters.py" line="64" />
            <source>Tolerance (m)</source>
            <translation>Tolerancia (m)</translation>
        </message>
        <message>
            <location filename="algoritmos/perimeters.py" line="69" />
            <source>Perimeters</source>
            <translation>Perímetros</translation>
        </message>
        <message>
            <location filename="algoritmos/perimeters.py" line="71" />
            <source>Cuadrículas mineras (ETRS89)</source>
            <translation>Cuadrículas mineras (ETRS89)</translation>
        </message>
        <message>
            <location filename="algoritmos/perimeters.py" line="73" />
            <source>Perimeters written</source>
            <translation>Perímetros escritos</translation>
        </message>
        <message>
            <location filename="algoritmos/perimeters.py" line="74" />
            <source>Perimeters refused</source>
            <translation>Perímetros rechazados</translation>
        </message>
        <message>
            <location filename="algoritmos/perimeters.py" line="92" />
            <source>no CRS</source>
            <translation>ningún SRC</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="439" />
            <source>The layer has no perimeter: no vertex or polygon with a geometry.</source>
            <translation>La capa no tiene ningún perímetro: ningún vértice ni polígono con geometría.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="375" />
            <source>Give the two ends of each edge the same longitude (a meridian) or the same latitude (a parallel), to the last digit.</source>
            <translation>Dé a los dos extremos de cada lado la misma longitud (un meridiano) o la misma latitud (un paralelo), hasta la última cifra.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="344" />
            <source>vertex {} (feature {})</source>
            <translation>vértice {} (objeto {})</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="350" />
            <source>vertex {} of feature {}</source>
            <translation>vértice {} del objeto {}</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="354" />
            <source>{} repeats {}: leave one of them out.</source>
            <translation>el {} repite el {}: quite uno de los dos.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="358" />
            <source>it has {} distinct vertices, and a perimeter needs three at least.</source>
            <translation>tiene {} vértices distintos, y un perímetro necesita tres al menos.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="370" />
            <source>the edge from {} to {} is neither a Madrid meridian nor a parallel: its longitude changes {}, and its latitude {}</source>
            <translation>la arista del {} al {} no es un arco de meridiano ni de paralelo de Madrid: cambian la longitud, {}, y la latitud, {}</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="384" />
            <source>the edges from {} to {} and from {} to {} cross or touch: check the vertices' order.</source>
            <translation>las aristas del {} al {} y del {} al {} se cortan o se tocan: revise el orden de los vértices.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="388" />
            <source>{}: {}</source>
            <translation>{}: {}</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="397" />
            <source>on the edge from {} to {}, {}: {}</source>
            <translation>en la arista del {} al {}, {}: {}</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="401" />
            <source>the edge from {} to {} would need more than {} points for that tolerance: choose a larger tolerance.</source>
            <translation>la arista del {} al {} necesitaría más de {} puntos para esa tolerancia: elija una tolerancia mayor.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="406" />
            <source>on the edge from {} to {}, a point cannot be projected into {}: choose the perimeter's own UTM zone.</source>
            <translation>en la arista del {} al {}, un punto no se puede proyectar en {}: elija el huso UTM del perímetro.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="411" />
            <source>on the edge from {} to {}, a point lies more than {} km from the central meridian of {}, where the tolerance cannot be kept: choose the perimeter's own UTM zone.</source>
            <translation>en la arista del {} al {}, un punto queda a más de {} km del meridiano central de {}, donde la tolerancia no se puede asegurar: elija el huso UTM del perímetro.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="417" />
            <source>Perimeter «{}» refused: {}</source>
            <translation>Perímetro «{}» rechazado: {}</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="421" />
            <source>Perimeter «{}»: {} points, {} ha.</source>
            <translation>Perímetro «{}»: {} puntos, {} ha.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="425" />
            <source>Perimeter «{}»: {} whole cells and {} partial.</source>
            <translation>Perímetro «{}»: {} cuadrículas enteras y {} partidas.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="431" />
            <source>{} perimeters written.</source>
            <translation>{} perímetros escritos.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="435" />
            <source>None of the {} perimeters could be traced (see above why): no output.</source>
            <translation>No se ha podido trazar ninguno de los {} perímetros (arriba se dice por qué): no hay salida.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="443" />
            <source>Perimeters go to {}, not to {}: choose one of those as the target CRS (QGIS can reproject the result afterwards).</source>
            <translation>Los perímetros van a {}, no a {}: elija uno de ellos como SRC de destino (QGIS puede reproyectar el resultado después).</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="448" />
            <source>The cuadrículas mineras are ETRS89's ({}): choose a target CRS on ETRS89 (EPSG:4258 or EPSG:25829 to 25831), or leave the cells out, to go to {}.</source>
            <translation>Las cuadrículas mineras son las de ETRS89 ({}): elija un SRC de destino en ETRS89 (EPSG:4258 o EPSG:25829 a 25831), o prescinda de las cuadrículas, para ir a {}.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="453" />
            <source>The layer is in {}: perimeters are read from a layer in EPSG:4903 (Madrid longitudes and latitudes) or EPSG:2062 (its Lambert grid). If its coordinates are Madrid longitudes, set the layer's CRS to EPSG:4903 (Layer ▸ Set CRS).</source>
            <translation>La capa está en {}: los perímetros se leen de una capa en EPSG:4903 (longitudes y latitudes de Madrid) o EPSG:2062 (su cuadrícula Lambert). Si sus coordenadas son longitudes de Madrid, asigne a la capa el SRC EPSG:4903 (Capa ▸ Establecer SRC).</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="459" />
            <source>A layer of vertices needs «{}»: choose that field.</source>
            <translation>Una capa de vértices necesita «{}»: elija ese campo.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="463" />
            <source>vertices without a perimeter (their field {} is empty): {}. Give them one.</source>
            <translation>vértices sin perímetro (su campo {} está vacío): {}. Deles uno.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="467" />
            <source>vertices without an order (their field {} is empty): {}. Give them one.</source>
            <translation>vértices sin orden (su campo {} está vacío): {}. Deles uno.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="471" />
            <source>{} and {} have the same order, {}: give each vertex its own.</source>
            <translation>el {} y el {} tienen el mismo orden, {}: dé a cada vértice el suyo.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="475" />
            <source>{} is not one point: a layer of vertices has one point a feature.</source>
            <translation>el {} no es un punto: una capa de vértices tiene un punto por objeto.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="479" />
            <source>feature {} is not one polygon without holes: split it into single parts (Multipart to singleparts) and give each a ring of its own.</source>
            <translation>el objeto {} no es un polígono sin huecos: sepárelo en partes simples (De multiparte a monoparte) y dé a cada una un anillo propio.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="365" />
            <source>from {} to {}</source>
            <translation>de {} a {}</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="382" />
            <source>the edges from {} to {} and from {} to {} run back over each other: check the vertices' order.</source>
            <translation>las aristas del {} al {} y del {} al {} se solapan: revise el orden de los vértices.</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="394" />
            <source>the point x {}, y {} of EPSG:2062</source>
            <translation>el punto x {}, y {} de EPSG:2062</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="396" />
            <source>the point at longitude {} and latitude {} from Madrid</source>
            <translation>el punto de longitud {} y latitud {} de Madrid</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="430" />
            <source>{} perimeters written; {} refused, left out (see above why).</source>
            <translation>{} perímetros escritos; {} rechazados, que no se escriben (arriba se dice por qué).</translation>
        </message>
        <message>
            <location filename="mensajes.py" line="367" />
            <source>(by {}°)</source>
            <translation>(en {}°)</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="201" />
            <source>In: the vertices of a reserve in Madrid coordinates. Out: its perimeter in ETRS89 / UTM zone 30N, and the cuadrículas mineras it covers.</source>
            <translation>Entran: los vértices de una reserva en coordenadas de Madrid. Salen: su perímetro en ETRS89 / UTM huso 30N, y las cuadrículas mineras que cubre.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="179" />
            <source>Carries mining titles and reserves drawn on the Madrid meridian to today's datums, with their arcs: each perimeter a polygon whose edges follow the Madrid datum's meridians and parallels, with its area.</source>
            <translation>Lleva los títulos y reservas mineros trazados sobre el meridiano de Madrid a los datums de hoy, con sus arcos: cada perímetro un polígono cuyos lados siguen los meridianos y paralelos del datum de Madrid, con su superficie.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="182" />
            <source>In: a layer of vertices in Madrid coordinates, the perimeter each belongs to in one field and its order in another; or a layer of polygons, one a perimeter. Out: the perimeters in the target CRS, and, if asked, the ETRS89 cuadrículas mineras they cover.</source>
            <translation>Entra: una capa de vértices en coordenadas de Madrid, el perímetro de cada uno en un campo y su orden en otro; o una capa de polígonos, uno por perímetro. Salen: los perímetros en el SRC de destino y, si se piden, las cuadrículas mineras de ETRS89 que cubren.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="188" />
            <source>A layer of vertices, points in EPSG:4903 or in EPSG:2062's metres, the perimeter each belongs to in one field and its order in another; or a layer of polygons, each a perimeter, its ring's vertices in order. In Madrid degrees every edge must be a meridian (both ends with the same longitude) or a parallel (the same latitude); in EPSG:2062 the edges are straight in that grid.</source>
            <translation>Una capa de vértices, puntos en EPSG:4903 o en los metros de EPSG:2062, el perímetro de cada uno en un campo y su orden en otro; o una capa de polígonos, cada uno un perímetro, los vértices de su anillo en orden. En grados de Madrid cada lado ha de ser un meridiano (los dos extremos con la misma longitud) o un paralelo (la misma latitud); en EPSG:2062 los lados son rectos en esa cuadrícula.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="193" />
            <source>A perimeter with an edge that is neither a meridian nor a parallel, fewer than three vertices, a vertex repeated or edges that cross is refused, and the log says which and why; the others are still written.</source>
            <translation>Un perímetro con un lado que no es ni meridiano ni paralelo, menos de tres vértices, un vértice repetido o lados que se cortan se rechaza, y el registro dice cuál y por qué; los demás se escriben igualmente.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="196" />
            <source>The perimeters in the target CRS (ETRS89, WGS 84 or ED50, in degrees or in their UTM zones), each edge cut into as many points as keep it within the tolerance of its true arc, with its area on the target datum's ellipsoid (area_ha); loaded, their outlines drawn.</source>
            <translation>Los perímetros en el SRC de destino (ETRS89, WGS 84 o ED50, en grados o en sus husos UTM), cada lado cortado en tantos puntos como lo mantengan dentro de la tolerancia de su arco verdadero, con su superficie en el elipsoide del datum de destino (area_ha); al cargarse, se dibujan sus contornos.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="199" />
            <source>With Cuadrículas mineras, also the ETRS89 cells of 20″ by 20″ each perimeter covers, with the share of each inside it (fraccion), in ETRS89 degrees; they need a target on ETRS89.</source>
            <translation>Con Cuadrículas mineras, también las cuadrículas de ETRS89 de 20″ por 20″ que cubre cada perímetro, con la parte de cada una dentro de él (fraccion), en grados de ETRS89; necesitan un destino en ETRS89.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="207" />
            <source>How far, at most, each edge may lie from its true arc, in metres.</source>
            <translation>Cuánto puede apartarse cada lado de su arco verdadero, a lo sumo, en metros.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="208" />
            <source>Where the perimeters go.</source>
            <translation>Dónde van los perímetros.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="209" />
            <source>Where the cuadrículas mineras go, if they are asked for.</source>
            <translation>Dónde van las cuadrículas mineras, si se piden.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="203" />
            <source>The vertices, or the polygons.</source>
            <translation>Los vértices, o los polígonos.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="204" />
            <source>For vertices: the field that names each one's perimeter.</source>
            <translation>Para vértices: el campo que da el perímetro de cada uno.</translation>
        </message>
        <message>
            <location filename="ayuda.py" line="205" />
            <source>For vertices: the field that gives each one's order along it.</source>
            <translation>Para vértices: el campo que da el orden de cada uno a lo largo de él.</translation>
        </message>
    </context>
</TS>
