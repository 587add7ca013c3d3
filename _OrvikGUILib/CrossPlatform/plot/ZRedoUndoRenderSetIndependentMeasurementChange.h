#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetMeasurementChange.h"

// The independent measurement of one render set's renderers: redo gives their bundles the new token,
// undo the one they read before. Its text names the plot area's old and the new measurement and, when
// the render set showed any, how many runs it showed.
class ZRedoUndoRenderSetIndependentMeasurementChange : public ZRedoUndoRenderSetMeasurementChange
{
public:
    ZRedoUndoRenderSetIndependentMeasurementChange(ZRenderSet* renderSet, const ZDataToken& newToken,
        const ZDataToken& oldToken, const QString& newName);

    void redo() override;
    void undo() override;

    const ZDataToken& GetIndependentToken() const { return mIndependentToken; }

private:
    void RebindRuns(const ZDataToken& token);

    ZDataToken mIndependentToken;
};
