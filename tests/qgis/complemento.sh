#!/usr/bin/env bash
# The QGIS plugin in QGIS itself, installed from its zip into a fresh
# profile of the check's own, in Spanish and in English:
#  - QGIS's desktop, on a display of the check's own, sets the project's
#    transformation from the menu, its dialog accepted, to the project's CRS,
#    to a layer's and to that of a layer added afterwards, and saves the
#    project; read back, it gives velorin-lote's pipeline's figures; taken
#    away again, QGIS's default is back; the plugin unloads;
#  - each Processing algorithm through qgis_process.bin gives velorin-lote's
#    rows, each point by its own operation (the IGN's grid where it
#    reaches), and each bad input is refused with a clear error, no
#    traceback and nothing written;
#  - the map tool's text is velorin-lote's way back for held points, and is
#    made again whenever what it rests on changes;
#  - a run cancelled or failing, through processing.run, leaves nothing;
#  - the plugin's pipelines are velorin-lote's own for every route, and its
#    chooser makes velorin-lote's choice a millimetre from every edge of
#    every choice (bordes.csv, which datos_qgis writes).
# Usage: complemento.sh <velorin-lote> <velorin-qgis zip> <bordes.csv>
set -euo pipefail
lote=$(realpath "$1") zip=$(realpath "$2") bordes=$(realpath "$3")
tmp=$(mktemp -d)
. "$(dirname "$0")/../extremo/entorno.sh"
trap 'terminar_entorno; rm -rf "$tmp"' EXIT
. "$(dirname "$0")/../lote/comprobar.sh"
. "$(dirname "$0")/../lote/rutas.sh"
aqui=$(cd "$(dirname "$0")" && pwd)

# A world of QGIS's own: home, profile, runtime folder, session bus, Debian's
# own Python, which QGIS embeds (another first on the path breaks it).
entorno_propio "$tmp/entorno"
export PATH=/usr/bin:/bin
# With --profiles-path DIR the desktop takes DIR/profiles/default; this DIR
# makes it the profile that qgis_process.bin takes from HOME.
perfiles=$HOME/.local/share/QGIS/QGIS3
perfil=$perfiles/profiles/default
mkdir -p "$perfil/python/plugins" "$perfil/QGIS"
python3 -m zipfile -e "$zip" "$perfil/python/plugins"
comprobar "the zip unpacks into the profile as the plugin velorin" \
  "$([ -f "$perfil/python/plugins/velorin/metadata.txt" ] && echo yes)" yes
# idioma es|en: QGIS's language, as its options set it, for the desktop and
# qgis_process alike, with the numbers of Spain or of the United States.
idioma() {
  local numeros=en_US
  [ "$1" = es ] && numeros=es_ES
  printf '[PythonPlugins]\nvelorin=true\n\n[locale]\noverrideFlag=true\nuserLocale=%s\nglobalLocale=%s\n' \
    "$1" "$numeros" >"$perfil/QGIS/QGIS3.ini"
}
proceso() { QT_QPA_PLATFORM=offscreen qgis_process.bin run "$@"; }
python_qgis() { QT_QPA_PLATFORM=offscreen /usr/bin/python3 "$@"; }
vertices() { python3 "$aqui/vertices.py" "$@" 2>/dev/null || true; }

# filas <layer.csv> <options...>: velorin-lote's rows for a layer of id,x,y
# in EPSG:4903, "x y" a line: its degrees, or its metres when it projects;
# filas_de the same for a file velorin-lote reads as it stands.
filas() {
  local capa=$1
  shift
  sed '1s/^id,x,y/id,lon_madrid,lat/' "$capa" >"$tmp/filas.csv"
  filas_de "$tmp/filas.csv" "$@"
}
filas_de() {
  local capa=$1
  shift
  { "$lote" "$@" "$capa" 2>/dev/null || true; } | awk -F, '
    NR == 1 { for (i = 1; i <= NF; i++) c[$i] = i
              x = ("x" in c) ? c["x"] : c["lon_greenwich"]; y = ("y" in c) ? c["y"] : c["lat_greenwich"]; next }
    { print $x, $y }'
}
# Each route, and how close: 1e-9° or a millimetre.
cerca() { case "$1" in EPSG:23* | EPSG:25* | EPSG:32*) echo 0.001 ;; *) echo 1e-9 ;; esac; }

capa_de_puntos "$tmp/capa.csv"
fuente() { echo "delimitedtext://file://$1?type=csv&xField=x&yField=y&crs=EPSG:4903&geomType=point"; }
# The routes of the pipelines, and what a route's CRS is on (for a layer in
# WGS 84 beside the project's).
ruta_a() {
  local r
  for r in "${RUTAS[@]}"; do
    ruta "$r"
    [ "$crs" = "$1" ] && return
  done
  echo "no route to $1" >&2
  exit 1
}

# --- The desktop, in each language ---------------------------------------------
pantalla_propia "$tmp/entorno"
for lengua in es en; do
  idioma "$lengua"
  mkdir -p "$tmp/proyectos_$lengua"
  estado=0
  VELORIN_INFORME=$tmp/informe_$lengua VELORIN_SALIDA=$tmp/proyectos_$lengua timeout 180 \
    qgis --nologo --noversioncheck --lang "$lengua" --profiles-path "$perfiles" --code "$aqui/escritorio.py" \
    >"$tmp/qgis_$lengua.log" 2>&1 || estado=$?
  informe=$tmp/informe_$lengua
  [ -s "$informe" ] || cat "$tmp/qgis_$lengua.log"
  grep '^error' -A20 "$informe" || true
  comprobar "$lengua: QGIS's desktop ran the check and ended" "$estado" 0
  comprobar "$lengua: the plugin loaded in the desktop" "$(grep -c '^cargado True' "$informe")" 1
  comprobar "$lengua: both projects saved" "$(grep -c '^guardado True' "$informe")" 2
  comprobar "$lengua: a CRS QGIS cannot reach, in two layers, tried once and not said" \
    "$(grep '^luna' "$informe" | tr '\n' ' ')" "luna valida True luna 0 True "
  comprobar "$lengua: unloaded, its provider, actions (menu and toolbar) and map tool gone, as they are after it" \
    "$(grep '^descargado' "$informe" | tr '\n' '|')" \
    "descargado True 0 True True True|descargado otra vez True 0 True True True|"
  comprobar "$lengua: loaded again and unloaded, every slot it had connected disconnected" \
    "$(grep '^conexiones' "$informe")" "conexiones True True"
  cancelada=$([ "$lengua" = es ] && echo "Cancelado tras [0-9]* de 300000 objetos: se ha quitado la salida" ||
    echo "Cancelled after [0-9]* of 300000 features: the output has been removed")
  comprobar "$lengua: an algorithm's dialog cancelled from its button: its log says how far it got, nothing is loaded" \
    "$(grep -c "^cancelado en su dialogo $cancelada" "$informe") $(grep '^cancelado en su dialogo, capas' "$informe")" \
    "1 cancelado en su dialogo, capas nuevas 0"
done
comprobar "es: Complementos ▸ Velorin, its four actions" "$(grep '^accion' "$tmp/informe_es" | cut -d' ' -f2- | tr '\n' '|')" \
  "Usar Velorin en este proyecto…|Quitar Velorin de este proyecto|Coordenadas de Madrid bajo el cursor|Ir a una coordenada de Madrid…|"
comprobar "en: Plugins ▸ Velorin, its four actions" "$(grep '^accion' "$tmp/informe_en" | cut -d' ' -f2- | tr '\n' '|')" \
  "Use Velorin in this project…|Remove Velorin from this project|Madrid coordinates under the cursor|Go to a Madrid coordinate…|"
