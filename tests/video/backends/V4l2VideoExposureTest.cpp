/*
 * Drives V4l2VideoExposure against a fake control device that logs its calls and an enumerator
 * that knows one camera. Choosing the camera starts a probe whose steps run as the test clock is
 * advanced; after that, getters and setters work on the fake's controls. The tests judge the
 * outcome by the control values, the call log and the signals sent. The last test turns to
 * V4l2ControlDevice itself and the node names it accepts.
 */
#include "video/backends/V4l2VideoExposure.h"

#include "tests/support/timing/TestClock.h"
#include "tests/support/video/FakeV4l2ControlDevice.h"
#include "tests/support/video/ScriptedDeviceEnumerator.h"
#include "video/backends/V4l2ControlDevice.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cerrno>
#include <linux/videodev2.h>

using namespace OrvikVideo;
using namespace OrvikVideo::ExposureParameters;

namespace {

// The fake device and the enumerator's camera share this path, which is how the chosen camera id
// leads to the fake's controls.
const QString Node = QStringLiteral("/dev/video0");

// Builds the text the fake logs for a write: the id in hex without padding, the value in decimal.
QString Set(quint32 id, qint32 value)
{
    return QStringLiteral("set 0x%1 = %2").arg(id, 0, 16).arg(value);
}

// A camera in manual exposure with gain, white balance and the picture controls.
class V4l2VideoExposureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // After the id come minimum, maximum, step, default and current value, so exposure runs
        // from 3 to 2047, defaults to 250 and stands at 625.
        mDevice->AddControl(V4L2_CID_EXPOSURE_ABSOLUTE, 3, 2047, 1, 250, 625);
        mDevice->AddControl(
            V4L2_CID_EXPOSURE_AUTO, 0, 3, 1, V4L2_EXPOSURE_APERTURE_PRIORITY, V4L2_EXPOSURE_MANUAL);
        mDevice->AddControl(V4L2_CID_BRIGHTNESS, -64, 64, 1, 0, 10);
        mDevice->AddControl(V4L2_CID_CONTRAST, 0, 95, 0, 30, 30);
        mDevice->AddControl(V4L2_CID_GAIN, 0, 100, 2, 0, 40);
        mDevice->AddControl(V4L2_CID_AUTOGAIN, 0, 1, 1, 1, 0);
        // The default of 600 lies above the maximum of 500, and the next control has its minimum
        // of 2 above its maximum of 0. The probe test needs both to be wrong in this way.
        mDevice->AddControl(V4L2_CID_GAMMA, 72, 500, 1, 600, 100);
        mDevice->AddControl(V4L2_CID_BACKLIGHT_COMPENSATION, 2, 0, 1, 1, 1);
        mDevice->AddControl(V4L2_CID_WHITE_BALANCE_TEMPERATURE, 2800, 6500, 10, 4600, 4600);
        mDevice->AddControl(V4L2_CID_AUTO_WHITE_BALANCE, 0, 1, 1, 1, 1);
        mEnumerator.EnumerateDevices(false);
        mCamera = mEnumerator.IdOf(DeviceType::Video, QStringLiteral("Lab Cam"));
        // A null id means no camera to SetDevice, so the setup ends here rather than let a test
        // run without one.
        ASSERT_FALSE(mCamera.isNull());
    }

    // The camera chosen and both probe steps run.
    void ChooseAndProbe()
    {
        mExposure.SetDevice(mCamera);
        // The two steps come 5 ms apart, so 10 ms covers both.
        mClock.AdvanceMs(10);
    }

    // The order of these members matters. The exposure is built from the enumerator and the
    // device, so they come before it, and since members are destroyed in reverse, they and the
    // clock outlive it.
    TestClock mClock;
    std::shared_ptr<FakeV4l2ControlDevice> mDevice = std::make_shared<FakeV4l2ControlDevice>(Node);
    ScriptedDeviceEnumerator mEnumerator { QVector<ScriptedDevice> {
        { DeviceType::Video, QStringLiteral("Lab Cam"), Node } } };
    V4l2VideoExposure mExposure { &mEnumerator, mDevice };
    QUuid mCamera;
};

