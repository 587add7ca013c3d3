/*
 * Exercises a cache whose rows are either plain values or references to rows of a data set, the
 * reader, where the references are looked up on reading. The fixture builds a reader whose row i
 * holds 10 times i, so the expected value follows from the reference: row 7 reads 70. The tests
 * append, delete and clear rows, then compare block reads with single reads, searches, committed
 * counts and the bytes used. Much of this turns on references that run on in step, one reader row
 * after the other, because blocks of them and single rows have to give the same answers.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetFixtures.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZReferenceCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"

#include <cmath>
#include <functional>
#include <memory>

using namespace ZData;

namespace {
// The number is the reader row referred to. It may have a fraction, be negative or be NaN, and the
// tests use each of these.
ZDataValue Ref(double index)
{
    return ZDataValue(ZDataValue::StateSet | AttributeReferenceRow, index);
}

// Carries 7 although it is expected to resolve to row 0, so a read that used the number would show
// up as 70 instead of 0.
ZDataValue ImaginaryRef()
{
    return ZDataValue(ZDataValue::StateImaginary | AttributeReferenceRow, 7.0);
}

// A data set that reports live collection, so that committed rows are counted by their values.
class LiveDataSet : public ZDataSet
{
public:
    using ZDataSet::ZDataSet;
    bool IsCollectingLive() const override { return mLive; }
    // Cleared by the committed rows test, after which preview values are counted too.
    bool mLive = true;
};

class ZReferenceCacheTest : public StagingFolderTest
{
protected:
    // Values 0, 10, 20, ... at times 0, 1, 2, ...; the last `previews` values still carry the preview flag.
    void Build(int count, int previews = 0)
    {
        auto* values = new ZDataCache(false);
        ASSERT_TRUE(values->Reserve(0));
        // Build(6, 2) gives 0, 10, 20 and 30 as plain set values and 40 and 50 with the preview
        // flag, since i >= 4 holds for the last two.
        for (int i = 0; i < count; ++i)
            values->AppendValue(
                ZDataValue(ZDataValue::StateSet | (i >= count - previews ? AttributePreview : 0), i * 10.0));
        mReader = std::make_unique<LiveDataSet>(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false,
            ZDataSet::IndVarTime, MakeCache(Series(0, count)), values, nullptr);
        mCache = std::make_unique<ZReferenceCache>(mReader.get());
        ASSERT_TRUE(mCache->Reserve(0));
    }

    // Reads a block as plain numbers, with -1 for an unset row; the values used with it are not
    // negative, so the two cannot be confused. count goes in as the rows wanted and comes back as
    // the rows given.
    QVector<double> Resolved(uint32_t first, uint32_t& count, uint32_t expected = NoError)
    {
        QVector<ZDataValue> values;
        EXPECT_EQ(mCache->GetValues(first, count, values), expected);
        QVector<double> numbers;
        for (const ZDataValue& value : values)
            numbers.append(value.IsSet() ? value.GetValue() : -1);
        return numbers;
    }

    // Declared before the cache, which is built on a plain pointer to it: members are destroyed in
    // reverse order, so the cache goes first.
    std::unique_ptr<LiveDataSet> mReader;
    std::unique_ptr<ZReferenceCache> mCache;
};
} // namespace

TEST_F(ZReferenceCacheTest, BlocksResolveThroughTheReader)
{
    Build(10);
    struct Case
    {
        QVector<ZDataValue> rows;
        uint32_t first;
        // Rows asked for, which may be more than there are: from row 1 of three rows, asking for 9
        // gives 2.
        uint32_t count;
        QVector<double> expected; // -1: unset
    };
    // The reader has rows 0 to 9. With references 8, 9, 12 and 13 the last two lie past its end
    // and nothing follows them, so the block shrinks to 80, 90. With 8, 12 and then a plain 4, the
    // row for 12 has to stay as unset, or the 4 would move up a place. A NaN, negative or infinite
    // reference refers to no row at all and stays as unset even at the end of the block.
    const QVector<Case> cases = {
        { { Ref(5), ZDataValue(), Ref(7) }, 0, 3, { 50, -1, 70 } },
        { { ZDataValue::MakeSet(3), ZDataValue() }, 0, 5, { 3, -1 } }, // no references: stored rows
        { { Ref(8), Ref(9), Ref(12), Ref(13) }, 0, 4, { 80, 90 } }, // past the reader: trailing rows go
        { { Ref(8), Ref(12), ZDataValue::MakeSet(4) }, 0, 3,
            { 80, -1, 4 } }, // unresolved inside the block: unset
        { { Ref(1), Ref(2), Ref(3) }, 1, 9, { 20, 30 } },
        { { Ref(7), ZDataValue::MakeSet(3), Ref(2) }, 0, 3, { 70, 3, 20 } }, // references going back
        { { Ref(-4), Ref(2) }, 0, 2, { -1, 20 } }, // a reference to no row
        { { Ref(-4), Ref(std::nan("")) }, 0, 2, { -1, -1 } }, // references to no row only
        // Numbers that truncate to consecutive rows are consecutive references.
        { { Ref(2.5), Ref(3.9), Ref(4.0) }, 0, 3, { 20, 30, 40 } },
        { { Ref(1), Ref(2.999), Ref(4) }, 0, 3, { 10, 20, 40 } }, // a row short of the next
        { { Ref(1), Ref(std::nan("")), Ref(3) }, 0, 3, { 10, -1, 30 } },
        { { Ref(3), Ref(INFINITY) }, 0, 2, { 30, -1 } },
        // An imaginary reference row refers to row 0: first it starts a run, later it breaks one.
        { { ImaginaryRef(), Ref(1), Ref(2) }, 0, 3, { 0, 10, 20 } },
        { { Ref(1), ImaginaryRef() }, 0, 2, { 10, 0 } },
    };
    for (const Case& c : cases) {
        // Each case starts from an empty cache, which takes rows again after Clear without another
        // Reserve.
        mCache->Clear();
        ASSERT_EQ(mCache->AppendValues(c.rows), NoError);
        uint32_t count = c.count;
        EXPECT_EQ(Resolved(c.first, count), c.expected) << c.rows.size();
        EXPECT_EQ(count, uint32_t(c.expected.size()));
    }
    // The last case left two rows, so a block starting at row 3 is refused outright rather than
    // given back empty.
    uint32_t count = 1;
    Resolved(3, count, InvalidIndex);

    mCache->Clear();
    mCache->AppendValues({ Ref(2), ZDataValue(), Ref(3) });
    // Starts as true, so that the false expected below has to be written by the call.
    bool allUnset = true;
    count = 3;
    EXPECT_EQ(mCache->AreRowsUnset(0, count, allUnset), NoError);
    EXPECT_FALSE(allUnset);
    mCache->Clear();
    mCache->AppendValues({ ZDataValue(), ZDataValue() });
    // allUnset is still false from the check above, so the true expected below has to be written
    // by the call as well.
    count = 2;
    EXPECT_EQ(mCache->AreRowsUnset(0, count, allUnset), NoError);
    EXPECT_TRUE(allUnset);
}

// The rows known to refer to consecutive rows grow with the blocks read and are cut where rows go:
// after each step, every block (of every start and length) resolves as its rows one by one.
TEST_F(ZReferenceCacheTest, BlocksResolveAsRowsAfterAppendsAndDeletes)
{
    // The highest row referred to below is 51, so every numbered reference lies inside the reader.
    Build(60);
    // The added quarter has to be cut off on resolving: refs(3, 10) holds 3.25 to 12.25 and refers
    // to rows 3 to 12.
    const auto refs = [](int from, int count) {
        QVector<ZDataValue> rows;
        for (int i = 0; i < count; ++i)
            rows.append(Ref(from + i + 0.25));
        return rows;
    };
    // Takes the single reads as the measure, so no expected values need to be written out per
    // step. The 11 rows of the first step already give 66 blocks. Reading them all also leaves the
    // cache with whatever it has learned about its rows, which the next append or delete then has
    // to correct.
    const auto blocksAsRows = [&](const char* step) {
        SCOPED_TRACE(step);
        const uint32_t rows = mCache->GetCount();
        for (uint32_t first = 0; first < rows; ++first) {
            for (uint32_t wanted = 1; first + wanted <= rows; ++wanted) {
                // Set anew for each block, since the call writes the rows given back into it.
                uint32_t count = wanted;
                QVector<ZDataValue> values;
                ASSERT_EQ(mCache->GetValues(first, count, values), NoError);
                for (uint32_t i = 0; i < count; ++i) {
                    ZDataValue one;
                    mCache->GetValueAt(first + i, one);
                    ASSERT_EQ(values[int(i)].GetValue(), one.GetValue()) << first << "+" << i;
                    ASSERT_EQ(values[int(i)].IsSet(), one.IsSet()) << first << "+" << i;
                }
            }
        }
    };
    ASSERT_EQ(mCache->AppendValues(refs(3, 10)), NoError);
    // The row before is 12.25, which refers to row 12, so a single row with 13 goes on in step.
    ASSERT_EQ(mCache->AppendValue(Ref(13)), NoError);
    blocksAsRows("appended in step");
    ASSERT_EQ(mCache->AppendValues(refs(20, 5)), NoError);
    ASSERT_EQ(mCache->AppendValues(refs(25, 3)), NoError);
    blocksAsRows("a jump, then in step again");
    // Both ends are included: the rows referring to 7, 8 and 9 go, and 6 is now followed by 10.
    ASSERT_EQ(mCache->DeleteRange(4, 6), NoError);
    ASSERT_EQ(mCache->AppendValues(refs(40, 4)), NoError);
    blocksAsRows("rows deleted inside");
    mCache->Clear();
    ASSERT_EQ(mCache->AppendValues({ ZDataValue::MakeSet(5), Ref(1), Ref(2) }), NoError);
    blocksAsRows("cleared, a stored row first");
    mCache->Clear();
    ASSERT_EQ(mCache->AppendValues(refs(30, 6)), NoError);
    // Leaves 30 to 33. If the cache still took the run for six rows long, the 50 and 51 appended
    // next would read as rows 34 and 35.
    ASSERT_EQ(mCache->DeleteRange(4, 5), NoError);
    ASSERT_EQ(mCache->AppendValues(refs(50, 2)), NoError);
    blocksAsRows("cleared, the end deleted, other rows after");
    mCache->Clear();
    // Row i refers to reader row 10 + i, except row 5, which refers to 40. Rows 6 to 9 are
    // therefore in step with rows 0 to 4 without joining them.
    ASSERT_EQ(mCache->AppendValues(refs(10, 5) + QVector<ZDataValue> { Ref(40) } + refs(16, 4)), NoError);
    // The blocks on both sides of row 5 are read first. Were they then taken for one run, row 5
    // would read 150 instead of 400.
    uint32_t count = 5;
    Resolved(0, count);
    count = 4;
    Resolved(6, count);
    blocksAsRows("a block after the run's end, in step with it");
    mCache->Clear();
    ASSERT_EQ(mCache->AppendValues({ ImaginaryRef(), Ref(1), Ref(2), Ref(3.5), Ref(std::nan("")) }), NoError);
    blocksAsRows("an imaginary first row");
}

TEST_F(ZReferenceCacheTest, SingleRowsFindsAndDeletes)
{
    Build(10);
    // Rows 0 and 3 share a reference, row 1 is a plain value and row 4 is unset, so the searches
    // below meet a duplicate, a gap and an empty end.
    mCache->AppendValues({ Ref(4), ZDataValue::MakeSet(2.5), Ref(6), Ref(4), ZDataValue() });

    ZDataValue value;
    EXPECT_EQ(mCache->GetValueAt(0, value), NoError);
    EXPECT_EQ(value.GetValue(), 40.0);
    EXPECT_EQ(mCache->GetValueAt(1, value), NoError);
    EXPECT_EQ(value.GetValue(), 2.5) << "an unreferenced row is its own answer";
    EXPECT_EQ(mCache->GetValueAt(5, value), InvalidIndex);

    EXPECT_EQ(mCache->FindRowOfReference(ZDataValue::MakeSet(4)), 3) << "the last row with that reference";
    EXPECT_EQ(mCache->FindRowOfReference(ZDataValue::MakeSet(5)), -1);
    // Row 1 holds no reference itself: forward the next one is 6 in row 2, backward it is 4 in row
    // 0.
    EXPECT_EQ(mCache->FindNearestReference(1, true), 6);
    EXPECT_EQ(mCache->FindNearestReference(1, false), 4);
    // Row 9 is past the five rows. Looking back from there still finds the last reference, while
    // looking forward finds none and gives -1.
    EXPECT_EQ(mCache->FindNearestReference(9, false), 4);
    EXPECT_EQ(mCache->FindNearestReference(9, true), -1);
    EXPECT_EQ(mCache->GetReferenceAtOrBefore(2), 6);
    EXPECT_EQ(mCache->GetLastReference(), 4);
    // Rows 0 and 3 do read as 40, but this cache does not search by resolved values.
    EXPECT_EQ(mCache->FindValue(ZDataValue::MakeSet(40)), NoIndex);

    // Leaves two references to 4 and the unset row. The last reference is still 4, because the
    // unset row behind it is passed over.
    EXPECT_EQ(mCache->DeleteRange(1, 2), NoError);
    EXPECT_EQ(mCache->GetCount(), 3u);
    EXPECT_EQ(mCache->GetLastReference(), 4);
    EXPECT_EQ(mCache->DeleteRange(2, 1), InvalidIndex);
    // Rows leave this cache by range and arrive at its end; deleting or inserting a single row is
    // refused even where the row exists.
    EXPECT_EQ(mCache->DeleteAt(0), InvalidOperation);
    EXPECT_EQ(mCache->InsertValue(0, Ref(1)), InvalidOperation);
    EXPECT_EQ(mCache->GetStorageType(), IDataStorage::ReferenceCache);
    EXPECT_EQ(mCache->Clone(), nullptr);

    // Without a reader a plain row still answers for itself, a reference reports that there is
    // nothing to look it up in, and no row counts as committed.
    ZReferenceCache orphan(nullptr);
    ASSERT_TRUE(orphan.Reserve(0));
    orphan.AppendValues({ ZDataValue::MakeSet(1), Ref(2) });
    EXPECT_EQ(orphan.GetValueAt(0, value), NoError);
    EXPECT_EQ(orphan.GetValueAt(1, value), UninitializedStorage);
    EXPECT_EQ(orphan.GetCommittedCount(), 0u);
}

TEST_F(ZReferenceCacheTest, CommittedRowsAreTheLeadingOnesWithoutPreview)
{
    Build(6, 2); // values 4 and 5 are previews
    mCache->AppendValues({ Ref(0), Ref(1), Ref(2), Ref(3), Ref(4), Ref(5) });
    // The rows of the cache carry no preview flag themselves. The count stops at row 4 because the
    // reader's value there is a preview.
    EXPECT_EQ(mCache->GetCommittedCount(), 4u);

    mReader->mLive = false;
    EXPECT_EQ(mCache->GetCommittedCount(), 6u) << "not collecting: every row";

    // Rows that refer past the reader's end (its run cut at the Stop, the rows aligned on it not cut
    // yet) are not there, in step or not.
    const struct
    {
        const char* name;
        QVector<ZDataValue> rows;
        // Live collection is still off, so the previews in reader rows 4 and 5 count here. Only
        // rows at the end that refer past the reader's six rows are left out: of 2 to 7 the first
        // four remain. In the last case the 7 also refers past the end, but an unset row follows
        // it, so all three rows count.
        uint32_t committed;
    } cut[] = {
        { "in step", { Ref(2), Ref(3), Ref(4), Ref(5), Ref(6), Ref(7) }, 4 },
        { "in step, all past the end", { Ref(6), Ref(7) }, 0 },
        { "stored", { Ref(5), ZDataValue(), Ref(1), Ref(6), Ref(9) }, 3 },
        { "stored, an unset row last", { Ref(1), Ref(7), ZDataValue() }, 3 },
    };
    for (const auto& c : cut) {
        SCOPED_TRACE(c.name);
        mCache->Clear();
        ASSERT_EQ(mCache->AppendValues(c.rows), NoError);
        EXPECT_EQ(mCache->GetCommittedCount(), c.committed);
    }
}

// Rows that refer to consecutive rows of the reader from one on (a column aligned on the times it holds
// itself) take no room in the value file while they go on so; a row that goes otherwise writes them
// out, and every row reads, and is found, as the rows appended say, before and after.
TEST_F(ZReferenceCacheTest, ConsecutiveReferencesTakeNoRoomUntilARowGoesOtherwise)
{
    Build(200);
    // The rows appended, as stored; a reference reads the reader's value 10 times its row.
    QVector<ZDataValue> model;
    // Keeps the model equal to what the cache was given. A delete has to be repeated on the model
    // by hand, as done after each DeleteRange below.
    const auto append = [&](const QVector<ZDataValue>& rows) {
        ASSERT_EQ(mCache->AppendValues(rows), NoError);
        model += rows;
    };
    const auto refs = [](int from, int count) {
        QVector<ZDataValue> rows;
        for (int i = 0; i < count; ++i)
            rows.append(Ref(from + i));
        return rows;
    };
    // Gives -1 for a row without a reference and cuts off a fraction, so 17.5 counts as a
    // reference to row 17.
    const auto referenceOf = [](const ZDataValue& row) {
        return row.HasFlags(AttributeReferenceRow) ? int32_t(std::trunc(row.GetValue())) : -1;
    };
    // Compares the cache with plain scans over the model: blocks from every start with lengths 1,
    // 4, 7 and so on, then the searches for references by row and by number.
    const auto readsAsTheRows = [&](const char* step) {
        SCOPED_TRACE(step);
        const uint32_t rows = uint32_t(model.size());
        ASSERT_EQ(mCache->GetCount(), rows);
        for (uint32_t first = 0; first < rows; ++first) {
            for (uint32_t wanted = 1; first + wanted <= rows; wanted += 3) {
                uint32_t count = wanted;
                QVector<ZDataValue> values;
                ASSERT_EQ(mCache->GetValues(first, count, values), NoError);
                // Every reference compared here lies inside the reader's 200 rows, so no block may
                // come back shorter than asked.
                ASSERT_EQ(count, wanted) << first;
                for (uint32_t i = 0; i < count; ++i) {
                    const ZDataValue& row = model[int(first + i)];
                    const int32_t reference = referenceOf(row);
                    const bool set = reference >= 0 || row.IsSet();
                    const double expected = reference >= 0 ? reference * 10.0 : row.GetValue();
                    ASSERT_EQ(values[int(i)].IsSet(), set) << first << "+" << i;
                    if (set)
                        ASSERT_EQ(values[int(i)].GetValue(), expected) << first << "+" << i;
                }
            }
        }
        // The last reference seen so far, -1 until there is one; after the loop it is the last one
        // of the whole cache.
        int32_t last = -1;
        for (uint32_t row = 0; row < rows; ++row) {
            if (referenceOf(model[int(row)]) >= 0)
                last = referenceOf(model[int(row)]);
            EXPECT_EQ(mCache->GetReferenceAtOrBefore(row), last) << row;
            // The scan starts at the row itself, so a row that holds a reference is its own
            // nearest one.
            int32_t next = -1;
            for (uint32_t later = row; later < rows && next < 0; ++later)
                next = referenceOf(model[int(later)]);
            EXPECT_EQ(mCache->FindNearestReference(row, true), next) << row;
        }
        EXPECT_EQ(mCache->GetLastReference(), last);
        // Goes on to 200 and 201, past the reader's last row 199, and so also tries numbers no row
        // refers to. The scan keeps the latest match, as the search does.
        for (int index = 0; index <= 201; ++index) {
            int32_t found = -1;
            for (uint32_t row = 0; row < rows; ++row) {
                if (referenceOf(model[int(row)]) == index)
                    found = int32_t(row);
            }
            EXPECT_EQ(mCache->FindRowOfReference(ZDataValue::MakeSet(index)), found) << index;
        }
        EXPECT_EQ(mCache->FindRowOfReference(ZDataValue::MakeSet(std::nan(""))), -1);
    };
    // The room taken in the value file, counted in rows: 0 while the rows in step are kept out of
    // it, the full row count once they are written out.
    const auto stored = [&] { return mCache->GetUsedBytes() / ZDataValue::StoredSize; };

    struct Case
    {
        const char* name;
        // The row after the last one, which refers to row next in step.
        std::function<ZDataValue(int next)> otherwise;
    };
    // Each function is called with next = 17. The last two still refer to row 17, which would be
    // in step, but 17.5 and the preview flag are more than the row number alone says, so these
    // rows have to be written out as well.
    const Case cases[] = {
        { "a row further on", [](int next) { return Ref(next + 40); } },
        { "a row back", [](int) { return Ref(3); } },
        { "an unset row", [](int) { return ZDataValue(); } },
        { "a number of its own", [](int) { return ZDataValue::MakeSet(2.5); } },
        { "a fraction of a row", [](int next) { return Ref(next + 0.5); } },
        { "a preview",
            [](int next) {
                return ZDataValue(ZDataValue::StateSet | AttributeReferenceRow | AttributePreview, next);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mCache->Clear();
        model.clear();
        append(refs(5, 4));
        append(refs(9, 6));
        // Added singly and still in step: the eleven rows now refer to 5 to 15.
        append({ Ref(15) });
        readsAsTheRows("in step");
        EXPECT_EQ(stored(), 0u);
        // Takes 5 and 6 off the front, leaving nine rows that refer to 7 to 15.
        ASSERT_EQ(mCache->DeleteRange(0, 1), NoError);
        model.remove(0, 2);
        // The range ends past the last row and is cut off there: rows 7 and 8 go, and the seven
        // left refer to 7 to 13.
        ASSERT_EQ(mCache->DeleteRange(7, 20), NoError);
        model.remove(7, model.size() - 7);
        readsAsTheRows("cut at both ends");
        // What is left after a cut at either end is still one unbroken sequence, so nothing needs
        // writing.
        EXPECT_EQ(stored(), 0u);
        append(refs(14, 3));
        // Row 18 would follow 17, but the row before it has already broken the sequence. All 12
        // rows, the ten in step included, are in the file afterwards.
        append({ c.otherwise(17), Ref(18) });
        readsAsTheRows("a row that goes otherwise");
        EXPECT_EQ(stored(), uint64_t(model.size()));
        append(refs(19, 5));
        ASSERT_EQ(mCache->DeleteRange(2, 3), NoError);
        model.remove(2, 2);
        readsAsTheRows("rows appended and deleted after");
    }

    // A cut inside the rows in step writes them out.
    mCache->Clear();
    model.clear();
    append(refs(0, 12));
    // Nine rows remain, referring to 0 to 3 and 7 to 11, which is no longer one sequence.
    ASSERT_EQ(mCache->DeleteRange(4, 6), NoError);
    model.remove(4, 3);
    readsAsTheRows("a cut inside");
    EXPECT_EQ(stored(), uint64_t(model.size()));

    // A disk that cannot take them leaves the rows in step as they were and refuses the append.
    ZReferenceCache full(mReader.get());
    // Has no room for 3000 rows written out, while appending them in step takes none of it.
    full.SetMappedFile(std::make_unique<LimitedMappedFile>(20000));
    ASSERT_TRUE(full.Reserve(0));
    constexpr uint32_t InStep = 3000;
    // The reader has 200 rows only; references past its end are accepted on appending all the
    // same.
    ASSERT_EQ(full.AppendValues(refs(0, int(InStep))), NoError);
    EXPECT_EQ(full.GetUsedBytes(), 0u);
    // A reference back to row 2 breaks the sequence, so the 3000 rows would have to be written
    // first. As that fails, the count, the used bytes and the reads must be as before.
    EXPECT_EQ(full.AppendValue(Ref(2)), FileSystemError);
    EXPECT_EQ(full.GetCount(), InStep);
    EXPECT_EQ(full.GetUsedBytes(), 0u);
    ZDataValue value;
    EXPECT_EQ(full.GetValueAt(150, value), NoError);
    EXPECT_EQ(value.GetValue(), 1500.0);
}
