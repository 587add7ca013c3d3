// A teacher wires the signal output of a universal interface to its own voltage input: the signal
// generator from the page's tool palette, set to 50 Hz and switched on, drives the output, and Record
// Data measures the wave back at the input at the frequency the panel shows. Every step is a click or
// a key where a person makes it.
#include "tests/CrossPlatform/app/road/RoadInput.h"
#include "tests/CrossPlatform/app/road/RoadProbeFixture.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordedRun.h"

#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/outputs/SignalGeneratorExpressionNumPlaceWidget.h"
#include "CrossPlatform/outputs/SignalGeneratorTool.h"
#include "CrossPlatform/outputs/SignalGeneratorWidget.h"
#include "CrossPlatform/outputs/ToolPaletteExpressionModeWidget.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ISensorSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberPlaceEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberPlaceUnitEditor.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikOutput.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <atomic>
#include <cmath>

namespace {

constexpr int SignalToolIndex = 4;
constexpr int SignalOutputChannel = 35;
// The universal interface's output registers (key channel + register × 65536): the frequency in
// millihertz and the switch.
constexpr quint32 FrequencyRegister = 101;
constexpr quint32 OnOffRegister = 110;
constexpr int OnMode = 1;
constexpr int FasterRateButton = 8;
constexpr double EchoWantedHz = 50.0;
constexpr double EchoRateHz = 1000.0;
constexpr int EchoRecordMs = 1000;

class SignalGeneratorRoadTest : public RoadProbeFixture
{
protected:
    void SetUp() override
    {
        RoadProbeFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The wire from the output to the input: while the output is on, the input reads a sine of the
        // frequency last written into the output's register, at the sample period the program runs.
        PlugTheProbe([this](int, qint64 frame) {
            const double hertz = mEchoMilliHz.load() / 1000.0;
            const double phase = 2 * M_PI * hertz * double(frame) * mEchoPeriodS.load();
            return quint16(8192 + (mEchoOn.load() ? std::lround(4000 * std::sin(phase)) : 0));
        });
    }

