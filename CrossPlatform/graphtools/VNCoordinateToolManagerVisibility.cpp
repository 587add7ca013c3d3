// VNCoordinateToolManager: hiding and showing the tool, the data sources it listens to, and its focus.
#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSymbolChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZNumberFormatterChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZUnitChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QGraphicsScene>

#include <utility>

namespace {

// Layer that GetLayeredItem reports together with mFocusedBox.
constexpr int FocusedBoxLayer = 7;

// Switches the mouse for the text box and the anchor, the two parts that take input here; the line
// is left out. Either part may be null, but the annotation itself must exist.
void SetMouseInput(ZAttachableAnnotation* annotation, bool enabled)
{
    for (ZSmartToolBox* box : { annotation->GetBox(), annotation->GetAnchor() }) {
        if (box)
            box->SetMouseInputEnabled(enabled);
    }
}

// Hidden or shown as part of the tool: the parts, the mouse input and the hidden flags together.
void ShowAsPartOfTool(ZAttachableAnnotation* annotation, bool show)
{
    // Callers test the annotation for null before coming here, as it is dereferenced at once.
    show ? annotation->Activate() : annotation->Deactivate();
    annotation->SetPartsVisible(show);
    SetMouseInput(annotation, show);
    // mSuspended is written as the inverse of show on the annotation and on its box, anchor and
    // line, so the flags cannot drift apart. The casts give the list one element type, and a part
    // that does not exist is passed over.
    for (ZSmartToolBase* part :
        { static_cast<ZSmartToolBase*>(annotation), static_cast<ZSmartToolBase*>(annotation->GetBox()),
            static_cast<ZSmartToolBase*>(annotation->GetAnchor()),
            static_cast<ZSmartToolBase*>(annotation->GetLine()) }) {
        if (part)
            part->mSuspended = !show;
    }
}

} // namespace

// Hides or shows the tool with everything it listens to. Hiding stores the geometry and drops the
// data and axis connections; showing puts the geometry back and lets RebindData build the
// connections anew. Annotations flagged in hidden are passed over in both directions, so with
// hidden.mDeltaX true that annotation keeps whatever state it had.
void VNCoordinateToolManager::SetShown(bool show, const AnnotationsHidden& hidden)
{
    if (show) {
        if (mParentWidget && parentItem() != mParentWidget)
            setParentItem(mParentWidget);
        // The rectangle is null until a first hide has filled it, so a first show keeps the
        // current geometry.
        if (!mLastParentRect.isNull())
            setGeometry(mLastParentRect);
        setVisible(true);
        // Listening again to the axes and data of the plot area: the registered set is rebuilt here.
        RebindData();
    } else {
        // Kept for the next SetShown(true), which reads it back.
        mLastParentRect = geometry();
        setVisible(false);
        DisconnectDataSourceEvents();
        DetachFromAxes();
        mSubscribedToData = false;
    }
    // Pairs each annotation with its own flag, so one loop can treat the texts and the markers
    // alike.
    const std::pair<ZAttachableAnnotation*, bool> annotations[] = {
        { mCoordToolAnnotation, hidden.mCoordinates },
        { mDeltaToolAnnotation, hidden.mDelta },
        { mDeltaXAnnotation, hidden.mDeltaX },
        { mDeltaYAnnotation, hidden.mDeltaY },
        { mCoordToolNearestPointTool, hidden.mCoordinatesMarker },
        { mDeltaToolNearestPointTool, hidden.mDeltaMarker },
    };
    for (const auto& entry : annotations) {
        ZAttachableAnnotation* annotation = entry.first;
        // Those hidden before the tool was hidden stay hidden when it comes back.
        if (!annotation || entry.second)
            continue;
        // The delta annotation and its X and Y parts also depend on mDeltaToolVisible: with show
        // true and mDeltaToolVisible false, these three are still deactivated.
        const bool deltaPart = annotation == mDeltaToolAnnotation || annotation == mDeltaXAnnotation
            || annotation == mDeltaYAnnotation;
        ShowAsPartOfTool(annotation, show && (!deltaPart || mDeltaToolVisible));
    }
    SetAnnotationsEventsSubscribed(show);
    // The flags and the base's state are settled before UpdateDeltaGeometry and the repaint, so
    // both run with the new state in place.
    mShown = show;
    mSuspended = !show;
    ZSmartToolBase::SetShow(show);
    UpdateDeltaGeometry();
    update();
}

