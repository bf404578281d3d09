#!/usr/bin/env python3
"""check_progress.py -- the progress line on a pseudo-terminal, and nothing on a pipe.

    check_progress.py DRIVER

DRIVER (progress_driver.cpp) pretends a batch; its standard error is a pseudo-terminal of 60
columns, or a pipe.  On the terminal a batch of more than 100 shows the self-updating line
(done of total, or done without a total), never wider than 59 columns, around any error
lines, and leaves the screen with nothing but those error lines; a batch of 100 shows
nothing; on a pipe nothing at all is written to standard error.
"""
import fcntl
import os
import pty
import struct
import subprocess
import sys
import termios

failures = []


def fail(message):
    failures.append(message)


def on_terminal(driver, args, columns=60):
    """The bytes the driver writes to a pseudo-terminal as its standard error."""
    master, slave = pty.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack('HHHH', 24, columns, 0, 0))
    process = subprocess.Popen([driver] + args, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               stderr=slave)
    os.close(slave)
    received = b''
    while True:
        try:
            chunk = os.read(master, 4096)
        except OSError:  # EIO: the terminal's other side is closed
            break
        if not chunk:
            break
        received += chunk
    os.close(master)
    out, _ = process.communicate()
    if process.returncode != 0 or out != ('done %s\n' % args[0]).encode():
        fail('%s: exit %s, output %r' % (args, process.returncode, out))
    return received.decode()


def screen(text):
    """What a terminal shows after text: lines, carriage returns overwriting."""
    lines, column = [''], 0
    for c in text:
        if c == '\r':
            column = 0
        elif c == '\n':
            lines.append('')
            column = 0
        else:
            line = lines[-1].ljust(column + 1)
            lines[-1] = line[:column] + c + line[column + 1:]
            column += 1
    return [line.rstrip(' ') for line in lines]


def drawings(text):
    """Every line drawn: the text between carriage returns and line ends."""
    return [part for part in text.replace('\n', '\r').split('\r') if part.strip(' ')]


def main(argv):
    driver = argv[0]

    text = on_terminal(driver, ['150', '4'])
    drawn = drawings(text)
    if not any(d.startswith('rootfinder: ') and ' of 150 polynomials, ' in d for d in drawn):
        fail('150 with a total: no progress line in %r' % text)
    if any(len(d) > 59 for d in drawn):
        fail('150 with a total: a line wider than 59 columns: %r' % drawn)
    if screen(text) != ['']:
        fail('150 with a total: the screen is left as %r' % screen(text))

    text = on_terminal(driver, ['150', '4', 'unknown', 'errors'])
    drawn = [d for d in drawings(text) if not d.startswith('Error!')]
    if not drawn or not all(d.startswith('rootfinder: ') and ' polynomials done, ' in d for d in drawn):
        fail('150 without a total: lines %r' % drawn)
    want = ['Error! Polynomial %d: pretended' % k for k in (40, 80, 120)] + ['']
    if screen(text) != want:
        fail('150 with errors: the screen is left as %r, expected %r' % (screen(text), want))

    text = on_terminal(driver, ['100', '4'])
    if text != '':
        fail('100 polynomials: %r written' % text)

    process = subprocess.run([driver, '150', '4'], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if process.stderr != b'' or process.stdout != b'done 150\n':
        fail('on a pipe: standard error %r, output %r' % (process.stderr, process.stdout))

    for message in failures:
        print('FAIL:', message)
    print('progress: %d failures' % len(failures))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
