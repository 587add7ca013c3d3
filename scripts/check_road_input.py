#!/usr/bin/env python3
"""Names every place where a road case reaches the program by a shortcut a person never has.

The road cases (tests/CrossPlatform/app/road) walk a teacher's stories in the real main window, so a
story reaches every step by input events at the place a person sees: menus shown and clicked, keys
pressed, drags pressed and pulled. Inside a story this check refuses an action's trigger() or
activate(), a stack's Undo()/Redo(), a call of a slot... or on... handler (in any case), a slot
invoked by its name, a signal emitted or called as a function (a widget's clicked(), an action's
triggered(), ...), a tree's StartItemDrag, a refresh that only the program's own timer makes
(RefreshNow() and its twin Refresh()) and an event sent or posted straight to a palette entry.
Set-up before the story (files written, a movie made) may use calls: a function or a block preceded
by a comment line "// road: set-up" is left out, and so is a line ending in that comment.

Besides the road folder's own sources it reads every header of the tests' tree that they include,
directly or through each other ("tests/..."), as the fixtures the cases call.

The argument is the folder of the road cases (the project's road folder by default, run from its
root); exits 1 when a place is named.
"""

import os
import re
import sys

MARKER = "road: set-up"
SIGNALS = "clicked|triggered|toggled|pressed|released|activated|hovered|textEdited|returnPressed|editingFinished"
FORBIDDEN = [
    ("an action's trigger()", re.compile(r"\btrigger\s*\(\s*\)")),
    ("an action's activate()", re.compile(r"(->|\.)\s*activate\s*\(")),
    ("a stack's Undo() or Redo()", re.compile(r"(->|\.)\s*(Undo|Redo)\s*\(\s*\)")),
    ("a handler called directly", re.compile(r"(->|\.|::)\s*(?i:slot|on)[A-Z_]\w*\s*\(")),
    ("a slot invoked by its name", re.compile(r"\binvokeMethod\s*\(")),
    ("a signal emitted", re.compile(r"\b(emit|Q_EMIT)\b")),
    ("a signal called as a function", re.compile(r"(->|\.)\s*(" + SIGNALS + r")\s*\(")),
    ("a drag started by StartItemDrag", re.compile(r"\bStartItemDrag\s*\(")),
    ("a refresh the program's timer makes", re.compile(r"(->|\.)\s*Refresh(Now)?\s*\(\s*\)")),
    ("an event sent to a palette entry",
     re.compile(r"\b(sendEvent|postEvent)\s*\([^;]*(Palette|palette|GetItem\s*\(\s*\))")),
]
INCLUDE = re.compile(r'^\s*#\s*include\s*"(tests/[^"]+\.h)"', re.M)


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


def fixtures_included(sources, root):
    """The headers of the tests' tree that the sources include, directly or through each other, and that
    lie outside the sources' own folder: (path, text) in the order they are first met."""
    seen = set()
    found = []
    pending = list(sources)
    while pending:
        text = pending.pop(0)
        for name in INCLUDE.findall(text):
            path = os.path.normpath(os.path.join(root, name))
            if path in seen or not os.path.isfile(path):
                continue
            seen.add(path)
            with open(path, encoding="utf-8", errors="replace") as header:
                included = header.read()
            found.append((path, included))
            pending.append(included)
    return found


def project_root(folder):
    """The folder that holds the tests' tree the road folder belongs to, or None for a folder of its own."""
    here = os.path.abspath(folder)
    while True:
        parent = os.path.dirname(here)
        if os.path.basename(here) == "tests":
            return parent
        if parent == here:
            return None
        here = parent


def main(argv):
    folder = argv[1] if len(argv) > 1 else os.path.join("tests", "CrossPlatform", "app", "road")
    own = []
    for top, subfolders, files in os.walk(folder):
        subfolders.sort()
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(top, name)
            with open(path, encoding="utf-8", errors="replace") as source:
                own.append((path, source.read()))
    read = list(own)
    root = project_root(folder)
    if root:
        inside = os.path.abspath(folder) + os.sep
        read += [(path, text) for path, text in fixtures_included([text for _, text in own], root)
                 if not os.path.abspath(path).startswith(inside)]
    named = []
    for path, text in read:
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
