#!/usr/bin/env bash
# The examples' check catches what it is for: it runs fallos.md, whose every
# block is a case, and must pass the right ones, fail the wrong ones at
# their line with the reason, list the one not run with its reason, and
# refuse a block of commands that is neither a session nor marked; and the
# shipped sheet is the one scripts/ejemplos draws.
# Usage: comprobar.sh <velorin-lote> <docs/ejemplos>
set -uo pipefail
lote=$1 ejemplos=$2
aqui=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$aqui/../lote/comprobar.sh"
corre() { /usr/bin/python3 "$aqui/ejemplos.py" --lote "$lote" --ejemplos "$ejemplos" "$@"; }

corre "$aqui/fallos.md" >"$tmp/salida" 2>&1
comprobar "a failed example fails the check" "$?" 1
# Each block's verdict: its first word and its place.
veredictos=$(grep -E '^(ok|FAIL|not run) ' "$tmp/salida" | grep -v ' of ' |
  sed -E 's/^(ok|FAIL|not run) +([^:]*\/)?([^/:]+:[0-9]+):.*/\1 \3/' | tr '\n' ';')
comprobar "each block's verdict, at its line" "$veredictos" \
  "ok fallos.md:8;FAIL fallos.md:17;FAIL fallos.md:24;FAIL fallos.md:31;ok fallos.md:37;ok fallos.md:45;not run fallos.md:55;"
comprobar "a wrong figure shown beside the printed one" \
  "$(grep -c '^ *-40.408333305$' "$tmp/salida") $(grep -c '^ *+40.408333304$' "$tmp/salida")" "1 1"
comprobar "a line not shown, named" "$(grep -c '^ *+dos$' "$tmp/salida")" 1
comprobar "a status not shown, named" "$(grep -c 'it ended with status 1' "$tmp/salida")" 1
comprobar "the reason of the one not run" "$(grep -c '(a window to click)' "$tmp/salida")" 1

printf '%s\n' 'Text.' '' '```sh' './scripts/run' '```' >"$tmp/sin_marca.md"
corre "$tmp/sin_marca.md" >"$tmp/salida" 2>&1
comprobar "a block of commands neither a session nor marked is refused" \
  "$? $(grep -c 'sin_marca.md:3: a block of sh that is no session' "$tmp/salida")" "1 1"

# The made-up sheet and its control points are what scripts/ejemplos draws.
mkdir "$tmp/hecho"
cp "$ejemplos/madrid.csv" "$tmp/hecho/"
"$aqui/../../scripts/ejemplos" "$tmp/hecho"
suma() { gdalinfo -checksum "$1" | grep -o 'Checksum=[0-9]*'; }
comprobar "scripts/ejemplos draws docs/ejemplos/hoja.tif and writes its hoja.points" \
  "$(suma "$tmp/hecho/hoja.tif") $(cmp -s "$tmp/hecho/hoja.points" "$ejemplos/hoja.points" && echo same)" \
  "$(suma "$ejemplos/hoja.tif") same"

[ "$fallos" -eq 0 ]
