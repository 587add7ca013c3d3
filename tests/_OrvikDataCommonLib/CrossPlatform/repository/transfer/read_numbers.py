#!/usr/bin/env python3
"""Prints the cells of a delimited text file read by Python's csv module as JSON, each cell as
[text, number]: the number is float() of the text with the given decimal separator made a point, or
null where float() refuses it."""
import csv
import json
import math
import sys

path, delimiter, point = sys.argv[1], sys.argv[2], sys.argv[3]


def number(text):
    try:
        value = float(text.replace(point, "."))
    except ValueError:
        return None
    return value if math.isfinite(value) else None


with open(path, newline="", encoding="utf-8-sig") as f:
    dialect = "excel-tab" if delimiter == "\t" else "excel"
    rows = csv.reader(f, dialect=dialect, delimiter=delimiter)
    print(json.dumps([[[cell, number(cell)] for cell in row] for row in rows]))
