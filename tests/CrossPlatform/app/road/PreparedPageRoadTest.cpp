// A page a teacher prepares before the lesson: a page added from the Workbook menu, a layout chosen on
// its start screen, displays dragged into its panes and given the computer's sound before anything was
// recorded; the first run then shows in every one of them, while it records, after it and after the
// experiment is saved and opened again.
#include "tests/CrossPlatform/app/road/RoadSoundFixture.h"

#include "CrossPlatform/meters/VNDataDigits.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderTable.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"

#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

constexpr int AddPageText = 10900;

class PreparedPageRoadTest : public RoadSoundFixture
{
protected:
    template <typename Display> Display* OnThePage() const
    {
        for (WorkbookItem* item : Items()) {
            if (auto* display = qobject_cast<Display*>(item->GetContentWidget()))
                return display;
        }
        return nullptr;
    }
    // The placeholders of a layout, top row first, left to right.
    QList<WorkbookItem*> PanesInReadingOrder() const
    {
        QList<WorkbookItem*> panes = Placeholders();
        std::sort(panes.begin(), panes.end(), [](WorkbookItem* a, WorkbookItem* b) {
            const QRectF ra = a->geometry();
            const QRectF rb = b->geometry();
            return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
        });
        return panes;
    }
    // The hub's polls on the test clock while real time passes for the sound, until done.
    bool PollUntil(const std::function<bool()>& done, int timeoutMs)
    {
        return QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(50);
                QCoreApplication::processEvents();
                return done();
            },
            timeoutMs);
    }
    QToolButton* RecordButtonOfThePage() const
    {
        PageControlBar* bar = CurrentPage()->GetControlBar();
        return bar ? bar->GetButton(RecordButton) : nullptr;
    }
    // Whether the graph has a shown trace of the run whose bundle holds all of its samples.
    static bool GraphDrawsTheRun(VNLineGraph& graph, const RecordedRun& run)
    {
        VNPlotArea* plotArea = graph.GetPlotAreas().value(0);
        for (ZTwoDimensionDataRender* trace :
            plotArea ? plotArea->GetRenderSet(0)->GetRenderers() : QList<ZTwoDimensionDataRender*>()) {
            ZData::IDataBundle2D* bundle = trace->GetBundle();
            if (trace->GetDataToken().GetDataSetID() == run.mId && trace->GetBasicProperties().mShowRenderer
                && bundle && bundle->GetNumberOfRows() >= run.mValues.size())
                return true;
        }
        return false;
    }
    // The measurement's newest recorded run so far.
    static RecordedRun NewestRunOf(ZDataMeasurement& measurement)
    {
        QList<QUuid> runs;
        measurement.GetDataSetIdsOfGroup(
            runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
        return runs.isEmpty() ? RecordedRun() : RecordedRun::Read(measurement, runs.last());
    }
    // The first rows of the table's two columns against the run's times and values, as their formats
    // print them; an empty text when they agree.
    // Whether a cell's fixed-decimals text is the value to its last decimal.
    static bool ShowsToItsDecimals(const QString& shown, double value)
    {
        bool read = false;
        const double number = shown.toDouble(&read);
        const int point = shown.indexOf(QLatin1Char('.'));
        const int decimals = point < 0 ? 0 : shown.size() - point - 1;
        return read && std::abs(number - value) <= 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9);
    }
    static QString RowsDiffer(VNDataTable& table, const RecordedRun& run, int rows)
    {
        ZDataContentTable* content = table.GetContentTable();
        if (!content || !table.GetDataBundle())
            return QStringLiteral("no table content");
        QStringList differ;
        for (int row = 0; row < rows && row < run.mValues.size(); ++row) {
            const QString time = content->GetCellText(row, 0);
            const QString value = content->GetCellText(row, 1);
            if (!ShowsToItsDecimals(time, run.mTimes[row]) || !ShowsToItsDecimals(value, run.mValues[row]))
                differ << QStringLiteral("row %1 shows \"%2 | %3\" for %4 | %5")
                              .arg(row + 1)
                              .arg(time, value)
                              .arg(run.mTimes[row], 0, 'g', 17)
                              .arg(run.mValues[row], 0, 'g', 17);
        }
        return differ.join(QLatin1Char('\n'));
    }
    // Whether the digits show one of the run's values from the given sample on, as their format
    // prints it.
    static bool DigitsShowAValueOf(VNDataDigits& digits, const RecordedRun& run, int from)
    {
        ZData::IDataBundle* bundle = digits.GetDataBundle();
        if (!bundle)
            return false;
        ZNumberFormatter format = bundle->GetInputNumberFormatter(0);
        const QString shown = digits.GetValueLabel()->GetText();
        for (int i = std::max(0, from); i < run.mValues.size(); ++i) {
            if (format.FormatValue(run.mValues[i]) == shown)
                return true;
        }
        return false;
    }
};