TEST_F(V4l2VideoExposureTest, ManualExposureGoesThroughAutomaticOnceAfterTheProbe)
{
    QSignalSpy ready(&mExposure, &IVideoExposure::InitComplete);
    QSignalSpy switched(&mExposure, &IVideoExposure::BoolValueChanged);
    mExposure.SetDevice(mCamera);
    // Choosing the camera only starts the probe: until the clock moves there is no signal and no
    // record.
    EXPECT_EQ(ready.count(), 0);
    EXPECT_FALSE(mExposure.GetParameterInfo(Exposure).mSupported);

    // The first step fills the records, reports InitComplete and puts the camera into aperture
    // priority; the second, 5 ms later, restores manual exposure.
    mClock.AdvanceMs(5);
    EXPECT_EQ(ready.count(), 1);
    EXPECT_TRUE(mExposure.GetAutoExposure());
    EXPECT_EQ(mDevice->mControls[V4L2_CID_EXPOSURE_AUTO].mValue, V4L2_EXPOSURE_APERTURE_PRIORITY);

    mClock.AdvanceMs(5);
    EXPECT_FALSE(mExposure.GetAutoExposure());
    EXPECT_EQ(mDevice->mControls[V4L2_CID_EXPOSURE_AUTO].mValue, V4L2_EXPOSURE_MANUAL);
    // More time must bring neither a second InitComplete nor another switch, so the two signals
    // are the one round trip: on, then off.
    mClock.AdvanceMs(50);
    EXPECT_EQ(ready.count(), 1);
    ASSERT_EQ(switched.count(), 2);
    EXPECT_EQ(switched[0][1].toBool(), true);
    EXPECT_EQ(switched[1][1].toBool(), false);
}

TEST_F(V4l2VideoExposureTest, AutomaticExposureIsLeftAlone)
{
    // Changed before the camera is chosen, so the probe finds exposure already automatic. The log
    // must then hold no write from start to end.
    mDevice->mControls[V4L2_CID_EXPOSURE_AUTO].mValue = V4L2_EXPOSURE_APERTURE_PRIORITY;
    ChooseAndProbe();
    mClock.AdvanceMs(50);
    EXPECT_TRUE(mExposure.GetAutoExposure());
    for (const QString& call : mDevice->mCalls)
        EXPECT_FALSE(call.startsWith(QStringLiteral("set"))) << call.toStdString();
}

TEST_F(V4l2VideoExposureTest, TheProbeFillsTheRecordsAndRefusesBadDriverRanges)
{
    ChooseAndProbe();
    const struct
    {
        int mParameter;
        bool mSupported;
        // True for a step of exactly 1. Gain with 2 and white balance with 10 are supported but
        // expect false, and a refused control expects false with a step of 0.
        bool mUnitStep;
        // True for the three settings that have a separate automatic switch among the fake's
        // controls: exposure, gain and white balance.
        bool mAutomatic;
        qint32 mStep;
    } cases[] = {
        { Exposure, true, true, true, 1 },
        // The maximum below the minimum.
        { BacklightComp, false, false, false, 0 },
        { Brightness, true, true, false, 1 },
        // A step of 0 counts as 1.
        { Contrast, true, true, false, 1 },
        { Gain, true, false, true, 2 },
        // The default outside the range.
        { Gamma, false, false, false, 0 },
        { WhiteBalance, true, false, true, 10 },
    };
    for (const auto& c : cases) {
        const ExposureParameterInfo info = mExposure.GetParameterInfo(c.mParameter);
        EXPECT_EQ(info.mSupported, c.mSupported) << c.mParameter;
        EXPECT_EQ(info.mRangeFlag, c.mSupported) << c.mParameter;
        EXPECT_EQ(info.mStepFlag, c.mUnitStep) << c.mParameter;
        EXPECT_EQ(info.mAutoConfigurable, c.mAutomatic) << c.mParameter;
        EXPECT_EQ(info.mStep, c.mStep) << c.mParameter;
    }
    EXPECT_EQ(mExposure.GetWhiteBalance(), 4600);
    // A refused control reads as 0, although the fake holds 100 for gamma.
    EXPECT_EQ(mExposure.GetGamma(), 0);

    // Another camera without the control: nothing left of the first one's records.
    mExposure.SetDevice(QUuid());
    EXPECT_FALSE(mExposure.GetParameterInfo(Gain).mSupported);
}

