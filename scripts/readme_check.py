#!/usr/bin/env python3
"""Runs the README's examples as they are written there.

A code block of README.md takes part when the line before it is a mark

    <!-- check: ACTION [NAME] -->

and the block follows at once (a fenced block, or one indented by four spaces).  The actions:

  session             lines "$ COMMAND" and the output they print (standard output and error
                      together), run against the programs of a build: in a scratch folder
                      where build/ is that build, with its folder first on PATH
  file NAME           the block is the file NAME of a user's project
  main NAME           the block is the body of main(): NAME is the block in a C++ program with
                      <bcdmath/bcdmath.h> and the standard headers it uses; the program prints
                      what the comments of its std::cout lines say, one after the other
  run                 shell commands, run in the user's project folder; they must succeed
  installed-session   as session, in the user's project folder, once the run blocks have built it
  install             the install commands: run in the source tree with /usr/local and
                      build-install replaced by the folders the check names

Every c, cpp, python and cmake block must carry a mark, so that no example is left out.

Usage:
  readme_check.py marks                              the marks are well-formed and complete
  readme_check.py sessions --programs DIR            the session blocks against the build DIR
  readme_check.py install --prefix P --build B       the install block into P, building in B
  readme_check.py examples --work W                  the file, main, run and installed-session
                                                     blocks in the folder W (the library found
                                                     through PKG_CONFIG_PATH and CMAKE_PREFIX_PATH)
--readme FILE checks another file than the source tree's README.md.  Exit status 0 when every
block does what the README says, 1 otherwise, 2 for a bad command line.
"""
import argparse
import os
import re
import shlex
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MARK = re.compile(r"^<!-- check: ([a-z-]+)(?: (\S+))? -->$")
ACTIONS = {"session": False, "file": True, "main": True, "run": False,
           "installed-session": False, "install": False}  # action: whether it takes a NAME
MARKED_LANGUAGES = ("c", "cpp", "python", "cmake")
MAIN_PREAMBLE = """#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <bcdmath/bcdmath.h>

int main() {
"""


class Problem(Exception):
    pass


class Block:
    def __init__(self, line, language, text, action=None, name=None):
        self.line = line          # the README line of the block's first line (from 1)
        self.language = language  # the fence's language, "" for an indented block
        self.text = text          # the block's lines joined, with a final newline
        self.action = action
        self.name = name

    def where(self):
        return "README line %d" % self.line


def read_blocks(text):
    """Every fenced block and every marked block, in order; a mark's problems raise."""
    lines = text.split("\n")
    blocks = []
    i = 0
    while i < len(lines):
        mark = MARK.match(lines[i])
        if lines[i].startswith("<!-- check") and not mark:
            raise Problem("README line %d: a mark reads <!-- check: ACTION [NAME] -->" % (i + 1))
        action = name = None
        if mark:
            action, name = mark.group(1), mark.group(2)
            if action not in ACTIONS:
                raise Problem("README line %d: unknown action %r" % (i + 1, action))
            if ACTIONS[action] != (name is not None):
                raise Problem("README line %d: %s %s a NAME" % (
                    i + 1, action, "needs" if ACTIONS[action] else "takes no"))
            i += 1
            if i == len(lines) or not (lines[i].startswith("```") or lines[i].startswith("    ")):
                raise Problem("README line %d: no code block follows the mark" % i)
        if lines[i].startswith("```"):
            language = lines[i][3:].strip()
            end = i + 1
            while end < len(lines) and not lines[end].startswith("```"):
                end += 1
            if end == len(lines):
                raise Problem("README line %d: the code block is not closed" % (i + 1))
            blocks.append(Block(i + 2, language, "".join(l + "\n" for l in lines[i + 1:end]),
                                action, name))
            i = end + 1
        elif action:
            end = i
            while end < len(lines) and (lines[end].startswith("    ") or not lines[end].strip()):
                end += 1
            body = [l[4:] for l in lines[i:end]]
            while body and not body[-1].strip():
                body.pop()
            blocks.append(Block(i + 1, "", "".join(l + "\n" for l in body), action, name))
            i = end
        else:
            i += 1
    for block in blocks:
        if block.language in MARKED_LANGUAGES and not block.action:
            raise Problem("%s: a %s block without a mark (<!-- check: ... --> before it)"
                          % (block.where(), block.language))
    return blocks


def run_shell(script, cwd, env, timeout=1800):
    return subprocess.run(["bash", "-euo", "pipefail", "-c", script], cwd=cwd, env=env,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                          errors="replace", timeout=timeout)


