"""The things the pictures show (a page, a graph, a table, a meter, a scope, a sensor, an interface, a
lock, a camera ...) and the small badges that say what an action does to them, built from
image_primitives. Objects fill the 24 x 24 grid; a badge sits in the bottom right corner."""

import math

from image_primitives import (AMBER, BLUE, GREEN, OUT, PAPER, RED, TINT, WHITE, arrow, arrowhead, box,
                              circle, dot, group, line, moved, path, poly, rect, rotated, scaled, text,
                              triangle_arrow)

# --- Tiles: the frame of a display, so its content reads on a dark theme too ---


def tile(fill=PAPER, dash=None):
    return rect(2, 3, 20, 18, fill, OUT, 2, 2, dash)


def page(x=5, y=2, w=14, h=20, lines=0, fill=PAPER):
    d = "M%d %dH%dL%d %dV%dH%dZ" % (x, y, x + w - 5, x + w, y + 5, y + h, x)
    parts = [path(d, OUT, 2, fill), path("M%d %dV%dH%d" % (x + w - 5, y, y + 5, x + w), OUT, 1.5)]
    for i in range(lines):
        yy = y + 9.5 + 3 * i
        parts.append(line(x + 3, yy, x + w - (3 if i % 2 == 0 else 5), yy, OUT, 1))
    return "".join(parts)


def folder(open_=False):
    back = path("M2 6Q2 5 3 5H9L11 7H20Q21 7 21 8V19H2Z", OUT, 2, AMBER)
    if not open_:
        return back + line(2, 10, 21, 10, OUT, 1)
    return back + path("M2 19L5 11H23L20 19Z", OUT, 2, PAPER)


def disk():
    return (path("M3 4Q3 3 4 3H17L21 7V20Q21 21 20 21H4Q3 21 3 20Z", OUT, 2, BLUE)
            + rect(7, 3, 9, 6, PAPER, OUT, 1.5, 0) + box(12.5, 4.5, 2, 3, OUT)
            + rect(6, 13, 12, 8, PAPER, OUT, 1.5, 0))


def printer():
    return (rect(7, 3, 10, 6, PAPER, OUT, 2, 0) + rect(3, 9, 18, 8, TINT, OUT, 2, 2)
            + rect(7, 14, 10, 7, PAPER, OUT, 2, 0) + line(9.5, 17.5, 14.5, 17.5, OUT, 1)
            + dot(17.5, 11.5, 1, GREEN))


def magnifier(cx=10, cy=10, r=6, fill=TINT):
    hx, hy = cx + r * 0.72, cy + r * 0.72
    return line(hx, hy, hx + 5, hy + 5, OUT, 3) + circle(cx, cy, r, fill, OUT, 2)


def scissors():
    return (line(9.5, 14.5, 17, 3, OUT, 2) + line(14.5, 14.5, 7, 3, OUT, 2)
            + circle(7.5, 17.5, 3, PAPER, RED, 2) + circle(16.5, 17.5, 3, PAPER, RED, 2))


def copies():
    return page(3, 2, 12, 15) + page(9, 7, 12, 15, lines=2)


def clipboard():
    return (rect(4, 4, 16, 18, AMBER, OUT, 2, 2) + page(8, 9, 10, 12, fill=PAPER)
            + rect(8, 2, 8, 4, PAPER, OUT, 2, 1))


def trash(x=0, y=0):
    return moved(x, y, path("M6 7L7 21H17L18 7", OUT, 2, PAPER), line(4, 6, 20, 6, OUT, 2),
                 path("M9.5 6V3.5H14.5V6", OUT, 2), line(10, 10, 10.5, 18, OUT, 1.5),
                 line(14, 10, 13.5, 18, OUT, 1.5))


def undo_arrow(c=BLUE):
    return path("M8 4L3 9L8 14M3 9H14Q20 9 20 14.5Q20 20 14 20H10", c, 2.5)


def exit_door():
    return (path("M13 4H5V20H13", OUT, 2, PAPER) + rect(5, 4, 8, 16, PAPER, OUT, 2, 0)
            + dot(10.5, 12, 1, OUT) + arrow(12, 12, 21, 12, RED, 2.5, 3.5))


