/*
 * Records a simulated sine through the real controller and checks what a histogram and a spectrum
 * make of it while the run is still going. SetUp plugs the probe, gives the device its signal and
 * puts both displays on one scene. The test then moves the clock in steps, waits for the stream to
 * catch up and compares the displays with the repository's own count of samples. The helpers read
 * bins and transform rows from the displays' plot areas; drawn pixels are looked at only after the
 * run has stopped.
 */
#include "tests/support/hardware/RecordingControllerFixture.h"
#include "tests/support/plot/ScenePicture.h"
#include "tests/support/usb/SimulatedUniversalInterface.h"

#include "CrossPlatform/graph/VNPlotAreaFFT.h"
#include "CrossPlatform/graph/VNPlotAreaHistogram.h"
#include "CrossPlatform/graph/VNRenderSetHistogram.h"
#include "CrossPlatform/scope/VNHistogramDisplay.h"
#include "CrossPlatform/scope/VNSpectralAnalyzer.h"
#include "CrossPlatform/workbook/StandardWorkbookItem.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleFFT.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleHistogram.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QtTest/QTest>

#include <cmath>
#include <memory>

namespace {
constexpr int SpectrumProbe = 3006;
constexpr double SpectrumRateHz = 1000.0;
constexpr double SpectrumSineHz = 50.0;
constexpr qint64 SpectrumRecordMs = 3000;
constexpr qint64 SpectrumStepMs = 100;
const QSize SpectrumHalfPage(640, 480);

// A histogram and an FFT display side by side on a page show a 50 Hz sine of a simulated universal
// interface, sampled at 1 kHz and recorded by the real controller on the test clock.
class BinnedDisplaysLiveTest : public RecordingControllerFixture
{
protected:
    void SetUp() override
    {
        RecordingControllerFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the lines below would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mToken = PlugProbeSampledAt(SpectrumProbe, SpectrumRateHz, mSimulated);
        ASSERT_FALSE(mToken.GetEUID().isNull());
        // The code depends on the frame number alone, so the signal repeats from run to run: 20
        // frames a period, with codes from 4192 to 12192, which fit in quint16 without wrapping.
        mSimulated->SetCodeSource([](int, qint64 frame) {
            return quint16(
                8192 + 4000 * std::sin(2.0 * M_PI * SpectrumSineHz * double(frame) / SpectrumRateHz));
        });
        mHistogramItem = AddItem(DisplayClassNames::HistogramDisplayClass, 0);
        mSpectrumItem = AddItem(DisplayClassNames::SpectralAnalyzerClass, SpectrumHalfPage.width());
        mHistogram = qobject_cast<VNHistogramDisplay*>(mHistogramItem->GetContentWidget());
        mSpectrum = qobject_cast<VNSpectralAnalyzer*>(mSpectrumItem->GetContentWidget());
        ASSERT_NE(mHistogram, nullptr);
        ASSERT_NE(mSpectrum, nullptr);
        mHistogram->SetAddNewDataSets(true);
        mHistogram->FirstHistogramPlotArea()->SetBehaviorWhenNewDataSetAdded(2);
        mHistogram->SetBinWidthValue(0.5);
        // The axis ends at half the sampling rate, 500 Hz, the highest frequency that samples
        // taken at 1 kHz can represent; the 50 Hz peak lies a tenth of the way along.
        mSpectrum->GetPlotAreas().first()->GetIndependentAxis()->SetRange(0, SpectrumRateHz / 2);
    }
    void TearDown() override
    {
        if (mControl)
            mControl->Stop();
        // Deleting the items while the scene is alive takes them out of it, so the scene's
        // destructor doesn't delete them a second time. After a SetUp that ended early the
        // pointers may still be null, and deleting null does nothing.
        delete mHistogramItem;
        delete mSpectrumItem;
        RecordingControllerFixture::TearDown();
        ZUndoStack::DestroyInstance();
    }
    // Failure is reported with EXPECT_TRUE because fatal assertions can't be used in a function
    // that returns a value; SetUp catches a missing widget through its null checks on the casts.
    StandardWorkbookItem* AddItem(const QString& className, int left)
    {
        auto* item = new StandardWorkbookItem;
        mScene.addItem(item);
        item->setGeometry(QRectF(QPointF(left, 0), SpectrumHalfPage));
        EXPECT_TRUE(item->CreateContent(className));
        return item;
    }
    // The values of the run recorded so far, as the repository holds them.
    int RecordedSamples() const
    {
        // A source that is missing or isn't a measurement makes the cast null. That, like a null
        // data set, reads as 0 samples, which the test takes as nothing to compare yet.
        auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(
            ZDataRepository::Instance()->GetDataSource(mToken.GetEUID()));
        ZDataSet* run = measurement ? measurement->GetDataSet(measurement->GetLastOwnDataSetId()) : nullptr;
        return run ? int(run->GetCount()) : 0;
    }
    // Sums the counts over the bins of the render set. With one count a sample, a sample that is
    // dropped, counted twice or left outside the bins shows as a difference from RecordedSamples.
    double HistogramTotal() const
    {
        VNPlotAreaHistogram* pane = mHistogram->FirstHistogramPlotArea();
        double total = 0;
        for (int bin = 0; bin < pane->GetHistogramRenderSet()->GetBinCount(); ++bin)
            total += pane->GetTotalCountAtBin(unsigned(bin));
        return total;
    }
    ZDataBundleFFT* SpectrumBundle() const
    {
        auto* pane = dynamic_cast<VNPlotAreaFFT*>(mSpectrum->GetPlotAreas().value(0));
        const QList<ZDataBundleFFT*> bundles = pane ? pane->GetFFTBundles() : QList<ZDataBundleFFT*>();
        return bundles.isEmpty() ? nullptr : bundles.last();
    }
    // Both results start at -1, so the first readable row with an amplitude of 0 or more is taken,
    // and they stay -1 if no row can be read. On a tie the earlier row stays, since only a
    // strictly greater amplitude replaces it.
    static double PeakFrequency(ZDataBundleFFT& fft, double& amplitude)
    {
        double frequency = -1;
        amplitude = -1;
        for (int row = 0; row < fft.GetNumberOfRows(); ++row) {
            ZDataValue x;
            ZDataValue y;
            if (fft.GetRawDataAtIndex2D(row, x, y) != int(ZData::NoError) || y.GetValue() <= amplitude)
                continue;
            frequency = x.GetValue();
            amplitude = y.GetValue();
        }
        return frequency;
    }