TEST_F(PreparedPageRoadTest, DisplaysSetUpOnAnAddedPageBeforeTheFirstRunShowTheSoundWhileItRecordsAndAfter)
{
    Window()->resize(1400, 900);
    Window()->show();
    OnBoardSensorInterface* computer = ComputerInterface();
    ASSERT_NE(computer, nullptr) << "the hub offered no interface of the computer's own sensors";
    OrvikSensor* sound = SoundSensorOf(*computer);
    ASSERT_NE(sound, nullptr);
    ASSERT_NO_FATAL_FAILURE(SwitchOnInTheSetUpTool(*computer, *sound));
    ASSERT_TRUE(sound->IsOn());
    ZDataMeasurement* wave = RepositoryMeasurement(sound->GetMeasurements(false).value(0));
    ASSERT_NE(wave, nullptr);
    const QString name = wave->GetLongName();
    // Page 1: Collect Sensor Data, a graph of the sound.
    ASSERT_NO_FATAL_FAILURE(ClickEntryButton(EntryButtonID::ContinuousSensor));
    ASSERT_TRUE(PollUntil([this] { return OnThePage<VNLineGraph>() != nullptr; }, 3000));
    SaveScreenshot(QStringLiteral("prepared-page-microphone-on"));

    // Workbook > Add Page, the layout of four panes on its start screen.
    const int pagesBefore = Pages().count();
    ASSERT_TRUE(ChooseMenuEntry(*Window(), MenuEntry(WorkbookMenuText, AddPageText)));
    ASSERT_EQ(Pages().count(), pagesBefore + 1) << "no page was added";
    ASSERT_EQ(Pages().currentIndex(), pagesBefore) << "the added page is not shown";
    ASSERT_NO_FATAL_FAILURE(ChooseTheLayoutOfFourPanes());
    const QList<WorkbookItem*> panes = PanesInReadingOrder();
    ASSERT_NO_FATAL_FAILURE(
        DragFromThePalette(DisplayClassNames::DataTableClass, panes[0]->geometry().center()));
    ASSERT_NO_FATAL_FAILURE(
        DragFromThePalette(DisplayClassNames::DataDigitsClass, panes[1]->geometry().center()));
    ASSERT_NO_FATAL_FAILURE(
        DragFromThePalette(DisplayClassNames::LineGraphClass, panes[2]->geometry().center()));
    auto* table = OnThePage<VNDataTable>();
    auto* digits = OnThePage<VNDataDigits>();
    auto* graph = OnThePage<VNLineGraph>();
    ASSERT_TRUE(table && digits && graph) << "the drops made no table, digits and graph";

    // The table's columns: the time, then the sound; the digits: the sound.
    ASSERT_NE(table->GetHeaderTable(), nullptr);
    ChooseFromTheMenu(table->GetHeaderTable()->GetMeasurementSelector(0), QStringLiteral("Time"));
    ChooseFromTheMenu(table->GetHeaderTable()->GetMeasurementSelector(1), name);
    ChooseFromTheMenu(digits->GetMeasurementSelector(), name);
    auto* vertical = qobject_cast<VNLinearAxis*>(graph->GetPlotAreas().value(0)->GetLeftAxes().value(0));
    ASSERT_NE(vertical, nullptr);
    ChooseFromTheAxisMenu(*vertical, name);
    SaveScreenshot(QStringLiteral("prepared-page-before-the-run"));

    // Back on page 1 Record Data; a look at the prepared page while the sound comes in.
    const int prepared = Pages().currentIndex();
    ASSERT_NO_FATAL_FAILURE(ShowPageByItsTab(0));
    QToolButton* record = RecordButtonOfThePage();
    ASSERT_TRUE(PollUntil([record] { return record->isEnabled(); }, 5000)) << "Record Data stays grey";
    QTest::mouseClick(record, Qt::LeftButton);
    ZExperimentControl* control = ZExperimentControl::Instance();
    ASSERT_FALSE(control->IsIdle()) << "Record Data did not start";
    const double rateHz = 1.0 / sound->GetSamplePeriod(true);
    ASSERT_TRUE(PollUntil([&] { return NewestRunOf(*wave).mValues.size() >= rateHz; }, 10000))
        << "the sound did not come";
    // Asked whether to stop the recording before leaving its page: it goes on.
    mAsker->Answer(QStringLiteral("StopPageActions"), ZAskButton::No);
    ASSERT_NO_FATAL_FAILURE(ShowPageByItsTab(prepared));
    ASSERT_FALSE(control->IsIdle()) << "the recording stopped as its page was left";
    RecordedRun soFar;
    EXPECT_TRUE(PollUntil(
        [&] {
            soFar = NewestRunOf(*wave);
            return RowsDiffer(*table, soFar, 3).isEmpty();
        },
        3000))
        << "while recording:\n"
        << qPrintable(RowsDiffer(*table, soFar, 3));
    EXPECT_TRUE(PollUntil(
        [&] {
            soFar = NewestRunOf(*wave);
            return DigitsShowAValueOf(*digits, soFar, soFar.mValues.size() - int(rateHz / 2));
        },
        3000))
        << "while recording the digits show \"" << qPrintable(digits->GetValueLabel()->GetText()) << "\"";
    SaveScreenshot(QStringLiteral("prepared-page-while-recording"));
    const bool longEnough = PollUntil([&] { return NewestRunOf(*wave).mValues.size() >= 3 * rateHz; }, 10000);
    record = RecordButtonOfThePage();
    QTest::mouseClick(record, Qt::LeftButton);
    ASSERT_TRUE(PollUntil([control] { return control->IsIdle(); }, 5000)) << "Stop did not stop";
    ASSERT_TRUE(longEnough);

    // After it: the first rows and the last value.
    const RecordedRun run = NewestRunOf(*wave);
    EXPECT_TRUE(PollUntil([&] { return RowsDiffer(*table, run, 5).isEmpty(); }, 3000))
        << "after the run:\n"
        << qPrintable(RowsDiffer(*table, run, 5));
    EXPECT_TRUE(PollUntil([&] { return DigitsShowAValueOf(*digits, run, run.mValues.size() - 1); }, 3000))
        << "after the run the digits show \"" << qPrintable(digits->GetValueLabel()->GetText()) << "\"";
    EXPECT_TRUE(PollUntil([&] { return GraphDrawsTheRun(*graph, run); }, 3000))
        << "the graph does not draw the run";
    SaveScreenshot(QStringLiteral("prepared-page-after-the-run"));

    // Saved, a new experiment, opened again: the prepared page shows the run as before.
    SaveAsThenOpenAgain(QStringLiteral("Prepared.vlm"));
    ASSERT_GT(Pages().count(), prepared);
    ASSERT_NO_FATAL_FAILURE(ShowPageByItsTab(prepared));
    auto* tableAgain = OnThePage<VNDataTable>();
    auto* digitsAgain = OnThePage<VNDataDigits>();
    ASSERT_TRUE(tableAgain && digitsAgain) << "the page's displays did not come back";
    ZDataMeasurement* waveAgain = MeasurementNamed(name);
    ASSERT_NE(waveAgain, nullptr);
    EXPECT_TRUE(NewestRunOf(*waveAgain).IsSameAs(run));
    EXPECT_TRUE(PollUntil([&] { return RowsDiffer(*tableAgain, run, 5).isEmpty(); }, 3000))
        << "opened again:\n"
        << qPrintable(RowsDiffer(*tableAgain, run, 5));
    EXPECT_TRUE(
        PollUntil([&] { return DigitsShowAValueOf(*digitsAgain, run, run.mValues.size() - 1); }, 3000))
        << "opened again the digits show \"" << qPrintable(digitsAgain->GetValueLabel()->GetText()) << "\"";
    SaveScreenshot(QStringLiteral("prepared-page-opened-again"));

    // A second run recorded on page 1 leaves the prepared page on the first: it shows a run already.
    ASSERT_NO_FATAL_FAILURE(ShowPageByItsTab(0));
    record = RecordButtonOfThePage();
    ASSERT_TRUE(PollUntil([record] { return record->isEnabled(); }, 5000));
    QTest::mouseClick(record, Qt::LeftButton);
    ASSERT_FALSE(control->IsIdle()) << "Record Data did not start again";
    ASSERT_TRUE(PollUntil(
        [&] {
            return NewestRunOf(*waveAgain).mId != run.mId
                && NewestRunOf(*waveAgain).mValues.size() >= rateHz / 2;
        },
        10000));
    QTest::mouseClick(record, Qt::LeftButton);
    ASSERT_TRUE(PollUntil([control] { return control->IsIdle(); }, 5000)) << "Stop did not stop";
    ASSERT_NO_FATAL_FAILURE(ShowPageByItsTab(prepared));
    EXPECT_TRUE(PollUntil([&] { return RowsDiffer(*tableAgain, run, 5).isEmpty(); }, 3000))
        << "after a second run on page 1:\n"
        << qPrintable(RowsDiffer(*tableAgain, run, 5));
}

} // namespace
