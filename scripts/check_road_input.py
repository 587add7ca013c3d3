#!/usr/bin/env python3
"""Names every place where a road case reaches the program by a shortcut a person never has.

The road cases (tests/CrossPlatform/app/road) walk a teacher's stories in the real main window, so a
story reaches every step by input events at the place a person sees: menus shown and clicked, keys
pressed, drags pressed and pulled. Inside a story this check refuses an action's trigger() or
activate(), a stack's Undo()/Redo(), a call of a Slot... or On... handler, a tree's StartItemDrag, a
table's RefreshNow() and an event sent or posted straight to a palette entry. Set-up before the story
(files written, a movie made) may use calls: a function or a block preceded by a comment line
"// road: set-up" is left out, and so is a line ending in that comment.

The argument is the folder of the road cases (the project's road folder by default, run from its
root); exits 1 when a place is named.
"""
import os
import re
import sys

MARKER = "road: set-up"
FORBIDDEN = [
    ("an action's trigger()", re.compile(r"\btrigger\s*\(\s*\)")),
    ("an action's activate()", re.compile(r"(->|\.)\s*activate\s*\(")),
    ("a stack's Undo() or Redo()", re.compile(r"(->|\.)\s*(Undo|Redo)\s*\(\s*\)")),
    ("a handler called directly", re.compile(r"(->|\.|::)\s*(Slot|On)[A-Z]\w*\s*\(")),
    ("a drag started by StartItemDrag", re.compile(r"\bStartItemDrag\s*\(")),
    ("a table refreshed by RefreshNow()", re.compile(r"\bRefreshNow\s*\(")),
    ("an event sent to a palette entry",
     re.compile(r"\b(sendEvent|postEvent)\s*\([^;]*(Palette|palette|GetItem\s*\(\s*\))")),
]


def blank_strings(line):
    """The line with the insides of its string and character literals blanked, its // comment cut."""
    out = []
    quote = None
    i = 0
    while i < len(line):
        c = line[i]
        if quote:
            if c == "\\":
                out.append("  ")
                i += 2
                continue
            if c == quote:
                quote = None
                out.append(c)
            else:
                out.append(" ")
        elif c in "\"'":
            quote = c
            out.append(c)
        elif line.startswith("//", i):
            break
        else:
            out.append(c)
        i += 1
    return "".join(out)


def places(text):
    """(line number, what) of each forbidden call outside set-up in one source."""
    found = []
    exempt_depth = None  # the brace depth a set-up block opened at
    pending = False  # a marker line seen, its block not opened yet
    depth = 0
    in_block_comment = False
    for number, raw in enumerate(text.splitlines(), 1):
        line = raw
        if in_block_comment:
            end = line.find("*/")
            if end < 0:
                continue
            line = line[end + 2:]
            in_block_comment = False
        while "/*" in line:
            start = line.find("/*")
            end = line.find("*/", start + 2)
            if end < 0:
                line = line[:start]
                in_block_comment = True
                break
            line = line[:start] + line[end + 2:]
        stripped = line.strip()
        if stripped.startswith("//"):
            if MARKER in stripped:
                pending = True
            continue
        code = blank_strings(line)
        line_exempt = MARKER in raw and "//" in raw
        if exempt_depth is None and not line_exempt:
            for what, pattern in FORBIDDEN:
                if pattern.search(code):
                    found.append((number, what))
        for c in code:
            if c == "{":
                if pending and exempt_depth is None:
                    exempt_depth = depth
                    pending = False
                depth += 1
            elif c == "}":
                depth -= 1
                if exempt_depth is not None and depth == exempt_depth:
                    exempt_depth = None
        if pending and code.strip().endswith(";") and exempt_depth is None and "{" not in code:
            # A marked declaration without a body marks nothing more.
            pending = False
    return found


def main(argv):
    folder = argv[1] if len(argv) > 1 else os.path.join("tests", "CrossPlatform", "app", "road")
    named = []
    for top, subfolders, files in os.walk(folder):
        subfolders.sort()
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(top, name)
            with open(path, encoding="utf-8", errors="replace") as source:
                text = source.read()
            for number, what in places(text):
                named.append(f"{os.path.relpath(path, folder)}:{number}: {what} in a story")
    for line in named:
        print(line)
    if named:
        print(f"{len(named)} places reach the program by a shortcut; reach them by input events, or mark "
              f"set-up before the story with a comment line \"// {MARKER}\"")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
