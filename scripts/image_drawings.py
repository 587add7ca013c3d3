"""Every picture the program draws from resources/Images/src, by source name: what the picture shows.
resources/Images/src/Images.txt says which file names the program loads and which source each uses.
The tools of the displays and the circuit components are in image_drawings_tools."""

import math

from image_objects import (axes, b_check, b_clock, b_cross, b_down, b_eye, b_gear, b_left, b_link, b_lock,
                           b_minus, b_pen, b_play, b_plus, b_right, b_star, b_text, b_up, badge, bars,
                           battery_level, bluetooth, calculator_body, camera, check, circle, circuit, clipboard,
                           clock, copies, cross, digits, disk, empty_display, exit_door, eye, fft, film, folder,
                           gear_shape, graph, grid_table, histogram, histogram_bars, html_tag, image_analysis,
                           interface, journal, landscape, lock, magnifier, meter, movie, page, pencil,
                           picture_frame, pin, printer, scissors, scope, screen_grid, sensor, sine, speaker,
                           stopwatch, text_display, text_lines, tile, trace, track_dots, trash, undo_arrow,
                           video_analysis, warning_sign, dial_face, needle)
from image_primitives import (AMBER, BLUE, GREEN, OUT, PAPER, RED, TINT, WHITE, arrow, arrowhead, box, dot,
                              flipped, group, line, mirrored, moved, path, poly, rect, rotated, scaled, text,
                              triangle_arrow)

DRAWINGS = {}
GREYED_SOURCES = set()
# Pictures that are no icons have a grid of their own (width, height).
GRIDS = {}


def draw(name, *parts):
    DRAWINGS[name] = "".join(parts)


def draw_on_grid(name, width, height, *parts):
    draw(name, *parts)
    GRIDS[name] = (width, height)


def greyed(name, source):
    """A disabled form: the drawing of source in greys."""
    DRAWINGS[name] = DRAWINGS[source]
    GREYED_SOURCES.add(name)


def dots_row(horizontal=True, c=OUT):
    points = [(6, 12), (12, 12), (18, 12)] if horizontal else [(12, 6), (12, 12), (12, 18)]
    return "".join(dot(x, y, 2, c) for x, y in points)


# --- The application and its files ---

draw("application", rect(2, 2, 20, 20, BLUE, OUT, 2, 4), box(5, 5, 14, 14, PAPER),
     axes(6.5, 17.5, 17.5, 6.5), path("M7 16C9 16 9.5 9 12 9S15 14 17.5 7", RED, 2),
     dot(12, 9, 1.5, RED))
draw("new", page(lines=0), b_plus())
draw("open", folder(open_=True))
draw("save", disk())
draw("page-setup", page(4, 2, 14, 20, lines=3), b_gear())
draw("print-preview", page(3, 2, 14, 20, lines=3), moved(3, 3, magnifier(10, 10, 5)))
draw("print", printer())
draw("exit", exit_door())
draw("undo", undo_arrow())
draw("redo", mirrored(undo_arrow()))
draw("cut", scissors())
draw("copy", copies())
draw("paste", clipboard())
draw("delete", trash())
draw("options", gear_shape())
draw("warning", warning_sign())
draw("lock", lock())
draw("lock-open", lock(open_=True))
draw("pin", pin())
draw("visibility", eye())
draw("close", cross(OUT, 6, 12, 12, 3))
draw("ellipsis-vertical", dots_row(False))
draw("ellipsis-horizontal", dots_row(True))
draw("edit", pencil())
draw("spacer")
draw("go-to", arrow(3, 12, 16, 12, BLUE, 2.5, 4.5), rect(17, 5, 4, 14, GREEN, OUT, 2, 1))
draw("hand-pointer", path("M9 21V9.5Q9 8 10.5 8Q12 8 12 9.5V13M12 11Q12 9.5 13.5 9.5Q15 9.5 15 11V13M15 11.5Q15 10.5 16.5 "
                          "10.5Q18 10.5 18 12V16Q18 21 13 21H9L5 16Q4.5 14.5 6 14.5L9 17", OUT, 2, PAPER),
     path("M9 9.5V3.5Q9 2 10.5 2Q12 2 12 3.5V9.5", OUT, 2, PAPER))
