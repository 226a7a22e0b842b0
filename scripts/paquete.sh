#!/usr/bin/env bash
# The Debian package, end to end (as root; CI runs it from scripts/test.sh):
# builds it from a build folder (default build/), checks it with lintian
# (errors fail), installs it with apt-get, and as a new unprivileged user with
# a temporary home runs "vedav-ficha verificar --sistema", "vedav-ficha
# generar --sistema" and the program's window under a virtual display until
# its title is seen; then removes the package with --purge and checks that
# nothing of it stays. A vedav package installed before is replaced.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
CARPETA="${1:-$RAIZ/build}"
if [ "$(id -u)" -ne 0 ]; then
  echo "paquete.sh instala el paquete: ejecútelo como root" >&2
  exit 1
fi

cmake --build "$CARPETA" --target paquete
DEB="$(ls -t "$CARPETA"/vedav_*.deb | head -n 1)"
echo "Paquete: $DEB"
dpkg-deb --info "$DEB" | sed -n '/Package:/,$p'

echo "== lintian"
lintian --fail-on error --tag-display-limit 0 "$DEB"

USUARIO="vedav-prueba-$$"
HOGAR="$(mktemp -d /tmp/vedav-hogar.XXXXXX)"
LISTA="$(mktemp)"
limpiar() {
  userdel "$USUARIO" 2>/dev/null || true
  rm -rf "$HOGAR" "$LISTA"
  if dpkg-query -W -f='${Status}' vedav 2>/dev/null | grep -q "install ok installed"; then
    DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq vedav >/dev/null || true
  fi
}
trap limpiar EXIT

echo "== apt-get install"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$(realpath "$DEB")"
dpkg -L vedav >"$LISTA"

useradd --home-dir "$HOGAR" --no-create-home --shell /bin/sh "$USUARIO"
mkdir -m 700 "$HOGAR/run"
chown -R "$USUARIO" "$HOGAR"
como_usuario() {
  runuser -u "$USUARIO" -- env -i HOME="$HOGAR" XDG_RUNTIME_DIR="$HOGAR/run" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@"
}

echo "== vedav-ficha verificar --sistema"
como_usuario vedav-ficha verificar --sistema
echo "== vedav-ficha generar --sistema"
como_usuario vedav-ficha generar --sistema "$HOGAR/ficha.qlv06"
test -s "$HOGAR/ficha.qlv06"
test -d "$HOGAR/.local/share/Vedav/Vedav del Sistema"

echo "== ventana"
# Starts the program under its own virtual display and waits (at most a
# minute) for a window whose title is the program's.
como_usuario xvfb-run -a -s "-screen 0 1280x800x24" sh -c '
  vedav & programa=$!
  for i in $(seq 1 120); do
    if xwininfo -root -tree 2>/dev/null | grep -q "\"Quelvar - Posgrado"; then
      echo "Ventana: $(xwininfo -root -tree | grep -o "\"Quelvar - Posgrado[^\"]*\"" | head -n 1)"
      kill $programa; wait $programa 2>/dev/null
      exit 0
    fi
    kill -0 $programa 2>/dev/null || { echo "El programa terminó sin mostrar su ventana" >&2; exit 1; }
    sleep 0.5
  done
  echo "No apareció la ventana del programa" >&2
  kill $programa
  exit 1'

echo "== apt-get remove --purge"
DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq vedav
quedan=0
while IFS= read -r ruta; do
  case "$ruta" in /usr/*|/etc/xdg/Vedav*) ;; *) continue ;; esac
  if [ -e "$ruta" ] && [ ! -d "$ruta" ]; then echo "Quedó: $ruta" >&2; quedan=1; fi
done <"$LISTA"
for carpeta in /usr/share/vedav /usr/share/doc/vedav /etc/xdg/Vedav; do
  if [ -e "$carpeta" ]; then echo "Quedó: $carpeta" >&2; quedan=1; fi
done
exit $quedan