// A lighter switch than SetShown: the axis registration and the annotations change, while the
// manager's own mShown, its item visibility and its data source handlers are not touched here.
void VNCoordinateToolManager::SetToolVisible(bool show)
{
    for (ZLinearAxis* axis : { mPrimaryAxis.data(), mDeltaAxis.data() }) {
        if (!axis)
            continue;
        // mRegisteredAxes keeps AddCustomer and RemoveCustomer in balance. If the primary and the
        // delta axis are the same object, the first pass registers it and the second finds it in
        // the list; hiding removes it once in the same way. Repeating a call with the same value
        // changes nothing here.
        if (show && !mRegisteredAxes.contains(axis)) {
            axis->AddCustomer(this);
            mRegisteredAxes.append(axis);
        } else if (!show && mRegisteredAxes.contains(axis)) {
            axis->RemoveCustomer(this);
            mRegisteredAxes.removeAll(axis);
        }
    }
    for (ZAttachableAnnotation* annotation : { mCoordToolAnnotation, mDeltaToolAnnotation }) {
        if (!annotation)
            continue;
        show ? annotation->ReattachAxes() : annotation->DetachAxes();
        annotation->SetPartsVisible(show);
        SetMouseInput(annotation, show);
        // The qualified call runs the base version even if the annotation's class overrides
        // SetShow. The delta annotation counts as shown only while mDeltaToolVisible is also set.
        annotation->ZSmartToolBase::SetShow(
            show && (annotation != mDeltaToolAnnotation || mDeltaToolVisible));
    }
    for (ZAttachableAnnotation* annotation :
        { mDeltaXAnnotation, mDeltaYAnnotation, mCoordToolNearestPointTool, mDeltaToolNearestPointTool }) {
        // An annotation that is not shown is left alone. Since mShown is not written in this loop,
        // it still tells a later show which annotations to bring back.
        if (!annotation || !annotation->mShown)
            continue;
        annotation->SetPartsVisible(show);
        SetMouseInput(annotation, show);
    }
    SetAnnotationsEventsSubscribed(show);
    // The points are anchored again after the axes have been reattached and before the texts are
    // rebuilt, so the read-outs are made from the new anchoring.
    ReanchorCoordPoint();
    ReanchorDeltaPoint();
    RefreshTexts();
    FitToPlotArea();
    UpdateDeltaGeometry();
}

// Covers the data area from its parent's origin: a data area of 400 by 300 gives the rectangle (0,
// 0, 400, 300). Without a plot area or a data area the geometry becomes an empty rectangle.
void VNCoordinateToolManager::FitToPlotArea()
{
    ZPlotArea* plotArea = mPlotAreaGuard;
    const QGraphicsWidget* area = plotArea ? static_cast<QGraphicsWidget*>(plotArea->GetDataArea()) : nullptr;
    setGeometry(area ? QRectF(QPointF(0, 0), area->size()) : QRectF());
}

// Rebinding comes first, so the texts are made from the data and axes now in force.
void VNCoordinateToolManager::Refresh()
{
    RebindData();
    RefreshTexts();
}

// Data sources

void VNCoordinateToolManager::ConnectDataSourceEvents()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    // The plot area's data, then the data the tool itself reads.
    std::vector<ZDataToken> tokens = mDataTokens;
    // tokens is a copy, so adding the tool's own token leaves mDataTokens as it was.
    tokens.push_back(GetDataToken());
    if (repository) {
        for (const ZDataToken& token : tokens) {
            // mSourceEuids records the sources already connected. When the plot area's token and
            // the tool's token name the same source, the second is skipped. A source the
            // repository does not find is not recorded, so a later call tries it again.
            const QUuid& euid = token.GetEUID();
            ZData::IDataSource* source
                = euid.isNull() || mSourceEuids.contains(euid) ? nullptr : repository->GetDataSource(euid);
            if (!source)
                continue;
            SubscribeOnce(source->NumberFormatterChanged,
                ZTwoArgDelegate(this, &VNCoordinateToolManager::OnSourceFormatChanged), true);
            SubscribeOnce(source->BaseUnitChanged,
                ZTwoArgDelegate(this, &VNCoordinateToolManager::OnSourceUnitChanged), true);
            SubscribeOnce(source->DefaultUnitChanged,
                ZTwoArgDelegate(this, &VNCoordinateToolManager::OnSourceUnitChanged), true);
            mSourceEuids.append(token.GetEUID());
        }
    }
    // Set even if no source was found: it tells that connecting has run, not that a handler
    // exists.
    mSubscribedToData = true;
}

void VNCoordinateToolManager::DisconnectDataSourceEvents()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    // The list is emptied before the handlers go, and also when there is no repository, so the
    // next connect starts from nothing.
    const QList<QUuid> sources = std::exchange(mSourceEuids, {});
    if (repository) {
        for (const QUuid& euid : sources) {
            ZData::IDataSource* source = repository->GetDataSource(euid);
            if (!source)
                continue;
            // The delegates are built afresh, so they must name the same object and methods as
            // those in ConnectDataSourceEvents; a handler added there needs its counterpart here.
            source->NumberFormatterChanged.RemoveHandler(
                ZTwoArgDelegate(this, &VNCoordinateToolManager::OnSourceFormatChanged));
            source->BaseUnitChanged.RemoveHandler(
                ZTwoArgDelegate(this, &VNCoordinateToolManager::OnSourceUnitChanged));
            source->DefaultUnitChanged.RemoveHandler(
                ZTwoArgDelegate(this, &VNCoordinateToolManager::OnSourceUnitChanged));
        }
    }
    mSubscribedToData = false;
}

void VNCoordinateToolManager::OnSourceFormatChanged(
    ZData::IDataSource&, ZData::ZNumberFormatterChangedEventArgs&)
{
    RefreshTexts();
}

