// The numbers under the sample's horizontal axes as a person reads them off the page: each label is
// centred on its tick, also the first and the last one at the ends of the axis (the FFT's "0" on its
// zero line, the histogram's first bin label whole, its minus sign included), on the graph, the
// oscilloscope, the FFT and the histogram; the histogram shows its title as the FFT does.
#include "tests/CrossPlatform/app/road/RoadPageFixture.h"

#include "CrossPlatform/graph/VNPlotAreaHistogram.h"
#include "CrossPlatform/pages/VNDisplayTitle.h"
#include "CrossPlatform/scope/VNHistogramAxis.h"
#include "CrossPlatform/workbook/WorkBookTabBar.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ZLinearScaleValues.h"

#include <QFontMetricsF>

#include <cmath>

namespace {

// Farther than this from every tick, a label reads as another number's.
constexpr double MostOffTick = 2.5;
// Glyphs of one number stand closer together than two numbers do.
constexpr int MostGapInALabel = 3;

// The horizontal centres of the dark runs of columns between the rows, in the columns given: one per
// label drawn there.
QVector<double> InkCentres(const QImage& picture, int top, int bottom, int left, int right)
{
    QVector<double> centres;
    int first = -1;
    int last = -1;
    const auto close = [&] {
        if (first >= 0)
            centres << (first + last + 1) / 2.0;
        first = -1;
    };
    for (int x = std::max(0, left); x <= std::min(picture.width() - 1, right); ++x) {
        bool ink = false;
        for (int y = std::max(0, top); y <= std::min(picture.height() - 1, bottom) && !ink; ++y)
            ink = qGray(picture.pixel(x, y)) < 150;
        if (!ink) {
            if (first >= 0 && x - last > MostGapInALabel)
                close();
            continue;
        }
        if (first < 0)
            first = x;
        last = x;
    }
    close();
    return centres;
}

class AxisLabelRoadTest : public RoadPageFixture
{
protected:
    void ShowPage(int page)
    {
        WorkBookTabBar* tabs = Pages().GetTabBar();
        ASSERT_NE(tabs, nullptr);
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(page).center());
        ASSERT_TRUE(QTest::qWaitFor(
            [this, page] {
                mClock->AdvanceMs(50);
                return Pages().currentIndex() == page;
            },
            2000))
            << "the tab did not show page " << page + 1;
        // The displays lay themselves out and align their data on the program's clock.
        for (int step = 0; step < 10; ++step) {
            mClock->AdvanceMs(50);
            QCoreApplication::processEvents();
        }
    }
    QList<ZLinearAxis*> AxesOfThePage(bool horizontal) const
    {
        QList<ZLinearAxis*> axes;
        for (QGraphicsItem* item : CurrentPage()->GetContentScene()->items()) {
            auto* axis = qobject_cast<ZLinearAxis*>(item->toGraphicsObject());
            if (axis && axis->isVisible() && axis->IsHorizontal() == horizontal)
                axes << axis;
        }
        return axes;
    }
    // Where the axis's ticks stand on the page: its major divisions, or a histogram's bin centres,
    // under which its labels go.
    static QVector<double> TickPlaces(ZLinearAxis& axis)
    {
        QVector<double> values;
        if (auto* histogram = qobject_cast<VNHistogramAxis*>(&axis)) {
            VNPlotAreaHistogram* pane = histogram->GetHistogramPlotArea();
            if (pane && pane->GetBinWidth() > 0.0) {
                for (int bin = 0; bin < histogram->GetCentreLabels().size(); ++bin)
                    values << pane->GetRangeStart() + (bin + 0.5) * pane->GetBinWidth();
            }
        } else {
            const ZLinearScaleValues& scale = axis.GetScaleValues();
            const double size = scale.GetMajorDivisionSize();
            for (double value = scale.GetFirstMajorDivisionValue();
                 size > 0.0 && value <= axis.GetMaximum() + size * 1e-9; value += size) {
                if (value >= axis.GetMinimum() - size * 1e-9)
                    values << value;
            }
        }
        QVector<double> places;
        for (double value : values)
            places << axis.mapToScene(axis.ValueToPixel(value), 0.0).x();
        return places;
    }
    // The lower half of the rows of the page where the axis writes its numbers: the lowest number of a
    // vertical axis beside it, centred on the corner, reaches into the upper half.
    static QPair<int, int> LabelRows(ZLinearAxis& axis)
    {
        if (auto* histogram = qobject_cast<VNHistogramAxis*>(&axis)) {
            // Written on a base line at the labels' anchor.
            const QFontMetricsF metrics(histogram->GetLabelFont());
            const double base = histogram->GetCentreLabels().isEmpty()
                ? 0.0
                : histogram->mapToScene(histogram->GetCentreLabels().first().mAnchor).y();
            return { int(std::ceil(base - metrics.ascent() / 2.0)), int(std::floor(base)) };
        }
        if (axis.GetLabelRects().isEmpty())
            return { 0, -1 };
        const QRectF band = axis.mapRectToScene(axis.GetLabelRects().first());
        return { int(std::ceil(band.center().y())), int(std::floor(band.bottom())) - 1 };
    }
    void ExpectEveryLabelOnItsTick(int page, int axesOnThePage)
    {
        SCOPED_TRACE(page + 1);
        ASSERT_NO_FATAL_FAILURE(ShowPage(page));
        const QList<ZLinearAxis*> axes = AxesOfThePage(true);
        ASSERT_EQ(axes.size(), axesOnThePage);
        const QImage picture = PagePicture();
        for (ZLinearAxis* axis : axes) {
            SCOPED_TRACE(axis->metaObject()->className());
            const QVector<double> ticks = TickPlaces(*axis);
            ASSERT_GE(ticks.size(), 2);
            const QPair<int, int> rows = LabelRows(*axis);
            ASSERT_LT(rows.first, rows.second) << "the axis writes no numbers";
            // Along the axis, and as far past its ends as its parent lets it write, inside the frame
            // drawn on the parent's edges.
            const QRectF along = axis->parentItem()->sceneBoundingRect().adjusted(2, 0, -2, 0);
            const QVector<double> labels
                = InkCentres(picture, rows.first, rows.second, int(along.left()), int(along.right()));
            ASSERT_GE(labels.size(), 3) << "too few numbers read under the axis";
            for (double centre : labels) {
                double nearest = ticks.first();
                for (double tick : ticks) {
                    if (std::fabs(tick - centre) < std::fabs(nearest - centre))
                        nearest = tick;
                }
                EXPECT_LE(std::fabs(nearest - centre), MostOffTick)
                    << "a label centred at x " << centre << ", its tick at " << nearest;
            }
            // The first and the last tick carry their numbers.
            EXPECT_LE(std::fabs(labels.first() - ticks.first()), MostOffTick) << "at the start";
            if (!qobject_cast<VNHistogramAxis*>(axis))
                EXPECT_LE(std::fabs(labels.last() - ticks.last()), MostOffTick) << "at the end";
        }
        SaveScreenshot(QStringLiteral("axis-labels-page%1").arg(page + 1));
    }
};

