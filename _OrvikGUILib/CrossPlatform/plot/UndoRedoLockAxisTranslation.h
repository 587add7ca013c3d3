#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/UndoRedoLockAxis.h"

// Switches an axis's translation lock. The creator sets the text.
class UndoRedoLockAxisTranslation : public UndoRedoLockAxis
{
public:
    UndoRedoLockAxisTranslation(ZPlotArea* plotArea, ZLinearAxis* axis, bool newLock,
        bool plotAreaOriginLocked, bool plotAreaScalesLocked);
};
