/*
 * Waits on one data source for a deletion, type change or unit change to be taken back, and
 * reports to its owner. The ListenFor methods go through Listen, which replaces the saved
 * document, remembers the source and subscribes the handlers its kind needs, plus the source's
 * Deleted event for every kind. The handlers filter by kind and event arguments before they call
 * the owner. Suspend and Resume switch just the type and unit subscriptions, while StopListening
 * ends them all.
 */
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZRecoverableDataListener.h"

#include "_OrvikDataCommonLib/CrossPlatform/bundles/IRecoverableDataListenerOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceTypeChangingArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZUnitChangedEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDomDocument>

ZRecoverableDataListener::ZRecoverableDataListener(IRecoverableDataListenerOwner* owner, int inputIndex)
    : mOwner(owner)
    , mInputIndex(inputIndex)
{
}

ZRecoverableDataListener::~ZRecoverableDataListener()
{
    // Works through mWatchedSource, so it has to run before that pointer is cleared; a source that
    // was watched must still exist here.
    StopListening();
    mOwner = nullptr;
    mWatchedSource = nullptr;
    delete mSavedState;
    mSavedState = nullptr;
}

void ZRecoverableDataListener::ListenForDataSet(
    ZData::IDataSource* source, const QUuid& dataSetId, QDomDocument* document)
{
    Listen(DataSetKind, source, dataSetId, document, -1);
}

void ZRecoverableDataListener::ListenForDataSource(
    ZData::IDataSource* source, const QUuid& dataSetId, QDomDocument* document)
{
    Listen(DataSourceKind, source, dataSetId, document, -1);
}

void ZRecoverableDataListener::ListenForTypeChange(ZData::IDataSource* source, QDomDocument* document)
{
    Listen(TypeChangeKind, source, QUuid(), document, -1);
}

void ZRecoverableDataListener::ListenForUnitChange(ZData::IDataSource* source, int32_t unit)
{
    Listen(UnitChangeKind, source, QUuid(), nullptr, unit);
}

void ZRecoverableDataListener::Listen(
    int32_t kind, ZData::IDataSource* source, const QUuid& dataSetId, QDomDocument* document, int32_t unit)
{
    mKind = kind;
    if (mWatchedSource)
        StopListening();
    // The document is the listener's from here on, also when there is nothing to watch.
    if (document != mSavedState) {
        // Passing in the document already held keeps it, as deleting it would leave mSavedState
        // dangling. A unit change passes null, so an earlier document is freed and none is held.
        delete mSavedState;
        mSavedState = document;
    }
    // Without a source, the kind and document are new, but the source, data set id and unit of an
    // earlier listening stay remembered, with no subscriptions.
    if (!source)
        return;
    mWatchedSource = source;
    mWatchedDataSetId = dataSetId;
    // The other kinds pass -1, which is not stored, so the last watched unit survives them.
    if (kind == UnitChangeKind)
        mWatchedUnit = unit;
    switch (kind) {
    case DataSetKind:
        // For a source that is no measurement, only the Deleted event below is subscribed.
        if (auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(source)) {
            measurement->DataSetUndeleted.AddHandler(
                ZTwoArgDelegate(this, &ZRecoverableDataListener::OnDataSetUndeleted));
            measurement->DataSetDeleted.AddHandler(
                ZTwoArgDelegate(this, &ZRecoverableDataListener::OnDataSetDeleted));
        }
        break;
    case DataSourceKind:
        source->Undeleted.AddHandler(ZTwoArgDelegate(this, &ZRecoverableDataListener::OnSourceUndeleted));
        break;
    case TypeChangeKind:
    case UnitChangeKind:
        // Resume picks the event from mKind and mWatchedSource, so both have to be set by now.
        Resume();
        break;
    default:
        break;
    }
    source->Deleted.AddHandler(ZTwoArgDelegate(this, &ZRecoverableDataListener::OnSourceDeleted));
}

