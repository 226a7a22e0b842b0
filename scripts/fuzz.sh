#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build-fuzz and, for each target, replays
# every input of its seed corpus once, then fuzzes on a copy of it:
#   edf_fuzz    a form definition (seeds: tests/fuzz/corpus), fuzzed for
#               VEDAV_FUZZ_SEGUNDOS (60 by default);
#   ficha_fuzz  a record file (seeds: written by the target itself: the blank
#               record, filled records, hostile archives), fuzzed for
#               VEDAV_FUZZ_FICHA_SEGUNDOS (60 by default; 0 under CI, which
#               only replays its seeds).
# `scripts/fuzz.sh edf` or `scripts/fuzz.sh ficha` runs one target only.
# Exits non-zero when it finds a crash, a hang or a sanitizer report; the
# input that did it is left in build-fuzz/.
set -euo pipefail
RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CARPETA="$RAIZ/build-fuzz"
SEGUNDOS="${VEDAV_FUZZ_SEGUNDOS:-60}"
if [ -n "${CI:-}" ]; then SEGUNDOS_FICHA="${VEDAV_FUZZ_FICHA_SEGUNDOS:-0}"; else SEGUNDOS_FICHA="${VEDAV_FUZZ_FICHA_SEGUNDOS:-60}"; fi
if (($#)); then OBJETIVOS=("$@"); else OBJETIVOS=(edf ficha); fi
for objetivo in "${OBJETIVOS[@]}"; do
  case "$objetivo" in
    edf | ficha) ;;
    *) echo "Objetivo desconocido: $objetivo (edf o ficha)" >&2; exit 2 ;;
  esac
done
BANDERAS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

LANZADOR=()
command -v ccache >/dev/null && LANZADOR=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# No precompiled headers in this small build: ccache takes clang's only with
# -fno-pch-timestamp, and they would be built for a few dozen sources.
cmake -S "$RAIZ" -B "$CARPETA" -G Ninja "${LANZADOR[@]}" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTING=OFF -DVEDAV_BENCHMARKS=OFF -DVEDAV_FUZZ=ON -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON \
  "-DCMAKE_C_FLAGS=$BANDERAS" "-DCMAKE_CXX_FLAGS=$BANDERAS" >/dev/null
cmake --build "$CARPETA" --target "${OBJETIVOS[@]/%/_fuzz}" -j "$(nproc)"

CORPUS="$(mktemp -d)"
trap 'rm -rf "$CORPUS"' EXIT

export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS=suppressions=$RAIZ/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen

for objetivo in "${OBJETIVOS[@]}"; do
  programa="$CARPETA/tests/fuzz/${objetivo}_fuzz"
  mkdir -p "$CORPUS/$objetivo"
  case "$objetivo" in
    edf)
      cp "$RAIZ"/tests/fuzz/corpus/* "$CORPUS/$objetivo"/
      segundos="$SEGUNDOS"
      opciones=(-max_len=8192)
      ;;
    ficha)
      VEDAV_FICHA_SEMILLAS="$CORPUS/$objetivo" "$programa"
      segundos="$SEGUNDOS_FICHA"
      opciones=(-max_len=131072)
      ;;
  esac
  echo "Repetición del corpus de $objetivo"
  "$programa" -timeout=20 -rss_limit_mb=2048 "$CORPUS/$objetivo"/*
  if [ "$segundos" -gt 0 ]; then
    echo "Fuzzing de $objetivo durante $segundos s"
    "$programa" -max_total_time="$segundos" -timeout=20 -rss_limit_mb=2048 "${opciones[@]}" \
      -print_final_stats=1 -artifact_prefix="$CARPETA/$objetivo-" "$CORPUS/$objetivo"
  fi
done
