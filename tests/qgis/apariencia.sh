#!/usr/bin/env bash
# The QGIS plugin as a new user meets it, in QGIS's desktop on a display of
# 1600×1000, installed from its zip into a fresh profile: in Spanish with
# Spain's numbers, in English with the United States', and in English with
# Spain's numbers (QGIS's "Override system locale"), the desktop running
# tests/qgis/apariencia.py, which measures and photographs it.
#  - Each dialog at QGIS's default size: no horizontal scroll bar and every
#    widget whole inside it, or, where QGIS's own Reproject layer does not
#    fit either, none of ours wider than QGIS's own; the control points'
#    table's headers whole; a Help button opening the algorithm's page in
#    the session's language, its picture there, its figures in QGIS's
#    locale, no word of the plugin's insides in it nor beside the dialog.
#  - Use Velorin…: the greyed datum combo saying why; one line of at most
#    160 characters with the method, the CRS and the accuracy, a Details
#    button, the rest in it and in the log panel.
#  - The toolbar: Use…, the cursor (checkable) beside it, and Go to…; Go to
#    opening on the Madrid coordinates of the canvas's centre (velorin-lote
#    --inversa's), going where velorin-lote's rows put the point, marking
#    it until the next click.
#  - A graticule run from its dialog, loaded labelled; a sheet georeferenced
#    and a graticule, loaded as Processing loads them, over a layer of
#    today's: the sheet's corners show that layer, not a
#    black collar; the sheet is tiled, compressed, with an alpha band and
#    overviews; the graticule comes labelled; the cursor's text and the
#    interval field in QGIS's locale.
# The pictures stay in <pictures>/<language>_<locale>/ (the help pages'
# pictures in en_en_US/ayuda/): scripts/capturas-qgis copies those the
# README and the plugin show.
# Usage: apariencia.sh <velorin-lote> <velorin-qgis zip> <docs/ejemplos> <pictures>
set -euo pipefail
lote=$(realpath "$1") zip=$(realpath "$2") ejemplos=$(realpath "$3")
mkdir -p "$4"
capturas=$(realpath "$4")
tmp=$(mktemp -d)
. "$(dirname "$0")/../extremo/entorno.sh"
trap 'terminar_entorno; rm -rf "$tmp"' EXIT
. "$(dirname "$0")/../lote/comprobar.sh"
aqui=$(cd "$(dirname "$0")" && pwd)

entorno_propio "$tmp/entorno"
export PATH=/usr/bin:/bin
pantalla_propia "$tmp/entorno" 1600x1000
perfiles=$HOME/.local/share/QGIS/QGIS3
perfil=$perfiles/profiles/default
mkdir -p "$perfil/python/plugins" "$perfil/QGIS"
python3 -m zipfile -e "$zip" "$perfil/python/plugins"
version=$(qgis --version 2>/dev/null | grep -o '[0-9]*\.[0-9]*\.[0-9]*' | head -n 1 || true)

# velorin-lote's way back, in the Go to dialog's fields, by the plugin's
# own rounding of an angle: "degrees minutes seconds hundredths" of each.
campos_de() {
  printf 'x,y\n%s,%s\n' "$1" "$2" | "$lote" --inversa --destino etrs89 --proyeccion EPSG:25830 2>/dev/null |
    awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) c[$i] = i; next } { print $c["lon_madrid"], $c["lat"] }' |
    python3 -c '
import sys
sys.path.insert(0, sys.argv[1])
from velorin import sexagesimal
x, y = (float(v) for v in sys.stdin.read().split())
print(" ".join(str(n) for n in sexagesimal.campos(x) + sexagesimal.campos(y)), int(x > 0))' \
      "$perfil/python/plugins"
}
# The sheet's mark at 0° 33′ W of Madrid, 40° 27′ N, where velorin-lote's
# rows put it in ETRS89 / UTM 30N.
marca=$(printf 'id,lon_madrid,lat\nmarca,-0.55,40.45\n' | "$lote" --destino etrs89 --proyeccion EPSG:25830 2>/dev/null |
  awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) c[$i] = i; next } { print $c["x"], $c["y"] }')
cerca() { awk -v a="$1" -v b="$2" -v c="$3" -v d="$4" \
  'BEGIN { dx = a - c; dy = b - d; print (dx * dx + dy * dy < 1e-6) ? "there" : "off by " sqrt(dx * dx + dy * dy) " m" }'; }

