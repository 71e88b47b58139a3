#!/usr/bin/env bash
# The Windows stage of the test command: the cross-built checks and both
# real programs, under Wine, in a world of their own (wine.sh): a fresh
# prefix, an X display of its own, WINEDEBUG=-all, once under C.UTF-8 and
# once under es_ES.UTF-8 (Wine takes the user's locale from it), the
# prefix's wineserver ended after each and at the end.
# velorin-lote.exe is checked against the Linux program of the same sources.
# Usage: etapa.sh <build-windows folder> <the Linux velorin-lote>
set -euo pipefail
compilacion=$(realpath "$1")
VELORIN_LOTE_LINUX=$(realpath "${2:?"Uso: $0 <build-windows> <velorin-lote de Linux>"}")
export VELORIN_LOTE_LINUX
. "$(dirname "$0")/wine.sh"
tmp=$(mktemp -d)
trap 'terminar_wine; rm -rf "$tmp"' EXIT
wine_propio "$tmp"

# A Spanish locale of the stage's own: Wine takes the names of Unix files
# in the locale's characters, and no locale of the machine is generated.
mkdir -p "$tmp/locales"
localedef -i es_ES -f UTF-8 "$tmp/locales/es_ES.UTF-8" >"$tmp/localedef.log" 2>&1 || true
[ -s "$tmp/locales/es_ES.UTF-8/LC_CTYPE" ] ||
  { cat "$tmp/localedef.log" >&2; echo "localedef could not build es_ES.UTF-8" >&2; exit 1; }

estado=0
for idioma in C.UTF-8 es_ES.UTF-8; do
  echo "==> Under $idioma"
  LOCPATH=$tmp/locales LANG=$idioma LC_ALL=$idioma ctest --test-dir "$compilacion" \
    --output-on-failure || estado=1
  reiniciar_wine
done
exit "$estado"
