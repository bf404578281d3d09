#!/usr/bin/env python3
"""Checks an installed copy of the library against its own installed headers.

Usage: check_exports.py PREFIX WORKDIR

  1. Every header under PREFIX/include/bcdmath compiles on its own as C++20, and as C11 when
     it has an extern "C" block: nothing it needs is missing from the installed tree.
  2. The names the headers declare are read from clang's syntax tree (clang++ -Xclang
     -ast-dump=json): every function and variable declared in an installed header that the
     header does not define itself (no body, not inline, constexpr, deleted or defaulted, no
     initialiser) must come from the library.
  3. A program that refers to each of those names by its linker name is linked against the
     shared library and against the static one and run with every symbol bound at start
     (LD_BIND_NOW): a public name the library lacks or does not export fails to link.
  4. The shared library exports nothing else: every defined dynamic symbol is one of those
     names, an inline function of the headers, a weak copy of an implicit member of one of
     their class templates, or a weak copy of a standard-library template or inline function.

Needs clang++, c++, cc and nm.  Exit status 0 when everything holds, 1 otherwise.
"""
import json
import os
import re
import subprocess
import sys

CXX_FLAGS = ["-std=c++20", "-Wall", "-Wextra", "-Wpedantic", "-Werror"]
C_FLAGS = ["-std=c11", "-Wall", "-Wextra", "-Wpedantic", "-Werror"]
# Mangled prefixes of names in the standard library's namespaces.
TEMPLATE_KINDS = ("FunctionTemplateDecl", "ClassTemplateDecl", "ClassTemplatePartialSpecializationDecl",
                  "VarTemplateDecl", "VarTemplatePartialSpecializationDecl", "TypeAliasTemplateDecl")
FUNCTION_KINDS = ("FunctionDecl", "CXXMethodDecl", "CXXConstructorDecl", "CXXDestructorDecl",
                  "CXXConversionDecl")
# Mangled prefixes of names of the standard library: its namespaces, and the global operators
# new and delete of <new>.
STD_PREFIXES = ("_ZSt", "_ZNSt", "_ZNKSt", "_ZN9__gnu_cxx", "_ZNK9__gnu_cxx", "_ZTVSt",
                "_ZTISt", "_ZTSSt", "_ZGVZNSt", "_ZZNSt", "_Znw", "_Zna", "_Zdl", "_Zda")


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, **kwargs)


def installed_headers(include_dir):
    headers = []
    for folder, _, files in os.walk(os.path.join(include_dir, "bcdmath")):
        headers += [os.path.join(folder, f) for f in files if f.endswith(".h")]
    return sorted(headers)


def include_flags(include_dir):
    """The one include folder a user names: the headers find each other as <bcdmath/...>."""
    return ["-I" + include_dir]


def check_headers_alone(headers, include_dir, work):
    """Problems of headers that do not compile on their own."""
    problems = []
    for header in headers:
        text = open(header, encoding="utf-8").read()
        compilers = [("c++", CXX_FLAGS, "c++")]
        if 'extern "C"' in text:
            compilers.append(("cc", C_FLAGS, "c"))
        for compiler, flags, language in compilers:
            source = os.path.join(work, "alone." + ("cpp" if language == "c++" else "c"))
            with open(source, "w", encoding="utf-8") as f:
                f.write('#include "%s"\n' % header)
            result = run([compiler] + flags + include_flags(include_dir) + ["-fsyntax-only", source])
            if result.returncode != 0:
                problems.append("%s does not compile alone as %s:\n%s" % (header, language, result.stderr))
    return problems


class DeclarationReader:
    """Walks clang's JSON syntax tree in order.  A location names its file only when the file
    differs from the previous location's, so the current file is carried along."""

    def __init__(self, headers):
        self.headers = {os.path.realpath(h) for h in headers}
        self.file = None
        self.wanted = {}     # mangled name -> (kind, readable name, header)
        self.defined = set()  # mangled names the headers define themselves
        self.class_templates = set()  # names of the class templates the headers declare

    def note_location(self, loc):
        if not isinstance(loc, dict):
            return
        for key in ("spellingLoc", "expansionLoc"):
            self.note_location(loc.get(key))
        if "file" in loc:
            self.file = os.path.realpath(loc["file"])

    def walk(self, node, parent_kind="", in_template=False):
        self.note_location(node.get("loc"))
        span = node.get("range", {})
        self.note_location(span.get("begin"))
        where = self.file
        self.note_location(span.get("end"))
        kind = node.get("kind", "")
        inner = node.get("inner") or []
        if kind == "ClassTemplateDecl" and where in self.headers and node.get("name"):
            self.class_templates.add(node["name"])
        in_template = in_template or kind in TEMPLATE_KINDS
        if not in_template and where in self.headers and "mangledName" in node:
            if kind in FUNCTION_KINDS:
                self.function(node, inner, where)
            elif kind == "VarDecl":
                self.variable(node, parent_kind, where)
        for child in inner:
            self.walk(child, kind, in_template)

    def function(self, node, inner, where):
        name = node["mangledName"]
        if (any(child.get("kind") == "CompoundStmt" for child in inner) or node.get("inline") or
                node.get("constexpr") or node.get("explicitlyDeleted") or
                node.get("explicitlyDefaulted") or node.get("isImplicit")):
            self.defined.add(name)
        elif node.get("storageClass") != "static" or node.get("kind") != "FunctionDecl":
            self.wanted[name] = ("function", node.get("name", "?"), where)

    def variable(self, node, parent_kind, where):
        name = node["mangledName"]
        if "init" in node or node.get("inline") or node.get("constexpr"):
            self.defined.add(name)
        elif node.get("storageClass") == "extern" or parent_kind == "CXXRecordDecl":
            self.wanted[name] = ("variable", node.get("name", "?"), where)
        else:
            self.defined.add(name)  # a definition in the header itself


