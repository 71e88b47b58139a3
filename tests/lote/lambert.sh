#!/usr/bin/env bash
# velorin-lote's rows in EPSG:2062's metres, the Madrid datum's Lambert
# grid, against PROJ's and GDAL's own tools: each row is what cs2cs's
# conversion to EPSG:4903 gives, chained with the rows of today; the
# pipelines from and to those metres, in cct and ogr2ogr -ct, give the
# rows' figures by the pipelines' operation; GPS points go back to the
# same metres to the millimetre.
# Usage: lambert.sh <velorin-lote>
set -euo pipefail
[ -n "${DEPURAR:-}" ] && set -x
lote=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$(dirname "$0")/comprobar.sh"
. "$(dirname "$0")/rutas.sh"

# Held points across the mainland, every 37 km or so, in the grid's metres.
awk 'BEGIN { print "id,x_lambert,y_lambert,altitud"
  for (x = 230000; x <= 1060000; x += 37000) for (y = 230000; y <= 940000; y += 37000)
    printf "p%d_%d,%.3f,%.3f,%d\n", x, y, x + 0.123, y + 0.456, (x + y) % 1700 }' >"$tmp/metros.csv"
tail -n +2 "$tmp/metros.csv" | awk -F, '{ print $2, $3 }' | cs2cs -f %.12f EPSG:2062 EPSG:4903 |
  awk '{ print $2, $1 }' >"$tmp/cs2cs"   # EPSG:4903 is latitude first
"$lote" "$tmp/metros.csv" 2>/dev/null >"$tmp/filas.csv" || true
# col <csv> <column>: its values, one a line, "-" for an empty one (the
# columns read here all come before a row's error, which may hold commas).
col() { awk -F, -v n="$2" 'NR == 1 { for (i = 1; i <= NF; i++) c[$i] = i; next } { print ($c[n] == "" ? "-" : $c[n]) }' "$1"; }
dentro=$(grep -vc ',$\|fuera' "$tmp/filas.csv" || true)
paste -d ' ' <(col "$tmp/filas.csv" lon_madrid) <(col "$tmp/filas.csv" lat) >"$tmp/madrid"
# The rows outside the area of use have none: only those inside compare.
paste -d ' ' "$tmp/madrid" "$tmp/cs2cs" | awk '$1 != "-" { print $1, $2 > "'"$tmp"'/a"; print $3, $4 > "'"$tmp"'/b" }'
comprobar "each row's lon_madrid and lat: cs2cs EPSG:2062 EPSG:4903's, within 1e-9°" \
  "$(lejania "$tmp/a" "$tmp/b" 1e-9 | awk '{ print ($1 > 300 ? "300+" : $1), $2 }')" "300+ within"
# The same points as today's angles, from cs2cs's figures: the same rows.
for opciones_texto in "" "--metodo epsg --destino etrs89" "--destino wgs84 --proyeccion EPSG:32630"; do
  read -r -a opciones <<<"$opciones_texto"
  {
    echo "id,lon_madrid,lat,altitud"
    paste -d ' ' <(tail -n +2 "$tmp/metros.csv") "$tmp/cs2cs" | awk '{ split($1, f, ","); print f[1] "," $2 "," $3 "," f[4] }'
  } >"$tmp/angulos.csv"
  "$lote" "${opciones[@]}" "$tmp/angulos.csv" 2>/dev/null >"$tmp/de_angulos.csv" || true
  "$lote" "${opciones[@]}" "$tmp/metros.csv" 2>/dev/null >"$tmp/de_metros.csv" || true
  x=lon_greenwich y=lat_greenwich t=1e-9
  case "$opciones_texto" in *proyeccion*) x=x y=y t=0.001 ;; esac
  paste -d ' ' <(col "$tmp/de_angulos.csv" $x) <(col "$tmp/de_angulos.csv" $y) >"$tmp/a"
  paste -d ' ' <(col "$tmp/de_metros.csv" $x) <(col "$tmp/de_metros.csv" $y) >"$tmp/b"
  comprobar "rows in metres, ${opciones_texto:-ED50}: the rows of cs2cs's angles, within $t" \
    "$(paste -d ' ' "$tmp/a" "$tmp/b" | awk '$1 != "-" && $3 != "-"' | cut -d' ' -f1,2 >"$tmp/a2"
       paste -d ' ' "$tmp/a" "$tmp/b" | awk '$1 != "-" && $3 != "-"' | cut -d' ' -f3,4 >"$tmp/b2"
       lejania "$tmp/a2" "$tmp/b2" "$t" | awk '{ print ($1 > 100 ? "100+" : $1), $2 }')" "100+ within"
done

# Madrid's observatory, on its meridian: 600 000 m east.
printf 'sitio,lon_madrid,lat\nobservatorio,0,40.408333\n' | "$lote" 2>/dev/null |
  awk -F, 'NR > 1 { print "sitio,lon_greenwich,lat_greenwich"; print "o," $11 "," $12 }' >"$tmp/obs_gw.csv"