comprobar "es: the menu's action opened its dialog" "$(grep '^dialogo' "$tmp/informe_es")" \
  "dialogo Usar Velorin en este proyecto"
comprobar "en: the menu's action opened its dialog" "$(grep '^dialogo' "$tmp/informe_en")" \
  "dialogo Use Velorin in this project"
comprobar "es: the message bar says what was set and how accurate" "$(grep '^mensaje' "$tmp/informe_es")" \
  "mensaje De EPSG:4903 a EPSG:25830 y 1 SRC más con la fórmula de cambio de datum, y después ED50 to ETRS89 (7) (EPSG:1632), 1,5 m."
comprobar "en: the message bar says what was set and how accurate" "$(grep '^mensaje' "$tmp/informe_en")" \
  "mensaje EPSG:4903 to EPSG:25830 and 1 more CRS by the datum shift formula, then ED50 to ETRS89 (7) (EPSG:1632), 1.5 m."
comprobar "es: a layer added names its CRS alone" "$(grep '^al dia' "$tmp/informe_es")" \
  "al dia La transformación de Velorin, también a EPSG:23030."
comprobar "en: a layer added names its CRS alone" "$(grep '^al dia' "$tmp/informe_en")" \
  "al dia Velorin's transformation, now to EPSG:23030 as well."
comprobar "es: taken away, said" "$(grep '^quitado' "$tmp/informe_es")" \
  "quitado Quitada la transformación de Velorin (3 SRC): QGIS vuelve a la suya."

python_qgis "$aqui/leer_proyecto.py" "$tmp/proyectos_es/con.qgz" "$tmp/capa.csv" EPSG:25830 EPSG:4326 \
  EPSG:23030 >"$tmp/con" 2>"$tmp/registro" || cat "$tmp/registro"
for crs_ in EPSG:25830 EPSG:4326 EPSG:23030; do
  ruta_a "$crs_"
  esperadas "$lote" "$tmp/capa.csv" "${opciones[@]}" >"$tmp/esperadas"
  sed -n "/^$crs_ /,/^EPSG/p" "$tmp/con" | grep -v '^EPSG' >"$tmp/leidas"
  comprobar "the saved project, read back: $crs_ by its own transformation" \
    "$(grep -c "^$crs_ operation" "$tmp/con")" 1
  comprobar "the saved project, read back: velorin-lote's pipeline's figures in $crs_, within $tolerancia" \
    "$(lejania "$tmp/esperadas" "$tmp/leidas" "$tolerancia")" "6 within"
done
# The layer in EPSG:2062's metres, by the same transformation after PROJ's
# conversion: velorin-lote's pipeline from those metres, as its rows by it.
capa_de_puntos "$tmp/capa_madrid.csv"
{
  echo "id,x,y"
  tail -n +2 "$tmp/capa_madrid.csv" | awk -F, '{ print $3, $2 }' | cs2cs -f %.4f EPSG:4903 EPSG:2062 |
    paste -d ' ' <(tail -n +2 "$tmp/capa_madrid.csv" | cut -d, -f1) - | awk '{ print $1 "," $2 "," $3 }'
} >"$tmp/lambert.csv"
python_qgis "$aqui/leer_proyecto.py" --desde EPSG:2062 "$tmp/proyectos_es/con.qgz" "$tmp/lambert.csv" EPSG:25830 \
  >"$tmp/con_lambert" 2>"$tmp/registro" || cat "$tmp/registro"
ruta_a EPSG:25830
sed '1s/^id,x,y/id,x_lambert,y_lambert/' "$tmp/lambert.csv" | "$(sin_rejilla "$lote")" "${opciones[@]}" 2>/dev/null |
  awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) c[$i] = i; next } { print $c["x"], $c["y"] }' >"$tmp/esperadas"
grep -v '^EPSG' "$tmp/con_lambert" >"$tmp/leidas"
comprobar "the saved project, read back from EPSG:2062: its own transformation, velorin-lote's pipeline's figures" \
  "$(grep -c '^EPSG:25830 operation' "$tmp/con_lambert") $(lejania "$tmp/esperadas" "$tmp/leidas" 0.001)" "1 6 within"
comprobar "es: a layer in EPSG:2062 added: nothing new to set, nothing said" "$(grep '^lambert' "$tmp/informe_es")" \
  "lambert 0"
python_qgis "$aqui/leer_proyecto.py" "$tmp/proyectos_es/sin.qgz" "$tmp/capa.csv" EPSG:25830 \
  >"$tmp/sin" 2>"$tmp/registro" || cat "$tmp/registro"
comprobar "Velorin taken away: QGIS's own operation again" "$(grep -c '^EPSG:25830 none' "$tmp/sin")" 1

# --- Processing, in each language --------------------------------------------
for lengua in es en; do
  idioma "$lengua"
  QT_QPA_PLATFORM=offscreen qgis_process.bin help velorin:reprojectlayer >"$tmp/ayuda_$lengua" 2>/dev/null || true
  QT_QPA_PLATFORM=offscreen qgis_process.bin list >"$tmp/lista_$lengua" 2>/dev/null || true
done
# The algorithm's name, its help's first sentence and its first parameter.
ayuda() {
  awk 'NR == 1 { sub(/ \(velorin:.*$/, ""); nombre = $0 }
       /^Description/ { d = NR + 2 } NR == d { sub(/\. .*$/, ""); sub(/\.$/, ""); texto = $0 }
       /^INPUT: / { sub(/^INPUT: /, ""); entrada = $0 }
       END { print nombre " | " entrada " | " texto }' "$1"
}
comprobar "es: the algorithm's name, a parameter and its help" "$(ayuda "$tmp/ayuda_es")" \
  "Reproyectar una capa de Madrid | Capa de entrada (EPSG:4903 o EPSG:2062) | Reproyecta una capa en coordenadas de Madrid a cualquier SRC, en un solo paso"
comprobar "en: the algorithm's name, a parameter and its help" "$(ayuda "$tmp/ayuda_en")" \
  "Reproject a Madrid layer | Input layer (EPSG:4903 or EPSG:2062) | Reprojects a layer in Madrid coordinates to any CRS, in one step"
comprobar "es and en: the provider's algorithms listed by name" \
  "$(grep -c 'velorin:.*\(Cuadrícula de Madrid\|Georreferenciar una hoja escaneada\|Llevar puntos de control de Madrid a otro SRC\|Reproyectar una capa de Madrid\)' "$tmp/lista_es") $(grep -c 'velorin:.*\(Madrid graticule\|Georeference a scanned sheet\|Take Madrid control points to another CRS\|Reproject a Madrid layer\)' "$tmp/lista_en")" \
  "4 4"
idioma es

# reprojectlayer: each point by its own operation, as velorin-lote's rows
# take it.  The mainland layer, by every route and both methods (the formula
# by one pipeline through the grid, EPSG's polynomials feature by feature:
# the layer has points in both zones).
for r in "${RUTAS[@]}"; do
  ruta "$r"
  for metodo in 0 1; do
    opciones_metodo=()
    [ "$metodo" = 1 ] && opciones_metodo=(--metodo epsg)
    filas "$tmp/capa.csv" "${opciones_metodo[@]}" "${opciones[@]}" >"$tmp/esperadas"
    rm -f "$tmp/capa_$nombre.gpkg"
    proceso velorin:reprojectlayer -- INPUT="$(fuente "$tmp/capa.csv")" METHOD=$metodo TARGET_CRS="$crs" \
      OUTPUT="$tmp/capa_$nombre.gpkg" >"$tmp/registro" 2>&1 || cat "$tmp/registro"
    vertices "$tmp/capa_$nombre.gpkg" >"$tmp/qgis"
    comprobar "velorin:reprojectlayer, $nombre, method $metodo: velorin-lote's rows, within $(cerca "$crs")" \
      "$(lejania "$tmp/esperadas" "$tmp/qgis" "$(cerca "$crs")")" "6 within"
  done
