#!/usr/bin/env python3
"""Names every place where a road case reaches the program by a shortcut a person never has.

The road cases (tests/CrossPlatform/app/road) walk a teacher's stories in the real main window, so a
story reaches every step by input events at the place a person sees: menus shown and clicked, keys
pressed, drags pressed and pulled, dialogs closed by their buttons. Inside a story this check refuses:
an action's trigger() or activate(); a stack's Undo()/Redo() or undo()/redo(); a widget's state set as
its input would set it (click(), animateClick(), toggle(), setChecked(), setCurrentIndex() and the
other setCurrent...(), setValue() and setText() but on settings, select() and selectRow(), an event
handler such as mousePressEvent() called); a member called through a pointer to it (->*, .*,
std::invoke); a command called as its menu entry's handler calls it (...WithUndo()); a call of a
slot... or on... handler (in any case); a slot invoked by its name or through the meta-object system
(invokeMethod, SLOT(), QMetaMethod::invoke, QMetaObject::activate); a handler handed to
QTimer::singleShot or connect, where the program's own code would run without a person's input; a
signal emitted or called as a function (a widget's clicked(), doubleClicked(), currentIndexChanged(),
an action's triggered(), ...); a dialog closed by its accept(), reject() or done(); a tree's
StartItemDrag; a refresh or update that the program makes on its own (Refresh...(...),
UpdateToolBar()); and an event sent or posted straight to a palette
entry. Calls are read across line breaks: a call split over two lines is named as one on one line.
The check names what a step may not call rather than what it may: a story reads the program through
calls as well (a run's ids into a list, a stand-in's state), which a list of allowed steps could not
tell from a step without the types a compiler knows.

Set-up before the story (files written, a movie made) may use calls: a function or a block preceded
by a comment line "// road: set-up" is left out, and so is a statement ending in that comment. A
stand-in for what lies outside the program (simulated hardware, the block page, the modal seam) is no
step of a story: a source whose first comment lines say "// road: stand-in" is left out whole.

Besides the road folder's own sources it reads every header of the tests' tree that they include,
directly or through each other ("tests/..."), as the fixtures the cases call, and the sources beside
such a header that define its helpers (Name.cpp and NameConcern.cpp), with what those include in turn.

The argument is the folder of the road cases (the project's road folder by default, run from its
root); each place is printed as "file:line: what [rule]: the code", and the check exits 1 when a place
is named.
"""

import os
import re
import sys

