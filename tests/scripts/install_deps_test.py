#!/usr/bin/env python3
"""The decisions of scripts/install_deps.sh, without touching the machine.

Usage: install_deps_test.py SCRIPT

Each case runs SCRIPT --dry-run MODE with every probe given in BCDMATH_DEPS_PROBES (a probe
the script asks for and the case does not give fails the case, so nothing is read from the
machine) and checks the exit status and every line the script writes.
"""
import os
import subprocess
import sys

# A machine with everything the ci mode needs, as root with apt-get.
EVERYTHING = {"gxx": "yes", "make": "yes", "cmake": "3.25.1", "libedit": "yes", "python3": "yes",
              "gtest": "yes", "mpmath": "yes", "pkgconfig": "yes", "clang": "yes", "fuzzer": "yes",
              "benchmark": "yes",
              "formatcxx": "yes", "rsvg": "yes", "parallel": "yes",
              "mpfr": "yes", "boost": "yes", "bc": "yes", "apt": "yes", "user": "root"}
APT = "env DEBIAN_FRONTEND=noninteractive apt-get"
UPDATE = "install_deps: would run: %s update -q" % APT
INSTALL = "install_deps: would run: %s install -y -q --no-install-recommends " % APT
SUDO_UPDATE = "install_deps: would run: sudo -n %s update -q" % APT
SUDO_INSTALL = "install_deps: would run: sudo -n %s install -y -q --no-install-recommends " % APT
NOTHING = "install_deps: nothing to install"

# (what the case shows, mode, probes that differ from EVERYTHING, status, lines written)
CASES = [
    ("nothing missing", "test", {}, 0, [NOTHING]),
    ("nothing missing for ci", "ci", {}, 0, [NOTHING]),
    ("GoogleTest missing, root", "test", {"gtest": "no"}, 0,
     [UPDATE, INSTALL + "libgtest-dev"]),
    ("GoogleTest missing, passwordless sudo", "test", {"gtest": "no", "user": "sudo"}, 0,
     [SUDO_UPDATE, SUDO_INSTALL + "libgtest-dev"]),
    ("GoogleTest missing, other user", "test", {"gtest": "no", "user": "plain"}, 1,
     ["install_deps: missing GoogleTest; install it with: sudo apt-get install -y libgtest-dev"]),
    ("a fresh machine: everything missing", "test",
     {"gxx": "no", "make": "no", "cmake": "no", "libedit": "no", "python3": "no", "gtest": "no",
      "mpmath": "no", "parallel": "no", "rsvg": "no"}, 0,
     [UPDATE, INSTALL + "g++ make cmake libedit-dev python3 libgtest-dev python3-mpmath parallel "
      "librsvg2-bin"]),
    ("the tests' mpmath missing", "test", {"mpmath": "no"}, 0, [UPDATE, INSTALL + "python3-mpmath"]),
    ("the calculator's line editing comes with the programs", "rootfinder", {"libedit": "no"}, 0,
     [UPDATE, INSTALL + "libedit-dev"]),
    ("libedit missing, other user", "ci", {"libedit": "no", "user": "plain"}, 1,
     ["install_deps: missing libedit; install it with: sudo apt-get install -y libedit-dev"]),
    ("the root finder needs no Python and no GoogleTest", "rootfinder",
     {"python3": "no", "gtest": "no", "mpmath": "no", "parallel": "no", "rsvg": "no",
      "pkgconfig": "no", "benchmark": "no"}, 0, [NOTHING]),
    ("the root finder's compiler missing", "rootfinder", {"gxx": "no", "gtest": "no"}, 0,
     [UPDATE, INSTALL + "g++"]),
    ("CMake too old: upgraded", "test", {"cmake": "3.22.1"}, 0, [UPDATE, INSTALL + "cmake"]),
    ("CMake too old and GoogleTest missing, other user", "test",
     {"cmake": "3.22.1", "gtest": "no", "user": "plain"}, 1,
     ["install_deps: missing CMake 3.25 or later (found 3.22.1), GoogleTest; install them with: "
      "sudo apt-get install -y cmake libgtest-dev"]),
    ("CMake too old, other user", "rootfinder", {"cmake": "3.24.9", "user": "plain"}, 1,
     ["install_deps: missing CMake 3.25 or later (found 3.24.9); install it with: sudo apt-get install -y cmake"]),
    ("a newer CMake is fine", "rootfinder", {"cmake": "3.100.0"}, 0, [NOTHING]),
    ("no apt-get", "test", {"gxx": "no", "gtest": "no", "apt": "no"}, 1,
     ["install_deps: missing g++, GoogleTest; this system has no apt-get: install them with its "
      "package manager (Debian packages: g++ libgtest-dev)"]),
    ("no apt-get, nothing missing", "test", {"apt": "no", "user": "plain"}, 0, [NOTHING]),
    ("ci extras", "ci", {"pkgconfig": "no", "clang": "no", "fuzzer": "no", "benchmark": "no"}, 0,
     [UPDATE, INSTALL + "pkg-config clang libclang-rt-dev libbenchmark-dev"]),
    ("ci: only the fuzzer runtime missing", "ci", {"fuzzer": "no"}, 0,
     [UPDATE, INSTALL + "libclang-rt-dev"]),
    ("ci: the std::format compiler is three packages", "ci", {"formatcxx": "no", "parallel": "no"}, 0,
     [UPDATE, INSTALL + "parallel clang-19 libc++-19-dev libc++abi-19-dev"]),
    ("the tests' split-run and picture tools, other user", "test",
     {"rsvg": "no", "parallel": "no", "user": "plain"}, 1,
     ["install_deps: missing GNU parallel, rsvg-convert; install them with: "
      "sudo apt-get install -y parallel librsvg2-bin"]),
    ("the comparison's libraries", "bench", {"mpfr": "no", "boost": "no", "bc": "no", "gtest": "no"}, 0,
     [UPDATE, INSTALL + "libmpfr-dev libboost-dev bc"]),
    ("the benchmarks need Google Benchmark", "bench", {"benchmark": "no"}, 0,
     [UPDATE, INSTALL + "libbenchmark-dev"]),
    ("the test mode needs no ci extras", "test",
     {"pkgconfig": "no", "clang": "no", "fuzzer": "no", "benchmark": "no", "formatcxx": "no"}, 0,
     [NOTHING]),
]


