"""The pictures of the displays' tools (graph, table, scope, FFT, histogram, meters, text, signal
generator) and of the circuit components, by source name."""

import math

from image_drawings import DRAWINGS, draw, greyed
from image_objects import (axes, b_check, b_clock, b_cross, b_down, b_eye, b_gear, b_link, b_minus, b_pen,
                           b_plus, b_text, b_up, bars, battery_level, circle, cross, dial_face, fft, gear_shape,
                           grid_table, histogram_bars, magnifier, meter, needle, page, pencil, resistor_box,
                           scope, screen_grid, sine, text_lines, tile, trace)
from image_primitives import (AMBER, BLUE, GREEN, OUT, PAPER, RED, TINT, WHITE, arrow, arrowhead, box, dot, line,
                              mirrored, moved, path, poly, rect, rotated, scaled, text, triangle_arrow)

POINTS = ((6, 15), (9, 11), (12, 12), (15, 8), (18, 7))


def data_dots(c=BLUE, points=POINTS, r=1.5):
    return "".join(dot(x, y, r, c) for x, y in points)


def brackets(c=GREEN):
    return (poly([(3, 8), (3, 3), (8, 3)], c, 2) + poly([(16, 3), (21, 3), (21, 8)], c, 2)
            + poly([(21, 16), (21, 21), (16, 21)], c, 2) + poly([(8, 21), (3, 21), (3, 16)], c, 2))


def sigma(c=BLUE, x=0, y=0):
    return moved(x, y, poly([(17, 5), (7, 5), (12, 12), (7, 19), (17, 19)], c, 2.5))


def plain_graph():
    return axes(4.5, 19.5, 20.5, 3.5) + trace()


# --- The line graph and its tools ---

draw("graph-add-axis", axes(4.5, 19.5, 16, 3.5), line(16.5, 3.5, 16.5, 12, BLUE, 1), trace(), b_plus())
draw("graph-add-plot", rect(3, 2, 18, 8, PAPER, OUT, 1.5, 1), path("M5 8Q9 3 12 6T19 4", BLUE, 1.5),
     rect(3, 12, 14, 9, PAPER, OUT, 1.5, 1, "2 1.5"), b_plus())
draw("graph-rearrange-axes", axes(4.5, 19.5, 20.5, 3.5), arrow(13, 11, 13, 4, BLUE, 1.5, 2.5),
     arrow(13, 11, 13, 18, BLUE, 1.5, 2.5), arrow(13, 11, 7, 11, BLUE, 1.5, 2.5), arrow(13, 11, 19, 11, BLUE, 1.5, 2.5))
draw("graph-area", axes(4.5, 19.5, 20.5, 3.5), path("M8 19V11Q11 6 13 9T18 8V19Z", None, fill=TINT),
     path("M5 13Q8 8 11 8T16 10T20 6", BLUE, 2), line(8, 11, 8, 19, RED, 1.5), line(18, 8, 18, 19, RED, 1.5))
draw("graph-change-scaling", axes(4.5, 19.5, 20.5, 3.5), arrow(9, 15, 19, 5, GREEN, 2, 3), arrowhead(9, 15, -1, 1, GREEN, 3))
draw("curve-fit", axes(4.5, 19.5, 20.5, 3.5), data_dots(OUT), path("M5.5 16Q12 11 19.5 5", BLUE, 2))
draw("curve-fit-properties", DRAWINGS["curve-fit"], b_gear())
draw("curve-fit-editor", rect(2, 4, 20, 16, PAPER, OUT, 2, 2), text("f(x)", 4, 8.5, BLUE, 7, 1.5, 4), b_pen())
draw("scale-to-fit", brackets(), moved(2, 2, scaled(0.7, 10, 10, trace())))
draw("scale-to-fit-vertical", line(4, 3, 20, 3, OUT, 2), line(4, 21, 20, 21, OUT, 2), arrow(12, 12, 12, 5, GREEN, 2.5, 3),
     arrow(12, 12, 12, 19, GREEN, 2.5, 3))
draw("graph-horizontal-axes", line(3, 12.5, 21, 12.5, OUT, 2), line(3, 19.5, 21, 19.5, OUT, 2),
     "".join(line(x, 12.5, x, 14.5, OUT, 1) + line(x, 19.5, x, 21.5, OUT, 1) for x in (6.5, 11.5, 16.5)), b_eye())
