"""The pictures that the hardware catalog (resources/datasheets.xml) names, by source name: sensors,
adapters, accessories and outputs on the 24 x 24 grid, and the interfaces.

The set-up panel draws an interface's picture at its own size and puts a mark on each port where the
catalog's "HitRect" of the port's channel lies. Those pictures are drawn on a grid of the picture's size,
one unit a pixel, and each port that has a hit rectangle is drawn under it, read from the catalog; the
ports of an interface without hit rectangles are placed by the drawing. Small pictures of the same
devices (the found-devices list, the title of a block) are drawn on the 24 x 24 grid."""

import math
import os
import xml.etree.ElementTree as ElementTree

from image_drawings import draw, draw_on_grid
from image_objects import gear_shape, stopwatch
from image_primitives import (AMBER, BLUE, GREEN, OUT, PAPER, RED, TINT, WHITE, arrow, arrowhead, box, circle, dot,
                              line, moved, path, poly, rect, rotated, scaled, text)

CATALOG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "datasheets.xml")


class Port:
    """One port of an interface picture: the kind of its channel, its label and its rectangle."""

    def __init__(self, kind, label, x, y, w, h):
        self.kind, self.label, self.x, self.y, self.w, self.h = kind, label, x, y, w, h

    @property
    def cx(self):
        return self.x + self.w / 2.0

    @property
    def cy(self):
        return self.y + self.h / 2.0


def catalog_ports(image):
    """The ports that the catalog's entry of the interface picture gives hit rectangles."""
    for entry in ElementTree.parse(CATALOG).getroot().iter("Interface"):
        if entry.get("Image") != image:
            continue
        ports = []
        for channel in entry.findall("Channel"):
            parts = (channel.get("HitRect") or "").split(",")
            if len(parts) == 4:
                ports.append(Port(channel.get("Type", ""), channel.get("ChannelIDTag", ""), *map(int, parts)))
        return ports
    raise SystemExit("the catalog names no interface picture %s" % image)


# --- Ports, one unit a pixel ---


def label(s, cx, top, c=OUT):
    return text(s, cx - (5 * len(s) - 1) / 2.0, top, c, 6, 1.5)


def socket(port, label_below=False):
    """A port drawn in its rectangle: the sensor-bus port as a slot, analog and digital ones as round
    sockets (blue and green rings), an output as a red jack; its label above (or below) it."""
    cx, cy = port.cx, port.cy
    if port.kind == "Tolvane":
        shape = (rect(port.x + 1, port.y + 1, port.w - 2, port.h - 2, TINT, OUT, 2, 3)
                 + box(port.x + 5, cy - 3, port.w - 10, 6, OUT) + dot(port.x + 7, cy, 0.75, AMBER)
                 + dot(port.x + port.w - 7, cy, 0.75, AMBER))
    elif port.kind == "Output":
        r = min(port.w, port.h) / 2.0 - 1
        shape = circle(cx, cy, r, TINT, RED, 2) + circle(cx, cy, r - 3.5, PAPER, OUT, 1.5) + dot(cx, cy, 2.5, OUT)
    else:
        r = min(port.w, port.h) / 2.0 - 1
        ring = GREEN if port.kind == "CIDigital" else BLUE
        pins = "".join(dot(cx + (r - 3.5) * dx, cy + (r - 3.5) * dy, 1, OUT)
                       for dx, dy in ((-0.7, -0.7), (0.7, -0.7), (0, 1)))
        shape = (circle(cx, cy, r, TINT, OUT, 2) + circle(cx, cy, r - 2, "none", ring, 1.5) + pins
                 + dot(cx, cy, 2.5, OUT))
    # Clear of the round mark that the set-up panel draws around an empty port, as wide as the port.
    reach = max(port.w, port.h) / 2.0
    top = cy + reach + 2 if label_below else cy - reach - 8
    tag = port.label or ("~" if port.kind == "Output" else "")
    return shape + (label(tag, cx, top) if tag else "")


def device_body(w, h, led=True):
    """The case of an interface filling a picture of w by h, with its status light top right."""
    return (rect(2, 2, w - 4, h - 4, PAPER, OUT, 2, 6) + line(8, 8.5, w * 0.4, 8.5, OUT, 1)
            + (dot(w - 10, 9, 2.5, GREEN) if led else ""))


