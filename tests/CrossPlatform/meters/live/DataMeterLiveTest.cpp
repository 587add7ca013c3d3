/*
 * Records from a simulated probe and checks that a meter's needle follows the newest sample on
 * every refresh, both as a value and as painted pixels. The fixture puts the meter in a scene and
 * lays it out; the test hands the probe's token to the meter's bundle, starts the run and advances
 * the clock one refresh period at a time. After each period it reads the newest sample, turns it
 * into an angle on the axis, paints the meter into an image and looks for the needle there.
 */
#include "tests/support/hardware/RecordingControllerFixture.h"
#include "tests/support/hardware/UniversalProbe.h"
#include "tests/support/usb/SimulatedUniversalInterface.h"

#include "CrossPlatform/meters/VNDataMeter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZMeter.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZMeterVisualElements.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZPolarAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QtTest/QTest>

#include <cmath>

namespace {
constexpr int MeterLiveProbe = 3006;
// Ten samples a second is about one for each refresh, so the needle gets a new value to move to
// nearly every round.
constexpr double MeterLiveRateHz = 10.0;
constexpr qint64 MeterLiveRecordMs = 3000;

// Returns false and leaves value untouched when there is no reader, no last value or none that is
// usable.
bool NewestSample(ZData::IDataBundle* bundle, double& value)
{
    ZData::IDataRead* reader = bundle->GetInputDataRead(0);
    ZDataValue newest;
    if (!reader || reader->GetLastValue(newest) != 0 || !newest.IsUsable())
        return false;
    value = newest.GetValue();
    return true;
}

// Whether anything but white lies within a pixel of the point at the fraction of the radius along the angle.
bool MarkedAlong(const QImage& image, const ZPolarAxis& axis, const ZAngle& angle, double fraction)
{
    // Image y grows downwards, so the sine is subtracted, and adding 0.5 before the cut to int
    // rounds to the nearest pixel. With the centre at (160, 120), a radius of 100, a fraction of
    // 0.4 and an angle of 90 degrees, r is 40 and the point is (160, 80).
    const double r = axis.GetRadius() * fraction;
    const QPoint at(int(axis.GetCenter().x() + std::cos(angle.Radians()) * r + 0.5),
        int(axis.GetCenter().y() - std::sin(angle.Radians()) * r + 0.5));
    // The 3 by 3 block allows for rounding and for a thin line that runs just beside the computed
    // point.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (image.pixelColor(at + QPoint(dx, dy)) != QColor(Qt::white))
                return true;
    return false;
}

class DataMeterLiveTest : public RecordingControllerFixture
{
protected:
    void SetUp() override
    {
        RecordingControllerFixture::SetUp();
        if (HasFatalFailure())
            return;
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mMeter = new VNDataMeter;
        mScene.addItem(mMeter);
        mMeter->resize(320, 240);
        // Activating the layout gives the meter its size at once; otherwise PaintMeter could make
        // its image before any geometry was set.
        mMeter->layout()->activate();
    }
    void TearDown() override
    {
        delete mMeter;
        RecordingControllerFixture::TearDown();
        ZUndoStack::DestroyInstance();
    }

    QImage PaintMeter() const
    {
        ZMeter* meter = mMeter->GetMeter();
        QImage image(meter->size().toSize(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, and MarkedAlong takes everything that is not white
        // for a mark.
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionGraphicsItem option;
        option.rect = meter->rect().toRect();
        // Calling paint directly draws this one item in its own coordinates, so axis positions can
        // be used as pixel positions without mapping.
        meter->paint(&painter, &option, nullptr);
        return image;
    }

    QGraphicsScene mScene;
    VNDataMeter* mMeter = nullptr;
};

} // namespace

TEST_F(DataMeterLiveTest, ARecordingMovesTheNeedleToEachNewestSampleOnTheRefreshTimer)
{
    std::shared_ptr<SimulatedUniversalInterface> simulated;
    ZDataToken token = PlugProbeSampledAt(MeterLiveProbe, MeterLiveRateHz, simulated);
    ASSERT_TRUE(token.IsMeasurementWide());
    mMeter->GetDataBundle()->SetInput(0, token);

    ASSERT_TRUE(StartRunAtStream(*simulated));
    ASSERT_TRUE(mMeter->IsRefreshing());

    const ZPolarAxis& axis = *mMeter->GetMeter()->GetAxis();
    const ZMeterVisualElements& needle = *mMeter->GetMeter()->GetVisualElements();
    int checked = 0;
    for (qint64 elapsed = 0; elapsed < MeterLiveRecordMs; elapsed += ZMeterCommon::RefreshIntervalMs) {
        EXPECT_TRUE(PollThroughRefreshPeriod(
            mMeter->GetDataBundle(), elapsed, ZMeterCommon::RefreshIntervalMs, MeterLiveRateHz))
            << elapsed;
        mClock->AdvanceMs(10);
        QCoreApplication::processEvents();
        double newest = 0.0;
        // Rounds before the first usable sample are skipped; the count at the end keeps the test
        // from passing with nothing compared.
        if (!NewestSample(mMeter->GetDataBundle(), newest))
            continue;
        EXPECT_EQ(needle.GetValue(), newest) << "at " << elapsed;
        // The angle comes from the value the needle shows for the sample, not from the raw sample,
        // so it matches what is painted.
        const ZAngle angle = axis.AngleOfValue(needle.ShownValue(newest, true));
        const QImage image = PaintMeter();
        EXPECT_TRUE(MarkedAlong(image, axis, angle, 0.4))
            << "needle at " << angle.Degrees() << " at " << elapsed;
        // A counter-check, so that a meter painted all over does not pass. The second point lies
        // 45 degrees towards the middle: a needle at 60 is checked against 105, one at 120 against
        // 75, and for needles from 0 to 180 the point stays between 45 and 135.
        EXPECT_FALSE(
            MarkedAlong(image, axis, ZAngle(angle.Degrees() + (angle.Degrees() < 90 ? 45 : -45), true), 0.4))
            << "nothing beside the needle at " << elapsed;
        ++checked;
    }
    // 3000 ms in steps of 100 ms make 30 rounds, so up to five may pass without a usable sample.
    EXPECT_GE(checked, 25) << "the samples reached the meter";
    mControl->Stop();
    EXPECT_FALSE(mMeter->IsRefreshing());
}
