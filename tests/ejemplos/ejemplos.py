#!/usr/bin/python3
"""Every example a user reads, run as written, its output against the one shown.

How a document writes an example, so that this finds and runs it:

  - Markdown (README.md): a fenced block whose lines start with "$ " is a shell
    session.  Each "$ " line is a command (with the lines after it, while bash
    would still be reading the command: a trailing "\\" or "|", an open quote);
    the lines up to the next "$ " are what it prints, standard output and
    standard error as one pipe takes them.  A block of ">>> " lines is a session
    of QGIS's Python console: ">>> " and "... " lines a statement, the lines
    after it what the console prints.
  - Plain text (instalador/LEAME.txt, and velorin-lote's manual page as
    `man` renders it): a session is a run of indented, non-blank lines whose
    first starts with the prompt: "$ ", or in the LEAME "> ", cmd's.  The
    LEAME's commands run in bash: velorin-lote.exe is the Linux program (the
    Windows stage holds the two to the same bytes) and `type` is cat.
  - In what a command prints, "…" stands for any run of text on its line, and
    a line that is "…" alone for any number of lines, none included.
  - A command must end with status 0, unless the next one is `echo $?`, which
    shows its status.
  - Each block runs in a fresh copy of docs/ejemplos/, with velorin-lote and
    the system's cct, GDAL and QGIS tools on the PATH, LANG=C.UTF-8, and a
    home of its own whose QGIS profile has the plugin, enabled.
  - A block that cannot run here (an `apt install`, a Windows path, a window
    to click) is marked on the line before its fence:
        <!-- ejemplo: no se ejecuta: REASON -->
    and is listed with its reason.  A Markdown block of sh, bash, console, bat
    or python that is neither a session nor so marked is an error, so that no
    example is passed over without a word.

Usage: ejemplos.py --lote VELORIN-LOTE --ejemplos DIR [--manual PAGE.1]
                   [--complemento ZIP] DOCUMENT...
"""
import argparse
import concurrent.futures
import dataclasses
import difflib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

ELISION = "…"
AQUI = os.path.dirname(os.path.abspath(__file__))
LENGUAJES_DE_ORDENES = {"sh", "bash", "console", "shell", "bat", "cmd", "python", "py"}
MARCA = re.compile(r"^\s*<!--\s*ejemplo:\s*no se ejecuta:\s*(.*?)\s*-->\s*$")


@dataclasses.dataclass
class Orden:
    linea: int  # of the document, or of the rendered page
    texto: str
    esperado: list  # (line, text)


@dataclasses.dataclass
class Bloque:
    documento: str
    linea: int
    clase: str  # "shell", "consola" or "no"
    ordenes: list
    razon: str = ""
    preludio: str = ""

    def donde(self):
        return f"{self.documento}:{self.linea}"

    def titulo(self):
        primera = self.ordenes[0].texto.split("\n")[0] if self.ordenes else ""
        return primera if len(primera) <= 70 else primera[:69] + ELISION


class ErrorDeDocumento(Exception):
    pass


def completa(orden):
    """Whether bash has read the whole command."""
    if orden.endswith("\\"):
        return False
    r = subprocess.run(["bash", "-n", "-c", orden], capture_output=True)
    return r.returncode == 0


def sesion(documento, lineas, prompt, continuacion=None):
    """The commands of a session, from its lines, (number, text) each."""
    ordenes = []
    k = 0
    while k < len(lineas):
        numero, texto = lineas[k]
        if not texto.startswith(prompt):
            raise ErrorDeDocumento(f"{documento}:{numero}: output before the first command")
        orden = texto[len(prompt):]
        k += 1
        if continuacion is None:
            while not completa(orden) and k < len(lineas):
                orden += "\n" + lineas[k][1]
                k += 1
        else:
            while k < len(lineas) and lineas[k][1].startswith(continuacion):
                orden += "\n" + lineas[k][1][len(continuacion):]
                k += 1
        esperado = []
        while k < len(lineas) and not lineas[k][1].startswith(prompt):
            esperado.append(lineas[k])
            k += 1
        ordenes.append(Orden(numero, orden, esperado))
    return ordenes


