#!/usr/bin/env bash
# The QGIS plugin in QGIS 3.22 itself, installed from its zip into a fresh
# profile of the check's own:
#  - QGIS's desktop, on a display of the check's own, sets the project's
#    transformation from the menu, its dialog accepted, to the project's CRS,
#    to a layer's and to that of a layer added afterwards, and saves the
#    project; read back, it gives velorin-lote's figures; taken away again,
#    QGIS's default is back;
#  - each Processing algorithm through qgis_process.bin, against
#    velorin-lote's figures, and each bad input refused with nothing written;
#  - the map tool's text for held points, on an offscreen canvas;
#  - the plugin's pipelines, velorin-lote's own for every route.
# Usage: complemento.sh <velorin-lote> <velorin-qgis zip>
set -euo pipefail
lote=$(realpath "$1") zip=$(realpath "$2")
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
printf '[PythonPlugins]\nvelorin=true\n' >"$perfil/QGIS/QGIS3.ini"
comprobar "the zip unpacks into the profile as the plugin velorin" \
  "$([ -f "$perfil/python/plugins/velorin/metadata.txt" ] && echo yes)" yes
proceso() { QT_QPA_PLATFORM=offscreen qgis_process.bin run "$@"; }
python_qgis() { QT_QPA_PLATFORM=offscreen /usr/bin/python3 "$@"; }

capa_de_puntos "$tmp/capa.csv"
fuente="delimitedtext://file://$tmp/capa.csv?type=csv&xField=x&yField=y&crs=EPSG:4903&geomType=point"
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

# --- The desktop ----------------------------------------------------------
pantalla_propia "$tmp/entorno"
mkdir -p "$tmp/proyectos"
estado=0
VELORIN_INFORME=$tmp/informe VELORIN_SALIDA=$tmp/proyectos timeout 180 \
  qgis --nologo --noversioncheck --profiles-path "$perfiles" --code "$aqui/escritorio.py" \
  >"$tmp/qgis.log" 2>&1 || estado=$?
comprobar "QGIS's desktop ran the check and ended" "$estado" 0
comprobar "the plugin loaded in the desktop" "$(grep -c '^cargado True' "$tmp/informe")" 1
comprobar "Complementos ▸ Velorin has its four actions" "$(grep -c '^menu True True True True' "$tmp/informe")" 1
comprobar "the menu's action opened its dialog" "$(grep -c '^dialogo Usar Velorin en este proyecto' "$tmp/informe")" 1
comprobar "the message bar says what was set, and how accurate" \
  "$(grep '^mensajes' "$tmp/informe" | grep -c '7,2 m a lo sumo.*a EPSG:25830 (de ED50, con «ED50 to ETRS89 (7) (EPSG:1632), 1,5 m»)')" 1
comprobar "both projects saved" "$(grep -c '^guardado True' "$tmp/informe")" 2
[ -s "$tmp/informe" ] || cat "$tmp/qgis.log"

python_qgis "$aqui/leer_proyecto.py" "$tmp/proyectos/con.qgz" "$tmp/capa.csv" EPSG:25830 EPSG:4326 \
  EPSG:23030 >"$tmp/con" 2>"$tmp/registro" || cat "$tmp/registro"
for crs_ in EPSG:25830 EPSG:4326 EPSG:23030; do
  ruta_a "$crs_"
  esperadas "$lote" "$tmp/capa.csv" "${opciones[@]}" >"$tmp/esperadas"
  sed -n "/^$crs_ /,/^EPSG/p" "$tmp/con" | grep -v '^EPSG' >"$tmp/leidas"
  comprobar "the saved project, read back: $crs_ by its own transformation" \
    "$(grep -c "^$crs_ operation" "$tmp/con")" 1
  comprobar "the saved project, read back: velorin-lote's figures in $crs_, within $tolerancia" \
    "$(lejania "$tmp/esperadas" "$tmp/leidas" "$tolerancia")" "6 within"
done
python_qgis "$aqui/leer_proyecto.py" "$tmp/proyectos/sin.qgz" "$tmp/capa.csv" EPSG:25830 \
  >"$tmp/sin" 2>"$tmp/registro" || cat "$tmp/registro"
comprobar "Velorin taken away: QGIS's own operation again" "$(grep -c '^EPSG:25830 none' "$tmp/sin")" 1

