#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetAddData.h"

#include "_OrvikGUILib/CrossPlatform/plot/IRenderSetOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

ZRedoUndoRenderSetAddData::ZRedoUndoRenderSetAddData(
    ZRenderSet* renderSet, const ZDataToken& token, const QString& name)
    : ZRenderSetRedoUndoAddOrRemoveRenderer(renderSet, token, name)
{
    if (IRenderSetOwner* plotArea = renderSet ? renderSet->GetPlotArea() : nullptr) {
        mRunListValid = plotArea->GetRunListForNewInput(renderSet, mRunList);
        mDataParameterRunListValid = plotArea->GetDataParameterRunList(renderSet, mDataParameterRunList);
    }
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
    const bool first = mRunListValid || !mDataParameterRunListValid;
    renderSet->AddInputWithRunList(GetToken(), mCreateRenderers, first ? mRunListValid : true,
        first ? mRunList : mDataParameterRunList, false);
    mRedone = true;
}

void ZRedoUndoRenderSetAddData::undo()
{
    TakeOut();
    ZRenderSetRedoUndoAddOrRemoveRenderer::undo();
}
