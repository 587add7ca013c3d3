#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetElementNames.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataSetContainer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSegment.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/TransactionElementNames.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/ZDataTransactionHolder.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStats.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIndexCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIntervalCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStringCache.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/numeric/NumericTolerance.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace ZData;

namespace {
using ReadLocker = ZRecursiveReadWriteLock::ReadLocker;
using WriteLocker = ZRecursiveReadWriteLock::WriteLocker;
constexpr double ValueTolerance = 1e-9;
} // namespace

const QUuid ZDataSet::StandardDataSetID = QUuid(QStringLiteral("{dda94ba9-0a86-441f-bf48-b4db4dbf23e8}"));

ZDataSet::ZDataSet(const QUuid& id, const uint32_t& dataGroupNumber, int dataGroup, bool readOnly,
    int indVarType, IDataStorage* independentStorage, IDataStorage* dependentStorage,
    IDataSetContainer* container)
    : mDataSetID(id)
    , mDataGroupNumber(dataGroupNumber)
    , mDataGroup(dataGroup)
    , mContainer(container)
    , mIndVarType(indVarType)
    , mReadOnly(readOnly)
{
    ZDataSegment* segment = CreateSegment(dependentStorage, independentStorage);
    mSegments.append(segment);
    mWriteSegment = mReadSegment = segment;
}

ZDataSet::ZDataSet(IDataSetContainer* container)
    : mContainer(container)
{
}

ZDataSet::~ZDataSet()
{
    if (DataSetDeleted.HandlerCount() > 0) {
        ZDataSetDeletedEventArgs args(mDataSetID, this, false);
        DataSetDeleted.Raise(*this, args);
    }
    // The event handler host drops the subscription to a replay control that still exists.
    WriteLocker lock(mLock);
    // Destroyed all the same: the segments must go with their owner.
    WriteGranted(lock, "~ZDataSet");
    if (mReadSegment != mWriteSegment && !mSegments.contains(mReadSegment))
        delete mReadSegment;
    mReadSegment = mWriteSegment = nullptr;
    while (!mSegments.isEmpty())
        delete mSegments.takeFirst();
    mDataSetID = QUuid();
}

// Segments

ZDataSegment* ZDataSet::CreateSegment(IDataStorage* dependent, IDataStorage* independent)
{
    auto* segment = new ZDataSegment(dependent, independent, this);
    if (mSegments.isEmpty())
        segment->SetStartIndex(0);
    else {
        const ZDataSegment* last = mSegments.last();
        segment->SetStartIndex(last->GetStartIndex() + last->GetCount());
    }
    return segment;
}

void ZDataSet::AppendSegment(IDataStorage* dependent, IDataStorage* independent)
{
    WriteLocker lock(mLock);
    if (!WriteGranted(lock, "AppendSegment")) {
        // The data set owns what it is given, also when it refuses it.
        delete dependent;
        delete independent;
        return;
    }
    ZDataSegment* segment = CreateSegment(dependent, independent);
    mSegments.append(segment);
    mWriteSegment = mReadSegment = segment;
}

void ZDataSet::RenumberSegments()
{
    WriteLocker lock(mLock);
    if (!WriteGranted(lock, "RenumberSegments"))
        return;
    uint32_t next = 0;
    for (ZDataSegment* segment : qAsConst(mSegments)) {
        segment->SetStartIndex(next);
        next += segment->GetCount();
    }
}

int ZDataSet::GetCacheKind() const
{
    if (mSegments.isEmpty())
        return 0;
    const IDataStorage* dependent = mSegments.first()->GetDependentStorage();
    return dependent && dependent->IsText() ? -1 : 1;
}

bool ZDataSet::IsFixedRateRecording()
{
    return IsIndependentEvenlySpaced() && mContainer && mContainer->IsFixedRate(mDataSetID);
}

ZDataSegment* ZDataSet::FindSegment(uint32_t index) const
{
    if (index == NoIndex)
        return nullptr;
    for (ZDataSegment* segment : mSegments)
        if (segment->Holds(index))
            return segment;
    return nullptr;
}

void ZDataSet::RemoveSegment(ZDataSegment* segment)
{
    WriteLocker lock(mLock);
    if (!WriteGranted(lock, "RemoveSegment"))
        return;
    if (!mSegments.removeOne(segment))
        return;
    if (segment == mWriteSegment) {
        const bool same = mReadSegment == mWriteSegment;
        mWriteSegment = mSegments.isEmpty() ? nullptr : mSegments.last();
        if (same)
            mReadSegment = mWriteSegment;
    }
    delete segment;
    RenumberSegments();
}

bool ZDataSet::WriteGranted(const ZRecursiveReadWriteLock::WriteLocker& lock, const char* operation)
{
    if (lock.IsLocked())
        return true;
    qWarning(
        "ZDataSet::%s : the write lock was refused, since this thread holds a read lock; nothing changed",
        operation);
    ZRecursiveReadWriteLock::ReportRefusedWrite(operation);
    return false;
}

ZDataSegment* ZDataSet::FirstFilledSegment() const
{
    for (ZDataSegment* segment : mSegments)
        if (segment->GetCount() != 0)
            return segment;
    return mSegments.isEmpty() ? nullptr : mSegments.first();
}

int ZDataSet::GetSegmentCount() const
{
    ReadLocker lock(mLock);
    return mSegments.size();
}

uint32_t ZDataSet::TotalCount() const
{
    uint32_t total = 0;
    for (const ZDataSegment* segment : mSegments)
        total += segment->GetCount();
    return total;
}

uint32_t ZDataSet::VisibleCount(bool full) const
{
    if (mSegments.isEmpty())
        return 0;
    if (!full && mReplayActive)
        return mReplayCount;
    return TotalCount();
}

QList<ZDataSegment*> ZDataSet::SegmentsOf(uint32_t first, uint32_t last) const
{
    QList<ZDataSegment*> segments;
    if (last < first || last == NoIndex)
        return segments;
    int i = 0;
    while (i < mSegments.size() && !mSegments.at(i)->Holds(first))
        ++i;
    for (; i < mSegments.size(); ++i) {
        segments.append(mSegments.at(i));
        if (mSegments.at(i)->Holds(last))
            break;
    }
    return segments;
}

// Info face

QString ZDataSet::GetName() const
{
    return mName;
}

QDateTime ZDataSet::GetStartTime() const
{
    return mStartTime;
}

QDateTime ZDataSet::GetStopTime() const
{
    return QDateTime();
}

ZData::IDataMeasurement* ZDataSet::GetMeasurement()
{
    return mContainer ? mContainer->GetMeasurement() : nullptr;
}

ZDataToken ZDataSet::GetToken()
{
    ZDataToken token;
    if (mContainer)
        mContainer->FillToken(token);
    token.SetDataSetID(mDataSetID);
    return token;
}

bool ZDataSet::MatchesToken(const ZDataToken& token)
{
    return mContainer && token.GetEUID() == mContainer->GetMeasurementID()
        && token.GetDataSetID() == mDataSetID;
}

const ZDataSymbol& ZDataSet::GetSymbol()
{
    if (!mSymbol) {
        mSymbol = std::make_unique<ZDataSymbol>();
        mSymbol->SetShape(ZDataSymbol::NextAutomaticShape());
        if (mContainer && mContainer->UsesPreferredColor())
            mSymbol->SetColor(static_cast<uint32_t>(mContainer->GetPreferredColorOrNone()));
        else
            mSymbol->SetColor(ZDataSymbol::NextAutomaticColor());
    }
    return *mSymbol;
}

bool ZDataSet::EvenlySpaced(bool independent)
{
    ReadLocker lock(mLock);
    if (mSegments.isEmpty())
        return false;
    const auto storageOf = [independent](const ZDataSegment* segment) {
        return independent ? segment->GetIndependentStorage() : segment->GetDependentStorage();
    };
    const IDataStorage* first = storageOf(mSegments.first());
    if (!first || !first->IsEquallySpaced())
        return false;
    for (const ZDataSegment* segment : qAsConst(mSegments)) {
        const IDataStorage* storage = storageOf(segment);
        if (!storage || storage->GetInterval() != first->GetInterval())
            return false;
    }
    return true;
}

double ZDataSet::Interval(bool independent)
{
    if (!EvenlySpaced(independent))
        return 0.0;
    ReadLocker lock(mLock);
    const ZDataSegment* first = mSegments.first();
    return independent ? first->GetIndependentStorage()->GetInterval()
                       : first->GetDependentStorage()->GetInterval();
}

bool ZDataSet::IsIndependentEvenlySpaced()
{
    return EvenlySpaced(true);
}

bool ZDataSet::IsDependentEvenlySpaced()
{
    return EvenlySpaced(false);
}

double ZDataSet::GetIndependentInterval()
{
    return Interval(true);
}

double ZDataSet::GetDependentInterval()
{
    return Interval(false);
}

bool ZDataSet::IsTimeSeries()
{
    return (mIndVarType == 1 || mIndVarType == 2) && GetRecordingMode() != 2;
}

bool ZDataSet::IsDependentIncreasing()
{
    ReadLocker lock(mLock);
    ZDataValue previousLast;
    for (int i = 0; i < mSegments.size(); ++i) {
        ZDataSegment* segment = mSegments.at(i);
        IDataStorage* dependent = segment->GetDependentStorage();
        if (i > 0 && i == mSegments.size() - 1 && dependent && dependent->GetCount() == 0)
            return true;
        if (!dependent || !dependent->IsIncreasing())
            return false;
        const uint32_t count = dependent->GetCount();
        ZDataValue first;
        ZDataValue last;
        if (dependent->GetValueAt(0, first) != NoError || dependent->GetValueAt(count - 1, last) != NoError)
            return false;
        if (i > 0
            && CompareWithTolerance(first.GetRealValue(), previousLast.GetRealValue(), ValueTolerance) != 1)
            return false;
        previousLast = last;
    }
    return !mSegments.isEmpty();
}

bool ZDataSet::GetContainerFlag() const
{
    return mContainer && mContainer->GetFlag();
}

double ZDataSet::GetRecordedRate() const
{
    return mContainer ? mContainer->GetRecordedRate(mDataSetID) : 0.0;
}

bool ZDataSet::IsReplayActive() const
{
    ReadLocker lock(mLock);
    return mReplayActive;
}

bool ZDataSet::IsCollectingLive() const
{
    return mContainer && mContainer->IsCollectingLive() && IsCollecting();
}

bool ZDataSet::HasExclusions()
{
    WriteLocker lock(mLock);
    if (!WriteGranted(lock, "HasExclusions"))
        return false;
    for (ZDataSegment* segment : qAsConst(mSegments))
        if (segment->HasExclusions())
            return true;
    return false;
}

bool ZDataSet::HasExclusionsIn(uint32_t first, uint32_t last)
{
    WriteLocker lock(mLock);
    if (!WriteGranted(lock, "HasExclusionsIn"))
        return false;
    for (ZDataSegment* segment : SegmentsOf(first, last))
        if (segment->HasExclusionsIn(first, last))
            return true;
    return false;
}

bool ZDataSet::HasInclusionsIn(uint32_t first, uint32_t last)
{
    WriteLocker lock(mLock);
    if (!WriteGranted(lock, "HasInclusionsIn"))
        return false;
    for (ZDataSegment* segment : SegmentsOf(first, last))
        if (segment->HasInclusionsIn(first, last))
            return true;
    return false;
}

int ZDataSet::GetRecordingMode() const
{
    return 0;
}

bool ZDataSet::IndependentSupportsOffset()
{
    ReadLocker lock(mLock);
    return !mSegments.isEmpty() && mSegments.first()->GetIndependentStorage()
        && mSegments.first()->GetIndependentStorage()->SupportsOffset();
}

bool ZDataSet::DependentSupportsOffset()
{
    ReadLocker lock(mLock);
    return !mSegments.isEmpty() && mSegments.first()->GetDependentStorage()
        && mSegments.first()->GetDependentStorage()->SupportsOffset();
}

double ZDataSet::GetIndependentOffset()
{
    ReadLocker lock(mLock);
    if (mSegments.isEmpty() || !mSegments.first()->GetIndependentStorage())
        return 0.0;
    return mSegments.first()->GetIndependentStorage()->GetOffset();
}

double ZDataSet::GetDependentOffset()
{
    ReadLocker lock(mLock);
    if (mSegments.isEmpty() || !mSegments.first()->GetDependentStorage())
        return 0.0;
    return mSegments.first()->GetDependentStorage()->GetOffset();
}

bool ZDataSet::IsStandardDataSet() const
{
    return mDataSetID != StandardDataSetID && mDataGroup != DataGroupCalibrationRun;
}

// Read face

uint32_t ZDataSet::GetCount()
{
    ReadLocker lock(mLock);
    return VisibleCount(false);
}

uint32_t ZDataSet::GetFullCount()
{
    ReadLocker lock(mLock);
    return TotalCount();
}

uint32_t ZDataSet::GetUsableCount()
{
    ReadLocker lock(mLock);
    if (mReplayActive)
        return mReplayCount;
    uint32_t usable = 0;
    for (const ZDataSegment* segment : qAsConst(mSegments)) {
        const IDataStorage* dependent = segment->GetDependentStorage();
        // An emptied segment holds nothing to count; a segment of previews ends the usable values.
        if (!dependent || dependent->GetCount() == 0)
            continue;
        const uint32_t committed = dependent->GetCommittedCount();
        if (committed == 0)
            break;
        usable += committed;
    }
    return usable;
}

void ZDataSet::GetCounts(uint32_t& count, uint32_t& usable)
{
    ReadLocker lock(mLock);
    count = GetCount();
    usable = GetUsableCount();
}

uint32_t ZDataSet::ReadValue(uint32_t index, ZDataValue& out, bool full, bool independent)
{
    out.Reset();
    ReadLocker lock(mLock);
    if (index >= VisibleCount(full))
        return InvalidIndex;
    ZDataSegment* segment = FindSegment(index);
    if (!segment)
        return InvalidIndex;
    return independent ? segment->GetIndependentValue(index, out) : segment->GetValue(index, out);
}

uint32_t ZDataSet::GetValue(uint32_t index, ZDataValue& out)
{
    return ReadValue(index, out, false, false);
}

uint32_t ZDataSet::GetValueFull(uint32_t index, ZDataValue& out)
{
    return ReadValue(index, out, true, false);
}

uint32_t ZDataSet::GetIndependentValue(uint32_t index, ZDataValue& out)
{
    return ReadValue(index, out, false, true);
}

uint32_t ZDataSet::GetIndependentValueFull(uint32_t index, ZDataValue& out)
{
    return ReadValue(index, out, true, true);
}

bool ZDataSet::FormatValue(const ZDataValue& value, ZTextValue& out) const
{
    if (!mContainer)
        return false;
    ZNumberFormatter formatter = mContainer->GetNumberFormatter();
    out.SetText(formatter.FormatValue(value.GetRealValue()));
    return true;
}

uint32_t ZDataSet::ReadDisplayValue(uint32_t index, ZTextValue& out, bool full)
{
    ReadLocker lock(mLock);
    if (index >= VisibleCount(full))
        return InvalidIndex;
    ZDataSegment* segment = FindSegment(index);
    if (!segment)
        return InvalidIndex;
    if (segment->GetDependentStorage()->IsText())
        return segment->GetTextValue(index, out);
    out.Clear();
    ZDataValue value;
    const uint32_t result = segment->GetValue(index, value);
    if (result == NoError)
        FormatValue(value, out);
    return result;
}

uint32_t ZDataSet::GetDisplayValue(uint32_t index, ZTextValue& out)
{
    return ReadDisplayValue(index, out, false);
}

uint32_t ZDataSet::GetDisplayValueFull(uint32_t, ZTextValue&)
{
    return 17;
}

