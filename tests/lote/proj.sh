#!/usr/bin/env bash
# velorin-lote against PROJ's own tools: the pipeline it prints, run by cct,
# gives its figures on the grid of mainland points the README measures
# over; its ETRS89 is cs2cs's from its ED50; EPSG's worked example for the
# official polynomials; and a point outside their area is refused.
# Usage: proj.sh <velorin-lote>
set -euo pipefail
lote=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$(dirname "$0")/comprobar.sh"

# The grid: 36° to 44° N, 5.8° west to 7.2° east of Madrid, every 0.1°.
awk 'BEGIN {
  print "lon_madrid,lat,altitud" > "'"$tmp"'/rejilla.csv"
  for (i = 0; i <= 80; i++) for (j = 0; j <= 130; j++) {
    printf "%.1f,%.1f,%d\n", -5.8 + j * 0.1, 36 + i * 0.1, (i * j) % 3001 > "'"$tmp"'/rejilla.csv"
    printf "%.1f %.1f %d\n", -5.8 + j * 0.1, 36 + i * 0.1, (i * j) % 3001 > "'"$tmp"'/rejilla.txt"
  }
}'
"$lote" "$tmp/rejilla.csv" | tail -n +2 | awk -F, '{print $11, $12}' >"$tmp/lote.txt"
read -r -a tuberia <<<"$("$lote" --tuberia-proj)"
cct -d 12 "${tuberia[@]}" "$tmp/rejilla.txt" | awk '{print $1, $2}' >"$tmp/cct.txt"
comprobar "cct with the printed pipeline, 10,611 points, within 1e-9 degrees" \
  "$(paste -d ' ' "$tmp/lote.txt" "$tmp/cct.txt" | awk '
    { d = $1 - $3; if (d < 0) d = -d; e = $2 - $4; if (e < 0) e = -e; if (d > m) m = d; if (e > m) m = e; n++ }
    END { print n, (m <= 1e-9 ? "within" : "off by " m) }')" "10611 within"

# Every printed pipeline in cct, on the points of the GIS checks at 525 m:
# the formula takes the height, the datum step none, as velorin-lote's rows.
# EPSG's polynomials, one pipeline a zone: each point is given by one of them.
. "$(dirname "$0")/rutas.sh"
capa_de_puntos "$tmp/capa.csv" 525
tail -n +2 "$tmp/capa.csv" | awk -F, '{print $2, $3, $4}' >"$tmp/capa.txt"
for r in "${RUTAS[@]}"; do
  ruta "$r"
  esperadas "$lote" "$tmp/capa.csv" "${opciones[@]}" >"$tmp/esperadas"
  read -r -a tuberia <<<"$("$lote" --tuberia-proj "${opciones[@]}" 2>/dev/null)"
  cct -d 12 "${tuberia[@]}" "$tmp/capa.txt" | awk '{print $1, $2}' >"$tmp/cct"
  comprobar "cct, $nombre, within $tolerancia" "$(lejania "$tmp/esperadas" "$tmp/cct" "$tolerancia")" \
    "6 within"

  # And back: the inverse pipeline in cct, on velorin-lote's own figures,
  # gives its way back's Madrid coordinates.
  vueltas "$lote" "$tmp/esperadas" 525 "${opciones[@]}" >"$tmp/madrid"
  read -r -a tuberia <<<"$("$lote" --tuberia-proj --inversa "${opciones[@]}" 2>/dev/null)"
  awk '{print $1, $2, 525}' "$tmp/esperadas" | cct -d 12 "${tuberia[@]}" | awk '{print $1, $2}' >"$tmp/cct"
  comprobar "cct, $nombre, the way back, within 1e-9" "$(lejania "$tmp/madrid" "$tmp/cct" 1e-9)" \
    "6 within"

  esperadas "$lote" "$tmp/capa.csv" --metodo epsg "${opciones[@]}" >"$tmp/esperadas"
  "$lote" --tuberia-proj --metodo epsg "${opciones[@]}" 2>/dev/null | grep -v '^#' >"$tmp/zonas"
  for zona in 1 2; do
    read -r -a tuberia <<<"$(sed -n "${zona}p" "$tmp/zonas")"
    cct -d 12 "${tuberia[@]}" "$tmp/capa.txt" | awk '{print $1, $2}' >"$tmp/cct$zona"
  done
  comprobar "cct, $nombre, --metodo epsg, each point by its zone's pipeline" \
    "$(paste -d ' ' "$tmp/esperadas" "$tmp/cct1" "$tmp/cct2" | awk -v t="$tolerancia" '
      function abs(v) { return v < 0 ? -v : v }
      { a = abs($1 - $3); if (abs($2 - $4) > a) a = abs($2 - $4)
        b = abs($1 - $5); if (abs($2 - $6) > b) b = abs($2 - $6)
        if ((a < b ? a : b) > t) malas++; if (a < b) una++; else otra++ }
      END { print (malas ? malas " off" : "each within"), (una && otra ? "both zones" : "one zone") }')" \
    "each within both zones"
