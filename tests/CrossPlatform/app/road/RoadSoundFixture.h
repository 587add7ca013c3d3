#pragma once
#include "tests/CrossPlatform/app/road/RoadPageFixture.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordedRun.h"
#include "tests/support/sound/PrivateSoundServer.h"

#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/hardwaresetup/HardwareSetupMainWidget.h"
#include "CrossPlatform/hardwaresetup/HardwareSetupTool.h"
#include "CrossPlatform/hardwaresetup/InterfaceWidgetContainer.h"
#include "CrossPlatform/hardwaresetup/SensorWidget.h"
#include "CrossPlatform/hardwaresetup/SensorWidgetContainer.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "hardware/interfaces/onboard/OnBoardSensorInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

// The tone of the sound server's default input.
constexpr int RoadToneHz = 440;

// One server for the whole program, up before its first case: the sound back end of the multimedia
// library keeps the server it first found for the process's life, and the other road cases make and
// end application objects too.
class RoadSoundServerEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { mServer.Start(RoadToneHz); }
    void TearDown() override { mServer.Stop(); }
    PrivateSoundServer mServer;
};

inline RoadSoundServerEnvironment* const TheRoadSoundEnvironment = static_cast<RoadSoundServerEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new RoadSoundServerEnvironment));

inline PrivateSoundServer& RoadSoundServer()
{
    return TheRoadSoundEnvironment->mServer;
}

// The road with the computer's own sound input: the sound server's tone as its default input, its
// sensor found on the hub and switched on in the set-up tool as a person does.
class RoadSoundFixture : public RoadPageFixture
{
protected:
    static constexpr int HardwareSetupToolIndex = 0;

    void BeforeStartUp() override
    {
        if (RoadSoundServer().IsRunning())
            return;
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            FAIL() << qPrintable(RoadSoundServer().ErrorText());
        GTEST_SKIP() << qPrintable(RoadSoundServer().ErrorText());
    }

