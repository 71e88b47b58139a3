# Sourced: a Wine of the caller's own, as the Windows checks and benchmarks
# need it: an X display of its own, a fresh prefix, WINEDEBUG=-all, and its
# wineserver ended at the end.  Over tests/extremo/entorno.sh's world.
# Usage: wine_propio <scratch folder>; terminar_wine at the end.

. "$(dirname "${BASH_SOURCE[0]}")/../extremo/entorno.sh"
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver

wine_propio() {
  local raiz=$1
  mkdir -p "$raiz"
  entorno_propio "$raiz/entorno"
  pantalla_propia "$raiz"

  export WINEPREFIX=$raiz/prefijo WINEDEBUG=-all
  # No Mono nor Gecko: their installers would need the network.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  local inicio=$SECONDS
  "$WINE" wineboot -i >"$raiz/wineboot.log" 2>&1 || { cat "$raiz/wineboot.log" >&2; exit 1; }
  # With no window manager on the display, a window Wine leaves to one waits
  # two seconds, each time it is hidden, for a manager that never answers.
  "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  "$WINESERVER" -w
  echo "==> Wine prefix ready in $((SECONDS - inicio)) s"
}

# Wine reads the locale when its server starts: ended between locales.
reiniciar_wine() {
  "$WINESERVER" -k 2>/dev/null || true
  "$WINESERVER" -w 2>/dev/null || true
}

terminar_wine() {
  [ -z "${WINEPREFIX:-}" ] || "$WINESERVER" -k 2>/dev/null || true
  terminar_entorno
}
