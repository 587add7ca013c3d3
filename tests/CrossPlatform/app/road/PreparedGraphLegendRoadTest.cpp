// A worksheet prepared before any recording, as a teacher hands it out: a graph of the sound input on the
// page, or in German a graph and a table of a calculation on a second page, saved; the program ended and
// started again, the sheet opened as a pupil opens it, and runs recorded into it. The graph's legend lists
// the runs it draws, also once the sheet is saved with them and opened again, and the second page prints
// what it shows even before it is shown again.
#include "tests/CrossPlatform/app/road/RoadCalculatorFixture.h"
#include "tests/CrossPlatform/app/road/RoadClassFixture.h"
#include "tests/CrossPlatform/app/road/RoadGerman.h"
#include "tests/CrossPlatform/app/road/RoadPrintOut.h"

#include "CrossPlatform/tables/VNDataTable.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ZLinearScaleValues.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderTable.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"

#include <QImage>
#include <QPointer>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

using PreparedGraphLegendRoadTest = RoadClassFixture;

TEST_F(PreparedGraphLegendRoadTest, AGraphPreparedBeforeAnyRunListsTheRunRecordedAfterTheSheetIsOpenedAgain)
{
    Window()->resize(1400, 900);
    Window()->show();
    ASSERT_NO_FATAL_FAILURE(SwitchOnTheSound());
    ASSERT_NO_FATAL_FAILURE(
        CloseThePageTool(HardwareSetupToolIndex, PageToolManager::Instance()->GetHardwareSetupTool()));
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::LineGraphClass);
    auto* graph = item ? qobject_cast<VNLineGraph*>(item->GetContentWidget()) : nullptr;
    ASSERT_NE(graph, nullptr) << "the palette made no graph";
    ChooseInTheMenu(
        graph->GetPlotAreas().value(0)->GetLeftAxes().value(0)->GetDataSelector(), mSound->GetLongName());
    const QString saved = mFolder.filePath(QStringLiteral("Worksheet.vlm"));
    SaveAsThroughTheFileMenu(saved);
    ASSERT_TRUE(QFile::exists(saved));

    // File > Exit and a new start of the program, then File > Open.
    mApp.reset();
    Namespaces::ZNamespaceFactory::Install(nullptr);
    mApp = std::make_unique<AppUnderTest>(Arguments());
    mAsker.reset();
    mAsker = std::make_unique<ScriptedAsker>();
    mApp->StartUp();
    Window()->resize(1400, 900);
    OpenByClicksInTheFileMenu(saved);
    mSound = MeasurementNamed(QStringLiteral("Sound Wave"));
    ASSERT_NE(mSound, nullptr) << "the sheet did not open with its sound input";
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == Window(); }, 2000));
    graph = SampleGraph(&item);
    ASSERT_NE(graph, nullptr) << "the graph did not come back";
    VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
    ASSERT_NE(plotArea, nullptr);

    // Record Data, and Stop after a second.
    RecordUntilTheRunEndsItself(1000);
    ASSERT_EQ(RunsOf(*mSound).size(), 1) << "no run was recorded";
    EXPECT_TRUE(SettleUntil([&] { return LegendRuns(*plotArea) == QStringList { QStringLiteral("Run 1") }; }))
        << "the legend lists " << qPrintable(LegendRuns(*plotArea).join(", "));
    EXPECT_TRUE(plotArea->IsLegendShown());
    SaveScreenshot(QStringLiteral("prepared-graph-legend"));
}

constexpr int AddAPageText = 10900;
// The resolution page 2 of the sheet is read back at.
constexpr int PrintedDpi = 80;

