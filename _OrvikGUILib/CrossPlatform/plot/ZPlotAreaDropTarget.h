#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/ZAxisUsage.h"

#include <QRectF>

// One place of a plot area where a dragged axis or measurement can land, and how near the pointer is.
// A plain value; the empty one names no place and lies far away.
struct ZPlotAreaDropTarget
{
    // What a drop there does: a new dependent axis at the place, the data added to the axis there, the
    // independent axis; the display may also ask for a replaced measurement or a changed axis measurement.
    enum Action {
        NoAction = 0,
        NewAxis = 1,
        AddToAxis = 2,
        IndependentAxis = 4,
        ReplaceInput = 5,
        ChangeAxisMeasurement = 6
    };
    // Out of reach; within reach; out of reach with the first adding candidate taken instead.
    enum State { OutOfReach = 0, InReach = 1, FallBack = 2 };

    ZAxisUsage mUsage;
    QRectF mArea;
    // Squared pixels from the pointer to the area; -1 until measured.
    double mDistance = 1234567890.0;
    int mAction = NoAction;
    int mState = OutOfReach;
};
