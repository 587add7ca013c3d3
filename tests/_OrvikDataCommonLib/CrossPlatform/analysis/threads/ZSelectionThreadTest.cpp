/*
 * Runs the joint pass of an x and a y value range, in which a ZSelectionThread reads two inputs on
 * a worker and finds the runs of rows inside both ranges. JointSelections sets up the manager, the
 * two sets and a log of the y set's events; its Select stores the ranges and starts the pass, and
 * WaitForUpdate hands out this thread's events until the result has been logged. MarkedColumns
 * supplies small scripted columns, and the bundle fixture supplies recorded runs. Gates and read
 * counters in the inputs let the tests stop a worker at a known point, change or delete something
 * under it, and count what it read.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/Waiting.h"
#include "tests/support/analysis/CountingReadAdapter.h"
#include "tests/support/analysis/GatedUpstreamAdapter.h"
#include "tests/support/analysis/ScriptedUpstreamAdapter.h"
#include "tests/support/analysis/SelectionEventLog.h"
#include "tests/support/data/AppendRows.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionThread.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <QElapsedTimer>
#include <QPointer>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>

namespace {
const QUuid JointScope(QStringLiteral("{a1000000-0000-4000-8000-000000000001}"));

// Builds a selection without storing it in its set, for the test that hands selections straight to
// UpdateJointSelection and expects the log to stay empty.
ZSelection ValueRange(const QUuid& id, const ZDataToken& token, double low, double high)
{
    ZSelection selection(id, token);
    selection.SetValueRange(ZDataValue::MakeSet(low), ZDataValue::MakeSet(high));
    return selection;
}

// Writes runs as text that a test can compare in one go, such as "[2,3],[6,8]"; no runs give an
// empty string.
QString Runs(const QVector<ZSelection>& runs)
{
    QStringList texts;
    for (const ZSelection& run : runs)
        texts << QStringLiteral("[%1,%2]").arg(run.mLowerIndex).arg(run.mUpperIndex);
    return texts.join(QLatin1Char(','));
}

// The manager's sets for an x and a y selection in one scope, with a log of the y set's events.
class JointSelections
{
public:
    JointSelections(const ZDataToken& xToken, const ZDataToken& yToken, bool withQueue = true)
    {
        // Attached before the manager is made anew and any pass can start. Without it, results
        // have to reach this thread another way, which one test checks by passing false.
        if (withQueue)
            mMainQueue.Attach(QThread::currentThread());
        ZSelectionManager::DestroyInstance();
        ZSelectionManager& manager = ZSelectionManager::Instance();
        manager.CreateScope(JointScope);
        // The selections kept here carry the IDs of the new sets, by which Thread and SetOf find
        // those sets again. They have no range until Select gives them one.
        mX = ZSelection(manager.CreateSelectionSet(xToken, JointScope), xToken);
        mY = ZSelection(manager.CreateSelectionSet(yToken, JointScope), yToken);
        // Only the y set is followed: the tests take a pass's result from that set's update event.
        mLog.Follow(*manager.FindSet(mY.mSelectionID));
    }
    ~JointSelections() { ZSelectionManager::DestroyInstance(); }

    // Stores the two value ranges and starts the joint pass over the inputs.
    void Select(double xLow, double xHigh, double yLow, double yHigh, ZData::IDataRead* xInput,
        ZData::IDataRead* yInput, ZData::IDataBundle* bundle = nullptr, uint64_t valuesChanges = 0)
    {
        ZSelectionManager& manager = ZSelectionManager::Instance();
        mX.SetValueRange(ZDataValue::MakeSet(xLow), ZDataValue::MakeSet(xHigh));
        mY.SetValueRange(ZDataValue::MakeSet(yLow), ZDataValue::MakeSet(yHigh));
        // Null for inputs that belong to no bundle.
        mX.mBundle = bundle;
        mY.mBundle = bundle;
        manager.UpdateSelection(mX, false, false, ZSelectionSummary());
        manager.UpdateSelection(mY, false, false, ZSelectionSummary());
        // Whatever storing the ranges has logged is dropped here, so that the next update
        // WaitForUpdate sees is one that came after the pass was asked for.
        mLog.mUpdates.clear();
        manager.UpdateJointSelection(mX, mY, xInput, yInput, valuesChanges);
    }
    bool WaitForUpdate()
    {
        // Returns at once if an update is already logged. A test that waits for a second result
        // without calling Select has to clear mUpdates itself.
        return WaitHandingOutEvents([this] { return !mLog.mUpdates.isEmpty(); });
    }
    // The worker belongs to the y set, which must still exist here: FindSet gives null for a
    // removed set. Tests that remove the set fetch the thread beforehand.
    ZSelectionThread* Thread() { return ZSelectionManager::Instance().FindSet(mY.mSelectionID)->GetThread(); }
    ZSelectionSet& SetOf(const ZSelection& selection)
    {
        return *ZSelectionManager::Instance().FindSet(selection.mSelectionID);
    }

    // The first member, so it is destroyed last: the destructor's body has by then destroyed the
    // manager, and the log is gone too.
    WinThreadWithMessageQueue mMainQueue;
    ZSelection mX;
    ZSelection mY;
    SelectionEventLog mLog;
};

// Two scripted columns read through bundle inputs: x is the row, y marks the rows inside (1) or not (0).
struct MarkedColumns
{
    // Takes one character for each row: '.' is outside, any other is inside, and 'e' is inside and
    // excluded as well. Tests declare the columns before their JointSelections, so that the
    // manager and its sets go while the columns still stand.
    explicit MarkedColumns(const QString& marks)
    {
        // With 1.0 as the second argument x equals its row number; with 0.0, y is 0 in every row
        // until the marks are applied.
        mXRows.Fill(uint32_t(marks.size()), 1.0, 1.0);
        mYRows.Fill(uint32_t(marks.size()), 0.0, 1.0);
        for (int i = 0; i < marks.size(); ++i) {
            if (marks.at(i) != QLatin1Char('.'))
                mYRows.mValues[i] = ZDataValue::MakeSet(1.0);
            // The flag is added to a value of 1.0, so an excluded row still lies in the y range
            // and counts as found.
            if (marks.at(i) == QLatin1Char('e'))
                mYRows.mValues[i].AddFlags(ZData::AttributeExclusion);
        }
        mX = std::make_unique<ZDataInput>(nullptr);
        mY = std::make_unique<ZDataInput>(nullptr);
        mX->AddUpstreamAdapter(&mXRows);
        mY->AddUpstreamAdapter(&mYRows);
    }
    ~MarkedColumns()
    {
        // The inputs hold raw pointers to the two row adapters, which are members of this object,
        // so the inputs go before them.
        mX.reset();
        mY.reset();
    }
    // x is the gated column: shutting it stops a worker inside its read of x, before it gets to y
    // in the same chunk.
    GatedUpstreamAdapter mXRows;
    ScriptedUpstreamAdapter mYRows;
    std::unique_ptr<ZDataInput> mX;
    std::unique_ptr<ZDataInput> mY;
};

// Draws the marks for MarkedColumns. Both ends of a run are included, and the excluded row is
// drawn last, over the run's 'x': Marked(30, { { 4, 6 } }, 4) has 'e' at 4 and 'x' at 5 and 6.
// With -1 no row is excluded.
QString Marked(int rows, const std::vector<std::pair<int, int>>& runs, int excludedRow = -1)
{
    QString marks(rows, QLatin1Char('.'));
    for (const auto& run : runs) {
        for (int row = run.first; row <= run.second; ++row)
            marks[row] = QLatin1Char('x');
    }
    if (excludedRow >= 0)
        marks[excludedRow] = QLatin1Char('e');
    return marks;
}

// Measurements with time-stamped runs, as recorded ones have them, for bundles that align on time.
class ZSelectionThreadBundleTest : public RepositoryTest
{
protected:
    // A run of rows 0.1 s apart holding value(i), and its token.
    static ZDataToken Run(
        WatchedMeasurement* source, uint32_t rows, const std::function<double(uint32_t)>& value)
    {
        QUuid made;
        IDataStorage* independent = nullptr;
        IDataStorage* dependent = nullptr;
        // Fills in the two storage pointers, which CreateDataSet then takes; made comes back as
        // the ID of the new run.
        source->CreateStoragesForType(ZDataSet::IndVarTime, independent, dependent, 0.0, false);
        source->CreateDataSet(made, 1, 1, QUuid::createUuid(), QStringLiteral("run"), ZDataSet::IndVarTime,
            false, independent, dependent, 0.0);
        EXPECT_EQ(AppendRows(*source->GetDataSet(made), rows, 0.1, value), uint32_t(ZData::NoError));
        ZDataToken token = source->GetDataToken();
        // The measurement's token is narrowed to the new run, so that an input given this token
        // reads that run.
        token.SetDataSetID(made);
        return token;
    }
    // A bundle of the two runs, row by row.
    static std::unique_ptr<ZDataBundle2D> TwoColumns(const ZDataToken& x, const ZDataToken& y)
    {
        auto bundle = std::make_unique<ZDataBundle2D>(nullptr);
        bundle->SetAlignmentMode(ZDataBundle::AlignmentIndex);
        bundle->SetInput(0, x);
        bundle->SetInput(1, y);
        return bundle;
    }
};
} // namespace

// The x range of -1 to 1e9 takes in every row, so the marks in y alone decide which rows are
// found. Each case compares the runs, the summary and the lowest and highest rows that reach the
// two selections.
TEST(ZSelectionThreadTest, RunsOfRowsInsideBothRangesAndTheirSummary)
{
    struct Case
    {
        const char* mName;
        QString mMarks;
        QString mRuns;
        int32_t mCount;
        uint32_t mFirst;
        uint32_t mLast;
        uint32_t mMiddle;
        // With no row found these two stay at NoIndex and 0, a lowest above the highest, while the
        // first, last and middle rows are 0.
        uint32_t mLowest;
        uint32_t mHighest;
        bool mExcluded; // of the first run
    };
    // A run is cut where a chunk of 10,000 rows ends, so rows 9990 to 10010 come as two runs but
    // count as 21. The middle is the found row at position count / 2, counted from 0 across all
    // runs: with 2, 3, 6, 7, 8 the count is 5, position 2, row 6; with 7 and 8 it is position 1,
    // row 8.
    const Case cases[] = {
        { "runs end at a chunk's end", Marked(20000, { { 9990, 10010 } }), "[9990,9999],[10000,10010]", 21,
            9990, 10010, 10000, 9990, 10010, false },
        { "no point inside", Marked(30, {}), "", 0, 0, 0, 0, ZSelection::NoIndex, 0, false },
        { "one point: the middle is the last", Marked(30, { { 7, 7 } }), "[7,7]", 1, 7, 7, 7, 7, 7, false },
        { "two points: the middle is the last", Marked(30, { { 7, 8 } }), "[7,8]", 2, 7, 8, 8, 7, 8, false },
        { "runs of 2 and 3: the second run's first", Marked(30, { { 2, 3 }, { 6, 8 } }), "[2,3],[6,8]", 5, 2,
            8, 6, 2, 8, false },
        { "an excluded first point", Marked(30, { { 4, 6 } }, 4), "[4,6]", 3, 4, 6, 5, 4, 6, true },
        { "an excluded last point", Marked(30, { { 4, 6 } }, 6), "[4,6]", 3, 4, 6, 5, 4, 6, true },
        { "a first run at 12000", Marked(13000, { { 12000, 12002 } }), "[12000,12002]", 3, 12000, 12002,
            12001, 12000, 12002, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        MarkedColumns columns(c.mMarks);
        JointSelections joint(columns.mX->GetDataToken(), columns.mY->GetDataToken());
        joint.Select(-1.0, 1e9, 0.5, 1.5, columns.mX.get(), columns.mY.get());
        ASSERT_TRUE(joint.WaitForUpdate());
        const ZSelectionSummary& summary = joint.mLog.mUpdates.at(0).mSummary;
        const QVector<ZSelection> runs = joint.Thread()->GetResults();
        EXPECT_EQ(Runs(runs), c.mRuns);
        EXPECT_EQ(summary.mCount, c.mCount);
        EXPECT_EQ(summary.mFirstIndex, c.mFirst);
        EXPECT_EQ(summary.mLastIndex, c.mLast);
        EXPECT_EQ(summary.mMiddleIndex, c.mMiddle);
        if (c.mCount > 0) {
            // x equals the row number, so the x values in the summary can be checked against the
            // row indices.
            EXPECT_EQ(summary.mFirstX.GetValue(), double(c.mFirst));
            EXPECT_EQ(summary.mLastX.GetValue(), double(c.mLast));
            EXPECT_EQ(summary.mMiddleX.GetValue(), double(c.mMiddle));
            EXPECT_EQ(summary.mMiddleY.GetValue(), 1.0);
            // One excluded point, first or last, marks the whole run as excluded. There is a run
            // to look at only when something was found.
            EXPECT_EQ(runs.at(0).mExcluded, c.mExcluded);
        } else {
            EXPECT_TRUE(summary.mFirstX.IsUnset() && summary.mMiddleY.IsUnset());
        }
        for (const ZSelection& run : runs) {
            EXPECT_TRUE(run.mInternal && run.mIndexResolved && run.mActive);
            EXPECT_EQ(run.mParentID, joint.mY.mSelectionID);
            EXPECT_EQ(run.mType, ZSelection::IndexRange);
        }
        // The lowest and highest rows found reach both selections.
        const ZSelection& updatedY = joint.mLog.mUpdates.at(0).mSelection;
        EXPECT_EQ(updatedY.mLowerIndex, c.mLowest);
        EXPECT_EQ(updatedY.mUpperIndex, c.mHighest);
        const ZSelection storedX = joint.SetOf(joint.mX).GetSelection(joint.mX.mSelectionID);
        EXPECT_EQ(storedX.mLowerIndex, c.mLowest);
        EXPECT_EQ(storedX.mUpperIndex, c.mHighest);
    }
}

// Values that are no numbers, or lie at a range's ends within its tolerance or just past it, are inside
// exactly where the selections themselves contain them.
TEST(ZSelectionThreadTest, RowsAreInsideWhereTheSelectionsContainTheirValues)
{
    const double tolerance = ZDataValue::Tolerance;
    // By row: 0, 10 and 11 are plainly inside, with 11 right on the lower end; 4 and 6 are past an
    // end by half the tolerance and still inside; 5 and 7 are past it by twice the tolerance and
    // outside. The unset, NaN, imaginary and infinite values and the one with the additional state
    // bit are outside.
    const QVector<ZDataValue> ys
        = { ZDataValue::MakeSet(1.0), ZDataValue(), ZDataValue::MakeSet(std::nan("")),
              ZDataValue::MakeImaginary(1.0), ZDataValue::MakeSet(0.5 - tolerance / 2),
              ZDataValue::MakeSet(0.5 - 2 * tolerance), ZDataValue::MakeSet(1.5 + tolerance / 2),
              ZDataValue::MakeSet(1.5 + 2 * tolerance), ZDataValue(ZDataValue::StateSet | 0x10000000u, 1.0),
              ZDataValue::MakeSet(HUGE_VAL), ZDataValue::MakeSet(1.2), ZDataValue::MakeSet(0.5) };
    MarkedColumns columns(QString(ys.size(), QLatin1Char('.')));
    // Replaces the marks' values altogether; the columns were made with as many rows, so x and y
    // still match.
    columns.mYRows.mValues = ys;
    JointSelections joint(columns.mX->GetDataToken(), columns.mY->GetDataToken());
    joint.Select(-1.0, 1e9, 0.5, 1.5, columns.mX.get(), columns.mY.get());
    ASSERT_TRUE(joint.WaitForUpdate());
    // The runs a plain loop over the rows finds with the selections' own test.
    QStringList expected;
    int runStart = -1;
    // Goes one step past the last row, where inside is false, so that a run reaching the end is
    // closed as well: [10,11] is written at row 12. The size is tested first, which keeps
    // ys.at(row) in range.
    for (int row = 0; row <= ys.size(); ++row) {
        ZDataValue x;
        const bool inside = row < ys.size() && columns.mXRows.GetValue(uint32_t(row), x) == 0
            && joint.mX.ContainsValue(x) && joint.mY.ContainsValue(ys.at(row));
        if (inside && runStart < 0)
            runStart = row;
        if (!inside && runStart >= 0) {
            expected << QStringLiteral("[%1,%2]").arg(runStart).arg(row - 1);
            runStart = -1;
        }
    }
    // The loop's own result is pinned first; otherwise the loop and the pass could agree on a
    // wrong answer.
    EXPECT_EQ(expected.join(QLatin1Char(',')), QStringLiteral("[0,0],[4,4],[6,6],[10,11]"));
    EXPECT_EQ(Runs(joint.Thread()->GetResults()), expected.join(QLatin1Char(',')));
}

// Constructed without the message queue, the manager still has to bring the worker's result to the
// thread that made the sets. The event handler notes the thread it runs on, and that must be the
// test's own.
TEST(ZSelectionThreadTest, WithoutAMessageQueueTheResultIsStillInstalledOnTheOwnersThread)
{
    QThread* updatedOn = nullptr;
    MarkedColumns columns(Marked(30, { { 3, 5 } }));
    JointSelections joint(columns.mX->GetDataToken(), columns.mY->GetDataToken(), false);
    joint.mLog.mOnSetEvent = [&](ZSelectionSet&) { updatedOn = QThread::currentThread(); };
    joint.Select(-1.0, 1e9, 0.5, 1.5, columns.mX.get(), columns.mY.get());
    ASSERT_TRUE(joint.WaitForUpdate());
    EXPECT_EQ(updatedOn, QThread::currentThread());
    EXPECT_EQ(Runs(joint.Thread()->GetResults()), QStringLiteral("[3,5]"));
}

// Each case changes one thing about a pair that would otherwise find rows 3 to 5, and no pass may
// then be made: no read of x, no event on the y set and no results.
TEST(ZSelectionThreadTest, OnlyTwoActiveSelectionsWithAnXValueRangeArePassedOver)
{
    struct Case
    {
        const char* mName;
        std::function<void(ZSelection& x, ZSelection& y)> mChange;
    };
    const Case cases[] = {
        { "x an index range", [](ZSelection& x, ZSelection&) { x.SetIndexRange(0, 5); } },
        { "x everything", [](ZSelection& x, ZSelection&) { x.SelectAll(); } },
        { "x switched off", [](ZSelection& x, ZSelection&) { x.mActive = false; } },
        { "y switched off", [](ZSelection&, ZSelection& y) { y.mActive = false; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        MarkedColumns columns(Marked(30, { { 3, 5 } }));
        JointSelections joint(columns.mX->GetDataToken(), columns.mY->GetDataToken());
        ZSelection x = ValueRange(joint.mX.mSelectionID, joint.mX.mDataToken, -1.0, 100.0);
        ZSelection y = ValueRange(joint.mY.mSelectionID, joint.mY.mDataToken, 0.5, 1.5);
        c.mChange(x, y);
        // Called directly, since Select would store the ranges in the sets first and so could log
        // events of its own.
        ZSelectionManager::Instance().UpdateJointSelection(x, y, columns.mX.get(), columns.mY.get());
        ZSelectionThread* thread = joint.Thread();
        // The worker is stopped before anything is checked, and posted events are handed out after
        // that, so a late read or result would still show up below.
        ASSERT_TRUE(thread->Stop(5000));
        HandOutPostedEvents();
        EXPECT_EQ(columns.mXRows.mReads.load(), 0);
        EXPECT_TRUE(joint.mLog.mLines.isEmpty());
        EXPECT_TRUE(thread->GetResults().isEmpty());
    }
}

// The first box covers x up to 10 and would find rows 3 to 5. The second covers 15 to 25 and cuts
// the marked run 20 to 29 at row 25, which leaves rows 20 to 25, a count of 6.
TEST(ZSelectionThreadTest, OnlyThePassWithTheLatestSelectionsTellsItsResult)
{
    MarkedColumns columns(Marked(40, { { 3, 5 }, { 20, 29 } }));
    JointSelections joint(columns.mX->GetDataToken(), columns.mY->GetDataToken());
    // The first pass waits inside its first read while the selections change.
    columns.mXRows.mShut = true;
    joint.Select(-1.0, 10.0, 0.5, 1.5, columns.mX.get(), columns.mY.get());
    ASSERT_TRUE(WaitWithoutEvents([&] { return columns.mXRows.mWaiting.load(); }));
    // Starts the second pair while the first pass is known to be inside its read, so the first has
    // found nothing yet that it could tell.
    joint.Select(15.0, 25.0, 0.5, 1.5, columns.mX.get(), columns.mY.get());
    columns.mXRows.mShut = false;
    ASSERT_TRUE(joint.WaitForUpdate());
    HandOutPostedEvents();
    // Every update is looked at, not just the first, so that a result of the first pass is caught
    // wherever it comes in the order.
    for (const ZData::ZSelectionUpdatedEventArgs& update : joint.mLog.mUpdates) {
        EXPECT_EQ(update.mSummary.mFirstIndex, 20u);
        EXPECT_EQ(update.mSummary.mCount, 6);
    }
    EXPECT_EQ(Runs(joint.Thread()->GetResults()), QStringLiteral("[20,25]"));
}

// Unlike the test before, the first pass is complete here and its result already posted; it has to
// be dropped when it is handed out, because the selections it was made for are no longer the
// current ones.
TEST(ZSelectionThreadTest, AResultThatArrivesAfterTheSelectionsChangedChangesNoSet)
{
    MarkedColumns columns(Marked(40, { { 3, 5 }, { 20, 29 } }));
    JointSelections joint(columns.mX->GetDataToken(), columns.mY->GetDataToken());
    // Taken before the pass starts, so that a higher count later means something has been posted
    // to this thread since. The wait for it hands out no events, which leaves the result in the
    // queue.
    const quint64 posted = PostCountOfThisThread();
    joint.Select(-1.0, 10.0, 0.5, 1.5, columns.mX.get(), columns.mY.get());
    // The first result waits in this thread's queue while the selections change.
    ASSERT_TRUE(WaitWithoutEvents([&] { return PostCountOfThisThread() > posted; }));
    joint.Select(15.0, 25.0, 0.5, 1.5, columns.mX.get(), columns.mY.get());
    ASSERT_TRUE(joint.WaitForUpdate());
    HandOutPostedEvents();
    for (const ZData::ZSelectionUpdatedEventArgs& update : joint.mLog.mUpdates)
        EXPECT_EQ(update.mSummary.mFirstIndex, 20u);
}

// x is the row and y its square. x from 10 to 20 allows rows 10 to 20, and y from 100 to 300 ends
// at row 17, as 17 * 17 = 289 and 18 * 18 = 324. That makes 8 rows, the middle one being 14 with y
// = 196.
TEST_F(ZSelectionThreadBundleTest, ASelectionOfXAndYRangesOnATwoColumnBundleResolvesToItsRuns)
{
    const ZDataToken xToken
        = Run(Register(1007, QStringLiteral("x")), 100, [](uint32_t i) { return double(i); });
    const ZDataToken yToken
        = Run(Register(1007, QStringLiteral("y")), 100, [](uint32_t i) { return double(i) * i; });
    // Rows as the data sets have them, and aligned rows that refer to the data sets' rows from row 5 on.
    for (const bool aligned : { false, true }) {
        SCOPED_TRACE(aligned ? "aligned rows" : "the data sets' rows");
        auto bundle = TwoColumns(xToken, yToken);
        ZDataInput* xInput = bundle->GetInputAt(0);
        ZDataInput* yInput = bundle->GetInputAt(1);
        const uint32_t skipped = aligned ? 5 : 0;
        for (ZDataInput* input : { xInput, yInput }) {
            if (!aligned)
                break;
            input->EnableAlignedCache(false);
            // Aligned row 0 refers to data set row 5, aligned row 1 to row 6 and so on, so a
            // bundle row is the data set's row less 5, and 95 rows are left.
            for (int32_t row = int32_t(skipped); row < 100; ++row) {
                ZDataValue value;
                ASSERT_EQ(input->GetUpstream()->GetValue(uint32_t(row), value), uint32_t(ZData::NoError));
                ASSERT_EQ(input->AppendAlignedRow(value, row), uint32_t(ZData::NoError));
            }
            ASSERT_EQ(input->FlushWriteCache(), uint32_t(ZData::NoError));
        }
        ASSERT_EQ(yInput->GetCount(), 100u - skipped);

        JointSelections joint(xInput->GetDataToken(), yInput->GetDataToken());
        joint.Select(10.0, 20.0, 100.0, 300.0, xInput, yInput, bundle.get());
        ASSERT_TRUE(joint.WaitForUpdate());
        const ZSelectionSummary& summary = joint.mLog.mUpdates.at(0).mSummary;
        // The sub-selections are in both inputs' sets: with aligned rows, each made for its own
        // selection in the indices of its data set; without, the y side's serve both.
        QVector<ZSelection> runs;
        for (const ZSelection* user : { &joint.mY, &joint.mX }) {
            QList<ZSelection> held;
            joint.SetOf(*user).GetSelections(held);
            QVector<ZSelection> internal;
            for (const ZSelection& selection : held) {
                // A set also holds the user's own selection; only the sub-selections that the pass
                // made are compared.
                if (!selection.mInternal)
                    continue;
                internal << selection;
                EXPECT_EQ(selection.mParentID, aligned ? user->mSelectionID : joint.mY.mSelectionID);
                EXPECT_TRUE(selection.mIndexResolved);
                // Of the data set whose rows they name.
                const ZDataToken& owner = aligned && user == &joint.mX ? xToken : yToken;
                // Without aligned rows both sets hold the sub-selections made for y, so even those
                // in the x set carry the y run's token.
                EXPECT_EQ(selection.mDataToken.GetEUID(), owner.GetEUID());
                EXPECT_EQ(selection.mDataToken.GetDataSetID(), owner.GetDataSetID());
            }
            EXPECT_EQ(Runs(internal), QStringLiteral("[10,17]"));
            runs = internal;
        }
        const QString line = QStringLiteral("runs=%1 count=%2 middle=%3")
                                 .arg(Runs(runs))
                                 .arg(summary.mCount)
                                 .arg(summary.mMiddleIndex);
        qInfo().noquote() << line;
        // The summary's rows are the bundle's.
        EXPECT_EQ(line, QStringLiteral("runs=[10,17] count=8 middle=%1").arg(14 - skipped));
        // With aligned rows the first row is 5 and the middle 9, while the sub-selections above
        // still name data set rows 10 to 17. The middle y is 196 either way, being the same point.
        EXPECT_EQ(summary.mFirstIndex, 10 - skipped);
        EXPECT_EQ(summary.mMiddleY.GetValue(), 196.0);
        bundle.reset();
    }
}

TEST_F(ZSelectionThreadBundleTest, ABundleOrInputDeletedDuringAPassEndsItWithoutAResult)
{
    // A hundred chunks, so that the pass still has most of its work ahead once three reads of y
    // have been counted.
    constexpr uint32_t Rows = 1000000;
    WatchedMeasurement* xSource = Register(1007, QStringLiteral("x"));
    WatchedMeasurement* ySource = Register(1007, QStringLiteral("y"));
    ZDataSet* xRun = xSource->Add(1);
    ZDataSet* yRun = ySource->Add(1);
    ASSERT_EQ(AppendRows(*xRun, Rows, 0.001), uint32_t(ZData::NoError));
    ASSERT_EQ(AppendRows(*yRun, Rows, 0.001), uint32_t(ZData::NoError));
    ZDataToken xToken = xSource->GetDataToken();
    xToken.SetDataSetID(xRun->GetID());
    ZDataToken yToken = ySource->GetDataToken();
    yToken.SetDataSetID(yRun->GetID());

    for (const bool wholeBundle : { true, false }) {
        SCOPED_TRACE(wholeBundle ? "the bundle goes" : "the y input goes");
        // A bundle's inputs, or two inputs of the test's own over the same runs.
        std::unique_ptr<ZDataBundle2D> bundle;
        std::unique_ptr<ZDataInput> xInput;
        std::unique_ptr<ZDataInput> yInput;
        ZDataInput* x = nullptr;
        ZDataInput* y = nullptr;
        if (wholeBundle) {
            bundle = TwoColumns(xToken, yToken);
            x = bundle->GetInputAt(0);
            y = bundle->GetInputAt(1);
        } else {
            xInput = std::make_unique<ZDataInput>(nullptr);
            xInput->SetDataConnection(xSource, xRun->GetID(), false);
            yInput = std::make_unique<ZDataInput>(nullptr);
            yInput->SetDataConnection(ySource, yRun->GetID(), false);
            x = xInput.get();
            y = yInput.get();
        }
        auto* counter = new CountingReadAdapter;
        y->AddUpstreamAdapter(counter);

        JointSelections joint(xToken, yToken);
        // When the test uses inputs of its own, bundle is null and the pass knows nothing but the
        // two inputs.
        joint.Select(-1.0, 2.0 * Rows, Rows / 2, Rows / 2 + 10, x, y, bundle.get());
        ASSERT_TRUE(WaitWithoutEvents([&] { return counter->mReads.load() >= 3; }));
        if (wholeBundle)
            bundle.reset();
        else
            yInput.reset();
        // Events are handed out both before and after the worker is stopped: a result might have
        // been posted before the deletion or as the worker ended, and neither may reach the log.
        HandOutPostedEvents();
        QPointer<ZSelectionThread> thread = joint.Thread();
        ASSERT_TRUE(thread->Stop(5000));
        HandOutPostedEvents();
        EXPECT_TRUE(joint.mLog.mUpdates.isEmpty());
        EXPECT_TRUE(thread->GetResults().isEmpty());
    }
}

// A box's time range on a long run: where x rises with the row only the stretch it holds is read,
// elsewhere every row; either way the rows found are those a walk of every row finds.
TEST_F(ZSelectionThreadBundleTest, ARisingXIsReadOnlyOverTheBoxsStretchAndFindsTheRowsOfAWalk)
{
    constexpr uint32_t Rows = 200000;
    // One wave is about 459 rows long, so a chunk holds some twenty of them, and the y range of
    // -0.3 to 0.7 cuts every one into several runs.
    const auto wave = [](uint32_t i) { return std::sin(i * 0.0137); };
    const ZDataToken yToken = Run(Register(1007, QStringLiteral("y")), Rows, wave);
    struct Case
    {
        const char* mName;
        std::function<double(uint32_t)> mX;
        bool mRising;
    };
    const Case cases[] = {
        { "rising x: the stretch alone", [](uint32_t i) { return i * 0.001; }, true },
        { "falling x: every row", [](uint32_t i) { return 200.0 - i * 0.001; }, false },
    };
    // Lies halfway between the x values of rows 60000 and 60001 in the rising case, so rounding
    // can't shift where the stretch begins.
    const double xLow = 60.0005;
    const double xHigh = 80.25;
    const double yLow = -0.3;
    const double yHigh = 0.7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        const ZDataToken xToken = Run(Register(1007, QStringLiteral("x")), Rows, c.mX);
        auto bundle = TwoColumns(xToken, yToken);
        ZDataInput* xInput = bundle->GetInputAt(0);
        ZDataInput* yInput = bundle->GetInputAt(1);
        auto* counter = new CountingReadAdapter;
        // Only y's reads are counted; what the pass reads of x to find the stretch does not enter
        // the limits below.
        yInput->AddUpstreamAdapter(counter);

        JointSelections joint(xInput->GetDataToken(), yInput->GetDataToken());
        joint.Select(xLow, xHigh, yLow, yHigh, xInput, yInput, bundle.get());
        ASSERT_TRUE(joint.WaitForUpdate());
        // Found rows are drawn into a string and compared with the walk's, so it makes no
        // difference that runs are split at the ends of chunks.
        QString found(int(Rows), QLatin1Char('.'));
        for (const ZSelection& run : joint.Thread()->GetResults()) {
            for (uint32_t row = run.mLowerIndex; row <= run.mUpperIndex; ++row)
                found[int(row)] = QLatin1Char('x');
        }
        QString walked(int(Rows), QLatin1Char('.'));
        int32_t count = 0;
        for (uint32_t row = 0; row < Rows; ++row) {
            const double x = c.mX(row);
            const double y = wave(row);
            if (xLow <= x && x <= xHigh && yLow <= y && y <= yHigh) {
                walked[int(row)] = QLatin1Char('x');
                ++count;
            }
        }
        EXPECT_EQ(found, walked);
        const ZSelectionSummary& summary = joint.mLog.mUpdates.at(0).mSummary;
        EXPECT_EQ(summary.mCount, count);
        EXPECT_EQ(summary.mFirstIndex, uint32_t(walked.indexOf(QLatin1Char('x'))));
        EXPECT_EQ(summary.mLastIndex, uint32_t(walked.lastIndexOf(QLatin1Char('x'))));
        // The 20,251 rows of the stretch are three chunks of y and the middle point; all 20 without.
        const int reads = counter->mReads.load();
        // The falling x takes every one of the 20 chunks, though its box is just as narrow.
        if (c.mRising)
            EXPECT_LE(reads, 4);
        else
            EXPECT_GE(reads, int(Rows / ZSelectionThread::ChunkRows));
        bundle.reset();
    }
}

// A box dragged along a long run: a pass over the same values (the bundle's count of their changes as
// before) reads only the chunks it did not learn wholly inside or outside the box's ranges, and finds the
// rows a walk of every row finds; rows appended to the run are read where they end a chunk; a changed
// value moves the count, and the chunks are read again.
TEST_F(ZSelectionThreadBundleTest, ABoxMovedOverTheSameValuesReadsOnlyTheChunksAtItsEdges)
{
    constexpr uint32_t Rows = 200000;
    // x is 80.0 here, inside the box of 35 to 135 that is used after the edit.
    constexpr uint32_t EditedRow = 80000;
    const auto wave = [](uint32_t row) { return std::sin(row * 0.0137); };
    // A copy of the y values that is kept in step with the run as rows are appended and one is
    // changed; the walks compare against it.
    std::vector<double> ys(Rows);
    for (uint32_t row = 0; row < Rows; ++row)
        ys[row] = wave(row);
    WatchedMeasurement* ySource = Register(1007, QStringLiteral("y"));
    const ZDataToken yToken = Run(ySource, Rows, [&](uint32_t i) { return ys[i]; });
    WatchedMeasurement* xSource = Register(1007, QStringLiteral("x"));
    const ZDataToken xToken = Run(xSource, Rows, [](uint32_t i) { return i * 0.001; });
    auto bundle = TwoColumns(xToken, yToken);
    ZDataInput* xInput = bundle->GetInputAt(0);
    ZDataInput* yInput = bundle->GetInputAt(1);
    auto* counter = new CountingReadAdapter;
    yInput->AddUpstreamAdapter(counter);
    JointSelections joint(xInput->GetDataToken(), yInput->GetDataToken());

    // The count of the step's reads of y, once its rows are checked against a walk.
    const auto select = [&](double xLow, double xHigh, double yLow, double yHigh, uint64_t changes) {
        // The counter runs on through the whole test, so a step's reads are the difference.
        const int before = counter->mReads.load();
        joint.Select(xLow, xHigh, yLow, yHigh, xInput, yInput, bundle.get(), changes);
        // EXPECT and not ASSERT, which gtest allows only in functions returning void, while this
        // lambda returns a count. For the same reason the update is taken with value(0) below,
        // which gives a default one if the wait failed.
        EXPECT_TRUE(joint.WaitForUpdate());
        const int rows = int(ys.size());
        QString found(rows, QLatin1Char('.'));
        for (const ZSelection& run : joint.Thread()->GetResults()) {
            for (uint32_t row = run.mLowerIndex; row <= run.mUpperIndex; ++row)
                found[int(row)] = QLatin1Char('x');
        }
        QString walked(rows, QLatin1Char('.'));
        for (uint32_t row = 0; row < uint32_t(rows); ++row) {
            const double x = row * 0.001;
            if (xLow <= x && x <= xHigh && yLow <= ys[row] && ys[row] <= yHigh)
                walked[int(row)] = QLatin1Char('x');
        }
        EXPECT_EQ(found, walked);
        EXPECT_EQ(joint.mLog.mUpdates.value(0).mSummary.mCount, walked.count(QLatin1Char('x')));
        return counter->mReads.load() - before;
    };
    // Handed unchanged to the following passes, which tells them that what earlier passes learned
    // about a chunk still holds.
    const uint64_t counted = bundle->GetValuesChangeCount();
    struct Step
    {
        const char* mName;
        double mXLow, mXHigh, mYLow, mYHigh;
        int mFewestReads, mMostReads;
    };
    // The box's first stretch is 100,001 rows: ten whole chunks, a row and the middle point.
    const Step steps[] = {
        { "the first box reads its stretch", 20.0, 120.0, -2.0, 2.0, 10, 12 },
        { "moved right: the chunks newly reached", 35.0, 135.0, -2.0, 2.0, 1, 5 },
        { "moved up, the wave still inside", 35.0, 135.0, -1.5, 2.5, 1, 5 },
        { "a y range across the wave reads every chunk", 35.0, 135.0, -0.3, 0.7, 10, 12 },
        { "a y range above the wave reads its edges", 35.0, 135.0, 3.0, 4.0, 0, 3 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.mName);
        const int reads = select(step.mXLow, step.mXHigh, step.mYLow, step.mYHigh, counted);
        EXPECT_GE(reads, step.mFewestReads);
        EXPECT_LE(reads, step.mMostReads);
    }
    // The passes put their rows into the sets: selections change no value.
    EXPECT_EQ(bundle->GetValuesChangeCount(), counted);

    // Rows recorded on: the chunk they end is read, as is the one they fill later.
    ZDataSet* yRun = ySource->GetDataSet(yToken.GetDataSetID());
    ZDataSet* xRun = xSource->GetDataSet(xToken.GetDataSetID());
    ASSERT_TRUE(yRun && xRun);
    // Continues both runs with the formulas they began with, so the walk's x of row * 0.001 holds
    // for the new rows too, and returns once both inputs show them.
    const auto grow = [&](uint32_t to) {
        QVector<ZDataValue> times;
        QVector<ZDataValue> xs;
        QVector<ZDataValue> values;
        for (uint32_t row = uint32_t(ys.size()); row < to; ++row) {
            ys.push_back(wave(row));
            times.append(ZDataValue::MakeSet(row * 0.1));
            xs.append(ZDataValue::MakeSet(row * 0.001));
            values.append(ZDataValue::MakeSet(ys.back()));
        }
        ASSERT_EQ(xRun->AppendValues(times, xs), uint32_t(ZData::NoError));
        ASSERT_EQ(yRun->AppendValues(times, values), uint32_t(ZData::NoError));
        ASSERT_TRUE(
            WaitHandingOutEvents([&] { return xInput->GetCount() == to && yInput->GetCount() == to; }));
    };
    // The first box takes in chunks 15 to 24, none of them reached by the earlier boxes, the last
    // filled only up to row 244,999. After 5000 more rows the second box covers chunks 20 to 24:
    // four are known, and the last has to be read again because it has grown.
    const Step grown[] = {
        { "over rows appended, to a chunk they end in", 150.0, 245.0, -2.0, 2.0, 10, 12 },
        { "once that chunk is filled", 200.0, 250.0, -2.0, 2.0, 1, 3 },
    };
    for (const uint32_t to : { 245000u, 250000u }) {
        const Step& step = grown[to == 245000u ? 0 : 1];
        SCOPED_TRACE(step.mName);
        grow(to);
        EXPECT_EQ(bundle->GetValuesChangeCount(), counted) << "appended rows changed no value";
        const int reads = select(step.mXLow, step.mXHigh, step.mYLow, step.mYHigh, counted);
        EXPECT_GE(reads, step.mFewestReads);
        EXPECT_LE(reads, step.mMostReads);
    }

    // Moves the row above the y range of -2 to 2, so the walk leaves it out. A pass that relied on
    // what it had learned of that chunk would still report it.
    ys[EditedRow] = 5.0;
    ASSERT_EQ(yRun->ReplaceValueAt(EditedRow, ZDataValue::MakeSet(EditedRow * 0.1), ZDataValue::MakeSet(5.0)),
        uint32_t(ZData::NoError));
    EXPECT_GT(bundle->GetValuesChangeCount(), counted);
    {
        SCOPED_TRACE("a changed value: the chunks are read again");
        EXPECT_GE(select(35.0, 135.0, -2.0, 2.0, bundle->GetValuesChangeCount()), 10);
    }
    {
        SCOPED_TRACE("without a count every chunk is read");
        // Nothing has changed since the pass before, yet with 0 for the count nothing learned is
        // used.
        EXPECT_GE(select(35.0, 135.0, -2.0, 2.0, 0), 10);
    }
    bundle.reset();
}

// A pass's result handed out while a pass of the same selections runs (the bundle announced its pair
// again): the sets take the runs of the pass that ended, not the few that the running one has found,
// and its figures stand until the running one's come.
TEST_F(ZSelectionThreadBundleTest, AResultHandedOutWhileAPassOfTheSameSelectionsRunsPutsInItsOwnRuns)
{
    const ZDataToken xToken
        = Run(Register(1007, QStringLiteral("x")), 100, [](uint32_t i) { return double(i); });
    const ZDataToken yToken
        = Run(Register(1007, QStringLiteral("y")), 100, [](uint32_t i) { return double(i) * i; });
    auto bundle = TwoColumns(xToken, yToken);
    ZDataInput* xInput = bundle->GetInputAt(0);
    ZDataInput* yInput = bundle->GetInputAt(1);
    auto* gate = new CountingReadAdapter;
    yInput->AddUpstreamAdapter(gate);
    // The bundle's rows aligned first: the alignment waits for the inputs' readers.
    ASSERT_TRUE(WaitHandingOutEvents([&] { return !bundle->HasChangesUnderWay(); }));
    JointSelections joint(xInput->GetDataToken(), yInput->GetDataToken());
    const auto heldRuns = [&] {
        QList<ZSelection> held;
        joint.SetOf(joint.mY).GetSelections(held);
        QVector<ZSelection> runs;
        for (const ZSelection& selection : held) {
            if (selection.mInternal)
                runs.append(selection);
        }
        return Runs(runs);
    };

    const quint64 posted = PostCountOfThisThread();
    joint.Select(10.0, 20.0, 100.0, 300.0, xInput, yInput, bundle.get());
    ASSERT_TRUE(WaitWithoutEvents([&] { return PostCountOfThisThread() > posted; }));
    gate->mShut = true;
    // Asks for the pass directly, because Select would store the ranges again, and these
    // selections have to stay the ones the waiting result was made for.
    ZSelectionManager::Instance().UpdateJointSelection(joint.mX, joint.mY, xInput, yInput);
    ASSERT_TRUE(WaitWithoutEvents([&] { return gate->mWaiting.load(); }));
    HandOutPostedEvents();
    ASSERT_FALSE(joint.mLog.mUpdates.isEmpty());
    for (const ZData::ZSelectionUpdatedEventArgs& update : joint.mLog.mUpdates)
        EXPECT_EQ(update.mSummary.mCount, 8);
    EXPECT_EQ(heldRuns(), QStringLiteral("[10,17]")) << "the ended pass's runs";

    // Cleared so that the wait below ends with the running pass's update and not with the one
    // already seen.
    joint.mLog.mUpdates.clear();
    gate->mShut = false;
    ASSERT_TRUE(joint.WaitForUpdate());
    EXPECT_EQ(joint.mLog.mUpdates.at(0).mSummary.mCount, 8);
    EXPECT_EQ(heldRuns(), QStringLiteral("[10,17]")) << "the running pass's runs";
    bundle.reset();
}

TEST(ZSelectionThreadTest, AnInputThatGoesBetweenTwoReadsOfAChunkIsNotReadAgain)
{
    MarkedColumns columns(Marked(30, { { 3, 5 } }));
    JointSelections joint(columns.mX->GetDataToken(), columns.mY->GetDataToken());
    // The worker waits inside its read of x while y goes. The gate gives way by itself: y's deletion
    // waits for the chunk under way, whose next read is of y.
    columns.mXRows.mShut = true;
    columns.mXRows.mGateWaitMs = 300;
    joint.Select(-1.0, 100.0, 0.5, 1.5, columns.mX.get(), columns.mY.get());
    ASSERT_TRUE(WaitWithoutEvents([&] { return columns.mXRows.mWaiting.load(); }));
    // This blocks until the worker has left its chunk, so the gate cannot be opened from here in
    // time; it opens after its 300 ms. The worker, done with x, then has to leave y alone.
    columns.mY.reset();
    columns.mXRows.mShut = false;
    ZSelectionThread* thread = joint.Thread();
    ASSERT_TRUE(thread->Stop(5000));
    HandOutPostedEvents();
    EXPECT_TRUE(joint.mLog.mUpdates.isEmpty());
    EXPECT_TRUE(thread->GetResults().isEmpty());
}

TEST(ZSelectionThreadTest, AWorkerThatOutlivesItsSetIsDeletedOnceItEnds)
{
    MarkedColumns columns(Marked(30, { { 3, 5 } }));
    JointSelections joint(columns.mX->GetDataToken(), columns.mY->GetDataToken());
    columns.mXRows.mShut = true;
    // Far longer than the removal takes, so the gate does not open by itself and the worker is
    // certain to be still reading when its set is gone.
    columns.mXRows.mGateWaitMs = 60000;
    joint.Select(-1.0, 100.0, 0.5, 1.5, columns.mX.get(), columns.mY.get());
    ASSERT_TRUE(WaitWithoutEvents([&] { return columns.mXRows.mWaiting.load(); }));
    // Fetched while the set exists. The QPointer turns null when the thread object is deleted,
    // which is how the test sees the deletion.
    QPointer<ZSelectionThread> thread = joint.Thread();
    // The set goes while its worker is stuck in a read for longer than the stop's wait.
    ZSelectionManager::Instance().RemoveSelection(joint.mY.mSelectionID);
    ASSERT_FALSE(thread.isNull());
    EXPECT_TRUE(thread->isRunning());
    columns.mXRows.mShut = false;
    EXPECT_TRUE(WaitHandingOutEvents([&] {
        // Qt's processEvents leaves deferred deletions alone when no event loop is running, so
        // they are sent here by type.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return thread.isNull();
    }));
    EXPECT_TRUE(joint.mLog.mUpdates.isEmpty());
}

// The joint selection switched off, and then its set removed, while the worker is inside a read: the
// main thread waits for neither; the worker, once out of its read, ends and is deleted, and hands back
// nothing.
TEST(ZSelectionThreadTest, StoppingOrRemovingWhileTheWorkerReadsWaitsForNoWorker)
{
    MarkedColumns columns(Marked(30, { { 3, 5 } }));
    JointSelections joint(columns.mX->GetDataToken(), columns.mY->GetDataToken());
    columns.mXRows.mShut = true;
    columns.mXRows.mGateWaitMs = 20000;
    joint.Select(-1.0, 100.0, 0.5, 1.5, columns.mX.get(), columns.mY.get());
    ASSERT_TRUE(WaitWithoutEvents([&] { return columns.mXRows.mWaiting.load(); }));
    QPointer<ZSelectionThread> thread = joint.Thread();
    ASSERT_NE(thread, nullptr);
    QElapsedTimer waited;
    waited.start();
    // False says that the worker had not ended when the call returned; it was asked to stop and
    // not waited for.
    EXPECT_FALSE(joint.SetOf(joint.mY).StopThread()) << "the worker inside its read ended";
    ZSelectionManager::Instance().RemoveSelection(joint.mY.mSelectionID);
    // A wait for the worker lasts until the gate opens, 20 s on.
    EXPECT_LT(waited.elapsed(), 2000) << "the main thread waited for the worker";
    EXPECT_EQ(ZSelectionManager::Instance().FindSet(joint.mY.mSelectionID), nullptr);
    // Only now can the worker leave its read. Its deletion is then awaited with events handed out,
    // and the log must still be empty, since neither the stop nor the removal lets a result
    // through.
    columns.mXRows.mShut = false;
    EXPECT_TRUE(WaitHandingOutEvents([&] { return thread.isNull(); })) << "the ended worker was not deleted";
    EXPECT_TRUE(joint.mLog.mUpdates.isEmpty());
}
