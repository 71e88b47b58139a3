#!/usr/bin/env bash
# velorin-lote --perimetros on the 1979 reserve, end to end: its refusal as
# the BOE printed it; once mended, its polygon read by GDAL from its wkt
# column and from GeoJSON, valid, counter-clockwise, with GDAL's own
# ellipsoidal area beside area_ha; every point of it taken back by
# velorin-lote --inversa itself onto its edge's Madrid meridian or parallel;
# its cells, their texts and shares; a Windows-1252 file as its UTF-8 twin,
# and a UTF-16 one, written back in UTF-16; the runs that cannot start,
# which leave the files there were; and QGIS opening the CSV as delimited
# text.
# Usage: perimetros.sh <velorin-lote> <docs/ejemplos>
set -euo pipefail
lote=$(realpath "$1")
ejemplos=$(realpath "$2")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$(dirname "$0")/comprobar.sh"
cd "$tmp"
cp "$ejemplos/reserva-1979.csv" "$ejemplos/reserva-1979-corregida.csv" .
export LANG=C.UTF-8
utm=(--metodo epsg --destino etrs89 --proyeccion EPSG:25830)

# --- As printed, and mended ---------------------------------------------------
estado=0
"$lote" --perimetros "${utm[@]}" reserva-1979.csv -o publicada.csv 2>errores || estado=$?
comprobar "as printed: status 1, vertices 7 and 8 named" \
  "$estado $(grep -c 'la arista del vértice 7 (línea 8) al vértice 8 (línea 9) no es un arco' errores)" "1 1"
comprobar "as printed: its row, with no polygon" "$(tail -n 1 publicada.csv | cut -d';' -f1-4)" "Madrid;8;;"
cat reserva-1979.csv <(tail -n +2 reserva-1979-corregida.csv | sed 's/^Madrid/Corregida/') >ambas.csv
estado=0
"$lote" --perimetros "${utm[@]}" ambas.csv -o ambas_salida.csv 2>/dev/null || estado=$?
comprobar "a perimeter at fault leaves the others written" \
  "$estado $(cut -d';' -f1,2 ambas_salida.csv | tr '\n' ' ')" \
  "1 perimetro;vertices Madrid;8 Corregida;8 "

# A perimeter's rows go together; a row without its perimeter's name is no
# perimeter's.
printf 'perimetro;lon_madrid;lat\nA;0;40\nA;0.1;40\nA;0.1;40.1\nA;0;40.1\nB;1;40\nB;1.1;40\nB;1.1;40.1\nB;1;40.1\nA;0;40.2\n;0;40\n' >sueltas.csv
estado=0
"$lote" --perimetros sueltas.csv -o sueltas_salida.csv 2>/dev/null || estado=$?
comprobar "a perimeter's rows apart, and a row with no perimeter: errors of their own" \
  "$estado $(cut -d';' -f1,2,5 sueltas_salida.csv | tail -n 4 | tr '\n' '|')" \
  "1 A;4;|B;4;|A;1;el perímetro ya empezó en la línea 2: los vértices de un perímetro van seguidos|;1;la columna perimetro está vacía|"

"$lote" --perimetros "${utm[@]}" reserva-1979-corregida.csv -o utm.csv --cuadriculas celdas.csv \
  2>errores
"$lote" --perimetros --metodo epsg --destino etrs89 reserva-1979-corregida.csv -o grados.geojson \
  2>/dev/null
"$lote" --perimetros --metodo epsg --destino etrs89 reserva-1979-corregida.csv -o grados.csv \
  2>/dev/null
comprobar "the same area in degrees and in UTM" "$(cut -d';' -f3 grados.csv | tail -n 1)" \
  "$(cut -d';' -f3 utm.csv | tail -n 1)"

# The same reserve in the window's fields: the same numbers, the same arcs.
{
  echo "perimetro;lon_grados;lon_minutos;lon_segundos;lon_centesimas;este;lat_grados;lat_minutos;lat_segundos;lat_centesimas;altitud"
  for v in "0 10 Oeste 40 40" "0 10 Oeste 40 50" "0 10 Este 40 50" "0 10 Este 41 0" "1 0 Este 41 0" \
    "1 0 Este 40 5" "0 30 Oeste 40 5" "0 30 Oeste 40 40"; do
    read -r g m e lg lm <<<"$v"
    echo "Madrid;$g;$m;0;0;$e;$lg;$lm;0;0;0"
  done
} >ventana.csv
comprobar "the window's fields give the polygon of the BOE's text" \
  "$("$lote" --perimetros "${utm[@]}" ventana.csv 2>/dev/null | cmp - utm.csv && echo same)" same