done
# Points where the rows take other operations: off the grid in Melilla and
# Bordeaux, in the Balearic Islands' own grid, in Galicia and Portugal.
printf '%s\n' id,x,y santiago,-4.857,42.88 melilla,0.748,35.29 palma,6.338,39.57 mahon,7.99,39.88 \
  burdeos,3.108,44.84 lisboa,-5.45,38.72 >"$tmp/apartados.csv"
# Where the PROJ at hand has no operation for one of them (Melilla to
# ETRS89 in PROJ 9.9's EPSG dataset), velorin-lote's row is an error, and the
# plugin refuses the layer, writing nothing.
for crs_ in EPSG:4258 EPSG:4326 EPSG:25830 EPSG:4230; do
  ruta_a "$crs_"
  filas "$tmp/apartados.csv" "${opciones[@]}" >"$tmp/esperadas"
  sin_fila=$(awk 'NF < 2' "$tmp/esperadas" | wc -l)
  rm -f "$tmp/apartados.gpkg"
  estado=0
  proceso velorin:reprojectlayer -- INPUT="$(fuente "$tmp/apartados.csv")" METHOD=0 TARGET_CRS="$crs_" \
    OUTPUT="$tmp/apartados.gpkg" >"$tmp/registro" 2>&1 || estado=$?
  if [ "$sin_fila" -eq 0 ]; then
    [ "$estado" -eq 0 ] || cat "$tmp/registro"
    vertices "$tmp/apartados.gpkg" >"$tmp/qgis"
    comprobar "velorin:reprojectlayer, points off the mainland's grid, to $crs_: velorin-lote's rows, within $(cerca "$crs_")" \
      "$(lejania "$tmp/esperadas" "$tmp/qgis" "$(cerca "$crs_")")" "6 within"
  else
    comprobar "velorin:reprojectlayer, points off the mainland's grid, to $crs_: refused as velorin-lote refuses a row, nothing written" \
      "$([ "$estado" -ne 0 ] && echo failed) $(grep -c 'fuera del área de las transformaciones' "$tmp/registro") $([ -e "$tmp/apartados.gpkg" ] && echo written || echo none)" \
      "failed 1 none"
  fi
done
# A line across the zones' boundary, by EPSG's polynomials: each vertex by
# its own zone.
printf 'id,wkt\nlinea,"LINESTRING (0.1 40.3, 0.6 41.2, 1.4 41.9, 2.3 42.4)"\n' >"$tmp/linea.csv"
printf 'id,x,y\na,0.1,40.3\nb,0.6,41.2\nc,1.4,41.9\nd,2.3,42.4\n' >"$tmp/linea_vertices.csv"
filas "$tmp/linea_vertices.csv" --metodo epsg --destino etrs89 --proyeccion EPSG:25830 >"$tmp/esperadas"
rm -f "$tmp/linea.gpkg"
proceso velorin:reprojectlayer -- \
  INPUT="delimitedtext://file://$tmp/linea.csv?type=csv&wktField=wkt&crs=EPSG:4903&geomType=line" \
  METHOD=1 TARGET_CRS=EPSG:25830 OUTPUT="$tmp/linea.gpkg" >"$tmp/registro" 2>&1 || cat "$tmp/registro"
vertices "$tmp/linea.gpkg" >"$tmp/qgis"
comprobar "velorin:reprojectlayer, a line across EPSG's zones: each vertex velorin-lote's row, within a millimetre" \
  "$(lejania "$tmp/esperadas" "$tmp/qgis" 0.001)" "4 within"
# A layer all in one zone (1028, the south-west) and on the grid: QGIS's
# own reprojection with that one pipeline.
grep -E '^(id|madrid|extremadura|andalucia),' "$tmp/capa.csv" >"$tmp/suroeste.csv"
filas "$tmp/suroeste.csv" --metodo epsg --destino etrs89 --proyeccion EPSG:25830 >"$tmp/esperadas"
proceso velorin:reprojectlayer -- INPUT="$(fuente "$tmp/suroeste.csv")" METHOD=1 TARGET_CRS=EPSG:25830 \
  OUTPUT="$tmp/suroeste.gpkg" >"$tmp/registro" 2>&1 || cat "$tmp/registro"
vertices "$tmp/suroeste.gpkg" >"$tmp/qgis"
# The log names the operation and its accuracy (after the progress dots
# qgis_process prints), in the system's numbers (qgis_process, unlike the
# desktop, does not take QGIS's own locale); the pipeline is there, on a
# line of its own (QGIS's debug information, which qgis_process prints).
comprobar "velorin:reprojectlayer, a layer in one zone, by one pipeline through the grid, within a millimetre" \
  "$(grep -c 'Toda la capa con el polinomio de EPSG 1028 (suroeste), y después ED50 to ETRS89 (12) (EPSG:15932), 0\.2 m\.$' "$tmp/registro") $(grep -c '^+proj=pipeline .*hgridshift' "$tmp/registro") $(lejania "$tmp/esperadas" "$tmp/qgis" 0.001)" \
  "1 1 3 within"

# A layer in EPSG:2062's metres, the Madrid datum's Lambert grid: through
# PROJ's conversion to EPSG:4903 first, then as any other; velorin-lote's
# rows read those metres too (the layer of the GIS checks in those metres,
# lambert.csv, above).
filas_lambert() { sed '1s/^id,x,y/id,x_lambert,y_lambert/' "$1" >"$tmp/filas_lambert.csv"; shift; filas_de "$tmp/filas_lambert.csv" "$@"; }
fuente_lambert="delimitedtext://file://$tmp/lambert.csv?type=csv&xField=x&yField=y&crs=EPSG:2062&geomType=point"
for caso in "0|EPSG:25830|--destino etrs89 --proyeccion EPSG:25830" "1|EPSG:4258|--metodo epsg --destino etrs89" \
  "0|EPSG:4230|"; do
  IFS='|' read -r metodo crs_ opciones_texto <<<"$caso"
  read -r -a o <<<"$opciones_texto"
  filas_lambert "$tmp/lambert.csv" "${o[@]}" >"$tmp/esperadas"
  rm -f "$tmp/de_lambert.gpkg"
  proceso velorin:reprojectlayer -- INPUT="$fuente_lambert" METHOD="$metodo" TARGET_CRS="$crs_" \
    OUTPUT="$tmp/de_lambert.gpkg" >"$tmp/registro" 2>&1 || cat "$tmp/registro"
  vertices "$tmp/de_lambert.gpkg" >"$tmp/qgis"
  comprobar "velorin:reprojectlayer, a layer in EPSG:2062, method $metodo, to $crs_: velorin-lote's rows, within $(cerca "$crs_")" \
    "$(lejania "$tmp/esperadas" "$tmp/qgis" "$(cerca "$crs_")")" "6 within"
done

