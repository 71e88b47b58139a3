#!/usr/bin/env bash
# End-to-end: the real Velorin binary, typed into with real key events on a
# virtual X display, its results read back as a user copying them would.
# Usage: velorin.sh <path to Velorin>
. "$(dirname "$0")/x11.sh"

PROGRAMA=$1
# The accent is left out: how the name reads depends on the locale.
TITULO="Conversi.+n de Datum Madrid a Greenwich"
MADRID="32 16" GREENWICH="32 184"  # the groups' places on the window
control EditGrados1 $MADRID 32 36 33 21
control EditMinutos1 $MADRID 72 36 33 21
control EditSegundos1 $MADRID 120 36 33 21
control EditCent1 $MADRID 162 36 25 21
control CheckBoxEste $MADRID 32 64 113 17
control EditGradosN1 $MADRID 32 92 33 21
control EditMinutosN1 $MADRID 72 92 33 21
control EditSegundosN1 $MADRID 120 92 33 21
control EditCent2 $MADRID 162 92 25 21
control EditAltura $MADRID 128 120 81 21
control EditGrados2 $GREENWICH 32 36 33 21
control EditMinutos2 $GREENWICH 80 36 33 21
control EditSegundos2 $GREENWICH 128 36 57 21
control EditGradosN2 $GREENWICH 32 84 33 21
control EditMinutosN2 $GREENWICH 80 84 33 21
control EditSegundosN2 $GREENWICH 128 84 57 21
longitud() { comprobar_campos "$1" "$2" EditGrados2 EditMinutos2 EditSegundos2; }
latitud() { comprobar_campos "$1" "$2" EditGradosN2 EditMinutosN2 EditSegundosN2; }

pantalla_virtual

abrir "$TITULO" "$PROGRAMA"
longitud "longitude at start" "3|41|13.84"
latitud "latitude at start" "0|0|8.42"

# Letters, signs and blanks change nothing; Ctrl+V pastes nothing.
escribir EditMinutos1 "a- +"
comprobar "letters typed into the minutes" "$(leer EditMinutos1)" "00"
printf '12' | xsel --input --clipboard
seleccionar EditMinutos1
teclas ctrl+v
comprobar "Ctrl+V into the minutes" "$(leer EditMinutos1)" "00"
escribir EditMinutos1 "45"
teclas End ctrl+BackSpace ctrl+a ctrl+z ctrl+k ctrl+u
comprobar "Ctrl+Backspace and the other Ctrl keys change nothing" "$(leer EditMinutos1)" "45"

# A value of 60 or more resets the field.
escribir EditMinutos1 "75"
comprobar "75 minutes" "$(leer EditMinutos1)" "00"

escribir EditGrados1 3
escribir EditMinutos1 41
escribir EditSegundos1 14
escribir EditGradosN1 40
seleccionar EditAltura
teclas BackSpace
comprobar "emptied altitude" "$(leer EditAltura)" "0"
clic CheckBoxEste
longitud "3° 41' 14\" east" "0|0|3.35"
latitud "latitude 40°, altitude 0" "40|0|4.42"

# Two letters pasted: the error box, and the results stay.
pegar EditGrados1 xx
comprobar_caja "two letters pasted into the degrees" "Velorin"
longitud "longitude after the error" "0|0|3.35"
comprobar "the bad text stays" "$(leer EditGrados1)" "xx"
cerrar

abrir "$TITULO" "$PROGRAMA"
seleccionar EditAltura
teclas BackSpace
latitud "emptied altitude" "0|0|8.44"
longitud "emptied altitude, longitude" "3|41|13.84"

# A middle-button paste is cut to the field's limit too, and recomputes.
seleccionar EditCent1
teclas BackSpace
pegar_en_medio EditCent1 987
comprobar "middle-button paste into the hundredths" "$(leer EditCent1)" "09"
longitud "longitude with 0.09 seconds" "3|41|13.93"

# Twelve digits into the altitude: the box once the text no longer fits in
# 32 bits, and the results keep the values of the last valid text.
escribir EditAltura 999999999
validos=$(leer_campos EditGradosN2 EditMinutosN2 EditSegundosN2 EditGrados2 EditMinutos2 EditSegundos2)
seleccionar EditAltura
teclas End
for digito in 10 11 12; do
  teclas 9
  comprobar_caja "digit $digito of the altitude" "Velorin"
done
comprobar "twelve digits of altitude" "$(leer EditAltura)" "999999999999"
comprobar_campos "results after twelve digits" "$validos" \
  EditGradosN2 EditMinutosN2 EditSegundosN2 EditGrados2 EditMinutos2 EditSegundos2
cerrar

abrir "$TITULO" "$PROGRAMA" LC_ALL=es_ES.UTF-8 LANG=es_ES.UTF-8
longitud "longitude under es_ES" "3|41|13,84"
cerrar

resumen