// The worksheet in German, as a teacher prepares it before the lesson: a calculation of the sound typed
// in the calculator, and on an added second page a table and a graph of it; saved, the program started
// again and the sheet opened, then two runs recorded.
class GermanWorksheetLegendRoadTest : public RoadCalculator<RoadInGerman<RoadClassFixture>>
{
protected:
    // The plot area of the graph on the page shown; null when the page has no graph.
    VNPlotArea* PageGraph() const
    {
        for (WorkbookItem* shown : Items()) {
            if (auto* graph = qobject_cast<VNLineGraph*>(shown->GetContentWidget()))
                return graph->GetPlotAreas().value(0);
        }
        return nullptr;
    }
    // The names of the measurement's runs the plot area draws, in the order of the runs.
    static QStringList DrawnRuns(VNPlotArea& area, ZDataMeasurement& measurement)
    {
        QStringList names;
        for (ZData::IDataInfo* run : RunsOf(measurement)) {
            for (ZTwoDimensionDataRender* trace : area.GetRenderSet(0)->GetRenderers()) {
                if (trace->GetDataToken().GetDataSetID() == run->GetID()
                    && trace->GetBasicProperties().mShowRenderer && !names.contains(run->GetName()))
                    names << run->GetName();
            }
        }
        return names;
    }
    // A number as the German sheet prints it ("0,25", "1,13×10⁻⁴"); not a number when it reads as none.
    static double PrintedNumber(QString text)
    {
        static const QString superscripts = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
        for (int digit = 0; digit < 10; ++digit)
            text.replace(superscripts.at(digit), QChar('0' + digit));
        text.replace(QChar(0x207B), QLatin1Char('-')).replace(QChar(0x2212), QLatin1Char('-'));
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        text.replace(QStringLiteral("×10"), QStringLiteral("e"));
        bool read = false;
        const double value = text.toDouble(&read);
        return read ? value : std::nan("");
    }
    // Whether the legend lists, in time, exactly the runs the plot area draws, and there are some.
    bool LegendListsTheDrawnRuns(VNPlotArea& area, ZDataMeasurement& measurement)
    {
        return SettleUntil([&] {
            const QStringList drawn = DrawnRuns(area, measurement);
            return !drawn.isEmpty() && LegendRuns(area) == drawn;
        });
    }
    // File > Print of every page to a PDF file as the print dialog comes up; the program's word that it
    // was written is answered.
    void PrintEveryPageTo(const QString& pdf)
    {
        mAsker->AnswerDialog(QStringLiteral("PrintDialog"), [pdf](QDialog& dialog) {
            auto& print = static_cast<QPrintDialog&>(dialog);
            print.printer()->setOutputFormat(QPrinter::PdfFormat);
            print.printer()->setOutputFileName(pdf);
            print.printer()->setPrintRange(QPrinter::AllPages);
            return int(QDialog::Accepted);
        });
        mAsker->Answer(QStringLiteral("PrintWritten"), ZAskButton::Ok);
        ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionPrint")));
        ASSERT_TRUE(QFile::exists(pdf)) << "nothing was printed";
    }
    // The sheet prepared: a graph of the sound on page 1 and, on an added page 2, a graph of the sound or
    // of a calculation of its square typed in the calculator before; saved and opened again, and two
    // runs recorded with page 1 in view, each ended after 1 s by a stop set in the recording conditions
    // or after 3 s by a click on Stop, the next run once the first has ended. Page 2 is shown once in between
    // where the square is drawn, as a pupil looks at the sheet before the runs.
    void RecordTwoRunsWhilePageTwoIsHidden(bool square, bool stopCondition)
    {
        Window()->resize(1400, 900);
        Window()->show();
        ASSERT_NO_FATAL_FAILURE(SwitchOnTheSound());
        const QString wave = mSound->GetLongName();
        ASSERT_EQ(wave, QStringLiteral("Schallwelle"));
        const QString drawn = square ? QStringLiteral("Quadrat") : wave;
        if (square) {
            CalculatorWidget* calculator = OpenTheCalculator();
            ASSERT_NE(calculator, nullptr);
            EnterACalculation(*calculator, QStringLiteral("Quadrat = [Schallwelle]^2"));
            ASSERT_TRUE(QTest::qWaitFor([&] { return MeasurementNamed(drawn) != nullptr; }, 3000))
                << "no calculation Quadrat";
            ASSERT_NO_FATAL_FAILURE(
                CloseThePageTool(CalculatorToolIndex, PageToolManager::Instance()->GetCalculatorTool()));
        }
        const auto graphOf = [&](const QString& measurement) -> VNPlotArea* {
            WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::LineGraphClass);
            auto* graph = item ? qobject_cast<VNLineGraph*>(item->GetContentWidget()) : nullptr;
            VNPlotArea* area = graph ? graph->GetPlotAreas().value(0) : nullptr;
            if (area)
                ChooseInTheMenu(area->GetLeftAxes().value(0)->GetDataSelector(), measurement);
            return area;
        };
        ASSERT_NE(graphOf(wave), nullptr) << "the palette made no graph on page 1";
        ASSERT_TRUE(ChooseMenuEntry(*Window(), MenuEntry(WorkbookMenuText, AddAPageText)));
        ASSERT_EQ(Pages().count(), 2) << "no page was added";
        ASSERT_EQ(Pages().currentIndex(), 1) << "the added page is not shown";
        VNPlotArea* hidden = graphOf(drawn);
        ASSERT_NE(hidden, nullptr) << "the palette made no graph on page 2";
        mMaximumBefore = hidden->GetIndependentAxis()->GetMaximum();

