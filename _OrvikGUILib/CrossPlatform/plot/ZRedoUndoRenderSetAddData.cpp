#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetAddData.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

ZRedoUndoRenderSetAddData::ZRedoUndoRenderSetAddData(
    ZRenderSet* renderSet, const ZDataToken& token, const QString& name)
    : ZRenderSetRedoUndoAddOrRemoveRenderer(renderSet, token, name)
{
    setText(renderSet ? DescribeChange(*renderSet, token, name, true) : name);
}

void ZRedoUndoRenderSetAddData::redo()
{
    ZRenderSet* renderSet = GetRenderSet();
    if (!renderSet)
        return;
    if (mRedone) {
        PutBack();
        return;
    }
    renderSet->AddInput(GetToken(), mCreateRenderers, false);
    mRedone = true;
}

void ZRedoUndoRenderSetAddData::undo()
{
    TakeOut();
    ZRenderSetRedoUndoAddOrRemoveRenderer::undo();
}
