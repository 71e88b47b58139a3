#!/usr/bin/env bash
# End-to-end: the real VelorinLongitud.exe under Wine, typed into with real
# key events on the stage's X display, its fields read back by lector.exe.
# Usage: velorinlongitud.sh <VelorinLongitud.exe> <lector.exe>
. "$(dirname "$0")/extremo.sh"

TITULO="Conversión de Datum Madrid a Greenwich"
CAJA=Velorinlongitud
MADRID="42 12" GREENWICH="42 121"
control EditGrados1 $MADRID 32 36
control EditMinutos1 $MADRID 80 36
control EditSegundos1 $MADRID 128 36
control CheckBoxEste $MADRID 48 64
control EditGrados2 $GREENWICH 32 36
control EditMinutos2 $GREENWICH 80 36
control EditSegundos2 $GREENWICH 128 36
control LabelEsteOeste $GREENWICH 80 64
longitud() { comprobar_campos "$1" "$2" EditGrados2 EditMinutos2 EditSegundos2 LabelEsteOeste; }

abrir "$PROGRAMA"
longitud "at start" "3|41|16|Oeste"
comprobar "the first field focused, its text selected" "$(linea EditGrados1 | awk '{print $9, $7 "-" $8}')" "1 0-2"

escribir EditSegundos1 "x-. "
comprobar "letters, signs and a blank typed into the seconds" "$(leer EditSegundos1)" "00"
"$WINE" "$LECTOR_EXE" portapapeles 12 >/dev/null 2>&1
entrar EditSegundos1
teclas ctrl+v
comprobar "Ctrl+V into the seconds" "$(leer EditSegundos1)" "00"

escribir EditGrados1 3
escribir EditMinutos1 41
escribir EditSegundos1 17
clic CheckBoxEste
longitud "3° 41' 17\" east of Madrid" "0|0|1|Este"
clic CheckBoxEste
longitud "the same west of Madrid" "7|22|33|Oeste"

escribir EditMinutos1 75
comprobar "75 minutes" "$(leer EditMinutos1) $(seleccion EditMinutos1)" "00 0-2"
entrar EditSegundos1
teclas BackSpace
comprobar "emptied seconds" "$(leer EditSegundos1)" "0"
cerrar

abrir "$PROGRAMA"
pegar EditGrados1 -5
longitud "-5 pasted into the degrees" "1|18|44|Este"
pegar EditMinutos1 ab
comprobar_caja "two letters pasted into the minutes" \
  "error|$ACEPTAR|"$'\u200e'"'"$'\u2068'"ab"$'\u2069'"' is not a valid integer value."
longitud "after the error" "1|18|44|Este"
cerrar

resumen
