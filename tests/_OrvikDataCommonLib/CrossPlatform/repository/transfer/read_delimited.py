#!/usr/bin/env python3
"""Prints the rows of a delimited text file as JSON, read by Python's csv module."""
import csv
import json
import sys

path, delimiter = sys.argv[1], sys.argv[2]
with open(path, newline="", encoding="utf-8-sig") as f:
    dialect = "excel-tab" if delimiter == "\t" else "excel"
    print(json.dumps(list(csv.reader(f, dialect=dialect, delimiter=delimiter))))
