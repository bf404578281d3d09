#!/usr/bin/env bash
# Installs what the tests need and is missing (scripts/install_deps.sh test), builds
# everything in build/ and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install_deps.sh test
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBCDMATH_BUILD_TESTS=ON -DBCDMATH_BUILD_BENCHMARKS=OFF
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
