#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetMeasurementChange.h"

// The user's change of the measurement on a render set's dependent axis: with replace only the axis's
// own measurement gives way, otherwise every input does. Its text names the axis's old and new
// measurement and, when it showed any, how many runs it showed.
class ZRedoUndoRenderSetDependentMeasurementChange : public ZRedoUndoRenderSetMeasurementChange
{
public:
    ZRedoUndoRenderSetDependentMeasurementChange(ZRenderSet* renderSet, const ZDataToken& newToken,
        const ZDataToken& requestToken, const QString& newName, bool replace);
};