namespace {
// The block read over the segments of a range: stops at the first error and keeps what it delivered.
template <typename Value, typename Read>
uint32_t ReadAcross(
    QList<ZDataSegment*> segments, uint32_t first, uint32_t& count, QVector<Value>& out, Read read)
{
    // An emptied segment holds no index: the read goes on in the next one.
    segments.erase(std::remove_if(segments.begin(), segments.end(),
                       [](const ZDataSegment* segment) { return segment->GetCount() == 0; }),
        segments.end());
    if (segments.isEmpty()) {
        out.clear();
        count = 0;
        return InvalidIndex;
    }
    if (segments.size() == 1)
        return read(segments.first(), first, count, out);
    out.clear();
    uint32_t remaining = count;
    uint32_t delivered = 0;
    uint32_t result = NoError;
    QVector<Value> block;
    for (ZDataSegment* segment : segments) {
        if (remaining == 0)
            break;
        uint32_t part = remaining;
        result = read(segment, first, part, block);
        if (result != NoError)
            break;
        out += block;
        delivered += part;
        first += part;
        remaining -= part;
    }
    count = delivered;
    return result;
}

uint32_t SegmentValues(ZDataSegment* segment, uint32_t from, uint32_t& n, QVector<ZDataValue>& block)
{
    return segment->GetValues(from, n, block);
}

uint32_t SegmentTexts(ZDataSegment* segment, uint32_t from, uint32_t& n, QVector<ZTextValue>& block)
{
    return segment->GetTextValues(from, n, block);
}

uint32_t SegmentIndependentValues(
    ZDataSegment* segment, uint32_t from, uint32_t& n, QVector<ZDataValue>& block)
{
    return segment->GetIndependentValues(from, n, block);
}
} // namespace

template <typename Value, typename Read>
uint32_t ZDataSet::ReadRange(uint32_t first, uint32_t& count, QVector<Value>& out, bool full, Read read)
{
    if (count == 0) {
        out.clear();
        return NoError;
    }
    ReadLocker lock(mLock);
    const uint32_t visible = VisibleCount(full);
    if (first >= visible)
        return InvalidIndex;
    count = std::min(count, visible - first);
    return ReadAcross(SegmentsOf(first, first + count - 1), first, count, out, read);
}

uint32_t ZDataSet::GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return ReadRange(first, count, out, false, SegmentValues);
}

uint32_t ZDataSet::GetValuesFull(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return ReadRange(first, count, out, true, SegmentValues);
}

uint32_t ZDataSet::GetDisplayValues(uint32_t first, uint32_t& count, QVector<ZTextValue>& out)
{
    return ReadRange(first, count, out, false, SegmentTexts);
}

uint32_t ZDataSet::GetDisplayValuesFull(uint32_t first, uint32_t& count, QVector<ZTextValue>& out)
{
    return ReadRange(first, count, out, true, SegmentTexts);
}

uint32_t ZDataSet::AreValuesUnset(uint32_t first, uint32_t& count, bool& allUnset)
{
    allUnset = true;
    QVector<ZDataValue> values;
    const uint32_t result = GetValues(first, count, values);
    for (const ZDataValue& value : qAsConst(values))
        if (!value.IsUnset()) {
            allUnset = false;
            break;
        }
    return result;
}

uint32_t ZDataSet::GetIndependentValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return ReadRange(first, count, out, false, SegmentIndependentValues);
}

uint32_t ZDataSet::GetIndependentValuesFull(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return ReadRange(first, count, out, true, SegmentIndependentValues);
}

uint32_t ZDataSet::ReadValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out, bool full)
{
    index = NoIndex;
    out.Reset();
    ReadLocker lock(mLock);
    if (mSegments.isEmpty())
        return ValueNotFound;
    const uint32_t visible = VisibleCount(full);
    IDataStorage* firstIndependent = FirstFilledSegment()->GetIndependentStorage();
    if (firstIndependent && firstIndependent->IsEquallySpaced()) {
        const uint32_t found = firstIndependent->FindValueUnbounded(x);
        ZDataSegment* segment = found == NoIndex || found >= visible ? nullptr : FindSegment(found);
        if (!segment)
            return ValueNotFound;
        index = found;
        return segment->GetValue(found, out);
    }
    for (ZDataSegment* segment : qAsConst(mSegments)) {
        IDataStorage* independent = segment->GetIndependentStorage();
        if (!independent)
            continue;
        const uint32_t position = independent->FindValue(x);
        if (position == NoIndex)
            continue;
        // A storage answers its own position; the data-set index starts at the segment's start.
        const uint32_t found = segment->GetStartIndex() + position;
        if (found >= visible)
            return ValueNotFound;
        index = found;
        return segment->GetValue(found, out);
    }
    return ValueNotFound;
}

uint32_t ZDataSet::GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out)
{
    return ReadValueAt(x, index, out, false);
}

uint32_t ZDataSet::GetValueAtFull(const ZDataValue& x, uint32_t& index, ZDataValue& out)
{
    return ReadValueAt(x, index, out, true);
}

uint32_t ZDataSet::GetDisplayValueAt(const ZDataValue& x, uint32_t& index, ZTextValue& out)
{
    out.Clear();
    ReadLocker lock(mLock);
    ZDataValue value;
    const uint32_t result = ReadValueAt(x, index, value, false);
    if (result != NoError)
        return result;
    ZDataSegment* segment = FindSegment(index);
    if (segment && segment->GetDependentStorage()->IsText())
        return segment->GetTextValue(index, out);
    FormatValue(value, out);
    return NoError;
}

uint32_t ZDataSet::GetLastDisplayValue(ZTextValue& out)
{
    ReadLocker lock(mLock);
    const uint32_t count = VisibleCount(false);
    ZDataSegment* segment = count == 0 ? nullptr : FindSegment(count - 1);
    if (!segment)
        return InvalidIndex;
    return segment->GetTextValue(count - 1, out);
}

uint32_t ZDataSet::GetLastValue(ZDataValue& out)
{
    ReadLocker lock(mLock);
    const uint32_t count = VisibleCount(false);
    if (count == 0) {
        out.Reset();
        return InvalidIndex;
    }
    return GetValue(count - 1, out);
}

uint32_t ZDataSet::GetLastValueFull(ZDataValue& out)
{
    ReadLocker lock(mLock);
    const uint32_t count = TotalCount();
    if (count == 0) {
        out.Reset();
        return InvalidIndex;
    }
    return GetValueFull(count - 1, out);
}

uint32_t ZDataSet::GetLastValidValue(ZDataValue& out)
{
    out.Reset();
    ReadLocker lock(mLock);
    ZDataSegment* last = nullptr;
    for (ZDataSegment* segment : qAsConst(mSegments))
        if (segment->GetCount() > 0)
            last = segment;
    if (!last)
        return ValueNotFound;
    const uint32_t result = last->GetValue(last->GetEndIndex(), out);
    if (result != NoError)
        return result;
    if (!out.HasFlags(AttributePreview)) {
        out = mLastValue;
        if (mLastValue.IsUnset())
            return ValueNotFound;
    }
    return NoError;
}

uint32_t ZDataSet::GetLastValidDisplayValue(ZTextValue& out)
{
    out.Clear();
    ZDataValue value;
    const uint32_t result = GetLastValidValue(value);
    if (result == NoError)
        out.SetFromDataValue(value, CountDecimalPlaces(value.GetRealValue()));
    return result;
}

uint32_t ZDataSet::GetCurrentValue(ZDataValue& out)
{
    out = mCurrentValue;
    return NoError;
}

uint32_t ZDataSet::MapValue(const ZDataValue&, ZDataValue&)
{
    return InvalidOperation;
}

uint32_t ZDataSet::FindIndexUnlimited(const ZDataValue& x, bool roundUp, bool mustBeInRange)
{
    return FindIndexLimited(x, roundUp, mustBeInRange, true);
}

uint32_t ZDataSet::FindIndexLimited(const ZDataValue& x, bool roundUp, bool mustBeInRange, bool full)
{
    ReadLocker lock(mLock);
    const ZDataSegment* firstSegment = FirstFilledSegment();
    IDataStorage* firstIndependent = firstSegment ? firstSegment->GetIndependentStorage() : nullptr;
    if (!firstIndependent || !firstIndependent->IsIncreasing())
        return NoIndex;
    // Storages answer positions inside themselves: search the segments, each answer offset by its start.
    uint32_t found = NoIndex;
    const int last = mSegments.size() - 1;
    if (roundUp) {
        for (int i = 0; i <= last && found == NoIndex; ++i) {
            IDataStorage* independent = mSegments.at(i)->GetIndependentStorage();
            if (!independent || mSegments.at(i)->GetCount() == 0)
                continue;
            const uint32_t position
                = independent->FindNearestIndex(x, true, i == last ? mustBeInRange : true);
            if (position != NoIndex)
                found = mSegments.at(i)->GetStartIndex() + position;
        }
    } else {
        for (int i = last; i >= 0 && found == NoIndex; --i) {
            IDataStorage* independent = mSegments.at(i)->GetIndependentStorage();
            if (!independent || mSegments.at(i)->GetCount() == 0)
                continue;
            const uint32_t position = independent->FindNearestIndex(x, false, mustBeInRange);
            if (position != NoIndex)
                found = mSegments.at(i)->GetStartIndex() + position;
        }
    }
    if (!full && mReplayActive && found != NoIndex && found >= mReplayCount)
        return roundUp || mReplayCount == 0 ? NoIndex : mReplayCount - 1;
    return found;
}

uint32_t ZDataSet::FindIndex(const ZDataValue& x, bool roundUp, bool mustBeInRange)
{
    return FindIndexLimited(x, roundUp, mustBeInRange, false);
}

uint32_t ZDataSet::GetIndexOf(const ZDataValue& x)
{
    ReadLocker lock(mLock);
    const uint32_t visible = VisibleCount(false);
    for (ZDataSegment* segment : qAsConst(mSegments)) {
        IDataStorage* independent = segment->GetIndependentStorage();
        const uint32_t position = independent ? independent->FindValue(x) : NoIndex;
        if (position == NoIndex)
            continue;
        const uint32_t found = segment->GetStartIndex() + position;
        if (found < visible)
            return found;
    }
    return NoIndex;
}

uint32_t ZDataSet::GetRawIndependentValue(uint32_t index, ZDataValue& out)
{
    if (mIndVarType != IndVarTime)
        return InvalidOperation;
    return GetIndependentValue(index, out);
}

uint32_t ZDataSet::FindTimeIndex(const ZDataValue& t)
{
    if (mIndVarType != IndVarTime)
        return NoIndex;
    ReadLocker lock(mLock);
    const ZDataSegment* firstSegment = FirstFilledSegment();
    IDataStorage* independent = firstSegment ? firstSegment->GetIndependentStorage() : nullptr;
    const double interval = independent ? independent->GetInterval() : 0.0;
    if (interval != 0.0) {
        ZDataValue first;
        if (GetIndependentValue(0, first) != NoError || t.IsLessThan(first))
            return NoIndex;
        return uint32_t(std::floor((t.GetRealValue() - first.GetRealValue()) / interval + 0.5));
    }
    const uint32_t visible = VisibleCount(false);
    if (visible == 0)
        return NoIndex;
    // The search stays inside the visible values: a probe past a replay limit would fail.
    int64_t low = 0;
    int64_t high = int64_t(visible) - 1;
    int64_t probe = 0;
    ZDataValue value;
    while (low <= high) {
        probe = low + (high - low) / 2;
        if (GetIndependentValue(uint32_t(probe), value) != NoError)
            return NoIndex;
        const int order = CompareWithTolerance(value.GetRealValue(), t.GetRealValue(), ValueTolerance);
        if (order == 0)
            return uint32_t(probe);
        if (order < 0) {
            if (probe == int64_t(visible) - 1)
                return uint32_t(probe);
            low = probe + 1;
        } else {
            if (probe == 0)
                return NoIndex;
            high = probe - 1;
        }
    }
    return CompareWithTolerance(t.GetRealValue(), value.GetRealValue(), ValueTolerance) < 0
        ? uint32_t(probe - 1)
        : uint32_t(probe);
}

// Completed-frame reads

uint32_t ZDataSet::GetCompletedCount()
{
    ReadLocker lock(mLock);
    if (!mReadSegment)
        return 0;
    if (mReplayActive)
        return mReplayCount;
    const uint32_t end = mReadSegment->GetEndIndex();
    return end == NoIndex ? 0 : end + 1;
}

uint32_t ZDataSet::ReadCompletedValue(uint32_t index, ZDataValue& out, bool independent)
{
    out.Reset();
    ReadLocker lock(mLock);
    if (!mReadSegment)
        return UnitializedStorage;
    if (index >= GetCompletedCount())
        return InvalidIndex;
    return independent ? mReadSegment->GetIndependentValue(index, out) : mReadSegment->GetValue(index, out);
}

template <typename Read>
uint32_t ZDataSet::ReadCompletedRange(uint32_t first, uint32_t& count, QVector<ZDataValue>& out, Read read)
{
    if (count == 0) {
        out.clear();
        return NoError;
    }
    ReadLocker lock(mLock);
    if (!mReadSegment)
        return UnitializedStorage;
    const uint32_t completed = GetCompletedCount();
    if (first >= completed)
        return InvalidIndex;
    count = std::min(count, completed - first);
    return read(mReadSegment, first, count, out);
}

uint32_t ZDataSet::GetCompletedValue(uint32_t index, ZDataValue& out)
{
    return ReadCompletedValue(index, out, false);
}

uint32_t ZDataSet::GetCompletedValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return ReadCompletedRange(first, count, out, SegmentValues);
}

uint32_t ZDataSet::GetCompletedValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out)
{
    index = NoIndex;
    out.Reset();
    ReadLocker lock(mLock);
    if (!mReadSegment || !mReadSegment->GetIndependentStorage())
        return UnitializedStorage;
    const uint32_t position = mReadSegment->GetIndependentStorage()->FindValueUnbounded(x);
    const uint32_t found = position == NoIndex ? NoIndex : mReadSegment->GetStartIndex() + position;
    if (found == NoIndex || found >= GetCompletedCount()
        || mReadSegment->GetValue(found, out) == InvalidIndex) {
        index = NoIndex;
        return ValueNotFound;
    }
    index = found;
    return NoError;
}

uint32_t ZDataSet::GetCompletedLastValue(ZDataValue& out)
{
    ReadLocker lock(mLock);
    const uint32_t count = GetCompletedCount();
    if (!mReadSegment)
        return UnitializedStorage;
    if (count == 0) {
        out.Reset();
        return InvalidIndex;
    }
    return GetCompletedValue(count - 1, out);
}

uint32_t ZDataSet::GetCompletedIndependentValue(uint32_t index, ZDataValue& out)
{
    return ReadCompletedValue(index, out, true);
}

uint32_t ZDataSet::GetCompletedIndependentValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return ReadCompletedRange(first, count, out, SegmentIndependentValues);
}

// Copies

namespace {
QByteArray StoredRecords(ZDataCache& cache, uint32_t first, uint32_t count, uint32_t total, uint32_t previews)
{
    QByteArray records;
    const auto append = [&](uint32_t from, uint32_t n) {
        QVector<ZDataValue> values;
        if (n == 0 || cache.GetStoredValues(from, n, values) != NoError)
            return;
        const int start = records.size();
        records.resize(start + values.size() * ZDataValue::StoredSize);
        auto* slot = reinterpret_cast<unsigned char*>(records.data() + start);
        for (const ZDataValue& value : qAsConst(values))
            slot += ZDataValue::WriteRecord(slot, value);
    };
    append(first, count);
    append(total - previews, previews);
    return records.toBase64();
}

std::unique_ptr<IDataStorage> EmptyLike(IDataStorage& storage)
{
    if (auto* stored = dynamic_cast<ZStorageCacheBase*>(&storage)) {
        std::unique_ptr<ZStorageCacheBase> empty = stored->CreateEmpty();
        if (empty)
            empty->Reserve(stored->GetCount());
        return empty;
    }
    if (storage.GetStorageType() == IDataStorage::IntervalCache)
        return std::make_unique<ZIntervalCache>(storage.GetInterval());
    if (storage.GetStorageType() == IDataStorage::IndexCache)
        return std::make_unique<ZIndexCache>();
    return nullptr;
}

uint32_t FillCopy(IDataStorage& from, IDataStorage& to, uint32_t first, uint32_t count)
{
    switch (to.GetStorageType()) {
    case IDataStorage::NumberCache:
    case IDataStorage::TextCache: {
        QVector<ZDataValue> values;
        const uint32_t read = from.GetValues(first, count, values);
        return read != NoError ? read : to.AppendValues(values);
    }
    case IDataStorage::IntervalCache: {
        ZDataValue start;
        uint32_t result = from.GetValueAt(first, start);
        if (result == NoError)
            result = to.AppendValue(start);
        if (result == NoError)
            to.SetCount(count);
        return result;
    }
    case IDataStorage::IndexCache:
        to.SetCount(count);
        return NoError;
    default:
        return to.GetStorageType() >= IDataStorage::RunParameterReferenceCache ? uint32_t(NoError)
                                                                               : uint32_t(InvalidOperation);
    }
}
} // namespace

