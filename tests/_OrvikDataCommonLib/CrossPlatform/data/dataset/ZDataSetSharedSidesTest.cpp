/*
 * Runs the same edits on data sets that hold equal values in different storage layouts and expects
 * no visible difference in return codes, announced changes, stored bits or counts. One layout
 * keeps the dependent and independent sides in a single storage, another keeps them in two, and a
 * third lets a data set borrow the storage of another. Values alone cannot show which layout is in
 * use, so SharesSides and the storage pointers are checked as well. They tell when the storage
 * must still be common and when an edit, a save or an offset must have parted it.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/EditFixtures.h"
#include "tests/support/data/KeepValueFiles.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSegment.h"

#include <QDomDocument>

#include <cmath>
#include <functional>
#include <limits>

using namespace ZData;

namespace {
// Times as an independent measurement keeps them: the same values on both sides, with a preview mark,
// an unset value, a NaN and a negative zero among them.
QVector<ZDataValue> SideValues(int count, double start = 0.0)
{
    // The length picks the special values: 3 rows are plain numbers, 4 rows end with the marked
    // one, 6 rows reach the unset one and 12 rows hold them all. SideValues(4, 10.0) gives 10,
    // 10.25, 10.5 and a marked 10.75.
    QVector<ZDataValue> values;
    for (int i = 0; i < count; ++i) {
        // Steps of 0.25 are exact in binary, so the tests may compare the resulting doubles for
        // plain equality.
        ZDataValue value = ZDataValue::MakeSet(start + 0.25 * i);
        // The mark is added to the attribute bits already there, so the number and its other marks
        // stay.
        if (i == 3)
            value.SetAttribute(value.GetAttribute() | AttributePreview);
        if (i == 5)
            value = ZDataValue();
        // NaN is not equal to itself, so two sides holding it agree only when they are compared by
        // their bits and not as numbers.
        if (i == 6)
            value = ZDataValue::MakeSet(std::numeric_limits<double>::quiet_NaN());
        // This one equals 0.0 as a number but differs from it in the sign bit, so losing the sign
        // shows only in the stored bits.
        if (i == 7)
            value = ZDataValue::MakeSet(-0.0);
        values.append(value);
    }
    return values;
}

// One edit together with the layout it must leave behind. The steps of a sequence build on each
// other, so their order matters.
struct Step
{
    const char* name;
    // Returns the edit's error code. The id is passed by reference and lives as long as the Pair,
    // so a deletion can leave its id there for a later step that gives the rows back.
    std::function<uint32_t(ZDataSet&, QUuid&)> apply;
    // Whether one storage still serves both sides afterwards.
    bool shared;
};

// The two data sets of a case: one over two storages, one over one storage for both sides, with the
// same values.
struct Pair
{
    // Both data sets start from the same values, so whatever difference shows up later comes from
    // the layout. The two listeners are attached last and therefore hear only the edits made after
    // construction.
    Pair(EditContainer& container, int count)
    {
        const QVector<ZDataValue> values = SideValues(count);
        mTwo = MakeDataSet(CacheOf(values), CacheOf(values), &container);
        // The same pointer is handed over for both sides, which is what makes the storage common.
        // Two CacheOf calls with equal values, as for mTwo, give two storages.
        ZDataCache* one = CacheOf(values);
        mOne = MakeDataSet(one, one, &container);
        mTwoListener = std::make_unique<EditListener>(*mTwo);
        mOneListener = std::make_unique<EditListener>(*mOne);
    }
    // False while empty: no segment holds index 0 then.
    bool Shared() const
    {
        const ZDataSegment* segment = mOne->FindSegment(0);
        // A data set of more than one segment also counts as not shared, since looking at the
        // first segment would say nothing about the others. The null check has to come before
        // SharesSides.
        return mOne->GetSegmentCount() == 1 && segment && segment->SharesSides();
    }

    std::unique_ptr<ZDataSet> mTwo;
    std::unique_ptr<ZDataSet> mOne;
    // The listeners refer to the data sets above. Members are destroyed in reverse order, so
    // declared here they go first and never refer to a data set that is gone.
    std::unique_ptr<EditListener> mTwoListener;
    std::unique_ptr<EditListener> mOneListener;
    QUuid mTwoId;
    QUuid mOneId;
};

class ZDataSetSharedSidesTest : public StagingFolderTest
{
protected:
    // Handed by address to the data sets of a test. Those are locals of the test body, so they are
    // destroyed before this member is.
    EditContainer mContainer;
};

// Each sequence runs on both data sets; after every step the results, the announced changes and the
// stored bits of both sides must agree.
void RunSequence(EditContainer& container, const char* name, const std::vector<Step>& steps)
{
    SCOPED_TRACE(name);
    // Twelve rows take in the preview mark, the unset value, the NaN and the negative zero, and
    // leave room for the fixed row numbers used in the steps, the highest being row 14 after three
    // rows were appended.
    Pair pair(container, 12);
    // Without this check a sequence could start with parted sides and its comparison would prove
    // nothing about sharing. A failure ends this sequence only, and the caller goes on with the
    // next.
    ASSERT_TRUE(pair.Shared());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The two calls may run in either order, which does no harm because each works on its own
        // data set and its own id. An edit that fails is fine here as long as both fail with the
        // same code.
        EXPECT_EQ(step.apply(*pair.mOne, pair.mOneId), step.apply(*pair.mTwo, pair.mTwoId));
        // Taking the changes at every step keeps the comparison to what this step announced, so a
        // difference is reported under the name of the step that caused it.
        EXPECT_EQ(pair.mOneListener->TakeChanges(), pair.mTwoListener->TakeChanges());
        EXPECT_EQ(StoredBits(*pair.mOne), StoredBits(*pair.mTwo));
        EXPECT_EQ(pair.mOne->GetCount(), pair.mTwo->GetCount());
        EXPECT_EQ(pair.mOne->GetTransactionCount(), pair.mTwo->GetTransactionCount());
        // Checked in both directions: parting the sides without need fails just as staying shared
        // after they differ does.
        EXPECT_EQ(pair.Shared(), step.shared);
    }
}
} // namespace

TEST_F(ZDataSetSharedSidesTest, EveryEditReadsAsOverTwoStoragesAndEqualPairsKeepOneStorage)
{
    // Four rows, the last with a preview mark, so edits with equal pairs must carry attributes to
    // both sides and not just numbers.
    const QVector<ZDataValue> same = SideValues(4, 10.0);
    const QVector<ZDataValue> later = SideValues(3, 100.0);
    // Three values to match the length of the later list, which it is paired with wherever the two
    // sides are to differ.
    const QVector<ZDataValue> other { SetValue(7.0), SetValue(8.0), SetValue(9.0) };
    // Both ends of a range belong to it, so these cover rows 1, 2, 5, 8, 9 and 10 of twelve. Row 5
    // is the unset value, so giving the ranges back must restore that one too.
    const ZIndexRanges cuts { { 1, 2 }, { 5, 5 }, { 8, 10 } };
    const auto append = [](const QVector<ZDataValue>& times, const QVector<ZDataValue>& values) {
        // Captures by copy, because the returned function is called long after the parameters of
        // this one are gone.
        return [=](ZDataSet& d, QUuid&) { return d.AppendValues(times, values); };
    };
    // Writes the id of the recorded deletion into the id of the Pair, where the recover step finds
    // it. The two must therefore run in this order on the same data set.
    const auto deleteRanges = [cuts](ZDataSet& d, QUuid& id) { return d.DeleteRanges(id, cuts, true); };
    const auto recover = [](ZDataSet& d, QUuid& id) { return d.RecoverDeletion(id); };
    const auto exclude = [](ZDataSet& d, QUuid&) {
        // A separate id keeps the Pair's id free for the deletion recorded before, which a later
        // step still has to give back.
        QUuid unused;
        return d.ExcludeRange(unused, 2, 3);
    };
    struct Sequence
    {
        const char* name;
        std::vector<Step> steps;
    };
    // The flag is true where both sides end with the same bits. Once an edit has parted them, the
    // later steps here expect them to stay apart, as with an inclusion after an exclusion. Only
    // the emptied data set goes back to one storage, when equal pairs are appended to it.
    const Sequence sequences[] = {
        { "equal pairs appended, written, inserted, replaced, cleared and deleted",
            {
                { "append", append(later, later), true },
                { "write over",
                    [&](ZDataSet& d, QUuid&) {
                        // Rows 2 to 5 receive equal pairs. The sides hold the same bits
                        // afterwards, so there is no reason to part them.
                        return d.WriteValues(2, same, same, false, ZDataSet::EditPolicy::Checked);
                    },
                    true },
                { "write past the end",
                    [&](ZDataSet& d, QUuid&) {
                        // The append has brought the count from 12 to 15, so row 14 is the last
                        // one. Four values starting there reach row 17, which makes this write
                        // both replace and extend.
                        return d.WriteValues(14, same, same, false, ZDataSet::EditPolicy::Checked);
                    },
                    true },
                { "insert", [&](ZDataSet& d, QUuid&) { return d.WriteBlocks(4, same, same); }, true },
                { "insert one",
                    [](ZDataSet& d, QUuid&) { return d.WriteValueAt(1, SetValue(0.1), SetValue(0.1)); },
                    true },
                { "replace one",
                    [](ZDataSet& d, QUuid&) { return d.ReplaceValueAt(2, SetValue(-3.0), SetValue(-3.0)); },
                    true },
                { "clear one", [](ZDataSet& d, QUuid&) { return d.ClearValueAt(3); }, true },
                { "clear a range", [](ZDataSet& d, QUuid&) { return d.ClearRange(4, 6); }, true },
                { "delete one", [](ZDataSet& d, QUuid&) { return d.DeleteValueAt(0); }, true },
                { "write and cut",
                    [&](ZDataSet& d, QUuid&) {
                        // Differs from the earlier writes in the fourth argument, which is true
                        // here and false there.
                        return d.WriteValues(5, same, same, true, ZDataSet::EditPolicy::Checked);
                    },
                    true },
                { "delete a block unrecorded",
                    [](ZDataSet& d, QUuid& id) { return d.DeleteData(id, 1, 2, false); }, true },
                { "delete ranges unrecorded",
                    [](ZDataSet& d, QUuid& id) {
                        return d.DeleteRanges(id, { { 0, 0 }, { 3, 4 } }, false);
                    },
                    true },
                { "append after all", append(same, same), true },
            } },
        { "recorded deletions given back",
            {
                { "delete a block", [](ZDataSet& d, QUuid& id) { return d.DeleteData(id, 2, 4, true); },
                    true },
                { "give it back", recover, true },
                { "delete ranges", deleteRanges, true },
                { "give them back", recover, true },
                { "delete ranges again", deleteRanges, true },
            } },
        // The one copy kept while shared gives both sides back once they have parted.
        { "ranges deleted while shared, given back after an exclusion parted the sides",
            {
                { "delete ranges", deleteRanges, true },
                { "exclude", exclude, false },
                { "give them back", recover, false },
            } },
        { "a block deleted while shared, given back after a different pair parted the sides",
            {
                { "delete a block", [](ZDataSet& d, QUuid& id) { return d.DeleteData(id, 3, 6, true); },
                    true },
                { "append a different pair", append(later, other), false },
                { "give it back", recover, false },
            } },
        { "a different pair appended", { { "append", append(later, other), false } } },
        { "a different pair written over",
            { { "write",
                [&](ZDataSet& d, QUuid&) {
                    // The rows start at 1 and the two lists differ in all three of them, so one
                    // storage can no longer serve both sides.
                    return d.WriteValues(1, later, other, false, ZDataSet::EditPolicy::Checked);
                },
                false } } },
        { "a different pair inserted",
            { { "insert", [&](ZDataSet& d, QUuid&) { return d.WriteBlocks(2, later, other); }, false } } },
        { "a different single pair inserted",
            { { "insert", [](ZDataSet& d, QUuid&) { return d.WriteValueAt(1, SetValue(0.1), SetValue(0.2)); },
                false } } },
        { "a different single pair replaced",
            { { "replace",
                [](ZDataSet& d, QUuid&) { return d.ReplaceValueAt(4, SetValue(1.0), SetValue(-1.0)); },
                false } } },
        { "a negative zero against zero",
            { { "replace",
                [](ZDataSet& d, QUuid&) { return d.ReplaceValueAt(4, SetValue(0.0), SetValue(-0.0)); },
                false } } },
        { "the same number with a mark on one side",
            { { "replace",
                [](ZDataSet& d, QUuid&) {
                    // Both sides get the number 2.0 and only the attribute differs. Comparing
                    // numbers alone would keep one storage and put the mark on both sides or on
                    // neither.
                    ZDataValue marked = SetValue(2.0);
                    marked.SetAttribute(marked.GetAttribute() | AttributePreview);
                    return d.ReplaceValueAt(4, SetValue(2.0), marked);
                },
                false } } },
        { "dependent values alone",
            { { "write", [&](ZDataSet& d, QUuid&) { return d.WriteDependentValues(2, other); }, false } } },
        { "an exclusion, then an inclusion",
            { { "exclude", exclude, false },
                { "include",
                    [](ZDataSet& d, QUuid&) {
                        // The id is required by the call but not needed afterwards, as no later
                        // step refers to it.
                        QUuid unused;
                        return d.IncludeRange(unused, 2, 2);
                    },
                    false } } },
        // Nothing excluded: including every row changes no mark (a bundle does it to its time column).
        { "all rows included, then one excluded",
            { { "include all",
                  [](ZDataSet& d, QUuid&) {
                      QUuid unused;
                      // Ranges include their end, hence the count minus one. With twelve rows this
                      // is 0 to 11.
                      return d.IncludeRange(unused, 0, d.GetCount() - 1);
                  },
                  true },
                { "exclude one",
                    [](ZDataSet& d, QUuid&) {
                        QUuid unused;
                        // The range starts and ends at row 9, so a single excluded row is enough
                        // to part the sides.
                        return d.ExcludeRange(unused, 9, 9);
                    },
                    false } } },
        { "an offset of the dependent side",
            { { "offset", [](ZDataSet& d, QUuid&) { return d.SetDependentOffset(2.5, true); }, false } } },
        { "an offset of the independent side",
            { { "offset", [](ZDataSet& d, QUuid&) { return d.SetIndependentOffset(-1.5, true); }, false } } },
        { "emptied",
            { { "clear", [](ZDataSet& d, QUuid&) { return d.Clear(); }, false },
                { "append", append(same, same), true } } },
    };
    // Each sequence gets a fresh Pair over the same container, so no edits carry over from one
    // sequence to the next.
    for (const Sequence& sequence : sequences)
        RunSequence(mContainer, sequence.name, sequence.steps);
}

// Saving names one value file for each side, so the sides have to part on the way out. The saved
// data set is then destroyed and a new one is loaded from the element, with the data set that was
// never saved as the measure of what must come back.
TEST_F(ZDataSetSharedSidesTest, SavedSharedSidesBecomeTwoValueFilesThatLoadAsTheSameValues)
{
    Pair pair(mContainer, 12);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("DataSet"));
    document.appendChild(element);
    pair.mOne->Save(element);
    // Parting is a lasting effect of Save on the live data set, not something that shows only in
    // the written element.
    EXPECT_FALSE(pair.Shared());
    const QDomElement segment = element.firstChildElement(QStringLiteral("DataSegmentElement"));
    // Stops here, since a null element would merely give empty file names below and hide the real
    // cause.
    ASSERT_FALSE(segment.isNull());
    const QString dependentFile = segment.firstChildElement(QStringLiteral("DependentStorageElement"))
                                      .attribute(QStringLiteral("FileName"));
    const QString independentFile = segment.firstChildElement(QStringLiteral("IndependentStorageElement"))
                                        .attribute(QStringLiteral("FileName"));
    EXPECT_FALSE(dependentFile.isEmpty());
    EXPECT_FALSE(independentFile.isEmpty());
    // Equal contents must not lead to one common name, or a later change to one side's file would
    // reach the other side as well.
    EXPECT_NE(dependentFile, independentFile);
    // Has to come while the data set still exists: it is destroyed below, and the load after that
    // depends on its value files.
    KeepValueFiles(*pair.mOne);
    // The listener refers to the data set, so it goes first.
    pair.mOneListener.reset();
    pair.mOne.reset();

    ZDataSet loaded(&mContainer);
    QDomElement copy = element;
    loaded.Load(copy);
    EXPECT_EQ(StoredBits(loaded), StoredBits(*pair.mTwo));
    ASSERT_NE(loaded.FindSegment(0), nullptr);
    // The two files hold equal values, yet they load as two storages. Equality alone does not
    // bring the sides back together.
    EXPECT_FALSE(loaded.FindSegment(0)->SharesSides());
}

TEST_F(ZDataSetSharedSidesTest, ACopyOrANewStorageForOneSideLeavesTheOtherItsValues)
{
    Pair pair(mContainer, 12);
    // Starts empty with a storage of its own for each side.
    std::unique_ptr<ZDataSet> copy = MakeDataSet(CacheOf({}), CacheOf({}), &mContainer);
    // Asserted, since the lines below read a segment that exists only if the copy succeeded.
    ASSERT_EQ(copy->CopyFrom(*pair.mOne, QUuid::createUuid(), false, false, false), NoError);
    EXPECT_EQ(StoredBits(*copy), StoredBits(*pair.mTwo));
    EXPECT_FALSE(copy->FindSegment(0)->SharesSides());
    // The copy is its own: changing it leaves the shared values as they were.
    ASSERT_EQ(copy->AppendValues({ SetValue(1.0) }, { SetValue(2.0) }), NoError);
    EXPECT_EQ(StoredBits(*pair.mOne), StoredBits(*pair.mTwo));

    ZDataSegment& segment = *pair.mOne->FindSegment(0);
    // Only the dependent side gets a new storage. The independent side must keep reading the old
    // one, although until now the same storage served both.
    segment.ReplaceDependentStorage(CacheOf(SideValues(12, 50.0)));
    EXPECT_FALSE(segment.SharesSides());
    ZDataValue time;
    ASSERT_EQ(pair.mOne->GetIndependentValue(2, time), NoError);
    // Row 2 of the first values is 0 + 0.25 * 2 = 0.5, so the time is untouched by the
    // replacement.
    EXPECT_EQ(time.GetValue(), 0.5);
    ZDataValue value;
    ASSERT_EQ(pair.mOne->GetValue(2, value), NoError);
    // Row 2 of the new storage is 50 + 0.25 * 2 = 50.5.
    EXPECT_EQ(value.GetValue(), 50.5);
}

// A data set that borrows another one's stored column reads its values; before either is changed it
// gets a copy of its own, so that the change reaches it alone, as it would have over a storage of its
// own, and the other keeps what both read.
TEST_F(ZDataSetSharedSidesTest, ABorrowedColumnPartsBeforeEitherDataSetChanges)
{
    const QVector<ZDataValue> values = SideValues(12);
    const QVector<ZDataValue> same = SideValues(4, 10.0);
    const QVector<ZDataValue> other { SetValue(7.0), SetValue(8.0), SetValue(9.0) };
    // Wraps a recorded deletion so that it is given back at once through the same id. The values
    // end as they began, yet the data set must still have moved to a storage of its own. The first
    // function is captured by copy because the returned one outlives this call.
    const auto recorded = [](std::function<uint32_t(ZDataSet&, QUuid&)> first) {
        return [first](ZDataSet& d, QUuid& id) {
            const uint32_t deleted = first(d, id);
            // A failed deletion is returned as it is and nothing is recovered, so its code is not
            // covered by that of the recovery.
            return deleted != NoError ? deleted : d.RecoverDeletion(id);
        };
    };
    struct Change
    {
        const char* name;
        std::function<uint32_t(ZDataSet&, QUuid&)> apply;
    };
    const Change changes[] = {
        { "append", [&](ZDataSet& d, QUuid&) { return d.AppendValues(same, same); } },
        { "append a different pair",
            [&](ZDataSet& d, QUuid&) { return d.AppendValues(same.mid(0, 3), other); } },
        { "write over",
            [&](ZDataSet& d, QUuid&) {
                return d.WriteValues(2, same, same, false, ZDataSet::EditPolicy::Checked);
            } },
        { "write and cut",
            [&](ZDataSet& d, QUuid&) {
                return d.WriteValues(5, same, same, true, ZDataSet::EditPolicy::Checked);
            } },
        { "insert", [&](ZDataSet& d, QUuid&) { return d.WriteBlocks(4, same, same); } },
        { "replace one",
            [](ZDataSet& d, QUuid&) { return d.ReplaceValueAt(2, SetValue(-3.0), SetValue(-3.0)); } },
        { "clear a range", [](ZDataSet& d, QUuid&) { return d.ClearRange(4, 6); } },
        { "delete one", [](ZDataSet& d, QUuid&) { return d.DeleteValueAt(0); } },
        { "delete a block recorded", [](ZDataSet& d, QUuid& id) { return d.DeleteData(id, 2, 4, true); } },
        { "delete ranges and give them back", recorded([](ZDataSet& d, QUuid& id) {
             return d.DeleteRanges(id, { { 1, 2 }, { 8, 10 } }, true);
         }) },
        { "dependent values alone", [&](ZDataSet& d, QUuid&) { return d.WriteDependentValues(2, other); } },
        { "exclude",
            [](ZDataSet& d, QUuid&) {
                QUuid unused;
                return d.ExcludeRange(unused, 2, 3);
            } },
        { "independent offset", [](ZDataSet& d, QUuid&) { return d.SetIndependentOffset(-1.5, true); } },
        { "clear", [](ZDataSet& d, QUuid&) { return d.Clear(); } },
    };
    for (const Change& change : changes) {
        // Runs each change from both ends, as the lender has to part from the common storage just
        // as the borrower does.
        for (const bool lenderChanges : { true, false }) {
            SCOPED_TRACE(testing::Message() << change.name << (lenderChanges ? ", lender" : ", borrower"));
            ZDataCache* lent = CacheOf(values);
            std::unique_ptr<ZDataSet> lender = MakeDataSet(lent, lent, &mContainer);
            ZDataCache* empty = CacheOf({});
            std::unique_ptr<ZDataSet> borrower = MakeDataSet(empty, empty, &mContainer);
            // The reference holds equal values and also uses one storage for both sides, but
            // shares it with no other data set. It shows what the change does when there is
            // nothing to part from.
            ZDataCache* own = CacheOf(values);
            std::unique_ptr<ZDataSet> reference = MakeDataSet(own, own, &mContainer);
            const QByteArray before = StoredBits(*reference);
            // Attached before the borrowing, so that the rows it announces are caught.
            EditListener heard(*borrower);
            bool shared = false;
            ASSERT_EQ(borrower->ShareStoredColumnOf(*lender, lender->GetWriteCount(), 5, shared), NoError);
            // Checked besides the return code, because a refused borrowing also returns NoError.
            ASSERT_TRUE(shared);
            EXPECT_EQ(StoredBits(*borrower), before);
            // The same pointer shows that nothing was copied. Equal bits alone would be true of a
            // copy too.
            EXPECT_EQ(borrower->FindSegment(0)->GetDependentStorage(), lent);
            // The 5 passed above is the number of rows announced at a time: twelve rows come as 0
            // to 4, 5 to 9 and the remaining 10 to 11.
            const QVector<EditChange> appended { { 0, 4, ChangeAppended }, { 5, 9, ChangeAppended },
                { 10, 11, ChangeAppended } };
            EXPECT_EQ(heard.TakeChanges(), appended);

            ZDataSet& changed = lenderChanges ? *lender : *borrower;
            ZDataSet& kept = lenderChanges ? *borrower : *lender;
            // New listeners from this point on, so the rows announced by the borrowing do not mix
            // with those of the change.
            EditListener changedHeard(changed);
            EditListener referenceHeard(*reference);
            QUuid changedId;
            QUuid referenceId;
            EXPECT_EQ(change.apply(changed, changedId), change.apply(*reference, referenceId));
            EXPECT_EQ(changedHeard.TakeChanges(), referenceHeard.TakeChanges());
            EXPECT_EQ(StoredBits(changed), StoredBits(*reference));
            EXPECT_EQ(changed.GetTransactionCount(), reference->GetTransactionCount());
            EXPECT_EQ(StoredBits(kept), before);
            // The data set that changes is the one to move away. The other keeps the very storage
            // it had, whichever of the two created it.
            ASSERT_EQ(kept.FindSegment(0)->GetDependentStorage(), lent);
            const ZDataSegment* changedSegment = changed.FindSegment(0);
            // After a clear there may be no segment at all, which also counts as having left the
            // common storage.
            EXPECT_TRUE(!changedSegment || changedSegment->GetDependentStorage() != lent);
            // The one that kept the storage owns it now: its own change is made in place.
            EXPECT_EQ(kept.AppendValues(other, other), NoError);
            EXPECT_EQ(kept.FindSegment(0)->GetDependentStorage(), lent);
            // The later change to the kept data set must not reach the one that moved away.
            EXPECT_EQ(StoredBits(changed), StoredBits(*reference));
        }
    }
}

// A refusal is not an error: the call returns NoError, sets the flag to false and leaves both data
// sets as they were. The caller has to look at the flag to know whether it must fill the borrower
// in another way.
TEST_F(ZDataSetSharedSidesTest, AColumnIsBorrowedOnlyIntoAnEmptyDataSetFromAnUnchangedStoredOne)
{
    const QVector<ZDataValue> values = SideValues(6);
    struct Case
    {
        const char* name;
        // May change either data set and the count of writes. The count is taken before this runs,
        // so a case that edits the lender leaves it outdated unless it takes a new one.
        std::function<void(ZDataSet& lender, ZDataSet& borrower, uint64_t& writes)> prepare;
    };
    const Case cases[] = {
        { "the lender changed since its count of writes was taken",
            [](ZDataSet& lender, ZDataSet&, uint64_t&) {
                // An equal pair keeps one storage for both sides, so the outdated count is what
                // must prevent the borrowing here.
                lender.ReplaceValueAt(1, SetValue(4.0), SetValue(4.0));
            } },
        { "the borrower holds values",
            [](ZDataSet&, ZDataSet& borrower, uint64_t&) {
                borrower.AppendValues({ SetValue(1.0) }, { SetValue(1.0) });
            } },
        { "the lender's times have an offset",
            [](ZDataSet& lender, ZDataSet&, uint64_t& writes) {
                lender.SetIndependentOffset(1.0, true);
                // Taking the count again rules out the outdated count as the reason for the
                // refusal.
                writes = lender.GetWriteCount();
            } },
        { "the lender is empty",
            [](ZDataSet& lender, ZDataSet&, uint64_t& writes) {
                lender.Clear();
                writes = lender.GetWriteCount();
            } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ZDataCache* lent = CacheOf(values);
        std::unique_ptr<ZDataSet> lender = MakeDataSet(lent, lent, &mContainer);
        ZDataCache* empty = CacheOf({});
        std::unique_ptr<ZDataSet> borrower = MakeDataSet(empty, empty, &mContainer);
        uint64_t writes = lender->GetWriteCount();
        test.prepare(*lender, *borrower, writes);
        // Taken after the preparation, so the comparison below covers only what the refused call
        // did.
        const QByteArray lenderBits = StoredBits(*lender);
        const QByteArray borrowerBits = StoredBits(*borrower);
        // Starts as true, so the check below passes only if the call itself sets it to false.
        bool shared = true;
        EXPECT_EQ(borrower->ShareStoredColumnOf(*lender, writes, 5, shared), NoError);
        EXPECT_FALSE(shared);
        EXPECT_EQ(StoredBits(*lender), lenderBits);
        EXPECT_EQ(StoredBits(*borrower), borrowerBits);
    }
    // Two storages for the sides are no column to lend.
    std::unique_ptr<ZDataSet> two = MakeDataSet(CacheOf(values), CacheOf(values), &mContainer);
    ZDataCache* empty = CacheOf({});
    std::unique_ptr<ZDataSet> borrower = MakeDataSet(empty, empty, &mContainer);
    bool shared = true;
    // The count is current and the borrower is empty, so what remains to refuse is that the
    // lender's sides lie in two storages.
    EXPECT_EQ(borrower->ShareStoredColumnOf(*two, two->GetWriteCount(), 5, shared), NoError);
    EXPECT_FALSE(shared);
}

// The borrowed values outlive the lender, and a saved borrower names a value file of its own.
TEST_F(ZDataSetSharedSidesTest, ABorrowedColumnOutlivesItsLenderAndIsSavedAsItsOwn)
{
    const QVector<ZDataValue> values = SideValues(12);
    ZDataCache* own = CacheOf(values);
    std::unique_ptr<ZDataSet> reference = MakeDataSet(own, own, &mContainer);
    ZDataCache* lent = CacheOf(values);
    std::unique_ptr<ZDataSet> lender = MakeDataSet(lent, lent, &mContainer);
    ZDataCache* empty = CacheOf({});
    std::unique_ptr<ZDataSet> borrower = MakeDataSet(empty, empty, &mContainer);
    bool shared = false;
    ASSERT_EQ(borrower->ShareStoredColumnOf(*lender, lender->GetWriteCount(), 5, shared), NoError);
    ASSERT_TRUE(shared);

    QDomDocument document;
    QDomElement lenderElement = document.createElement(QStringLiteral("DataSet"));
    QDomElement borrowerElement = document.createElement(QStringLiteral("DataSet"));
    // Both are saved while they still use the same storage, the state in which their files could
    // most easily get the same name.
    lender->Save(lenderElement);
    borrower->Save(borrowerElement);
    // Gives the dependent file name first, then the independent one. A missing element yields an
    // empty name, which the loop below reports.
    const auto files = [](const QDomElement& element) {
        const QDomElement segment = element.firstChildElement(QStringLiteral("DataSegmentElement"));
        return QStringList { segment.firstChildElement(QStringLiteral("DependentStorageElement"))
                                 .attribute(QStringLiteral("FileName")),
            segment.firstChildElement(QStringLiteral("IndependentStorageElement"))
                .attribute(QStringLiteral("FileName")) };
    };
    const QStringList lenderFiles = files(lenderElement);
    const QStringList borrowerFiles = files(borrowerElement);
    for (const QString& file : borrowerFiles) {
        EXPECT_FALSE(file.isEmpty());
        // A file named by both data sets would tie them together on disk, so that removing or
        // rewriting one would damage the other.
        EXPECT_FALSE(lenderFiles.contains(file));
    }
    EXPECT_EQ(StoredBits(*borrower), StoredBits(*reference));

    // The reference now takes the part of the lender, as it was never saved and still has both
    // sides in one storage.
    ZDataCache* again = CacheOf({});
    std::unique_ptr<ZDataSet> second = MakeDataSet(again, again, &mContainer);
    ASSERT_EQ(second->ShareStoredColumnOf(*reference, reference->GetWriteCount(), 5, shared), NoError);
    ASSERT_TRUE(shared);
    // Has to be taken before the reset, as there is no lender left to compare with afterwards.
    const QByteArray before = StoredBits(*reference);
    reference.reset();
    EXPECT_EQ(StoredBits(*second), before);
    // With the lender gone the borrowed storage must still accept changes, taking the count from
    // 12 to 13.
    EXPECT_EQ(second->AppendValues({ SetValue(99.0) }, { SetValue(99.0) }), NoError);
    EXPECT_EQ(second->GetCount(), 13u);
}