def public_names(headers, include_dir, work):
    source = os.path.join(work, "all_headers.cpp")
    with open(source, "w", encoding="utf-8") as f:
        f.writelines('#include "%s"\n' % h for h in headers)
    result = run(["clang++", "-std=c++20"] + include_flags(include_dir) +
                 ["-fsyntax-only", "-Xclang", "-ast-dump=json", source])
    if result.returncode != 0:
        sys.exit("check_exports: clang++ could not read the headers:\n" + result.stderr)
    reader = DeclarationReader(headers)
    reader.walk(json.loads(result.stdout))
    wanted = {name: info for name, info in reader.wanted.items() if name not in reader.defined}
    return wanted, reader.defined, reader.class_templates


def reference_program(names, path):
    """A program that takes the address of every name, by its linker name."""
    lines = ["// Generated by check_exports.py: every public name of the installed headers.",
             "#include <cstdio>", ""]
    refs = []
    for k, (name, (kind, _, _)) in enumerate(sorted(names.items())):
        if kind == "variable":
            lines.append('extern "C" const char ref_%d __asm__("%s");' % (k, name))
        else:
            lines.append('extern "C" void ref_%d() __asm__("%s");' % (k, name))
        refs.append("reinterpret_cast<const void*>(&ref_%d)" % k)
    lines += ["", "const void* volatile refs[] = {", "    " + ",\n    ".join(refs) + ",", "};", "",
              "int main() {",
              "    int resolved = 0;",
              "    for (const void* r : refs) resolved += r != nullptr;",
              '    std::printf("%d public names resolve\\n", resolved);',
              "    return resolved == %d ? 0 : 1;" % len(refs),
              "}", ""]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def link_and_run(source, libraries, output, environment):
    result = run(["c++", "-std=c++20", source, "-o", output] + libraries)
    if result.returncode != 0:
        return "linking %s fails:\n%s" % (" ".join(libraries), result.stderr)
    result = run([output], env=environment)
    if result.returncode != 0:
        return "%s fails (status %d):\n%s%s" % (output, result.returncode, result.stdout, result.stderr)
    print("  %s: %s" % (" ".join(libraries), result.stdout.strip()))
    return None


def exported_symbols(library):
    result = run(["nm", "-D", "--defined-only", library])
    if result.returncode != 0:
        sys.exit("check_exports: nm failed on %s:\n%s" % (library, result.stderr))
    symbols = {}
    for line in result.stdout.splitlines():
        parts = line.split()
        if len(parts) == 3:
            symbols[parts[2].split("@")[0]] = parts[1]
    return symbols


def complete_object_name(name):
    """The complete-object form of a constructor or destructor (C1, D1), which is the name the
    syntax tree gives; the compiler also emits the base-object (C2, D2) and deleting (D0) forms."""
    return re.sub(r"(C[23]|D[02])(?=[EI])", lambda m: m.group(1)[0] + "1", name, count=1)


def demangle(names):
    result = run(["c++filt"], input="\n".join(names))
    return result.stdout.splitlines() if result.returncode == 0 else names


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    prefix, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(work, exist_ok=True)
    include_dir = os.path.join(prefix, "include")
    libdir = next((os.path.join(prefix, d) for d in ("lib", "lib64")
                   if os.path.exists(os.path.join(prefix, d, "libbcdmath.a"))), None)
    if libdir is None:
        print("check_exports: no libbcdmath.a under %s" % prefix, file=sys.stderr)
        return 1
    headers = installed_headers(include_dir)
    problems = check_headers_alone(headers, include_dir, work)
    if not problems:
        print("  %d installed headers compile on their own" % len(headers))

    names, header_defined, class_templates = public_names(headers, include_dir, work)
    print("  %d public names declared" % len(names))
    if not names:
        problems.append("no public name found in the headers")
    source = os.path.join(work, "public_names.cpp")
    reference_program(names, source)
    environment = dict(os.environ, LD_BIND_NOW="1")
    shared = os.path.join(libdir, "libbcdmath.so")
    candidates = [([os.path.join(libdir, "libbcdmath.a")], "static")]
    if os.path.exists(shared):
        candidates.append((["-L" + libdir, "-lbcdmath", "-Wl,-rpath," + libdir], "shared"))
    else:
        problems.append("no libbcdmath.so under %s" % libdir)
    for libraries, kind in candidates:
        problem = link_and_run(source, libraries, os.path.join(work, "public_names_" + kind), environment)
        if problem:
            problems.append(problem)

    if os.path.exists(shared):
        exports = exported_symbols(shared)
        declared = set(names) | header_defined  # header_defined: inline, emitted as weak names
        extra = sorted(n for n, t in exports.items()
                       if complete_object_name(n) not in declared and
                       not (t in "WVu" and n.startswith(STD_PREFIXES)))
        # A weak copy of an implicit member (constructor, destructor, assignment) of a class
        # template of the headers is inline code the compiler chose to emit, like an inline
        # function of the headers.
        implicit = re.compile(r"^(?:\w+::)*(\w+)<.*>::(~?\1|operator=)\(")
        extra = [n for n, d in zip(extra, demangle(extra))
                 if not (exports[n] in "WV" and (m := implicit.match(d)) and m.group(1) in class_templates)]
        if extra:
            problems.append("the shared library exports names no installed header declares:\n  " +
                            "\n  ".join(demangle(extra)))
        else:
            print("  the shared library exports %d names, all declared in the headers" % len(exports))
    for problem in problems:
        print("check_exports: " + problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
