// The histogram of a tone recorded from the computer's sound input, made from the palette in a new
// experiment: its bin axis's menu offers the histogram's axis properties once, and they open; its bins
// cover the run's values and count them as a plain loop does, and its count axis reaches the highest
// bin, also after Scale every axis on its tool bar.
#include "tests/CrossPlatform/app/road/RoadGraphToolFixture.h"
#include "tests/CrossPlatform/app/road/RoadSoundFixture.h"

#include "CrossPlatform/graph/VNPlotAreaHistogram.h"
#include "CrossPlatform/scope/VNHistogramAxis.h"
#include "CrossPlatform/scope/VNHistogramDisplay.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleHistogram.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "framework/constants/DisplayConstants.h"

#include <QGraphicsView>
#include <QMenu>

#include <algorithm>
#include <cmath>

namespace {

class HistogramSoundRoadTest : public RoadGraphTools<RoadSoundFixture>
{
protected:
    // The counts of the histogram's bins, as the bundle holds them.
    static std::vector<int> BinsOf(ZData::IDataBundleHistogram& bundle)
    {
        std::vector<int> counts;
        for (int k = 0; k < bundle.GetNumberOfRows(); ++k) {
            ZDataValue x, count;
            if (bundle.GetBinCountAtIndex(k, x, count) != 0)
                break;
            counts.push_back(int(count.GetValue()));
        }
        return counts;
    }
    // The entries of the axis's menu, which a right click on it opens, that open properties; the last of
    // them is clicked where the menu shows. False when the menu did not come.
    bool PropertiesOfTheAxisMenu(VNLinearAxis& axis, QStringList& entries)
    {
        auto shown = std::make_shared<bool>(false);
        mAsker->AnswerMenu(
            QStringLiteral("ZPropertyContextMenu"), [this, &entries, shown](QMenu& menu) -> QAction* {
                *shown = true;
                for (QAction* action : menu.actions()) {
                    if (!action->isSeparator() && action->isVisible()
                        && action->text().endsWith(QStringLiteral("Properties…")))
                        entries << action->text();
                }
                return entries.isEmpty() ? nullptr : ChooseEntry(menu, entries.last());
            });
        QGraphicsView* view = PageView();
        const QPoint at
            = view->viewport()->mapTo(Window(), view->mapFromScene(axis.sceneBoundingRect().center()));
        QTest::mouseMove(Window()->windowHandle(), at);
        QTest::mouseClick(Window()->windowHandle(), Qt::RightButton, {}, at);
        return *shown;
    }
};

TEST_F(HistogramSoundRoadTest, TheHistogramOfARecordedToneCountsItsValuesAndItsAxisReachesTheHighestBin)
{
    Window()->resize(1400, 900);
    Window()->show();
    ZDataMeasurement* measurement = nullptr;
    ASSERT_NO_FATAL_FAILURE(SoundOnInANewExperiment(measurement));

    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::HistogramDisplayClass);
    ASSERT_NE(item, nullptr) << "the palette made no histogram";
    auto* display = qobject_cast<VNHistogramDisplay*>(item->GetContentWidget());
    ASSERT_NE(display, nullptr);
    auto* pane = qobject_cast<VNPlotAreaHistogram*>(display->GetPlotAreas().value(0));
    ASSERT_NE(pane, nullptr);
    VNHistogramAxis* binAxis = pane->GetHistogramAxis();
    ASSERT_NE(binAxis, nullptr);
    ChooseFromTheAxisMenu(*binAxis, measurement->GetLongName());

    const int asked = mAsker->RequestsOf(QStringLiteral("PropertyDialog")).size();
    mAsker->AnswerDialog(QStringLiteral("PropertyDialog"), [](QDialog&) { return int(QDialog::Accepted); });
    QStringList entries;
    ASSERT_TRUE(PropertiesOfTheAxisMenu(*binAxis, entries)) << "a right click on the bin axis showed no menu";
    EXPECT_EQ(entries.join(QStringLiteral(" | ")).toStdString(), "Histogram Axis Properties…");
    EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("PropertyDialog")).size(), asked + 1)
        << "the menu's properties entry opened nothing";

    const RecordedRun run = RecordARun(*measurement, 4000);
    ASSERT_GE(run.mValues.size(), 4000);
    double lowest = run.mValues.first();
    double highest = lowest;
    for (double value : run.mValues) {
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }

    ZRenderSet* renderSet = pane->GetRenderSet(0);
    ASSERT_NE(renderSet, nullptr);
    ZData::IDataBundleHistogram* bundle = nullptr;
    ASSERT_TRUE(SettleUntil([&] {
        const QList<ZTwoDimensionDataRender*> renderers = renderSet->GetRenderers();
        bundle = renderers.isEmpty()
            ? nullptr
            : dynamic_cast<ZData::IDataBundleHistogram*>(renderers.first()->GetBundle());
        int total = 0;
        if (bundle) {
            for (int count : BinsOf(*bundle))
                total += count;
        }
        return bundle && total == run.mValues.size();
    })) << "the histogram does not count the run's "
        << run.mValues.size() << " values";
    SaveScreenshot(QStringLiteral("road-histogram-sound"));
    const auto expectTheBins = [&](const char* when) {
        SCOPED_TRACE(when);
        const std::vector<int> counts = BinsOf(*bundle);
        const double width = bundle->GetBinWidth();
        const double edge = bundle->GetMinimumBinValue();
        // The bins cover the run, from the bin of its lowest value to that of its highest.
        EXPECT_LE(edge, lowest);
        EXPECT_GT(edge + width, lowest);
        EXPECT_GT(edge + width * counts.size(), highest);
        // A plain loop over the run's values into bins of the same width from the same first edge.
        std::vector<int> expected(counts.size(), 0);
        for (double value : run.mValues) {
            const double k = std::trunc((value - edge) / width);
            if (k >= 0 && k < double(expected.size()))
                ++expected[size_t(k)];
        }
        EXPECT_EQ(counts, expected);
        EXPECT_GE(counts.size(), 10u) << "a tone's values in too few bins to show their spread";
        const int highestBin = *std::max_element(counts.begin(), counts.end());
        ZLinearAxis* countAxis = pane->GetCountAxis();
        EXPECT_GE(countAxis->GetMaximum(), highestBin) << "the count axis stops below the highest bin";
        EXPECT_LE(countAxis->GetMaximum(), 2.0 * highestBin)
            << "the count axis runs far past the highest bin";
    };
    expectTheBins("after the recording");
    ASSERT_NO_FATAL_FAILURE(ClickIntoTheWindow());
    const QPointF frame = FrameOf(*item);
    ASSERT_FALSE(frame.isNull()) << "the histogram's frame is covered";
    ClickOnPage(frame);
    ClickToolBar(*item, QStringLiteral("PropAutoScale"));
    SettleUntil([&] {
        const std::vector<int> counts = BinsOf(*bundle);
        return !counts.empty()
            && pane->GetCountAxis()->GetMaximum() >= *std::max_element(counts.begin(), counts.end());
    });
    SaveScreenshot(QStringLiteral("road-histogram-sound-scaled"));
    expectTheBins("after Scale every axis");
}

} // namespace