draw("slope", axes(4.5, 19.5, 20.5, 3.5), path("M5 17Q13 16 19 5", BLUE, 2), line(6, 18, 20, 6, RED, 2), dot(13, 12, 2, RED))
draw("smart-tool", axes(4.5, 19.5, 20.5, 3.5), trace(), line(11.5, 3, 11.5, 21, RED, 1), line(3, 8, 21, 8, RED, 1),
     circle(11.5, 8, 2.5, "none", RED, 1.5))
draw("smoothing", poly([(3, 14), (5, 9), (7, 15), (9, 8), (11, 13), (13, 7), (15, 12), (17, 6), (19, 10), (21, 5)], OUT, 1),
     path("M3 13Q12 10 21 7", BLUE, 2.5))
draw("prediction", axes(4.5, 19.5, 20.5, 3.5), path("M6 17Q10 10 14 9", BLUE, 1.5, dash="2 2"), pencil(6, -6, 0.55))
# The cursor's hot spot is the picture's bottom left corner: the pen's tip.
draw("prediction-pen", moved(-3, 3, pencil(body=BLUE)))
draw("statistics", sigma())
draw("statistics-table", grid_table(), b_text("S", BLUE))
draw("statistics-switch", moved(-1, -1, scaled(0.5, 6, 6, sigma())), rect(13, 13, 9, 8, PAPER, OUT, 1.5, 0.5),
     line(13, 16.5, 22, 16.5, OUT, 1), line(17.5, 13, 17.5, 21, OUT, 1), arrow(10, 6, 17, 6, GREEN, 1.5, 2.5),
     arrow(14, 18, 6, 18, GREEN, 1.5, 2.5))
draw("delta", poly([(12, 4), (21, 19), (3, 19)], BLUE, 2, closed=True), dot(3, 19, 2, RED), dot(21, 19, 2, RED))
draw("delta-hide", poly([(12, 4), (21, 19), (3, 19)], BLUE, 2, closed=True), b_cross())
draw("coordinates", circle(12, 12, 7, "none", OUT, 2), line(12, 2, 12, 22, BLUE, 1.5), line(2, 12, 22, 12, BLUE, 1.5),
     dot(12, 12, 2, RED))
draw("annotation", path("M3 5Q3 3 5 3H19Q21 3 21 5V14Q21 16 19 16H10L5 21V16Q3 16 3 14Z", OUT, 2, PAPER),
     text_lines(6.5, 6, 3, 11))
draw("align-left", line(4, 3, 4, 21, OUT, 2), box(6, 6, 14, 4, BLUE), box(6, 14, 9, 4, GREEN))
draw("align-right", mirrored(line(4, 3, 4, 21, OUT, 2), box(6, 6, 14, 4, BLUE), box(6, 14, 9, 4, GREEN)))
draw("align-points", path("M3 10Q8 3 13 8", BLUE, 2), path("M11 18Q16 11 21 16", GREEN, 2), arrow(15, 15, 9, 9, OUT, 1.5, 2.5))
draw("alignment", line(12, 3, 12, 21, OUT, 2, dash="2 2"), path("M3 13Q6 6 11 9", BLUE, 2), path("M13 15Q17 8 21 11", GREEN, 2),
     b_down())
draw("exclude-points", data_dots(), circle(12, 12, 3.5, "none", RED, 1.5), line(9.5, 14.5, 14.5, 9.5, RED, 1.5),
     axes(4.5, 19.5, 20.5, 3.5))
draw("selection-on", rect(4, 6, 16, 12, TINT, BLUE, 1.5, 0, "2 1.5"), trace(), b_check())
draw("selection-off", rect(4, 6, 16, 12, "none", OUT, 1.5, 0, "2 1.5"), trace(OUT), b_cross())
draw("select-data", axes(4.5, 19.5, 20.5, 3.5), rect(9, 6, 8, 12, TINT, BLUE, 1.5, 0, "2 1.5"), trace())
draw("clear-selection", rect(4, 5, 14, 12, "none", BLUE, 1.5, 0, "2 1.5"), trace(), b_cross())
draw("data-delete", axes(4.5, 19.5, 20.5, 3.5), data_dots(), b_cross())
draw("axes-link", axes(4.5, 19.5, 13, 3.5), poly([(11.5, 8.5), (11.5, 13.5), (20.5, 13.5)], OUT, 1), b_link())

