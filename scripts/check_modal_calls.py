#!/usr/bin/env python3
"""Names every place outside the widget asker that runs a modal message box, file dialog, dialog, menu
or drag itself; exits 1 if there is one.

Each of them runs a nested event loop that waits on a person, so only the user asker's widget
implementation (ZWidgetAsker) may run them; everything else asks through the asker. Arguments are
files or folders (the project by default); folders are walked for C++ sources, leaving out build
folders and test fixtures. Comments and string literals are not code and are not looked at.
"""
import os
import re
import sys

ALLOWED_FILES = {"ZWidgetAsker.cpp", "ZWidgetAsker.h"}
SKIPPED_FOLDERS = {".git", "fixtures"}
SOURCE_SUFFIXES = (".cpp", ".h")

# Types whose exec() waits on a person, by the end of their names (QFileDialog, QMessageBox, QMenu,
# our own dialogs and wizards...).
MODAL_TYPE = r"\w*(?:Dialog|MessageBox|Menu|Drag|Wizard)"

STATIC_CALLS = [
    re.compile(r"\bQMessageBox\s*::\s*(?:about|aboutQt|critical|information|question|warning)\s*\("),
    re.compile(r"\bQFileDialog\s*::\s*get\w*\s*\("),
    re.compile(r"\bQ(?:Dialog|Menu|Drag)\s*::\s*exec\b"),
]
# A variable, member or pointer of a modal type: "QMenu menu", "QDialog* dialog = ...",
# "QPointer<QMessageBox> box".
DECLARATION = re.compile(r"\b" + MODAL_TYPE + r"\s*>?\s*[*&]*\s*(\w+)\s*[;=({,)\[]")
NEW_OF_MODAL_TYPE = re.compile(r"\b(\w+)\s*=\s*new\s+" + MODAL_TYPE + r"\b")
MEMBER_CALL = re.compile(r"\b(\w+)\s*(?:\.|->)\s*exec\s*\(")
# A class of a modal type calling its own exec().
MODAL_SUBCLASS = re.compile(r"(?::|,)\s*(?:public|protected|private)?\s*" + MODAL_TYPE + r"\s*[{,]")
OWN_CALL = re.compile(r"(?:^|[;{}=(,!&|?:]|\breturn)\s*exec\s*\(", re.MULTILINE)


COMMENT_OR_LITERAL = re.compile(
    r"//[^\n]*|/\*.*?\*/|\"(?:\\.|[^\"\\\n])*\"|'(?:\\.|[^'\\\n])*'", re.DOTALL)


def strip_comments_and_strings(text):
    """The text with comments and string and character literals blanked out, lines kept."""
    return COMMENT_OR_LITERAL.sub(lambda match: re.sub(r"[^\n]", " ", match.group(0)), text)


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def findings_of(path):
    with open(path, encoding="utf-8", errors="replace") as source:
        text = source.read()
    if "exec" not in text and "QMessageBox" not in text and "QFileDialog" not in text:
        return []
    code = strip_comments_and_strings(text)
    found = []
    for pattern in STATIC_CALLS:
        for match in pattern.finditer(code):
            found.append((line_of(code, match.start()), match.group(0).rstrip("(").strip()))
    modal_names = set(DECLARATION.findall(code)) | set(NEW_OF_MODAL_TYPE.findall(code))
    is_modal_class = MODAL_SUBCLASS.search(code) is not None
    if is_modal_class:
        modal_names.add("this")
    for match in MEMBER_CALL.finditer(code):
        if match.group(1) in modal_names:
            found.append((line_of(code, match.start()), match.group(0).rstrip("(").strip()))
    if is_modal_class:
        for match in OWN_CALL.finditer(code):
            found.append((line_of(code, match.end()), "exec"))
    return sorted(set(found))


def sources_below(folder):
    for root, folders, files in os.walk(folder):
        folders[:] = sorted(f for f in folders if f not in SKIPPED_FOLDERS and not f.startswith("build"))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(root, name)


def main(arguments):
    roots = arguments or [os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")]
    paths = []
    for root in roots:
        paths.extend(sources_below(root) if os.path.isdir(root) else [root])
    failures = []
    for path in paths:
        if os.path.basename(path) in ALLOWED_FILES:
            continue
        for line, call in findings_of(path):
            failures.append(f"{os.path.normpath(path)}:{line}: {call}")
    if failures:
        print("Modal calls outside the widget asker (ask through IUserAsker instead):")
        for failure in failures:
            print("  " + failure)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
