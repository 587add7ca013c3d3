#include "tests/CrossPlatform/app/object/AppUnderTest.h"
#include "tests/support/hardware/FakeOnBoardDrivers.h"
#include "tests/support/hardware/HardwareFixture.h"
#include "tests/support/hardware/RunListener.h"
#include "tests/support/video/ScriptedAudioInput.h"
#include "tests/support/video/ScriptedSoundSystem.h"

#include "CrossPlatform/app/MainWindow.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/interfaces/computer/ComputerInterface.h"
#include "hardware/interfaces/computer/ComputerSoundSensorDriver.h"
#include "hardware/interfaces/onboard/OnBoardSensorInterface.h"
#include "hardware/manager/InterfaceMakers.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "video/services/ZAVDeviceEnumerator.h"
#include "video/services/ZVideoServices.h"

#include <QAudioDeviceInfo>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString ScriptedMicrophoneName = QStringLiteral("Scripted stereo microphone");

// What the hub announces of interfaces and sensors: "Added <type>", "SensorAdded <id>".
class HubAnnouncements : public ZEventHandlerHost
{
public:
    explicit HubAnnouncements(OrvikHardware& hub)
    {
        hub.OnInterfaceAdded.AddHandler(ZTwoArgDelegate(this, &HubAnnouncements::OnInterfaceAdded));
        hub.OnSensorAdded.AddHandler(ZTwoArgDelegate(this, &HubAnnouncements::OnSensorAdded));
    }

    QStringList mLines;

private:
    void OnInterfaceAdded(Korvel::IKorvel&, Korvel::InterfaceEventArgs& arguments)
    {
        mLines << QStringLiteral("Added %1").arg(arguments.mInterface->GetType());
    }
    void OnSensorAdded(Korvel::IKorvel&, Korvel::SensorEventArgs& arguments)
    {
        mLines << QStringLiteral("SensorAdded %1").arg(arguments.mSensor->GetSensorID());
    }
};

// The program's application object over the simulated buses, the test clock, on-board drivers the test
// plays and a scripted sound system whose one (default) input offers stereo float only.
class VelmarinAppComputerHardwareTest : public HardwareFixture
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        ScriptedSoundSystem::SetInputs(
            { ScriptedSoundSystem::StereoFloatMicrophone(ScriptedMicrophoneName, { 44100, 48000 }) });
        mApp = std::make_unique<AppUnderTest>(QStringList { QStringLiteral("NoSplash") });
        mHub = &CreateHardware();
        InterfaceMakers::Register(OnBoardSensorInterface::OnBoardType, [this](int, int) -> OrvikInterface* {
            return new OnBoardSensorInterface(
                OnBoardDriverSet { &mAccelerometer, &mLight, &mTemperature, &mSound });
        });
    }
    void TearDown() override
    {
        mApp.reset();
        ScriptedSoundSystem::SetInputs({});
        HardwareFixture::TearDown();
    }

    std::unique_ptr<AppUnderTest> mApp;
    OrvikHardware* mHub = nullptr;
    FakeOnBoardSensorDriver mAccelerometer { 3, { { 0.0, 0.0, 9.8 } } };
    FakeOnBoardSensorDriver mLight { 1, { { 300.0 } } };
    FakeOnBoardSensorDriver mTemperature { 1, { { 21.5 } } };
    FakeOnBoardSoundDriver mSound;
};

} // namespace