done

# The rows to ETRS89 and WGS 84 through the IGN's grid, which the program
# carries: what cs2cs gives from their ED50 values with the same grid in its
# PROJ path, at Madrid, in Galicia, in Andalusia, in Catalonia and in
# Majorca.  A point off the grid, though inside the bounds of its
# operation's area, takes the next operation, as where the grid is not
# installed.
rejilla=$(dirname "$lote")/../share/velorin
printf '%s\n' lon_madrid,lat,altitud '3 41 16.5 W,40 24 30 N,525' -4.9,42.9,0 -1.0,37.2,0 \
  5.9,41.4,0 6.34,39.57,0 >"$tmp/rejilla_ign.csv"
"$lote" "$tmp/rejilla_ign.csv" | tail -n +2 | awk -F, '{print $12, $11}' >"$tmp/ed50_ign"
for caso in "etrs89|EPSG:4258|EPSG:15932" "wgs84|EPSG:4326|EPSG:15933"; do
  IFS='|' read -r destino crs codigo <<<"$caso"
  "$lote" --destino "$destino" "$tmp/rejilla_ign.csv" 2>"$tmp/errores" | tail -n +2 |
    awk -F, '{print $12, $11}' >"$tmp/filas_ign"
  PROJ_DATA=/usr/share/proj:$rejilla cs2cs -d 12 EPSG:4230 "$crs" <"$tmp/ed50_ign" |
    awk '{print $1, $2}' >"$tmp/cs2cs_ign"
  comprobar "--destino $destino through the IGN's grid, as cs2cs with the grid, within 1e-9" \
    "$(lejania "$tmp/cs2cs_ign" "$tmp/filas_ign" 1e-9)" "5 within"
  comprobar "--destino $destino: standard error names $codigo" \
    "$(grep -c "con «ED50 to .* ($codigo), " "$tmp/errores")" 1
  "$(sin_rejilla "$lote")" --destino "$destino" "$tmp/rejilla_ign.csv" 2>/dev/null | tail -n +2 |
    awk -F, '{print $12, $11}' >"$tmp/sin_ign"
  comprobar "--destino $destino: every point moved by the grid" \
    "$(paste -d ' ' "$tmp/filas_ign" "$tmp/sin_ign" | awk '$1 != $3 || $2 != $4 { n++ } END { print n + 0 }')" 5
done
printf 'lon_madrid,lat\n7.94,36.5\n' >"$tmp/fuera.csv"
comprobar "a point off the grid takes the next operation, as without the grid" \
  "$("$lote" --destino wgs84 "$tmp/fuera.csv" 2>/dev/null | tail -n 1)" \
  "$("$(sin_rejilla "$lote")" --destino wgs84 "$tmp/fuera.csv" 2>/dev/null | tail -n 1)"
comprobar "... and converts" "$("$lote" --destino wgs84 "$tmp/fuera.csv" 2>/dev/null | tail -n 1 | cut -d, -f6)" \
  Este

# EPSG's worked example of method 9617 (Guidance Note 7-2), and a point in
# Portugal, outside both polynomials' areas.
printf 'lon_madrid;lat\n3°39'"'"'34.57"E;42°38'"'"'52.77"N\n5 30 0 W;38 42 0 N\n' >"$tmp/epsg.csv"
estado=0
"$lote" --metodo epsg "$tmp/epsg.csv" >"$tmp/epsg.salida" 2>/dev/null || estado=$?
comprobar "EPSG's example" "$(sed -n 2p "$tmp/epsg.salida" | cut -d';' -f3-9)" "0;1;35.97;Oeste;42;38;56.82"
comprobar "outside EPSG's area" "$(sed -n 3p "$tmp/epsg.salida" | cut -d';' -f12)" \
  "fuera del área de los polinomios de EPSG (1027 y 1028: la España peninsular), donde no se extrapolan"
comprobar "status with a row outside" "$estado" 1

[ "$fallos" -eq 0 ]