# GDAL: the CSV by its wkt column, the GeoJSON as it stands.
ogr() { ogrinfo -ro -q "$@" -dialect SQLite -sql \
  "SELECT ST_IsValid(geometry) AS v, ST_NPoints(geometry) AS n FROM $(basename "${1%.*}")" |
  awk -F' = ' '/ v \(/ {v = $2} / n \(/ {n = $2} END {print v, n}'; }
puntos=$(($(cut -d';' -f4 utm.csv | tail -n 1 | tr -cd ',' | wc -c) + 1))
comprobar "GDAL reads the CSV's wkt column: a valid polygon, every point" \
  "$(ogr utm.csv -oo GEOM_POSSIBLE_NAMES=wkt -oo KEEP_GEOM_COLUMNS=NO)" "1 $puntos"
comprobar "GDAL reads the GeoJSON: a valid polygon, every point" "$(ogr grados.geojson)" "1 $puntos"
comprobar "GDAL's ellipsoidal area of the GeoJSON, against area_ha, within 0.01 ha" \
  "$(ogrinfo -ro -q grados.geojson -dialect SQLite -sql \
    "SELECT ST_Area(geometry, 1) / 1e4 AS ha FROM grados" |
    awk -F' = ' -v ha="$(cut -d';' -f3 grados.csv | tail -n 1)" \
      '/ ha \(/ {d = $2 - ha; print (d < 0.01 && d > -0.01) ? "within" : $2 " against " ha}')" \
  within
comprobar "the GeoJSON as RFC 7946 has it: WGS 84 or ETRS89 longitude first, counter-clockwise" \
  "$(/usr/bin/python3 -c '
import json, sys
d = json.load(open(sys.argv[1]))
f = d["features"][0]
r = f["geometry"]["coordinates"][0]
area = sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(r, r[1:]))
print(d["type"], f["properties"]["perimetro"], f["properties"]["vertices"], r[0] == r[-1],
      -5 < r[0][0] < -2 and 39 < r[0][1] < 42, area > 0)' grados.geojson)" \
  "FeatureCollection Madrid 8 True True True"

# --- The way back: every point on its edge's Madrid line ----------------------
# The polygon's points, back through velorin-lote --inversa by the same
# route: each on a meridian or a parallel of the reserve's, between its
# vertices, to what the figures written hold (a millimetre of UTM, 1e-8°).
en_su_arco() {
  awk -F';' -v eps="$1" '
    BEGIN {
      split("-10 -10 10 10 60 60 -30 -30", lon, " "); split("2440 2450 2450 2460 2460 2405 2405 2440", lat, " ")
      for (k = 1; k <= 8; k++) { lon[k] /= 60; lat[k] /= 60 }
    }
    NR == 1 { for (i = 1; i <= NF; i++) c[$i] = i; next }
    {
      l = $(c["lon_madrid"]); p = $(c["lat"]); ok = 0
      for (k = 1; k <= 8; k++) {
        j = k % 8 + 1
        if (lon[k] == lon[j] && (l - lon[k])^2 < eps^2 && (p - lat[k]) * (p - lat[j]) <= eps) ok = 1
        if (lat[k] == lat[j] && (p - lat[k])^2 < eps^2 && (l - lon[k]) * (l - lon[j]) <= eps) ok = 1
      }
      if (!ok) { print "off its arcs: " l, p; fuera++ }
      n++
    }
    END { print n " points, " fuera + 0 " off" }'
}
vertices() { tail -n 1 "$1" | cut -d"$2" -f4 | sed 's/^"\?POLYGON ((//; s/))"\?$//' | tr ',' '\n' |
  sed 's/^ //' | tr ' ' "$2"; }
{ echo "x;y"; vertices utm.csv ';'; } >utm_puntos.csv
"$lote" --inversa "${utm[@]}" utm_puntos.csv -o utm_vuelta.csv 2>/dev/null
comprobar "back from ETRS89 / UTM 30N: every point on its arc, within 2e-8°" \
  "$(en_su_arco 2e-8 <utm_vuelta.csv)" "$puntos points, 0 off"
{ echo "lon_greenwich;lat_greenwich"; vertices grados.csv ';'; } >grados_puntos.csv
"$lote" --inversa --metodo epsg --destino etrs89 grados_puntos.csv -o grados_vuelta.csv 2>/dev/null
comprobar "back from ETRS89 degrees: every point on its arc, within 2e-9°" \
  "$(en_su_arco 2e-9 <grados_vuelta.csv)" "$puntos points, 0 off"