def camera(x=0, y=0, s=1.0):
    return scaled(s, 12, 12, moved(x, y,
                  path("M8 7L9.5 4.5H14.5L16 7", OUT, 2, PAPER),
                  rect(2, 7, 20, 13, PAPER, OUT, 2, 2),
                  circle(12, 13.5, 4, TINT, OUT, 2),
                  dot(12, 13.5, 1.5, BLUE),
                  dot(18, 10, 1, AMBER)))


def journal():
    return (rect(5, 2, 15, 20, PAPER, OUT, 2, 1) + box(6, 3, 3, 18, BLUE) + line(9, 3, 9, 21, OUT, 1)
            + line(11.5, 8.5, 17, 8.5, OUT, 1) + line(11.5, 11.5, 17, 11.5, OUT, 1)
            + line(11.5, 14.5, 15, 14.5, OUT, 1))


def film(x=2, y=4, w=20, h=16, fill=PAPER):
    parts = [rect(x, y, w, h, fill, OUT, 2, 1.5), line(x + 4.5, y, x + 4.5, y + h, OUT, 1),
             line(x + w - 4.5, y, x + w - 4.5, y + h, OUT, 1)]
    for i in range(4):
        yy = y + 2.5 + i * (h - 5) / 3.0
        parts.append(box(x + 1.5, yy - 0.75, 1.5, 1.5, OUT))
        parts.append(box(x + w - 3, yy - 0.75, 1.5, 1.5, OUT))
    return "".join(parts)


def landscape(x=3, y=4, w=18, h=16):
    """Hills and a sun inside the given frame."""
    return (path("M%s %sL%s %sL%s %sL%s %sL%s %sZ" % (x, y + h, x + w * 0.35, y + h * 0.45, x + w * 0.55,
                                                     y + h * 0.7, x + w * 0.75, y + h * 0.5, x + w, y + h),
                 None, fill=GREEN) + dot(x + w * 0.75, y + h * 0.25, 2, AMBER))


def picture_frame():
    return rect(2, 4, 20, 16, TINT, OUT, 2, 1.5) + landscape(3, 5, 18, 14) + rect(2, 4, 20, 16, "none", OUT, 2, 1.5)


# --- The displays ---


def axes(x0=5.5, y0=17.5, x1=19.5, y1=5.5):
    return poly([(x0, y1), (x0, y0), (x1, y0)], OUT, 1)


def trace(c=BLUE):
    return path("M6 15C8.5 15 9 8 11.5 8S14.5 13 16.5 11S18 7 19.5 6.5", c, 2)


def graph():
    return tile() + axes() + trace()


def grid_table(fill=PAPER, rows=3, cols=3):
    parts = [tile(fill), box(3, 4, 18, 4, TINT), line(3, 8.5, 21, 8.5, OUT, 1)]
    for i in range(1, cols):
        xx = 3 + 18 * i / cols
        parts.append(line(int(xx) + 0.5, 4, int(xx) + 0.5, 20, OUT, 1))
    for j in range(1, rows):
        yy = 8 + 12 * j / rows
        parts.append(line(3, int(yy) + 0.5, 21, int(yy) + 0.5, OUT, 1))
    return "".join(parts)


def dial_face(cx=12, cy=16, r=8):
    parts = [path("M%s %sA%s %s 0 0 1 %s %s" % (cx - r, cy, r, r, cx + r, cy), OUT, 2)]
    for k in range(5):
        a = math.pi * (1 - k / 4.0)
        parts.append(line(cx + (r - 2.5) * math.cos(a), cy - (r - 2.5) * math.sin(a),
                          cx + (r - 1) * math.cos(a), cy - (r - 1) * math.sin(a), OUT, 1))
    return "".join(parts)


def needle(cx=12, cy=16, angle=55, length=7, c=RED):
    a = math.radians(angle)
    return line(cx, cy, cx + length * math.cos(a), cy - length * math.sin(a), c, 2) + dot(cx, cy, 1.5, OUT)


def meter():
    return tile() + dial_face() + needle()


def digits():
    return tile() + text("12", 5, 7, BLUE, 10, 2, 5.2)


