# Shared by run.sh and test.sh: installs what is missing and builds.
set -euo pipefail
RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

PAQUETES=(g++ cmake ninja-build pkg-config qt6-base-dev libgl1-mesa-dev libsqlite3-dev libzip-dev
          libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xauth xdg-utils unzip zip clang
          libclang-rt-14-dev sqlite3 python3 poppler-utils)

instalar_faltantes() {
  local faltan=()
  for p in "${PAQUETES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
  done
  if ((${#faltan[@]})); then
    echo "Instalando paquetes que faltan: ${faltan[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${faltan[@]}"
  fi
}

# construir <carpeta> [opciones de cmake...]
construir() {
  local carpeta="$1"; shift
  cmake -S "$RAIZ" -B "$carpeta" -G Ninja "$@" >/dev/null
  cmake --build "$carpeta" -j "$(nproc)"
}