TEST_F(AxisLabelRoadTest, EveryNumberUnderTheSamplesHorizontalAxesSitsOnItsTick)
{
    Window()->resize(1400, 900);
    OpenThroughTheFileMenu(mSample);
    ASSERT_GE(Pages().count(), 6) << "the sample did not open";
    // The graph of the run; the oscilloscope; the histogram beside the FFT.
    ASSERT_NO_FATAL_FAILURE(ExpectEveryLabelOnItsTick(0, 1));
    ASSERT_NO_FATAL_FAILURE(ExpectEveryLabelOnItsTick(3, 1));
    ASSERT_NO_FATAL_FAILURE(ExpectEveryLabelOnItsTick(5, 2));
    // The histogram shows its title under it as the FFT beside it does.
    QStringList titles;
    for (WorkbookItem* item : CurrentPage()->GetContentScene()->GetItems()) {
        VNDisplayTitle* title = item->GetDisplayTitle();
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(item->GetShowTitle() && title->isVisible()) << title->GetText().toStdString();
        EXPECT_TRUE(item->sceneBoundingRect().contains(title->sceneBoundingRect()));
        EXPECT_GT(
            title->sceneBoundingRect().top(), item->GetContentWidget()->sceneBoundingRect().center().y());
        titles << title->GetText();
    }
    titles.sort();
    EXPECT_EQ(titles, (QStringList { QStringLiteral("FFT"), QStringLiteral("Histogram") }));
}

} // namespace
