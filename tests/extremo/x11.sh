# Shared by the end-to-end checks, sourced: the real program on a virtual X
# display with no window manager, in an environment of its own (entorno.sh),
# xdotool for the user's hands, and the X selection to read what a field
# shows, as a user copying a value does.
# Each script places its controls with `control` from the window's layout
# table before calling these.

set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/entorno.sh"

# VELORIN_LANZADOR runs the program under a tool (valgrind, say);
# VELORIN_ESPERA multiplies every wait, for a program that the tool slows.
LANZADOR=${VELORIN_LANZADOR:-}
ESPERA=${VELORIN_ESPERA:-1}
. "$(dirname "${BASH_SOURCE[0]}")/comprobaciones.sh"
TMP=$(mktemp -d)
PID_PROGRAMA=

# esperar_ms <ms>: a pause, stretched by ESPERA.
esperar_ms() {
  local ms=$(($1 * ESPERA))
  sleep "$((ms / 1000)).$(printf '%03d' $((ms % 1000)))"
}

terminar() {
  [ -n "$PID_PROGRAMA" ] && kill "$PID_PROGRAMA" 2>/dev/null || true
  terminar_entorno
  rm -rf "$TMP"
}
trap terminar EXIT
entorno_propio "$TMP/entorno"

pantalla_virtual() {
  pantalla_propia "$TMP"
}

# abrir <title> <program> [VAR=value...]: starts the program with those
# variables in its environment and waits for its window.
abrir() {
  local titulo=$1 programa=$2 estado
  shift 2
  # shellcheck disable=SC2086
  env "$@" $LANZADOR "$programa" 2>"$TMP/programa.log" &
  PID_PROGRAMA=$!
  # A window that never shows ends the wait with a failure: say why, rather
  # than let pipefail end the script without a word.
  VENTANA=$(timeout $((20 * ESPERA)) xdotool search --sync --onlyvisible --name "^$titulo\$" | head -n 1) || true
  [ -n "$VENTANA" ] || {
    cat "$TMP/programa.log" >&2
    if kill -0 "$PID_PROGRAMA" 2>/dev/null; then
      echo "no window: the program runs, and the display has" >&2
      xwininfo -root -tree 2>&1 | grep -v '^$' | head -n 40 >&2 || true
    else
      wait "$PID_PROGRAMA" && estado=0 || estado=$?
      echo "no window: the program ended with status $estado" >&2
    fi
    exit 1
  }
  eval "$(xdotool getwindowgeometry --shell "$VENTANA")"
  VX=$X
  VY=$Y
}

cerrar() {
  kill "$PID_PROGRAMA" 2>/dev/null || true
  wait "$PID_PROGRAMA" 2>/dev/null || true
  PID_PROGRAMA=
}

# Where the user points at each control, "x y" in the window's client area.
declare -A CAMPOS=()

# control <name> <group's left> <group's top> <left> <top> <width> <height>:
# the control's box as the layout table gives it, inside its group.  A field
# is pointed at in its middle, a check box on its square.
control() {
  local nombre=$1 gx=$2 gy=$3 x=$4 y=$5 ancho=$6 alto=$7 dentro
  case "$nombre" in
    CheckBox*) dentro=6 ;;
    *) dentro=$((ancho / 2)) ;;
  esac
  CAMPOS[$nombre]="$((gx + x + dentro)) $((gy + y + alto / 2))"
}

posicion() {
  local xy=${CAMPOS[$1]}
  echo "$((VX + ${xy% *})) $((VY + ${xy#* }))"
}

# A triple click selects all the field's text, as for copying it.  No
# --sync: xdotool waits for ever when the pointer is already there.
seleccionar() {
  # shellcheck disable=SC2046
  xdotool mousemove $(posicion "$1") click --repeat 3 --delay 60 1
  esperar_ms 50
}

clic() {
  # shellcheck disable=SC2046
  xdotool mousemove $(posicion "$1") click 1
  sleep 0.05
}

leer() {
  seleccionar "$1"
  xsel --output --primary
}

# escribir <field> <keys...>: types over the field's text.
escribir() {
  local campo=$1
  shift
  seleccionar "$campo"
  xdotool type --delay 30 "$@"
  sleep 0.05
}

teclas() {
  xdotool key --delay 30 "$@"
  sleep 0.05
}

# The windows shown on the display: a menu or a box adds one.
ventanas_visibles() {
  xdotool search --onlyvisible --name '' 2>/dev/null | wc -l
}

# pegar <field> <text>: through the field's context menu, as a mouse user
# does, once the menu is up (a slow program may take a while to show it).
pegar() {
  printf '%s' "$2" | xsel --input --clipboard
  seleccionar "$1"
  local antes i
  antes=$(ventanas_visibles)
  # shellcheck disable=SC2046
  xdotool mousemove $(posicion "$1") click 3
  for i in $(seq $((50 * ESPERA))); do
    [ "$(ventanas_visibles)" -gt "$antes" ] && break
    sleep 0.05
  done
  esperar_ms 50
  xdotool key p
  esperar_ms 100
}

# pegar_en_medio <field> <text>: puts the text in the X selection and pastes
# it with the middle button where the field's cursor is.
pegar_en_medio() {
  printf '%s' "$2" | xsel --input --primary
  # shellcheck disable=SC2046
  xdotool mousemove $(posicion "$1") click 2
  sleep 0.1
}

# leer_campos <field>...: their texts joined by "|".
leer_campos() {
  local texto campo
  texto=$(leer "$1")
  shift
  for campo in "$@"; do texto="$texto|$(leer "$campo")"; done
  printf '%s' "$texto"
}

# comprobar_campos <name> <expected "a|b|c"> <field>...: reads the fields,
# retrying a while for a window that has just opened.
comprobar_campos() {
  local nombre=$1 esperado=$2 obtenido intento
  shift 2
  for intento in $(seq $((20 * ESPERA))); do
    obtenido=$(leer_campos "$@")
    [ "$obtenido" = "$esperado" ] && break
    sleep 0.1
  done
  comprobar "$nombre" "$obtenido" "$esperado"
}

# The error box: a visible window whose name is the application's title.
caja_visible() {
  timeout $((5 * ESPERA)) xdotool search --sync --onlyvisible --name "^$1\$" >/dev/null 2>&1
}

# contestar_caja <title>: answers the box with Return and waits for it to go.
contestar_caja() {
  teclas Return
  local i
  for i in $(seq $((50 * ESPERA))); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    # A program slowed by a tool may show the box before it takes the keys:
    # the answer is given again (a Return the window gets is dropped there).
    [ $((i % 20)) -eq 0 ] && teclas Return
    sleep 0.1
  done
  echo "the box did not close" >&2
  return 1
}

comprobar_caja() {
  local nombre=$1 titulo=$2
  if caja_visible "$titulo"; then
    comprobar "$nombre" "box \"$titulo\"" "box \"$titulo\""
    contestar_caja "$titulo"
  else
    comprobar "$nombre" "no box" "box \"$titulo\""
  fi
}
