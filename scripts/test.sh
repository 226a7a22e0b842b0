#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal build
# and once built with AddressSanitizer and UndefinedBehaviorSanitizer. Headless.
# With CI=true warnings are errors.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
instalar_faltantes
export QT_QPA_PLATFORM=offscreen
WERROR=OFF
[ "${CI:-}" = "true" ] && WERROR=ON

echo "== Compilación normal"
construir "$RAIZ/build" -DVEDAV_WERROR=$WERROR
(cd "$RAIZ/build" && ctest --output-on-failure -j "$(nproc)")

echo "== Compilación con sanitizadores"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$RAIZ/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
construir "$RAIZ/build-asan" -DVEDAV_WERROR=$WERROR -DVEDAV_SANITIZE=ON -DVEDAV_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug
(cd "$RAIZ/build-asan" && ctest --output-on-failure -j "$(nproc)")

if [ -x "$RAIZ/scripts/fuzz.sh" ]; then
  echo "== Fuzzing"
  "$RAIZ/scripts/fuzz.sh"
fi
