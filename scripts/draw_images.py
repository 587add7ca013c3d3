"""Writes the SVG sources of the program's pictures into resources/Images/src from the drawings in
image_drawings, image_drawings_tools and image_drawings_hardware, and checks that every source that
resources/Images/src/Images.txt names exists and that a picture drawn on a grid of its own is listed
in that grid's proportions. Run it after changing a drawing: python3 scripts/draw_images.py. The build renders the
sources into the files the program loads; a source written by hand just lies in the folder."""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import image_drawings_hardware  # noqa: E402,F401  (adds its drawings)
import image_drawings_tools  # noqa: E402,F401  (adds its drawings)
from image_drawings import DRAWINGS, GREYED_SOURCES, GRIDS  # noqa: E402
from image_primitives import GREYED, PALETTE, coloured, svg  # noqa: E402

SOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Images", "src")


def manifest_sources(path):
    """The sources the list names, with the sizes it lists each one at."""
    sources = {}
    with open(path, encoding="utf-8") as manifest:
        for number, raw in enumerate(manifest, 1):
            fields = raw.split("#", 1)[0].split()
            if not fields:
                continue
            if len(fields) not in (2, 3):
                sys.exit("%s:%d: expected a file name, a source and maybe a size" % (path, number))
            sources.setdefault(fields[1], []).append((fields[0], fields[2] if len(fields) == 3 else ""))
    return sources


def distorted(used):
    """The listed files whose size does not keep the proportions of their source's own grid."""
    faults = []
    for source, files in sorted(used.items()):
        width, height = GRIDS.get(source, (24, 24))
        for name, size in files:
            if name.endswith((".ico", ".svg")) or not size:
                listed = (1, 1)
            else:
                parts = size.split("x")
                listed = (int(parts[0]), int(parts[-1]))
            if listed[0] * height != listed[1] * width:
                faults.append("%s: listed at %s, drawn on a grid of %dx%d" % (name, size or "a square", width, height))
    return faults


def main():
    os.makedirs(SOURCES, exist_ok=True)
    for name, content in sorted(DRAWINGS.items()):
        width, height = GRIDS.get(name, (24, 24))
        palette = GREYED if name in GREYED_SOURCES else PALETTE
        with open(os.path.join(SOURCES, name + ".svg"), "w", encoding="utf-8") as out:
            out.write(coloured(svg(content, width, height), palette))
    used = manifest_sources(os.path.join(SOURCES, "Images.txt"))
    missing = sorted(s for s in used if not os.path.exists(os.path.join(SOURCES, s + ".svg")))
    unused = sorted(set(DRAWINGS) - set(used))
    for name in unused:
        print("drawn but named by no file: %s" % name)
    for stale in sorted(os.listdir(SOURCES)):
        stem, suffix = os.path.splitext(stale)
        if suffix == ".svg" and stem not in DRAWINGS and stem not in used:
            os.remove(os.path.join(SOURCES, stale))
            print("removed the source of no file: %s" % stale)
    for name in missing:
        print("named but not drawn: %s" % name)
    faults = distorted(used)
    for fault in faults:
        print("out of proportion: %s" % fault)
    print("wrote %d sources; the list names %d" % (len(DRAWINGS), len(used)))
    return 1 if missing or faults else 0


if __name__ == "__main__":
    sys.exit(main())