uint32_t ZDataSet::EncodeValues(
    uint32_t first, uint32_t count, uint32_t maxPreview, bool withIndependent, char** out)
{
    if (count == 0) {
        *out = nullptr;
        return NoError;
    }
    ReadLocker lock(mLock);
    const uint32_t total = TotalCount();
    if (first >= total)
        return InvalidIndex;
    // Reads stay inside the stored values: the range is cut at the last one.
    count = std::min(count, total - first);
    const QList<ZDataSegment*> segments = SegmentsOf(first, first + count - 1);
    if (segments.isEmpty()) {
        *out = nullptr;
        return InvalidIndex;
    }
    if (segments.size() > 1)
        return InvalidOperation;
    ZDataSegment* segment = segments.first();
    auto* dependent = dynamic_cast<ZDataCache*>(segment->GetDependentStorage());
    if (!dependent || dependent->GetStorageType() != IDataStorage::NumberCache)
        return InvalidIndex;
    const uint32_t previews = std::min(total - GetUsableCount(), maxPreview);
    const uint32_t position = first - segment->GetStartIndex();
    const uint32_t segmentTotal = segment->GetCount();
    const qsizetype length = (4 * qsizetype(ZDataValue::StoredSize) * (qsizetype(count) + previews) + 2) / 3;
    QByteArray text;
    if (withIndependent) {
        auto* independent = dynamic_cast<ZDataCache*>(segment->GetIndependentStorage());
        QByteArray part = independent ? StoredRecords(*independent, position, count, segmentTotal, previews)
                                      : QByteArray();
        part.resize(length);
        text += part;
    }
    text += StoredRecords(*dependent, position, count, segmentTotal, previews);
    auto* buffer = static_cast<char*>(std::malloc(size_t(text.size()) + 1));
    if (!buffer)
        return StorageBufferError;
    std::memcpy(buffer, text.constData(), size_t(text.size()));
    buffer[text.size()] = '\0';
    *out = buffer;
    return NoError;
}

uint32_t ZDataSet::CopyRange(uint32_t first, uint32_t count, IDataStorage** independentOut,
    IDataStorage** dependentOut, bool fromReadSegment)
{
    if (!independentOut || !dependentOut)
        return InvalidOperation;
    ReadLocker lock(mLock);
    ZDataSegment* segment = fromReadSegment ? mReadSegment : mWriteSegment;
    if (!segment || !segment->GetDependentStorage() || !segment->GetIndependentStorage())
        return StorageBufferError;
    if (segment->GetEndIndex() == NoIndex || segment->GetEndIndex() < first)
        return InvalidIndex;
    std::unique_ptr<IDataStorage> independent = EmptyLike(*segment->GetIndependentStorage());
    std::unique_ptr<IDataStorage> dependent = EmptyLike(*segment->GetDependentStorage());
    if (!independent || !dependent)
        return InvalidOperation;
    uint32_t result = FillCopy(*segment->GetIndependentStorage(), *independent, first, count);
    if (result == NoError)
        result = FillCopy(*segment->GetDependentStorage(), *dependent, first, count);
    if (result != NoError)
        return result;
    *independentOut = independent.release();
    *dependentOut = dependent.release();
    return NoError;
}

// Read filter

void ZDataSet::SetFilter(int mode, const QList<int>& list)
{
    mFilterMode = mode;
    if (!mFilterList.isSharedWith(list))
        mFilterList = list;
    if (mContainer)
        mContainer->FilterChanged(mDataSetID);
}

int ZDataSet::GetFilter(QList<int>& list) const
{
    list = mFilterList;
    return mFilterMode;
}

void ZDataSet::SetFilterVector(int mode, const QVector<int>& list)
{
    SetFilter(mode, list.toList());
}

int ZDataSet::GetFilterVector(QVector<int>& list) const
{
    list = mFilterList.toVector();
    return mFilterMode;
}

void ZDataSet::ClearFilter()
{
    SetFilter(0, QList<int>());
}

// Replay

void ZDataSet::RaiseChange(ZDataChangedEventArgs& args)
{
    DataSetChanged.Raise(*this, args);
    DataChanged.Raise(*this, args);
}

void ZDataSet::BeginReplay(IDataReplayControl* control)
{
    if (!control || mReplayActive || mIndVarType != IndVarTime)
        return;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "BeginReplay"))
            return;
        mReplayControl = control;
        mReplayActive = true;
        mMonitoring = true;
        mReplayCount = TotalCount();
        ZDataSegment* last = mReplayCount != 0 ? FindSegment(mReplayCount - 1) : nullptr;
        if (last)
            last->GetIndependentValue(mReplayCount - 1, mReplayTime);
    }
    const ZTwoArgDelegate handler(this, &ZDataSet::OnReplayTimeUpdated);
    control->ReplayTimeUpdated.RemoveHandler(handler);
    control->ReplayTimeUpdated.AddHandler(handler);
}

void ZDataSet::EndReplay()
{
    if (!mReplayActive)
        return;
    if (mReplayControl)
        mReplayControl->ReplayTimeUpdated.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataSet::OnReplayTimeUpdated));
    uint32_t full = 0;
    uint32_t old = 0;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "EndReplay"))
            return;
        mReplayControl = nullptr;
        full = TotalCount();
        old = mReplayCount;
        mReplayActive = false;
        mMonitoring = false;
        mReplayTime.Reset();
        mReplayCount = 0;
    }
    if (old < full) {
        ZDataChangedEventArgs args(
            int32_t(old), int32_t(full - 1), ChangeAppended, false, false, false, true);
        RaiseChange(args);
    }
}

uint32_t ZDataSet::SearchTime(const ZDataValue& time, bool mustBeInRange)
{
    // Every segment holds its own stretch of times: the answer lies in the last segment that starts at
    // or before the time, at that segment's start plus the storage's position.
    ReadLocker lock(mLock);
    for (int i = mSegments.size() - 1; i >= 0; --i) {
        ZDataSegment* segment = mSegments.at(i);
        IDataStorage* independent = segment->GetIndependentStorage();
        if (!independent || segment->GetCount() == 0)
            continue;
        if (!independent->IsIncreasing())
            return NoIndex;
        const uint32_t position = independent->FindNearestIndex(time, false, mustBeInRange);
        if (position != NoIndex)
            return segment->GetStartIndex() + position;
    }
    return NoIndex;
}

void ZDataSet::OnReplayTimeUpdated(IDataReplayControl&, ZDataReplayTimeUpdatedEventArgs& args)
{
    int32_t first = -1;
    int32_t last = -1;
    int32_t type = ChangeUndefined;
    {
        // Workers read the count under the read lock: move it under the write lock, which lets the
        // searches below read inside it.
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "OnReplayTimeUpdated"))
            return;
        if (!mReplayActive)
            return;
        mReplayTime = args.mTime;
        const uint32_t old = mReplayCount;
        const uint32_t total = TotalCount();
        ZDataValue firstTime;
        ZDataSegment* firstSegment = FindSegment(0);
        const bool firstRead = firstSegment && firstSegment->GetIndependentValue(0, firstTime) == NoError;
        ZDataSegment* lastSegment = total > 0 ? FindSegment(total - 1) : nullptr;
        ZDataValue lastTime;
        if (firstRead && firstTime.IsUsable() && old != 0
            && CompareWithTolerance(mReplayTime.GetRealValue(), firstTime.GetRealValue(), ValueTolerance)
                == -1) {
            first = 0;
            last = int32_t(old) - 1;
            type = ChangeDeleted;
            mReplayCount = 0;
        } else if (total > old && lastSegment
            && lastSegment->GetIndependentValue(total - 1, lastTime) == NoError && lastTime.IsUsable()
            && CompareWithTolerance(mReplayTime.GetRealValue(), lastTime.GetRealValue(), ValueTolerance)
                == 1) {
            first = int32_t(old);
            last = int32_t(total) - 1;
            type = ChangeAppended;
            mReplayCount = total;
        } else {
            const uint32_t found = SearchTime(mReplayTime, true);
            if (found == NoIndex)
                return;
            const uint32_t count = found + 1;
            if (count < old) {
                first = int32_t(count);
                last = int32_t(old) - 1;
                type = ChangeDeleted;
            } else if (count > old) {
                first = int32_t(old);
                last = int32_t(count) - 1;
                type = ChangeAppended;
            } else
                return;
            mReplayCount = count;
        }
    }
    ZDataChangedEventArgs changed(first, last, type, false, false, false, true);
    RaiseChange(changed);
}

void ZDataSet::RefreshReplayCount()
{
    if (!mReplayActive)
        return;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "RefreshReplayCount"))
            return;
        mReplayTime.Reset();
    }
    UpdateReplayCount();
}

void ZDataSet::UpdateReplayCount()
{
    if (!mReplayActive)
        return;
    WriteLocker lock(mLock);
    if (!WriteGranted(lock, "UpdateReplayCount"))
        return;
    if (mReplayTime.IsUnset() && mReplayControl)
        mReplayTime = ZDataValue::MakeSet(mReplayControl->GetTime());
    if (mReplayTime.IsUnset())
        return;
    const uint32_t found = SearchTime(mReplayTime, false);
    mReplayCount = found == NoIndex ? 0 : found + 1;
}

// Edits

namespace {
bool IsReportedStorageFailure(uint32_t code)
{
    return code == FileSystemError || code == StorageBufferOverflow;
}
} // namespace

bool ZDataSet::ContainerCollecting() const
{
    return mContainer && mContainer->IsCollecting();
}

void ZDataSet::ReportStorageFailure(uint32_t code)
{
    if (mContainer && IsReportedStorageFailure(code))
        mContainer->OnStorageFailed(code);
}

void ZDataSet::Announce(uint32_t first, uint32_t last, int32_t changeType, bool dependentOnly)
{
    ZDataChangedEventArgs args(
        int32_t(first), int32_t(last), changeType, false, ContainerCollecting(), dependentOnly);
    RaiseChange(args);
}

uint32_t ZDataSet::AppendThrough(const std::function<uint32_t(ZDataSegment&)>& append)
{
    uint32_t countBefore = 0;
    uint32_t end = 0xFFFFFFFFu;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "AppendThrough"))
            return InvalidOperation;
        if (mSegments.isEmpty()) {
            qDebug() << "ZDataSet::AppendThrough : no segment to append to";
            return InvalidOperation;
        }
        ZDataSegment* segment = mSegments.last();
        countBefore = TotalCount();
        const uint32_t result = append(*segment);
        if (result != NoError) {
            lock.Unlock();
            ReportStorageFailure(result);
            return result;
        }
        end = segment->GetEndIndex();
    }
    if (end != 0xFFFFFFFFu && end >= countBefore)
        Announce(countBefore, end, ChangeAppended);
    return NoError;
}

uint32_t ZDataSet::AppendValue(const ZDataValue& independent, const ZDataValue& dependent)
{
    return AppendValue(independent, dependent, false);
}

uint32_t ZDataSet::AppendTextValue(const ZDataValue& independent, const ZTextValue& text)
{
    return AppendTextValue(independent, text, false);
}

uint32_t ZDataSet::AppendValues(
    const QVector<ZDataValue>& independents, const QVector<ZDataValue>& dependents)
{
    return AppendValues(independents, dependents, false);
}

uint32_t ZDataSet::SetValueAt(uint32_t index, const ZDataValue& independent, const ZDataValue& dependent)
{
    return SetValueAt(index, independent, dependent, false);
}

uint32_t ZDataSet::WriteValueAt(
    uint32_t index, const ZDataValue& independent, const ZDataValue& dependent, bool force)
{
    return WriteThrough(
        index, [&](ZDataSegment& s) { return s.InsertValue(index, independent, dependent); }, force);
}

uint32_t ZDataSet::ReplaceValueAt(
    uint32_t index, const ZDataValue& independent, const ZDataValue& dependent, bool force)
{
    return ReplaceThrough(
        index, [&](ZDataSegment& s) { return s.ReplaceValue(index, independent, dependent); }, force);
}

uint32_t ZDataSet::ClearRange(uint32_t first, uint32_t last, bool force)
{
    static constexpr uint32_t Chunk = 100000;
    if (!force && mReadOnly)
        return DataIsReadOnly;
    if (last == 0xFFFFFFFFu || last < first)
        return InvalidIndex;
    uint32_t result = NoError;
    uint32_t countBefore = 0;
    uint32_t countAfter = 0;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "ClearRange"))
            return InvalidOperation;
        countBefore = TotalCount();
        if (countBefore == 0 || first > countBefore - 1)
            return InvalidIndex;
        const QList<ZDataSegment*> segments = SegmentsOf(first, last);
        const bool texts = !segments.isEmpty() && segments.first()->GetDependentStorage()
            && segments.first()->GetDependentStorage()->IsText();
        uint32_t h = first;
        for (ZDataSegment* segment : segments) {
            const uint32_t end = qMin(last, segment->GetEndIndex());
            while (result == NoError && h <= end) {
                const uint32_t k = qMin(Chunk, end - h + 1);
                const auto unsetIndependents = QVector<ZDataValue>(int(k));
                if (texts)
                    result = segment->ReplaceTextValues(h, unsetIndependents, QVector<ZTextValue>(int(k)));
                else
                    result = segment->ReplaceValues(h, unsetIndependents, QVector<ZDataValue>(int(k)));
                h += k;
            }
            if (result != NoError || h > last)
                break;
        }
        RemoveEmptySegments();
        countAfter = TotalCount();
    }
    if (result != NoError) {
        ReportStorageFailure(result);
        return result;
    }
    UpdateReplayCount();
    ZDataChangedEventArgs args(
        int32_t(first), int32_t(last), countAfter == countBefore ? ChangeModified : ChangeDeleted);
    RaiseChange(args);
    return NoError;
}

uint32_t ZDataSet::Clear()
{
    uint32_t total = 0;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "Clear"))
            return InvalidOperation;
        total = TotalCount();
        ResetSegments();
    }
    if (total > 0 && DataCleared.HandlerCount() > 0) {
        ZDataChangedEventArgs args(0, int32_t(total - 1), ChangeDeleted);
        DataCleared.Raise(*this, args);
    }
    return NoError;
}

uint32_t ZDataSet::DeleteValueAt(uint32_t index, bool force)
{
    if (!force && mReadOnly)
        return DataIsReadOnly;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "DeleteValueAt"))
            return InvalidOperation;
        ZDataSegment* segment = FindSegment(index);
        if (!segment)
            return InvalidIndex;
        if (!MaterializeForDelete(*segment, index, index))
            return StorageBufferError;
        const uint32_t result = segment->DeleteValue(index);
        if (result != NoError)
            return result;
        RenumberSegments();
    }
    UpdateReplayCount();
    Announce(index, index, ChangeDeleted);
    return NoError;
}

void ZDataSet::ResetSegments()
{
    WriteLocker lock(mLock);
    if (!WriteGranted(lock, "ResetSegments"))
        return;
    while (mSegments.size() > 1) {
        ZDataSegment* segment = mSegments.takeLast();
        if (segment == mReadSegment)
            mReadSegment = nullptr;
        delete segment;
    }
    if (mSegments.isEmpty())
        return;
    ZDataSegment* remaining = mSegments.first();
    remaining->Clear();
    if (mReadSegment && mReadSegment != mWriteSegment && mReadSegment != remaining)
        delete mReadSegment;
    remaining->SetStartIndex(0);
    mWriteSegment = mReadSegment = remaining;
    mDataHasBeenDeleted = false;
}

void ZDataSet::RemoveEmptySegments()
{
    WriteLocker lock(mLock);
    if (!WriteGranted(lock, "RemoveEmptySegments"))
        return;
    for (int i = 0; i < mSegments.size() && mSegments.size() > 1;) {
        ZDataSegment* segment = mSegments.at(i);
        if (segment->GetCount() != 0) {
            ++i;
            continue;
        }
        mSegments.removeAt(i);
        if (segment == mWriteSegment) {
            const bool same = mReadSegment == mWriteSegment;
            mWriteSegment = mSegments.last();
            if (same)
                mReadSegment = mWriteSegment;
        }
        delete segment;
    }
    RenumberSegments();
}