# --- The algorithms -----------------------------------------------------------
# reproyectarcapa: by the formula, as Reproject layer with velorin-lote's
# pipeline; by EPSG's polynomials, each point by its zone.
for r in "${RUTAS[@]}"; do
  ruta "$r"
  for metodo in 0 1; do
    opciones_metodo=()
    [ "$metodo" = 1 ] && opciones_metodo=(--metodo epsg)
    esperadas "$lote" "$tmp/capa.csv" "${opciones_metodo[@]}" "${opciones[@]}" >"$tmp/esperadas"
    rm -f "$tmp/capa_$nombre.gpkg"
    proceso velorin:reproyectarcapa -- INPUT="$fuente" METODO=$metodo TARGET_CRS="$crs" \
      OUTPUT="$tmp/capa_$nombre.gpkg" >"$tmp/registro" 2>&1 || cat "$tmp/registro"
    ogr2ogr -f CSV /vsistdout/ "$tmp/capa_$nombre.gpkg" -lco GEOMETRY=AS_XY 2>/dev/null | tail -n +2 |
      awk -F, '{print $1, $2}' >"$tmp/qgis" || true
    comprobar "velorin:reproyectarcapa, $nombre, method $metodo, within $tolerancia" \
      "$(lejania "$tmp/esperadas" "$tmp/qgis" "$tolerancia")" "6 within"
  done
done
# By EPSG's polynomials a layer all in one zone (1028, the south-west) goes
# through QGIS's own reprojection with that zone's pipeline.
grep -E '^(id|madrid|extremadura|andalucia),' "$tmp/capa.csv" >"$tmp/suroeste.csv"
ruta_a EPSG:25830
esperadas "$lote" "$tmp/suroeste.csv" --metodo epsg "${opciones[@]}" >"$tmp/esperadas"
proceso velorin:reproyectarcapa -- INPUT="${fuente//capa.csv/suroeste.csv}" METODO=1 TARGET_CRS="$crs" \
  OUTPUT="$tmp/suroeste.gpkg" >"$tmp/registro" 2>&1 || cat "$tmp/registro"
ogr2ogr -f CSV /vsistdout/ "$tmp/suroeste.gpkg" -lco GEOMETRY=AS_XY 2>/dev/null | tail -n +2 |
  awk -F, '{print $1, $2}' >"$tmp/qgis" || true
comprobar "velorin:reproyectarcapa, a layer in one zone, by its pipeline, within $tolerancia" \
  "$(grep -c '^Zona 1028:' "$tmp/registro") $(lejania "$tmp/esperadas" "$tmp/qgis" "$tolerancia")" "1 3 within"

# georreferenciarhoja: the README's sheet, its corners typed and from a
# .points file, to ETRS89 / UTM 30N with one resampling.
gdal_create -q -of GTiff -outsize 3000 2100 -bands 1 -ot Byte -burn 200 "$tmp/hoja.tif"
control=140,121,-0.6666667,40.5,2861,118,-0.3333333,40.5,143,1985,-0.6666667,40.3333333,2864,1981,-0.3333333,40.3333333
{
  echo "mapX,mapY,sourceX,sourceY,enable,dX,dY,residual"
  echo "$control" | awk -F, '{ for (i = 1; i <= NF; i += 4) printf "%s,%s,%s,-%s,1,0,0,0\n", $(i + 2), $(i + 3), $i, $(i + 1) }'
} >"$tmp/hoja.points"
printf '0 0\n3000 0\n0 2100\n3000 2100\n' >"$tmp/pixeles"
for caso in "tabla|PUNTOS=$control" "fichero|FICHERO_PUNTOS=$tmp/hoja.points"; do
  IFS='|' read -r como parametro <<<"$caso"
  rm -f "$tmp/hoja_$como.tif"
  proceso velorin:georreferenciarhoja -- INPUT="$tmp/hoja.tif" "$parametro" METODO=0 \
    TARGET_CRS=EPSG:25830 OUTPUT="$tmp/hoja_$como.tif" >"$tmp/registro" 2>&1 || cat "$tmp/registro"
  comprobar "velorin:georreferenciarhoja, control points from the $como: each residual in the log" \
    "$(grep -c 'residuo .* píxeles' "$tmp/registro")" 4
  # The scan's corners as its own control points place them in Madrid
  # coordinates, taken on by velorin-lote.
  gdal_translate -q -of VRT -a_srs EPSG:4903 $(echo "$control" | awk -F, '{ for (i = 1; i <= NF; i += 4) printf "-gcp %s %s %s %s ", $i, $(i + 1), $(i + 2), $(i + 3) }') \
    "$tmp/hoja.tif" "$tmp/hoja_madrid.vrt"
  gdaltransform "$tmp/hoja_madrid.vrt" <"$tmp/pixeles" |
    awk 'BEGIN { print "id,x,y" } { printf "c%d,%.12f,%.12f\n", NR, $1, $2 }' >"$tmp/esquinas.csv"
  comprobar "velorin:georreferenciarhoja, control points from the $como: its corners where velorin-lote puts them, within a pixel" \
    "$(como_sus_esquinas "$lote" "$tmp/esquinas.csv" "$tmp/hoja_$como.tif" --destino etrs89 --proyeccion EPSG:25830)" within