def check_session(block, cwd, env):
    """Runs each "$ COMMAND" of the block; the lines after it are what it must print."""
    commands = []
    for line in block.text.rstrip("\n").split("\n"):
        if line.startswith("$ "):
            commands.append((line[2:], []))
        elif not commands:
            raise Problem("%s: a session starts with a line \"$ COMMAND\"" % block.where())
        else:
            commands[-1][1].append(line)
    for command, expected in commands:
        result = run_shell(command, cwd, env, timeout=600)
        got = result.stdout.rstrip("\n").split("\n") if result.stdout else []
        if got != expected:
            k = next((k for k in range(max(len(got), len(expected)))
                      if k >= len(got) or k >= len(expected) or got[k] != expected[k]), 0)
            raise Problem("%s: $ %s\n  output line %d is %r\n  the README shows %r" % (
                block.where(), command, k + 1, got[k] if k < len(got) else "(none)",
                expected[k] if k < len(expected) else "(none)"))


def main_program(block):
    """The C++ program around the body, and what it prints: the comments of its std::cout
    lines, one after the other."""
    body = "".join("    " + l + "\n" if l else "\n" for l in block.text.rstrip("\n").split("\n"))
    expected = "".join(m.group(1) for m in re.finditer(r"^\s*std::cout <<.*;\s*// (\S+)\s*$",
                                                         block.text, re.M))
    return MAIN_PREAMBLE + body + "}\n", expected


def command_sessions(blocks, programs):
    programs = os.path.abspath(programs)
    env = dict(os.environ, PATH=programs + os.pathsep + os.environ.get("PATH", ""))
    count = 0
    with tempfile.TemporaryDirectory() as scratch:
        os.symlink(programs, os.path.join(scratch, "build"))
        for block in blocks:
            if block.action == "session":
                check_session(block, scratch, env)
                count += 1
    print("readme_check: %d sessions print what the README shows" % count)


def command_install(blocks, prefix, build):
    installs = [b for b in blocks if b.action == "install"]
    if len(installs) != 1:
        raise Problem("the README has %d install blocks, not one" % len(installs))
    script = installs[0].text
    for word in ("/usr/local", "build-install"):
        if word not in script:
            raise Problem("%s: the install block no longer names %s" % (installs[0].where(), word))
    script = script.replace("/usr/local", prefix).replace("build-install", build)
    result = run_shell(script, ROOT, dict(os.environ))
    if result.returncode != 0:
        raise Problem("%s: the install commands failed (status %d):\n%s" % (
            installs[0].where(), result.returncode, result.stdout[-4000:]))
    print("readme_check: the README's install commands installed into %s" % prefix)


def command_examples(blocks, work):
    os.makedirs(work, exist_ok=True)
    env = dict(os.environ)
    for block in blocks:
        if block.action == "file":
            with open(os.path.join(work, block.name), "w", encoding="utf-8") as f:
                f.write(block.text)
    for block in blocks:
        if block.action == "run":
            result = run_shell(block.text, work, env)
            if result.returncode != 0:
                raise Problem("%s: the commands failed (status %d):\n%s" % (
                    block.where(), result.returncode, result.stdout[-4000:]))
        elif block.action == "main":
            source, expected = main_program(block)
            with open(os.path.join(work, block.name), "w", encoding="utf-8") as f:
                f.write(source)
            program = os.path.join(work, os.path.splitext(block.name)[0])
            build = run_shell("c++ -Wall -Wextra -Wpedantic -Werror %s -o %s "
                              "$(pkg-config --cflags --libs bcdmath-static)"
                              % (shlex.quote(block.name), shlex.quote(program)), work, env)
            if build.returncode != 0:
                raise Problem("%s: the block does not compile as the body of main():\n%s"
                              % (block.where(), build.stdout[-4000:]))
            result = run_shell(program, work, env)
            if result.returncode != 0 or result.stdout != expected:
                raise Problem("%s: the block prints %r (status %d); its comments say %r" % (
                    block.where(), result.stdout, result.returncode, expected))
    count = 0
    for block in blocks:
        if block.action == "installed-session":
            check_session(block, work, env)
            count += 1
    print("readme_check: the README's examples build and run in %s (%d sessions)" % (work, count))


def main():
    parser = argparse.ArgumentParser(description="Runs the README's marked examples.")
    parser.add_argument("--readme", default=os.path.join(ROOT, "README.md"))
    commands = parser.add_subparsers(dest="command", required=True)
    commands.add_parser("marks")
    sessions = commands.add_parser("sessions")
    sessions.add_argument("--programs", required=True)
    install = commands.add_parser("install")
    install.add_argument("--prefix", required=True)
    install.add_argument("--build", required=True)
    examples = commands.add_parser("examples")
    examples.add_argument("--work", required=True)
    args = parser.parse_args()
    try:
        with open(args.readme, encoding="utf-8") as f:
            blocks = read_blocks(f.read())
        if args.command == "marks":
            print("readme_check: %d marked blocks" % sum(1 for b in blocks if b.action))
        elif args.command == "sessions":
            command_sessions(blocks, args.programs)
        elif args.command == "install":
            command_install(blocks, os.path.abspath(args.prefix), os.path.abspath(args.build))
        else:
            command_examples(blocks, os.path.abspath(args.work))
    except (Problem, OSError, subprocess.TimeoutExpired) as e:
        print("readme_check: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