def interface_picture(name, image, w, h, extra="", ports=None, led=True):
    """An interface picture of w by h pixels: the case, its ports (from the catalog unless given) and
    the parts that make the device what it is."""
    ports = catalog_ports(image) if ports is None else ports
    # Ports below the picture sit on the expansion-port panel that the set-up panel draws there.
    ports = [port for port in ports if port.y < h]
    for port in ports:
        if not (0 <= port.x and port.x + port.w <= w and 0 <= port.y and port.y + port.h <= h):
            raise SystemExit("%s: the port %s at %d,%d,%d,%d lies outside its picture of %dx%d"
                             % (image, port.label, port.x, port.y, port.w, port.h, w, h))
    draw_on_grid(name, w, h, device_body(w, h, led), extra, "".join(socket(p) for p in ports))


def ports_row(kind, labels, x0, y, w, h, step):
    return [Port(kind, s, x0 + i * step, y, w, h) for i, s in enumerate(labels)]


def sine_wave(x0, y0, w, a, c=BLUE, sw=1.5, periods=1.0):
    pts = [(x0 + w * i / 24.0, y0 - a * math.sin(2 * math.pi * periods * i / 24.0)) for i in range(25)]
    return poly(pts, c, sw)


# --- The interfaces whose ports the set-up panel marks ---

# The large interface: four sensor-bus ports above, three analog inputs and the signal output below.
interface_picture("interface-rq940", "RQ940.png", 190, 104,
                  line(8, 58.5, 182, 58.5, OUT, 1) + rect(120, 64, 22, 30, TINT, OUT, 1.5, 2)
                  + sine_wave(123, 79, 16, 5, BLUE, 1.5))
# The analog interface of the older line: three analog inputs and two digital ones in a row.
interface_picture("interface-hl300", "HL300.png", 170, 92, rect(8, 16, 70, 24, TINT, OUT, 1.5, 2)
                  + sine_wave(12, 28, 62, 6, BLUE, 1.5, 2))
# The two-port sensor hub.
interface_picture("interface-fennet", "Fennet.png", 80, 68, rect(10, 14, 28, 10, TINT, OUT, 1.5, 2))
# The four-port sensor hub.
interface_picture("interface-gorlam", "Gorlam.png", 144, 68, rect(10, 14, 40, 10, TINT, OUT, 1.5, 2))
# The wireless gate: its arch, its radio and two digital sockets for further gates.
interface_picture("interface-nimbo-gate", "NimboGate.png", 80, 64,
                  path("M8 26V12Q8 6 14 6H52Q58 6 58 12V26", BLUE, 3) + dot(33, 16, 2, RED)
                  + path("M64 12Q68 8 72 12", BLUE, 1.5) + path("M66 14.5Q68 12.5 70 14.5", BLUE, 1.5))
# The digital adapter: four digital sockets in a row.
interface_picture("interface-digital-adapter", "DigitalAdapter.png", 88, 48, led=False)
# The small actuator: two motor ports and a sensor port, a speaker and its radio.
interface_picture("interface-actuvo", "NimboActuvo.png", 92, 64,
                  "".join(line(62 + 5 * i, 7, 62 + 5 * i, 13, OUT, 1.5) for i in range(3))
                  + path("M8 16Q12 12 16 16", BLUE, 1.5) + path("M10 18.5Q12 16.5 14 18.5", BLUE, 1.5))

# The larger analog interface of the older line: five analog inputs, the output and four digital inputs.
interface_picture("interface-hl450", "HL450.png", 230, 92, rect(8, 16, 80, 24, TINT, OUT, 1.5, 2)
                  + sine_wave(12, 28, 72, 6, BLUE, 1.5, 2))
# The handheld logger of the sensor-bus line: a screen and keys, four ports on its lower edge and two
# on its right.
interface_picture("interface-hvx", "HVX.png", 100, 120, rect(8, 12, 64, 44, TINT, OUT, 2, 2)
                  + sine_wave(12, 34, 56, 9, BLUE, 1.5, 1.5)
                  + "".join(rect(10 + col * 20, 62 + row * 12, 14, 8, PAPER, OUT, 1.5, 2)
                            for row in range(2) for col in range(3)))