        ASSERT_NO_FATAL_FAILURE(ShowPageByItsTab(0));
        if (stopCondition)
            ASSERT_NO_FATAL_FAILURE(TypeAStopAfter(QStringLiteral("1"), GermanStopAfterTexts()));
        SaveAsThenOpenAgain(QStringLiteral("Arbeitsblatt.vlm"));
        mSound = MeasurementNamed(wave);
        ASSERT_NE(mSound, nullptr) << "the sheet did not open with its sound input";
        ZDataMeasurement* measurement = MeasurementNamed(drawn);
        ASSERT_NE(measurement, nullptr) << qPrintable(drawn) << " did not come back";
        ASSERT_EQ(Pages().count(), 2);
        ASSERT_EQ(Pages().currentIndex(), 0);
        if (square) {
            ASSERT_NO_FATAL_FAILURE(ShowPageByItsTab(1));
            ASSERT_NO_FATAL_FAILURE(ShowPageByItsTab(0));
        }
        VNPlotArea* shown = PageGraph();
        ASSERT_NE(shown, nullptr) << "the graph of page 1 did not come back";
        for (int run = 0; run < 2; ++run) {
            if (stopCondition) {
                ASSERT_TRUE(RecordUntilTheRunEndsItself(10000)) << "run " << run + 1 << " went on past 1 s";
                ASSERT_TRUE(
                    RunOnTheRealClockUntil([] { return ZExperimentControl::Instance()->IsIdle(); }, 5000));
            } else {
                ASSERT_NO_FATAL_FAILURE(RecordThreeSecondsAndStop(run + 1));
            }
        }
        ASSERT_EQ(RunsOf(*mSound).size(), 2) << "runs of the sound";
        mShownTime = shown->GetIndependentAxis();
        ASSERT_NE(mShownTime, nullptr);
        mDrawn = measurement;
        // A calculation computes on its own thread. The program's clock stands still meanwhile: the
        // displays of page 2 are left as they are right after the run.
        ASSERT_TRUE(QTest::qWaitFor([&] { return RunsOf(*measurement).size() == 2; }, 5000))
            << RunsOf(*measurement).size() << " runs of " << qPrintable(drawn);
    }
    // The newest run of what page 2 draws, once it has all its rows, in mRun, mFirst and mLast.
    void ReadTheNewestRun()
    {
        ASSERT_NE(mDrawn, nullptr);
        const auto newestCount = [](ZDataMeasurement& of) {
            ZDataSet* run = of.LookupDataSet(RunsOf(of).last()->GetID());
            return run ? run->GetCount() : 0u;
        };
        // The program's clock moves on by milliseconds only, as in the moments after the stop.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(1);
                QCoreApplication::processEvents();
                return newestCount(*mDrawn) == newestCount(*mSound);
            },
            10000))
            << newestCount(*mDrawn) << " of " << newestCount(*mSound) << " rows computed";
        mRun = RecordedRun::Read(*mDrawn, RunsOf(*mDrawn).last()->GetID());
        ASSERT_GE(mRun.mTimes.size(), 2);
        mFirst = *std::min_element(mRun.mTimes.cbegin(), mRun.mTimes.cend());
        mLast = *std::max_element(mRun.mTimes.cbegin(), mRun.mTimes.cend());
        ASSERT_GT(mMaximumBefore, 2 * mLast) << "the run is as long as the axis was: nothing to see";
    }
    // Record Data clicked, and Stop once the run holds three seconds of sound (the sound input may
    // deliver its first samples late).
    void RecordThreeSecondsAndStop(int runs)
    {
        PageControlBar* bar = CurrentPage()->GetControlBar();
        QToolButton* record = bar ? bar->GetButton(RecordButton) : nullptr;
        ASSERT_NE(record, nullptr) << "no Record Data button";
        ASSERT_TRUE(record->isEnabled()) << "Record Data is greyed";
        QTest::mouseClick(record, Qt::LeftButton, Qt::NoModifier, record->rect().center());
        const auto recorded = [&] {
            const QList<ZData::IDataInfo*> all = RunsOf(*mSound);
            ZDataSet* newest = all.size() == runs ? mSound->LookupDataSet(all.last()->GetID()) : nullptr;
            ZDataValue time;
            return newest && newest->GetCount() > 0
                && newest->GetIndependentValue(newest->GetCount() - 1, time) == ZData::NoError && time.IsSet()
                && time.GetValue() >= 3.0;
        };
        ASSERT_TRUE(RunOnTheRealClockUntil(recorded, 15000)) << "run " << runs << " recorded no 3 s";
        QTest::mouseClick(record, Qt::LeftButton, Qt::NoModifier, record->rect().center());
        // The program's clock moves on by milliseconds only until the run has ended: the displays are
        // left about as they are at the stop.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                mClock->AdvanceMs(1);
                QCoreApplication::processEvents();
                return ZExperimentControl::Instance()->IsIdle();
            },
            5000))
            << "Stop did not end run " << runs;
    }
    // Page 1's time axis fits the newest run, as page 2's must.
    void ExpectPageOneFitsTheRun()
    {
        ASSERT_NE(mShownTime, nullptr);
        EXPECT_TRUE(SettleUntil([&] { return mShownTime && FitsTheRun(*mShownTime); }, 5000))
            << "page 1's time axis " << mShownTime->GetMinimum() << " to " << mShownTime->GetMaximum()
            << " s for a run of " << mFirst << " to " << mLast << " s";
    }
    // Whether the time axis' ends lie within a quarter of the newest run outside it.
    bool FitsTheRun(const ZLinearAxis& axis) const
    {
        const double slack = (mLast - mFirst) / 4;
        return axis.GetMinimum() <= mFirst && axis.GetMinimum() >= mFirst - slack
            && axis.GetMaximum() >= mLast && axis.GetMaximum() <= mLast + slack;
    }

    RecordedRun mRun;
    QPointer<ZLinearAxis> mShownTime;
    ZDataMeasurement* mDrawn = nullptr;
    double mMaximumBefore = 0.0;
    double mFirst = 0.0;
    double mLast = 0.0;
};