MARKER = "road: set-up"
STAND_IN = "road: stand-in"
SIGNALS = (
    "clicked|doubleClicked|triggered|toggled|pressed|released|activated|hovered|textEdited|textChanged"
    "|returnPressed|editingFinished|currentIndexChanged|currentTextChanged|currentChanged|currentRowChanged"
    "|currentItemChanged|itemClicked|itemDoubleClicked|itemActivated|itemChanged|itemSelectionChanged"
    "|selectionChanged|valueChanged|sliderMoved|sliderPressed|sliderReleased|stateChanged|idClicked"
    "|buttonClicked|tabBarClicked|tabCloseRequested|sectionClicked|cellClicked|cellDoubleClicked"
    "|cellChanged|customContextMenuRequested|linkActivated|anchorClicked|dateChanged|timeChanged"
    "|dateTimeChanged|highlighted|accepted|rejected|finished|timeout|dataChanged|aboutToShow|aboutToHide"
)
# (rule, what a person would read, pattern); the patterns read the whole source, line breaks included.
FORBIDDEN = [
    ("trigger", "an action's trigger()", re.compile(r"\btrigger\s*\(\s*\)")),
    ("activate", "an action's activate()", re.compile(r"(->|\.)\s*activate\s*\(")),
    ("undo", "a stack's undo or redo", re.compile(r"(->|\.)\s*(Undo|Redo|undo|redo)\s*\(\s*\)")),
    ("click", "a button clicked by code", re.compile(r"(->|\.)\s*(click|animateClick|toggle)\s*\(")),
    ("tick", "a box ticked by code", re.compile(r"(->|\.)\s*setChecked\s*\(")),
    ("choose", "an entry chosen by code",
     re.compile(r"(->|\.)\s*setCurrent(Index|Text|Row|Item|Cell|Widget)\s*\(")),
    # A setting written before the program starts is the environment it starts in.
    ("type", "a value typed by code",
     re.compile(r"(?<![Ss]ettings\(\))(?<![Ss]ettings)(->|\.)\s*"
                r"(setValue|setText|setPlainText|setSliderPosition)\s*\(")),
    ("select", "a selection made by code",
     re.compile(r"(->|\.)\s*(select|selectRow|selectColumn|setSelected|setSelection)\s*\(")),
    ("event-handler", "an event handler called directly",
     re.compile(r"(->|\.)\s*(mouse(Press|Release|Move|DoubleClick)|key(Press|Release)|wheel|contextMenu"
                r"|drag(Enter|Move|Leave)|drop|focus(In|Out)|enter|leave)Event\s*\(")),
    ("member-pointer", "a member called through a pointer to it",
     re.compile(r"(->|\.)\*\s*\w+|\bstd\s*::\s*invoke\s*\(")),
    ("command", "a command called as its menu entry's handler would", re.compile(r"\b\w+WithUndo\s*\(")),
    ("handler", "a handler called directly", re.compile(r"(->|\.|::)\s*(?i:slot|on)[A-Z_]\w*\s*\(")),
    ("by-name", "a slot invoked by its name", re.compile(r"\b(invokeMethod|SLOT)\s*\(")),
    ("meta-call", "a method invoked through the meta-object system",
     re.compile(r"(->|\.|::)\s*invoke\s*\(|\bQMetaObject\s*::\s*activate\s*\(")),
    ("emit", "a signal emitted", re.compile(r"\b(emit|Q_EMIT)\b")),
    ("signal-call", "a signal called as a function", re.compile(r"(->|\.)\s*(" + SIGNALS + r")\s*\(")),
    ("dialog-close", "a dialog closed by its slot",
     re.compile(r"\b\w*(?i:dialog|box|prompt)\s*(->|\.)\s*(accept|reject|done)\s*\(")),
    ("drag", "a drag started by StartItemDrag", re.compile(r"\bStartItemDrag\s*\(")),
    ("refresh", "a refresh, update or redraw the program makes on its own",
     re.compile(r"(->|\.)\s*(Refresh\w*|UpdateToolBar|ResetDrawing)\s*\(")),
    ("push", "an undo step pushed by the test", re.compile(r"(->|\.)\s*Push\s*\(\s*new\b")),
    ("look", "a display's look changed by code",
     re.compile(r"\bSetShowLegend\s*\(|\bm(ApplyMasterOpacity|AntialiasedDrawing)\s*=(?!=)"
                r"|\bGetBasicProperties\s*\(\s*\)\s*\.\s*m\w+\s*=(?!=)")),
    ("scene-event", "a pointer event made for the scene or an item, not the view",
     re.compile(r"\bSceneMouse\b|\bQGraphicsScene(Mouse|Hover|ContextMenu|Wheel|DragDrop)Event\s+\w+\s*[({]"
                r"|\b\w*(?i:scene)\s*(->|\.)\s*sendEvent\s*\(")),
    ("palette-event", "an event sent to a palette entry",
     re.compile(r"\b(sendEvent|postEvent)\s*\([^;]*(Palette|palette|GetItem\s*\(\s*\))")),
]
HANDED = ("handed", "a handler handed to QTimer::singleShot or connect")
HANDING = re.compile(r"\b(singleShot|connect)\s*\(")
MEMBER_POINTER = re.compile(r"^\s*&\s*[\w:<>]*::\s*\w+\s*$")
# How a case reaches the step instead, by rule.
INSTEAD = {
    "trigger": "click its menu entry or tool-bar button",
    "activate": "click its menu entry or tool-bar button",
    "undo": "press Ctrl+Z or click Edit > Undo",
    "click": "press the mouse on the button at its place (QTest::mouseClick)",
    "tick": "click the box or the menu entry at its place",
    "choose": "open the list, box or tab bar and click the entry at its place",
    "type": "click into the field and type (QTest::keyClicks)",
    "select": "click or drag over the rows at their place",
    "event-handler": "press, click or type at the widget's place (QTest)",
    "member-pointer": "press, click or type where the program takes that input",
    "command": "click the menu entry, button or key that gives the command",
    "handler": "press, click or type where the program takes that input",
    "by-name": "press, click or type where the program takes that input",
    "meta-call": "press, click or type where the program takes that input",
    "handed": "hand it a lambda of the test's own steps; the program's code runs from the person's input",
    "emit": "make the input that makes the program emit it",
    "signal-call": "press, click or type on the widget at its place",
    "dialog-close": "click the dialog's button at its place",
    "drag": "press and pull at the item's place",
    "refresh": "wait, bounded, for what the program shows on its own (QTest::qWaitFor)",
    "push": "make the change by input; the program pushes its own step",
    "look": "read the display as the program draws it (clear of the legend as placed, colours with a"
            " tolerance); change its look only as a person does",
    "scene-event": "press, move and release on the view's viewport where the view maps the scene point",
    "palette-event": "click or pull at the entry's place in the palette's widget",
}
INCLUDE = re.compile(r'^\s*#\s*include\s*"(tests/[^"]+\.h)"', re.M)


