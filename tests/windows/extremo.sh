# Shared by the end-to-end checks of the Windows programs, sourced: the real
# program under Wine on the stage's own X display and prefix (etapa.sh sets
# both up), xdotool for the user's hands, and lector.exe, a Win32 program
# of the same prefix, to read the controls, the boxes and their state.
# Each script places its controls with `control` from the window's layout.

set -euo pipefail
: "${WINEPREFIX:?the Wine stage sets the prefix (tests/windows/etapa.sh)}"
: "${DISPLAY:?the Wine stage sets the display (tests/windows/etapa.sh)}"
WINE=/usr/lib/wine/wine64
PROGRAMA=$1 LECTOR_EXE=$2
# What the user's locale changes: the decimal separator, Windows' own texts.
case "${LC_ALL:-${LANG:-}}" in
  es_ES*) S="," ACEPTAR=Aceptar ;;
  *) S="." ACEPTAR=OK ;;
esac
. "$(dirname "${BASH_SOURCE[0]}")/../extremo/comprobaciones.sh"
TMP=$(mktemp -d)
PID_PROGRAMA=

terminar() {
  [ -n "$PID_PROGRAMA" ] && kill "$PID_PROGRAMA" 2>/dev/null || true
  rm -rf "$TMP"
}
trap terminar EXIT

# What lector.exe says of the window: "cliente X Y activa A", "titulo T",
# then a line a control, "x y w h class check sel_start sel_end focus text".
leer_ventana() {
  timeout 60 "$WINE" "$LECTOR_EXE" campos 2>/dev/null | tr -d '\r' >"$TMP/ventana" || true
}

# abrir <program.exe>: starts it and waits for its window.
abrir() {
  "$WINE" "$1" >"$TMP/programa.log" 2>&1 &
  PID_PROGRAMA=$!
  local i
  for i in $(seq 100); do
    leer_ventana
    if grep -q '^cliente .* activa 1$' "$TMP/ventana"; then
      comprobar "the window's caption" "$(sed -n 's/^titulo //p' "$TMP/ventana")" "$TITULO"
      return 0
    fi
    sleep 0.2
  done
  cat "$TMP/programa.log" >&2
  echo "no window" >&2
  exit 1
}

cerrar() {
  kill "$PID_PROGRAMA" 2>/dev/null || true
  wait "$PID_PROGRAMA" 2>/dev/null || true
  PID_PROGRAMA=
}

# The controls by their place in the client area, as the layout gives it.
declare -A CAMPOS=()
control() {
  local nombre=$1 gx=$2 gy=$3 x=$4 y=$5
  CAMPOS[$nombre]="$((gx + x)) $((gy + y))"
}

# linea <control>: its line of what lector.exe read.
linea() {
  local xy=${CAMPOS[$1]}
  awk -v x="${xy% *}" -v y="${xy#* }" '$1 == x && $2 == y { print; exit }' "$TMP/ventana"
}

# leer <control>: its text, as the window holds it now.
leer() {
  leer_ventana
  linea "$1" | cut -d' ' -f10-
}

seleccion() {
  leer_ventana
  linea "$1" | awk '{ print $7 "-" $8 }'
}

marcada() {
  leer_ventana
  linea "$1" | awk '{ print $6 }'
}

# Where the pointer goes for a control, on the screen: its middle, a check
# box's square.
posicion() {
  leer_ventana
  local cx cy dentro=
  read -r _ cx cy _ <"$TMP/ventana"
  case "$1" in CheckBox*) dentro=6 ;; esac
  linea "$1" | awk -v cx="$cx" -v cy="$cy" -v dentro="$dentro" '{
    print cx + $1 + (dentro == "" ? int($3 / 2) : dentro), cy + $2 + int($4 / 2) }'
}

clic() {
  # shellcheck disable=SC2046
  xdotool mousemove $(posicion "$1") click 1
  sleep 0.2
  leer_ventana
}

teclas() {
  xdotool key --delay 40 "$@"
  sleep 0.2
}

# entrar <field>: clicks into it, until it has the focus (a program that
# Wine starts slowly may miss the first click), and selects all it holds
# (Home, then Shift+End: the keys that type no character).
entrar() {
  local intento
  for intento in $(seq 10); do
    clic "$1"
    [ "$(linea "$1" | awk '{print $9}')" = 1 ] && break
    sleep 0.5
  done
  teclas Home shift+End
}

# escribir <field> <text>: types over the field's text.
escribir() {
  entrar "$1"
  xdotool type --delay 40 "$2"
  sleep 0.2
}

# pegar <field> <text>: the text on the clipboard, pasted over the field's
# through its own context menu, as a mouse user does.
pegar() {
  "$WINE" "$LECTOR_EXE" portapapeles "$2" >/dev/null 2>&1
  entrar "$1"
  # shellcheck disable=SC2046
  xdotool mousemove $(posicion "$1") click 3
  sleep 0.5
  teclas p
}

# comprobar_campos <name> <expected "a|b|c"> <control>...: retried a while,
# for a window that has just changed.
comprobar_campos() {
  local nombre=$1 esperado=$2 obtenido intento c
  shift 2
  for intento in $(seq 20); do
    leer_ventana
    obtenido=
    for c in "$@"; do obtenido="$obtenido|$(linea "$c" | cut -d' ' -f10-)"; done
    obtenido=${obtenido#|}
    [ "$obtenido" = "$esperado" ] && break
    sleep 0.2
  done
  comprobar "$nombre" "$obtenido" "$esperado"
}

# comprobar_caja <name> <expected "icon|buttons|text">: the box over the
# window, answered.
comprobar_caja() {
  comprobar "$1" "$(timeout 60 "$WINE" "$LECTOR_EXE" caja "$CAJA" aceptar 2>/dev/null | tr -d '\r')" "$2"
  sleep 0.5
  comprobar "$1: no second box" \
    "$(timeout 60 "$WINE" "$LECTOR_EXE" sin_caja "$CAJA" >/dev/null 2>&1 && echo none || echo another)" none
}