TEST_F(GermanWorksheetLegendRoadTest,
    TheDisplaysOfACalculationOnPageTwoListAndPrintTheRunsRecordedAfterTheSheetIsOpened)
{
    Window()->resize(1400, 900);
    Window()->show();
    ASSERT_NO_FATAL_FAILURE(SwitchOnTheSound());
    const QString wave = mSound->GetLongName();
    ASSERT_EQ(wave, QStringLiteral("Schallwelle"));
    CalculatorWidget* calculator = OpenTheCalculator();
    ASSERT_NE(calculator, nullptr);
    EnterACalculation(*calculator, QStringLiteral("Quadrat = [Schallwelle]^2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return MeasurementNamed(QStringLiteral("Quadrat")) != nullptr; }, 3000))
        << "no calculation Quadrat";
    ASSERT_NO_FATAL_FAILURE(
        CloseThePageTool(CalculatorToolIndex, PageToolManager::Instance()->GetCalculatorTool()));

    // Workbook > Add Page; on it a table and a graph of Quadrat.
    ASSERT_TRUE(ChooseMenuEntry(*Window(), MenuEntry(WorkbookMenuText, AddAPageText)));
    ASSERT_EQ(Pages().count(), 2) << "no page was added";
    ASSERT_EQ(Pages().currentIndex(), 1) << "the added page is not shown";
    WorkbookItem* tableItem = DisplayFromThePalette(DisplayClassNames::DataTableClass);
    auto* table = tableItem ? qobject_cast<VNDataTable*>(tableItem->GetContentWidget()) : nullptr;
    ASSERT_NE(table, nullptr) << "the palette made no table";
    ChooseFromTheMenu(table->GetHeaderTable()->GetMeasurementSelector(1), QStringLiteral("Quadrat"));
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::LineGraphClass);
    auto* graph = item ? qobject_cast<VNLineGraph*>(item->GetContentWidget()) : nullptr;
    ASSERT_NE(graph, nullptr) << "the palette made no graph";
    ChooseInTheMenu(
        graph->GetPlotAreas().value(0)->GetLeftAxes().value(0)->GetDataSelector(), QStringLiteral("Quadrat"));
    SaveScreenshot(QStringLiteral("german-worksheet-page-2-prepared"));
    const QString saved = mFolder.filePath(QStringLiteral("Arbeitsblatt.vlm"));
    SaveAsThroughTheFileMenu(saved);
    ASSERT_TRUE(QFile::exists(saved));

    // The program ended and started again, the sheet opened by File > Open.
    mApp.reset();
    Namespaces::ZNamespaceFactory::Install(nullptr);
    mApp = std::make_unique<AppUnderTest>(Arguments());
    mAsker.reset();
    mAsker = std::make_unique<ScriptedAsker>();
    mApp->StartUp();
    Window()->resize(1400, 900);
    OpenByClicksInTheFileMenu(saved);
    mSound = MeasurementNamed(wave);
    ASSERT_NE(mSound, nullptr) << "the sheet did not open with its sound input";
    ZDataMeasurement* square = MeasurementNamed(QStringLiteral("Quadrat"));
    ASSERT_NE(square, nullptr) << "the calculation did not come back";
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == Window(); }, 2000));
    ASSERT_EQ(Pages().count(), 2);
    ASSERT_NO_FATAL_FAILURE(ShowPageByItsTab(1));
    ASSERT_NE(PageGraph(), nullptr) << "the graph of page 2 did not come back";

    // Two runs recorded on page 1, each stopped by Stop after a second, the next once the first has
    // ended; then page 2 shown by its tab.
    ASSERT_NO_FATAL_FAILURE(ShowPageByItsTab(0));
    for (int run = 0; run < 2; ++run) {
        ASSERT_NO_FATAL_FAILURE(RecordUntilTheRunEndsItself(1000));
        ASSERT_TRUE(RunOnTheRealClockUntil([] { return ZExperimentControl::Instance()->IsIdle(); }, 5000))
            << "Stop did not end run " << run + 1;
    }
    ASSERT_EQ(RunsOf(*mSound).size(), 2) << "runs of the sound";
    // The calculation computes on its own thread.
    ASSERT_TRUE(SettleUntil([&] { return RunsOf(*square).size() == 2; }))
        << RunsOf(*square).size() << " runs of Quadrat";
    // Both pages printed to a file from page 1, which is in view, as the sheet is handed in.
    const QString pdf = mFolder.filePath(QStringLiteral("Arbeitsblatt.pdf"));
    ASSERT_NO_FATAL_FAILURE(PrintEveryPageTo(pdf));
    const QString sheetTwo = PrintOutCommandOutput(QStringLiteral("pdftotext"),
        { QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"), QStringLiteral("2"),
            QStringLiteral("-layout"), pdf, QStringLiteral("-") });
    const QString shots = qEnvironmentVariable("VELMARIN_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        PrintOutCommandOutput(QStringLiteral("pdftoppm"),
            { QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-f"), QStringLiteral("2"),
                QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf,
                shots + QStringLiteral("/german-worksheet-page-2-printed") });
    ASSERT_NO_FATAL_FAILURE(ShowPageByItsTab(1));
    VNPlotArea* plotArea = PageGraph();
    ASSERT_NE(plotArea, nullptr);
    EXPECT_TRUE(LegendListsTheDrawnRuns(*plotArea, *square))
        << "the legend lists \"" << qPrintable(LegendRuns(*plotArea).join(", ")) << "\" for "
        << qPrintable(DrawnRuns(*plotArea, *square).join(", "));
    EXPECT_TRUE(plotArea->IsLegendShown()) << "the graph shows no legend";
    SaveScreenshot(QStringLiteral("german-worksheet-page-2-legend"));
    // Printed right after the runs, before its graph's bundle had aligned the newest run or its
    // statistics had come, the graph's time axis is numbered over the run of about a second, not over
    // the 0 to 10 s it had before the runs.
    {
        ZLinearAxis* time = plotArea->GetIndependentAxis();
        ASSERT_NE(time, nullptr);
        Window()->grab();
        QRectF band;
        for (const QRectF& box : time->GetLabelRects())
            band |= PrintedPlace(
                pdf, CurrentPage()->GetContentScene()->sceneRect().size(), time->mapRectToScene(box))
                        .adjusted(-2, -2, 2, 2);
        double largest = -HUGE_VAL;
        for (const auto& word : PrintedWords(pdf, 2)) {
            if (band.contains(word.second.center()) && std::isfinite(PrintedNumber(word.first)))
                largest = std::max(largest, PrintedNumber(word.first));
        }
        EXPECT_GE(largest, 0.5) << "the printed time axis ends before the run";
        EXPECT_LE(largest, 2.0) << "the printed time axis is not fitted to the run of about a second";
    }
    // The sheet printed before page 2 was shown again holds what the page shows: the run's name in the
    // legend and over the table's column, and beside the column's first row numbers the squares of the
    // run's first sound samples, each as the table shows it, in the column's one format (a tiny square
    // in powers of ten beside "0,25" was not).
    const QString newest = RunsOf(*square).last()->GetName();
    EXPECT_EQ(sheetTwo.count(newest), 2) << "page 2 printed:\n" << qPrintable(sheetTwo);
    const RecordedRun sound = RecordedRun::Read(*mSound, RunsOf(*square).last()->GetID());
    VNDataTable* shownTable = nullptr;
    for (WorkbookItem* shown : Items())
        shownTable = shownTable ? shownTable : qobject_cast<VNDataTable*>(shown->GetContentWidget());
    ASSERT_NE(shownTable, nullptr);
    constexpr int PrintedRows = 18;
    ASSERT_GE(sound.mValues.size(), PrintedRows);
    for (int row = 0; row < PrintedRows; ++row) {
        const QRegularExpressionMatch printed = QRegularExpression(
            QStringLiteral("^[ \\t]*%1[ \\t]+(\\S+)").arg(row + 1), QRegularExpression::MultilineOption)
                                                    .match(sheetTwo);
        const double expected = sound.mValues[row] * sound.mValues[row];
        EXPECT_NEAR(PrintedNumber(printed.captured(1)), expected, 0.006)
            << "row " << row + 1 << " printed \"" << qPrintable(printed.captured(1)) << "\" on\n"
            << qPrintable(sheetTwo);
        EXPECT_EQ(printed.captured(1), shownTable->GetContentTable()->GetCellText(row, 1))
            << "row " << row + 1 << " of " << expected;
    }
    // Its texts German, also in a program that showed English before in the same process, and a
    // calculation without a unit headed by its name alone.
    for (const char* english : { "Table", "No Data", "Select Parameter", "Graph", "()" })
        EXPECT_FALSE(sheetTwo.contains(QString::fromUtf8(english))) << english << " on\n"
                                                                    << qPrintable(sheetTwo);
    for (const char* german : { "Tabelle", "Keine Daten", "Parameter wählen", "Diagramm" })
        EXPECT_TRUE(sheetTwo.contains(QString::fromUtf8(german))) << german << " not on\n"
                                                                  << qPrintable(sheetTwo);
    EXPECT_EQ(shownTable->GetHeaderTable()->GetMeasurementSelector(1)->GetText(), QStringLiteral("Quadrat"));
    // The table's headings print as headings: no button face under the empty column's prompts, whose
    // faces invite a click on the screen. A face fills most of its place; a text alone leaves it white.
    const QString picture = mFolder.filePath(QStringLiteral("Arbeitsblatt Seite 2"));
    PrintOutCommandOutput(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QString::number(PrintedDpi), QStringLiteral("-f"), QStringLiteral("2"),
            QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, picture });
    const QImage sheet(picture + QStringLiteral(".png"));
    ASSERT_FALSE(sheet.isNull()) << "pdftoppm drew no page 2";
    const QSizeF page = CurrentPage()->GetContentScene()->sceneRect().size();
    ZDataHeaderTable* header = shownTable->GetHeaderTable();
    for (ZDataSelectorGraphicsItem* prompt :
        { header->GetRunSelector(0), header->GetMeasurementSelector(0) }) {
        ASSERT_NE(prompt, nullptr);
        const QRectF points = PrintedPlace(pdf, page, prompt->mapRectToScene(prompt->GetTextRect()));
        const QRect place = QRectF(points.topLeft() * PrintedDpi / 72.0, points.size() * PrintedDpi / 72.0)
                                .toRect()
                                .adjusted(2, 2, -2, -2);
        ASSERT_FALSE(place.isEmpty()) << qPrintable(prompt->GetText());
        int inked = 0;
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x)
                inked += qGray(sheet.pixel(x, y)) < 250 ? 1 : 0;
        EXPECT_LT(inked, place.width() * place.height() / 2)
            << "\"" << qPrintable(prompt->GetText()) << "\" printed on a face: " << inked << " of "
            << place.width() * place.height() << " pixels inked";
    }

    // Saved with its runs and opened again: the legend lists the runs the graph draws.
    SaveAsThenOpenAgain(QStringLiteral("Arbeitsblatt mit Messungen.vlm"));
    square = MeasurementNamed(QStringLiteral("Quadrat"));
    ASSERT_NE(square, nullptr);
    ASSERT_EQ(Pages().count(), 2);
    ASSERT_NO_FATAL_FAILURE(ShowPageByItsTab(1));
    plotArea = PageGraph();
    ASSERT_NE(plotArea, nullptr) << "the graph of page 2 did not come back";
    EXPECT_TRUE(LegendListsTheDrawnRuns(*plotArea, *square))
        << "opened again, the legend lists \"" << qPrintable(LegendRuns(*plotArea).join(", ")) << "\" for "
        << qPrintable(DrawnRuns(*plotArea, *square).join(", "));
    EXPECT_TRUE(plotArea->IsLegendShown()) << "the opened graph shows no legend";
    SaveScreenshot(QStringLiteral("german-worksheet-page-2-opened-again"));
    EXPECT_EQ(MissingTextLines(), QStringList());
}