# --- Interfaces without hit rectangles: the drawing places their ports ---
# The mid-size interface: two sensor-bus ports, two analog inputs and the signal output.
interface_picture("interface-rq620", "RQ620.png", 150, 92, line(8, 54.5, 142, 54.5, OUT, 1),
                  ports=ports_row("Tolvane", ("P1", "P2"), 20, 26, 24, 18, 32)
                  + ports_row("CIAnalog", "AB", 20, 64, 20, 20, 30) + [Port("Output", "~", 110, 64, 24, 20)])
# The signal generator: a screen with its wave, a knob and the output.
interface_picture("interface-function-generator", "FunctionGenerator.png", 120, 72,
                  rect(10, 16, 56, 30, TINT, OUT, 2, 3) + sine_wave(14, 31, 48, 9, BLUE, 2, 1.5)
                  + circle(96, 24, 8, PAPER, OUT, 2) + line(96, 24, 100, 19, OUT, 2),
                  ports=[Port("Output", "~", 84, 44, 24, 20)])


def handheld(w, h):
    """The handheld data logger: a screen, keys, and its two sensor ports on the top edge."""
    ports = ports_row("Tolvane", ("1", "2"), 8, 12, 22, 16, 26)
    parts = [rect(2, 2, w - 4, h - 4, PAPER, OUT, 2, 8), rect(8, 42, w - 16, 26, TINT, OUT, 2, 2),
             sine_wave(12, 55, w - 24, 7, BLUE, 1.5, 1.5)]
    for row in range(2):
        for col in range(3):
            parts.append(rect(11 + col * 15, 74 + row * 11, 11, 7, PAPER, OUT, 1.5, 2))
    draw_on_grid("interface-skerrit", w, h, "".join(parts), "".join(socket(p, True) for p in ports))


handheld(60, 100)

# --- Small pictures of the devices, on the 24 x 24 grid ---


def radio_waves(x=17.5, y=5.5, c=BLUE):
    return path("M%s %sQ%s %s %s %s" % (x, y + 4, x + 2.5, y + 2, x, y - 1), c, 1.5) + path(
        "M%s %sQ%s %s %s %s" % (x + 2.5, y + 6, x + 6, y + 2, x + 2.5, y - 3), c, 1.5)


def small_interface(ports=3, wide=False, analog=0):
    """A small interface case with a row of sensor-bus ports and maybe a few analog sockets."""
    x0, w = (1, 22) if wide else (3, 18)
    parts = [rect(x0, 6, w, 13, PAPER, OUT, 2, 2), dot(x0 + w - 3, 9.5, 1, GREEN)]
    step = (w - 4) / float(ports)
    for i in range(ports):
        parts.append(rect(x0 + 2.5 + i * step, 12, step - 1.5, 4, TINT, OUT, 1, 0.5))
    for i in range(analog):
        parts.append(circle(x0 + 3.5 + i * 3.5, 9.5, 1.25, TINT, OUT, 1))
    return "".join(parts)


draw("discovery-rq940", small_interface(4, True, 3))


def older_interface(analog, digital):
    """A small picture of an interface of the older line: its screen and a row of analog (blue) and
    digital (green) sockets."""
    step = 16.0 / (analog + digital - 1)
    return (rect(2, 7, 20, 12, PAPER, OUT, 2, 1.5) + rect(4.5, 9.5, 8, 4, TINT, OUT, 1, 0.5)
            + "".join(circle(4 + step * i, 16, 1.25, TINT, BLUE if i < analog else GREEN, 1)
                      for i in range(analog + digital)))


draw("discovery-hl300", older_interface(3, 2))
draw("discovery-hl450", older_interface(5, 4))
draw("discovery-fennet", small_interface(2))


def wireless_sensor(body=BLUE, mark=""):
    """A wireless sensor: a small puck with its radio and what it measures."""
    return rect(4, 6, 13, 13, body, OUT, 2, 3) + dot(7.5, 9.5, 1, WHITE) + radio_waves() + mark