# --- The table ---

draw("table-insert-row", grid_table(), box(3, 12, 18, 4, TINT), b_plus())
draw("table-remove-row", grid_table(), box(3, 12, 18, 4, TINT), b_minus())
draw("table-insert-column", grid_table(), box(9, 9, 6, 11, TINT), b_plus())
draw("table-remove-column", grid_table(), box(9, 9, 6, 11, TINT), b_minus())
draw("table-insert-calculation", grid_table(), box(15, 9, 6, 11, TINT), b_text("=", AMBER))
draw("table-select", grid_table(), box(3, 12, 18, 4, AMBER))
draw("table-exclude", grid_table(), line(4, 14, 20, 14, RED, 2))
draw("table-delete", grid_table(), b_cross())
for name, shape in (("cursor-cell", None), ("cursor-column", "column"), ("cursor-row", "row"), ("cursor-data", "data")):
    cell = {None: box(12, 12, 6, 5, TINT), "column": box(12, 8, 6, 14, TINT), "row": box(6, 12, 16, 5, TINT),
            "data": box(12, 12, 6, 5, AMBER)}[shape]
    draw(name, rect(6, 8, 16, 14, PAPER, OUT, 1.5, 0), cell, line(12, 8, 12, 22, OUT, 1), line(18, 8, 18, 22, OUT, 1),
         line(6, 12, 22, 12, OUT, 1), line(6, 17, 22, 17, OUT, 1),
         poly([(1, 1), (1, 12), (4, 9), (6.5, 14), (8.5, 13), (6, 8), (10, 8)], OUT, 1.25, PAPER, closed=True))

# --- Scope, FFT and histogram ---

draw("scope-auto", scope(), b_text("A"))
draw("scope-offset-up", tile(TINT), sine(4, 14, 16, 3), line(4, 17.5, 20, 17.5, OUT, 1, dash="2 1.5"), b_up())
draw("scope-offset-down", tile(TINT), sine(4, 10, 16, 3), line(4, 6.5, 20, 6.5, OUT, 1, dash="2 1.5"), b_down())
draw("scope-offset-remove", tile(TINT), sine(4, 12, 16, 4), line(4, 12, 20, 12, RED, 1), b_cross())
draw("scope-points-more", tile(TINT), "".join(dot(5 + 1.6 * i, 12 - 4.5 * math.sin(i * 0.6), 0.9, BLUE)
                                               for i in range(10)), b_plus())
draw("scope-points-less", tile(TINT), "".join(dot(5 + 3.2 * i, 12 - 4.5 * math.sin(i * 1.2), 1.2, BLUE)
                                               for i in range(5)), b_minus())
draw("scope-single", tile(TINT), screen_grid(), sine(4, 12, 16, 4, BLUE, 2, 1), text("1", 16, 5, OUT, 5, 1.25))
draw("scope-trigger", tile(TINT), poly([(4, 16), (10, 16), (13, 8), (20, 8)], BLUE, 2), arrow(13, 20, 13, 13, RED, 1.5, 2.5))
draw("fft-points-more", fft(), b_plus())
draw("fft-points-less", fft(), b_minus())
draw("fft-manual", fft(), b_pen())
draw("fft-normalize", tile(TINT), line(4.5, 6.5, 19.5, 6.5, RED, 1, dash="2 1.5"),
     "".join(line(6 + i * 2, 18, 6 + i * 2, 18 - hgt, BLUE, 1.5) for i, hgt in enumerate((4, 11, 7, 9, 4, 3, 2))))
draw("histogram-bins-more", tile(), "".join(rect(4.5 + 2 * i, 18.5 - hgt, 2, hgt, BLUE, PAPER, 0.5, 0)
                                          for i, hgt in enumerate((2, 4, 7, 10, 11, 8, 5))), b_plus())
draw("histogram-bins-less", tile(), histogram_bars((5, 11, 6)), b_minus())
draw("histogram-overlay", tile(), rect(5, 9, 8, 9, BLUE, None), rect(9.5, 6, 8, 12, "none", GREEN, 2, 0))
draw("histogram-side-by-side", tile(), rect(5, 9, 3, 9, BLUE, None), rect(8, 12, 3, 6, GREEN, None),
     rect(12, 6, 3, 12, BLUE, None), rect(15, 10, 3, 8, GREEN, None))