def run(script, mode, probes):
    env = dict(os.environ, BCDMATH_DEPS_PROBES=" ".join("%s=%s" % kv for kv in probes.items()))
    return subprocess.run(["bash", script, "--dry-run", mode], capture_output=True, text=True,
                          env=env, timeout=60)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    script = sys.argv[1]
    failed = 0
    for what, mode, changes, status, lines in CASES:
        probes = dict(EVERYTHING, **changes)
        result = run(script, mode, probes)
        written = (result.stdout + result.stderr).splitlines()
        if result.returncode != status or written != lines:
            failed += 1
            print("FAIL %s (%s): status %d, expected %d\n  got:      %s\n  expected: %s"
                  % (what, mode, result.returncode, status, written, lines))
        else:
            print("ok   %s" % what)

    # A probe the script needs but the case does not give is an error, not a look at the machine.
    probes = dict(EVERYTHING)
    del probes["gtest"]
    result = run(script, "test", probes)
    if result.returncode != 2 or "probe gtest not given" not in result.stderr:
        failed += 1
        print("FAIL a missing probe: status %d, %r" % (result.returncode, result.stderr))
    else:
        print("ok   a probe not given stops the dry run")
    # An unknown mode is a usage error.
    result = run(script, "everything", EVERYTHING)
    if result.returncode != 2 or not result.stderr.startswith("usage: "):
        failed += 1
        print("FAIL an unknown mode: status %d, %r" % (result.returncode, result.stderr))
    else:
        print("ok   an unknown mode is a usage error")
    print("%d passed, %d failed" % (len(CASES) + 2 - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
