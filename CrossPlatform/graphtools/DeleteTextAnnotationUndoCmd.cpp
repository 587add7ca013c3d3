/*
 * Hands the tool back and forth between the owner's list and this command, which is responsible
 * for it while mDeleted is true. Each step asks Owner() afresh, since the graph may have gone
 * since the last one.
 */
#include "CrossPlatform/graphtools/DeleteTextAnnotationUndoCmd.h"

#include "CrossPlatform/graphtools/VNSmartToolOwner.h"
#include "CrossPlatform/graphtools/VNTextAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"

// A null tool leaves the guard null too, so Owner() returns null and the first redo marks the
// command obsolete.
DeleteTextAnnotationUndoCmd::DeleteTextAnnotationUndoCmd(VNSmartToolOwner* owner, VNTextAnnotation* tool)
    : mOwner(owner)
    , mOwnerGuard(tool ? static_cast<QObject*>(tool->GetPlotArea()) : nullptr)
    , mTool(tool)
{
}

DeleteTextAnnotationUndoCmd::~DeleteTextAnnotationUndoCmd()
{
    // Deleted and dropped: nobody else has the tool any more.
    if (mDeleted && mTool) {
        // Removed from the owner first, so that its list cannot keep a pointer to the deleted
        // tool.
        if (VNSmartToolOwner* owner = Owner())
            owner->RemoveTool(mTool);
        delete mTool.data();
    }
}

VNSmartToolOwner* DeleteTextAnnotationUndoCmd::Owner() const
{
    return mOwnerGuard ? mOwner : nullptr;
}

void DeleteTextAnnotationUndoCmd::redo()
{
    VNSmartToolOwner* owner = Owner();
    if (!owner || !mTool) {
        setObsolete(true);
        return;
    }
    mTool->SuspendTool(mTool->GetDataToken());
    owner->RemoveTool(mTool);
    mDeleted = true;
}

void DeleteTextAnnotationUndoCmd::undo()
{
    VNSmartToolOwner* owner = Owner();
    if (!owner || !mTool) {
        setObsolete(true);
        return;
    }
    mTool->RestoreTool(mTool->GetDataToken());
    owner->AddTool(mTool);
    mTool->ShowFloatingButtons();
    mDeleted = false;
}