draw("histogram-stacked", tile(), rect(6, 11, 4, 7, BLUE, None), rect(6, 7, 4, 4, GREEN, None),
     rect(13, 13, 4, 5, BLUE, None), rect(13, 8, 4, 5, GREEN, None))

# --- Meters ---

draw("meter-ticks-more", meter(), b_plus())
draw("meter-ticks-less", meter(), b_minus())
draw("meter-scale-to-fit", brackets(), dial_face(12, 16, 7), needle(12, 16, 60, 6))
draw("bar-add", bars(), b_plus())
draw("bar-remove", bars(), b_minus())
draw("bar-live-scale", bars(), b_clock())
draw("bar-reset", bars((4, 4, 4)), path("M20 9A5 5 0 1 0 18 14", GREEN, 2), arrowhead(20, 9, 0.3, -1, GREEN, 3))
draw("bar-scale-to-fit", brackets(), box(7, 10, 3, 8, BLUE), box(11, 6, 3, 12, GREEN), box(15, 12, 3, 6, BLUE))
draw("bar-layout", bars((7, 11, 5), False), b_text("/"))

# --- Text ---


def aligned(offsets):
    return "".join(line(3 + a, 5.5 + 4 * i, 21 - b, 5.5 + 4 * i, OUT, 2) for i, (a, b) in enumerate(offsets))


draw("align-text-left", aligned(((0, 0), (0, 6), (0, 2), (0, 8))))
draw("align-text-center", aligned(((0, 0), (3, 3), (1, 1), (4, 4))))
draw("align-text-right", aligned(((0, 0), (6, 0), (2, 0), (8, 0))))
draw("bullet-list", "".join(dot(5, 6 + 6 * i, 2, BLUE) + line(10, 6 + 6 * i, 21, 6 + 6 * i, OUT, 2) for i in range(3)))
draw("text-colour", text("A", 5, 2, OUT, 14, 2.5, 5), box(3, 19, 18, 3, RED))

# --- The signal generator's wave forms ---


def wave(points, baseline=12, dash_base=True):
    return (line(2, baseline, 22, baseline, OUT, 1, dash="1.5 1.5") if dash_base else "") + poly(points, BLUE, 2)


def envelope():
    return line(3, 4, 21, 8, AMBER, 1, dash="2 1") + line(3, 20, 21, 16, AMBER, 1, dash="2 1")


SQUARE = [(3, 12), (3, 6), (8, 6), (8, 18), (13, 18), (13, 6), (18, 6), (18, 18), (21, 18)]
TRIANGLE = [(3, 12), (6, 6), (12, 18), (18, 6), (21, 12)]
RAMP_UP = [(3, 18), (10, 6), (10, 18), (17, 6), (17, 18), (21, 11)]
RAMP_DOWN = [(3, 6), (10, 18), (10, 6), (17, 18), (17, 6), (21, 13)]


def positive(points):
    return [(x, 20 - (18 - y) * 0.75) for x, y in points]


draw("signal-sine", line(2, 12, 22, 12, OUT, 1, dash="1.5 1.5"), sine(3, 12, 18, 6, BLUE, 2, 1.5))
draw("signal-square", wave(SQUARE))
draw("signal-triangle", wave(TRIANGLE))
draw("signal-ramp-up", wave(RAMP_UP))
draw("signal-ramp-down", wave(RAMP_DOWN))
draw("signal-dc", line(2, 12, 22, 12, OUT, 1, dash="1.5 1.5"), line(3, 7, 21, 7, BLUE, 2.5), arrow(6, 12, 6, 8.5, OUT, 1, 2))
draw("signal-positive-square", wave(positive([(3, 18), (3, 6), (8, 6), (8, 18), (13, 18), (13, 6), (18, 6), (18, 18),
                                               (21, 18)]), 20.5))
