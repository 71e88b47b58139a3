#!/usr/bin/env bash
# End-to-end: velorin-lote as `cmake --install` lays it out, run with no
# display and an empty environment on a small file, read back whole: the
# output, the line of each bad row on standard error, the exit statuses and
# the manual page.
# Usage: instalado.sh <build folder> <folder of this script's files>
set -euo pipefail
compilacion=$1 aqui=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$compilacion" --prefix "$tmp/raiz" >/dev/null
programa=$tmp/raiz/bin/velorin-lote
lote() { env -i PATH=/usr/bin:/bin LANG=C.UTF-8 "$programa" "$@"; }

. "$(dirname "$0")/comprobar.sh"

estado=0
lote "$aqui/puntos.csv" -o "$tmp/salida.csv" 2>"$tmp/errores" || estado=$?
comprobar "status with one bad row" "$estado" 1
comprobar "the output, row by row" "$(diff "$aqui/esperado.csv" "$tmp/salida.csv" && echo same)" same
comprobar "standard error" "$(cat "$tmp/errores")" \
  "velorin-lote: línea 5: lon_segundos: '7.5' no es un número entero
velorin-lote: 1 de 5 filas con error"

estado=0
head -n 3 "$aqui/puntos.csv" | lote >"$tmp/buenas.csv" 2>"$tmp/errores" || estado=$?
comprobar "status when every row converts, from standard input" "$estado" 0
comprobar "nothing on standard error off a terminal" "$(cat "$tmp/errores")" ""

estado=0
printf 'x;y\n1;2\n' | lote >/dev/null 2>"$tmp/errores" || estado=$?
comprobar "status of a header without the columns" "$estado" 2
comprobar "it names the columns found" "$(grep -c 'encontradas: x, y' "$tmp/errores")" 1
for caso in "EPSG:25830||ed50 es EPSG:23029, EPSG:23030 o EPSG:23031 (UTM, husos 29, 30 y 31 N), no «EPSG:25830», que es de ETRS89: para ella, --destino etrs89" \
  "EPSG:2062|etrs89|etrs89 es EPSG:25829, EPSG:25830 o EPSG:25831 (UTM, husos 29, 30 y 31 N), no «EPSG:2062»"; do
  IFS='|' read -r codigo destino mensaje <<<"$caso"
  estado=0
  lote --proyeccion "$codigo" ${destino:+--destino "$destino"} "$aqui/puntos.csv" >"$tmp/salida" \
    2>"$tmp/errores" || estado=$?
  comprobar "--proyeccion $codigo with --destino ${destino:-ed50}: status" "$estado" 2
  comprobar "--proyeccion $codigo with --destino ${destino:-ed50}: the grids it takes" \
    "$(head -n 1 "$tmp/errores")" "velorin-lote: --proyeccion con --destino $mensaje"
  comprobar "--proyeccion $codigo with --destino ${destino:-ed50}: no output" "$(cat "$tmp/salida")" ""
done

# What it prints and stops, into a full disk: a pipeline cut short must not
# pass for a whole one.
for opciones in --tuberia-proj --tuberia-qgis --help --version; do
  estado=0
  lote $opciones >/dev/full 2>"$tmp/errores" || estado=$?
  comprobar "$opciones into a full disk: status 2" "$estado" 2
  comprobar "$opciones into a full disk: it says so" \
    "$(grep -c 'error de escritura de la salida estándar' "$tmp/errores")" 1
done

estado=0
lote --no-existe >/dev/null 2>&1 || estado=$?
comprobar "status of an unknown option" "$estado" 2
comprobar "--help" "$(lote --help | head -n 1)" "Uso: velorin-lote [OPCIONES] [ENTRADA]"

manual=$tmp/raiz/share/man/man1/velorin-lote.1
comprobar "manual page installed" "$([ -s "$manual" ] && echo yes)" yes
if command -v man >/dev/null 2>&1; then
  comprobar "manual page renders" "$(MANWIDTH=80 man -l "$manual" 2>/dev/null | grep -c 'velorin-lote *- *convierte')" 1
fi

[ "$fallos" -eq 0 ]
