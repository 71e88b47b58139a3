#!/usr/bin/env bash
# QGIS's own checker for QGIS 4 (Qt 6), scripts/comprobador-qt6, run on a
# copy of the plugin's Python: any change it proposes without
# --qgis3-incompatible-changes is one that QGIS 3.22 runs as well, and so
# one to make now.  It fails on each.
# Usage: qt6.sh <plugin's source folder>
set -euo pipefail
fuente=$(realpath "$1")
comprobador=$("$(dirname "$0")/../../scripts/comprobador-qt6")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -r "$fuente" "$tmp/velorin"
find "$tmp/velorin" -name __pycache__ -prune -exec rm -rf {} +
# Debian's own Python, with Debian's PyQt6 and QGIS.
# A checker that does not run proposes nothing, which would pass: it fails.
estado=0
QT_QPA_PLATFORM=offscreen HOME=$tmp /usr/bin/python3 "$comprobador" "$tmp/velorin" >"$tmp/registro" 2>&1 || estado=$?
if [ "$estado" -ne 0 ]; then
  cat "$tmp/registro"
  echo "FAIL QGIS's checker for Qt 6 did not run to its end (status $estado), so it has checked nothing"
  exit 1
fi
if diff -ru "$fuente" "$tmp/velorin" -x __pycache__ >"$tmp/cambios"; then
  echo "ok   QGIS's checker for Qt 6 proposes no change to the plugin"
else
  cat "$tmp/registro" "$tmp/cambios"
  echo "FAIL QGIS's checker for Qt 6 proposes the changes above, which QGIS 3.22 runs as well"
  exit 1
fi