draw("signal-positive-ramp-up", wave(positive([(3, 18), (10, 6), (10, 18), (17, 6), (17, 18), (21, 11)]), 20.5))
draw("signal-positive-ramp-down", wave(positive([(3, 6), (10, 18), (10, 6), (17, 18), (17, 6), (21, 13)]), 20.5))
draw("signal-modulated-sine", envelope(), line(2, 12, 22, 12, OUT, 1, dash="1.5 1.5"), sine(3, 12, 18, 6, BLUE, 2, 2))
draw("signal-modulated-triangle", envelope(), wave(TRIANGLE))
draw("signal-modulated-ramp-up", envelope(), wave(RAMP_UP))
draw("signal-modulated-ramp-down", envelope(), wave(RAMP_DOWN))
draw("signal-external", sine(2, 12, 12, 4, BLUE, 2, 1), rect(15, 8, 7, 8, PAPER, OUT, 2, 1), line(12, 12, 15, 12, OUT, 2),
     line(17.5, 10.5, 17.5, 13.5, OUT, 1), line(19.5, 10.5, 19.5, 13.5, OUT, 1))
draw("digit-left", text("88", 6, 3, OUT, 10, 2, 7), triangle_arrow(6, 19, "left", BLUE, 4), line(6, 19, 16, 19, BLUE, 2))
draw("digit-right", text("88", 6, 3, OUT, 10, 2, 7), triangle_arrow(18, 19, "right", BLUE, 4), line(8, 19, 18, 19, BLUE, 2))

# --- The circuit: components (leads end at the middle of the left and right edges) and its tools ---


def leads(x1=7, x2=17, y=12):
    return line(0, y, x1, y, OUT, 2) + line(x2, y, 24, y, OUT, 2)


def vertical(*parts):
    return rotated(90, 12, 12, *parts)


def meter_symbol(letter, with_leads=True):
    return ((leads(6, 18) if with_leads else "") + circle(12, 12, 6, PAPER, OUT, 2)
            + text(letter, 10, 9, BLUE, 6, 1.75))


RESISTOR_US = poly([(0, 12), (5, 12), (6.5, 8), (9, 16), (11.5, 8), (14, 16), (16.5, 8), (18, 12), (24, 12)], OUT, 2)
RESISTOR_INT = leads(6, 18) + rect(6, 9, 12, 6, PAPER, OUT, 2, 0)
CAPACITOR_INT = leads(10.5, 13.5) + line(10.5, 5, 10.5, 19, OUT, 2.5) + line(13.5, 5, 13.5, 19, OUT, 2.5)
CAPACITOR_US = leads(10.5, 13) + line(10.5, 5, 10.5, 19, OUT, 2.5) + path("M15.5 5Q12.5 12 15.5 19", OUT, 2.5)
LAMP_INT = leads(6, 18) + circle(12, 12, 6, AMBER, OUT, 2) + cross(OUT, 4.2, 12, 12, 1.5)
LAMP_US = leads(6, 18) + circle(12, 12, 6, AMBER, OUT, 2) + path("M7 12H9Q10 8 12 8Q14 8 15 12H17", OUT, 1.5)
LED = (leads(8, 15) + poly([(8, 7), (8, 17), (15, 12)], OUT, 2, RED, closed=True) + line(15, 7, 15, 17, OUT, 2)
       + arrow(15, 6, 19, 2, AMBER, 1.5, 2) + arrow(18, 8, 22, 4, AMBER, 1.5, 2))
# The plates stay within the band through the middle of the picture (6 to 18), above and below which the
# battery's value is written.
BATTERY = leads(10, 14) + line(10, 7.5, 10, 16.5, OUT, 2) + line(14, 9.5, 14, 14.5, OUT, 3.5) + text("+", 3, 3, RED, 5, 1.5)


def switch(closed=False, double=False, state=0):
    parts = [line(0, 12, 6, 12, OUT, 2), dot(7, 12, 1.75, OUT)]
    if double:
        # The contacts lead to the terminals at the middle of the top and bottom edges; state 1 throws
        # the blade to the bottom contact, state 2 to the top one, as the item joins them.
        parts += [line(12, 0, 12, 5, OUT, 2), line(12, 19, 12, 24, OUT, 2), dot(12, 6, 1.75, OUT), dot(12, 18, 1.75, OUT)]
        end = {0: (15, 12), 1: (12, 18), 2: (12, 6)}[state]
    else:
        parts += [line(18, 12, 24, 12, OUT, 2), dot(17, 12, 1.75, OUT)]
        end = (17, 12) if closed else (16, 5)
    parts.append(line(7, 12, end[0], end[1], BLUE if (closed or state) else RED, 2))
    return "".join(parts)