done

# puntosdecontrol: each point by the operation of its own area, as
# velorin-lote's rows take it (the IGN's grid), with its pixel kept.
{
  echo "#CRS: $(projinfo EPSG:4903 -o WKT2_2019 --single-line -q)"
  echo "mapX,mapY,sourceX,sourceY,enable,dX,dY,residual"
  tail -n +2 "$tmp/capa.csv" | awk -F, '{ printf "%s,%s,%d,-%d,%d,0,0,0\n", $2, $3, NR * 100, NR * 50, NR != 3 }'
} >"$tmp/madrid.points"
rm -f "$tmp/utm.points"
proceso velorin:puntosdecontrol -- INPUT="$tmp/madrid.points" METODO=0 TARGET_CRS=EPSG:25830 \
  OUTPUT="$tmp/utm.points" >"$tmp/registro" 2>&1 || cat "$tmp/registro"
sed '1s/^id,x,y/id,lon_madrid,lat/' "$tmp/capa.csv" | "$lote" --destino etrs89 --proyeccion EPSG:25830 2>/dev/null |
  awk -F, 'NR > 1 { print $13, $14 }' >"$tmp/filas"
{ grep -v '^#' "$tmp/utm.points" | tail -n +2 | awk -F, '{ print $1, $2 }'; } >"$tmp/leidos" 2>/dev/null || true
comprobar "velorin:puntosdecontrol: velorin-lote's rows, each by its own area, within a millimetre" \
  "$(lejania "$tmp/filas" "$tmp/leidos" 0.001)" "6 within"
comprobar "velorin:puntosdecontrol: pixels and switches kept" \
  "$(grep -v '^#' "$tmp/utm.points" 2>/dev/null | tail -n +2 | cut -d, -f3-5 | tr '\n' ' ')" \
  "100,-50,1 200,-100,1 300,-150,0 400,-200,1 500,-250,1 600,-300,1 "
comprobar "velorin:puntosdecontrol: the file names its CRS for the Georeferencer" \
  "$(head -n 1 "$tmp/utm.points" 2>/dev/null | grep -c '^#CRS: PROJCRS\["ETRS89 / UTM zone 30N"' || true)" 1

# cuadricula: the Madrid graticule every 10' over the README's sheet.
rm -f "$tmp/cuadricula.gpkg"
proceso velorin:cuadricula -- EXTENSION="-0.7,-0.3,40.3,40.5 [EPSG:4903]" INTERVALO=10 METODO=0 \
  TARGET_CRS=EPSG:25830 OUTPUT="$tmp/cuadricula.gpkg" >"$tmp/registro" 2>&1 || cat "$tmp/registro"
