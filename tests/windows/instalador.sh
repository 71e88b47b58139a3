#!/usr/bin/env bash
# The Windows distribution under Wine, in the stage's prefix: a silent
# install for the current user, the programs run from where it put them
# (velorin-lote.exe giving the Linux program's bytes on the same files by
# every route, names of any characters, each exit status), a silent
# uninstall that leaves nothing of ours; and the portable zip, its programs
# run from a folder whose name has a space and an accent, whatever PROJ the
# environment names, and without its proj.db.
# Usage: instalador.sh <VelorinSetup.exe> <zip> <lector.exe> <folder of tests/lote>
set -euo pipefail
instalador=$(realpath "$1") zip=$(realpath "$2") LECTOR_EXE=$(realpath "$3") fixtures=$(realpath "$4")
: "${WINEPREFIX:?the Wine stage sets the prefix (tests/windows/etapa.sh)}"
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
tmp=$(mktemp -d)
programa=
trap '[ -z "$programa" ] || kill "$programa" 2>/dev/null; rm -rf "$tmp"' EXIT
. "$(dirname "$0")/../lote/comprobar.sh"
. "$(dirname "$0")/rutas_lote.sh"

w() { "$WINE" "$@" 2>/dev/null | tr -d '\r'; }
ventana() { w winepath -w "$1"; }
unix() { w winepath -u "$1"; }
clave='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velorin'
# What the prefix holds of its files, and of its registry keys, that could
# be ours: the system's temporary folder, where Windows' own programs come
# and go, left out.
ficheros() { find "$WINEPREFIX/drive_c" -path '*/Temp' -prune -o -print | sort; }
claves() { w reg query 'HKCU\Software' /s | grep -ci velorin || true; }

