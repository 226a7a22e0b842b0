#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal build
# and once built with AddressSanitizer and UndefinedBehaviorSanitizer. Headless.
# With CI=true warnings are errors.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
instalar_faltantes
export QT_QPA_PLATFORM=offscreen
WERROR=OFF
[ "${CI:-}" = "true" ] && WERROR=ON

# ctest in a build folder; its totals are added up for the closing line.
APROBADAS=0
FALLIDAS=0
probar() {
  local salida
  salida="$(mktemp)"
  local rc=0
  (cd "$1" && ctest --output-on-failure -j "$(nproc)") | tee "$salida" || rc=$?
  local linea
  linea="$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$salida" | tail -n 1)"
  rm -f "$salida"
  if [[ $linea =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
    FALLIDAS=$((FALLIDAS + BASH_REMATCH[1]))
    APROBADAS=$((APROBADAS + BASH_REMATCH[2] - BASH_REMATCH[1]))
  fi
  return $rc
}

echo "== Capas"
python3 "$RAIZ/scripts/comprobar_capas.py"

echo "== Compilación normal"
construir "$RAIZ/build" -DVEDAV_WERROR=$WERROR
probar "$RAIZ/build"

echo "== Compilación con sanitizadores"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$RAIZ/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
construir "$RAIZ/build-asan" -DVEDAV_WERROR=$WERROR -DVEDAV_SANITIZE=ON -DVEDAV_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug
probar "$RAIZ/build-asan"

if [ -x "$RAIZ/scripts/fuzz.sh" ]; then
  echo "== Fuzzing"
  "$RAIZ/scripts/fuzz.sh"
fi

echo "$APROBADAS passed, $FALLIDAS failed"
