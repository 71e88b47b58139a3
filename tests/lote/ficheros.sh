#!/usr/bin/env bash
# velorin-lote on the files people have, and on the files it leaves: a
# Windows-1252 file from a Spanish Excel read through, its own bytes kept;
# an output file that only a finished run replaces, whatever stops the
# others (an error, an interrupt, a full disk), with no temporary file
# left behind.
# Usage: ficheros.sh <velorin-lote>
set -euo pipefail
lote=$(realpath "$1")
tmp=$(mktemp -d)
programa=
trap '[ -z "$programa" ] || kill "$programa" 2>/dev/null; rm -rf "$tmp"' EXIT
. "$(dirname "$0")/comprobar.sh"
cd "$tmp"

# --- Windows-1252 ---------------------------------------------------------
# As Excel saves "CSV (delimitado por comas)" on a Spanish Windows: CR LF,
# semicolons, accents in a lone byte, in the header and in the rows.
printf '%b\r\n' \
  'v\xe9rtice;lon_grados;lon_minutos;lon_segundos;lon_centesimas;este;lat_grados;lat_minutos;lat_segundos;lat_centesimas;altitud' \
  'Alcal\xe1 de Henares;3;41;16;50;s\xed;40;24;30;00;525' \
  'Le\xf3n;3;41;16;50;No;40;24;30;00;525' \
  'Ja\xe9n;3;41;7.5;0;no;40;0;0;0;0' >excel.csv
iconv -f WINDOWS-1252 -t UTF-8 excel.csv >utf8.csv
estado=0
"$lote" excel.csv -o excel_salida.csv 2>errores || estado=$?
"$lote" utf8.csv -o utf8_salida.csv 2>/dev/null || true
comprobar "Windows-1252: status with one bad row" "$estado" 1
comprobar "Windows-1252: each input line kept byte for byte" \
  "$(cut -d';' -f1-11 excel_salida.csv | tr -d '\r' | cmp - <(tr -d '\r' <excel.csv) && echo same)" \
  same
comprobar "Windows-1252: sí read, and the window's figures, as from the same file in UTF-8" \
  "$(iconv -f WINDOWS-1252 -t UTF-8 excel_salida.csv | cmp - utf8_salida.csv && echo same)" same
comprobar "Windows-1252: the error column in the file's encoding" \
  "$(sed -n 4p excel_salida.csv | tr -d '\r' | awk -F';' '{printf "%s", $NF}' | od -An -tx1 | tr -d ' \n')" \
  "$(printf "lon_segundos: '7.5' no es un n\xfamero entero" | od -An -tx1 | tr -d ' \n')"
comprobar "Windows-1252: standard error in UTF-8" "$(cat errores)" \
  "velorin-lote: línea 4: lon_segundos: '7.5' no es un número entero
velorin-lote: 1 de 3 filas con error"
estado=0
"$lote" --codificacion utf-8 excel.csv >/dev/null 2>errores || estado=$?
comprobar "--codificacion utf-8 forced on it: the accented rows are errors, still readable" \
  "$estado $(grep -c "este: 's�' no es sí ni no" errores)" "1 1"

# --- Output that only a finished run replaces -----------------------------
printf 'lon_madrid,lat\n-3.5,40.4\n' >puntos.csv
sin_temporales() { find . -name '.*velorin-*' | wc -l; }
echo "lo que había" >salida.csv
estado=0
printf 'x,y\n1,2\n' | "$lote" -o salida.csv 2>/dev/null || estado=$?
comprobar "a run that stops (status 2): the file kept, no temporary file" \
  "$estado $(cat salida.csv) $(sin_temporales)" "2 lo que había 0"

# Stopped by SIGTERM while it waits for the rest of its input.
mkfifo entrada
"$lote" entrada -o salida.csv 2>/dev/null &
programa=$!
exec 3>entrada
printf 'lon_madrid,lat\n1,40\n' >&3
for _ in $(seq 100); do [ "$(sin_temporales)" -eq 1 ] && break; sleep 0.05; done
comprobar "while it runs, one temporary file beside the output" "$(sin_temporales)" 1
kill -TERM "$programa"
estado=0
wait "$programa" || estado=$?
programa=
exec 3>&-
comprobar "an interrupted run: killed by its signal, the file kept, no temporary file" \
  "$estado $(cat salida.csv) $(sin_temporales)" "143 lo que había 0"

"$lote" puntos.csv -o salida.csv
comprobar "a finished run replaces the file" "$(tail -n 1 salida.csv | cut -d, -f1-3)" "-3.5,40.4,7"
comprobar "and keeps its permissions" "$(chmod 640 salida.csv && "$lote" puntos.csv -o salida.csv &&
  stat -c %a salida.csv)" 640
ln -s salida.csv enlace.csv
"$lote" puntos.csv -o enlace.csv
comprobar "through a symbolic link, the file it names is written, the link kept" \
  "$(readlink enlace.csv) $(sin_temporales)" "salida.csv 0"
estado=0
"$lote" puntos.csv -o /dev/null || estado=$?
comprobar "a device is written straight" "$estado $(ls -a /dev | grep -c velorin || true)" "0 0"

# A full disk: a small tmpfs in a mount namespace of the check's own, so that
# no real device is ever the target.  Where the system gives none (a user
# inside a chroot), a file size limit fails the writes instead.
awk 'BEGIN { print "lon_madrid,lat"; for (i = 0; i < 3000; i++) printf "%.4f,40.4\n", -3 + i / 1000 }' \
  >muchos.csv
mkdir lleno
llenar='
  mount -t tmpfs -o size=64k tmpfs lleno && cd lleno || exit 9
  echo "lo que había" >salida.csv
  estado=0
  "$1" ../muchos.csv -o salida.csv 2>../errores || estado=$?
  echo "$estado $(cat salida.csv) $(find . -name ".*velorin-*" | wc -l)"'
espacio="No space left on device"
if [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then
  resultado=$(unshare -m --propagation private sh -c "$llenar" sh "$lote")
elif unshare -rm true 2>/dev/null; then
  resultado=$(unshare -rm sh -c "$llenar" sh "$lote")
else
  echo "     (no mount namespace here: a file size limit of 64 KiB stands for the full disk)"
  espacio="File too large"
  resultado=$(sh -c 'cd lleno && echo "lo que había" >salida.csv && ulimit -f 64 && estado=0 &&
    { "$1" ../muchos.csv -o salida.csv 2>../errores || estado=$?; } &&
    echo "$estado $(cat salida.csv) $(find . -name ".*velorin-*" | wc -l)"' sh "$lote")
fi
comprobar "a full disk: status 2, the file kept, no temporary file" "$resultado" "2 lo que había 0"
comprobar "a full disk: said" "$(cat errores)" "velorin-lote: error de escritura: $espacio"

[ "$fallos" -eq 0 ]
