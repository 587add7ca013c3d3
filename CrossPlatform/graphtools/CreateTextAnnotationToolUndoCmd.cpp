/*
 * Builds a text annotation on the first redo and later parks and restores that same object. Undo
 * hides and detaches the attached annotation, takes the tool off the owner's list and out of the
 * scene, and marks it as held; redo reverses this, beginning with the parent item. Font and event
 * subscriptions are set once, at creation.
 */
#include "CrossPlatform/graphtools/CreateTextAnnotationToolUndoCmd.h"

#include "CrossPlatform/graphtools/VNSmartToolOwner.h"
#include "CrossPlatform/graphtools/VNTextAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEditGraphicsItem.h"

#include <QGraphicsScene>

CreateTextAnnotationToolUndoCmd::CreateTextAnnotationToolUndoCmd(
    VNSmartToolOwner* owner, QGraphicsWidget* parentWidget, ZPlotArea* plotArea, bool pointGiven)
    : mOwner(owner)
    , mParentWidget(parentWidget)
    , mPlotArea(plotArea)
    , mPointGiven(pointGiven)
{
}

CreateTextAnnotationToolUndoCmd::~CreateTextAnnotationToolUndoCmd()
{
    // A tool that has a parent item is deleted by that parent, so only a parentless one is deleted
    // here.
    if (mOwnsTool && mTool && !mTool->parentItem())
        delete mTool.data();
}

VNTextAnnotation* CreateTextAnnotationToolUndoCmd::GetTool() const
{
    return mTool.data();
}

void CreateTextAnnotationToolUndoCmd::redo()
{
    if (!mOwner)
        return;
    if (mFirstRun) {
        // Cleared before the check below, so a first redo without parent or plot area is not made
        // up for later.
        mFirstRun = false;
        if (!mParentWidget || !mPlotArea)
            return;
        mTool = new VNTextAnnotation(
            mParentWidget, mPlotArea, mOwner->GetLayerer(), mOwner->GetToolCount(), mPointGiven);
        mOwner->SubscribeTool(mTool);
        mTool->SetFont(mOwner->GetFont());
        if (ZTextEditGraphicsItem* text = mTool->GetTextItem())
            text->SetFont(mOwner->GetFont());
        mOwner->AddTool(mTool);
    } else if (mTool && mParentWidget) {
        mTool->setParentItem(mParentWidget);
        mTool->SetShow(true);
        if (ZAttachableAnnotation* annotation = mTool->GetAnnotation()) {
            annotation->ReattachToParent();
            annotation->ReattachAxes();
            annotation->SetPartsVisible(true);
            annotation->Activate();
        }
        // Passes the tool its own current setting, so the user's choice is applied again after
        // SetPartsVisible(true).
        mTool->SetShowLineAndAnchor(mTool->GetShowLineAndAnchor());
        mOwner->AddTool(mTool);
        mTool->ShowFloatingButtons();
    }
    mOwnsTool = false;
}

void CreateTextAnnotationToolUndoCmd::undo()
{
    if (!mOwner || !mTool)
        return;
    mTool->RemoveNearestPointPreview();
    if (ZAttachableAnnotation* annotation = mTool->GetAnnotation()) {
        annotation->SetPartsVisible(false);
        annotation->Deactivate();
        annotation->DetachFromParent();
        annotation->DetachAxes();
    }
    mOwner->RemoveTool(mTool);
    mTool->SetShow(false);
    mTool->setParentItem(nullptr);
    // Clearing the parent leaves an item in its scene at top level. removeItem takes it out and
    // hands ownership to the caller, hence the flag below.
    if (QGraphicsScene* scene = mTool->scene())
        scene->removeItem(mTool);
    mOwnsTool = true;
}
