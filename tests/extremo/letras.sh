#!/usr/bin/env bash
# End-to-end: the labels with the bigger fonts, measured on a screenshot of
# the real window as the user sees it.  Each measure is the bounding box of
# the caption's pixels in its colour, inside the label's box.  The figures
# are those of the faces the labels are drawn with: the window face's
# 10-point size for "Oeste", "Norte" and "Altitud..." (the 8-point size the
# face falls back to draws "Oeste" 27 wide, "Norte" 25), and the scalable
# face at 24 pixels for the dots (the 8-point size draws a dot of 1 x 1).
# Usage: letras.sh <path to Velorin or VelorinLongitud> <path to tinta>
. "$(dirname "$0")/x11.sh"

PROGRAMA=$1
TINTA=$2
TITULO="Conversi.+n de Datum Madrid a Greenwich"

# medir <name> <group's left> <group's top> <left> <top> <width> <height>
#       <colour> <expected "width height">
medir() {
  local nombre=$1 gx=$2 gy=$3 x=$4 y=$5 ancho=$6 alto=$7 color=$8 esperado=$9
  comprobar "$nombre" "$("$TINTA" "$VENTANA" $((gx + x)) $((gy + y)) "$ancho" "$alto" "$color")" \
    "$esperado"
}

AZUL='#0000ff' VERDE='#008000' NEGRO='#000000'
pantalla_virtual
abrir "$TITULO" "$PROGRAMA"
# The window draws itself once shown: the first measure waits for it.
for i in $(seq $((20 * ESPERA))); do
  [ "$("$TINTA" "$VENTANA" 0 0 400 400 "$AZUL")" != "0 0" ] && break
  sleep 0.1
done

case "$(basename "$PROGRAMA")" in
  Velorin)
    MADRID="32 16" GREENWICH="32 184"
    medir "Label7 Norte" $MADRID 191 96 33 16 "$AZUL" "31 10"
    medir "Label9 Altitud" $MADRID 32 128 90 16 "$VERDE" "89 10"
    medir "Label10 ." $MADRID 155 32 6 29 "$NEGRO" "2 3"
    medir "Label11 ." $MADRID 155 80 6 29 "$NEGRO" "2 3"
    medir "LabelEsteOeste Oeste" $GREENWICH 80 64 36 16 "$AZUL" "34 10"
    medir "Label8 Norte" $GREENWICH 192 88 33 16 "$AZUL" "31 10"
    ;;
  *)
    medir "LabelEsteOeste Oeste" 42 121 80 64 36 16 "$AZUL" "34 10"
    ;;
esac
cerrar

echo "$comprobaciones checks, $fallos failed"
[ "$fallos" -eq 0 ]
