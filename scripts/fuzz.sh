#!/usr/bin/env bash
# Builds the definition fuzz target with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build-fuzz, replays every input of the seed
# corpus once, then fuzzes for a minute on a copy of it. Exits non-zero when it finds a crash, a hang or a
# sanitizer report; the input that did it is left in build-fuzz/.
set -euo pipefail
RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CARPETA="$RAIZ/build-fuzz"
SEGUNDOS="${VEDAV_FUZZ_SEGUNDOS:-60}"
BANDERAS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

LANZADOR=()
command -v ccache >/dev/null && LANZADOR=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$RAIZ" -B "$CARPETA" -G Ninja "${LANZADOR[@]}" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTING=OFF -DVEDAV_BENCHMARKS=OFF -DVEDAV_FUZZ=ON \
  "-DCMAKE_C_FLAGS=$BANDERAS" "-DCMAKE_CXX_FLAGS=$BANDERAS" >/dev/null
cmake --build "$CARPETA" --target edf_fuzz -j "$(nproc)"

CORPUS="$(mktemp -d)"
trap 'rm -rf "$CORPUS"' EXIT
cp "$RAIZ"/tests/fuzz/corpus/* "$CORPUS"/

export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS=suppressions=$RAIZ/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
echo "Repetición del corpus"
"$CARPETA/tests/fuzz/edf_fuzz" -timeout=20 -rss_limit_mb=2048 "$RAIZ"/tests/fuzz/corpus/*
echo "Fuzzing durante $SEGUNDOS s"
"$CARPETA/tests/fuzz/edf_fuzz" -max_total_time="$SEGUNDOS" -timeout=20 -rss_limit_mb=2048 -max_len=8192 \
  -print_final_stats=1 -artifact_prefix="$CARPETA/" "$CORPUS"
