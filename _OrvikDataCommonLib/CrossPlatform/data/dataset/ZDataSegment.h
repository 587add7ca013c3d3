#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "framework/core/events/ZEvent.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/xml/ISavable.h"

#include <memory>

class ZDataSegmentOwner;

// One contiguous piece of a data set: a dependent storage (the values) and an independent storage (the
// times or another independent variable) covering the data-set indexes from the start index on. Turns
// data-set indexes into storage positions and changes both storages in step, undoing the first change
// when the second fails. Results are data error codes. No lock: the data set calls it under its lock.
// Made with the same storage for both sides, the segment keeps one storage for as long as both sides
// take the same changes: pairs of equal values are written once, and the independent side gets a copy
// of its own before any change that would make the sides differ.
// A segment of another data set may borrow such a storage that holds the same values (see
// BorrowStorageOf); the data set gives it a copy of its own before any change.
class ZDataSegment : public ISavable, public ZEventHandlerHost
{
public:
    ZEvent<ZDataSegment&> Destroyed;

    // The storages become the segment's (owned); the same storage twice is kept once for both sides.
    ZDataSegment(IDataStorage* dependent, IDataStorage* independent, ZDataSegmentOwner* owner);
    ~ZDataSegment() override;
    ZDataSegment(const ZDataSegment&) = delete;
    ZDataSegment& operator=(const ZDataSegment&) = delete;

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    uint32_t GetStartIndex() const { return mStartIndex; }
    void SetStartIndex(uint32_t index) { mStartIndex = index; }
    // The dependent storage's count; 0 without one.
    uint32_t GetCount() const;
    // Data-set index of the last value; 0xFFFFFFFF when the segment is empty or not numbered.
    uint32_t GetEndIndex() const;
    // Whether the data-set index lies in [start index, end index].
    bool Holds(uint32_t index) const;
    uint64_t GetFrameNumber() const { return mFrameNumber; }
    void SetFrameNumber(uint64_t number) { mFrameNumber = number; }
    ZDataSegmentOwner* GetOwner() const { return mOwner; }

    IDataStorage* GetDependentStorage() const { return mDependent.get(); }
    // The dependent storage while the sides share it: read it, change it only through the segment.
    IDataStorage* GetIndependentStorage() const { return mShared ? mDependent.get() : mIndependent.get(); }
    // Either replacement parts shared sides: the other side keeps the storage.
    void ReplaceDependentStorage(IDataStorage* storage);
    void ReplaceIndependentStorage(IDataStorage* storage);
    bool SharesSides() const { return mShared; }
    // Gives the independent side a copy of its own; StorageBufferError (sides still shared) when no copy
    // can be made.
    uint32_t SeparateSides();
    // Whether another segment holds this one's storage too.
    bool BorrowsStorage() const;
    // Takes the storage of the other segment, whose sides share it, for both sides (this segment's own
    // storage goes): both read the same values until either gets a copy of its own.
    void BorrowStorageOf(const ZDataSegment& other);
    // A borrowed storage is copied to be this segment's own; StorageBufferError (still borrowed) when
    // no copy can be made.
    uint32_t OwnStorage();
    // A borrowed storage is let go for the empty one given, which serves both sides.
    void LetGoOfBorrowedStorage(std::unique_ptr<IDataStorage> empty);

