#!/usr/bin/env bash
# velorin:perimeters in QGIS itself, its zip installed into a profile of the
# check's own, against velorin-lote --perimetros run here on the same table
# (tests/qgis/perimetros.py): by every route and both methods, from Madrid
# degrees and EPSG:2062's metres, at both ends of the tolerance, and from a
# layer of polygons, every perimeter traced or refused as velorin-lote does
# it, its vertices within a millimetre, its area_ha, its cells and shares,
# each refusal's kind and the vertices it names; the inputs and targets it
# refuses, saying what to do; nothing left by a cancel or by a run where
# every perimeter is refused; the IGN grid's lattice where this QGIS's PROJ
# steps into the Balearic subgrid; a refusal in Spanish.
# Usage: perimetros.sh <velorin-lote> <velorin-qgis zip>
set -euo pipefail
lote=$(realpath "$1") zip=$(realpath "$2")
tmp=$(mktemp -d)
. "$(dirname "$0")/../extremo/entorno.sh"
trap 'terminar_entorno; rm -rf "$tmp"' EXIT
. "$(dirname "$0")/../lote/comprobar.sh"
aqui=$(cd "$(dirname "$0")" && pwd)

entorno_propio "$tmp/entorno"
export PATH=/usr/bin:/bin
plugins=$tmp/plugins
mkdir -p "$plugins" "$tmp/casos"
python3 -m zipfile -e "$zip" "$plugins"
QT_QPA_PLATFORM=offscreen /usr/bin/python3 "$aqui/perimetros.py" "$plugins" "$lote" "$tmp/casos" \
  >"$tmp/informe" 2>"$tmp/registro" || { cat "$tmp/registro"; }
linea() { grep "^$1 |" "$tmp/informe" | cut -d'|' -f2- | sed 's/^ //'; }
echo "In $(linea qgis)"

# Each run of the table: every perimeter agreeing, the worst vertex within a
# millimetre (velorin-lote writes metres to the millimetre).
rutas=0
while IFS='|' read -r nombre valor; do
  case "$nombre" in madrid* | lambert* | polygons*) ;; *) continue ;; esac
  rutas=$((rutas + 1))
  echo "     ${valor# }"
  comprobar "${nombre% }: every perimeter as velorin-lote --perimetros" "$(cut -d' ' -f2-4 <<<"$valor")" \
    "agree within 1"
done <"$tmp/informe"
comprobar "every route (12 CRSs, both methods, from EPSG:4903 and EPSG:2062), both tolerances' ends and a polygon layer" \
  "$rutas" 51
comprobar "cells asked to a target not on ETRS89: refused, saying what to choose" \
  "$(linea "cells to a target not on ETRS89" | grep -c 'choose a target CRS on ETRS89')" 1
comprobar "a target velorin-lote's perimeters do not go to: refused, naming those they go to" \
  "$(linea "a target velorin-lote's perimeters do not go to" | grep -c 'EPSG:25830.*not to EPSG:3857: choose one')" 1
comprobar "a layer in EPSG:4326: refused, saying to set EPSG:4903" \
  "$(linea "a layer in EPSG:4326" | grep -c 'set the layer.s CRS to EPSG:4903')" 1
comprobar "a layer of vertices without its order field: refused, naming it" \
  "$(linea "a layer of vertices without its order field")" "A layer of vertices needs «Order field (vertices)»: choose that field."
comprobar "every perimeter refused: the run fails, no file" "$(linea "every perimeter refused")" \
  "None of the 2 perimeters could be traced (see above why): no output. | file left: False"
for en in 20 70; do
  comprobar "cancelled at $en %: said so, no file of either output" "$(linea "cancelled at $en %")" \
    "Cancelled before anything was written: no output. | files left: False"
done
comprobar "vertices sharing an order, a vertex without one: their perimeters refused and said, the other written" \
  "$(linea "two vertices with one order, one without: those perimeters refused, the other written")" \
  "1 2 Perimeter «reserva» refused: vertex 1 (feature 1) and vertex 1 (feature 2) have the same order, 1: give each vertex its own. / Perimeter «celda» refused: vertices without an order (their field vertice is empty): 1. Give them one."
comprobar "es: the reserve as printed, refused in Spanish, naming vertices 7 and 8, numbers with a decimal comma" \
  "$(linea "es: the reserve as printed" | grep -c 'Perímetro «reserva impresa» rechazado: la arista del vértice 7 (elemento 12) al vértice 8 (elemento 4) no es.*de 0,500000000 a -0,500000000')" 1
comprobar "the IGN grid's lattice: where this QGIS's PROJ steps into the Balearic subgrid, the lattice does, at 38.5° and 40.55°" \
  "$(linea "the Balearic subgrid where this PROJ steps into it")" "True True"
[ "$fallos" -eq 0 ]
