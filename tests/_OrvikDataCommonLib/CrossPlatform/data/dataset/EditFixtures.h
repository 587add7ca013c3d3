/*
 * Supplies helpers for tests that edit a data set: a container, a listener that records change
 * events, makers for caches and data sets, and a byte snapshot of the stored rows. A test builds
 * its storages, hands them to MakeDataSet and puts an EditListener on the result. After each edit
 * it compares TakeChanges with the expected events, and StoredBits taken before and after shows
 * whether a refused edit left the rows alone.
 */
#pragma once

#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/data/StubDataSetContainer.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataSetContainer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIntervalCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStringCache.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QStringList>
#include <cstring>
#include <memory>
#include <ostream>

// Owner of the data sets under test: records storage failures.
class EditContainer : public StubDataSetContainer
{
public:
    EditContainer() { mPeriod = 0.1; }
};

struct EditChange
{
    int32_t first;
    int32_t last;
    int32_t type;
    // Defaults to false, so an expected change written with three numbers means one that is not
    // limited to the dependent side.
    bool dependentOnly = false;
    bool operator==(const EditChange& o) const
    {
        return first == o.first && last == o.last && type == o.type && dependentOnly == o.dependentOnly;
    }
};

// GoogleTest prints through this operator when a comparison of changes fails.
inline std::ostream& operator<<(std::ostream& out, const EditChange& c)
{
    return out << "[" << c.first << "," << c.last << "] type " << c.type
               << (c.dependentOnly ? " dependent" : "");
}

// Hears the data set's own change event.
class EditListener : public ZEventHandlerHost
{
public:
    explicit EditListener(ZDataSet& dataSet)
    {
        dataSet.DataSetChanged.AddHandler(ZTwoArgDelegate(this, &EditListener::OnChanged));
    }
    void OnChanged(ZDataSet&, ZData::ZDataChangedEventArgs& args)
    {
        mChanges.append(
            EditChange { args.mFirstIndex, args.mLastIndex, args.mChangeType, args.mDependentOnly });
    }
    // Hands over the recorded changes and empties the list, so each step of a test sees just the
    // events since the previous call.
    QVector<EditChange> TakeChanges()
    {
        QVector<EditChange> changes = mChanges;
        mChanges.clear();
        return changes;
    }
    QVector<EditChange> mChanges;
};

inline ZDataValue SetValue(double x)
{
    return ZDataValue::MakeSet(x);
}

// The new cache is returned as a raw pointer for the caller to pass on. An empty list skips the
// append and gives an empty cache. The check is EXPECT because ASSERT cannot be used in a function
// that returns a value.
inline ZStringCache* MakeTextCache(const QStringList& texts)
{
    auto* cache = new ZStringCache(false);
    QVector<ZTextValue> block;
    for (const QString& text : texts)
        block.append(ZTextValue(text));
    if (!block.isEmpty()) {
        EXPECT_EQ(cache->AppendTexts(block), ZData::NoError);
    }
    return cache;
}

inline ZIntervalCache* MakeIntervalCache(double interval, uint32_t count)
{
    auto* cache = new ZIntervalCache(interval);
    cache->SetCount(count);
    return cache;
}

// Takes the independent storage first, the reverse of ZDataSegment's constructor. Both are
// IDataStorage pointers, so the compiler does not notice a swap.
inline std::unique_ptr<ZDataSet> MakeDataSet(
    IDataStorage* independent, IDataStorage* dependent, IDataSetContainer* container, bool readOnly = false)
{
    return std::make_unique<ZDataSet>(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, readOnly,
        ZDataSet::IndVarTime, independent, dependent, container);
}

// The stored bits of every value (double and attribute word), independent side first.
inline QByteArray StoredBits(ZDataSet& dataSet)
{
    // Raw bytes are stricter than comparing doubles: 0.0 and -0.0 differ, and a NaN with the same
    // bits matches itself. A numeric row takes 8 + 4 + 8 + 4 = 24 bytes.
    QByteArray bits;
    uint32_t count = dataSet.GetCount();
    for (uint32_t i = 0; i < count; ++i) {
        ZDataValue independent;
        EXPECT_EQ(dataSet.GetIndependentValue(i, independent), ZData::NoError);
        const double x = independent.GetValue();
        const uint32_t xa = independent.GetAttribute();
        bits.append(reinterpret_cast<const char*>(&x), sizeof x);
        bits.append(reinterpret_cast<const char*>(&xa), sizeof xa);
        ZTextValue text;
        // A negative cache kind marks text, which is recorded as its display string in place of a
        // value and attribute word.
        if (dataSet.GetCacheKind() < 0) {
            EXPECT_EQ(dataSet.GetDisplayValue(i, text), ZData::NoError);
            bits.append(text.GetText().toUtf8());
            // The zero byte marks where the text ends: "ab" adds 2 + 1 bytes after the 12 of its
            // independent side.
            bits.append('\0');
            continue;
        }
        ZDataValue value;
        EXPECT_EQ(dataSet.GetValue(i, value), ZData::NoError);
        const double y = value.GetValue();
        const uint32_t ya = value.GetAttribute();
        bits.append(reinterpret_cast<const char*>(&y), sizeof y);
        bits.append(reinterpret_cast<const char*>(&ya), sizeof ya);
    }
    return bits;
}
