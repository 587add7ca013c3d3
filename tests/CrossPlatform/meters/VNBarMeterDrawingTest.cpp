/*
 * Checks what a bar meter draws and when it repaints: readout labels, the drop indicator,
 * statistics texts, the refresh timer and the names in the column selectors. Drawing is checked by
 * painting into an image and reading single pixels at places computed from the meter's own
 * geometry. Recording and stopping are simulated by raising the experiment control's state event,
 * and time by the fixture's test clock. Most tests first bind a sensor with Pick, because a column
 * without data shows no value and starts no timer.
 */
#include "tests/CrossPlatform/meters/BarMeterFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/meters/VNBarMeterDataSelectorProxy.h"
#include "CrossPlatform/meters/VNBarMeterRenderer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZStatisticsRecord.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>

#include <algorithm>

namespace {
// The drawings of the meter with the program's appearance, whose display font is DejaVu Sans.
class BarMeterDrawingTest : public BarMeterTest
{
protected:
    // Paints the renderer alone, without the scene, so a pixel's position in the image is the
    // position in the renderer's own coordinates, the ones LabelBox and ComputeBarRect use.
    QImage PaintBars(VNBarMeter* meter)
    {
        VNBarMeterRenderer* renderer = meter->GetRenderer();
        QImage image(renderer->size().toSize(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        renderer->paint(&painter, nullptr, nullptr);
        return image;
    }
    // Announces a state and a sampling mode to the listeners as the control would, without an
    // experiment being run.
    static void RaiseControllerState(int state, int mode)
    {
        ZExperimentControl* control = ZExperimentControl::Instance();
        ExperimentControls::ZExperimentControlEventArgs args(ZNumberedObjectID(), 0, state, 0, mode, false);
        control->StateChanged.Raise(*control, args);
    }

    // A member is built before SetUp runs, so the appearance is in place before a test makes its
    // first meter.
    VelmarinAppearance mAppearance;
};
} // namespace

TEST_F(BarMeterDrawingTest, ReadoutLabelsSitWhereTheirPlacementSays)
{
    VNBarMeter* meter = NewMeter();
    VNBarMeterRenderer* renderer = meter->GetRenderer();
    EXPECT_EQ(renderer->GetReadoutFont().family(), "DejaVu Sans");
    const QRectF bounds = renderer->rect();
    const QSizeF text(30, 12);
    const QRectF bar(40, 60, 20, 30);
    struct Case
    {
        int mPlacement;
        QRectF mBar;
        double mEdge; // top for 0..3, left for 4..7
    };
    // The text is 30 by 12 and the bar reaches from 40 to 60 across and from 60 to 90 down.
    // Placement 2 puts the box above the bar at 60 - 2 - 12 = 46. With the bar's top at 5 that
    // would be -9, so the box is held 2 below the top of the area. Placements 3, 6 and 7 are held
    // inside at their edges in the same way.
    const Case cases[] = {
        { 0, bar, bounds.top() + 2 },
        { 1, bar, bounds.bottom() - 2 - 12 },
        { 2, bar, 60 - 2 - 12 },
        { 2, QRectF(40, 5, 20, 30), bounds.top() + 2 },
        { 3, bar, 90 + 2 },
        { 3, QRectF(40, bounds.bottom() - 5, 20, 5), bounds.bottom() - 2 - 12 },
        { 4, bar, bounds.right() - 2 - 30 },
        { 5, bar, bounds.left() + 2 },
        { 6, bar, 60 + 2 },
        { 6, QRectF(bounds.right() - 10, 60, 10, 30), bounds.right() - 2 - 30 },
        { 7, bar, 40 - 2 - 30 },
        { 7, QRectF(10, 60, 20, 30), bounds.left() + 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "placement " << c.mPlacement << " bar top " << c.mBar.top());
        const QRectF box = renderer->LabelBox(c.mPlacement, c.mBar, text);
        EXPECT_EQ(box.size(), text);
        // Placements 0 to 3 choose a height and centre the box on the bar across; 4 to 7 choose a
        // side and centre it on the bar's height.
        if (c.mPlacement < 4) {
            EXPECT_DOUBLE_EQ(box.top(), c.mEdge);
            EXPECT_DOUBLE_EQ(box.center().x(), c.mBar.center().x());
        } else {
            EXPECT_DOUBLE_EQ(box.left(), c.mEdge);
            EXPECT_DOUBLE_EQ(box.center().y(), c.mBar.center().y());
        }
    }
    // A number past the last placement gives a null box.
    EXPECT_TRUE(renderer->LabelBox(8, bar, text).isNull());
}

TEST_F(BarMeterDrawingTest, TheReadoutDrawsAWhiteBoxAboveTheBarOnlyWhileItIsOn)
{
    VNBarMeter* meter = NewMeter(QSizeF(300, 300));
    Pick(meter, 0, AddTemperature(5.0));
    ZLinearAxis* axis = meter->GetActiveAxis();
    // A value of 5 in a range of 0 to 10 fills half of the height, which leaves room for the label
    // above the bar.
    ASSERT_TRUE(axis->SetRange(0.0, 10.0));
    // Division lines could run through the sampled pixels and colour them.
    axis->SetShowMajorDivisions(false);
    VNBarMeterRenderer* renderer = meter->GetRenderer();
    QRectF bar;
    ASSERT_EQ(int(renderer->ComputeBarRect(0, 0.0, 10.0, 5.0, bar)), int(BarState::FromZero));
    const QFontMetrics metrics(renderer->GetReadoutFont());
    QString shown;
    ZDataValue value;
    QColor colour;
    ASSERT_TRUE(meter->GetColumnValue(0, value, shown, colour));
    // Measured with the renderer's own font and the column's own text, so that the box worked out
    // here is the one that gets painted.
    const QRect textBox = metrics.boundingRect(shown);
    const QRectF box = renderer->LabelBox(BarLabelPlacement(BarState::FromZero, false), bar, textBox.size());
    // The label has to end above the bar; if it overlapped, the pixel in the gap would say
    // nothing.
    ASSERT_LT(box.bottom(), bar.top());
    const QPoint frame(int(box.left()), int(std::lround(box.top())));
    // One pixel above the bar, inside the gap of 2 between the label and the bar.
    const QPoint aboveBar(int(bar.center().x()), int(bar.top()) - 1);

    QImage off = PaintBars(meter);
    EXPECT_EQ(QColor(off.pixel(frame)), QColor(Qt::white)) << "no label while the readout is off";
    // The bar itself is painted with the readout off as well, which shows that the white pixel is
    // not due to an empty picture.
    EXPECT_EQ(QColor(off.pixel(int(bar.center().x()), int(bar.center().y()))), colour);

    meter->setProperty("ShowDigitalReadout", true);
    EXPECT_TRUE(renderer->GetShowDigitalReadout());
    QImage on = PaintBars(meter);
    EXPECT_EQ(QColor(on.pixel(frame)), QColor(Qt::black)) << "the label's frame";
    EXPECT_EQ(QColor(on.pixel(aboveBar)), QColor(Qt::white)) << "2 units of air between label and bar";
    EXPECT_EQ(QColor(on.pixel(int(bar.center().x()), int(bar.center().y()))), colour);
}

TEST_F(BarMeterDrawingTest, TheDropIndicatorPointsAtTheGapItOpens)
{
    VNBarMeter* meter = NewMeter();
    emit meter->SignalInsertColumn();
    emit meter->SignalInsertColumn();
    EXPECT_TRUE(meter->GetDropIndicatorTriangles().isEmpty());

    meter->ShowDropIndicator(0, VNBarMeterColumn::DropBefore);
    QList<QPolygonF> triangles = meter->GetDropIndicatorTriangles();
    ASSERT_EQ(triangles.size(), 2);
    const QRectF first = meter->GetBarColumn(0)->geometry();
    // Left of the first column there is no room for a tip that points inwards, so only the right
    // half of each indicator is used: 6 wide and 12 high, against 12 wide between two columns.
    for (const QPolygonF& triangle : triangles) {
        const QRectF box = triangle.boundingRect();
        EXPECT_DOUBLE_EQ(box.left(), first.left()) << "the tip touches the line";
        EXPECT_DOUBLE_EQ(box.right(), first.left() + 6) << "the triangle lies right of the line";
        EXPECT_DOUBLE_EQ(box.height(), 12.0);
    }
    EXPECT_DOUBLE_EQ(triangles.at(0).boundingRect().top(), first.top());
    EXPECT_DOUBLE_EQ(triangles.at(1).boundingRect().bottom(), first.bottom());

    meter->ShowDropIndicator(1, VNBarMeterColumn::DropAfter);
    triangles = meter->GetDropIndicatorTriangles();
    ASSERT_EQ(triangles.size(), 2);
    const double line = meter->GetBarColumn(1)->geometry().right();
    EXPECT_DOUBLE_EQ(triangles.at(0).boundingRect().center().x(), line) << "between columns: centred on it";
    EXPECT_DOUBLE_EQ(triangles.at(0).boundingRect().width(), 12.0);

    QImage image(meter->size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    meter->paint(&painter, nullptr, nullptr);
    // The painter has to be finished before the image's pixels are read.
    painter.end();
    // Halfway down the column, away from the triangles at the top and the bottom, so that the
    // pixel can be coloured by the line and not by them.
    const QPoint onLine(int(line) - 1, int(meter->GetBarColumn(1)->geometry().center().y()));
    EXPECT_NE(QColor(image.pixel(onLine)), QColor(Qt::white)) << "the line is drawn";
    // A column index of -1 takes the indicator away.
    meter->ShowDropIndicator(-1, 0);
    EXPECT_TRUE(meter->GetDropIndicatorTriangles().isEmpty());
}

TEST_F(BarMeterDrawingTest, ADroppedTokenCountsOnlyWhenTheSelectedColumnTookItAsAnUndoStep)
{
    VNBarMeter* meter = NewMeter();
    ZSensorMeasurement* temperature = AddTemperature();
    ZSensorMeasurement* pressure = AddPressure();
    // Packs the measurement's token as a drag would carry it. The temporary owner lives until the
    // end of the full expression, so the raw pointer handed on is good for the whole call.
    auto mime = [](ZSensorMeasurement* source) {
        auto data = std::make_unique<QMimeData>();
        source->GetDataToken().WriteToMimeData(*data);
        return data;
    };
    QMimeData empty;
    EXPECT_FALSE(meter->ApplyDroppedData(&empty));
    meter->SelectColumn(-1);
    EXPECT_FALSE(meter->ApplyDroppedData(mime(temperature).get())) << "no selected column";
    meter->SelectColumn(0);
    const int start = Undo().ActiveIndex();
    EXPECT_TRUE(meter->ApplyDroppedData(mime(temperature).get()));
    EXPECT_EQ(Undo().ActiveIndex(), start + 1);
    emit meter->SignalInsertColumn();
    EXPECT_FALSE(meter->ApplyDroppedData(mime(pressure).get())) << "another kind in a second column";
    // The two steps are the accepted drop and the inserted column; the refused drop added none.
    EXPECT_EQ(Undo().ActiveIndex(), start + 2);
}

TEST_F(BarMeterDrawingTest, StatisticsNeedDataAndShowTheirNameInTheTitle)
{
    VNBarMeter* meter = NewMeter();
    QSignalSpy properties(meter, &VNBarMeter::UpdateProperties);
    // This is a copy, so editing it leaves the meter alone until it is handed to the setter.
    ZListWithStateType choice = meter->GetStatistics();
    choice.mState = true;
    choice.SetIndex(4);
    meter->SetStatistics(choice);
    EXPECT_FALSE(meter->GetStatistics().mState) << "nothing changes without data";
    EXPECT_TRUE(properties.isEmpty());

    Pick(meter, 0, AddTemperature());
    // Binding the measurement may announce properties too; from here on only the change of the
    // statistics counts.
    properties.clear();
    // Goes through the Qt property and not the setter, which also checks that the property is
    // declared: setProperty returns false for a name the class does not declare.
    ASSERT_TRUE(meter->setProperty("Statistics", QVariant::fromValue(choice)));
    EXPECT_TRUE(meter->GetStatistics().mState);
    EXPECT_TRUE(meter->GetStatisticsTitle()->isVisible());
    EXPECT_EQ(meter->GetStatisticsTitle()->GetText(), choice.GetNames().at(4));
    ASSERT_FALSE(properties.isEmpty());
    EXPECT_FALSE(properties.last().at(0).toBool());
    int index = -1;
    EXPECT_TRUE(meter->GetSelectedStatistic(index));
    EXPECT_EQ(index, 4);
}

TEST_F(BarMeterDrawingTest, CollectingStartsTheRefreshTimerOnlyForBoundColumnsOutsideManualSampling)
{
    VNBarMeter* meter = NewMeter();
    constexpr int Recording = 2;
    constexpr int Idle = 0;
    // This is a sampling mode, passed as the second argument, and it shares its number with the
    // state Recording without being related to it.
    constexpr int Manual = 2;
    RaiseControllerState(Recording, 0);
    EXPECT_FALSE(meter->IsRefreshing()) << "no column has data";
    // Back to idle, so that the next recording is a new start, made with a bound column.
    RaiseControllerState(Idle, 0);
    Pick(meter, 0, AddTemperature());
    RaiseControllerState(Recording, Manual);
    EXPECT_FALSE(meter->IsRefreshing()) << "manual sampling repaints on each value";
    RaiseControllerState(Recording, 0);
    EXPECT_TRUE(meter->IsRefreshing());
    RaiseControllerState(Idle, 0);
    EXPECT_FALSE(meter->IsRefreshing());
}

// While recording the bars repaint on the meter's timer; at the Stop and after it the bar area repaints
// with the run's last row: the one the Stop ended on, the rows that come after the Stop and the row its
// trim cuts.
TEST_F(BarMeterDrawingTest, AfterTheStopTheBarsShowTheRunsLastRowWithTheRowsThatComeLaterAndTheTrim)
{
    VNBarMeter* meter = NewMeter();
    Pick(meter, 0, AddTemperature(20.0));
    // AddTemperature has just put its run at the back of the list.
    ZDataSet* run = mRuns.back();
    ZData::IDataBundle* bundle = meter->GetBarColumn(0)->GetBundle();
    ASSERT_NE(bundle, nullptr);
    constexpr int Recording = 2;
    constexpr int Idle = 0;
    // The run already has a row at time 0, so the rows added here follow at 0.1, 0.2 and so on.
    double time = 1;
    const auto append = [&](double value) {
        run->AppendValue(
            ZDataValue::MakeSet(0.1 * time++), ZDataValue::MakeSet(value), ZDataSet::EditPolicy::Forced);
    };
    // Whether the scene was asked to repaint any of the bar area since the last look.
    QList<QRectF> changed;
    // The connection lives as long as this object. It is declared after the list and destroyed
    // before it, so the lambda never writes to a list that is gone.
    const QObject listening;
    QObject::connect(&mScene, &QGraphicsScene::changed, &listening,
        [&changed](const QList<QRectF>& areas) { changed += areas; });
    const auto barsRepainted = [&] {
        // The scene collects its changes and emits them from the event loop, so without this call
        // nothing would have been reported yet.
        QCoreApplication::processEvents();
        const QRectF bars = meter->GetRenderer()->sceneBoundingRect();
        const bool repainted = std::any_of(
            changed.cbegin(), changed.cend(), [&](const QRectF& area) { return area.intersects(bars); });
        // Each look starts from an empty list, so one repaint cannot answer for two steps.
        changed.clear();
        return repainted;
    };
    const auto shown = [&] {
        ZDataValue value;
        QString text;
        QColor colour;
        meter->GetColumnValue(0, value, text, colour);
        return text;
    };
    // Uses the formatter of the column's own bundle, so the comparison does not depend on the
    // number of digits set for the sensor.
    const auto format = [&](double value) { return bundle->GetInputNumberFormatter(0).FormatValue(value); };

    RaiseControllerState(Recording, 0);
    ASSERT_TRUE(meter->IsRefreshing());
    append(21.5);
    // The result is ignored on purpose: this discards the repaints caused by the start and the
    // first row, so that the next look sees only what the timer did.
    barsRepainted();
    mClock.AdvanceMs(ZDataBarMeter::RefreshIntervalMs);
    EXPECT_TRUE(barsRepainted()) << "the refresh while recording";
    // This row arrives after the last refresh, so the Stop itself has to bring it onto the screen.
    append(22.25);
    RaiseControllerState(Idle, 0);
    EXPECT_TRUE(barsRepainted()) << "the Stop";
    EXPECT_EQ(shown(), format(22.25)) << "the last row at the Stop";

    // The refresh timer has ended with the recording, so from here on a repaint has to come from
    // the change in the data.
    append(23.75);
    EXPECT_TRUE(barsRepainted()) << "a row that came after the Stop";
    append(-4.5);
    EXPECT_TRUE(barsRepainted()) << "another row that came after the Stop";
    EXPECT_EQ(shown(), format(-4.5));
    // Takes away the last row, -4.5, which leaves 23.75 as the last one; a return value of 0 is
    // expected of a successful deletion.
    ASSERT_EQ(run->DeleteValueAt(run->GetCount() - 1, ZDataSet::EditPolicy::Forced), 0u);
    EXPECT_TRUE(barsRepainted()) << "the row the trim cut";
    EXPECT_EQ(shown(), format(23.75));
}

TEST_F(BarMeterDrawingTest, AColumnShowsTheChosenStatisticAndCountsAsWholeNumbers)
{
    VNBarMeter* meter = NewMeter();
    Pick(meter, 0, AddTemperature());
    VNBarMeterColumn* column = meter->GetBarColumn(0);
    ZData::IDataBundle* bundle = column->GetBundle();
    // Chooses one statistic, then raises the event with which the bundle reports new results and
    // returns the text the column shows for it. Only the chosen entry of the record is filled, so
    // a column that read another index would show a different text.
    auto report = [&](int index, double value) {
        ZListWithStateType choice = meter->GetStatistics();
        choice.mState = true;
        choice.SetIndex(index);
        meter->SetStatistics(choice);
        ZStatisticsRecord record;
        record.mStatistics[index] = ZPhysicalQuantity(ZDataValue::MakeSet(value), Celsius);
        ZData::ZDataStatsEventArgs args(record);
        bundle->DataStatsChanged.Raise(*bundle, args);
        return column->GetStatisticsText()->GetText();
    };
    EXPECT_EQ(report(4, 3.7), "3") << "the count, cut to a whole number";
    EXPECT_TRUE(column->GetStatisticsText()->isVisible());
    // Statistics other than the count keep their decimals and go through the measurement's number
    // format.
    EXPECT_EQ(report(0, 1.25), bundle->GetInputNumberFormatter(0).FormatValue(1.25));

    ZListWithStateType off = meter->GetStatistics();
    off.mState = false;
    meter->SetStatistics(off);
    // New results keep arriving after the statistics are switched off, and they must not bring the
    // text back.
    ZStatisticsRecord record;
    ZData::ZDataStatsEventArgs args(record);
    bundle->DataStatsChanged.Raise(*bundle, args);
    EXPECT_FALSE(column->GetStatisticsText()->isVisible());
}

TEST_F(BarMeterDrawingTest, TheProxysNamingReachesEveryColumnSelector)
{
    VNBarMeter* meter = NewMeter();
    // With a second column the test can tell a setting that reaches all selectors from one that
    // reaches only the first.
    emit meter->SignalInsertColumn();
    VNBarMeterDataSelectorProxy* proxy = meter->GetSelectorProxy();
    proxy->SetShowMeasurementSymbol(true);
    proxy->SetShowName(3);
    proxy->SetShowChannelIDName(false);
    for (int i = 0; i < meter->GetColumnCount(); ++i) {
        ZDataSelectorGraphicsItem* selector = meter->GetBarColumn(i)->GetDataSelector();
        EXPECT_TRUE(selector->GetShowMeasurementSymbol()) << i;
        EXPECT_EQ(selector->GetShowName(), 3) << i;
        EXPECT_FALSE(selector->GetShowChannelIDName()) << i;
        EXPECT_FALSE(selector->AreUnitsVisible()) << "column selectors never show units";
    }
    proxy->SetShowRunName(false);
    // The setter for the run name has no effect on the proxy, so the value stays true.
    EXPECT_TRUE(proxy->GetShowRunName()) << "the run belongs to the run selector";
}
