#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/ZAvailableDataSetListItem.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetRedoUndoAddOrRemoveRenderer.h"

#include <QVector>

// Adds one token's data to a render set: the first redo makes the renderers, undo takes them and the
// input out again, and a later redo gives back the same renderers (restyled ones stay restyled).
class ZRedoUndoRenderSetAddData : public ZRenderSetRedoUndoAddOrRemoveRenderer
{
public:
    ZRedoUndoRenderSetAddData(ZRenderSet* renderSet, const ZDataToken& token, const QString& name);

    void redo() override;
    void undo() override;

private:
    QVector<ZAvailableDataSetListItem> mRunList;
    bool mRunListValid = false;
    QVector<ZAvailableDataSetListItem> mDataParameterRunList;
    bool mDataParameterRunListValid = false;
    bool mCreateRenderers = true;
    bool mRedone = false;
};