THERMO_TIP = (line(10.5, 19, 10.5, 22.5, OUT, 2) + dot(10.5, 22.5, 1.2, RED) + line(10.5, 9.5, 10.5, 14, WHITE, 1.5)
              + dot(10.5, 15, 1.6, WHITE))
VOLTAGE_LEADS = (path("M8 19Q7 22 4 22.5", RED, 1.5) + path("M13 19Q14 22 17 22.5", OUT, 1.5)
                 + text("V", 8.5, 9.5, WHITE, 6, 1.5))
HEART_BAND = path("M10.5 10.5Q8.5 8.5 7.5 10Q6.5 12 10.5 15Q14.5 12 13.5 10Q12.5 8.5 10.5 10.5Z", WHITE, 1, WHITE)


def actuvo(body=BLUE):
    return (rect(3, 7, 15, 12, body, OUT, 2, 2) + rect(5, 13, 3, 3, PAPER, OUT, 1, 0.5)
            + rect(9, 13, 3, 3, PAPER, OUT, 1, 0.5) + rect(13, 13, 3, 3, PAPER, OUT, 1, 0.5)
            + line(6, 10, 15, 10, WHITE, 1) + radio_waves(18.5, 7))


def gate(body=BLUE):
    """The wireless gate: an arch with its beam and its radio."""
    return (path("M4 20V9Q4 6 7 6H14Q17 6 17 9V20", body, 2.5) + line(6, 13, 15, 13, RED, 1, "2 1.5")
            + radio_waves())


def cart(body=BLUE):
    """The motion cart: its body on four wheels and its radio."""
    return (rect(2, 10, 17, 6, body, OUT, 2, 1.5) + circle(6, 17.5, 2.5, PAPER, OUT, 2)
            + circle(15, 17.5, 2.5, PAPER, OUT, 2) + dot(6, 17.5, 0.75, OUT) + dot(15, 17.5, 0.75, OUT)
            + radio_waves(17.5, 4.5))


for colour, suffix in ((BLUE, ""), (RED, "-red")):
    draw("nimbo-temperature" + suffix, wireless_sensor(colour, THERMO_TIP))
    draw("nimbo-voltage" + suffix, wireless_sensor(colour, VOLTAGE_LEADS))
    draw("nimbo-heart-rate" + suffix, wireless_sensor(colour, HEART_BAND))
    draw("nimbo-actuvo" + suffix, actuvo(colour))
    draw("cart-wireless" + suffix, cart(colour))
    draw("nimbo-gate" + suffix, gate(colour))

draw("computer", rect(4, 4, 16, 11, TINT, OUT, 2, 1), path("M2 19L4 15H20L22 19Z", OUT, 2, PAPER),
     path("M6 12L9 8L12 10L16 6", BLUE, 1.5))
# The sensors built into the computer: a tablet with its camera, light and motion marks.
draw("on-board", rect(5, 2, 14, 20, PAPER, OUT, 2, 2), rect(7, 5, 10, 13, TINT, OUT, 1, 0.5), dot(12, 20, 1, OUT),
     dot(12, 3.75, 0.75, OUT), path("M9 9.5Q12 6.5 15 9.5", AMBER, 1.5), arrow(9, 15, 15, 11, GREEN, 1.5, 2))

# The digital adapter as an icon: its four digital sockets.
draw("digital-adapter", rect(2, 7, 20, 10, PAPER, OUT, 2, 2),
     "".join(circle(5.5 + 4.33 * i, 12, 1.75, TINT, GREEN, 1.25) for i in range(4)))

# --- Sensors ---


def probe_body(x, y, body=BLUE):
    """The head of a sensor: its case with the cable leaving the top."""
    cable = "M%s %sQ%s %s %s %s" % (x + 3, y, x + 3, y - 3, x + 8, y - 4)
    return path(cable, OUT, 2) + rect(x, y, 6, 7, body, OUT, 2, 1.5)