def de_markdown(ruta, nombre, errores):
    """The blocks of a Markdown file; a block of commands that is neither a
    session nor marked goes to errores."""
    lineas = open(ruta, encoding="utf-8").read().split("\n")
    bloques = []
    i = 0
    while i < len(lineas):
        m = re.match(r"^(\s*)```(\S*)\s*$", lineas[i])
        if not m:
            i += 1
            continue
        sangria, lenguaje = m.groups()
        j = i + 1
        while j < len(lineas) and not re.match(r"^\s*```\s*$", lineas[j]):
            j += 1
        cuerpo = [(n + 1, l[len(sangria):] if l.startswith(sangria) else l.lstrip())
                  for n, l in enumerate(lineas[i + 1:j], start=i + 1)]
        marca = MARCA.match(lineas[i - 1]) if i > 0 else None
        primera = cuerpo[0][1] if cuerpo else ""
        if marca:
            b = Bloque(nombre, i + 2, "no", [Orden(cuerpo[0][0], primera, [])] if cuerpo else [],
                       razon=marca.group(1))
        elif primera.startswith("$ "):
            b = Bloque(nombre, i + 2, "shell", sesion(nombre, cuerpo, "$ "))
        elif primera.startswith(">>> "):
            b = Bloque(nombre, i + 2, "consola", sesion(nombre, cuerpo, ">>> ", "... "))
        elif lenguaje.lower() in LENGUAJES_DE_ORDENES:
            errores.append(
                f"{nombre}:{i + 1}: a block of {lenguaje} that is no session: write its commands "
                f"after \"$ \" (or \">>> \") with what they print, or mark it "
                f"<!-- ejemplo: no se ejecuta: REASON -->")
            b = None
        else:
            b = None
        if b is not None:
            bloques.append(b)
        i = j + 1
    return bloques


def de_texto(lineas, nombre, prompt, preludio=""):
    """Sessions of a plain text: runs of indented non-blank lines whose
    first starts with the prompt."""
    bloques = []
    i = 0
    while i < len(lineas):
        m = re.match(r"^(\s+)" + re.escape(prompt), lineas[i])
        if not m:
            i += 1
            continue
        sangria = m.group(1)
        j = i
        cuerpo = []
        while j < len(lineas) and lineas[j].strip():
            l = lineas[j]
            cuerpo.append((j + 1, l[len(sangria):] if l.startswith(sangria) else l.strip()))
            j += 1
        bloques.append(Bloque(nombre, i + 1, "shell", sesion(nombre, cuerpo, prompt), preludio=preludio))
        i = j
    return bloques


def pagina_de_manual(pagina):
    """The page as man renders it for a terminal 80 columns wide, in plain
    text: what a user reads, and copies from."""
    entorno = {"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8", "MANWIDTH": "80", "MANPAGER": "cat",
               "PAGER": "cat", "HOME": tempfile.gettempdir()}
    r = subprocess.run(["man", "-l", pagina], capture_output=True, env=entorno)
    if r.returncode != 0 or r.stderr:
        raise ErrorDeDocumento(f"man -l {pagina}: status {r.returncode}: {r.stderr.decode(errors='replace')}")
    return r.stdout.decode("utf-8").split("\n")


def linea_casa(patron, real):
    partes = patron.rstrip().split(ELISION)
    return re.fullmatch(".*?".join(re.escape(p) for p in partes), real.rstrip(), re.S) is not None


def casa(esperado, real):
    """Whether the printed lines are those shown, with the elisions."""
    memo = {}

    def desde(i, j):
        if (i, j) in memo:
            return memo[i, j]
        if i == len(esperado):
            r = j == len(real)
        elif esperado[i].strip() == ELISION:
            r = desde(i + 1, j) or (j < len(real) and desde(i, j + 1))
        else:
            r = j < len(real) and linea_casa(esperado[i], real[j]) and desde(i + 1, j + 1)
        memo[i, j] = r
        return r

    sys.setrecursionlimit(max(10000, 4 * (len(esperado) + len(real)) + 100))
    return desde(0, 0)


def lineas_de(datos):
    texto = datos.decode("utf-8", errors="replace").replace("\r\n", "\n")
    lineas = [l.rstrip() for l in texto.split("\n")]
    if lineas and lineas[-1] == "":
        lineas.pop()
    return lineas


