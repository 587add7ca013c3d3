// Graphs a teacher prepares before the first run, of the sound and of a calculation from it, against
// time: after Record Data and a stop after 2 s each draws the whole run, in every pixel column where
// the run has samples, and the run holds the sound from its start. The same for a worksheet saved
// before its first run and opened again by a pupil, who looks at it a moment before Record Data.
#include "tests/CrossPlatform/app/road/RoadCalculatorFixture.h"
#include "tests/CrossPlatform/app/road/RoadGraphToolFixture.h"
#include "tests/CrossPlatform/app/road/RoadRunsFixture.h"
#include "tests/support/LogCapture.h"

#include "CrossPlatform/tables/VNDataLegend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A run's time against the press of Record Data: the run starts a poll or two after the press, and
// a loaded machine answers later.
constexpr double WholeStartTolerance = 0.3;
// A sound server holds a new input's first sound back for up to two seconds.
constexpr int WholeInputDeliversMs = 5000;

bool IsTraceColour(const QColor& pixel, const QColor& trace)
{
    return std::abs(pixel.red() - trace.red()) + std::abs(pixel.green() - trace.green())
        + std::abs(pixel.blue() - trace.blue())
        < 60;
}

// The columns of the data area where the run has samples and the picture shows none of the trace's
// colour (clear of the legend), as the times they stand for; empty when every one is drawn.
QString UndrawnColumns(const QImage& picture, VNPlotArea& plotArea, const QVector<double>& times,
    const QVector<double>& values, const QColor& trace)
{
    const QRect area = plotArea.GetDataArea()->sceneBoundingRect().toAlignedRect();
    VNDataLegend* legend = plotArea.GetLegend();
    const QRect legendBox = legend && plotArea.IsLegendShown()
        ? legend->sceneBoundingRect().toAlignedRect().adjusted(-2, -2, 2, 2)
        : QRect();
    ZLinearAxis* time = plotArea.GetIndependentAxis();
    ZLinearAxis* vertical = plotArea.GetLeftAxes().value(0);
    // Per pixel column the lowest and highest pixel of the samples that fall in it.
    QMap<int, std::pair<int, int>> spans;
    for (int i = 0; i < values.size(); ++i) {
        const int x = int(std::floor(time->mapToScene(time->ValueToPixel(times[i]), 0).x()));
        const int y = int(std::floor(vertical->mapToScene(0, vertical->ValueToPixel(values[i])).y()));
        if (x <= area.left() || x >= area.right())
            continue;
        auto found = spans.find(x);
        if (found == spans.end())
            spans.insert(x, { y, y });
        else
            found.value() = { std::min(found->first, y), std::max(found->second, y) };
    }
    QStringList missing;
    int checked = 0;
    for (auto column = spans.cbegin(); column != spans.cend(); ++column) {
        const int x = column.key();
        const int top = std::max(area.top(), column->first - 2);
        const int bottom = std::min(area.bottom(), column->second + 2);
        bool clear = false;
        bool drawn = false;
        for (int y = top; y <= bottom && !drawn; ++y) {
            if (legendBox.contains(x, y))
                continue;
            clear = true;
            drawn = IsTraceColour(picture.pixelColor(x, y), trace);
        }
        if (!clear)
            continue;
        ++checked;
        if (!drawn)
            missing << QString::number(time->PixelToValue(time->mapFromScene(QPointF(x, 0)).x()), 'f', 3);
    }
    if (missing.isEmpty())
        return QString();
    return QStringLiteral("%1 of %2 columns undrawn, at %3 s; time axis %4 .. %5")
        .arg(missing.size())
        .arg(checked)
        .arg(missing.mid(0, 5).join(QStringLiteral(", ")))
        .arg(time->GetMinimum())
        .arg(time->GetMaximum());
}

class WholeRunGraphRoadTest : public RoadCalculator<RoadGraphTools<RoadRunsFixture>>,
                              public ::testing::WithParamInterface<bool>
{
protected:
    VNPlotArea* GraphOf(const std::function<bool(const QAction&)>& takes, const QString& name)
    {
        WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::LineGraphClass);
        auto* graph = item ? qobject_cast<VNLineGraph*>(item->GetContentWidget()) : nullptr;
        EXPECT_NE(graph, nullptr) << "the palette made no graph";
        VNPlotArea* plotArea = graph ? graph->GetPlotAreas().value(0) : nullptr;
        if (plotArea)
            ChooseInTheMenu(plotArea->GetLeftAxes().value(0)->GetDataSelector(), takes, name);
        return plotArea;
    }
    // The page's graph whose vertical axis names the text it starts with.
    VNPlotArea* GraphNamed(const QString& name) const
    {
        for (WorkbookItem* item : Items()) {
            auto* graph = qobject_cast<VNLineGraph*>(item->GetContentWidget());
            VNPlotArea* plotArea = graph ? graph->GetPlotAreas().value(0) : nullptr;
            ZLinearAxis* vertical = plotArea ? plotArea->GetLeftAxes().value(0) : nullptr;
            if (vertical && vertical->GetDataSelector()->GetText().startsWith(name))
                return plotArea;
        }
        return nullptr;
    }
    // The graph's trace of the run, drawn whole once its rows are in.
    void ExpectTheWholeRunDrawn(
        VNPlotArea& plotArea, const RecordedRun& run, const QVector<double>& values, const char* which)
    {
        SCOPED_TRACE(which);
        ZRenderSet* renderSet = plotArea.GetRenderSet(0);
        ASSERT_TRUE(SettleUntil([&] { return renderSet && !renderSet->GetRenderers().isEmpty(); }))
            << "the graph has no trace";
        ZTwoDimensionDataRender* renderer = renderSet->GetRenderers().last();
        EXPECT_EQ(renderer->GetDataToken().GetDataSetID(), run.mId) << "the trace is not of the run";
        EXPECT_TRUE(SettleUntil([&] {
            return renderer->GetBundle()->GetNumberOfRows() == values.size()
                && !renderer->IsRedrawTimerRunning();
        })) << "the trace holds "
            << renderer->GetBundle()->GetNumberOfRows() << " of " << values.size() << " rows";
        ZLinearAxis* time = plotArea.GetIndependentAxis();
        EXPECT_LE(time->GetMinimum(), run.mTimes.first());
        EXPECT_GE(time->GetMaximum(), run.mTimes.last());
        const QString missing = UndrawnColumns(
            PagePicture(), plotArea, run.mTimes, values, renderer->GetBasicProperties().GetRenderColor());
        EXPECT_TRUE(missing.isEmpty()) << qPrintable(missing);
    }
};

