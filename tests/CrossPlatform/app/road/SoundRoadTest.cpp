// The computer's own sound input as a teacher finds it: the set-up tool from the tool palette shows the
// computer's block with its sound sensor, its toggle switches it on, and Record Data on a page with a
// graph, a table, digits and an FFT display records the sound server's 440 Hz tone into a run that
// each display takes; saved, renewed and opened again, the run and the displays come back.
#include "tests/CrossPlatform/app/road/RoadSoundFixture.h"
#include "tests/CrossPlatform/app/road/RoadTableStatistics.h"
#include "tests/support/LogCapture.h"
#include "tests/support/sound/PrivateSoundServer.h"

#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"
#include "CrossPlatform/graph/VNPlotAreaFFT.h"
#include "CrossPlatform/graphtools/CurveFitParameterRow.h"
#include "CrossPlatform/graphtools/CurveFitParameterWidget.h"
#include "CrossPlatform/graphtools/VNCurveFit.h"
#include "CrossPlatform/graphtools/VNCurveFitAnnotation.h"
#include "CrossPlatform/graphtools/VNCurveFitAnnotationToolWidget.h"
#include "CrossPlatform/hardwaresetup/HardwareSetupMainWidget.h"
#include "CrossPlatform/hardwaresetup/HardwareSetupTool.h"
#include "CrossPlatform/hardwaresetup/InterfaceWidgetContainer.h"
#include "CrossPlatform/hardwaresetup/SensorWidget.h"
#include "CrossPlatform/hardwaresetup/SensorWidgetContainer.h"
#include "CrossPlatform/meters/VNDataDigits.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "CrossPlatform/scope/VNSpectralAnalyzer.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleFFT.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ISensorSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SensorSettingsCollection.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZCurveFitRenderer.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderTable.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/interfaces/onboard/OnBoardSensorInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/transports/onboard/QtOnBoardSoundDriver.h"

#include <QAbstractButton>
#include <QAudioDeviceInfo>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