class Mundo:
    """What every block runs with: the programs, a home with QGIS's profile,
    the examples' inputs."""

    def __init__(self, args, raiz):
        self.raiz = raiz
        self.ejemplos = os.path.abspath(args.ejemplos)
        self.bin = os.path.join(raiz, "bin")
        os.makedirs(self.bin)
        lote = os.path.realpath(args.lote)
        for nombre in ("velorin-lote", "velorin-lote.exe"):
            os.symlink(lote, os.path.join(self.bin, nombre))
        self.perfil = os.path.join(raiz, "perfil")
        plugins = os.path.join(self.perfil, ".local/share/QGIS/QGIS3/profiles/default/python/plugins")
        os.makedirs(plugins)
        ajustes = os.path.join(self.perfil, ".local/share/QGIS/QGIS3/profiles/default/QGIS")
        os.makedirs(ajustes)
        with open(os.path.join(ajustes, "QGIS3.ini"), "w") as f:
            f.write("[PythonPlugins]\nvelorin=true\n")
        if args.complemento:
            with zipfile.ZipFile(args.complemento) as z:
                z.extractall(plugins)
        self.cuenta = 0

    def carpeta(self):
        """A fresh folder with the inputs, and a home of its own."""
        self.cuenta += 1
        carpeta = os.path.join(self.raiz, f"b{self.cuenta}")
        shutil.copytree(self.ejemplos, os.path.join(carpeta, "trabajo"))
        shutil.copytree(self.perfil, os.path.join(carpeta, "hogar"), symlinks=True)
        os.makedirs(os.path.join(carpeta, "ejecucion"), mode=0o700)
        return carpeta

    def entorno(self, carpeta):
        sanitarios = {k: v for k, v in os.environ.items() if k in ("ASAN_OPTIONS", "UBSAN_OPTIONS")}
        return sanitarios | {"PATH": f"{self.bin}:/usr/bin:/bin", "HOME": os.path.join(carpeta, "hogar"),
                "XDG_RUNTIME_DIR": os.path.join(carpeta, "ejecucion"), "LANG": "C.UTF-8", "TZ": "UTC",
                "QT_QPA_PLATFORM": "offscreen", "TMPDIR": carpeta}


def correr_shell(mundo, bloque, carpeta):
    """Runs the block's commands in one bash, each one's output and status
    apart: [(lines, status)]."""
    r = os.path.join(carpeta, "r")
    os.makedirs(r)
    guion = ["cd trabajo || exit 99", bloque.preludio, "__e=0"]
    for n, o in enumerate(bloque.ordenes):
        guion.append(f"(exit $__e); {{ {o.texto}\n}} >{r}/{n}.salida 2>&1 </dev/null; __e=$?; "
                     f"echo $__e >{r}/{n}.estado")
    with open(os.path.join(carpeta, "guion.sh"), "w") as f:
        f.write("\n".join(guion) + "\n")
    try:
        subprocess.run(["bash", "guion.sh"], cwd=carpeta, env=mundo.entorno(carpeta), timeout=300,
                       stdin=subprocess.DEVNULL, capture_output=True)
    except subprocess.TimeoutExpired:
        pass
    resultados = []
    for n in range(len(bloque.ordenes)):
        try:
            salida = open(os.path.join(r, f"{n}.salida"), "rb").read()
            estado = int(open(os.path.join(r, f"{n}.estado")).read())
        except (OSError, ValueError):
            salida, estado = b"", None
        resultados.append((lineas_de(salida), estado))
    return resultados


def correr_consolas(mundo, bloques, carpetas):
    """QGIS's Python console for every such block, in one QGIS."""
    if not bloques:
        return []
    trabajo = [{"carpeta": os.path.join(c, "trabajo"), "sentencias": [o.texto for o in b.ordenes]}
               for b, c in zip(bloques, carpetas)]
    carpeta = carpetas[0]
    entrada = os.path.join(carpeta, "consola.json")
    with open(entrada, "w") as f:
        json.dump(trabajo, f)
    salida = os.path.join(carpeta, "consola-salida.json")
    try:
        r = subprocess.run(["/usr/bin/python3", os.path.join(AQUI, "consola.py"), entrada, salida],
                           env=mundo.entorno(carpeta), timeout=300, capture_output=True)
        leido = json.load(open(salida))
    except (subprocess.TimeoutExpired, OSError, ValueError) as e:
        detalle = getattr(locals().get("r"), "stderr", b"") or str(e).encode()
        return [[(lineas_de(detalle), None)] * len(b.ordenes) for b in bloques]
    return [[(lineas_de(t.encode()), 0) for t in resultado] for resultado in leido]


