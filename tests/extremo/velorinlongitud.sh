#!/usr/bin/env bash
# End-to-end: the real VelorinLongitud binary, typed into with real key
# events on a virtual X display, its results read back as a user copying
# them would.
# Usage: velorinlongitud.sh <path to VelorinLongitud>
. "$(dirname "$0")/x11.sh"

PROGRAMA=$1
# The accent is left out: how the name reads depends on the locale.
TITULO="Conversi.+n de Datum Madrid a Greenwich"
MADRID="42 12" GREENWICH="42 121"  # the groups' places on the window
control EditGrados1 $MADRID 32 36 33 21
control EditMinutos1 $MADRID 80 36 33 21
control EditSegundos1 $MADRID 128 36 33 21
control CheckBoxEste $MADRID 48 64 113 17
control EditGrados2 $GREENWICH 32 36 33 21
control EditMinutos2 $GREENWICH 80 36 33 21
control EditSegundos2 $GREENWICH 128 36 33 21
longitud() { comprobar_campos "$1" "$2" EditGrados2 EditMinutos2 EditSegundos2; }

pantalla_virtual

abrir "$TITULO" "$PROGRAMA"
longitud "at start" "3|41|16"

escribir EditGrados1 3
escribir EditMinutos1 41
escribir EditSegundos1 17
clic CheckBoxEste
longitud "3° 41' 17\" east" "0|0|1"
clic CheckBoxEste
longitud "3° 41' 17\" west" "7|22|33"

escribir EditSegundos1 16
clic CheckBoxEste
longitud "3° 41' 16\" east, on Greenwich" "0|0|0"
escribir EditGrados1 59
escribir EditMinutos1 59
escribir EditSegundos1 59
longitud "59° 59' 59\" east" "56|18|43"

escribir EditMinutos1 60
comprobar "60 minutes" "$(leer EditMinutos1)" "00"
escribir EditGrados1 ab
comprobar "letters typed into the degrees" "$(leer EditGrados1)" "59"

longitud "59° 0' 59\" east" "55|19|43"
pegar EditMinutos1 xy
comprobar_caja "two letters pasted into the minutes" "Velorinlongitud"
longitud "results after the error" "55|19|43"
cerrar

abrir "$TITULO" "$PROGRAMA"
pegar EditGrados1 -5
comprobar "a pasted negative stays" "$(leer EditGrados1)" "-5"
longitud "-5° west" "1|18|44"
cerrar

resumen