# georeferencesheet: a synthetic scan whose pixels hold their own column
# and row, so that the warped sheet tells where each of its points went.
# Points near its corners and its neatline's, against where velorin-lote's
# rows put them, within 0.05 of a pixel: the README's sheet, in one zone and
# on the grid, by one pipeline; a sheet across EPSG's zones, point by point.
python3 "$aqui/hoja.py" crear "$tmp/hoja.tif" 1000 700
printf '%s\n' "10 10" "990 10" "10 690" "990 690" "47 40" "954 39" "48 662" "955 660" "500 350" >"$tmp/pixeles"
hoja() {
  local como=$1 metodo=$2 control=$3 mensaje=$4 coordenadas=$5 grado=${GRADO:-1} residuos
  shift 5
  residuos=$(($(tr -cd , <<<"$control" | wc -c) / 4 + 1))
  local opciones_metodo=()
  [ "$metodo" = 1 ] && opciones_metodo=(--metodo epsg)
  rm -f "$tmp/hoja_$como.tif"
  proceso velorin:georeferencesheet -- INPUT="$tmp/hoja.tif" "$@" METHOD="$metodo" RESAMPLING=1 DEGREE="$grado" \
    COORDINATES="$coordenadas" TARGET_CRS=EPSG:25830 OUTPUT="$tmp/hoja_$como.tif" >"$tmp/registro" 2>&1 ||
    cat "$tmp/registro"
  comprobar "velorin:georeferencesheet, $como: each residual in the log, and how it went" \
    "$(grep -c 'residuo .* píxeles' "$tmp/registro") $(grep -c "$mensaje" "$tmp/registro")" "$residuos 1"
  # The pixels' place through the same fit, in the points' own
  # coordinates, and velorin-lote's rows there.
  local crs_puntos=EPSG:4903 columnas=lon_madrid,lat
  [ "$coordenadas" = 1 ] && crs_puntos=EPSG:2062 columnas=x_lambert,y_lambert
  python3 "$aqui/hoja.py" madrid "$tmp/hoja.tif" "$control" "$grado" "$tmp/pixeles" "$crs_puntos" |
    sed "1s/^id,x,y/id,$columnas/" >"$tmp/hoja_puntos.csv"
  filas_de "$tmp/hoja_puntos.csv" "${opciones_metodo[@]}" --destino etrs89 --proyeccion EPSG:25830 >"$tmp/hoja_filas"
  comprobar "velorin:georeferencesheet, $como: its points where velorin-lote's rows put them, within 0.05 pixel" \
    "$(python3 "$aqui/hoja.py" lejania "$tmp/hoja_$como.tif" "$tmp/pixeles" "$tmp/hoja_filas" 2>&1 |
      awk '{ print ($1 + 0 <= 0.05 && $1 != "") ? "within" : "off by " $0 }')" within
}
control=47,40,-0.6666667,40.5,954,39,-0.3333333,40.5,48,662,-0.6666667,40.3333333,955,660,-0.3333333,40.3333333
hoja tabla 0 "$control" "Toda la hoja con la fórmula de cambio de datum, y después ED50 to ETRS89 (12) (EPSG:15932), 0\.2 m\.$" 0 "CONTROL_POINTS=$control"
{
  echo "mapX,mapY,sourceX,sourceY,enable,dX,dY,residual"
  echo "$control" | awk -F, '{ for (i = 1; i <= NF; i += 4) printf "%s,%s,%s,-%s,1,0,0,0\n", $(i + 2), $(i + 3), $i, $(i + 1) }'
} >"$tmp/hoja.points"
hoja fichero 0 "$control" "Toda la hoja con la fórmula de cambio de datum, y después ED50 to ETRS89 (12) (EPSG:15932), 0\.2 m\.$" 0 "POINTS_FILE=$tmp/hoja.points"
a_caballo=47,40,0.1,41.9,954,39,0.4333333,41.9,48,662,0.1,41.7333333,955,660,0.4333333,41.7333333
hoja "across EPSG's zones" 1 "$a_caballo" "por la operación de su propia área" 0 "CONTROL_POINTS=$a_caballo"
# A sheet with the Lambert kilometric grid: its crossings in metres.
kilometrica=47,40,560000,660000,954,39,590000,660000,48,662,560000,640000,955,660,590000,640000
hoja "by its Lambert grid" 0 "$kilometrica" "Toda la hoja con la fórmula de cambio de datum, y después ED50 to ETRS89 (12) (EPSG:15932), 0\.2 m\.$" 1 "CONTROL_POINTS=$kilometrica"
# Fits of the second and third degree, to six and ten points of the
# graticule, a little off their straight lines as a sheet's paper is.
# reticula <n> <degree>: n by n crossings of the graticule, each pixel moved
# from its straight place by up to 1.5 pixels along a polynomial of that
# degree, so that GDAL's fit from the map to the pixels, the one its warp
# runs, is exact.
reticula() {
  awk -v n="$1" -v g="$2" 'BEGIN {
    for (j = 0; j < n; j++) for (i = 0; i < n; i++) {
      c = 47 + i * 907 / (n - 1); r = 40 + j * 622 / (n - 1); u = (c - 500) / 500; v = (r - 350) / 350
      printf "%s%.4f,%.4f,%.7f,%.7f", (i + j ? "," : ""), c + 1.5 * u * v ^ (g - 1), r + 1.5 * u ^ g,
        -2 / 3 + i / 3 / (n - 1), 40.5 - j / 6 / (n - 1)
    }
  }'
}
segundo=$(reticula 3 2)
GRADO=2 hoja "by a polynomial of degree 2" 0 "$segundo" "Toda la hoja con la fórmula de cambio de datum, y después ED50 to ETRS89 (12) (EPSG:15932), 0\.2 m\.$" 0 "CONTROL_POINTS=$segundo"
tercero=$(reticula 4 3)
GRADO=3 hoja "by a polynomial of degree 3" 0 "$tercero" "Toda la hoja con la fórmula de cambio de datum, y después ED50 to ETRS89 (12) (EPSG:15932), 0\.2 m\.$" 0 "CONTROL_POINTS=$tercero"
# Blank rows in the table, as its dialog leaves them, are no points: the
# same sheet as without them.
con_huecos=47,40,-0.6666667,40.5,,,,,954,39,-0.3333333,40.5,48,662,-0.6666667,40.3333333,,,,,955,660,-0.3333333,40.3333333
hoja "with blank rows in its table" 0 "$control" "Toda la hoja con la fórmula de cambio de datum, y después ED50 to ETRS89 (12) (EPSG:15932), 0\.2 m\.$" 0 "CONTROL_POINTS=$con_huecos"

# controlpoints: each point by the operation of its own area, as
# velorin-lote's rows take it, with its pixel kept; Melilla off the grid.
{
  echo "#CRS: $(projinfo EPSG:4903 -o WKT2_2019 --single-line -q)"
  echo "mapX,mapY,sourceX,sourceY,enable,dX,dY,residual"
  { tail -n +2 "$tmp/capa.csv"; echo "melilla,0.748,35.29"; } |
    awk -F, '{ printf "%s,%s,%d,-%d,%d,0,0,0\n", $2, $3, NR * 100, NR * 50, NR != 3 }'
} >"$tmp/madrid.points"
{ cat "$tmp/capa.csv"; echo "melilla,0.748,35.29"; } >"$tmp/control.csv"
rm -f "$tmp/utm.points"
proceso velorin:controlpoints -- INPUT="$tmp/madrid.points" METHOD=0 TARGET_CRS=EPSG:25830 \
  OUTPUT="$tmp/utm.points" >"$tmp/registro" 2>&1 || cat "$tmp/registro"