def juzgar(bloque, resultados):
    """The faults of a block's run: what each command printed against what
    is shown, its status."""
    fallos = []
    for n, (orden, (real, estado)) in enumerate(zip(bloque.ordenes, resultados)):
        siguiente = bloque.ordenes[n + 1].texto.strip() if n + 1 < len(bloque.ordenes) else ""
        esperado = [t for _, t in orden.esperado]
        problema = []
        if estado is None:
            problema.append("it did not end (or the block stopped before it)")
        elif estado != 0 and siguiente != "echo $?":
            problema.append(f"it ended with status {estado}")
        if not casa(esperado, real):
            problema.append("its output is not the one shown")
            desde = orden.esperado[0][0] if orden.esperado else orden.linea + 1
            diff = difflib.unified_diff(esperado, real, f"{bloque.documento}:{desde}, as shown",
                                        "as printed", lineterm="", n=2)
            problema.append("\n".join("    " + l for l in diff))
        if problema:
            primera = orden.texto.split("\n")[0]
            fallos.append(f"  {bloque.documento}:{orden.linea}: {primera}\n    " + "\n    ".join(
                p if not p.startswith("    ") else p[4:] for p in problema))
    return fallos


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--lote", required=True)
    p.add_argument("--manual")
    p.add_argument("--ejemplos", required=True)
    p.add_argument("--complemento")
    p.add_argument("--hilos", type=int, default=4)
    p.add_argument("documentos", nargs="+")
    args = p.parse_args()

    bloques = []
    try:
        for d in args.documentos:
            nombre = os.path.relpath(d, os.path.join(AQUI, "..", ".."))
            if d.endswith(".md"):
                errores = []
                encontrados = de_markdown(d, nombre, errores)
                if errores:
                    raise ErrorDeDocumento("\nFAIL ".join(errores))
            else:
                encontrados = de_texto(open(d, encoding="utf-8").read().split("\n"), nombre, "> ",
                                       preludio='type() { cat -- "$@"; }')
            if not encontrados:
                raise ErrorDeDocumento(f"{nombre}: no example found")
            bloques += encontrados
        if args.manual:
            manual = de_texto(pagina_de_manual(args.manual), "velorin-lote.1, as man renders it", "$ ")
            if not manual:
                raise ErrorDeDocumento("velorin-lote.1: no example found")
            bloques += manual
    except ErrorDeDocumento as e:
        print(f"FAIL {e}")
        return 1

    raiz = tempfile.mkdtemp(prefix="ejemplos-")
    try:
        mundo = Mundo(args, raiz)
        carpetas = {id(b): mundo.carpeta() for b in bloques if b.clase != "no"}
        consolas = [b for b in bloques if b.clase == "consola"]
        resultados = {}
        with concurrent.futures.ThreadPoolExecutor(args.hilos) as pool:
            de_consola = pool.submit(correr_consolas, mundo, consolas, [carpetas[id(b)] for b in consolas])
            futuros = {id(b): pool.submit(correr_shell, mundo, b, carpetas[id(b)])
                       for b in bloques if b.clase == "shell"}
            for b, r in zip(consolas, de_consola.result()):
                resultados[id(b)] = r
            for clave, f in futuros.items():
                resultados[clave] = f.result()
    finally:
        shutil.rmtree(raiz, ignore_errors=True)

    fallidos = ordenes = 0
    for b in bloques:
        if b.clase == "no":
            print(f"not run  {b.donde()}: {b.titulo()}\n         ({b.razon})")
            continue
        ordenes += len(b.ordenes)
        fallos = juzgar(b, resultados[id(b)])
        if fallos:
            fallidos += 1
            print(f"FAIL     {b.donde()}: {b.titulo()}")
            print("\n".join(fallos))
        else:
            print(f"ok       {b.donde()}: {b.titulo()}")
    corridos = sum(1 for b in bloques if b.clase != "no")
    print(f"{corridos - fallidos} of {corridos} examples ({ordenes} commands) print what they show; "
          f"{len(bloques) - corridos} not run, each with its reason above")
    return 1 if fallidos else 0


if __name__ == "__main__":
    sys.exit(main())
