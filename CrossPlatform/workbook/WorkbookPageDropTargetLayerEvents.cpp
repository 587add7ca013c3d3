#include "CrossPlatform/pages/DisplayPageTemplate.h"
#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "CrossPlatform/workbook/InsertItemCommand.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "CrossPlatform/workbook/WorkbookPageDropTargetLayer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZClockedPropertyAnimation.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IEmbeddableContent.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/IModifierSource.h"

#include <QGraphicsSceneDragDropEvent>
#include <QLineF>
#include <QMimeData>

namespace {

constexpr int ShrinkMs = 300;
constexpr int FadeInMs = 600;
constexpr double FarOpacityDistance = 100.0;
constexpr double LeastOpacity = 0.1;
// The narrowest free area a display is given, as the search for an area leaves it.
constexpr double MinimumSide = 40.0;

void Animate(WorkbookItem* item, const QByteArray& property, const QVariant& from, const QVariant& to,
    int durationMs, QEasingCurve::Type curve)
{
    // A child of the item, so that it goes with an item taken off the page meanwhile.
    auto* animation = new ZClockedPropertyAnimation(item, property, item);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(durationMs);
    animation->setEasingCurve(curve);
    animation->Start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace

bool WorkbookPageDropTargetLayer::TargetsWanted(Qt::KeyboardModifiers modifiers) const
{
    // A moved display lands where it is let go unless Alt asks for targets; a new one the other way.
    const bool alt = modifiers & Qt::AltModifier;
    return mDragRecord ? alt : !alt;
}

void WorkbookPageDropTargetLayer::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    Reset();
    const QMimeData* mime = event->mimeData();
    const IModifierSource* modifiers = IModifierSource::Current();
    if (!mime || (modifiers && modifiers->IsShiftDown())) {
        event->ignore();
        return;
    }
    auto kind = std::make_unique<DisplayPluginInfo>();
    DisplayPageTemplate layout;
    QPointF grabOffset;
    if (kind->FromMimeData(*mime)) {
        mPayload = Payload::DisplayKind;
    } else if (layout.FromMimeData(*mime)) {
        mPayload = Payload::PageTemplate;
    } else if (mime->hasFormat(DisplayMimeFormats::WorkbookItemDragFormat)) {
        WorkbookItem* item
            = ReadMovedItem(mime->data(DisplayMimeFormats::WorkbookItemDragFormat), *mScene, grabOffset);
        if (item) {
            mPayload = Payload::MovedItem;
            mDragRecord = std::make_unique<DragRecord>();
            mDragRecord->mItem = item;
            mDragRecord->mGrabOffset = grabOffset;
        }
    }
    if (mPayload == Payload::None && DisplayPluginDatabase::Instance()->FindDisplayForImageDrop(*mime, *kind))
        mPayload = Payload::ImageFile;
    if (mPayload == Payload::None) {
        event->ignore();
        return;
    }
    if (mPayload == Payload::DisplayKind || mPayload == Payload::ImageFile)
        mKind = std::move(kind);
    event->accept();

    WorkbookItem* moved = GetMovedItem();
    for (WorkbookItem* item : mScene->GetItems())
        if (item != moved)
            mOccupied << item->geometry();
    WorkbookPage* page = mScene->GetPage();
    WorkbookPageContentView* view = page ? page->GetPageContent() : nullptr;
    const WorkbookPageContentScene* master = view ? view->GetMasterPageScene() : nullptr;
    if (master && master != mScene && page->GetUseMasterPage())
        for (WorkbookItem* item : master->GetItems())
            mOccupied << item->geometry();
    mScene->SetGuidesActive(true);
}

void WorkbookPageDropTargetLayer::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    event->accept();
    mPreview = QRectF();
    const QPointF p = event->scenePos();
    const QRectF oldArea = mArea;
    FindArea(p);
    if (TargetsWanted(event->modifiers())) {
        if (mArea != oldArea || mTargets.isEmpty())
            BuildTargets();
    } else {
        mTargets.clear();
    }
    UpdateTargets(p);
    for (const DropTarget& target : qAsConst(mTargets)) {
        if (target.mHighlighted) {
            mScene->SetGuidesActive(false);
            update();
            return;
        }
    }
    mScene->SetGuidesActive(true);
    UpdatePreview(p);
    update();
}

