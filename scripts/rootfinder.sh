#!/usr/bin/env bash
# Installs what the build needs and is missing (scripts/install_deps.sh rootfinder), builds
# the root finder in build/ and runs it with the arguments given.  The build's output goes
# to build/rootfinder-build.log; a first build configures build/ without the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install_deps.sh rootfinder
log=build/rootfinder-build.log
configure=(cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo)
[ -f build/CMakeCache.txt ] || configure+=(-DBCDMATH_BUILD_TESTS=OFF)
mkdir -p build
echo "rootfinder.sh: building the root finder (output in $log)" >&2
if ! { "${configure[@]}" && cmake --build build -j"$(nproc)" --target rootfinder; } >"$log" 2>&1; then
  tail -n 20 "$log" >&2
  echo "rootfinder.sh: the build failed; its whole output is in $log" >&2
  exit 1
fi
exec ./build/rootfinder "$@"
