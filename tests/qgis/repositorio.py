# What QGIS's plugin repository checks of a plugin's zip before it takes it
# (its size, its paths, its top folder, its metadata and licence), and what
# this project asks besides: a changelog, a homepage, QGIS 4, no compiled
# code.  One line a check; the status is 1 if any fails.  The repository
# also checks that each address answers, which needs the network: here only
# their form is checked.
# Usage: python3 repositorio.py <plugin.zip>
import configparser
import os
import re
import sys
import zipfile
from urllib.parse import urlparse

LIMITE = 25000000  # bytes, the repository's own
OBLIGATORIOS = ("name", "description", "version", "qgisMinimumVersion", "author", "email", "about", "tracker",
                "repository")
PROPIOS = ("changelog", "homepage", "qgisMaximumVersion", "supportsQt6")
# The first bytes of an ELF, a Windows, a Mach-O program or a Python cache.
COMPILADO = (b"\x7fELF", b"MZ", b"\xcf\xfa\xed\xfe", b"\xca\xfe\xba\xbe")
EXTENSIONES = (".so", ".dll", ".pyd", ".exe", ".dylib", ".pyc", ".pyo")

ruta = sys.argv[1]
fallos = []


def comprobar(que, bien, porque=""):
    print(("ok   " if bien else "FAIL ") + que + ("" if bien or not porque else ": " + porque))
    if not bien:
        fallos.append(que)


tamano = os.path.getsize(ruta)
comprobar("its size, {:,} bytes, under the repository's {:,}".format(tamano, LIMITE), tamano <= LIMITE)
with zipfile.ZipFile(ruta) as z:
    nombres = z.namelist()
    comprobar("every file reads back whole", z.testzip() is None)
    malos = [n for n in nombres if ".." in n or n.startswith("/")]
    comprobar("no path leaves its folder", not malos, ", ".join(malos))
    prohibidos = [n for n in nombres if set(n.split("/")) & {"__pycache__", "__MACOSX", ".git"}]
    comprobar("no __pycache__, __MACOSX or .git", not prohibidos, ", ".join(prohibidos))
    compilados = [n for n in nombres if n.endswith(EXTENSIONES)
                  or (not n.endswith("/") and z.read(n)[:4].startswith(COMPILADO))]
    comprobar("no compiled code, no .pyc", not compilados, ", ".join(compilados))
    carpetas = {n.split("/")[0] for n in nombres}
    carpeta = nombres[0].split("/")[0]
    comprobar("one top folder, named as a plugin is", len(carpetas) == 1
              and re.match(r"^[A-Za-z][A-Za-z0-9-_]+$", carpeta) is not None, ", ".join(sorted(carpetas)))
    for fichero in ("__init__.py", "metadata.txt", "LICENSE"):
        comprobar("its " + fichero, carpeta + "/" + fichero in nombres)
    metadatos = configparser.ConfigParser()
    metadatos.optionxform = str
    metadatos.read_string(z.read(carpeta + "/metadata.txt").decode("utf-8"))
    general = dict(metadatos.items("general")) if metadatos.has_section("general") else {}
    faltan = [c for c in OBLIGATORIOS + PROPIOS if not general.get(c, "").strip()]
    comprobar("its metadata, every field the repository needs and a changelog and homepage", not faltan,
              "missing " + ", ".join(faltan))
    comprobar("its name the folder's", general.get("name", "").lower() == carpeta.lower())
    comprobar("no slash in its author", "/" not in general.get("author", ""))
    comprobar("its e-mail an address", re.match(r"^[^@\s]+@[^@\s]+\.[^@\s]+$", general.get("email", "")) is not None,
              general.get("email", "none"))
    for campo in ("tracker", "repository", "homepage"):
        u = urlparse(general.get(campo, ""))
        comprobar("its {} an address".format(campo), bool(u.scheme in ("http", "https") and u.netloc),
                  general.get(campo, "none"))
    comprobar("its icon in the zip", carpeta + "/" + general.get("icon", "") in nombres)
    comprobar("for QGIS 4, on Qt 6", general.get("qgisMaximumVersion", "").startswith("4.")
              and general.get("supportsQt6", "").lower() == "true")
sys.exit(1 if fallos else 0)