namespace {
// Decodes one block of stored records; false when the text is no valid Base64 of exactly count records.
bool DecodeRecords(const QByteArray& text, uint32_t count, QVector<ZDataValue>& out)
{
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        text, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || uint64_t(decoded.decoded.size()) != uint64_t(count) * ZDataValue::StoredSize)
        return false;
    out.resize(int(count));
    const auto* bytes = reinterpret_cast<const unsigned char*>(decoded.decoded.constData());
    for (uint32_t i = 0; i < count; ++i)
        ZDataValue::ReadRecord(bytes + uint64_t(i) * ZDataValue::StoredSize, out[int(i)]);
    return true;
}
} // namespace

uint32_t ZDataSet::WriteEncodedBlock(
    uint32_t first, uint32_t count, bool hasIndependent, const char* base64Text)
{
    if (count == 0)
        return NoError;
    if (!base64Text)
        return StorageBufferError;
    const uint64_t blockLength = 16 * uint64_t(count);
    const QByteArray text(base64Text);
    if (uint64_t(text.size()) != blockLength * (hasIndependent ? 2 : 1)
        || uint64_t(first) + count > 0xFFFFFFFFu) {
        qDebug() << "ZDataSet::WriteEncodedBlock : a text of" << text.size() << "characters does not hold"
                 << count << "values";
        return InvalidOperation;
    }
    // Decoded before any storage is touched, so that a bad text changes nothing.
    QVector<ZDataValue> independents;
    QVector<ZDataValue> dependents;
    if ((hasIndependent && !DecodeRecords(text.left(int(blockLength)), count, independents))
        || !DecodeRecords(text.right(int(blockLength)), count, dependents)) {
        qDebug() << "ZDataSet::WriteEncodedBlock : the text is not a valid block of" << count << "values";
        return InvalidOperation;
    }

    const uint32_t last = first + count - 1;
    uint32_t result = NoError;
    uint32_t overwritten = 0;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "WriteEncodedBlock"))
            return InvalidOperation;
        const uint32_t total = TotalCount();
        overwritten = first < total ? std::min(count, total - first) : 0;
        const uint32_t gap = first > total ? first - total : 0;
        ZDataSegment* segment = nullptr;
        if (overwritten > 0) {
            const QList<ZDataSegment*> segments = SegmentsOf(first, first + overwritten - 1);
            if (segments.isEmpty())
                result = InvalidIndex;
            else if (segments.size() > 1 || (overwritten < count && segments.first() != mSegments.last()))
                result = InvalidOperation;
            else
                segment = segments.first();
        } else if (!mSegments.isEmpty()) {
            segment = mSegments.last();
        } else {
            result = InvalidIndex;
        }
        IDataStorage* dependentStorage = segment ? segment->GetDependentStorage() : nullptr;
        IDataStorage* independentStorage = segment ? segment->GetIndependentStorage() : nullptr;
        if (result == NoError
            && (!dependentStorage || !independentStorage
                || dependentStorage->GetStorageType() != IDataStorage::NumberCache
                || (!hasIndependent && independentStorage->GetStorageType() != IDataStorage::IntervalCache)))
            result = StorageBufferError;
        if (result == NoError) {
            // Writes start at the first index, or at the end when a gap of unset pairs comes first.
            const uint32_t from = overwritten > 0 ? first : total;
            QVector<ZDataValue> values = QVector<ZDataValue>(int(gap)) + dependents;
            if (hasIndependent) {
                QVector<ZDataValue> times = QVector<ZDataValue>(int(gap)) + independents;
                if (overwritten > 0)
                    result = segment->ReplaceValues(
                        from, times.mid(0, int(overwritten)), values.mid(0, int(overwritten)));
                if (result == NoError && int(overwritten) < values.size())
                    result = segment->AppendValues(times.mid(int(overwritten)), values.mid(int(overwritten)));
            } else {
                const uint32_t oldCount = independentStorage->GetCount();
                const uint32_t newCount = std::max(oldCount, last + 1 - segment->GetStartIndex());
                independentStorage->SetCount(newCount);
                result = segment->SetDependentValues(from, values);
                if (result != NoError)
                    independentStorage->SetCount(oldCount);
            }
        }
        RenumberSegments();
    }
    if (result != NoError) {
        ReportStorageFailure(result);
        return result;
    }
    UpdateReplayCount();
    ZDataChangedEventArgs args(
        int32_t(first), int32_t(last), overwritten > 0 ? ChangeModified : ChangeAppended, true);
    RaiseChange(args);
    return NoError;
}

// Renaming and symbol

void ZDataSet::SetNameDirect(const QString& name)
{
    if (name == mName)
        return;
    mName = name;
    ZDataSetNameChangedEventArgs args(name);
    NameChanged.Raise(*this, args);
    AnnounceRename();
}

void ZDataSet::SetName(const QString& name)
{
    if (GetDataGroup() != DataGroupRun) {
        SetNameDirect(name);
        return;
    }
    if (ZData::IDataParameterControl* control = ZData::IDataParameterControl::Current();
        control && control->HasRun(mDataGroupNumber)) {
        const int32_t result
            = control->SetValue(mDataGroupNumber, BuiltInParameterIds[RunNameParameter], QVariant(name));
        if (result != 0)
            qWarning().noquote() << "ZDataSet::SetName : run" << mDataGroupNumber << "keeps its name; code"
                                 << result;
        return;
    }
    ZData::IDataMeasurement* measurement = GetMeasurement();
    if (measurement && measurement->GetSourceType() == 1001 && mContainer->AllowsRunDataSetRename())
        SetNameDirect(name);
}

void ZDataSet::AnnounceRename()
{
    if (ZData::IDataMeasurement* measurement = GetMeasurement()) {
        ZData::ZDataSetUndeletedEventArgs args(mDataSetID, this);
        measurement->DataSetRenamed.Raise(*measurement, args);
    }
}

void ZDataSet::SetSymbol(const ZDataSymbol& symbol)
{
    if (mSymbol && !(*mSymbol != symbol))
        return;
    if (!mSymbol)
        mSymbol = std::make_unique<ZDataSymbol>();
    *mSymbol = symbol;
    ZDataSymbolChangedEventArgs args(*mSymbol);
    SymbolChanged.Raise(*this, args);
}

// Hardware stream

void ZDataSet::ConnectStream(Korvel::IDataStreamProvider* provider)
{
    if (!provider)
        return;
    DisconnectStream();
    mStreamProvider = provider;
    mStreamFailureLogged = false;
    provider->NewDataEvent.AddHandler(ZTwoArgDelegate(this, &ZDataSet::OnNewData));
    provider->TriggerFoundEvent.AddHandler(ZTwoArgDelegate(this, &ZDataSet::OnStreamFrameStarted));
    provider->CaptureCompleteEvent.AddHandler(ZTwoArgDelegate(this, &ZDataSet::OnStreamFrameCompleted));
    provider->CurrentValueEvent.AddHandler(ZTwoArgDelegate(this, &ZDataSet::OnCurrentValue));
}

void ZDataSet::DisconnectStream()
{
    if (mStreamProvider) {
        mStreamProvider->NewDataEvent.RemoveHandler(ZTwoArgDelegate(this, &ZDataSet::OnNewData));
        mStreamProvider->TriggerFoundEvent.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataSet::OnStreamFrameStarted));
        mStreamProvider->CaptureCompleteEvent.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataSet::OnStreamFrameCompleted));
        mStreamProvider->CurrentValueEvent.RemoveHandler(ZTwoArgDelegate(this, &ZDataSet::OnCurrentValue));
        mStreamProvider = nullptr;
    }
    mLastValue.Clear();
    mStartBound.Clear();
}

void ZDataSet::OnCurrentValue(Korvel::IDataStreamProvider&, Korvel::ZNewDataEventArgs& args)
{
    mCurrentValue = ZDataValue::MakeSet(args.mData && args.mCount > 0 ? args.ValueAt(0) : 0.0);
}

void ZDataSet::OnNewData(Korvel::IDataStreamProvider&, Korvel::ZNewDataEventArgs& args)
{
    const bool boundUsable = mStartBound.IsUsable();
    const double bound = mStartBound.GetValue();
    int32_t blockStart = 0;
    uint32_t n = 0;
    bool endReached = false;
    for (int32_t i = 0; i < args.mCount; ++i) {
        const double t = mTimeOffset + args.TimeAt(i);
        if (boundUsable && CompareWithTolerance(t, bound, ZDataValue::Tolerance) != 1) {
            blockStart = i + 1;
            continue;
        }
        const int c = CompareWithTolerance(t, mEndTime, ZDataValue::Tolerance);
        if (c == 1) {
            endReached = true;
            break;
        }
        ++n;
        if (c == 0)
            endReached = true;
    }

    bool recheckPeriod = false;
    if (mPeriodCheckPending) {
        mPeriodCheckPending = false;
        if (mWriteSegment && mWriteSegment->GetIndependentStorage()
            && mWriteSegment->GetIndependentStorage()->GetStorageType() == 1) {
            Clear();
            recheckPeriod = true;
        }
    }
    if (!mWriteSegment)
        return;

    const uint32_t oldEnd = mWriteSegment->GetEndIndex();
    uint32_t result = NoError;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "OnNewData"))
            return;
        if (recheckPeriod && mContainer)
            static_cast<ZIntervalCache*>(mWriteSegment->GetIndependentStorage())
                ->SetInterval(mContainer->GetSamplingPeriod());
        if (n > 0) {
            const double* first = args.mData + 2 * blockStart;
            const double shift = StoredTimeShift(*mWriteSegment);
            if (shift != 0.0) {
                // The sender's pairs are read-only: shifted times go through a buffer kept between blocks.
                mShiftedSamples.resize(int(2 * n));
                for (uint32_t i = 0; i < 2 * n; i += 2) {
                    mShiftedSamples[int(i)] = first[i] + shift;
                    mShiftedSamples[int(i + 1)] = first[i + 1];
                }
                first = mShiftedSamples.constData();
            }
            result = mWriteSegment->AppendSamples(
                first, first + 2 * n, n, 2, mAppendFlag ? AttributePreview : 0);
        }
    }
    if (result != NoError) {
        if (!mStreamFailureLogged) {
            mStreamFailureLogged = true;
            qDebug() << "ZDataSet::OnNewData : a block of" << n << "samples could not be stored, error"
                     << result;
        }
        ReportStorageFailure(result);
    }

    const uint32_t newEnd = mWriteSegment->GetEndIndex();
    if (newEnd != 0xFFFFFFFFu && oldEnd + 1 <= newEnd) {
        ZDataChangedEventArgs changed(
            int32_t(oldEnd + 1), int32_t(newEnd), ChangeAppended, true, ContainerCollecting());
        RaiseChange(changed);
    }

    if (endReached && !mEndTimeReached && mContainer) {
        mEndTimeReached = true;
        mContainer->OnEndTimeReached();
    }
}

void ZDataSet::SetEndTime(double t)
{
    if (mAppendFlag && mPendingTrim) {
        mPendingTrim->mPendingEndTime = t;
        return;
    }
    mEndTime = t;
    if (mIndVarType != IndVarTime)
        return;
    uint32_t i = FindIndexUnlimited(ZDataValue::MakeSet(t), true, true);
    ZDataValue firstTime;
    // An interval storage finds nothing before its first time: then every sample lies past the end.
    if (i == NoIndex && GetIndependentValueFull(0, firstTime) == NoError && firstTime.IsUsable()
        && CompareWithTolerance(t, firstTime.GetRealValue(), ValueTolerance) == -1)
        i = 0;
    if (i == NoIndex)
        return;
    uint32_t total = 0;
    {
        ReadLocker lock(mLock);
        total = TotalCount();
        ZDataSegment* segment = i < total ? FindSegment(i) : nullptr;
        ZDataValue time;
        // The search matches within the storage's epsilon: a sample that is not past the end time stays.
        if (segment && segment->GetIndependentValue(i, time) == NoError && !std::isnan(time.GetRealValue())
            && CompareWithTolerance(mEndTime, time.GetRealValue(), ValueTolerance) >= 0)
            ++i;
    }
    if (total == 0 || i > total - 1)
        return;
    QUuid none;
    const uint32_t result = DeleteData(none, i, total - 1, false, false);
    if (result != NoError)
        qDebug() << "ZDataSet::SetEndTime : the values after the end time could not be deleted, error"
                 << result;
}

void ZDataSet::SetTimeOrigin(double t)
{
    if (mIndVarType == IndVarTime)
        mTimeOffset = -t;
}

// Edit face and edit transactions

uint32_t ZDataSet::SetVariantAt(uint32_t index, const ZDataValue& independent, const QVariant& value)
{
    return SetVariantAt(index, independent, value, false);
}

uint32_t ZDataSet::SetValueAtIndependent(const ZDataValue& independent, const ZDataValue& dependent)
{
    return SetValueAtIndependent(independent, dependent, false);
}

uint32_t ZDataSet::WriteVariantAt(uint32_t index, const ZDataValue& independent, const QVariant& value)
{
    return WriteVariantAt(index, independent, value, false);
}

uint32_t ZDataSet::WriteValueAt(uint32_t index, const ZDataValue& independent, const ZDataValue& dependent)
{
    return WriteValueAt(index, independent, dependent, false);
}

uint32_t ZDataSet::WriteBlocks(
    uint32_t index, const QVector<ZDataValue>& independents, const QVector<ZDataValue>& dependents)
{
    return WriteBlocks(index, independents, dependents, false);
}

uint32_t ZDataSet::ReplaceVariantAt(uint32_t index, const ZDataValue& independent, const QVariant& value)
{
    return ReplaceVariantAt(index, independent, value, false);
}

uint32_t ZDataSet::ReplaceValueAt(uint32_t index, const ZDataValue& independent, const ZDataValue& dependent)
{
    return ReplaceValueAt(index, independent, dependent, false);
}

uint32_t ZDataSet::WriteValues(
    uint32_t index, const QVector<ZDataValue>& independents, const QVector<ZDataValue>& dependents)
{
    return WriteValues(index, independents, dependents, false, false);
}

uint32_t ZDataSet::WriteDependentValues(uint32_t index, const QVector<ZDataValue>& dependents)
{
    return WriteValues(index, QVector<ZDataValue>(), dependents, false, false);
}

uint32_t ZDataSet::ClearValueAt(uint32_t index)
{
    return ClearValueAt(index, false);
}

uint32_t ZDataSet::ClearRange(uint32_t first, uint32_t last)
{
    return ClearRange(first, last, false);
}

uint32_t ZDataSet::DeleteValueAt(uint32_t index)
{
    return DeleteValueAt(index, false);
}

uint32_t ZDataSet::DeleteData(QUuid& id, uint32_t first, uint32_t last, bool record)
{
    return DeleteData(id, first, last, record, false);
}

uint32_t ZDataSet::ExcludeRange(QUuid& id, uint32_t first, uint32_t last)
{
    return ExcludeRange(id, first, last, false);
}

uint32_t ZDataSet::IncludeRange(QUuid& id, uint32_t first, uint32_t last)
{
    return IncludeRange(id, first, last, false);
}

uint32_t ZDataSet::AppendValue(const ZDataValue& independent, const ZDataValue& dependent, bool force)
{
    if (!force && mReadOnly)
        return DataIsReadOnly;
    return AppendThrough([&](ZDataSegment& s) {
        return s.AppendValue(independent.PlusDouble(StoredTimeShift(s)), dependent);
    });
}

uint32_t ZDataSet::AppendTextValue(const ZDataValue& independent, const ZTextValue& text, bool force)
{
    if (!force && mReadOnly)
        return DataIsReadOnly;
    return AppendThrough(
        [&](ZDataSegment& s) { return s.AppendTextValue(independent.PlusDouble(StoredTimeShift(s)), text); });
}

uint32_t ZDataSet::AppendValues(
    const QVector<ZDataValue>& independents, const QVector<ZDataValue>& dependents, bool force)
{
    if (!force && mReadOnly)
        return DataIsReadOnly;
    return AppendThrough([&](ZDataSegment& s) {
        const double shift = StoredTimeShift(s);
        if (shift == 0.0)
            return s.AppendValues(independents, dependents);
        QVector<ZDataValue> shifted = independents;
        for (ZDataValue& value : shifted)
            value = value.PlusDouble(shift);
        return s.AppendValues(shifted, dependents);
    });
}

