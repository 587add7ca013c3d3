#!/usr/bin/env python3
"""Lists the public set-up calls that tests make and the program itself never makes.

A set-up call is a public member function declared in a program header whose name begins with Set or
Attach, or names an identifier, a scope, a page id or a group (SetGraphIdentifier, AttachToPlotArea,
AssignSelectionGroup...). It is listed when a test calls it (".Name(", "->Name(" or "Class::Name(")
and no program source calls it or hands it on: a call, "&Class::Name", a Q_PROPERTY's WRITE, or the
name in a string (a slot or invokable reached by name) all count. A test that makes such a set-up by
hand may hide that the program never makes it.

The match is by name, not by type: a name that several classes declare (an interface and the classes
that carry it out, or unrelated ones) counts as called when the program calls it on any of them; each
line names the declaring classes.

Usage: list_test_only_calls.py [ROOT]   (the project by default). Prints one line per name:
    Name  Class/OtherClass  header:line  tests: N in first/test/file +more files  caller|none|open: reason
and a last line counting the names with no decision, and exits 0; the list is a worklist, not a check.
The decisions are read from every *.txt in ROOT/scripts/test_only_calls/, one a line:
    Name<TAB>caller|none|open<TAB>reason          ("#" starts a comment line)
"""
import os
import re
import sys

PROGRAM_FOLDERS_SKIPPED = {".git", "build", "tests", "bench", "fuzz", "docs", "scripts", "cmake", "resources"}
SKIPPED_FOLDERS = {".git", "build", "fixtures"}
SOURCE_SUFFIXES = (".cpp", ".h")

SETUP_NAME = re.compile(
    r"^(?:Set[A-Z0-9_]\w*|Attach\w*|(?:Assign|Bind|Join|Adopt|Register|Use)\w*(?:Identifier|Scope|Id|Group)s?)$")

COMMENT_OR_LITERAL = re.compile(
    r"//[^\n]*|/\*.*?\*/|\"(?:\\.|[^\"\\\n])*\"|'(?:\\.|[^'\\\n])*'", re.DOTALL)
LITERAL = re.compile(r"\"((?:\\.|[^\"\\\n])*)\"")


def blank(text):
    """The text with comments and literals blanked out, lines kept."""
    return COMMENT_OR_LITERAL.sub(lambda match: re.sub(r"[^\n]", " ", match.group(0)), text)


def sources(root, skipped):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(name for name in subfolders if name not in skipped)
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(folder, name)


def read(path):
    with open(path, encoding="utf-8", errors="replace") as source:
        return source.read()


CLASS_HEAD = re.compile(r"\b(class|struct)\s+(?:(\w+)\s+)?(\w+)\s*(?:final\s*)?(?::[^;{]*)?\{")
ACCESS = re.compile(r"^\s*(public|protected|private)\s*(?:Q_SLOTS|slots)?\s*:", re.MULTILINE)


def class_name(head):
    """The class a head names: "class X final" and "class EXPORT X" both name X."""
    return head.group(2) if head.group(3) == "final" else head.group(3)


MEMBER = re.compile(r"(?:^|[\s*&>])(\w+)\s*\(")


def public_declarations(path, code):
    """(class, name, line) of the public member functions declared in a header."""
    found = []
    # A stack of [class name, brace depth of its body, access]; the text is walked by character.
    stack = []
    depth = 0
    line = 1
    position = 0
    statement_start = 0
    length = len(code)
    while position < length:
        char = code[position]
        if char == "\n":
            line += 1
        if char == "{":
            head = CLASS_HEAD.search(code, statement_start, position + 1)
            depth += 1
            if head and head.end() == position + 1:
                stack.append([class_name(head), depth, "public" if head.group(1) == "struct" else "private"])
            statement_start = position + 1
        elif char == "}":
            if stack and stack[-1][1] == depth:
                stack.pop()
            depth -= 1
            statement_start = position + 1
        elif char == ";" or (char == ":" and stack and stack[-1][1] == depth):
            segment = code[statement_start:position + 1]
            if stack and stack[-1][1] == depth:
                access = ACCESS.search(segment)
                if access and char == ":":
                    stack[-1][2] = access.group(1)
                elif char == ";" or not access:
                    note(found, stack[-1], segment, line, statement_start, code)
            if char == ";" or ACCESS.search(segment):
                statement_start = position + 1
        position += 1
        # An inline body in the class: its declaration is what stands before the brace.
        if position < length and code[position] == "{" and stack and stack[-1][1] == depth:
            note(found, stack[-1], code[statement_start:position], line, statement_start, code)
    return found