draw("resistor-us", RESISTOR_US)
draw("resistor-int", RESISTOR_INT)
draw("capacitor-int", CAPACITOR_INT)
draw("capacitor-us", CAPACITOR_US)
draw("lamp-int", LAMP_INT)
draw("lamp-us", LAMP_US)
draw("led", LED)
draw("battery", BATTERY)
draw("battery-vertical", vertical(BATTERY))
draw("spst-open", switch())
draw("spst-closed", switch(True))
draw("spdt-open", switch(double=True, state=0))
draw("spdt-closed-bottom", switch(double=True, state=1))
draw("spdt-closed-top", switch(double=True, state=2))
# Laid over a shorted battery, whose plates stand in the middle and whose value is written above them:
# a red flash beside the plates, across the battery's right-hand lead.
draw("short-circuit", poly([(21, 1.5), (15.5, 9), (19, 9), (15.5, 17.5), (22.5, 6.5), (19.5, 6.5), (22.5, 1.5)],
                           RED, 1, RED, True))
draw("ammeter", meter_symbol("A"))
draw("ammeter-vertical", vertical(leads(6, 18)), meter_symbol("A", False))
draw("ammeter-palette", meter_symbol("A", False), line(2, 12, 6, 12, OUT, 2), line(18, 12, 22, 12, OUT, 2))
draw("voltmeter", meter_symbol("V"))
draw("voltmeter-vertical", vertical(leads(6, 18)), meter_symbol("V", False))
draw("voltmeter-palette", meter_symbol("V", False), line(2, 12, 6, 12, OUT, 2), line(18, 12, 22, 12, OUT, 2))
draw("motor", meter_symbol("M"))
draw("motor-vertical", vertical(leads(6, 18)), meter_symbol("M", False))
draw("circuit-zoom-in", magnifier(10, 10, 7, PAPER), line(7, 10, 13, 10, GREEN, 2), line(10, 7, 10, 13, GREEN, 2))
draw("circuit-zoom-out", magnifier(10, 10, 7, PAPER), line(7, 10, 13, 10, RED, 2))
draw("component-edit", RESISTOR_INT, b_pen())
draw("component-rotate", path("M6 17A8 8 0 1 1 17 19", BLUE, 2.5), arrowhead(6, 17, -0.3, 1, BLUE, 3.5, 2.5))
draw("connector-insert", line(2, 12, 22, 12, OUT, 2), circle(12, 12, 4, PAPER, BLUE, 2), line(10, 12, 14, 12, BLUE, 1.5),
     line(12, 10, 12, 14, BLUE, 1.5))
draw("capacitor-reset", CAPACITOR_INT, path("M18 20A4 4 0 1 0 14 17", GREEN, 2), arrowhead(18, 20, 1, -0.2, GREEN, 2.5))
draw("circuit-palette", rect(3, 3, 10, 18, PAPER, OUT, 2, 1), line(5, 7.5, 11, 7.5, OUT, 1.5), line(5, 11.5, 11, 11.5, OUT, 1.5),
     line(5, 15.5, 11, 15.5, OUT, 1.5), b_eye())
draw("toggle-open", switch(), rect(1, 1, 22, 22, "none", BLUE, 1.5, 3))
draw("toggle-closed", switch(True), rect(1, 1, 22, 22, "none", BLUE, 1.5, 3))
draw("flow-direction", line(2, 12, 22, 12, OUT, 2), dot(6, 12, 2, AMBER), dot(12, 12, 2, AMBER),
     triangle_arrow(18, 12, "right", AMBER, 4))
draw("measurement-picker", rect(3, 5, 18, 14, PAPER, OUT, 2, 2), text("V", 6, 8, BLUE, 8, 2), b_down())
draw("tool-graph", moved(0, 0, axes(4.5, 19.5, 20.5, 3.5)), trace())
draw("tool-digits", rect(2, 5, 20, 14, TINT, OUT, 2, 2), text("12", 6, 8, BLUE, 8, 2, 6))
draw("symbol-ammeter", meter_symbol("A", False))
draw("symbol-voltmeter", meter_symbol("V", False))