def blank_code(text):
    """The source with its comments and the insides of its string and character literals blanked, line
    breaks and all other characters kept where they are."""
    out = []
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            out.append(" " * (end - i))
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c == '"' and i > 0 and text[i - 1] == "R" and re.match(r'"([^ ()\\\n]{0,16})\(', text[i:]):
            delimiter = re.match(r'"([^ ()\\\n]{0,16})\(', text[i:]).group(1)
            close = ")" + delimiter + '"'
            end = text.find(close, i)
            end = n if end < 0 else end + len(close)
            out.append('"' + re.sub(r"[^\n]", " ", text[i + 1:end - 1]) + '"')
            i = end
        elif c == "'" and i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum() \
                and not text[i - 1].isalpha():
            # A digit separator.
            out.append(c)
            i += 1
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j, n - 1)
            out.append(c + " " * (j - i - 1) + text[j])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def exempt_set_up(raw, code):
    """The blanked code with the set-up the markers name blanked too: a block after a marker line, a
    statement ending in a marker comment."""
    kept = []
    exempt_depth = None  # the brace depth a set-up block opened at
    pending = False  # a marker line seen, its block not opened yet
    depth = 0
    for raw_line, line in zip(raw.split("\n"), code.split("\n")):
        stripped = raw_line.strip()
        if stripped.startswith("//"):
            if MARKER in stripped:
                pending = True
            kept.append(line)
            continue
        out = []
        for c in line:
            inside = exempt_depth is not None
            if c == "{":
                if pending and exempt_depth is None:
                    exempt_depth = depth
                    pending = False
                depth += 1
            elif c == "}":
                depth -= 1
                if exempt_depth is not None and depth == exempt_depth:
                    exempt_depth = None
            out.append(" " if inside else c)
        if pending and line.strip().endswith(";") and exempt_depth is None and "{" not in line:
            # A marked declaration without a body marks nothing more.
            pending = False
        if MARKER in raw_line and "//" in raw_line:
            # The statement that ends here, from the end of the one before.
            out = [" "] * len(line)
            back = len(kept) - 1
            while back >= 0 and kept[back].strip() and not kept[back].lstrip().startswith("#") \
                    and not re.search(r"([;{}]|[^:]:)\s*$", kept[back]):
                kept[back] = " " * len(kept[back])
                back -= 1
        kept.append("".join(out))
    return "\n".join(kept)


