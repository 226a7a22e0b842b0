#!/usr/bin/env bash
# Random sessions on the main window ("monkey" runs) for a chosen time, each
# with a new seed, in the sanitizer build (build-asan, built here when
# missing). A run that fails, crashes or hangs has its seed appended to
# tests/shell/mono_semillas.txt, which the suite replays from then on, and its
# output kept in build-asan/mono/. Prints the seeds, steps and failures.
#
#   scripts/mono.sh [MINUTES=30] [STEPS_PER_SEED=300]
set -uo pipefail
RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
MINUTOS="${1:-30}"
PASOS="${2:-300}"
CARPETA="${VEDAV_MONO_CARPETA:-$RAIZ/build-asan}"
SEMILLAS="$RAIZ/tests/shell/mono_semillas.txt"

if [ ! -x "$CARPETA/tests/shell/test_shell" ]; then
  source "$RAIZ/scripts/common.sh"
  construir "$CARPETA" -DVEDAV_WERROR=ON -DVEDAV_SANITIZE=ON -DVEDAV_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug || exit 1
fi

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS=suppressions=$RAIZ/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$CARPETA/mono"

fin=$(( $(date +%s) + MINUTOS * 60 ))
corridas=0 pasos=0 fallas=0
while [ "$(date +%s)" -lt "$fin" ]; do
  semilla=$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')
  registro="$CARPETA/mono/semilla-$semilla.log"
  VEDAV_MONO_SEMILLA=$semilla VEDAV_MONO_PASOS=$PASOS timeout 1800 \
    "$CARPETA/tests/shell/test_shell" --gtest_filter='TfrmPrincipalMonoTest.*' >"$registro" 2>&1
  resultado=$?
  corridas=$((corridas + 1))
  if [ $resultado -eq 0 ]; then
    pasos=$((pasos + PASOS))
    rm -f "$registro"
  else
    fallas=$((fallas + 1))
    hechos=$(grep -o "paso [0-9]*" "$registro" | head -1 | cut -d' ' -f2)
    pasos=$((pasos + ${hechos:-0}))
    echo "$semilla $PASOS" >>"$SEMILLAS"
    echo "semilla $semilla: falló (salida $resultado), ver $registro"
  fi
done
echo "mono: $corridas corridas, $pasos pasos, $fallas fallas"
[ $fallas -eq 0 ]
