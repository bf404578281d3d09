#!/usr/bin/env bash
# Installs the library (static and shared) with the README's install commands and checks the
# installed tree as a user meets it.  The build is configured for the default prefix, installed
# into another, and the tree is then moved to a third place: the CMake package, the pkg-config
# files and the programs' RPATH must all work from where the tree is.  There:
#   - every installed header compiles on its own, every public name they declare resolves
#     against the static and the shared library, and the shared library exports nothing else
#     (scripts/check_exports.py);
#   - the examples are built against the static and the shared library, through the CMake
#     package (examples/consumer) and through pkg-config, and their output is checked;
#   - the Python ctypes example and the bcdmath module (installed beside the library) run on
#     the shared library;
#   - the installed programs run without LD_LIBRARY_PATH;
#   - every C and C++ example of the README is built with the README's own commands and prints
#     what the README shows (scripts/readme_check.py).
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
jobs="${JOBS:-$(nproc)}"
version=$(sed -n 's/^project(bcdmath VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

fail() {
  echo "check_install: $*" >&2
  exit 1
}

configured=/usr/local    # the build's CMAKE_INSTALL_PREFIX, CMake's default
staged="$work/staged"    # where cmake --install puts the tree
prefix="$work/moved"     # where the tree is used

echo "-- the README's install commands: build for $configured, install into $staged, move to $prefix"
python3 scripts/readme_check.py install --prefix "$staged" --build "$work/build"
[ "$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$work/build/CMakeCache.txt")" = "$configured" ] ||
  fail "the README's build is not configured for $configured"
[ ! -e "$work/build/tests" ] || fail "the README's install commands built the tests"
mv "$staged" "$prefix"
libdir=$(dirname "$(find "$prefix" -name libbcdmath.a | head -1)")
if named=$(grep -rlF -e "$configured" -e "$staged" -e "$work/build" "$prefix"); then
  fail "installed files name the build or an install prefix:"$'\n'"$named"
fi
unset LD_LIBRARY_PATH

echo "-- exported names"
python3 scripts/check_exports.py "$prefix" "$work/exports"

# The libbcdmath.so that PROGRAM loads: "shared" when it is the installed one, "none" when it
# loads none, "elsewhere" otherwise.
shared_library_of() {
  local path
  path=$(ldd "$1" | sed -n 's/^[[:space:]]*libbcdmath\.so[^ ]* => \([^ ]*\) .*/\1/p')
  if [ -z "$path" ]; then
    ldd "$1" | grep -q 'libbcdmath\.so' && echo elsewhere || echo none
  elif [ "$(realpath "$(dirname "$path")")" = "$(realpath "$libdir")" ]; then
    echo shared
  else
    echo elsewhere
  fi
}

# run_examples DIR KIND: runs the examples built in DIR and checks what they print and that
# they use the KIND (static or shared) library.
run_examples() {
  local dir=$1 kind=$2 out program status
  local loads=none
  [ "$kind" = shared ] && loads=shared
  for program in quotient_sine decimal_demo divide bigdec_root bigdecimal_demo; do
    [ "$(shared_library_of "$dir/$program")" = "$loads" ] ||
      fail "$dir/$program should use the $kind library: $(ldd "$dir/$program")"
  done
  # quotient_sine prints what its header comment shows.
  out=$("$dir/quotient_sine" 1 3)
  [ "$out" = "$(sed -n 's/^ \*   \(x \/ y = .*\|sin x = .*\)$/\1/p' examples/c/quotient_sine.c)" ] ||
    fail "quotient_sine 1 3 does not print what examples/c/quotient_sine.c shows: $out"
  out=$("$dir/decimal_demo")
  grep -qx '1/10 == 0.1 : true' <<<"$out" || fail "decimal_demo: $out"
  grep -qx 'sqrt(2)     = +1.414213562373095048801688724209698078569671875376948073176E+0000' <<<"$out" || fail "decimal_demo: $out"
  grep -qx '1/3 + 1/3   = +6.666666666666666666666666666666666666666666666666666666666E-0001' <<<"$out" || fail "decimal_demo: $out"
  out=$("$dir/divide" 1 3)
  [ "$out" = '+3.333333333333333333333333333333333333333333333333333333333E-0001' ] || fail "divide 1 3: $out"
  out=$("$dir/divide" 2 0)
  [ "$out" = '+9.999999999999999999999999999999999999999999999999999999999E+9999 (division by zero)' ] || fail "divide 2 0: $out"
  # A word that is not a number, and a quotient that cannot be written: status 1.
  status=0
  out=$("$dir/divide" 1.5 3x 2>&1) || status=$?
  [ "$status" = 1 ] && [ "$out" = 'divide: "3x" is not a number' ] || fail "divide 1.5 3x: status $status, $out"
  status=0
  "$dir/divide" 1 3 >/dev/full || status=$?
  [ "$status" = 1 ] || fail "divide 1 3 >/dev/full: status $status"
  # sqrt 2 to 50 digits rounded down and up, from Python's math.isqrt(2 * 10**98)
  out=$("$dir/bigdec_root" 2 50)
  grep -qx 'sqrt below: 1.4142135623730950488016887242096980785696718753769' <<<"$out" || fail "bigdec_root: $out"
  grep -qx 'sqrt above: 1.4142135623730950488016887242096980785696718753770' <<<"$out" || fail "bigdec_root: $out"
  grep -qx 'exact: no' <<<"$out" || fail "bigdec_root: $out"
  grep -qx "x / 0: 9.$(printf '9%.0s' $(seq 49))E+999999999" <<<"$out" || fail "bigdec_root: $out"
  out=$("$dir/bigdecimal_demo")
  grep -qx '1/7         = 0.1428571428571428571428571428571428571429' <<<"$out" || fail "bigdecimal_demo: $out"
  grep -qx 'inexact     : yes' <<<"$out" || fail "bigdecimal_demo: $out"
  grep -qx '1.10 + 2.205 = 3.305' <<<"$out" || fail "bigdecimal_demo: $out"
  grep -qx '2^100       = 1267650600228229401496703205376' <<<"$out" || fail "bigdecimal_demo: $out"
  grep -qx 'as Decimal  = +1.4285714285714285714E-0001' <<<"$out" || fail "bigdecimal_demo: $out"
  echo "   $dir: ok ($kind)"
}

echo "-- examples with the CMake package (examples/consumer)"
for target in bcdmath::bcdmath bcdmath::bcdmath_shared; do
  dir="$work/consumer-${target#bcdmath::}"
  cmake -S examples/consumer -B "$dir" -DCMAKE_PREFIX_PATH="$prefix" -DBCDMATH_TARGET="$target" >/dev/null
  cmake --build "$dir" -j"$jobs" >/dev/null
  kind=static
  [ "$target" = bcdmath::bcdmath_shared ] && kind=shared
  run_examples "$dir" "$kind"
done

echo "-- examples with pkg-config"
export PKG_CONFIG_PATH="$libdir/pkgconfig"
for package in bcdmath bcdmath-static; do
  dir="$work/pkg-config-$package"
  mkdir -p "$dir"
  # C++ takes every flag (the include folder and -std=c++20), C the include folder only.
  read -r -a cflags <<<"$(pkg-config --cflags "$package")"
  read -r -a c_cflags <<<"$(pkg-config --cflags-only-I "$package")"
  read -r -a libs <<<"$(pkg-config --libs "$package")"
  [ "${#c_cflags[@]}" = 1 ] && [ -f "${c_cflags[0]#-I}/bcdmath/engine/bcd_number.h" ] ||
    fail "pkg-config --cflags-only-I $package: ${c_cflags[*]}"
  kind=static
  if [ "$package" = bcdmath ]; then
    kind=shared
    libs+=("-Wl,-rpath,$(pkg-config --variable=libdir "$package")")
  fi
  cc -std=c11 -Wall -Wextra -Wpedantic -Werror "${c_cflags[@]}" examples/c/quotient_sine.c "${libs[@]}" -o "$dir/quotient_sine"
  c++ -Wall -Wextra -Wpedantic -Werror "${cflags[@]}" examples/cpp/decimal_demo.cpp "${libs[@]}" -o "$dir/decimal_demo"
  c++ -Wall -Wextra -Wpedantic -Werror "${cflags[@]}" examples/divide.cpp "${libs[@]}" -o "$dir/divide"
  cc -std=c11 -Wall -Wextra -Wpedantic -Werror "${c_cflags[@]}" examples/c/bigdec_root.c "${libs[@]}" -o "$dir/bigdec_root"
  c++ -Wall -Wextra -Wpedantic -Werror "${cflags[@]}" examples/cpp/bigdecimal_demo.cpp "${libs[@]}" -o "$dir/bigdecimal_demo"
  run_examples "$dir" "$kind"
done

echo "-- Python through ctypes"
out=$(python3 examples/python/sqrt_ctypes.py "$libdir/libbcdmath.so" 2)
[ "$out" = "+1.414213562373095048801688724209698078569671875376948073176E+0000" ] || fail "sqrt_ctypes.py: $out"
# The bcdmath module beside the library finds it by itself (no BCDMATH_LIBRARY).
out=$(cd "$work" && env -u BCDMATH_LIBRARY PYTHONPATH="$libdir" python3 -c '
import bcdmath
from decimal import Decimal
r = bcdmath.roots([1, 0, -3, 2], accuracy=True)        # (x - 1)^2 (x + 2)
assert r.reliable and len(r) == 3 and r[2][0] == -2 and r[2][2] < Decimal("1e-50"), r
assert not bcdmath.roots(["1e-9999", "1e9999", 1, 1]).reliable
r = bcdmath.exact_roots(["1", "0", "-2"], digits=70)   # every digit, rounded half up
assert r.reliable and r[0]["re"] == "+1.414213562373095048801688724209698078569671875376948073176679737990732E+0000", r
r = bcdmath.exact_roots([1, -5, 10, -10, 5, -1], accuracy=True)   # (x - 1)^5: one cluster
assert r.reliable and all(z["cluster_size"] == 5 and z["radius"] == "+0.00E+0000" and z["digits"] == 58 for z in r), r
try:
    bcdmath.roots([0, 1])
except ValueError as e:
    print(e)
' 2>&1)
[ "$out" = "bcdmath.roots: the leading coefficient is zero" ] || fail "the bcdmath module: $out"
echo "   ok"

echo "-- installed programs"
for program in rootfinder bcdcalc; do
  runpath=$(readelf -d "$prefix/bin/$program" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
  [ "$runpath" = '$ORIGIN/../lib' ] || fail "$program: RUNPATH '$runpath', expected \$ORIGIN/../lib"
  [ "$(shared_library_of "$prefix/bin/$program")" = shared ] || fail "$program does not find the shared library"
  out=$("$prefix/bin/$program" --version)
  [ "$out" = "$program $version" ] || fail "$program --version: $out"
done
printf '2\n1\n-3\n2\n' | "$prefix/bin/rootfinder" | grep -q '^Roots (2 found):$' || fail "rootfinder dialogue"
out=$("$prefix/bin/bcdcalc" '2^10')
[ "$out" = "1024" ] || fail "bcdcalc 2^10: $out"
echo "   ok"
echo "-- the README's examples, built with the README's commands"
PKG_CONFIG_PATH="$libdir/pkgconfig" CMAKE_PREFIX_PATH="$prefix" \
  python3 scripts/readme_check.py examples --work "$work/readme"
echo "install check passed"
