#include "tests/support/hardware/RecordingControllerFixture.h"
#include "tests/support/hardware/UniversalProbe.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"
#include "tests/support/plot/ScenePicture.h"
#include "tests/support/usb/SimulatedUniversalInterface.h"

#include "CrossPlatform/graph/VNPlotAreaFFT.h"
#include "CrossPlatform/graph/VNRenderSetFFT.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleFFT.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/ZDuration.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZTriggerManager.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QGraphicsScene>
#include <QtTest/QTest>

#include <cmath>
#include <memory>

namespace {
constexpr int FFTProbe = 3006;
constexpr double FFTRateHz = 1000.0;
constexpr double SineHz = 50.0;
const QSize PaneSize(640, 480);

// Counts the spectra a bundle hands out.
struct SpectrumCounter : ZEventHandlerHost
{
    explicit SpectrumCounter(ZDataBundleFFT& bundle)
    {
        bundle.BundleDataChanged.AddHandler(ZTwoArgDelegate(this, &SpectrumCounter::OnChanged));
    }
    void OnChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs&) { ++mCount; }
    int mCount = 0;
};

// A 50 Hz sine from a simulated universal interface sampled at 1 kHz, recorded by the real controller
// on the test clock, in an FFT pane on a scene.
class FFTPaneLiveTest : public RecordingControllerFixture
{
protected:
    void SetUp() override
    {
        RecordingControllerFixture::SetUp();
        if (HasFatalFailure())
            return;
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mToken = PlugProbeSampledAt(FFTProbe, FFTRateHz, mSimulated);
        ASSERT_FALSE(mToken.GetEUID().isNull());
        // The converter's middle with a swing of a quarter of its range, one code per sample.
        mSimulated->SetCodeSource([](int, qint64 frame) {
            return quint16(8192 + 4000 * std::sin(2.0 * M_PI * SineHz * double(frame) / FFTRateHz));
        });
        mPane = new VNPlotAreaFFT(nullptr, &mDisplay, nullptr, true, nullptr, false, false);
        mScene.addItem(mPane);
        mPane->setGeometry(QRectF(QPointF(0, 0), PaneSize));
        mPane->SetLargestSampleSize(8192);
        mPane->SetBehaviorWhenNewDataSetAdded(1);
        mPane->GetIndependentAxis()->SetRange(0, FFTRateHz / 2);
    }
    void TearDown() override
    {
        delete mPane;
        mPane = nullptr;
        RecordingControllerFixture::TearDown();
        ZUndoStack::DestroyInstance();
    }

    // A recording shown in the pane, at least the given length and until its time series holds that
    // many rows; the pane's one FFT bundle, or null.
    ZDataBundleFFT* Record(qint64 ms, int expected)
    {
        if (!StartRunAtStream(*mSimulated))
            return nullptr;
        mPane->GetRenderSet(0)->AddInput(mToken, true, false);
        const QList<ZDataBundleFFT*> bundles = mPane->GetFFTBundles();
        if (bundles.size() != 1) {
            ADD_FAILURE() << "bundles " << bundles.size();
            return nullptr;
        }
        ZDataBundleFFT* fft = bundles.first();
        for (qint64 step = 0; step < ms / 10; ++step) {
            mClock->AdvanceMs(10);
            mHub->PollForData();
            QCoreApplication::processEvents();
        }
        // The samples come through the hub's reading thread; the run stops once they are in, so that
        // none on their way are dropped.
        const bool complete = QTest::qWaitFor(
            [&] {
                mHub->PollForData();
                mClock->AdvanceMs(1);
                return fft->GetTimeSeriesBundle()->GetNumberOfRows() >= expected;
            },
            5000);
        mControl->Stop();
        if (!complete)
            ADD_FAILURE() << "rows " << fft->GetTimeSeriesBundle()->GetNumberOfRows() << " of " << expected;
        return complete ? fft : nullptr;
    }
    // The row of the largest amplitude and its frequency and amplitude as the bundle shows them.
    static int PeakRow(ZDataBundleFFT& fft, double& frequency, double& amplitude)
    {
        int best = -1;
        amplitude = -1;
        for (int row = 0; row < fft.GetNumberOfRows(); ++row) {
            ZDataValue x;
            ZDataValue y;
            if (fft.GetRawDataAtIndex2D(row, x, y) != int(ZData::NoError) || y.GetValue() <= amplitude)
                continue;
            best = row;
            frequency = x.GetValue();
            amplitude = y.GetValue();
        }
        return best;
    }
    double WindowEnd() const
    {
        ZDuration end = mPane->GetTriggerManager()->GetDataLengths().second;
        end.ConvertToUnit(int32_t(SamplingRate::Seconds));
        return end.GetValue();
    }

    std::shared_ptr<SimulatedUniversalInterface> mSimulated;
    ZDataToken mToken;
    RecordingPlotAreaOwner mDisplay;
    QGraphicsScene mScene;
    VNPlotAreaFFT* mPane = nullptr;
};

} // namespace