# velorin_lote <label> <velorin-lote.exe>: the program on the files people
# have, as on Linux.
velorin_lote() {
  local nombre=$1 exe=$2 estado
  mkdir -p "$tmp/datos"
  cp "$fixtures/puntos.csv" "$tmp/datos/puntos.csv"
  sed 's/$/\r/' "$fixtures/puntos.csv" >"$tmp/datos/puntos_crlf.csv"
  sed 's/$/\r/' "$fixtures/esperado.csv" >"$tmp/esperado_crlf.csv"
  estado=0
  "$WINE" "$exe" "$(ventana "$tmp/datos/puntos.csv")" -o "$(ventana "$tmp/datos/salida.csv")" \
    2>"$tmp/errores" || estado=$?
  comprobar "$nombre: LF, byte for byte the Linux program's" \
    "$(cmp "$tmp/datos/salida.csv" "$fixtures/esperado.csv" && echo same)" same
  comprobar "$nombre: status 1 with a bad row" "$estado" 1
  comprobar "$nombre: its line on standard error" "$(head -n 1 "$tmp/errores" | tr -d '\r')" \
    "velorin-lote: línea 5: lon_segundos: '7.5' no es un número entero"
  "$WINE" "$exe" "$(ventana "$tmp/datos/puntos_crlf.csv")" >"$tmp/salida_crlf.csv" 2>/dev/null || true
  comprobar "$nombre: CR LF, byte for byte, to standard output" \
    "$(cmp "$tmp/salida_crlf.csv" "$tmp/esperado_crlf.csv" && echo same)" same

  # A folder and a file whose names Windows-1252 cannot write.
  local carpeta="$tmp/datos/Ελλάδα 東京"
  mkdir -p "$carpeta"
  head -n 3 "$fixtures/puntos.csv" >"$carpeta/点.csv"
  estado=0
  "$WINE" "$exe" "$(ventana "$carpeta/点.csv")" -o "$(ventana "$carpeta/結果.csv")" 2>/dev/null ||
    estado=$?
  comprobar "$nombre: names outside Windows-1252, read and written" \
    "$estado $(head -n 3 "$fixtures/esperado.csv" | cmp - "$carpeta/結果.csv" && echo same)" "0 same"

  estado=0
  printf 'x;y\n1;2\n' >"$tmp/datos/mal.csv"
  "$WINE" "$exe" "$(ventana "$tmp/datos/mal.csv")" >/dev/null 2>&1 || estado=$?
  comprobar "$nombre: status 2 for a header without the columns" "$estado" 2

  # Enough rows for many blocks, quoted line ends and bad rows among them,
  # on Windows' threads, the file read and written in place (and written
  # in order to standard output): the Linux program's single pass, byte for
  # byte.
  awk 'BEGIN { srand(43)
    print "vertice;lon_grados;lon_minutos;lon_segundos;lon_centesimas;este;lat_grados;lat_minutos;lat_segundos;lat_centesimas;altitud"
    for (i = 0; i < 20000; i++) {
      n = "p" i; if (i % 7 == 0) n = "\"" n "; \"\"dos\"\"\r\nlíneas\""
      printf "%s;%d;%d;%s;%d;no;%d;%d;%d;0;%d\r\n", n, int(rand() * 9), int(rand() * 60),
        i % 97 == 0 ? "7.5" : int(rand() * 60), int(rand() * 100), 36 + int(rand() * 8),
        int(rand() * 60), int(rand() * 60), int(rand() * 3000)
    } }' >"$tmp/datos/muchas.csv"
  local l=0 w
  "$VELORIN_LOTE_LINUX" --hilos 1 --destino etrs89 "$tmp/datos/muchas.csv" >"$tmp/muchas.l" \
    2>"$tmp/muchas.el" || l=$?
  for hilos in 1 4 ""; do
    w=0
    "$WINE" "$exe" ${hilos:+--hilos "$hilos"} --destino etrs89 "$(ventana "$tmp/datos/muchas.csv")" \
      -o "$(ventana "$tmp/datos/muchas.w")" 2>"$tmp/muchas.ew" || w=$?
    comprobar "$nombre: on ${hilos:-as many} threads, many blocks: the Linux program's single pass" \
      "$w $(cmp -s "$tmp/datos/muchas.w" "$tmp/muchas.l" && diff <(tr -d '\r' <"$tmp/muchas.ew") \
        "$tmp/muchas.el" >/dev/null && echo same)" "$l same"
  done
  w=0
  "$WINE" "$exe" --destino etrs89 "$(ventana "$tmp/datos/muchas.csv")" >"$tmp/muchas.w" \
    2>/dev/null || w=$?
  comprobar "$nombre: on as many threads to standard output: the Linux program's single pass" \
    "$w $(cmp -s "$tmp/muchas.w" "$tmp/muchas.l" && echo same)" "$l same"
}

# la_ventana <label> <Velorin.exe>: the program starts and shows its window.
la_ventana() {
  "$WINE" "$2" >/dev/null 2>&1 &
  programa=$!
  local i visto=
  for i in $(seq 50); do
    visto=$(timeout 30 "$WINE" "$LECTOR_EXE" campos 2>/dev/null | tr -d '\r' | sed -n 's/^cliente .* activa //p')
    [ "$visto" = 1 ] && break
    sleep 0.2
  done
  comprobar "$1: Velorin shows its window, active" "$visto" 1
  kill "$programa" 2>/dev/null || true
  wait "$programa" 2>/dev/null || true
  programa=
}

# --- The installer ---------------------------------------------------------
# A user who has run QGIS 3 and QGIS 4 once has a profile of each, apart:
# the plugin goes into both.
plugins_qgis=$(unix "$(w cmd /c echo %APPDATA%)\\QGIS\\QGIS3\\profiles\\default\\python\\plugins")
plugins_qgis4=$(unix "$(w cmd /c echo %APPDATA%)\\QGIS\\QGIS4\\profiles\\default\\python\\plugins")
mkdir -p "$plugins_qgis" "$plugins_qgis4"
antes=$(ficheros)
claves_antes=$(claves)
"$WINE" "$instalador" /S 2>/dev/null
"$WINESERVER" -w
destino=$(unix "$(w cmd /c echo %LOCALAPPDATA%)\\Programs\\Velorin")
menu=$(unix "$(w cmd /c echo %APPDATA%)\\Microsoft\\Windows\\Start Menu\\Programs\\Velorin")
# Lists of files in one order under every locale the stage runs in.
comprobar "installed for the current user, without administrator rights" \
  "$(cd "$destino" 2>/dev/null && ls | LC_ALL=C sort | tr '\n' ' ')" \
  "Desinstalar.exe LEAME.txt LICENCIA.txt Velorin.exe VelorinLongitud.exe es_ign_SPED2ETV2.tif proj.db velorin-lote.exe velorin-proj.dll "
