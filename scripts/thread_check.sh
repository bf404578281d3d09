#!/usr/bin/env bash
# Builds the engine, root finder and BigDecimal tests with ThreadSanitizer in their own build
# directory and runs the thread tests: 8 threads computing at once must give the results of one
# (the engine's and BigDecimal's), and the root finder's ordered runner must deliver in order,
# and a batch run on several jobs write what one job writes, with no data race.
#
#   scripts/thread_check.sh [build-dir]      (default: build-tsan)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-tsan}"

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DBCDMATH_SANITIZE=thread
cmake --build "$build" -j"$(nproc)" --target engine_tests rootfinder_program_tests bigdecimal_tests

# ThreadSanitizer needs the address space layout it was built for; kernels with more mmap
# randomisation than it knows are run without it (setarch -R) when possible.
run=()
if setarch "$(uname -m)" -R true 2>/dev/null; then
  run=(setarch "$(uname -m)" -R)
fi
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"

# run_tests PROGRAM FILTER: the tests of PROGRAM that FILTER selects; a filter that selects none
# (a test renamed or moved) fails the check instead of passing it with nothing run.
run_tests() {
  local selected
  selected=$("${run[@]}" "$1" --gtest_list_tests --gtest_filter="$2" | grep -c '^  ' || true)
  if [ "$selected" -eq 0 ]; then
    echo "thread_check: the filter '$2' selects no test of $1" >&2
    exit 1
  fi
  echo "-- $(basename "$1"): $selected tests ($2)"
  "${run[@]}" "$1" --gtest_filter="$2"
}
run_tests "$build/tests/engine_tests" 'Threads.*'
run_tests "$build/tests/rootfinder_program_tests" 'Jobs.*:Batch.Jobs*'
run_tests "$build/tests/bigdecimal_tests" 'Threads.*'