def bars(values=(7, 11, 5), vertical=True):
    parts = [tile()]
    for i, v in enumerate(values):
        if vertical:
            parts.append(box(5.5 + i * 5, 18 - v, 3, v, BLUE if i != 1 else GREEN))
        else:
            parts.append(box(5, 6 + i * 4.5, v + 3, 3, BLUE if i != 1 else GREEN))
    parts.append(line(4.5, 18.5, 19.5, 18.5, OUT, 1) if vertical else line(4.5, 5, 4.5, 19, OUT, 1))
    return "".join(parts)


def screen_grid():
    parts = []
    for xx in (7.5, 12, 16.5):
        parts.append(line(xx, 5, xx, 19, OUT, 0.5, dash="1 1.5"))
    for yy in (8.5, 12, 15.5):
        parts.append(line(3.5, yy, 20.5, yy, OUT, 0.5, dash="1 1.5"))
    return "".join(parts)


def sine(x0=4, y0=12, w=16, a=4.5, c=BLUE, sw=2, periods=1.5):
    pts = []
    n = 24
    for i in range(n + 1):
        t = i / float(n)
        pts.append((x0 + w * t, y0 - a * math.sin(2 * math.pi * periods * t)))
    return poly(pts, c, sw)


def scope():
    return tile(TINT) + screen_grid() + sine()


def fft():
    parts = [tile(TINT), line(4.5, 18.5, 19.5, 18.5, OUT, 1)]
    for i, hgt in enumerate((4, 12, 7, 9, 4, 3, 2)):
        parts.append(line(6 + i * 2, 18, 6 + i * 2, 18 - hgt, BLUE, 1.5))
    return "".join(parts)


def histogram_bars(heights=(3, 7, 11, 8, 4)):
    parts = []
    for i, hgt in enumerate(heights):
        parts.append(rect(4.5 + i * 3, 18.5 - hgt, 3, hgt, BLUE, PAPER, 0.75, 0))
    return "".join(parts)


def histogram():
    return tile() + histogram_bars() + line(4, 18.5, 20, 18.5, OUT, 1)


def resistor_box(x, y):
    return rect(x, y - 1.5, 6, 3, PAPER, OUT, 1.5, 0)


def circuit():
    return (tile() + rect(6.5, 7.5, 11, 9, "none", OUT, 1, 0) + resistor_box(9, 7.5)
            + box(5, 10.5, 3, 1.5, PAPER) + line(4.5, 11, 8.5, 11, OUT, 1.5)
            + line(5.5, 13, 7.5, 13, OUT, 1.5) + circle(17.5, 12, 2.5, AMBER, OUT, 1.5))


def text_lines(x=5, y=8, n=4, w=14):
    parts = []
    for i in range(n):
        parts.append(line(x, y + 0.5 + 3 * i, x + (w if i % 3 != 2 else w * 0.6), y + 0.5 + 3 * i, OUT, 1))
    return "".join(parts)


def text_display():
    return tile() + text("T", 5, 6, BLUE, 7, 2) + text_lines(11, 6, 2, 8) + text_lines(5, 15, 2, 14)


def movie():
    return film() + triangle_arrow(12, 12, "right", GREEN, 4)


def image_analysis():
    return picture_frame() + line(12, 7, 12, 17, RED, 1.5) + line(7, 12, 17, 12, RED, 1.5) + circle(12, 12, 3, "none", RED, 1.5)


def track_dots(c=RED):
    return "".join(dot(x, y, 1.5, c) for x, y in ((7, 16), (10, 10.5), (13, 8.5), (16, 10), (19, 15)))


def video_analysis():
    return film() + track_dots()


def empty_display():
    return tile("none", "2 2.5")


# --- Things of the laboratory ---


def sensor(x=0, y=0, body=BLUE):
    return moved(x, y, path("M12 7Q12 2 18 2", OUT, 2), rect(9, 6, 6, 9, body, OUT, 2, 1.5),
                 rect(10.75, 15, 2.5, 6, PAPER, OUT, 1.5, 1))