def thermometer(x=12, top=3, bottom=16, fill=PAPER):
    tube = "M%s %sV%sA1.5 1.5 0 0 1 %s %sV%s" % (x - 1.5, bottom, top + 1.5, x + 1.5, top + 1.5, bottom)
    return (path(tube, OUT, 2, fill) + circle(x, bottom + 2.5, 3.5, RED, OUT, 2) + line(x, bottom, x, top + 6, RED, 2)
            + "".join(line(x + 2.5, top + 3.5 + 3 * i, x + 4.5, top + 3.5 + 3 * i, OUT, 1) for i in range(3)))


draw("sensor-temperature", thermometer())
draw("sensor-temperature-probe", probe_body(4, 6), line(7, 13, 7, 15, OUT, 2),
     path("M5.5 15H8.5L8 21.5H6Z", OUT, 1.5, TINT), moved(5, 0, scaled(0.7, 12, 12, thermometer(12, 3, 15))))
draw("sensor-wireless-temperature", moved(-4, 0, thermometer()), radio_waves(15, 6))
draw("sensor-voltage", path("M6 4V11", RED, 2), path("M6 11V16Q6 20 10 20", RED, 2),
     rect(4.5, 2, 3, 5, RED, OUT, 1.5, 1), path("M18 4V11", OUT, 2), path("M18 11V16Q18 20 14 20", OUT, 2),
     rect(16.5, 2, 3, 5, OUT, OUT, 1.5, 1), text("V", 10, 8, BLUE, 7, 2))
draw("sensor-wireless-voltage", text("V", 3, 8, BLUE, 10, 2.5), radio_waves(15, 6),
     path("M5 20H11", RED, 2), path("M13 20H19", OUT, 2))
draw("sensor-light", probe_body(3, 11, BLUE), circle(15.5, 8.5, 3, AMBER, OUT, 1.5),
     "".join(line(15.5 + 4.8 * dx, 8.5 + 4.8 * dy, 15.5 + 6.3 * dx, 8.5 + 6.3 * dy, AMBER, 1.5)
             for dx, dy in ((1, 0), (0.7, 0.7), (0, 1), (-0.7, -0.7), (0, -1), (0.7, -0.7), (-0.7, 0.7))))
draw("sensor-force", rect(5, 3, 14, 9, BLUE, OUT, 2, 1.5), line(12, 12, 12, 15, OUT, 2),
     path("M12 15Q15 15 15 18Q15 21 12 21Q9.5 21 9.5 19", OUT, 2), arrow(20, 14, 20, 21, RED, 2, 2.5),
     dot(8, 6.5, 1, WHITE))
draw("sensor-motion", rect(2, 6, 7, 12, BLUE, OUT, 2, 1.5), circle(9, 12, 3.5, TINT, OUT, 1.5),
     path("M14 8Q16 12 14 16", GREEN, 1.5), path("M17 6Q20 12 17 18", GREEN, 1.5),
     path("M20 4Q24 12 20 20", GREEN, 1.5))
draw("sensor-rotary", rect(3, 12, 10, 9, BLUE, OUT, 2, 1.5), circle(13, 10, 6.5, PAPER, OUT, 2),
     circle(13, 10, 2, TINT, OUT, 1.5), path("M20.5 7A8 8 0 0 0 16 2.5", GREEN, 1.5),
     arrowhead(16, 2.5, -1, -0.3, GREEN, 2.5, 1.5))
draw("sensor-encoder", circle(12, 12, 9, PAPER, OUT, 2), circle(12, 12, 2.5, TINT, OUT, 1.5),
     "".join(rotated(k * 45, 12, 12, box(11, 4, 2, 3.5, OUT)) for k in range(8)), path("M22 16L18.5 14", RED, 1.5))
draw("sensor-ph", path("M5 3H11V15A3 3 0 0 1 5 15Z", OUT, 2, TINT), circle(8, 17, 3.5, TINT, OUT, 2),
     line(8, 6, 8, 15, BLUE, 1), text("pH", 13, 6, BLUE, 6, 1.5, 5))
draw("sensor-colorimeter", rect(3, 7, 18, 14, PAPER, OUT, 2, 2), rect(10, 3, 4, 12, TINT, OUT, 1.5, 0.5),
     box(10.75, 9, 2.5, 5.25, AMBER), line(4.5, 11.5, 9.5, 11.5, RED, 1.5), line(14.5, 11.5, 19.5, 11.5, GREEN, 1.5),
     dot(17.5, 18, 1, GREEN))