ogr2ogr -f CSV /vsistdout/ "$tmp/cuadricula.gpkg" -lco GEOMETRY=AS_WKT 2>/dev/null >"$tmp/cuadricula.csv" || true
comprobar "velorin:cuadricula: three meridians and two parallels, labelled as a sheet labels them" \
  "$(tail -n +2 "$tmp/cuadricula.csv" | awk -F'",' '{ n = split($2, c, ","); gsub(/"/, "", c[n]); print c[n] }' | tr '\n' '|')" \
  "0° 40′ O|0° 30′ O|0° 20′ O|40° 20′ N|40° 30′ N|"
printf 'id,x,y\ncruce,-0.5,40.5\n' >"$tmp/cruce.csv"
sed '1s/^id,x,y/id,lon_madrid,lat/' "$tmp/cruce.csv" | "$lote" --destino etrs89 --proyeccion EPSG:25830 2>/dev/null |
  awk -F, 'NR > 1 { print $13, $14 }' >"$tmp/cruce"
awk '/0° 30′ O/ { sub(/^[^(]*\(/, ""); sub(/\).*$/, ""); n = split($0, v, ","); print v[n] }' \
  "$tmp/cuadricula.csv" >"$tmp/fin_meridiano"
comprobar "velorin:cuadricula: the meridian's end at the crossing with 40° 30′, as velorin-lote's row" \
  "$(lejania "$tmp/cruce" "$tmp/fin_meridiano" 0.001)" "1 within"

# --- What is refused, with a clear error and nothing written -----------------
printf 'id,x,y\nmadrid,-3.7,40.4\n' >"$tmp/gps.csv"
printf 'hola\n' >"$tmp/mal.points"
printf 'mapX,mapY,sourceX,sourceY,enable\n-5.45,38.72,10,-10,1\n' >"$tmp/lisboa.points"
for caso in \
  "a layer not in EPSG:4903|no en EPSG:4903|velorin:reproyectarcapa|gpkg|INPUT=delimitedtext://file://$tmp/gps.csv?type=csv&xField=x&yField=y&crs=EPSG:4326&geomType=point|TARGET_CRS=EPSG:25830" \
  "no CRS to go to, with no project|el proyecto no tiene CRS|velorin:reproyectarcapa|gpkg|INPUT=$fuente|TARGET_CRS=ProjectCrs" \
  "fewer than three control points|al menos 3 puntos|velorin:georreferenciarhoja|tif|INPUT=$tmp/hoja.tif|PUNTOS=140,121,-0.6666667,40.5,2861,118,-0.3333333,40.5|TARGET_CRS=EPSG:25830" \
  "a .points file that does not parse|no es un fichero .points|velorin:puntosdecontrol|points|INPUT=$tmp/mal.points|TARGET_CRS=EPSG:25830" \
  "a point outside EPSG's zones|fuera de las zonas|velorin:puntosdecontrol|points|INPUT=$tmp/lisboa.points|METODO=1|TARGET_CRS=EPSG:25830"; do
  IFS='|' read -r -a partes <<<"$caso"
  salida=$tmp/rechazada.${partes[3]}
  rm -f "$salida"
  estado=0
  proceso "${partes[2]}" -- "${partes[@]:4}" OUTPUT="$salida" >"$tmp/registro" 2>&1 || estado=$?
  comprobar "${partes[2]}, ${partes[0]}: an error that says so, nothing written" \
    "$([ "$estado" -ne 0 ] && echo failed) $(grep -q "${partes[1]}" "$tmp/registro" && echo said) $([ -e "$salida" ] && echo written || echo none)" \
    "failed said none"
done

# --- The map tool -----------------------------------------------------------
# Points of the grid made from the window's own fields: the tool gives the
# fields back, in the window's form.
{
  echo lon_grados,lon_minutos,lon_segundos,lon_centesimas,este,lat_grados,lat_minutos,lat_segundos,lat_centesimas,altitud
  printf '%s\n' 3,41,16,50,no,40,24,30,0,0 0,20,0,0,no,40,30,0,0,0 1,12,7,33,sí,42,1,59,99,0
} >"$tmp/ventana.csv"
"$(sin_rejilla "$lote")" --destino etrs89 --proyeccion EPSG:25830 "$tmp/ventana.csv" 2>/dev/null |
  awk -F, 'NR > 1 { print $20, $21 }' >"$tmp/sostenidos"
python_qgis "$aqui/cursor.py" "$perfil/python/plugins" "$tmp/sostenidos" >"$tmp/cursor" 2>"$tmp/registro" ||
  cat "$tmp/registro"
comprobar "the map tool shows the window's fields of each point" "$(tr '\n' '|' <"$tmp/cursor")" \
  "3° 41′ 16.50″ Oeste de Madrid  40° 24′ 30.00″ N|0° 20′ 0.00″ Oeste de Madrid  40° 30′ 0.00″ N|1° 12′ 7.33″ Este de Madrid  42° 1′ 59.99″ N|"

# --- The plugin's pipelines are velorin-lote's ----------------------------------
distintas=$(python_qgis "$aqui/tuberias.py" "$perfil/python/plugins/velorin/datos/tuberias.json" |
  while IFS='|' read -r opciones_ruta clave herramienta tuberia; do
    read -r -a o <<<"$opciones_ruta"
    if [ "$clave" = formula ]; then
      propia=$("$lote" --tuberia-$herramienta "${o[@]}" 2>/dev/null)
    else
      propia=$("$lote" --tuberia-$herramienta --metodo epsg "${o[@]}" 2>/dev/null | grep -A1 "^# EPSG $clave" | tail -n 1)
    fi
    [ "$propia" = "$tuberia" ] || echo "$opciones_ruta $clave $herramienta"
    echo "."
  done)
comprobar "the plugin's pipelines: velorin-lote's, for every route, method and tool" \
  "$(grep -v '^\.$' <<<"$distintas" || true) $(grep -c '^\.$' <<<"$distintas")" " 72"

[ "$fallos" -eq 0 ]
