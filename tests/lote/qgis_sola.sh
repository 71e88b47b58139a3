#!/usr/bin/env bash
# QGIS 3.22 on its own, without Velorin: how far its own operation from
# EPSG:4903 (PROJ's ballpark, a shift of the prime meridian alone, which
# Reproject layer takes with no operation given) puts mainland points from
# velorin-lote's rows, to ED50 and to ETRS89 / UTM 30N.  It prints the
# least, median and greatest distance for each, and fails when the README
# does not give those very figures.
# Usage: qgis_sola.sh <velorin-lote> <README.md>
set -euo pipefail
lote=$1 readme=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$(dirname "$0")/comprobar.sh"

mkdir -p "$tmp/hogar" "$tmp/ejecucion"
chmod 700 "$tmp/ejecucion"
en_qgis() {
  env -i PATH=/usr/bin:/bin HOME="$tmp/hogar" XDG_RUNTIME_DIR="$tmp/ejecucion" LANG=C.UTF-8 \
    QT_QPA_PLATFORM=offscreen "$@"
}

# A grid over the mainland, every 0.34° of latitude and 0.55° of longitude
# from Madrid, kept where EPSG's polynomials are defined (velorin-lote
# --metodo epsg converts the point): mainland Spain, no sea, no Portugal,
# no islands.
awk 'BEGIN { print "id,lon_madrid,lat"
             for (i = 0; 36.0 + 0.34 * i <= 43.9; i++) for (j = 0; -5.8 + 0.55 * j <= 7.2; j++)
               printf "p%d_%d,%.2f,%.2f\n", i, j, -5.8 + 0.55 * j, 36.0 + 0.34 * i }' >"$tmp/rejilla.csv"
"$lote" --metodo epsg "$tmp/rejilla.csv" 2>/dev/null | awk -F, '
  NR == 1 { for (k = 1; k <= NF; k++) c[$k] = k; print "id,x,y"; next }
  $c["error"] == "" { print $1 "," $2 "," $3 }' >"$tmp/peninsula.csv" || true
puntos=$(($(wc -l <"$tmp/peninsula.csv") - 1))
comprobar "mainland points" "$([ "$puntos" -ge 350 ] && echo "enough")" enough
fuente="delimitedtext://file://$tmp/peninsula.csv?type=csv&xField=x&yField=y&crs=EPSG:4903&geomType=point"

# filas <options...>: velorin-lote's rows for the points, by the window's
# formula, "id x y" a line: degrees, or metres with --proyeccion.
filas() {
  sed '1s/^id,x,y/id,lon_madrid,lat/' "$tmp/peninsula.csv" | "$lote" "$@" 2>/dev/null | awk -F, '
    NR == 1 { for (k = 1; k <= NF; k++) c[$k] = k
              x = ("x" in c) ? c["x"] : c["lon_greenwich"]; y = ("y" in c) ? c["y"] : c["lat_greenwich"]; next }
    { print $1, $x, $y }'
}
# de_qgis <CRS>: QGIS's own reprojection of the points, "id x y" a line.
de_qgis() {
  rm -f "$tmp/qgis.gpkg"
  en_qgis qgis_process.bin run native:reprojectlayer --INPUT="$fuente" --TARGET_CRS="$1" \
    --OUTPUT="$tmp/qgis.gpkg" >"$tmp/registro" 2>&1 || cat "$tmp/registro" >&2
  ogr2ogr -f CSV /vsistdout/ "$tmp/qgis.gpkg" -lco GEOMETRY=AS_XY | awk -F, 'NR > 1 { print $3, $1, $2 }'
}
# resumen: "least to greatest m, median m" of the distances on standard
# input, a metre a figure from 10 m, a tenth of one below.
resumen() {
  sort -g | awk '
    function m(v) { return v < 10 ? sprintf("%.1f", v) : sprintf("%.0f", v) }
    { d[++n] = $1 }
    END { mediana = n % 2 ? d[(n + 1) / 2] : (d[n / 2] + d[n / 2 + 1]) / 2
          printf "%s to %s m, median %s m\n", m(d[1]), m(d[n]), m(mediana) }'
}

# To ED50: distances on its ellipsoid (International 1924).
filas >"$tmp/lote_ed50"
de_qgis EPSG:4230 >"$tmp/qgis_ed50"
ed50=$(join <(sort "$tmp/lote_ed50") <(sort "$tmp/qgis_ed50") | awk '{ print $3, $2, $5, $4 }' |
  geod +ellps=intl -I +units=m -f %.4f | awk '{ print $3 }' | resumen)
# To ETRS89 / UTM 30N: distances in the grid's metres.
filas --destino etrs89 --proyeccion EPSG:25830 >"$tmp/lote_utm"
de_qgis EPSG:25830 >"$tmp/qgis_utm"
utm=$(join <(sort "$tmp/lote_utm") <(sort "$tmp/qgis_utm") |
  awk '{ printf "%.4f\n", sqrt(($2 - $4) ^ 2 + ($3 - $5) ^ 2) }' | resumen)
comprobar "QGIS's own operation against velorin-lote's rows, both targets, every point" \
  "$(join <(sort "$tmp/lote_ed50") <(sort "$tmp/qgis_ed50") | wc -l) $(join <(sort "$tmp/lote_utm") <(sort "$tmp/qgis_utm") | wc -l)" \
  "$puntos $puntos"
echo "     $puntos mainland points, QGIS 3.22 on its own against velorin-lote's rows:"
echo "     to ED50 $ed50; to ETRS89 / UTM 30N $utm"
# The README's text as one line, whatever its wrapping.
texto=$(tr '\n' ' ' <"$readme" | tr -s ' ')
comprobar "the README gives the figures to ED50" "$(grep -oF "to ED50, $ed50" <<<"$texto" | wc -l)" 1
comprobar "the README gives the figures to ETRS89 / UTM 30N" \
  "$(grep -oF "to ETRS89 / UTM 30N, $utm" <<<"$texto" | wc -l)" 1

[ "$fallos" -eq 0 ]
