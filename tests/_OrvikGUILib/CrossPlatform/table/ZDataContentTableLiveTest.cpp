#include "tests/_OrvikGUILib/CrossPlatform/table/DataTableFixture.h"
#include "tests/support/PrintQString.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using ZTableSupport::Cell;

namespace {
constexpr int RefreshTick = ZDataContentTable::RefreshIntervalMs;

void Key(TestDataContentTable* table, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    table->keyPressEvent(&event);
}

// The content section of a shown view with its own scroll bar; the calculation is being recorded.
class LiveTableTest : public DataTableTest
{
protected:
    void SetUp() override
    {
        DataTableTest::SetUp();
        mScene.addItem(mTable);
        mTable->SetScrollBar(&mScrollBar);
        // As the data table does: the bar's value is the first row shown.
        QObject::connect(&mScrollBar, &QScrollBar::valueChanged, [this](int value) {
            mTable->ScrollRows(mScrollValue - value);
            mScrollValue = value;
        });
        mBundle->SetFollowsRunningExperiment(true);
        mCalculatedData->SetCollecting(true);
        mView.setScene(&mScene);
        mView.resize(320, 220);
        mView.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mView));
    }
    void TearDown() override
    {
        ZExperimentControl::Instance()->SetActiveManualTargets({});
        mScene.removeItem(mTable);
        DataTableTest::TearDown();
    }

    // Bursts of values appended to the calculation every 50 ms of the test clock; the painting
    // queued meanwhile is done after each burst.
    void Record(int bursts, int valuesPerBurst)
    {
        for (int burst = 0; burst < bursts; ++burst) {
            for (int i = 0; i < valuesPerBurst; ++i) {
                const int row = int(mCalculatedData->GetCount());
                mCalculatedData->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(row * 2.0));
            }
            mClock.AdvanceMs(50);
            QCoreApplication::processEvents();
        }
    }

    QGraphicsScene mScene;
    QGraphicsView mView;
    QScrollBar mScrollBar;
    int mScrollValue = 0;
};
} // namespace

TEST_F(DataTableTest, RowsGrowInBlocksOfTenThousandBeyondTheData)
{
    auto* table = new TestDataContentTable(nullptr, mBundle);
    table->AppendColumns(1);
    mBundle->SetInput(table->GetColumnInfo(0).inputIndex, mUserData->GetToken());
    EXPECT_EQ(table->GetRowCount(), 10000) << "3 values";
    for (int row = 3; row < 10001; ++row)
        mUserData->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(row));
    table->GrowRowsToData();
    EXPECT_EQ(table->GetRowCount(), 20000);
    table->DisableRowGrowth();
    for (int row = 10001; row < 20002; ++row)
        mUserData->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(row));
    table->GrowRowsToData();
    EXPECT_EQ(table->GetRowCount(), 20000);
    delete table;
}

TEST_F(LiveTableTest, ARecordingIsFollowedAtTenRepaintsASecondAndKeepsTheNewestRowInView)
{
    mTable->controlState = 1;
    mTable->RefreshNow();
    ASSERT_TRUE(mTable->IsRefreshTimerRunning());
    EXPECT_EQ(mTable->GetTrackedColumns(), QList<int>({ 1 }));
    QCoreApplication::processEvents();
    mTable->repaints = 0;

    // Two seconds of 50 values every 50 ms.
    Record(40, 50);
    const int last = int(mCalculatedData->GetCount()) - 1;
    EXPECT_EQ(last, 4 + 40 * 50 - 1);
    EXPECT_EQ(mTable->GetLastTrackedRow(), last);
    EXPECT_EQ(mTable->GetRowCount(), 20 + 10000) << "one block beyond the need";
    EXPECT_LE(mTable->repaints, 2 * 10 + 1);
    EXPECT_GE(mTable->repaints, 2);
    EXPECT_TRUE(mTable->IsCellFullyVisible(last, 0)) << "the newest row";

    // The wheel (here: the user's own scrolling) stops the following until the End key.
    mTable->StopFollowingNewestRow();
    mScrollBar.setValue(0);
    Record(4, 50);
    EXPECT_FALSE(mTable->IsCellFullyVisible(int(mCalculatedData->GetCount()) - 1, 0));
    Key(mTable, Qt::Key_End);
    EXPECT_TRUE(mTable->IsFollowingNewestRow());

    // Stopping: once no row has come for a while after the Stop, the timer stops.
    mTable->controlState = 0;
    mTable->RefreshNow();
    mClock.AdvanceMs((ZDataContentTable::RunEndQuietTicks + 1) * RefreshTick);
    QCoreApplication::processEvents();
    EXPECT_FALSE(mTable->IsRefreshTimerRunning());
}