filas "$tmp/control.csv" --destino etrs89 --proyeccion EPSG:25830 >"$tmp/esperadas"
{ grep -v '^#' "$tmp/utm.points" | tail -n +2 | awk -F, '{ print $1, $2 }'; } >"$tmp/leidos" 2>/dev/null || true
comprobar "velorin:controlpoints: velorin-lote's rows, each by its own area, within a millimetre" \
  "$(lejania "$tmp/esperadas" "$tmp/leidos" 0.001)" "7 within"
comprobar "velorin:controlpoints: pixels and switches kept" \
  "$(grep -v '^#' "$tmp/utm.points" 2>/dev/null | tail -n +2 | cut -d, -f3-5 | tr '\n' ' ')" \
  "100,-50,1 200,-100,1 300,-150,0 400,-200,1 500,-250,1 600,-300,1 700,-350,1 "
comprobar "velorin:controlpoints: the file names its CRS for the Georeferencer" \
  "$(head -n 1 "$tmp/utm.points" 2>/dev/null | grep -c '^#CRS: PROJCRS\["ETRS89 / UTM zone 30N"' || true)" 1

# The same from EPSG:2062's metres, the file saying so.
{
  echo "#CRS: $(projinfo EPSG:2062 -o WKT2_2019 --single-line -q)"
  echo "mapX,mapY,sourceX,sourceY,enable,dX,dY,residual"
  tail -n +2 "$tmp/lambert.csv" | awk -F, '{ printf "%s,%s,%d,-%d,1,0,0,0\n", $2, $3, NR * 100, NR * 50 }'
} >"$tmp/lambert.points"
rm -f "$tmp/utm_lambert.points"
proceso velorin:controlpoints -- INPUT="$tmp/lambert.points" METHOD=0 TARGET_CRS=EPSG:25830 \
  OUTPUT="$tmp/utm_lambert.points" >"$tmp/registro" 2>&1 || cat "$tmp/registro"
filas_lambert "$tmp/lambert.csv" --destino etrs89 --proyeccion EPSG:25830 >"$tmp/esperadas"
{ grep -v '^#' "$tmp/utm_lambert.points" | tail -n +2 | awk -F, '{ print $1, $2 }'; } >"$tmp/leidos" 2>/dev/null || true
comprobar "velorin:controlpoints, from EPSG:2062's metres: velorin-lote's rows, within a millimetre" \
  "$(lejania "$tmp/esperadas" "$tmp/leidos" 0.001)" "6 within"

# en_su_linea <grid.gpkg> <value field> <type> <column> <type> <column>
# <tolerance>: "within" when every vertex of each line, taken back by
# velorin-lote --inversa, has in the column of its line's type the line's
# own value; how far off otherwise.
en_su_linea() {
  local rejilla=$1 campo=$2 tipo1=$3 columna1=$4 tipo2=$5 columna2=$6 hasta=$7 tipo
  for tipo in "$tipo1" "$tipo2"; do
    ogr2ogr -f GPKG "$tmp/linea_$tipo.gpkg" "$rejilla" -where "kind = '$tipo'" 2>/dev/null
    vertices "$tmp/linea_$tipo.gpkg" --campo "$campo" | awk -v t="$tipo" '{ print $2 "," $3 "," $1 "," t }'
  done | { echo "x,y,valor,tipo"; cat; } >"$tmp/en_su_linea.csv"
  "$lote" --inversa --destino etrs89 --proyeccion EPSG:25830 "$tmp/en_su_linea.csv" 2>/dev/null | awk -F, \
    -v t1="$tipo1" -v c1="$columna1" -v c2="$columna2" -v hasta="$hasta" '
    NR == 1 { for (i = 1; i <= NF; i++) c[$i] = i; next }
    { d = ($c["tipo"] == t1 ? $c[c1] : $c[c2]) - $c["valor"]; if (d < 0) d = -d; if (d > m) m = d; n++ }
    END { print (n > 10 && m <= hasta) ? "within" : n " off by " m }'
}

# graticule: the Madrid graticule every 10' over the README's sheet; every
# vertex, taken back by velorin-lote --inversa, on its own meridian or
# parallel.
rm -f "$tmp/cuadricula.gpkg"
proceso velorin:graticule -- EXTENT="-0.7,-0.3,40.3,40.5 [EPSG:4903]" INTERVAL=10 METHOD=0 \
  TARGET_CRS=EPSG:25830 OUTPUT="$tmp/cuadricula.gpkg" >"$tmp/registro" 2>&1 || cat "$tmp/registro"
comprobar "velorin:graticule: three meridians and two parallels, labelled as a sheet labels them" \
  "$(ogr2ogr -f CSV /vsistdout/ "$tmp/cuadricula.gpkg" -select label 2>/dev/null | tail -n +2 | tr -d '"' | tr '\n' '|')" \
  "0° 40′ O|0° 30′ O|0° 20′ O|40° 20′ N|40° 30′ N|"
comprobar "velorin:graticule: every vertex on its own meridian or parallel, by velorin-lote --inversa, within 1e-9°" \
  "$(en_su_linea "$tmp/cuadricula.gpkg" degrees meridian lon_madrid parallel lat 1e-9)" within

# The Lambert kilometric grid every 10 km over the Lambert sheet, labelled
# in kilometres; every vertex back to its own line's metres by
# velorin-lote --inversa.
rm -f "$tmp/kilometrica.gpkg"
proceso velorin:graticule -- EXTENT="555000,595000,635000,665000 [EPSG:2062]" GRID=1 INTERVAL=10 METHOD=0 \
  TARGET_CRS=EPSG:25830 OUTPUT="$tmp/kilometrica.gpkg" >"$tmp/registro" 2>&1 || cat "$tmp/registro"
comprobar "velorin:graticule, the Lambert grid: its lines labelled in kilometres" \
  "$(ogr2ogr -f CSV /vsistdout/ "$tmp/kilometrica.gpkg" -select label 2>/dev/null | tail -n +2 | tr -d '"' | tr '\n' '|')" \
  "560 km|570 km|580 km|590 km|640 km|650 km|660 km|"
comprobar "velorin:graticule, the Lambert grid: every vertex on its own line, by velorin-lote --inversa, within a millimetre" \
  "$(en_su_linea "$tmp/kilometrica.gpkg" metres x x_lambert y y_lambert 0.001)" within
# Its fields and kinds are data, in English in every language, so that a
# model or an expression naming them works in any session.
campos_y_tipos() {
  ogr2ogr -f CSV /vsistdout/ "$1" 2>/dev/null | head -n 1
  ogr2ogr -f CSV /vsistdout/ "$1" -select kind 2>/dev/null | tail -n +2 | tr '\n' '|'
}
idioma en
rm -f "$tmp/cuadricula_en.gpkg"
proceso velorin:graticule -- EXTENT="-0.7,-0.3,40.3,40.5 [EPSG:4903]" INTERVAL=10 METHOD=0 \
  TARGET_CRS=EPSG:25830 OUTPUT="$tmp/cuadricula_en.gpkg" >"$tmp/registro" 2>&1 || cat "$tmp/registro"
for lengua in es en; do
  rejilla=$tmp/cuadricula.gpkg
  [ "$lengua" = en ] && rejilla=$tmp/cuadricula_en.gpkg
  comprobar "$lengua: velorin:graticule's fields and kinds in English" "$(campos_y_tipos "$rejilla" | tr '\n' ' ')" \
    "kind,degrees,label meridian|meridian|meridian|parallel|parallel|"
done
comprobar "velorin:graticule, the Lambert grid: its fields and kinds" \
  "$(campos_y_tipos "$tmp/kilometrica.gpkg" | tr '\n' ' ')" "kind,metres,label x|x|x|x|y|y|y|"
idioma es