comprobar "Madrid's meridian goes back to x_lambert 600000.000" \
  "$("$lote" --inversa --lambert "$tmp/obs_gw.csv" 2>/dev/null | col /dev/stdin x_lambert)" "600000.000"
# From ED50 only when asked: that way back loads no PROJ otherwise.
comprobar "ED50's way back without --lambert: no x_lambert" \
  "$("$lote" --inversa "$tmp/obs_gw.csv" 2>/dev/null | head -n 1 | grep -c x_lambert)" 0

# GPS points back to the same metres: there by each route, back by
# --inversa, which from ETRS89 and WGS 84 writes them unasked and from ED50
# with --lambert, to the millimetre.
for opciones_texto in "--destino etrs89" "--destino wgs84 --proyeccion EPSG:32630" \
  "--metodo epsg --destino etrs89 --proyeccion EPSG:25830" "--proyeccion EPSG:23030"; do
  read -r -a opciones <<<"$opciones_texto"
  pedida=()
  case "$opciones_texto" in *destino*) ;; *) pedida=(--lambert) ;; esac
  "$lote" "${opciones[@]}" "$tmp/metros.csv" 2>/dev/null >"$tmp/ida.csv" || true
  case "$opciones_texto" in *proyeccion*) x=x y=y ;; *) x=lon_greenwich y=lat_greenwich ;; esac
  paste -d ',' <(col "$tmp/ida.csv" id) <(col "$tmp/ida.csv" $x) <(col "$tmp/ida.csv" $y) \
    <(col "$tmp/ida.csv" x_lambert) <(col "$tmp/ida.csv" y_lambert) <(col "$tmp/ida.csv" altitud) |
    awk -F, -v x="$x" -v y="$y" 'BEGIN { print "id," x "," y ",xl,yl,altitud" } $2 != "-"' >"$tmp/gps.csv"
  "$lote" --inversa "${pedida[@]}" "${opciones[@]}" "$tmp/gps.csv" 2>/dev/null >"$tmp/vuelta.csv" || true
  paste -d ' ' <(col "$tmp/vuelta.csv" xl) <(col "$tmp/vuelta.csv" yl) >"$tmp/a"
  paste -d ' ' <(col "$tmp/vuelta.csv" x_lambert) <(col "$tmp/vuelta.csv" y_lambert) >"$tmp/b"
  comprobar "there and back to the grid's metres, $opciones_texto, within a millimetre" \
    "$(lejania "$tmp/a" "$tmp/b" 0.0011 | awk '{ print ($1 > 100 ? "100+" : $1), $2 }')" "100+ within"
done

# The pipelines from and to the metres: cct and ogr2ogr -ct give the rows'
# figures by the pipelines' own datum operation (sin_rejilla), on the
# points of the GIS checks, where the rows take that operation too,
# in the grid's metres.
sin=$(sin_rejilla "$lote")
capa_de_puntos "$tmp/capa_madrid.csv" 525
{
  echo "id,x_lambert,y_lambert,altitud"
  tail -n +2 "$tmp/capa_madrid.csv" | awk -F, '{ print $3, $2 }' | cs2cs -f %.4f EPSG:4903 EPSG:2062 |
    paste -d ' ' <(tail -n +2 "$tmp/capa_madrid.csv" | cut -d, -f1) - | awk '{ print $1 "," $2 "," $3 ",525" }'
} >"$tmp/metros.csv"
tail -n +2 "$tmp/metros.csv" | awk -F, '{ print $2, $3, $4 }' >"$tmp/metros.txt"
for r in "${RUTAS[@]}"; do
  ruta "$r"
  "$sin" "${opciones[@]}" "$tmp/metros.csv" 2>/dev/null >"$tmp/filas.csv" || true
  case "$crs" in EPSG:23* | EPSG:25*) x=x y=y ;; *) x=lon_greenwich y=lat_greenwich ;; esac
  paste -d ' ' <(col "$tmp/filas.csv" $x) <(col "$tmp/filas.csv" $y) >"$tmp/esperadas"
  read -r -a tuberia <<<"$("$lote" --tuberia-proj --lambert "${opciones[@]}" 2>/dev/null)"
  cct -d 12 "${tuberia[@]}" "$tmp/metros.txt" 2>/dev/null | awk '{ print $1, $2 }' >"$tmp/cct"
  paste -d ' ' "$tmp/esperadas" "$tmp/cct" | awk '$1 != "-"' >"$tmp/par"
  comprobar "cct from EPSG:2062, $nombre, within $tolerancia" \
    "$(cut -d' ' -f1,2 "$tmp/par" >"$tmp/a"; cut -d' ' -f3,4 "$tmp/par" >"$tmp/b"
       lejania "$tmp/a" "$tmp/b" "$tolerancia")" "6 within"
  # And back: the rows' figures, by the inverse pipeline, to the metres.
  awk '{ print $1, $2, 525 }' "$tmp/esperadas" >"$tmp/gw.txt"
  read -r -a tuberia <<<"$("$lote" --tuberia-proj --inversa --lambert "${opciones[@]}" 2>/dev/null)"
  cct -d 6 "${tuberia[@]}" "$tmp/gw.txt" 2>/dev/null | awk '{ print $1, $2 }' >"$tmp/cct"
  awk '{ print $1, $2 }' "$tmp/metros.txt" >"$tmp/entrada"
  # The rows' degrees are written to 1e-9° and the pipelines' datum step
  # gives them within 1e-8° (a millimetre): back through it, 3 mm.
  hasta=0.001
  [ "$tolerancia" = 1e-8 ] || [ "$nombre" = etrs89_utm30 ] && hasta=0.003
  comprobar "cct back to EPSG:2062, $nombre, within $hasta m" \
    "$(lejania "$tmp/entrada" "$tmp/cct" "$hasta")" "6 within"