namespace {

constexpr int ToneHz = RoadToneHz;
constexpr int RecordMs = 2000;
// The control bar's faster-rate steps from the sound sensor's 11,025 Hz go through the rates its input
// lists: 16 kHz, then 22,050 Hz.
constexpr double SoundRateHz = 22050;
constexpr int IncreaseRateButton = 8;
constexpr int RateLabel = 3;
// Longer than the program's own short timers that the set-up starts (a display's tool bar fades in over
// 200 ms; the repository deletes what a display let go 1 ms on).
constexpr int ReachForTheButtonMs = 300;

class SoundRoadTest : public RoadSoundFixture
{
protected:
    // The control bar's faster-rate button, pressed until the sound sensor's rate is the one given: each
    // click shows the next rate on the bar at once.
    void RaiseTheRateTo(PageControlBar& bar, double rateHz)
    {
        QToolButton* faster = bar.GetButton(IncreaseRateButton);
        QLabel* shown = bar.GetLabel(RateLabel);
        ASSERT_TRUE(faster && shown);
        ExperimentControls::IExperimentSettings* settings
            = ZExperimentControl::Instance()->GetActiveSettings();
        ASSERT_NE(settings, nullptr);
        // One sensor: the button steps its own rate.
        ASSERT_FALSE(settings->IsUsingCommonSamplingRate());
        ExperimentControls::ISensorSettings* sensor = settings->GetActiveSensorSettings();
        ASSERT_NE(sensor, nullptr);
        const auto rate = [sensor] { return sensor->GetSamplingRate().InHertz().GetValue(); };
        for (int press = 0; press < 8 && rate() < rateHz; ++press) {
            ASSERT_TRUE(faster->isEnabled()) << "no faster rate than " << rate() << " Hz";
            const QString before = shown->text();
            QTest::mouseClick(faster, Qt::LeftButton);
            EXPECT_NE(shown->text(), before) << "the click left the bar at " << before.toStdString();
            EXPECT_NEAR(ShownRateHz(bar), rate(), 0.005 * rate()) << shown->text().toStdString();
        }
        ASSERT_EQ(rate(), rateHz);
    }
    // The rate the bar shows, read as a person reads it ("22.05 kHz").
    static double ShownRateHz(PageControlBar& bar)
    {
        QLabel* shown = bar.GetLabel(RateLabel);
        const QStringList parts = shown ? shown->text().split(QLatin1Char(' ')) : QStringList();
        if (parts.size() != 2)
            return -1;
        const double factor = parts[1] == QLatin1String("kHz") ? 1000.0
            : parts[1] == QLatin1String("Hz")                  ? 1.0
                                                               : -1.0;
        bool ok = false;
        const double value = QLocale::c().toDouble(parts[0], &ok);
        return ok && factor > 0 ? value * factor : -1;
    }
    // Real time passes for the sound while the test clock drives the hub's polls as its timers would;
    // the longest main-thread turn of one 50 ms poll step is kept, on the real clock and on the thread's
    // own clock (which the machine's other programs do not lengthen).
    bool RecordUntil(const std::function<bool()>& done, int timeoutMs)
    {
        QElapsedTimer turn;
        return QTest::qWaitFor(
            [&] {
                turn.start();
                const qint64 cpuStart = ThreadCpuNs();
                mClock->AdvanceMs(50);
                QCoreApplication::processEvents();
                mPollCpuNs.push_back(ThreadCpuNs() - cpuStart);
                mBusiestPollNs = std::max(mBusiestPollNs, turn.nsecsElapsed());
                mPollNs.push_back(turn.nsecsElapsed());
                return done();
            },
            timeoutMs);
    }
    // What the set-up made is shown, laid out and polished before Record Data is pressed, and the
    // program's own short timers that the set-up started run out, as in the time a person takes to reach
    // for the button: otherwise the first poll would carry all of it. Two passes at each step, for the
    // events that the first one posts (layouts post paints).
    void LetThePageShow()
    {
        for (int step = 0; step < ReachForTheButtonMs / 50; ++step) {
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            mClock->AdvanceMs(50);
        }
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    static qint64 ThreadCpuNs()
    {
        timespec now {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }
    // The displays' bundles align their rows on timers of the test clock: it moves on, in poll steps,
    // until the condition holds (at most 5 s of real time).
    bool SettleUntil(const std::function<bool()>& done)
    {
        return QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(50);
                QCoreApplication::processEvents();
                return done();
            },
            5000);
    }
    template <typename Display> static Display* ContentOf(WorkbookItem* item)
    {
        return item ? qobject_cast<Display*>(item->GetContentWidget()) : nullptr;
    }
    // The last display of the kind on the page, or null.
    template <typename Display> Display* OnPage(int index)
    {
        Display* display = nullptr;
        WorkbookPage* page = Pages().GetPage(index);
        for (WorkbookItem* item : page ? page->GetContentScene()->GetItems() : QList<WorkbookItem*>()) {
            if (auto* found = qobject_cast<Display*>(item->GetContentWidget()))
                display = found;
        }
        return display;
    }
    // The kinds of the displays on every page, in the pages' order.
    QStringList DisplaysOfThePages()
    {
        QStringList kinds;
        for (int index = 0; index < Pages().count(); ++index) {
            for (WorkbookItem* item : Pages().GetPage(index)->GetContentScene()->GetItems()) {
                QGraphicsWidget* content = item->GetContentWidget();
                kinds << QStringLiteral("page %1: %2")
                             .arg(index + 1)
                             .arg(QString::fromLatin1(content ? content->metaObject()->className() : "none"));
            }
        }
        return kinds;
    }
    static RecordedRun OnlyRunOf(ZDataMeasurement& measurement)
    {
        QList<QUuid> runs;
        measurement.GetDataSetIdsOfGroup(
            runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
        EXPECT_EQ(runs.size(), 1) << qPrintable(measurement.GetLongName());
        return runs.isEmpty() ? RecordedRun() : RecordedRun::Read(measurement, runs.first());
    }
    static ZDataBundleFFT* SpectrumBundle(VNSpectralAnalyzer& spectrum)
    {
        auto* pane = dynamic_cast<VNPlotAreaFFT*>(spectrum.GetPlotAreas().value(0));
        const QList<ZDataBundleFFT*> bundles = pane ? pane->GetFFTBundles() : QList<ZDataBundleFFT*>();
        return bundles.isEmpty() ? nullptr : bundles.last();
    }
    // The frequency of the highest bin of the spectrum and its bin width.
    static double PeakFrequency(ZDataBundleFFT& fft, double& binWidth)
    {
        fft.Recompute();
        double frequency = -1;
        double amplitude = -1;
        double previous = 0;
        binWidth = 0;
        for (int row = 0; row < fft.GetNumberOfRows(); ++row) {
            ZDataValue x;
            ZDataValue y;
            if (fft.GetRawDataAtIndex2D(row, x, y) != int(ZData::NoError))
                continue;
            if (row == 1)
                binWidth = x.GetValue() - previous;
            previous = x.GetValue();
            if (y.GetValue() > amplitude) {
                frequency = x.GetValue();
                amplitude = y.GetValue();
            }
        }
        return frequency;
    }
    // The FFT display's spectrum of the run, once its time series holds a transform's worth of samples:
    // the frequency of its highest bin, and the bin width.
    double SpectrumPeak(VNSpectralAnalyzer& spectrum, double& binWidth, const char* when)
    {
        binWidth = 0;
        ZDataBundleFFT* fft = SpectrumBundle(spectrum);
        EXPECT_NE(fft, nullptr) << when << ": the FFT display has no spectrum";
        if (!fft)
            return -1;
        ZData::IDataBundle2D* series = fft->GetTimeSeriesBundle();
        EXPECT_TRUE(SettleUntil([&] {
            return series && series->GetNumberOfRows() >= int(fft->GetIdealSampleRequired());
        })) << when
            << ": the spectrum's time series holds " << (series ? series->GetNumberOfRows() : -1);
        return PeakFrequency(*fft, binWidth);
    }
    // The FFT display's renderer of the run, or null.
    static ZTwoDimensionDataRender* SpectrumRenderer(VNSpectralAnalyzer& spectrum, const QUuid& run)
    {
        VNPlotArea* pane = spectrum.GetPlotAreas().value(0);
        for (ZRenderSet* renderSet : pane ? pane->GetRenderSets() : QList<ZRenderSet*>()) {
            for (ZTwoDimensionDataRender* candidate : renderSet->GetRenderers()) {
                if (candidate->GetDataToken().GetDataSetID() == run)
                    return candidate;
            }
        }
        return nullptr;
    }
    // The frequency under the highest pixel that the page draws of the FFT display's spectrum of the
    // run (its black line or its fill in the run's colour, over the data area), once the spectrum holds
    // its bins; the spectrum's bin width and the width of a pixel in Hz. -1 when nothing is drawn.
    double DrawnSpectrumPeak(VNSpectralAnalyzer& spectrum, const QUuid& run, double& binWidth,
        double& pixelWidth, const char* when)
    {
        binWidth = 0;
        pixelWidth = 0;
        auto* pane = dynamic_cast<VNPlotAreaFFT*>(spectrum.GetPlotAreas().value(0));
        ZTwoDimensionDataRender* renderer = SpectrumRenderer(spectrum, run);
        EXPECT_TRUE(pane && renderer) << when << ": the FFT display has no spectrum of the run";
        if (!pane || !renderer)
            return -1;
        EXPECT_TRUE(renderer->GetBasicProperties().mShowRenderer) << when;
        ZData::IDataBundle2D* bins = renderer->GetBundle();
        EXPECT_TRUE(SettleUntil([&] { return bins && bins->GetNumberOfRows() > 1; }))
            << when << ": the spectrum holds " << (bins ? bins->GetNumberOfRows() : -1) << " bins";
        ZDataValue x0;
        ZDataValue x1;
        ZDataValue y;
        if (bins && bins->GetRawDataAtIndex2D(0, x0, y) == int(ZData::NoError)
            && bins->GetRawDataAtIndex2D(1, x1, y) == int(ZData::NoError))
            binWidth = x1.GetValue() - x0.GetValue();
        const QImage shown = PagePicture();
        const QRect area = pane->GetDataArea()->sceneBoundingRect().toAlignedRect().adjusted(2, 2, -2, -2);
        const QColor fill = renderer->GetBasicProperties().GetRenderColor();
        // The legend stands over the data with a black frame; the grid's grey is no bar's black.
        const auto traced = [&](int column, int row) {
            const QColor colour = shown.pixelColor(column, row);
            return !UnderTheLegend(*pane, QPoint(column, row))
                && (ShowsTheTrace(colour, fill) || ShowsTheTrace(colour, Qt::black, 0.6));
        };
        QPoint top(-1, area.bottom() + 1);
        for (int column = area.left(); column <= area.right(); ++column) {
            for (int row = area.top(); row < top.y(); ++row) {
                if (traced(column, row)) {
                    top = QPoint(column, row);
                    break;
                }
            }
        }
        // The highest bin is a bar a few pixels wide, outlined: its middle.
        int right = top.x();
        while (top.x() >= 0 && right < area.right() && traced(right + 1, top.y()))
            ++right;
        EXPECT_GE(top.x(), 0) << when << ": the FFT display draws nothing of the run";
        if (top.x() < 0)
            return -1;
        ZLinearAxis* axis = pane->GetIndependentAxis();
        const auto frequencyAt = [axis](int column) {
            return axis->PixelToValue(axis->mapFromScene(QPointF(column + 0.5, 0)).x());
        };
        pixelWidth = std::fabs(frequencyAt(top.x() + 1) - frequencyAt(top.x())) * pane->GetUnitFactor();
        return (frequencyAt(top.x()) + frequencyAt(right)) / 2.0 * pane->GetUnitFactor();
    }
    // The FFT display's frequency axis is fitted to the sound's rate, and its highest drawn bar is the
    // tone's bin or the next one, give or take the pixel that the drawing rounds the bar's edges to.
    void ExpectSpectrumDrawsTheTone(
        VNSpectralAnalyzer& spectrum, const QUuid& run, double rateHz, const char* when)
    {
        auto* pane = dynamic_cast<VNPlotAreaFFT*>(spectrum.GetPlotAreas().value(0));
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(pane->GetFrequencyMinimum(), 0.0) << when;
        EXPECT_NEAR(pane->GetFrequencyMaximum(), rateHz / 2.0, 0.5)
            << when << ": the frequency axis is not fitted";
        double binWidth = 0;
        double pixelWidth = 0;
        const double peak = DrawnSpectrumPeak(spectrum, run, binWidth, pixelWidth, when);
        ASSERT_GT(binWidth, 0.0) << when;
        EXPECT_NEAR(peak, ToneHz, binWidth + pixelWidth) << when;
    }
    // The graph's renderer of the run is shown, its bundle aligns every sample of the run, and the page
    // draws the trace colour where three of its samples map.
    void ExpectGraphDrawsRun(
        VNLineGraph& graph, const RecordedRun& run, const char* when, QVector<QPoint>* drawnAt = nullptr)
    {
        VNPlotArea* plotArea = graph.GetPlotAreas().value(0);
        ASSERT_NE(plotArea, nullptr);
        ZTwoDimensionDataRender* renderer = nullptr;
        for (ZTwoDimensionDataRender* candidate : plotArea->GetRenderSet(0)->GetRenderers()) {
            if (candidate->GetDataToken().GetDataSetID() == run.mId)
                renderer = candidate;
        }
        ASSERT_NE(renderer, nullptr) << when << ": no renderer of the graph takes the run";
        EXPECT_TRUE(renderer->GetBasicProperties().mShowRenderer) << when;
        ZData::IDataBundle2D* bundle = renderer->GetBundle();
        ASSERT_NE(bundle, nullptr) << when;
        EXPECT_TRUE(SettleUntil([&] { return bundle->GetNumberOfRows() >= run.mValues.size(); }))
            << when << ": the graph's bundle holds " << bundle->GetNumberOfRows() << " rows";

        const QColor trace = renderer->GetBasicProperties().GetRenderColor();
        // Drawn once, the legend takes its place: in a graph this small it stands over the whole run, and
        // the teacher closes it; the samples read are those it leaves in view.
        PagePicture();
        const int nearest = RowsClearOfTheLegend(*plotArea, run, { 3 }).first();
        if (UnderTheLegend(*plotArea, SamplePixels(*plotArea, run, { nearest }).first()))
            ASSERT_NO_FATAL_FAILURE(CloseTheLegend(*plotArea));
        const QImage shown = PagePicture();
        const QRectF dataArea = plotArea->GetDataArea()->sceneBoundingRect();
        const QVector<QPoint> pixels = SamplePixels(*plotArea, run, RowsClearOfTheLegend(*plotArea, run));
        if (drawnAt)
            *drawnAt = pixels;
        for (const QPoint& at : pixels) {
            EXPECT_TRUE(dataArea.contains(at))
                << when << ": " << at.x() << "," << at.y() << " is off the graph";
            EXPECT_FALSE(UnderTheLegend(*plotArea, at)) << when << ": the legend stands over the run";
            EXPECT_TRUE(TraceNear(shown, at, trace)) << when << ": sample at " << at.x() << "," << at.y()
                                                     << " shows " << qPrintable(shown.pixelColor(at).name());
        }
    }

    // The poll turn below which the given share of the turns lie, in microseconds.
    int PollShareUs(double share, bool cpu = false) const
    {
        std::vector<qint64> sorted = cpu ? mPollCpuNs : mPollNs;
        if (sorted.empty())
            return -1;
        std::sort(sorted.begin(), sorted.end());
        return int(sorted[std::min(sorted.size() - 1, size_t(share * double(sorted.size())))] / 1000);
    }
    void RecordPollFigures(const char* suffix)
    {
        RecordProperty(std::string("busiest_poll_us_") + suffix, int(mBusiestPollNs / 1000));
        RecordProperty(std::string("median_poll_us_") + suffix, PollShareUs(0.5));
        RecordProperty(std::string("p90_poll_us_") + suffix, PollShareUs(0.9));
        RecordProperty(std::string("polls_") + suffix, int(mPollNs.size()));
        // Which turn was the busiest (the first takes what the run's start left), and the busiest of the
        // turns that follow it.
        RecordProperty(std::string("busiest_poll_turn_") + suffix,
            int(std::max_element(mPollNs.begin(), mPollNs.end()) - mPollNs.begin()));
        const qint64 later
            = mPollNs.size() > 1 ? *std::max_element(mPollNs.begin() + 1, mPollNs.end()) : qint64(-1000);
        RecordProperty(std::string("busiest_later_poll_us_") + suffix, int(later / 1000));
        if (mPollCpuNs.empty())
            return;
        RecordProperty(std::string("busiest_poll_cpu_us_") + suffix,
            int(*std::max_element(mPollCpuNs.begin(), mPollCpuNs.end()) / 1000));
        RecordProperty(std::string("median_poll_cpu_us_") + suffix, PollShareUs(0.5, true));
        const qint64 laterCpu = mPollCpuNs.size() > 1
            ? *std::max_element(mPollCpuNs.begin() + 1, mPollCpuNs.end())
            : qint64(-1000);
        RecordProperty(std::string("busiest_later_poll_cpu_us_") + suffix, int(laterCpu / 1000));
    }

    qint64 mBusiestPollNs = 0;
    std::vector<qint64> mPollNs;
    std::vector<qint64> mPollCpuNs;
};

TEST_F(SoundRoadTest, TheComputersSoundSensorSwitchedOnInTheSetUpToolRecordsARunEveryDisplayTakes)
{
    // The sound server's tone is the computer's default input, and no recorder of the tests stands in.
    ASSERT_EQ(QAudioDeviceInfo::defaultInputDevice().deviceName(), PrivateSoundServer::SourceName());
    // The sample experiment, opened as the teacher opened it before, with its recorded voltage.
    OpenThroughTheFileMenu(mSample);
    ZDataMeasurement* voltage = MeasurementNamed(QStringLiteral("Voltage"));
    ASSERT_NE(voltage, nullptr) << "the sample experiment did not open";
    const RecordedRun voltageRun = OnlyRunOf(*voltage);
    ASSERT_GE(voltageRun.mValues.size(), 30);
    OnBoardSensorInterface* computer = ComputerInterface();
    ASSERT_NE(computer, nullptr) << "the hub offered no interface of the computer's own sensors";
    OrvikSensor* sound = SoundSensorOf(*computer);
    ASSERT_NE(sound, nullptr) << "the computer's interface holds no sound sensor";
    ASSERT_FALSE(sound->IsOn());

    ASSERT_NO_FATAL_FAILURE(SwitchOnInTheSetUpTool(*computer, *sound));
    ASSERT_TRUE(sound->IsOn()) << "the toggle did not switch the sound sensor on";
    // Open, the set-up tool lies over the page, where the displays are.
    ASSERT_NO_FATAL_FAILURE(CloseTheSetupTool());
    ASSERT_FALSE(sound->GetMeasurements(false).isEmpty());
    ZDataMeasurement* measurement = RepositoryMeasurement(sound->GetMeasurements(false).first());
    ASSERT_NE(measurement, nullptr);
    const QString name = measurement->GetLongName();

    // Page 3 takes a graph of the sound chosen on its axis, a table, digits and an FFT display.
    ASSERT_NO_FATAL_FAILURE(ClickPageTab(2));
    VNLineGraph* graph = GraphFromThePalette();
    ASSERT_NE(graph, nullptr);
    auto* vertical = qobject_cast<VNLinearAxis*>(graph->GetPlotAreas().value(0)->GetLeftAxes().value(0));
    ASSERT_NE(vertical, nullptr);
    ChooseFromTheAxisMenu(*vertical, name);
    auto* table = ContentOf<VNDataTable>(DisplayFromThePalette(DisplayClassNames::DataTableClass));
    auto* digits = ContentOf<VNDataDigits>(DisplayFromThePalette(DisplayClassNames::DataDigitsClass));
    auto* spectrum
        = ContentOf<VNSpectralAnalyzer>(DisplayFromThePalette(DisplayClassNames::SpectralAnalyzerClass));
    ASSERT_TRUE(table && digits && spectrum) << "the palette made not every display";
    // The table, the digits and the spectrum take the sound from their own measurement menus: the
    // table's in the header of its value column, the spectrum's on its vertical axis.
    const int valueColumn = 1;
    ASSERT_NE(table->GetHeaderTable(), nullptr);
    ChooseFromTheMenu(table->GetHeaderTable()->GetMeasurementSelector(valueColumn), name);
    ChooseFromTheMenu(digits->GetMeasurementSelector(), name);
    auto* spectrumAxis
        = qobject_cast<VNLinearAxis*>(spectrum->GetPlotAreas().value(0)->GetLeftAxes().value(0));
    ASSERT_NE(spectrumAxis, nullptr);
    ChooseFromTheAxisMenu(*spectrumAxis, name);

    // Record Data on the control bar, about 2 s of sound, then the same button stops.
    PageControlBar* bar = CurrentPage()->GetControlBar();
    ASSERT_NE(bar, nullptr);
    QToolButton* record = bar->GetButton(RecordButton);
    ASSERT_NE(record, nullptr);
    ASSERT_NO_FATAL_FAILURE(RaiseTheRateTo(*bar, SoundRateHz));
    const double shownHz = ShownRateHz(*bar);
    RecordProperty("shown_rate_hz", int(std::lround(shownHz)));
    ASSERT_TRUE(record->isEnabled()) << "Record Data is off with the sound sensor on";
    QVector<int32_t> runsBefore;
    ZDataRepository::Instance()->CollectSensorRunNumbers(runsBefore);
    LetThePageShow();
    // The press itself (the controller's start, the new run's renderers, the control bars' refreshes) is
    // main-thread time too, outside the polls. What it posts (the repaint of what it changed, the tool
    // bars' refreshes) runs as soon as the click returns to the event loop, before the hub's next poll.
    const qint64 pressCpuStart = ThreadCpuNs();
    QTest::mouseClick(record, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    RecordProperty("record_press_cpu_us_with_displays", int((ThreadCpuNs() - pressCpuStart) / 1000));
    ZExperimentControl* control = ZExperimentControl::Instance();
    ASSERT_FALSE(control->IsIdle()) << "Record Data did not start";
    // The rate the sensor records at, set as the recording starts.
    const double rateHz = 1.0 / sound->GetSamplePeriod(true);
    EXPECT_NEAR(rateHz, SoundRateHz, 0.5);
    RecordProperty("sound_rate_hz", int(std::lround(rateHz)));
    const int wanted = int(rateHz * RecordMs / 1000);
    const bool recorded = RecordUntil([&] { return SamplesOf(measurement) >= wanted; }, 10000);
    QTest::mouseClick(record, Qt::LeftButton);
    ASSERT_TRUE(SettleUntil([control] { return control->IsIdle(); })) << "Stop did not stop";
    ASSERT_TRUE(recorded) << SamplesOf(measurement) << " of " << wanted << " samples arrived";
    RecordPollFigures("with_displays");

    QVector<int32_t> runsAfter;
    ZDataRepository::Instance()->CollectSensorRunNumbers(runsAfter);
    EXPECT_EQ(runsAfter.size(), runsBefore.size() + 1) << "one new run";
    QList<QUuid> runs;
    measurement->GetDataSetIdsOfGroup(runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
    ASSERT_EQ(runs.size(), 1);
    const RecordedRun run = RecordedRun::Read(*measurement, runs.first());
    // The samples are timed at the sensor's rate, and the run holds its 2 s within 10 %: the sound comes
    // in short periods, and Stop follows the poll that brought the last of the 2 s.
    ASSERT_GE(run.mValues.size(), 2);
    EXPECT_NEAR(run.mTimes.last() - run.mTimes.first(), (run.mValues.size() - 1) / rateHz, 1e-6);
    // The rate the bar showed before Record is the run's: its rows over its length.
    const double recordedHz = (run.mValues.size() - 1) / (run.mTimes.last() - run.mTimes.first());
    EXPECT_NEAR(recordedHz, shownHz, 0.005 * shownHz);
    RecordProperty("recorded_rows_per_s", int(std::lround(recordedHz)));
    EXPECT_GE(run.mValues.size(), wanted);
    EXPECT_LE(run.mValues.size(), int(1.1 * wanted));
    RecordProperty("recorded_samples", run.mValues.size());
    // The graph draws it, the table lists its first values, the digits show its last one.
    QVector<QPoint> soundPixels;
    ExpectGraphDrawsRun(*graph, run, "recorded", &soundPixels);
    ZDataContentTable* content = table->GetContentTable();
    ZData::IDataBundlenD* rows = table->GetDataBundle();
    ASSERT_TRUE(content && rows);
    EXPECT_TRUE(QTest::qWaitFor([&] { return content->GetUsedRowCount() >= 3; }, 5000));
    // The column shows the format its statistics settle, once they are in.
    EXPECT_TRUE(SettleUntil([&] { return TableStatisticsCame(*table); }))
        << "the table's statistics did not come";
    ZNumberFormatter valueFormat = content->GetColumnShownNumberFormat(valueColumn);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(content->GetCellText(i, valueColumn), valueFormat.FormatValue(run.mValues[i]))
            << "row " << i;
    ZData::IDataBundle* shown = digits->GetDataBundle();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(digits->GetValueLabel()->GetText(),
        shown->GetInputNumberFormatter(0).FormatValue(run.mValues.last()));

    // The FFT display's highest peak is the tone's, within one bin.
    double binWidth = 0;
    const double peak = SpectrumPeak(*spectrum, binWidth, "recorded");
    ASSERT_GT(binWidth, 0.0);
    EXPECT_NEAR(peak, ToneHz, binWidth);
    RecordProperty("fft_bin_width_mhz", int(std::lround(binWidth * 1000)));

    // The sample's graph on page 1 still draws the voltage run.
    ASSERT_NO_FATAL_FAILURE(ClickPageTab(0));
    VNLineGraph* voltageGraph = OnPage<VNLineGraph>(0);
    ASSERT_NE(voltageGraph, nullptr);
    QVector<QPoint> voltagePixels;
    ExpectGraphDrawsRun(*voltageGraph, voltageRun, "recorded, page 1", &voltagePixels);
    const QStringList displays = DisplaysOfThePages();

    // Saved under a new name, a new experiment, then the file again: both runs, the pages and their
    // displays come back, the graphs draw the same samples at the same pixels and the spectrum's peak
    // lies in the same bin.
    const QString saved = mFolder.filePath(QStringLiteral("Sound.vlm"));
    SaveAsThroughTheFileMenu(saved);
    ASSERT_TRUE(QFile::exists(saved));
    NewThroughTheFileMenu();
    OpenThroughTheFileMenu(saved);
    EXPECT_EQ(DisplaysOfThePages(), displays);
    ZDataMeasurement* reopened = MeasurementNamed(name);
    ASSERT_NE(reopened, nullptr) << "the sound measurement did not come back";
    EXPECT_TRUE(OnlyRunOf(*reopened).IsSameAs(run));
    ZDataMeasurement* voltageAgain = MeasurementNamed(QStringLiteral("Voltage"));
    ASSERT_NE(voltageAgain, nullptr) << "the sample's voltage did not come back";
    EXPECT_TRUE(OnlyRunOf(*voltageAgain).IsSameAs(voltageRun));
    ASSERT_NO_FATAL_FAILURE(ClickPageTab(0));
    VNLineGraph* voltageGraphAgain = OnPage<VNLineGraph>(0);
    ASSERT_NE(voltageGraphAgain, nullptr);
    QVector<QPoint> voltagePixelsAgain;
    ExpectGraphDrawsRun(*voltageGraphAgain, voltageRun, "reopened, page 1", &voltagePixelsAgain);
    EXPECT_EQ(voltagePixelsAgain, voltagePixels);
    ASSERT_NO_FATAL_FAILURE(ClickPageTab(2));
    VNLineGraph* graphAgain = OnPage<VNLineGraph>(2);
    VNSpectralAnalyzer* spectrumAgain = OnPage<VNSpectralAnalyzer>(2);
    ASSERT_TRUE(graphAgain && spectrumAgain) << "page 3's displays did not come back";
    QVector<QPoint> soundPixelsAgain;
    ExpectGraphDrawsRun(*graphAgain, run, "reopened", &soundPixelsAgain);
    EXPECT_EQ(soundPixelsAgain, soundPixels);
    double binAgain = 0;
    EXPECT_NEAR(SpectrumPeak(*spectrumAgain, binAgain, "reopened"), peak, binWidth / 2) << "the same bin";
}

// The busiest main-thread turn of one 50 ms poll while the sound records onto the sample's page 3 as it
// opens, without the four displays: the baseline of the figure the case above records with them.
TEST_F(SoundRoadTest, RecordingTheSoundOntoTheSamplesPageWithoutTheFourDisplays)
{
    OpenThroughTheFileMenu(mSample);
    ASSERT_NE(MeasurementNamed(QStringLiteral("Voltage")), nullptr) << "the sample experiment did not open";
    OnBoardSensorInterface* computer = ComputerInterface();
    ASSERT_NE(computer, nullptr);
    OrvikSensor* sound = SoundSensorOf(*computer);
    ASSERT_NE(sound, nullptr);
    ASSERT_NO_FATAL_FAILURE(SwitchOnInTheSetUpTool(*computer, *sound));
    ASSERT_TRUE(sound->IsOn());
    ZDataMeasurement* measurement = RepositoryMeasurement(sound->GetMeasurements(false).value(0));
    ASSERT_NE(measurement, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickPageTab(2));
    PageControlBar* bar = CurrentPage()->GetControlBar();
    ASSERT_NE(bar, nullptr);
    QToolButton* record = bar->GetButton(RecordButton);
    ASSERT_NE(record, nullptr);
    // The bar steps the rate of the sensor the page shows, here the sample's voltage probe: the sound
    // sensor's own rate is set in its settings instead.
    ExperimentControls::IExperimentSettings* settings = ZExperimentControl::Instance()->GetActiveSettings();
    ASSERT_NE(settings, nullptr);
    ExperimentControls::ISensorSettings* own
        = settings->GetSensorSettingsCollection().value(sound->GetEUID(), nullptr);
    ASSERT_NE(own, nullptr);
    own->SetSamplingRate(SamplingRate(SoundRateHz, int32_t(SamplingRate::Hertz)));
    LetThePageShow();
    QTest::mouseClick(record, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ZExperimentControl* control = ZExperimentControl::Instance();
    ASSERT_FALSE(control->IsIdle()) << "Record Data did not start";
    EXPECT_NEAR(1.0 / sound->GetSamplePeriod(true), SoundRateHz, 0.5);
    const int wanted = int(RecordMs / 1000.0 / sound->GetSamplePeriod(true));
    const bool recorded = RecordUntil([&] { return SamplesOf(measurement) >= wanted; }, 10000);
    QTest::mouseClick(record, Qt::LeftButton);
    ASSERT_TRUE(SettleUntil([control] { return control->IsIdle(); })) << "Stop did not stop";
    ASSERT_TRUE(recorded) << SamplesOf(measurement) << " of " << wanted << " samples arrived";
    RecordPollFigures("without_displays");
}

// Record Data with the computer's sound sensor off and nothing else connected is refused and changes
// nothing; once the sensor is switched on in the set-up tool, the same button records a run.
TEST_F(SoundRoadTest, RecordDataIsRefusedWhileTheSoundSensorIsOffAndRecordsOnceItIsOn)
{
    OnBoardSensorInterface* computer = ComputerInterface();
    ASSERT_NE(computer, nullptr);
    OrvikSensor* sound = SoundSensorOf(*computer);
    ASSERT_NE(sound, nullptr);
    ASSERT_FALSE(sound->IsOn());
    PageControlBar* bar = CurrentPage()->GetControlBar();
    ASSERT_NE(bar, nullptr);
    QToolButton* record = bar->GetButton(RecordButton);
    ASSERT_NE(record, nullptr);
    QAction* action = bar->GetViewModel()->GetAction(ExperimentControlViewModel::Record);
    ASSERT_NE(action, nullptr);
    ZExperimentControl* control = ZExperimentControl::Instance();
    const int steps = ZUndoStack::Instance()->ActiveIndex();
    QVector<int32_t> runsBefore;
    ZDataRepository::Instance()->CollectSensorRunNumbers(runsBefore);

    const int asked = mAsker->Requests().size();
    QSignalSpy notices(
        bar->GetViewModel()->GetAction(ExperimentControlViewModel::ErrorNotice), &QAction::triggered);
    // The bar followed the sensor's placing turned off by itself.
    EXPECT_FALSE(action->isEnabled()) << "Record Data is offered for a sound sensor that is off";
    EXPECT_FALSE(control->CanStartRecording());
    EXPECT_FALSE(action->isEnabled());
    EXPECT_FALSE(action->isChecked());
    QTest::mouseClick(record, Qt::LeftButton);
    EXPECT_TRUE(control->IsIdle());
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), steps);
    QVector<int32_t> runsRefused;
    ZDataRepository::Instance()->CollectSensorRunNumbers(runsRefused);
    EXPECT_EQ(runsRefused, runsBefore);
    EXPECT_FALSE(action->isEnabled());
    EXPECT_FALSE(action->isChecked());
    // The controller's error, when it raises one, reaches the asker once, through the bar's notice.
    EXPECT_LE(notices.count(), 1);
    EXPECT_EQ(mAsker->Requests().size() - asked, notices.count()) << "a refusal asks only through the notice";

    ASSERT_NO_FATAL_FAILURE(SwitchOnInTheSetUpTool(*computer, *sound));
    ASSERT_TRUE(sound->IsOn());
    ZDataMeasurement* measurement = RepositoryMeasurement(sound->GetMeasurements(false).value(0));
    ASSERT_NE(measurement, nullptr);
    ASSERT_TRUE(action->isEnabled());
    QTest::mouseClick(record, Qt::LeftButton);
    ASSERT_FALSE(control->IsIdle()) << "Record Data did not start";
    EXPECT_TRUE(action->isChecked());
    const bool recorded = RecordUntil([&] { return SamplesOf(measurement) > 0; }, 10000);
    QTest::mouseClick(record, Qt::LeftButton);
    ASSERT_TRUE(SettleUntil([control] { return control->IsIdle(); })) << "Stop did not stop";
    EXPECT_TRUE(recorded);
    QVector<int32_t> runsAfter;
    ZDataRepository::Instance()->CollectSensorRunNumbers(runsAfter);
    EXPECT_EQ(runsAfter.size(), runsBefore.size() + 1);
}

// The microphone the user switched on stays on through File > New: the control bar offers Record Data
// for it by itself, a graph from the display palette takes the sound on its vertical axis, and Record
// Data records a run of the sound.
TEST_F(SoundRoadTest, TheSoundSensorSwitchedOnStaysOnThroughANewExperimentAndRecordsOntoANewGraph)
{
    OnBoardSensorInterface* computer = ComputerInterface();
    ASSERT_NE(computer, nullptr);
    OrvikSensor* sound = SoundSensorOf(*computer);
    ASSERT_NE(sound, nullptr);
    ASSERT_NO_FATAL_FAILURE(SwitchOnInTheSetUpTool(*computer, *sound));
    ASSERT_TRUE(sound->IsOn());
    // The toggle is an undo step: the question before the new experiment is answered without saving.
    mAsker->Answer(QStringLiteral("MaybeSave"), ZAskButton::Discard);
    NewThroughTheFileMenu();
    // The new experiment's hardware set-up finds the computer's interface and its sound sensor again.
    computer = ComputerInterface();
    ASSERT_NE(computer, nullptr);
    sound = SoundSensorOf(*computer);
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->IsOn()) << "the new experiment switched the microphone off";
    PageControlBar* bar = CurrentPage()->GetControlBar();
    ASSERT_NE(bar, nullptr);
    QAction* action = bar->GetViewModel()->GetAction(ExperimentControlViewModel::Record);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isEnabled()) << "Record Data is grey with the sound sensor on";

