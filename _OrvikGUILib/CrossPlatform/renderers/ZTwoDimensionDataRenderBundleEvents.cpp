/*
 * Turns bundle, data set and source events into state changes, repaints and owner notifications
 * for one renderer. SubscribeToBundle attaches the handlers and UnsubscribeFromBundle removes the
 * same bundle handlers, while data sets and source names have one slot per input that remembers an
 * identity instead of a pointer. Source and data set handlers move those slots and the cached
 * labels, colour and IDs when an input changes. The deletion handlers save the shown state before
 * hiding, and the restore handlers read it back, so that order matters. The owner may be null
 * throughout and is tested before it is used.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZErrorOptionsChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZInputNumberFormatterChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetNameChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSymbolChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ISingleValueDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZNameChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZTwoDimensionDataRenderAggregator.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ITwoDimensionDataRendererOwner.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZSingleValueDataRenderer.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <utility>

// The renderer's side of its bundle: the events it hears, how sources and data sets follow the
// bundle's inputs, and what deleting and restoring them does to its visibility.

// Selections

void ZTwoDimensionDataRender::OnSelectionChanged(ZData::IDataBundle&, ZData::ZSelectionEventArgs&)
{
    // The null ID with -1 for both ends names no particular selection and no row range, in
    // contrast to OnSelectionUpdated, which passes both when it can.
    SelectionMarksChanged(QUuid(), -1, -1);
    // Both ranges are only flagged here, not recomputed, and the flags are raised before the owner
    // is told, so an owner that reacts at once already finds them set.
    mRefreshDependentStatisticsRange = true;
    mRefreshIndependentStatisticsRange = true;
    if (mOwner)
        mOwner->OnRendererDataChanged(this, ITwoDimensionDataRendererOwner::DataChangeSelection);
    RequestRedraw();
}

void ZTwoDimensionDataRender::OnSecondSelectionChanged(ZData::IDataBundle&, ZData::ZSelectionEventArgs&)
{
    SelectionMarksChanged(QUuid(), -1, -1);
    mRefreshDependentStatisticsRange = true;
    mRefreshIndependentStatisticsRange = true;
    if (mOwner)
        mOwner->OnRendererDataChanged(this, ITwoDimensionDataRendererOwner::DataChangeSelection);
    RequestRedraw();
}

void ZTwoDimensionDataRender::OnThirdSelectionChanged(ZData::IDataBundle&, ZData::ZSelectionEventArgs&)
{
    SelectionMarksChanged(QUuid(), -1, -1);
    mRefreshDependentStatisticsRange = true;
    mRefreshIndependentStatisticsRange = true;
    if (mOwner)
        mOwner->OnRendererDataChanged(this, ITwoDimensionDataRendererOwner::DataChangeSelection);
    RequestRedraw();
}

void ZTwoDimensionDataRender::OnFourthSelectionChanged(ZData::IDataBundle&, ZData::ZSelectionEventArgs&)
{
    // Unlike the three handlers above, this one leaves both statistics range flags alone; it only
    // resets the marks, tells the owner and asks for a redraw.
    SelectionMarksChanged(QUuid(), -1, -1);
    if (mOwner)
        mOwner->OnRendererDataChanged(this, ITwoDimensionDataRendererOwner::DataChangeSelection);
    RequestRedraw();
}

void ZTwoDimensionDataRender::OnSelectionUpdated(ZData::IDataBundle&, ZData::ZSelectionUpdatedEventArgs& args)
{
    // A joint selection of one stretch names its rows: only those at its two moved ends change.
    const ZSelectionSummary& found = args.mSummary;
    // The rows form one unbroken stretch exactly when last - first + 1 equals the count. Rows 10
    // to 14 with a count of 5 pass, since 14 - 10 + 1 = 5; the same ends with a count of 3 have
    // gaps and fail. An empty selection fails on the count. Widening to qint64 before subtracting
    // keeps the sum from overflowing a 32-bit index.
    const bool stretch = found.mCount > 0 && found.mLastIndex >= found.mFirstIndex
        && qint64(found.mLastIndex) - qint64(found.mFirstIndex) + 1 == found.mCount;
    // A selection with gaps passes -1 for both ends but still passes its ID, so the marks code can
    // tell which selection moved even without a row range.
    SelectionMarksChanged(args.mSelection.mSelectionID, stretch ? qint64(found.mFirstIndex) : -1,
        stretch ? qint64(found.mLastIndex) : -1);
    if (mOwner)
        mOwner->OnRendererDataChanged(this, ITwoDimensionDataRendererOwner::DataChangeSelection);
    RequestRedraw();
}

// Binding to the bundle

void ZTwoDimensionDataRender::SubscribeToBundle()
{
    // Nothing below removes earlier bundle handlers first, so each call should be paired with
    // UnsubscribeFromBundle before the renderer is bound again. A handler added here needs its
    // matching removal there.
    if (!mBundle)
        return;
    // The data set and source name helpers drop the slot's previous subscription themselves and
    // accept null, so an input that is still empty needs no check here.
    SubscribeToDataSet(IndependentInput, mBundle->GetInputDataInfo(IndependentInput));
    SubscribeToDataSet(DependentInput, mBundle->GetInputDataInfo(DependentInput));
    mBundle->BundleDeleted.AddHandler(ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnBundleDeleted));
    mBundle->InputDataSourceDeleted.AddHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnInputDataSourceDeleted));
    mBundle->InputDataSourceRestored.AddHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnInputDataSourceRestored));
    mBundle->InputDataSourceChanged.AddHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnInputDataSourceChanged));
    mBundle->InputDataSetChanged.AddHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnInputDataSetChanged));
    mBundle->BundleDataChanged.AddHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnBundleDataChanged));
    mBundle->InputDataSourceConnected.AddHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnInputDataSourceConnected));
    mBundle->InputDataSetDeleted.AddHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnInputDataSetDeleted));
    mBundle->InputDataSetRestored.AddHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnInputDataSetUndeleted));
    mBundle->InputDataSourceTypeChanging.AddHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnInputDataSourceTypeChanging));
    // The event numbers do not line up with the handler names: there is no SelectionApplied2 here,
    // and events 3, 4 and 5 go to the second, third and fourth handler. UnsubscribeFromBundle must
    // keep the same pairing.
    mBundle->SelectionApplied1.AddHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnSelectionChanged));
    mBundle->SelectionApplied3.AddHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnSecondSelectionChanged));
    mBundle->SelectionApplied4.AddHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnThirdSelectionChanged));
    mBundle->SelectionApplied5.AddHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnFourthSelectionChanged));
    mBundle->SelectionUpdated.AddHandler(ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnSelectionUpdated));
    mBundle->ErrorOptionsChanged.AddHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnErrorOptionsChanged));
    mBundle->InputUnitChanged.AddHandler(ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnInputUnitChanged));
    mBundle->DataStatsChanged.AddHandler(ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnDataStatsChanged));
    mBundle->InputNumberFormatterChanged.AddHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnInputNumberFormatterChanged));
    SubscribeToSourceName(IndependentInput, mBundle->GetInputDataSource(IndependentInput));
    SubscribeToSourceName(DependentInput, mBundle->GetInputDataSource(DependentInput));
}

void ZTwoDimensionDataRender::UnsubscribeFromBundle()
{
    // This has to run while mBundle still points at the bundle that was subscribed to; once the
    // pointer is cleared or replaced, the old handlers can no longer be reached from here. It
    // removes the bundle's own handlers only. Data set and source name subscriptions live in their
    // slots and end through their own functions.
    if (!mBundle)
        return;
    mBundle->BundleDeleted.RemoveHandler(ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnBundleDeleted));
    mBundle->InputDataSourceDeleted.RemoveHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnInputDataSourceDeleted));
    mBundle->InputDataSourceRestored.RemoveHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnInputDataSourceRestored));
    mBundle->InputDataSourceChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnInputDataSourceChanged));
    mBundle->InputDataSetChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnInputDataSetChanged));
    mBundle->BundleDataChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnBundleDataChanged));
    mBundle->InputDataSourceConnected.RemoveHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnInputDataSourceConnected));
    mBundle->InputDataSetDeleted.RemoveHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnInputDataSetDeleted));
    mBundle->InputDataSetRestored.RemoveHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnInputDataSetUndeleted));
    mBundle->InputDataSourceTypeChanging.RemoveHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnInputDataSourceTypeChanging));
    mBundle->SelectionApplied1.RemoveHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnSelectionChanged));
    mBundle->SelectionApplied3.RemoveHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnSecondSelectionChanged));
    mBundle->SelectionApplied4.RemoveHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnThirdSelectionChanged));
    mBundle->SelectionApplied5.RemoveHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnFourthSelectionChanged));
    mBundle->SelectionUpdated.RemoveHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnSelectionUpdated));
    mBundle->ErrorOptionsChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnErrorOptionsChanged));
    mBundle->InputUnitChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnInputUnitChanged));
    mBundle->DataStatsChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnDataStatsChanged));
    mBundle->InputNumberFormatterChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnInputNumberFormatterChanged));
}

void ZTwoDimensionDataRender::SubscribeToDataSet(int input, ZData::IDataInfo* dataSet)
{
    // Ending the old subscription first keeps at most one data set per input, and makes a null
    // data set a plain way to clear the slot.
    UnsubscribeFromDataSet(input);
    if (!dataSet)
        return;
    ZDataToken token = dataSet->GetToken();
    // The token is kept instead of the pointer, so the data set can be looked up again later, and
    // found missing, without touching a dangling address.
    mSubscribedDataSets[input] = token;
    // Only the dependent data set is watched for renames. Any other input value takes the
    // independent branch, and since the value also indexes the slot array it must be a valid slot.
    if (input == DependentInput) {
        dataSet->SymbolChanged.AddHandler(
            ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnDependentSymbolChanged));
        dataSet->NameChanged.AddHandler(
            ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnDependentDataSetNameChanged));
    } else {
        dataSet->SymbolChanged.AddHandler(
            ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnIndependentSymbolChanged));
    }
}

void ZTwoDimensionDataRender::UnsubscribeFromDataSet(int input)
{
    // The slot is emptied before any early return, so a repeated call finds a null ID and does
    // nothing, even if the repository or the data set was missing the first time.
    const ZDataToken token = std::exchange(mSubscribedDataSets[input], ZDataToken());
    ZDataRepository* repository = ZDataRepository::Instance();
    if (token.GetEUID().isNull() || !repository)
        return;
    // A data set that is gone took its subscriptions with it.
    ZData::IDataInfo* dataSet = repository->GetSourceDataSet(token.GetEUID(), token.GetDataSetID());
    if (!dataSet)
        return;
    // These branches must mirror SubscribeToDataSet, because a handler is removed by naming the
    // same object and method it was added with.
    if (input == DependentInput) {
        dataSet->SymbolChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnDependentSymbolChanged));
        dataSet->NameChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnDependentDataSetNameChanged));
    } else {
        dataSet->SymbolChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnIndependentSymbolChanged));
    }
}

void ZTwoDimensionDataRender::SubscribeToSourceName(int input, ZData::IDataSource* source)
{
    // As with data sets, the previous source is released first, and a null source leaves the slot
    // empty.
    UnsubscribeFromSourceName(input);
    if (!source)
        return;
    // Only the source's ID is stored; UnsubscribeFromSourceName resolves it through the repository
    // when the handler has to come off.
    mSubscribedSources[input] = source->GetEUID();
    if (input == DependentInput)
        source->NameChanged.AddHandler(
            ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnDependentSourceNameChanged));
    else
        source->NameChanged.AddHandler(
            ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnIndependentSourceNameChanged));
}

void ZTwoDimensionDataRender::UnsubscribeFromSourceName(int input)
{
    const QUuid euid = std::exchange(mSubscribedSources[input], QUuid());
    ZDataRepository* repository = ZDataRepository::Instance();
    if (euid.isNull() || !repository)
        return;
    // A deleted source can still be held by the repository with this handler attached, so the
    // deleted ones are searched when the live lookup fails. Without that second step the handler
    // would remain on a source that may be restored later.
    ZData::IDataSource* source = repository->GetDataSource(euid);
    if (!source)
        source = repository->GetDeletedDataSource(euid);
    if (!source)
        return;
    if (input == DependentInput)
        source->NameChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnDependentSourceNameChanged));
    else
        source->NameChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZTwoDimensionDataRender::OnIndependentSourceNameChanged));
}

void ZTwoDimensionDataRender::OnBundleDeleted(ZData::IDataBundle&, ZData::ZDataBundleDeletedEventArgs&)
{
    // The bundle's events go with it; only the pointer is left to drop.
    mBundle = nullptr;
    update();
}

void ZTwoDimensionDataRender::OnIndependentSymbolChanged(
    ZData::IDataInfo&, ZData::ZDataSymbolChangedEventArgs&)
{
    update();
}

void ZTwoDimensionDataRender::OnDependentSymbolChanged(
    ZData::IDataInfo&, ZData::ZDataSymbolChangedEventArgs& args)
{
    // The colour is stored before BaseColorChanged runs, so whatever that call reaches reads the
    // new value. OnInputDataSourceChanged follows the same order when the whole source is
    // replaced.
    mBaseColor = OpaqueColor(args.mSymbol.GetColor());
    BaseColorChanged();
    ApplySymbolToRenderer(args.mSymbol);
    update();
}

void ZTwoDimensionDataRender::OnDependentDataSetNameChanged(
    ZData::IDataInfo&, ZData::ZDataSetNameChangedEventArgs&)
{
    // The owner receives the renderer's token, not the new name, so it has to look the name up
    // itself.
    if (mOwner)
        mOwner->OnRendererDataSetRenamed(this, GetDataToken());
}

void ZTwoDimensionDataRender::OnIndependentSourceNameChanged(
    ZData::IDataSource& source, ZData::ZNameChangedEventArgs& args)
{
    IndependentSourceNameChanged(source, args);
}

void ZTwoDimensionDataRender::OnDependentSourceNameChanged(
    ZData::IDataSource& source, ZData::ZNameChangedEventArgs& args)
{
    DependentSourceNameChanged(source, args);
}

void ZTwoDimensionDataRender::OnErrorOptionsChanged(
    ZData::IDataBundle&, ZData::ZErrorOptionsChangedEventArgs&)
{
    RequestRedraw();
}

void ZTwoDimensionDataRender::OnInputUnitChanged(ZData::IDataBundle&, ZData::ZInputUnitChangedEventArgs& args)
{
    // The change is forwarded to each curve fit item whichever input it concerns. qAsConst keeps
    // the loop from detaching a shared Qt container just to read it.
    for (ZCurveFitDisplayItem* item : qAsConst(mCurveFitItems))
        item->InputUnitChanged(args);
}

void ZTwoDimensionDataRender::OnDataStatsChanged(ZData::IDataBundle& bundle, ZData::ZDataStatsEventArgs& args)
{
    OnStatisticsArrived(bundle, args);
}

void ZTwoDimensionDataRender::OnInputNumberFormatterChanged(
    ZData::IDataBundle&, ZData::ZInputNumberFormatterChangedEventArgs& args)
{
    if (args.mInputIndex == DependentInput) {
        // The first flag stands for the independent formats and the second for the dependent ones,
        // so only the side that changed is applied again. Other input indexes are ignored.
        ApplyNumberFormats(false, true);
        DependentNumberFormatChanged(args);
    } else if (args.mInputIndex == IndependentInput) {
        ApplyNumberFormats(true, false);
    }
}

// Source changes

void ZTwoDimensionDataRender::OnInputDataSourceChanged(
    ZData::IDataBundle& bundle, ZData::ZInputDataSourceChangedEventArgs& args)
{
    // Events from a bundle other than the current one are dropped. The cast compares both as the
    // same base type, since a derived pointer may hold a different address under multiple
    // inheritance.
    if (!mBundle || &bundle != static_cast<ZData::IDataBundle*>(mBundle))
        return;
    if (args.mInput == DependentInput) {
        // Colour, symbol and label are taken over only when the bundle already has a dependent
        // data set; without one, the previous values all stay, the label included.
        if (ZData::IDataInfo* dataSet = mBundle->GetInputDataInfo(DependentInput)) {
            mBaseColor = OpaqueColor(dataSet->GetColor());
            BaseColorChanged();
            ApplySymbolToRenderer(dataSet->GetSymbol());
            if (ZData::IDataSource* source = mBundle->GetInputDataSource(DependentInput))
                mDependentLabel = source->GetLongName();
        }
    } else if (args.mInput == IndependentInput) {
        ShowSelectedStatisticsChanged();
        if (ZData::IDataSource* source = mBundle->GetInputDataSource(IndependentInput))
            mIndependentSourceName = source->GetLongName();
    }
}

void ZTwoDimensionDataRender::OnInputDataSourceConnected(
    ZData::IDataBundle&, ZData::ZInputDataSourceChangedEventArgs& args)
{
    if (args.mInput == DependentInput) {
        // A null new source keeps the previous label instead of blanking it.
        if (args.mNewSource)
            mDependentLabel = args.mNewSource->GetLongName();
        // The event carries no data set, so the ID is read from the bundle. If the bundle has
        // none, the old ID stays, whereas OnInputDataSetChanged resets it to a null ID.
        if (ZData::IDataInfo* dataSet = mBundle ? mBundle->GetInputDataInfo(DependentInput) : nullptr)
            mDependentDataSetId = dataSet->GetID();
        // The dependent name subscription stays on the source it was made on.
        DependentSourceChanged();
    } else if (args.mInput == IndependentInput) {
        if (args.mNewSource)
            mIndependentSourceName = args.mNewSource->GetLongName();
        // Called even for a null source, which then just ends the subscription to the previous
        // one.
        SubscribeToSourceName(IndependentInput, args.mNewSource);
        IndependentSourceChanged();
    }
}

void ZTwoDimensionDataRender::OnInputDataSetChanged(
    ZData::IDataBundle&, ZData::ZInputDataSetChangedEventArgs& args)
{
    if (args.mInput != DependentInput && args.mInput != IndependentInput)
        return;
    // The ID is updated before the subscription moves and the redraw is requested; a missing data
    // set becomes a null ID.
    if (args.mInput == DependentInput)
        mDependentDataSetId = args.mNewDataSet ? args.mNewDataSet->GetID() : QUuid();
    SubscribeToDataSet(args.mInput, args.mNewDataSet);
    RequestRedraw();
}

void ZTwoDimensionDataRender::OnInputDataSourceTypeChanging(
    ZData::IDataBundle&, ZData::ZInputDataSourceTypeChangingEventArgs& args)
{
    // dynamic_cast gives null for a null source, so an absent source counts as not single-valued
    // on either side.
    const bool oldSingle = dynamic_cast<ZData::ISingleValueDataSource*>(args.mSourceBefore) != nullptr;
    const bool newSingle = dynamic_cast<ZData::ISingleValueDataSource*>(args.mNewSource) != nullptr;
    // A single-value source is drawn by the overlay, any other by this item itself, so the old
    // side is retired first. Going from one single-value source to another deletes the old overlay
    // and then builds a new one below; with no previous source there is nothing to hide.
    if (oldSingle) {
        delete mSingleValueRenderer;
        mSingleValueRenderer = nullptr;
    } else if (args.mSourceBefore) {
        setVisible(false);
    }
    if (newSingle) {
        CreateSingleValueOverlay(dynamic_cast<ZData::ISingleValueDataSource*>(args.mNewSource));
        if (mSingleValueRenderer)
            mSingleValueRenderer->SetOwner(mPlotArea.data());
    }
    ZDataToken oldToken = args.mSourceBefore ? args.mSourceBefore->GetDataToken() : ZDataToken();
    // The source's token is combined with the data set ID from the event, so the old and new
    // tokens name the exact data sets on each side of the change. With no source, a default token
    // carries the ID alone.
    oldToken.SetDataSetID(args.mDataSetIdBefore);
    ZDataToken newToken = args.mNewSource ? args.mNewSource->GetDataToken() : ZDataToken();
    newToken.SetDataSetID(args.mDataSetIdAfter);
    if (!newSingle && mOwner)
        mOwner->OnRendererVisibilityChanged(this, newToken, mShowRenderer);
    // The flag's value does not change; it is passed again because the overlay may have been
    // swapped and this item hidden above. It runs before the owner hears of the type change.
    SetShowRenderer(mShowRenderer);
    if (mOwner) {
        // A missing source is reported as type 0 together with its default-based token.
        mOwner->OnRendererSourceTypeChanging(this,
            args.mSourceBefore ? args.mSourceBefore->GetSourceType() : 0, oldToken,
            args.mNewSource ? args.mNewSource->GetSourceType() : 0, newToken);
    }
}

// Visibility memory

void ZTwoDimensionDataRender::OnInputDataSourceDeleted(
    ZData::IDataBundle&, ZData::ZInputDataSourceDeletedEventArgs& args)
{
    // Only losing the dependent source hides the renderer; losing the independent one changes
    // nothing here.
    if (args.mInput != DependentInput)
        return;
    const bool takesPart = mOwner && mOwner->HoldsRenderer(this);
    // The state must be remembered before SetShowRenderer(false), or the hidden state would be
    // what gets saved. Nothing is saved for a renderer its owner does not hold, nor while
    // mKeepVisibilityMemory is set, which protects an earlier memory from being overwritten.
    if (!mKeepVisibilityMemory && takesPart)
        RememberShownState();
    SetShowRenderer(false);
}

void ZTwoDimensionDataRender::OnInputDataSourceRestored(
    ZData::IDataBundle&, ZData::ZInputDataSourceChangedEventArgs& args)
{
    if (args.mInput != DependentInput)
        return;
    const bool takesPart = mOwner && mOwner->HoldsRenderer(this);
    // Only a renderer that was shown before the deletion comes back. One the user had already
    // hidden has mSavedShowRenderer false and stays hidden when its source returns.
    if (mKeepVisibilityMemory || !takesPart || !mSavedShowRenderer)
        return;
    SetShowRenderer(true);
    // Activation follows showing, and only if it was active before: shown and active returns as
    // both, shown but inactive returns merely shown. An inactive memory does not clear mActive.
    if (mSavedActive) {
        mActive = true;
        ActiveChanged();
    }
}

void ZTwoDimensionDataRender::OnInputDataSetDeleted(
    ZData::IDataBundle&, ZData::ZInputDataSetDeletedEventArgs& args)
{
    if (args.mInput == IndependentInput)
        return;
    // Unlike OnInputDataSourceDeleted, this saves the state without asking whether the owner holds
    // the renderer. Saving again has to come before hiding.
    if (!mKeepVisibilityMemory)
        RememberShownState();
    SetShowRenderer(false);
    // Without an owner the work ends at hiding: the aggregator and the axes are left as they are.
    if (!mOwner)
        return;
    if (args.mRecoverable) {
        mOwner->OnRendererDataSetDeleted(this);
    } else {
        // The owner moves it aside and forgets it; it stays without owner and aggregator.
        ITwoDimensionDataRendererOwner* owner = std::exchange(mOwner, nullptr);
        // mOwner is already null when the owner is called, so anything that comes back into this
        // renderer during the removal finds no owner to notify. The local copy is what keeps the
        // call possible.
        owner->OnRendererRemoved(this, GetDataToken());
        if (mAggregator)
            mAggregator->RemoveRenderer(this);
        mAggregator = nullptr;
    }
    // Reached for recoverable and permanent deletions alike. In the recoverable case
    // OnInputDataSetUndeleted is the counterpart that joins the axes again.
    LeaveAxes();
}

void ZTwoDimensionDataRender::OnInputDataSetUndeleted(
    ZData::IDataBundle&, ZData::ZInputDataSetChangedEventArgs& args)
{
    if (args.mInput == IndependentInput)
        return;
    // The owner learns of the return before the renderer is shown or activated, so its own
    // bookkeeping can be in place when those changes follow.
    if (mOwner)
        mOwner->OnRendererDataSetRestored(this);
    if (!mKeepVisibilityMemory && mSavedShowRenderer) {
        SetShowRenderer(true);
        if (mSavedActive) {
            mActive = true;
            ActiveChanged();
        }
    }
    // The axes are joined even when the renderer stays hidden because it was hidden before the
    // deletion, or when the memory is being kept.
    JoinAxes();
}
