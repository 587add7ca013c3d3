/*
 * Records from a simulated sensor into a data table and checks the table while the samples arrive.
 * The fixture creates the table through the class registry and puts it on a scene; each test binds
 * the sensor's token to column 1, starts a run and then advances the clock, polls the hub and
 * processes events in turn. After the loop a bounded wait collects the remaining samples before
 * the run is stopped and the final rows are compared. The second test also types into column 0
 * halfway through the recording.
 */
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/hardware/RecordingControllerFixture.h"
#include "tests/support/hardware/UniversalProbe.h"
#include "tests/support/usb/SimulatedUniversalInterface.h"

#include "CrossPlatform/tables/VNDataTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/constants/NamespaceKeys.h"
#include "framework/core/factory/NamedCreatorRegistry.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "hardware/manager/OrvikHardware.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QtTest/QTest>

#include <memory>

namespace {
constexpr int TableLiveProbe = 3006;
constexpr double TableLiveRateHz = 10.0;
// 3000 ms at 10 Hz gives the 30 samples that both tests expect, so this value, the rate and those
// counts have to change together.
constexpr qint64 TableLiveRecordMs = 3000;
// One sample period at 10 Hz, so each pass of the recording loops covers about one new row.
constexpr int TableLivePeriodMs = 100;

class DataTableLiveTest : public RecordingControllerFixture
{
protected:
    void SetUp() override
    {
        RecordingControllerFixture::SetUp();
        // A fatal assertion in the base SetUp leaves only that method, so without this check the
        // rest would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        // Replacing the stack gives each test an empty undo history; TearDown destroys it again.
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mTable.reset(qobject_cast<VNDataTable*>(
            NamedCreatorRegistry::Instance().Create(DisplayClassNames::DataTableClass)));
        ASSERT_NE(mTable, nullptr);
        mScene.addItem(mTable.get());
        mTable->resize(400, 600);
    }
    void TearDown() override
    {
        if (mTable)
            mScene.removeItem(mTable.get());
        // The table goes while the base fixture's objects and the undo stack still exist, since
        // both are torn down after this line.
        mTable.reset();
        RecordingControllerFixture::TearDown();
        ZUndoStack::DestroyInstance();
    }

    // The newest sample of the column's input as its number format prints it; empty before the first.
    static QString NewestText(ZData::IDataBundle* bundle, int input)
    {
        ZData::IDataRead* reader = bundle->GetInputDataRead(input);
        ZDataValue newest;
        // A missing reader, a non-zero result and an unset value all end in the empty string,
        // which the recording loop takes as nothing to compare yet.
        if (!reader || reader->GetLastValue(newest) != 0 || !newest.IsSet())
            return QString();
        return bundle->GetInputNumberFormatter(input).FormatValue(newest.GetValue());
    }

    QGraphicsScene mScene;
    std::unique_ptr<VNDataTable> mTable;
};

} // namespace

TEST_F(DataTableLiveTest, ARecordingFillsTheColumnRowByRowWithTheNewestSampleLast)
{
    std::shared_ptr<SimulatedUniversalInterface> simulated;
    ZDataToken token = PlugProbeSampledAt(TableLiveProbe, TableLiveRateHz, simulated);
    ASSERT_TRUE(token.IsMeasurementWide());
    ZData::IDataBundlenD* bundle = mTable->GetDataBundle();
    ZDataContentTable* content = mTable->GetContentTable();
    // Column and input numbers are separate: cells are addressed by column, while the bundle's
    // readers and formatters take the input index looked up here.
    const int input = content->GetColumnInfo(1).inputIndex;
    bundle->SetInput(input, token);

    ASSERT_TRUE(StartRunAtStream(*simulated));
    // Mismatches are collected and reported together after the loop, each with the text shown, the
    // text expected and the time, so one failure shows the whole pattern.
    QStringList missed;
    int checked = 0;
    for (qint64 elapsed = 0; elapsed < TableLiveRecordMs; elapsed += TableLivePeriodMs) {
        EXPECT_TRUE(PollThroughRefreshPeriod(bundle, elapsed, TableLivePeriodMs, TableLiveRateHz, input))
            << elapsed;
        mClock->AdvanceMs(10);
        mHub->PollForData();
        QCoreApplication::processEvents();
        const QString newest = NewestText(bundle, input);
        const int rows = content->GetUsedRowCount();
        // Passes without a sample or a row are skipped, and they aren't counted in checked either.
        if (newest.isEmpty() || rows == 0)
            continue;
        ++checked;
        // The newest sample belongs in the last used row, which is rows - 1 because rows count
        // from 0.
        const QString shown = content->GetCellText(rows - 1, 1);
        if (shown != newest)
            missed << QStringLiteral("%1 for %2 at %3 ms").arg(shown, newest).arg(elapsed);
    }
    // The last samples of the 3 s still come through the hub's reading thread.
    mClock->AdvanceMs(10);
    // The hub reads on its own thread, so the number of polls needed isn't fixed. The wait polls
    // and processes events again and again until 30 samples are in, or fails after 2000 ms. It has
    // to come before the stop so that the run still takes the late samples.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            mHub->PollForData();
            QCoreApplication::processEvents();
            ZData::IDataRead* reader = bundle->GetInputDataRead(input);
            return reader && reader->GetCount() >= 30;
        },
        2000));
    mControl->Stop();
    mClock->AdvanceMs(100);
    QCoreApplication::processEvents();
    // The loop makes 3000 / 100 = 30 passes. Requiring 25 comparisons leaves room for a few early
    // passes without data, yet keeps the test from passing when nothing was compared.
    EXPECT_GE(checked, 25);
    EXPECT_TRUE(missed.isEmpty()) << missed.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(content->GetUsedRowCount(), 30);
    EXPECT_EQ(bundle->GetMaxRowCount(), 30);
    // With 30 samples the rows are 0 to 29, so row 29 shows the newest one and row 30 must be
    // empty.
    EXPECT_EQ(content->GetCellText(29, 1), NewestText(bundle, input));
    EXPECT_TRUE(content->GetCellText(30, 1).isEmpty());
}

