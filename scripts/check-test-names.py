#!/usr/bin/env python3
"""Fails, naming the files, when two test files of one program declare the same name.

The test build compiles a program's files a few to a unit (tests/CMakeLists.txt), so what a
file declares outside its functions and classes - in its anonymous namespace or not - is seen
by the files after it. The same name declared twice would be redefined (the compiler stops) or,
worse, overloaded: a call in one file could quietly pick the other file's helper. This check
stops the build before either, whatever the files' grouping into units.

It reads the files as clang-format leaves them: declarations at namespace scope start in the
first column. Usage: check-test-names.py STAMP FILE...
"""
import re
import sys
from collections import defaultdict
from pathlib import Path

# Overloaded on purpose, each for its own file's types, and found through them.
OVERLOADED = {"PrintTo", "operator<<", "operator==", "operator!=", "operator<"}

SKIP = re.compile(
    r"(#include|#pragma|#if|#endif|#else|#undef|namespace\b|}|//|/\*|\*|template\s*<|"
    r"public:|protected:|private:|using\s+(namespace\s|::|\w+::)|extern\s|"
    r"(TYPED_)?TEST(_F|_P)?\(|INSTANTIATE_TEST_SUITE_P\(|(TYPED_TEST_SUITE|REGISTER_\w+)\()")
MACRO = re.compile(r"#define\s+(\w+)")
MATCHER = re.compile(r"(?:MATCHER|ACTION)(?:_P\d*)?\(\s*(\w+)")
TYPE = re.compile(r"(?:struct|class|union|enum(?:\s+class)?)\s+(\w+)")
ALIAS = re.compile(r"using\s+(\w+)\s*=")
OPERATOR = re.compile(r".*\b(operator\s*[^\s(]+)\s*\(")
FUNCTION = re.compile(r"[^=({]*?(~?\w+)\s*\(")
VARIABLE = re.compile(r"[^=({\[;]*?(\w+)\s*(?:\[[^\]]*\])?\s*(?:=|\{|;)")


def declared_name(line):
    """The name a first-column line declares, or None."""
    if not line or line[0].isspace() or SKIP.match(line):
        return None
    if ALIAS.match(line):
        return None  # the same alias may be declared again; another one the compiler refuses
    for pattern in (MACRO, MATCHER, TYPE, OPERATOR):
        found = pattern.match(line)
        if found:
            return re.sub(r"\s+", "", found.group(1))
    for pattern in (FUNCTION, VARIABLE):
        found = pattern.match(line)
        if found:
            return found.group(1)
    return None


OPEN = re.compile(r"namespace\s*([\w:]*)\s*\{")
CLOSE = re.compile(r"}\s*//\s*namespace\s*([\w:]*)")


def names_of(path):
    """The names a file declares, each with the named namespaces around it (a unit's anonymous
    namespaces in one namespace are one namespace)."""
    names = set()
    around = []
    for line in Path(path).read_text(encoding="utf-8").splitlines():
        if OPEN.match(line):
            around.append(OPEN.match(line).group(1))
        elif CLOSE.match(line) and around:
            around.pop()
        name = declared_name(line)
        if name and name not in OVERLOADED:
            scope = [] if line.startswith("#define") else [n for n in around if n]
            names.add("::".join(scope + [name]))
    return names


def main():
    stamp, files = sys.argv[1], sys.argv[2:]
    owners = defaultdict(list)
    for path in files:
        for name in names_of(path):
            owners[name].append(path)
    clashes = {name: paths for name, paths in owners.items() if len(paths) > 1}
    for name, paths in sorted(clashes.items()):
        print(f"error: '{name}' is declared by {len(paths)} test files of one program, which "
              f"are compiled together; give each its own name or share one in tests/support: "
              + ", ".join(paths), file=sys.stderr)
    if clashes:
        return 1
    Path(stamp).write_text("")
    return 0


if __name__ == "__main__":
    sys.exit(main())