TEST_F(LiveTableTest, ABurstWithAWrappedTextColumnCostsTheSameLateAsEarly)
{
    {
        ZTableSupport::CellFormat format = mTable->GetColumnFormat(0);
        format.wordWrap = true;
        mTable->SetColumnFormat(0, format);
        mTable->SetAutoRowHeight(true);
    }
    mTable->controlState = 1;
    mTable->RefreshNow();
    QElapsedTimer timer;
    timer.start();
    Record(20, 50);
    const qint64 early = timer.restart();
    Record(160, 50);
    timer.restart();
    Record(20, 50);
    const qint64 late = timer.elapsed();
    RecordProperty("early_ms_per_1000_values", int(early));
    RecordProperty("late_ms_per_1000_values", int(late));
    // A pass over every row per value would make the late burst some ten times dearer.
    EXPECT_LT(late, 3 * early + 50);
}

TEST_F(LiveTableTest, TheManualEntryTargetIsDrawnDashedWithTheLiveValueAndEnterKeepsIt)
{
    mUserData->SetMonitoring(true);
    ZDataToken target = mUserData->GetToken();
    target.SetRowIndex(5);
    ZExperimentControl::Instance()->SetActiveManualTargets({ target });
    mTable->SelectCell(0, 0, false);
    Key(mTable, Qt::Key_P, Qt::AltModifier);
    ASSERT_TRUE(mTable->IsFollowingManualTarget());
    EXPECT_TRUE(mTable->IsActiveTargetColumn(0));
    EXPECT_FALSE(mTable->IsActiveTargetColumn(1));
    EXPECT_TRUE(mTable->IsActiveTargetCell(5, 0));
    EXPECT_EQ(mTable->GetCurrentCell(), Cell(5, 0));
    ZTextValue live;
    EXPECT_EQ(mBundle->GetInputLiveValue(0, live), 0);
    EXPECT_EQ(live.GetText(), "3") << "the newest value";

    const QImage image = Paint(mTable);
    const QRect frame = mTable->ComputeCellRect(5, 0).adjusted(-3, -3, 3, 3).toRect();
    int grey = 0;
    int other = 0;
    for (int x = frame.left() + 4; x < frame.right() - 4; ++x) {
        const QColor colour = image.pixelColor(x, frame.top());
        ++(colour == QColor(Qt::darkGray) ? grey : other);
    }
    EXPECT_GT(grey, 4) << "the frame's top edge";
    EXPECT_GT(other, 2) << "dashed";

    // Enter keeps the value: no editor opens.
    Key(mTable, Qt::Key_Return);
    EXPECT_FALSE(mTable->IsEditing());
    EXPECT_EQ(ValueAt(mUserData, 5), "-");

    // Alt+P again: back to following the newest row.
    mTable->StopFollowingNewestRow();
    Key(mTable, Qt::Key_P, Qt::AltModifier);
    EXPECT_FALSE(mTable->IsFollowingManualTarget());
    EXPECT_TRUE(mTable->IsFollowingNewestRow());
    EXPECT_FALSE(mTable->IsActiveTargetCell(5, 0));
}

TEST_F(LiveTableTest, ADataSelectionChangedElsewhereIsScrolledIntoView)
{
    for (int row = 4; row < 60; ++row)
        mCalculatedData->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(row * 10.0));
    mTable->GrowRowsToData();
    ASSERT_FALSE(mTable->IsCellFullyVisible(40, 1));
    // As a graph does: a selection made, then changed to rows below the view, then above it.
    mBundle->SetSelectionSetId(QUuid::createUuid());
    ZSelection selection = mBundle->SelectIndexRange(1, 2, 3);
    auto shown = [&](int row) {
        for (int step = 0; step < 100 && !mTable->IsCellFullyVisible(row, 1); ++step) {
            mClock.AdvanceMs(10);
            QCoreApplication::processEvents();
        }
        return mTable->IsCellFullyVisible(row, 1);
    };
    selection.SetIndexRange(40, 42);
    mBundle->UpdateSelection(1, selection, 0);
    EXPECT_TRUE(shown(42));
    ASSERT_FALSE(mTable->IsCellFullyVisible(2, 1));
    selection.SetIndexRange(2, 3);
    mBundle->UpdateSelection(1, selection, 0);
    EXPECT_TRUE(shown(2));
}