# sesion <language> <locale> [pictures of the help]: one run of the desktop.
sesion() {
  local lengua=$1 local_=$2 carpeta=$capturas/$1_$2 estado=0
  rm -rf "$carpeta"
  mkdir -p "$carpeta"
  printf '[PythonPlugins]\nvelorin=true\n\n[locale]\noverrideFlag=true\nuserLocale=%s\nglobalLocale=%s\n' \
    "$lengua" "$local_" >"$perfil/QGIS/QGIS3.ini"
  rm -rf "$perfil/velorin"
  VELORIN_INFORME=$carpeta/informe VELORIN_CAPTURAS=$carpeta VELORIN_EJEMPLOS=$ejemplos VELORIN_LAMINAS=${3:-} \
    timeout 240 qgis --nologo --noversioncheck --lang "$lengua" --profiles-path "$perfiles" --code "$aqui/apariencia.py" \
    >"$carpeta/qgis.log" 2>&1 || estado=$?
  [ -s "$carpeta/informe" ] || cat "$carpeta/qgis.log"
  grep '^error' -A20 "$carpeta/informe" || true
  comprobar "$lengua, $local_: QGIS's desktop ran the check and ended" "$estado" 0
}

# What a user must not read: the names of the plugin's insides (a pixel's
# row is the sheet's own word).
internas='velorin-lote|pipeline|tuber[ií]a|window|ventana|red cerrada|lo suyo'

# linea <session> <name>: what the desktop said of it, the name taken away.
linea() { sed -n "s/^$2 //p" "$capturas/$1/informe" | head -n 1; }