TEST_P(WholeRunGraphRoadTest, GraphsPreparedBeforeTheFirstRunDrawTheWholeRun)
{
    const bool opened = GetParam();
    Window()->resize(1400, 900);
    Window()->show();
    ASSERT_NO_FATAL_FAILURE(SwitchOnTheSound());
    ASSERT_NO_FATAL_FAILURE(
        CloseThePageTool(HardwareSetupToolIndex, PageToolManager::Instance()->GetHardwareSetupTool()));
    CalculatorWidget* calculator = OpenTheCalculator();
    ASSERT_NE(calculator, nullptr);
    const int row = EnterACalculation(*calculator, QStringLiteral("Power = [Sound Wave]^2"));
    ASSERT_EQ(RowStatus(*calculator, row), QStringLiteral("Calculation of a series of values."))
        << qPrintable(RowText(*calculator, row));
    ASSERT_NO_FATAL_FAILURE(
        CloseThePageTool(CalculatorToolIndex, PageToolManager::Instance()->GetCalculatorTool()));
    ASSERT_NO_FATAL_FAILURE(TypeAStopAfter(QStringLiteral("2")));
    const QString sound = mSound->GetLongName();
    ASSERT_NE(GraphOf([sound](const QAction& action) { return action.text() == sound; }, sound), nullptr);
    ASSERT_NE(GraphOf([](const QAction& action) { return action.text().startsWith(QLatin1String("Power")); },
                  QStringLiteral("Power")),
        nullptr);
    LogCapture log;
    if (opened)
        ASSERT_NO_FATAL_FAILURE(SaveAsANewAndOpenAgain(QStringLiteral("Prepared.vlm")));
    // The teacher, or the pupil who opened the sheet, looks at the page a moment before Record Data.
    (void)RunOnTheRealClockUntil(
        [&log] { return log.Contains(QStringLiteral("the sound input delivers")); }, WholeInputDeliversMs);
    VNPlotArea* soundGraph = GraphNamed(sound);
    VNPlotArea* powerGraph = GraphNamed(QStringLiteral("Power"));
    ASSERT_TRUE(soundGraph && powerGraph) << "the graphs did not come back";

    ASSERT_TRUE(RecordUntilTheRunEndsItself(10000)) << "the run went on past 2 s";
    const QList<ZData::IDataInfo*> runs = RunsOf(*mSound);
    ASSERT_EQ(runs.size(), 1);
    const RecordedRun run = RecordedRun::Read(*mSound, runs.last()->GetID());
    ASSERT_FALSE(run.mTimes.isEmpty()) << "the run holds no sound";
    const double period = run.mTimes.size() > 1
        ? (run.mTimes.last() - run.mTimes.first()) / double(run.mTimes.size() - 1)
        : 1.0;
    EXPECT_LT(run.mTimes.first(), WholeStartTolerance)
        << "the run's sound starts late:\n"
        << qPrintable(
               log.Lines().filter(QStringLiteral("sound"), Qt::CaseInsensitive).join(QLatin1Char('\n')));
    EXPECT_GE(run.mTimes.last(), 2.0 - 2 * period);
    EXPECT_GE(run.mValues.size(), int((2.0 - WholeStartTolerance) / period))
        << "the run holds " << run.mTimes.first() << " .. " << run.mTimes.last() << " s";
    QVector<double> squares;
    for (double value : run.mValues)
        squares << value * value;
    ASSERT_NO_FATAL_FAILURE(ExpectTheWholeRunDrawn(*soundGraph, run, run.mValues, "the sound's graph"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheWholeRunDrawn(*powerGraph, run, squares, "the calculation's graph"));
    SaveScreenshot(
        QStringLiteral("whole-run-%1").arg(opened ? QStringLiteral("opened") : QStringLiteral("prepared")));
}

INSTANTIATE_TEST_SUITE_P(PreparedOrOpened, WholeRunGraphRoadTest, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "OpenedAgain" : "Prepared"; });

} // namespace