TEST_F(LiveTableTest, AManualRecordingIsEnteredAtTheTargetAndEnterKeepsTheSample)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    ExperimentControls::IExperimentSettings* settings = control->GetInUseSettings();
    const int mode = settings->GetRecordingMode();
    settings->SetRecordingMode(2);
    mBundle->SetTakesManualEntry(true);
    mUserData->SetMonitoring(true);
    ZDataToken target = mUserData->GetToken();
    target.SetRowIndex(3);
    control->SetActiveManualTargets({ target });

    // The control's change reaches the table: it goes to the target cell, which Enter keeps.
    mTable->SelectCell(0, 0, false);
    mTable->controlState = 2;
    mTable->RefreshNow();
    EXPECT_TRUE(mTable->IsFollowingManualTarget());
    EXPECT_EQ(mTable->GetCurrentCell(), Cell(3, 0));
    Key(mTable, Qt::Key_Enter);
    EXPECT_FALSE(mTable->IsEditing());
    // The sample is taken: the target moves on to the next row, and the table with it.
    ASSERT_EQ(control->GetActiveManualTargets().size(), 1);
    EXPECT_EQ(control->GetActiveManualTargets().first().GetRowIndex(), 4);
    EXPECT_TRUE(mTable->IsActiveTargetCell(4, 0));
    EXPECT_EQ(mTable->GetCurrentCell(), Cell(4, 0));

    // Out of manual recording the table follows the newest row again.
    mTable->controlState = 1;
    mTable->RefreshNow();
    EXPECT_FALSE(mTable->IsFollowingManualTarget());
    EXPECT_TRUE(mTable->IsFollowingNewestRow());
    settings->SetRecordingMode(mode);
}

// The calculation being recorded writes its rows again from an earlier row (cutting what lies past it)
// and catches up: the table stays at the newest row it showed until newer ones come. Rows that come
// after the Stop, as a sound input's late samples do, are followed to the run's end.
TEST_F(LiveTableTest, AFollowedRunNeverShowsOlderRowsAndItsLateRowsAreFollowedToItsEnd)
{
    mTable->controlState = 1;
    mTable->RefreshNow();
    Record(40, 50);
    const int newest = int(mCalculatedData->GetCount()) - 1;
    ASSERT_TRUE(mTable->IsCellFullyVisible(newest, 0));
    const int firstShown = mTable->GetFirstVisibleRow(false);

    QVector<ZDataValue> times;
    QVector<ZDataValue> values;
    for (int row = 100; row < 200; ++row) {
        times << ZDataValue::MakeSet(row);
        values << ZDataValue::MakeSet(row * 2.0);
    }
    mCalculatedData->WriteValues(100, times, values, true, ZDataSet::EditPolicy::Forced);
    for (int tick = 0; tick < 3; ++tick) {
        mClock.AdvanceMs(RefreshTick);
        QCoreApplication::processEvents();
        EXPECT_GE(mTable->GetFirstVisibleRow(false), firstShown) << "tick " << tick;
    }
    Record(50, 50);
    ASSERT_GT(int(mCalculatedData->GetCount()) - 1, newest);
    EXPECT_TRUE(mTable->IsCellFullyVisible(int(mCalculatedData->GetCount()) - 1, 0)) << "caught up";

    // The Stop, and the run's last rows after it; once none has come for a while, the refresh ends.
    mTable->controlState = 0;
    mTable->RefreshNow();
    Record(20, 50);
    EXPECT_TRUE(mTable->IsCellFullyVisible(int(mCalculatedData->GetCount()) - 1, 0)) << "the run's end";
    EXPECT_TRUE(mTable->IsRefreshTimerRunning());
    mClock.AdvanceMs((ZDataContentTable::RunEndQuietTicks + 1) * RefreshTick);
    QCoreApplication::processEvents();
    EXPECT_FALSE(mTable->IsRefreshTimerRunning());
    EXPECT_TRUE(mTable->IsCellFullyVisible(int(mCalculatedData->GetCount()) - 1, 0));
}

// Rows after the Stop that the person scrolls away from are not followed.
TEST_F(LiveTableTest, LateRowsAfterTheStopAreNotFollowedOnceThePersonScrolls)
{
    mTable->controlState = 1;
    mTable->RefreshNow();
    Record(40, 50);
    mTable->controlState = 0;
    mTable->RefreshNow();
    mTable->StopFollowingNewestRow();
    mScrollBar.setValue(0);
    Record(10, 50);
    EXPECT_EQ(mTable->GetFirstVisibleRow(false), 0);
    EXPECT_FALSE(mTable->IsRefreshTimerRunning());
}