# --- The cells ----------------------------------------------------------------
comprobar "the cells: their header, and each row's texts and share" \
  "$(awk -F';' 'NR == 1 {print; next}
      $1 != "Madrid" || $2 !~ /^-[0-9]°[0-5][0-9]\x27[0-5][02468]"$/ ||
      $3 !~ /^4[01]°[0-5][0-9]\x27[0-5][02468]"$/ || $4 !~ /^(1\.000000|0\.[0-9][0-9][0-9][0-9][0-9][0-9])$/ ||
      $4 == "0.000000" {bad++}
      END {print bad + 0 " bad"}' celdas.csv)" "perimetro;lon_so;lat_so;fraccion
0 bad"
enteras=$(awk -F';' '$4 == "1.000000"' celdas.csv | wc -l)
partidas=$(awk -F';' 'NR > 1 && $4 != "1.000000"' celdas.csv | wc -l)
comprobar "standard error counts the cells, whole and partial" "$(grep perímetro errores)" \
  "velorin-lote: perímetro «Madrid»: $enteras cuadrículas enteras y $partidas partidas"
comprobar "the cells' shares add up to the area, within what their six decimals hold" \
  "$(/usr/bin/python3 -c '
import math, re, sys
a, f = 6378137, 1 / 298.257222101
e2 = f * (2 - f); e = math.sqrt(e2)
def q(phi):
    s = math.sin(math.radians(phi))
    return (1 - e2) * (s / (1 - e2 * s * s) + math.atanh(e * s) / e)
def grados(t):
    m = re.fullmatch(r"(-?)(\d+)°(\d\d)\x27(\d\d)\"", t)
    v = int(m[2]) + int(m[3]) / 60 + int(m[4]) / 3600
    return -v if m[1] else v
total = redondeo = 0
for linea in open(sys.argv[1]).read().splitlines()[1:]:
    _, lon, lat, fr = linea.split(";")
    phi = grados(lat)
    celda = a * a / 2 * math.radians(20 / 3600) * (q(phi + 20 / 3600) - q(phi))
    total += float(fr) * celda
    redondeo += 0 if fr == "1.000000" else 0.5e-6 * celda
ha = float(open(sys.argv[2]).read().splitlines()[1].split(";")[2])
print("within" if abs(total - ha * 1e4) < redondeo + 0.5 else "%.6f against %.4f" % (total / 1e4, ha))' \
    celdas.csv utm.csv)" within

# --- Windows-1252 ---------------------------------------------------------------
# As a Spanish Excel saves the table: ’ and ° as 92 and B0, a name with ñ.
sed 's/^Madrid/Peñarroya/' reserva-1979-corregida.csv | iconv -f UTF-8 -t WINDOWS-1252 >excel.csv
sed 's/^Madrid/Peñarroya/' reserva-1979-corregida.csv >excel_utf8.csv
"$lote" --perimetros "${utm[@]}" excel.csv -o excel_salida.csv --cuadriculas excel_celdas.csv 2>/dev/null
"$lote" --perimetros "${utm[@]}" excel_utf8.csv -o utf8_salida.csv --cuadriculas utf8_celdas.csv 2>/dev/null
comprobar "Windows-1252: the polygon and cells of its UTF-8 twin, in the record's own encoding" \
  "$(iconv -f WINDOWS-1252 -t UTF-8 excel_salida.csv | cmp - utf8_salida.csv && \
     iconv -f WINDOWS-1252 -t UTF-8 excel_celdas.csv | cmp - utf8_celdas.csv && echo same)" same

# --- UTF-16 ----------------------------------------------------------------------
# As Excel saves "Texto Unicode": its mark, a name beyond the BMP.  The table
# and the cells come back in the file's UTF-16, with its mark, and say what
# its UTF-8 twin (with UTF-8's mark) says; GeoJSON stays UTF-8.
{ printf '\xef\xbb\xbf'; sed 's/^Madrid/Peñarroya 𝄞/' reserva-1979-corregida.csv; } >unicode_utf8.csv
"$lote" --perimetros "${utm[@]}" unicode_utf8.csv -o u8_salida.csv --cuadriculas u8_celdas.csv \
  2>u8_errores
