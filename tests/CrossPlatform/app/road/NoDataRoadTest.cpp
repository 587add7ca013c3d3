// A display's run button set to "No Data" as a teacher blanks a display: digits, a meter and a table
// column of the sound show nothing from then on, through a page switch, a new run and Save and Open,
// until a run is chosen again; Edit > Undo and Redo take the choice back and give it again.
#include "tests/CrossPlatform/app/road/RoadRunsFixture.h"

#include "CrossPlatform/meters/VNDataDigits.h"
#include "CrossPlatform/meters/VNDataMeter.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZMeter.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderTable.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"

#include <cmath>

namespace {

constexpr int NoDataAddPageText = 10900;

class NoDataRoadTest : public RoadRunsFixture
{
protected:
    template <class Content> Content* OnThePage() const
    {
        for (WorkbookItem* item : CurrentPage()->GetContentScene()->GetItems()) {
            if (auto* content = qobject_cast<Content*>(item->GetContentWidget()))
                return content;
        }
        return nullptr;
    }
    // The three displays of the page, found again after an open.
    void FindTheDisplays()
    {
        mDigits = OnThePage<VNDataDigits>();
        mMeter = OnThePage<VNDataMeter>();
        mTable = OnThePage<VNDataTable>();
        ASSERT_TRUE(mDigits && mMeter && mTable) << "the page lacks one of its displays";
    }
    // What the three displays show, each against the run that the test expects it on (-1: none): the
    // run button's name, the digits' number and the meter's needle at the run's last sample, and the
    // table's first and last rows of the run; without a run the digits' placeholder, the needle at the
    // middle of its scale and no row.
    void ExpectTheDisplays(int digitsRun, int meterRun, int columnRun, const char* when)
    {
        SCOPED_TRACE(when);
        const QList<ZData::IDataInfo*> runs = RunsOf(*mSound);
        const auto runName
            = [&](int run) { return run < 0 ? QStringLiteral("No Data") : runs[run]->GetName(); };
        const auto lastOf
            = [&](int run) { return RecordedRun::Read(*mSound, runs[run]->GetID()).mValues.last(); };

        const QString digitsText = digitsRun < 0
            ? mDigits->GetPlaceholder()
            : mDigits->GetDataBundle()->GetInputNumberFormatter(0).FormatValue(lastOf(digitsRun));
        EXPECT_TRUE(SettleUntil([&] { return mDigits->GetValueLabel()->GetText() == digitsText; }))
            << "the digits read " << qPrintable(mDigits->GetValueLabel()->GetText()) << " for "
            << qPrintable(digitsText);
        EXPECT_EQ(mDigits->GetRunSelector()->GetText(), runName(digitsRun));

        const double needle = meterRun < 0 ? 0.0 : lastOf(meterRun);
        EXPECT_TRUE(SettleUntil([&] { return std::fabs(mMeter->GetMeter()->GetValue() - needle) < 1e-9; }))
            << "the meter's needle at " << mMeter->GetMeter()->GetValue() << " for " << needle;
        EXPECT_EQ(mMeter->GetRunSelector()->GetText(), runName(meterRun));

        ZDataContentTable* content = mTable->GetContentTable();
        EXPECT_EQ(mTable->GetHeaderTable()->GetRunSelector(0)->GetText(), runName(columnRun));
        if (columnRun < 0) {
            EXPECT_TRUE(SettleUntil([&] { return content->GetUsedRowCount() == 0; }))
                << content->GetUsedRowCount() << " rows without a run";
            EXPECT_EQ(content->GetCellText(0, 0), QString());
            return;
        }
        const RecordedRun run = RecordedRun::Read(*mSound, runs[columnRun]->GetID());
        EXPECT_TRUE(SettleUntil([&] { return content->GetUsedRowCount() == run.mValues.size(); }))
            << content->GetUsedRowCount() << " rows for " << run.mValues.size() << " samples";
        // The column's one format, which its statistics may still settle while the cells are read.
        const int last = int(run.mValues.size()) - 1;
        EXPECT_TRUE(SettleUntil([&] {
            ZNumberFormatter format = mTable->GetDataBundle()->GetColumnShownFormatter(0);
            return content->GetCellText(0, 0) == format.FormatValue(run.mValues.first())
                && content->GetCellText(last, 0) == format.FormatValue(run.mValues.last());
        })) << qPrintable(content->GetCellText(0, 0))
            << " and " << qPrintable(content->GetCellText(last, 0)) << " for " << run.mValues.first()
            << " and " << run.mValues.last();
    }
    QString UndoText() const { return Action("mActionUndo")->text(); }

