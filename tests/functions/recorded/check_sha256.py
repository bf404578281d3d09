#!/usr/bin/env python3
"""Checks record_outputs' SHA-256 against Python's hashlib on every file of a folder.

Usage: check_sha256.py RECORD_OUTPUTS DIR
"""
import hashlib
import os
import subprocess
import sys


def main():
    program, folder = sys.argv[1], sys.argv[2]
    paths = sorted(os.path.join(folder, n) for n in os.listdir(folder))
    out = subprocess.run([program, "--sha256"] + paths, check=True, capture_output=True, text=True).stdout
    theirs = {}
    for line in out.splitlines():
        digest, path = line.split("  ", 1)
        theirs[path] = digest
    bad = 0
    for path in paths:
        with open(path, "rb") as f:
            ours = hashlib.sha256(f.read()).hexdigest()
        if theirs.get(path) != ours:
            print("%s: record_outputs %s, hashlib %s" % (path, theirs.get(path), ours))
            bad += 1
    print("%d files, %d differ" % (len(paths), bad))
    return 1 if bad or not paths else 0


if __name__ == "__main__":
    sys.exit(main())