// The German worksheet walked by a colleague: a graph of the sound on page 1 and, on an added page 2,
// another graph of the sound, both made before any run, the sheet saved and opened again; runs
// recorded on page 1, each ended by a stop after 1 s, page 2 not shown meanwhile. Page 2's time axis
// then fits the run as page 1's does, not the 0-10 s it had before: once its tab is clicked, and on a
// sheet printed while page 1 is in view.
TEST_F(GermanWorksheetLegendRoadTest, AGraphOnAHiddenPageFitsItsTimeAxisToTheRunWhenThePageIsShown)
{
    ASSERT_NO_FATAL_FAILURE(RecordTwoRunsWhilePageTwoIsHidden(false, true));
    ASSERT_NO_FATAL_FAILURE(ReadTheNewestRun());
    ASSERT_NO_FATAL_FAILURE(ExpectPageOneFitsTheRun());
    ASSERT_NO_FATAL_FAILURE(ShowPageByItsTab(1));
    VNPlotArea* hidden = PageGraph();
    ASSERT_NE(hidden, nullptr) << "the graph of page 2 did not come back";
    ZLinearAxis* time = hidden->GetIndependentAxis();
    ASSERT_NE(time, nullptr);
    EXPECT_TRUE(SettleUntil([&] { return FitsTheRun(*time); }, 5000))
        << "page 2's time axis " << time->GetMinimum() << " to " << time->GetMaximum() << " s for a run of "
        << mFirst << " to " << mLast << " s";
    SaveScreenshot(QStringLiteral("german-worksheet-page-2-fits-the-run"));
}

