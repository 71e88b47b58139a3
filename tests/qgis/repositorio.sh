#!/usr/bin/env bash
# The plugin's zip as QGIS's plugin repository takes one (repositorio.py):
# the zip the build leaves passes every check but the addresses a release
# gives, which it has none of and which the check names; the same plugin
# with them, as a release is built (qgis/metadatos.cmake), passes all.
# Usage: repositorio.sh <velorin-qgis zip> <the source's qgis folder>
set -euo pipefail
zip=$(realpath "$1") fuente=$(realpath "$2")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$(dirname "$0")/../lote/comprobar.sh"
aqui=$(cd "$(dirname "$0")" && pwd)

estado=0
/usr/bin/python3 "$aqui/repositorio.py" "$zip" >"$tmp/informe" || estado=$?
comprobar "the build's zip: refused for the addresses a release gives, and for nothing else" \
  "$estado $(grep '^FAIL' "$tmp/informe" | tr '\n' '|')" \
  "1 FAIL its metadata, every field the repository needs and a changelog and homepage: missing email, tracker, repository, homepage|FAIL its e-mail an address: none|FAIL its tracker an address: none|FAIL its repository an address: none|FAIL its homepage an address: none|"

/usr/bin/python3 -m zipfile -e "$zip" "$tmp/publicada"
version=$(sed -n 's/^version=//p' "$tmp/publicada/velorin/metadata.txt")
cmake -DPLANTILLA="$fuente/velorin/metadata.txt.in" -DFICHERO_CAMBIOS="$fuente/CAMBIOS" \
  -DSALIDA="$tmp/publicada/velorin/metadata.txt" -DVERSION="$version" -DCORREO=velorin@example.org \
  -DPAGINA=https://example.org/velorin -DCODIGO=https://example.org/velorin/codigo \
  -DINCIDENCIAS=https://example.org/velorin/incidencias -P "$fuente/metadatos.cmake"
(cd "$tmp/publicada" && /usr/bin/python3 -m zipfile -c "$tmp/publicada.zip" velorin)
estado=0
/usr/bin/python3 "$aqui/repositorio.py" "$tmp/publicada.zip" >"$tmp/informe" || estado=$?
grep '^FAIL' "$tmp/informe" || true
comprobar "a release's zip, with its addresses: taken" "$estado" 0
grep -m1 'its size' "$tmp/informe"
[ "$fallos" -eq 0 ]
