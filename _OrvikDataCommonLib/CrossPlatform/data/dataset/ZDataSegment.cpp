/*
 * Holds a stretch of rows as two parallel storages, dependent and independent values, and changes
 * them together so that they stay in step. Callers name rows by index; PositionOf and
 * InsertPositionOf turn an index into a storage position by taking off mStartIndex. While mShared
 * is set one storage serves both sides and mIndependent is null, so a change that would make the
 * sides differ first parts them with SeparateSides. Paired changes write one side first and undo
 * it when the other refuses. A storage may also be borrowed from another segment, until OwnStorage
 * clones it.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSegment.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZPackedTexts.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZBaseReferenceCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZEvaluationCache.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetElementNames.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSegmentOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIndexCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIntervalCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZModelRangeCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStringCache.h"

#include <QDebug>
#include <QDomElement>

#include <algorithm>
#include <atomic>
#include <cstring>

using namespace ZData;

namespace {
// Equal as stored: the same state word and the same bits of the number (NaNs alike, -0 apart from 0).
bool SameValues(const QVector<ZDataValue>& independent, const QVector<ZDataValue>& dependent)
{
    if (independent.size() != dependent.size())
        return false;
    // Copies of a QVector share one buffer until one of them is written, so a caller that passes
    // the same vector for both sides is spared the scan.
    if (independent.constData() == dependent.constData())
        return true;
    for (int i = 0; i < independent.size(); ++i) {
        const ZDataValue& a = independent.at(i);
        const ZDataValue& b = dependent.at(i);
        const double x = a.GetValue();
        const double y = b.GetValue();
        if (a.GetAttribute() != b.GetAttribute() || std::memcmp(&x, &y, sizeof x) != 0)
            return false;
    }
    return true;
}

// Texts never equal numbers here, so a text write parts shared sides. The overload lets
// ReplaceBlock make the same call for either kind of value.
bool SameValues(const QVector<ZDataValue>&, const QVector<ZTextValue>&)
{
    return false;
}

bool SameValue(const ZDataValue& independent, const ZDataValue& dependent)
{
    return SameValues(QVector<ZDataValue> { independent }, QVector<ZDataValue> { dependent });
}
} // namespace

// Takes ownership of both pointers. The same pointer given twice goes into mDependent alone: two
// shared_ptr made from one raw pointer would each delete it. Two null pointers do not count as
// shared.
ZDataSegment::ZDataSegment(IDataStorage* dependent, IDataStorage* independent, ZDataSegmentOwner* owner)
    : mDependent(dependent)
    , mIndependent(dependent && dependent == independent ? nullptr : independent)
    , mShared(dependent && dependent == independent)
    , mOwner(owner)
{
}

// The new storage is for the dependent side alone. If the sides were shared, the old storage moves
// over to the independent side, which so keeps its values without a copy.
void ZDataSegment::ReplaceDependentStorage(IDataStorage* storage)
{
    if (mShared) {
        mIndependent = std::move(mDependent);
        mShared = false;
    }
    mDependent.reset(storage);
}

// Shared sides need no copy here either: the old storage stays as the dependent side, and only the
// independent pointer, null until now, is filled.
void ZDataSegment::ReplaceIndependentStorage(IDataStorage* storage)
{
    mShared = false;
    mIndependent.reset(storage);
}

// Gives the independent side a clone and leaves the dependent storage object in place. When the
// clone fails nothing has changed and the sides are still shared, so callers must return the error
// before they write. Callers may use mIndependent only after this has succeeded.
uint32_t ZDataSegment::SeparateSides()
{
    if (!mShared)
        return NoError;
    std::unique_ptr<IDataStorage> copy = mDependent->Clone();
    if (!copy) {
        qWarning()
            << "ZDataSegment::SeparateSides : the shared storage could not be copied; the change is refused";
        return StorageBufferError;
    }
    mIndependent = std::move(copy);
    mShared = false;
    return NoError;
}

bool ZDataSegment::BorrowsStorage() const
{
    // Only a holder under its own lock lends a storage, so a count of one read here stays one.
    if (mDependent.use_count() > 1 || mIndependent.use_count() > 1)
        return true;
    // use_count() by itself orders nothing between threads. The fence makes what another holder
    // did before it let go of the storage come before the writes that follow here.
    std::atomic_thread_fence(std::memory_order_acquire);
    return false;
}

// Copies no values: both segments now point to the same storage object, which serves as both sides
// here. The append, insert, replace and delete methods do not call OwnStorage themselves, so it
// has to be called before them, or the lender's rows change too. mStartIndex is not taken over.
void ZDataSegment::BorrowStorageOf(const ZDataSegment& other)
{
    mDependent = other.mDependent;
    mIndependent.reset();
    mShared = true;
}

// Clones each storage that has another holder and leaves the others alone. If the second clone
// fails, the first side may already have its own copy; that copy holds the same values, so the
// segment reads as before and the call can be repeated.
uint32_t ZDataSegment::OwnStorage()
{
    if (!BorrowsStorage())
        return NoError;
    const auto own = [](std::shared_ptr<IDataStorage>& storage) {
        // A null pointer has a use count of 0 and passes as owned; that is the independent side
        // while the sides are shared.
        if (storage.use_count() <= 1)
            return true;
        std::unique_ptr<IDataStorage> copy = storage->Clone();
        if (!copy)
            return false;
        // The assignment drops only this segment's hold on the old storage; the other holders keep
        // it.
        storage = std::move(copy);
        return true;
    };
    if (!own(mDependent) || !own(mIndependent)) {
        qWarning()
            << "ZDataSegment::OwnStorage : the borrowed storage could not be copied; the change is refused";
        return StorageBufferError;
    }
    return NoError;
}

// Ends the borrowing without the cost of a clone, for when the rows are not needed any more: the
// given storage takes the place of the borrowed one and serves as both sides.
void ZDataSegment::LetGoOfBorrowedStorage(std::unique_ptr<IDataStorage> empty)
{
    mDependent = std::move(empty);
    mIndependent.reset();
    mShared = true;
}

// Equal values can go once into the one storage, so shared sides stay shared for them. For other
// values the result is that of SeparateSides.
uint32_t ZDataSegment::SeparateUnless(bool same)
{
    return same ? uint32_t(NoError) : SeparateSides();
}

ZDataSegment::~ZDataSegment()
{
    // Raised before the storages and the owner pointer go, so that handlers can still read the
    // segment's rows.
    if (Destroyed.HandlerCount() > 0)
        Destroyed.Raise(*this);
    mDependent.reset();
    mIndependent.reset();
    mStartIndex = NoIndex;
    mOwner = nullptr;
}

uint32_t ZDataSegment::GetCount() const
{
    return mDependent ? mDependent->GetCount() : 0;
}

// The index of the last row, not one past it: a start of 100 with 5 rows gives 104. NoIndex stands
// for no storage, no start index or no rows, so callers test for it before they calculate with the
// result.
uint32_t ZDataSegment::GetEndIndex() const
{
    if (!mDependent) {
        qDebug() << "ZDataSegment::GetEndIndex: No Dependent Cache Found";
        return NoIndex;
    }
    const uint32_t count = mDependent->GetCount();
    if (mStartIndex == NoIndex || count == 0)
        return NoIndex;
    return mStartIndex + count - 1;
}

bool ZDataSegment::Holds(uint32_t index) const
{
    uint32_t position = 0;
    return PositionOf(index, position);
}

// Accepts only rows that exist, counted on the dependent side. With a start of 100 and 5 rows,
// index 104 gives position 4 and 105 is refused. position is left as it was on a refusal.
bool ZDataSegment::PositionOf(uint32_t index, uint32_t& position) const
{
    if (!mDependent || mStartIndex == NoIndex || index == NoIndex || index < mStartIndex)
        return false;
    // Compares the difference rather than mStartIndex plus the count, a sum that could wrap around
    // in 32 bits. The test above has made sure that the subtraction does not.
    if (index - mStartIndex >= mDependent->GetCount())
        return false;
    position = index - mStartIndex;
    return true;
}

// Unlike PositionOf it sets no upper bound, since an insert may go behind the last row: with a
// start of 100 and 5 rows, 105 gives position 5. A position further out is passed on as well and
// is left to the storage to accept or refuse.
bool ZDataSegment::InsertPositionOf(uint32_t index, uint32_t& position) const
{
    if (!HasBothSides() || mStartIndex == NoIndex || index == NoIndex || index < mStartIndex)
        return false;
    position = index - mStartIndex;
    return true;
}

// Undoes a growth at the end. DeleteRange takes both ends inclusive: a count of 8 that was 5
// before deletes positions 5 to 7. Nothing happens when the failed write added no rows.
void ZDataSegment::CutDependentTo(uint32_t count)
{
    const uint32_t now = mDependent->GetCount();
    if (now > count)
        mDependent->DeleteRange(count, now - 1);
}

// Shared sides have one count anyway, and mIndependent is null for them.
void ZDataSegment::FollowDependentCount()
{
    if (!mShared)
        mIndependent->SetCount(mDependent->GetCount());
}

// Reads

uint32_t ZDataSegment::GetValue(uint32_t index, ZDataValue& out)
{
    uint32_t position = 0;
    if (!PositionOf(index, position))
        return InvalidIndex;
    return mDependent->GetValueAt(position, out);
}

uint32_t ZDataSegment::GetTextValue(uint32_t index, ZTextValue& out)
{
    uint32_t position = 0;
    if (!PositionOf(index, position))
        return InvalidIndex;
    return mDependent->GetTextAt(position, out);
}

uint32_t ZDataSegment::GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    uint32_t position = 0;
    if (!PositionOf(first, position))
        return InvalidIndex;
    return mDependent->GetValues(position, count, out);
}

uint32_t ZDataSegment::GetSteppedValues(
    uint32_t first, uint32_t& count, QVector<ZDataValue>& out, const ZValueSteps& steps)
{
    uint32_t position = 0;
    if (!PositionOf(first, position))
        return InvalidIndex;
    return mDependent->GetSteppedValues(position, count, out, steps);
}

uint32_t ZDataSegment::GetTextValues(uint32_t first, uint32_t& count, QVector<ZTextValue>& out)
{
    uint32_t position = 0;
    if (!PositionOf(first, position))
        return InvalidIndex;
    return mDependent->GetTexts(position, count, out);
}

// The row is looked up by the dependent side's count, so an independent value past that count
// cannot be read.
uint32_t ZDataSegment::GetIndependentValue(uint32_t index, ZDataValue& out)
{
    uint32_t position = 0;
    if (!PositionOf(index, position) || !HasBothSides())
        return InvalidIndex;
    return GetIndependentStorage()->GetValueAt(position, out);
}

uint32_t ZDataSegment::GetIndependentValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    uint32_t position = 0;
    if (!PositionOf(first, position) || !HasBothSides())
        return InvalidIndex;
    return GetIndependentStorage()->GetValues(position, count, out);
}

// allUnset is also true when the read failed or gave no values, so the returned code and count
// have to be looked at before it is relied on.
uint32_t ZDataSegment::AreValuesUnset(uint32_t first, uint32_t& count, bool& allUnset)
{
    QVector<ZDataValue> values;
    const uint32_t result = GetValues(first, count, values);
    allUnset = true;
    for (const ZDataValue& value : values)
        if (!value.IsUnset()) {
            allUnset = false;
            break;
        }
    return result;
}

// Appends

// Appends the dependent side first, then the independent one; a failure on either side leaves the
// dependent storage as it was. Shared sides take equal values once.
template <typename AppendDependent, typename AppendIndependent>
uint32_t ZDataSegment::AppendPair(
    AppendDependent appendDependent, AppendIndependent appendIndependent, bool same)
{
    if (!HasBothSides())
        return UninitializedStorage;
    // Must come before the appends: the callers' lambdas go through mIndependent, which is null
    // until the sides have parted. Parting clears mShared, so the test further down then appends
    // to both sides.
    if (mShared) {
        const uint32_t parted = SeparateUnless(same);
        if (parted != NoError)
            return parted;
    }
    const uint32_t before = mDependent->GetCount();
    uint32_t result = appendDependent();
    if (result == NoError && !mShared)
        result = appendIndependent();
    // Covers a dependent append that stopped halfway as well as a refusal by the independent side.
    // The independent storage is not cut back here.
    if (result != NoError)
        CutDependentTo(before);
    return result;
}

uint32_t ZDataSegment::AppendValue(const ZDataValue& independent, const ZDataValue& dependent)
{
    return AppendPair([&] { return mDependent->AppendValue(dependent); },
        [&] { return mIndependent->AppendValue(independent); }, SameValue(independent, dependent));
}

uint32_t ZDataSegment::AppendTextValue(const ZDataValue& independent, const ZTextValue& dependent)
{
    // The false says that texts and numbers are not equal, so shared sides part before the text
    // goes in.
    return AppendPair([&] { return mDependent->AppendText(dependent); },
        [&] { return mIndependent->AppendValue(independent); }, false);
}

uint32_t ZDataSegment::AppendValues(
    const QVector<ZDataValue>& independent, const QVector<ZDataValue>& dependent)
{
    return AppendPair([&] { return mDependent->AppendValues(dependent); },
        [&] { return mIndependent->AppendValues(independent); }, SameValues(independent, dependent));
}

uint32_t ZDataSegment::AppendTextValues(const QVector<ZTextValue>& dependent)
{
    // Rows of the text import: the independent side takes the row indices.
    return AppendPair([&] { return mDependent->AppendTexts(dependent); },
        [&] { return AppendRowIndices(dependent.size()); }, false);
}

uint32_t ZDataSegment::AppendPackedTexts(const ZPackedTexts& dependent)
{
    return AppendPair([&] { return mDependent->AppendPackedTexts(dependent); },
        [&] { return AppendRowIndices(dependent.Count()); }, false);
}

// Continues the numbering from the independent side's own count: 3 rows after 10 existing ones get
// 10, 11 and 12.
uint32_t ZDataSegment::AppendRowIndices(int count)
{
    const uint32_t before = mIndependent->GetCount();
    if (mIndependent->IsComputed()) {
        // A computed storage takes no values, only a new length. SetCount gives no result that
        // could be checked, so the count is read back, and one that did not arrive is reported as
        // an overflow.
        mIndependent->SetCount(before + uint32_t(count));
        return mIndependent->GetCount() == before + uint32_t(count) ? uint32_t(NoError)
                                                                    : uint32_t(StorageBufferOverflow);
    }
    QVector<ZDataValue> rows(count);
    for (int i = 0; i < rows.size(); ++i)
        rows[i] = ZDataValue::MakeSet(double(before) + i);
    return mIndependent->AppendValues(rows);
}

// Serves InsertValues for independent storages that compute their values. Apart from the first
// rows, the values given are not stored; the storage only grows by count. The caller has already
// returned for an empty block, so first() has an element whenever the sizes agree.
uint32_t ZDataSegment::InsertComputedIndependent(
    uint32_t position, const QVector<ZDataValue>& independent, int count)
{
    const uint32_t before = mIndependent->GetCount();
    // The first rows give an interval storage its start.
    if (before == 0 && position == 0 && independent.size() == count && independent.first().IsSet())
        return mIndependent->SetValues(position, independent);
    // Added in 64 bits so that the sum cannot wrap. A sum above NoIndex is capped for SetCount but
    // compared uncapped, so rows that do not fit come out as StorageBufferOverflow.
    const uint64_t after = uint64_t(before) + uint64_t(count);
    mIndependent->SetCount(uint32_t(std::min<uint64_t>(after, NoIndex)));
    return mIndependent->GetCount() == after ? uint32_t(NoError) : uint32_t(StorageBufferOverflow);
}

uint32_t ZDataSegment::AppendSamples(
    const double* first, const double* end, uint32_t count, uint32_t stride, uint32_t flags)
{
    if (!HasBothSides())
        return UninitializedStorage;
    // Tested before the sides part, so that an empty call does not cost shared sides a clone.
    if (count == 0 || first == end)
        return NoError;
    // Times and values differ.
    const uint32_t parted = SeparateSides();
    if (parted != NoError)
        return parted;
    const uint32_t before = mDependent->GetCount();
    // Times and values lie interleaved, each value one double behind its time. Both sides
    // therefore read the same buffer with the same count and stride, the dependent one shifted by
    // one double at either end.
    uint32_t result = mDependent->AppendDoubles(first + 1, end + 1, count, int(stride), flags);
    if (result == NoError)
        result = mIndependent->AppendDoubles(first, end, count, int(stride), flags);
    if (result != NoError)
        CutDependentTo(before);
    return result;
}

// Both sides are extended with the same value, so shared sides need not part and one call serves
// both.
uint32_t ZDataSegment::ExtendToValue(const ZDataValue& value, bool markAdded)
{
    if (!HasBothSides())
        return UninitializedStorage;
    const uint32_t before = mDependent->GetCount();
    uint32_t result = mDependent->ExtendToValue(value, markAdded);
    if (result == NoError && !mShared)
        result = mIndependent->ExtendToValue(value, markAdded);
    if (result != NoError)
        CutDependentTo(before);
    return result;
}

// Inserts

// Inserts the dependent side first, then the independent one; a failure on either side leaves
// the two storages as they were.
template <typename InsertDependent>
uint32_t ZDataSegment::InsertPair(
    uint32_t position, InsertDependent insertDependent, const ZDataValue& independent, bool same)
{
    // As in AppendPair, this has to run before insertDependent, so that the insert does not reach
    // the storage that still holds the independent values.
    if (mShared) {
        const uint32_t parted = SeparateUnless(same);
        if (parted != NoError)
            return parted;
    }
    const uint32_t before = mDependent->GetCount();
    uint32_t result = insertDependent();
    if (result != NoError) {
        // A cut at the end can only take back rows added behind the old end. For a position inside
        // the rows, the code relies on a refused insert having left the storage unchanged.
        if (position >= before)
            CutDependentTo(before);
        return result;
    }
    if (mShared)
        return NoError;
    result = mIndependent->InsertValue(position, independent);
    if (result != NoError) {
        // With 5 rows before, an insert at position 2 is undone by deleting position 2. An insert
        // at 7 is undone by cutting back to 5 rows, which also removes whatever the storage put at
        // 5 and 6 to reach it.
        if (position < before)
            mDependent->DeleteAt(position);
        else
            CutDependentTo(before);
    }
    return result;
}

uint32_t ZDataSegment::InsertValue(uint32_t index, const ZDataValue& independent, const ZDataValue& dependent)
{
    uint32_t position = 0;
    if (!InsertPositionOf(index, position))
        return InvalidIndex;
    return InsertPair(
        position, [&] { return mDependent->InsertValue(position, dependent); }, independent,
        SameValue(independent, dependent));
}

uint32_t ZDataSegment::InsertTextValue(
    uint32_t index, const ZDataValue& independent, const ZTextValue& dependent)
{
    uint32_t position = 0;
    if (!InsertPositionOf(index, position))
        return InvalidIndex;
    return InsertPair(
        position, [&] { return mDependent->InsertText(position, dependent); }, independent, false);
}

uint32_t ZDataSegment::InsertValues(
    uint32_t index, const QVector<ZDataValue>& independent, const QVector<ZDataValue>& dependent)
{
    uint32_t position = 0;
    if (!InsertPositionOf(index, position))
        return InvalidIndex;
    // An empty block returns before shared sides are parted, and it keeps the end position in the
    // undo below, size minus one, from going under zero.
    if (dependent.isEmpty())
        return NoError;
    if (mShared) {
        const uint32_t parted = SeparateUnless(SameValues(independent, dependent));
        if (parted != NoError)
            return parted;
    }
    const uint32_t before = mDependent->GetCount();
    uint32_t result = mDependent->InsertValues(position, dependent);
    // One insert has served both sides when they are still shared.
    if (result != NoError || mShared)
        return result;
    // A computed side is lengthened instead of written, as it derives its values itself.
    result = mIndependent->IsComputed() ? InsertComputedIndependent(position, independent, dependent.size())
                                        : mIndependent->InsertValues(position, independent);
    // Both ends of the range are inclusive: 3 values inserted at position 2 are taken out again as
    // 2 to 4.
    if (result != NoError) {
        if (position >= before)
            CutDependentTo(before);
        else
            mDependent->DeleteRange(position, position + uint32_t(dependent.size()) - 1);
    }
    return result;
}

// Replaces

// Replaces the dependent side first, then the independent one; when the second fails the first
// gets its old value back.
template <typename SetDependent>
uint32_t ZDataSegment::ReplacePair(
    uint32_t position, SetDependent setDependent, const ZDataValue& independent, bool same)
{
    // Equal values are written once and nothing needs to be kept, as there is no second side that
    // could refuse. From here on mIndependent is set.
    if (mShared) {
        if (same)
            return setDependent();
        const uint32_t parted = SeparateSides();
        if (parted != NoError)
            return parted;
    }
    // The old value is kept in the form the storage holds, not in that of the new value, so that
    // it can go back unaltered. If it cannot be read nothing is written, because the write could
    // not be undone.
    const bool text = mDependent->IsText();
    ZDataValue oldValue;
    ZTextValue oldText;
    uint32_t result
        = text ? mDependent->GetTextAt(position, oldText) : mDependent->GetValueAt(position, oldValue);
    if (result != NoError)
        return result;
    result = setDependent();
    if (result != NoError)
        return result;
    result = mIndependent->SetValueAt(position, independent);
    if (result != NoError) {
        if (text)
            mDependent->SetTextAt(position, oldText);
        else
            mDependent->SetValueAt(position, oldValue);
    }
    // Done after success and after an undo alike, so both sides end with the same number of rows.
    FollowDependentCount();
    return result;
}

uint32_t ZDataSegment::ReplaceValue(
    uint32_t index, const ZDataValue& independent, const ZDataValue& dependent)
{
    uint32_t position = 0;
    if (!PositionOf(index, position) || !HasBothSides())
        return InvalidIndex;
    return ReplacePair(
        position, [&] { return mDependent->SetValueAt(position, dependent); }, independent,
        SameValue(independent, dependent));
}

uint32_t ZDataSegment::ReplaceTextValue(
    uint32_t index, const ZDataValue& independent, const ZTextValue& dependent)
{
    uint32_t position = 0;
    if (!PositionOf(index, position) || !HasBothSides())
        return InvalidIndex;
    return ReplacePair(
        position, [&] { return mDependent->SetTextAt(position, dependent); }, independent, false);
}

namespace {

// This pair and the write pair below choose number or text access by the vector's element type, so
// that the block templates need only one body.
uint32_t ReadSegmentBlock(IDataStorage& side, uint32_t position, uint32_t& count, QVector<ZDataValue>& out)
{
    return side.GetValues(position, count, out);
}

uint32_t ReadSegmentBlock(IDataStorage& side, uint32_t position, uint32_t& count, QVector<ZTextValue>& out)
{
    return side.GetTexts(position, count, out);
}

uint32_t WriteSegmentBlock(IDataStorage& side, uint32_t position, const QVector<ZDataValue>& block)
{
    return side.SetValues(position, block);
}

uint32_t WriteSegmentBlock(IDataStorage& side, uint32_t position, const QVector<ZTextValue>& block)
{
    return side.SetTexts(position, block);
}

// One side back to what it held: what the write added past its old end goes, the old block returns.
template <typename Value>
void RestoreSegmentSide(IDataStorage& side, uint32_t position, uint32_t oldCount, const QVector<Value>& old)
{
    // Cut first, then write: 4 values written at position 8 of 10 rows leave 12. Positions 10 and
    // 11 go, then the old values of 8 and 9 are written back.
    if (side.GetCount() > oldCount)
        side.DeleteRange(oldCount, side.GetCount() - 1);
    if (!old.isEmpty())
        WriteSegmentBlock(side, position, old);
}

} // namespace

// The one storage of shared sides: its old block is read first, so that a refusal puts it back.
template <typename Value>
uint32_t ZDataSegment::ReplaceSharedBlock(uint32_t position, const QVector<Value>& values)
{
    const uint32_t before = mDependent->GetCount();
    QVector<Value> old;
    // Passed by reference to the read, which may lower it when the block reaches past the last
    // row; the write goes by the size of values instead.
    uint32_t count = uint32_t(values.size());
    uint32_t result = ReadSegmentBlock(*mDependent, position, count, old);
    if (result != NoError) {
        qDebug() << "ZDataSegment::ReplaceBlock : the old values cannot be kept; nothing replaced";
        return result;
    }
    result = WriteSegmentBlock(*mDependent, position, values);
    if (result != NoError)
        RestoreSegmentSide(*mDependent, position, before, old);
    return result;
}

// Both sides are read before anything is written, so that a refusal on either side puts both back:
// a block whose old values cannot be read is not written at all.
template <typename Value>
uint32_t ZDataSegment::ReplaceBlock(
    uint32_t index, const QVector<ZDataValue>& independent, const QVector<Value>& dependent)
{
    uint32_t position = 0;
    // Only the first row has to exist. The block may run past the end and lengthen the storage,
    // which is why the counts before the write are kept for the undo.
    if (!PositionOf(index, position) || !HasBothSides())
        return InvalidIndex;
    if (dependent.isEmpty())
        return NoError;
    if (mShared) {
        // Equal blocks keep the sides shared and go through the one storage. Texts always take the
        // way below, since their SameValues is false.
        if (SameValues(independent, dependent))
            return ReplaceSharedBlock(position, dependent);
        const uint32_t parted = SeparateSides();
        if (parted != NoError)
            return parted;
    }
    const uint32_t dependentBefore = mDependent->GetCount();
    const uint32_t independentBefore = mIndependent->GetCount();
    QVector<Value> oldDependent;
    uint32_t count = uint32_t(dependent.size());
    uint32_t result = ReadSegmentBlock(*mDependent, position, count, oldDependent);
    QVector<ZDataValue> oldIndependent;
    count = uint32_t(independent.size());
    // An independent side too short to reach the position, or an empty independent block, has no
    // old values to keep; asking for them would make the read fail and block the write.
    if (result == NoError && count > 0 && position < independentBefore)
        result = ReadSegmentBlock(*mIndependent, position, count, oldIndependent);
    if (result != NoError) {
        qDebug() << "ZDataSegment::ReplaceBlock : the old values cannot be kept; nothing replaced";
        return result;
    }
    result = WriteSegmentBlock(*mDependent, position, dependent);
    if (result == NoError)
        result = WriteSegmentBlock(*mIndependent, position, independent);
    // Both sides are put back whichever of them refused, since the refused write may have got
    // partway. A side with no kept values is only cut to its old length.
    if (result != NoError) {
        RestoreSegmentSide(*mIndependent, position, independentBefore, oldIndependent);
        RestoreSegmentSide(*mDependent, position, dependentBefore, oldDependent);
    }
    FollowDependentCount();
    return result;
}

uint32_t ZDataSegment::ReplaceValues(
    uint32_t index, const QVector<ZDataValue>& independent, const QVector<ZDataValue>& dependent)
{
    return ReplaceBlock(index, independent, dependent);
}

uint32_t ZDataSegment::ReplaceTextValues(
    uint32_t index, const QVector<ZDataValue>& independent, const QVector<ZTextValue>& dependent)
{
    return ReplaceBlock(index, independent, dependent);
}

// Deletes

// Deletes on the side whose old values were kept, then on the other side; when the other side refuses,
// the kept values go back, so the two storages stay in step. erasedAny tells whether anything went.
template <typename Kept, typename Erase, typename Restore>
uint32_t ZDataSegment::DeletePair(IDataStorage& keptSide, const Kept& kept, IDataStorage& otherSide,
    Erase erase, Restore restore, bool& erasedAny)
{
    // The side with kept values goes first because it is the only one that can be refilled.
    // erasedAny stays true after a restore: it tells that a storage was touched, not that the row
    // is gone.
    erasedAny = false;
    uint32_t result = erase(keptSide);
    if (result != NoError)
        return result;
    erasedAny = true;
    result = erase(otherSide);
    if (result != NoError)
        restore(keptSide, kept);
    return result;
}

uint32_t ZDataSegment::DeleteValue(uint32_t index)
{
    uint32_t position = 0;
    if (!PositionOf(index, position) || !HasBothSides())
        return InvalidIndex;
    // One storage must lose the row once; a second delete would take the following row as well.
    if (mShared)
        return mDependent->DeleteAt(position);
    const auto erase = [position](IDataStorage& side) { return side.DeleteAt(position); };
    uint32_t result = NoError;
    bool erased = false;
    if (mDependent->IsText()) {
        const auto restore
            = [position](IDataStorage& side, const ZTextValue& text) { side.InsertText(position, text); };
        // A dependent side without texts of its own keeps nothing: the independent side's text is kept
        // instead.
        ZTextValue old;
        if (mDependent->GetTextAt(position, old) == NoError)
            result = DeletePair(*mDependent, old, *mIndependent, erase, restore, erased);
        else if ((result = mIndependent->GetTextAt(position, old)) == NoError)
            result = DeletePair(*mIndependent, old, *mDependent, erase, restore, erased);
    } else {
        // The number is read before anything is deleted. A value that cannot be read stops the
        // delete with both sides untouched.
        ZDataValue old;
        result = mDependent->GetValueAt(position, old);
        if (result == NoError) {
            const auto restore = [position](IDataStorage& side, const ZDataValue& value) {
                side.InsertValue(position, value);
            };
            result = DeletePair(*mDependent, old, *mIndependent, erase, restore, erased);
        }
    }
    // Skipped when the first side refused, as neither storage has then changed.
    if (erased)
        FollowDependentCount();
    return result;
}

// Both ends are inclusive and both must be existing rows; a range that reaches past the segment is
// refused, not clipped. With a start of 100, rows 102 to 104 become positions 2 to 4, a count of
// 3.
uint32_t ZDataSegment::DeleteRange(uint32_t first, uint32_t last)
{
    uint32_t from = 0;
    uint32_t to = 0;
    if (last < first || !PositionOf(first, from) || !PositionOf(last, to) || !HasBothSides())
        return InvalidIndex;
    if (mShared)
        return mDependent->DeleteRange(from, to);
    const auto erase = [from, to](IDataStorage& side) { return side.DeleteRange(from, to); };
    bool erased = false;
    uint32_t count = to - from + 1;
    if (mDependent->IsText()) {
        const auto restore
            = [from](IDataStorage& side, const QVector<ZTextValue>& texts) { side.InsertTexts(from, texts); };
        QVector<ZTextValue> old;
        if (mDependent->GetTexts(from, count, old) == NoError)
            return DeletePair(*mDependent, old, *mIndependent, erase, restore, erased);
        // Set again because the failed read before had count by reference and may have changed it.
        count = to - from + 1;
        const uint32_t result = mIndependent->GetTexts(from, count, old);
        return result != NoError ? result
                                 : DeletePair(*mIndependent, old, *mDependent, erase, restore, erased);
    }
    QVector<ZDataValue> old;
    const uint32_t result = mDependent->GetValues(from, count, old);
    if (result != NoError)
        return result;
    const auto restore
        = [from](IDataStorage& side, const QVector<ZDataValue>& values) { side.InsertValues(from, values); };
    return DeletePair(*mDependent, old, *mIndependent, erase, restore, erased);
}

// Empties the storages but keeps the objects, the start index and the sharing. With shared sides
// mIndependent is null, so the one storage is cleared once.
uint32_t ZDataSegment::Clear()
{
    if (mDependent)
        mDependent->Clear();
    if (mIndependent)
        mIndependent->Clear();
    return NoError;
}

void ZDataSegment::CommitPreview(uint32_t& first, uint32_t& last)
{
    if (!HasBothSides())
        return;
    if (!mShared)
        mIndependent->CommitPreview(first, last);
    // Called last, so that where both sides set first and last, the caller gets the dependent
    // side's range. DropPreview keeps the same order.
    mDependent->CommitPreview(first, last);
}

void ZDataSegment::DropPreview(uint32_t& first, uint32_t& last)
{
    if (!HasBothSides())
        return;
    if (!mShared)
        mIndependent->DropPreview(first, last);
    mDependent->DropPreview(first, last);
}

// One storage

uint32_t ZDataSegment::SetDependentValues(uint32_t index, const QVector<ZDataValue>& values)
{
    if (values.isEmpty())
        return NoError;
    uint32_t position = 0;
    if (!InsertPositionOf(index, position))
        return InvalidIndex;
    // The independent side keeps its values.
    const uint32_t parted = SeparateSides();
    if (parted != NoError)
        return parted;
    // The write must leave as many dependent values as there are independent ones. With 10
    // independent and 6 dependent values, 4 values at position 6 give 10 and are accepted, while 3
    // give 9 and are refused. The sum is made in 64 bits so that it cannot wrap and pass by
    // chance.
    const uint64_t after
        = std::max<uint64_t>(mDependent->GetCount(), uint64_t(position) + uint64_t(values.size()));
    if (after != mIndependent->GetCount()) {
        qDebug() << "ZDataSegment::SetDependentValues: the write would leave" << after << "values against"
                 << mIndependent->GetCount() << "independent values; refused";
        return InvalidOperation;
    }
    return mDependent->SetValues(position, values);
}

// Exclusions mark the dependent side alone: shared sides part before a mark changes (including all rows
// of a time column that has none excluded keeps them shared).
uint32_t ZDataSegment::SeparateForMarks(uint32_t first, uint32_t count, bool exclude)
{
    if (!mShared || count == 0)
        return NoError;
    // The number cache's tests read the very marks its changes flip; other storages part at once.
    if (!dynamic_cast<const ZDataCache*>(mDependent.get()))
        return SeparateSides();
    // The last position is inclusive: 5 rows from 10 end at 14. The sum is made in 64 bits and
    // capped below NoIndex; the count of 0 that would take it under first has returned above.
    const uint32_t last = uint32_t(std::min<uint64_t>(uint64_t(first) + count - 1, NoIndex - 1));
    // Excluding changes something only where a row is still included, and including only where one
    // is excluded. Otherwise the costly clone is spared.
    const bool changes
        = exclude ? mDependent->HasInclusionsIn(first, last) : mDependent->HasExclusionsIn(first, last);
    return changes ? SeparateSides() : uint32_t(NoError);
}

// first goes to the storage as a position; mStartIndex is not taken off, unlike in
// HasExclusionsIn, which takes row indices. If the sides cannot be parted no mark is changed.
uint32_t ZDataSegment::ExcludeRange(uint32_t first, uint32_t count, QVector<ZSelectionChangeRecord>& changes)
{
    if (!mDependent)
        return UninitializedStorage;
    const uint32_t parted = SeparateForMarks(first, count, true);
    return parted != NoError ? parted : mDependent->ExcludeRange(first, count, changes);
}

uint32_t ZDataSegment::IncludeRange(uint32_t first, uint32_t count, QVector<ZSelectionChangeRecord>& changes)
{
    if (!mDependent)
        return UninitializedStorage;
    const uint32_t parted = SeparateForMarks(first, count, false);
    return parted != NoError ? parted : mDependent->IncludeRange(first, count, changes);
}

bool ZDataSegment::HasExclusions()
{
    return mDependent && mDependent->HasExclusions();
}

// Clips a range of row indices to the segment and gives positions. With a start of 100 and 10
// rows, 95 to 103 becomes 0 to 3; a range wholly outside gives false.
bool ZDataSegment::PositionsWithin(uint32_t first, uint32_t last, uint32_t& from, uint32_t& to) const
{
    const uint32_t end = GetEndIndex();
    // NoIndex also covers a missing storage, so callers may use mDependent once this method has
    // returned true.
    if (end == NoIndex || last < first || last < mStartIndex || first > end)
        return false;
    from = std::max(first, mStartIndex) - mStartIndex;
    to = std::min(last, end) - mStartIndex;
    return true;
}

bool ZDataSegment::HasExclusionsIn(uint32_t first, uint32_t last)
{
    uint32_t from = 0;
    uint32_t to = 0;
    return PositionsWithin(first, last, from, to) && mDependent->HasExclusionsIn(from, to);
}

bool ZDataSegment::HasInclusionsIn(uint32_t first, uint32_t last)
{
    uint32_t from = 0;
    uint32_t to = 0;
    return PositionsWithin(first, last, from, to) && mDependent->HasInclusionsIn(from, to);
}

// An offset other than the one both sides have moves one side alone.
void ZDataSegment::SetDependentOffset(double offset)
{
    // The offset shared sides already have goes to the one storage without a clone. When the clone
    // fails the offset stays as it was, and since nothing is returned only the warning of
    // SeparateSides tells of it.
    if (mShared && mDependent->GetOffset() != offset && SeparateSides() != NoError)
        return;
    if (mDependent)
        mDependent->SetOffset(offset);
}

void ZDataSegment::SetIndependentOffset(double offset)
{
    if (mShared && mDependent->GetOffset() != offset && SeparateSides() != NoError)
        return;
    if (IDataStorage* independent = GetIndependentStorage())
        independent->SetOffset(offset);
}

// Persistence

void ZDataSegment::Save(QDomElement& element)
{
    // The owner parts shared sides before saving (each side loads from a value file of its own).
    if (mShared)
        qWarning() << "ZDataSegment::Save : the sides share one storage; its value file is named for both";
    QDomDocument document = element.ownerDocument();
    const auto saveOne = [&](IDataStorage* storage, const QString& name) {
        if (!storage)
            return;
        QDomElement child = document.createElement(name);
        // LoadStorage reads this attribute to choose the class it creates, so it has to be written
        // for each side.
        child.setAttribute(DataSetElementNames::StorageType, storage->GetStorageType());
        storage->Save(child);
        element.appendChild(child);
    };
    saveOne(mDependent.get(), DataSetElementNames::DependentStorageElement);
    saveOne(GetIndependentStorage(), DataSetElementNames::IndependentStorageElement);
}

// Stands in for a side that cannot be loaded. The dependent side becomes a text storage when the
// owner's cache kind is -1, so that it still takes texts; the independent side is always numeric.
std::unique_ptr<IDataStorage> ZDataSegment::FallbackStorage(bool dependent) const
{
    std::unique_ptr<ZStorageCacheBase> storage;
    if (dependent && mOwner && mOwner->GetCacheKind() == -1)
        storage = std::make_unique<ZStringCache>(false);
    else
        storage = std::make_unique<ZDataCache>(false);
    if (!storage->Reserve(0))
        qWarning() << "ZDataSegment::Load : the replacement storage has no value file";
    return storage;
}

std::unique_ptr<IDataStorage> ZDataSegment::LoadStorage(const QDomElement& element, bool dependent) const
{
    bool known = false;
    // known stays false for a missing attribute or one that is not a number. The switch is then
    // skipped and the fallback below is used, just as for an unlisted type.
    const int type = element.attribute(DataSetElementNames::StorageType).toInt(&known);
    std::unique_ptr<IDataStorage> storage;
    if (known)
        switch (type) {
        case IDataStorage::NumberCache:
            // This storage type covers texts too: a second attribute of -1 selects the text
            // storage.
            if (element.attribute(DataSetElementNames::DataCacheStorageType) == QLatin1String("-1"))
                storage = std::make_unique<ZStringCache>(false);
            else
                storage = std::make_unique<ZDataCache>(false);
            break;
        case IDataStorage::IntervalCache:
            storage = std::make_unique<ZIntervalCache>();
            break;
        case IDataStorage::ModelRangeCache:
            storage = std::make_unique<ZModelRangeCache>();
            break;
        case IDataStorage::IndexCache:
            storage = std::make_unique<ZIndexCache>();
            break;
        case IDataStorage::TextCache:
            storage = std::make_unique<ZStringCache>(false);
            break;
        case IDataStorage::EvaluationCache:
            // The owning calculation hands the cache its expression once it is loaded.
            storage = std::make_unique<ZEvaluationCache>(nullptr);
            break;
        case IDataStorage::RunParameterReferenceCache:
            storage = ZBaseReferenceCache::CreateForElement(element);
            break;
        default:
            break;
        }
    if (!storage) {
        // An empty storage keeps the segment usable; the saved values of this side are lost.
        qWarning() << "ZDataSegment::Load : storage kind"
                   << element.attribute(DataSetElementNames::StorageType) << "of the"
                   << (dependent ? "dependent" : "independent")
                   << "values cannot be read; the segment gets an empty storage";
        return FallbackStorage(dependent);
    }
    // Load wants an element it may change, and this one is const. The copy is cheap, as a
    // QDomElement refers to the same node of the document.
    QDomElement copy = element;
    storage->Load(copy);
    return storage;
}

void ZDataSegment::Load(QDomElement& element)
{
    // Parts the sides without a clone, as loading replaces values anyway. The one storage becomes
    // the independent side, and the dependent side is null until its element has been read.
    if (mShared) {
        mIndependent = std::move(mDependent);
        mShared = false;
    }
    const QDomElement dependent = element.firstChildElement(DataSetElementNames::DependentStorageElement);
    if (!dependent.isNull())
        mDependent = LoadStorage(dependent, true);
    const QDomElement independent = element.firstChildElement(DataSetElementNames::IndependentStorageElement);
    // A side without an element is not replaced: the independent storage held so far stays,
    // including one just moved over from shared sides.
    if (independent.isNull())
        return;
    mIndependent = LoadStorage(independent, false);
}