# --- What is refused: a clear error, no traceback, nothing written ----------
printf 'id,x,y\nmadrid,-3.7,40.4\n' >"$tmp/gps.csv"
printf 'hola\n' >"$tmp/mal.points"
printf 'mapX,mapY,sourceX,sourceY,enable\n-5.45,38.72,10,-10,1\n' >"$tmp/lisboa.points"
printf 'mapX,mapY,sourceX,sourceY,enable\n-0.5,40.4,10,-10,1\n' | iconv -t UTF-16 >"$tmp/utf16.points"
rechazo() {
  local lengua=$1 caso=$2 dice=$3 algoritmo=$4 extension=$5
  shift 5
  local salida=$tmp/rechazada.$extension estado=0
  rm -f "$salida"
  idioma "$lengua"
  proceso "$algoritmo" -- "$@" OUTPUT="$salida" >"$tmp/registro" 2>&1 || estado=$?
  comprobar "$lengua: $algoritmo, $caso: an error that says so, no traceback, nothing written" \
    "$([ "$estado" -ne 0 ] && echo failed) $(grep -q "$dice" "$tmp/registro" && echo said) $(grep -q Traceback "$tmp/registro" && echo traceback) $([ -e "$salida" ] && echo written || echo none)" \
    "failed said  none"
}
rechazo es "a layer in EPSG:4326, told to be set to EPSG:4903" "no en coordenadas de Madrid.*ponga el SRC de la capa a EPSG:4903" velorin:reprojectlayer gpkg \
  INPUT="delimitedtext://file://$tmp/gps.csv?type=csv&xField=x&yField=y&crs=EPSG:4326&geomType=point" TARGET_CRS=EPSG:25830
rechazo en "a layer in EPSG:4326, told to be set to EPSG:4903" "not in Madrid coordinates.*set the layer's CRS to EPSG:4903" velorin:reprojectlayer gpkg \
  INPUT="delimitedtext://file://$tmp/gps.csv?type=csv&xField=x&yField=y&crs=EPSG:4326&geomType=point" TARGET_CRS=EPSG:25830
rechazo es "no CRS to go to, with no project" "el proyecto no tiene SRC" velorin:reprojectlayer gpkg \
  INPUT="$(fuente "$tmp/capa.csv")" TARGET_CRS=ProjectCrs
rechazo es "a feature outside EPSG's zones" "fuera de las zonas" velorin:reprojectlayer gpkg \
  INPUT="$(fuente "$tmp/apartados.csv")" METHOD=1 TARGET_CRS=EPSG:25830
rechazo es "fewer than three control points" "al menos 3 puntos" velorin:georeferencesheet tif \
  INPUT="$tmp/hoja.tif" CONTROL_POINTS=47,40,-0.6666667,40.5,954,39,-0.3333333,40.5 TARGET_CRS=EPSG:25830
rechazo es "a .points file that does not parse" "no es un fichero .points" velorin:controlpoints points \
  INPUT="$tmp/mal.points" TARGET_CRS=EPSG:25830
rechazo en "a .points file that does not parse" "not a .points file" velorin:controlpoints points \
  INPUT="$tmp/mal.points" TARGET_CRS=EPSG:25830
rechazo es "a .points file in another encoding" "no es texto UTF-8" velorin:controlpoints points \
  INPUT="$tmp/utf16.points" TARGET_CRS=EPSG:25830
rechazo es "a point outside EPSG's zones" "fuera de las zonas" velorin:controlpoints points \
  INPUT="$tmp/lisboa.points" METHOD=1 TARGET_CRS=EPSG:25830
# Nothing is read shifted: a line of a .points file with a field fewer or one
# more, and a row of the table partly filled, are errors naming them.
printf 'mapX,mapY,sourceX,sourceY,enable,dX,dY,residual\n-0.5,40.4,10,-10,1,0,0,0\n-3.5,40.5,580,1,0,0,0\n' \
  >"$tmp/corrida.points"
printf 'mapX,mapY,sourceX,sourceY,enable,dX,dY,residual\n-0.5,40.4,10,-10,1,0,0,0,7\n' >"$tmp/larga.points"
for l in es en; do
  dice=$([ "$l" = es ] && echo "corrida.points, línea 3: 7 campos" || echo "corrida.points, line 3: 7 fields")
  rechazo "$l" "a .points line with a field missing" "$dice" velorin:controlpoints points \
    INPUT="$tmp/corrida.points" TARGET_CRS=EPSG:25830
  rechazo "$l" "a .points line with a field missing" "$dice" velorin:georeferencesheet tif INPUT="$tmp/hoja.tif" \
    POINTS_FILE="$tmp/corrida.points" TARGET_CRS=EPSG:25830
done
rechazo es "a .points line with a field too many" "larga.points, línea 2: 9 campos" velorin:controlpoints points \
  INPUT="$tmp/larga.points" TARGET_CRS=EPSG:25830
rechazo es "a row of the table partly filled" "fila 2: rellene sus cuatro celdas" velorin:georeferencesheet tif \
  INPUT="$tmp/hoja.tif" CONTROL_POINTS=47,40,-0.6666667,40.5,954,39,,40.5,48,662,-0.6666667,40.3333333 \
  TARGET_CRS=EPSG:25830
# A point outside every operation's area is named as the user gave it, with
# its line, its row or its feature; swapped, it says so.
printf 'mapX,mapY,sourceX,sourceY,enable\n-0.5,40.4,10,-10,1\n40.3,-0.6,20,-20,1\n' >"$tmp/cambiado.points"
rechazo en "a point with its two numbers swapped" \
  "cambiado.points, line 3: the point 40.3, -0.6: .* (the other way round, -0.6, 40.3, it would be inside" \
  velorin:controlpoints points INPUT="$tmp/cambiado.points" METHOD=1 TARGET_CRS=EPSG:25830
rechazo es "a point with its two numbers swapped" "Tabla de puntos de control, fila 3: el punto 40.3333333, -0.6666667: .* (al revés" \
  velorin:georeferencesheet tif INPUT="$tmp/hoja.tif" \
  CONTROL_POINTS=47,40,-0.6666667,40.5,954,39,-0.3333333,40.5,48,662,40.3333333,-0.6666667 TARGET_CRS=EPSG:25830
printf 'id,x,y\nbien,-0.5,40.4\ncambiado,40.4,-0.5\n' >"$tmp/cambiado.csv"
rechazo es "a feature with its two numbers swapped" "Objeto 3: el punto 40.4, -0.5: .* (al revés, -0.5, 40.4" \
  velorin:reprojectlayer gpkg INPUT="$(fuente "$tmp/cambiado.csv")" METHOD=1 TARGET_CRS=EPSG:25830
# A target CRS QGIS cannot reach from ED50 is refused by its description.
rechazo en "a target CRS nothing reaches" "Moon" velorin:reprojectlayer gpkg INPUT="$(fuente "$tmp/capa.csv")" \
  TARGET_CRS=IAU_2015:30100
idioma es