comprobar "a shortcut for each window" "$(cd "$menu" 2>/dev/null && ls | LC_ALL=C sort | tr '\n' ' ')" \
  "Velorin.lnk VelorinLongitud.lnk "
entrada=$(w reg query "$clave")
for valor in DisplayName DisplayVersion Publisher DisplayIcon EstimatedSize UninstallString \
  QuietUninstallString; do
  comprobar "Apps and features: $valor" "$(grep -c "^ *$valor " <<<"$entrada")" 1
done
comprobar "Apps and features: the quiet uninstall" \
  "$(sed -n 's/^ *QuietUninstallString *REG_SZ *//p' <<<"$entrada")" \
  "\"$(ventana "$destino")\\Desinstalar.exe\" /CurrentUser /S"
for perfil_qgis in "$plugins_qgis" "$plugins_qgis4"; do
  comprobar "the QGIS plugin in the user's $(basename "$(dirname "$(dirname "$(dirname "$(dirname "$perfil_qgis")")")")") profile, with its pipelines, the grid and its Spanish" \
    "$(cd "$perfil_qgis/velorin" 2>/dev/null && LC_ALL=C ls complemento.py datos/es_ign_SPED2ETV2.tif \
      datos/tuberias.json i18n/velorin_es.qm metadata.txt 2>/dev/null | tr '\n' ' ')" \
    "complemento.py datos/es_ign_SPED2ETV2.tif datos/tuberias.json i18n/velorin_es.qm metadata.txt "
done
la_ventana "installed" "$destino/Velorin.exe"
velorin_lote "installed velorin-lote.exe" "$destino/velorin-lote.exe"
rutas_de_lote "installed velorin-lote.exe" "$destino/velorin-lote.exe" "${RUTAS_LOTE[@]}"

# Over the same version again, as over an older one: the files replaced,
# one entry still.
"$WINE" "$instalador" /S 2>/dev/null
"$WINESERVER" -w
comprobar "installed again: one entry, the same place" \
  "$(w reg query "$clave" | grep -c '^ *InstallLocation ')" 1

# --- The uninstaller ---------------------------------------------------------
desinstalar=$(sed -n 's/^ *QuietUninstallString *REG_SZ *//p' <<<"$entrada")
eval "\"\$WINE\" $desinstalar" 2>/dev/null
"$WINESERVER" -w
comprobar "uninstalled: no file or folder of ours left" "$(diff <(echo "$antes") <(ficheros) && echo none)" none
comprobar "uninstalled: no key of ours left" "$(claves)" "$claves_antes"
comprobar "uninstalled: the QGIS 3 and QGIS 4 profiles are the user's still, without the plugin" \
  "$([ -d "$plugins_qgis" ] && [ -d "$plugins_qgis4" ] && echo kept) $([ -e "$plugins_qgis/velorin" ] || [ -e "$plugins_qgis4/velorin" ] && echo plugin || echo gone)" \
  "kept gone"
# The uninstaller runs from a copy of itself in the temporary folder, which
# Windows removes when it next starts.
"$WINE" wineboot -r >/dev/null 2>&1
"$WINESERVER" -w
comprobar "uninstalled, and Windows started again: not even its copy in Temp" \
  "$(find "$WINEPREFIX/drive_c" -type f -iname 'Un*.exe' -path '*/Temp/*' | wc -l)" 0

