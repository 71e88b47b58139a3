"""An angle in the window's figures: degrees, minutes, seconds and hundredths
of a second, as velorin-lote and the window count them (ContarCentesimas in
conversion/datum.h): |v| rounded once to a whole count of hundredths of a
second, ties to even, then split.  The one place the plugin does it; it
needs nothing of QGIS."""

SEGUNDOS_POR_GRADO = 3600
CENTESIMAS_POR_SEGUNDO = 100
_DOS_A_LA_52 = 4503599627370496.0


def centesimas(v):
    """|v| as a whole count of hundredths of a second, in the window's own
    arithmetic: the product in its order, rounded to even by adding and
    taking away 2^52."""
    x = abs(v) * SEGUNDOS_POR_GRADO * CENTESIMAS_POR_SEGUNDO
    return int((x + _DOS_A_LA_52) - _DOS_A_LA_52)


def campos(v):
    """(degrees, minutes, seconds, hundredths) of |v|."""
    grados, resto = divmod(centesimas(v), SEGUNDOS_POR_GRADO * CENTESIMAS_POR_SEGUNDO)
    minutos, resto = divmod(resto, 60 * CENTESIMAS_POR_SEGUNDO)
    segundos, cent = divmod(resto, CENTESIMAS_POR_SEGUNDO)
    return grados, minutos, segundos, cent


def texto(v, separador="."):
    """«3° 41′ 16.50″», |v| with two decimals of its seconds."""
    g, m, s, c = campos(v)
    return "{}° {}′ {}{}{:02d}″".format(g, m, s, separador, c)


def etiqueta(v, separador="."):
    """«0° 20′», «40° 30′ 15″», «3° 0′ 7.5″»: |v| as an old sheet labels its
    graticule, the parts that are not nought after the degrees."""
    g, m, s, c = campos(v)
    partes = ["{}°".format(g)]
    if m or s or c:
        partes.append("{}′".format(m))
    if s or c:
        decimales = "{:02d}".format(c).rstrip("0")
        partes.append("{}{}″".format(s, separador + decimales if decimales else ""))
    return " ".join(partes)