    std::shared_ptr<SimulatedUniversalInterface> mSimulated;
    ZDataToken mToken;
    QGraphicsScene mScene;
    StandardWorkbookItem* mHistogramItem = nullptr;
    StandardWorkbookItem* mSpectrumItem = nullptr;
    VNHistogramDisplay* mHistogram = nullptr;
    VNSpectralAnalyzer* mSpectrum = nullptr;
};

} // namespace

TEST_F(BinnedDisplaysLiveTest, AfterEachAdvanceTheHistogramCountsEverySampleAndTheSpectrumPeaksAtTheSine)
{
    ASSERT_TRUE(StartRunAtStream(*mSimulated));
    // Both displays show the measurement of the run under way.
    mHistogram->SetDataSource(mToken.GetEUID().toString());
    mSpectrum->SetDataSource(mToken.GetEUID().toString());
    int checked = 0;
    for (qint64 at = 0; at < SpectrumRecordMs; at += SpectrumStepMs) {
        for (qint64 ms = 0; ms < SpectrumStepMs; ms += 10) {
            mClock->AdvanceMs(10);
            mHub->PollForData();
            QCoreApplication::processEvents();
        }
        // The samples on their way through the hub's reading thread are in before the counts are read.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                mHub->PollForData();
                QCoreApplication::processEvents();
                return mSimulated->IsStreamCaughtUp();
            },
            2000));
        const int samples = RecordedSamples();
        if (samples == 0)
            continue;
        EXPECT_DOUBLE_EQ(HistogramTotal(), samples) << "at " << at + SpectrumStepMs << " ms";
        ZDataBundleFFT* fft = SpectrumBundle();
        ASSERT_NE(fft, nullptr);
        // The newest samples fill a transform of the bundle's size: its peak is the sine's.
        ZData::IDataBundle2D* series = fft->GetTimeSeriesBundle();
        if (series && series->GetNumberOfRows() >= 2 * int(fft->GetIdealSampleRequired())) {
            fft->Recompute();
            double amplitude = 0;
            EXPECT_NEAR(PeakFrequency(*fft, amplitude), SpectrumSineHz, 2.0)
                << "at " << at + SpectrumStepMs << " ms";
            EXPECT_GT(amplitude, 0.0);
            ++checked;
        }
    }
    mControl->Stop();
    // The peak is checked only in steps where the time series is long enough, so a series that
    // never grew would otherwise pass unnoticed. Of the 30 steps, at least 11 must have reached
    // the check.
    EXPECT_GT(checked, 10) << "the spectrum was checked through most of the run";
    EXPECT_GE(RecordedSamples(), int(0.9 * SpectrumRateHz * SpectrumRecordMs / 1000));

    // Both displays draw: the histogram's bars and the spectrum's trace leave the white page.
    const QImage picture
        = ScenePicture(mScene, QSize(2 * SpectrumHalfPage.width(), SpectrumHalfPage.height()));
    // Counts the pixels that aren't white on a grid of every second column and row, about a
    // quarter of the area, and keeps 2 pixels off the edges so that a border there isn't counted.
    // Scene coordinates serve as pixel indices: the picture is 1280 by 480 pixels, the size of the
    // two items side by side.
    auto inked = [&](const QRectF& area) {
        int count = 0;
        for (int y = int(area.top()) + 2; y < int(area.bottom()) - 2; y += 2) {
            for (int x = int(area.left()) + 2; x < int(area.right()) - 2; x += 2)
                count += picture.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
        }
        return count;
    };
    const QRectF bars = mHistogram->FirstHistogramPlotArea()->GetDataArea()->sceneBoundingRect();
    const QRectF trace = mSpectrum->GetPlotAreas().first()->GetDataArea()->sceneBoundingRect();
    EXPECT_GT(inked(bars), 100);
    EXPECT_GT(inked(trace), 20);
}
