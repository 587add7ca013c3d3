#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/UndoRedoLockAxis.h"

// Switches an axis's scaling lock. The creator sets the text.
class UndoRedoLockAxisScaling : public UndoRedoLockAxis
{
public:
    UndoRedoLockAxisScaling(ZPlotArea* plotArea, ZLinearAxis* axis, bool newLock, bool plotAreaOriginLocked,
        bool plotAreaScalesLocked);
};
