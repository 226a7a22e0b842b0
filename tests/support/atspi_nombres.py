#!/usr/bin/env python3
"""Lists what assistive technology reads over AT-SPI from one running program.

    atspi_nombres.py PID [SEGUNDOS]

Waits (at most SEGUNDOS, 60 by default) for the program with that process id
to appear on the accessibility bus, then prints one line per object of its
tree: "rol<TAB>nombre<TAB>descripción". The cells of tables, trees and lists
and the entries of menus are left out: the tests ask about the controls.
Exit 0, 2 when the program never appeared or could not be read.
"""
import sys
import time

import pyatspi

# Roles whose children are rows, cells or menu entries.
SIN_HIJOS = {"table", "tree table", "tree", "list", "menu bar", "menu", "list box"}


def limpio(texto):
    return " ".join((texto or "").split())


def recorrer(objeto, nivel, salida):
    if objeto is None or nivel > 60:
        return
    rol = objeto.getRoleName()
    salida.append("%s\t%s\t%s" % (rol, limpio(objeto.name), limpio(objeto.description)))
    if rol in SIN_HIJOS:
        return
    for i in range(objeto.childCount):
        try:
            recorrer(objeto.getChildAtIndex(i), nivel + 1, salida)
        except Exception:  # an object gone while walking: skip it
            continue


def aplicacion(pid, plazo):
    while time.monotonic() < plazo:
        for app in pyatspi.Registry.getDesktop(0):
            try:
                if app is not None and app.get_process_id() == pid and app.childCount > 0:
                    return app
            except Exception:
                continue
        time.sleep(0.2)
    return None


def main():
    pid = int(sys.argv[1])
    plazo = time.monotonic() + (float(sys.argv[2]) if len(sys.argv) > 2 else 60.0)
    app = aplicacion(pid, plazo)
    if app is None:
        print("atspi_nombres: el programa %d no apareció en el bus de accesibilidad" % pid, file=sys.stderr)
        return 2
    salida = []
    recorrer(app, 0, salida)
    sys.stdout.write("\n".join(salida) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
