#!/usr/bin/env bash
# Installs what is missing, builds, and starts Vedav from its staged
# application folder. Arguments are passed to the program.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
instalar_faltantes
construir "$RAIZ/build"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No hay pantalla (DISPLAY vacío): inicie Vedav bajo una pantalla virtual con: xvfb-run -a scripts/run.sh" >&2
  exit 1
fi
exec "$RAIZ/build/app/Vedav" "$@"