TEST_F(V4l2VideoExposureTest, ExposureReadsInFractionsOfASecond)
{
    // Exposure counts in units of 100 microseconds. 625 is 0.0625 s, shown as 1/16s, and 3 is
    // 0.0003 s, shown as 1/3333.33s with two decimals. From 10000, one full second, the text gives
    // seconds directly, so 15000 is 1.5s.
    const struct
    {
        qint32 mValue;
        const char* mText;
    } cases[]
        = { { 625, "1/16s" }, { 3, "1/3333.33s" }, { 10000, "1s" }, { 20000, "2s" }, { 15000, "1.5s" } };
    for (const auto& c : cases)
        EXPECT_EQ(mExposure.ExposureValueText(c.mValue), QLatin1String(c.mText)) << c.mValue;
    ChooseAndProbe();
    EXPECT_EQ(mExposure.ExposureCurrentText(), QStringLiteral("1/16s"));
    EXPECT_EQ(mExposure.GainValueText(7), QStringLiteral("7"));
}

TEST_F(V4l2VideoExposureTest, AnUnchangedValueWritesNothingAndAFailedWriteStillSignals)
{
    ChooseAndProbe();
    QSignalSpy changed(&mExposure, &IVideoExposure::ValueChanged);
    // Drops the probe's own calls, so that the log shows just what the setter does.
    mDevice->mCalls.clear();
    // The gain already stands at 40. The setter reads the control first, finds nothing to change,
    // and neither writes nor signals.
    mExposure.SetGain(40);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(mDevice->mCalls, QStringList({ QStringLiteral("get 0x%1").arg(V4L2_CID_GAIN, 0, 16) }));

    mExposure.SetGain(60);
    EXPECT_EQ(mDevice->mCalls.last(), Set(V4L2_CID_GAIN, 60));
    EXPECT_EQ(mExposure.GetGain(), 60);
    // Only the level was written: the gain stays manual.
    EXPECT_EQ(mDevice->mControls[V4L2_CID_AUTOGAIN].mValue, 0);

    // The write fails with EIO, so the brightness stays at 10. ValueChanged is sent all the same
    // and carries the requested -20, not the value in the camera; a listener has to read the level
    // again to know it.
    mDevice->mControls[V4L2_CID_BRIGHTNESS].mSetError = EIO;
    mExposure.SetBrightness(-20);
    EXPECT_EQ(mExposure.GetBrightness(), 10);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[1][0].value<ExposureParameters::Enum>(), Brightness);
    EXPECT_EQ(changed[1][1].toInt(), -20);

    // A level the camera cannot read is not written.
    mDevice->mControls[V4L2_CID_CONTRAST].mGetError = EIO;
    mDevice->mCalls.clear();
    mExposure.SetContrast(50);
    // A failed read gives 0, although the fake still holds 30. No signal is sent either: the count
    // stays at the two from gain and brightness.
    EXPECT_EQ(mExposure.GetContrast(), 0);
    for (const QString& call : mDevice->mCalls)
        EXPECT_FALSE(call.startsWith(QStringLiteral("set"))) << call.toStdString();
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(V4l2VideoExposureTest, AutomaticWhiteBalanceIsSwitchedAndSignalledEvenWhenTheWriteFails)
{
    ChooseAndProbe();
    QSignalSpy switched(&mExposure, &IVideoExposure::BoolValueChanged);
    // White balance is automatic from the setup, so asking for it again sends no signal.
    mExposure.SetAutoWhiteBalance(true);
    EXPECT_EQ(switched.count(), 0);
    mExposure.SetAutoWhiteBalance(false);
    EXPECT_EQ(mDevice->mCalls.last(), Set(V4L2_CID_AUTO_WHITE_BALANCE, 0));
    EXPECT_FALSE(mExposure.GetAutoWhiteBalance());
    // The write is attempted and logged although it fails with EBUSY, and the signal carries the
    // requested state.
    mDevice->mControls[V4L2_CID_AUTO_WHITE_BALANCE].mSetError = EBUSY;
    mExposure.SetAutoWhiteBalance(true);
    EXPECT_EQ(mDevice->mCalls.last(), Set(V4L2_CID_AUTO_WHITE_BALANCE, 1));
    ASSERT_EQ(switched.count(), 2);
    EXPECT_EQ(switched[1][0].value<ExposureParameters::Enum>(), AutoWhiteBalance);
    EXPECT_TRUE(switched[1][1].toBool());
}

