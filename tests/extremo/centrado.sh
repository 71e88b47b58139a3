#!/usr/bin/env bash
# Under a window manager that frames the window, the window as the user
# sees it, its frame included, is centred on the screen.
# Usage: centrado.sh <program> <client width> <client height>
. "$(dirname "$0")/x11.sh"

PROGRAMA=$1 ANCHO=$2 ALTO=$3

pantalla_virtual
# openbox sets its check window on the root early, but a window mapped
# between then and the end of its start-up is never managed: it stays
# unmapped for good.  Its --startup command runs once it is ready.
openbox --startup "touch $TMP/gestor_listo" >/dev/null 2>&1 &
PID_GESTOR=$!
trap 'kill $PID_GESTOR 2>/dev/null || true; terminar' EXIT
for i in $(seq 400); do
  [ -e "$TMP/gestor_listo" ] && break
  sleep 0.05
done
[ -e "$TMP/gestor_listo" ] || { echo "openbox did not finish starting" >&2; exit 1; }

abrir "Conversi.+n de Datum Madrid a Greenwich" "$PROGRAMA"
sleep 0.5
# xwininfo, not xdotool: xdotool counts the frame's offset twice.
WIDTH=$(xwininfo -id "$VENTANA" | sed -n 's/.*Width: *//p')
HEIGHT=$(xwininfo -id "$VENTANA" | sed -n 's/.*Height: *//p')
# The frame as it settles: read until two readings a moment apart agree.
leer_marco() {
  local marco
  marco=$(xwininfo -tree -id "$VENTANA" | sed -n 's/^  Parent window id: \(0x[0-9a-f]*\).*/\1/p')
  xwininfo -id "$marco" | sed -n 's/.*Absolute upper-left [XY]: *//p; s/.*Width: *//p; s/.*Height: *//p' |
    tr '\n' ' '
}
antes=
for i in $(seq 30); do
  ahora=$(leer_marco)
  [ "$ahora" = "$antes" ] && break
  antes=$ahora
  sleep 0.2
done
read -r MX MY MW MH <<<"$ahora"
comprobar "framed by the window manager" "$([ "$MH" -gt "$ALTO" ] && echo yes)" "yes"
comprobar "client size" "${WIDTH}x${HEIGHT}" "${ANCHO}x${ALTO}"
# Half a pixel left over goes right and down, as Qt rounds.
comprobar "frame centred" "$MX,$MY" "$((1024 / 2 - MW / 2)),$((768 / 2 - MH / 2))"
resumen
