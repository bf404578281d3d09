#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer and
# runs each for a bounded time on a copy of its seed corpus, the targets at the same time (each
# still for its whole time).  Fails when any target finds anything (a crash, a failed check, a
# leak, an input slower than FUZZ_TIMEOUT seconds).
#
#   scripts/run_fuzzers.sh [target ...]      (default: every target that was built)
#
# Environment: FUZZ_SECONDS (time per target, default 60), FUZZ_SEED (default 1), FUZZ_TIMEOUT (seconds one input may
# take before it counts as a hang, default 300: an order-20 polynomial on which every factor
# search fails takes about 100 s in this sanitized build, 10 s in a release build),
# FUZZ_BUILD_DIR (default build-fuzz), FUZZ_JOBS (build jobs, default nproc), FUZZ_PARALLEL
# (targets run at once, default all of them; 1 runs them one after another).
# Needs clang, clang++ and the compiler runtime (Debian: clang, libclang-rt-14-dev).
#
# The corpus copies are in tests/fuzz/corpus-run/<target>/ (not kept in the repository); an
# input that makes a target fail is saved as <build>/fuzz-findings/<target>-crash-... (or
# -timeout-, -leak-, -oom-), and the target's log is <build>/fuzz_<target>.log.  Turn each
# finding into a regression file in tests/fuzz/corpus/<target>/ once it is understood.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-60}"
seed="${FUZZ_SEED:-1}"  # a fixed seed makes a CI run repeatable; set FUZZ_SEED=0 for a random one
timeout="${FUZZ_TIMEOUT:-300}"
build="${FUZZ_BUILD_DIR:-build-fuzz}"
jobs="${FUZZ_JOBS:-$(nproc)}"
parallel="${FUZZ_PARALLEL:-0}"
corpus_run="tests/fuzz/corpus-run"

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBCDMATH_BUILD_FUZZERS=ON -DBCDMATH_SANITIZE=address,undefined
cmake --build "$build" -j"$jobs" --target fuzzers
findings="$build/fuzz-findings"

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for corpus in tests/fuzz/corpus/*/; do
    name="$(basename "$corpus")"
    [ -x "$build/tests/fuzz/fuzz_$name" ] && targets+=("$name")
  done
fi
if [ ${#targets[@]} -eq 0 ]; then
  echo "run_fuzzers: no fuzz target was built" >&2
  exit 1
fi

mkdir -p "$findings"
[ "$parallel" -ge 1 ] 2>/dev/null || parallel=${#targets[@]}

# fuzz NAME: runs the target on its corpus copy; its log is $build/fuzz_NAME.log and its exit
# status goes to $build/fuzz_NAME.status.
fuzz() {
  local name=$1 status=0
  ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}" UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}" \
    "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 \
      -seed="$seed" -print_final_stats=1 -artifact_prefix="$findings/$name-" "$corpus_run/$name" \
      >"$build/fuzz_$name.log" 2>&1 || status=$?
  echo "$status" >"$build/fuzz_$name.status"
}

echo "== ${#targets[@]} targets, ${seconds}s each, $parallel at a time: ${targets[*]}"
for name in "${targets[@]}"; do
  rm -rf "${corpus_run:?}/$name" "$build/fuzz_$name.status"
  mkdir -p "$corpus_run/$name"
  cp tests/fuzz/corpus/"$name"/* "$corpus_run/$name/"
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
    wait -n || true
  done
  fuzz "$name" &
done
wait

failed=()
summary=()
for name in "${targets[@]}"; do
  log="$build/fuzz_$name.log"
  status="$(cat "$build/fuzz_$name.status" 2>/dev/null || echo "not run")"
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  # libFuzzer reports inputs slower than 10 s as "Slowest unit: N s".
  slowest="$(sed -n 's/^Slowest unit: \([0-9]*\) s.*/\1/p' "$log" | sort -n | tail -1)"
  echo "== fuzz_$name"
  grep -E '^(#[0-9]+ +(INITED|DONE)|Done [0-9]+ runs)' "$log" | tail -2 || true
  if [ "$status" != 0 ]; then
    failed+=("$name")
    summary+=("fuzz_$name: FAILED (status $status) after ${runs:-?} executions; log $log")
    grep -E 'ERROR|fuzz check failed|SUMMARY|Test unit written' "$log" | head -20 || true
  else
    summary+=("fuzz_$name: ${runs:-?} executions in ${seconds}s, slowest input ${slowest:-under 10}s, no finding")
  fi
done

echo "== fuzzing summary"
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "run_fuzzers: findings in: ${failed[*]} (inputs in $findings/)" >&2
  exit 1
fi