void VNCoordinateToolManager::OnSourceUnitChanged(ZData::IDataSource&, ZData::ZUnitChangedEventArgs&)
{
    RefreshTexts();
}

void VNCoordinateToolManager::OnSymbolChanged(ZData::IDataInfo&, ZData::ZDataSymbolChangedEventArgs& args)
{
    // fromRgb ignores the alpha of the value, so both colours come out opaque.
    mBaseColor = mAnchorColor = QColor::fromRgb(args.mSymbol.GetColor());
    UpdateDeltaGeometry();
}

// Annotations

void VNCoordinateToolManager::SetAnnotationsEventsSubscribed(bool subscribe)
{
    // Covers the four annotations with text; the two nearest-point markers are not subscribed
    // here.
    for (ZAttachableAnnotation* annotation :
        { mCoordToolAnnotation, mDeltaToolAnnotation, mDeltaXAnnotation, mDeltaYAnnotation }) {
        subscribe ? SubscribeAnnotation(annotation) : UnsubscribeAnnotation(annotation);
    }
}

// The delta X and Y annotations move with the coordinate annotation. The delta annotation has its
// own axis, set by SetDeltaVerticalAxis, so the two points can lie on different vertical axes.
void VNCoordinateToolManager::SetAnnotationsVerticalAxis(ZLinearAxis* axis)
{
    for (ZAttachableAnnotation* annotation : { mCoordToolAnnotation, mDeltaXAnnotation, mDeltaYAnnotation }) {
        if (!annotation)
            continue;
        // Box and anchor get the same axis together, otherwise they would be placed on different
        // scales.
        annotation->SetBoxVerticalAxis(axis, true);
        annotation->SetAnchorVerticalAxis(axis, true);
    }
}

void VNCoordinateToolManager::SetDeltaVerticalAxis(ZLinearAxis* axis)
{
    if (!mDeltaToolAnnotation)
        return;
    mDeltaToolAnnotation->SetBoxVerticalAxis(axis, true);
    mDeltaToolAnnotation->SetAnchorVerticalAxis(axis, true);
}

// The scene's mouse grabber tells a drag from a move made by code. OnTextBoxReleased shows the
// buttons again.
void VNCoordinateToolManager::OnTextBoxMoved(QGraphicsWidget& box, const QPointF&)
{
    // Only the user's drag: a box that follows its stepped or re-read point keeps the buttons.
    if (box.scene() && box.scene()->mouseGrabberItem() == &box)
        ClearFloatingButtons();
}

void VNCoordinateToolManager::OnTextBoxReleased(bool&, ZMouseReleaseEventArgs&)
{
    if (ZFloatingButtonContainer* buttons = GetFloatingButtons())
        buttons->ShowButtons();
}

// This and OnDeltaTextPressed switch mPrimaryActive, so the text pressed last decides which point
// is the active one.
void VNCoordinateToolManager::OnCoordTextPressed(QPointF&)
{
    mPrimaryActive = true;
}

void VNCoordinateToolManager::OnDeltaTextPressed(QPointF&)
{
    mPrimaryActive = false;
}

void VNCoordinateToolManager::OnPartFocusChanged(QGraphicsWidget*)
{
    EvaluateFocus();
}

// Works out the focus of the tool as a whole: focus on one annotation counts for all four. It runs
// after each focus change of a part.
void VNCoordinateToolManager::EvaluateFocus()
{
    bool focused = mDeltaToolAnnotation && mDeltaToolAnnotation->HasFocus();
    for (ZAttachableAnnotation* annotation :
        { mDeltaXAnnotation, mDeltaYAnnotation, mCoordToolAnnotation, mDeltaToolAnnotation }) {
        if (!annotation || !annotation->HasFocus())
            continue;
        focused = true;
        ZSmartToolBox* box = annotation->GetBox();
        // If the box itself lacks the focus, the anchor is taken. With several matches the last in
        // the list wins. Nothing here clears mFocusedBox when the focus leaves, so GetLayeredItem
        // goes on naming the last one.
        mFocusedBox = box && box->hasFocus() ? box : annotation->GetAnchor();
    }
    // Restacking follows the update of mFocusedBox, so GetLayeredItem already gives the new box.
    if (focused) {
        if (ZGraphVisualLayerer* layerer = GetLayerer())
            layerer->RestackItems(this);
    }
    // The geometry is rebuilt on a change only, not when the focus moves between two parts of the
    // tool.
    if (focused != mFocused) {
        mFocused = focused;
        UpdateDeltaGeometry();
    }
    for (ZAttachableAnnotation* annotation :
        { mDeltaXAnnotation, mDeltaYAnnotation, mCoordToolAnnotation, mDeltaToolAnnotation }) {
        if (annotation)
            annotation->SetPartsFocused(focused);
    }
    ReportFocus(focused);
}

// Until a box has had the focus, the default item stands for no request.
ZGraphVisualLayeredItem VNCoordinateToolManager::GetLayeredItem()
{
    return mFocusedBox ? ZGraphVisualLayeredItem(FocusedBoxLayer, mFocusedBox) : ZGraphVisualLayeredItem();
}
