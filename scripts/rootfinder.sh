#!/usr/bin/env bash
# Builds the root finder and runs it on standard input.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target rootfinder >/dev/null
exec ./build/rootfinder "$@"
