/*
 * Gives the base command the axis's scaling lock setter; the base does the switching and holds all
 * the state.
 */
#include "_OrvikGUILib/CrossPlatform/plot/UndoRedoLockAxisScaling.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"

UndoRedoLockAxisScaling::UndoRedoLockAxisScaling(ZPlotArea* plotArea, ZLinearAxis* axis, bool newLock,
    bool plotAreaOriginLocked, bool plotAreaScalesLocked)
    : UndoRedoLockAxis(
        &ZLinearAxis::SetScalingLocked, plotArea, axis, newLock, plotAreaOriginLocked, plotAreaScalesLocked)
{
}