uint32_t ZDataSet::AppendTextValues(const QVector<ZTextValue>& texts, bool force)
{
    if (!force && mReadOnly)
        return DataIsReadOnly;
    return AppendThrough([&](ZDataSegment& s) { return s.AppendTextValues(texts); });
}

uint32_t ZDataSet::SetVariantAt(
    uint32_t index, const ZDataValue& independent, const QVariant& value, bool force)
{
    bool inside = false;
    {
        ReadLocker lock(mLock);
        inside = FindSegment(index) != nullptr;
    }
    if (inside)
        return ReplaceVariantAt(index, independent, value, force);
    return WriteVariantAt(index, independent, value, force);
}

uint32_t ZDataSet::SetValueAt(
    uint32_t index, const ZDataValue& independent, const ZDataValue& dependent, bool force)
{
    bool inside = false;
    {
        ReadLocker lock(mLock);
        inside = FindSegment(index) != nullptr;
    }
    if (inside)
        return ReplaceValueAt(index, independent, dependent, force);
    return WriteValueAt(index, independent, dependent, force);
}

uint32_t ZDataSet::SetValueAtIndependent(
    const ZDataValue& independent, const ZDataValue& dependent, bool force)
{
    if (!force && mReadOnly)
        return DataIsReadOnly;
    uint32_t position = NoIndex;
    bool exact = false;
    {
        ReadLocker lock(mLock);
        IDataStorage* storage = mSegments.isEmpty() ? nullptr : mSegments.first()->GetIndependentStorage();
        if (storage)
            position = storage->FindSortedPosition(independent, exact);
    }
    if (position == NoIndex)
        return StorageBufferError;
    if (exact)
        return ReplaceValueAt(position, independent, dependent, force);
    return WriteValueAt(position, independent, dependent, force);
}

uint32_t ZDataSet::WriteThrough(
    uint32_t index, const std::function<uint32_t(ZDataSegment&)>& insert, bool force)
{
    if (!force && mReadOnly)
        return DataIsReadOnly;
    uint32_t countBefore = 0;
    uint32_t countAfter = 0;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "WriteThrough"))
            return InvalidOperation;
        ZDataSegment* segment = FindSegment(index);
        if (!segment && !mSegments.isEmpty())
            segment = mSegments.last();
        if (!segment)
            return InvalidOperation;
        countBefore = TotalCount();
        const uint32_t result = insert(*segment);
        if (result != NoError) {
            lock.Unlock();
            ReportStorageFailure(result);
            return result;
        }
        RenumberSegments();
        countAfter = TotalCount();
    }
    UpdateReplayCount();
    if (countAfter > countBefore)
        Announce(index, index, index + 1 == countAfter ? ChangeAppended : ChangeInserted);
    return NoError;
}

uint32_t ZDataSet::WriteVariantAt(
    uint32_t index, const ZDataValue& independent, const QVariant& value, bool force)
{
    const ZTextValue text(value.toString());
    return WriteThrough(
        index, [&](ZDataSegment& s) { return s.InsertTextValue(index, independent, text); }, force);
}

uint32_t ZDataSet::WriteBlocks(uint32_t index, const QVector<ZDataValue>& independents,
    const QVector<ZDataValue>& dependents, bool force)
{
    if (!force && mReadOnly)
        return DataIsReadOnly;
    if (dependents.isEmpty())
        return NoError;
    const uint32_t n = uint32_t(dependents.size());
    if (uint64_t(index) + n - 1 >= NoIndex)
        return InvalidIndex;
    bool append = false;
    uint32_t result = NoError;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "WriteBlocks"))
            return InvalidOperation;
        if (mSegments.isEmpty())
            return InvalidOperation;
        const uint32_t count = TotalCount();
        ZDataSegment* segment = mSegments.last();
        append = index >= count;
        if (!append) {
            for (int i = mSegments.size() - 1; i >= 0; --i) {
                if (mSegments.at(i)->GetStartIndex() <= index) {
                    segment = mSegments.at(i);
                    break;
                }
            }
        }
        // Fewer independent values than dependent ones would leave a stored side behind.
        const IDataStorage* independentStorage = segment->GetIndependentStorage();
        if (independents.size() != dependents.size()
            && !(independents.isEmpty() && independentStorage && independentStorage->IsComputed())) {
            qDebug() << "ZDataSet::WriteBlocks :" << independents.size() << "independent values for" << n
                     << "values; refused";
            return InvalidOperation;
        }
        result = segment->InsertValues(index, independents, dependents);
        RemoveEmptySegments();
    }
    if (result != NoError) {
        ReportStorageFailure(result);
        return result;
    }
    UpdateReplayCount();
    // Values inserted inside the data move the ones behind them: announced as inserted.
    Announce(index, index + n - 1, append ? ChangeAppended : ChangeInserted);
    return NoError;
}

uint32_t ZDataSet::ReplaceThrough(
    uint32_t index, const std::function<uint32_t(ZDataSegment&)>& replace, bool force)
{
    if (!force && mReadOnly)
        return DataIsReadOnly;
    bool changed = false;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "ReplaceThrough"))
            return InvalidOperation;
        ZDataSegment* segment = FindSegment(index);
        if (!segment)
            return InvalidIndex;
        const bool text = segment->GetDependentStorage() && segment->GetDependentStorage()->IsText();
        ZTextValue oldText;
        ZDataValue oldValue;
        ZDataValue oldIndependent;
        if (text)
            segment->GetTextValue(index, oldText);
        else
            segment->GetValue(index, oldValue);
        segment->GetIndependentValue(index, oldIndependent);
        const uint32_t result = replace(*segment);
        if (result != NoError) {
            lock.Unlock();
            ReportStorageFailure(result);
            return result;
        }
        // Compared as stored: a text written into a number storage is judged by the number it became.
        ZTextValue newText;
        ZDataValue newValue;
        ZDataValue newIndependent;
        const uint32_t read
            = text ? segment->GetTextValue(index, newText) : segment->GetValue(index, newValue);
        segment->GetIndependentValue(index, newIndependent);
        changed = read != NoError || newIndependent.NotEqualsWithTolerance(oldIndependent)
            || (text ? newText.GetText() != oldText.GetText() : newValue.NotEqualsWithTolerance(oldValue));
        RenumberSegments();
    }
    UpdateReplayCount();
    if (changed)
        Announce(index, index, ChangeModified);
    return NoError;
}

uint32_t ZDataSet::ReplaceVariantAt(
    uint32_t index, const ZDataValue& independent, const QVariant& value, bool force)
{
    const ZTextValue text(value.toString());
    return ReplaceThrough(
        index, [&](ZDataSegment& s) { return s.ReplaceTextValue(index, independent, text); }, force);
}

uint32_t ZDataSet::WriteValues(uint32_t index, const QVector<ZDataValue>& independents,
    const QVector<ZDataValue>& dependents, bool truncate, bool force)
{
    if (!force && mReadOnly)
        return DataIsReadOnly;
    if (dependents.isEmpty())
        return NoError;
    if (independents.isEmpty() && truncate)
        return InvalidOperation;
    if (!independents.isEmpty() && independents.size() != dependents.size()) {
        qDebug() << "ZDataSet::WriteValues :" << independents.size() << "independent values for"
                 << dependents.size() << "values; refused";
        return InvalidOperation;
    }
    const uint32_t n = uint32_t(dependents.size());
    if (index == NoIndex || uint64_t(index) + n - 1 >= NoIndex)
        return InvalidIndex;
    const uint32_t d = index + n - 1;
    uint32_t result = NoError;
    int32_t kind = ChangeUndefined;
    uint32_t announcedLast = d;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "WriteValues"))
            return InvalidOperation;
        if (mSegments.isEmpty())
            return InvalidOperation;
        const uint32_t total = TotalCount();
        const uint32_t oldLast = total == 0 ? NoIndex : total - 1;
        QList<ZDataSegment*> segments;
        if (oldLast != NoIndex && index <= oldLast)
            segments = SegmentsOf(index, d);
        if (segments.isEmpty()) {
            segments.append(mSegments.last());
            kind = ChangeAppended;
        }
        uint32_t current = index;
        uint32_t offset = 0;
        for (int i = 0; i < segments.size() && offset < n; ++i) {
            ZDataSegment* segment = segments.at(i);
            const bool last = i == segments.size() - 1;
            if (!last && segment->GetCount() == 0)
                continue;
            if (kind == ChangeUndefined)
                kind = ChangeModified;
            const uint32_t k = last ? n - offset : qMin(n - offset, segment->GetEndIndex() - current + 1);
            const QVector<ZDataValue> block = dependents.mid(int(offset), int(k));
            if (independents.isEmpty())
                result = segment->SetDependentValues(current, block);
            else if (segment->Holds(current))
                result = segment->ReplaceValues(current, independents.mid(int(offset), int(k)), block);
            else
                result = segment->InsertValues(current, independents.mid(int(offset), int(k)), block);
            if (result != NoError)
                break;
            current += k;
            offset += k;
        }
        if (result == NoError && truncate && oldLast != NoIndex && d < oldLast) {
            // Start indexes stay as they were until the renumbering, so each segment's part is found by them.
            for (ZDataSegment* segment : SegmentsOf(d + 1, oldLast)) {
                if (segment->GetCount() == 0)
                    continue;
                const uint32_t from = qMax(d + 1, segment->GetStartIndex());
                const uint32_t to = qMin(oldLast, segment->GetEndIndex());
                result = segment->DeleteRange(from, to);
                if (result != NoError)
                    break;
            }
            announcedLast = oldLast;
        }
        RemoveEmptySegments();
    }
    if (result != NoError) {
        ReportStorageFailure(result);
        return result;
    }
    UpdateReplayCount();
    Announce(index, announcedLast, kind, independents.isEmpty());
    return NoError;
}

uint32_t ZDataSet::ClearValueAt(uint32_t index, bool force)
{
    if (!force && mReadOnly)
        return DataIsReadOnly;
    bool wasEmpty = false;
    uint32_t start = 0;
    uint32_t countBefore = 0;
    uint32_t countAfter = 0;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "ClearValueAt"))
            return InvalidOperation;
        ZDataSegment* segment = FindSegment(index);
        if (!segment)
            return InvalidIndex;
        const bool text = segment->GetDependentStorage() && segment->GetDependentStorage()->IsText();
        if (text) {
            ZTextValue old;
            segment->GetTextValue(index, old);
            wasEmpty = old.IsEmptyRecord() || old.GetText().isEmpty();
        } else {
            ZDataValue old;
            segment->GetValue(index, old);
            wasEmpty = old.IsUnset();
        }
        start = segment->GetStartIndex();
        countBefore = segment->GetCount();
        const uint32_t result = text ? segment->ReplaceTextValue(index, ZDataValue(), ZTextValue())
                                     : segment->ReplaceValue(index, ZDataValue(), ZDataValue());
        if (result != NoError) {
            lock.Unlock();
            ReportStorageFailure(result);
            return result;
        }
        countAfter = segment->GetCount();
        RenumberSegments();
    }
    UpdateReplayCount();
    if (wasEmpty)
        return NoError;
    // A storage that drops trailing unset values shrinks: those indexes are gone.
    if (countAfter >= countBefore)
        Announce(index, index, ChangeModified);
    else
        Announce(start + countAfter, start + countBefore - 1, ChangeDeleted);
    return NoError;
}

void ZDataSet::ReplaceStorage(IDataStorage* dependent, IDataStorage* independent)
{
    if (!dependent || !independent) {
        qDebug() << "ZDataSet::ReplaceStorage : a storage is missing; nothing replaced";
        delete dependent;
        delete independent;
        return;
    }
    uint32_t first = NoIndex;
    uint32_t last = NoIndex;
    int32_t changeType = ChangeUndefined;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "ReplaceStorage")) {
            delete dependent;
            delete independent;
            return;
        }
        const bool same = mWriteSegment == mReadSegment;
        uint32_t oldCount = 0;
        uint32_t oldStart = NoIndex;
        uint32_t oldEnd = NoIndex;
        if (!mSegments.isEmpty()) {
            ZDataSegment* old = mSegments.takeLast();
            oldCount = old->GetCount();
            oldStart = old->GetStartIndex();
            oldEnd = old->GetEndIndex();
            if (mReadSegment == old)
                mReadSegment = nullptr;
            if (mWriteSegment == old)
                mWriteSegment = nullptr;
            delete old;
        }
        ZDataSegment* segment = CreateSegment(dependent, independent);
        mSegments.append(segment);
        mWriteSegment = segment;
        if (same || !mReadSegment)
            mReadSegment = segment;
        const uint32_t newEnd = segment->GetEndIndex();
        first = qMin(oldStart, segment->GetStartIndex());
        last = (newEnd == NoIndex || (oldEnd != NoIndex && newEnd < oldEnd)) ? oldEnd : newEnd;
        const bool holds = segment->GetCount() != 0;
        if (holds)
            changeType = oldCount != 0 ? ChangeModified : ChangeAppended;
        else if (oldCount != 0)
            changeType = ChangeDeleted;
    }
    if (first == NoIndex || last == NoIndex || changeType == ChangeUndefined)
        return;
    ZDataChangedEventArgs args(
        int32_t(first), int32_t(last), changeType, GetRecordingMode() != 0, ContainerCollecting());
    RaiseChange(args);
}

uint32_t ZDataSet::ReplaceAllValues(
    const QVector<ZDataValue>& independents, const QVector<ZDataValue>& dependents)
{
    Clear();
    return WriteBlocks(0, independents, dependents, false);
}

bool ZDataSet::MaterializeSide(ZDataSegment& segment, bool dependent)
{
    auto* interval = dynamic_cast<ZIntervalCache*>(
        dependent ? segment.GetDependentStorage() : segment.GetIndependentStorage());
    if (!interval)
        return true;
    std::unique_ptr<ZDataCache> cache = interval->MaterializeIntervalCache();
    if (!cache) {
        qDebug() << "ZDataSet::MaterializeSide : the interval storage could not be turned into values";
        return false;
    }
    if (dependent)
        segment.ReplaceDependentStorage(cache.release());
    else
        segment.ReplaceIndependentStorage(cache.release());
    return true;
}

void ZDataSet::MaterializeIntervalStorages()
{
    for (ZDataSegment* segment : qAsConst(mSegments)) {
        MaterializeSide(*segment, false);
        MaterializeSide(*segment, true);
    }
}

bool ZDataSet::MaterializeForDelete(ZDataSegment& segment, uint32_t first, uint32_t last)
{
    // An interval storage loses only values at its start or its end; a hole needs the values themselves.
    for (const bool dependent : { false, true }) {
        const IDataStorage* storage
            = dependent ? segment.GetDependentStorage() : segment.GetIndependentStorage();
        if (!storage || storage->GetStorageType() != IDataStorage::IntervalCache)
            continue;
        const uint32_t from = first - segment.GetStartIndex();
        const uint32_t to = last - segment.GetStartIndex();
        if (from != 0 && storage->GetCount() != to + 1 && !MaterializeSide(segment, dependent))
            return false;
    }
    return true;
}

// Edit transactions

