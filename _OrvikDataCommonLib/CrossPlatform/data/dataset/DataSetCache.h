#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <QVector>

#include <cstdint>

class ZDataSet;

// A window of up to 100000 values of one data set that its owner reads and extends value by value,
// so that a long data set is merged and inserted into without a read or write of the whole set per
// value. The window is read around the working index (from 50000 before it when the data set is long
// enough) and written back as a block once it passes 110000 values, when it moves and when the cache
// goes. Values inserted inside the window move the data set's later values on write-back; none is
// overwritten. The cache reads through the full-replay reads, so a replay limit does not hide values.
// The owner keeps the data set alive while the cache exists and resets the cache when it changes the
// data set by other roads. Main thread only, as the data set's writers.
class DataSetCache
{
public:
    static constexpr uint32_t WindowSize = 100000;
    static constexpr uint32_t ReloadBefore = 50000;
    // Write-back at once when the window grows to this many values.
    static constexpr uint32_t FlushAt = 110001;
    // Consecutive searches scan this many values from where the last one ended before they bisect.
    static constexpr uint32_t LinearScanLimit = 100;

    explicit DataSetCache(ZDataSet* dataSet);
    ~DataSetCache();
    DataSetCache(const DataSetCache&) = delete;
    DataSetCache& operator=(const DataSetCache&) = delete;

    // Forgets the window, pending values included, and reads the data set's count and last value again.
    void Reset();
    // Writes back what changed and reads the window around the index.
    uint32_t Load(uint32_t index);
    // Writes back what changed and reads a window from the last value below the value (exactly) to the
    // end of an increasing data set, at most its last WindowSize values: a merge of new values near the
    // end then searches and inserts there without reading a full window.
    uint32_t LoadTail(const ZDataValue& value);
    // Writes back what changed and empties the window; a failed write empties it too, with count 0 and
    // the last value unset, and answers the error. An empty window (after every block append) costs no
    // call.
    uint32_t Flush() { return mChanged || mBase != ZData::NoIndex ? WriteBack() : uint32_t(ZData::NoError); }
    // The value at an index (pending values included); InvalidIndex for no index and past the end.
    uint32_t GetDataAtIndex(uint32_t index, ZDataValue& out);
    // The same value in both the independent and the dependent window.
    uint32_t Append(const ZDataValue& value);
    // The values from `from` on after the last one, as that many Append calls would leave the data set,
    // written at once; the window is written back first and left empty. A failed write answers the
    // error as Flush does.
    uint32_t AppendValues(const QVector<ZDataValue>& values, int from);
    // An index past the end pads with unset values up to it.
    uint32_t InsertAt(uint32_t index, const ZDataValue& value);
    uint32_t ReplaceAt(uint32_t index, const ZDataValue& value);
    // Loads the window around where the value belongs in an increasing data set.
    uint32_t FindWindow(const ZDataValue& value);
    // Where the value belongs in an increasing data set, searched from start (-1: no earlier hit): its
    // index when a value equal within the tolerance is there (found), the index to insert it at
    // otherwise, the count when it lies after the last value (atEnd); -1 for an empty data set. A found value
    // without the preview flag takes the searched value when that has it. A failed read answers -1 with the
    // error.
    uint32_t FindInsertPosition(
        const ZDataValue& value, uint32_t start, double tolerance, bool& found, bool& atEnd, uint32_t& error);
    // Whether the value lies after the last one beyond the tolerance, so that FindInsertPosition
    // places it at the end without reading the data set.
    bool FollowsLastValue(const ZDataValue& value, double tolerance) const;
    // How many of the values from `from` on, searched one after another from start with start moving to
    // each hit, FindInsertPosition would find each at the index after the one before, with nothing else
    // to do: the run of times another source already brought. start ends at the last of them. It stops
    // where a search would do more (a preview flag to take, a bisection, the last value, a value
    // outside the window), so that the caller searches that value itself.
    int SkipFoundRun(const QVector<ZDataValue>& values, int from, uint32_t& start, double tolerance);

    ZDataSet* GetDataSet() const { return mDataSet; }
    // The data set's values with those waiting in the window.
    uint32_t GetCount() const { return mCount; }
    const ZDataValue& GetLastValue() const { return mLastValue; }
    // -1 while the window is empty.
    uint32_t GetBase() const { return mBase; }
    uint32_t GetWindowCount() const { return uint32_t(mDependent.size()); }
    bool HasPendingValues() const { return mChanged; }

private:
    // Flush of a window that holds values: only a window read from the data set has a base.
    uint32_t WriteBack();
    bool Covers(uint32_t index) const;
    // Whether the window ends with the data set and starts below the value, so that the value's place is
    // inside it or at its end.
    bool HoldsPlaceAtTail(const ZDataValue& value, double tolerance) const;
    void EmptyWindow();
    uint32_t ReadWindow(uint32_t start, uint32_t n);
    // The first index whose value is not below the value, read from the data set itself.
    uint32_t FirstIndexNotBelow(const ZDataValue& value, uint32_t& index);
    // Moves the window so that an insert at the index lands inside or at its end.
    uint32_t PrepareInsert(uint32_t index);
    uint32_t FlushIfFull();
    // Compares the cached value at index with the value: -1 below, 0 equal, +1 above; false on a read error.
    bool CompareAt(uint32_t index, const ZDataValue& value, double tolerance, int& order, uint32_t& error);
    uint32_t Bisect(const ZDataValue& value, double tolerance, bool& found, uint32_t& error);
    void TakePreviewFlag(uint32_t index, const ZDataValue& value);

    ZDataSet* mDataSet;
    bool mChanged = false;
    QVector<ZDataValue> mIndependent;
    QVector<ZDataValue> mDependent;
    uint32_t mBase = uint32_t(-1);
    // How many values of the data set the window stands for: more values in the window move the rest.
    uint32_t mLoaded = 0;
    uint32_t mFirstChanged = uint32_t(-1);
    uint32_t mCount = 0;
    ZDataValue mLastValue;
    uint32_t mSearchHint = uint32_t(-1);
};
