#!/usr/bin/env bash
# The Windows stage of the test command: the cross-built checks and both
# real programs, under Wine, in a world of their own: a fresh prefix, an X
# display of its own, WINEDEBUG=-all, once under C.UTF-8 and once under
# es_ES.UTF-8 (Wine takes the user's locale from it), the prefix's
# wineserver ended after each and at the end.
# Usage: etapa.sh <build-windows folder>
set -euo pipefail
compilacion=$(realpath "$1")
. "$(dirname "$0")/../extremo/entorno.sh"

WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
tmp=$(mktemp -d)
pid_pantalla=
terminar() {
  [ -z "${WINEPREFIX:-}" ] || "$WINESERVER" -k 2>/dev/null || true
  [ -z "$pid_pantalla" ] || kill "$pid_pantalla" 2>/dev/null || true
  terminar_entorno
  rm -rf "$tmp"
}
trap terminar EXIT
entorno_propio "$tmp/entorno"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/pantalla" 2>"$tmp/xvfb.log" &
pid_pantalla=$!
for _ in $(seq 200); do
  [ -s "$tmp/pantalla" ] && break
  sleep 0.05
done
[ -s "$tmp/pantalla" ] || { cat "$tmp/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$tmp/pantalla")"

export WINEPREFIX=$tmp/prefijo WINEDEBUG=-all
# No Mono nor Gecko: their installers would need the network.
export WINEDLLOVERRIDES="mscoree,mshtml="
inicio=$SECONDS
"$WINE" wineboot -i >"$tmp/wineboot.log" 2>&1 || { cat "$tmp/wineboot.log" >&2; exit 1; }
# With no window manager on the display, a window Wine leaves to one waits
# two seconds, each time it is hidden, for a manager that never answers.
"$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
"$WINESERVER" -w
echo "==> Wine prefix ready in $((SECONDS - inicio)) s"

estado=0
for idioma in C.UTF-8 es_ES.UTF-8; do
  echo "==> Under $idioma"
  LANG=$idioma LC_ALL=$idioma ctest --test-dir "$compilacion" --output-on-failure || estado=1
  # Wine reads the locale when its server starts.
  "$WINESERVER" -k 2>/dev/null || true
  "$WINESERVER" -w 2>/dev/null || true
done
exit "$estado"