// The running program accepts the offer of the computer's own sensors, whose sound sensor stands
// there switched off after the first connection poll, and hands its video services to the hub, so
// the default microphone's sound sensor places the computer's interface and records through it.
TEST_F(VelmarinAppComputerHardwareTest, TheProgramOffersTheComputersSensorsAndItsMicrophone)
{
    HubAnnouncements heard(*mHub);
    mApp->StartUp();
    OrvikVideo::ZVideoServices* services = OrvikVideo::ZVideoServices::Instance();
    ASSERT_NE(services, nullptr);
    EXPECT_EQ(mHub->GetVideoServices(), services);

    // The start-up timer starts the hub's timers; the offer comes a second later.
    mClock->AdvanceMs(MainWindow::StartupTimerMs);
    ASSERT_TRUE(mHub->IsPolling());
    mClock->AdvanceMs(OrvikHardware::OfferDelayMs);
    OnBoardSensorInterface* onBoard = nullptr;
    for (Korvel::IInterface* listed : mHub->GetInterfaces())
        onBoard = onBoard ? onBoard : dynamic_cast<OnBoardSensorInterface*>(listed);
    ASSERT_NE(onBoard, nullptr);
    mClock->AdvanceMs(OrvikHardware::ConnectionPollMs);
    OrvikSensor* onBoardSound = onBoard->GetOrvikChannels().at(1)->GetOrvikSensor();
    ASSERT_NE(onBoardSound, nullptr);
    EXPECT_EQ(onBoardSound->GetSensorID(), OnBoardSensorInterface::SoundSensorId);
    EXPECT_FALSE(onBoardSound->IsUserTurnedOn());
    EXPECT_TRUE(heard.mLines.contains(QStringLiteral("Added 23")));
    EXPECT_TRUE(heard.mLines.contains(QStringLiteral("SensorAdded 2014")));
    heard.mLines.clear();

    // The default microphone on the first free sound channel: the computer's interface is made and
    // listed for it without a word, the sound sensor is announced.
    EXPECT_EQ(mHub->FindComputerInterface(), nullptr);
    auto* channel
        = dynamic_cast<OrvikInterfaceChannel*>(mHub->FindFreeChannel(ComputerInterface::SoundChannelKind));
    ASSERT_NE(channel, nullptr);
    ComputerInterface* computer = mHub->FindComputerInterface();
    ASSERT_NE(computer, nullptr);
    EXPECT_EQ(channel->GetOrvikInterface(), computer);
    OrvikSensor* microphone = computer->AddSensorToChannel(channel, ComputerInterface::SoundSensorId, false);
    ASSERT_NE(microphone, nullptr);
    EXPECT_TRUE(mHub->GetInterfaces().contains(computer));
    EXPECT_EQ(heard.mLines, QStringList({ QStringLiteral("SensorAdded 33000") }));
    ComputerSoundSensorDriver* driver = computer->GetSoundDriver(microphone);
    ASSERT_NE(driver, nullptr);
    ASSERT_TRUE(driver->HasRecorder());
    OrvikVideo::ZAVDeviceEnumerator* devices = services->GetAudioDeviceEnumerator();
    EXPECT_EQ(driver->GetMicrophoneID(), devices->GetDefaultDevice(OrvikVideo::DeviceType::Audio));
    // A machine with sound inputs of its own may have another default one.
    if (QAudioDeviceInfo::availableDevices(QAudio::AudioInput).size() > 1)
        return;
    EXPECT_EQ(devices->GetDeviceName(driver->GetMicrophoneID(), OrvikVideo::DeviceType::Audio),
        ScriptedMicrophoneName);

    // The stereo float frames reach the sensor as the mean of their channels, at 1/44100 s.
    EXPECT_DOUBLE_EQ(microphone->GetSamplePeriod(true), 1.0 / 44100);
    RunListener run(*mHub);
    QVector<double> times;
    QVector<double> wave;
    run.Follow(microphone->FindMeasurementById(1), &times, &wave);
    ASSERT_EQ(mHub->StartSampling(false), 0);
    const QVector<ScriptedAudioInput*> inputs = ScriptedSoundSystem::OpenedInputs(ScriptedMicrophoneName);
    ASSERT_FALSE(inputs.isEmpty());
    ASSERT_TRUE(
        inputs.last()->Deliver(ScriptedSoundSystem::FloatBytes({ 0.5f, -0.25f, -1.0f, 0.0f, 0.25f, 0.25f })));
    mHub->PollForData();
    mHub->StopSampling(false, false);
    EXPECT_EQ(wave, QVector<double>({ 0.125, -0.5, 0.25 }));
    ASSERT_EQ(times.size(), 3);
    EXPECT_NEAR(times[2], 2.0 / 44100, 1e-12);
}