void WorkbookPageDropTargetLayer::UpdateTargets(const QPointF& p)
{
    for (DropTarget& target : mTargets) {
        target.mHighlighted = target.mIcon.contains(p);
        const float d = float(QLineF(p, target.mIcon.center()).length());
        target.mOpacity
            = d > FarOpacityDistance ? LeastOpacity : qMax(LeastOpacity, 1.0 - d / FarOpacityDistance);
    }
}

void WorkbookPageDropTargetLayer::UpdatePreview(const QPointF& p)
{
    WorkbookItem* moved = GetMovedItem();
    QRectF r;
    if (moved) {
        r = moved->geometry();
        r.moveTopLeft(p - mDragRecord->mGrabOffset);
    } else if (mKind) {
        r = mScene->DefaultItemRect(*mKind);
        r.moveCenter(p);
    }
    if (r.isNull())
        return;
    mPreview = mScene->AdjustItemRect(r, true, true, moved);
}

void WorkbookPageDropTargetLayer::EndGuides()
{
    mScene->SetGuidesActive(false);
    // The guides live in the scene's background.
    if (!mScene->GetGuideLines().isEmpty())
        mScene->invalidate(mScene->sceneRect(), QGraphicsScene::BackgroundLayer);
}

void WorkbookPageDropTargetLayer::dragLeaveEvent(QGraphicsSceneDragDropEvent* event)
{
    event->accept();
    update();
    EndGuides();
    Reset();
}

void WorkbookPageDropTargetLayer::PushGeometry(WorkbookItem* item, const QRectF& rect)
{
    item->BeginGeometryChange(1);
    item->setGeometry(rect);
    if (QUndoCommand* command = item->EndGeometryChange())
        ZUndoStack::Instance()->Push(command);
}

void WorkbookPageDropTargetLayer::InsertNewItem(WorkbookItem* item)
{
    if (item->GetContent())
        item->GetContent()->OnCreatedByUser(mScene->GetPageId());
    auto* insert = new InsertItemCommand(mScene);
    insert->AddItem(item);
    ZUndoStack::Instance()->Push(insert);
}

bool WorkbookPageDropTargetLayer::CoversADisplay(const QRectF& rect) const
{
    // Touching edges are no cover; a sliver of overlap from rounding is not either.
    constexpr double Sliver = 1.0;
    for (WorkbookItem* item : mScene->GetItems()) {
        const QRectF shared = item->geometry().intersected(rect);
        if (shared.width() > Sliver && shared.height() > Sliver)
            return true;
    }
    return false;
}

WorkbookItem* WorkbookPageDropTargetLayer::PlaceDrop(
    const QMimeData* mime, const QRectF& rect, bool targetHit)
{
    if (WorkbookItem* moved = GetMovedItem()) {
        PushGeometry(moved, rect);
        return moved;
    }
    if (mPayload == Payload::PageTemplate) {
        DisplayPageTemplate layout;
        if (layout.FromMimeData(*mime))
            mScene->AddTemplate(layout, mime, rect);
        return nullptr;
    }
    if (!mKind)
        return nullptr;
    const DisplayPluginInfo& kind = *mKind;
    WorkbookItem* item = nullptr;
    if (mPayload == Payload::ImageFile
        || (kind.mClassName == DisplayClassNames::ImageElementClass && !mime->text().isEmpty())) {
        item = mScene->CreateItem(kind, mime, rect);
    } else {
        // Let go over a placeholder, away from its targets, a new display fills it.
        if (!targetHit && mHoveredDisplay
            && mHoveredDisplay->GetContentClassName() == DisplayClassNames::EmptyElementClass
            && kind.mClassName != DisplayClassNames::EmptyElementClass) {
            const QMimeData empty;
            return mScene->FillPlaceholder(*mHoveredDisplay, kind, &empty);
        }
        double width = 1.0;
        double height = 1.0;
        kind.GetScaleFactors(width, height);
        QRectF place = rect;
        // Let go in free space, a display keeps to the free area rather than cover its neighbours.
        if (!targetHit && !mHoveredDisplay && !mArea.isNull() && CoversADisplay(place)) {
            place = place.intersected(mArea);
            KeepGapFromDisplays(place);
        }
        // The page is laid out anew only when nothing else keeps one display off another.
        if (!targetHit && mScene->GetItemCount() > 0
            && ((width == 1.0 && height == 1.0) || place.width() < MinimumSide || place.height() < MinimumSide
                || CoversADisplay(place)))
            return mScene->AddDisplay(kind, mime);
        const QMimeData empty;
        item = mScene->CreateItem(kind, &empty, place);
        // Sharing a display's place, the new display keeps to that place, margins and all, as the
        // display beside it does.
        if (item && targetHit && mHoveredDisplay)
            item->setGeometry(place);
    }
    if (item)
        InsertNewItem(item);
    return item;
}