    uint32_t GetValue(uint32_t index, ZDataValue& out);
    uint32_t GetTextValue(uint32_t index, ZTextValue& out);
    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out);
    uint32_t GetSteppedValues(
        uint32_t first, uint32_t& count, QVector<ZDataValue>& out, const ZValueSteps& steps);
    uint32_t GetTextValues(uint32_t first, uint32_t& count, QVector<ZTextValue>& out);
    uint32_t GetIndependentValue(uint32_t index, ZDataValue& out);
    uint32_t GetIndependentValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out);
    uint32_t AreValuesUnset(uint32_t first, uint32_t& count, bool& allUnset);

    uint32_t AppendValue(const ZDataValue& independent, const ZDataValue& dependent);
    uint32_t AppendTextValue(const ZDataValue& independent, const ZTextValue& dependent);
    uint32_t AppendValues(const QVector<ZDataValue>& independent, const QVector<ZDataValue>& dependent);
    uint32_t AppendTextValues(const QVector<ZTextValue>& dependent);
    uint32_t AppendPackedTexts(const ZPackedTexts& dependent);
    // Samples of `stride` doubles each, the time first and the value second.
    uint32_t AppendSamples(
        const double* first, const double* end, uint32_t count, uint32_t stride, uint32_t flags);
    uint32_t ExtendToValue(const ZDataValue& value, bool markAdded);
    uint32_t InsertValue(uint32_t index, const ZDataValue& independent, const ZDataValue& dependent);
    uint32_t InsertTextValue(uint32_t index, const ZDataValue& independent, const ZTextValue& dependent);
    uint32_t InsertValues(
        uint32_t index, const QVector<ZDataValue>& independent, const QVector<ZDataValue>& dependent);
    uint32_t ReplaceValue(uint32_t index, const ZDataValue& independent, const ZDataValue& dependent);
    uint32_t ReplaceTextValue(uint32_t index, const ZDataValue& independent, const ZTextValue& dependent);
    uint32_t ReplaceValues(
        uint32_t index, const QVector<ZDataValue>& independent, const QVector<ZDataValue>& dependent);
    uint32_t ReplaceTextValues(
        uint32_t index, const QVector<ZDataValue>& independent, const QVector<ZTextValue>& dependent);
    uint32_t DeleteValue(uint32_t index);
    uint32_t DeleteRange(uint32_t first, uint32_t last);
    uint32_t Clear();
    void CommitPreview(uint32_t& first, uint32_t& last);
    void DropPreview(uint32_t& first, uint32_t& last);

    // Writes dependent values only; refused (InvalidOperation, nothing written) when the write would
    // leave the two storages with different counts.
    uint32_t SetDependentValues(uint32_t index, const QVector<ZDataValue>& values);
    uint32_t ExcludeRange(uint32_t first, uint32_t count, QVector<ZSelectionChangeRecord>& changes);
    uint32_t IncludeRange(uint32_t first, uint32_t count, QVector<ZSelectionChangeRecord>& changes);
    bool HasExclusions();
    // Data-set indexes; the part of the range that lies in this segment counts.
    bool HasExclusionsIn(uint32_t first, uint32_t last);
    bool HasInclusionsIn(uint32_t first, uint32_t last);
    void SetDependentOffset(double offset);
    void SetIndependentOffset(double offset);

private:
    // Storage position of a data-set index inside [start, end]; false when outside.
    bool PositionOf(uint32_t index, uint32_t& position) const;
    // Storage positions of the part of [first, last] inside [start, end]; false when none.
    bool PositionsWithin(uint32_t first, uint32_t last, uint32_t& from, uint32_t& to) const;
    // Storage position for an insert: at or after the start index (the end may be passed).
    bool InsertPositionOf(uint32_t index, uint32_t& position) const;
    void CutDependentTo(uint32_t count);
    template <typename SetDependent>
    uint32_t ReplacePair(
        uint32_t position, SetDependent setDependent, const ZDataValue& independent, bool same);
    template <typename Value> uint32_t ReplaceSharedBlock(uint32_t position, const QVector<Value>& values);
    template <typename Value>
    uint32_t ReplaceBlock(
        uint32_t index, const QVector<ZDataValue>& independent, const QVector<Value>& dependent);
    template <typename AppendDependent, typename AppendIndependent>
    uint32_t AppendPair(AppendDependent appendDependent, AppendIndependent appendIndependent, bool same);
    // The row indices of count appended rows on the independent side.
    uint32_t AppendRowIndices(int count);
    // A computed independent side holds no values to move: inserted rows extend its count; the first
    // rows of an empty one give it its start.
    uint32_t InsertComputedIndependent(uint32_t position, const QVector<ZDataValue>& independent, int count);
    template <typename InsertDependent>
    uint32_t InsertPair(
        uint32_t position, InsertDependent insertDependent, const ZDataValue& independent, bool same);
    template <typename Kept, typename Erase, typename Restore>
    static uint32_t DeletePair(IDataStorage& keptSide, const Kept& kept, IDataStorage& otherSide, Erase erase,
        Restore restore, bool& erasedAny);
    void FollowDependentCount();
    bool HasBothSides() const { return mDependent && (mShared || mIndependent); }
    // Before a change that only equal pairs keep shared.
    uint32_t SeparateUnless(bool same);
    // Before exclusion marks of the positions first.. (count of them) that would change.
    uint32_t SeparateForMarks(uint32_t first, uint32_t count, bool exclude);
    std::unique_ptr<IDataStorage> LoadStorage(const QDomElement& element, bool dependent) const;
    std::unique_ptr<IDataStorage> FallbackStorage(bool dependent) const;

    // Shared with no other segment but while borrowed (see BorrowStorageOf).
    std::shared_ptr<IDataStorage> mDependent;
    // Null while the sides share the dependent storage.
    std::shared_ptr<IDataStorage> mIndependent;
    bool mShared = false;
    uint32_t mStartIndex = 0xFFFFFFFFu;
    ZDataSegmentOwner* mOwner;
    uint64_t mFrameNumber = 0;
};
