/*
 * Binds an input to a source and a data set, and undoes the binding again. SetDataConnection is
 * the entry point: it hands the call to the measurement path or the single-value path, which
 * record what changed in a ConnectionChange, and only then resets the read state and notifies the
 * independent sources. The source end of the adapter chain, mSource, mMeasurement, mDataSet and
 * mPendingDataSetID are the shared state, replaced under the write lock. A source's use count is
 * raised when it is connected and must be lowered once before ReleaseDataSource forgets the
 * pointer. The remaining methods answer from that state or look up one adapter of the chain by
 * type.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/IInputOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZFrameAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZUnitConverterAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataSetAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZReferenceCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IIndependentMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ISingleValueDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStats.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

using WriteLocker = ZRecursiveReadWriteLock::WriteLocker;

namespace {
// Source types that an input treats apart.
constexpr int32_t InputVideoSourceType = 200;
constexpr int32_t InputAudioSourceType = 201;
constexpr int32_t InputSnapshotSourceType = 202;
} // namespace

ZDataInput::ZDataInput(IInputOwner* owner)
    : ZDataAdapter(InputRank)
    , mOwner(owner)
{
}

ZDataInput::~ZDataInput()
{
    // The owner is deleting this input: it hears nothing more from it.
    mOwner = nullptr;
    // The statistics worker and joint selection workers read this input: they let go of it first.
    DropStatistics();
    if (ZSelectionManager::HasInstance())
        ZSelectionManager::Instance().ForgetInput(this);
    mMaxErrorInput.reset();
    mMinErrorInput.reset();
    // An owner normally disconnects an input first; one deleted while connected gives its use back.
    if (mSource)
        mSource->DecrementUseCount();
    // The order matters: ReleaseDataSource sets mSource to null without touching the use count, so
    // the count had to be lowered above. The error inputs are gone by now, so the release finds
    // none to disconnect.
    ReleaseDataSet();
    ReleaseDataSource(false);
    mInterpolationCursor = -1;
    mDataReady = true;
}

// The base class links the adapter first; the error inputs then receive clones, so that each chain
// owns separate objects and error data passes through the same steps as the values.
void ZDataInput::AddUpstreamAdapter(ZDataAdapter* adapter)
{
    ZDataAdapter::AddUpstreamAdapter(adapter);
    // A refused adapter stays its caller's; copies of it would be refused too.
    if (!adapter || adapter->GetRank() >= mRank)
        return;
    for (ZDataInput* error : { mMaxErrorInput.get(), mMinErrorInput.get() }) {
        if (!error)
            continue;
        // An adapter may clone to null, as the constant adapter does. The error input then gets no
        // copy and keeps the source end of its own chain.
        if (ZDataAdapter* copy = adapter->Clone())
            error->AddUpstreamAdapter(copy);
    }
}

void ZDataInput::SetUpstream(ZDataAdapter* upstream)
{
    // The base class sets mUpstream, which the caches are pointed at next; in the other order they
    // would keep the previous reader.
    ZDataAdapter::SetUpstream(upstream);
    PointCachesAtUpstream();
}

void ZDataInput::DisconnectUpstream()
{
    ZDataAdapter::DisconnectUpstream();
    PointCachesAtUpstream();
}

// Also runs inside chain edits that already hold the write side, which the recursive lock allows.
// After a disconnect the caches must not go on referring to an adapter that RemoveAdapter is about
// to delete.
void ZDataInput::PointCachesAtUpstream()
{
    WriteLocker lock(mLock);
    if (mAlignedCache)
        mAlignedCache->SetReferencedReader(mUpstream);
    if (mSeparateCache)
        mSeparateCache->SetReferencedReader(mUpstream);
}

void ZDataInput::GetAdapterToken(ZAdapterToken& token)
{
    token = ZAdapterToken(0, TypeDataInput, int32_t(mRank), QVariant(0.0), QVariant(0.0), QVariant());
}

int32_t ZDataInput::GetSourceType() const
{
    return mSource ? mSource->GetSourceType() : 0;
}

ZData::IDataSource* ZDataInput::GetMeasurementSource() const
{
    return IsMeasurementSourceType(GetSourceType()) ? mSource : nullptr;
}

bool ZDataInput::IsDataSetOpen() const
{
    // The data model has no closed data sets: one that is bound, or none asked for, can be read.
    return mMeasurement && (mDataSet || mPendingDataSetID.isNull());
}

bool ZDataInput::IsDataSetLive() const
{
    // Without a bound data set the id passed is null, which asks about the measurement as a whole.
    return mMeasurement && mMeasurement->GetDataSetLiveState(GetDataSetID()) == 1;
}

int32_t ZDataInput::GetDataSetLiveState() const
{
    if (mSource && IsSingleValueSourceType(mSource->GetSourceType()))
        return 2;
    return IsDataSetLive() ? 1 : 0;
}

QUuid ZDataInput::GetDataSetID() const
{
    return mDataSet ? mDataSet->GetID() : QUuid();
}

QUuid ZDataInput::GetLatestDataSetID() const
{
    return mMeasurement ? mMeasurement->GetLastDataSetId(mMeasurement->GetDataGroup()) : QUuid();
}

ZDataToken ZDataInput::GetDataToken()
{
    if (!mSource)
        return ZDataToken();
    ZDataToken token = mSource->GetDataToken();
    // Only a bound data set is named here. A pending one leaves the id null.
    token.SetDataSetID(GetDataSetID());
    return token;
}

int32_t ZDataInput::GetUnit()
{
    if (auto* converter = dynamic_cast<ZUnitConverterAdapter*>(FindInChain(TypeUnitConverter, true)))
        return converter->GetTargetUnit();
    return mSource ? mSource->GetDefaultUnit() : -1;
}

void ZDataInput::ConvertToInputUnit(ZDataValue& value)
{
    if (auto* converter = dynamic_cast<ZUnitConverterAdapter*>(FindInChain(TypeUnitConverter, true)))
        converter->GetConversion().Convert(value);
}

void ZDataInput::ConvertFromInputUnit(ZDataValue& value)
{
    if (auto* converter = dynamic_cast<ZUnitConverterAdapter*>(FindInChain(TypeUnitConverter, true)))
        converter->GetConversion().ConvertBack(value);
}

bool ZDataInput::HasFrameAdapter()
{
    return FindInChain(TypeFrame, true) != nullptr;
}

void ZDataInput::GetFrameRange(int32_t& first, int32_t& count, ZDataAdapter*& frameSource)
{
    first = -1;
    count = 0;
    frameSource = nullptr;
    auto* frame = dynamic_cast<ZFrameAdapter*>(FindInChain(TypeFrame, true));
    if (!frame)
        return;
    int32_t last = -1;
    frame->GetRowRange(first, last);
    if (first < 0 || last < first) {
        first = -1;
        return;
    }
    // Both ends count: rows 5 to 9 give a first row of 5 and a count of 5. A window with last
    // below first has been answered above as -1, 0 and null.
    count = last - first + 1;
    frameSource = frame;
}

// Looks at the chain rather than at mDataSet, because a suspended input keeps mDataSet while its
// data-set adapter is gone. A constant adapter at the source end does not count as connected. A
// snapshot source needs only its data set, with no adapter.
bool ZDataInput::IsConnected()
{
    ZDataAdapter* innermost = GetChainEnd(true);
    if (innermost != this && innermost->GetAdapterType() == TypeDataSet)
        return true;
    return GetSourceType() == InputSnapshotSourceType && mDataSet;
}

// Connection

void ZDataInput::SetDataConnection(ZData::IDataSource* source, const QUuid& dataSetId, bool keepAdapters)
{
    if (source
        && (source->GetSourceType() == InputVideoSourceType
            || source->GetSourceType() == InputAudioSourceType))
        return;
    // Taken before anything changes: the independent sources know the association by this token,
    // and afterwards it could no longer be built.
    const ZDataToken oldToken = GetDataToken();
    ConnectionChange change;
    // A null source is sent down the path of the source now held, so that a disconnect is handled
    // by the same code that made the connection.
    const int32_t pathType = source ? source->GetSourceType() : GetSourceType();
    if (IsSingleValueSourceType(pathType))
        ConnectSingleValueSource(source, change);
    else
        ConnectMeasurementSource(source, dataSetId, keepAdapters, change);
    // Worked out anew on every call, since the chain's source end may have gone or been replaced.
    // Rows buffered from the former data are dropped below for the same reason.
    mUseReadWindow = IsConnected() && AllowsReadWindow();
    if (change.mSourceChanged)
        mUsingDefaultNumberFormat = true;
    if (change.mSourceChanged || change.mDataChanged)
        ClearReadBuffers();
    TellIndependentSources(oldToken, change);
}

// Needs a current source. The caller sets the next one, or null, afterwards.
void ZDataInput::LetGoOfSource(bool keepAdapters, ConnectionChange& change)
{
    change.mSourceChanged = true;
    mSource->DecrementUseCount();
    // Asked before the release, which removes the very adapter that IsConnected looks for.
    if (IsConnected())
        change.mDataChanged = true;
    ReleaseDataSet();
    ReleaseDataSource(keepAdapters);
}

// Both pointers change under one lock, so a reader never sees a source paired with another
// source's measurement. For a single-value source the measurement is null.
void ZDataInput::SetSourceLocked(ZData::IDataSource* source, ZData::IDataMeasurement* measurement)
{
    WriteLocker lock(mLock);
    mSource = source;
    mMeasurement = measurement;
}

void ZDataInput::ConnectMeasurementSource(
    ZData::IDataSource* source, const QUuid& dataSetId, bool keepAdapters, ConnectionChange& change)
{
    ZData::IDataMeasurement* measurement = nullptr;
    if (source) {
        measurement = dynamic_cast<ZData::IDataMeasurement*>(source);
        // An unsuitable source is refused before anything is released, so the present connection
        // stays as it was.
        if (!IsMeasurementSourceType(source->GetSourceType()) || !measurement)
            return;
    }
    // The null test also covers a single-value source held until now, which has no measurement to
    // compare. When the measurement is the same, its subscriptions and use count are left alone
    // and only the data set may change.
    if (!mMeasurement || measurement != mMeasurement) {
        if (mSource)
            LetGoOfSource(keepAdapters, change);
        SetSourceLocked(source, measurement);
        if (measurement) {
            change.mSourceChanged = true;
            SubscribeSource(true);
            if (!keepAdapters)
                RefreshNumberFormatter();
            mSource->IncrementUseCount();
        }
    }
    if (!mMeasurement)
        return;
    if (mDataSet) {
        // Asking again for the bound data set changes nothing. A pending id does not stop here,
        // because mDataSet is null then, so a repeated call tries to bind it.
        if (mDataSet->GetID() == dataSetId)
            return;
        change.mDataChanged = true;
        ReleaseDataSet();
    }
    if (dataSetId.isNull())
        return;
    ZData::IDataInfo* found = nullptr;
    if (mSuspended) {
        // While suspended, the data set is looked up but gets no adapter, so it is bound without
        // being readable.
        found = mMeasurement->GetDataSet(dataSetId);
    } else if (ZDataAdapter* adapter = mMeasurement->CreateDataSetAdapter(dataSetId)) {
        WriteLocker lock(mLock);
        AddUpstreamAdapter(adapter);
        change.mDataChanged = true;
        found = mMeasurement->GetDataSet(dataSetId);
    }
    WriteLocker lock(mLock);
    mDataSet = found;
    // An id is either bound or pending, not both: when no data set was found, the id is kept here
    // for a later call.
    mPendingDataSetID = found ? QUuid() : dataSetId;
}

void ZDataInput::ConnectSingleValueSource(ZData::IDataSource* source, ConnectionChange& change)
{
    if (source && !IsSingleValueSourceType(source->GetSourceType()))
        return;
    // Also ends a disconnect of an input that has no source.
    if (source == mSource)
        return;
    // Adapters are not kept on this path, so the new source starts with an empty chain.
    if (mSource)
        LetGoOfSource(false, change);
    change.mSourceChanged = true;
    SetSourceLocked(source, nullptr);
    if (!source)
        return;
    SubscribeSource(false);
    if (auto* single = dynamic_cast<ZData::ISingleValueDataSource*>(source)) {
        // The caller of CreateDataAdapter owns the result. Once linked, it belongs to the chain,
        // and RemoveAdapter deletes it.
        if (ZDataAdapter* adapter = single->CreateDataAdapter()) {
            WriteLocker lock(mLock);
            AddUpstreamAdapter(adapter);
        }
    }
    RefreshNumberFormatter();
    mSource->IncrementUseCount();
}

// Runs after the connection is complete, so the new token names the new source and data set. A
// changed source replaces the association; a changed data set alone, say from A to B, moves the
// existing association to B.
void ZDataInput::TellIndependentSources(const ZDataToken& oldToken, const ConnectionChange& change)
{
    if (!mOwner || (!change.mSourceChanged && !change.mDataChanged))
        return;
    QList<ZData::IIndependentMeasurement*> sources;
    mOwner->GetIndependentSources(sources);
    const ZDataToken newToken = GetDataToken();
    for (ZData::IIndependentMeasurement* independent : sources) {
        if (!independent)
            continue;
        // A measurement is not associated with itself, and a single-value source or a disconnected
        // input follows nothing.
        const bool follows = mMeasurement && mMeasurement != independent;
        if (change.mSourceChanged) {
            if (!oldToken.GetEUID().isNull())
                independent->RemoveAssociation(oldToken);
            if (follows)
                independent->AddAssociation(newToken);
        } else if (follows) {
            independent->ReassignAssociationDataSet(oldToken, GetDataSetID());
        }
    }
}

// Unlinking comes before deletion. When the downstream neighbour is the input itself, its
// DisconnectUpstream also repoints the aligned caches.
void ZDataInput::RemoveAdapter(ZDataAdapter* adapter)
{
    adapter->RemoveFromChain();
    // An adapter that stays linked below its downstream neighbour must not stay reachable once deleted.
    ZDataAdapter* downstream = adapter->GetDownstream();
    if (downstream && downstream->GetUpstream() == adapter)
        downstream->DisconnectUpstream();
    if (adapter->IsOwnedByChain())
        delete adapter;
}

void ZDataInput::ReleaseDataSet()
{
    WriteLocker lock(mLock);
    // The chain end is the input itself when the chain is empty. Only an adapter that reads a
    // source is removed; converters and frames above it stay for the next data set.
    ZDataAdapter* innermost = GetChainEnd(true);
    if (innermost != this) {
        const int32_t type = innermost->GetAdapterType();
        if (type == TypeDataSet || type == TypeConstant)
            RemoveAdapter(innermost);
    }
    mDataSet = nullptr;
    mPendingDataSetID = QUuid();
    // Aligned rows refer to rows of the data set just released, so they go with it, under the lock
    // that ClearAlignmentState expects.
    ClearAlignmentState();
    DeleteAlignedCaches();
}

// Does not lower the use count; LetGoOfSource and the destructor do that first. With keepAdapters,
// the error inputs and the number format are kept too, for the source that follows.
void ZDataInput::ReleaseDataSource(bool keepAdapters)
{
    {
        WriteLocker lock(mLock);
        if (!keepAdapters) {
            // The end is looked up again in each round because the adapter just removed may have
            // been deleted. The loop relies on RemoveAdapter unlinking it.
            for (ZDataAdapter* adapter = GetChainEnd(true); adapter != this; adapter = GetChainEnd(true))
                RemoveAdapter(adapter);
        }
        mPendingDataSetID = QUuid();
    }
    if (mSource) {
        // Unsubscribing needs mSource, so it comes before the pointer is cleared.
        UnsubscribeSource();
        SetSourceLocked(nullptr, nullptr);
    }
    if (keepAdapters)
        return;
    ReleaseErrorInputs();
    RefreshNumberFormatter();
}

void ZDataInput::ReleaseErrorInputs()
{
    for (ZDataInput* error : { mMaxErrorInput.get(), mMinErrorInput.get() }) {
        if (!error)
            continue;
        // Disconnected, not only released: the error data's source gets its use back and the
        // independent sources stop following it.
        if (error->mSource)
            error->SetDataConnection(nullptr, QUuid(), false);
        // Covers an error input that has no source but still holds adapters copied into its chain.
        error->ReleaseDataSet();
        error->ReleaseDataSource(false);
    }
}

void ZDataInput::SetSuspended(bool suspended)
{
    if (suspended == mSuspended)
        return;
    if (suspended) {
        mSuspended = true;
        // Connecting with a null id removes the adapter and clears mDataSet. The pointer is saved
        // here and put back afterwards, so the input still knows its data set but has nothing to
        // read it through.
        ZData::IDataInfo* bound = mDataSet;
        SetDataConnection(mSource, QUuid(), false);
        {
            WriteLocker lock(mLock);
            mDataSet = bound;
        }
        DropStatistics();
        return;
    }
    mSuspended = false;
    if (!mDataSet)
        return;
    const QUuid id = mDataSet->GetID();
    {
        WriteLocker lock(mLock);
        // Cleared so that the reconnect does not take the data set as already bound and return
        // before making its adapter. mSuspended is already false for the same purpose.
        mDataSet = nullptr;
    }
    SetDataConnection(mSource, id, false);
}

void ZDataInput::SetDataSetAccessMode(int32_t mode)
{
    auto* adapter = dynamic_cast<ZDataSetAdapter*>(FindInChain(TypeDataSet, true));
    if (!adapter || adapter->GetReadAccessMode() == mode)
        return;
    {
        WriteLocker lock(mLock);
        adapter->SetReadAccessMode(mode);
    }
    // The window may hold rows read in the former mode.
    ClearReadBuffers();
}

bool ZDataInput::GetSymbol(ZDataSymbol& symbol)
{
    if (mDataSet) {
        symbol = mDataSet->GetSymbol();
        return true;
    }
    if (auto* single = dynamic_cast<ZData::ISingleValueDataSource*>(mSource)) {
        symbol = single->GetDataSymbol();
        return true;
    }
    return false;
}

uint32_t ZDataInput::GetDefaultDisplayRange(ZDataValue& minimum, ZDataValue& maximum)
{
    if (!mSource)
        return ZData::NoDataConnection;
    minimum = ZDataValue::MakeSet(mSource->GetDefaultMinimumDisplayValue());
    maximum = ZDataValue::MakeSet(mSource->GetDefaultMaximumDisplayValue());
    // The source gives its limits in its own terms; the chain's adapters, a unit converter for
    // example, turn them into what the column shows.
    AdjustValue(minimum);
    AdjustValue(maximum);
    return ZData::NoError;
}

bool ZDataInput::DataSetHasBlocks()
{
    // IsConnected matters while suspended: the data set pointer is still set then, but its blocks
    // are not reported.
    return mDataSet && IsConnected() && mDataSet->HasTransactions();
}

bool ZDataInput::DataSetHasBlockInRange(uint32_t first, uint32_t last)
{
    return mDataSet && IsConnected() && mDataSet->HasExclusionsIn(first, last);
}

bool ZDataInput::DataSetHasOtherBlockInRange(uint32_t first, uint32_t last)
{
    return mDataSet && IsConnected() && mDataSet->HasInclusionsIn(first, last);
}

void ZDataInput::RemoveErrorInputAdapter(int32_t type)
{
    for (ZDataInput* error : { mMaxErrorInput.get(), mMinErrorInput.get() }) {
        if (!error)
            continue;
        ZDataAdapter* adapter = error->FindInChain(type, true);
        // The search may answer the error input itself, which must not be removed from its own
        // chain.
        if (adapter && adapter != error)
            error->RemoveAdapter(adapter);
    }
}

// Changes only converters already in the error chains; an error input without one keeps its unit.
// The input's own converter is not touched.
void ZDataInput::SetUnit(int32_t unit)
{
    for (ZDataInput* error : { mMaxErrorInput.get(), mMinErrorInput.get() }) {
        if (!error || error->GetUnit() == unit)
            continue;
        if (auto* converter
            = dynamic_cast<ZUnitConverterAdapter*>(error->FindInChain(TypeUnitConverter, true)))
            converter->SetTargetUnit(unit);
    }
}
