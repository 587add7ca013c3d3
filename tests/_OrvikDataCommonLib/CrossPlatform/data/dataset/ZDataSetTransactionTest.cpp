/*
 * Exercises how a data set deletes, excludes and offsets rows while recording these edits as
 * transactions, and how the records are undone, taken out, applied again, saved and loaded. The
 * fixture builds a data set from generated columns and attaches a listener, so a test can compare
 * the stored bits, the record count and the reported changes side by side. A typical test takes a
 * snapshot with StoredBits, edits, recovers newest first and compares with the snapshot. Two small
 * cache classes, one with a switchable failure and one reporting another storage type, drive the
 * error paths.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/EditFixtures.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSegment.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/ZDataTransactionHolder.h"

#include <QDomDocument>

#include <cmath>
#include <limits>

using namespace ZData;

namespace {
// A number cache whose inserts fail while armed, as a full disk would make them.
class FailingInsertCache : public ZDataCache
{
public:
    // While armed this returns before the base class is called, so a failed insert leaves the
    // values of this cache untouched. Disarmed it is an ordinary ZDataCache, which lets a test
    // retry the same recovery later.
    uint32_t InsertValues(uint32_t index, const QVector<ZDataValue>& values) override
    {
        return mFail ? FileSystemError : ZDataCache::InsertValues(index, values);
    }
    // Starts disarmed so that the cache can be filled and edited before a test turns the failure
    // on.
    bool mFail = false;
};

// Times that a rule computes: nothing of them can be kept for a recovery.
class ReferenceTimes : public ZDataCache
{
public:
    // Changes the reported type and nothing else: the times are still stored and read as in
    // ZDataCache, so a refused deletion comes from this answer alone.
    int GetStorageType() const override { return ReferenceCache; }
};

// Values whose every bit matters: thirds, tiny and huge magnitudes, negative zero, attribute flags.
QVector<ZDataValue> AwkwardValues(int count)
{
    QVector<ZDataValue> values;
    for (int i = 0; i < count; ++i) {
        // nextafter moves i / 3.0 up to the next double, then even rows are scaled up by 1e300 and
        // odd rows down to tiny negative numbers. Row 0 is the smallest subnormal times 1e300,
        // about 4.9e-24, row 1 is about -3.3e-301 and row 2 about 6.7e299.
        ZDataValue value = ZDataValue::MakeSet(std::nextafter(i / 3.0, 1e300) * (i % 2 ? -1e-300 : 1e300));
        // Negative zero compares equal to zero, so comparing numbers would miss a lost sign;
        // StoredBits is compared as bytes instead. This row needs a count of at least 5, the next
        // special one at least 6.
        if (i == 4)
            value = ZDataValue::MakeSet(-0.0);
        if (i == 5)
            value = ZDataValue::MakeImaginary(2.0 / 7.0);
        values.append(value);
    }
    return values;
}

// Neither 0.1 nor 1/3 has an exact binary form, so values that pass through rounded text or are
// computed in another way can show up as different bits. Row 0 is about 0.333 and row 3 about
// 0.633.
QVector<ZDataValue> Times(int count)
{
    QVector<ZDataValue> times;
    for (int i = 0; i < count; ++i)
        times.append(ZDataValue::MakeSet(0.1 * i + 1.0 / 3.0));
    return times;
}

// Chooses the storages that Make builds. Numbers and Interval share the dependent values and
// differ in the time column; Texts keeps the number times and uses strings as dependent values.
enum class Kind { Numbers, Interval, Texts };

// Holds one data set at a time together with its listener. A test may call Make or Adopt again at
// any point and then starts over with no records and no pending changes.
class ZDataSetTransactionTest : public StagingFolderTest
{
protected:
    // Builds both columns with the same number of rows, as rows are deleted and recovered in the
    // two together, and leaves the replacing of the former data set to Adopt.
    void Make(Kind kind, int count = 10)
    {
        IDataStorage* independent = kind == Kind::Interval
            ? static_cast<IDataStorage*>(MakeIntervalCache(0.1, count))
            : CacheOf(Times(count));
        IDataStorage* dependent = nullptr;
        if (kind == Kind::Texts) {
            QStringList texts;
            // The texts carry one accented Latin letter and one Chinese character, so a loss of
            // encoding on the way to the kept copy and back would alter the stored bits.
            for (int i = 0; i < count; ++i)
                texts << QStringLiteral("text %1 \u00e9\u4e2d").arg(i);
            dependent = MakeTextCache(texts);
        } else {
            dependent = CacheOf(AwkwardValues(count));
        }
        Adopt(MakeDataSet(independent, dependent, &mContainer));
    }

    void Adopt(std::unique_ptr<ZDataSet> dataSet)
    {
        // The listener was built on a reference to the current data set, so it has to go before
        // the assignment destroys that set. The new listener can be made only once the new set is
        // in place.
        mListener.reset();
        mDataSet = std::move(dataSet);
        mListener = std::make_unique<EditListener>(*mDataSet);
    }

    // Reads the flags row by row through GetValue, so positions in the result are global ones that
    // run on across segments, and its length is the count at the time of the call.
    QVector<bool> Excluded()
    {
        QVector<bool> flags;
        for (uint32_t i = 0; i < mDataSet->GetCount(); ++i) {
            ZDataValue value;
            mDataSet->GetValue(i, value);
            flags.append((value.GetAttribute() & AttributeExclusion) != 0);
        }
        return flags;
    }

    // Tells how the times of the segment found for 0 are stored at this moment; a deletion or
    // recovery may have exchanged the storage. A missing segment or storage gives -1 rather than a
    // null access.
    int IndependentType()
    {
        ZDataSegment* segment = mDataSet->FindSegment(0);
        return segment && segment->GetIndependentStorage()
            ? segment->GetIndependentStorage()->GetStorageType()
            : -1;
    }

    // Members are destroyed in reverse order of declaration: first the listener, then the data set
    // it refers to, last the container the set was built with. Keep them in this order.
    EditContainer mContainer;
    std::unique_ptr<ZDataSet> mDataSet;
    std::unique_ptr<EditListener> mListener;
};
} // namespace

TEST_F(ZDataSetTransactionTest, DeleteUndoRedoGivesBackTheExactValuesOfEveryStorageKind)
{
    for (const Kind kind : { Kind::Numbers, Kind::Interval, Kind::Texts }) {
        SCOPED_TRACE(int(kind));
        Make(kind);
        const QByteArray before = StoredBits(*mDataSet);
        QUuid id;
        // Both ends of the range are included: 3 to 5 removes three of the ten rows and leaves 7.
        ASSERT_EQ(mDataSet->DeleteData(id, 3, 5, true), NoError);
        EXPECT_FALSE(id.isNull());
        EXPECT_EQ(mDataSet->GetCount(), 7u);
        const QByteArray afterDelete = StoredBits(*mDataSet);

        ASSERT_EQ(mDataSet->RecoverDeletion(id), NoError);
        EXPECT_EQ(mDataSet->GetCount(), 10u);
        EXPECT_EQ(StoredBits(*mDataSet), before);
        // A recovery uses up its record, so the same identifier is unknown the second time. The
        // list of changes below also shows that this refused call reported nothing.
        EXPECT_EQ(mDataSet->RecoverDeletion(id), TransactionIDNotFound);
        EXPECT_EQ(mListener->TakeChanges(),
            (QVector<EditChange> { { 3, 5, ChangeDeleted }, { 3, 5, ChangeInserted } }));

        // Redo: the same deletion again, and its undo once more.
        QUuid redo;
        // The redo is a fresh deletion with an identifier of its own. Matching afterDelete shows
        // that the first undo left nothing behind that would change a second pass.
        ASSERT_EQ(mDataSet->DeleteData(redo, 3, 5, true), NoError);
        EXPECT_NE(redo, id);
        EXPECT_EQ(StoredBits(*mDataSet), afterDelete);
        ASSERT_EQ(mDataSet->RecoverDeletion(redo), NoError);
        EXPECT_EQ(StoredBits(*mDataSet), before);
        EXPECT_EQ(mDataSet->GetTransactionCount(), 0);
    }
}

TEST_F(ZDataSetTransactionTest, IntervalStorageIsKeptAtTheEndsAndGivenBackAfterAHole)
{
    // The times run from 0.0 to 0.9 in steps of 0.1. Rows lost at either end leave an even
    // spacing, which an interval storage can still describe. Each deletion is recovered before the
    // next one, so all indices below refer to ten rows.
    Make(Kind::Interval);
    QUuid id;
    ASSERT_EQ(mDataSet->DeleteData(id, 0, 1, true), NoError);
    EXPECT_EQ(IndependentType(), int(IDataStorage::IntervalCache));
    ASSERT_EQ(mDataSet->RecoverDeletion(id), NoError);

    ASSERT_EQ(mDataSet->DeleteData(id, 8, 9, true), NoError);
    EXPECT_EQ(IndependentType(), int(IDataStorage::IntervalCache));
    ASSERT_EQ(mDataSet->RecoverDeletion(id), NoError);

    // Without row 4 the times jump from 0.3 to 0.5, which a single step cannot express, so the
    // rest is held as numbers. Index 4 then reads the former row 5, 5 * 0.1 = 0.5. The recovery
    // closes the gap and brings the interval storage back.
    ASSERT_EQ(mDataSet->DeleteData(id, 4, 4, true), NoError);
    EXPECT_EQ(IndependentType(), int(IDataStorage::NumberCache));
    ZDataValue t;
    ASSERT_EQ(mDataSet->GetIndependentValue(4, t), NoError);
    EXPECT_NEAR(t.GetValue(), 0.5, 1e-12);
    ASSERT_EQ(mDataSet->RecoverDeletion(id), NoError);
    EXPECT_EQ(IndependentType(), int(IDataStorage::IntervalCache));
    EXPECT_EQ(mDataSet->GetCount(), 10u);
}

TEST_F(ZDataSetTransactionTest, OnlyTheNewestDeletionCanBeRecovered)
{
    Make(Kind::Numbers);
    const QByteArray before = StoredBits(*mDataSet);
    QUuid first;
    QUuid second;
    // The positions of a deletion count in the rows left by the earlier ones: 0 to 1 leaves 8 of
    // 10, then 4 to 6 of those 8 leaves 5. Giving the first block back early would shift the place
    // where the second belongs, so the older identifier is refused until the newer one is
    // recovered.
    ASSERT_EQ(mDataSet->DeleteData(first, 0, 1, true), NoError);
    ASSERT_EQ(mDataSet->DeleteData(second, 4, 6, true), NoError);
    EXPECT_EQ(mDataSet->RecoverDeletion(first), TransactionIDNotFound);
    EXPECT_EQ(mDataSet->RecoverDeletion(QUuid()), TransactionIDNotFound);
    EXPECT_EQ(mDataSet->GetCount(), 5u);
    EXPECT_EQ(mDataSet->RecoverDeletion(second), NoError);
    EXPECT_EQ(mDataSet->RecoverDeletion(first), NoError);
    EXPECT_EQ(StoredBits(*mDataSet), before);

    // Without a record nothing can be recovered and the identifier is untouched.
    QUuid untouched = QUuid::createUuid();
    const QUuid kept = untouched;
    ASSERT_EQ(mDataSet->DeleteData(untouched, 0, 0, false), NoError);
    EXPECT_EQ(untouched, kept);
    EXPECT_EQ(mDataSet->GetTransactionCount(), 0);
    // Nine rows are left here. A begin behind its end and a range wholly past the data are refused
    // with the same code.
    EXPECT_EQ(mDataSet->DeleteData(untouched, 5, 2, true), InvalidIndex);
    EXPECT_EQ(mDataSet->DeleteData(untouched, 50, 60, true), InvalidIndex);
}

TEST_F(ZDataSetTransactionTest, DeletionAcrossSegmentsDeletesInBothAndRecordsNothing)
{
    Make(Kind::Numbers, 5);
    // The values are passed before the times here, the reverse of the order in MakeDataSet. After
    // the renumbering, global rows 5 to 9 belong to this second segment.
    mDataSet->AppendSegment(CacheOf(AwkwardValues(5)), CacheOf(Times(5)));
    mDataSet->RenumberSegments();
    ASSERT_EQ(mDataSet->GetCount(), 10u);
    QUuid id = QUuid::createUuid();
    const QUuid kept = id;
    // Rows 3 and 4 end the first segment, 5 and 6 begin the second. The call succeeds without
    // making the record it was asked for, so a caller can learn that there is no undo only from
    // the unchanged identifier or the transaction count. The listener still gets one change for
    // the whole global range.
    ASSERT_EQ(mDataSet->DeleteData(id, 3, 6, true), NoError);
    EXPECT_EQ(id, kept);
    EXPECT_EQ(mDataSet->GetTransactionCount(), 0);
    EXPECT_EQ(mDataSet->GetCount(), 6u);
    EXPECT_EQ(mListener->TakeChanges(), (QVector<EditChange> { { 3, 6, ChangeDeleted } }));
}

TEST_F(ZDataSetTransactionTest, ExclusionsAreRecordedAndRecoveredNewestFirst)
{
    Make(Kind::Numbers, 8);
    QUuid excluded;
    QUuid included;
    ASSERT_EQ(mDataSet->ExcludeRange(excluded, 2, 5), NoError);
    // Including 3 to 4 cuts a hole into the excluded rows 2 to 5, so 2 and 5 stay excluded.
    ASSERT_EQ(mDataSet->IncludeRange(included, 3, 4), NoError);
    EXPECT_EQ(Excluded(), (QVector<bool> { false, false, true, false, false, true, false, false }));
    EXPECT_EQ(mListener->TakeChanges(),
        (QVector<EditChange> { { 2, 5, ChangeAttributeExclusion }, { 3, 4, ChangeAttributeExclusion } }));

    // Refused because the inclusion lies on top. The next call names the newest record but asks
    // for a deletion, and a record of another kind counts as not found too.
    EXPECT_EQ(mDataSet->RecoverExclusion(excluded), TransactionIDNotFound);
    EXPECT_EQ(mDataSet->RecoverDeletion(included), TransactionIDNotFound);
    ASSERT_EQ(mDataSet->RecoverExclusion(included), NoError);
    EXPECT_EQ(Excluded(), (QVector<bool> { false, false, true, true, true, true, false, false }));
    ASSERT_EQ(mDataSet->RecoverExclusion(excluded), NoError);
    EXPECT_EQ(Excluded(), QVector<bool>(8, false));
    EXPECT_EQ(mDataSet->GetTransactionCount(), 0);

    QUuid id;
    // The set has rows 0 to 7, so a range that starts at 9 is refused and no identifier is handed
    // out.
    EXPECT_EQ(mDataSet->ExcludeRange(id, 9, 12), InvalidIndex);
    EXPECT_TRUE(id.isNull());
}

TEST_F(ZDataSetTransactionTest, ExclusionInALaterSegmentUsesItsOwnPositions)
{
    Make(Kind::Numbers, 4);
    mDataSet->AppendSegment(CacheOf(AwkwardValues(4)), CacheOf(Times(4)));
    mDataSet->RenumberSegments();
    QUuid id;
    // Global rows 5 and 6 are positions 1 and 2 of the second segment, which starts at 4. Mixing
    // up the two countings, in the edit or in its record, would flag rows of the first segment or
    // none at all.
    ASSERT_EQ(mDataSet->ExcludeRange(id, 5, 6), NoError);
    EXPECT_EQ(Excluded(), (QVector<bool> { false, false, false, false, false, true, true, false }));
    ASSERT_EQ(mDataSet->RecoverExclusion(id), NoError);
    EXPECT_EQ(Excluded(), QVector<bool>(8, false));
}

TEST_F(ZDataSetTransactionTest, OffsetsShiftEveryValueOnceAndAreRecorded)
{
    Make(Kind::Numbers, 4);
    ZDataValue before;
    mDataSet->GetValue(1, before);
    ASSERT_EQ(mDataSet->SetDependentOffset(2.5, false), NoError);
    // An offset is an absolute setting, not a step. Setting 2.5 again changes nothing, so it adds
    // no second record and no second change, and row 1 reads 2.5 higher rather than 5.
    ASSERT_EQ(mDataSet->SetDependentOffset(2.5, false), NoError);
    EXPECT_EQ(mDataSet->GetTransactionCount(), 1);
    EXPECT_EQ(mListener->TakeChanges(), (QVector<EditChange> { { 0, 3, ChangeModified, true } }));
    ZDataValue after;
    mDataSet->GetValue(1, after);
    EXPECT_DOUBLE_EQ(after.GetValue(), before.GetValue() + 2.5);

    // The last field of the reported change tells the columns apart: true for the dependent offset
    // above, false for the independent one here. Time 0 moves from 1/3 to about -0.667.
    ASSERT_EQ(mDataSet->SetIndependentOffset(-1.0, false), NoError);
    EXPECT_EQ(mListener->TakeChanges(), (QVector<EditChange> { { 0, 3, ChangeModified, false } }));
    ZDataValue t;
    mDataSet->GetIndependentValue(0, t);
    EXPECT_NEAR(t.GetValue(), 1.0 / 3.0 - 1.0, 1e-12);
    EXPECT_EQ(mDataSet->GetTransactionCount(), 2);

    // Deleted values keep what is stored, not what is read: the offset is not added twice.
    const QByteArray shifted = StoredBits(*mDataSet);
    QUuid id;
    ASSERT_EQ(mDataSet->DeleteData(id, 1, 2, true), NoError);
    ASSERT_EQ(mDataSet->RecoverDeletion(id), NoError);
    EXPECT_EQ(StoredBits(*mDataSet), shifted);

    Make(Kind::Texts, 3);
    // Texts cannot be shifted by a number, so the call is refused.
    EXPECT_EQ(mDataSet->SetDependentOffset(1.0, false), InvalidOperation);
}

TEST_F(ZDataSetTransactionTest, AnOffsetIsUndoneToTheOneItReplacedOnlyAsTheNewestRecord)
{
    for (const Kind kind : { Kind::Numbers, Kind::Interval }) {
        SCOPED_TRACE(int(kind));
        Make(kind, 4);
        ZDataValue before;
        mDataSet->GetIndependentValue(2, before);
        // The offset set below replaces this one, so 5 is added to whatever the storage started
        // with, and the undo has to return to exactly this number.
        const double original = mDataSet->GetIndependentOffset();
        ASSERT_EQ(mDataSet->SetIndependentOffset(original + 5.0, false), NoError);
        // Setting an offset returns just a result code, so the identifier has to be fetched before
        // another edit becomes the newest record.
        const QUuid shift = mDataSet->GetNewestTransactionID();
        ZDataValue moved;
        mDataSet->GetIndependentValue(2, moved);
        EXPECT_NEAR(moved.GetValue(), before.GetValue() + 5.0, 1e-9);

        // Another edit on top: the offset is not the newest and stays.
        QUuid exclusion;
        ASSERT_EQ(mDataSet->ExcludeRange(exclusion, 0, 0), NoError);
        EXPECT_EQ(mDataSet->RecoverOffset(shift), TransactionIDNotFound);
        // This one is the newest record, yet it is an exclusion, and RecoverOffset accepts offsets
        // alone.
        EXPECT_EQ(mDataSet->RecoverOffset(exclusion), TransactionIDNotFound);
        ASSERT_EQ(mDataSet->RecoverExclusion(exclusion), NoError);
        // Drops the changes collected so far, so that the list checked below holds nothing but the
        // undo of the offset.
        mListener->TakeChanges();

        ASSERT_EQ(mDataSet->RecoverOffset(shift), NoError);
        ZDataValue back;
        mDataSet->GetIndependentValue(2, back);
        EXPECT_NEAR(back.GetValue(), before.GetValue(), 1e-9);
        EXPECT_DOUBLE_EQ(mDataSet->GetIndependentOffset(), original);
        EXPECT_EQ(mListener->TakeChanges(), (QVector<EditChange> { { 0, 3, ChangeModified, false } }));
        EXPECT_EQ(mDataSet->GetTransactionCount(), 0);
        EXPECT_EQ(mDataSet->RecoverOffset(shift), TransactionIDNotFound);
    }

    // A record that comes from a document does not know what it replaced: it stays.
    Make(Kind::Numbers, 4);
    ZDataTransactionHolder holder;
    ZDataTransactionHolder::Records records;
    const QUuid loaded = QUuid::createUuid();
    records.push_back(
        std::make_unique<ZDataTransactionRecord>(loaded, std::make_unique<ZOffsetTransaction>(true, 1.5)));
    holder.SetRecords(std::move(records));
    ASSERT_TRUE(mDataSet->ApplyTransactions(holder));
    // The code differs from that of an unknown identifier: the record was found but carries no
    // former offset to return to. Both the record and the offset of 1.5 remain in force.
    EXPECT_EQ(mDataSet->RecoverOffset(loaded), InvalidOperation);
    EXPECT_EQ(mDataSet->GetTransactionCount(), 1);
    EXPECT_DOUBLE_EQ(mDataSet->GetDependentOffset(), 1.5);
}

TEST_F(ZDataSetTransactionTest, TakenTransactionsAreAppliedAgainToRecomputedValues)
{
    Make(Kind::Numbers, 10);
    QUuid id;
    ASSERT_EQ(mDataSet->DeleteData(id, 2, 3, true), NoError);
    ASSERT_EQ(mDataSet->ExcludeRange(id, 0, 1), NoError);
    ASSERT_EQ(mDataSet->SetDependentOffset(1.0, false), NoError);
    const QByteArray edited = StoredBits(*mDataSet);

    ZDataTransactionHolder holder;
    ASSERT_TRUE(mDataSet->TakeTransactions(holder));
    EXPECT_EQ(mDataSet->GetTransactionCount(), 0);
    ASSERT_EQ(holder.GetRecords().size(), 3u);
    // The deletion of 2 to 3 needs 2 + 2 = 4 values. The exclusion of 0 to 1 came after it and
    // needs 2 of the remaining rows, plus the 2 deleted ones, which is 4 again.
    EXPECT_EQ(holder.GetRestoreSize(), 4u);

    // The owner computes its values afresh, then puts the edits back.
    mDataSet->ReplaceStorage(CacheOf(AwkwardValues(10)), CacheOf(Times(10)));
    ASSERT_EQ(mDataSet->GetCount(), 10u);
    // The records are applied in their old order, as the exclusion counts in the rows left by the
    // deletion. They move from the holder into the data set, which leaves the holder empty.
    ASSERT_TRUE(mDataSet->ApplyTransactions(holder));
    EXPECT_TRUE(holder.IsEmpty());
    EXPECT_EQ(mDataSet->GetTransactionCount(), 3);
    EXPECT_EQ(StoredBits(*mDataSet), edited);
}

TEST_F(ZDataSetTransactionTest, RestoreSizeCoversEveryDeletionAndExclusion)
{
    ZDataTransactionHolder holder;
    ZDataTransactionHolder::Records records;
    records.push_back(std::make_unique<ZDataTransactionRecord>(
        QUuid::createUuid(), std::make_unique<ZDeletionTransaction>(5, 3)));
    records.push_back(std::make_unique<ZDataTransactionRecord>(QUuid::createUuid(),
        std::make_unique<ZExclusionTransaction>(QVector<ZSelectionChangeRecord> { { 1, 2, 20 } })));
    records.push_back(std::make_unique<ZDataTransactionRecord>(
        QUuid::createUuid(), std::make_unique<ZDeletionTransaction>(0xFFFFFFF0u, 100)));
    holder.SetRecords(std::move(records));
    // A count that runs past the largest index is held at the largest count, never wrapped.
    EXPECT_EQ(holder.GetRestoreSize(), 0xFFFFFFFEu);
    holder.GetRecords().pop_back();
    holder.SetRecords(holder.TakeRecords());
    // The exclusion reaches row 20 and needs 21 rows, and the 3 rows deleted before it add up to
    // 24. The deletion alone would need just 5 + 3 = 8.
    EXPECT_EQ(holder.GetRestoreSize(), 24u);
}

TEST_F(ZDataSetTransactionTest, SavedTransactionsLoadIntoANewDataSetAndRecover)
{
    Make(Kind::Numbers, 10);
    const QByteArray before = StoredBits(*mDataSet);
    QUuid deletion;
    QUuid exclusion;
    // The same variable takes three identifiers in turn, since these are not needed later. Rows 0
    // and 2 are excluded one by one so that the inclusion of 0 to 2 meets a row that was not
    // excluded.
    ASSERT_EQ(mDataSet->ExcludeRange(exclusion, 0, 0), NoError);
    ASSERT_EQ(mDataSet->ExcludeRange(exclusion, 2, 2), NoError);
    ASSERT_EQ(mDataSet->IncludeRange(exclusion, 0, 2), NoError);
    ASSERT_EQ(mDataSet->SetIndependentOffset(0.25, false), NoError);
    ASSERT_EQ(mDataSet->SetDependentOffset(-3.5, false), NoError);
    ASSERT_EQ(mDataSet->DeleteData(deletion, 6, 8, true), NoError);
    const QByteArray remaining = StoredBits(*mDataSet);

    QDomDocument document;
    QDomElement parent = document.createElement(QStringLiteral("Transactions"));
    document.appendChild(parent);
    mDataSet->SaveTransactions(parent);
    const QString text = document.toString();
    EXPECT_TRUE(text.contains(QStringLiteral("TransactionRecordType=\"2\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("CurrentIndependentDataOffset=\"0.25\"")));

    // The kept values travel in their value file, which the saved experiment keeps; the data set that
    // made them is gone.
    {
        ZDataTransactionHolder holder;
        mDataSet->TakeTransactions(holder);
        const ZDeletionTransaction* kept = holder.GetRecords().back()->GetDeletion();
        ASSERT_NE(kept, nullptr);
        // TakeTransactions moved the records into the holder, whose end at the close of this block
        // destroys them. The caches must give up their files before that, for both columns, or the
        // text read back below would name files that are gone.
        for (const ZStorageCopy* copy : { kept->GetIndependentCopy(), kept->GetDependentCopy() }) {
            auto* cache = dynamic_cast<ZStorageCacheBase*>(copy->GetStorage());
            ASSERT_NE(cache, nullptr);
            cache->SetOwnsFile(false);
        }
    }
    mListener.reset();
    mDataSet.reset();

    QDomDocument reread;
    ASSERT_TRUE(reread.setContent(text));
    Make(Kind::Numbers, 10);
    QUuid scratch;
    // Brings the new set to the state in which the old one was saved. Passing true for the offsets
    // and false for the deletion keeps these steps out of the records, so that the six loaded ones
    // are the only ones.
    ASSERT_EQ(mDataSet->SetIndependentOffset(0.25, true), NoError);
    ASSERT_EQ(mDataSet->SetDependentOffset(-3.5, true), NoError);
    ASSERT_EQ(mDataSet->DeleteData(scratch, 6, 8, false), NoError);
    ASSERT_EQ(StoredBits(*mDataSet), remaining);
    mDataSet->LoadTransactions(reread.documentElement());
    ASSERT_EQ(mDataSet->GetTransactionCount(), 6);
    EXPECT_EQ(mDataSet->GetNewestTransactionID(), deletion);

    // The deletion is the newest of the loaded records. The offsets are then set to zero without a
    // record, as the snapshot was taken before they were set.
    ASSERT_EQ(mDataSet->RecoverDeletion(deletion), NoError);
    ASSERT_EQ(mDataSet->SetDependentOffset(0.0, true), NoError);
    ASSERT_EQ(mDataSet->SetIndependentOffset(0.0, true), NoError);
    EXPECT_EQ(StoredBits(*mDataSet), before);

    // The exclusion records came back entry for entry: taking the inclusion back excludes 0 and 2 again.
    ZDataTransactionHolder holder;
    mDataSet->TakeTransactions(holder);
    // Removes the two offset records, the newest ones left, so that the inclusion comes last. Its
    // entries name rows 0 and 2 but not 1, because row 1 was not changed by it.
    holder.GetRecords().pop_back();
    holder.GetRecords().pop_back();
    ASSERT_EQ(holder.GetRecords().back()->GetKind(), int32_t(ZDataTransactionRecord::Exclusion));
    EXPECT_EQ(holder.GetRecords().back()->GetExclusion()->GetEntries(),
        (QVector<ZSelectionChangeRecord> { { 2, 0, 0 }, { 2, 2, 2 } }));
    ASSERT_TRUE(mDataSet->ApplyTransactions(holder));
    const QUuid include = mDataSet->GetNewestTransactionID();
    ASSERT_EQ(mDataSet->RecoverExclusion(include), NoError);
    EXPECT_EQ(
        Excluded(), (QVector<bool> { true, false, true, false, false, false, false, false, false, false }));
}

TEST_F(ZDataSetTransactionTest, RecordsOutsideTheDataAreDroppedWithALogLine)
{
    // Six of these eight records are dropped on loading. Among them, 4294967290 + 100 exceeds a
    // 32-bit index, one has numbers that do not parse, one names files that cannot be used, and
    // two have unknown types. The exclusion up to 99999 and the deletion at 50 are kept, because
    // loading does not measure them against the ten rows present.
    const QString text = QStringLiteral(R"(<Transactions>
<TransactionRecord TransactionRecordType="0" TransactionRecordID="{11111111-1111-1111-1111-111111111111}">
 <DeletionTransaction RestoreIndex="4294967290" RestoreCount="100">
  <IndependentStorageElement StorageType="4" CacheDataCount="3"/><DependentStorageElement StorageType="4" CacheDataCount="3"/>
 </DeletionTransaction></TransactionRecord>
<TransactionRecord TransactionRecordType="0" TransactionRecordID="{22222222-2222-2222-2222-222222222222}">
 <DeletionTransaction RestoreIndex="x" RestoreCount="-4">
  <IndependentStorageElement StorageType="0"/><DependentStorageElement StorageType="0"/>
 </DeletionTransaction></TransactionRecord>
<TransactionRecord TransactionRecordType="0" TransactionRecordID="{33333333-3333-3333-3333-333333333333}">
 <DeletionTransaction RestoreIndex="2" RestoreCount="5">
  <IndependentStorageElement StorageType="0" FileName="data/../../outside.tmp" DataCacheDataSize="5"/>
  <DependentStorageElement StorageType="0" FileName="data/missing.tmp" DataCacheDataSize="5"/>
 </DeletionTransaction></TransactionRecord>
<TransactionRecord TransactionRecordType="abc"/>
<TransactionRecord TransactionRecordType="9"/>
<TransactionRecord TransactionRecordType="0"><DeletionTransaction/></TransactionRecord>
<TransactionRecord TransactionRecordType="1" TransactionRecordID="{44444444-4444-4444-4444-444444444444}">
 <ExclusionTransaction><ExclusionRecoveryRecord RecoveryAction="1" RecoveryBeginIndex="2" RecoveryEndIndex="99999"/>
 <ExclusionRecoveryRecord RecoveryAction="2" RecoveryBeginIndex="9" RecoveryEndIndex="3"/></ExclusionTransaction></TransactionRecord>
<TransactionRecord TransactionRecordType="0" TransactionRecordID="not a uuid">
 <DeletionTransaction RestoreIndex="50" RestoreCount="3">
  <IndependentStorageElement StorageType="4" CacheDataCount="13"/><DependentStorageElement StorageType="4" CacheDataCount="13"/>
 </DeletionTransaction></TransactionRecord>
</Transactions>)");
    QDomDocument document;
    ASSERT_TRUE(document.setContent(text));
    Make(Kind::Numbers, 10);
    const QByteArray before = StoredBits(*mDataSet);
    {
        LogCapture log;
        mDataSet->LoadTransactions(document.documentElement());
        EXPECT_TRUE(log.Contains(QStringLiteral("ZDataSet::LoadTransactions")));
        EXPECT_TRUE(log.Contains(QStringLiteral("ZDataTransactionRecord::Load")));
    }
    // Kept only what is sound in itself: the exclusion and the deletion past the end (null identifier).
    ASSERT_EQ(mDataSet->GetTransactionCount(), 2);
    // An identifier that does not parse becomes a null QUuid, which is why the null identifier
    // finds this record below.
    EXPECT_TRUE(mDataSet->GetNewestTransactionID().isNull());
    {
        LogCapture log;
        // Position 50 lies beyond the ten rows, so the block has no place to go back to and the
        // record is given up. This differs from a storage error, after which the record stays for
        // another attempt.
        EXPECT_EQ(mDataSet->RecoverDeletion(QUuid()), InvalidIndex);
        EXPECT_TRUE(log.Contains(
            QStringLiteral("ZDataSet: Error recovering deleted data block, error = InvalidIndex(2)")));
    }
    // A record that can never be given back is dropped, so the exclusion before it can be recovered.
    EXPECT_EQ(mDataSet->GetTransactionCount(), 1);
    EXPECT_EQ(StoredBits(*mDataSet), before);

    ZDataTransactionHolder holder;
    mDataSet->TakeTransactions(holder);
    {
        LogCapture log;
        // What is left is the exclusion that reaches past row 9. It is dropped with a log line,
        // and the call still returns true, so success does not mean that all records were applied.
        ASSERT_TRUE(mDataSet->ApplyTransactions(holder));
        EXPECT_TRUE(log.Contains(QStringLiteral("ZDataSet::ApplyTransactions")));
    }
    EXPECT_EQ(mDataSet->GetTransactionCount(), 0);
    EXPECT_EQ(StoredBits(*mDataSet), before);
}

TEST_F(ZDataSetTransactionTest, FailedRecoveryLeavesBothStoragesInStepAndTheLockFree)
{
    // The pointer is kept just to switch the failure on and off; the test does not delete the
    // cache.
    auto* failing = new FailingInsertCache;
    Adopt(MakeDataSet(CacheOf(Times(10)), CacheOf(AwkwardValues(10), failing), &mContainer));
    const QByteArray before = StoredBits(*mDataSet);
    QUuid id;
    ASSERT_EQ(mDataSet->DeleteData(id, 2, 4, true), NoError);
    const QByteArray deleted = StoredBits(*mDataSet);
    mListener->TakeChanges();

    // Armed only after the deletion, so the failure strikes while rows are given back. Only the
    // dependent column fails, so the times must not keep three rows that their partner lacks.
    failing->mFail = true;
    {
        LogCapture log;
        EXPECT_EQ(mDataSet->RecoverDeletion(id), FileSystemError);
        EXPECT_TRUE(log.Contains(
            QStringLiteral("ZDataSet: Error recovering deleted data block, error = FileSystemError(9)")));
    }
    EXPECT_FALSE(mDataSet->GetLock().IsWriteLockedByCurrentThread());
    EXPECT_EQ(mDataSet->GetCount(), 7u);
    QVector<ZDataValue> independents;
    // The count goes in as the number wanted and comes back as the number delivered: 10 asked for,
    // 7 present.
    uint32_t count = 10;
    EXPECT_EQ(mDataSet->GetIndependentValues(0, count, independents), NoError);
    EXPECT_EQ(count, 7u);
    EXPECT_EQ(StoredBits(*mDataSet), deleted);
    // An attempt that failed and was reversed must not reach the listeners.
    EXPECT_TRUE(mListener->TakeChanges().isEmpty());

    // The record stayed: once the storage works again the recovery succeeds.
    failing->mFail = false;
    ASSERT_EQ(mDataSet->RecoverDeletion(id), NoError);
    EXPECT_EQ(StoredBits(*mDataSet), before);
}

TEST_F(ZDataSetTransactionTest, QueriesTellWhichKindsOfTransactionAreRecorded)
{
    Make(Kind::Numbers);
    // Gives one letter for each query that answers true, in the order any, deletion, offset. An
    // exclusion has no letter of its own and shows as T alone.
    const auto kinds = [this] {
        return QStringLiteral("%1%2%3")
            .arg(mDataSet->HasTransactions() ? "T" : "-")
            .arg(mDataSet->HasDeletions() ? "D" : "-")
            .arg(mDataSet->HasOffsetTransactions() ? "O" : "-");
    };
    EXPECT_EQ(kinds(), QStringLiteral("---"));
    QUuid exclusion;
    ASSERT_EQ(mDataSet->ExcludeRange(exclusion, 1, 2), NoError);
    EXPECT_EQ(kinds(), QStringLiteral("T--"));
    QUuid deletion;
    ASSERT_EQ(mDataSet->DeleteData(deletion, 3, 4, true), NoError);
    EXPECT_EQ(kinds(), QStringLiteral("TD-"));
    ASSERT_EQ(mDataSet->SetDependentOffset(2.5, false), NoError);
    EXPECT_EQ(kinds(), QStringLiteral("TDO"));

    ZDataTransactionHolder holder;
    mDataSet->TakeTransactions(holder);
    // The answers follow the records that the data set holds now, so taking them out clears all
    // three although the edits themselves stay in the data.
    EXPECT_EQ(kinds(), QStringLiteral("---"));
    ASSERT_TRUE(mDataSet->ApplyTransactions(holder));
    EXPECT_EQ(kinds(), QStringLiteral("TDO"));

    // A deletion without a record leaves the kinds as they are.
    Make(Kind::Numbers);
    ASSERT_EQ(mDataSet->DeleteData(deletion, 3, 4, false), NoError);
    EXPECT_EQ(kinds(), QStringLiteral("---"));
}

TEST_F(ZDataSetTransactionTest, ADeletionWhoseValuesCannotBeKeptDeletesNothingAndLogsTheCode)
{
    // The times come from the cache that reports ReferenceCache, the values from an ordinary one,
    // so a single column that cannot be kept is enough to stop the deletion.
    Adopt(MakeDataSet(CacheOf(Times(6), new ReferenceTimes), CacheOf(AwkwardValues(6)), &mContainer));
    const QByteArray before = StoredBits(*mDataSet);
    LogCapture log;
    QUuid id;
    // The refusal comes from asking for a record. It has to happen before either column is
    // touched, as the unchanged bits below confirm.
    EXPECT_EQ(mDataSet->DeleteData(id, 1, 2, true), InvalidOperation);
    EXPECT_TRUE(
        log.Contains(QStringLiteral("ZDataSet: Error deleting data block, error = InvalidOperation(10).")));
    EXPECT_EQ(StoredBits(*mDataSet), before);
    EXPECT_FALSE(mDataSet->HasTransactions());
}
