"""Shapes the program's pictures are composed of, on a 24 x 24 grid: main strokes 2 wide on whole
coordinates, fine strokes 1 wide on half coordinates, so both land on whole pixels at 24 and 48 px.

Colours are names (OUT, PAPER, ...) replaced when a picture is written, so one drawing also gives its
greyed (disabled) form. Light bodies with a dark outline read on a light theme by their outline and on a
dark theme by their body; the accent colours sit halfway between both themes; a light halo under every
picture (see halo) keeps its dark strokes apart from a dark background."""

OUT = "@out"
PAPER = "@paper"
TINT = "@tint"
BLUE = "@blue"
GREEN = "@green"
RED = "@red"
AMBER = "@amber"
WHITE = "@white"

PALETTE = {
    "out": "#46566a",
    "paper": "#fbfcfd",
    "tint": "#cfe2f6",
    "blue": "#2f7fd0",
    "green": "#2f9e52",
    "red": "#d9423a",
    "amber": "#e39b16",
    "white": "#ffffff",
    "halo": "#e6eaee",
}

GREYED = {
    "out": "#8d97a2",
    "paper": "#eef0f2",
    "tint": "#dde2e7",
    "blue": "#a2abb5",
    "green": "#a2abb5",
    "red": "#a2abb5",
    "amber": "#a2abb5",
    "white": "#ffffff",
    "halo": "#e6eaee",
}


# Shapes without outline still name their stroke, so that their halo (see svg) can widen it.
NO_STROKE = ' stroke="none" stroke-width="0"'


def _num(v):
    return ("%.2f" % v).rstrip("0").rstrip(".") if isinstance(v, float) else str(v)


def _stroke(c, sw, fill="none", extra=""):
    return ' fill="%s" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"%s' % (
        fill, c, _num(sw), extra)


def path(d, c=OUT, sw=2, fill="none", dash=None):
    extra = ' stroke-dasharray="%s"' % dash if dash else ""
    if c is None:
        return '<path d="%s" fill="%s"%s/>' % (d, fill, NO_STROKE)
    return '<path d="%s"%s/>' % (d, _stroke(c, sw, fill, extra))


def line(x1, y1, x2, y2, c=OUT, sw=2, dash=None):
    return path("M%s %sL%s %s" % tuple(map(_num, (x1, y1, x2, y2))), c, sw, dash=dash)


def poly(points, c=OUT, sw=2, fill="none", closed=False):
    d = "M" + "L".join("%s %s" % (_num(x), _num(y)) for x, y in points) + ("Z" if closed else "")
    return path(d, c, sw, fill)


def rect(x, y, w, h, fill=PAPER, c=OUT, sw=2, rx=1, dash=None):
    extra = ' stroke-dasharray="%s"' % dash if dash else ""
    if c is None:
        return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"%s/>' % (
            tuple(map(_num, (x, y, w, h, rx))) + (fill, NO_STROKE))
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s"%s/>' % (
        tuple(map(_num, (x, y, w, h, rx))) + (_stroke(c, sw, fill, extra),))


def box(x, y, w, h, fill):
    """A filled rectangle without outline."""
    return '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"%s/>' % (
        tuple(map(_num, (x, y, w, h))) + (fill, NO_STROKE))


def circle(cx, cy, r, fill=PAPER, c=OUT, sw=2):
    if c is None:
        return '<circle cx="%s" cy="%s" r="%s" fill="%s"%s/>' % (_num(cx), _num(cy), _num(r), fill, NO_STROKE)
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (_num(cx), _num(cy), _num(r), _stroke(c, sw, fill))


def dot(cx, cy, r, fill):
    return circle(cx, cy, r, fill, None)


def group(transform, *parts):
    return '<g transform="%s">%s</g>' % (transform, "".join(parts))


def moved(dx, dy, *parts):
    return group("translate(%s %s)" % (_num(dx), _num(dy)), *parts)


def scaled(s, cx, cy, *parts):
    """The parts scaled by s around (cx, cy)."""
    return group("translate(%s %s) scale(%s) translate(%s %s)" % (
        _num(cx), _num(cy), _num(s), _num(-cx), _num(-cy)), *parts)


def rotated(angle, cx, cy, *parts):
    return group("rotate(%s %s %s)" % (_num(angle), _num(cx), _num(cy)), *parts)


def mirrored(*parts):
    """The parts mirrored left to right."""
    return group("matrix(-1 0 0 1 24 0)", *parts)


def flipped(*parts):
    """The parts mirrored top to bottom."""
    return group("matrix(1 0 0 -1 0 24)", *parts)


def arrowhead(x, y, dx, dy, c, size=3.5, sw=2):
    """An open arrow head with its tip at (x, y) pointing along (dx, dy)."""
    import math
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    px, py = -uy, ux
    a = (x - ux * size + px * size, y - uy * size + py * size)
    b = (x - ux * size - px * size, y - uy * size - py * size)
    return poly([a, (x, y), b], c, sw)


def arrow(x1, y1, x2, y2, c=BLUE, sw=2, size=3.5):
    return line(x1, y1, x2, y2, c, sw) + arrowhead(x2, y2, x2 - x1, y2 - y1, c, size, sw)


