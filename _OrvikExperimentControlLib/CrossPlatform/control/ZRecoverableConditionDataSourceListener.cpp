/*
 * Carries a condition's settings across the deletion of its data source, so that they can be given
 * back if the deletion is undone. Subscribe and Unsubscribe look the source up by its id on every
 * call, so no pointer to it is held in between. A deletion kept for undo leaves both handlers in
 * place, while any other takes them off and nulls the id. An undeletion of the same source hands
 * the stored settings to the owner.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZRecoverableConditionDataSourceListener.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IRecoverableConditionDataSourceListenerOwner.h"
#include "framework/core/events/ZTwoArgDelegate.h"

ZRecoverableConditionDataSourceListener::ZRecoverableConditionDataSourceListener(const QUuid& sourceId,
    IRecoverableConditionDataSourceListenerOwner* owner, int32_t behavior, double threshold, bool keepPreData,
    double dataLength)
    : mDataSourceId(sourceId)
    , mBehavior(behavior)
    , mThreshold(threshold)
    , mKeepPreData(keepPreData)
    , mDataLength(dataLength)
    , mOwner(owner)
{
}

ZRecoverableConditionDataSourceListener::~ZRecoverableConditionDataSourceListener()
{
    // After a final deletion OnSourceDeleted has already taken the handlers off and cleared the
    // flag, so nothing is looked up here.
    if (mSubscribed)
        Unsubscribe();
}

ZData::IDataSource* ZRecoverableConditionDataSourceListener::FindSource() const
{
    IDataSourceServices* services = IDataSourceServices::Current();
    if (!services || mDataSourceId.isNull())
        return nullptr;
    if (ZData::IDataSource* source = services->FindDataSource(mDataSourceId))
        return source;
    // Searching the deleted sources second lets the same id resolve both while the source is
    // deleted and after it has come back.
    return services->FindDeletedDataSource(mDataSourceId);
}

void ZRecoverableConditionDataSourceListener::Subscribe()
{
    ZData::IDataSource* source = FindSource();
    if (!source)
        return;
    source->Deleted.AddHandler(
        ZTwoArgDelegate(this, &ZRecoverableConditionDataSourceListener::OnSourceDeleted));
    source->Undeleted.AddHandler(
        ZTwoArgDelegate(this, &ZRecoverableConditionDataSourceListener::OnSourceUndeleted));
    // Set only once both handlers are on; when no source is found the flag stays false and the
    // destructor has nothing to undo.
    mSubscribed = true;
}

void ZRecoverableConditionDataSourceListener::Unsubscribe()
{
    ZData::IDataSource* source = FindSource();
    if (!source)
        return;
    source->Deleted.RemoveHandler(
        ZTwoArgDelegate(this, &ZRecoverableConditionDataSourceListener::OnSourceDeleted));
    source->Undeleted.RemoveHandler(
        ZTwoArgDelegate(this, &ZRecoverableConditionDataSourceListener::OnSourceUndeleted));
    mSubscribed = false;
}

void ZRecoverableConditionDataSourceListener::OnSourceDeleted(
    ZData::IDataSource& sender, ZData::ZDataSourceDeletedEventArgs& args)
{
    // A source kept for undo must keep its handlers, because its Undeleted event is what brings
    // the settings back.
    if (sender.GetEUID() != mDataSourceId || args.mKeptForUndo)
        return;
    // The source is on its way out: the sender is the one object still sure to be reachable.
    sender.Deleted.RemoveHandler(
        ZTwoArgDelegate(this, &ZRecoverableConditionDataSourceListener::OnSourceDeleted));
    sender.Undeleted.RemoveHandler(
        ZTwoArgDelegate(this, &ZRecoverableConditionDataSourceListener::OnSourceUndeleted));
    mSubscribed = false;
    // With a null id FindSource returns null before any lookup, so a later Subscribe does nothing.
    mDataSourceId = QUuid();
}

void ZRecoverableConditionDataSourceListener::OnSourceUndeleted(
    ZData::IDataSource& sender, ZData::ZDataSourceUndeletedEventArgs&)
{
    // The owner's restore destroys this listener: nothing of it is touched afterwards.
    if (sender.GetEUID() == mDataSourceId && mOwner)
        mOwner->RestoreDataSource(mDataSourceId, mBehavior, mThreshold, mKeepPreData, mDataLength);
}
