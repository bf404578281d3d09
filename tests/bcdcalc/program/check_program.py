#!/usr/bin/env python3
"""check_program.py -- the bcdcalc program on hostile input and failing output.

    check_program.py BCDCALC

Each case runs the program with its arguments and standard input, its standard output a
pipe, /dev/full or a pipe whose reading end is already closed (SIGPIPE ignored, so the write
fails with EPIPE instead of killing the process), and checks the exit status and the exact
bytes of standard output and standard error.  Huge words go through standard input (one
argument may hold only 128 KiB).
"""
import os
import signal
import subprocess
import sys

BCDCALC = sys.argv[1]
failures = []


def sci(digits, exponent):
    """Scientific text with 58 digits: digits is a sign and the significant digits."""
    body = digits[1:].ljust(58, '0')
    return '%s%s.%sE%s%04d' % (digits[0], body[0], body[1:], '-' if exponent < 0 else '+', abs(exponent))


MAX = sci('+' + '9' * 58, 9999)
FULL = "bcdcalc: cannot write the results to standard output: No space left on device\n"
BROKEN = "bcdcalc: cannot write the results to standard output: Broken pipe\n"


def run(args, stdin=b'', output='pipe'):
    """(status, stdout bytes, stderr bytes); stdout is b'' unless output is 'pipe'."""
    ignore_pipe = lambda: signal.signal(signal.SIGPIPE, signal.SIG_IGN)
    if output == 'pipe':
        p = subprocess.run([BCDCALC] + args, input=stdin, capture_output=True, timeout=120,
                           preexec_fn=ignore_pipe)
        return p.returncode, p.stdout, p.stderr
    if output == 'full':
        with open('/dev/full', 'wb') as full:
            p = subprocess.run([BCDCALC] + args, input=stdin, stdout=full, stderr=subprocess.PIPE,
                               timeout=120, preexec_fn=ignore_pipe)
        return p.returncode, b'', p.stderr
    read_end, write_end = os.pipe()  # 'closed': nobody will ever read
    os.close(read_end)
    try:
        p = subprocess.run([BCDCALC] + args, input=stdin, stdout=write_end, stderr=subprocess.PIPE,
                           timeout=120, preexec_fn=ignore_pipe)
    finally:
        os.close(write_end)
    return p.returncode, b'', p.stderr


def check(name, args, stdin, output, status, out, err):
    got = run(args, stdin, output)
    want = (status, out.encode('latin-1'), err.encode('latin-1'))
    if got != want:
        failures.append('%s:\n  got  %r\n  want %r' % (name, tuple(x[:300] if isinstance(x, bytes) else x for x in got),
                                                     tuple(x[:300] if isinstance(x, bytes) else x for x in want)))


many_lines = b'1\n' * 300000  # more than any pipe or stream buffer holds
huge = '5' * 10_000_000

CASES = [
    # failing output: one line naming the reason, status 1, in every mode
    ('full, argument', ['1+1'], b'', 'full', 1, '', FULL),
    ('full, standard input', [], b'1+1\n2\n', 'full', 1, '', FULL),
    ('full, help', ['--help'], b'', 'full', 1, '', FULL),
    ('full, version', ['--version'], b'', 'full', 1, '', FULL),
    ('closed pipe, argument', ['1+1'], b'', 'closed', 1, '', BROKEN),
    ('closed pipe, endless input stops', [], many_lines, 'closed', 1, '', BROKEN),
    ('full, after an error line', ['1/0'], b'', 'full', 1, '',
     "bcdcalc: argument 1, column 2: division by zero in operator '/'\n"),
    # the sticky status of a line
    ('sticky ln', ['ln(-1)+1'], b'', 'pipe', 1, '',
     "bcdcalc: argument 1, column 1: invalid operation in function 'ln'\n"),
    ('sticky 0*(1/0)', ['0*(1/0)'], b'', 'pipe', 1, '',
     "bcdcalc: argument 1, column 5: division by zero in operator '/'\n"),
    ('sticky atan', [], b'atan(1/0)\nasin(2)+1\n3\n', 'pipe', 1, '3\n',
     "bcdcalc: line 1, column 7: division by zero in operator '/'\n"
     "bcdcalc: line 2, column 1: invalid operation in function 'asin'\n"),
    ('intermediate overflow', ['(1e9999*10)/10'], b'', 'pipe', 0,
     '9.' + '9' * 57 + 'e9998 (overflow)\n', ''),
    # number literals: strict, range ends
    ('1.2.3', ['1.2.3'], b'', 'pipe', 1, '', "bcdcalc: argument 1, column 1: malformed number '1.2.3'\n"),
    ('1e99999', ['1e99999'], b'', 'pipe', 1, '',
     "bcdcalc: argument 1, column 1: number '1e99999' is out of range (exponents -9999 to +9999)\n"),
    ('1e-99999', ['1e-99999'], b'', 'pipe', 1, '',
     "bcdcalc: argument 1, column 1: number '1e-99999' is out of range (exponents -9999 to +9999)\n"),
    ('range ends', ['1e9999', '-1e-9999', '9.' + '9' * 57 + 'e9999'], b'', 'pipe', 0,
     '1e9999\n-1e-9999\n9.' + '9' * 57 + 'e9999\n', ''),
    ('range ends, record form', ['--sci', '1e9999', '-1e-9999', '9.' + '9' * 57 + 'e9999'], b'', 'pipe', 0,
     sci('+1', 9999) + '\n' + sci('-1', -9999) + '\n' + MAX + '\n', ''),
    # huge words, by value and escaped in messages
    ('huge word worth 5.55...', [], (huge + 'e-9999999\n').encode(), 'pipe', 0,
     '5.' + '5' * 57 + '\n', ''),
    ('huge word out of range', [], (huge + 'e-10009999\n').encode(), 'pipe', 1, '',
     "bcdcalc: line 1, column 1: number '" + '5' * 64 +
     "...' (10000010 bytes) is out of range (exponents -9999 to +9999)\n"),
    ('huge name', [], ('1+' + 'x' * 10_000_000 + '\n').encode(), 'pipe', 1, '',
     "bcdcalc: line 1, column 3: unknown name '" + 'x' * 64 + "...' (10000000 bytes)\n"),
    # escape bytes never reach the terminal raw
    ('escape in an option', ['--\x1b[2J'], b'', 'pipe', 2, '',
     "bcdcalc: unknown option '--\\x1B[2J'\nTry 'bcdcalc --help'.\n"),
    ('byte-order mark', [], b'\xef\xbb\xbf2\n', 'pipe', 1, '',
     "bcdcalc: line 1, column 1: expected an expression, found byte 0xEF\n"),
    ('NUL byte', [], b'2\x00\n', 'pipe', 1, '',
     "bcdcalc: line 1, column 2: expected an operator or the end of the expression, found byte 0x00\n"),
]

for case in CASES:
    check(*case)

for f in failures:
    print('FAIL', f)
print('%d of %d cases passed' % (len(CASES) - len(failures), len(CASES)))
sys.exit(1 if failures else 0)
