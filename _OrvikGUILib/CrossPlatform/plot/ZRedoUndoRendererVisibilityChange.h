#pragma once

#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoBasicPropertyChange.h"

// Shows or hides a renderer and makes it active or inactive with it. Main thread only.
class ZRedoUndoRendererVisibilityChange : public ZRedoUndoBasicPropertyChange
{
public:
    ZRedoUndoRendererVisibilityChange(ZDataRenderBasicProperties* target, bool visible);

    void redo() override;
    void undo() override;

private:
    bool mOldActive = false;
    bool mNewActive = false;
};
