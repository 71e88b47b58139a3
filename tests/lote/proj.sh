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

# ETRS89 of the README's example, against cs2cs on the ED50 value.
printf 'lon_madrid,lat,altitud\n3 41 16.5 W,40 24 30 N,525\n' >"$tmp/ejemplo.csv"
ed50=$("$lote" "$tmp/ejemplo.csv" | tail -n 1 | awk -F, '{print $12, $11}')
etrs89=$("$lote" --destino etrs89 "$tmp/ejemplo.csv" 2>"$tmp/errores" | tail -n 1 | awk -F, '{print $12, $11}')
comprobar "the example to ETRS89, as cs2cs takes its ED50 value, to the last digit" \
  "$(echo "$ed50" | cs2cs -d 9 EPSG:4230 EPSG:4258 | awk -v e="$etrs89" '{
    split(e, v, " "); d = $1 - v[1]; if (d < 0) d = -d; f = $2 - v[2]; if (f < 0) f = -f
    print (d <= 1.5e-9 && f <= 1.5e-9) ? "same" : "differs: " $1 " " $2 " against " e }')" "same"
comprobar "standard error names the operation" \
  "$(grep -c 'de ED50 a ETRS89 (EPSG:4258) con «ED50 to ETRS89' "$tmp/errores")" 1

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