draw("slider-off", rect(2, 7, 20, 10, TINT, OUT, 2, 5), circle(7, 12, 3.5, PAPER, OUT, 2))
draw("slider-on", rect(2, 7, 20, 10, GREEN, OUT, 2, 5), circle(17, 12, 3.5, PAPER, OUT, 2))
draw("arrow-up", triangle_arrow(12, 12, "up", BLUE, 7))
draw("arrow-down", triangle_arrow(12, 12, "down", BLUE, 7))
draw("arrow-left", triangle_arrow(12, 12, "left", BLUE, 7))
draw("arrow-right", triangle_arrow(12, 12, "right", BLUE, 7))
greyed("arrow-up-disabled", "arrow-up")
greyed("arrow-down-disabled", "arrow-down")
draw("page-previous", page(7, 2, 14, 20), triangle_arrow(7, 14, "left", BLUE, 5))
draw("page-next", page(3, 2, 14, 20), triangle_arrow(17, 14, "right", BLUE, 5))
greyed("page-previous-disabled", "page-previous")
greyed("page-next-disabled", "page-next")
draw("expanded", triangle_arrow(12, 12, "down", OUT, 5))
draw("collapsed", triangle_arrow(12, 12, "right", OUT, 5))

# --- The workbook ---

draw("page-add", page(3, 2, 14, 20, lines=3), b_plus())
draw("page-delete", page(3, 2, 14, 20, lines=3), b_cross())
draw("master-page", page(7, 2, 14, 17), page(3, 5, 14, 17, lines=2), b_star())
draw("display-delete", graph(), b_cross())

# --- The journal ---

draw("snapshot", camera())
greyed("snapshot-disabled", "snapshot")
draw("journal", journal())
draw("journal-delete", journal(), b_cross())
draw("journal-export-html", page(3, 2, 16, 20), moved(0, 2, scaled(0.6, 12, 12, html_tag())), b_right())
draw("journal-move-up", journal(), b_up())
draw("journal-move-down", journal(), b_down())
draw("journal-next", journal(), b_right())
draw("journal-previous", journal(), b_left())
draw("journal-annotations", journal(), b_pen())
draw("journal-full", rect(2, 3, 20, 18, PAPER, OUT, 2, 1), box(3, 4, 5, 16, TINT), line(8.5, 4, 8.5, 20, OUT, 1),
     rect(10.5, 6.5, 9, 7, TINT, OUT, 1, 0), text_lines(10.5, 15.5, 2, 9))
draw("movie-snapshot", film(2, 2, 16, 14), moved(3, 4, scaled(0.6, 12, 12, camera())))

# --- The displays of the palette ---

draw("display-graph", graph())
draw("display-scope", scope())
draw("display-fft", fft())
draw("display-histogram", histogram())
draw("display-circuit", circuit())
draw("display-digits", digits())
draw("display-meter", meter())
draw("display-table", grid_table())
draw("display-bar-meter", bars())
draw("display-text", text_display())
draw("display-picture", picture_frame())
draw("display-image", image_analysis())
draw("display-movie", movie())
draw("display-empty", empty_display())
draw("display-trial-table", grid_table(), b_check())
draw("video-analysis", video_analysis())
draw("precision-more", tile(), text("1.23", 3.5, 8, BLUE, 7, 1.75, 4.6), b_plus())
draw("precision-less", tile(), text("1.2", 4, 8, BLUE, 7, 1.75, 4.6), b_minus())

# --- The control bar ---

draw("record", circle(12, 12, 7.5, RED, PAPER, 1.5))
draw("stop", rect(5, 5, 14, 14, OUT, PAPER, 1.5, 2))
draw("monitor", eye(12, 12, 10, GREEN))
draw("execute", triangle_arrow(12, 12, "right", GREEN, 8), rect(2, 2, 20, 20, "none", OUT, 1.5, 3))
draw("sampling-periodic", sine(2, 10, 20, 5, BLUE, 1.5, 1),
     "".join(dot(2 + 5 * i, 10 - 5 * math.sin(2 * math.pi * i / 4.0), 2, BLUE) for i in range(5)), b_clock())
draw("sampling-manual", line(3, 17.5, 21, 17.5, OUT, 1), dot(6, 13, 2, BLUE), dot(11, 9, 2, BLUE),
     arrow(17, 2, 17, 11, GREEN, 2.5, 3.5), dot(17, 14.5, 2, AMBER))
draw("sampling-fast", sine(3, 12, 18, 5, BLUE, 1.5, 2.5), path("M13 2L8 13H12L10 22L17 9H13Z", OUT, 1.5, AMBER))
draw("keep-sample", path("M3 13V20H21V13", OUT, 2, "none"), arrow(12, 2, 12, 14, GREEN, 3, 4.5),
     dot(12, 17.5, 1.5, AMBER))