def interface(x=0, y=0, s=1.0):
    return scaled(s, 12, 12, moved(x, y, rect(3, 7, 18, 11, PAPER, OUT, 2, 2),
                                   circle(7.5, 14, 1.75, TINT, OUT, 1.5), circle(12, 14, 1.75, TINT, OUT, 1.5),
                                   circle(16.5, 14, 1.75, TINT, OUT, 1.5), dot(17.5, 10, 1, GREEN),
                                   line(5.5, 10.5, 11, 10.5, OUT, 1)))


def bluetooth(c=BLUE):
    return path("M8 8L16 16L12 20V4L16 8L8 16", c, 2)


def battery_level(level=1.0, c=GREEN):
    return (rect(3, 7, 16, 10, PAPER, OUT, 2, 1.5) + box(19, 10, 2.5, 4, OUT)
            + (box(5, 9, 12 * level, 6, c) if level > 0 else ""))


def clock(cx=12, cy=12, r=8, hand=(0, -5), fill=PAPER, c=OUT):
    return (circle(cx, cy, r, fill, c, 2) + line(cx, cy, cx + hand[0], cy + hand[1], c, 2)
            + line(cx, cy, cx + 3.5, cy + 1.5, c, 2))


def stopwatch():
    return (circle(12, 13.5, 8, PAPER, OUT, 2) + rect(10, 2, 4, 2.5, OUT, OUT, 1, 0.5) + line(12, 4.5, 12, 5.5, OUT, 2)
            + line(18, 6.5, 19.5, 5, OUT, 2) + line(12, 13.5, 12, 8.5, RED, 2) + dot(12, 13.5, 1.25, OUT))


def gear_shape(cx=12, cy=12, r_out=9, r_in=6.5, teeth=8, fill=PAPER, c=OUT, hole=2.5, sw=2):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4) + math.pi / (teeth * 4)
        r = r_out if (i % 4) in (1, 2) else r_in
        pts.append((round(cx + r * math.cos(a), 2), round(cy + r * math.sin(a), 2)))
    return poly(pts, c, sw, fill, closed=True) + circle(cx, cy, hole, TINT, c, sw * 0.75)


def lock(open_=False, x=0, y=0, s=1.0, body=AMBER):
    shackle = "M8.5 11V7.5Q8.5 4 12 4Q15.5 4 15.5 7.5V11" if not open_ else \
        "M15.5 11V7.5Q15.5 4 19 4Q22 4 22 7.5V9"
    return scaled(s, 12, 12, moved(x, y, path(shackle, OUT, 2), rect(5.5, 11, 13, 10, body, OUT, 2, 1.5),
                                   dot(12, 15, 1.5, OUT), line(12, 15, 12, 18, OUT, 1.5)))


def pin():
    return (path("M9 3H15L14 9L17 13H7L10 9Z", OUT, 2, RED) + line(12, 13, 12, 21, OUT, 2))


def eye(cx=12, cy=12, w=10, iris=BLUE):
    return (path("M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (cx - w, cy, cx, cy - 8, cx + w, cy, cx, cy + 8, cx - w, cy),
                 OUT, 2, PAPER) + circle(cx, cy, 3, iris, OUT, 1.5) + dot(cx, cy, 1, OUT))


def pencil(x=0, y=0, s=1.0, body=AMBER):
    return scaled(s, 12, 12, moved(x, y, path("M4 20L5 15L16 4L20 8L9 19Z", OUT, 2, body),
                                   line(14, 6, 18, 10, OUT, 1.5), path("M4 20L5 15L9 19Z", OUT, 1.5, PAPER)))


def cross(c=RED, s=6, cx=12, cy=12, sw=2.5):
    return line(cx - s, cy - s, cx + s, cy + s, c, sw) + line(cx + s, cy - s, cx - s, cy + s, c, sw)


def check(c=GREEN, sw=2.5):
    return poly([(5, 12.5), (10, 17.5), (19, 7)], c, sw)


def warning_sign():
    return (path("M12 3L22 20H2Z", OUT, 2, AMBER) + line(12, 9, 12, 14, OUT, 2.5) + dot(12, 17, 1.4, OUT))


