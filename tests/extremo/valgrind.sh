#!/usr/bin/env bash
# Runs an end-to-end check with the program under valgrind memcheck, and
# fails on any error or definite leak it reports.  What Qt and the X and font
# libraries own is suppressed in valgrind.supp, each entry with its reason.
# A helper the program forks and execs is not the program: memcheck stays
# silent in a forked child, so the one log it writes is the program's.
# Usage: valgrind.sh <check script> <program>
set -euo pipefail
guion=$1 programa=$2
aqui=$(cd "$(dirname "$0")" && pwd)
informes=$(mktemp -d)
trap 'rm -rf "$informes"' EXIT
# The launcher is split on blanks: nothing in it may come from a path that
# could hold one.
cp "$aqui/valgrind.supp" "$informes/"

export VELORIN_LANZADOR="valgrind --log-file=$informes/memcheck.%p.log --leak-check=full \
--show-leak-kinds=definite --errors-for-leak-kinds=definite --num-callers=30 \
--child-silent-after-fork=yes --suppressions=$informes/valgrind.supp --gen-suppressions=all"
export VELORIN_ESPERA=${VELORIN_ESPERA:-6}
bash "$guion" "$programa"

fallo=0
shopt -s nullglob
informes_escritos=("$informes"/memcheck.*.log)
[ ${#informes_escritos[@]} -gt 0 ] || { echo "memcheck wrote no log"; fallo=1; }
for informe in "${informes_escritos[@]}"; do
  if ! grep -q "ERROR SUMMARY: 0 errors" "$informe"; then
    cat "$informe"
    fallo=1
  fi
done
[ "$fallo" -eq 0 ] && echo "memcheck: no errors, no definite leaks"
exit "$fallo"
