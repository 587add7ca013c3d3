#!/usr/bin/env python3
"""Compares two saved "DataRepository" sections as another program reads them: element names, texts
and child order exactly, the attributes of each element as a map. With --sources, --runs and --trials,
also checks how many "DataSource" entries, run rows and trial rows the first one holds."""

import argparse
import sys
import xml.etree.ElementTree as ElementTree


def differences(first, second, path):
    here = "%s/%s" % (path, first.tag)
    if first.tag != second.tag:
        return ["%s: element %s against %s" % (here, first.tag, second.tag)]
    if first.attrib != second.attrib:
        keys = sorted(set(first.attrib) | set(second.attrib))
        changed = [k for k in keys if first.attrib.get(k) != second.attrib.get(k)]
        return ["%s: attributes differ: %s" % (here, ", ".join(changed))]
    if (first.text or "").strip() != (second.text or "").strip():
        return ["%s: texts differ" % here]
    first_children = list(first)
    second_children = list(second)
    if len(first_children) != len(second_children):
        return ["%s: %d children against %d" % (here, len(first_children), len(second_children))]
    found = []
    for index, (a, b) in enumerate(zip(first_children, second_children)):
        found += differences(a, b, "%s[%d]" % (here, index))
    return found


def counts(section):
    parameters = section.find("RunParameters")
    runs = parameters.findall("./RunParameterGroup/RunParameterSet") if parameters is not None else []
    trials = parameters.findall("./TrialParameterGroup/DataParameterSet") if parameters is not None else []
    return {"sources": len(section.findall("DataSource")), "runs": len(runs), "trials": len(trials)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("first")
    parser.add_argument("second")
    for name in ("sources", "runs", "trials"):
        parser.add_argument("--" + name, type=int)
    arguments = parser.parse_args()
    first = ElementTree.parse(arguments.first).getroot()
    second = ElementTree.parse(arguments.second).getroot()
    found = differences(first, second, "")
    held = counts(first)
    for name, count in held.items():
        wanted = getattr(arguments, name)
        if wanted is not None and wanted != count:
            found.append("%d %s where %d are expected" % (count, name, wanted))
    for line in found:
        print(line)
    print("sources %(sources)d runs %(runs)d trials %(trials)d" % held)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