def note(found, scope, segment, line, start, code):
    if scope[2] != "public" or "(" not in segment:
        return
    head = segment.split("(", 1)[0] + "("
    match = MEMBER.search(head)
    if not match or head.strip().startswith(("return", "using", "friend", "Q_PROPERTY", "typedef")):
        return
    name = match.group(1)
    if SETUP_NAME.match(name) and name != scope[0]:
        found.append((scope[0], name, code.count("\n", 0, start + segment.find(name)) + 1))


DECLARED_AS = re.compile(r"\b([A-Z]\w*)\s*(?:<[^;(){}<>]*(?:<[^;(){}<>]*>[^;(){}<>]*)*>)?\s*(?:const\s*)?[*&]*\s*"
                         r"(?:const\s+)?\b(\w+)\s*[=;,)({:\[]")
# A guarded or owning pointer stands for the class it points to.
HELD_AS = re.compile(r"\b(?:QPointer|QSharedPointer|QScopedPointer|QWeakPointer"
                     r"|(?:std\s*::\s*)?(?:unique_ptr|shared_ptr|weak_ptr))"
                     r"\s*<\s*(?:const\s+)?(?:\w+\s*::\s*)*(\w+)\s*[*]?\s*>\s*(?:const\s*)?[*&]*\s*(\w+)\s*[=;,)({:\[]")
MADE_AS = re.compile(r"\b(\w+)\s*[=(]\s*(?:new\s+(\w+)|\w+_cast\s*<\s*(?:const\s+)?(\w+))")


def declared_types(*texts):
    """{variable: class names} of the declarations in the texts: "T* x", "T& x", "T x", "QPointer<T> x"
    (and the other guarded or owning pointers), "x = new T", "x = ..._cast<T*>"."""
    found = {}
    for text in texts:
        for match in DECLARED_AS.finditer(text):
            if match.group(1) != "const":
                found.setdefault(match.group(2), set()).add(match.group(1))
        for match in HELD_AS.finditer(text):
            found.setdefault(match.group(2), set()).add(match.group(1))
        for match in MADE_AS.finditer(text):
            found.setdefault(match.group(1), set()).add(match.group(2) or match.group(3))
    return found


def uses_in(path, root, text, file_classes, names):
    """(name, types) of what the file calls or takes; types is empty where the receiver's class is not
    known, which counts for every class of that name."""
    code = blank(text)
    header = os.path.splitext(path)[0] + ".h"
    header_code = blank(read(header)) if path.endswith(".cpp") and os.path.exists(header) else ""
    uses = []
    known = declared_types(code, header_code)
    for literal in LITERAL.findall(text):
        uses.extend((word, ()) for word in re.findall(r"\b([A-Z]\w*)\b", literal))
    for match in re.finditer(r"\bWRITE\s+(\w+)", code):
        uses.append((match.group(1), tuple(file_classes)))
    for match in re.finditer(r"(?:\.|->)\s*(\w+)\s*\(", code):
        if match.group(1) not in names:
            continue
        before = code[max(0, match.start() - 200):match.start()].rstrip()
        receiver = re.search(r"\w+$", before)
        types = ()
        if receiver and receiver.group(0) == "this":
            types = tuple(file_classes)
        elif receiver:
            types = tuple(known.get(receiver.group(0), ()))
        uses.append((match.group(1), types))
    for match in re.finditer(r"&\s*((?:\w+\s*::\s*)+)(\w+)\b", code):
        uses.append((match.group(2), (match.group(1).split("::")[-2].strip(),)))
    for match in re.finditer(r"\b(\w+)\s*\(", code):
        start = match.start(1)
        if match.group(1) in names and call_in_statement(code, start):
            qualifier = re.search(r"(\w+)\s*::\s*$", code[code.rfind("\n", 0, start) + 1:start])
            uses.append((match.group(1), (qualifier.group(1),) if qualifier else tuple(file_classes)))
    return uses


def call_in_statement(code, start):
    """A plain or qualified call: only an operator, a keyword or nothing stands before it on its line."""
    line_start = code.rfind("\n", 0, start) + 1
    before = code[line_start:start]
    qualifier = re.search(r"(?:\w+\s*::\s*)+$", before)
    if qualifier:
        before = before[:qualifier.start()]
    before = before.rstrip()
    if not before:
        # At a line's start: a definition "Class::Name(" needs its return type on the line before.
        if qualifier:
            previous = code[code.rfind("\n", 0, max(line_start - 1, 0)) + 1:line_start].strip()
            return not previous or previous[-1] in ";{}),"
        return True
    return before[-1] in ";{}(,=!&|?:<+-*/[" or bool(re.search(r"\b(?:return|else|do|co_return)$", before))


