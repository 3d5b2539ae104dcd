#!/usr/bin/env bash
# The whole test suite under the address, leak and undefined-behaviour
# sanitizers, then a short run of each fuzz target from seeds of whole
# sessions. Both build folders are slow to build the first time.
#
#   scripts/sanitize-and-fuzz.sh [SECONDS] [JOBS]
#     SECONDS: how long each fuzz target runs (default 60)
#     JOBS:    parallel build jobs (default 3)
#
# build-asan: gcc, every library and test with -fsanitize=address,undefined;
#   any sanitizer report fails its test (also in the simconsole runs the tests
#   start), leaks included.
# build-fuzz: clang, libFuzzer; the corpus is seeded by scripts/fuzz-seeds.py
#   and kept in build-fuzz/corpus between runs; findings land in
#   build-fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${2:-3}
root=$PWD
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

echo "== sanitizer suite (build-asan)"
cmake -S . -B build-asan -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=Debug -DQUILLOR_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  -DCMAKE_C_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address,undefined >/dev/null
cmake --build build-asan -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0
export LSAN_OPTIONS=suppressions=$root/control/console/fuzz/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
QT_QPA_PLATFORM=offscreen ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 1200

echo "== fuzz targets (build-fuzz), $seconds s each"
cmake -S . -B build-fuzz -G Ninja "${launcher[@]}" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKESTRUN_FUZZ=ON -DQUILLOR_TESTS=OFF -DQUILLOR_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fsanitize=fuzzer-no-link" -DCMAKE_C_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-fuzz -j"$jobs" --target interpreter_fuzz console_fuzz
python3 scripts/fuzz-seeds.py build-fuzz
mkdir -p build-fuzz/findings
status=0
for target in interpreter console; do
  dict=build-fuzz/console.dict
  [ "$target" = interpreter ] && dict=control/interpreter/fuzz/commands.dict
  echo "-- ${target}_fuzz"
  if ! build-fuzz/fuzz/${target}_fuzz -max_total_time="$seconds" -max_len=4096 -timeout=60 -rss_limit_mb=4096 \
        -print_final_stats=1 -dict="$dict" -artifact_prefix=build-fuzz/findings/${target}- \
        build-fuzz/corpus/$target 2>build-fuzz/${target}.log; then
    status=1
  fi
  grep -E "^(#[0-9]+ +DONE|stat::|==[0-9]+==ERROR|SUMMARY|console check failed|walks differ|help)" build-fuzz/${target}.log | head -20
  largest=$(find build-fuzz/corpus/$target -type f -printf '%s\n' | sort -n | tail -1)
  echo "   corpus: $(ls build-fuzz/corpus/$target | wc -l) inputs, the largest $largest bytes"
done
exit $status