# A target CRS without a code: a transverse Mercator of no grid of EPSG's, on
# ETRS89, as a .prj QGIS does not match gives it; through its WKT,
# velorin-lote's rows to ETRS89, in that projection by PROJ.
sin_codigo='PROJCS["Hoja 560",GEOGCS["GCS_ETRS_1989",DATUM["D_ETRS_1989",SPHEROID["GRS_1980",6378137,298.257222101]],PRIMEM["Greenwich",0],UNIT["Degree",0.0174532925199433]],PROJECTION["Transverse_Mercator"],PARAMETER["False_Easting",500000],PARAMETER["False_Northing",0],PARAMETER["Central_Meridian",-3.5],PARAMETER["Scale_Factor",0.9996],PARAMETER["Latitude_Of_Origin",0],UNIT["Meter",1]]'
en_la_hoja_560() {
  # (cs2cs reads a PROJ string as the second CRS only after +to.)
  awk '{ print $2, $1 }' |
    cs2cs -f %.6f EPSG:4258 +to +proj=tmerc +lat_0=0 +lon_0=-3.5 +k=0.9996 +x_0=500000 +y_0=0 +ellps=GRS80 +units=m |
    awk '{ print $1, $2 }'
}
for metodo in 0 1; do
  opciones_metodo=()
  [ "$metodo" = 1 ] && opciones_metodo=(--metodo epsg)
  filas "$tmp/capa.csv" "${opciones_metodo[@]}" --destino etrs89 | en_la_hoja_560 >"$tmp/esperadas"
  rm -f "$tmp/sin_codigo.gpkg"
  proceso velorin:reprojectlayer -- INPUT="$(fuente "$tmp/capa.csv")" METHOD=$metodo TARGET_CRS="$sin_codigo" \
    OUTPUT="$tmp/sin_codigo.gpkg" >"$tmp/registro" 2>&1 || cat "$tmp/registro"
  vertices "$tmp/sin_codigo.gpkg" >"$tmp/qgis"
  comprobar "velorin:reprojectlayer, method $metodo, to a CRS without a code: velorin-lote's rows, within a millimetre" \
    "$(ogrinfo -so -al "$tmp/sin_codigo.gpkg" 2>/dev/null | grep -c 'PROJCRS\["Hoja 560"' || true) $(lejania "$tmp/esperadas" "$tmp/qgis" 0.001)" \
    "1 6 within"
done

# A GeoPackage whose stored extent says north-east while half its points lie
# south-west: each point by its own zone, as the rows take it; the points
# of both zones in turn, and the north-east's all first (read as by one
# pipeline until the first of the south-west's).
{
  echo id,x,y
  for i in $(seq 20); do
    awk -v i="$i" 'BEGIN { printf "ne%d,%.2f,42.5\nsw%d,%.2f,38\n", i, 1 + i * 0.05, i, -2 - i * 0.05 }'
  done
} >"$tmp/estimada.csv"
{ head -n 1 "$tmp/estimada.csv"; grep '^ne' "$tmp/estimada.csv"; grep '^sw' "$tmp/estimada.csv"; } >"$tmp/ordenada.csv"
for capa in estimada ordenada; do
  rm -f "$tmp/$capa.gpkg" "$tmp/de_$capa.gpkg"
  ogr2ogr -f GPKG "$tmp/$capa.gpkg" "$tmp/$capa.csv" -oo X_POSSIBLE_NAMES=x -oo Y_POSSIBLE_NAMES=y \
    -a_srs EPSG:4903 -nln "$capa"
  python3 -c 'import sqlite3, sys
c = sqlite3.connect(sys.argv[1])
c.execute("update gpkg_contents set min_x = 1, min_y = 42.4, max_x = 2, max_y = 42.6")
c.commit()' "$tmp/$capa.gpkg"
  filas "$tmp/$capa.csv" --metodo epsg --destino etrs89 --proyeccion EPSG:25830 >"$tmp/esperadas"
  proceso velorin:reprojectlayer -- INPUT="$tmp/$capa.gpkg" METHOD=1 TARGET_CRS=EPSG:25830 \
    OUTPUT="$tmp/de_$capa.gpkg" >"$tmp/registro" 2>&1 || cat "$tmp/registro"
  vertices "$tmp/de_$capa.gpkg" >"$tmp/qgis"
  comprobar "velorin:reprojectlayer, a layer whose stored extent is wrong ($capa): each point by its own zone, within a millimetre" \
    "$(lejania "$tmp/esperadas" "$tmp/qgis" 0.001)" "40 within"
done

# --- The map tool, and the rest through QGIS's Python API ----------------------
# texto_del_cursor: velorin-lote's rows on standard input, their lon_madrid
# and lat as the map tool writes them, by the plugin's own rounding.
texto_del_cursor() {
  awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) c[$i] = i; next } { print $c["lon_madrid"], $c["lat"] }' |
    python3 -c '
import sys
sys.path.insert(0, sys.argv[1])
from velorin import sexagesimal
for linea in sys.stdin:
    x, y = (float(v) for v in linea.split())
    lado = "East of Madrid" if x > 0 else "West of Madrid"
    print("{} {}  {} N".format(sexagesimal.texto(x), lado, sexagesimal.texto(y)))' "$perfil/python/plugins"
}
# Held points of a GPS, in ETRS89 degrees and metres: the tool's text is
# velorin-lote --inversa's lon_madrid and lat for them, by the formula in a
# project without Velorin, by EPSG's polynomials in one set with them.
printf '%s\n' lon_greenwich,lat_greenwich -3.703583,40.416775 -4.42,36.72 2.17,41.39 -8.41,43.37 >"$tmp/gps_vuelta.csv"
: >"$tmp/puntos_api.csv"
for caso in formula epsg; do
  for destino in "EPSG:4258|" "EPSG:25830|--proyeccion EPSG:25830"; do
    IFS='|' read -r codigo proyeccion <<<"$destino"
    metodo_opciones=()
    [ "$caso" = epsg ] && metodo_opciones=(--metodo epsg)
    if [ -n "$proyeccion" ]; then
      # The same points in metres, by PROJ, as the canvas has them.
      # (cs2cs takes EPSG:4258 in its own order, latitude first.)
      tail -n +2 "$tmp/gps_vuelta.csv" | awk -F, '{ print $2, $1 }' | cs2cs -f %.4f EPSG:4258 EPSG:25830 2>/dev/null |
        awk 'BEGIN { print "x,y" } { print $1 "," $2 }' >"$tmp/gps_metros.csv"
      entrada=$tmp/gps_metros.csv
    else
      entrada=$tmp/gps_vuelta.csv
    fi
    tail -n +2 "$entrada" | awk -F, -v c="$caso" -v k="$codigo" '{ print c "," k "," $1 "," $2 }' >>"$tmp/puntos_api.csv"
    # shellcheck disable=SC2086
    "$lote" --inversa --destino etrs89 $proyeccion "${metodo_opciones[@]}" "$entrada" 2>/dev/null |
      texto_del_cursor >>"$tmp/cursor_esperado_$caso"
  done
done
# On a canvas in EPSG:2062: velorin-lote's lon_madrid and lat of those metres.
tail -n +2 "$tmp/lambert.csv" | awk -F, '{ print "lambert,EPSG:2062," $2 "," $3 }' >>"$tmp/puntos_api.csv"
sed '1s/^id,x,y/id,x_lambert,y_lambert/' "$tmp/lambert.csv" | "$lote" 2>/dev/null |
  texto_del_cursor >"$tmp/cursor_esperado_lambert"
python_qgis "$aqui/api.py" "$perfil/python/plugins" "$tmp/puntos_api.csv" >"$tmp/api" 2>"$tmp/registro" ||
  cat "$tmp/registro"
comprobar "the map tool, a project without Velorin, the formula: velorin-lote --inversa's figures" \
  "$(grep '^formula ' "$tmp/api" | head -n 8 | cut -d' ' -f3- | tr '\n' '|')" "$(tr '\n' '|' <"$tmp/cursor_esperado_formula")"