    // A click on the button once the palette's slide (on the test clock) has given it its place.
    void Click(QAbstractButton* button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(WaitOnTheClock([button] { return !button->visibleRegion().isEmpty(); }))
            << "the button never showed: " << button->text().toStdString();
        ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The generator's panel of the interface's signal output, its tool opened from the palette.
    SignalGeneratorWidget* OpenTheGenerator()
    {
        PageToolPalette* palette = CurrentPage()->GetToolPalette();
        QAbstractButton* button = nullptr;
        EXPECT_TRUE(WaitOnTheClock([&] {
            button = palette ? palette->GetButton(palette->PositionOfToolIndex(SignalToolIndex)) : nullptr;
            return button && button->isVisible();
        })) << "the tool palette shows no signal generator";
        if (!button || !button->isVisible())
            return nullptr;
        Click(button);
        auto* tool = qobject_cast<SignalGeneratorTool*>(palette->GetToolWidget(SignalToolIndex));
        EXPECT_NE(tool, nullptr);
        Korvel::IOutput* output = SignalOutput();
        EXPECT_NE(output, nullptr) << "the interface has no signal output";
        if (!tool || !output)
            return nullptr;
        SignalGeneratorWidget* panel = nullptr;
        EXPECT_TRUE(WaitOnTheClock([&] {
            panel = tool->FindGeneratorPanel(output->GetEUID());
            return panel && panel->isVisible();
        })) << "the tool shows no panel of the signal output";
        return panel;
    }
    static Korvel::IOutput* SignalOutput()
    {
        for (Korvel::IInterface* iface : OrvikHardware::Instance()->GetInterfaces()) {
            for (Korvel::IOutput* output : iface->GetOutputs()) {
                if (auto* own = dynamic_cast<OrvikOutput*>(output); own && own->GetOutputID() == 1)
                    return output;
            }
        }
        return nullptr;
    }
    // The control bar's faster-rate button, pressed until the probe's rate is the one given.
    static void RaiseTheRateTo(PageControlBar& bar, double rateHz)
    {
        QToolButton* faster = bar.GetButton(FasterRateButton);
        ASSERT_NE(faster, nullptr);
        ExperimentControls::IExperimentSettings* settings
            = ZExperimentControl::Instance()->GetActiveSettings();
        ASSERT_NE(settings, nullptr);
        ExperimentControls::ISensorSettings* sensor = settings->GetActiveSensorSettings();
        ASSERT_NE(sensor, nullptr);
        const auto rate = [sensor] { return sensor->GetSamplingRate().InHertz().GetValue(); };
        for (int press = 0; press < 12 && rate() < rateHz; ++press) {
            ASSERT_TRUE(QTest::qWaitFor([faster] { return faster->isEnabled(); }, 2000))
                << "no faster rate than " << rate() << " Hz";
            QTest::mouseClick(faster, Qt::LeftButton);
        }
        ASSERT_EQ(rate(), rateHz);
    }
    quint32 Register(quint32 reg) const
    {
        return mSimulated->Registers().value(SignalOutputChannel + reg * 65536u, 0);
    }
    // The frequency of the run's wave from its rising crossings of the mean, each placed between its
    // two samples.
    static double MeasuredHz(const RecordedRun& run)
    {
        double mean = 0;
        for (double value : run.mValues)
            mean += value / run.mValues.size();
        QVector<double> crossings;
        for (int i = 1; i < run.mValues.size(); ++i) {
            const double before = run.mValues[i - 1] - mean;
            const double after = run.mValues[i] - mean;
            if (before < 0 && after >= 0)
                crossings << run.mTimes[i - 1]
                        + (run.mTimes[i] - run.mTimes[i - 1]) * (-before) / (after - before);
        }
        if (crossings.size() < 2)
            return 0;
        return (crossings.size() - 1) / (crossings.last() - crossings.first());
    }

    std::atomic<quint32> mEchoMilliHz { 0 };
    std::atomic<double> mEchoPeriodS { 0 };
    std::atomic<bool> mEchoOn { false };
};

TEST_F(SignalGeneratorRoadTest, AFiftyHertzWaveFromTheOutputIsMeasuredBackAtItsInput)
{
    Window()->show();
    SignalGeneratorWidget* panel = OpenTheGenerator();
    ASSERT_NE(panel, nullptr);

    // 50 typed over the frequency the panel shows, then On.
    ASSERT_NE(panel->GetFrequencyRow(), nullptr);
    ZNumberPlaceEdit* frequency = panel->GetFrequencyRow()->GetValueEditor()->GetPlaceEdit();
    QTest::mouseClick(frequency, Qt::LeftButton);
    QTest::keyClick(frequency, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(frequency, QStringLiteral("50"));
    QTest::keyClick(frequency, Qt::Key_Return);
    ASSERT_EQ(panel->GetSettings().mFrequency, EchoWantedHz);
    EXPECT_EQ(frequency->text().toDouble(), EchoWantedHz)
        << "the field reads " << frequency->text().toStdString();
    QAbstractButton* on = panel->GetSwitch()->GetModeButtons()->button(OnMode);
    Click(on);
    EXPECT_TRUE(on->isChecked()) << "On does not show as pressed";
    ASSERT_TRUE(WaitOnTheClock([this] { return Register(OnOffRegister) == 1; }))
        << "the output was not switched on";
    EXPECT_EQ(Register(FrequencyRegister), quint32(EchoWantedHz * 1000));

    // Record Data at 1 kHz for a second of test time, the input wired to the output.
    ZExperimentControl* control = ZExperimentControl::Instance();
    PageControlBar* bar = CurrentPage()->GetControlBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NO_FATAL_FAILURE(RaiseTheRateTo(*bar, EchoRateHz));
    OrvikSensor* probe = Probe();
    ASSERT_NE(probe, nullptr);
    mEchoMilliHz = Register(FrequencyRegister);
    mEchoPeriodS = 1.0 / EchoRateHz;
    mEchoOn = true;
    QToolButton* record = bar->GetButton(RecordButton);
    ASSERT_NE(record, nullptr);
    Click(record);
    ASSERT_FALSE(control->IsIdle()) << "Record Data did not start";
    EXPECT_NEAR(1.0 / probe->GetSamplePeriod(true), EchoRateHz, 1e-6);
    auto* volts = dynamic_cast<ZDataMeasurement*>(
        ZDataRepository::Instance()->GetDataSource(probe->FindMeasurementById(1)->GetEUID()));
    ASSERT_NE(volts, nullptr);
    const auto samples = [volts] {
        QList<QUuid> runs;
        volts->GetDataSetIdsOfGroup(runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
        return runs.isEmpty() ? 0 : int(RecordedRun::Read(*volts, runs.first()).mValues.size());
    };
    const bool recorded = WaitOnTheClock([&] { return samples() >= int(EchoRateHz * EchoRecordMs / 1000); });
    Click(record);
    ASSERT_TRUE(WaitOnTheClock([control] { return control->IsIdle(); })) << "Stop did not stop";
    ASSERT_TRUE(recorded) << samples() << " samples arrived";

    QList<QUuid> runs;
    volts->GetDataSetIdsOfGroup(runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
    ASSERT_EQ(runs.size(), 1);
    const RecordedRun run = RecordedRun::Read(*volts, runs.first());
    // A second of the wave: about 50 periods, timed at the probe's rate.
    ASSERT_GE(run.mValues.size(), int(EchoRateHz * EchoRecordMs / 1000));
    EXPECT_NEAR(run.mTimes[1] - run.mTimes[0], 1.0 / EchoRateHz, 1e-9);
    const double measured = MeasuredHz(run);
    RecordProperty("measured_mhz", int(std::lround(measured * 1000)));
    EXPECT_NEAR(measured, EchoWantedHz, EchoWantedHz * 0.01);
}

// At the window's size on a 1400 x 900 screen, a teacher opens the generator from the palette: every
// field of its panel shows whole inside the palette's open area.
TEST_F(SignalGeneratorRoadTest, TheGeneratorsFieldsShowWholeInThePaletteAtTheWindowsSize)
{
    Window()->showNormal();
    Window()->resize(1120, 720);
    Window()->show();
    SignalGeneratorWidget* panel = OpenTheGenerator();
    ASSERT_NE(panel, nullptr);
    PageToolPalette* palette = CurrentPage()->GetToolPalette();
    // The slide ends.
    int settled = 0;
    int width = -1;
    WaitOnTheClock([&] {
        settled = palette->width() == width ? settled + 1 : 0;
        width = palette->width();
        return settled >= 10;
    });
    const auto inWindow = [this](const QWidget* widget) {
        return QRect(widget->mapTo(Window(), QPoint(0, 0)), widget->size());
    };
    const QRect open = inWindow(palette->GetToolArea()) & QRect(QPoint(0, 0), Window()->size());
    ASSERT_FALSE(open.isEmpty()) << "the palette's tool area is not open";
    QStringList cut;
    for (QWidget* field : panel->findChildren<QWidget*>()) {
        const bool isField = qobject_cast<QLineEdit*>(field) || qobject_cast<QComboBox*>(field)
            || qobject_cast<QAbstractButton*>(field);
        // The parts of a combined field count with it; the arrows-only spin boxes show no text.
        if (!isField || !field->isVisibleTo(panel) || qobject_cast<QLineEdit*>(field->parentWidget())
            || qobject_cast<QComboBox*>(field->parentWidget())
            || qobject_cast<QAbstractSpinBox*>(field->parentWidget()))
            continue;
        const QRect place = inWindow(field);
        // A field squeezed below its least size shows part of itself, as one cut at the edge does.
        const QSize least = field->minimumSizeHint();
        auto* edit = qobject_cast<QLineEdit*>(field);
        const bool squeezed = (least.isValid() && field->width() < least.width())
            || (edit && edit->fontMetrics().horizontalAdvance(edit->text()) > edit->width());
        if (squeezed || place.left() < open.left() || place.right() > open.right())
            cut << QStringLiteral("%1 '%2' at %3..%4")
                       .arg(QString::fromLatin1(field->metaObject()->className()), field->objectName())
                       .arg(place.left())
                       .arg(place.right());
    }
    EXPECT_TRUE(cut.isEmpty()) << "the open area spans " << open.left() << ".." << open.right()
                               << "; cut: " << cut.join(QStringLiteral(", ")).toStdString();
    SaveScreenshot(QStringLiteral("road-signal-generator-at-the-windows-size"));
}

} // namespace

namespace {

// The shipped sample opened with its interface absent: its signal generator is on the palette, but
// nothing can be switched on.
class SignalGeneratorWithoutInterfaceRoadTest : public RoadFixture
{
protected:
    bool WaitOnTheClock(const std::function<bool()>& done)
    {
        return QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(50);
                QCoreApplication::processEvents();
                return done();
            },
            10000);
    }
};

TEST_F(SignalGeneratorWithoutInterfaceRoadTest, OnSaysThatNoInterfaceIsConnectedAndStaysOff)
{
    Window()->resize(MainWindow::DefaultWidth, MainWindow::DefaultHeight);
    Window()->show();
    OpenThroughTheFileMenu(mSample);
    PageToolPalette* palette = CurrentPage()->GetToolPalette();
    ASSERT_NE(palette, nullptr);
    QAbstractButton* button = nullptr;
    ASSERT_TRUE(WaitOnTheClock([&] {
        button = palette->GetButton(palette->PositionOfToolIndex(SignalToolIndex));
        return button && !button->visibleRegion().isEmpty();
    })) << "the tool palette shows no signal generator";
    QTest::mouseClick(button, Qt::LeftButton);
    auto* tool = qobject_cast<SignalGeneratorTool*>(palette->GetToolWidget(SignalToolIndex));
    ASSERT_NE(tool, nullptr);
    SignalGeneratorWidget* panel = nullptr;
    ASSERT_TRUE(WaitOnTheClock([&] {
        for (SignalGeneratorWidget* candidate : tool->findChildren<SignalGeneratorWidget*>()) {
            if (candidate->isVisible() && candidate->GetSwitch())
                panel = candidate;
        }
        return panel != nullptr;
    })) << "the tool shows no panel";

    // Its number fields are shown plainly, no digit selected, while nothing is being edited there.
    ASSERT_NE(panel->GetFrequencyRow(), nullptr);
    ZNumberPlaceEdit* frequency = panel->GetFrequencyRow()->GetValueEditor()->GetPlaceEdit();
    ASSERT_TRUE(WaitOnTheClock([frequency] { return !frequency->visibleRegion().isEmpty(); }));
    EXPECT_FALSE(frequency->hasSelectedText()) << "selected: " << frequency->selectedText().toStdString();

    QAbstractButton* on = panel->GetSwitch()->GetModeButtons()->button(OnMode);
    ASSERT_NE(on, nullptr);
    ASSERT_TRUE(WaitOnTheClock([on] { return !on->visibleRegion().isEmpty(); }));
    mAsker->Answer(QStringLiteral("SignalGeneratorNoInterface"), ZAskButton::Ok);
    QTest::mouseClick(on, Qt::LeftButton);
    const QList<ScriptedAsker::Request> told
        = mAsker->RequestsOf(QStringLiteral("SignalGeneratorNoInterface"));
    ASSERT_EQ(told.size(), 1) << "nothing said why the output stays off";
    EXPECT_TRUE(told.first().mText.contains(QStringLiteral("No interface is connected")))
        << told.first().mText.toStdString();
    EXPECT_FALSE(on->isChecked()) << "the switch shows On";
    EXPECT_TRUE(panel->GetSwitch()->GetModeButtons()->button(0)->isChecked());
    EXPECT_EQ(panel->GetOutputMode(), 0);
    // The tool's slide ends before the picture is taken.
    int settled = 0;
    int width = -1;
    WaitOnTheClock([&] {
        settled = tool->width() == width ? settled + 1 : 0;
        width = tool->width();
        return settled >= 10;
    });
    SaveScreenshot(QStringLiteral("road-signal-generator-without-interface"));
}

} // namespace
