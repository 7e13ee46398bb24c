#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan and UBSan on) and runs each for a short while on its
# corpus in fuzz/<target>/corpus. New inputs stay in the build folder; a finding fails the run and is
# kept under build-fuzz/findings/ to be fixed and added to the corpus.
# FUZZ_SECONDS (default 60) is each target's run time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
seconds="${FUZZ_SECONDS:-60}"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-fuzz -DVELDRANE_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-15 -DCMAKE_CXX_COMPILER=clang++-15 -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" > build-fuzz.log 2>&1 || { cat build-fuzz.log; exit 1; }
targets=(chapter data plan png font zip utf8 recording catalogue)
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}" 2>&1 | tail -n 20
mkdir -p build-fuzz/findings
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-15/bin/llvm-symbolizer  # reports name functions and lines
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
for t in "${targets[@]}"; do
  work="build-fuzz/corpus/$t"
  mkdir -p "$work"
  echo "fuzz $t: ${seconds}s"
  if ! "build-fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -rss_limit_mb=1024 -timeout=10 \
      -artifact_prefix="build-fuzz/findings/$t-" "$work" "fuzz/$t/corpus" > "build-fuzz/fuzz-$t.log" 2>&1; then
    echo "fuzz $t: FINDING (see build-fuzz/fuzz-$t.log and build-fuzz/findings/)"
    tail -n 40 "build-fuzz/fuzz-$t.log"
    status=1
  fi
  grep -E "^#[0-9]+.*DONE" "build-fuzz/fuzz-$t.log" | tail -n 1 || true
done
exit $status
