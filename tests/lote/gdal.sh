#!/usr/bin/env bash
# velorin-lote's pipelines in GDAL: ogr2ogr -ct takes a layer of points by
# every route to velorin-lote's own figures, and the README's walkthrough,
# its commands run as they stand on the made-up sheet it names, puts the
# sheet's corners where velorin-lote puts them, within a pixel, on ED50 and
# on ETRS89 / UTM 30N.
# Usage: gdal.sh <velorin-lote> <README.md>
set -euo pipefail
lote=$1 readme=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$(dirname "$0")/comprobar.sh"
. "$(dirname "$0")/rutas.sh"

capa_de_puntos "$tmp/capa.csv"
for r in "${RUTAS[@]}"; do
  ruta "$r"
  esperadas "$lote" "$tmp/capa.csv" "${opciones[@]}" >"$tmp/esperadas"
  rm -f "$tmp/gdal.csv"
  ogr2ogr -f CSV "$tmp/gdal.csv" "$tmp/capa.csv" -oo X_POSSIBLE_NAMES=x -oo Y_POSSIBLE_NAMES=y \
    -s_srs EPSG:4903 -t_srs "$crs" -ct "$("$lote" --tuberia-gdal "${opciones[@]}" 2>/dev/null)" \
    -lco GEOMETRY=AS_XY
  tail -n +2 "$tmp/gdal.csv" | awk -F, '{print $1, $2}' >"$tmp/gdal"
  comprobar "ogr2ogr -ct, $nombre, within $tolerancia" \
    "$(lejania "$tmp/esperadas" "$tmp/gdal" "$tolerancia")" "6 within"

  # And back, from velorin-lote's own figures to EPSG:4903.
  vueltas "$lote" "$tmp/esperadas" 0 "${opciones[@]}" >"$tmp/madrid"
  awk 'BEGIN { print "id,x,y" } { printf "p%d,%s,%s\n", NR, $1, $2 }' "$tmp/esperadas" >"$tmp/vuelta.csv"
  rm -f "$tmp/gdal_vuelta.csv"
  ogr2ogr -f CSV "$tmp/gdal_vuelta.csv" "$tmp/vuelta.csv" -oo X_POSSIBLE_NAMES=x -oo Y_POSSIBLE_NAMES=y \
    -s_srs "$crs" -t_srs EPSG:4903 -ct "$("$lote" --tuberia-gdal --inversa "${opciones[@]}" 2>/dev/null)" \
    -lco GEOMETRY=AS_XY
  tail -n +2 "$tmp/gdal_vuelta.csv" | awk -F, '{print $1, $2}' >"$tmp/gdal"
  comprobar "ogr2ogr -ct, $nombre, the way back, within 1e-9" \
    "$(lejania "$tmp/madrid" "$tmp/gdal" 1e-9)" "6 within"
done

# The walkthrough: the commands of the block that follows its marker in the
# README ("$ " lines and their continuations, without what they print), run
# with velorin-lote on the path, on the sheet the README names.
awk '/<!-- tests\/lote\/gdal.sh -->/ { marca = 1; next }
     marca && /^```sh$/ { dentro = 1; next }
     dentro && /^```$/ { exit }
     dentro && /^\$ / { sub(/^\$ /, ""); orden = 1 }
     dentro && orden { print; orden = /\\$/ }' "$readme" >"$tmp/recorrido.sh"
comprobar "the README has the walkthrough" "$(grep -c '^gdalwarp' "$tmp/recorrido.sh")" 2
mkdir "$tmp/bin" "$tmp/hoja"
ln -s "$(realpath "$lote")" "$tmp/bin/velorin-lote"
cp "$(dirname "$readme")/docs/ejemplos/hoja.tif" "$tmp/hoja/"
(cd "$tmp/hoja" && PATH=$tmp/bin:$PATH bash -euo pipefail "$tmp/recorrido.sh" >/dev/null 2>"$tmp/avisos")
comprobar "standard error names the pipeline's operation, once" "$(grep -c "tubería sigue .* con «ED50 to ETRS89" "$tmp/avisos")" 1

# The scan's corners in Madrid coordinates, as its control points place
# them, taken by velorin-lote to the same route.
printf '0 0\n3000 0\n0 2100\n3000 2100\n' | gdaltransform "$tmp/hoja/hoja_madrid.tif" |
  awk 'BEGIN { print "id,x,y" } { printf "c%d,%.12f,%.12f\n", NR, $1, $2 }' >"$tmp/esquinas.csv"
for caso in "hoja_ed50.tif|" "hoja_etrs89.tif|--destino etrs89 --proyeccion EPSG:25830"; do
  IFS='|' read -r salida opciones_texto <<<"$caso"
  read -r -a opciones <<<"$opciones_texto"
  comprobar "gdalwarp -ct, $salida: its corners where velorin-lote puts the scan's, within a pixel" \
    "$(como_sus_esquinas "$lote" "$tmp/esquinas.csv" "$tmp/hoja/$salida" "${opciones[@]}")" "within"
done

[ "$fallos" -eq 0 ]