namespace {
// Deleted values are copied and given back in blocks of this size at most.
constexpr uint32_t TransactionChunk = 1000000;

QString ErrorText(uint32_t code)
{
    return QStringLiteral("%1(%2)").arg(DataErrorName(code)).arg(code);
}

IDataStorage* SideOf(ZDataSegment& segment, bool dependent)
{
    return dependent ? segment.GetDependentStorage() : segment.GetIndependentStorage();
}

void ReplaceSide(ZDataSegment& segment, bool dependent, IDataStorage* storage)
{
    if (dependent)
        segment.ReplaceDependentStorage(storage);
    else
        segment.ReplaceIndependentStorage(storage);
}

// Copies positions [from, to] of a number or text storage into a new cache, block by block.
template <typename Cache, typename Block>
uint32_t CopyBlocks(IDataStorage& storage, uint32_t from, uint32_t to, std::unique_ptr<IDataStorage>& out,
    uint32_t (*read)(IDataStorage&, uint32_t, uint32_t&, Block&),
    uint32_t (*append)(IDataStorage&, const Block&))
{
    auto cache = std::make_unique<Cache>(true);
    const uint32_t count = to - from + 1;
    if (!cache->Reserve(
            uint32_t(std::min<uint64_t>(uint64_t(count) + 10, ZStorageCacheBase::MaximumReservation))))
        return FileSystemError;
    Block block;
    for (uint64_t at = from; at <= to; at += TransactionChunk) {
        uint32_t n = uint32_t(std::min<uint64_t>(TransactionChunk, uint64_t(to) - at + 1));
        const uint32_t wanted = n;
        uint32_t result = read(storage, uint32_t(at), n, block);
        if (result == NoError && n != wanted)
            result = StorageBufferError;
        if (result == NoError)
            result = append(*cache, block);
        if (result != NoError)
            return result;
    }
    out = std::move(cache);
    return NoError;
}

uint32_t ReadStoredValues(IDataStorage& storage, uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    // Without the offset, so that giving the values back never adds it twice.
    if (auto* cache = dynamic_cast<ZDataCache*>(&storage))
        return cache->GetStoredValues(first, count, out);
    return storage.GetValues(first, count, out);
}

uint32_t AppendValueBlock(IDataStorage& storage, const QVector<ZDataValue>& block)
{
    return storage.AppendValues(block);
}

uint32_t ReadTexts(IDataStorage& storage, uint32_t first, uint32_t& count, QVector<ZTextValue>& out)
{
    return storage.GetTexts(first, count, out);
}

uint32_t AppendTextBlock(IDataStorage& storage, const QVector<ZTextValue>& block)
{
    return storage.AppendTexts(block);
}
} // namespace

uint32_t ZDataSet::CopySideForDeletion(ZDataSegment& segment, bool dependent, uint32_t from, uint32_t to,
    bool withCopy, std::unique_ptr<ZStorageCopy>& copy)
{
    IDataStorage* storage = SideOf(segment, dependent);
    if (!storage)
        return UnitializedStorage;
    const int kind = storage->GetStorageType();
    switch (kind) {
    case IDataStorage::NumberCache:
    case IDataStorage::TextCache: {
        if (!withCopy)
            return NoError;
        std::unique_ptr<IDataStorage> kept;
        const uint32_t result = kind == IDataStorage::TextCache
            ? CopyBlocks<ZStringCache, QVector<ZTextValue>>(
                *storage, from, to, kept, &ReadTexts, &AppendTextBlock)
            : CopyBlocks<ZDataCache, QVector<ZDataValue>>(
                *storage, from, to, kept, &ReadStoredValues, &AppendValueBlock);
        if (result == NoError)
            copy = std::make_unique<ZStorageCopy>(kind, std::move(kept));
        return result;
    }
    case IDataStorage::IntervalCache:
        if (withCopy) {
            std::unique_ptr<IDataStorage> clone = storage->Clone();
            if (!clone)
                return StorageBufferError;
            copy = std::make_unique<ZStorageCopy>(kind, std::move(clone));
        }
        if (from != 0 && storage->GetCount() != to + 1 && !MaterializeSide(segment, dependent))
            return StorageBufferError;
        return NoError;
    case IDataStorage::IndexCache:
        if (withCopy)
            copy = ZStorageCopy::MakeCount(storage->GetCount());
        return NoError;
    case IDataStorage::EvaluationCache:
    case IDataStorage::ReferenceCache:
        return InvalidOperation;
    default:
        if (withCopy)
            copy = std::make_unique<ZStorageCopy>();
        return NoError;
    }
}

uint32_t ZDataSet::DeleteRecorded(
    ZDataSegment& segment, QUuid& id, uint32_t first, uint32_t last, bool withoutCopy)
{
    const uint32_t from = first - segment.GetStartIndex();
    const uint32_t to = last - segment.GetStartIndex();
    std::unique_ptr<ZStorageCopy> independentCopy;
    std::unique_ptr<ZStorageCopy> dependentCopy;
    uint32_t result = CopySideForDeletion(segment, false, from, to, !withoutCopy, independentCopy);
    if (result == NoError)
        result = CopySideForDeletion(segment, true, from, to, !withoutCopy, dependentCopy);
    if (result != NoError) {
        qDebug().noquote()
            << QStringLiteral("ZDataSet: Error deleting data block, error = %1.").arg(ErrorText(result));
        return result;
    }
    result = segment.DeleteRange(first, last);
    if (result != NoError) {
        qDebug().noquote()
            << QStringLiteral("ZDataSet: Error deleting data block, error = %1.").arg(ErrorText(result));
        return result;
    }
    if (withoutCopy) {
        id = QUuid();
        return NoError;
    }
    auto deletion = std::make_unique<ZDeletionTransaction>(first, last - first + 1);
    deletion->SetIndependentCopy(std::move(independentCopy));
    deletion->SetDependentCopy(std::move(dependentCopy));
    auto record = std::make_unique<ZDataTransactionRecord>(
        ZExperimentUIDManager::Instance().CreateUID(), std::move(deletion));
    id = record->GetID();
    mTransactions.push_back(std::move(record));
    return NoError;
}

uint32_t ZDataSet::DeleteData(QUuid& id, uint32_t first, uint32_t last, bool transaction, bool withoutCopy)
{
    uint32_t result = NoError;
    uint32_t end = NoIndex;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "DeleteData"))
            return InvalidOperation;
        if (first == NoIndex || last == NoIndex || last < first)
            return InvalidIndex;
        const QList<ZDataSegment*> segments = SegmentsOf(first, last);
        if (segments.isEmpty())
            return InvalidIndex;
        if (segments.size() == 1) {
            ZDataSegment* segment = segments.first();
            const IDataStorage* dependent = segment->GetDependentStorage();
            if (!dependent || !segment->GetIndependentStorage())
                return UnitializedStorage;
            // Computed from a rule: there is nothing to delete.
            if (dependent->GetStorageType() == IDataStorage::ModelRangeCache
                || dependent->GetStorageType() == IDataStorage::EvaluationCache)
                return NoError;
            end = qMin(last, segment->GetEndIndex());
            if (transaction)
                result = DeleteRecorded(*segment, id, first, end, withoutCopy);
            else if (!MaterializeForDelete(*segment, first, end))
                result = StorageBufferError;
            else
                result = segment->DeleteRange(first, end);
        } else {
            // Start indexes keep their old numbering until the segments are renumbered.
            for (ZDataSegment* segment : segments) {
                if (segment->GetCount() == 0)
                    continue;
                const uint32_t from = qMax(first, segment->GetStartIndex());
                const uint32_t to = qMin(last, segment->GetEndIndex());
                result = segment->DeleteRange(from, to);
                if (result != NoError)
                    break;
                end = end == NoIndex ? to : qMax(end, to);
            }
        }
        RemoveEmptySegments();
    }
    if (result != NoError)
        return result;
    UpdateReplayCount();
    mDataHasBeenDeleted = true;
    if (end != NoIndex)
        Announce(first, end, ChangeDeleted);
    return NoError;
}

bool ZDataSet::CopyFits(const ZStorageCopy* copy, const IDataStorage* storage, uint32_t restoreCount) const
{
    if (!copy || !storage)
        return false;
    switch (copy->GetKind()) {
    case IDataStorage::NumberCache:
    case IDataStorage::TextCache:
        return copy->GetStorage() && copy->GetStorage()->GetCount() == restoreCount
            && copy->GetStorage()->IsText() == storage->IsText();
    case IDataStorage::IntervalCache:
    case IDataStorage::IndexCache:
        return uint64_t(copy->GetRestoreCount()) == uint64_t(storage->GetCount()) + restoreCount;
    default:
        return false;
    }
}

uint32_t ZDataSet::RestoreSide(ZDataSegment& segment, bool dependent, const ZStorageCopy& copy,
    uint32_t position, std::function<void()>& undo)
{
    IDataStorage* storage = SideOf(segment, dependent);
    const uint32_t countBefore = storage->GetCount();
    // Takes back whatever this side gained, so a failure leaves it as it was.
    auto cutBack = [storage, countBefore, position]() {
        const uint32_t now = storage->GetCount();
        if (now > countBefore)
            storage->DeleteRange(position, position + (now - countBefore) - 1);
    };
    switch (copy.GetKind()) {
    case IDataStorage::NumberCache:
    case IDataStorage::TextCache: {
        IDataStorage& kept = *copy.GetStorage();
        const bool texts = copy.GetKind() == IDataStorage::TextCache;
        const uint32_t total = kept.GetCount();
        uint32_t at = position;
        for (uint32_t read = 0; read < total;) {
            uint32_t n = qMin(TransactionChunk, total - read);
            uint32_t result = NoError;
            if (texts) {
                QVector<ZTextValue> block;
                result = kept.GetTexts(read, n, block);
                if (result == NoError)
                    result = storage->InsertTexts(at, block);
            } else {
                QVector<ZDataValue> block;
                result = kept.GetValues(read, n, block);
                if (result == NoError)
                    result = storage->InsertValues(at, block);
            }
            if (result == NoError && n == 0)
                result = StorageBufferError;
            if (result != NoError) {
                cutBack();
                return result;
            }
            read += n;
            at += n;
        }
        undo = cutBack;
        return NoError;
    }
    case IDataStorage::IntervalCache: {
        // The record keeps its copy until the whole recovery succeeded; the side keeps a way back.
        std::unique_ptr<IDataStorage> restored = copy.GetStorage()->Clone();
        auto previous = std::make_shared<std::unique_ptr<IDataStorage>>(storage->Clone());
        if (!restored || !*previous)
            return StorageBufferError;
        ReplaceSide(segment, dependent, restored.release());
        undo = [&segment, dependent, previous]() {
            if (*previous)
                ReplaceSide(segment, dependent, previous->release());
        };
        return NoError;
    }
    case IDataStorage::IndexCache: {
        const uint32_t result
            = storage->ExtendToValue(ZDataValue::MakeSet(double(copy.GetCount()) - 1.0), false);
        if (result != NoError) {
            cutBack();
            return result;
        }
        undo = [storage, countBefore]() {
            if (storage->GetCount() > countBefore)
                storage->DeleteRange(countBefore, storage->GetCount() - 1);
        };
        return NoError;
    }
    default:
        return InvalidOperation;
    }
}

bool ZDataSet::DeletionFits(ZDataSegment& segment, const ZDeletionTransaction& deletion) const
{
    const IDataStorage* independent = segment.GetIndependentStorage();
    const IDataStorage* dependent = segment.GetDependentStorage();
    uint32_t last = 0;
    if (!independent || !dependent || !deletion.GetLastIndex(last)
        || deletion.GetRestoreIndex() < segment.GetStartIndex()
        || deletion.GetRestoreIndex() - segment.GetStartIndex() > dependent->GetCount()) {
        qDebug() << "ZDataSet::RecoverDeletion : the block at" << deletion.GetRestoreIndex() << "of"
                 << deletion.GetRestoreCount() << "values does not fit the data";
        return false;
    }
    if (!CopyFits(deletion.GetIndependentCopy(), independent, deletion.GetRestoreCount())
        || !CopyFits(deletion.GetDependentCopy(), dependent, deletion.GetRestoreCount())) {
        qDebug() << "ZDataSet::RecoverDeletion : the kept values do not match the deleted block";
        return false;
    }
    return true;
}

uint32_t ZDataSet::RestoreDeletion(ZDataSegment& segment, const ZDeletionTransaction& deletion)
{
    const uint32_t position = deletion.GetRestoreIndex() - segment.GetStartIndex();
    std::function<void()> undoIndependent;
    std::function<void()> undoDependent;
    uint32_t result = RestoreSide(segment, false, *deletion.GetIndependentCopy(), position, undoIndependent);
    if (result != NoError)
        return result;
    result = RestoreSide(segment, true, *deletion.GetDependentCopy(), position, undoDependent);
    if (result != NoError) {
        undoIndependent();
        return result;
    }
    return NoError;
}

uint32_t ZDataSet::RecoverDeletion(const QUuid& id)
{
    uint32_t first = 0;
    uint32_t count = 0;
    {
        // Released on every path by the holder.
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "RecoverDeletion"))
            return InvalidOperation;
        if (mTransactions.empty() || mTransactions.back()->GetID() != id
            || mTransactions.back()->GetKind() != ZDataTransactionRecord::Deletion
            || !mTransactions.back()->GetDeletion())
            return TransactionIDNotFound;
        if (mSegments.isEmpty())
            return InvalidOperation;
        const ZDeletionTransaction& deletion = *mTransactions.back()->GetDeletion();
        if (!DeletionFits(*mSegments.last(), deletion)) {
            // It can never be given back: dropped, so that the records before it stay recoverable.
            qDebug().noquote() << QStringLiteral("ZDataSet: Error recovering deleted data block, error = %1")
                                      .arg(ErrorText(InvalidIndex));
            mTransactions.pop_back();
            return InvalidIndex;
        }
        const uint32_t result = RestoreDeletion(*mSegments.last(), deletion);
        if (result != NoError) {
            // The record stays the newest, so the recovery can be tried again.
            qDebug().noquote() << QStringLiteral("ZDataSet: Error recovering deleted data block, error = %1")
                                      .arg(ErrorText(result));
            return result;
        }
        first = deletion.GetRestoreIndex();
        count = deletion.GetRestoreCount();
        mTransactions.pop_back();
        RenumberSegments();
    }
    UpdateReplayCount();
    Announce(first, first + count - 1, ChangeInserted);
    return NoError;
}

uint32_t ZDataSet::ChangeExclusion(QUuid& id, uint32_t first, uint32_t last, bool withoutRecord, bool exclude)
{
    id = QUuid();
    uint32_t end = NoIndex;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "ChangeExclusion"))
            return InvalidOperation;
        if (first == NoIndex || last == NoIndex || last < first)
            return InvalidIndex;
        const QList<ZDataSegment*> segments = SegmentsOf(first, last);
        if (segments.isEmpty())
            return InvalidIndex;
        QVector<ZSelectionChangeRecord> entries;
        for (ZDataSegment* segment : segments) {
            if (segment->GetCount() == 0)
                continue;
            // The storages count from the segment's start; the records are kept in data-set indexes.
            const uint32_t start = segment->GetStartIndex();
            const uint32_t from = qMax(first, start);
            const uint32_t to = qMin(last, segment->GetEndIndex());
            QVector<ZSelectionChangeRecord> changes;
            const uint32_t result = exclude ? segment->ExcludeRange(from - start, to - from + 1, changes)
                                            : segment->IncludeRange(from - start, to - from + 1, changes);
            if (result != NoError)
                return result;
            for (ZSelectionChangeRecord& change : changes) {
                change.mFirst += start;
                change.mLast += start;
                entries.append(change);
            }
            end = end == NoIndex ? to : qMax(end, to);
        }
        if (end == NoIndex)
            return InvalidIndex;
        if (!withoutRecord) {
            auto record
                = std::make_unique<ZDataTransactionRecord>(ZExperimentUIDManager::Instance().CreateUID(),
                    std::make_unique<ZExclusionTransaction>(entries));
            id = record->GetID();
            mTransactions.push_back(std::move(record));
        }
    }
    Announce(first, end, ChangeAttributeExclusion);
    return NoError;
}

uint32_t ZDataSet::ExcludeRange(QUuid& id, uint32_t first, uint32_t last, bool withoutRecord)
{
    return ChangeExclusion(id, first, last, withoutRecord, true);
}

uint32_t ZDataSet::IncludeRange(QUuid& id, uint32_t first, uint32_t last, bool withoutRecord)
{
    return ChangeExclusion(id, first, last, withoutRecord, false);
}

uint32_t ZDataSet::RecoverExclusion(const QUuid& id)
{
    if (mTransactions.empty() || mTransactions.back()->GetID() != id
        || mTransactions.back()->GetKind() != ZDataTransactionRecord::Exclusion
        || !mTransactions.back()->GetExclusion())
        return TransactionIDNotFound;
    const std::unique_ptr<ZDataTransactionRecord> record = std::move(mTransactions.back());
    mTransactions.pop_back();
    uint32_t result = TransactionIDNotFound;
    QUuid scratch;
    for (const ZSelectionChangeRecord& entry : record->GetExclusion()->GetEntries()) {
        if (entry.mKind == ZSelectionChangeRecord::Excluded)
            result = IncludeRange(scratch, entry.mFirst, entry.mLast, true);
        else if (entry.mKind == ZSelectionChangeRecord::Included)
            result = ExcludeRange(scratch, entry.mFirst, entry.mLast, true);
        else
            result = NoError;
    }
    return result;
}

