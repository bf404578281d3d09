#!/usr/bin/env bash
# Installs the library (static and shared) and checks the installed tree as a user meets it.
# The build is configured for one prefix, installed into another, and the tree is then moved
# to a third place: the CMake package, the pkg-config files and the programs' RPATH must
# all work from where the tree is.  There:
#   - every installed header compiles on its own, every public name they declare resolves
#     against the static and the shared library, and the shared library exports nothing else
#     (scripts/check_exports.py);
#   - the examples are built against the static and the shared library, through the CMake
#     package (examples/consumer) and through pkg-config, and their output is checked;
#   - the Python ctypes example runs on the shared library;
#   - the installed programs run without LD_LIBRARY_PATH.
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

configured="$work/configured-prefix"  # the build's CMAKE_INSTALL_PREFIX; never created
staged="$work/staged"                 # where cmake --install puts the tree
prefix="$work/moved"                  # where the tree is used

echo "-- build for $configured, install into $staged, move to $prefix"
cmake -S . -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
      -DBCDMATH_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX="$configured" >/dev/null
cmake --build "$work/build" -j"$jobs" >/dev/null
cmake --install "$work/build" --prefix "$staged" >/dev/null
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
  local dir=$1 kind=$2 out program
  local loads=none
  [ "$kind" = shared ] && loads=shared
  for program in quotient_sine decimal_demo divide bigdec_root bigdecimal_demo; do
    [ "$(shared_library_of "$dir/$program")" = "$loads" ] ||
      fail "$dir/$program should use the $kind library: $(ldd "$dir/$program")"
  done
  out=$("$dir/quotient_sine" 1 3)
  grep -qx 'x / y = +3.333333333333333333333333333333333333333333333333333333333E-0001' <<<"$out" || fail "quotient_sine: $out"
  # sin 1 = 0.84147098480789650665250232163029899962256306079837106567275...: the last
  # digits are the library's own
  grep -qx 'sin x = +8.41470984807896506652502321630298999622563060798371065672[0-9]E-0001' <<<"$out" || fail "quotient_sine: $out"
  out=$("$dir/decimal_demo")
  grep -qx '1/10 == 0.1 : true' <<<"$out" || fail "decimal_demo: $out"
  grep -qx 'sqrt(2)     = +1.414213562373095048801688724209698078569671875376948073176E+0000' <<<"$out" || fail "decimal_demo: $out"
  grep -qx '1/3 + 1/3   = +6.666666666666666666666666666666666666666666666666666666666E-0001' <<<"$out" || fail "decimal_demo: $out"
  out=$("$dir/divide" 1 3)
  [ "$out" = '+3.333333333333333333333333333333333333333333333333333333333E-0001' ] || fail "divide 1 3: $out"
  out=$("$dir/divide" 2 0)
  [ "$out" = '+9.999999999999999999999999999999999999999999999999999999999E+9999 (division by zero)' ] || fail "divide 2 0: $out"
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
  read -r -a cflags <<<"$(pkg-config --cflags "$package")"
  read -r -a libs <<<"$(pkg-config --libs "$package")"
  [ -f "${cflags[0]#-I}/bcdmath/engine/bcd_number.h" ] || fail "pkg-config --cflags $package: ${cflags[*]}"
  kind=static
  if [ "$package" = bcdmath ]; then
    kind=shared
    libs+=("-Wl,-rpath,$(pkg-config --variable=libdir "$package")")
  fi
  cc -std=c11 -Wall -Wextra -Wpedantic -Werror "${cflags[@]}" examples/c/quotient_sine.c "${libs[@]}" -o "$dir/quotient_sine"
  c++ -std=c++20 -Wall -Wextra -Wpedantic -Werror "${cflags[@]}" examples/cpp/decimal_demo.cpp "${libs[@]}" -o "$dir/decimal_demo"
  c++ -std=c++20 -Wall -Wextra -Wpedantic -Werror "${cflags[@]}" examples/divide.cpp "${libs[@]}" -o "$dir/divide"
  cc -std=c11 -Wall -Wextra -Wpedantic -Werror "${cflags[@]}" examples/c/bigdec_root.c "${libs[@]}" -o "$dir/bigdec_root"
  c++ -std=c++20 -Wall -Wextra -Wpedantic -Werror "${cflags[@]}" examples/cpp/bigdecimal_demo.cpp "${libs[@]}" -o "$dir/bigdecimal_demo"
  run_examples "$dir" "$kind"
done

echo "-- Python through ctypes"
out=$(python3 examples/python/sqrt_ctypes.py "$libdir/libbcdmath.so" 2)
[ "$out" = "+1.414213562373095048801688724209698078569671875376948073176E+0000" ] || fail "sqrt_ctypes.py: $out"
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
[ "$out" = "+1.024000000000000000000000000000000000000000000000000000000E+0003" ] || fail "bcdcalc 2^10: $out"
echo "   ok"
echo "install check passed"
