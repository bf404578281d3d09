#!/usr/bin/env python3
"""check_jobs.py -- batch mode on several threads writes exactly what one thread writes.

    check_jobs.py ROOTFINDER WORK_DIR

Writes a few hundred polynomials (from a fixed seed) into two files and standard input, with
a file that does not exist between them: real ones of orders 1 to 20 (integers, decimals with
exponents, multiple and zero roots), complex ones, order 25, roots that do not settle,
and every kind of reading error (orders that are not integers or out of range, coefficients
that are not numbers, malformed complex words, exponents beyond the range, zero leading
coefficients, polynomials over several lines, an input that ends inside a polynomial).  For
every format, with and without --accuracy, it runs

    rootfinder --batch --format F [--accuracy] --digits 20 --plot P A.txt missing.txt - B.txt

with --jobs 1 and 4 (and 16 for JSON with --accuracy), standard error joined to standard output in one pipe, so that the
bytes compared hold the results, the error lines and their order relative to each other.
Every run must give the one-job run's bytes, exit status and picture.  The one-job run is
also checked on its own: one error line for each bad polynomial and the missing file, in
the order of the input, each naming its polynomial and its line.
"""
import os
import random
import re
import subprocess
import sys

JOBS = (1, 4)  # and 16 for JSON with --accuracy
DIGITS = '20'


def integer_polynomial(rng, n):
    coef = [rng.randint(-100, 100) for _ in range(n + 1)]
    coef[0] = coef[0] or 1
    return '%d %s' % (n, ' '.join(str(c) for c in coef))


def decimal_polynomial(rng, n):
    words = []
    for k in range(n + 1):
        mantissa = rng.randint(1, 9999) * rng.choice([-1, 1])
        words.append('%de%d' % (mantissa, rng.randint(-12, 12)))
    return '%d %s' % (n, ' '.join(words))


def complex_polynomial(rng, n):
    words = []
    for k in range(n + 1):
        a, b = rng.randint(-50, 50), rng.randint(-50, 50)
        words.append(rng.choice(['%d%+di' % (a or 1, b), '%di' % (b or 2), '%d' % (a or 3), 'i', '-i']))
    return '%d %s' % (n, ' '.join(words))


# (text, error): error is None for a polynomial that is read and solved reliably, otherwise
# the start of the message its error line must carry.  Every input has each of FIXED once;
# the dearer HARD ones are in the first input only.
FIXED = [
    ('0 1', 'invalid order: n = 0.'),
    ('10001 1', 'invalid order: n = 10001.'),
    ('y 1 2', 'invalid order: "y" is not an integer.'),
    ('3 1 1e99999 2 3', 'coefficient C[2]: "1e99999" is out of range'),
    ('2 1 1+-2i 1', 'coefficient C[1]: "1+-2i" is not a complex number'),
    ('2 1 abc 1', 'coefficient C[1]: "abc" is not a number.'),
    ('2 0 1 1', 'highest coefficient cannot be 0.'),
    ('2 0i 0 1', 'highest coefficient cannot be 0.'),
    ('1 1e-9999 1e9999', 'a root lies beyond the range (overflow)'),
    ('2 1e-9999 1e9999 1', 'the simultaneous iteration did not settle every root'),
    ('3 1 0 0 0', None),
    ('3 1+i 0 2-i -i', None),
]
HARD = [
    ('7 1 -7 20 -32 35 -29 16 -4', None),
    ('4 1 -4 6 -4 1', None),
    ('4 1 0 0 0 1e9000', None),
    ('20 3 -41 7 0 12 -88 5 1 -9 64 -2 33 0 -71 8 19 -5 2 -60 7 11', None),
    ('25 1' + ' 0' * 24 + ' -3', None),
]


def pieces(rng, count, fixed):
    """count random polynomials and each of fixed once, in a random order, as (lines, error)
    with the polynomial's text over one or two lines."""
    polys = list(fixed)
    for k in range(count):
        kind = rng.randrange(100)
        if kind < 35:
            polys.append((integer_polynomial(rng, rng.randint(1, 6)), None))
        elif kind < 65:
            polys.append((decimal_polynomial(rng, rng.randint(1, 5)), None))
        else:
            polys.append((complex_polynomial(rng, rng.randint(1, 6)), None))
    rng.shuffle(polys)
    out = []
    for text, error in polys:
        words = text.split()
        if error is None and len(words) > 3 and rng.randrange(6) == 0:
            cut = rng.randint(2, len(words) - 1)  # the coefficients go on over the next line
            out.append(([' '.join(words[:cut]), ' '.join(words[cut:])], error))
        else:
            out.append(([text], error))
    return out