draw("sample-rate", clock(12, 12, 9), "".join(dot(x, 21.5, 1, BLUE) for x in (6, 9, 12, 15, 18)))
draw("all-sensors", sensor(-4, 0, GREEN), sensor(3, 1))
draw("timer-mode", stopwatch())
draw("delete-last-run", graph(), b_minus())
draw("start-stop-conditions", line(5, 3, 5, 21, OUT, 2), path("M5 4H19L16 8L19 12H5Z", OUT, 2, GREEN),
     b_clock())
draw("zero-sensor", sensor(-3, 0), text("0", 14, 8, BLUE, 9, 2))
draw("time-sync", clock(10, 12, 7.5), path("M20 4V9H15", GREEN, 2), path("M19.5 8.5Q17 3 11 4", GREEN, 2))
draw("record-replay-select", circle(8, 9, 5.5, RED, PAPER, 1.5), triangle_arrow(16, 16, "right", GREEN, 6))
draw("record-mode", circle(12, 12, 9, PAPER, OUT, 2), circle(12, 12, 5, RED, None))
draw("playback-mode", circle(12, 12, 9, PAPER, OUT, 2), triangle_arrow(12.5, 12, "right", GREEN, 4.5))
draw("play", triangle_arrow(12, 12, "right", GREEN, 8))
draw("play-on", triangle_arrow(10, 12, "right", GREEN, 7), line(18, 5, 18, 19, GREEN, 2.5))
draw("frame-next", film(2, 3, 14, 18), triangle_arrow(18, 12, "right", BLUE, 5))
draw("frame-previous", film(8, 3, 14, 18), triangle_arrow(6, 12, "left", BLUE, 5))
draw("jump-begin", line(5, 5, 5, 19, BLUE, 3), triangle_arrow(13, 12, "left", BLUE, 7))
draw("jump-end", line(19, 5, 19, 19, BLUE, 3), triangle_arrow(11, 12, "right", BLUE, 7))
draw("playback-repeat", path("M4 13V10Q4 6 8 6H18", BLUE, 2.5), arrowhead(19, 6, 1, 0, BLUE, 3.5, 2.5),
     path("M20 11V14Q20 18 16 18H6", BLUE, 2.5), arrowhead(5, 18, -1, 0, BLUE, 3.5, 2.5))
draw("playback-speed", dial_face(12, 17, 9), needle(12, 17, 35, 8, RED))
draw("volume", speaker())
draw("speaker-mute", speaker(True))

# --- Sensors, interfaces and set-up ---

draw("sensor-add", sensor(-3, 0), b_plus())
draw("interface-choose", interface(0, -3), b_down())
draw("bluetooth", circle(12, 12, 10, BLUE, PAPER, 1.5), bluetooth(WHITE))
draw("battery-full", battery_level(1.0, GREEN))
draw("battery-empty", battery_level(0.2, RED))
draw("logging-start", interface(0, -3), b_clock())
draw("logging-download", interface(0, -4), arrow(12, 14, 12, 22, GREEN, 2.5, 3))
draw("sensor-disconnect", path("M3 12H8", OUT, 2), rect(8, 8, 4, 8, BLUE, OUT, 2, 1), path("M21 12H16", OUT, 2),
     rect(13, 9, 3, 6, PAPER, OUT, 2, 0.5), line(14, 4, 11, 8, RED, 2), line(10, 16, 13, 20, RED, 2))
draw("cart-accessory", rect(3, 9, 16, 6, BLUE, OUT, 2, 1.5), circle(7, 17, 2.5, PAPER, OUT, 2),
     circle(15, 17, 2.5, PAPER, OUT, 2), b_plus())
draw("interface-box", interface())
draw("interface-wireless", interface(0, 2), path("M8 6Q12 2 16 6", BLUE, 1.5), path("M10 7.5Q12 5.5 14 7.5", BLUE, 1.5))
draw("interface-handheld", rect(6, 2, 12, 20, PAPER, OUT, 2, 2), rect(8, 4.5, 8, 6, TINT, OUT, 1, 0.5),
     circle(12, 15.5, 2.5, TINT, OUT, 1.5), dot(9, 19.5, 1, GREEN))
draw("balance", rect(3, 15, 18, 6, PAPER, OUT, 2, 1.5), line(12, 15, 12, 11, OUT, 2), rect(5, 9, 14, 2, BLUE, OUT, 1.5, 0.5),
     rect(6, 17, 7, 2.5, TINT, OUT, 1, 0.5))
draw("file-store", page(5, 2, 14, 20, lines=3), dot(15, 17.5, 1.5, GREEN))
draw("expansion-port", rect(4, 6, 16, 12, PAPER, OUT, 2, 1.5), rect(8, 9, 8, 6, TINT, OUT, 1.5, 0.5),
     path("M7 3Q12 0 17 3", BLUE, 2), arrowhead(17, 3, 1, 1, BLUE, 3, 2))