"$lote" --perimetros --metodo epsg --destino etrs89 unicode_utf8.csv -o u8.geojson 2>/dev/null
for orden in LE BE; do
  iconv -f UTF-8 -t "UTF-16$orden" unicode_utf8.csv >"unicode_$orden.csv"
  "$lote" --perimetros "${utm[@]}" "unicode_$orden.csv" -o "u16_salida.csv" \
    --cuadriculas "u16_celdas.csv" 2>u16_errores
  "$lote" --perimetros --metodo epsg --destino etrs89 "unicode_$orden.csv" -o u16.geojson 2>/dev/null
  comprobar "UTF-16$orden: the table and the cells in UTF-16$orden, with its mark" \
    "$(head -c 2 u16_salida.csv | od -An -tx1 | tr -d ' ') $(head -c 2 u16_celdas.csv | od -An -tx1 | tr -d ' ')" \
    "$([ $orden = LE ] && echo "fffe fffe" || echo "feff feff")"
  comprobar "UTF-16$orden: the table, the cells and the messages of its UTF-8 twin; GeoJSON in UTF-8" \
    "$(iconv -f "UTF-16$orden" -t UTF-8 u16_salida.csv | cmp - u8_salida.csv &&
       iconv -f "UTF-16$orden" -t UTF-8 u16_celdas.csv | cmp - u8_celdas.csv &&
       cmp u16_errores u8_errores && cmp u16.geojson u8.geojson && echo same)" same
done

# --- Runs that cannot start -----------------------------------------------------
echo "lo que había" >salida.csv
echo "lo que había" >celdas_previas.csv
no_arranca() {
  local estado=0
  "$lote" "$@" -o salida.csv --cuadriculas celdas_previas.csv 2>errores_uso || estado=$?
  echo "$estado $(cat salida.csv) $(cat celdas_previas.csv) $(grep -v '^velorin-lote: de ED50\|^Pruebe' errores_uso)"
}
comprobar "--cuadriculas without ETRS89: status 2, the files kept" \
  "$(no_arranca --perimetros reserva-1979-corregida.csv)" \
  "2 lo que había lo que había velorin-lote: --cuadriculas da las cuadrículas mineras de ETRS89: va con --destino etrs89"
comprobar "a header with no perimetro: status 2, the files kept" \
  "$(printf 'lon_madrid;lat\n1;40\n' >sin.csv && no_arranca --perimetros --destino etrs89 sin.csv)" \
  "2 lo que había lo que había velorin-lote: con --perimetros, la cabecera necesita la columna perimetro"
estado=0
"$lote" --perimetros "${utm[@]}" reserva-1979-corregida.csv -o a.geojson 2>errores_uso || estado=$?
comprobar "GeoJSON in UTM: status 2, said" "$estado $(head -n 1 errores_uso)" \
  "2 velorin-lote: un GeoJSON (RFC 7946) va en grados de WGS 84 o de ETRS89: con --destino etrs89 o wgs84, sin --proyeccion"
estado=0
"$lote" --perimetros --tolerancia 0 reserva-1979-corregida.csv 2>errores_uso >/dev/null || estado=$?
comprobar "--tolerancia 0: status 2, said" "$estado $(head -n 1 errores_uso)" \
  "2 velorin-lote: --tolerancia es un número de metros de 0,001 a 1000, no «0»"

# --- QGIS -------------------------------------------------------------------------
mkdir -p hogar ejecucion
chmod 700 ejecucion
comprobar "QGIS 3.22 opens the CSV as delimited text: one valid polygon, in EPSG:25830, of area_ha" \
  "$(env -i PATH=/usr/bin:/bin HOME="$tmp/hogar" XDG_RUNTIME_DIR="$tmp/ejecucion" LANG=C.UTF-8 \
    QT_QPA_PLATFORM=offscreen /usr/bin/python3 -c '
import sys
from qgis.core import (QgsApplication, QgsCoordinateReferenceSystem, QgsDistanceArea, QgsProject,
                       QgsVectorLayer)
aplicacion = QgsApplication([], False)
aplicacion.initQgis()
capa = QgsVectorLayer("file://" + sys.argv[1] + "?type=csv&delimiter=;&wktField=wkt&crs=EPSG:25830",
                      "reserva", "delimitedtext")
rasgos = list(capa.getFeatures())
medida = QgsDistanceArea()
medida.setSourceCrs(QgsCoordinateReferenceSystem("EPSG:25830"), QgsProject.instance().transformContext())
medida.setEllipsoid("GRS80")
g = rasgos[0].geometry()
ha = float(rasgos[0]["area_ha"])
print(capa.isValid(), len(rasgos), g.isGeosValid(), capa.crs().authid(),
      abs(medida.measureArea(g) / 1e4 - ha) < 1e-4 * ha)
aplicacion.exitQgis()' "$tmp/utm.csv" 2>/dev/null)" "True 1 True EPSG:25830 True"

[ "$fallos" -eq 0 ]
