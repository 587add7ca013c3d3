#!/usr/bin/env python3
"""Names every #include that points up the user interface's layers; exits 1 if there is one.

The displays (VelmarinDisplays) reach the shell (VelmarinApp) only through the page kit's interfaces in
the widget kit, so a source under a display folder may include no header of the shell's folders. The
widget kit (VelmarinGui) stands below both: of the folders above it, it may include only the property
framework's core (CrossPlatform/properties/, not its widget half in ui/). The argument is the project's
root (the working folder by default); build folders and test fixtures are not looked at.
"""
import os
import re
import sys

DISPLAY_FOLDERS = ("CrossPlatform/displays/", "CrossPlatform/graph/", "CrossPlatform/graphtools/",
                   "CrossPlatform/tables/", "CrossPlatform/meters/", "CrossPlatform/scope/",
                   "CrossPlatform/circuit/", "CrossPlatform/calculatorui/editors/")
SHELL_FOLDERS = ("CrossPlatform/app/", "CrossPlatform/workbook/", "CrossPlatform/pages/",
                 "CrossPlatform/controlbar/", "CrossPlatform/journal/", "CrossPlatform/hardwaresetup/",
                 "CrossPlatform/datapanel/", "CrossPlatform/sensorsetup/", "CrossPlatform/codetool/",
                 "CrossPlatform/calculatorui/window/",
                 "CrossPlatform/propertyadapters/commands/", "CrossPlatform/timers/")
WIDGET_KIT = "_OrvikGUILib/"
KIT_MAY_INCLUDE = "CrossPlatform/properties/"
KIT_MAY_NOT_INCLUDE = "CrossPlatform/properties/ui/"
SKIPPED_FOLDERS = {".git", "build", "fixtures"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def fault(source, header):
    """Why the source may not include the header, or None."""
    if source.startswith(DISPLAY_FOLDERS) and header.startswith(SHELL_FOLDERS):
        return "a display includes the shell"
    if source.startswith(WIDGET_KIT) and header.startswith("CrossPlatform/"):
        if not header.startswith(KIT_MAY_INCLUDE) or header.startswith(KIT_MAY_NOT_INCLUDE):
            return "the widget kit includes a layer above it"
    return None


def sources_of(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(s for s in subfolders if s not in SKIPPED_FOLDERS)
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, root).replace(os.sep, "/"), path


def main(argv):
    root = argv[1] if len(argv) > 1 else "."
    found = 0
    for source, path in sources_of(root):
        if not source.startswith(DISPLAY_FOLDERS + (WIDGET_KIT,)):
            continue
        with open(path, encoding="utf-8", errors="replace") as handle:
            text = handle.read()
        for match in INCLUDE.finditer(text):
            reason = fault(source, match.group(1))
            if reason:
                line = text.count("\n", 0, match.start()) + 1
                print(f'{source}:{line}: #include "{match.group(1)}": {reason}')
                found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
