/*
 * Links adapters into a chain in which data flows from an upstream source through each adapter to
 * its downstream neighbour, with ranks deciding where a new one is inserted. By default an adapter
 * passes reads and edits upstream unchanged and raises upstream events again under its own
 * identity, so a derived adapter replaces only what it alters. Without an upstream, calls give a
 * neutral answer such as 0, null, NoIndex or NoDataConnection. Changes to the links run under a
 * write lock found by walking downstream, and both directions of a link are kept in step.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/locks/ZRecursiveReadWriteLock.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZExcludedRuns.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZValueSteps.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>

#include <algorithm>

using namespace ZData;

// Save and Load share this name; a chain saved under another one would load with rank 0.
const QString ZDataAdapter::RankAttribute = QStringLiteral("DataAdapterRank");

// Remembers the lock only when it was really taken, so the destructor does not release one that is
// not held. Guards are nested, as when RemoveFromChain calls SetUpstream, so the lock must let the
// same thread in again.
ZDataAdapter::ChainChangeGuard::ChainChangeGuard(ZRecursiveReadWriteLock* lock)
    : mLock(lock && lock->LockForWrite() ? lock : nullptr)
{
}

ZDataAdapter::ChainChangeGuard::~ChainChangeGuard()
{
    if (mLock)
        mLock->UnlockWrite();
}

ZDataAdapter::ZDataAdapter(uint32_t rank)
    : mRank(rank)
{
}

ZDataAdapter::~ZDataAdapter()
{
    // Deleted while still linked: the downstream neighbour must not keep a dangling upstream. The
    // plain form is used because this object is no longer a full adapter for virtual calls back.
    ChainChangeGuard guard(mDownstream ? mDownstream->GetChainLock() : nullptr);
    // This removes the neighbour's event handlers from this object as well as its pointer. The two
    // neighbours are not joined to each other; RemoveFromChain does that and has to be called
    // before deletion if the chain should stay whole.
    if (mDownstream && mDownstream->mUpstream == this)
        mDownstream->DisconnectUpstreamDirect();
    mDownstream = nullptr;
    if (mUpstream && mUpstream->mDownstream == this)
        mUpstream->mDownstream = nullptr;
    DisconnectUpstreamDirect();
}

IDataInfo* ZDataAdapter::GetDataInfo()
{
    return mUpstream ? mUpstream->GetDataInfo() : nullptr;
}

uint32_t ZDataAdapter::GetCount()
{
    return mUpstream ? mUpstream->GetCount() : 0;
}

uint32_t ZDataAdapter::GetUsableCount()
{
    return mUpstream ? mUpstream->GetUsableCount() : 0;
}

void ZDataAdapter::GetCounts(uint32_t& count, uint32_t& usable)
{
    // Both are set first, so a caller without an upstream gets 0 and 0 instead of leftovers.
    count = 0;
    usable = 0;
    if (mUpstream)
        mUpstream->GetCounts(count, usable);
}

uint32_t ZDataAdapter::GetDisplayValue(uint32_t index, ZTextValue& out)
{
    return mUpstream ? mUpstream->GetDisplayValue(index, out) : NoDataConnection;
}

uint32_t ZDataAdapter::GetValue(uint32_t index, ZDataValue& out)
{
    return mUpstream ? mUpstream->GetValue(index, out) : NoDataConnection;
}

uint32_t ZDataAdapter::GetDisplayValues(uint32_t first, uint32_t& count, QVector<ZTextValue>& out)
{
    return mUpstream ? mUpstream->GetDisplayValues(first, count, out) : NoDataConnection;
}

uint32_t ZDataAdapter::GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return mUpstream ? mUpstream->GetValues(first, count, out) : NoDataConnection;
}

// Reads the values as GetValues gives them and then applies the steps of later adapters in place,
// so one vector serves the whole chain instead of one for each adapter.
uint32_t ZDataAdapter::GetSteppedValues(
    uint32_t first, uint32_t& count, QVector<ZDataValue>& out, const ZValueSteps& later)
{
    const uint32_t result = GetValues(first, count, out);
    if (result == ZData::NoError && !later.IsEmpty())
        later.Apply(out.data(), out.size());
    return result;
}

// Scans the range for excluded values and collects them as index ranges. A count of 0 reads
// nothing and succeeds. On an error the scan stops before Finish, so the ranges should be used
// only after NoError.
uint32_t ZDataAdapter::GetExcludedRuns(uint32_t first, uint32_t count, ZIndexRanges& runs)
{
    // Read in blocks, so that a long chain never holds all its values at once.
    constexpr uint32_t ScanBlock = 100000;
    ZExcludedRuns found(runs);
    QVector<ZDataValue> values;
    // The sum is 64 bits wide because first + count may pass the largest 32-bit index, which would
    // otherwise wrap and end the loop early.
    const uint64_t end = uint64_t(first) + count;
    for (uint64_t at = first; at < end; at += ScanBlock) {
        // For first 50 and count 250000 the end is 250050, and the blocks start at 50, 100050 and
        // 200050 with 100000, 100000 and 50000 values.
        const uint32_t wanted = uint32_t(std::min<uint64_t>(ScanBlock, end - at));
        uint32_t n = wanted;
        if (const uint32_t result = GetValues(uint32_t(at), n, values))
            return result;
        // A shorter block would leave a gap in the scan, so it is an error and not the end of the
        // data.
        if (n != wanted || uint32_t(values.size()) != n)
            return InvalidIndex;
        found.AddValues(uint32_t(at), values.constData(), n);
    }
    found.Finish();
    return NoError;
}

// Lets the upstream answer without reading values here. This suits only an adapter that leaves the
// exclusion of values and their indices as they are.
uint32_t ZDataAdapter::GetUpstreamExcludedRuns(uint32_t first, uint32_t count, ZIndexRanges& runs)
{
    return mUpstream ? mUpstream->GetExcludedRuns(first, count, runs) : NoDataConnection;
}

// Passes the steps on so that they are applied further up, where the values are read. An adapter
// that converts values must have its own conversion among the steps, because its GetValues is
// bypassed.
uint32_t ZDataAdapter::GetUpstreamSteppedValues(
    uint32_t first, uint32_t& count, QVector<ZDataValue>& out, const ZValueSteps& steps)
{
    return mUpstream ? mUpstream->GetSteppedValues(first, count, out, steps) : NoDataConnection;
}

uint32_t ZDataAdapter::AreValuesUnset(uint32_t first, uint32_t& count, bool& allUnset)
{
    return mUpstream ? mUpstream->AreValuesUnset(first, count, allUnset) : NoDataConnection;
}

uint32_t ZDataAdapter::GetDisplayValueAt(const ZDataValue& x, uint32_t& index, ZTextValue& out)
{
    return mUpstream ? mUpstream->GetDisplayValueAt(x, index, out) : NoDataConnection;
}

uint32_t ZDataAdapter::GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out)
{
    return mUpstream ? mUpstream->GetValueAt(x, index, out) : NoDataConnection;
}

uint32_t ZDataAdapter::GetLastDisplayValue(ZTextValue& out)
{
    return mUpstream ? mUpstream->GetLastDisplayValue(out) : NoDataConnection;
}

uint32_t ZDataAdapter::GetLastValue(ZDataValue& out)
{
    return mUpstream ? mUpstream->GetLastValue(out) : NoDataConnection;
}

uint32_t ZDataAdapter::GetLastValidDisplayValue(ZTextValue& out)
{
    return mUpstream ? mUpstream->GetLastValidDisplayValue(out) : NoDataConnection;
}

uint32_t ZDataAdapter::GetLastValidValue(ZDataValue& out)
{
    return mUpstream ? mUpstream->GetLastValidValue(out) : NoDataConnection;
}

uint32_t ZDataAdapter::GetCurrentValue(ZDataValue& out)
{
    return mUpstream ? mUpstream->GetCurrentValue(out) : NoDataConnection;
}

uint32_t ZDataAdapter::MapValue(const ZDataValue& in, ZDataValue& out)
{
    return mUpstream ? mUpstream->MapValue(in, out) : NoDataConnection;
}

uint32_t ZDataAdapter::GetIndependentValue(uint32_t index, ZDataValue& out)
{
    return mUpstream ? mUpstream->GetIndependentValue(index, out) : NoDataConnection;
}

uint32_t ZDataAdapter::GetIndependentValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return mUpstream ? mUpstream->GetIndependentValues(first, count, out) : NoDataConnection;
}

uint32_t ZDataAdapter::FindIndex(const ZDataValue& x, bool roundUp, bool mustBeInRange)
{
    return mUpstream ? mUpstream->FindIndex(x, roundUp, mustBeInRange) : NoIndex;
}

uint32_t ZDataAdapter::GetIndexOf(const ZDataValue& x)
{
    // An index result: code 8 would read as index 8.
    return mUpstream ? mUpstream->GetIndexOf(x) : NoIndex;
}

// With no upstream the value stays as the caller gave it.
void ZDataAdapter::AdjustValue(ZDataValue& value)
{
    if (mUpstream)
        mUpstream->AdjustValue(value);
}

uint32_t ZDataAdapter::GetRawIndependentValue(uint32_t index, ZDataValue& out)
{
    return mUpstream ? mUpstream->GetRawIndependentValue(index, out) : NoDataConnection;
}

// This and the other edits go through the edit pointer, which SetUpstream and
// DisconnectUpstreamDirect keep in step with the read pointer. Indices and values are passed on as
// given: row 5 here is row 5 upstream, so an adapter that shifts rows or converts values has to
// translate them itself.
uint32_t ZDataAdapter::SetVariantAt(uint32_t index, const ZDataValue& independent, const QVariant& value)
{
    return mUpstreamEdit ? mUpstreamEdit->SetVariantAt(index, independent, value) : NoDataConnection;
}

uint32_t ZDataAdapter::SetValueAt(uint32_t index, const ZDataValue& independent, const ZDataValue& dependent)
{
    return mUpstreamEdit ? mUpstreamEdit->SetValueAt(index, independent, dependent) : NoDataConnection;
}

uint32_t ZDataAdapter::SetValueAtIndependent(const ZDataValue& independent, const ZDataValue& dependent)
{
    return mUpstreamEdit ? mUpstreamEdit->SetValueAtIndependent(independent, dependent) : NoDataConnection;
}

uint32_t ZDataAdapter::AppendTextValue(const ZDataValue& independent, const ZTextValue& text)
{
    return mUpstreamEdit ? mUpstreamEdit->AppendTextValue(independent, text) : NoDataConnection;
}

uint32_t ZDataAdapter::AppendValue(const ZDataValue& independent, const ZDataValue& dependent)
{
    return mUpstreamEdit ? mUpstreamEdit->AppendValue(independent, dependent) : NoDataConnection;
}

uint32_t ZDataAdapter::AppendValues(
    const QVector<ZDataValue>& independents, const QVector<ZDataValue>& dependents)
{
    return mUpstreamEdit ? mUpstreamEdit->AppendValues(independents, dependents) : NoDataConnection;
}

uint32_t ZDataAdapter::WriteVariantAt(uint32_t index, const ZDataValue& independent, const QVariant& value)
{
    return mUpstreamEdit ? mUpstreamEdit->WriteVariantAt(index, independent, value) : NoDataConnection;
}

uint32_t ZDataAdapter::WriteValueAt(
    uint32_t index, const ZDataValue& independent, const ZDataValue& dependent)
{
    return mUpstreamEdit ? mUpstreamEdit->WriteValueAt(index, independent, dependent) : NoDataConnection;
}

uint32_t ZDataAdapter::WriteBlocks(
    uint32_t index, const QVector<ZDataValue>& independents, const QVector<ZDataValue>& dependents)
{
    return mUpstreamEdit ? mUpstreamEdit->WriteBlocks(index, independents, dependents) : NoDataConnection;
}

uint32_t ZDataAdapter::ReplaceVariantAt(uint32_t index, const ZDataValue& independent, const QVariant& value)
{
    return mUpstreamEdit ? mUpstreamEdit->ReplaceVariantAt(index, independent, value) : NoDataConnection;
}

uint32_t ZDataAdapter::ReplaceValueAt(
    uint32_t index, const ZDataValue& independent, const ZDataValue& dependent)
{
    return mUpstreamEdit ? mUpstreamEdit->ReplaceValueAt(index, independent, dependent) : NoDataConnection;
}

uint32_t ZDataAdapter::WriteValues(
    uint32_t index, const QVector<ZDataValue>& independents, const QVector<ZDataValue>& dependents)
{
    return mUpstreamEdit ? mUpstreamEdit->WriteValues(index, independents, dependents) : NoDataConnection;
}

uint32_t ZDataAdapter::WriteDependentValues(uint32_t index, const QVector<ZDataValue>& dependents)
{
    return mUpstreamEdit ? mUpstreamEdit->WriteDependentValues(index, dependents) : NoDataConnection;
}

uint32_t ZDataAdapter::ClearValueAt(uint32_t index)
{
    return mUpstreamEdit ? mUpstreamEdit->ClearValueAt(index) : NoDataConnection;
}

uint32_t ZDataAdapter::ClearRange(uint32_t first, uint32_t last)
{
    return mUpstreamEdit ? mUpstreamEdit->ClearRange(first, last) : NoDataConnection;
}

uint32_t ZDataAdapter::Clear()
{
    return mUpstreamEdit ? mUpstreamEdit->Clear() : NoDataConnection;
}

uint32_t ZDataAdapter::DeleteValueAt(uint32_t index)
{
    return mUpstreamEdit ? mUpstreamEdit->DeleteValueAt(index) : NoDataConnection;
}

uint32_t ZDataAdapter::DeleteData(QUuid& id, uint32_t first, uint32_t last, bool record)
{
    return mUpstreamEdit ? mUpstreamEdit->DeleteData(id, first, last, record) : NoDataConnection;
}

uint32_t ZDataAdapter::DeleteRanges(QUuid& id, const ZIndexRanges& ranges, bool record)
{
    // Cleared before the call, so that without an upstream the caller does not keep an old id and
    // later recover the wrong deletion with it.
    id = QUuid();
    return mUpstreamEdit ? mUpstreamEdit->DeleteRanges(id, ranges, record) : NoDataConnection;
}

uint32_t ZDataAdapter::RecoverDeletion(const QUuid& id)
{
    return mUpstreamEdit ? mUpstreamEdit->RecoverDeletion(id) : NoDataConnection;
}

uint32_t ZDataAdapter::ExcludeRange(QUuid& id, uint32_t first, uint32_t last)
{
    return mUpstreamEdit ? mUpstreamEdit->ExcludeRange(id, first, last) : NoDataConnection;
}

uint32_t ZDataAdapter::IncludeRange(QUuid& id, uint32_t first, uint32_t last)
{
    return mUpstreamEdit ? mUpstreamEdit->IncludeRange(id, first, last) : NoDataConnection;
}

uint32_t ZDataAdapter::RecoverExclusion(const QUuid& id)
{
    return mUpstreamEdit ? mUpstreamEdit->RecoverExclusion(id) : NoDataConnection;
}

// The three parameter setters ignore their argument, so an adapter without parameters can be given
// them without effect.
void ZDataAdapter::SetParameter1(const QVariant&)
{
}

void ZDataAdapter::SetParameter2(const QVariant&)
{
}

void ZDataAdapter::SetParameter3(const QVariant&)
{
}

// Inserts an adapter somewhere above this one according to its rank. If this has rank 40 and its
// upstream 20, rank 30 goes between them, while rank 10 is passed on to the adapter of rank 20.
// One with the same rank as the upstream goes between too, downstream of the older one.
void ZDataAdapter::AddUpstreamAdapter(ZDataAdapter* adapter)
{
    if (!adapter)
        return;
    // Upstream ranks must be strictly lower, so an equal rank is refused too. The refusal is only
    // logged: the adapter stays out of the chain and the caller gets no result to check.
    if (adapter->mRank >= mRank) {
        qDebug(
            "ERROR: ZDataAdapter::AddUpstreamAdapter: my pri = %ud, added pri = %ud", mRank, adapter->mRank);
        return;
    }
    ChainChangeGuard guard(GetChainLock());
    if (!mUpstream) {
        SetUpstream(adapter);
        return;
    }
    // Kept in a local because the SetUpstream call below replaces the member.
    ZDataAdapter* upstream = mUpstream;
    if (adapter->mRank < upstream->mRank) {
        upstream->AddUpstreamAdapter(adapter);
        return;
    }
    // The new adapter is joined to this one first, so that its own search for the lock already
    // leads down the chain when it takes over the old upstream.
    SetUpstream(adapter);
    adapter->SetUpstream(upstream);
}

// Walks down to the place that fits the rank. If this is followed by rank 30, an added 20 is
// inserted before the 30 and a 40 is passed on beyond it; an equal rank also goes after the
// existing one.
void ZDataAdapter::AddDownstreamAdapter(ZDataAdapter* adapter)
{
    if (!adapter)
        return;
    ChainChangeGuard guard(GetChainLock());
    if (!mDownstream) {
        // At the end of the chain ranks are not compared, so the caller must pass an adapter that
        // belongs after this one.
        adapter->SetUpstream(this);
        return;
    }
    ZDataAdapter* downstream = mDownstream;
    if (adapter->mRank < downstream->mRank)
        downstream->AddUpstreamAdapter(adapter);
    else
        downstream->AddDownstreamAdapter(adapter);
}

// Takes this adapter out and joins its neighbours: with A, B and C in a row, removing B leaves C
// reading from A. The adapter itself is not deleted.
void ZDataAdapter::RemoveFromChain()
{
    // Taken before any link changes, because the lock is found through the downstream link; once
    // that is gone, the nested calls on this object find none.
    ChainChangeGuard guard(GetChainLock());
    ZDataAdapter* downstream = mDownstream;
    if (downstream)
        downstream->SetUpstream(mUpstream);
    mDownstream = nullptr;
    if (!downstream && mUpstream && mUpstream->mDownstream == this)
        mUpstream->mDownstream = nullptr;
    // The upstream already points at the new downstream neighbour here, and the disconnection
    // clears that pointer only if it still names this adapter, so the new link survives.
    DisconnectUpstream();
}

// Listeners get this adapter as the sender, not the source, so they read back through the right
// point of the chain. The arguments travel on unchanged, including the positions they name.
void ZDataAdapter::OnDataChanged(IDataRead&, ZDataChangedEventArgs& args)
{
    if (DataChanged.HandlerCount() > 0)
        DataChanged.Raise(*this, args);
}

void ZDataAdapter::OnFrameStarted(IDataRead&)
{
    if (FrameStarted.HandlerCount() > 0)
        FrameStarted.Raise(*this);
}

void ZDataAdapter::OnFrameCompleted(IDataRead&)
{
    if (FrameCompleted.HandlerCount() > 0)
        FrameCompleted.Raise(*this);
}

void ZDataAdapter::OnStatsChanged(IDataRead&, ZDataStatsEventArgs& args)
{
    if (StatsChanged.HandlerCount() > 0)
        StatsChanged.Raise(*this, args);
}

// Replaces the upstream and subscribes to its four events; null just leaves the adapter without a
// source.
void ZDataAdapter::SetUpstream(ZDataAdapter* upstream)
{
    ChainChangeGuard guard(GetChainLock());
    // The old upstream must be released first, or its handlers would stay registered and its
    // changes would still arrive here.
    if (mUpstream)
        DisconnectUpstream();
    mUpstream = upstream;
    mUpstreamEdit = upstream;
    if (!upstream)
        return;
    IDataRead& face = *upstream;
    face.DataChanged.AddHandler(ZTwoArgDelegate(this, &ZDataAdapter::OnDataChanged));
    face.FrameStarted.AddHandler(ZOneArgDelegate(this, &ZDataAdapter::OnFrameStarted));
    face.FrameCompleted.AddHandler(ZOneArgDelegate(this, &ZDataAdapter::OnFrameCompleted));
    face.StatsChanged.AddHandler(ZTwoArgDelegate(this, &ZDataAdapter::OnStatsChanged));
    // The back link is what lets the upstream find the chain's lock and the adapters below it.
    upstream->mDownstream = this;
}

void ZDataAdapter::DisconnectUpstream()
{
    ChainChangeGuard guard(GetChainLock());
    DisconnectUpstreamDirect();
}

// Asks down the chain until an adapter supplies a lock of its own. This form ends in null, and the
// guard then does nothing.
ZRecursiveReadWriteLock* ZDataAdapter::GetChainLock()
{
    return mDownstream ? mDownstream->GetChainLock() : nullptr;
}

// The unlocked part of disconnecting, which the destructor uses under its own guard. It does
// nothing when there is no upstream, so it can be called twice.
void ZDataAdapter::DisconnectUpstreamDirect()
{
    if (!mUpstream)
        return;
    IDataRead& face = *mUpstream;
    // These delegates are built anew and must match the ones added in SetUpstream in object and
    // method; an event added there needs its removal here.
    face.DataChanged.RemoveHandler(ZTwoArgDelegate(this, &ZDataAdapter::OnDataChanged));
    face.FrameStarted.RemoveHandler(ZOneArgDelegate(this, &ZDataAdapter::OnFrameStarted));
    face.FrameCompleted.RemoveHandler(ZOneArgDelegate(this, &ZDataAdapter::OnFrameCompleted));
    face.StatsChanged.RemoveHandler(ZTwoArgDelegate(this, &ZDataAdapter::OnStatsChanged));
    // Both links go together: a former upstream must not keep pointing at an adapter that may be deleted.
    if (mUpstream->mDownstream == this)
        mUpstream->mDownstream = nullptr;
    mUpstream = nullptr;
    mUpstreamEdit = nullptr;
}

void ZDataAdapter::Save(QDomElement& element)
{
    element.setAttribute(RankAttribute, QString::number(mRank));
}

// Sets the rank without looking at the links, so it belongs before the adapter is placed in a
// chain. A missing attribute gives rank 0.
void ZDataAdapter::Load(QDomElement& element)
{
    mRank = XmlUIntAttributeOr(element, RankAttribute, 0);
}

void ZDataAdapter::SetRank(uint32_t rank)
{
    // Ignored while linked, because the adapter's position was chosen by the old rank and would
    // not be corrected.
    if (!mUpstream && !mDownstream)
        mRank = rank;
}

// The search begins with this adapter itself, so it may return the caller; otherwise the nearest
// match in the given direction wins, or null.
ZDataAdapter* ZDataAdapter::FindInChain(int32_t type, bool upstream)
{
    for (ZDataAdapter* adapter = this; adapter;
         adapter = upstream ? adapter->mUpstream : adapter->mDownstream)
        if (adapter->GetAdapterType() == type)
            return adapter;
    return nullptr;
}

// An adapter with no neighbour in that direction is its own end, so the result is not null.
ZDataAdapter* ZDataAdapter::GetChainEnd(bool upstream)
{
    ZDataAdapter* adapter = this;
    for (ZDataAdapter* next = upstream ? mUpstream : mDownstream; next;
         next = upstream ? next->mUpstream : next->mDownstream)
        adapter = next;
    return adapter;
}

// Cuts the chain in two below this adapter. Unlike RemoveFromChain it joins nothing: the lower
// part stays together but loses its source, while this adapter keeps its upstream.
void ZDataAdapter::DetachDownstream()
{
    if (!mDownstream)
        return;
    mDownstream->DisconnectUpstream();
    mDownstream = nullptr;
}

void ZDataAdapter::FillSourceToken(ZAdapterToken& token) const
{
    token = ZAdapterToken(0, TypeDataSet, int32_t(mRank), QVariant(0.0), QVariant(0.0), QVariant());
}

// For adapters whose values are read-only: logs the calling method's name and gives a code that
// callers can tell from the NoDataConnection of an unlinked adapter.
uint32_t ZDataAdapter::RefuseEdit(const char* where)
{
    qDebug("%s : the values of this source cannot be edited", where);
    return InvalidOperation;
}
