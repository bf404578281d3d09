#!/usr/bin/env bash
# Installs what a build needs and is missing, through the system's package manager.
#
#   scripts/install_deps.sh [--dry-run] MODE
#
# MODE, each including the one before:
#   rootfinder   building the programs (scripts/rootfinder.sh): g++, make, CMake 3.25 or later
#                and libedit (the calculator's line editing; the build works without it)
#   test         the tests (scripts/test.sh): also Python 3, GoogleTest, Python's mpmath (the
#                independent check of the root finder's reference roots), GNU parallel (a
#                large batch split across processes) and rsvg-convert (the root finder's
#                pictures rendered)
#   ci           everything .ci/run does: also pkg-config, clang with its libFuzzer runtime
#                (the fuzzers and the install check), Google Benchmark and a clang with
#                libc++'s <format> (the std::format check of Decimal)
#   bench        the benchmarks and the side-by-side comparison (bench/README.md): the root
#                finder's, Google Benchmark, MPFR, Boost.Multiprecision and bc
#
# When nothing is missing it prints nothing.  Otherwise, on Debian or Ubuntu (apt-get), it
# installs the missing packages as root, or through "sudo -n" for a user who may use sudo
# without a password; any other user gets one line naming the packages and the command to
# install them, and status 1, as does a system without apt-get.  After installing it checks
# again, CMake's version too (a system whose packages have no CMake 3.25 is not supported).
#
# --dry-run prints what would be run instead of running it.  Then the probes may come from
# BCDMATH_DEPS_PROBES instead of the machine, as NAME=VALUE words (every probe the run asks
# for must be given): gxx make libedit python3 gtest mpmath parallel rsvg pkgconfig clang
# fuzzer benchmark formatcxx mpfr boost bc apt (yes or no), cmake (a version, or no) and user
# (root, sudo or plain).
# tests/scripts/install_deps_test.py tests the decisions this way.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

dry_run=0
if [ "${1:-}" = --dry-run ]; then
  dry_run=1
  shift
fi
mode="${1:-}"
case "$mode" in
  rootfinder | test | ci | bench) ;;
  *)
    echo "usage: scripts/install_deps.sh [--dry-run] rootfinder|test|ci|bench" >&2
    exit 2
    ;;
esac

# The CMake version the project asks for, from its own CMakeLists.txt.
cmake_needed=$(sed -n 's/^cmake_minimum_required(VERSION \([0-9.]*\).*/\1/p' "$here/../CMakeLists.txt")

# What each mode needs: a probe name, the package that brings it, and a name for messages.
requirements=(gxx:g++:g++ make:make:make cmake:cmake:"CMake $cmake_needed or later"
              libedit:libedit-dev:libedit)
if [ "$mode" = test ] || [ "$mode" = ci ]; then
  requirements+=(python3:python3:"Python 3" gtest:libgtest-dev:GoogleTest mpmath:python3-mpmath:mpmath
                 parallel:parallel:"GNU parallel" rsvg:librsvg2-bin:rsvg-convert)
fi
if [ "$mode" = ci ]; then
  # A package field of several packages joins them with ",".
  requirements+=(pkgconfig:pkg-config:pkg-config clang:clang:clang fuzzer:libclang-rt-dev:"the libFuzzer runtime"
                 benchmark:libbenchmark-dev:"Google Benchmark"
                 formatcxx:clang-19,libc++-19-dev,libc++abi-19-dev:"clang 19 with libc++")
fi
if [ "$mode" = bench ]; then
  requirements+=(benchmark:libbenchmark-dev:"Google Benchmark" mpfr:libmpfr-dev:MPFR
                 boost:libboost-dev:Boost.Multiprecision bc:bc:bc)
fi

workdir=$(mktemp -d)  # the probes' small builds
trap 'rm -rf "$workdir"' EXIT

cmake_version() {
  command -v cmake >/dev/null 2>&1 || { echo no; return; }
  cmake --version 2>/dev/null | sed -n '1s/^cmake version \([0-9][0-9.]*\).*/\1/p' | grep . || echo no
}

version_at_least() {  # version_at_least HAVE NEED
  [ "$1" != no ] && [ "$(printf '%s\n%s\n' "$2" "$1" | sort -V | head -1)" = "$2" ]
}

yes_if() {
  if "$@" >/dev/null 2>&1; then echo yes; else echo no; fi
}

# Whether CMake finds the package $1 the way the build looks for it.
cmake_finds() {
  version_at_least "$(cmake_version)" "$cmake_needed" || return 1
  command -v g++ >/dev/null 2>&1 || return 1
  local dir
  dir=$(mktemp -d "$workdir/cmake-$1.XXXXXX")
  cat >"$dir/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION $cmake_needed)
project(probe CXX)
find_package($1 QUIET)
if(NOT $1_FOUND)
  message(FATAL_ERROR "$1 not found")
endif()
EOF
  CXX=g++ cmake -S "$dir" -B "$dir/build"
}