draw("digital-output", rect(3, 5, 12, 14, PAPER, OUT, 2, 1.5), poly([(5, 15), (7, 15), (7, 9), (10, 9), (10, 15), (13, 15)], BLUE, 1.5),
     arrow(15, 12, 22, 12, GREEN, 2, 3))
draw("calibrated", circle(12, 12, 9, GREEN, PAPER, 1.5), check(WHITE, 2.5))
# A spinner: the renderer turns it step by step into the frames of the animation.
draw("wait", "".join(dot(12 + 8 * math.cos(k * math.pi / 4), 12 + 8 * math.sin(k * math.pi / 4), 1.2 + 0.25 * k,
                         OUT if k < 4 else BLUE) for k in range(8)))

# --- Page tools and summaries of the data panel ---

draw("tool-calculator", calculator_body())
draw("tool-calibration", dial_face(12, 15, 9), needle(12, 15, 90, 7, RED), b_check())
draw("tool-experiment-data", grid_table(), b_text("i"))
draw("tool-hardware-setup", interface(0, -3), b_gear())
draw("tool-photogate", path("M4 20V6Q4 3 7 3H17Q20 3 20 6V20", OUT, 2.5), line(7, 9, 17, 9, RED, 1.5, dash="2 1.5"),
     rect(2, 18, 4, 3, OUT, OUT, 1, 0.5), rect(18, 18, 4, 3, OUT, OUT, 1, 0.5), circle(12, 15, 3, AMBER, OUT, 1.5))
draw("tool-signal-generator", rect(2, 4, 20, 16, TINT, OUT, 2, 2), sine(4, 12, 16, 4, BLUE, 2, 1.5))
draw("user-data", grid_table(), b_pen())
draw("video-data", film(), b_text("i"))
draw("calculation-data", grid_table(), b_text("=", AMBER))
draw("fft-histogram-data", tile(), histogram_bars((2, 6, 10, 7, 3)), line(4, 18.5, 20, 18.5, OUT, 1))
draw("expression", rect(2, 4, 20, 16, PAPER, OUT, 2, 2), text("f(x)", 4, 8.5, BLUE, 7, 1.5, 4))
draw("calc-increment", text("1", 1, 7, OUT, 10, 2), arrow(9, 12, 15, 12, GREEN, 2, 3), text("2", 16, 7, BLUE, 10, 2))
draw("calc-model-range", axes(4.5, 19.5, 21, 3.5), path("M6 17Q12 3 20 6", BLUE, 2), line(9.5, 4, 9.5, 19, RED, 1.5, dash="2 1.5"),
     line(16.5, 4, 16.5, 19, RED, 1.5, dash="2 1.5"))
draw("stopwatch-new", stopwatch(), b_plus())


def code_block(x, y, w, fill, dash=None):
    """A block of the block-coding editor, with the notch that joins it to the block above."""
    return path("M%s %sH%sL%s %sH%sL%s %sH%sV%sH%sZ" % (x, y, x + 3, x + 4, y + 1.5, x + 6, x + 7, y, x + w, y + 5, x),
                OUT, 1.5, fill).replace("/>", ' stroke-dasharray="%s"/>' % dash if dash else "/>")


draw("code-blocks", code_block(3, 3, 14, AMBER), code_block(6, 10, 15, BLUE), code_block(3, 17, 11, GREEN))
draw("code-blocks-empty", code_block(3, 3, 14, PAPER), code_block(6, 10, 15, "none", "2 1.5"),
     code_block(3, 17, 11, "none", "2 1.5"))

# --- Video ---

draw("video", camera(0, 0), rect(2, 7, 20, 13, "none", OUT, 2, 2), dot(5.5, 10, 1.25, RED))
draw("camera", circle(12, 10, 7.5, PAPER, OUT, 2), circle(12, 10, 3.5, TINT, OUT, 2), dot(12, 10, 1.5, BLUE),
     dot(17, 6, 1, RED), path("M8 17L6 21H18L16 17", OUT, 2, PAPER))
draw("camera-measure", camera(), line(3, 22, 21, 22, RED, 1.5), line(3, 20.5, 3, 23, RED, 1.5), line(21, 20.5, 21, 23, RED, 1.5))
draw("image-measure", picture_frame(), line(4, 17.5, 20, 17.5, RED, 1.5), line(4, 15.5, 4, 19.5, RED, 1.5),
     line(20, 15.5, 20, 19.5, RED, 1.5))
draw("image-sequence", rect(8, 2, 14, 11, TINT, OUT, 1.5, 1), rect(5, 5, 14, 11, TINT, OUT, 1.5, 1),
     moved(0, 8, scaled(0.7, 2, 4, picture_frame())))