void ZRecoverableDataListener::StopListening()
{
    if (!mWatchedSource)
        return;
    // Removes the handlers of all kinds, since Listen has already stored the next kind in mKind
    // when it calls this. mWatchedSource stays set, so its getter still answers and a later call
    // goes through the same removals.
    mWatchedSource->Undeleted.RemoveHandler(
        ZTwoArgDelegate(this, &ZRecoverableDataListener::OnSourceUndeleted));
    mWatchedSource->Deleted.RemoveHandler(ZTwoArgDelegate(this, &ZRecoverableDataListener::OnSourceDeleted));
    mWatchedSource->TypeChanging.RemoveHandler(
        ZTwoArgDelegate(this, &ZRecoverableDataListener::OnTypeChanging));
    mWatchedSource->DefaultUnitChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZRecoverableDataListener::OnUnitChanged));
    if (auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(mWatchedSource)) {
        measurement->DataSetUndeleted.RemoveHandler(
            ZTwoArgDelegate(this, &ZRecoverableDataListener::OnDataSetUndeleted));
        measurement->DataSetDeleted.RemoveHandler(
            ZTwoArgDelegate(this, &ZRecoverableDataListener::OnDataSetDeleted));
    }
}

void ZRecoverableDataListener::Suspend()
{
    if (!mWatchedSource)
        return;
    // The data set and data source kinds have nothing to suspend. The Deleted handler stays in
    // place, so a suspended listener still learns that its source is gone for good.
    if (mKind == TypeChangeKind)
        mWatchedSource->TypeChanging.RemoveHandler(
            ZTwoArgDelegate(this, &ZRecoverableDataListener::OnTypeChanging));
    else if (mKind == UnitChangeKind)
        mWatchedSource->DefaultUnitChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZRecoverableDataListener::OnUnitChanged));
}

void ZRecoverableDataListener::Resume()
{
    if (!mWatchedSource)
        return;
    // Removed first, so that a listener never holds two subscriptions to one event.
    Suspend();
    if (mKind == TypeChangeKind)
        mWatchedSource->TypeChanging.AddHandler(
            ZTwoArgDelegate(this, &ZRecoverableDataListener::OnTypeChanging));
    else if (mKind == UnitChangeKind)
        mWatchedSource->DefaultUnitChanged.AddHandler(
            ZTwoArgDelegate(this, &ZRecoverableDataListener::OnUnitChanged));
}

// Each owner call may delete this listener: nothing of it is touched afterwards.

void ZRecoverableDataListener::OnDataSetUndeleted(
    ZData::IDataMeasurement&, ZData::ZDataSetUndeletedEventArgs& args)
{
    // The event comes from the measurement, which can hold other data sets too, so the id decides.
    if (mKind == DataSetKind && mOwner && args.mDataSetID == mWatchedDataSetId)
        mOwner->RestoreInputDataSet(*this, args);
}

void ZRecoverableDataListener::OnDataSetDeleted(
    ZData::IDataMeasurement&, ZData::ZDataSetDeletedEventArgs& args)
{
    // A recoverable deletion is passed over: the data set can still come back, and the saved state
    // is kept for that.
    if (mKind == DataSetKind && mOwner && !args.mRecoverable && args.mDataSetID == mWatchedDataSetId)
        mOwner->OnWatchedDataSetDeleted(*this, args);
}

void ZRecoverableDataListener::OnSourceUndeleted(
    ZData::IDataSource&, ZData::ZDataSourceUndeletedEventArgs& args)
{
    if (mKind == DataSourceKind && mOwner)
        mOwner->RestoreInputDataSource(*this, args);
}

void ZRecoverableDataListener::OnSourceDeleted(ZData::IDataSource&, ZData::ZDataSourceDeletedEventArgs& args)
{
    // A source kept for undo can still return, so the listener goes on waiting.
    if (args.mKeptForUndo || !mOwner)
        return;
    // The other kinds have nothing left to wait for once the source is gone, so the owner is just
    // asked to remove the listener.
    if (mKind == DataSourceKind)
        mOwner->OnWatchedDataSourceDeleted(*this, args);
    else
        mOwner->RemoveListener(*this);
}

void ZRecoverableDataListener::OnTypeChanging(ZData::IDataSource&, ZData::ZDataSourceTypeChangingArgs& args)
{
    // The announcement's flag marks the change being taken back.
    if (mKind == TypeChangeKind && mOwner && args.mNewType != 0)
        mOwner->OnWatchedDataSourceTypeChanged(*this, args);
}

// The remembered unit is not compared here; the owner can read it through GetWatchedUnit.
void ZRecoverableDataListener::OnUnitChanged(ZData::IDataSource&, ZData::ZUnitChangedEventArgs& args)
{
    // The unit change's value is set when the change is taken back.
    if (mKind == UnitChangeKind && mOwner && args.mValue != 0)
        mOwner->OnWatchedUnitChanged(*this, args);
}