// The sheet with a graph of the square on page 2, printed whole by File > Print soon after the runs
// while page 1 is in view, page 2 not shown since: page 2's graph prints its axes fitted to the run as
// the screen shows them once its tab is clicked, its time axis numbered up to about the run's three
// seconds, not to 10 with the run squashed at the start. (A print before its bundle has aligned the
// run or its statistics have come reads the run's rows; the aggregator's tests walk that.)
TEST_F(GermanWorksheetLegendRoadTest, AGraphOnAHiddenPagePrintsItsAxesFittedToTheRunAsThePageThenShows)
{
    ASSERT_NO_FATAL_FAILURE(RecordTwoRunsWhilePageTwoIsHidden(true, false));
    const QString pdf = mFolder.filePath(QStringLiteral("Arbeitsblatt.pdf"));
    ASSERT_NO_FATAL_FAILURE(ReadTheNewestRun());
    ASSERT_NO_FATAL_FAILURE(PrintEveryPageTo(pdf));
    ASSERT_NO_FATAL_FAILURE(ExpectPageOneFitsTheRun());
    const QList<QPair<QString, QRectF>> words = PrintedWords(pdf, 2);
    ASSERT_FALSE(words.isEmpty()) << "no page 2 was printed";
    const QString picture = mFolder.filePath(QStringLiteral("Arbeitsblatt Seite 2"));
    PrintOutCommandOutput(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QString::number(PrintedDpi), QStringLiteral("-f"), QStringLiteral("2"),
            QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, picture });
    const QString shots = qEnvironmentVariable("VELMARIN_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        QImage(picture + QStringLiteral(".png"))
            .save(shots + QStringLiteral("/german-worksheet-hidden-graph-printed.png"));

    ASSERT_NO_FATAL_FAILURE(ShowPageByItsTab(1));
    VNPlotArea* area = PageGraph();
    ASSERT_NE(area, nullptr) << "the graph of page 2 did not come back";
    ZLinearAxis* time = area->GetIndependentAxis();
    ZLinearAxis* level = area->GetLeftAxes().value(0);
    ASSERT_NE(time, nullptr);
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(SettleUntil([&] { return FitsTheRun(*time); }, 5000))
        << "page 2's time axis " << time->GetMinimum() << " to " << time->GetMaximum() << " s for a run of "
        << mFirst << " to " << mLast << " s";
    SaveScreenshot(QStringLiteral("german-worksheet-hidden-graph-shown"));
    const QSizeF page = CurrentPage()->GetContentScene()->sceneRect().size();
    // Each number the screen writes along the axis (its value that of the tick it stands at) and what
    // the sheet prints at that place; all numbers the sheet prints along the axis.
    struct Labels
    {
        QVector<double> mShown;
        QVector<double> mPrinted;
        int mPrintedAlong = 0;
    };
    const auto labelsOf = [&](ZLinearAxis& axis) {
        Labels labels;
        const ZLinearScaleValues& scale = axis.GetScaleValues();
        const double size = scale.GetMajorDivisionSize();
        QRectF band;
        for (const QRectF& box : axis.GetLabelRects()) {
            const QPointF centre = box.center();
            const double at = axis.PixelToValue(axis.IsHorizontal() ? centre.x() : centre.y());
            const double first = scale.GetFirstMajorDivisionValue();
            labels.mShown << first + std::round((at - first) / size) * size;
            const QRectF printed = PrintedPlace(pdf, page, axis.mapRectToScene(box)).adjusted(-2, -2, 2, 2);
            band |= printed;
            double value = std::nan("");
            for (const auto& word : words) {
                if (printed.contains(word.second.center()) && std::isfinite(PrintedNumber(word.first)))
                    value = PrintedNumber(word.first);
            }
            labels.mPrinted << value;
        }
        for (const auto& word : words)
            labels.mPrintedAlong
                += band.contains(word.second.center()) && std::isfinite(PrintedNumber(word.first)) ? 1 : 0;
        return labels;
    };
    Window()->grab();
    const Labels times = labelsOf(*time);
    const Labels levels = labelsOf(*level);
    for (const Labels* labels : { &times, &levels }) {
        SCOPED_TRACE(labels == &times ? "time axis" : "axis of the square");
        ASSERT_GE(labels->mShown.size(), 3) << "the screen's axis writes too few numbers";
        EXPECT_EQ(labels->mPrintedAlong, labels->mShown.size()) << "numbers printed along the axis";
        for (int at = 0; at < labels->mShown.size(); ++at)
            EXPECT_NEAR(labels->mPrinted[at], labels->mShown[at], 1e-9 + std::fabs(labels->mShown[at]) * 1e-6)
                << "the sheet prints " << labels->mPrinted[at] << " where the screen writes "
                << labels->mShown[at];
    }
    // The sheet's time axis numbered over the run: its last number within a major division of the run's
    // last sample, and not past a quarter of the run beyond it.
    const double division = time->GetScaleValues().GetMajorDivisionSize();
    ASSERT_FALSE(times.mPrinted.isEmpty());
    EXPECT_GE(times.mPrinted.last(), mLast - division - 1e-9) << "for a run ending at " << mLast << " s";
    EXPECT_LE(times.mPrinted.last(), mLast + (mLast - mFirst) / 4) << "for a run ending at " << mLast << " s";
    EXPECT_LE(times.mPrinted.first(), mFirst + division) << "for a run starting at " << mFirst << " s";
    // And its axis of the square over the run's values, within a division at each end.
    const auto [lowest, highest] = std::minmax_element(mRun.mValues.cbegin(), mRun.mValues.cend());
    const double step = level->GetScaleValues().GetMajorDivisionSize();
    ASSERT_FALSE(levels.mPrinted.isEmpty());
    EXPECT_LE(std::min(levels.mPrinted.first(), levels.mPrinted.last()), *lowest + step);
    EXPECT_GE(std::max(levels.mPrinted.first(), levels.mPrinted.last()), *highest - step);
}

} // namespace