comprobar "the map tool, Velorin set with EPSG's polynomial: velorin-lote --inversa --metodo epsg's figures" \
  "$(grep '^epsg ' "$tmp/api" | cut -d' ' -f3- | tr '\n' '|')" "$(tr '\n' '|' <"$tmp/cursor_esperado_epsg")"
comprobar "the map tool, Velorin taken away: the formula's again" \
  "$(grep '^formula ' "$tmp/api" | tail -n 8 | cut -d' ' -f3- | tr '\n' '|')" "$(tr '\n' '|' <"$tmp/cursor_esperado_formula")"
comprobar "the map tool on a canvas in EPSG:2062: velorin-lote's lon_madrid and lat of its metres" \
  "$(grep '^lambert ' "$tmp/api" | cut -d' ' -f3- | tr '\n' '|')" "$(tr '\n' '|' <"$tmp/cursor_esperado_lambert")"
comprobar "the map tool made again on each change of what it rests on, and only then" \
  "$(grep '^rehecho' "$tmp/api" | tr '\n' '|')" \
  "rehecho nada 0|rehecho aplicar 1|rehecho aplicar otro 1|rehecho quitar 1|rehecho contexto 1|rehecho crs del lienzo 1|rehecho proyecto leido 1|rehecho proyecto vaciado 1|"
comprobar "the map tool, a canvas it cannot reach: failed each time, made once" "$(grep '^fallo' "$tmp/api")" "fallo 5 1"
comprobar "the map tool in Spanish and in English" "$(grep -c '^es .* Oeste de Madrid  .* N$' "$tmp/api") $(grep -c '^en .* West of Madrid  .* N$' "$tmp/api")" "1 1"
printf 'id,x,y\nir,-0.5,40.4\n' >"$tmp/ir.csv"
filas "$tmp/ir.csv" --destino etrs89 --proyeccion EPSG:25830 >"$tmp/esperadas"
grep '^ir ' "$tmp/api" | cut -d' ' -f2- >"$tmp/centro"
comprobar "Go to a Madrid coordinate: the canvas centred where velorin-lote's rows put it" \
  "$(lejania "$tmp/esperadas" "$tmp/centro" 0.001)" "1 within"
esperadas "$lote" "$tmp/ir.csv" --destino etrs89 | en_la_hoja_560 >"$tmp/esperadas"
grep '^sin codigo ' "$tmp/api" | awk '{ print $(NF - 1), $NF }' >"$tmp/leidas"
comprobar "a project in a CRS without a code: its transformation set by its WKT, velorin-lote's pipeline's figures" \
  "$(grep '^sin codigo ' "$tmp/api" | cut -d' ' -f3-5) $(lejania "$tmp/esperadas" "$tmp/leidas" 0.001)" \
  "'' ['Hoja 560'] 1 within"

# --- Runs that do not finish, through processing.run ----------------------------
mkdir "$tmp/ejecuciones"
python_qgis "$aqui/ejecuciones.py" "$perfil/python/plugins" "$tmp/ejecuciones" >"$tmp/ejecuciones.txt" \
  2>"$tmp/registro" || cat "$tmp/registro"
ejecucion() { grep "^$1 |" "$tmp/ejecuciones.txt" | cut -d'|' -f2- | sed 's/^ //'; }
for caso in "one pipeline" "feature by feature" "feature by feature, late"; do
  for salida in salida.gpkg salida.shp; do
    comprobar "processing.run, velorin:reprojectlayer by $caso to $salida, cancelled: refused, said so, nothing left" \
      "$(ejecucion "cancelada $caso $salida" | sed 's/after [0-9]* of 60000 features/after N features/;
        s/after [0-9]* % of the features/after N features/')" \
      "$( case "$caso" in
            "feature by feature") echo "Cancelled before anything was written: no output. | nothing" ;;
            *) echo "Cancelled after N features: the output has been removed, nothing is left of it. | nothing" ;;
          esac)"
  done
done
comprobar "processing.run, velorin:reprojectlayer into a new table of a GeoPackage, cancelled: its other table kept" \
  "$(ejecucion "cancelada en una tabla nueva" | cut -d'|' -f2)" " otra"
comprobar "processing.run, velorin:reprojectlayer failing after 5000 features: refused, said so, nothing left" \
  "$(ejecucion "fallida tras 5000")" \
  "Failed after 5000 of 60000 features (a disk that is full): the output has been removed. | nothing"
comprobar "processing.run, a pipeline QGIS cannot apply for the 5001st feature's zone: refused before anything is written" \
  "$(ejecucion "tuberia rota para el elemento 5001")" \
  "QGIS cannot apply Velorin's transformation: is the IGN's grid missing from the plugin's folder (datos/es_ign_SPED2ETV2.tif)? Install the plugin again. | nothing"
for e in 0 1; do
  comprobar "processing.run, a sheet's warp cancelled half-way, GDAL's exceptions $e: a cancel, no file, GDAL as it was" \
    "$(ejecucion "hoja cancelada, excepciones $e" | sed 's/after [0-9]* %/after N %/')" \
    "Cancelled after N % of the sheet: the output has been removed, nothing is left of it. | nothing | gdal $e"
  comprobar "processing.run, a sheet GDAL cannot write, GDAL's exceptions $e: GDAL's error, nothing left, GDAL as it was" \
    "$(ejecucion "hoja sin carpeta, excepciones $e")" "True | nothing | gdal $e"
done
comprobar "processing.run, velorin:controlpoints cancelled half-way: said so, no file" "$(ejecucion "puntos cancelados")" \
  "Cancelled after 1501 of 3000 points: nothing was written. | nothing"
comprobar "processing.run, velorin:graticule cancelled half-way: said so, no layer" "$(ejecucion "cuadricula cancelada")" \
  "Cancelled before anything was written: no output. | nothing"

# --- The plugin's chooser at the edges of its choices ----------------------------
comprobar "the plugin's chooser: velorin-lote's choice at every point of bordes.csv, there and back" \
  "$(python_qgis "$aqui/bordes.py" "$perfil/python/plugins" "$bordes" 2>"$tmp/registro" | head -n 1 |
     sed 's/^agree [0-9]* /agree N /')" "agree N disagree 0 routes 30"

# --- The plugin's pipelines are velorin-lote's ----------------------------------
distintas=$(python_qgis "$aqui/tuberias.py" "$perfil/python/plugins" 2>/dev/null |
  while IFS='|' read -r opciones_ruta clave herramienta tuberia; do
    read -r -a o <<<"$opciones_ruta"
    sentido=()
    [ "${herramienta%_lambert}" != "$herramienta" ] && sentido+=(--lambert)
    herramienta=${herramienta%_lambert}
    [ "${herramienta%_vuelta}" != "$herramienta" ] && sentido+=(--inversa)
    herramienta=${herramienta%_vuelta}
    if [ "$clave" = formula ]; then
      propia=$("$lote" --tuberia-$herramienta "${sentido[@]}" "${o[@]}" 2>/dev/null)
    else
      propia=$("$lote" --tuberia-$herramienta "${sentido[@]}" --metodo epsg "${o[@]}" 2>/dev/null |
        grep -A1 "^# EPSG $clave" | tail -n 1)
    fi
    [ "$propia" = "$tuberia" ] || echo "$opciones_ruta $clave $herramienta ${sentido[*]}"
    echo "."
  done)
comprobar "the plugin's pipelines, through its look-up: velorin-lote's, for every route, method and tool, there and back, from EPSG:4903 and EPSG:2062" \
  "$(grep -v '^\.$' <<<"$distintas" || true) $(grep -c '^\.$' <<<"$distintas")" " 288"

[ "$fallos" -eq 0 ]
