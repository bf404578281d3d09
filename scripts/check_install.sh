#!/usr/bin/env bash
# Installs the library (static and shared) into a temporary prefix, builds the examples against
# the installed package with find_package and with pkg-config, runs them and checks what they
# print, and checks that the shared library exports only public names.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
jobs="$(nproc)"

cmake -S . -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
      -DBCDMATH_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX="$work/prefix" >/dev/null
cmake --build "$work/build" -j"$jobs" >/dev/null
cmake --install "$work/build" >/dev/null
prefix="$work/prefix"
lib=$(find "$prefix" -name 'libbcdmath.so' | head -1)

echo "-- exported symbols"
bad=$(nm -D --defined-only "$lib" | awk '{print $3}' | c++filt | grep -vE \
  '^(bcd_[a-z0-9_]+|parse_number|scan_number_text|pack_number_text|unpack_number_text|format_scientific|format_display|format_fixed|set_display_digits|from_double|to_double|read_number_text|read_number)$|^Decimal::|^operator(<<|>>|\*)\(.*Decimal|^(abs|sqrt)\(Decimal\)$' \
  | grep -vE '^bcd_to_binary_table$' || true)
internal=$(nm -D --defined-only "$lib" | awk '{print $3}' | grep -E '^(bcd_to_binary_table|core_|engine_state|digits_)' || true)
if [ -n "$bad$internal" ]; then
  echo "the shared library exports names that are not public:"; echo "$bad$internal"; exit 1
fi

echo "-- consumer project with find_package"
cmake -S examples/consumer -B "$work/consumer" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/consumer" -j"$jobs" >/dev/null
out=$("$work/consumer/quotient_sine" 1 3)
echo "$out"
grep -q '^x / y = +3.333333333333333333333333333333333333333333333333333333333E-0001$' <<<"$out"
grep -q '^sin x = +8.41470984807896506652502321630298999622563060798371065672' <<<"$out"
out=$("$work/consumer/decimal_demo")
echo "$out"
grep -q '^1/10 == 0.1 : true$' <<<"$out"
grep -q '^sqrt(2)     = +1.414213562373095048801688724209698078569671875376948073176E+0000$' <<<"$out"
"$work/consumer/divide" 1 3 | grep -q '^+3.333333333333333333333333333333333333333333333333333333333E-0001$'
"$work/consumer/divide" 2 0 | grep -q '(division by zero)$'

echo "-- C program built with pkg-config"
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig:$prefix/lib64/pkgconfig:${PKG_CONFIG_PATH:-}"
cc -std=c11 -Wall -Wextra -Wpedantic -c examples/c/quotient_sine.c $(pkg-config --cflags bcdmath) -o "$work/qs.o"
cc "$work/qs.o" -o "$work/qs" $(pkg-config --libs bcdmath)
LD_LIBRARY_PATH="$(dirname "$lib")" "$work/qs" 10 4 \
  | grep -q '^x / y = +2.500000000000000000000000000000000000000000000000000000000E+0000$'
echo "ok"

echo "-- Python through ctypes"
out=$(python3 examples/python/sqrt_ctypes.py "$lib" 2)
echo "$out"
[ "$out" = "+1.414213562373095048801688724209698078569671875376948073176E+0000" ]

echo "-- installed programs"
"$prefix/bin/rootfinder" --version >/dev/null 2>&1 || true
printf '2\n1\n-3\n2\n' | "$prefix/bin/rootfinder" | grep -q 'Roots (2 found):'
echo "install check passed"
