#!/usr/bin/env python3
"""Checks that every C++ file of the source tree is in a list of
cmake/Sources.cmake, and that every listed file exists.

    check_sources.py --root SOURCE_DIR --listed LISTED_FILE
    check_sources.py --self-test

LISTED_FILE holds the union of the lists, one path (relative to the root) a
line, as the configure step wrote it. The tree is walked as it is now, so a
file added after the last configure is seen too. Build trees (any folder with
a CMakeCache.txt), hidden folders and node_modules are not the project's own
sources and are skipped.
"""
import argparse
import os
import sys
import tempfile

EXTENSIONS = {".c", ".cc", ".cpp", ".cxx", ".h", ".hh", ".hpp", ".hxx", ".inl"}


def tree_sources(root):
    found = set()
    for here, dirs, files in os.walk(root):
        if here != root and "CMakeCache.txt" in files:
            dirs[:] = []
            continue
        dirs[:] = [d for d in dirs if not d.startswith(".") and d != "node_modules"]
        for name in files:
            if os.path.splitext(name)[1] in EXTENSIONS:
                found.add(os.path.relpath(os.path.join(here, name), root).replace(os.sep, "/"))
    return found


def check(root, listed):
    """The problems found, one message each (none: all is well)."""
    problems = []
    in_tree = tree_sources(root)
    for path in sorted(in_tree - listed):
        problems.append(f"{path}: in no source list (add it to its library's or program's list in cmake/Sources.cmake)")
    for path in sorted(listed):
        if not os.path.isfile(os.path.join(root, path)):
            problems.append(f"{path}: listed in cmake/Sources.cmake but not in the tree")
    return problems


def self_test():
    """A planted unlisted file and a listed missing one are both reported;
    build trees and node_modules are not."""
    with tempfile.TemporaryDirectory() as root:
        def touch(path):
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            open(full, "w").close()

        for path in ["engine/a.cpp", "engine/a.h", "tools/stray.cpp", "build/x/CMakeCache.txt",
                     "build/x/gen.cpp", "tests/web/node_modules/m/m.h", ".git/x.cpp", "README.md"]:
            touch(path)
        got = check(root, {"engine/a.cpp", "engine/a.h", "engine/gone.cpp"})
        want = ["tools/stray.cpp: in no source list", "engine/gone.cpp: listed in cmake/Sources.cmake but not"]
        ok = len(got) == len(want) and all(g.startswith(w) for g, w in zip(got, want))
        if not ok:
            print("self-test failed, got:", *got, sep="\n  ")
            return 1
        if check(root, {"engine/a.cpp", "engine/a.h", "tools/stray.cpp"}):
            print("self-test failed: a complete list was refused")
            return 1
    print("self-test passed")
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root")
    parser.add_argument("--listed")
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    if not args.root or not args.listed:
        parser.error("--root and --listed are needed")
    with open(args.listed, encoding="utf-8") as f:
        listed = {line.strip() for line in f if line.strip()}
    problems = check(os.path.abspath(args.root), listed)
    for p in problems:
        print(p)
    if problems:
        return 1
    print(f"{len(listed)} listed files, every C++ file of the tree among them")
    return 0


if __name__ == "__main__":
    sys.exit(main())
