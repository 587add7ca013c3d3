#!/usr/bin/env python3
"""Lists every picture file the program's sources load and names each one the built picture folder
lacks; exits 1 if there is one.

python3 check_image_inventory.py SOURCES IMAGES [INVENTORY]: SOURCES is the project (or a fixture
folder), walked for C++ sources outside the tests, benchmarks, fuzzers and build folders; a picture is a
string literal naming an .ico, .png, .svg, .gif or .jpg file, as the icon tables and the calls of the
resource manager's image path hold them. IMAGES is the folder beside the program (its sub-folders count,
the splash picture lies in one). The inventory, one name a line with the first source that loads it,
is written to INVENTORY when given.
"""
import os
import re
import sys

SKIPPED_FOLDERS = {".git", "tests", "bench", "fuzz", "build", "cmake", "scripts", "resources", "docs"}
SOURCE_SUFFIXES = (".cpp", ".h")
PICTURE = re.compile(r'"([A-Za-z0-9_.-]+\.(?:ico|png|svg|gif|jpg))"')


def sources_of(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(s for s in subfolders
                               if s not in SKIPPED_FOLDERS and not s.startswith("build") and not s.startswith("."))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(folder, name)


def inventory(root):
    """Each picture name with the first place (file:line) that names it."""
    names = {}
    for path in sources_of(root):
        with open(path, encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                for name in PICTURE.findall(line):
                    names.setdefault(name, "%s:%d" % (os.path.relpath(path, root), number))
    return names


def built_pictures(folder):
    found = set()
    for _, _, files in os.walk(folder):
        found.update(files)
    return found


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    root, images = sys.argv[1], sys.argv[2]
    names = inventory(root)
    if len(sys.argv) == 4:
        with open(sys.argv[3], "w", encoding="utf-8") as out:
            for name in sorted(names):
                out.write("%s\t%s\n" % (name, names[name]))
    built = built_pictures(images)
    missing = sorted(name for name in names if name not in built)
    for name in missing:
        print("missing picture: %s (loaded by %s) is not in %s" % (name, names[name], images))
    print("%d pictures loaded by the sources, %d missing" % (len(names), len(missing)))
    return 1 if missing or not names else 0


if __name__ == "__main__":
    sys.exit(main())
