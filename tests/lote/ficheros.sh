#!/usr/bin/env bash
# velorin-lote on the files people have, and on the files it leaves: a
# Windows-1252 file from a Spanish Excel read through, its own bytes kept;
# a UTF-16 one (Excel's "Texto Unicode") written back in UTF-16; an input
# that cannot be read named; the same bytes, messages and status on any
# number of threads, from a file or a pipe; an output file that only a
# finished run replaces, whatever stops the others (an error, an
# interrupt, a full disk), with no temporary file left behind.
# Usage: ficheros.sh <velorin-lote> <folder of this script's files>
set -euo pipefail
lote=$(realpath "$1") aqui=$(realpath "$2")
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

# --- UTF-16, as Excel saves "Texto Unicode" --------------------------------
# UTF-16LE with its mark, tab-separated, CR LF; a character beyond the BMP
# in a column that passes through.
estado=0
"$lote" "$aqui/unicode.txt" -o unicode_salida.txt 2>errores || estado=$?
iconv -f UTF-16 -t UTF-8 "$aqui/unicode.txt" >unicode_utf8.txt
"$lote" unicode_utf8.txt -o utf8_salida.txt 2>/dev/null || true
comprobar "UTF-16: status with one bad row" "$estado" 1
comprobar "UTF-16: written back in UTF-16LE, with its mark" \
  "$(head -c 2 unicode_salida.txt | od -An -tx1 | tr -d ' ')" fffe
comprobar "UTF-16: the same rows as from the same file in UTF-8" \
  "$(iconv -f UTF-16 -t UTF-8 unicode_salida.txt | cmp - utf8_salida.txt && echo same)" same
comprobar "UTF-16: its messages quote its text" "$(cat errores)" \
  "velorin-lote: línea 5: lon_segundos: '7.5' no es un número entero
velorin-lote: 1 de 4 filas con error"
estado=0
printf 'x\ty\r\n1\t2\r\n' | iconv -f UTF-8 -t UTF-16 | "$lote" >/dev/null 2>errores || estado=$?
comprobar "UTF-16: a header without the columns, named whole" \
  "$estado $(grep -c '(encontradas: x, y)' errores)" "2 1"

# --- An input that cannot be read names itself -----------------------------
mkdir carpeta
estado=0
"$lote" carpeta >/dev/null 2>errores || estado=$?
comprobar "a folder as the input: status 2, named" \
  "$estado $(head -n 1 errores | grep -c '^velorin-lote: no se puede leer carpeta: ')" "2 1"
if [ "$(id -u)" -ne 0 ]; then
  printf 'lon_madrid,lat\n1,40\n' >cerrado.csv
  chmod 000 cerrado.csv
  estado=0
  "$lote" cerrado.csv >/dev/null 2>errores || estado=$?
  comprobar "a file without permission: status 2, named" \
    "$estado $(head -n 1 errores | grep -c '^velorin-lote: no se puede leer cerrado.csv: ')" "2 1"
else
  echo "     (run as root, who reads any file: no file without permission to try)"
fi

# --- Any number of threads, the same run -----------------------------------
# Enough rows for many blocks, with quoted names that hold line ends and
# delimiters, bad rows, blank lines and rows of the wrong width among them.
awk 'BEGIN { srand(43)
  print "vertice;lon_grados;lon_minutos;lon_segundos;lon_centesimas;este;lat_grados;lat_minutos;lat_segundos;lat_centesimas;altitud"
  for (i = 0; i < 40000; i++) {
    n = "p" i; if (i % 7 == 0) n = "\"" n "; \"\"dos\"\"\nlíneas\""
    s = i % 97 == 0 ? "7.5" : int(rand() * 60)
    printf "%s;%d;%d;%s;%d;%s;%d;%d;%d;0;%d%s\n", n, int(rand() * 9), int(rand() * 60), s,
      int(rand() * 100), rand() < 0.3 ? "sí" : "no", 36 + int(rand() * 8), int(rand() * 60),
      int(rand() * 60), int(rand() * 3000), i % 501 == 0 ? ";de más" : ""
    if (i % 1000 == 0) print ""
  } }' >muchas.csv
estado=0
"$lote" --hilos 1 muchas.csv >uno.csv 2>uno.err || estado=$?
comprobar "one thread: the bad rows' status" "$estado" 1
for hilos in 2 7 ""; do
  estado=0
  "$lote" ${hilos:+--hilos "$hilos"} muchas.csv >varios.csv 2>varios.err || estado=$?
  comprobar "${hilos:-as many} threads as one: the same bytes, messages in order and status" \
    "$estado $(cmp varios.csv uno.csv && cmp varios.err uno.err && echo same)" "1 same"
done
estado=0
cat muchas.csv | "$lote" --hilos 4 >varios.csv 2>varios.err || estado=$?
comprobar "from a pipe, on four threads: the same" \
  "$estado $(cmp varios.csv uno.csv && cmp varios.err uno.err && echo same)" "1 same"
estado=0
"$lote" --hilos 0 muchas.csv >/dev/null 2>errores || estado=$?
comprobar "--hilos 0 refused" "$estado $(cat errores | head -n 1)" \
  "2 velorin-lote: --hilos es un número de 1 a 1024, no «0»"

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
