#!/usr/bin/env python3
"""Decodes the user values of a saved "RunParameters" element the way another program would: each
"Value" attribute is base64 of a type id (32-bit), a null flag (8-bit) and a big-endian payload.
Fails unless the values of the fixture, a double and a text, come out as written."""

import base64
import struct
import sys
import xml.etree.ElementTree as ElementTree

DOUBLE = 6
TEXT = 10


def decode(value_text):
    data = base64.b64decode(value_text, validate=True)
    type_id, is_null = struct.unpack_from(">IB", data, 0)
    payload = data[5:]
    if type_id == DOUBLE:
        (number,) = struct.unpack(">d", payload)
        return type_id, is_null, number
    if type_id == TEXT:
        (length,) = struct.unpack_from(">I", payload, 0)
        if length == 0xFFFFFFFF:
            return type_id, is_null, None
        if length > len(payload) - 4:
            raise ValueError("a text longer than its value")
        return type_id, is_null, payload[4:4 + length].decode("utf-16-be")
    raise ValueError("type %d is not expected here" % type_id)


def main(path):
    root = ElementTree.parse(path).getroot()
    decoded = [decode(element.get("Value")) for element in root.iter("ParameterValue")
               if element.get("Value") is not None]
    expected = [(DOUBLE, 0, 9.81), (TEXT, 0, "Kupfer \u2013 Draht \u00e4\u03c0")]
    if decoded != expected:
        print("decoded %r, expected %r" % (decoded, expected))
        return 1
    print("decoded %r" % (decoded,))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
