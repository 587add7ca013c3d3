/*
 * Both directions are built from base-class steps: redo takes the data out, and undo puts it back
 * before it runs the base undo.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetRemoveData.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

ZRedoUndoRenderSetRemoveData::ZRedoUndoRenderSetRemoveData(
    ZRenderSet* renderSet, const ZDataToken& token, const QString& name)
    : ZRenderSetRedoUndoAddOrRemoveRenderer(renderSet, token, name)
{
    // Without a render set there is nothing to describe, so the bare name is the text.
    setText(renderSet ? DescribeChange(*renderSet, token, name, false) : name);
}

void ZRedoUndoRenderSetRemoveData::redo()
{
    TakeOut();
}

void ZRedoUndoRenderSetRemoveData::undo()
{
    PutBack();
    ZRenderSetRedoUndoAddOrRemoveRenderer::undo();
}
