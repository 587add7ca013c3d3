/*
 * Checks the adapter that puts a data set at the upstream end of a chain. Reads go through a view
 * chosen by the read access mode, which decides whether a replay limit or the last completed frame
 * restricts them, while edits go straight to the data set in any mode. Changes of the data set are
 * passed on to the adapter's own listeners and further down the chain. Since the adapter holds a
 * plain pointer, it has to let go when the data set announces its deletion, and from then on reads
 * and edits answer as without data.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/adapters/AdapterFixtures.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataSetAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataSetReadAccess.h"

using namespace ZData;

namespace {
class ZDataSetAdapterTest : public StagingFolderTest
{
protected:
    void TearDown() override
    {
        // The adapter goes first because it still refers to the data set.
        mAdapter.reset();
        mDataSet.reset();
        StagingFolderTest::TearDown();
    }
    // Makes one frame per entry of sizes; row i has time i and value 10 i. Each test calls it
    // once, so no older adapter is left on a replaced data set.
    void Build(const QVector<int>& sizes)
    {
        mDataSet = MakeDataSet(sizes);
        mAdapter = std::make_unique<ZDataSetAdapter>(mDataSet.get());
    }

    // Declared before the adapter, so that automatic destruction in reverse order also removes the
    // adapter first.
    std::unique_ptr<ZDataSet> mDataSet;
    std::unique_ptr<ZDataSetAdapter> mAdapter;
};
} // namespace

// A replay that shows 10 of 100 values limits the normal view only.
TEST_F(ZDataSetAdapterTest, ModesSeeTheReplayLimitOrLookPastIt)
{
    Build({ 60, 40 });
    StubReplayControl control;
    mDataSet->BeginReplay(&control);
    // Times 0 to 9 are not later than 9.5, which leaves 10 of the 100 rows visible.
    control.MoveTo(9.5);
    ASSERT_EQ(mDataSet->GetCount(), 10u);

    struct Case
    {
        int32_t mode;
        uint32_t count;
        uint32_t valueAt50;
        double last;
        uint32_t indexOf13;
        uint32_t valueAt13;
    };
    // In mode 0 row 50 is out of range, the last value is that of row 9, and time 13 is not found.
    // Mode 2 looks past the replay: 100 rows, last value 990, time 13 at row 13.
    for (const Case& c :
        { Case { 0, 10, InvalidIndex, 90, 9, ValueNotFound }, Case { 2, 100, NoError, 990, 13, NoError } }) {
        mAdapter->SetReadAccessMode(c.mode);
        ASSERT_EQ(mAdapter->GetReadAccessMode(), c.mode);
        EXPECT_EQ(mAdapter->GetCount(), c.count) << c.mode;
        ZDataValue value;
        EXPECT_EQ(mAdapter->GetValue(50, value), c.valueAt50) << c.mode;
        ASSERT_EQ(mAdapter->GetLastValue(value), NoError) << c.mode;
        EXPECT_DOUBLE_EQ(value.GetValue(), c.last) << c.mode;
        // 13.2 lies between rows 13 and 14 and gives the lower one. With the limit in force the
        // search stops at row 9, the last visible one.
        EXPECT_EQ(mAdapter->FindIndex(ZDataValue::MakeSet(13.2), false, false), c.indexOf13) << c.mode;
        uint32_t index = 0;
        EXPECT_EQ(mAdapter->GetValueAt(ZDataValue::MakeSet(13), index, value), c.valueAt13) << c.mode;
        uint32_t count = 5;
        QVector<ZDataValue> values;
        // Five rows are asked for from row 8 on. The limited view has rows 8 and 9 left and writes
        // 2 back into count.
        EXPECT_EQ(mAdapter->GetIndependentValues(8, count, values), NoError) << c.mode;
        EXPECT_EQ(count, c.mode == 0 ? 2u : 5u);
        bool unset = true;
        count = 3;
        EXPECT_EQ(mAdapter->AreValuesUnset(0, count, unset), mDataSet->AreValuesUnset(0, count, unset))
            << c.mode;
        EXPECT_EQ(mAdapter->GetCurrentValue(value), NoDataConnection) << c.mode;
    }
    // The loop ended in mode 2, so time 42 is found although the replay is still at 10 rows.
    EXPECT_EQ(mAdapter->GetIndexOf(ZDataValue::MakeSet(42)), 42u);
    // The data set was given the address of the local control and outlives it, so the replay ends
    // before the control goes out of scope.
    mDataSet->EndReplay();
}

// The completed view reads only the segment of the frame completed last.
TEST_F(ZDataSetAdapterTest, CompletedViewReadsTheLastCompletedFrameOnly)
{
    // Rows 0 to 4 form the first frame, rows 5 to 9 the second. The completed view therefore
    // refuses row 2 and time 2 but answers row 7 with 70.
    Build({ 5, 5 });
    ZDataValue value;
    mAdapter->SetReadAccessMode(ZDataSetReadAccess::CompletedBuffer);
    EXPECT_EQ(mAdapter->GetCount(), mDataSet->GetCompletedCount());
    EXPECT_NE(mAdapter->GetValue(2, value), NoError);
    ASSERT_EQ(mAdapter->GetValue(7, value), NoError);
    EXPECT_DOUBLE_EQ(value.GetValue(), 70);
    uint32_t index = 0;
    EXPECT_NE(mAdapter->GetValueAt(ZDataValue::MakeSet(2), index, value), NoError);
    EXPECT_EQ(mAdapter->GetValueAt(ZDataValue::MakeSet(6), index, value), NoError);
    // Rows keep their number in the whole data set: time 6 is at 6, not at 1 counted from the
    // start of the frame.
    EXPECT_EQ(index, 6u);

    // Row 2 can be read again at once, so the refusal above came from the view and not from the
    // data.
    mAdapter->SetReadAccessMode(ZDataSetReadAccess::Normal);
    ASSERT_EQ(mAdapter->GetValue(2, value), NoError);
    EXPECT_DOUBLE_EQ(value.GetValue(), 20);
}

TEST_F(ZDataSetAdapterTest, EachModeKeepsOneAccessObject)
{
    Build({ 5 });
    ZDataSetReadAccess* normal = mAdapter->GetReadAccess();
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->GetAccessMode(), 0);
    mAdapter->SetReadAccessMode(1);
    ZDataSetReadAccess* completed = mAdapter->GetReadAccess();
    // The pointers are compared, not the contents: switching back has to return the object made
    // earlier, since callers may still hold it.
    EXPECT_NE(completed, normal);
    mAdapter->SetReadAccessMode(0);
    EXPECT_EQ(mAdapter->GetReadAccess(), normal);
    mAdapter->SetReadAccessMode(1);
    EXPECT_EQ(mAdapter->GetReadAccess(), completed);

    // An unknown mode leaves no view: every read answers as without data until a known mode returns.
    mAdapter->SetReadAccessMode(5);
    EXPECT_EQ(mAdapter->GetReadAccessMode(), -1);
    ZDataValue value;
    // Both start at 7, so the sum of 0 shows that the call wrote both counts even without a view.
    uint32_t count = 7;
    uint32_t usable = 7;
    mAdapter->GetCounts(count, usable);
    EXPECT_EQ(count + usable, 0u);
    EXPECT_EQ(mAdapter->GetCount(), 0u);
    EXPECT_EQ(mAdapter->GetValue(0, value), NoDataConnection);
    EXPECT_EQ(mAdapter->GetLastValue(value), NoDataConnection);
    EXPECT_EQ(mAdapter->FindIndex(value, false, false), NoIndex);
    EXPECT_EQ(mAdapter->GetDataInfo(), nullptr);
    // Setting the unknown mode a second time must not discard the objects kept for the known
    // modes.
    mAdapter->SetReadAccessMode(5);
    mAdapter->SetReadAccessMode(0);
    EXPECT_EQ(mAdapter->GetReadAccess(), normal);
    EXPECT_EQ(mAdapter->GetCount(), 5u);

    ZAdapterToken token;
    mAdapter->GetAdapterToken(token);
    EXPECT_EQ(token, ZAdapterToken(0, 1000, 0, QVariant(0.0), QVariant(0.0), QVariant()));
    EXPECT_EQ(mAdapter->Clone(), nullptr);
}

TEST_F(ZDataSetAdapterTest, RelaysChangesOnceAndLetsGoOfADeletedDataSet)
{
    Build({ 5 });
    PassAdapter input(ZDataAdapter::TypeDataInput, 2147483647u);
    input.AddUpstreamAdapter(mAdapter.get());
    EventCounter atAdapter(*mAdapter);
    EventCounter atInput(input);

    RaiseChange(*mDataSet, 2);
    ZDataChangedEventArgs cleared(-1, -1, 0);
    // Together with the change above this makes two changes, and both arrive at the adapter and at
    // the input.
    mDataSet->DataCleared.Raise(*mDataSet, cleared);
    // The data set's own reading-face event is not relayed: the change above already was.
    ZDataChangedEventArgs readFace(3, 3, 0);
    static_cast<IDataRead&>(*mDataSet).DataChanged.Raise(*mDataSet, readFace);
    mDataSet->FrameCompleted.Raise(*mDataSet);
    EXPECT_EQ(atAdapter.mChanged, 2);
    EXPECT_EQ(atAdapter.mCompleted, 1);
    // Listeners of the adapter see the adapter as sender, not the data set behind it.
    EXPECT_EQ(atAdapter.mSender, static_cast<IDataRead*>(mAdapter.get()));
    EXPECT_EQ(atInput.mChanged, 2);

    ZDataSetDeletedEventArgs deleted(mDataSet->GetID(), mDataSet.get(), false);
    // Raised by hand while the data set still exists, so the adapter can give up its pointer
    // before the object is destroyed below.
    mDataSet->DataSetDeleted.Raise(*mDataSet, deleted);
    EXPECT_EQ(mAdapter->GetDataSet(), nullptr);
    // Choosing a mode after the deletion must not build a view on the old data set.
    mAdapter->SetReadAccessMode(2);
    mDataSet.reset();

    // Covers views in use before the deletion as well as the mode chosen after it; none may keep
    // its own pointer to the data set.
    for (int32_t mode : { 2, 1, 0 }) {
        mAdapter->SetReadAccessMode(mode);
        ZDataValue value;
        bool unset = false;
        uint32_t count = 1;
        EXPECT_EQ(input.GetCount(), 0u) << mode;
        EXPECT_EQ(input.GetValue(0, value), NoDataConnection) << mode;
        QVector<ZDataValue> values;
        EXPECT_EQ(input.GetIndependentValues(0, count, values), NoDataConnection) << mode;
        EXPECT_EQ(input.AreValuesUnset(0, count, unset), NoDataConnection) << mode;
        EXPECT_EQ(input.FindIndex(value, true, true), NoIndex) << mode;
        EXPECT_EQ(input.GetDataInfo(), nullptr) << mode;
    }
    // No edit reaches the deleted data set either.
    for (const EditCase& c : AllEdits())
        EXPECT_EQ(c.edit(input), NoDataConnection) << c.name;

    // Taking the source out leaves its downstream adapter without upstream.
    mAdapter->RemoveFromChain();
    EXPECT_EQ(input.GetUpstream(), nullptr);
    EXPECT_EQ(mAdapter->GetDownstream(), nullptr);
}

// Edits go to the data set whatever view the reads use; only the edit face's GetDataInfo follows the view.
TEST_F(ZDataSetAdapterTest, EditsReachTheDataSetInEveryReadMode)
{
    Build({ 5, 5 });
    IDataEdit& edit = *mAdapter;
    // Mode 5 is unknown and leaves the reads without a view, yet the append has to succeed there
    // too.
    for (int32_t mode : { 2, 1, 5, 0 }) {
        mAdapter->SetReadAccessMode(mode);
        const uint32_t before = mDataSet->GetFullCount();
        EXPECT_EQ(edit.AppendValue(ZDataValue::MakeSet(100 + mode), ZDataValue::MakeSet(mode)), NoError)
            << mode;
        // The data set itself is asked, because the view in use could hide the new row.
        EXPECT_EQ(mDataSet->GetFullCount(), before + 1) << mode;
        ZDataValue last;
        ASSERT_EQ(mDataSet->GetLastValue(last), NoError);
        // The value equals the mode, so each round finds its own row at the end, even though time
        // 101 is appended after time 102.
        EXPECT_DOUBLE_EQ(last.GetValue(), mode);
        EXPECT_EQ(edit.GetDataInfo(), mode == 5 ? nullptr : mDataSet->GetDataInfo()) << mode;
    }
}
