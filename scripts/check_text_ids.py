#!/usr/bin/env python3
"""Names every text identifier the program's sources ask for that a shipped string table lacks; exits 1
if there is one.

python3 check_text_ids.py SOURCES: SOURCES is the project (or a fixture folder), walked for C++ sources
outside the tests, benchmarks, fuzzers and build folders; its tables are resources/Strings/
Velmarin_enu.txt and Velmarin_dex.txt. An identifier is asked for where the sources hand it to the
resource manager's text functions or to a function that hands its parameter on to one (found in the
sources, at any depth): as a number, or as a named integer constant of the same file, its header or,
when the name is unique, any file. Further, the rows of the property tables, which begin with the
property's quoted name, ask for every number from 5000 to 69999 they hold, and integer constants whose
names end in Text, TextId or Texts ask for their values from 5000 on. Every identifier of the English table
must also have its German text, whether the sources ask for it or not, and so must every tag of the
sensor catalog's English string file (DatasheetStrings_enu.xml) in its German one, when there is one.
"""
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

SKIPPED_FOLDERS = {".git", "tests", "bench", "fuzz", "build", "cmake", "scripts", "resources", "docs"}
SOURCE_SUFFIXES = (".cpp", ".h")
ENGLISH = "Velmarin_enu.txt"
GERMAN = "Velmarin_dex.txt"
TABLES = (ENGLISH, GERMAN)
CATALOG_ENGLISH = "DatasheetStrings_enu.xml"
CATALOG_GERMAN = "DatasheetStrings_dex.xml"
TEXT_FUNCTIONS = {"GetString": (0,), "GetStringLength": (0,), "HasString": (0,),
                  "GetJoinedStrings": (0, 1), "GetThreeLineString": (0, 1, 2)}
FIRST_ROW_TEXT = 5000
LAST_ROW_TEXT = 69999
# A function given this identifier shows no text.
NO_TEXT = 0

COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)
STRING = re.compile(r'"(?:\\.|[^"\\\n])*"')
CALL = re.compile(r'\b([A-Za-z_]\w*)\s*\(')
DEFINITION = re.compile(r'\b((?:[A-Za-z_]\w*::)*[A-Za-z_]\w*)\s*\(([^()]*)\)\s*(?:const\s*)?(?:override\s*)?\{')
LAMBDA = re.compile(r'\bauto\s+([A-Za-z_]\w*)\s*=\s*\[[^\]]*\]\s*\(([^()]*)\)\s*(?:mutable\s*)?(?:->\s*[\w:<>]+\s*)?\{')
PARAMETER = re.compile(r'\b(?:int|qint32|quint32|int32_t|uint|unsigned)\s+([A-Za-z_]\w*)\s*(?:=\s*[^,]*)?$')
CONSTANT = re.compile(r'\b(?:constexpr|const)\s+(?:static\s+)?(?:int|qint32|quint32|int32_t|uint|unsigned)\s+'
                      r'([A-Za-z_]\w*)\s*(\[[^\]]*\]\s*(?:\[[^\]]*\]\s*)?)?(?:=\s*|(?=\{))(\{[^;]*?\}|\d+)\s*;')
ENUMERATOR = re.compile(r'^\s*([A-Za-z_]\w*)\s*=\s*(\d+)\s*,?\s*$', re.M)
ROW = re.compile(r'^\s*\{\s*"[^"\n]*"\s*,([^\n]*)$', re.M)
NUMBER = re.compile(r'(?<![\w.])(\d+)(?![\w.])')
CHOICE = re.compile(r'[^?:]+\?\s*(\d+)\s*:\s*(\d+)\s*')
NAMED_TEXT = re.compile(r'(?:Text|TextId|Texts|TextIds)$')


