#!/usr/bin/env bash
# The whole test suite under the address, leak and undefined-behaviour
# sanitizers, built once by gcc and once by clang, then a short run of each
# fuzz target. The build folders are slow to build the first time.
#
#   scripts/sanitize-and-fuzz.sh [SECONDS] [JOBS] [PARTS]
#     SECONDS: how long each fuzz target runs (default 60)
#     JOBS:    parallel build jobs (default 3)
#     PARTS:   which parts run, any of "gcc clang fuzz" (default all three)
#
# build-asan (gcc) and build-clang-asan (clang): every library and test with
#   -fsanitize=address,undefined at -O1, which keeps every check and runs the
#   suite faster than -O0; any sanitizer report fails its test (also in
#   the simconsole runs the tests start), leaks included. scripts/lsan.supp
#   names the leaks of system libraries that are not ours, each with why.
#   The tests that draw many random labs or sweep a whole command tree run one
#   case in QUILLOR_CASE_DIVISOR (10) there, see platform/testing/CaseShare.h,
#   and each test may take 20 minutes (QUILLOR_TEST_TIMEOUT) instead of 5; the
#   per-test times land in <folder>/Testing/Temporary/LastTest.log.
# build-fuzz: clang, libFuzzer, with the coverage of the standard library left
#   out (scripts/fuzz-coverage.ignore); the corpus is seeded by scripts/fuzz-seeds.py
#   and kept in build-fuzz/corpus between runs; findings land in
#   build-fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${2:-3}
parts=${3:-gcc clang fuzz}
root=$PWD
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

# The whole suite under the sanitizers, built by one compiler in its own folder.
sanitizer_suite() {
  local cc=$1 cxx=$2 folder=$3
  echo "== sanitizer suite ($cxx, $folder)"
  cmake -S . -B "$folder" -G Ninja "${launcher[@]}" -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_BUILD_TYPE=Debug -DQUILLOR_BENCH=OFF -DQUILLOR_TEST_TIMEOUT=1200 \
    -DCMAKE_CXX_FLAGS="-O1 -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
    -DCMAKE_C_FLAGS="-O1 -fsanitize=address,undefined -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address,undefined >/dev/null
  cmake --build "$folder" -j"$jobs"
  local start=$SECONDS
  QT_QPA_PLATFORM=offscreen QUILLOR_CASE_DIVISOR=${QUILLOR_CASE_DIVISOR:-10} \
    ctest --test-dir "$folder" --output-on-failure -j"$jobs" --timeout 1200 || status=1
  echo "== $folder: the suite took $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
case " $parts " in *" gcc "*) sanitizer_suite gcc g++ build-asan ;; esac
case " $parts " in *" clang "*) sanitizer_suite clang clang++ build-clang-asan ;; esac
case " $parts " in *" fuzz "*) ;; *) exit $status ;; esac

echo "== fuzz targets (build-fuzz), $seconds s each"
cmake -S . -B build-fuzz -G Ninja "${launcher[@]}" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKESTRUN_FUZZ=ON -DQUILLOR_TESTS=OFF -DQUILLOR_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fsanitize=fuzzer-no-link -fsanitize-coverage-ignorelist=$root/scripts/fuzz-coverage.ignore" \
  -DCMAKE_C_FLAGS="-fsanitize=address,undefined" >/dev/null
# ccache hashes the compiler's command line, not the files a flag names: the
# ignore list is hashed too, so that a changed list builds everything again.
CCACHE_EXTRAFILES=$root/scripts/fuzz-coverage.ignore cmake --build build-fuzz -j"$jobs" --target interpreter_fuzz console_fuzz
python3 scripts/fuzz-seeds.py build-fuzz
mkdir -p build-fuzz/findings
# The address sanitizer's quarantine and its filling of new blocks cost more
# than most inputs themselves: a smaller quarantine and no filling keep the
# inputs fast while every access is still checked. Freed pages stay with the
# process: handing them back to the system every few seconds made the inputs
# fault them in again. Each block keeps two frames of the stack that made it
# (malloc_context_size), not thirty: taking and storing the stacks was a
# fifth of the console target's time. A finding names the bad access with its
# whole stack; rerun its input with a larger context for where the block was
# made and freed.
export ASAN_OPTIONS=$ASAN_OPTIONS:quarantine_size_mb=16:max_malloc_fill_size=0:allocator_release_to_os_interval_ms=-1:malloc_context_size=2
for target in interpreter console; do
  echo "-- ${target}_fuzz"
  mkdir -p build-fuzz/corpus/$target
  # New inputs go to the corpus, which is kept between runs; the short seeds
  # are read each run. Inputs start at the length of the longest seed and grow
  # (libFuzzer's length control) towards -max_len, a session of a hundred
  # lines: mutating at full length from the start made every input that long
  # and every run slow. -detect_leaks=0:
  # a run that leaves more blocks than it found (the console's caches and
  # text) would otherwise start a scan of the whole heap after every input;
  # the leak checker still scans once at the end of the run.
  # -entropic=1 -entropic_scale_per_exec_time=1: the entropic schedule, with
  # an input's share of the fuzzer's time made smaller the longer it runs.
  # Under the older schedule the corpus filled with sessions that reload a
  # device or list its configuration again and again (a reload types the
  # device's whole configuration out and back in), the fuzzer spent most of
  # its time mutating those, and the rate fell to about a third within ten
  # minutes; the coverage reached in five minutes is about the same either way.
  if ! build-fuzz/fuzz/${target}_fuzz -max_total_time="$seconds" -max_len=4096 -timeout=60 -detect_leaks=0 \
        -entropic=1 -entropic_scale_per_exec_time=1 \
        -rss_limit_mb=4096 -print_final_stats=1 -dict=build-fuzz/${target}.dict \
        -artifact_prefix=build-fuzz/findings/${target}- \
        build-fuzz/corpus/$target build-fuzz/seeds/$target 2>build-fuzz/${target}.log; then
    status=1
  fi
  grep -E "^(#[0-9]+[[:space:]]+DONE|stat::|==[0-9]+==ERROR|SUMMARY|console check failed|walks differ|help)" build-fuzz/${target}.log | head -20
  seed=$(find build-fuzz/seeds/$target -type f -printf '%s\n' | sort -n | tail -1)
  largest=$(find build-fuzz/corpus/$target -type f -printf '%s\n' | sort -n | tail -1)
  # libFuzzer's exec/s counts from the start of the process, the loading of
  # the labs and the reading of the seeds included; the rate after the seeds
  # follows from its INITED and DONE lines (runs, and runs per second so far).
  awk '/^#[0-9]+[ \t]+(INITED|DONE)/ { n = substr($1, 2); for (i = 1; i < NF; i++) if ($i == "exec/s:") r = $(i + 1);
         if ($2 == "INITED") { n0 = n; t0 = r ? n / r : 0 } else { n1 = n; t1 = r ? n / r : 0 } }
       END { printf "   exec/s: %d over the whole run (%d inputs); %d after reading the seeds (%d inputs in %.0f s)\n",
             (t1 ? n1 / t1 : 0), n1, (t1 > t0 ? (n1 - n0) / (t1 - t0) : 0), n1 - n0, t1 - t0 }' build-fuzz/${target}.log
  echo "   lengths: the largest seed ${seed:-0} bytes, the largest input of the corpus ${largest:-0} bytes" \
       "($(ls build-fuzz/corpus/$target | wc -l) inputs)"
done
exit $status
