#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal build
# and once built with AddressSanitizer and UndefinedBehaviorSanitizer, then the
# definition fuzzer (its corpus replayed, then a fixed time of fuzzing). As
# root, the Debian package is also built, installed, run and removed.
# Headless. With CI=true warnings are errors. Every stage runs even when an
# earlier one failed; the closing line adds up both suites, and the script
# fails when any stage did.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
set +e
instalar_faltantes || exit 1
export QT_QPA_PLATFORM=offscreen
WERROR=OFF
[ "${CI:-}" = "true" ] && WERROR=ON

# The cache's counters of this run alone are printed at the end.
command -v ccache >/dev/null && ccache --zero-stats >/dev/null
APROBADAS=0
FALLIDAS=0
FALLOS=()

# ctest in a build folder; its totals are added up for the closing line.
probar() {
  local salida rc=0 linea
  salida="$(mktemp)"
  (cd "$1" && ctest --output-on-failure -j "$(nproc)") | tee "$salida"
  rc=${PIPESTATUS[0]}
  linea="$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$salida" | tail -n 1)"
  rm -f "$salida"
  if [[ $linea =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
    FALLIDAS=$((FALLIDAS + BASH_REMATCH[1]))
    APROBADAS=$((APROBADAS + BASH_REMATCH[2] - BASH_REMATCH[1]))
  fi
  return $rc
}

# etapa <nombre> <orden...>: runs a stage and remembers it when it fails. Its
# closing line gives the wall time and the processor time of everything it ran
# (user + system), which tells a slow stage from a busy machine.
etapa() {
  local nombre="$1"; shift
  echo "== $nombre"
  local TIMEFORMAT="== $nombre: %0R s (CPU %0U s + %0S s)"
  time "$@" || FALLOS+=("$nombre")
}

# etapa_aparte <nombre> <orden...>: starts a stage that keeps one core busy
# (the package, the fuzzer) beside the next one. Its output goes to a log of its
# own, printed whole with its time line by esperar_aparte.
APARTE_PID=()
APARTE_NOMBRE=()
APARTE_REGISTRO=()
etapa_aparte() {
  local nombre="$1"; shift
  local registro="$RAIZ/build/etapa-${#APARTE_PID[@]}.log"
  echo "== $nombre: en paralelo con la etapa siguiente ($registro)"
  (
    TIMEFORMAT="== $nombre: %0R s (CPU %0U s + %0S s)"
    time "$@"
  ) >"$registro" 2>&1 </dev/null &
  APARTE_PID+=($!)
  APARTE_NOMBRE+=("$nombre")
  APARTE_REGISTRO+=("$registro")
}

esperar_aparte() {
  local i
  for i in "${!APARTE_PID[@]}"; do
    local rc=0
    wait "${APARTE_PID[$i]}" || rc=$?
    echo "== ${APARTE_NOMBRE[$i]} (en paralelo)"
    cat "${APARTE_REGISTRO[$i]}"
    ((rc == 0)) || FALLOS+=("${APARTE_NOMBRE[$i]}")
  done
}

compilar_y_probar() {
  local carpeta="$1"; shift
  construir "$carpeta" "$@" && probar "$carpeta"
}

etapa "Capas" python3 "$RAIZ/scripts/comprobar_capas.py"
etapa "Compilación normal" compilar_y_probar "$RAIZ/build" -DVEDAV_WERROR=$WERROR
# The Debian package from the normal build: installed, run as a fresh user and
# removed again; it needs root (CI runs as root). It and the fuzzer use one
# core each, so they run beside the sanitizer stage rather than after it.
if [ "$(id -u)" -eq 0 ]; then
  etapa_aparte "Paquete Debian" "$RAIZ/scripts/paquete.sh" "$RAIZ/build"
else
  echo "== Paquete Debian: se omite (requiere root)"
fi
if [ -x "$RAIZ/scripts/fuzz.sh" ]; then
  etapa_aparte "Fuzzing" "$RAIZ/scripts/fuzz.sh"
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$RAIZ/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
etapa "Compilación con sanitizadores" compilar_y_probar "$RAIZ/build-asan" -DVEDAV_WERROR=$WERROR \
  -DVEDAV_SANITIZE=ON -DVEDAV_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug
esperar_aparte

command -v ccache >/dev/null && ccache --show-stats | grep -E "Hits|Misses" || true
echo "$APROBADAS passed, $FALLIDAS failed"
if ((${#FALLOS[@]})); then
  echo "Etapas fallidas: ${FALLOS[*]}" >&2
  exit 1
fi