revisar() {
  local s=$1 lengua=$2 separador=$3 a
  comprobar "$s: a Processing dialog opens at QGIS's default size" "$(linea "$s" tamano)" "688 523"
  # QGIS's own dialogs in the same size: Reproject layer, and Buffer, long
  # enough to scroll (in Spanish QGIS's own check box "Abrir el archivo de
  # salida después de ejecutar el algoritmo" then passes the panel's edge).
  local rb rh rw bb bh bw
  read -r rb _ rh _ rw _ <<<"$(linea "$s" "ajuste native:reprojectlayer")"
  read -r bb _ bh _ bw _ <<<"$(linea "$s" "ajuste native:buffer")"
  for a in reprojectlayer georeferencesheet controlpoints graticule perimeters; do
    local b v h p w ref=""
    read -r b v h p w _ <<<"$(linea "$s" "ajuste velorin:$a")"
    [ "$rb" = 1 ] && ref="$rb $rh $rw Reproject layer"
    [ -z "$ref" ] && [ "$v" = 1 ] && [ "$bb" = 1 ] && ref="$bb $bh $bw Buffer"
    if [ -z "$ref" ]; then
      comprobar "$s: velorin:$a's dialog: no horizontal scroll bar, every widget whole inside it" \
        "$b $([ "$h" -le "$p" ] && echo inside || echo "$h px in $p")" \
        "0 inside"
    else
      # QGIS's own does not fit either: none of ours wider than its widest.
      read -r _ qh qw nombre <<<"$ref"
      comprobar "$s: velorin:$a's dialog: none of its widgets wider than QGIS's own $nombre's ($qh px, $qw px)" \
        "$([ "$w" -le "$qw" ] && [ "$h" -le "$qh" ] && echo no-wider || echo "$h px, widest $w")" no-wider
    fi
    comprobar "$s: velorin:$a's Help: its page in $lengua, its picture there, no word of the insides" \
      "$(linea "$s" "ayuda $a")" "lengua $lengua imagen 1 internas -"
  done
  local otro=.
  [ "$separador" = . ] && otro=,
  comprobar "$s: the help's figures in QGIS's locale" \
    "$(linea "$s" "ayuda_texto reprojectlayer" | grep -cF "0${separador}2 m") $(linea "$s" "ayuda_texto reprojectlayer" | grep -cF "0${otro}2 m")" \
    "1 0"
  comprobar "$s: the control points' table: every header whole in its column" "$(linea "$s" encabezados_caben)" 1
  comprobar "$s: the graticule's interval and the perimeters' tolerance as written, in QGIS's locale" \
    "$(linea "$s" intervalo) $(linea "$s" intervalo_2.5) $(linea "$s" tolerancia)" "10 2${separador}5 0${separador}01"
  comprobar "$s: Use Velorin…: the datum combo greyed, its tooltip saying why" \
    "$(linea "$s" datum | cut -d' ' -f1) $(linea "$s" datum | grep -c 'EPSG:25830.*ETRS89')" "0 1"
  local mensaje
  mensaje=$(linea "$s" mensaje)
  comprobar "$s: Use Velorin…: one line of at most 160 characters, with the method, the CRS and the accuracy" \
    "$(awk '{ print ($1 <= 160) }' <<<"$mensaje") $(cut -d' ' -f2 <<<"$mensaje") $(grep -c "EPSG:25830.*\(datum shift formula\|fórmula de cambio de datum\).*1${separador}5 m\.$" <<<"$mensaje")" \
    "1 False 1"
  comprobar "$s: Use Velorin…: a Details button, the rest there and in the log panel" \
    "$(linea "$s" detalles_boton | grep -c '^\(Details\|Detalles\)…$') $(linea "$s" detalles | grep -c "4${separador}3 m") $(linea "$s" registro | grep -c "EPSG:4326.*4${separador}3 m")" \
    "1 1 1"
  comprobar "$s: Use Velorin…'s message and its details: no word of the insides" \
    "$({ linea "$s" mensaje; linea "$s" detalles; } | grep -ciE "$internas")" 0
  comprobar "$s: the toolbar: Use…, the cursor beside it (checkable), Go to…" "$(linea "$s" botones)" \
    "usar cursor(checkable) ir"
  local centro
  centro=$(linea "$s" centro)
  # shellcheck disable=SC2086
  comprobar "$s: Go to opens on the canvas's centre, in Madrid coordinates (velorin-lote --inversa's)" \
    "$(linea "$s" ir_campos)" "$(campos_de $centro)"
  # shellcheck disable=SC2086
  comprobar "$s: Go to: the canvas centred where velorin-lote's rows put the point, marked there, until a click" \
    "$(cerca $(linea "$s" ir_centro) $marca) $(linea "$s" marca | cut -d' ' -f1) $(cerca $(linea "$s" marca | cut -d' ' -f2-) $marca) $(linea "$s" marca_tras_clic)" \
    "there 1 there 0"
  comprobar "$s: the cursor's text in QGIS's locale" "$(linea "$s" cursor | grep -c "^0° 33′ 0${separador}00″")" 1
  comprobar "$s: the graticule's labels in QGIS's locale" "$(linea "$s" etiquetas | grep -cF "0° 0′ 7${separador}5″")" 1
  comprobar "$s: a sheet georeferenced, loaded: its alpha band, and the layer beneath at its corners, no collar" \
    "$(linea "$s" hoja) $(linea "$s" rincones)" "1 2 #cfe3c0 #cfe3c0 #cfe3c0 #cfe3c0"
  comprobar "$s: the sheet's log: a line a point and one for the operation, with its accuracy, in QGIS's locale" \
    "$(linea "$s" registro_hoja | grep -o "0${separador}250 p" | wc -l) $(linea "$s" registro_hoja | grep -cF "(EPSG:15932), 0${separador}2 m.")" \
    "4 1"
  # (QGIS's own last line, its results, names the output's path.)
  comprobar "$s: the sheet's log: no pipeline, no path, no word of the insides; the pipeline in the debug log" \
    "$(linea "$s" registro_hoja | sed 's/ || /\n/g' | grep -v '^Result' | grep -ciE "\+proj|/|$internas") $(linea "$s" depuracion_hoja | grep -c '^+proj=pipeline')" \
    "0 1"
  comprobar "$s: the graticule run from its dialog: loaded, labelled, no error in its log" \
    "$(linea "$s" cuadricula_dialogo) $(linea "$s" cuadricula_dialogo_sin_error)" "1 1 1"
  comprobar "$s: the graticule, loaded: labelled, as an old sheet labels it" \
    "$(linea "$s" cuadricula | cut -d' ' -f1-2) $(linea "$s" cuadricula | grep -c "0° 30′ [WO],.*40° 25′ N")" \
    "1 QgsRuleBasedLabeling 1"
}

sesion es es_ES
revisar es_es_ES es ,
sesion en en_US laminas
revisar en_en_US en .
sesion en es_ES
revisar en_es_ES en ,

# The sheet as QGIS's Georeferencer writes one.
hoja=$capturas/en_en_US/hoja_25830.tif
comprobar "the georeferenced sheet: tiled, compressed, an alpha band, overviews" \
  "$(gdalinfo "$hoja" 2>/dev/null | grep -c 'Block=256x256') $(gdalinfo "$hoja" 2>/dev/null | grep -c 'COMPRESSION=DEFLATE') $(gdalinfo "$hoja" 2>/dev/null | grep -c 'ColorInterp=Alpha') $(gdalinfo "$hoja" 2>/dev/null | grep -c '^  Overviews: ')" \
  "2 1 1 2"
comprobar "the help pages' pictures, made" \
  "$(ls "$capturas/en_en_US/ayuda" 2>/dev/null | tr '\n' ' ')" \
  "controlpoints.png georeferencesheet.png graticule.png perimeters.png reprojectlayer.png "
echo "pictures in $capturas (QGIS $version)"

[ "$fallos" -eq 0 ]
