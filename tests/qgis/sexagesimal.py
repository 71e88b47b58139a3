# The plugin's one rounding of an angle to the window's fields
# (velorin/sexagesimal.py) against velorin-lote's own (CamposDe, through the
# centesimas program), on the very same doubles: held points of Spain, and
# exact halves of a hundredth of a second with their neighbours a bit away,
# where the order of the arithmetic and the rounding of ties decide.
# Usage: python3 sexagesimal.py <plugin's source folder> <centesimas>
import math
import random
import subprocess
import sys

sys.path.insert(0, sys.argv[1])
import sexagesimal  # noqa: E402

valores = [0.0, -3.687916666666667, 40.408333333333333, 3.6879167, 43.79, -9.3, 0.000004166666666666667,
           59.99999999, 1 / 3, -2 / 3]
azar = random.Random(20261217)
valores += [azar.uniform(-10, 10) for _ in range(2000)] + [azar.uniform(35, 44) for _ in range(2000)]
# Halves: n + 1/2 hundredths, as the nearest double, and a bit either side.
for n in list(range(0, 400)) + [azar.randrange(0, 360000 * 60) for _ in range(3000)]:
    mitad = (n + 0.5) / 360000
    valores += [mitad, math.nextafter(mitad, 0), math.nextafter(mitad, 1), -mitad]
entrada = "".join(v.hex() + "\n" for v in valores)
salida = subprocess.run([sys.argv[2]], input=entrada, capture_output=True, text=True, check=True).stdout.split("\n")
distintos = 0
empates = 0
for v, linea in zip(valores, salida):
    propios = [int(x) for x in linea.split()]
    nuestros = list(sexagesimal.campos(v)) + list(sexagesimal.campos(abs(v)))
    x = abs(v) * 3600 * 100
    empates += x == math.floor(x) + 0.5
    if nuestros != propios:
        distintos += 1
        if distintos < 5:
            print("FAIL {!r}: plugin {} velorin-lote {}".format(v, nuestros, propios))
print("{} values, {} exact ties, {} different".format(len(valores), empates, distintos))
sys.exit(1 if distintos or not empates else 0)
