#!/usr/bin/env python3
"""Names every source of the project (.cpp or .h) over 1,000 lines; exits 1 if there is one.

A source that long holds more than one concern: split it along its seams (several files of one class,
named after the class and the concern; test suites by concern). The sources looked at are those git
tracks or would track (untracked, not ignored), so build folders and ignored files are left out; below
a root that is no git checkout's top every source is looked at but those in build folders. The argument
is the project's root (the working folder by default).
"""
import os
import subprocess
import sys

MAX_LINES = 1000
SKIPPED_FOLDERS = {".git", "build"}


def git_sources(root):
    """The tracked and untracked-not-ignored sources, or None when the root is no git checkout's top."""
    try:
        top = subprocess.run(["git", "-C", root, "rev-parse", "--show-toplevel"], check=True,
                             capture_output=True, text=True).stdout.strip()
        if os.path.realpath(top) != os.path.realpath(root):
            return None
        listed = subprocess.run(
            ["git", "-C", root, "ls-files", "-z", "--cached", "--others", "--exclude-standard", "--",
             "*.cpp", "*.h"],
            check=True, capture_output=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return None
    return sorted({name for name in listed.decode("utf-8", "replace").split("\0") if name})


def walked_sources(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(s for s in subfolders if s not in SKIPPED_FOLDERS)
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def line_count(path):
    with open(path, "rb") as handle:
        data = handle.read()
    return data.count(b"\n") + (1 if data and not data.endswith(b"\n") else 0)


def main(argv):
    root = argv[1] if len(argv) > 1 else "."
    sources = git_sources(root)
    if sources is None:
        sources = list(walked_sources(root))
    found = 0
    for source in sources:
        path = os.path.join(root, source)
        # A tracked file deleted in the working tree is not a source any more.
        if not os.path.isfile(path):
            continue
        lines = line_count(path)
        if lines > MAX_LINES:
            print(f"{source}: {lines} lines, over {MAX_LINES}: split it along its seams")
            found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