done
ruta "${RUTAS[4]}"
"$sin" "${opciones[@]}" "$tmp/metros.csv" 2>/dev/null >"$tmp/filas.csv" || true
paste -d ' ' <(col "$tmp/filas.csv" x) <(col "$tmp/filas.csv" y) | awk '$1 != "-"' >"$tmp/esperadas"
awk -F, 'NR == 1 { print "id,x,y,z"; next } { print $1 "," $2 "," $3 "," $4 }' "$tmp/metros.csv" >"$tmp/capa.csv"
# At the rows' altitude, which the formula takes.
ogr2ogr -f CSV "$tmp/ogr.csv" "$tmp/capa.csv" -oo X_POSSIBLE_NAMES=x -oo Y_POSSIBLE_NAMES=y -oo Z_POSSIBLE_NAMES=z -s_srs EPSG:2062 \
  -t_srs "$crs" -ct "$("$lote" --tuberia-gdal --lambert "${opciones[@]}" 2>/dev/null)" -lco GEOMETRY=AS_XY 2>/dev/null
paste -d ' ' <(col "$tmp/filas.csv" x) <(col "$tmp/ogr.csv" X) | awk '$1 != "-" { print $2 }' >"$tmp/ox"
paste -d ' ' <(col "$tmp/filas.csv" x) <(col "$tmp/ogr.csv" Y) | awk '$1 != "-" { print $2 }' >"$tmp/oy"
comprobar "ogr2ogr -ct from EPSG:2062 to $crs, within a millimetre" \
  "$(lejania "$tmp/esperadas" <(paste -d ' ' "$tmp/ox" "$tmp/oy") 0.001)" "6 within"

# And back with ogr2ogr -ct: the rows' own metres of that grid, at their
# altitude, to EPSG:2062's.
paste -d ',' <(col "$tmp/filas.csv" id) <(col "$tmp/filas.csv" x) <(col "$tmp/filas.csv" y) \
  <(col "$tmp/filas.csv" altitud) | awk 'BEGIN { print "id,x,y,z" } { print }' >"$tmp/utm.csv"
rm -f "$tmp/ogr_vuelta.csv"
ogr2ogr -f CSV "$tmp/ogr_vuelta.csv" "$tmp/utm.csv" -oo X_POSSIBLE_NAMES=x -oo Y_POSSIBLE_NAMES=y \
  -oo Z_POSSIBLE_NAMES=z -s_srs "$crs" -t_srs EPSG:2062 \
  -ct "$("$lote" --tuberia-gdal --inversa --lambert "${opciones[@]}" 2>/dev/null)" -lco GEOMETRY=AS_XY 2>/dev/null
comprobar "ogr2ogr -ct back from $crs to EPSG:2062, within 3 mm" \
  "$(lejania "$tmp/entrada" <(paste -d ' ' <(col "$tmp/ogr_vuelta.csv" X) <(col "$tmp/ogr_vuelta.csv" Y)) 0.003)" "6 within"

# What is refused: the row's error names its columns; the whole run goes on.
printf 'id,x_lambert,y_lambert\nbien,600000,645000\nletras,a,645000\nlejos,2500000,645000\n' >"$tmp/malas.csv"
estado=0
"$lote" "$tmp/malas.csv" >"$tmp/malas.salida" 2>"$tmp/malas.error" || estado=$?
comprobar "rows refused: their columns named, status 1" \
  "$estado $(python3 -c 'import csv, sys; print("|".join(r["error"] for r in csv.DictReader(open(sys.argv[1]))) + "|")' "$tmp/malas.salida")" \
  "1 |x_lambert: 'a' no es un número|x_lambert, y_lambert: '2500000', '645000' está fuera del área de EPSG:2062 (la España peninsular)|"
estado=0
printf 'x_lambert,lat\n1,2\n' | "$lote" >/dev/null 2>"$tmp/uso" || estado=$?
comprobar "a header with half of the metres: status 2, the forms named" \
  "$estado $(grep -c 'x_lambert e y_lambert' "$tmp/uso")" "2 1"
[ "$fallos" -eq 0 ]
