/*
 * Gives the base command the axis's translation lock setter; redo, undo and the stored plot area
 * locks stay in the base.
 */
#include "_OrvikGUILib/CrossPlatform/plot/UndoRedoLockAxisTranslation.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"

UndoRedoLockAxisTranslation::UndoRedoLockAxisTranslation(ZPlotArea* plotArea, ZLinearAxis* axis, bool newLock,
    bool plotAreaOriginLocked, bool plotAreaScalesLocked)
    : UndoRedoLockAxis(&ZLinearAxis::SetTranslationLocked, plotArea, axis, newLock, plotAreaOriginLocked,
        plotAreaScalesLocked)
{
}