TEST_F(FFTPaneLiveTest, TheSpectrumOfTheSinePeaksAtItsFrequencyInEveryUnitAndOnScreen)
{
    ZDataBundleFFT* fft = Record(600, 520);
    ASSERT_NE(fft, nullptr);
    ASSERT_EQ(fft->GetIdealSampleRequired(), 512u);
    fft->Recompute();
    double frequency = 0;
    double amplitude = 0;
    const int peak = PeakRow(*fft, frequency, amplitude);
    ASSERT_GE(peak, 0);
    // Within about one bin of 1000/512 Hz.
    constexpr double tolerance = 2.0;
    EXPECT_NEAR(frequency, SineHz, tolerance);
    EXPECT_NEAR(fft->GetSamplingFrequency(), FFTRateHz, 1e-6);

    // The capture holds 512 samples with a margin (0.532 s), long enough to capture in frames.
    ZTriggerManager* trigger = mPane->GetTriggerManager();
    ASSERT_NE(trigger, nullptr);
    EXPECT_NEAR(WindowEnd(), 512 / FFTRateHz * 1.04, 1e-9);
    EXPECT_NEAR(WindowEnd(), 0.532, 0.001);
    ZDuration start = trigger->GetDataLengths().first;
    start.ConvertToUnit(int32_t(SamplingRate::Seconds));
    EXPECT_DOUBLE_EQ(start.GetValue(), 0.0);
    // The pane keeps the recorded spectrum in view while it monitors: it is the one drawn below.
    mPane->SetBehaviorWhenNewDataSetAdded(0);
    ASSERT_TRUE(mControl->StartMonitoring());
    EXPECT_EQ(trigger->GetFrameMode(), 2);
    mControl->Stop();

    // On screen the trace passes through the peak.
    ZTwoDimensionDataRender* renderer = mPane->GetRenderSet(0)->GetRenderers().first();
    ZDataRenderBasicProperties& look = renderer->GetBasicProperties();
    look.mAntialiasedDrawing = false;
    look.mApplyMasterOpacity = false;
    look.mUseBlackForConnectingLine = false;
    look.mFillDescenderOrRectangle = false;
    const QColor trace = look.GetRenderColor();
    mPane->SetShowMajorGridLines(false);
    mPane->SetShowMinorGridLines(false);
    ZLinearAxis* horizontal = mPane->GetIndependentAxis();
    ZLinearAxis* vertical = mPane->GetLeftAxes().first();
    vertical->SetRange(-amplitude, 2 * amplitude);
    renderer->ResetDrawing();
    const QImage image = ScenePicture(mScene, PaneSize);
    const QPoint at(int(horizontal->mapToScene(horizontal->ValueToPixel(frequency), 0).x()),
        int(vertical->mapToScene(0, vertical->ValueToPixel(amplitude)).y()));
    ASSERT_TRUE(mPane->GetDataArea()->sceneBoundingRect().contains(at));
    EXPECT_EQ(image.pixelColor(at), trace) << at.x() << "," << at.y();

    // In kHz the axis and the bundle show the same peak at a thousandth of the number.
    mPane->GetRenderSet(0)->SetIndependentUnitType(ZDataBundleFFT::KiloHertz);
    EXPECT_EQ(mPane->GetFrequencyUnit(), int(ZDataBundleFFT::KiloHertz));
    EXPECT_DOUBLE_EQ(mPane->GetUnitFactor(), 1000.0);
    horizontal->SetRange(0, FFTRateHz / 2 / 1000.0);
    EXPECT_DOUBLE_EQ(mPane->GetFrequencyMaximum(), FFTRateHz / 2);
    EXPECT_EQ(fft->GetIdealSampleRequired(), 512u) << "the same range in Hz keeps the size";
    double kiloHertz = 0;
    PeakRow(*fft, kiloHertz, amplitude);
    EXPECT_NEAR(kiloHertz, SineHz / 1000.0, tolerance / 1000.0);
}

TEST_F(FFTPaneLiveTest, AZoomStepRecomputesEachBundleAtMostOnceAndManualModeFollowsNothing)
{
    ZDataBundleFFT* fft = Record(600, 520);
    ASSERT_NE(fft, nullptr);
    SpectrumCounter spectra(*fft);
    ZLinearAxis* axis = mPane->GetIndependentAxis();

    axis->SetRange(0, FFTRateHz / 2);
    EXPECT_EQ(spectra.mCount, 0) << "an unchanged size does not recompute";
    // The upper quarter of the band at the same sampling rate wants four times the samples.
    axis->SetRange(FFTRateHz * 3 / 8, FFTRateHz / 2);
    EXPECT_EQ(fft->GetIdealSampleRequired(), 2048u);
    EXPECT_EQ(spectra.mCount, 1);
    EXPECT_NEAR(WindowEnd(), 2048 / FFTRateHz * 1.04, 1e-6);

    // "[" doubles, undo returns.
    spectra.mCount = 0;
    mPane->PushIncreaseSampleSize();
    EXPECT_EQ(fft->GetIdealSampleRequired(), 4096u);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(fft->GetIdealSampleRequired(), 2048u);
    EXPECT_EQ(spectra.mCount, 2);

    mPane->SetManualMode(true);
    EXPECT_EQ(mPane->GetSampleSize(), 2048);
    const double window = WindowEnd();
    const double rate = mPane->GetTriggerManager()->GetSamplingRate().InHertz().GetValue();
    spectra.mCount = 0;
    axis->SetRange(FFTRateHz * 7 / 16, FFTRateHz / 2);
    EXPECT_EQ(fft->GetIdealSampleRequired(), 2048u) << "the axis does not move the bundle";
    EXPECT_DOUBLE_EQ(WindowEnd(), window) << "nor the capture";
    EXPECT_EQ(spectra.mCount, 0);

    // The axis wants twice the top of the band as the trigger's rate.
    axis->SetRange(0, FFTRateHz / 4);
    EXPECT_DOUBLE_EQ(mPane->GetTriggerManager()->GetSamplingRate().InHertz().GetValue(), rate);
    mPane->SetManualMode(false);
    EXPECT_NEAR(mPane->GetTriggerManager()->GetSamplingRate().InHertz().GetValue(), FFTRateHz / 2, 1e-9)
        << "switching off recomputes at once";
}
