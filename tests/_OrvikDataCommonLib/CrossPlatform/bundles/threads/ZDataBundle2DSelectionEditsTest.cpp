/*
 * Checks edits made through a joint selection on a two-column bundle: deleting, excluding and
 * including rows, and undoing each. The fixture records two runs, pairs their rows by index and
 * selects a range on each column; a worker finds the rows that meet both, and its answer arrives
 * as the bundle's SelectionUpdated event, which UpdateLog keeps. Edits show in the runs as soon as
 * the call returns, while the bundle's own row count is read after Align. The waits hand out
 * events on the main thread, because the answers are delivered through it.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/Waiting.h"
#include "tests/support/analysis/SelectionAdapterProbe.h"
#include "tests/support/data/AppendRows.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionUpdatedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <QDebug>

#include <gtest/gtest.h>

namespace {
const QUuid GraphScope(QStringLiteral("{a9000000-0000-4000-8000-000000000001}"));

// The summaries of the bundle's selection updates that carry points.
class UpdateLog : public ZEventHandlerHost
{
public:
    explicit UpdateLog(ZData::IDataBundle& bundle)
    {
        bundle.SelectionUpdated.AddHandler(ZTwoArgDelegate(this, &UpdateLog::OnUpdated));
    }
    QVector<ZSelectionSummary> mSummaries;

private:
    void OnUpdated(ZData::IDataBundle&, ZData::ZSelectionUpdatedEventArgs& args)
    {
        // Updates without points are passed over. Otherwise an update that merely empties a
        // selection would end the wait for the worker's answer.
        if (args.mSummary.mCount > 0)
            mSummaries << args.mSummary;
    }
};

// Both ends of a range are inclusive, so rows 10 to 17 read "[10,17]"; no ranges give an empty
// text.
QString Ranges(const QVector<QPair<int, int>>& ranges)
{
    QStringList texts;
    for (const QPair<int, int>& range : ranges)
        texts << QStringLiteral("[%1,%2]").arg(range.first).arg(range.second);
    return texts.join(QLatin1Char(','));
}

// Over x = 0..99 and y = x² recorded together, a graph's two-column bundle in the graph's selection
// scope, its rows the runs' rows, with x selected in [10, 20] and y in [100, 300] through the joint selection
// worker.
class ZDataBundle2DSelectionEditsTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        mMainQueue.Attach(QThread::currentThread());
        mXRun = Register(1007, "x")->Add(1);
        mYRun = Register(1007, "y")->Add(1);
        ASSERT_EQ(AppendRows(*mXRun, 100, 0.1), uint32_t(ZData::NoError));
        ASSERT_EQ(
            AppendRows(*mYRun, 100, 0.1, [](uint32_t i) { return double(i) * i; }), uint32_t(ZData::NoError));
        mFace = dynamic_cast<ZData::IDataBundle2D*>(mRepository->CreateBundle2D(nullptr));
        ASSERT_NE(mFace, nullptr);
        // The same object under its class, needed for what the interface is not used for here: the
        // alignment state and the inputs.
        mBundle = dynamic_cast<ZDataBundle2D*>(mFace);
        mFace->SetInput(0, mXRun->GetToken());
        mFace->SetInput(1, mYRun->GetToken());
        // Row i of x is paired with row i of y, so a row number means the same in the bundle and
        // in both runs.
        mFace->SetAlignmentMode(ZDataBundle::AlignmentIndex);
        mFace->SetSelectionSetId(GraphScope);
        Align();
        // Attached after the first alignment, so the log holds nothing from the set-up.
        mLog = std::make_unique<UpdateLog>(*mFace);
    }
    void TearDown() override
    {
        // The log handles an event of the bundle, so it goes while the bundle is still there.
        mLog.reset();
        mRepository->DeleteBundle(mFace);
        // What was posted up to the deletion is handed out before the base class takes the
        // repository down.
        HandOutPostedEvents();
        RepositoryTest::TearDown();
    }
    // The changes the edits queued, aligned on the bundle's timer.
    void Align()
    {
        mFace->CompleteAlignment(1000, false);
        ASSERT_TRUE(WaitHandingOutEvents([this] { return mBundle->IsAlignmentComplete(); }));
    }
    // The pair selected, and the worker's answer heard as the bundle's own event.
    bool SelectPair()
    {
        // Emptied before the request, so that an earlier answer cannot satisfy the wait.
        mLog->mSummaries.clear();
        // A row has to meet both ranges. x alone would give rows 10 to 20, but 17² = 289 is within
        // 300 and 18² = 324 is not, which leaves rows 10 to 17. mX and mY are filled in here, and
        // the tests use their ids later.
        mFace->MakeValueSelections(0, ZDataValue::MakeSet(10.0), ZDataValue::MakeSet(20.0), mX, 1,
            ZDataValue::MakeSet(100.0), ZDataValue::MakeSet(300.0), mY);
        return WaitForUpdate();
    }
    bool WaitForUpdate()
    {
        return WaitHandingOutEvents([this] { return !mLog->mSummaries.isEmpty(); });
    }
    QString Rows(const char* stage)
    {
        const QString line = QStringLiteral("rows=%1").arg(mFace->GetNumberOfRows());
        qInfo().noquote() << stage << line;
        return line;
    }
    // The values of a run, "x" after an excluded one.
    static QString Exclusions(ZDataSet* run)
    {
        QString marks;
        // Each row is asked about as a range of one, so the text has one mark for each row and its
        // position is the row number.
        for (uint32_t row = 0; row < run->GetCount(); ++row)
            marks += run->HasExclusionsIn(row, row) ? QLatin1Char('x') : QLatin1Char('.');
        return marks;
    }

    WinThreadWithMessageQueue mMainQueue;
    ZDataSet* mXRun = nullptr;
    ZDataSet* mYRun = nullptr;
    // mFace and mBundle point at one object, which TearDown gives back through the repository.
    ZData::IDataBundle2D* mFace = nullptr;
    ZDataBundle2D* mBundle = nullptr;
    std::unique_ptr<UpdateLog> mLog;
    ZSelection mX;
    ZSelection mY;
};
} // namespace

TEST_F(ZDataBundle2DSelectionEditsTest, SelectedRowsAreDeletedAndComeBackWithTheirSelection)
{
    ASSERT_EQ(Rows("selected"), QStringLiteral("rows=100"));
    ASSERT_TRUE(SelectPair());
    const ZSelectionSummary summary = mLog->mSummaries.first();
    const QString found = QStringLiteral("runs=%1 count=%2 middle=%3")
                              .arg(Ranges(mFace->GetInputSelectedRanges(1)))
                              .arg(summary.mCount)
                              .arg(summary.mMiddleIndex);
    qInfo().noquote() << found;
    // Rows 10 to 17 are 8 points, and the middle is 10 + 8 / 2 = 14, the upper of the two middle
    // rows.
    EXPECT_EQ(found, QStringLiteral("runs=[10,17] count=8 middle=14"));
    // The x column shows the joint result too, not its own range up to 20.
    EXPECT_EQ(Ranges(mFace->GetInputSelectedRanges(0)), QStringLiteral("[10,17]"));

    EXPECT_EQ(mFace->DeleteSelectedData(), int(ZData::NoError));
    Align();
    EXPECT_EQ(Rows("deleted"), QStringLiteral("rows=92"));
    EXPECT_EQ(mXRun->GetCount(), 92u);
    EXPECT_EQ(mYRun->GetCount(), 92u);
    EXPECT_TRUE(mFace->GetInputSelectedRanges(1).isEmpty()) << "the runs went with their rows";

    // Emptied before the undo rather than before the wait: Align hands out events, so the new
    // answer may already arrive there.
    mLog->mSummaries.clear();
    EXPECT_EQ(mFace->UndoLastDeletion(), int(ZData::NoError));
    Align();
    EXPECT_EQ(Rows("undone"), QStringLiteral("rows=100"));
    ZDataValue value;
    // Row 17 was the last one deleted. It holds 17² = 289 again; with the gap still closed it
    // would hold 25² = 625.
    mYRun->GetValue(17, value);
    EXPECT_EQ(value.GetValue(), 289.0);
    EXPECT_EQ(Ranges(mFace->GetInputSelectedRanges(1)), QStringLiteral("[10,17]"));
    // The pair is announced again once the rows are back: the worker finds the same points.
    ASSERT_TRUE(WaitForUpdate());
    EXPECT_EQ(mLog->mSummaries.last().mCount, 8);
    EXPECT_EQ(Ranges(mFace->GetInputSelectedRanges(1)), QStringLiteral("[10,17]"));
    EXPECT_EQ(mFace->UndoLastDeletion(), int(ZData::NoError)) << "nothing left to take back";
}

TEST_F(ZDataBundle2DSelectionEditsTest, ExcludedSelectedRowsAndIncludedRowsAreTakenBackWhole)
{
    ASSERT_TRUE(SelectPair());
    const QString none(100, QLatin1Char('.'));
    const QString selected
        = QString(10, QLatin1Char('.')) + QString(8, QLatin1Char('x')) + QString(82, QLatin1Char('.'));
    // The two questions differ: whether selected rows are excluded, and whether selected rows are
    // still included. Excluding the whole selection swaps both answers.
    EXPECT_FALSE(mFace->HasExcludedSelection());
    EXPECT_TRUE(mFace->HasIncludedSelectedData());
    EXPECT_EQ(mFace->ExcludeSelectedData(), int(ZData::NoError));
    EXPECT_EQ(Exclusions(mXRun), selected);
    EXPECT_EQ(Exclusions(mYRun), selected);
    EXPECT_TRUE(mFace->HasExcludedSelection());
    EXPECT_TRUE(mFace->HasExcludedData());
    EXPECT_FALSE(mFace->HasIncludedSelectedData());
    EXPECT_EQ(mFace->UndoLastExclusion(), int(ZData::NoError));
    EXPECT_EQ(Exclusions(mXRun), none);
    EXPECT_EQ(Exclusions(mYRun), none);
    // With no exclusion left, this undo reports an unknown transaction, whereas UndoLastDeletion
    // returns NoError when it has nothing to take back.
    EXPECT_EQ(mFace->UndoLastExclusion(), int(ZData::TransactionIDNotFound));

    // Excluded again, then every row of both inputs included as one group.
    ASSERT_EQ(mFace->ExcludeSelectedData(), int(ZData::NoError));
    EXPECT_EQ(mFace->IncludeAllData(), int(ZData::NoError));
    EXPECT_EQ(Exclusions(mXRun) + Exclusions(mYRun), none + none);
    EXPECT_EQ(mFace->UndoLastInclusion(), int(ZData::NoError));
    EXPECT_EQ(Exclusions(mXRun) + Exclusions(mYRun), selected + selected);

    // The system's runs are included back, and the excluded rows inside them deleted.
    EXPECT_EQ(mFace->IncludeSelectedData(), int(ZData::NoError));
    EXPECT_EQ(Exclusions(mXRun) + Exclusions(mYRun), none + none);
    // Puts the marks back, so that the deletion below has excluded rows to take.
    EXPECT_EQ(mFace->UndoLastInclusion(), int(ZData::NoError));
    {
        // Said in the log, at debug level, not on the standard output.
        LogCapture log;
        EXPECT_EQ(mFace->DeleteExcludedSelectedData(), int(ZData::NoError));
        EXPECT_EQ(log.Count(QtDebugMsg, QStringLiteral("ZDataBundle2D::DeleteExcludedSelectedData")), 1);
    }
    EXPECT_EQ(mXRun->GetCount(), 92u);
    // A deletion that finds no rows leaves nothing to undo: the next undo brings back the eight
    // rows of the deletion before it.
    EXPECT_EQ(mFace->DeleteExcludedData(), int(ZData::NoError)) << "none are left";
    EXPECT_EQ(mFace->UndoLastDeletion(), int(ZData::NoError));
    EXPECT_EQ(Exclusions(mYRun), selected);
    // The restored rows came back with their marks, so they can be deleted again by the marks
    // alone: 100 - 8 = 92.
    EXPECT_EQ(mFace->DeleteExcludedData(), int(ZData::NoError));
    EXPECT_EQ(mYRun->GetCount(), 92u);
}

TEST_F(ZDataBundle2DSelectionEditsTest, TheAdaptersComeWithTheSelectionsAndGoWithTheLast)
{
    ZDataInput& x = *mBundle->GetInputAt(0);
    ZDataInput& y = *mBundle->GetInputAt(1);
    EXPECT_FALSE(HasSelectionAdapter(x));
    EXPECT_FALSE(HasSelectionAdapter(y));
    ASSERT_TRUE(SelectPair());
    EXPECT_TRUE(HasSelectionAdapter(x));
    EXPECT_TRUE(HasSelectionAdapter(y));
    EXPECT_TRUE(mFace->HasSelection());
    // The rows of the runs read as selected through the chains.
    ZDataValue value;
    // Row 12 meets both ranges (144). Row 18 is inside x's range, but its y of 324 is beyond 300,
    // so it tells the joint result from the single one.
    ASSERT_EQ(mFace->GetInputRawValueAtIndex(1, 12, value), int(ZData::NoError));
    EXPECT_TRUE(value.HasFlags(ZData::AttributeSelection));
    ASSERT_EQ(mFace->GetInputRawValueAtIndex(1, 18, value), int(ZData::NoError));
    EXPECT_FALSE(value.HasFlags(ZData::AttributeSelection));

    // The adapters are gone when the call returns; no events have to be handed out first.
    mFace->RemoveSelections(mX.mSelectionID, mY.mSelectionID);
    EXPECT_FALSE(HasSelectionAdapter(x));
    EXPECT_FALSE(HasSelectionAdapter(y));
    EXPECT_FALSE(mFace->HasSelection());
}

TEST_F(ZDataBundle2DSelectionEditsTest, APairSwitchedOffEmptiesTheSetsAndAForcedOneIsFoundAgain)
{
    ASSERT_TRUE(SelectPair());
    ZSelectionManager& manager = ZSelectionManager::Instance();
    // Forced, the same pair is handed to the worker again.
    mLog->mSummaries.clear();
    mFace->SetSelections(0, mX, 1, mY, true);
    ASSERT_TRUE(WaitForUpdate());
    EXPECT_EQ(mLog->mSummaries.last().mCount, 8);

    // A copy with the same id, so it takes the place of the active selection. Switching off the x
    // half alone also clears the runs found for y.
    ZSelection off = mX;
    off.mActive = false;
    mFace->SetSelections(0, off, 1, mY, false);
    QList<ZSelection> held;
    manager.FindSet(mY.mSelectionID)->GetSelections(held);
    ASSERT_EQ(held.size(), 1) << "the runs are gone";
    // What remains is the selection that was asked for; the runs the worker found are the internal
    // ones.
    EXPECT_FALSE(held.first().mInternal);
    manager.FindSet(mX.mSelectionID)->GetSelections(held);
    ASSERT_EQ(held.size(), 1);
    EXPECT_FALSE(held.first().mActive);
    EXPECT_TRUE(mFace->GetInputSelectedRanges(1).isEmpty());

    // Select-all selections belong to the bundle.
    ZSelection allX;
    ZSelection allY;
    mFace->MakeSelectAllSelections(allX, allY);
    EXPECT_EQ(allX.mType, int32_t(ZSelection::All));
    // The id names the column's set rather than one selection, so select-all carries the same id
    // as the range made earlier.
    EXPECT_EQ(allX.mSelectionID, mX.mSelectionID);
    EXPECT_EQ(allY.mBundle, static_cast<ZData::IDataBundle*>(mFace));
}

namespace {
// The deletions and insertions a run announced.
class DeletionLog : public ZEventHandlerHost
{
public:
    explicit DeletionLog(ZDataSet& run)
    {
        run.DataSetChanged.AddHandler(ZTwoArgDelegate(this, &DeletionLog::OnChanged));
    }
    // These count announcements, not rows: one event for many lost rows adds one.
    int mDeleted = 0;
    int mInserted = 0;

private:
    void OnChanged(ZDataSet&, ZData::ZDataChangedEventArgs& args)
    {
        mDeleted += args.mChangeType == ZData::ChangeDeleted ? 1 : 0;
        mInserted += args.mChangeType == ZData::ChangeInserted ? 1 : 0;
    }
};

// Every stored value of a run with its marks.
QVector<QPair<double, uint32_t>> StoredRows(ZDataSet& run)
{
    // Values are kept with their attributes in row order, so comparing two of these lists checks
    // values, marks and places together.
    QVector<QPair<double, uint32_t>> rows;
    for (uint32_t row = 0; row < run.GetCount(); ++row) {
        ZDataValue value;
        run.GetValue(row, value);
        rows.append({ value.GetValue(), value.GetAttribute() });
    }
    return rows;
}
} // namespace

TEST_F(ZDataBundle2DSelectionEditsTest, AllExcludedBlocksOfARunGoInOneStepAndComeBackInOne)
{
    QUuid unused;
    // Both ends count: 3 + 1 + 10 = 14 rows of y, which leaves 86.
    for (const QPair<uint32_t, uint32_t>& block :
        { qMakePair(5u, 7u), qMakePair(20u, 20u), qMakePair(50u, 59u) })
        ASSERT_EQ(mYRun->ExcludeRange(unused, block.first, block.second), uint32_t(ZData::NoError));
    // x loses 2 rows at other places, which leaves 98. Each run is cut by its own marks, not by
    // those of the row it is paired with.
    ASSERT_EQ(mXRun->ExcludeRange(unused, 30, 31), uint32_t(ZData::NoError));
    const auto xBefore = StoredRows(*mXRun);
    const auto yBefore = StoredRows(*mYRun);
    // Counted after the exclusions, so that the differences below come from the deletion alone.
    const int xRecords = mXRun->GetTransactionCount();
    const int yRecords = mYRun->GetTransactionCount();
    DeletionLog xLog(*mXRun);
    DeletionLog yLog(*mYRun);

    EXPECT_EQ(mFace->DeleteExcludedData(), int(ZData::NoError));
    EXPECT_EQ(mYRun->GetCount(), 86u);
    EXPECT_EQ(mXRun->GetCount(), 98u);
    EXPECT_EQ(Exclusions(mYRun), QString(86, QLatin1Char('.')));
    // One record and one announcement for each run, however many blocks it lost.
    EXPECT_EQ(mYRun->GetTransactionCount(), yRecords + 1);
    EXPECT_EQ(mXRun->GetTransactionCount(), xRecords + 1);
    EXPECT_EQ(yLog.mDeleted, 1);
    EXPECT_EQ(xLog.mDeleted, 1);
    ZDataValue value;
    mYRun->GetValue(5, value);
    EXPECT_EQ(value.GetValue(), 64.0) << "row 8 moved to 5";
    Align();

    EXPECT_EQ(mFace->UndoLastDeletion(), int(ZData::NoError));
    EXPECT_EQ(StoredRows(*mYRun), yBefore) << "the same values with their marks, in their places";
    EXPECT_EQ(StoredRows(*mXRun), xBefore);
    // The undo takes the deletion's record away instead of adding one of its own.
    EXPECT_EQ(mYRun->GetTransactionCount(), yRecords);
    EXPECT_EQ(yLog.mInserted, 1);
    EXPECT_EQ(xLog.mInserted, 1);
    Align();
    EXPECT_EQ(mFace->GetNumberOfRows(), 100);
    EXPECT_EQ(mFace->UndoLastDeletion(), int(ZData::NoError)) << "nothing left to take back";
    // The undo without a record returned NoError and left the run as it was.
    EXPECT_EQ(mYRun->GetCount(), 100u);
}