draw("sensor-turbidity", path("M7 3H17V19Q17 21 15 21H9Q7 21 7 19Z", OUT, 2, TINT),
     rect(6, 2, 12, 3, OUT, OUT, 1, 0.5),
     "".join(dot(x, y, 0.9, OUT) for x, y in ((10, 9), (13.5, 10.5), (11, 13), (14.5, 15), (9.5, 17), (12.5, 18))))
draw("sensor-conductivity", rect(8, 2, 8, 8, BLUE, OUT, 2, 1.5), rect(9, 10, 6, 10, TINT, OUT, 1.5, 0.5),
     line(10.75, 12, 10.75, 21, OUT, 1.5), line(13.25, 12, 13.25, 21, OUT, 1.5), text("+", 2, 13, RED, 5, 1.25),
     text("-", 18, 13, BLUE, 5, 1.25))
draw("sensor-time-of-flight", rect(2, 17, 20, 4, BLUE, OUT, 2, 1), circle(15, 5, 2.5, AMBER, OUT, 1.5),
     path("M15 8V15", OUT, 1, dash="1.5 1.5"), arrowhead(15, 15, 0, 1, OUT, 2, 1), line(4, 15, 4, 9, OUT, 1),
     line(2.5, 9, 5.5, 9, OUT, 1), line(2.5, 15, 5.5, 15, OUT, 1))
draw("sensor-counter", rect(2, 3, 20, 9, TINT, OUT, 2, 1.5), text("123", 5, 5, BLUE, 5, 1.25, 5),
     poly([(2, 20), (5, 20), (5, 15), (8, 15), (8, 20), (12, 20), (12, 15), (15, 15), (15, 20), (19, 20), (19, 15),
           (22, 15)], GREEN, 1.5))
# A timer measures how long gates are blocked: a stopwatch over a gate's beam.
draw("sensor-timer", stopwatch(), line(1, 21.5, 23, 21.5, RED, 1.5, dash="2 1.5"))
draw("sensor-custom-timer", stopwatch(), scaled(0.8, 20, 20, gear_shape(18, 18, 5, 3.5, 6, AMBER, OUT, 1.25, 1)))
draw("sensor-geiger", circle(12, 12, 9.5, AMBER, OUT, 2), dot(12, 12, 1.75, OUT),
     "".join(rotated(k * 120, 12, 12,
                     path("M10 8.5L7.5 4.2A8.5 8.5 0 0 1 16.5 4.2L14 8.5A4 4 0 0 0 10 8.5Z", None, fill=OUT))
             for k in range(3)))
draw("sensor-drop-counter", path("M12 2Q8 8 8 10.5A4 4 0 0 0 16 10.5Q16 8 12 2Z", OUT, 1.5, BLUE),
     rect(2, 16, 20, 6, PAPER, OUT, 2, 1.5), rect(9, 16, 6, 3, TINT, OUT, 1, 0), line(3, 18.5, 8, 18.5, RED, 1),
     line(16, 18.5, 21, 18.5, RED, 1))
draw("sensor-melt-temperature", rect(3, 9, 18, 12, PAPER, OUT, 2, 1.5), rect(6, 12, 7, 6, AMBER, OUT, 1.5, 1),
     line(9.5, 11, 9.5, 17, OUT, 1), moved(4.5, -2, scaled(0.55, 12, 12, thermometer())))
draw("sensor-stress-strain",
     path("M3 8H8Q9 8 9.5 10H14.5Q15 8 16 8H21V16H16Q15 16 14.5 14H9.5Q9 16 8 16H3Z", OUT, 2, TINT),
     arrow(6, 4, 1, 4, RED, 1.5, 2), arrow(18, 4, 23, 4, RED, 1.5, 2), line(9.5, 19.5, 14.5, 19.5, BLUE, 1.5))
draw("sensor-cart", rect(2, 9, 20, 7, BLUE, OUT, 2, 1.5), circle(6.5, 17.5, 2.5, PAPER, OUT, 2),
     circle(17.5, 17.5, 2.5, PAPER, OUT, 2), arrow(6, 5, 18, 5, GREEN, 2, 2.5))
