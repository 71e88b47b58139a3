"""The plugin's translations, as Qt Linguist keeps them: every text the
plugin passes to tr() with a literal, found in its Python, against the .ts
file of a language.

  python3 traducir.py actualizar <plugin folder> <file.ts>
      adds each new text, unfinished, and takes away those the plugin no
      longer has; the translations made stay;
  python3 traducir.py comprobar <plugin folder> <file.ts>
      fails, saying which, where a text has no finished translation, where
      the .ts has a text the plugin does not, where a translation's {} are
      not the text's, or where tr() is given anything but a literal.
"""

import ast
import os
import sys
import xml.etree.ElementTree as ET

CONTEXTO = "Velorin"


def textos(carpeta):
    """{text: [file:line, ...]} of every tr("...") in the plugin, its
    subfolders' too (algoritmos/base.py:12), and the places where tr() is
    given something else."""
    hallados, malos = {}, []
    nombres = []
    for raiz, carpetas, ficheros in os.walk(carpeta):
        carpetas[:] = [c for c in carpetas if c != "__pycache__"]
        nombres += [os.path.relpath(os.path.join(raiz, f), carpeta).replace(os.sep, "/")
                    for f in ficheros if f.endswith(".py")]
    for nombre in sorted(nombres):
        ruta = os.path.join(carpeta, nombre)
        with open(ruta, encoding="utf-8") as f:
            arbol = ast.parse(f.read(), ruta)
        for nodo in ast.walk(arbol):
            if not (isinstance(nodo, ast.Call) and isinstance(nodo.func, ast.Name) and nodo.func.id == "tr"):
                continue
            lugar = "{}:{}".format(nombre, nodo.lineno)
            if len(nodo.args) == 1 and isinstance(nodo.args[0], ast.Constant) and isinstance(nodo.args[0].value, str):
                hallados.setdefault(nodo.args[0].value, []).append(lugar)
            else:
                malos.append(lugar)
    return hallados, malos


def leer(ts):
    if not os.path.exists(ts):
        raiz = ET.Element("TS", version="2.1", language=os.path.splitext(ts)[0].rsplit("_", 1)[-1])
        ET.SubElement(ET.SubElement(raiz, "context"), "name").text = CONTEXTO
        return ET.ElementTree(raiz)
    return ET.parse(ts)


def contexto(arbol):
    for c in arbol.getroot().iter("context"):
        if c.findtext("name") == CONTEXTO:
            return c
    raise SystemExit("{}: no context {}".format(arbol, CONTEXTO))


def mensajes(c):
    return {m.findtext("source"): m for m in c.iter("message")}


def actualizar(carpeta, ts):
    hallados, malos = textos(carpeta)
    if malos:
        raise SystemExit("tr() needs a literal text: " + ", ".join(malos))
    arbol = leer(ts)
    c = contexto(arbol)
    viejos = mensajes(c)
    for texto, lugares in hallados.items():
        m = viejos.get(texto)
        if m is None:
            m = ET.SubElement(c, "message")
            ET.SubElement(m, "source").text = texto
            ET.SubElement(m, "translation", type="unfinished")
        for l in m.findall("location"):
            m.remove(l)
        for lugar in lugares:
            archivo, linea = lugar.split(":")
            l = ET.Element("location", filename=archivo, line=linea)
            m.insert(0, l)
    # What the plugin no longer has goes, as lupdate -no-obsolete does.
    for texto, m in viejos.items():
        if texto not in hallados:
            c.remove(m)
    ET.indent(arbol, space="    ")
    with open(ts, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
        f.write(ET.tostring(arbol.getroot(), encoding="unicode"))
        f.write("\n")


def comprobar(carpeta, ts):
    hallados, malos = textos(carpeta)
    fallos = ["tr() with something other than a literal text at " + m for m in malos]
    viejos = mensajes(contexto(leer(ts)))
    for texto in hallados:
        m = viejos.get(texto)
        t = m.find("translation") if m is not None else None
        if t is None or t.get("type") in ("unfinished", "vanished") or not (t.text or "").strip():
            fallos.append("no translation for: " + texto)
        elif t.text.count("{") != texto.count("{") or t.text.count("}") != texto.count("}"):
            fallos.append("the translation's {} are not the text's: " + texto)
    for texto in viejos:
        if texto not in hallados:
            fallos.append("the .ts has a text the plugin does not: " + texto)
    for f in fallos:
        print("FAIL " + f)
    if not fallos:
        print("ok   every text of the plugin ({}) has its translation in {}".format(len(hallados),
                                                                                   os.path.basename(ts)))
    return 1 if fallos else 0


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] not in ("actualizar", "comprobar"):
        raise SystemExit(__doc__)
    if sys.argv[1] == "actualizar":
        actualizar(sys.argv[2], sys.argv[3])
    else:
        sys.exit(comprobar(sys.argv[2], sys.argv[3]))