# --- The portable zip ----------------------------------------------------------
portable="$tmp/Mis mapas/Cartografía antigua"
mkdir -p "$portable"
(cd "$portable" && cmake -E tar xf "$zip")
dentro=$(find "$portable" -type f -printf '%f\n' | LC_ALL=C sort | tr '\n' ' ')
comprobar "the zip holds the three programs, PROJ and its database, the IGN's grid, the licence and the read-me" \
  "$dentro" "LEAME.txt LICENCIA.txt Velorin.exe VelorinLongitud.exe es_ign_SPED2ETV2.tif proj.db velorin-lote.exe velorin-proj.dll "
carpeta_zip=$(dirname "$(find "$portable" -name Velorin.exe)")
comprobar "its texts end their lines CR LF" \
  "$(grep -c $'\r$' "$carpeta_zip/LEAME.txt") $(grep -vc $'\r$' "$carpeta_zip/LEAME.txt" || true)" \
  "$(wc -l <"$carpeta_zip/LEAME.txt") 0"
la_ventana "from the zip" "$carpeta_zip/Velorin.exe"
velorin_lote "velorin-lote.exe from the zip" "$carpeta_zip/velorin-lote.exe"
exe_zip=$carpeta_zip/velorin-lote.exe
rutas_de_lote "velorin-lote.exe from the zip" "$exe_zip" "" "--destino etrs89 --proyeccion EPSG:25830"
comprobar "its licence credits the IGN's grid" "$(grep -c 'Instituto Geográfico Nacional' "$carpeta_zip/LICENCIA.txt")" 1

# No PROJ of the user's environment changes a figure: PROJ_DATA naming an
# empty folder, or a folder whose proj.db is another (an empty SQLite file),
# as QGIS's shell names its own.
mkdir -p "$tmp/proj vacio" "$tmp/proj ajeno"
sqlite3 "$tmp/proj ajeno/proj.db" 'CREATE TABLE otra (a);'
for carpeta in "$tmp/proj vacio" "$tmp/proj ajeno"; do
  comprobar "PROJ_DATA naming $(basename "$carpeta"): the same bytes" \
    "$(PROJ_DATA=$(ventana "$carpeta") PROJ_LIB=$(ventana "$carpeta") como_en_linux "$exe_zip" \
      --destino etrs89 --proyeccion EPSG:25830 -- espana.csv)" ""
done

# Without PROJ's DLL or its database: said at once, before any output.
# Without the DLL, a run that does not ask for PROJ goes on as ever.
fichero_de() {
  case $1 in
    velorin-proj.dll) echo '^velorin-lote: no se puede cargar PROJ, .*velorin-proj\.dll (.*), que hace falta para --destino' ;;
    proj.db) echo '^velorin-lote: no se puede leer la base de datos de PROJ, .*proj\.db' ;;
  esac
}
for falta in velorin-proj.dll proj.db; do
  mv "$carpeta_zip/$falta" "$tmp/$falta.aparte"
  estado=0
  "$WINE" "$exe_zip" --destino etrs89 "$(ventana "$fixtures/espana.csv")" -o "$(ventana "$tmp/sin.csv")" \
    2>"$tmp/errores" || estado=$?
  comprobar "without $falta: status 2" "$estado" 2
  comprobar "without $falta: it says which file is missing" \
    "$(tr -d '\r' <"$tmp/errores" | grep -c "$(fichero_de "$falta")")" 1
  comprobar "without $falta: no output file" "$([ -e "$tmp/sin.csv" ] && echo there || echo none)" none
  comprobar "without $falta: the window's formula alone, the same bytes" \
    "$(como_en_linux "$exe_zip" -- espana.csv)" ""
  # EPSG:2062's metres need PROJ's projection, and say so.
  "$WINE" "$exe_zip" "$(ventana "$fixtures/lambert.csv")" -o "$(ventana "$tmp/sin.csv")" \
    2>"$tmp/errores" || true
  comprobar "without $falta: a file of EPSG:2062's metres says what it needs" \
    "$(tr -d '\r' <"$tmp/errores" | grep -c "${falta//./\\.}.*que hace falta para los metros de EPSG:2062")" 1
  mv "$tmp/$falta.aparte" "$carpeta_zip/$falta"
done

[ "$fallos" -eq 0 ]
