#!/usr/bin/env python3
"""check_terminal.py -- bcdcalc at a terminal: banner, prompt, editing keys and history.

    check_terminal.py BCDCALC yes|no

Runs the program on a pseudo-terminal (standard input, output and error), with HOME a fresh
folder, types keys and waits for the results.  The second argument says whether the program
was built with libedit.  The banner and the prompt are checked either way; without libedit
the editing and history checks are skipped (status 77, with the reason).
"""
import os
import pty
import select
import shutil
import sys
import tempfile
import termios
import time

BCDCALC, EDITING = sys.argv[1], sys.argv[2] == 'yes'
UP, LEFT = b'\x1b[A', b'\x1b[D'
CTRL_A, CTRL_E, CTRL_D, BACKSPACE = b'\x01', b'\x05', b'\x04', b'\x7f'
failures = []


class Session:
    """One run of the program on a pseudo-terminal."""

    def __init__(self, home, args=()):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            env = {'HOME': home, 'TERM': 'xterm', 'PATH': os.environ.get('PATH', '/usr/bin:/bin'),
                   'LC_ALL': 'C.UTF-8'}
            os.execve(BCDCALC, [BCDCALC] + list(args), env)
        self.output = b''

    def wait_for(self, text, seconds=20, since=0):
        """Reads until text has appeared after byte since of the output (None: until the end of
        the output); whether it did."""
        end = time.monotonic() + seconds
        while text is None or text not in self.output[since:]:
            left = end - time.monotonic()
            if left <= 0:
                return False
            ready, _, _ = select.select([self.fd], [], [], left)
            if ready:
                try:
                    chunk = os.read(self.fd, 4096)
                except OSError:  # the program ended
                    chunk = b''
                if not chunk:
                    return text is not None and text in self.output[since:]
                self.output += chunk
        return True

    def editor_reading(self, seconds=20):
        """Waits until the terminal is in the editor's raw mode.  Keys typed before that
        would meet the terminal's own line discipline (a Ctrl-D there is an end of file, not
        a key): the editor sets the mode when it starts reading a line and restores it after."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if not termios.tcgetattr(self.fd)[3] & termios.ICANON:
                return True
            time.sleep(0.002)
        return False

    def type(self, keys, then=None, what=''):
        """Types keys, once the editor reads them (with line editing), and waits for then to
        appear."""
        if EDITING and not self.editor_reading():
            failures.append('%s: the editor never read the keys' % what)
            return
        since = len(self.output)
        os.write(self.fd, keys)
        if then is not None and not self.wait_for(then, since=since):
            failures.append('%s: %r never appeared; the terminal showed %r' % (what, then, self.output[-400:]))

    def finish(self):
        """Reads the rest of the output and waits for the program to end; its exit status."""
        self.wait_for(None, seconds=10)
        try:
            _, status = os.waitpid(self.pid, 0)
        finally:
            os.close(self.fd)
        return os.waitstatus_to_exitcode(status)


def result(text):
    """A result line as the terminal shows it, and the next prompt."""
    return b'\r\n' + text + b'\r\n> '


def history_of(home):
    try:
        with open(os.path.join(home, '.bcdcalc_history'), 'rb') as f:
            return f.read().decode('latin-1').splitlines()
    except FileNotFoundError:
        return None


def check(what, got, want):
    if got != want:
        failures.append('%s: got %r, want %r' % (what, got, want))


def main():
    home = tempfile.mkdtemp(prefix='bcdcalc_terminal.')
    try:
        s = Session(home)
        if not s.wait_for(b'58-digit decimal calculator: type help for the names, quit to leave\r\n> '):
            failures.append('no banner and prompt: %r' % s.output[-400:])
        s.type(b'111*3\r', result(b'333'), 'a result')
        if not EDITING:
            s.type(b'quit\r')
            check('status after quit', s.finish(), 0)
            if failures:
                return 1
            print('skipped: bcdcalc was built without libedit (no line editing to test)')
            return 77

        s.type(UP, None)
        s.type(b'+1\r', result(b'334'), 'the up arrow recalls the line before')
        s.type(b'2+3' + CTRL_A + b'(' + CTRL_E + b')*7\r', result(b'35'), 'Ctrl-A and Ctrl-E')
        s.type(b'67' + LEFT + b'*\r', result(b'42'), 'the left arrow')
        s.type(b'99x' + BACKSPACE + b'+1\r', result(b'100'), 'backspace')
        # a character of the terminal's character set reaches the parser whole
        s.type('2 \u00d7 3\r'.encode(),
               b'column 3: expected an operator or the end of the expression, found byte 0xC3\r\n> ',
               'a multibyte character')
        s.type(b'   \r', b'\r\n> ', 'a blank line')  # not kept
        s.type(CTRL_D)
        check('status after Ctrl-D (a line failed)', s.finish(), 1)
        lines = ['111*3', '111*3+1', '(2+3)*7', '6*7', '99+1', '2 \u00d7 3'.encode().decode('latin-1')]
        check('history after the first session', history_of(home), lines)

        # a new session starts from the saved history
        s = Session(home)
        s.wait_for(b'> ')
        s.type(UP + UP)
        s.type(b'\r', result(b'100'), 'the history of the session before')
        s.type(b'quit\r')
        check('status after quit', s.finish(), 0)
        lines += ['99+1', 'quit']
        check('history after the second session', history_of(home), lines)

        # --no-history reads and writes no file
        s = Session(home, ['--no-history'])
        s.wait_for(b'> ')
        s.type(UP)
        s.type(b'5*5\r', result(b'25'), '--no-history: no line recalled')
        s.type(CTRL_D)
        check('status with --no-history', s.finish(), 0)
        check('history after --no-history', history_of(home), lines)

        # a history file that cannot be read or written does not stop the calculator
        broken = tempfile.mkdtemp(prefix='bcdcalc_terminal.', dir=home)
        os.mkdir(os.path.join(broken, '.bcdcalc_history'))
        s = Session(broken)
        s.wait_for(b'> ')
        s.type(b'6*7\r', result(b'42'), 'a history file that is a folder')
        s.type(CTRL_D)
        check('status with a broken history file', s.finish(), 0)
        if b"bcdcalc: cannot read the history file '" not in s.output:
            failures.append('no message about the unreadable history file: %r' % s.output[-400:])
    finally:
        shutil.rmtree(home, ignore_errors=True)
    return 1 if failures else 0


status = main()
for f in failures:
    print('FAIL', f)
if status != 77:
    print('terminal checks: %s' % ('failed' if status else 'passed'))
sys.exit(status)
