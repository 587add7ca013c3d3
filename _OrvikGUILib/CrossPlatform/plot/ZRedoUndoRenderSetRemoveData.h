#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetRedoUndoAddOrRemoveRenderer.h"

// Takes one token's data out of a render set: redo detaches its renderers into the step and removes
// the input, undo gives the same renderers back and both axes their scales from before.
class ZRedoUndoRenderSetRemoveData : public ZRenderSetRedoUndoAddOrRemoveRenderer
{
public:
    ZRedoUndoRenderSetRemoveData(ZRenderSet* renderSet, const ZDataToken& token, const QString& name);

    void redo() override;
    void undo() override;
};
