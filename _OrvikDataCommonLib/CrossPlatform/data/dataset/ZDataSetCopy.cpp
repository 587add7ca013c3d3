// Copying a data set: ZDataSet::CopyFrom.
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSegment.h"

#include <QDebug>

#include <utility>
#include <vector>

using namespace ZData;

namespace {
// The clones of one segment's storages: dependent, independent.
using ClonedStorages = std::pair<std::unique_ptr<IDataStorage>, std::unique_ptr<IDataStorage>>;

bool CloneInto(const IDataStorage* storage, std::unique_ptr<IDataStorage>& clone)
{
    if (storage)
        clone = storage->Clone();
    return !storage || clone;
}
} // namespace

uint32_t ZDataSet::CopyFrom(
    const ZDataSet& other, const QUuid& newId, bool copySymbol, bool copyGroupNumber, bool copyName)
{
    const bool self = &other == this;
    std::vector<ClonedStorages> clones;
    if (!self) {
        // Under the other's read lock only: this data set's write lock is taken apart, below.
        ZRecursiveReadWriteLock::ReadLocker lock(other.mLock);
        for (const ZDataSegment* segment : other.mSegments) {
            ClonedStorages cloned;
            if (!CloneInto(segment->GetDependentStorage(), cloned.first)
                || !CloneInto(segment->GetIndependentStorage(), cloned.second)) {
                qWarning().noquote() << "ZDataSet::CopyFrom : a storage of" << other.mDataSetID.toString()
                                     << "could not be cloned; nothing is copied.";
                return StorageBufferError;
            }
            clones.push_back(std::move(cloned));
        }
    }

    {
        // A thread that only reads this data set cannot copy into it: refused before anything changes.
        ZRecursiveReadWriteLock::WriteLocker probe(mLock);
        if (!WriteGranted(probe, "CopyFrom"))
            return InvalidOperation;
    }
    // Unsubscribed first: the stream must neither feed the copy nor reach it once it is destroyed.
    DisconnectStream();
    mDataSetID = newId;
    mDataGroup = other.mDataGroup;
    if (copyGroupNumber)
        mDataGroupNumber = other.mDataGroupNumber;
    if (copyName)
        mName = other.mName;
    mIndVarType = other.mIndVarType;
    mReadOnly = other.mReadOnly;
    mCollecting = false;
    mMonitoring = false;
    mStatisticsLoaded = false;
    if (copySymbol && other.mSymbol) {
        if (!mSymbol)
            mSymbol = std::make_unique<ZDataSymbol>();
        *mSymbol = *other.mSymbol;
    }
    // A copy of itself keeps its values.
    if (self || clones.empty())
        return NoError;

    if (!mSegments.isEmpty()) {
        const uint32_t cleared = Clear();
        if (cleared != NoError)
            return cleared;
    }
    uint32_t total = 0;
    {
        ZRecursiveReadWriteLock::WriteLocker lock(mLock);
        if (!WriteGranted(lock, "CopyFrom"))
            return InvalidOperation;
        // The cleared segment is replaced by the copied ones.
        const std::unique_ptr<ZDataSegment> kept(mSegments.isEmpty() ? nullptr : mSegments.takeLast());
        for (ClonedStorages& cloned : clones)
            mSegments.append(CreateSegment(cloned.first.release(), cloned.second.release()));
        mWriteSegment = mReadSegment = mSegments.last();
        total = TotalCount();
    }
    UpdateReplayCount();
    if (total > 0 && DataSetChanged.HandlerCount() > 0) {
        ZDataChangedEventArgs args(
            0, int32_t(total - 1), ChangeAppended, other.GetRecordingMode() != 0, ContainerCollecting());
        DataSetChanged.Raise(*this, args);
    }
    return NoError;
}