uint32_t ZDataSet::ChangeOffset(bool dependent, double offset, bool withoutRecord)
{
    uint32_t total = 0;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "ChangeOffset"))
            return InvalidOperation;
        const IDataStorage* storage = mSegments.isEmpty() ? nullptr : SideOf(*mSegments.first(), dependent);
        if (!storage || !storage->SupportsOffset())
            return InvalidOperation;
        if (offset == storage->GetOffset())
            return NoError;
        for (ZDataSegment* segment : qAsConst(mSegments)) {
            if (dependent)
                segment->SetDependentOffset(offset);
            else
                segment->SetIndependentOffset(offset);
        }
        if (!withoutRecord)
            mTransactions.push_back(
                std::make_unique<ZDataTransactionRecord>(ZExperimentUIDManager::Instance().CreateUID(),
                    std::make_unique<ZOffsetTransaction>(dependent, offset)));
        total = TotalCount();
    }
    if (total == 0)
        return NoError;
    ZDataChangedEventArgs args(
        0, int32_t(total - 1), ChangeModified, GetRecordingMode() != 0, false, dependent);
    RaiseChange(args);
    return NoError;
}

uint32_t ZDataSet::SetDependentOffset(double offset, bool withoutRecord)
{
    return ChangeOffset(true, offset, withoutRecord);
}

uint32_t ZDataSet::SetIndependentOffset(double offset, bool withoutRecord)
{
    return ChangeOffset(false, offset, withoutRecord);
}

bool ZDataSet::TakeTransactions(ZDataTransactionHolder& holder)
{
    holder.SetRecords(std::move(mTransactions));
    mTransactions.clear();
    return true;
}

bool ZDataSet::RecordFitsData(const ZDataTransactionRecord& record) const
{
    uint32_t count = 0;
    {
        ReadLocker lock(mLock);
        count = TotalCount();
    }
    if (const ZDeletionTransaction* deletion = record.GetDeletion()) {
        uint32_t last = 0;
        return deletion->GetLastIndex(last) && last < count;
    }
    if (const ZExclusionTransaction* exclusion = record.GetExclusion()) {
        for (const ZSelectionChangeRecord& entry : exclusion->GetEntries())
            if (entry.mFirst > entry.mLast || entry.mLast >= count)
                return false;
        return true;
    }
    return record.GetOffset() != nullptr;
}

bool ZDataSet::ApplyTransactions(ZDataTransactionHolder& holder)
{
    mTransactions = holder.TakeRecords();
    QUuid scratch;
    for (auto it = mTransactions.begin(); it != mTransactions.end();) {
        const ZDataTransactionRecord& record = **it;
        if (!RecordFitsData(record)) {
            qDebug() << "ZDataSet::ApplyTransactions : a record of kind" << record.GetKind()
                     << "does not fit the data; dropped";
            it = mTransactions.erase(it);
            continue;
        }
        if (const ZDeletionTransaction* deletion = record.GetDeletion()) {
            DeleteData(scratch, deletion->GetRestoreIndex(),
                deletion->GetRestoreIndex() + deletion->GetRestoreCount() - 1, true, true);
        } else if (const ZExclusionTransaction* exclusion = record.GetExclusion()) {
            for (const ZSelectionChangeRecord& entry : exclusion->GetEntries()) {
                if (entry.mKind == ZSelectionChangeRecord::Excluded)
                    ExcludeRange(scratch, entry.mFirst, entry.mLast, true);
                else if (entry.mKind == ZSelectionChangeRecord::Included)
                    IncludeRange(scratch, entry.mFirst, entry.mLast, true);
            }
        } else if (const ZOffsetTransaction* offset = record.GetOffset()) {
            if (offset->IsDependent())
                SetDependentOffset(offset->GetOffset(), true);
            else
                SetIndependentOffset(offset->GetOffset(), true);
        }
        ++it;
    }
    return true;
}

int ZDataSet::GetTransactionCount() const
{
    return int(mTransactions.size());
}

bool ZDataSet::HasDeletions() const
{
    return std::any_of(mTransactions.begin(), mTransactions.end(),
        [](const auto& record) { return record->GetKind() == ZDataTransactionRecord::Deletion; });
}

bool ZDataSet::HasOffsetTransactions() const
{
    return std::any_of(mTransactions.begin(), mTransactions.end(),
        [](const auto& record) { return record->GetKind() == ZDataTransactionRecord::Offset; });
}

QUuid ZDataSet::GetNewestTransactionID() const
{
    return mTransactions.empty() ? QUuid() : mTransactions.back()->GetID();
}

void ZDataSet::SaveTransactions(QDomElement& parent) const
{
    for (const auto& record : mTransactions)
        record->Save(parent);
}

void ZDataSet::LoadTransactions(const QDomElement& parent)
{
    for (QDomElement child = parent.firstChildElement(TransactionElementNames::TransactionRecord);
         !child.isNull(); child = child.nextSiblingElement(TransactionElementNames::TransactionRecord)) {
        std::unique_ptr<ZDataTransactionRecord> record = ZDataTransactionRecord::Load(child);
        if (!record)
            continue;
        if (const ZDeletionTransaction* deletion = record->GetDeletion()) {
            // Checked once more against the data when it is recovered or applied again.
            uint32_t last = 0;
            const auto keptCount = [&](const ZStorageCopy* copy) {
                return !copy || !copy->GetStorage() || copy->GetKind() == IDataStorage::IntervalCache
                    || copy->GetStorage()->GetCount() == deletion->GetRestoreCount();
            };
            if (!deletion->GetLastIndex(last) || !keptCount(deletion->GetIndependentCopy())
                || !keptCount(deletion->GetDependentCopy())) {
                qDebug() << "ZDataSet::LoadTransactions : a deletion at" << deletion->GetRestoreIndex()
                         << "of" << deletion->GetRestoreCount()
                         << "values does not fit its kept values; dropped";
                continue;
            }
        }
        mTransactions.push_back(std::move(record));
    }
}

// Saving and loading

namespace {
// Settings that every saved data set carries: a missing or malformed one reads as 0, with a log line.
int ReadIntSetting(const QDomElement& element, const QString& name)
{
    int value = 0;
    if (!element.hasAttribute(name))
        qWarning().noquote() << "ZDataSet::LoadSettings : no" << name << "; 0 used";
    else if (!XmlReadIntAttribute(element, name, value))
        value = 0;
    return value;
}

uint32_t ReadUnsignedSetting(const QDomElement& element, const QString& name, const char* method)
{
    unsigned int value = 0;
    if (!element.hasAttribute(name))
        qWarning().noquote() << method << ": no" << name << "; 0 used";
    else if (!XmlReadUIntAttribute(element, name, value))
        value = 0;
    return value;
}
} // namespace

void ZDataSet::Save(QDomElement& element)
{
    SaveSettings(element);
    QDomDocument document = element.ownerDocument();
    ReadLocker lock(mLock);
    for (ZDataSegment* segment : qAsConst(mSegments)) {
        QDomElement child = document.createElement(DataSetElementNames::DataSegmentElement);
        segment->Save(child);
        element.appendChild(child);
    }
}

void ZDataSet::SaveSettings(QDomElement& element)
{
    element.setAttribute(DataSetElementNames::Name, mName);
    XmlWriteIntAttribute(element, DataSetElementNames::DataSetIndVarType, mIndVarType);
    element.setAttribute(DataSetElementNames::DataSetID, mDataSetID.toString());
    XmlWriteUIntAttribute(element, DataSetElementNames::DataGroupNumber, mDataGroupNumber);
    XmlWriteIntAttribute(element, DataSetElementNames::DataGroup, mDataGroup);
    XmlWriteBoolAttribute(element, DataSetElementNames::DataSetReadOnly, mReadOnly);
    XmlWriteDoubleAttribute(element, DataSetElementNames::ZeroOffsetValue, mZeroOffsetValue);
    XmlWriteBoolAttribute(element, DataSetElementNames::DataHasBeenDeleted, mDataHasBeenDeleted);
    QDomElement symbol = element.ownerDocument().createElement(DataSetElementNames::DataSymbol);
    if (mSymbol)
        mSymbol->Save(symbol);
    element.appendChild(symbol);
}

void ZDataSet::SaveGroupAndSymbol(QDomElement& element)
{
    XmlWriteUIntAttribute(element, DataSetElementNames::DataGroupNumber, mDataGroupNumber);
    QDomElement symbol = element.ownerDocument().createElement(DataSetElementNames::DataSymbol);
    if (mSymbol)
        mSymbol->Save(symbol);
    element.appendChild(symbol);
}

void ZDataSet::LoadSettings(const QDomElement& element)
{
    if (!element.hasAttribute(DataSetElementNames::Name))
        qWarning().noquote() << "ZDataSet::LoadSettings : no" << DataSetElementNames::Name
                             << "; the name is empty";
    mName = element.attribute(DataSetElementNames::Name);
    const QString idText = element.attribute(DataSetElementNames::DataSetID);
    mDataSetID = QUuid(idText);
    if (!element.hasAttribute(DataSetElementNames::DataSetID))
        qWarning().noquote() << "ZDataSet::LoadSettings : no" << DataSetElementNames::DataSetID
                             << "; the null identifier is used";
    else if (mDataSetID.isNull() && idText != QUuid().toString())
        qWarning().noquote() << "ZDataSet::LoadSettings : the identifier" << idText
                             << "cannot be read; the null identifier is used";
    mDataGroupNumber
        = ReadUnsignedSetting(element, DataSetElementNames::DataGroupNumber, "ZDataSet::LoadSettings :");
    mDataGroup = ReadIntSetting(element, DataSetElementNames::DataGroup);
    mIndVarType = ReadIntSetting(element, DataSetElementNames::DataSetIndVarType);

    XmlReadBoolAttribute(element, DataSetElementNames::DataSetReadOnly, mReadOnly);
    XmlReadDoubleAttribute(element, DataSetElementNames::ZeroOffsetValue, mZeroOffsetValue);
    XmlReadBoolAttribute(element, DataSetElementNames::DataHasBeenDeleted, mDataHasBeenDeleted);

    if (!element.firstChildElement(DataSetElementNames::DataSymbol).isNull()) {
        LoadSymbol(element, false);
        // Files of other writers may give the colour on the data set's own element; without it, a
        // measurement that keeps a preferred colour shows it.
        if (mContainer && mContainer->UsesPreferredColor()
            && element.firstChildElement(ZDataSymbol::ColorElement).isNull()
            && !element.hasAttribute(ZDataSymbol::RGBColorAttribute))
            mSymbol->SetColor(static_cast<uint32_t>(mContainer->GetPreferredColorOrNone()));
    }
    FollowParameterChanges();
}

void ZDataSet::LoadGroupAndSymbol(const QDomElement& element)
{
    mDataGroupNumber = ReadUnsignedSetting(
        element, DataSetElementNames::DataGroupNumber, "ZDataSet::LoadGroupAndSymbol :");
    if (!element.firstChildElement(DataSetElementNames::DataSymbol).isNull())
        LoadSymbol(element, true);
}

void ZDataSet::LoadSymbol(const QDomElement& element, bool alwaysNextAutomatic)
{
    if (!mSymbol)
        mSymbol = std::make_unique<ZDataSymbol>(ZDataSymbol::NextAutomatic());
    else if (alwaysNextAutomatic)
        *mSymbol = ZDataSymbol::NextAutomatic();
    QDomElement symbol = element.firstChildElement(DataSetElementNames::DataSymbol);
    mSymbol->Load(symbol);
}

void ZDataSet::FollowParameterChanges()
{
    if (GetDataGroup() == DataGroupNone)
        return;
    // Adding the same handler twice keeps one subscription.
    if (ZData::IDataParameterControl* control = ZData::IDataParameterControl::Current())
        control->RunParameterValueChanged.AddHandler(
            ZTwoArgDelegate(this, &ZDataSet::OnParameterValueChanged));
}

void ZDataSet::OnParameterValueChanged(
    ZData::IDataParameterControl&, ZData::ZDataParameterValueChangedEventArgs& args)
{
    if (args.Group != GetDataGroup() || args.RowId != mDataSetID)
        return;
    ZDataSetNameChangedEventArgs nameArgs(args.NewValue.toString());
    NameChanged.Raise(*this, nameArgs);
    AnnounceRename();
}

IDataStorage* ZDataSet::MakeEmptyStorage(bool dependent) const
{
    // The file is made on the first append, so a document full of empty segments costs no files.
    if (dependent && GetCacheKind() == -1)
        return new ZStringCache(false);
    return new ZDataCache(false);
}

void ZDataSet::Load(QDomElement& element)
{
    LoadSettings(element);

    WriteLocker lock(mLock);
    if (!WriteGranted(lock, "Load"))
        return;
    // A separate read segment exists only while a stream is double-buffered.
    if (mReadSegment && mReadSegment != mWriteSegment && !mSegments.contains(mReadSegment))
        delete mReadSegment;
    mReadSegment = mWriteSegment = nullptr;
    std::unique_ptr<ZDataSegment> kept;
    if (!mSegments.isEmpty()) {
        kept.reset(mSegments.takeFirst());
        while (!mSegments.isEmpty())
            delete mSegments.takeFirst();
    }

    for (QDomElement child = element.firstChildElement(DataSetElementNames::DataSegmentElement);
         !child.isNull(); child = child.nextSiblingElement(DataSetElementNames::DataSegmentElement)) {
        auto segment = std::make_unique<ZDataSegment>(nullptr, nullptr, this);
        segment->Load(child);
        // Every reader expects both storages; a side the element lacks starts empty.
        if (!segment->GetDependentStorage()) {
            qWarning() << "ZDataSet::Load : a segment without dependent values gets an empty storage";
            segment->ReplaceDependentStorage(MakeEmptyStorage(true));
        }
        if (!segment->GetIndependentStorage()) {
            qWarning() << "ZDataSet::Load : a segment without independent values gets an empty storage";
            segment->ReplaceIndependentStorage(MakeEmptyStorage(false));
        }
        mSegments.append(segment.release());
    }

    if (mSegments.isEmpty()) {
        if (kept) {
            kept->Clear();
            mSegments.append(kept.release());
        } else {
            // The repository makes the caches; a data set loaded without one makes its own.
            const auto textCache = []() -> IDataStorage* {
                if (IDataSourceServices* services = IDataSourceServices::Current()) {
                    if (IDataStorage* cache = services->CreateCache(-1, 10, 1e-9, false, false))
                        return cache;
                }
                auto* cache = new ZStringCache(false);
                cache->Reserve(10);
                cache->SetEpsilon(1e-9);
                cache->SetDeleteOnClose(false);
                return cache;
            };
            mSegments.append(CreateSegment(textCache(), textCache()));
        }
    }
    kept.reset();

    mWriteSegment = mReadSegment = mSegments.last();
    RenumberSegments();

    QDomElement statistics = element.firstChildElement(DataSetElementNames::Statistics);
    if (!statistics.isNull()) {
        mStats = std::make_unique<ZDataStats>();
        mStats->Load(statistics);
    }
}

// Frames

namespace {
// A storage reports positions; the data set's events carry indexes.
void ToDataSetIndexes(const ZDataSegment& segment, uint32_t& first, uint32_t& last)
{
    if (first == NoIndex || last == NoIndex) {
        first = last = NoIndex;
        return;
    }
    first += segment.GetStartIndex();
    last += segment.GetStartIndex();
}

ZIntervalCache* AsIntervalCache(IDataStorage* storage)
{
    return storage && storage->GetStorageType() == IDataStorage::IntervalCache
        ? dynamic_cast<ZIntervalCache*>(storage)
        : nullptr;
}
} // namespace

void ZDataSet::OnStreamFrameStarted(Korvel::IKorvel&, Korvel::MeasurementEventArgs&)
{
    StartFrame();
}

void ZDataSet::OnStreamFrameCompleted(Korvel::IKorvel&, Korvel::MeasurementEventArgs&)
{
    CompleteFrame();
}