bool WorkbookPageDropTargetLayer::SharesHoveredDisplay() const
{
    if (!mHoveredDisplay || !mKind || mPayload != Payload::DisplayKind
        || mHoveredDisplay->GetContentClassName() == DisplayClassNames::EmptyElementClass)
        return false;
    double width = 1.0;
    double height = 1.0;
    mKind->GetScaleFactors(width, height);
    return !(width == 1.0 && height == 1.0);
}

int WorkbookPageDropTargetLayer::NearestEdgeKind(const QRectF& rect, const QPointF& p)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return 6;
    const struct
    {
        double mShare;
        int mKind;
    } sides[] = { { (p.x() - rect.left()) / rect.width(), 4 }, { (rect.right() - p.x()) / rect.width(), 6 },
        { (p.y() - rect.top()) / rect.height(), 2 }, { (rect.bottom() - p.y()) / rect.height(), 8 } };
    int kind = 6;
    double nearest = 2.0;
    for (const auto& side : sides) {
        if (side.mShare < nearest) {
            nearest = side.mShare;
            kind = side.mKind;
        }
    }
    return kind;
}

void WorkbookPageDropTargetLayer::ShrinkHoveredDisplay(const QRectF& rect)
{
    if (!mHoveredDisplay || rect.isNull())
        return;
    const QRectF old = mHoveredDisplay->geometry();
    PushGeometry(mHoveredDisplay, rect);
    Animate(mHoveredDisplay, "geometry", old, rect, ShrinkMs, QEasingCurve::OutCirc);
}

void WorkbookPageDropTargetLayer::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    const QMimeData* mime = event->mimeData();
    ZUndoStack::Instance()->BeginMacro(ZResourceManager::GetString(mDragRecord ? 10127 : 10128));
    QRectF n;
    bool targetHit = false;
    if (!mArea.isNull()) {
        for (const DropTarget& target : qAsConst(mTargets)) {
            if (!target.mIcon.contains(event->scenePos()))
                continue;
            targetHit = true;
            QRectF e;
            ComputeDropRects(target, n, e);
            ShrinkHoveredDisplay(e);
            break;
        }
        if (!targetHit && SharesHoveredDisplay()) {
            DropTarget edge;
            edge.mKind = NearestEdgeKind(mArea, event->scenePos());
            targetHit = true;
            QRectF e;
            ComputeDropRects(edge, n, e);
            ShrinkHoveredDisplay(e);
        }
    }
    if (n.isNull())
        n = mPreview;
    WorkbookItem* placed = mime ? PlaceDrop(mime, n, targetHit) : nullptr;
    if (placed)
        Animate(placed, "opacity", 0.1, 1.0, FadeInMs, QEasingCurve::InOutExpo);
    ZUndoStack::Instance()->EndMacro();
    event->accept();
    EndGuides();
    Reset();
    update();
}
