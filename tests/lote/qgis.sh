#!/usr/bin/env bash
# velorin-lote's pipelines in QGIS 3.22, headless: Reproject layer
# (native:reprojectlayer) with what --tuberia-qgis prints as its operation
# gives velorin-lote's own figures by every route; so does the project
# route of the README, a transformation set in a project's context, saved
# and read back.  Debian's /usr/bin/qgis_process fails at once on 3.22 (its
# wrapper passes an option the program does not know): qgis_process.bin is
# the program itself.
# Usage: qgis.sh <velorin-lote>
set -euo pipefail
lote=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$(dirname "$0")/comprobar.sh"
. "$(dirname "$0")/rutas.sh"

# A world of QGIS's own: a home and profile, no display, and Debian's own
# Python, which QGIS embeds (another first on the path breaks it).
mkdir -p "$tmp/hogar" "$tmp/ejecucion"
chmod 700 "$tmp/ejecucion"
en_qgis() {
  env -i PATH=/usr/bin:/bin HOME="$tmp/hogar" XDG_RUNTIME_DIR="$tmp/ejecucion" LANG=C.UTF-8 \
    QT_QPA_PLATFORM=offscreen "$@"
}
# xy <GeoPackage>: its points, "x y" a line, to every digit QGIS wrote.
xy() {
  ogr2ogr -f CSV /vsistdout/ "$1" -lco GEOMETRY=AS_XY | tail -n +2 | awk -F, '{print $1, $2}'
}

capa_de_puntos "$tmp/capa.csv"
fuente="delimitedtext://file://$tmp/capa.csv?type=csv&xField=x&yField=y&crs=EPSG:4903&geomType=point"
for r in "${RUTAS[@]}"; do
  ruta "$r"
  esperadas "$lote" "$tmp/capa.csv" "${opciones[@]}" >"$tmp/esperadas"
  en_qgis qgis_process.bin run native:reprojectlayer --INPUT="$fuente" --TARGET_CRS="$crs" \
    --OPERATION="$("$lote" --tuberia-qgis "${opciones[@]}" 2>/dev/null)" \
    --OUTPUT="$tmp/$nombre.gpkg" >"$tmp/registro" 2>&1 || cat "$tmp/registro"
  xy "$tmp/$nombre.gpkg" >"$tmp/qgis" || true
  comprobar "QGIS Reproject layer, $nombre, within $tolerancia" \
    "$(lejania "$tmp/esperadas" "$tmp/qgis" "$tolerancia")" "6 within"
done

ruta "${RUTAS[4]}"
esperadas "$lote" "$tmp/capa.csv" "${opciones[@]}" >"$tmp/esperadas"
en_qgis python3 "$(dirname "$0")/qgis_proyecto.py" "$tmp/capa.csv" "$crs" \
  "$("$lote" --tuberia-qgis "${opciones[@]}" 2>/dev/null)" "$tmp/proyecto.qgz" \
  >"$tmp/qgis" 2>"$tmp/registro" || cat "$tmp/registro"
comprobar "QGIS's project route, $nombre, within $tolerancia" \
  "$(lejania "$tmp/esperadas" "$tmp/qgis" "$tolerancia")" "6 within"

[ "$fallos" -eq 0 ]
