/*
 * Records into the current trial of a trial table and checks that the new run's row appears inside
 * that trial's merged cells, and that the table treats that row as live while the run lasts. The
 * fixture builds two trials with one empty run each and binds a trial parameter to column 1. The
 * tests then bind or plug in a simulated sensor, start a run and inspect the rows, merges and
 * cells before and after the stop. Column 0 shows the run number, which together with the trial
 * parameter gives the combined layout.
 */
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/hardware/RecordingControllerFixture.h"
#include "tests/support/hardware/UniversalProbe.h"
#include "tests/support/usb/SimulatedUniversalInterface.h"

#include "CrossPlatform/displays/RegisterDisplays.h"
#include "CrossPlatform/tables/VNTableCommandSteps.h"
#include "CrossPlatform/tables/VNTrialContentTable.h"
#include "CrossPlatform/tables/VNTrialHeaderTable.h"
#include "CrossPlatform/tables/VNTrialTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/factory/NamedCreatorRegistry.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QtTest/QTest>

#include <memory>

namespace {
constexpr int TrialLiveProbe = 3006;
constexpr double TrialLiveRateHz = 10.0;
constexpr qint64 TrialLiveRecordMs = 2000;
constexpr int TrialLivePeriodMs = 100;

// Trial 1 with one run and trial 2 (current) with one run, a trial parameter in column 1 of a trial
// table on a scene.
class TrialTableLiveTest : public RecordingControllerFixture
{
protected:
    void SetUp() override
    {
        RecordingControllerFixture::SetUp();
        if (HasFatalFailure())
            return;
        UseEnglishNumberTexts();
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        RegisterDisplays();
        ZDataRepository* repository = ZDataRepository::Instance();
        // Each trial is made current before its empty run is created, because the run goes into
        // the current trial. Trial 2 comes last and so stays current for the recording.
        for (uint32_t trial : { 1u, 2u }) {
            ASSERT_FALSE(repository->CreateTrial(trial, QStringLiteral("Trial %1").arg(trial)).isNull());
            repository->SetCurrentTrial(trial);
            mControl->CreateEmptyRun();
        }
        ZDataParameterManager* parameters = ZDataRepository::GetDataParameterManager();
        mAngle = QUuid::createUuid();
        ASSERT_EQ(parameters->AddTrialParameter(mAngle, QStringLiteral("Angle"), 1), 0);
        // The two values differ, so the text of a cell tells which trial it belongs to.
        parameters->SetTrialParameterValue(1, mAngle, QStringLiteral("10"));
        parameters->SetTrialParameterValue(2, mAngle, QStringLiteral("20"));
        // The parameter needs its measurement before the table can bind a column to it below.
        repository->CreateDataParameterMeasurement(mAngle);
        mTable.reset(qobject_cast<VNTrialTable*>(
            NamedCreatorRegistry::Instance().Create(DisplayClassNames::TrialTableClass)));
        ASSERT_NE(mTable, nullptr);
        mScene.addItem(mTable.get());
        mTable->resize(400, 600);
        VNTableCommandSteps::Bind(mTable->GetContentTable(), 1, mTable->ParameterToken(mAngle, nullptr));
    }
    void TearDown() override
    {
        if (mTable)
            mScene.removeItem(mTable.get());
        mTable.reset();
        // The controller may be missing when the base SetUp failed, as TearDown runs in that case
        // too.
        if (mControl)
            mControl->DeleteAllRuns(false, 0);
        RecordingControllerFixture::TearDown();
        ZUndoStack::DestroyInstance();
    }

    // Column 1's merged rows.
    QVector<QPair<int, int>> TrialMerges() const
    {
        QVector<QPair<int, int>> rows;
        // Keeps just the blocks that lie wholly in column 1; the row pairs returned are inclusive.
        for (const ZTableSupport::CellRange& block : mTable->GetContentTable()->GetMergedBlocks())
            if (block.GetColumnSpan() == qMakePair(1, 1))
                rows.append(block.GetRowSpan());
        return rows;
    }

    QUuid mAngle;
    QGraphicsScene mScene;
    std::unique_ptr<VNTrialTable> mTable;
};

} // namespace