# builds COMPILER SOURCE [FLAGS...]: whether COMPILER compiles and links the one-line SOURCE.
builds() {
  command -v "$1" >/dev/null 2>&1 || return 1
  local dir
  dir=$(mktemp -d "$workdir/build.XXXXXX")
  printf '%s\n' "$2" >"$dir/probe.cpp"
  "$1" "$dir/probe.cpp" -o "$dir/probe" "${@:3}"
}

probe_machine() {
  case "$1" in
    gxx) yes_if command -v g++ ;;
    make) yes_if command -v make ;;
    libedit) yes_if builds g++ '#include <histedit.h>
int main() { history_end(history_init()); }' -ledit ;;
    cmake) cmake_version ;;
    python3) yes_if command -v python3 ;;
    gtest) yes_if cmake_finds GTest ;;
    mpmath) yes_if python3 -c 'import mpmath' ;;
    pkgconfig) yes_if command -v pkg-config ;;
    clang) yes_if sh -c 'command -v clang && command -v clang++' ;;
    fuzzer)
      yes_if builds clang++ 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
        -fsanitize=fuzzer
      ;;
    benchmark) yes_if cmake_finds benchmark ;;
    formatcxx) yes_if builds clang++-19 '#include <format>
int main() { return std::format("{}", 1).size() == 1 ? 0 : 1; }' -std=c++20 -stdlib=libc++ ;;
    rsvg) yes_if command -v rsvg-convert ;;
    parallel) yes_if sh -c 'parallel --version | grep -q "GNU parallel"' ;;
    mpfr) yes_if builds g++ '#include <mpfr.h>
int main() { mpfr_t x; mpfr_init2(x, 193); mpfr_clear(x); }' -lmpfr -lgmp ;;
    boost) yes_if builds g++ '#include <boost/multiprecision/cpp_dec_float.hpp>
int main() { return boost::multiprecision::cpp_dec_float_50(2) > 1 ? 0 : 1; }' ;;
    bc) yes_if command -v bc ;;
    apt) yes_if command -v apt-get ;;
    user)
      if [ "$(id -u)" -eq 0 ]; then
        echo root
      elif command -v sudo >/dev/null 2>&1 && sudo -n true >/dev/null 2>&1; then
        echo sudo
      else
        echo plain
      fi
      ;;
  esac
}

probe() {
  if [ "$dry_run" -eq 1 ] && [ -n "${BCDMATH_DEPS_PROBES+set}" ]; then
    local word
    for word in $BCDMATH_DEPS_PROBES; do
      if [ "${word%%=*}" = "$1" ]; then
        echo "${word#*=}"
        return
      fi
    done
    echo "install_deps: probe $1 not given in BCDMATH_DEPS_PROBES" >&2
    exit 2
  fi
  probe_machine "$1"
}

# Fills packages and names with what is missing.
find_missing() {
  packages=()
  names=()
  local requirement probe_name package name value
  for requirement in "${requirements[@]}"; do
    IFS=: read -r probe_name package name <<<"$requirement"
    value=$(probe "$probe_name")
    if [ "$probe_name" = cmake ]; then
      version_at_least "$value" "$cmake_needed" && continue
      [ "$value" = no ] || name="$name (found $value)"
    elif [ "$value" = yes ]; then
      continue
    fi
    packages+=(${package//,/ })
    names+=("$name")
  done
}

joined() {  # the words joined by ", "
  local IFS=,
  local text="$*"
  echo "${text//,/, }"
}

find_missing
if [ ${#packages[@]} -eq 0 ]; then
  [ "$dry_run" -eq 0 ] || echo "install_deps: nothing to install"
  exit 0
fi

apt=$(probe apt)
user=$(probe user)
if [ "$apt" != yes ]; then
  echo "install_deps: missing $(joined "${names[@]}"); this system has no apt-get: install them with its package manager (Debian packages: ${packages[*]})" >&2
  exit 1
fi
case "$user" in
  root) run_as=() ;;
  sudo) run_as=(sudo -n) ;;
  *)
    them=them
    [ ${#packages[@]} -gt 1 ] || them=it
    echo "install_deps: missing $(joined "${names[@]}"); install $them with: sudo apt-get install -y ${packages[*]}" >&2
    exit 1
    ;;
esac

update=("${run_as[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q)
install=("${run_as[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${packages[@]}")
if [ "$dry_run" -eq 1 ]; then
  echo "install_deps: would run: ${update[*]}"
  echo "install_deps: would run: ${install[*]}"
  exit 0
fi
echo "install_deps: installing ${packages[*]} (for $(joined "${names[@]}"))" >&2
"${update[@]}" >&2
"${install[@]}" >&2

find_missing
if [ ${#packages[@]} -gt 0 ]; then
  echo "install_deps: still missing after apt-get: $(joined "${names[@]}") (CMake $cmake_needed is in Debian 12 and Ubuntu 24.04 and later)" >&2
  exit 1
fi
