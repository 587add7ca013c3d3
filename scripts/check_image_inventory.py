#!/usr/bin/env python3
"""Lists every picture file the program's sources load and names each one the built picture folder
lacks; exits 1 if there is one.

python3 check_image_inventory.py SOURCES IMAGES [INVENTORY]: SOURCES is the project (or a fixture
folder), walked for C++ sources outside the tests, benchmarks, fuzzers and build folders; a picture is a
string literal naming an .ico, .png, .svg, .gif or .jpg file, as the icon tables and the calls of the
resource manager's image path hold them. The hardware catalog of SOURCES (resources/datasheets.xml),
when there is one, adds the pictures that its entries name and the names the catalog's code composes
from them, in the Hardware folder of IMAGES. IMAGES is the folder beside the program (its sub-folders
count, the splash picture lies in one). The inventory, one name a line with the first place that loads
it, is written to INVENTORY when given.
"""
import os
import re
import sys
import xml.parsers.expat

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


CATALOG = os.path.join("resources", "datasheets.xml")
CATALOG_FOLDER = "Hardware"
# What the catalog's code (hardware/catalog/ZHWResourceInfo.cpp) makes of the catalog: the icon of
# an accessory kind of the cart and of an output type, an .ico twin of every sensor icon, and the
# picture of variant 1 of each interface type whose devices are shown by their variant.
ACCESSORY_ICONS = ["IconADT%d.png" % kind for kind in (2, 3, 5)] + ["IconODT%d.png" % kind for kind in (7, 12)]
CATALOG_CODE = os.path.join("hardware", "catalog", "ZHWResourceInfo.cpp")


def shows_variant(interface_type):
    return interface_type == 24 or 1025 <= interface_type <= 1279


def catalog_inventory(root):
    """Each picture the catalog names or its code composes from it, as Hardware/NAME, with the catalog
    line (or the code) that names it."""
    path = os.path.join(root, CATALOG)
    if not os.path.exists(path):
        return {}
    names = {}
    parser = xml.parsers.expat.ParserCreate()

    def add(name, where):
        names.setdefault("%s/%s" % (CATALOG_FOLDER, name), where)

    def start(element, attributes):
        where = "%s:%d" % (CATALOG, parser.CurrentLineNumber)
        for attribute in ("Icon", "Image", "DiscoveryImage"):
            if attributes.get(attribute):
                add(attributes[attribute], where)
        if element == "Sensor" and attributes.get("Icon"):
            add(os.path.splitext(attributes["Icon"])[0] + ".ico", where)
        if element == "Interface" and attributes.get("ID", "").isdigit() and shows_variant(int(attributes["ID"])):
            add("Icon%sr.png" % attributes["ID"], where)

    parser.StartElementHandler = start
    with open(path, "rb") as catalog:
        parser.ParseFile(catalog)
    for name in ACCESSORY_ICONS:
        add(name, CATALOG_CODE)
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
    names.update(catalog_inventory(root))
    if len(sys.argv) == 4:
        with open(sys.argv[3], "w", encoding="utf-8") as out:
            for name in sorted(names):
                out.write("%s\t%s\n" % (name, names[name]))
    built = built_pictures(images)
    # A catalog picture must lie in its folder; the others anywhere beside the program.
    missing = sorted(name for name in names
                     if not (os.path.isfile(os.path.join(images, name)) if "/" in name else name in built))
    for name in missing:
        print("missing picture: %s (loaded by %s) is not in %s" % (name, names[name], images))
    print("%d pictures loaded by the sources, %d missing" % (len(names), len(missing)))
    return 1 if missing or not names else 0


if __name__ == "__main__":
    sys.exit(main())
