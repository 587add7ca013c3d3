#pragma once

class IOverlayTrackedObject;
class QGraphicsObject;

// Makes a tracked object of a kind as a child of the overlay; null for a kind that is none.
using TrackObjectCreator = IOverlayTrackedObject* (*)(int kind, QGraphicsObject* overlay);

// The program's tracked objects: a single-point tracker for kind 2, null otherwise.
IOverlayTrackedObject* CreateTrackObject(int kind, QGraphicsObject* overlay);
