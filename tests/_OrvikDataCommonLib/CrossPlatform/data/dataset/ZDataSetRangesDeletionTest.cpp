/*
 * Deletes several index ranges from a data set in one step, then checks the remaining rows, the
 * single change event, the transaction record and the exact undo. Make builds small data sets over
 * number, interval or text storages, CutListener logs the events, and byte snapshots taken before
 * and after are compared. A recorded deletion returns an id that RecoverDeletion uses up; the
 * record can also be taken out, applied again, saved and loaded. Refused deletions have to leave
 * bytes, record count and event log untouched. The last test repeats the cycle on three million
 * rows and compares raw storage bytes.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/EditFixtures.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSegment.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/ZDataTransactionHolder.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataChangedEventArgs.h"

#include <QDomDocument>

using namespace ZData;

namespace {
// Every change with the ranges it carried, as "type first..last [a-b,c-d]".
class CutListener : public ZEventHandlerHost
{
public:
    // Subscribes on construction, so changes made before the listener exists are not logged.
    explicit CutListener(ZDataSet& dataSet)
    {
        dataSet.DataSetChanged.AddHandler(ZTwoArgDelegate(this, &CutListener::OnChanged));
    }
    // Empties the log as it returns it, so the next check sees just the events raised since this
    // one.
    QStringList Take()
    {
        QStringList lines = mLines;
        mLines.clear();
        return lines;
    }

private:
    void OnChanged(ZDataSet&, ZDataChangedEventArgs& args)
    {
        QStringList ranges;
        // The ranges come through a pointer that may be null; such an event is logged with empty
        // brackets.
        if (args.mRanges) {
            for (const ZIndexRange& range : *args.mRanges)
                ranges << QStringLiteral("%1-%2").arg(range.mFirst).arg(range.mLast);
        }
        mLines << QStringLiteral("%1 %2..%3 [%4]")
                      .arg(args.mChangeType)
                      .arg(args.mFirstIndex)
                      .arg(args.mLastIndex)
                      .arg(ranges.join(QLatin1Char(',')));
    }
    QStringList mLines;
};

enum class StorageKind { Numbers, Interval, Texts };

QVector<ZDataValue> CutValues(int count)
{
    QVector<ZDataValue> values;
    for (int i = 0; i < count; ++i) {
        // Dividing by 7 gives mostly inexact doubles, so a value that was rounded on its way shows
        // up in the byte comparison.
        ZDataValue value = ZDataValue::MakeSet(i / 7.0 - 1.0);
        // Excluded and preview marks must come back with their values.
        if (i % 4 == 1)
            value.SetAttribute(value.GetAttribute() | AttributeExclusion);
        if (i == 10)
            value.SetAttribute(value.GetAttribute() | AttributePreview);
        values.append(value);
    }
    return values;
}

QVector<ZDataValue> CutTimes(int count)
{
    QVector<ZDataValue> times;
    for (int i = 0; i < count; ++i)
        times.append(ZDataValue::MakeSet(0.1 * i + 1.0 / 3.0));
    return times;
}

// Both ends are included, so the ranges hold 2 + 1 + 3 = 6 rows. Of twelve rows 0, 3, 4, 6, 7 and
// 11 remain.
const ZIndexRanges Cuts { { 1, 2 }, { 5, 5 }, { 8, 10 } };

// A number storage that will not lose values in several places at once.
class RangesRefusingCache : public ZDataCache
{
public:
    RangesRefusingCache()
        : ZDataCache(false)
    {
    }
    // Overrides the deletion of several ranges alone; filling and reading go through the base
    // class, so the data set behaves normally until the cut.
    uint32_t DeleteRanges(const ZIndexRanges&) override { return FileSystemError; }
};

class ZDataSetRangesDeletionTest : public StagingFolderTest
{
protected:
    std::unique_ptr<ZDataSet> Make(StorageKind kind, int count = 12)
    {
        // The cast gives both branches of the conditional a common pointer type. An interval
        // storage needs the row count because it has no times to count.
        IDataStorage* independent = kind == StorageKind::Interval
            ? static_cast<IDataStorage*>(MakeIntervalCache(0.1, uint32_t(count)))
            : CacheOf(CutTimes(count));
        IDataStorage* dependent = nullptr;
        if (kind == StorageKind::Texts) {
            QStringList texts;
            for (int i = 0; i < count; ++i)
                texts << QStringLiteral("text %1").arg(i);
            dependent = MakeTextCache(texts);
        } else {
            dependent = CacheOf(CutValues(count));
        }
        return MakeDataSet(independent, dependent, &mContainer);
    }

    EditContainer mContainer;
};
} // namespace

TEST_F(ZDataSetRangesDeletionTest, RangesGoInOneStepAndComeBackExactlyForEveryStorageKind)
{
    for (const StorageKind kind : { StorageKind::Numbers, StorageKind::Interval, StorageKind::Texts }) {
        SCOPED_TRACE(int(kind));
        // What deleting the ranges one by one leaves, for comparison.
        std::unique_ptr<ZDataSet> oneByOne = Make(kind);
        QUuid scratch;
        // Goes from the last range to the first so that the earlier indices stay valid. After
        // removing rows 1 and 2 first, the old row 5 would already be at index 3.
        for (int i = Cuts.size() - 1; i >= 0; --i)
            ASSERT_EQ(oneByOne->DeleteData(scratch, Cuts[i].mFirst, Cuts[i].mLast, false), NoError);

        std::unique_ptr<ZDataSet> dataSet = Make(kind);
        CutListener listener(*dataSet);
        const QByteArray before = StoredBits(*dataSet);
        QUuid id;
        ASSERT_EQ(dataSet->DeleteRanges(id, Cuts, true), NoError);
        EXPECT_FALSE(id.isNull());
        EXPECT_EQ(dataSet->GetCount(), 6u);
        EXPECT_EQ(dataSet->GetTransactionCount(), 1);
        EXPECT_EQ(StoredBits(*dataSet), StoredBits(*oneByOne));
        // One event covers the span 1..10 and lists the exact ranges, because rows 3, 4, 6 and 7
        // inside that span stay.
        EXPECT_EQ(listener.Take(), QStringList { QStringLiteral("4 1..10 [1-2,5-5,8-10]") });

        ASSERT_EQ(dataSet->RecoverDeletion(id), NoError);
        EXPECT_EQ(dataSet->GetCount(), 12u);
        EXPECT_EQ(StoredBits(*dataSet), before);
        EXPECT_EQ(dataSet->GetTransactionCount(), 0);
        EXPECT_EQ(listener.Take(), QStringList { QStringLiteral("2 1..10 [1-2,5-5,8-10]") });
        // Recovery uses the record up, so the same id cannot be recovered twice.
        EXPECT_EQ(dataSet->RecoverDeletion(id), TransactionIDNotFound);
    }
}

TEST_F(ZDataSetRangesDeletionTest, RangesThatCannotGoTogetherChangeNothing)
{
    struct Case
    {
        const char* name;
        ZIndexRanges ranges;
        uint32_t result;
    };
    // Ranges have to ascend with at least one kept row between them: 1-3 and 4-6 do not overlap,
    // yet they are refused. Twelve rows end at index 11, so a range up to 12 is past the end.
    const Case cases[] = {
        { "descending", { { 5, 6 }, { 1, 2 } }, InvalidIndex },
        { "overlapping", { { 1, 4 }, { 4, 6 } }, InvalidIndex },
        { "touching", { { 1, 3 }, { 4, 6 } }, InvalidIndex },
        { "reversed range", { { 3, 1 }, { 6, 7 } }, InvalidIndex },
        { "past the end", { { 1, 2 }, { 10, 12 } }, InvalidIndex },
        { "over both segments", { { 1, 2 }, { 14, 15 } }, InvalidOperation },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ZDataSet> dataSet = Make(StorageKind::Numbers);
        // The expected result also picks the row that needs a second segment. With 12 + 6 rows,
        // 14-15 is a valid range but lies in the other segment than 1-2.
        if (c.result == InvalidOperation) {
            dataSet->AppendSegment(CacheOf(CutValues(6)), CacheOf(CutTimes(6)));
            dataSet->RenumberSegments();
        }
        const uint32_t count = dataSet->GetCount();
        const QByteArray before = StoredBits(*dataSet);
        CutListener listener(*dataSet);
        // Starts as a real id, so the null check below shows that a refused deletion clears it.
        QUuid id = QUuid::createUuid();
        EXPECT_EQ(dataSet->DeleteRanges(id, c.ranges, true), c.result);
        EXPECT_TRUE(id.isNull());
        EXPECT_EQ(dataSet->GetCount(), count);
        EXPECT_EQ(StoredBits(*dataSet), before);
        EXPECT_EQ(dataSet->GetTransactionCount(), 0);
        EXPECT_TRUE(listener.Take().isEmpty());
    }
}

TEST_F(ZDataSetRangesDeletionTest, TheRecordOfSeveralRangesIsSavedLoadedAndAppliedAgain)
{
    std::unique_ptr<ZDataSet> dataSet = Make(StorageKind::Numbers);
    const QByteArray before = StoredBits(*dataSet);
    QUuid id;
    ASSERT_EQ(dataSet->DeleteRanges(id, Cuts, true), NoError);
    const QByteArray remaining = StoredBits(*dataSet);

    // Taken and applied again over values computed afresh, it deletes the same ranges.
    {
        ZDataTransactionHolder holder;
        // The records have to be out of the data set before its storages are replaced by the full
        // twelve rows; applying them then repeats the deletion.
        ASSERT_TRUE(dataSet->TakeTransactions(holder));
        dataSet->ReplaceStorage(CacheOf(CutValues(12)), CacheOf(CutTimes(12)));
        ASSERT_TRUE(dataSet->ApplyTransactions(holder));
        EXPECT_EQ(StoredBits(*dataSet), remaining);
    }

    QDomDocument document;
    QDomElement parent = document.createElement(QStringLiteral("Transactions"));
    document.appendChild(parent);
    dataSet->SaveTransactions(parent);
    const QString text = document.toString();
    {
        ZDataTransactionHolder holder;
        // The record is already written to the XML. It is taken out here to reach the copies of
        // the deleted rows and make them give up ownership of their files, which the reloaded
        // record needs after this data set is gone.
        dataSet->TakeTransactions(holder);
        const ZDeletionTransaction* kept = holder.GetRecords().back()->GetDeletion();
        ASSERT_NE(kept, nullptr);
        for (const ZStorageCopy* copy : { kept->GetIndependentCopy(), kept->GetDependentCopy() }) {
            auto* cache = dynamic_cast<ZStorageCacheBase*>(copy->GetStorage());
            ASSERT_NE(cache, nullptr);
            cache->SetOwnsFile(false);
        }
    }
    dataSet.reset();

    dataSet = Make(StorageKind::Numbers);
    QUuid scratch;
    // Repeats the deletion without a record, which brings the rows to the state in which the saved
    // record was made. The record loaded next can then restore the missing rows.
    ASSERT_EQ(dataSet->DeleteRanges(scratch, Cuts, false), NoError);
    ASSERT_EQ(StoredBits(*dataSet), remaining);
    QDomDocument reread;
    ASSERT_TRUE(reread.setContent(text));
    dataSet->LoadTransactions(reread.documentElement());
    ASSERT_EQ(dataSet->GetNewestTransactionID(), id);
    ASSERT_EQ(dataSet->RecoverDeletion(id), NoError);
    EXPECT_EQ(StoredBits(*dataSet), before);

    // Ranges that do not add up to the kept count make no record.
    QString broken = text;
    // Stretching 8-10 to 8-11 makes the ranges add up to seven rows while the record keeps six.
    broken.replace(QStringLiteral("DeletedRangeLast=\"10\""), QStringLiteral("DeletedRangeLast=\"11\""));
    // Makes sure the replacement found its text; otherwise an intact record would be tested.
    ASSERT_NE(broken, text);
    QDomDocument tampered;
    ASSERT_TRUE(tampered.setContent(broken));
    LogCapture log;
    std::unique_ptr<ZDataSet> other = Make(StorageKind::Numbers);
    other->LoadTransactions(tampered.documentElement());
    EXPECT_EQ(other->GetTransactionCount(), 0);
    EXPECT_GE(log.Count(QtDebugMsg, QStringLiteral("do not match the restore index and count")), 1);
}

// The side cut first gets its values back when the other side refuses, with a record asked for or not.
TEST_F(ZDataSetRangesDeletionTest, WhenTheIndependentSideRefusesTheValuesAreGivenBack)
{
    // Without a record there is no transaction to fall back on, so the deletion itself has to hold
    // on to the cut values until both sides have succeeded.
    for (const bool record : { true, false }) {
        SCOPED_TRACE(record ? "recorded" : "unrecorded");
        // The refusing storage is filled like any other and used for the times, so the refusal
        // comes from the independent side.
        ZDataCache* times = CacheOf(CutTimes(12), new RangesRefusingCache());
        std::unique_ptr<ZDataSet> dataSet = MakeDataSet(times, CacheOf(CutValues(12)), &mContainer);
        CutListener listener(*dataSet);
        const QByteArray before = StoredBits(*dataSet);
        QUuid id = QUuid::createUuid();
        EXPECT_EQ(dataSet->DeleteRanges(id, Cuts, record), FileSystemError);
        EXPECT_TRUE(id.isNull());
        EXPECT_EQ(dataSet->GetCount(), 12u);
        EXPECT_EQ(StoredBits(*dataSet), before);
        EXPECT_EQ(dataSet->GetTransactionCount(), 0);
        EXPECT_TRUE(listener.Take().isEmpty());
    }
}

// A run large enough to be read and cut by several threads: the excluded blocks are found whole,
// wherever the threads' shares meet, both sides lose exactly them, and the undo puts back the bytes.
TEST_F(ZDataSetRangesDeletionTest, ALargeRunLosesExactlyItsExcludedBlocksAndGetsThemBack)
{
    constexpr uint32_t Count = 3000000;
    constexpr uint32_t Middle = Count / 2;
    ZIndexRanges blocks { { 0, 0 }, { 1000, 1099 } };
    // The bound keeps these blocks clear of the one around the middle: the last starts at 1400000.
    // With the later loop there are 28 blocks of 50 rows, and the other four hold 1 + 100 + 20 +
    // 1, so 1522 rows are excluded.
    for (uint32_t first = 100000; first + 50 < Middle - 10; first += 100000)
        blocks.append({ first, first + 49 });
    blocks.append({ Middle - 10, Middle + 9 });
    for (uint32_t first = Middle + 100000; first + 50 < Count - 1; first += 100000)
        blocks.append({ first, first + 49 });
    blocks.append({ Count - 1, Count - 1 });
    QVector<ZDataValue> times;
    QVector<ZDataValue> values;
    times.reserve(int(Count));
    values.reserve(int(Count));
    int block = 0;
    for (uint32_t i = 0; i < Count; ++i) {
        // The blocks ascend, so one index that moves forward past finished blocks is enough for
        // the whole pass.
        while (block < blocks.size() && blocks[block].mLast < i)
            ++block;
        const bool excluded = block < blocks.size() && blocks[block].mFirst <= i;
        times.append(ZDataValue::MakeSet(i * 1e-3));
        ZDataValue value = ZDataValue::MakeSet(0.5 * i);
        // Preview marks fall on every third row, inside and outside the blocks. They must neither
        // split a block, as at row 1002 within 1000-1099, nor add a run.
        value.SetAttribute(value.GetAttribute() | (excluded ? AttributeExclusion : 0u)
            | (i % 3 == 0 ? AttributePreview : 0u));
        values.append(value);
    }
    std::unique_ptr<ZDataSet> dataSet = MakeDataSet(CacheOf(times), CacheOf(values), &mContainer);
    times.clear();
    values.clear();
    ZDataSegment* segment = dataSet->FindSegment(0);
    ASSERT_TRUE(segment);
    // The returned array is a copy, so a snapshot stays as it was when the storage changes later.
    // A storage of another type gives an empty array, which the size check below would catch for
    // the values.
    const auto bytesOf = [](IDataStorage* storage) {
        auto* cache = dynamic_cast<ZDataCache*>(storage);
        return cache ? QByteArray(reinterpret_cast<const char*>(cache->GetBasePointer()),
                   int(cache->GetCount() * ZDataValue::StoredSize))
                     : QByteArray();
    };
    // Builds the expected bytes independently of the data set. row is the first row not yet
    // handled: the cut 0-0 copies nothing and sets it to 1, the next copies rows 1 to 999 and sets
    // it to 1100.
    const auto without = [&blocks](const QByteArray& bytes) {
        QByteArray kept;
        uint32_t row = 0;
        for (const ZIndexRange& cut : blocks) {
            kept.append(bytes.mid(
                int(row * ZDataValue::StoredSize), int((cut.mFirst - row) * ZDataValue::StoredSize)));
            row = cut.mLast + 1;
        }
        return kept + bytes.mid(int(row * ZDataValue::StoredSize));
    };
    const QByteArray timesBefore = bytesOf(segment->GetIndependentStorage());
    const QByteArray valuesBefore = bytesOf(segment->GetDependentStorage());
    ASSERT_EQ(uint32_t(valuesBefore.size()), Count * ZDataValue::StoredSize);

    ZIndexRanges found;
    ASSERT_EQ(dataSet->GetExcludedRuns(0, Count, found), NoError);
    EXPECT_EQ(found, blocks);
    QUuid id;
    ASSERT_EQ(dataSet->DeleteRanges(id, found, true), NoError);
    EXPECT_EQ(dataSet->GetCount(), Count - uint32_t(ZIndexRangeList::TotalCount(blocks)));
    // Compared inside EXPECT_TRUE so that a mismatch does not print the bytes of millions of rows.
    EXPECT_TRUE(bytesOf(segment->GetIndependentStorage()) == without(timesBefore));
    EXPECT_TRUE(bytesOf(segment->GetDependentStorage()) == without(valuesBefore));
    ZIndexRanges left;
    // Asks over the reduced count, since the original one would now reach past the last row.
    ASSERT_EQ(dataSet->GetExcludedRuns(0, dataSet->GetCount(), left), NoError);
    EXPECT_TRUE(left.isEmpty());

    ASSERT_EQ(dataSet->RecoverDeletion(id), NoError);
    EXPECT_EQ(dataSet->GetCount(), Count);
    EXPECT_TRUE(bytesOf(segment->GetIndependentStorage()) == timesBefore);
    EXPECT_TRUE(bytesOf(segment->GetDependentStorage()) == valuesBefore);
}