def speaker(muted=False):
    parts = [path("M3 9H7L12 5V19L7 15H3Z", OUT, 2, PAPER)]
    if muted:
        parts.append(cross(RED, 3, 17.5, 12, 2))
    else:
        parts.append(path("M15 9Q17 12 15 15", BLUE, 2) + path("M17.5 6.5Q21.5 12 17.5 17.5", BLUE, 2))
    return "".join(parts)


def calculator_body():
    parts = [rect(5, 2, 14, 20, PAPER, OUT, 2, 2), rect(7.5, 4.5, 9, 4, TINT, OUT, 1, 0.5)]
    for row in range(3):
        for col in range(3):
            parts.append(box(7.5 + col * 3.25, 11 + row * 3.25, 2.25, 2.25, AMBER if (row, col) == (2, 2) else OUT))
    return "".join(parts)


def html_tag(c=BLUE):
    return text("<", 2, 8, c, 8, 2) + text("/", 9, 8, c, 8, 2) + text(">", 16, 8, c, 8, 2)


# --- Badges ---


def badge(fill, *glyph):
    return circle(18, 18, 5, fill, PAPER, 1.5) + "".join(glyph)


def b_plus():
    return badge(GREEN, line(15.5, 18, 20.5, 18, WHITE, 2), line(18, 15.5, 18, 20.5, WHITE, 2))


def b_minus():
    return badge(RED, line(15.5, 18, 20.5, 18, WHITE, 2))


def b_cross():
    return badge(RED, line(16, 16, 20, 20, WHITE, 1.75), line(20, 16, 16, 20, WHITE, 1.75))


def b_check():
    return badge(GREEN, poly([(15.5, 18), (17.3, 19.8), (20.5, 16.3)], WHITE, 1.75))


def b_up():
    return badge(BLUE, poly([(15.5, 19.5), (18, 16.5), (20.5, 19.5)], WHITE, 2))


def b_down():
    return badge(BLUE, poly([(15.5, 16.5), (18, 19.5), (20.5, 16.5)], WHITE, 2))


def b_left():
    return badge(BLUE, poly([(19.5, 15.5), (16.5, 18), (19.5, 20.5)], WHITE, 2))


def b_right():
    return badge(BLUE, poly([(16.5, 15.5), (19.5, 18), (16.5, 20.5)], WHITE, 2))


def b_play():
    return badge(GREEN, poly([(16.5, 15.5), (20.5, 18), (16.5, 20.5)], WHITE, 1, fill=WHITE, closed=True))


def b_gear():
    return circle(18, 18, 5.5, PAPER, None) + gear_shape(18, 18, 5, 3.5, 6, OUT, PAPER, 1.25, 1)


def b_clock():
    return badge(BLUE, line(18, 18, 18, 15.5, WHITE, 1.5), line(18, 18, 20, 18.5, WHITE, 1.5))


def b_pen():
    return badge(AMBER, line(15.8, 20.2, 20, 16, WHITE, 2), dot(15.6, 20.4, 0.8, WHITE))


def b_eye():
    return badge(BLUE, path("M14.8 18Q18 14.5 21.2 18Q18 21.5 14.8 18Z", WHITE, 1.25), dot(18, 18, 1, WHITE))


def b_lock():
    return badge(AMBER, rect(16, 17.5, 4, 3, WHITE, None), path("M16.8 17.5V16.5Q16.8 15 18 15Q19.2 15 19.2 16.5V17.5", WHITE, 1))


def b_link():
    return badge(BLUE, path("M16 19.5L15.2 18.7Q14.5 18 15.2 17.3L16.3 16.2Q17 15.5 17.7 16.2", WHITE, 1.25),
                 path("M20 16.5L20.8 17.3Q21.5 18 20.8 18.7L19.7 19.8Q19 20.5 18.3 19.8", WHITE, 1.25),
                 line(16.8, 19.2, 19.2, 16.8, WHITE, 1.25))


def b_star():
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = 3.5 if i % 2 == 0 else 1.5
        pts.append((18 + r * math.cos(a), 18.3 + r * math.sin(a)))
    return badge(AMBER, poly(pts, WHITE, 0.75, WHITE, closed=True))


def b_text(ch, fill=BLUE):
    return badge(fill, text(ch, 16.3, 15.6, WHITE, 4.8, 1.25))
