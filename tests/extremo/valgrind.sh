#!/usr/bin/env bash
# Runs an end-to-end check with the program under valgrind memcheck, and
# fails on any error or definite leak it reports.  What Qt and the X and font
# libraries own is suppressed in valgrind.supp, each entry with its reason.
# Usage: valgrind.sh <check script> <program>
set -euo pipefail
guion=$1 programa=$2
aqui=$(cd "$(dirname "$0")" && pwd)
informes=$(mktemp -d)
trap 'rm -rf "$informes"' EXIT

export VELORIN_LANZADOR="valgrind --log-file=$informes/memcheck.%p.log --leak-check=full \
--show-leak-kinds=definite --errors-for-leak-kinds=definite --num-callers=30 \
--suppressions=$aqui/valgrind.supp --gen-suppressions=all"
export VELORIN_ESPERA=${VELORIN_ESPERA:-6}
bash "$guion" "$programa"

fallo=0
for informe in "$informes"/memcheck.*.log; do
  if ! grep -q "ERROR SUMMARY: 0 errors" "$informe"; then
    cat "$informe"
    fallo=1
  fi
done
[ "$fallo" -eq 0 ] && echo "memcheck: no errors, no definite leaks"
exit "$fallo"
