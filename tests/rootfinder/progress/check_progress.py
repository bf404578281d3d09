#!/usr/bin/env python3
"""check_progress.py -- the progress line on a pseudo-terminal, and nothing on a pipe.

    check_progress.py DRIVER ROOTFINDER WORK_DIR

DRIVER (progress_driver.cpp) pretends a batch; its standard error is a pseudo-terminal of 60
columns, or a pipe.  On the terminal a batch of more than 100 shows the self-updating line
(done of total, or done without a total), never wider than 59 columns, around any error
lines, and leaves the screen with nothing but those error lines; a batch of 100 shows
nothing; on a pipe nothing at all is written to standard error.

ROOTFINDER is then run the same way, its standard error a pseudo-terminal:
  - standard input from a pipe that pauses after 120 polynomials (so that the line is due
    when the next arrives, however fast the machine): the line counts without a total (or
    with it, once the input has ended), an
    error line after the pause is written on a clean line, and the screen is left with the
    error line alone; with standard output on the same terminal the screen is left with
    exactly the results and the error line, in order;
  - a regular file of more than 100 polynomials (counted first): the line shows the total
    (the file is made larger until the run lasts long enough for the line to be drawn);
  - 100 polynomials with the same pause: nothing on the terminal; on a pipe: nothing.
"""
import fcntl
import os
import pty
import struct
import subprocess
import sys
import termios
import threading
import time

failures = []


def fail(message):
    failures.append(message)


def read_terminal(master):
    """Everything written to the terminal until its other side is closed."""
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
    return received


def on_terminal(driver, args, columns=60):
    """The bytes the driver writes to a pseudo-terminal as its standard error."""
    master, slave = pty.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack('HHHH', 24, columns, 0, 0))
    process = subprocess.Popen([driver] + args, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               stderr=slave)
    os.close(slave)
    received = read_terminal(master)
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


def rootfinder_on_terminal(rootfinder, args, pieces=(), pause=0.0, out_too=False, cwd=None):
    """rootfinder's standard error (and with out_too its standard output) on a pseudo-terminal
    of 60 columns; standard input a pipe that gets the pieces with a pause between them.
    Returns what the terminal received, standard output (None with out_too) and the status."""
    master, slave = pty.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack('HHHH', 24, 60, 0, 0))
    attributes = termios.tcgetattr(slave)
    attributes[1] &= ~termios.ONLCR  # line ends as written, without carriage returns
    termios.tcsetattr(slave, termios.TCSANOW, attributes)
    process = subprocess.Popen([rootfinder] + args, stdin=subprocess.PIPE,
                               stdout=slave if out_too else subprocess.PIPE, stderr=slave, cwd=cwd)
    os.close(slave)

    def feed():
        for k, piece in enumerate(pieces):
            if k:
                time.sleep(pause)
            process.stdin.write(piece.encode())
            process.stdin.flush()
        process.stdin.close()

    out = []
    feeder = threading.Thread(target=feed)
    feeder.start()
    reader = None
    if not out_too:
        reader = threading.Thread(target=lambda: out.append(process.stdout.read()))
        reader.start()
    received = read_terminal(master)
    feeder.join()
    if reader:
        reader.join()
    process.wait()
    return received.decode(), (out[0] if out else None), process.returncode


def cubics(count, first=1):
    """count cheap polynomials, one per line: (x - k)(x^2 + 1)."""
    return ''.join('3 1 %d 1 %d\n' % (-k, -k) for k in range(first, first + count))


def check_rootfinder(rootfinder, work):
    # Standard input, paused after 120: the line without a total; an error line after it.
    pieces = (cubics(120), '0 1\n' + cubics(29, 121))
    error = 'Error! Polynomial 121 (standard input, line 121): invalid order: n = 0.'
    text, out, status = rootfinder_on_terminal(rootfinder, ['--format', 'csv'], pieces, 0.5)
    drawn = [d for d in drawings(text) if not d.startswith('Error!')]
    # Without a total, or with it once the input has ended (the reader may be ahead).
    if not drawn or not all(d.startswith('rootfinder: ') and len(d) <= 59 and
                            (' polynomials done, ' in d or ' of 150 polynomials, ' in d)
                            for d in drawn):
        fail('rootfinder, standard input: lines %r' % drawn)
    if screen(text) != [error, '']:
        fail('rootfinder, standard input: the screen is left as %r' % screen(text))
    if status != 1 or out.decode().count('\n') != 1 + 149 * 3:
        fail('rootfinder, standard input: status %d, %d output lines' % (status, out.count(b'\n')))

    # The same with the results on the terminal too: the screen shows them and the error.
    alone = subprocess.run([rootfinder, '--format', 'text', '--digits', '5'],
                           input=''.join(pieces).encode(), stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE)
    text, _, status = rootfinder_on_terminal(rootfinder, ['--format', 'text', '--digits', '5'],
                                             pieces, 0.5, out_too=True)
    results = alone.stdout.decode().splitlines()
    want = results[:120 * 7] + [error] + results[120 * 7:] + ['']
    if not any(d.startswith('rootfinder: ') for d in drawings(text)):
        fail('rootfinder, results on the terminal: no progress line')
    if screen(text) != want:
        got = screen(text)
        first = next((k for k, (a, b) in enumerate(zip(got, want)) if a != b), min(len(got), len(want)))
        fail('rootfinder, results on the terminal: screen line %d is %r, expected %r' %
             (first + 1, got[first:first + 2], want[first:first + 2]))

    # A regular file: counted first, so the line shows the total.
    count = 150
    while True:
        path = os.path.join(work, 'progress.txt')
        with open(path, 'w') as f:
            f.write(cubics(count))
        start = time.monotonic()
        text, _, status = rootfinder_on_terminal(rootfinder, ['--jobs', '1', path])
        elapsed = time.monotonic() - start
        if elapsed > 0.4 or count > 100000:
            break
        count *= 4  # too fast for a line to be due: a larger file
    print('a file of %d polynomials: %.2f s' % (count, elapsed))
    drawn = drawings(text)
    if not drawn or not all(d.startswith('rootfinder: ') and ' of %d polynomials, ' % count in d
                            for d in drawn):
        fail('rootfinder, a file of %d: lines %r' % (count, drawn))
    if screen(text) != [''] or status != 0:
        fail('rootfinder, a file of %d: status %d, the screen is left as %r' %
             (count, status, screen(text)))

    # 100 polynomials, with the pause: nothing; on a pipe: nothing either.
    text, _, status = rootfinder_on_terminal(rootfinder, ['--batch'], (cubics(60), cubics(40, 61)),
                                             0.5)
    if text != '' or status != 0:
        fail('rootfinder, 100 polynomials: %r written, status %d' % (text, status))
    process = subprocess.run([rootfinder, path], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if process.stderr != b'' or process.returncode != 0:
        fail('rootfinder on a pipe: standard error %r' % process.stderr[:200])


def main(argv):
    driver, rootfinder, work = argv
    os.makedirs(work, exist_ok=True)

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

    check_rootfinder(rootfinder, work)

    for message in failures:
        print('FAIL:', message)
    print('progress: %d failures' % len(failures))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
