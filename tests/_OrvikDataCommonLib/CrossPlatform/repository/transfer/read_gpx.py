#!/usr/bin/env python3
"""Prints the tracks of a GPX file as JSON, read by gpxpy: per track its name and its points
(latitude, longitude, elevation or null, time in ISO form or null)."""
import json
import sys

import gpxpy

with open(sys.argv[1], encoding="utf-8") as f:
    document = gpxpy.parse(f)
tracks = []
for track in document.tracks:
    points = []
    for segment in track.segments:
        for point in segment.points:
            points.append([point.latitude, point.longitude, point.elevation,
                           point.time.isoformat() if point.time else None])
    tracks.append({"name": track.name, "points": points})
print(json.dumps(tracks))
