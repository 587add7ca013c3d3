/*
 * Subscribes to the events of one source measurement and hands them on to the owner's container
 * face. Attach stores the source's faces and subscribes to the source, its data sets and its
 * trials; Detach walks the same list, so a handler added in one must be removed in the other. The
 * followed id decides which data sets are heard, the null id meaning all of them. Handlers run
 * inside the raised event, so they update their own state before calling the owner, or afterwards
 * only behind a check of mAlive.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/association/ZDataAssociation.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/association/ZDataAssociationContainer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurementServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/ITrialMeasurement.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDebug>

using namespace ZData;

namespace {
// Limits the cast to the trial face to sources of type 1015 or 1017. For other types Attach leaves
// mTrialMeasurement null and no trial event is followed.
bool IsTrialSourceType(int32_t type)
{
    return type == ZDataAssociation::TrialParameterType
        || type == ZDataAssociation::TrialParameterCalculationType;
}
} // namespace

// The char behind mAlive is never read. Only its lifetime counts: this is its one strong
// reference, so weak copies expire when the association goes.
ZDataAssociation::ZDataAssociation(ZDataAssociationContainer* container)
    : mAssociationContainer(container)
    , mAlive(std::make_shared<char>(0))
{
}

ZDataAssociation::~ZDataAssociation()
{
    // The subscriptions hold handlers bound to this object, so they must go while its members are
    // still intact.
    Detach();
    mAssociationContainer = nullptr;
    mAlive.reset();
}

bool ZDataAssociation::Attach(IDataSource* source)
{
    // A second Attach is refused instead of switching sources; Detach has to come first. All
    // refusals happen before a member is written.
    if (!source || mSource)
        return false;
    auto* sourceMeasurement = dynamic_cast<IDataMeasurement*>(source);
    if (!sourceMeasurement) {
        qWarning() << "ZDataAssociation::Attach : source" << source->GetEUID() << "is not a measurement";
        return false;
    }
    IDataMeasurementServices* services = IDataMeasurementServices::Current();
    // This may stay null although the source is a measurement. Its events are still followed
    // through mSourceMeasurement, but data-set lookups and data-set subscriptions are then
    // skipped.
    mMeasurement = services ? services->AsDataMeasurement(source) : nullptr;
    mSource = source;
    mSourceMeasurement = sourceMeasurement;

    // The events refuse a second subscription of the same handler.
    source->Deleted.AddHandler(ZTwoArgDelegate(this, &ZDataAssociation::OnSourceDeleted));
    source->Undeleted.AddHandler(ZTwoArgDelegate(this, &ZDataAssociation::OnSourceUndeleted));
    sourceMeasurement->DataSetAdded.AddHandler(ZTwoArgDelegate(this, &ZDataAssociation::OnDataSetAdded));
    sourceMeasurement->DataSetDeleted.AddHandler(ZTwoArgDelegate(this, &ZDataAssociation::OnDataSetDeleted));
    sourceMeasurement->DataSetUndeleted.AddHandler(
        ZTwoArgDelegate(this, &ZDataAssociation::OnDataSetUndeleted));
    source->DefaultUnitChanged.AddHandler(ZTwoArgDelegate(this, &ZDataAssociation::OnDefaultUnitChanged));
    source->BaseUnitChanged.AddHandler(ZTwoArgDelegate(this, &ZDataAssociation::OnBaseUnitChanged));
    sourceMeasurement->DataSetsTrackRunsChanged.AddHandler(
        ZTwoArgDelegate(this, &ZDataAssociation::OnDataSetsTrackRunsChanged));
    sourceMeasurement->DataSetSingletonValueChanged.AddHandler(
        ZTwoArgDelegate(this, &ZDataAssociation::OnSingletonValueChanged));

    // An id stored by SetDataSetID before Attach takes effect here. If the source has no such data
    // set yet, nothing is subscribed now and OnDataSetAdded picks it up when it arrives.
    if (mFollowedDataSetID.isNull())
        AttachToAllDataSets();
    else
        AttachToDataSet(mFollowedDataSetID);

    if (IsTrialSourceType(source->GetSourceType())) {
        // A missing trial face costs only the trial events: the attachment stands and Attach still
        // returns true.
        mTrialMeasurement = dynamic_cast<ITrialMeasurement*>(source);
        if (mTrialMeasurement) {
            mTrialMeasurement->TrialAdded.AddHandler(ZTwoArgDelegate(this, &ZDataAssociation::OnTrialAdded));
            mTrialMeasurement->TrialDeleted.AddHandler(
                ZTwoArgDelegate(this, &ZDataAssociation::OnTrialDeleted));
            mTrialMeasurement->TrialUndeleted.AddHandler(
                ZTwoArgDelegate(this, &ZDataAssociation::OnTrialUndeleted));
        } else
            qWarning() << "ZDataAssociation::Attach : trial source" << source->GetEUID()
                       << "has no trial face";
    }
    return true;
}

void ZDataAssociation::Detach()
{
    // Returning here also keeps an id that was stored before Attach, since the reset below is not
    // reached.
    if (!mSource)
        return;
    mSource->Deleted.RemoveHandler(ZTwoArgDelegate(this, &ZDataAssociation::OnSourceDeleted));
    mSource->Undeleted.RemoveHandler(ZTwoArgDelegate(this, &ZDataAssociation::OnSourceUndeleted));
    mSourceMeasurement->DataSetAdded.RemoveHandler(ZTwoArgDelegate(this, &ZDataAssociation::OnDataSetAdded));
    mSourceMeasurement->DataSetDeleted.RemoveHandler(
        ZTwoArgDelegate(this, &ZDataAssociation::OnDataSetDeleted));
    mSourceMeasurement->DataSetUndeleted.RemoveHandler(
        ZTwoArgDelegate(this, &ZDataAssociation::OnDataSetUndeleted));
    mSource->DefaultUnitChanged.RemoveHandler(ZTwoArgDelegate(this, &ZDataAssociation::OnDefaultUnitChanged));
    mSource->BaseUnitChanged.RemoveHandler(ZTwoArgDelegate(this, &ZDataAssociation::OnBaseUnitChanged));
    mSourceMeasurement->DataSetsTrackRunsChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZDataAssociation::OnDataSetsTrackRunsChanged));
    mSourceMeasurement->DataSetSingletonValueChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZDataAssociation::OnSingletonValueChanged));
    // During a final deletion the data sets can no longer be looked up, so their handlers are left
    // alone; clearing mOpenFrames below then removes the marks that unsubscribing would have
    // removed.
    if (!mSourceGoing)
        DetachFromAllDataSets();
    // The face subscribed to at Attach, whatever type the source reports by now.
    if (mTrialMeasurement) {
        mTrialMeasurement->TrialAdded.RemoveHandler(ZTwoArgDelegate(this, &ZDataAssociation::OnTrialAdded));
        mTrialMeasurement->TrialDeleted.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataAssociation::OnTrialDeleted));
        mTrialMeasurement->TrialUndeleted.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataAssociation::OnTrialUndeleted));
    }
    // The reset comes last: DetachFromAllDataSets needs the followed id to choose what to drop,
    // and the handlers above are removed through the pointers cleared here.
    mFollowedDataSetID = QUuid();
    mOpenFrames.clear();
    mSource = nullptr;
    mMeasurement = nullptr;
    mSourceMeasurement = nullptr;
    mTrialMeasurement = nullptr;
    mSourceGoing = false;
}

void ZDataAssociation::SetDataSetID(const QUuid& id)
{
    if (id == mFollowedDataSetID)
        return;
    // Must run before the id changes, because the old id tells what to unsubscribe. Going from A
    // to B drops A alone; going from null to B drops all data sets and then subscribes B afresh.
    // Open-frame marks go too, so a frame already running in B counts as completed.
    DetachFromAllDataSets();
    mFollowedDataSetID = id;
    if (id.isNull())
        AttachToAllDataSets();
    else
        AttachToDataSet(id);
}

ZDataSet* ZDataAssociation::GetDataSet() const
{
    // Testing mMeasurement is not enough. While the owner handles a final deletion the pointer is
    // still set, and mSourceGoing is what holds the lookup back; FindDataSet and ListDataSetIDs
    // use the same guard.
    if (mFollowedDataSetID.isNull() || !mMeasurement || mSourceGoing)
        return nullptr;
    return mMeasurement->GetDataSet(mFollowedDataSetID);
}

ZDataSet* ZDataAssociation::FindDataSet(const QUuid& id) const
{
    return mMeasurement && !mSourceGoing ? mMeasurement->GetDataSet(id) : nullptr;
}

QList<QUuid> ZDataAssociation::ListDataSetIDs(int32_t kinds) const
{
    // AttachToAllDataSets and the walk in DetachFromAllDataSets both enumerate through this
    // method, so during a final deletion they visit nothing.
    QList<QUuid> ids;
    if (mMeasurement && !mSourceGoing)
        mMeasurement->GetDataSetIds(ids, kinds);
    return ids;
}

// Data-set subscriptions

void ZDataAssociation::AttachToDataSet(const QUuid& id)
{
    if (!mMeasurement || id.isNull())
        return;
    // An unknown id is no error, as the data set may be added later. Repeating the call for a data
    // set already subscribed changes nothing, because the events refuse duplicates.
    ZDataSet* dataSet = mMeasurement->GetDataSet(id);
    if (!dataSet)
        return;
    dataSet->DataSetChanged.AddHandler(ZTwoArgDelegate(this, &ZDataAssociation::OnDataSetChanged));
    dataSet->DataCleared.AddHandler(ZTwoArgDelegate(this, &ZDataAssociation::OnDataCleared));
    dataSet->FrameStarted.AddHandler(ZOneArgDelegate(this, &ZDataAssociation::OnFrameStarted));
    dataSet->FrameCompleted.AddHandler(ZOneArgDelegate(this, &ZDataAssociation::OnFrameCompleted));
}

void ZDataAssociation::AttachToAllDataSets()
{
    if (!mMeasurement)
        return;
    // Covers the data sets present now; later ones are subscribed one at a time by OnDataSetAdded.
    for (const QUuid& id : ListDataSetIDs(IDataMeasurement::SelectAll))
        AttachToDataSet(id);
}

void ZDataAssociation::DetachFromAllDataSets()
{
    if (!mMeasurement)
        return;
    // Following one data set, it never listened to the others: a source of many runs is not walked.
    if (!mFollowedDataSetID.isNull()) {
        DetachFromDataSet(mFollowedDataSetID);
        return;
    }
    for (const QUuid& id : ListDataSetIDs(IDataMeasurement::SelectAll)) {
        if (!id.isNull())
            DetachFromDataSet(id);
    }
}

void ZDataAssociation::DetachFromDataSet(const QUuid& id)
{
    // Needs the source to find the id. OnDataSetDeleted passes the object from its event instead
    // and so does not depend on this lookup.
    if (mMeasurement)
        DetachFromDataSetObject(mMeasurement->GetDataSet(id));
}

void ZDataAssociation::DetachFromDataSetObject(ZDataSet* dataSet)
{
    if (!dataSet)
        return;
    // The mark must go with the subscription: no FrameCompleted will arrive afterwards to remove
    // it, and IsFrameCompleted would stay false.
    mOpenFrames.remove(dataSet->GetID());
    dataSet->DataSetChanged.RemoveHandler(ZTwoArgDelegate(this, &ZDataAssociation::OnDataSetChanged));
    dataSet->DataCleared.RemoveHandler(ZTwoArgDelegate(this, &ZDataAssociation::OnDataCleared));
    dataSet->FrameStarted.RemoveHandler(ZOneArgDelegate(this, &ZDataAssociation::OnFrameStarted));
    dataSet->FrameCompleted.RemoveHandler(ZOneArgDelegate(this, &ZDataAssociation::OnFrameCompleted));
}

bool ZDataAssociation::IsFollowed(const QUuid& id) const
{
    return mFollowedDataSetID.isNull() || mFollowedDataSetID == id;
}

// Relays. The owner may detach or destroy this association inside any call to its face, so nothing
// of the association is touched after a call unless it is known to be alive.

void ZDataAssociation::OnSourceDeleted(IDataSource& sender, ZDataSourceDeletedEventArgs& args)
{
    // A local copy, because mAlive itself cannot be read once the owner has destroyed this object
    // inside the call.
    const std::weak_ptr<char> alive = mAlive;
    // A final deletion destroys the source: nothing may call into it from here on, also not from the
    // owner's handling of the notice.
    if (!args.mKeptForUndo && mSource == &sender)
        mSourceGoing = true;
    if (mAssociationContainer)
        mAssociationContainer->OnSourceDeleted(*this, args);
    // If the owner detached inside the call mSource is null, and if it attached elsewhere mSource
    // is another source; the comparison leaves both states alone. A deletion kept for undo keeps
    // the subscriptions, so the undelete notice can still arrive.
    if (!alive.expired() && !args.mKeptForUndo && mSource == &sender)
        Detach();
}

void ZDataAssociation::OnSourceUndeleted(IDataSource&, ZDataSourceUndeletedEventArgs& args)
{
    if (mAssociationContainer)
        mAssociationContainer->OnSourceUndeleted(*this, args);
}

void ZDataAssociation::OnBaseUnitChanged(IDataSource&, ZUnitChangedEventArgs& args)
{
    if (mAssociationContainer)
        mAssociationContainer->OnBaseUnitChanged(*this, args);
}

void ZDataAssociation::OnDefaultUnitChanged(IDataSource&, ZUnitChangedEventArgs& args)
{
    if (mAssociationContainer)
        mAssociationContainer->OnDefaultUnitChanged(*this, args);
}

void ZDataAssociation::OnDataSetAdded(IDataMeasurement&, ZDataSetAddedEventArgs& args)
{
    if (IsFollowed(args.mDataSetID)) {
        // Subscribed before the relay, so changes the owner makes to the data set inside the call
        // are already heard.
        AttachToDataSet(args.mDataSetID);
        if (mAssociationContainer)
            mAssociationContainer->OnDataSetAdded(*this, args);
        return;
    }
    // The data set's own group number is preferred; the number in the arguments serves when the
    // event carries no data set.
    const int32_t number
        = args.mDataSet ? static_cast<int32_t>(args.mDataSet->GetDataGroupNumber()) : args.mDataGroupNumber;
    // With a followed group number of 3, an added data set of group 3 takes over and one of group
    // 2 is dropped without telling the owner. The value 0 turns replacement off.
    if (mFollowedGroupNumber == 0 || number != mFollowedGroupNumber)
        return;
    // The replaced data set is no longer followed, so its changes must not reach the owner.
    DetachFromDataSet(mFollowedDataSetID);
    AttachToDataSet(args.mDataSetID);
    // The id moves before the owner is told, so GetDataSet called inside OnDataSetReplaced looks
    // up the new data set.
    mFollowedDataSetID = args.mDataSetID;
    if (mAssociationContainer)
        mAssociationContainer->OnDataSetReplaced(*this, args);
}

void ZDataAssociation::OnDataSetDeleted(IDataMeasurement&, ZDataSetDeletedEventArgs& args)
{
    const std::weak_ptr<char> alive = mAlive;
    if (mAssociationContainer)
        mAssociationContainer->OnDataSetDeleted(*this, args);
    // The followed id is kept after the handlers are dropped, so that OnDataSetUndeleted
    // recognises the same data set and subscribes to it again.
    if (!alive.expired())
        DetachFromDataSetObject(args.mDataSet);
}

void ZDataAssociation::OnDataSetUndeleted(IDataMeasurement&, ZDataSetUndeletedEventArgs& args)
{
    if (!IsFollowed(args.mDataSetID))
        return;
    AttachToDataSet(args.mDataSetID);
    if (mAssociationContainer)
        mAssociationContainer->OnDataSetUndeleted(*this, args);
}

void ZDataAssociation::OnDataSetsTrackRunsChanged(IDataMeasurement&, ZDataSetsTrackRunsChangedEventArgs& args)
{
    // Passed on whichever data set is followed, as are the singleton value changes below.
    if (mAssociationContainer)
        mAssociationContainer->OnDataSetsTrackRunsChanged(*this, args);
}

void ZDataAssociation::OnSingletonValueChanged(
    IDataMeasurement&, ZDataSetSingletonValueChangedEventArgs& args)
{
    if (mAssociationContainer)
        mAssociationContainer->OnSingletonValueChanged(*this, args);
}

void ZDataAssociation::OnTrialAdded(ITrialMeasurement&, TrialEventArgs& args)
{
    if (mAssociationContainer)
        mAssociationContainer->OnTrialAdded(*this, args);
}

void ZDataAssociation::OnTrialDeleted(ITrialMeasurement&, TrialEventArgs& args)
{
    if (mAssociationContainer)
        mAssociationContainer->OnTrialDeleted(*this, args);
}

void ZDataAssociation::OnTrialUndeleted(ITrialMeasurement&, TrialEventArgs& args)
{
    if (mAssociationContainer)
        mAssociationContainer->OnTrialUndeleted(*this, args);
}

void ZDataAssociation::OnDataSetChanged(ZDataSet& sender, ZDataChangedEventArgs& args)
{
    // By default only changes not flagged primary pass. There is no check of the followed id here:
    // the filter rests on being subscribed to followed data sets alone.
    if (!mRelayAllDataChanges && args.mPrimary)
        return;
    if (mAssociationContainer)
        mAssociationContainer->OnDataSetChanged(*this, sender, args);
}

void ZDataAssociation::OnDataCleared(ZDataSet& sender, ZDataChangedEventArgs& args)
{
    // Unlike a change, a clear is relayed whatever its primary flag says.
    if (IsFollowed(sender.GetID()) && mAssociationContainer)
        mAssociationContainer->OnDataSetCleared(*this, sender, args);
}

void ZDataAssociation::OnFrameStarted(ZDataSet& sender)
{
    if (!IsFollowed(sender.GetID()))
        return;
    // Marked before the relay, so the owner finds IsFrameCompleted false inside the call.
    mOpenFrames.insert(sender.GetID());
    if (mAssociationContainer)
        mAssociationContainer->OnDataSetFrameStarted(*this, sender);
}

void ZDataAssociation::OnFrameCompleted(ZDataSet& sender)
{
    if (!IsFollowed(sender.GetID()))
        return;
    // Unmarked before the relay, for the same reason. If frames are open in A and B, the end of A
    // leaves IsFrameCompleted() false until B ends too. An end whose start was not heard removes
    // nothing but is still relayed.
    mOpenFrames.remove(sender.GetID());
    if (mAssociationContainer)
        mAssociationContainer->OnDataSetFrameCompleted(*this, sender);
}