    VNDataDigits* mDigits = nullptr;
    VNDataMeter* mMeter = nullptr;
    VNDataTable* mTable = nullptr;
};

TEST_F(NoDataRoadTest, NoDataEmptiesDigitsMeterAndColumnUntilARunIsChosenAlsoThroughUndoAPageAndANewRun)
{
    Window()->resize(1400, 900);
    Window()->show();
    ASSERT_NO_FATAL_FAILURE(SwitchOnTheSound());
    ASSERT_NO_FATAL_FAILURE(
        CloseThePageTool(HardwareSetupToolIndex, PageToolManager::Instance()->GetHardwareSetupTool()));
    ASSERT_NO_FATAL_FAILURE(TypeAStopAfter(QStringLiteral("0.5")));
    for (int run = 1; run <= 2; ++run) {
        ASSERT_TRUE(RoadSoundServer().SetToneLevel(0.3 * run)) << qPrintable(RoadSoundServer().ErrorText());
        ASSERT_TRUE(RecordUntilTheRunEndsItself(10000)) << "run " << run << " went on past its stop";
    }
    for (const QString& name : { DisplayClassNames::DataDigitsClass, DisplayClassNames::DataMeterClass,
             DisplayClassNames::DataTableClass })
        ASSERT_NE(DisplayFromThePalette(name), nullptr) << qPrintable(name);
    ASSERT_NO_FATAL_FAILURE(FindTheDisplays());
    const QString sound = mSound->GetLongName();
    ChooseInTheMenu(mDigits->GetMeasurementSelector(), sound);
    ChooseInTheMenu(mMeter->GetMeasurementSelector(), sound);
    ChooseInTheMenu(mTable->GetHeaderTable()->GetMeasurementSelector(0), sound);
    ASSERT_NO_FATAL_FAILURE(ExpectTheDisplays(1, 1, 1, "the latest run"));

    // No Data on each run button: each empties, and each choice is an undo step.
    const QString noData = QStringLiteral("No Data");
    ChooseInTheMenu(mDigits->GetRunSelector(), noData);
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Change Data Set"));
    ChooseInTheMenu(mMeter->GetRunSelector(), noData);
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Change Data Set"));
    ChooseInTheMenu(mTable->GetHeaderTable()->GetRunSelector(0), noData);
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Change Table Data Set"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheDisplays(-1, -1, -1, "No Data chosen"));
    SaveScreenshot(QStringLiteral("no-data-chosen"));

    // Undo, one step at a time from the last, and Redo again, once the window has the keys that the
    // menus took.
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == Window(); }, 2000));
    UndoByTheKeyboard();
    ASSERT_NO_FATAL_FAILURE(ExpectTheDisplays(-1, -1, 1, "the column's choice undone"));
    UndoByTheKeyboard();
    UndoByTheKeyboard();
    ASSERT_NO_FATAL_FAILURE(ExpectTheDisplays(1, 1, 1, "every choice undone"));
    for (int step = 0; step < 3; ++step)
        RedoByTheKeyboard();
    ASSERT_NO_FATAL_FAILURE(ExpectTheDisplays(-1, -1, -1, "every choice redone"));

    // A page of its own and back: the displays stay empty.
    ASSERT_TRUE(ChooseMenuEntry(*Window(), MenuEntry(WorkbookMenuText, NoDataAddPageText)));
    ASSERT_NO_FATAL_FAILURE(ShowPageByItsTab(0));
    ASSERT_NO_FATAL_FAILURE(ExpectTheDisplays(-1, -1, -1, "after a page switch"));

    // A third run takes none of them.
    ASSERT_TRUE(RecordUntilTheRunEndsItself(10000));
    ASSERT_EQ(RunsOf(*mSound).size(), 3);
    ASSERT_NO_FATAL_FAILURE(ExpectTheDisplays(-1, -1, -1, "after a new run"));

    // Saved and opened again, still empty; a run chosen fills each.
    ASSERT_NO_FATAL_FAILURE(SaveAsANewAndOpenAgain(QStringLiteral("NoData.vlm")));
    ASSERT_NO_FATAL_FAILURE(FindTheDisplays());
    ASSERT_NO_FATAL_FAILURE(ExpectTheDisplays(-1, -1, -1, "reopened"));
    const QList<ZData::IDataInfo*> runs = RunsOf(*mSound);
    ChooseInTheMenu(mDigits->GetRunSelector(), runs[0]->GetName());
    ChooseInTheMenu(mMeter->GetRunSelector(), runs[1]->GetName());
    ChooseInTheMenu(mTable->GetHeaderTable()->GetRunSelector(0), runs[2]->GetName());
    ASSERT_NO_FATAL_FAILURE(ExpectTheDisplays(0, 1, 2, "runs chosen again"));
    SaveScreenshot(QStringLiteral("no-data-runs-chosen-again"));
}

} // namespace