def sources_of(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(s for s in subfolders
                               if s not in SKIPPED_FOLDERS and not s.startswith("build") and not s.startswith("."))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(folder, name)


def blank(match):
    """The match replaced by blanks, its line breaks kept, so that offsets and line numbers hold."""
    return re.sub(r'[^\n]', ' ', match.group(0))


def without_comments(text):
    # Strings first, so that "//" inside a string is no comment; their insides are kept for nothing
    # else than the property names of the rows, which only need the quotes.
    text = STRING.sub(lambda m: '"' + ' ' * (len(m.group(0)) - 2) + '"', text)
    return COMMENT.sub(blank, text)


def arguments(text, start):
    """The top-level arguments of the call whose opening parenthesis is at start, and the end."""
    depth = 0
    parts = []
    begin = start + 1
    for position in range(start, len(text)):
        c = text[position]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                parts.append(text[begin:position].strip())
                return parts, position
        elif c == "," and depth == 1:
            parts.append(text[begin:position].strip())
            begin = position + 1
    return parts, len(text)


def body_end(text, start):
    depth = 0
    for position in range(start, len(text)):
        if text[position] == "{":
            depth += 1
        elif text[position] == "}":
            depth -= 1
            if depth == 0:
                return position
    return len(text)


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


class Sources:
    def __init__(self, root):
        self.root = root
        self.texts = {}
        for path in sources_of(root):
            with open(path, encoding="utf-8", errors="replace") as source:
                self.texts[os.path.relpath(path, root)] = without_comments(source.read())
        self.constants = {}
        for path, text in self.texts.items():
            found = {}
            for match in CONSTANT.finditer(text):
                found[match.group(1)] = [int(n) for n in NUMBER.findall(match.group(3))]
            for match in ENUMERATOR.finditer(text):
                found.setdefault(match.group(1), [int(match.group(2))])
            self.constants[path] = found
        self.everywhere = {}
        for path, found in self.constants.items():
            for name, values in found.items():
                self.everywhere.setdefault(name, []).append(values)

    def header_of(self, path):
        return path[:-4] + ".h" if path.endswith(".cpp") else None

    def resolve(self, path, name):
        """The values of a named constant as this file sees it; none when it is no known constant."""
        name = name.split("::")[-1]
        for place in (path, self.header_of(path)):
            if place in self.constants and name in self.constants[place]:
                return self.constants[place][name]
        candidates = self.everywhere.get(name, [])
        return candidates[0] if len(candidates) == 1 else []

    def definitions(self):
        """Each function definition with an integer parameter: file, qualified name, parameter names by
        position, the calls in its body (name and arguments) and whether it is a lambda."""
        found = []
        for path, text in self.texts.items():
            # A lambda held in a variable is called by that name, in its own file only.
            matches = [(m, False) for m in DEFINITION.finditer(text)] + [(m, True) for m in LAMBDA.finditer(text)]
            for match, local in matches:
                qualified, parameters = match.group(1), match.group(2)
                name = qualified.split("::")[-1]
                if name in TEXT_FUNCTIONS or name in ("if", "for", "while", "switch", "catch"):
                    continue
                names = {}
                for index, parameter in enumerate(p.strip() for p in parameters.split(",")):
                    typed = PARAMETER.search(parameter)
                    if typed:
                        names[typed.group(1)] = index
                if not names:
                    continue
                start = match.end() - 1
                body = text[start:body_end(text, start) + 1]
                calls = []
                for call in CALL.finditer(body):
                    args, _ = arguments(body, call.end() - 1)
                    if any(arg in names for arg in args):
                        calls.append((call.group(1), args))
                if calls:
                    found.append((path, qualified, names, calls, local))
        return found

    def text_functions(self):
        """Function name to the positions of its text-identifier parameters, with the file it is local to
        (None when any file may call it)."""
        functions = {name: (positions, None) for name, positions in TEXT_FUNCTIONS.items()}
        headers = "\n".join(text for path, text in self.texts.items() if path.endswith(".h"))
        definitions = self.definitions()
        changed = True
        while changed:
            changed = False
            for path, qualified, names, calls, local in definitions:
                positions = set()
                for called, args in calls:
                    known = functions.get(called)
                    if not known or (known[1] is not None and known[1] != path):
                        continue
                    for position in known[0]:
                        if position < len(args) and args[position] in names:
                            positions.add(names[args[position]])
                if not positions:
                    continue
                name = qualified.split("::")[-1]
                before = functions.get(name)
                merged = tuple(sorted(set(before[0]) | positions)) if before else tuple(sorted(positions))
                if before is None:
                    shared = not local and (
                        "::" in qualified or re.search(r'\b%s\s*\(' % re.escape(name), headers))
                    functions[name] = (merged, None if shared else path)
                    changed = True
                elif before[0] != merged:
                    functions[name] = (merged, before[1])
                    changed = True
        return functions

    def asked_for(self):
        """Each asked-for identifier with the first place (file:line) that asks for it."""
        functions = self.text_functions()
        places = {}

        def note(identifier, path, offset):
            places.setdefault(identifier, "%s:%d" % (path, line_of(self.texts[path], offset)))

        for path, text in self.texts.items():
            for call in CALL.finditer(text):
                known = functions.get(call.group(1))
                if not known or (known[1] is not None and known[1] != path):
                    continue
                args, _ = arguments(text, call.end() - 1)
                for position in known[0]:
                    if position >= len(args):
                        continue
                    argument = args[position]
                    if argument.isdigit() and int(argument) != NO_TEXT:
                        note(int(argument), path, call.start())
                    elif re.fullmatch(r'(?:[A-Za-z_]\w*::)*[A-Za-z_]\w*', argument):
                        for value in self.resolve(path, argument):
                            note(value, path, call.start())
                    elif CHOICE.fullmatch(argument):
                        # Either of a choice's two identifiers is asked for.
                        for number in CHOICE.fullmatch(argument).groups():
                            if int(number) != NO_TEXT:
                                note(int(number), path, call.start())
            for row in ROW.finditer(text):
                for number in NUMBER.findall(row.group(1)):
                    if FIRST_ROW_TEXT <= int(number) <= LAST_ROW_TEXT:
                        note(int(number), path, row.start())
            for match in CONSTANT.finditer(text):
                if NAMED_TEXT.search(match.group(1)):
                    for number in NUMBER.findall(match.group(3)):
                        if int(number) >= FIRST_ROW_TEXT:
                            note(int(number), path, match.start())
        return places


def table(path):
    """The identifiers of a string table with their names: NAME, TAB, ID, TAB, TEXT lines (comments begin
    with /)."""
    identifiers = {}
    with open(path, encoding="utf-8-sig") as lines:
        for line in lines:
            if line.startswith("/"):
                continue
            fields = line.rstrip("\n").split("\t")
            if len(fields) in (2, 3) and fields[1].strip().isdigit():
                identifiers.setdefault(int(fields[1]), fields[0])
    return identifiers


def catalog_tags(path):
    """The (section, tag) pairs of a catalog string file, or None when there is no file."""
    if not os.path.exists(path):
        return None
    tags = set()
    for section in ElementTree.parse(path).getroot():
        for string in section:
            tags.add((section.tag, string.get("Tag")))
    return tags


def untranslated_catalog_tags(root):
    folder = os.path.join(root, "resources", "Strings")
    english = catalog_tags(os.path.join(folder, CATALOG_ENGLISH))
    if english is None:
        return 0
    german = catalog_tags(os.path.join(folder, CATALOG_GERMAN)) or set()
    missing = sorted(english - german)
    for section, tag in missing:
        print("missing text: %s of %s in %s (the English catalog strings have it)" % (tag, section, CATALOG_GERMAN))
    print("%d of the %d tags of %s missing from %s" % (len(missing), len(english), CATALOG_ENGLISH, CATALOG_GERMAN))
    return len(missing)


def main(arguments_given):
    if len(arguments_given) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = arguments_given[1]
    asked = Sources(root).asked_for()
    missing = 0
    tables = {name: table(os.path.join(root, "resources", "Strings", name)) for name in TABLES}
    for name in TABLES:
        present = tables[name]
        for identifier in sorted(asked):
            if identifier not in present:
                print("missing text: %d in %s (asked for by %s)" % (identifier, name, asked[identifier]))
                missing += 1
    print("%d text identifiers asked for by the sources, %d missing from the tables" % (len(asked), missing))
    # A German user meets every English text too: menus and messages reached only at run time are not
    # found in the sources.
    untranslated = 0
    for identifier, row_name in sorted(tables[ENGLISH].items()):
        if identifier not in tables[GERMAN] and identifier not in asked:
            print("missing text: %d %s in %s (the English table has it)" % (identifier, row_name, GERMAN))
            untranslated += 1
    print("%d of the %d identifiers of %s missing from %s" % (
        untranslated + sum(1 for i in asked if i in tables[ENGLISH] and i not in tables[GERMAN]),
        len(tables[ENGLISH]), ENGLISH, GERMAN))
    catalog = untranslated_catalog_tags(root)
    return 1 if missing or untranslated or catalog else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