def write_input(path, polys, tail=''):
    with open(path, 'w') as f:
        for lines, _ in polys:
            f.write('\n'.join(lines) + '\n')
        f.write(tail)


def expected_errors(sources):
    """The error lines' beginnings in input order: (polynomial, source, line, message)."""
    want, index = [], 1
    for name, polys, tail_error in sources:
        if polys is None:
            want.append('Error! Cannot open the file "%s": No such file or directory.' % name)
            continue
        line = 1
        for lines, error in polys:
            if error is not None:
                want.append('Error! Polynomial %d (%s, line %d): %s' % (index, name, line, error))
            index += 1
            line += len(lines)
        if tail_error:
            want.append('Error! Polynomial %d (%s, line %d): %s' % (index, name, line, tail_error))
            index += 1
    return want


def main(argv):
    rootfinder, work = argv
    os.makedirs(work, exist_ok=True)
    rng = random.Random(2022)
    a = pieces(rng, 150, FIXED + HARD)
    standard, b = pieces(rng, 100, FIXED), pieces(rng, 50, FIXED)
    write_input(os.path.join(work, 'A.txt'), a)
    write_input(os.path.join(work, 'B.txt'), b, tail='5 1 2 3\n')  # ends inside a polynomial
    stdin_text = ''.join('\n'.join(lines) + '\n' for lines, _ in standard).encode()
    want_errors = expected_errors([('A.txt', a, None), ('missing.txt', None, None),
                                   ('standard input', standard, None),
                                   ('B.txt', b, 'missing coefficient C[2]: the input ended.')])
    failures = []
    for fmt in ('text', 'json', 'csv'):
        for accuracy in ([], ['--accuracy']):
            name = fmt + ('+accuracy' if accuracy else '')
            first = None
            counts = JOBS + ((16,) if name == 'json+accuracy' else ())
            for jobs in counts:
                picture = os.path.join(work, '%s-%d.svg' % (name, jobs))
                args = [rootfinder, '--batch', '--format', fmt, '--digits', DIGITS, '--plot',
                        picture, '--jobs', str(jobs)] + accuracy + ['A.txt', 'missing.txt', '-',
                                                                     'B.txt']
                run = subprocess.run(args, input=stdin_text, cwd=work, stdout=subprocess.PIPE,
                                     stderr=subprocess.STDOUT)
                with open(picture, 'rb') as f:
                    svg = f.read()
                got = (run.returncode, run.stdout, svg)
                if first is None:
                    first = got
                    errors = [l for l in run.stdout.decode().splitlines() if l.startswith('Error!')]
                    if len(errors) != len(want_errors) or \
                            any(not e.startswith(w) for e, w in zip(errors, want_errors)):
                        failures.append('%s, one job: error lines %r, expected %r' %
                                        (name, errors, want_errors))
                    if run.returncode != 1:
                        failures.append('%s, one job: exit status %d' % (name, run.returncode))
                    panels = len(re.findall(rb'<g class="panel"', svg))
                    solved = sum(1 for p in a + standard + b
                                 if p[1] is None or p[1].startswith('a root lies')
                                 or p[1].startswith('the simultaneous iteration'))
                    # A picture holds at most 150 panels; its foot counts the others.
                    left_out = re.search(rb'>([0-9]+) more polynomials? (is|are) not drawn', svg)
                    drawn = min(solved, 150)
                    if panels != drawn or (solved > 150) != bool(left_out) or (
                            left_out and int(left_out.group(1)) != solved - 150):
                        failures.append('%s: %d panels for %d polynomials solved' %
                                        (name, panels, solved))
                    continue
                for what, x, y in (('exit status', first[0], got[0]), ('output', first[1], got[1]),
                                   ('picture', first[2], got[2])):
                    if x != y:
                        failures.append('%s, %d jobs: the %s differs from one job\'s' %
                                        (name, jobs, what))
            print('%s: %d bytes of output and errors, %d of picture, the same with %s jobs' %
                  (name, len(first[1]), len(first[2]), ', '.join(str(j) for j in counts)))
    for message in failures[:20]:
        print('FAIL:', message)
    print('jobs: %d polynomials, %d failures' % (len(a) + len(standard) + len(b) + 1, len(failures)))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