TEST_F(DataTableLiveTest, TypingIntoTheTableDuringARecordingKeepsBothColumns)
{
    // The typed text is read with the program's number texts.
    UseEnglishNumberTexts();
    Namespaces::ZNamespaceFactory::Instance().RegisterNamespace(NamespaceKeys::UserEnteredDataNamespace,
        NamespaceKeys::UserEnteredDataNamespace + QStringLiteral("%1"), true);
    std::shared_ptr<SimulatedUniversalInterface> simulated;
    ZDataToken token = PlugProbeSampledAt(TableLiveProbe, TableLiveRateHz, simulated);
    ZData::IDataBundlenD* bundle = mTable->GetDataBundle();
    ZDataContentTable* content = mTable->GetContentTable();
    const int recorded = content->GetColumnInfo(1).inputIndex;
    // The table's own alignment (on time): the typed column must not empty the recorded one.
    ASSERT_EQ(bundle->GetAlignmentMode(), 2);
    bundle->SetInput(recorded, token);

    ASSERT_TRUE(StartRunAtStream(*simulated));
    int typedAt = -1;
    for (qint64 elapsed = 0; elapsed < TableLiveRecordMs; elapsed += TableLivePeriodMs) {
        EXPECT_TRUE(PollThroughRefreshPeriod(bundle, elapsed, TableLivePeriodMs, TableLiveRateHz, recorded))
            << elapsed;
        mClock->AdvanceMs(10);
        mHub->PollForData();
        QCoreApplication::processEvents();
        // The loop counts in steps of 100, so this branch is taken exactly once, halfway through
        // the recording.
        if (elapsed == 1500) {
            // Remembers how many rows were in use before the key press; the check for more than 0
            // further down proves that the typing happened while recorded rows were already there.
            typedAt = content->GetUsedRowCount();
            content->SelectCell(0, 0, false);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
            // The key goes straight to the content item through the scene, so the test needs
            // neither a view nor keyboard focus.
            mScene.sendEvent(content, &press);
            // Ends the edit that the key press began, before the next poll brings more samples
            // into the table.
            content->FinishCellEdit(true, false);
        }
    }
    mClock->AdvanceMs(10);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            mHub->PollForData();
            QCoreApplication::processEvents();
            ZData::IDataRead* reader = bundle->GetInputDataRead(recorded);
            return reader && reader->GetCount() >= 30;
        },
        2000));
    mControl->Stop();
    mClock->AdvanceMs(100);
    QCoreApplication::processEvents();

    EXPECT_GT(typedAt, 0);
    const int typed = content->GetColumnInfo(0).inputIndex;
    // The test binds only column 1. A non-null id for column 0 therefore shows that the typed
    // value has a data source of its own.
    const QUuid userEntered = bundle->GetInputToken(typed).GetEUID();
    ASSERT_FALSE(userEntered.isNull());
    ZDataValue value;
    ASSERT_EQ(bundle->GetCellValue(typed, 0, value), 0);
    EXPECT_EQ(value.GetValue(), 7.0);
    // All 30 samples are still there, so the typing neither cut the recorded set short nor
    // replaced it.
    EXPECT_EQ(bundle->GetInputDataRead(recorded)->GetCount(), 30);

    // The experiment's data sources and the table's element hold both columns.
    QDomDocument document;
    QDomElement sources = document.createElement(QStringLiteral("DataSources"));
    document.appendChild(sources);
    // The repository and the table save into separate documents because both must name both
    // sources: the first keeps the data and the second the column bindings.
    ZDataRepository::Instance()->Save(sources);
    QDomDocument pageDocument;
    QDomElement page = pageDocument.createElement(QStringLiteral("Page"));
    pageDocument.appendChild(page);
    mTable->Save(page);
    const QString saved = document.toString();
    const QString table = pageDocument.toString();
    // Comparing without braces and without regard to case keeps the check independent of how the
    // writers print an id.
    EXPECT_TRUE(saved.contains(userEntered.toString(QUuid::WithoutBraces), Qt::CaseInsensitive));
    EXPECT_TRUE(saved.contains(token.GetEUID().toString(QUuid::WithoutBraces), Qt::CaseInsensitive));
    EXPECT_TRUE(table.contains(userEntered.toString(QUuid::WithoutBraces), Qt::CaseInsensitive));
    EXPECT_TRUE(table.contains(token.GetEUID().toString(QUuid::WithoutBraces), Qt::CaseInsensitive));
}
