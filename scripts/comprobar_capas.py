#!/usr/bin/env python3
"""Checks that every #include in src/ points down the table of layers.

Each library may include its own headers and those of the libraries below it
(the closure of LIBRERIAS). A Qt Core only library may not include a header of
Qt Gui, Qt Widgets or Qt Print Support. Prints every offending file and line and
exits 1; exits 0 when all is well.
"""
import os
import re
import sys

# library: (folder under src, libraries it builds on directly, Qt Core only)
LIBRERIAS = {
    "core": ("platform/core", [], True),
    "dataset": ("platform/dataset", ["core"], True),
    "widgets": ("platform/widgets", ["dataset", "core"], False),
    "engine": ("engine", ["core"], True),
    "data": ("data", ["engine", "dataset", "core"], True),
    "model": ("model", ["core"], False),
    "definition": ("definition", ["model", "core"], False),
    "view": ("view", ["definition", "model", "data", "widgets"], False),
    "report": ("report", ["view", "data"], False),
    "admin": ("admin", ["report", "view", "definition", "model", "data", "widgets"], False),
    "shell": ("shell", ["admin", "report", "view", "definition", "model", "data", "widgets", "engine", "dataset", "core"],
              False),
}
MODULOS_VENTANA = ("QtGui", "QtWidgets", "QtPrintSupport", "QtOpenGL", "QtOpenGLWidgets")
FUENTES = (".h", ".cpp")


def debajo(nombre, visto=None):
    """The libraries a library may include from, itself included."""
    visto = set() if visto is None else visto
    if nombre in visto:
        return visto
    visto.add(nombre)
    for dependencia in LIBRERIAS[nombre][1]:
        debajo(dependencia, visto)
    return visto


def cabeceras_qt_de_ventana():
    """Names of the headers of Qt's window modules, e.g. QWidget, qpainter.h."""
    nombres = set()
    for raiz in ("/usr/include/x86_64-linux-gnu/qt6", "/usr/include/qt6", "/usr/include/aarch64-linux-gnu/qt6"):
        for modulo in MODULOS_VENTANA:
            carpeta = os.path.join(raiz, modulo)
            if os.path.isdir(carpeta):
                nombres.add(modulo)
                nombres.update(os.listdir(carpeta))
    return nombres


def main():
    raiz = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    raiz = os.path.normpath(raiz)
    duena = {}  # header name -> library
    archivos = []  # (library, path)
    for nombre, (carpeta, _, _) in LIBRERIAS.items():
        ruta = os.path.join(raiz, carpeta)
        if not os.path.isdir(ruta):
            continue
        for archivo in sorted(os.listdir(ruta)):
            if archivo.endswith(FUENTES):
                archivos.append((nombre, os.path.join(ruta, archivo)))
                if archivo.endswith(".h"):
                    duena[archivo] = nombre
    de_ventana = cabeceras_qt_de_ventana()
    if not de_ventana:
        print("comprobar_capas: no se encontraron las cabeceras de Qt", file=sys.stderr)
        return 1
    propia = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
    sistema = re.compile(r"^\s*#\s*include\s+<([^>]+)>")
    faltas = []
    for nombre, ruta in archivos:
        permitidas = debajo(nombre)
        solo_core = LIBRERIAS[nombre][2]
        with open(ruta, encoding="utf-8") as fuente:
            for numero, linea in enumerate(fuente, 1):
                relativa = os.path.relpath(ruta, os.path.dirname(raiz))
                m = propia.match(linea)
                if m:
                    cabecera = os.path.basename(m.group(1))
                    otra = duena.get(cabecera)
                    if otra and otra not in permitidas:
                        faltas.append(f"{relativa}:{numero}: {nombre} incluye {cabecera} de {otra}")
                    continue
                m = sistema.match(linea)
                if m and solo_core:
                    partes = m.group(1).split("/")
                    if partes[0] in MODULOS_VENTANA or (len(partes) == 1 and partes[0] in de_ventana):
                        faltas.append(f"{relativa}:{numero}: {nombre} (solo Qt Core) incluye <{m.group(1)}>")
    for falta in faltas:
        print(falta)
    if faltas:
        print(f"comprobar_capas: {len(faltas)} inclusiones fuera de su capa", file=sys.stderr)
        return 1
    print(f"comprobar_capas: {len(archivos)} archivos, todas las inclusiones van hacia abajo")
    return 0


if __name__ == "__main__":
    sys.exit(main())
