#!/usr/bin/env python3
"""Runs clang-tidy (with the tree's .clang-tidy) over the files of a build's
compile_commands.json that lie under the folders named, a few at once, and
fails when it warns about any of them or about the project headers they
include.

    run_tidy.py --clang-tidy PROGRAM --build BUILD_DIR --root SOURCE_DIR [--jobs N] FOLDER...

A folder is relative to the source root (`engine`, `host/script`). The jobs
default to the processors this process may run on. Each warning is printed
once, however many files include the header it is in.
"""
import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import time

WARNING = re.compile(r"^(/[^:]+):(\d+):(\d+): (warning|error): (.*)$")


def files_to_check(build, root, folders):
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    prefixes = [os.path.join(root, folder.strip("/")) + "/" for folder in folders]
    files = set()
    for e in entries:
        path = os.path.normpath(os.path.join(e["directory"], e["file"]))
        if any(path.startswith(p) for p in prefixes):
            files.add(path)
    return sorted(files)


def tidy(program, build, path):
    # The compile commands are gcc's: clang does not know two of its warnings.
    run = subprocess.run([program, "-p", build, "--quiet", "--extra-arg=-Wno-unknown-warning-option", path],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return run.returncode, run.stdout


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--clang-tidy", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--root", required=True)
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    parser.add_argument("folders", nargs="+")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    files = files_to_check(args.build, root, args.folders)
    if not files:
        print("no compiled file lies under", *args.folders)
        return 1
    start = time.monotonic()
    seen = set()
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for path, (rc, out) in zip(files, pool.map(lambda p: tidy(args.clang_tidy, args.build, p), files)):
            report = []
            keep = False
            for line in out.splitlines():
                m = WARNING.match(line)
                if m:
                    key = (m.group(1), m.group(2), m.group(3), m.group(5))
                    keep = key not in seen
                    seen.add(key)
                if keep and not re.match(r"^\d+ warnings? (and \d+ errors? )?generated\.$", line) \
                        and not line.startswith("Suppressed ") and not line.startswith("Use -header-filter"):
                    report.append(line)
            if report:
                print("\n".join(report))
            if rc != 0:
                failed.append(os.path.relpath(path, root))
    took = time.monotonic() - start
    print(f"clang-tidy: {len(files)} files under {' '.join(args.folders)}, {len(seen)} warnings, "
          f"{took:.0f} s with {args.jobs} jobs")
    if failed:
        print("refused:", *failed, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