def triangle_arrow(x, y, direction, c, s=4):
    """A filled triangle pointing up, down, left or right with its centre at (x, y)."""
    pts = {
        "up": [(x - s, y + s / 2), (x + s, y + s / 2), (x, y - s / 2 - 1)],
        "down": [(x - s, y - s / 2), (x + s, y - s / 2), (x, y + s / 2 + 1)],
        "left": [(x + s / 2, y - s), (x + s / 2, y + s), (x - s / 2 - 1, y)],
        "right": [(x - s / 2, y - s), (x - s / 2, y + s), (x + s / 2 + 1, y)],
    }[direction]
    return poly(pts, c, 1.5, fill=c, closed=True)


# --- Strokes that stand for a few letters and digits (no fonts: pictures must look alike everywhere) ---

GLYPHS = {
    "0": "M0 1Q0 0 1 0H3Q4 0 4 1V5Q4 6 3 6H1Q0 6 0 5Z",
    "1": "M1 1L2.5 0V6M1 6H4",
    "2": "M0 1Q0 0 1.5 0H2.5Q4 0 4 1.5Q4 3 0 6H4",
    "3": "M0 0H4L2 2.5Q4 2.5 4 4.2Q4 6 2 6Q0 6 0 5",
    "8": "M2 3Q0 3 0 1.5Q0 0 2 0Q4 0 4 1.5Q4 3 2 3Q0 3 0 4.5Q0 6 2 6Q4 6 4 4.5Q4 3 2 3",
    "A": "M0 6L2 0L4 6M0.7 4H3.3",
    "V": "M0 0L2 6L4 0",
    "M": "M0 6V0L2 3L4 0V6",
    "T": "M0 0H4M2 0V6",
    "f": "M3.5 0.5Q3 0 2.5 0Q1.5 0 1.5 1.5V6M0 2.5H3",
    "x": "M0 2.5L3 6M3 2.5L0 6",
    "L": "M0 0V6H3.5",
    "+": "M0 3H4M2 1V5",
    "-": "M0.5 3H3.5",
    "=": "M0 2H4M0 4H4",
    "S": "M4 0.5Q3.5 0 2 0Q0 0 0 1.5Q0 3 2 3Q4 3 4 4.5Q4 6 2 6Q0.5 6 0 5.5",
    "E": "M4 0H0V6H4M0 3H3",
    "Z": "M0 0H4L0 6H4",
    "<": "M4 0.5L0.5 3L4 5.5",
    ">": "M0 0.5L3.5 3L0 5.5",
    "/": "M3 0L1 6",
    "(": "M2 0Q0 3 2 6",
    ")": "M0 0Q2 3 0 6",
    "i": "M2 2.5V6M2 0.5L2 0.6",
    "?": "M0 1Q0 0 2 0Q4 0 4 1.5Q4 3 2 3.5V4.5M2 6L2 6",
    "4": "M3 6V0L0 4H4",
    "5": "M4 0H0.5L0.2 2.8Q1 2.3 2 2.3Q4 2.3 4 4.2Q4 6 2 6Q0.5 6 0 5.2",
    "6": "M3.6 0.4Q3 0 2 0Q0 0 0 3V4.5Q0 6 2 6Q4 6 4 4.5Q4 3 2 3Q0.5 3 0 4",
    "B": "M0 6V0H2.5Q4 0 4 1.5Q4 3 2.5 3H0M2.5 3Q4 3 4 4.5Q4 6 2.5 6H0",
    "C": "M4 0.8Q3.3 0 2 0Q0 0 0 3Q0 6 2 6Q3.3 6 4 5.2",
    "D": "M0 0V6H1.8Q4 6 4 3Q4 0 1.8 0Z",
    "H": "M0 0V6M4 0V6M0 3H4",
    "P": "M0 6V0H2.5Q4 0 4 1.5Q4 3 2.5 3H0",
    "p": "M0 2.5V8M0 3Q0.5 2.5 2 2.5Q4 2.5 4 4.2Q4 6 2 6Q0.5 6 0 5.5",
    "~": "M0 3.5Q1 1.8 2 3Q3 4.2 4 2.5",
}


def text(s, x, y, c=OUT, size=6, sw=1.5, advance=5):
    """The characters of s drawn as strokes, each 4 by 6 units scaled to size, left top at (x, y)."""
    k = size / 6.0
    parts = []
    cx = x
    for ch in s:
        if ch == " ":
            cx += advance * k
            continue
        if ch == ".":
            parts.append(dot(cx + 0.5 * k, y + 6 * k - 0.3, max(1.0, sw * 0.6), c))
            cx += 2 * k
            continue
        parts.append(group("translate(%s %s) scale(%s)" % (_num(cx), _num(y), _num(k)),
                           path(GLYPHS[ch], c, sw / k)))
        cx += advance * k
    return "".join(parts)


def halo(content):
    """The drawing in a light colour, each stroke one unit wider on either side and each filled shape
    outlined: laid under the drawing, it keeps dark strokes apart from a dark background and vanishes on a
    light one."""
    import re
    content = re.sub(r'(stroke|fill)="@[a-z]+"', r'\1="@halo"', content)
    content = content.replace('stroke="none"', 'stroke="@halo"')
    return re.sub(r'stroke-width="([0-9.]+)"', lambda m: 'stroke-width="%s"' % _num(float(m.group(1)) + 2), content)


def svg(content, width=24, height=24):
    layers = halo(content) + content
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (width, height, width, height, layers.replace("><", ">\n<")))


def coloured(text_, palette):
    for name, value in palette.items():
        text_ = text_.replace("@" + name, value)
    return text_