TEST_F(V4l2VideoExposureTest, AutoBrightnessAndAutoContrastNeverReachTheCamera)
{
    ChooseAndProbe();
    mDevice->mCalls.clear();
    QSignalSpy switched(&mExposure, &IVideoExposure::BoolValueChanged);
    // Taken before the getters, so an unchanged count shows that neither they nor SetValue reached
    // the device, not even to read.
    const int calls = mDevice->mCallCount;
    EXPECT_FALSE(mExposure.GetAutoBrightness());
    EXPECT_FALSE(mExposure.GetAutoContrast());
    EXPECT_EQ(mExposure.GetValue(AutoBrightness), 0);
    mExposure.SetValue(AutoContrast, 3);
    EXPECT_EQ(mDevice->mCallCount, calls);
    // From here only writes are ruled out. The contrast may be read, and since its value and
    // default are both 30, the setter has nothing to write.
    mExposure.SetAutoContrast(true);
    EXPECT_GE(switched.count(), 1);
    EXPECT_EQ(switched.last()[0].value<ExposureParameters::Enum>(), AutoContrast);
    // Switching on puts the contrast to its default, which it already has.
    EXPECT_EQ(mDevice->mControls[V4L2_CID_CONTRAST].mValue, 30);
    for (const QString& call : mDevice->mCalls)
        EXPECT_FALSE(call.startsWith(QStringLiteral("set"))) << call.toStdString();
}

TEST_F(V4l2VideoExposureTest, ACameraWithoutExposureHasNoAdjustableSettings)
{
    // The probe depends on this control. Without it no InitComplete is sent and no setting is
    // supported, not even gain, which the fake still offers.
    mDevice->mControls.remove(V4L2_CID_EXPOSURE_ABSOLUTE);
    QSignalSpy ready(&mExposure, &IVideoExposure::InitComplete);
    ChooseAndProbe();
    EXPECT_EQ(ready.count(), 0);
    for (int parameter = 0; parameter < Count; ++parameter)
        EXPECT_FALSE(mExposure.GetParameterInfo(parameter).mSupported) << parameter;
    const int calls = mDevice->mCallCount;
    // With no record for gain, the setter returns without a device call and the getter gives 0.
    mExposure.SetGain(12);
    EXPECT_EQ(mExposure.GetGain(), 0);
    EXPECT_EQ(mDevice->mCallCount, calls);
}

TEST(V4l2ControlDevice, OpensOnlyCameraNodes)
{
    // The whole name has to be /dev/video and a number: one and two digits pass, none or four
    // fail, and so does a name with further text behind the number or a detour in the path.
    const struct
    {
        const char* mNode;
        bool mCamera;
    } cases[] = { { "/dev/video0", true }, { "/dev/video12", true }, { "/dev/video", false },
        { "/dev/video0 ! filesink location=x", false }, { "/dev/../dev/video0", false },
        { "/dev/null", false }, { "video0", false }, { "/dev/video1234", false } };
    for (const auto& c : cases)
        EXPECT_EQ(V4l2ControlDevice::IsVideoNodeName(QLatin1String(c.mNode)), c.mCamera) << c.mNode;
    V4l2ControlDevice device;
    V4l2ControlRange range;
    // Query, set and get each answer ENODEV for a name that is not a camera node, whether it is
    // another device, another directory or no path at all.
    EXPECT_EQ(device.QueryControl(QStringLiteral("/dev/null"), V4L2_CID_GAIN, range), ENODEV);
    qint32 value = 0;
    EXPECT_EQ(device.SetControl(QStringLiteral("/tmp/video0"), V4L2_CID_GAIN, 1), ENODEV);
    EXPECT_EQ(device.GetControl(QStringLiteral("test-camera"), V4L2_CID_GAIN, value), ENODEV);
}

} // namespace
