/*
 * Drives a bar meter through a simulated recording and checks, on each refresh, that the connected
 * bar ends at the newest sample. The fixture builds the meter in a graphics scene. The test
 * connects a simulated probe to column 0, fixes the axis range and starts a run. Each loop round
 * then polls samples in, lets the meter repaint and compares three views of the newest value: the
 * computed rectangle, the readout text and the painted pixels. The order matters, since the bundle
 * is fetched only once the run is going.
 */
#include "tests/support/hardware/RecordingControllerFixture.h"
#include "tests/support/hardware/UniversalProbe.h"
#include "tests/support/usb/SimulatedUniversalInterface.h"

#include "CrossPlatform/meters/VNBarMeter.h"
#include "CrossPlatform/meters/VNBarMeterColumn.h"
#include "CrossPlatform/meters/VNBarMeterRenderer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QtTest/QTest>

#include <cmath>

namespace {
constexpr int BarLiveProbe = 3006;
constexpr double BarLiveRateHz = 10.0;
// At 10 Hz this span holds about 30 samples.
constexpr qint64 BarLiveRecordMs = 3000;

// The page's bar meter, counting its repaints of the bars.
class CountingBarMeter : public VNBarMeter
{
public:
    // Counts calls to refresh, not actual paint events, and still runs the base behaviour so the
    // bars really update.
    void RefreshBars() override
    {
        ++mRefreshes;
        VNBarMeter::RefreshBars();
    }
    int mRefreshes = 0;
};

class BarMeterLiveTest : public RecordingControllerFixture
{
protected:
    void SetUp() override
    {
        RecordingControllerFixture::SetUp();
        // A fatal assertion in the base only returns from its own function, so it has to be tested
        // here. Leaving early keeps mMeter null, which TearDown can delete harmlessly.
        if (HasFatalFailure())
            return;
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mMeter = new CountingBarMeter;
        mScene.addItem(mMeter);
        mMeter->resize(300, 320);
    }
    void TearDown() override
    {
        // Deleting the item takes it out of mScene, which is destroyed later and would otherwise
        // delete it itself.
        delete mMeter;
        RecordingControllerFixture::TearDown();
        ZUndoStack::DestroyInstance();
    }

    // Calls the renderer's paint directly, without the scene, so image pixels are in the
    // renderer's own coordinates.
    QImage PaintBars()
    {
        VNBarMeterRenderer* renderer = mMeter->GetRenderer();
        QImage image(renderer->size().toSize(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        renderer->paint(&painter, nullptr, nullptr);
        return image;
    }

    VelmarinAppearance mAppearance;
    QGraphicsScene mScene;
    CountingBarMeter* mMeter = nullptr;
};
} // namespace

TEST_F(BarMeterLiveTest, ARecordingGrowsTheConnectedBarToTheNewestSampleOnEachTick)
{
    std::shared_ptr<SimulatedUniversalInterface> simulated;
    ZDataToken token = PlugProbeSampledAt(BarLiveProbe, BarLiveRateHz, simulated);
    ASSERT_TRUE(token.IsMeasurementWide());
    mMeter->GetBarColumn(0)->SlotUserRequestMeasurementChange(nullptr, token);
    ASSERT_EQ(mMeter->GetConnectedBarIndex(), 0);
    mMeter->SetShowDigitalReadout(true);
    // A fixed range that holds every sample of the probe, so that only the bar moves.
    mMeter->SetAutoScale(false);
    ZLinearAxis* axis = mMeter->GetActiveAxis();
    ASSERT_TRUE(axis->SetRange(-12.0, 12.0));

    ASSERT_TRUE(StartRunAtStream(*simulated));
    ASSERT_TRUE(mMeter->IsRefreshing());
    ZData::IDataBundle* bundle = mMeter->GetBarColumn(0)->GetBundle();
    VNBarMeterRenderer* renderer = mMeter->GetRenderer();

    int checked = 0;
    int pixelChecks = 0;
    for (qint64 elapsed = 0; elapsed < BarLiveRecordMs; elapsed += ZDataBarMeter::RefreshIntervalMs) {
        SCOPED_TRACE(elapsed);
        // Taken before polling, so a repaint during the polling counts too; both a missed and a
        // doubled refresh fail.
        const int ticks = mMeter->mRefreshes;
        EXPECT_TRUE(
            PollThroughRefreshPeriod(bundle, elapsed, ZDataBarMeter::RefreshIntervalMs, BarLiveRateHz));
        mClock->AdvanceMs(10);
        QCoreApplication::processEvents();
        EXPECT_EQ(mMeter->mRefreshes, ticks + 1) << "one repaint per 100 ms";

        ZData::IDataRead* reader = bundle->GetInputDataRead(0);
        ZDataValue newest;
        // Rounds without a usable sample are skipped, not failed; the totals after the loop keep
        // the test from passing on skips alone.
        if (!reader || reader->GetLastValue(newest) != 0 || !newest.IsUsable())
            continue;
        // The bar's top is the pixel the axis gives the newest sample.
        const double pixel
            = renderer->mapFromItem(axis, QPointF(0, axis->ValueToPixel(newest.GetValue()))).y();
        QRectF bar;
        const BarState state
            = renderer->ComputeBarRect(0, axis->GetMinimum(), axis->GetMaximum(), newest.GetValue(), bar);
        ASSERT_TRUE(BarIsVisible(state));
        // Y grows downward, so a positive bar ends at its top edge and a negative one at its
        // bottom edge.
        const double valueEnd = newest.GetValue() >= 0.0 ? bar.top() : bar.bottom();
        if (std::fabs(newest.GetValue()) > 0.1)
            EXPECT_NEAR(valueEnd, pixel, 1e-6);
        const QImage image = PaintBars();
        ZDataValue read;
        QString text;
        QColor colour;
        ASSERT_TRUE(mMeter->GetColumnValue(0, read, text, colour));
        EXPECT_EQ(text, bundle->GetInputNumberFormatter(0).FormatValue(newest.GetValue()))
            << "the readout shows the newest sample";
        const int x = int(bar.center().x());
        // Rounding leaves a margin around the edge. For a positive value at pixel 100.4, inside is
        // 101 + 2 = 103 and outside is 100 - 1 = 99; for a negative value they are 98 and 102.
        const int inside = newest.GetValue() >= 0.0 ? int(std::ceil(pixel)) + 2 : int(std::floor(pixel)) - 2;
        const int outside = newest.GetValue() >= 0.0 ? int(std::floor(pixel)) - 1 : int(std::ceil(pixel)) + 1;
        // The inside point can lie almost three pixels from the bar's end, so a very short bar
        // could miss it.
        if (std::fabs(newest.GetValue()) > 0.5) {
            EXPECT_EQ(QColor(image.pixel(x, inside)), colour) << "the bar reaches the sample";
            EXPECT_NE(QColor(image.pixel(x, outside)), colour) << "and ends there";
            ++pixelChecks;
        }
        ++checked;
    }
    EXPECT_GE(checked, 25) << "the samples reached the meter";
    EXPECT_GE(pixelChecks, 10) << "samples away from zero were drawn";
    mControl->Stop();
    // No events are processed after Stop, so refreshing must have ended by the time it returns.
    EXPECT_FALSE(mMeter->IsRefreshing());
}