    VNLineGraph* graph = GraphFromThePalette();
    ASSERT_NE(graph, nullptr);
    auto* vertical = qobject_cast<VNLinearAxis*>(graph->GetPlotAreas().value(0)->GetLeftAxes().value(0));
    ASSERT_NE(vertical, nullptr);
    ZDataMeasurement* measurement = RepositoryMeasurement(sound->GetMeasurements(false).value(0));
    ASSERT_NE(measurement, nullptr);
    ChooseFromTheAxisMenu(*vertical, measurement->GetLongName());
    EXPECT_TRUE(sound->IsOn()) << "choosing the sound on the graph switched the microphone off";
    EXPECT_TRUE(action->isEnabled()) << "choosing the sound on the graph turned Record Data grey";

    QToolButton* record = bar->GetButton(RecordButton);
    ASSERT_NE(record, nullptr);
    LetThePageShow();
    QTest::mouseClick(record, Qt::LeftButton);
    ZExperimentControl* control = ZExperimentControl::Instance();
    ASSERT_FALSE(control->IsIdle()) << "Record Data did not start";
    const int wanted = int(0.5 / sound->GetSamplePeriod(true));
    const bool recorded = RecordUntil([&] { return SamplesOf(measurement) >= wanted; }, 10000);
    QTest::mouseClick(record, Qt::LeftButton);
    ASSERT_TRUE(SettleUntil([control] { return control->IsIdle(); })) << "Stop did not stop";
    EXPECT_TRUE(recorded) << SamplesOf(measurement) << " of " << wanted << " samples arrived";
    EXPECT_EQ(OnlyRunOf(*measurement).mValues.size(), SamplesOf(measurement));
}

// After a run of the sound, an FFT display from the palette takes the sound on its vertical axis: its
// frequency axis is fitted to the sound's rate and it draws the finished run's tone; the sound keeps its
// rate, Undo keeps it too, and the next 2 s recording holds 2 s of samples at that rate, whose tone the
// display draws as well.
TEST_F(SoundRoadTest, AnFFTDisplayTakingTheSoundAfterARunDrawsItsToneAndKeepsTheSoundsRate)
{
    OnBoardSensorInterface* computer = ComputerInterface();
    ASSERT_NE(computer, nullptr);
    OrvikSensor* sound = SoundSensorOf(*computer);
    ASSERT_NE(sound, nullptr);
    ASSERT_NO_FATAL_FAILURE(SwitchOnInTheSetUpTool(*computer, *sound));
    // Open, the set-up tool lies over the page, where the displays are.
    ASSERT_NO_FATAL_FAILURE(CloseTheSetupTool());
    ZDataMeasurement* measurement = RepositoryMeasurement(sound->GetMeasurements(false).value(0));
    ASSERT_NE(measurement, nullptr);
    ExperimentControls::ISensorSettings* own
        = ZExperimentControl::Instance()->GetActiveSettings()->GetSensorSettingsCollection().value(
            sound->GetEUID(), nullptr);
    ASSERT_NE(own, nullptr);
    const auto rate = [own] { return own->GetSamplingRate().InHertz().GetValue(); };
    PageControlBar* bar = CurrentPage()->GetControlBar();
    ASSERT_NE(bar, nullptr);
    QToolButton* record = bar->GetButton(RecordButton);
    ASSERT_NE(record, nullptr);
    ZExperimentControl* control = ZExperimentControl::Instance();
    // Record Data until the run holds the seconds' samples at the sensor's rate; the run's count.
    const auto recordSeconds = [&](double seconds, int& wanted) {
        LetThePageShow();
        QTest::mouseClick(record, Qt::LeftButton);
        EXPECT_FALSE(control->IsIdle()) << "Record Data did not start";
        wanted = int(seconds / sound->GetSamplePeriod(true));
        const bool recorded = RecordUntil([&] { return SamplesOf(measurement) >= wanted; }, 10000);
        QTest::mouseClick(record, Qt::LeftButton);
        EXPECT_TRUE(SettleUntil([control] { return control->IsIdle(); })) << "Stop did not stop";
        EXPECT_TRUE(recorded) << SamplesOf(measurement) << " of " << wanted << " samples arrived";
        return SamplesOf(measurement);
    };
    int wanted = 0;
    recordSeconds(1.0, wanted);
    const QUuid first = measurement->GetLastOwnDataSetId();
    const double before = rate();
    ASSERT_EQ(before, 11025.0);

    auto* spectrum
        = ContentOf<VNSpectralAnalyzer>(DisplayFromThePalette(DisplayClassNames::SpectralAnalyzerClass));
    ASSERT_NE(spectrum, nullptr);
    auto* axis = qobject_cast<VNLinearAxis*>(spectrum->GetPlotAreas().value(0)->GetLeftAxes().value(0));
    ASSERT_NE(axis, nullptr);
    ZUndoStack* steps = ZUndoStack::Instance();
    const int stepsBefore = steps->ActiveIndex();
    {
        // The stack logs each step it takes with its name.
        const LogCapture log;
        ChooseFromTheAxisMenu(*axis, measurement->GetLongName());
        EXPECT_EQ(log.Lines().count(QStringLiteral("Undo/Redo: Create Main action: ")), 0)
            << "a step of the choice has no name";
        EXPECT_GE(log.Count(QStringLiteral("Undo/Redo: Create Main action: ")), 1);
    }
    EXPECT_EQ(rate(), before) << "choosing the sound on the FFT display changed the sound's rate";
    EXPECT_EQ(steps->ActiveIndex(), stepsBefore + 1) << "the choice is one undo step";
    ExpectSpectrumDrawsTheTone(*spectrum, first, before, "finished run");

    // Undone and done again, the choice leaves the rate alone.
    UndoByTheKeyboard();
    EXPECT_EQ(rate(), before) << "undoing the choice changed the sound's rate";
    RedoByTheKeyboard();
    EXPECT_EQ(rate(), before) << "redoing the choice changed the sound's rate";

    const int samples = recordSeconds(2.0, wanted);
    EXPECT_NEAR(1.0 / sound->GetSamplePeriod(true), before, 0.5);
    EXPECT_GE(samples, wanted);
    EXPECT_LE(samples, int(1.1 * wanted));
    ExpectSpectrumDrawsTheTone(*spectrum, measurement->GetLastOwnDataSetId(), before, "next run");
}

} // namespace