ANCESTORS = {}


def ancestors(name, bases):
    """Every class the named one derives from, near or far."""
    if name not in ANCESTORS:
        ANCESTORS[name] = set()
        found = set()
        for base in bases.get(name, ()):
            found.add(base)
            found |= ancestors(base, bases)
        ANCESTORS[name] = found
    return ANCESTORS[name]


def related(one, other, bases):
    """Whether one class is the other or derives from it, either way."""
    return one == other or other in ancestors(one, bases) or one in ancestors(other, bases)


def classes_of(path, code):
    return [class_name(match) for match in CLASS_HEAD.finditer(code)]


def gather(root, folders_of, names, bases):
    """{(class, name): [files]} of the uses in the sources, each counted for the classes it may reach."""
    reached = {}
    for path in folders_of:
        text = read(path)
        code = blank(text)
        header = os.path.splitext(path)[0] + ".h"
        own = classes_of(path, code) or (classes_of(header, blank(read(header))) if os.path.exists(header) else [])
        for name, types in uses_in(path, root, text, own, names):
            for cls in names.get(name, ()):
                if not types or any(related(cls, t, bases) for t in types):
                    reached.setdefault((cls, name), []).append(os.path.relpath(path, root))
    return reached


DECISIONS = ("caller", "none", "open")


def decisions(root):
    """{name: (decision, reason)} of the decision files; a line that is not one is reported and skipped."""
    folder = os.path.join(root, "scripts", "test_only_calls")
    found = {}
    if not os.path.isdir(folder):
        return found
    for file_name in sorted(os.listdir(folder)):
        if not file_name.endswith(".txt"):
            continue
        path = os.path.join(folder, file_name)
        for number, line in enumerate(read(path).splitlines(), 1):
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            fields = [field.strip() for field in line.split("\t")]
            if len(fields) < 2 or fields[1] not in DECISIONS:
                sys.stderr.write("%s:%d: not \"Name<TAB>caller|none|open<TAB>reason\"\n"
                                 % (os.path.relpath(path, root), number))
                continue
            found[fields[0]] = (fields[1], fields[2] if len(fields) > 2 else "")
    return found


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    declared = {}
    places = {}
    bases = {}
    for path in sources(root, PROGRAM_FOLDERS_SKIPPED):
        if not path.endswith(".h") or os.path.relpath(path, root).split(os.sep)[0] in PROGRAM_FOLDERS_SKIPPED:
            continue
        code = blank(read(path))
        for match in CLASS_HEAD.finditer(code):
            cls = class_name(match)
            # "public ZData::IRepository" derives from IRepository, not from the namespace.
            bases.setdefault(cls, set()).update(
                re.sub(r"\s", "", base).split("::")[-1] for base in re.findall(
                    r"(?:public|protected|private)\s+(?:virtual\s+)?((?:\w+\s*::\s*)*\w+)", match.group(0)))
        for cls, name, line in public_declarations(path, code):
            declared.setdefault(name, set()).add(cls)
            places.setdefault((cls, name), "%s:%d" % (os.path.relpath(path, root), line))
    program = [path for path in sources(root, PROGRAM_FOLDERS_SKIPPED)
               if os.path.relpath(path, root).split(os.sep)[0] not in PROGRAM_FOLDERS_SKIPPED]
    used = gather(root, program, declared, bases)
    calls = gather(root, list(sources(os.path.join(root, "tests"), SKIPPED_FOLDERS)), declared, bases)
    decided = decisions(root)
    undecided = 0
    # One line per name: the classes of that name no program code reaches and a test does.
    for name in sorted(declared):
        classes = sorted(cls for cls in declared[name] if (cls, name) in calls and (cls, name) not in used)
        if not classes:
            continue
        files = sorted(set(sum((calls[(cls, name)] for cls in classes), [])))
        count = sum(len(calls[(cls, name)]) for cls in classes)
        if name in decided:
            decision = "  %s: %s" % decided[name]
        else:
            decision = "  undecided"
            undecided += 1
        print("%s  %s  %s  tests: %d in %s%s%s" % (name, "/".join(classes), places[(classes[0], name)],
            count, files[0], " +%d" % (len(files) - 1) if len(files) > 1 else "", decision))
    print("%d names with no decision" % undecided)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