draw("sensor-weather", circle(15, 8, 4, AMBER, OUT, 1.5),
     path("M5 19Q2 19 2 16Q2 13 5.5 13Q6.5 9.5 10.5 10Q14 10 14.5 13.5Q18 13.5 18 16.5Q18 19 15 19Z", OUT, 2, PAPER),
     line(19, 20, 21, 22, BLUE, 1.5), line(15.5, 21, 17, 22.5, BLUE, 1.5))
draw("sensor-heart-rate",
     path("M12 20Q3 13 3 8.5Q3 4 7.5 4Q10.5 4 12 7Q13.5 4 16.5 4Q21 4 21 8.5Q21 13 12 20Z", OUT, 2, RED),
     poly([(4.5, 11.5), (8.5, 11.5), (10, 8.5), (12.5, 14.5), (14, 11.5), (19.5, 11.5)], WHITE, 1.5))
draw("sensor-sound", rect(8, 2, 8, 12, TINT, OUT, 2, 4), path("M5.5 10Q5.5 17 12 17Q18.5 17 18.5 10", OUT, 2),
     line(12, 17, 12, 21, OUT, 2), line(8, 21, 16, 21, OUT, 2), line(10, 6.5, 14, 6.5, OUT, 1),
     line(10, 9.5, 14, 9.5, OUT, 1), path("M20.5 4Q22.5 7 20.5 10", BLUE, 1.5),
     path("M3.5 4Q1.5 7 3.5 10", BLUE, 1.5))
draw("sensor-spectrometer", rect(2, 6, 20, 13, PAPER, OUT, 2, 2),
     "".join(box(5 + 2.5 * i, 9, 2.5, 5, c) for i, c in enumerate((RED, AMBER, GREEN, BLUE, BLUE))),
     rect(5, 9, 12.5, 5, "none", OUT, 1, 0), line(5, 16.5, 17.5, 16.5, OUT, 1), dot(19.5, 9, 1, GREEN))
# The analog adapter: a round analog socket on a plug for a sensor-bus port.
draw("sensor-analog-adapter", rect(3, 6, 11, 12, PAPER, OUT, 2, 1.5), circle(8.5, 12, 3.5, TINT, OUT, 1.5),
     dot(8.5, 12, 1.2, OUT), rect(14, 8.5, 7, 7, TINT, OUT, 2, 1), box(17, 10.5, 4, 3, OUT))

# --- Accessories of the motion cart and its outputs ---

draw("accessory-launcher", rect(2, 17, 20, 4, PAPER, OUT, 2, 1),
     rotated(-35, 8, 16, rect(4, 13, 14, 6, BLUE, OUT, 2, 1.5)), dot(19, 5, 2, AMBER),
     path("M15.5 8.5Q17 6 19 5", OUT, 1, dash="1 1.5"))
draw("accessory-vector-display", rect(2, 4, 20, 16, OUT, OUT, 2, 2),
     "".join(dot(5.5 + 3.25 * i, 7.5 + 3 * j, 0.8, TINT) for i in range(5) for j in range(4)),
     arrow(6, 16, 17, 8, AMBER, 2, 3))
draw("accessory-trigger-dropper", line(3, 3, 21, 3, OUT, 2), line(12, 3, 12, 7, OUT, 2),
     path("M8 7H16L14.5 10H9.5Z", OUT, 1.5, BLUE), circle(12, 13.5, 3, AMBER, OUT, 1.5),
     path("M12 17.5V21", OUT, 1, dash="1.5 1.5"), arrowhead(12, 22, 0, 1, OUT, 2, 1))
draw("output-fan", circle(12, 12, 10, "none", OUT, 2),
     "".join(rotated(k * 120, 12, 12, path("M12 12Q10 4 13 3.5Q16 4 13.5 11", OUT, 1.5, BLUE)) for k in range(3)),
     dot(12, 12, 2, OUT))
draw("output-motor", rect(2, 6, 14, 12, BLUE, OUT, 2, 2), text("M", 6.5, 9, WHITE, 6, 1.5),
     rect(16, 10, 3, 4, PAPER, OUT, 1.5, 0), line(19, 12, 22.5, 12, OUT, 2))