// A suspended sound server never answers the sound input's start: Record Data comes back within the
// start's bound, the window says the data could not be read and the run ends; once the server answers
// again the computer's sound input starts.
TEST_F(SoundRoadTest, RecordDataWhileTheSoundServerDoesNotAnswerSaysSoAndDoesNotHang)
{
    OnBoardSensorInterface* computer = ComputerInterface();
    ASSERT_NE(computer, nullptr);
    OrvikSensor* sound = SoundSensorOf(*computer);
    ASSERT_NE(sound, nullptr);
    ASSERT_NO_FATAL_FAILURE(SwitchOnInTheSetUpTool(*computer, *sound));
    PageControlBar* bar = CurrentPage()->GetControlBar();
    ASSERT_NE(bar, nullptr);
    QToolButton* record = bar->GetButton(RecordButton);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(record->isEnabled());
    ZExperimentControl* control = ZExperimentControl::Instance();
    // The input stays open from the switch-on and stalls with its server: the run that gets no sound
    // from it says so.
    const struct Resumed
    {
        ~Resumed() { RoadSoundServer().Resume(); }
    } resumed;
    ASSERT_TRUE(RoadSoundServer().Pause());

    mAsker->Answer(QStringLiteral("HardwareError"), ZAskButton::Ok);
    const int asked = mAsker->RequestsOf(QStringLiteral("HardwareError")).size();
    QElapsedTimer press;
    press.start();
    QTest::mouseClick(record, Qt::LeftButton);
    EXPECT_LT(press.elapsed(), QtOnBoardSoundDriver::StartTimeoutMs + 1000) << "Record Data hung";
    const bool told = RecordUntil(
        [&] {
            return mAsker->RequestsOf(QStringLiteral("HardwareError")).size() > asked && control->IsIdle();
        },
        5000);
    EXPECT_TRUE(told) << "no message, or the run goes on";
    const QList<ScriptedAsker::Request> errors = mAsker->RequestsOf(QStringLiteral("HardwareError"));
    ASSERT_EQ(errors.size(), asked + 1);
    EXPECT_TRUE(errors.last().mText.startsWith(
        ZResourceManager::GetString(11873).arg(ZResourceManager::GetString(10399))))
        << qPrintable(errors.last().mText);

    // Once the server answers again, Record Data records the tone.
    ASSERT_TRUE(RoadSoundServer().Resume());
    ZDataMeasurement* measurement = RepositoryMeasurement(sound->GetMeasurements(false).value(0));
    ASSERT_NE(measurement, nullptr);
    QVector<int32_t> runsBefore;
    ZDataRepository::Instance()->CollectSensorRunNumbers(runsBefore);
    ASSERT_TRUE(QTest::qWaitFor([record] { return record->isEnabled(); }, 5000)) << "Record Data stays grey";
    QTest::mouseClick(record, Qt::LeftButton);
    ASSERT_FALSE(control->IsIdle()) << "Record Data did not start once the server answered";
    const bool recorded = RecordUntil([&] { return SamplesOf(measurement) > 0; }, 10000);
    QTest::mouseClick(record, Qt::LeftButton);
    ASSERT_TRUE(SettleUntil([control] { return control->IsIdle(); })) << "Stop did not stop";
    EXPECT_TRUE(recorded) << "no sound came in once the server answered";
    EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("HardwareError")).size(), asked + 1) << "a second error";
    QVector<int32_t> runsAfter;
    ZDataRepository::Instance()->CollectSensorRunNumbers(runsAfter);
    EXPECT_EQ(runsAfter.size(), runsBefore.size() + 1);
}

