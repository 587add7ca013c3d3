/*
 * Feeds a chain of adapters from one data set. Reads go through a replaceable view object, which
 * then asks the data set, while edits and the unset check skip the view and go to the data set
 * directly. In the other direction, the data set's events arrive at private handlers and are
 * raised again with this adapter as the sender. The adapter and its views hold the same data-set
 * pointer, so DisconnectDataSet has to clear it in all of them together. With the pointer cleared,
 * reads and edits still return, with the no-data results.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataSetAdapter.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZCompletedBufferAccess.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZFullReplayDataAccess.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZValueSteps.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"

using namespace ZData;

// A null data set is accepted: no handlers are added, and the normal view is still created, so
// reads reach a view that answers with the no-data results.
ZDataSetAdapter::ZDataSetAdapter(ZDataSet* dataSet)
    : ZDataAdapter(0)
    , mDataSet(dataSet)
{
    if (mDataSet) {
        // Each handler added here needs its matching removal in DisconnectDataSet. One left
        // registered would let the data set call into a destroyed adapter.
        mDataSet->DataSetChanged.AddHandler(ZTwoArgDelegate(this, &ZDataSetAdapter::OnDataSetChanged));
        mDataSet->FrameStarted.AddHandler(ZOneArgDelegate(this, &ZDataSetAdapter::OnDataSetFrameStarted));
        mDataSet->FrameCompleted.AddHandler(ZOneArgDelegate(this, &ZDataSetAdapter::OnDataSetFrameCompleted));
        mDataSet->DataSetDeleted.AddHandler(ZTwoArgDelegate(this, &ZDataSetAdapter::OnDataSetDeleted));
        mDataSet->DataCleared.AddHandler(ZTwoArgDelegate(this, &ZDataSetAdapter::OnDataCleared));
    }
    mReadAccess = new ZDataSetReadAccess(mDataSet);
    // Registering the first view in the map gives it the same owner as later ones, and lets
    // SetReadAccessMode find it again instead of creating a second normal view.
    mAccessModes.insert(ZDataSetReadAccess::Normal, mReadAccess);
}

ZDataSetAdapter::~ZDataSetAdapter()
{
    // Disconnecting comes first so that no data-set event can arrive while the views are being
    // deleted.
    DisconnectDataSet();
    // The map owns the views; mReadAccess only points at one of them and is not deleted
    // separately. An entry can be null after an unknown mode was asked for, and deleting null does
    // nothing.
    for (ZDataSetReadAccess* access : qAsConst(mAccessModes))
        delete access;
    mAccessModes.clear();
    mReadAccess = nullptr;
}

void ZDataSetAdapter::DisconnectDataSet()
{
    // Makes a second call harmless: after the deletion event has disconnected the adapter, the
    // destructor's own call ends here.
    if (!mDataSet)
        return;
    // The delegates are built anew, so removal relies on the same target and method as in the
    // constructor, not on a stored delegate object.
    mDataSet->DataSetChanged.RemoveHandler(ZTwoArgDelegate(this, &ZDataSetAdapter::OnDataSetChanged));
    mDataSet->FrameStarted.RemoveHandler(ZOneArgDelegate(this, &ZDataSetAdapter::OnDataSetFrameStarted));
    mDataSet->FrameCompleted.RemoveHandler(ZOneArgDelegate(this, &ZDataSetAdapter::OnDataSetFrameCompleted));
    mDataSet->DataSetDeleted.RemoveHandler(ZTwoArgDelegate(this, &ZDataSetAdapter::OnDataSetDeleted));
    mDataSet->DataCleared.RemoveHandler(ZTwoArgDelegate(this, &ZDataSetAdapter::OnDataCleared));
    mDataSet = nullptr;
    // Every view created so far is cleared, not just the current one, because a later mode switch
    // could bring back a view that still held the old pointer. The null check covers entries
    // stored for unknown modes.
    for (ZDataSetReadAccess* access : qAsConst(mAccessModes))
        if (access)
            access->SetDataSet(nullptr);
}

// Views are created on first use and kept until the destructor, so switching from 0 to 2 and back
// to 0 returns the very object the constructor made. Nothing is raised here to tell downstream
// adapters that their values may now differ.
void ZDataSetAdapter::SetReadAccessMode(int32_t mode)
{
    // With no current view this test fails even when the same unknown mode is asked for again; the
    // map lookup below then finds the stored null.
    if (mReadAccess && mReadAccess->GetAccessMode() == mode)
        return;
    auto found = mAccessModes.constFind(mode);
    if (found != mAccessModes.constEnd()) {
        mReadAccess = found.value();
        return;
    }
    ZDataSetReadAccess* access = nullptr;
    switch (mode) {
    case ZDataSetReadAccess::Normal:
        // A view made after DisconnectDataSet receives a null data set and so starts out
        // disconnected like the others.
        access = new ZDataSetReadAccess(mDataSet);
        break;
    case ZDataSetReadAccess::CompletedBuffer:
        access = new ZCompletedBufferAccess(mDataSet);
        break;
    case ZDataSetReadAccess::FullReplay:
        access = new ZFullReplayDataAccess(mDataSet);
        break;
    default:
        break;
    }
    // An unknown mode is stored too. For example, mode 7 puts null under key 7 and leaves
    // mReadAccess null, so GetReadAccessMode gives -1 and reads give NoDataConnection, a zero
    // count or NoIndex. Asking for mode 0 afterwards restores the normal view.
    mAccessModes.insert(mode, access);
    mReadAccess = access;
}

int32_t ZDataSetAdapter::GetReadAccessMode() const
{
    // The mode is asked of the view itself, so there is no separate mode field to keep in step
    // with mReadAccess.
    return mReadAccess ? mReadAccess->GetAccessMode() : -1;
}

void ZDataSetAdapter::GetAdapterToken(ZAdapterToken& token)
{
    FillSourceToken(token);
}

void ZDataSetAdapter::RemoveFromChain()
{
    // Only the downstream side is detached. The data set stays connected and its handlers stay
    // registered until DisconnectDataSet runs.
    DetachDownstream();
}

void ZDataSetAdapter::OnDataSetChanged(ZDataSet&, ZDataChangedEventArgs& args)
{
    // Without listeners the relay stops here. The arguments are passed on as received; only the
    // sender changes from the data set to this adapter.
    if (DataChanged.HandlerCount() > 0)
        DataChanged.Raise(*this, args);
}

void ZDataSetAdapter::OnDataCleared(ZDataSet&, ZDataChangedEventArgs& args)
{
    // Clearing is relayed as an ordinary DataChanged, so a downstream listener has one event to
    // handle and can tell the two apart only by the arguments.
    if (DataChanged.HandlerCount() > 0)
        DataChanged.Raise(*this, args);
}

void ZDataSetAdapter::OnDataSetFrameStarted(ZDataSet&)
{
    if (FrameStarted.HandlerCount() > 0)
        FrameStarted.Raise(*this);
}

void ZDataSetAdapter::OnDataSetFrameCompleted(ZDataSet&)
{
    if (FrameCompleted.HandlerCount() > 0)
        FrameCompleted.Raise(*this);
}

void ZDataSetAdapter::OnDataSetDeleted(ZDataSet&, ZDataSetDeletedEventArgs&)
{
    // The data set is still valid during this event, which lets the handlers be removed from it
    // before the pointer is dropped. The views stay alive with a null data set.
    DisconnectDataSet();
}

IDataEdit* ZDataSetAdapter::EditFace() const
{
    // The conversion to the interface makes callers use the editing interface's operations instead
    // of members of the same name on the data set. Null converts to null, so each caller tests
    // mDataSet before it uses the result.
    return mDataSet;
}

IDataInfo* ZDataSetAdapter::GetDataInfo()
{
    return mReadAccess ? mReadAccess->GetDataInfo() : nullptr;
}

uint32_t ZDataSetAdapter::GetCount()
{
    return mReadAccess ? mReadAccess->GetCount() : 0;
}

uint32_t ZDataSetAdapter::GetUsableCount()
{
    return mReadAccess ? mReadAccess->GetUsableCount() : 0;
}

void ZDataSetAdapter::GetCounts(uint32_t& count, uint32_t& usable)
{
    // Zeroed here too, so a missing access never leaves a caller's stale counts.
    count = 0;
    usable = 0;
    // Both counts come from one call to the view, which can then answer them as a pair.
    if (mReadAccess)
        mReadAccess->GetCounts(count, usable);
}

uint32_t ZDataSetAdapter::GetDisplayValue(uint32_t index, ZTextValue& out)
{
    return mReadAccess ? mReadAccess->GetDisplayValue(index, out) : NoDataConnection;
}

uint32_t ZDataSetAdapter::GetValue(uint32_t index, ZDataValue& out)
{
    return mReadAccess ? mReadAccess->GetValue(index, out) : NoDataConnection;
}

uint32_t ZDataSetAdapter::GetDisplayValues(uint32_t first, uint32_t& count, QVector<ZTextValue>& out)
{
    return mReadAccess ? mReadAccess->GetDisplayValues(first, count, out) : NoDataConnection;
}

uint32_t ZDataSetAdapter::GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return mReadAccess ? mReadAccess->GetValues(first, count, out) : NoDataConnection;
}

uint32_t ZDataSetAdapter::GetSteppedValues(
    uint32_t first, uint32_t& count, QVector<ZDataValue>& out, const ZValueSteps& later)
{
    // With no steps to make, the plain block read gives the same values and saves the view the
    // extra pass.
    if (later.IsEmpty())
        return GetValues(first, count, out);
    return mReadAccess ? mReadAccess->GetSteppedValues(first, count, out, later) : NoDataConnection;
}

// There are three outcomes: no view gives NoDataConnection, the normal view with a data set uses
// the data set's own marks, and any other case uses the base class's method.
uint32_t ZDataSetAdapter::GetExcludedRuns(uint32_t first, uint32_t count, ZIndexRanges& runs)
{
    if (!mReadAccess)
        return NoDataConnection;
    ZDataSet* dataSet = mReadAccess->GetDataSet();
    // The other views may not number their points as the data set does, so its marks are used only
    // in normal mode. The data set is taken from the view, so the marks belong to the same source
    // as the values.
    if (mReadAccess->GetAccessMode() != ZDataSetReadAccess::Normal || !dataSet)
        return ZDataAdapter::GetExcludedRuns(first, count, runs);
    return dataSet->GetExcludedRuns(first, count, runs);
}

uint32_t ZDataSetAdapter::AreValuesUnset(uint32_t first, uint32_t& count, bool& allUnset)
{
    // Asks the data set directly, so the answer does not depend on the read mode. Without a data
    // set, count and allUnset keep what the caller put in them.
    return mDataSet ? mDataSet->AreValuesUnset(first, count, allUnset) : NoDataConnection;
}

uint32_t ZDataSetAdapter::GetDisplayValueAt(const ZDataValue& x, uint32_t& index, ZTextValue& out)
{
    return mReadAccess ? mReadAccess->GetDisplayValueAt(x, index, out) : NoDataConnection;
}

uint32_t ZDataSetAdapter::GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out)
{
    return mReadAccess ? mReadAccess->GetValueAt(x, index, out) : NoDataConnection;
}

uint32_t ZDataSetAdapter::GetLastDisplayValue(ZTextValue& out)
{
    return mReadAccess ? mReadAccess->GetLastDisplayValue(out) : NoDataConnection;
}

uint32_t ZDataSetAdapter::GetLastValue(ZDataValue& out)
{
    return mReadAccess ? mReadAccess->GetLastValue(out) : NoDataConnection;
}

uint32_t ZDataSetAdapter::GetLastValidDisplayValue(ZTextValue& out)
{
    return mReadAccess ? mReadAccess->GetLastValidDisplayValue(out) : NoDataConnection;
}

uint32_t ZDataSetAdapter::GetLastValidValue(ZDataValue& out)
{
    return mReadAccess ? mReadAccess->GetLastValidValue(out) : NoDataConnection;
}

uint32_t ZDataSetAdapter::MapValue(const ZDataValue& in, ZDataValue& out)
{
    return mReadAccess ? mReadAccess->MapValue(in, out) : NoDataConnection;
}

uint32_t ZDataSetAdapter::GetIndependentValue(uint32_t index, ZDataValue& out)
{
    return mReadAccess ? mReadAccess->GetIndependentValue(index, out) : NoDataConnection;
}

uint32_t ZDataSetAdapter::GetIndependentValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return mReadAccess ? mReadAccess->GetIndependentValues(first, count, out) : NoDataConnection;
}

uint32_t ZDataSetAdapter::FindIndex(const ZDataValue& x, bool roundUp, bool mustBeInRange)
{
    // The result is an index, so failure is NoIndex; an error code here could be taken for a
    // position.
    return mReadAccess ? mReadAccess->FindIndex(x, roundUp, mustBeInRange) : NoIndex;
}

uint32_t ZDataSetAdapter::GetIndexOf(const ZDataValue& x)
{
    return mReadAccess ? mReadAccess->GetIndexOf(x) : NoIndex;
}

uint32_t ZDataSetAdapter::GetRawIndependentValue(uint32_t index, ZDataValue& out)
{
    return mReadAccess ? mReadAccess->GetRawIndependentValue(index, out) : NoDataConnection;
}

// The edits from here on share one pattern: test mDataSet, forward the arguments unchanged and
// return the data set's result. The index goes to the data set as given, whichever view is being
// read. None of them raises DataChanged; downstream adapters hear of a change only through the
// data set's events.
uint32_t ZDataSetAdapter::SetVariantAt(uint32_t index, const ZDataValue& independent, const QVariant& value)
{
    return mDataSet ? EditFace()->SetVariantAt(index, independent, value) : NoDataConnection;
}

uint32_t ZDataSetAdapter::SetValueAt(
    uint32_t index, const ZDataValue& independent, const ZDataValue& dependent)
{
    return mDataSet ? EditFace()->SetValueAt(index, independent, dependent) : NoDataConnection;
}

uint32_t ZDataSetAdapter::SetValueAtIndependent(const ZDataValue& independent, const ZDataValue& dependent)
{
    return mDataSet ? EditFace()->SetValueAtIndependent(independent, dependent) : NoDataConnection;
}

uint32_t ZDataSetAdapter::AppendTextValue(const ZDataValue& independent, const ZTextValue& text)
{
    return mDataSet ? EditFace()->AppendTextValue(independent, text) : NoDataConnection;
}

uint32_t ZDataSetAdapter::AppendValue(const ZDataValue& independent, const ZDataValue& dependent)
{
    return mDataSet ? EditFace()->AppendValue(independent, dependent) : NoDataConnection;
}

uint32_t ZDataSetAdapter::AppendValues(
    const QVector<ZDataValue>& independents, const QVector<ZDataValue>& dependents)
{
    return mDataSet ? EditFace()->AppendValues(independents, dependents) : NoDataConnection;
}

// The Set, Write and Replace forms are separate operations of the editing interface. Each must
// forward to its own namesake, since the data set decides how they differ.
uint32_t ZDataSetAdapter::WriteVariantAt(uint32_t index, const ZDataValue& independent, const QVariant& value)
{
    return mDataSet ? EditFace()->WriteVariantAt(index, independent, value) : NoDataConnection;
}

uint32_t ZDataSetAdapter::WriteValueAt(
    uint32_t index, const ZDataValue& independent, const ZDataValue& dependent)
{
    return mDataSet ? EditFace()->WriteValueAt(index, independent, dependent) : NoDataConnection;
}

uint32_t ZDataSetAdapter::WriteBlocks(
    uint32_t index, const QVector<ZDataValue>& independents, const QVector<ZDataValue>& dependents)
{
    return mDataSet ? EditFace()->WriteBlocks(index, independents, dependents) : NoDataConnection;
}

uint32_t ZDataSetAdapter::ReplaceVariantAt(
    uint32_t index, const ZDataValue& independent, const QVariant& value)
{
    return mDataSet ? EditFace()->ReplaceVariantAt(index, independent, value) : NoDataConnection;
}

uint32_t ZDataSetAdapter::ReplaceValueAt(
    uint32_t index, const ZDataValue& independent, const ZDataValue& dependent)
{
    return mDataSet ? EditFace()->ReplaceValueAt(index, independent, dependent) : NoDataConnection;
}

uint32_t ZDataSetAdapter::WriteValues(
    uint32_t index, const QVector<ZDataValue>& independents, const QVector<ZDataValue>& dependents)
{
    return mDataSet ? EditFace()->WriteValues(index, independents, dependents) : NoDataConnection;
}

uint32_t ZDataSetAdapter::WriteDependentValues(uint32_t index, const QVector<ZDataValue>& dependents)
{
    return mDataSet ? EditFace()->WriteDependentValues(index, dependents) : NoDataConnection;
}

uint32_t ZDataSetAdapter::ClearValueAt(uint32_t index)
{
    return mDataSet ? EditFace()->ClearValueAt(index) : NoDataConnection;
}

// Takes two positions, unlike the block reads, which take a first position and a count.
uint32_t ZDataSetAdapter::ClearRange(uint32_t first, uint32_t last)
{
    return mDataSet ? EditFace()->ClearRange(first, last) : NoDataConnection;
}

uint32_t ZDataSetAdapter::Clear()
{
    return mDataSet ? EditFace()->Clear() : NoDataConnection;
}

uint32_t ZDataSetAdapter::DeleteValueAt(uint32_t index)
{
    return mDataSet ? EditFace()->DeleteValueAt(index) : NoDataConnection;
}

uint32_t ZDataSetAdapter::DeleteData(QUuid& id, uint32_t first, uint32_t last, bool record)
{
    return mDataSet ? EditFace()->DeleteData(id, first, last, record) : NoDataConnection;
}

uint32_t ZDataSetAdapter::DeleteRanges(QUuid& id, const ZIndexRanges& ranges, bool record)
{
    // Reset before the connection test, so a caller that gets NoDataConnection holds a null id and
    // not one left from an earlier deletion.
    id = QUuid();
    return mDataSet ? EditFace()->DeleteRanges(id, ranges, record) : NoDataConnection;
}

uint32_t ZDataSetAdapter::RecoverDeletion(const QUuid& id)
{
    return mDataSet ? EditFace()->RecoverDeletion(id) : NoDataConnection;
}

uint32_t ZDataSetAdapter::ExcludeRange(QUuid& id, uint32_t first, uint32_t last)
{
    return mDataSet ? EditFace()->ExcludeRange(id, first, last) : NoDataConnection;
}

uint32_t ZDataSetAdapter::IncludeRange(QUuid& id, uint32_t first, uint32_t last)
{
    return mDataSet ? EditFace()->IncludeRange(id, first, last) : NoDataConnection;
}

// Exclusions and deletions are recovered through different calls, so the id must come from the
// matching kind of edit.
uint32_t ZDataSetAdapter::RecoverExclusion(const QUuid& id)
{
    return mDataSet ? EditFace()->RecoverExclusion(id) : NoDataConnection;
}