draw("sync-movie", film(2, 2, 14, 12), clock(16, 16, 6))
draw("exposure-slider", line(3, 8, 21, 8, OUT, 2), rect(13, 4.5, 4, 7, BLUE, OUT, 1.5, 1), line(3, 16, 21, 16, OUT, 2),
     rect(6, 12.5, 4, 7, BLUE, OUT, 1.5, 1))
draw("va-auto-advance", film(), b_play())
draw("va-auto-tracking", film(), track_dots(), b_gear())
draw("va-coordinate-system", arrow(6, 18, 6, 3, RED, 2, 3), arrow(6, 18, 21, 18, BLUE, 2, 3), dot(6, 18, 2, OUT))
draw("va-delete-active", film(), dot(12, 12, 2.5, RED), b_cross())
draw("va-delete-all-points", video_analysis(), b_cross())
draw("va-delete-current-point", film(), dot(8, 15, 1.5, RED), dot(12, 9, 1.5, RED), circle(16, 13, 2.5, AMBER, OUT, 1.5),
     b_minus())
draw("va-delete-tracked-object", film(), track_dots(AMBER), b_cross())
draw("va-element-visibility", film(), b_eye())
draw("va-lock-tools", film(), b_lock())
draw("va-magnifier", film(), moved(4, 3, magnifier(8, 8, 4.5)))
draw("va-new-tool", film(), b_plus())
draw("va-new-tracked-object", film(), track_dots(AMBER), b_plus())
draw("va-scale", film(), line(6, 13, 18, 13, RED, 2), line(6, 10, 6, 16, RED, 2), line(18, 10, 18, 16, RED, 2))
draw("cursor-move", arrow(12, 12, 12, 2, OUT, 2, 3), arrow(12, 12, 12, 22, OUT, 2, 3), arrow(12, 12, 2, 12, OUT, 2, 3),
     arrow(12, 12, 22, 12, OUT, 2, 3), dot(12, 12, 2, PAPER))
draw("cursor-rotate-x", path("M4 12Q12 5 20 12", BLUE, 2), arrowhead(20, 12, 1, 1.1, BLUE, 3.5), line(2, 15, 22, 15, OUT, 1.5))
draw("cursor-rotate-y", path("M12 4Q19 12 12 20", BLUE, 2), arrowhead(12, 20, -1.1, 1, BLUE, 3.5), line(9, 2, 9, 22, OUT, 1.5))
draw("cursor-movie-sync", line(12, 1, 12, 23, RED, 2), film(6, 3, 12, 8))
draw("hand", path("M7 22V10Q7 8.5 8.5 8.5Q10 8.5 10 10V14V4.5Q10 3 11.5 3Q13 3 13 4.5V13V6Q13 4.5 14.5 4.5Q16 4.5 16 6V13V8Q16 "
                  "6.5 17.5 6.5Q19 6.5 19 8V16Q19 22 14 22Z", OUT, 1.5, PAPER))

# --- Pictures of the calibration's introduction pages (48 x 32) ---

draw_on_grid("intro-material-test", 48, 32, rect(1, 1, 46, 30, PAPER, OUT, 1, 2),
             rect(4, 11, 8, 10, OUT, OUT, 1, 1), rect(36, 11, 8, 10, OUT, OUT, 1, 1),
             path("M12 13H17Q19 13 20 14.5H28Q29 13 31 13H36V19H31Q29 19 28 17.5H20Q19 19 17 19H12Z", OUT, 1.5, TINT),
             arrow(8, 7, 2, 7, RED, 2, 3), arrow(40, 7, 46, 7, RED, 2, 3), line(8, 7, 8, 11, RED, 1), line(40, 7, 40, 11, RED, 1),
             line(20, 25, 28, 25, BLUE, 1.5), line(20, 23.5, 20, 26.5, BLUE, 1.5), line(28, 23.5, 28, 26.5, BLUE, 1.5))
draw_on_grid("intro-stress-strain", 48, 32, rect(1, 1, 46, 30, PAPER, OUT, 1, 2),
             poly([(6.5, 4), (6.5, 26.5), (44, 26.5)], OUT, 1.5), arrowhead(6.5, 4, 0, -1, OUT, 2, 1.5),
             arrowhead(44, 26.5, 1, 0, OUT, 2, 1.5), path("M7 26L15 10Q18 7 24 7Q33 7 38 11L41 17", BLUE, 2),
             dot(41, 17, 1.5, RED), line(15, 10, 15, 26, OUT, 0.75, dash="1.5 1.5"))