// The tone recorded from the computer's sound input, fitted with the sine ticked on the graph's Curve
// Fit button: the fit starts from the tone's own frequency and gives it back, 440 Hz to 1e-4 and the
// amplitude of the run's own spread, and its box shows the rows over a drawn curve.
TEST_F(SoundRoadTest, ASineFitOfTheRecordedToneGivesItsFrequencyAndAmplitude)
{
    OnBoardSensorInterface* computer = ComputerInterface();
    ASSERT_NE(computer, nullptr);
    OrvikSensor* sound = SoundSensorOf(*computer);
    ASSERT_NE(sound, nullptr);
    ASSERT_NO_FATAL_FAILURE(SwitchOnInTheSetUpTool(*computer, *sound));
    // Open, the set-up tool lies over the page, where the displays are.
    ASSERT_NO_FATAL_FAILURE(CloseTheSetupTool());
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::LineGraphClass);
    auto* graph = item ? qobject_cast<VNLineGraph*>(item->GetContentWidget()) : nullptr;
    ASSERT_NE(graph, nullptr);
    auto* vertical = qobject_cast<VNLinearAxis*>(graph->GetPlotAreas().value(0)->GetLeftAxes().value(0));
    ASSERT_NE(vertical, nullptr);
    ZDataMeasurement* measurement = RepositoryMeasurement(sound->GetMeasurements(false).value(0));
    ASSERT_NE(measurement, nullptr);
    ChooseFromTheAxisMenu(*vertical, measurement->GetLongName());

    PageControlBar* bar = CurrentPage()->GetControlBar();
    ASSERT_NE(bar, nullptr);
    QToolButton* record = bar->GetButton(RecordButton);
    ASSERT_NE(record, nullptr);
    LetThePageShow();
    QTest::mouseClick(record, Qt::LeftButton);
    ZExperimentControl* control = ZExperimentControl::Instance();
    const int wanted = int(1.0 / sound->GetSamplePeriod(true));
    const bool recorded = RecordUntil([&] { return SamplesOf(measurement) >= wanted; }, 10000);
    QTest::mouseClick(record, Qt::LeftButton);
    ASSERT_TRUE(SettleUntil([control] { return control->IsIdle(); })) << "Stop did not stop";
    ASSERT_TRUE(recorded) << SamplesOf(measurement) << " of " << wanted << " samples arrived";
    const RecordedRun run = OnlyRunOf(*measurement);

    ASSERT_NO_FATAL_FAILURE(TickCurveFitOnTheToolBar(*item, QStringLiteral("Sine")));
    ZTwoDimensionDataRender* renderer
        = graph->GetPlotAreas().value(0)->GetRenderSet(0)->GetRenderers().value(0);
    ASSERT_NE(renderer, nullptr);
    ZCurveFitDisplayItem* fit = renderer->GetCurveFitItem(13);
    ASSERT_NE(dynamic_cast<VNCurveFit*>(fit), nullptr) << "ticking Sine made no sine fit";
    VNCurveFitAnnotationToolWidget* box = dynamic_cast<VNCurveFit*>(fit)->GetAnnotation()->GetContentWidget();
    ASSERT_TRUE(QTest::qWaitFor(
        [fit, box] {
            return fit->AreResultsValid() && !fit->IsFitRunning() && fit->GetStatus() != 12
                && box->GetResultIndex() == 0;
        },
        30000))
        << "status " << fit->GetStatus();
    ASSERT_TRUE(fit->IsFitSuccessful()) << fit->GetStatusName().toStdString();

    // The run's own mean and spread, a plain loop: a sine's amplitude is √2 times its deviation.
    double sum = 0.0;
    for (double value : run.mValues)
        sum += value;
    const double mean = sum / run.mValues.size();
    double squares = 0.0;
    for (double value : run.mValues)
        squares += (value - mean) * (value - mean);
    const double amplitude = std::sqrt(2.0 * squares / run.mValues.size());
    const QVector<ZCurveFitParameter>& p = fit->GetFittedParameters();
    ASSERT_EQ(p.size(), 4);
    EXPECT_NEAR(p[2].mValue, 2 * M_PI * ToneHz, 2 * M_PI * ToneHz * 1e-4) << "angular frequency";
    EXPECT_NEAR(std::fabs(p[1].mValue), amplitude, amplitude * 0.01) << "amplitude";
    EXPECT_NEAR(p[0].mValue, mean, amplitude * 0.01) << "offset";
    const QList<CurveFitParameterRow*>& rows = box->GetParameterWidget()->GetParameterRows();
    ASSERT_EQ(rows.size(), 4);
    bool number = false;
    const double shownOmega = QLocale::c().toDouble(rows[1]->mValue->GetText(), &number);
    ASSERT_TRUE(number) << qPrintable(rows[1]->mValue->GetText());
    EXPECT_NEAR(shownOmega, 2 * M_PI * ToneHz, 2 * M_PI * ToneHz * 0.005) << "the box's ω";
    ASSERT_NE(fit->GetCurveFitRenderer(), nullptr);
    EXPECT_TRUE(fit->GetCurveFitRenderer()->isVisible()) << "the fitted curve is not drawn";
}
