#!/usr/bin/env bash
# Installs what the side-by-side comparison needs and is missing: the MPFR and Boost
# development packages (bcdmath_compare) and bc (the calculator timing in bench/README.md).
# Safe to run again: it installs nothing when everything is there.
set -euo pipefail

need=()
[ -f /usr/include/mpfr.h ] || need+=(libmpfr-dev)
[ -f /usr/include/boost/multiprecision/cpp_dec_float.hpp ] || need+=(libboost-dev)
command -v bc >/dev/null || need+=(bc)

if [ ${#need[@]} -eq 0 ]; then
  echo "bench_setup: nothing to install"
  exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
echo "bench_setup: installing ${need[*]}"
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "${need[@]}"
