/*
 * Adds three companion items to a page's scene and decides when the start screen shows and in
 * which form. Visibility follows the item set: the screen is hidden as soon as the page holds an
 * item, and a drag can hide it for a while. The form is chosen separately, from the page's place
 * in its workbook.
 */
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "CrossPlatform/workbook/WorkbookPageDropTargetLayer.h"
#include "CrossPlatform/workbook/WorkbookPageDynamicEditor.h"
#include "CrossPlatform/workbook/WorkbookPageEmptyStartup.h"

#include <QGraphicsSceneDragDropEvent>

#include <limits>

namespace {

constexpr qreal TopLayerZ = std::numeric_limits<float>::max();

} // namespace

void WorkbookPageContentScene::CreateCompanionLayers(bool isMasterPage)
{
    mDropTargetLayer = new WorkbookPageDropTargetLayer(this);
    mDropTargetLayer->setZValue(TopLayerZ);
    addItem(mDropTargetLayer);
    // Shares its Z value with the drop target layer; Qt stacks equal siblings in insertion order,
    // so being added later puts it on top.
    mStartScreen = new WorkbookPageEmptyStartup(this, isMasterPage);
    mStartScreen->setZValue(TopLayerZ);
    addItem(mStartScreen);
    mDynamicEditor = new WorkbookPageDynamicEditor(this);
    mDynamicEditor->setAcceptHoverEvents(true);
    // The negated value keeps the editor beneath the page's items.
    mDynamicEditor->setZValue(-TopLayerZ);
    addItem(mDynamicEditor);
    // The scene owns the layers; they follow its rectangle as the page format changes.
    connect(this, &QGraphicsScene::sceneRectChanged, this, [this](const QRectF& rect) {
        mDropTargetLayer->FollowSceneRect(rect);
        mDynamicEditor->FollowSceneRect(rect);
    });
}

void WorkbookPageContentScene::UpdateStartScreenVisibility()
{
    if (mStartScreen)
        mStartScreen->SetHidden(!mItemSet.isEmpty());
}

void WorkbookPageContentScene::SetStartScreenEnabled(bool on)
{
    // Switching on only permits the screen: a page with items still keeps it hidden.
    if (on)
        UpdateStartScreenVisibility();
    else if (mStartScreen)
        mStartScreen->SetHidden(true);
}

void WorkbookPageContentScene::ChooseStartScreenForm()
{
    Workbook* workbook = mPage ? mPage->GetWorkbook() : nullptr;
    if (!workbook || !mStartScreen)
        return;
    const bool hasMaster = workbook->GetMasterPageIndex() >= 0;
    const int index = workbook->indexOf(mPage);
    const int count = workbook->count();
    if (hasMaster && mPage->IsMasterPage()) {
        // A master page at index 0 keeps whatever form the screen already has.
        if (index == 0)
            mStartScreen->SetHidden(false);
        else
            mStartScreen->ShowTemplateForm();
    } else if (hasMaster ? index == 1 && count == 2 : index == 0 && count == 1) {
        // Reached for the sole ordinary page: index 1 of 2 beside a master, index 0 of 1 without.
        // A third page makes count 3 and gives the template form.
        mStartScreen->ShowEntryForm();
    } else {
        mStartScreen->ShowTemplateForm();
    }
    // A master page with displays already fills every page: offer layouts rather than set-ups.
    WorkbookPage* master = workbook->GetMasterPage();
    WorkbookPageContentScene* masterScene = master ? master->GetContentScene() : nullptr;
    // Runs last, so it overrides the entry form chosen above.
    if (masterScene && masterScene->GetItemCount() > 0 && workbook->GetActivePage() != master)
        mStartScreen->ShowTemplateForm();
}

void WorkbookPageContentScene::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    // Returning before the base call keeps the drag from the scene's items.
    if (mLocked || (event->buttons() & Qt::RightButton))
        return;
    QGraphicsScene::dragEnterEvent(event);
    if (mStartScreen && mStartScreen->isVisible() && !WorkbookPageEmptyStartup::IsDataTokenDrag(event))
        mStartScreen->SetHidden(true);
}

void WorkbookPageContentScene::dragLeaveEvent(QGraphicsSceneDragDropEvent* event)
{
    QGraphicsScene::dragLeaveEvent(event);
    if (mStartScreen && mItemSet.isEmpty())
        mStartScreen->SetHidden(false);
}