ZDataSegment* ZDataSet::MakeFrameBuffer()
{
    IDataStorage* dependent = mWriteSegment->GetDependentStorage();
    IDataStorage* independent = mWriteSegment->GetIndependentStorage();
    std::unique_ptr<IDataStorage> newDependent = dependent ? EmptyLike(*dependent) : nullptr;
    std::unique_ptr<IDataStorage> newIndependent;
    const double period = mContainer ? mContainer->GetSamplingPeriod() : 0.0;
    if (AsIntervalCache(independent) && period > 0.0 && independent->GetInterval() != period)
        newIndependent = std::make_unique<ZIntervalCache>(period);
    else if (independent)
        newIndependent = EmptyLike(*independent);
    if (!newDependent || !newIndependent) {
        qDebug() << "ZDataSet::StartFrame : no storage for a second frame buffer; frames are written into "
                    "one segment";
        return nullptr;
    }
    return CreateSegment(newDependent.release(), newIndependent.release());
}

void ZDataSet::StartFrame()
{
    mFrameInProgress = true;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "StartFrame"))
            return;
        if (!mWriteSegment) {
            qDebug() << "ZDataSet::StartFrame : no segment to write the frame into";
            return;
        }
        if (mWriteSegment == mReadSegment) {
            if (ZDataSegment* buffer = MakeFrameBuffer()) {
                buffer->SetStartIndex(0);
                mReadSegment = buffer;
            }
        }
        // A period of 0 (no sampling period) would leave the interval storage without times.
        const double period = mContainer ? mContainer->GetSamplingPeriod() : 0.0;
        if (ZIntervalCache* times = AsIntervalCache(mWriteSegment->GetIndependentStorage()))
            if (period > 0.0 && times->GetInterval() != period)
                times->SetInterval(period);
        mPeriodCheckPending = false;
        mWriteSegment->Clear();
        mWriteSegment->SetFrameNumber(++mFrameCount);
    }
    if (FrameStarted.HandlerCount() > 0)
        FrameStarted.Raise(*this);
}

void ZDataSet::CompleteFrame()
{
    mFrameInProgress = false;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "CompleteFrame"))
            return;
        if (mWriteSegment != mReadSegment && mReadSegment && !mSegments.isEmpty()) {
            ZDataSegment* written = mSegments.takeLast();
            mSegments.append(mReadSegment);
            mReadSegment = written;
            mWriteSegment = mSegments.last();
            RenumberSegments();
            // Completed-frame reads count from the frame's first value.
            mReadSegment->SetStartIndex(0);
        }
    }
    if (FrameCompleted.HandlerCount() > 0)
        FrameCompleted.Raise(*this);
}

void ZDataSet::CloseOpenSegment()
{
    WriteLocker lock(mLock);
    if (!WriteGranted(lock, "CloseOpenSegment"))
        return;
    if (mReadSegment == mWriteSegment || !mReadSegment)
        return;
    ZDataSegment* open = mSegments.isEmpty() ? nullptr : mSegments.takeLast();
    mSegments.append(mReadSegment);
    mWriteSegment = mReadSegment = mSegments.last();
    delete open;
    RenumberSegments();
}

void ZDataSet::DropEmptyTrailingSegments()
{
    WriteLocker lock(mLock);
    if (!WriteGranted(lock, "DropEmptyTrailingSegments"))
        return;
    const bool same = mReadSegment == mWriteSegment;
    while (mSegments.size() > 1 && mSegments.last()->GetCount() == 0) {
        ZDataSegment* empty = mSegments.takeLast();
        if (empty == mReadSegment)
            mReadSegment = nullptr;
        delete empty;
    }
    if (mSegments.isEmpty())
        return;
    mWriteSegment = mSegments.last();
    if (same || !mReadSegment)
        mReadSegment = mWriteSegment;
}

// Deferred trim and preview values

void ZDataSet::StartDeferredTrim(double startTime, double keepBefore)
{
    // Truncated toward zero to a multiple of the quantum; a time already on a multiple keeps it
    // (0.7 / 1e-10 is 6999999999.999999 in doubles).
    constexpr double Quantum = ValueTolerance / 10.0;
    const double steps = startTime / Quantum;
    const double nearest = std::round(steps);
    const double whole = std::fabs(steps - nearest) < 1e-3 ? nearest : std::trunc(steps);
    mPendingTrim = std::make_unique<PendingTrim>(PendingTrim { whole * Quantum, keepBefore, 0.0 });
    if (!mTrimTimer) {
        mTrimTimer = std::make_unique<ZTimer>();
        mTrimTimer->SetInterval(0);
        mTrimTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &ZDataSet::OnTrimTimerElapsed));
    }
    mTrimTimer->Start();
    ApplyDeferredTrim();
}

void ZDataSet::OnTrimTimerElapsed(ZTimer&, ZTimerElapsedEventArgs&)
{
    ApplyDeferredTrim();
}

void ZDataSet::ApplyDeferredTrim()
{
    if (!mPendingTrim) {
        if (mTrimTimer)
            mTrimTimer->Stop();
        return;
    }
    uint32_t countBefore = 0;
    bool reached = false;
    int32_t type = ChangeAttributePreview;
    uint32_t first = NoIndex;
    uint32_t last = NoIndex;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "ApplyDeferredTrim"))
            return;
        ZDataSegment* segment = mSegments.isEmpty() ? nullptr : mSegments.last();
        IDataStorage* times = segment ? segment->GetIndependentStorage() : nullptr;
        countBefore = segment ? segment->GetCount() : 0;
        const double trimTime = mPendingTrim->mTrimTime;
        const double keepBefore = mPendingTrim->mKeepBefore;
        const double cut = trimTime > keepBefore ? trimTime - keepBefore : 0.0;
        uint32_t i = times ? times->FindNearestIndex(ZDataValue::MakeSet(cut), true, true) : NoIndex;
        ZDataValue firstTime;
        // An interval storage finds nothing before its first time, which has reached the cut all the same.
        if (i == NoIndex && times && times->GetCount() > 0 && times->GetValueAt(0, firstTime) == NoError
            && firstTime.IsUsable()
            && CompareWithTolerance(firstTime.GetRealValue(), cut, ValueTolerance) >= 0)
            i = 0;
        if (i != NoIndex) {
            reached = true;
            if (mTrimTimer)
                mTrimTimer->Stop();
            mTimeOffset = CompareWithTolerance(trimTime, 0.0, ValueTolerance) != 0 ? -trimTime : 0.0;
            mAppendFlag = false;
            ZDataValue kept;
            if (times->GetValueAt(i, kept) == NoError) {
                // Added to the storage's own offset: an interval storage's offset is its first time.
                times->SetOffset(times->GetOffset() + mTimeOffset);
                // The values of a time-like measurement are times as well.
                IDataMeasurement* measurement = mContainer ? mContainer->GetMeasurement() : nullptr;
                IDataStorage* values = segment->GetDependentStorage();
                if (measurement && values && measurement->GetGenericType() == 1)
                    values->SetOffset(values->GetOffset() + mTimeOffset);
                const uint32_t start = segment->GetStartIndex();
                if (i == 0 || segment->DeleteRange(start, start + i - 1) == NoError) {
                    first = 0;
                    last = segment->GetEndIndex();
                    type = ChangeModified;
                    uint32_t previewFirst = NoIndex;
                    uint32_t previewLast = NoIndex;
                    segment->CommitPreview(previewFirst, previewLast);
                    ToDataSetIndexes(*segment, previewFirst, previewLast);
                    if (previewLast != NoIndex && (last == NoIndex || last < previewLast))
                        last = previewLast;
                } else {
                    qDebug()
                        << "ZDataSet::ApplyDeferredTrim : the samples before the cut could not be deleted";
                    type = ChangeUndefined;
                }
            }
        }
    }
    if (!reached) {
        if (countBefore == 0) {
            ZDataChangedEventArgs args(-1, -1, ChangeAttributePreview, true, true);
            RaiseChange(args);
        }
        return;
    }
    UpdateReplayCount();
    const double pendingEndTime = mPendingTrim->mPendingEndTime;
    mPendingTrim.reset();
    // Announced before the pending end time trims the tail, so that every range lies inside the values.
    if (first != NoIndex && last != NoIndex && type != ChangeUndefined) {
        ZDataChangedEventArgs args(int32_t(first), int32_t(last), type, true, true);
        RaiseChange(args);
    } else if (countBefore == 0) {
        ZDataChangedEventArgs args(-1, -1, ChangeAttributePreview, true, true);
        RaiseChange(args);
    }
    if (pendingEndTime != 0.0)
        SetEndTime(pendingEndTime);
}

void ZDataSet::CancelDeferredTrim()
{
    uint32_t first = NoIndex;
    uint32_t last = NoIndex;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "CancelDeferredTrim"))
            return;
        if (mTrimTimer)
            mTrimTimer->Stop();
        mPendingTrim.reset();
        mStartBound.Clear();
        if (!mSegments.isEmpty()) {
            ZDataSegment* segment = mSegments.last();
            segment->DropPreview(first, last);
            ToDataSetIndexes(*segment, first, last);
        }
    }
    UpdateReplayCount();
    if (first != NoIndex && last != NoIndex) {
        ZDataChangedEventArgs args(int32_t(first), int32_t(last), ChangeDeleted, true, ContainerCollecting());
        RaiseChange(args);
    }
}

void ZDataSet::CommitPreview()
{
    uint32_t first = NoIndex;
    uint32_t last = NoIndex;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "CommitPreview"))
            return;
        if (!mSegments.isEmpty()) {
            ZDataSegment* segment = mSegments.last();
            segment->CommitPreview(first, last);
            ToDataSetIndexes(*segment, first, last);
        }
    }
    const bool collecting = ContainerCollecting();
    if (first != NoIndex && last != NoIndex) {
        ZDataChangedEventArgs args(int32_t(first), int32_t(last), ChangeAttributePreview, true, collecting);
        RaiseChange(args);
    } else if (collecting) {
        ZDataChangedEventArgs args(-1, -1, ChangeAttributePreview, true, true);
        RaiseChange(args);
    }
}

uint32_t ZDataSet::KeepValue(uint32_t index, ZDataValue& independent)
{
    uint32_t first = NoIndex;
    uint32_t last = NoIndex;
    uint32_t result = NoError;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "KeepValue"))
            return InvalidOperation;
        const uint32_t total = TotalCount();
        ZDataSegment* newest = total == 0 ? nullptr : FindSegment(total - 1);
        if (!newest)
            return InvalidIndex;
        ZDataValue value;
        result = newest->GetValue(total - 1, value);
        if (result != NoError)
            return result;
        if (!value.HasFlags(AttributePreview))
            value = mLastValue;
        newest->DropPreview(first, last);
        ToDataSetIndexes(*newest, first, last);
        RenumberSegments();
        value.RemoveFlags(AttributePreview);
        independent.RemoveFlags(AttributePreview);
        mStartBound = independent;
        if (ZDataSegment* holder = FindSegment(index))
            result = holder->ReplaceValue(index, independent, value);
        else
            result = mSegments.last()->InsertValue(index, independent, value);
        RenumberSegments();
        if (result == NoError) {
            mLastValue = value;
            mLastValue.AddFlags(AttributePreview);
        }
    }
    UpdateReplayCount();
    if (result != NoError) {
        qDebug() << "ZDataSet::KeepValue : the reading could not be kept at" << index << ", error" << result;
        ReportStorageFailure(result);
        // The preview values are gone all the same.
        if (first != NoIndex && last != NoIndex) {
            ZDataChangedEventArgs args(
                int32_t(first), int32_t(last), ChangeDeleted, true, ContainerCollecting());
            RaiseChange(args);
        }
        return result;
    }
    if (first == NoIndex || first > index)
        first = index;
    if (last == NoIndex || last < index)
        last = index;
    ZDataChangedEventArgs args(int32_t(first), int32_t(last), ChangeModified, true, ContainerCollecting());
    RaiseChange(args);
    return NoError;
}

// Clock-driven data

double ZDataSet::ClipToEndTime(double end, bool& reached) const
{
    const int order = CompareWithTolerance(end, mEndTime, ValueTolerance);
    reached = order >= 0;
    return order == 1 ? mEndTime : end;
}

void ZDataSet::TellEndTimeReached()
{
    if (mEndTimeReached || !mContainer)
        return;
    mEndTimeReached = true;
    mContainer->OnEndTimeReached();
}

uint32_t ZDataSet::StartClockData(const ZDataValue& start, const ZDataValue& end, bool markAdded, bool force)
{
    if (!force && mReadOnly)
        return DataIsReadOnly;
    if (!start.IsUsable() || !end.IsUsable()) {
        qDebug() << "ZDataSet::StartClockData : the start or the end is not a number";
        return InvalidValue;
    }
    if (CompareWithTolerance(end.GetRealValue(), start.GetRealValue(), ValueTolerance) == -1)
        return InvalidOperation;
    bool reached = false;
    const double e = ClipToEndTime(end.GetRealValue(), reached);
    uint32_t result = NoError;
    uint32_t countBefore = 0;
    uint32_t endIndex = NoIndex;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "StartClockData"))
            return InvalidOperation;
        if (mSegments.isEmpty()) {
            qDebug() << "ZDataSet::StartClockData : no segment";
            return InvalidOperation;
        }
        countBefore = TotalCount();
        if (countBefore > 0)
            ResetSegments();
        ZDataSegment* segment = mSegments.last();
        result = segment->AppendValue(start, start);
        if (result == NoError)
            result = segment->ExtendToValue(ZDataValue::MakeSet(e), markAdded);
        endIndex = segment->GetEndIndex();
    }
    UpdateReplayCount();
    if (result != NoError) {
        qDebug() << "ZDataSet::StartClockData : the clock values could not be made, error" << result;
        ReportStorageFailure(result);
    }
    // A failed extension still announces what the data set holds now.
    if (endIndex != NoIndex)
        Announce(0, endIndex, countBefore > 0 ? ChangeModified : ChangeAppended);
    else if (countBefore > 0)
        Announce(0, countBefore - 1, ChangeDeleted);
    if (result == NoError && reached)
        TellEndTimeReached();
    return result;
}

uint32_t ZDataSet::ExtendClockData(const ZDataValue& end, bool markAdded, bool force)
{
    if (!force && mReadOnly)
        return DataIsReadOnly;
    if (!end.IsUsable()) {
        qDebug() << "ZDataSet::ExtendClockData : the end is not a number";
        return InvalidValue;
    }
    bool reached = false;
    const double e = ClipToEndTime(end.GetRealValue(), reached);
    uint32_t result = NoError;
    uint32_t first = NoIndex;
    uint32_t last = NoIndex;
    int32_t type = ChangeUndefined;
    {
        WriteLocker lock(mLock);
        if (!WriteGranted(lock, "ExtendClockData"))
            return InvalidOperation;
        ZDataSegment* segment = mSegments.isEmpty() ? nullptr : mSegments.last();
        IDataStorage* values = segment ? segment->GetDependentStorage() : nullptr;
        ZDataValue lastValue;
        result
            = values ? values->GetValueAt(values->GetCount() - 1, lastValue) : uint32_t(UnitializedStorage);
        if (result != NoError) {
            lock.Unlock();
            ReportStorageFailure(result);
            return result;
        }
        const uint32_t oldEnd = segment->GetEndIndex();
        const int order = CompareWithTolerance(e, lastValue.GetRealValue(), ValueTolerance);
        if (order != 0) {
            result = segment->ExtendToValue(ZDataValue::MakeSet(e), markAdded);
            const uint32_t newEnd = segment->GetEndIndex();
            if (order < 0) {
                first = newEnd + 1;
                last = oldEnd;
                type = ChangeDeleted;
            } else {
                first = oldEnd + 1;
                last = newEnd;
                type = ChangeAppended;
            }
        }
    }
    UpdateReplayCount();
    if (result != NoError) {
        qDebug() << "ZDataSet::ExtendClockData : the clock values could not be extended, error" << result;
        ReportStorageFailure(result);
        return result;
    }
    if (type != ChangeUndefined && first != NoIndex && last != NoIndex && last >= first)
        Announce(first, last, type);
    if (reached)
        TellEndTimeReached();
    return NoError;
}

double ZDataSet::StoredTimeShift(const ZDataSegment& segment) const
{
    const IDataStorage* times = segment.GetIndependentStorage();
    return mTimeOffset
        - (times && times->GetStorageType() == IDataStorage::NumberCache ? times->GetOffset() : 0.0);
}
