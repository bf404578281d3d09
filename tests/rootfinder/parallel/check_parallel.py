#!/usr/bin/env python3
"""check_parallel.py -- a large input split across processes by GNU parallel.

    check_parallel.py ROOTFINDER WORK_DIR

Writes a few hundred polynomials, one per line (random orders and coefficients from a fixed
seed, and a few lines that are not polynomials), and solves them once in one run and once as
    parallel --pipe -N 37 --keep-order rootfinder --batch --format json --jobs 1 \
        --index-offset OFFSET --line-offset OFFSET        (OFFSET: 37 times the jobs before)
The merged JSON Lines must be the one run's, byte for byte, numbers included: each result's
"index" and "line" are its line in the whole input (one polynomial per line), its
coefficients are the exact values of the polynomial on that line, and standard error must
hold the one run's error lines, in its order, each naming the polynomial and line of the
whole input.  Exit status 77 (skipped) when GNU parallel is not installed.
"""
import json
import os
import random
import shutil
import subprocess
import sys
from decimal import Decimal

CHUNK = 37  # lines per process: not a divisor of the count, so the last chunk is short


def polynomials():
    """The input lines; None marks a line that is not a polynomial."""
    rng = random.Random(22)
    lines = []
    for k in range(300):
        if k % 50 == 17:
            lines.append(('3 1 x 2 3', None))  # a coefficient that is not a number
            continue
        if k % 50 == 41:
            lines.append(('0 1', None))  # an order out of range
            continue
        n = rng.randint(1, 8)
        coef = [str(rng.choice([-1, 1]) * rng.randint(1, 999) / 10 ** rng.randint(0, 3))
                for _ in range(n + 1)]
        lines.append((' '.join([str(n)] + coef), [Decimal(c) for c in coef]))
    return lines


def results(stdout):
    return [json.loads(line) for line in stdout.decode().splitlines()]


def main(argv):
    rootfinder, work = argv
    if shutil.which('parallel') is None:
        print('GNU parallel is not installed: skipped')
        return 77
    os.makedirs(work, exist_ok=True)
    lines = polynomials()
    text = ''.join(line + '\n' for line, _ in lines).encode()
    failures = []

    one = subprocess.run([rootfinder, '--batch', '--format', 'json'], input=text,
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    offset = '{= $_ = (seq() - 1) * %d =}' % CHUNK
    split = subprocess.run(['parallel', '--will-cite', '--pipe', '-N', str(CHUNK), '--keep-order',
                            rootfinder, '--batch', '--format', 'json', '--jobs', '1',
                            '--index-offset', offset, '--line-offset', offset], input=text,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    with open(os.path.join(work, 'parallel.json'), 'wb') as f:
        f.write(split.stdout)

    bad = sum(1 for _, c in lines if c is None)
    chunks_with_bad = len({k // CHUNK for k, (_, c) in enumerate(lines) if c is None})
    if one.returncode != 1:
        failures.append('one run: exit status %d, expected 1 for its bad lines' % one.returncode)
    # parallel exits with the number of processes that failed.
    if split.returncode != chunks_with_bad:
        failures.append('parallel: exit status %d, expected %d' % (split.returncode, chunks_with_bad))
    errors = {}
    for name, run in (('one run', one), ('parallel', split)):
        errors[name] = run.stderr.decode().splitlines()
        want = ['Error! Polynomial %d (standard input, line %d): ' % (k + 1, k + 1)
                for k, (_, c) in enumerate(lines) if c is None]
        if [e[:len(w)] for e, w in zip(errors[name], want)] != want or len(errors[name]) != bad:
            failures.append('%s: error lines %r, expected %d beginning %r' %
                            (name, errors[name], bad, want))
    if errors['one run'] != errors['parallel']:
        failures.append('the error lines differ')

    whole, parts = results(one.stdout), results(split.stdout)
    good = [(k + 1, c) for k, (_, c) in enumerate(lines) if c is not None]
    if len(whole) != len(good) or len(parts) != len(good):
        failures.append('%d and %d results for %d polynomials' % (len(whole), len(parts), len(good)))
    for k, (a, b, (line, coef)) in enumerate(zip(whole, parts, good)):
        if [Decimal(c) for c in b['coefficients']] != coef:
            failures.append('result %d is not tied to its input line: %r' % (k + 1, b['coefficients']))
        if b['index'] != line or b['line'] != line:
            failures.append('result %d: index %d and line %d for the polynomial on line %d' %
                            (k + 1, b['index'], b['line'], line))
        if a != b:
            failures.append('result %d differs: %r and %r' % (k + 1, a, b))
    if one.stdout != split.stdout:
        failures.append('the merged output is not the one run\'s byte for byte')

    for message in failures[:20]:
        print('FAIL:', message)
    print('parallel: %d polynomials in chunks of %d, %d failures' % (len(lines), CHUNK, len(failures)))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
