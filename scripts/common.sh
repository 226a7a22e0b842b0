# Shared by run.sh and test.sh: installs what is missing and builds.
set -euo pipefail
RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Compiled objects are cached by paths relative to the checkout, so a fresh
# clone in another folder reuses what an earlier build compiled.
export CCACHE_BASEDIR="$RAIZ"
# Debug information would otherwise put the working folder into every key, so a
# clone in a new folder never hits; the build maps that folder to "." instead.
export CCACHE_NOHASHDIR=true
# Qt's test library puts the target's source and build folders into every
# compile line of a test; nothing of ours uses them (no QFINDTESTDATA), so they
# are left out of the key, or no test source would hit in a new clone.
export CCACHE_IGNOREOPTIONS="-DQT_TESTCASE_BUILDDIR=* -DQT_TESTCASE_SOURCEDIR=*"
# Sources are compiled with precompiled headers (cmake/Precompilados.cmake).
# ccache caches the compiled headers and the sources that use them only when
# allowed to take macros and times from the header's contents, and to trust a
# header written during the build (each compiled header is). A compiled header
# is some 200 MB, so its hash is kept by inode rather than read again for every
# source that uses it.
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
export CCACHE_INODECACHE=true
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"

PAQUETES=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev libgl1-mesa-dev libsqlite3-dev libzip-dev zlib1g-dev
          libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xauth xdg-utils unzip zip clang
          libclang-rt-dev sqlite3 python3 ccache poppler-utils qt6-tools-dev
          libqt6opengl6-dev qt6-translations-l10n libxlsxwriter-dev librsvg2-bin lintian x11-utils
          at-spi2-core python3-pyatspi dbus dbus-x11 libpq-dev postgresql lld)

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
# The configure output is kept in <carpeta>/configuracion.log and printed when
# configuring fails.
construir() {
  local carpeta="$1"; shift
  mkdir -p "$carpeta"
  local lanzador=()
  command -v ccache >/dev/null && lanzador=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  if ! cmake -S "$RAIZ" -B "$carpeta" -G Ninja "${lanzador[@]}" "$@" >"$carpeta/configuracion.log" 2>&1; then
    echo "La configuración de $carpeta falló:" >&2
    cat "$carpeta/configuracion.log" >&2
    return 1
  fi
  cmake --build "$carpeta" -j "$(nproc)"
}