def arguments(code, open_at):
    """The top-level arguments of the call whose parenthesis opens at the offset: (offset, text) each."""
    found = []
    depth = 0
    start = open_at + 1
    for i in range(open_at, len(code)):
        c = code[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                found.append((start, code[start:i]))
                return found
        elif c == "," and depth == 1:
            found.append((start, code[start:i]))
            start = i + 1
    return found


def handed_handlers(code):
    """Offsets of member pointers handed as handlers: any argument of singleShot after its interval, any
    argument of connect after its signal."""
    found = []
    for call in HANDING.finditer(code):
        args = arguments(code, call.end() - 1)
        first = 1 if call.group(1) == "singleShot" else 2
        for offset, text in args[first:]:
            if MEMBER_POINTER.match(text):
                found.append(offset + len(text) - len(text.lstrip()))
    return found


def places(text):
    """(line number, rule, what, the code) of each forbidden call outside set-up in one source."""
    head = [line.strip() for line in text.split("\n")[:6]]
    if any(line.startswith("//") and STAND_IN in line for line in head):
        return []
    code = exempt_set_up(text, blank_code(text))
    lines = text.split("\n")
    starts = [0]
    for line in code.split("\n"):
        starts.append(starts[-1] + len(line) + 1)

    def line_of(offset):
        low, high = 0, len(starts) - 1
        while low < high - 1:
            middle = (low + high) // 2
            if starts[middle] <= offset:
                low = middle
            else:
                high = middle
        return low + 1

    def statement(start, end):
        """The lines of the statement that holds the code from start to end, joined."""
        begin = max(code.rfind(c, 0, start) for c in ";{}")
        first = line_of(begin + 1) if begin >= 0 else 1
        if begin >= 0 and not code[begin + 1:starts[first]].strip():
            first += 1
        # At most the two lines before the one the code starts on; no preprocessor line.
        first = max(first, line_of(start) - 2)
        while first < line_of(start) and (not code[starts[first - 1]:starts[first]].strip()
                                          or code[starts[first - 1]:starts[first]].lstrip().startswith("#")):
            first += 1
        return " ".join(part.strip() for part in lines[first - 1:line_of(end - 1)] if part.strip())

    found = []
    for rule, what, pattern in FORBIDDEN:
        for match in pattern.finditer(code):
            # The line of the call's name, where a call split over lines names it.
            name = match.start() + len(match.group(0)) - len(match.group(0).lstrip(" \t\n->.:"))
            found.append((line_of(name), rule, what, statement(match.start(), match.end())))
    for offset in handed_handlers(code):
        found.append((line_of(offset), HANDED[0], HANDED[1], statement(offset, offset + 1)))
    found.sort()
    return found


def fixtures_included(sources, root):
    """The headers of the tests' tree that the sources include, directly or through each other, and the
    sources beside each that define its helpers (Name.cpp, NameConcern.cpp): (path, text) in the order
    they are first met."""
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
            folder, header = os.path.split(path)
            stem = header[:-2]
            beside = sorted(
                other for other in os.listdir(folder)
                if other.endswith(".cpp") and (other == stem + ".cpp"
                                               or re.fullmatch(re.escape(stem) + r"[A-Z]\w*\.cpp", other)))
            for each in [path] + [os.path.join(folder, other) for other in beside]:
                if each != path and each in seen:
                    continue
                seen.add(each)
                with open(each, encoding="utf-8", errors="replace") as source:
                    read = source.read()
                found.append((each, read))
                pending.append(read)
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
        shown_path = os.path.relpath(path, root if root else folder)
        for number, rule, what, code in places(text):
            named.append(f"{shown_path}:{number}: {what} in a story [{rule}]: {code}"
                         f"\n    instead: {INSTEAD[rule]}")
    for line in named:
        print(line)
    if named:
        print(f"{len(named)} places reach the program by a shortcut; reach them by input events, or mark "
              f"set-up before the story with a comment line \"// {MARKER}\" (a block) or a comment "
              f"ending the statement")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
