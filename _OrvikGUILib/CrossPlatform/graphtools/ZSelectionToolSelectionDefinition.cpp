/*
 * Keeps a pair of x and y value ranges in step with a private bundle, and redraws the bound
 * renderer when that bundle reports a selection event. Binding an input creates the bundle,
 * PushSelections registers the ranges and subscribes, and ChangeRange turns a pixel rectangle into
 * new ranges, pushing first if the bundle does not know the pair. The data edits go to the same
 * bundle. Most methods accept a missing bundle, and teardown has to unsubscribe before the bundle
 * pointer is dropped.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSelectionToolSelectionDefinition.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionUpdatedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QRectF>
#include <QtDebug>

#include <cmath>

namespace {

// A stored bound counts as changed only when it holds a real number other than the -1 and +1 of a
// range that was never set, and differs from the new one.
bool SelectionBoundChanged(const ZDataValue& stored, double next)
{
    if (!stored.IsSet())
        return false;
    const double value = stored.GetValue();
    // NaN needs its own test, because NaN compares unequal to every number and would otherwise
    // count as a change. A stored 2.0 with a new 2.5 is a change; a stored -1.0 is not, whatever
    // the new value.
    return !std::isnan(value) && value != -1.0 && value != 1.0 && value != next;
}

// Gives the log a NaN for an unset bound instead of reading a value that is not there.
double StoredSelectionBound(const ZDataValue& value)
{
    return value.IsSet() ? value.GetValue() : std::nan("");
}

} // namespace

ZSelectionToolSelectionDefinition::ZSelectionToolSelectionDefinition() = default;

ZSelectionToolSelectionDefinition::~ZSelectionToolSelectionDefinition()
{
    // Must come before DeleteBundle, which clears mBundle; after that the handlers could no longer
    // be reached and removed.
    UnsubscribeFromBundle();
    DeleteBundle();
    mRendererInput.SetOwner(nullptr);
}

QString ZSelectionToolSelectionDefinition::GetOwnerName() const
{
    return QStringLiteral("ZGraphSelectionTool");
}

// A rejected input leaves the earlier binding in place. True means that the input was taken, not
// that a bundle exists: if the repository made none, GetBundle still returns null and the next
// call tries again.
bool ZSelectionToolSelectionDefinition::InitialiseFromRendererInput(
    const ZTwoDimensionDataRendererInputDefinition& input)
{
    ZData::IDataBundle2D* rendererBundle = input.GetDataBundle();
    if (!input.GetOwner() || !rendererBundle) {
        qWarning().noquote() << "ZSelectionToolSelectionDefinition: an input without a renderer or its bundle"
                                " is not bound";
        return false;
    }
    mRendererInput = input;
    // An existing bundle is kept with the inputs it was made from, even if the new input belongs
    // to another renderer. Call Clear first to get a bundle over the new inputs.
    if (!mBundle)
        CreateBundle(*rendererBundle);
    return true;
}

void ZSelectionToolSelectionDefinition::CreateBundle(ZData::IDataBundle2D& rendererBundle)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataBundle* made = repository ? repository->CreateBundle2D(this) : nullptr;
    mBundle = dynamic_cast<ZData::IDataBundle2D*>(made);
    if (!mBundle) {
        // A bundle that lacks the two-dimensional interface cannot be used here, so it goes back
        // to the repository instead of being leaked.
        if (made)
            repository->DeleteBundle(made);
        qWarning().noquote() << "ZSelectionToolSelectionDefinition: the repository made no bundle";
        return;
    }
    // Rows line up as the renderer's do, so that the selection covers the rows it shows.
    mBundle->SetAlignmentMode(rendererBundle.GetAlignmentMode());
    mBundle->SetInput(mDependentIndex, rendererBundle.GetInputToken(mDependentIndex));
    mBundle->SetInput(mIndependentIndex, rendererBundle.GetInputToken(mIndependentIndex));
    mBundle->SetSelectionSetId(rendererBundle.GetSelectionSetId());
    // This setting exists on the concrete class and not on the interface, so other implementations
    // are left as they are.
    if (auto* concrete = dynamic_cast<ZDataBundle*>(mBundle))
        concrete->SetTrackNewDataSets(false);
    ZAdapterSetting quickCalc;
    // When the renderer's y input has a quick calculation, the private bundle gets the same one,
    // so its y column matches the values that the y range is drawn against. The action is set to
    // add or change because the copied setting is now a request to the new bundle.
    if (rendererBundle.GetInputAdapter(mDependentIndex, ZDataAdapter::TypeQuickCalc, quickCalc)) {
        quickCalc.mAction = ZAdapterSetting::ActionAddOrChange;
        quickCalc.mRank = ZDataAdapter::TypeQuickCalc;
        mBundle->SetInputAdapter(mDependentIndex, quickCalc);
    }
}

void ZSelectionToolSelectionDefinition::DeleteBundle()
{
    if (!mBundle)
        return;
    ZData::IDataBundle2D* bundle = mBundle;
    // Cleared before the repository call, so that code reached during the deletion sees no bundle
    // rather than one that is going away. Callers unsubscribe beforehand.
    mBundle = nullptr;
    if (ZDataRepository* repository = ZDataRepository::Instance())
        repository->DeleteBundle(bundle);
}

void ZSelectionToolSelectionDefinition::Clear()
{
    if (mBundle) {
        // Unsubscribing first keeps the removal below from calling back into this object and
        // redrawing.
        UnsubscribeFromBundle();
        mBundle->RemoveSelections(mIndependentSelection.mSelectionID, mDependentSelection.mSelectionID);
        DeleteBundle();
    }
    // With no owner GetRenderer returns null, so a later ChangeRange does nothing until an input
    // is bound again.
    mRendererInput.SetOwner(nullptr);
}

void ZSelectionToolSelectionDefinition::PushSelections()
{
    if (mBundle) {
        // The ranges are copied out first because MakeValueSelections writes into the same two
        // selection objects that it takes its bounds from.
        ZDataValue xBegin;
        ZDataValue xEnd;
        ZDataValue yBegin;
        ZDataValue yEnd;
        mIndependentSelection.GetValueRange(xBegin, xEnd);
        mDependentSelection.GetValueRange(yBegin, yEnd);
        const bool xActive = mIndependentSelection.mActive;
        const bool yActive = mDependentSelection.mActive;
        mBundle->MakeValueSelections(mIndependentIndex, xBegin, xEnd, mIndependentSelection, mDependentIndex,
            yBegin, yEnd, mDependentSelection);
        // The bundle hands back fresh selections: the tool's activation stays.
        mIndependentSelection.mActive = xActive;
        mDependentSelection.mActive = yActive;
    }
    // Subscribing comes after the selections are made, so a first push does not trigger this
    // object's own handlers.
    SubscribeToBundle();
}

void ZSelectionToolSelectionDefinition::ActivateSelection(bool active)
{
    qDebug().nospace() << "ZSelectionToolSelectionDefinition::ActivateSelection"
                       << ", selectionID: " << mDependentSelection.mSelectionID
                       << ", isSelectionActive: " << active;
    if (!active)
        qDebug() << "selection not active";
    // A locked selection keeps its state, so the two can differ afterwards. The change is made
    // even without a bundle, and a later PushSelections carries it over.
    mIndependentSelection.SetActiveUnlessLocked(active);
    mDependentSelection.SetActiveUnlessLocked(active);
    if (!mBundle)
        return;
    mBundle->SetSelections(
        mIndependentIndex, mIndependentSelection, mDependentIndex, mDependentSelection, false);
    // Announced after the bundle has the new state, so that listeners who look there find it up to
    // date.
    ZSelectionManager::Instance().RaiseScopeActivationChanged(mDependentSelection);
}

void ZSelectionToolSelectionDefinition::ChangeRange(const QRectF& rect)
{
    ZTwoDimensionDataRender* renderer = GetRenderer();
    if (!renderer)
        return;
    // Pushes when the pair was never registered, or when the bundle knows neither half, as after
    // Clear and a new binding, where the old ids are still held here. One surviving half is enough
    // to skip the push.
    if (mDependentSelection.mSelectionID.isNull()
        || (mBundle && !mBundle->SelectionExists(mIndependentSelection)
            && !mBundle->SelectionExists(mDependentSelection)))
        PushSelections();
    ZLinearAxis* xAxis = renderer->GetIndependentAxis();
    ZLinearAxis* yAxis = renderer->GetDependentAxis();
    if (!xAxis || !yAxis)
        return;
    const double newXMax = xAxis->PixelToValue(rect.right());
    // Pixel y grows downwards, so the top edge gives the upper bound. A rectangle at (10, 20)
    // sized 100 by 50 takes x from pixels 10 and 110, the y minimum from pixel 70 and the maximum
    // from pixel 20.
    const double newYMax = yAxis->PixelToValue(rect.top());
    const double newXMin = xAxis->PixelToValue(rect.left());
    const double newYMin = yAxis->PixelToValue(rect.bottom());

    // Has to be worked out before SetValueRange below overwrites the stored bounds, or the new
    // values would be compared with themselves.
    const bool changed = SelectionBoundChanged(mIndependentSelection.mBeginValue, newXMin)
        || SelectionBoundChanged(mIndependentSelection.mEndValue, newXMax)
        || SelectionBoundChanged(mDependentSelection.mBeginValue, newYMin)
        || SelectionBoundChanged(mDependentSelection.mEndValue, newYMax);
    if (changed) {
        qDebug().nospace() << "changing selection range xMin: "
                           << StoredSelectionBound(mIndependentSelection.mBeginValue)
                           << ", xMax: " << StoredSelectionBound(mIndependentSelection.mEndValue)
                           << ", yMin: " << StoredSelectionBound(mDependentSelection.mBeginValue)
                           << ", yMax: " << StoredSelectionBound(mDependentSelection.mEndValue);
        qDebug().nospace() << "to newXMin: " << newXMin << ", newXMax: " << newXMax
                           << ", newYMin: " << newYMin << ", newYMax: " << newYMax;
    }
    mIndependentSelection.SetValueRange(ZDataValue::MakeSet(newXMin), ZDataValue::MakeSet(newXMax));
    mDependentSelection.SetValueRange(ZDataValue::MakeSet(newYMin), ZDataValue::MakeSet(newYMax));
    if (!mBundle)
        return;
    // Only a fully active pair passes on whether a previously set bound has moved.
    if (mIndependentSelection.IsActive() && mDependentSelection.IsActive())
        mBundle->SetSelections(
            mIndependentIndex, mIndependentSelection, mDependentIndex, mDependentSelection, changed);
    if (!mDependentSelection.IsActive())
        qDebug() << "not Active";
    // Runs for an inactive pair too, so the bundle already holds the latest ranges when the
    // selection is activated later.
    mBundle->SetSelections(
        mIndependentIndex, mIndependentSelection, mDependentIndex, mDependentSelection, false);
}

// Unlike Clear, this keeps the bundle and the bound renderer, and it unsubscribes last, so events
// raised by the removal still reach the handlers and redraw the plot.
void ZSelectionToolSelectionDefinition::RemoveSelections()
{
    if (mBundle)
        mBundle->RemoveSelections(mIndependentSelection.mSelectionID, mDependentSelection.mSelectionID);
    UnsubscribeFromBundle();
}

// Every handler added here needs its counterpart in UnsubscribeFromBundle with the same event and
// method; one left behind would call into a destroyed definition.
void ZSelectionToolSelectionDefinition::SubscribeToBundle()
{
    if (!mBundle)
        return;
    mBundle->SelectionApplied1.AddHandler(
        ZTwoArgDelegate(this, &ZSelectionToolSelectionDefinition::OnSelectionEvent));
    mBundle->SelectionUpdated.AddHandler(
        ZTwoArgDelegate(this, &ZSelectionToolSelectionDefinition::OnSelectionUpdated));
    mBundle->SelectionApplied3.AddHandler(
        ZTwoArgDelegate(this, &ZSelectionToolSelectionDefinition::OnSelectionEvent));
    mBundle->SelectionApplied4.AddHandler(
        ZTwoArgDelegate(this, &ZSelectionToolSelectionDefinition::OnSelectionEvent));
    mBundle->SelectionApplied5.AddHandler(
        ZTwoArgDelegate(this, &ZSelectionToolSelectionDefinition::OnSelectionDeleted));
}

void ZSelectionToolSelectionDefinition::UnsubscribeFromBundle()
{
    if (!mBundle)
        return;
    mBundle->SelectionApplied1.RemoveHandler(
        ZTwoArgDelegate(this, &ZSelectionToolSelectionDefinition::OnSelectionEvent));
    mBundle->SelectionUpdated.RemoveHandler(
        ZTwoArgDelegate(this, &ZSelectionToolSelectionDefinition::OnSelectionUpdated));
    mBundle->SelectionApplied3.RemoveHandler(
        ZTwoArgDelegate(this, &ZSelectionToolSelectionDefinition::OnSelectionEvent));
    mBundle->SelectionApplied4.RemoveHandler(
        ZTwoArgDelegate(this, &ZSelectionToolSelectionDefinition::OnSelectionEvent));
    mBundle->SelectionApplied5.RemoveHandler(
        ZTwoArgDelegate(this, &ZSelectionToolSelectionDefinition::OnSelectionDeleted));
}

void ZSelectionToolSelectionDefinition::RedrawRenderer()
{
    // A cleared definition has no renderer, so a late event is ignored.
    if (ZTwoDimensionDataRender* renderer = GetRenderer())
        renderer->RestartDrawing();
}

void ZSelectionToolSelectionDefinition::OnSelectionEvent(ZData::IDataBundle&, ZData::ZSelectionEventArgs&)
{
    RedrawRenderer();
}

void ZSelectionToolSelectionDefinition::OnSelectionUpdated(
    ZData::IDataBundle&, ZData::ZSelectionUpdatedEventArgs&)
{
    RedrawRenderer();
}

void ZSelectionToolSelectionDefinition::OnSelectionDeleted(ZData::IDataBundle&, ZData::ZSelectionEventArgs&)
{
    qDebug() << "Selection deleted";
    // Drops only this one subscription, from inside its own event; the other four stay until
    // UnsubscribeFromBundle.
    if (mBundle)
        mBundle->SelectionApplied5.RemoveHandler(
            ZTwoArgDelegate(this, &ZSelectionToolSelectionDefinition::OnSelectionDeleted));
    RedrawRenderer();
}

// This and the other data edits below do not redraw by themselves; within this class a redraw
// comes only from the bundle's selection events. A result of 0 can also mean that there is no
// bundle.
int ZSelectionToolSelectionDefinition::ExcludeSelectedData()
{
    return mBundle ? mBundle->ExcludeSelectedData() : 0;
}

int ZSelectionToolSelectionDefinition::IncludeSelectedData()
{
    return mBundle ? mBundle->IncludeSelectedData() : 0;
}

// ReincludeAllExcludedData calls this virtual method, so an override changes both.
int ZSelectionToolSelectionDefinition::IncludeAllExcludedData()
{
    return mBundle ? mBundle->IncludeAllData() : 0;
}

int ZSelectionToolSelectionDefinition::DeleteSelectedData()
{
    return mBundle ? mBundle->DeleteSelectedData() : 0;
}

int ZSelectionToolSelectionDefinition::DeleteAllExcludedData()
{
    return mBundle ? mBundle->DeleteExcludedData() : 0;
}

int ZSelectionToolSelectionDefinition::DeleteExcludedSelectedData()
{
    return mBundle ? mBundle->DeleteExcludedSelectedData() : 0;
}

int ZSelectionToolSelectionDefinition::UndoExclusion()
{
    return mBundle ? mBundle->UndoLastExclusion() : 0;
}

int ZSelectionToolSelectionDefinition::UndoInclusion()
{
    return mBundle ? mBundle->UndoLastExclusion() : 0;
}

// Uses the bundle's deletion undo, which is a separate call from the one for exclusions.
int ZSelectionToolSelectionDefinition::UndoDeletion()
{
    return mBundle ? mBundle->UndoLastDeletion() : 0;
}