TEST_F(TrialTableLiveTest, ARecordingInTheCurrentTrialAddsItsRowInsideThatTrialsMergeAtOnce)
{
    ASSERT_EQ(mTable->GetAlignment(), TrialTableAlignment::RunsAndTrials);
    // Each trial has a single run, so there is one row per run and nothing to merge yet.
    ASSERT_EQ(mTable->GetRows().RowCount(), 2);
    ASSERT_TRUE(TrialMerges().isEmpty());
    std::shared_ptr<SimulatedUniversalInterface> simulated;
    const ZDataToken probe = PlugProbeSampledAt(TrialLiveProbe, TrialLiveRateHz, simulated);
    ASSERT_FALSE(probe.GetEUID().isNull());
    ZDataContentTable* content = mTable->GetContentTable();

    ASSERT_TRUE(StartRunAtStream(*simulated));
    const int run = mControl->GetCurrentRun().GetNumber();
    ASSERT_GT(run, 0);
    // The row comes with the run, before any sample.
    EXPECT_EQ(mTable->GetRows().RowCount(), 3);
    // Rows count from 0: row 0 is trial 1's run, row 1 the empty run of trial 2 and row 2 the run
    // that has just started.
    EXPECT_EQ(mTable->GetRows().RowTrials().value(2), 2);
    EXPECT_EQ(mTable->GetRows().RowRuns().value(2), run);
    // Trial 2 now covers rows 1 and 2 and merges, while trial 1 still has one row and stays
    // unmerged.
    EXPECT_EQ(TrialMerges(), (QVector<QPair<int, int>> { { 1, 2 } }));
    // Both start at 0, which differs from the expected 1 and 2, so the call has to write them.
    int first = 0;
    int last = 0;
    ASSERT_TRUE(mTable->GetCurrentTrialRows(first, last));
    EXPECT_EQ(qMakePair(first, last), qMakePair(1, 2));
    EXPECT_EQ(content->GetCellText(2, 0), QString::number(run));

    // The samples of the 2 s come through the hub's reading thread into the run.
    ZData::IDataMeasurement* volts = ZDataRepository::Instance()->GetMeasurement(probe.GetEUID());
    ASSERT_NE(volts, nullptr);
    // The clock moves from 100 to 2000 ms in steps of 10, which is 1900 ms, or 19 samples at 10
    // Hz. That is the count the wait below asks for.
    for (qint64 elapsed = TrialLivePeriodMs; elapsed < TrialLiveRecordMs; elapsed += 10) {
        mClock->AdvanceMs(10);
        mHub->PollForData();
        QCoreApplication::processEvents();
    }
    // Polling goes on for up to 2000 ms because samples handed over by the reading thread may not
    // be there when the loop ends.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            mHub->PollForData();
            QCoreApplication::processEvents();
            ZData::IDataRead* reader = volts->GetLastDataRead(1);
            return reader && reader->GetCount() >= 19;
        },
        2000));
    mControl->Stop();
    mClock->AdvanceMs(100);
    QCoreApplication::processEvents();
    // Stopping must neither add nor drop a row, so the same layout is checked once more.
    EXPECT_EQ(mTable->GetRows().RowCount(), 3);
    EXPECT_EQ(TrialMerges(), (QVector<QPair<int, int>> { { 1, 2 } }));
    EXPECT_EQ(content->GetCellText(2, 0), QString::number(run));
    // Row 1 is the first row of trial 2's merged block and carries its value 20. Comparing only
    // the start of the text allows for decimals added by the number format.
    EXPECT_TRUE(content->GetCellText(1, 1).startsWith(QStringLiteral("20")))
        << content->GetCellText(1, 1).toStdString();
}

// While the run records, parameter columns are repainted coarsely; in the live-entry state the sensor
// cell of the recording run's row is the live cell, in that run's colour.
TEST_F(TrialTableLiveTest, WhileARunRecordsTheTableRepaintsAndItsRunRowHoldsTheLiveCell)
{
    std::shared_ptr<SimulatedUniversalInterface> simulated;
    const ZDataToken probe = PlugProbeSampledAt(TrialLiveProbe, TrialLiveRateHz, simulated);
    ASSERT_FALSE(probe.GetEUID().isNull());
    VNTrialContentTable* content = mTable->GetTrialContent();
    ASSERT_NE(content, nullptr);
    VNTableCommandSteps::Bind(content, 2, probe);
    // Kind 1000 is a run-level kind, so binding the sensor keeps the combined layout that the row
    // numbers below rely on.
    ASSERT_EQ(mTable->GetTrialHeader()->GetColumnKind(2), 1000);
    ASSERT_EQ(mTable->GetAlignment(), TrialTableAlignment::RunsAndTrials);
    // The coarse refresh is checked three times: off before the run, on while it records and off
    // after the stop, so a timer that is left running would be noticed.
    EXPECT_FALSE(content->IsCoarseRefreshRunning());

    ASSERT_TRUE(StartRunAtStream(*simulated));
    const int run = mControl->GetCurrentRun().GetNumber();
    ASSERT_EQ(mTable->GetRows().RowRuns().value(2), run);
    EXPECT_TRUE(content->IsCoarseRefreshRunning());

    // Outside the live-entry state no cell is live.
    EXPECT_FALSE(content->IsActiveTargetCell(2, 2));
    // Alt+P switches the table into the live-entry state, which the assertion two lines down
    // confirms before any cell is checked.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_P, Qt::AltModifier);
    mScene.sendEvent(content, &enter);
    ASSERT_TRUE(content->IsFollowingManualTarget());
    EXPECT_TRUE(content->IsActiveTargetCell(2, 2));
    // A live cell needs both the recording run's row and the sensor's column. This one has the
    // right column but the wrong row, and the next two have the right row but the wrong column.
    EXPECT_FALSE(content->IsActiveTargetCell(1, 2));
    EXPECT_FALSE(content->IsActiveTargetCell(2, 1));
    EXPECT_FALSE(content->IsActiveTargetCell(2, 0));

    ZData::IDataMeasurement* volts = ZDataRepository::Instance()->GetMeasurement(probe.GetEUID());
    ASSERT_NE(volts, nullptr);
    // The data set is looked up by the id of the current run, so this has to happen before the
    // stop.
    ZDataSet* runSet = volts->GetDataSet(mControl->GetRunUid(mControl->GetCurrentRun()));
    ASSERT_NE(runSet, nullptr);
    QColor colour;
    ASSERT_TRUE(content->GetColumnColor(content->GetColumnInfo(2), colour));
    EXPECT_EQ(colour, QColor::fromRgba(runSet->GetColor()));

    mControl->Stop();
    mClock->AdvanceMs(100);
    QCoreApplication::processEvents();
    EXPECT_FALSE(content->IsCoarseRefreshRunning());
}