    // The hub offers the computer's own sensors once its timers have run for a while, and the
    // interface's first connection poll places its sound sensor.
    OnBoardSensorInterface* ComputerInterface()
    {
        OnBoardSensorInterface* computer = nullptr;
        // The window starts the hub's timers once its start-up questions are through.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                QCoreApplication::processEvents();
                mClock->AdvanceMs(100);
                for (Korvel::IInterface* iface : OrvikHardware::Instance()->GetInterfaces()) {
                    if (auto* found = dynamic_cast<OnBoardSensorInterface*>(iface))
                        computer = found;
                }
                return computer && SoundSensorOf(*computer);
            },
            5000));
        return computer;
    }
    static OrvikSensor* SoundSensorOf(OnBoardSensorInterface& computer)
    {
        for (Korvel::ISensor* sensor : computer.GetSensors()) {
            if (sensor->GetSensorID() == OnBoardSensorInterface::SoundSensorId)
                return dynamic_cast<OrvikSensor*>(sensor);
        }
        return nullptr;
    }
    // The set-up tool opened by a click on its button of the page's tool palette.
    HardwareSetupMainWidget* OpenTheSetupTool()
    {
        PageToolPalette* palette = CurrentPage()->GetToolPalette();
        QAbstractButton* button
            = palette ? palette->GetButton(palette->PositionOfToolIndex(HardwareSetupToolIndex)) : nullptr;
        EXPECT_NE(button, nullptr) << "the tool palette has no set-up button";
        if (!button)
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        HardwareSetupTool* tool = PageToolManager::Instance()->GetHardwareSetupTool();
        EXPECT_TRUE(QTest::qWaitFor([tool] { return tool->isVisible(); }, 5000)) << "the tool did not open";
        return tool->findChild<HardwareSetupMainWidget*>();
    }
    // The set-up tool's button of the palette clicked again: the tool slides shut, so that it covers none
    // of the page. A tool already shut is left so.
    void CloseTheSetupTool()
    {
        if (!PageToolManager::Instance()->GetHardwareSetupTool()->isVisible())
            return;
        PageToolPalette* tools = CurrentPage()->GetToolPalette();
        QAbstractButton* setUp = tools->GetButton(tools->PositionOfToolIndex(HardwareSetupToolIndex));
        ASSERT_NE(setUp, nullptr);
        QTest::mouseClick(setUp, Qt::LeftButton);
        HardwareSetupTool* setUpTool = PageToolManager::Instance()->GetHardwareSetupTool();
        ASSERT_TRUE(SettleUntil([setUpTool] { return !setUpTool->isVisible(); }))
            << "the set-up tool stayed open";
    }
    // The sound sensor's row in the computer's block of the set-up tool, its toggle clicked.
    void SwitchOnInTheSetUpTool(OnBoardSensorInterface& computer, OrvikSensor& sound)
    {
        HardwareSetupMainWidget* setup = OpenTheSetupTool();
        ASSERT_NE(setup, nullptr);
        InterfaceWidgetContainer* block = setup->FindBlock(&computer);
        ASSERT_NE(block, nullptr) << "the set-up tool shows no block of the computer's interface";
        SensorWidget* row = block->GetSensorContainer()->FindSensorWidget(&sound);
        ASSERT_NE(row, nullptr) << "the computer's block has no row of its sound sensor";
        QToolButton* toggle = row->GetToggleButton();
        ASSERT_NE(toggle, nullptr);
        ASSERT_TRUE(toggle->isVisible());
        ASSERT_TRUE(toggle->isEnabled());
        // The palette slides the tool open; the row has its size once the slide is through. Below the
        // blocks of an opened experiment's set-up the row is scrolled to, as the palette's scroll bar does.
        EXPECT_TRUE(QTest::qWaitFor(
            [toggle] {
                for (QWidget* up = toggle->parentWidget(); up; up = up->parentWidget()) {
                    if (auto* scroller = qobject_cast<QScrollArea*>(up))
                        scroller->ensureWidgetVisible(toggle);
                }
                return !toggle->visibleRegion().isEmpty();
            },
            5000))
            << "the toggle never showed";
        QTest::mouseClick(toggle, Qt::LeftButton);
    }
    static ZDataMeasurement* RepositoryMeasurement(OrvikMeasurement* measurement)
    {
        return measurement ? dynamic_cast<ZDataMeasurement*>(
                   ZDataRepository::Instance()->GetDataSource(measurement->GetEUID()))
                           : nullptr;
    }
    static int SamplesOf(ZDataMeasurement* measurement)
    {
        ZDataSet* run = measurement ? measurement->GetDataSet(measurement->GetLastOwnDataSetId()) : nullptr;
        return run ? int(run->GetCount()) : 0;
    }
    // A new experiment by the File menu with the computer's sound sensor switched on in the set-up tool,
    // the tool closed again by its palette button so that it covers none of the page; the sensor's
    // measurement.
    void SoundOnInANewExperiment(ZDataMeasurement*& measurement)
    {
        measurement = nullptr;
        ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionNewExperiment")));
        OnBoardSensorInterface* computer = ComputerInterface();
        ASSERT_NE(computer, nullptr);
        OrvikSensor* sound = SoundSensorOf(*computer);
        ASSERT_NE(sound, nullptr);
        ASSERT_NO_FATAL_FAILURE(SwitchOnInTheSetUpTool(*computer, *sound));
        ASSERT_TRUE(sound->IsOn());
        ASSERT_NO_FATAL_FAILURE(CloseTheSetupTool());
        measurement = RepositoryMeasurement(sound->GetMeasurements(false).value(0));
        ASSERT_NE(measurement, nullptr);
    }
    // The test clock drives the hub's polls and the bundles' timers while real time passes for the sound.
    bool SettleUntil(const std::function<bool()>& done, int timeoutMs = 5000)
    {
        return QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(50);
                QCoreApplication::processEvents();
                return done();
            },
            timeoutMs);
    }
    static RecordedRun OnlyRunOf(ZDataMeasurement& measurement)
    {
        QList<QUuid> runs;
        measurement.GetDataSetIdsOfGroup(
            runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
        return runs.size() == 1 ? RecordedRun::Read(measurement, runs.first()) : RecordedRun();
    }
    // Record Data and Stop on the control bar once that many more samples of the sound came.
    void RecordAnotherRun(ZDataMeasurement& measurement, int samples)
    {
        PageControlBar* bar = CurrentPage()->GetControlBar();
        QToolButton* record = bar ? bar->GetButton(RecordButton) : nullptr;
        ASSERT_NE(record, nullptr);
        ASSERT_TRUE(SettleUntil([record] { return record->isEnabled(); })) << "Record Data stays greyed";
        // The samples of the new run: a data set made for it, or the empty one made ready for it.
        const QUuid previous = measurement.GetLastOwnDataSetId();
        const bool readyBefore = SamplesOf(&measurement) == 0;
        QTest::mouseClick(record, Qt::LeftButton);
        ZExperimentControl* control = ZExperimentControl::Instance();
        ASSERT_FALSE(control->IsIdle()) << "Record Data did not start";
        const bool recorded = SettleUntil(
            [&] {
                return (readyBefore || measurement.GetLastOwnDataSetId() != previous)
                    && SamplesOf(&measurement) >= samples;
            },
            30000);
        QTest::mouseClick(record, Qt::LeftButton);
        ASSERT_TRUE(SettleUntil([control] { return control->IsIdle(); })) << "Stop did not stop";
        ASSERT_TRUE(recorded) << SamplesOf(&measurement) << " of " << samples << " samples arrived";
    }
    // A run of at least that many samples of the sound, recorded by Record Data and Stop on the control
    // bar; its samples.
    RecordedRun RecordARun(ZDataMeasurement& measurement, int samples)
    {
        PageControlBar* bar = CurrentPage()->GetControlBar();
        QToolButton* record = bar ? bar->GetButton(RecordButton) : nullptr;
        EXPECT_NE(record, nullptr);
        if (!record)
            return {};
        EXPECT_TRUE(record->isEnabled()) << "Record Data is off with the sound sensor on";
        QTest::mouseClick(record, Qt::LeftButton);
        ZExperimentControl* control = ZExperimentControl::Instance();
        EXPECT_FALSE(control->IsIdle()) << "Record Data did not start";
        const bool recorded = SettleUntil([&] { return SamplesOf(&measurement) >= samples; }, 10000);
        QTest::mouseClick(record, Qt::LeftButton);
        EXPECT_TRUE(SettleUntil([control] { return control->IsIdle(); })) << "Stop did not stop";
        EXPECT_TRUE(recorded) << SamplesOf(&measurement) << " samples arrived";
        const RecordedRun run = OnlyRunOf(measurement);
        EXPECT_GE(run.mValues.size(), samples);
        return run;
    }
};
