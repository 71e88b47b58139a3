#!/usr/bin/env bash
# End-to-end: the real Velorin.exe under Wine, typed into with real key
# events on the stage's X display, its fields read back by lector.exe.
# Usage: velorin.sh <Velorin.exe> <lector.exe>
. "$(dirname "$0")/extremo.sh"

TITULO="Conversión de Datum Madrid a Greenwich"
CAJA=Velorin
MADRID="32 16" GREENWICH="32 184"  # the groups' places on the window
control EditGrados1 $MADRID 32 36
control EditMinutos1 $MADRID 72 36
control EditSegundos1 $MADRID 120 36
control EditCent1 $MADRID 162 36
control CheckBoxEste $MADRID 32 64
control EditGradosN1 $MADRID 32 92
control EditAltura $MADRID 128 120
control EditGrados2 $GREENWICH 32 36
control EditMinutos2 $GREENWICH 80 36
control EditSegundos2 $GREENWICH 128 36
control LabelEsteOeste $GREENWICH 80 64
control EditGradosN2 $GREENWICH 32 84
control EditMinutosN2 $GREENWICH 80 84
control EditSegundosN2 $GREENWICH 128 84
longitud() { comprobar_campos "$1" "$2" EditGrados2 EditMinutos2 EditSegundos2 LabelEsteOeste; }
latitud() { comprobar_campos "$1" "$2" EditGradosN2 EditMinutosN2 EditSegundosN2; }

abrir "$PROGRAMA"
longitud "longitude at start" "3|41|13${S}84|Oeste"
latitud "latitude at start" "0|0|8${S}42"
comprobar "the first field focused, its text selected" "$(linea EditGrados1 | awk '{print $9, $7 "-" $8}')" "1 0-2"

# Letters, signs and blanks change nothing; Ctrl+V pastes nothing; Ctrl with
# Backspace or another letter does nothing either.
escribir EditMinutos1 "a- +"
comprobar "letters, signs and a blank typed into the minutes" "$(leer EditMinutos1)" "00"
"$WINE" "$LECTOR_EXE" portapapeles 12 >/dev/null 2>&1
entrar EditMinutos1
teclas ctrl+v
comprobar "Ctrl+V into the minutes" "$(leer EditMinutos1)" "00"
escribir EditMinutos1 "45"
teclas End ctrl+BackSpace ctrl+a ctrl+z ctrl+x
comprobar "Ctrl+Backspace and the other Ctrl keys change nothing" "$(leer EditMinutos1)" "45"

# A value of 60 or more goes back to a selected "00".
escribir EditMinutos1 "75"
comprobar "75 minutes" "$(leer EditMinutos1) $(seleccion EditMinutos1)" "00 0-2"

# A typed case: 3° 41' 14" east of Madrid, 40° N, altitude emptied to 0.
escribir EditGrados1 3
escribir EditMinutos1 41
escribir EditSegundos1 14
escribir EditGradosN1 40
entrar EditAltura
teclas BackSpace
comprobar "emptied altitude" "$(leer EditAltura)" "0"
clic CheckBoxEste
comprobar "the box ticked" "$(marcada CheckBoxEste)" 1
longitud "3° 41' 14\" east" "0|0|3${S}35|Este"
latitud "latitude 40°, altitude 0" "40|0|4${S}42"

# Two letters pasted: one box with the message and the title, the results
# kept, the bad text in its field.
pegar EditGrados1 xx
comprobar_caja "two letters pasted into the degrees" \
  "error|$ACEPTAR|"$'\u200e'"'"$'\u2068'"xx"$'\u2069'"' is not a valid integer value."
longitud "longitude after the error" "0|0|3${S}35|Este"
comprobar "the bad text stays" "$(leer EditGrados1)" "xx"
cerrar

# A pasted negative is used as it stands.
abrir "$PROGRAMA"
pegar EditGrados1 -5
comprobar "-5 pasted into the degrees" "$(leer EditGrados1)" "-5"
longitud "5° west pasted as -5" "1|18|46${S}14|Este"
latitud "latitude with -5" "0|0|8${S}23"
cerrar

resumen
