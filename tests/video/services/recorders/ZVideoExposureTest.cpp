/*
 * Drives the exposure controls on a scripted camera whose ranges each test sets itself, and checks
 * what listeners are told, which values are kept and what reaches the saved element. Tests that
 * count signals set up the ranges first and attach their log or spy afterwards, so the expected
 * lists hold just what the tested call raised. The last test uses the same interface on the object
 * that CreateCameraExposure() returns for a device path, a NullVideoExposure, which signals values
 * without storing them.
 */
#include "video/services/ZVideoExposure.h"
#include "tests/support/LogCapture.h"
#include "tests/support/video/ScriptedVideoExposure.h"
#include "video/services/CameraExposureFactory.h"
#include "video/services/NullVideoExposure.h"

#include <QDomDocument>
#include <QSignalSpy>

#include <memory>

#include <gtest/gtest.h>

using namespace OrvikVideo;
using namespace OrvikVideo::ExposureParameters;

namespace {

// The order of the signals, as the property panel sees them.
class ExposureSignalLog
{
public:
    // Both connections capture this and have no context object, so they last as long as the
    // exposure does. The exposure must not signal once the log is destroyed, and the log must stay
    // at its address.
    explicit ExposureSignalLog(IVideoExposure& exposure)
    {
        // The parameter is written as its number: Gain set to 30 gives "value 7 30".
        QObject::connect(&exposure, &IVideoExposure::ValueChanged, [this](Enum parameter, qint32 value) {
            mEntries.append(QStringLiteral("value %1 %2").arg(parameter).arg(value));
        });
        // The bool comes out as 1 or 0, so automatic gain switched on reads "bool 7 1".
        QObject::connect(&exposure, &IVideoExposure::BoolValueChanged, [this](Enum parameter, bool value) {
            mEntries.append(QStringLiteral("bool %1 %2").arg(parameter).arg(value));
        });
    }
    QStringList mEntries;
};

// A listener that hears "bool 7 1" must already have the default: the gain goes from 80 to 30
// first, and only then is the automatic state signalled.
TEST(ZVideoExposureTest, SwitchingAManualControlToAutomaticAppliesItsDefaultFirst)
{
    ScriptedVideoExposure exposure;
    exposure.SetRange(GainGroup, 0, 100, 1, 30);
    exposure.SetValue(Gain, 80);
    // Attached after SetValue(), so the 80 is not in the list.
    ExposureSignalLog log(exposure);
    exposure.SetAutoGain(true);
    EXPECT_EQ(log.mEntries, QStringList({ "value 7 30", "bool 7 1" }));
    EXPECT_EQ(exposure.GetGain(), 30);
    EXPECT_TRUE(exposure.AutoFlag(GainGroup));

    // Back to manual: no reset.
    log.mEntries.clear();
    exposure.SetAutoGain(false);
    EXPECT_EQ(log.mEntries, QStringList({ "bool 7 0" }));
    EXPECT_FALSE(exposure.AutoFlag(GainGroup));
}

// With the last argument of SetRange() true, switching to automatic signals the bool alone: the
// default 128 is not applied first and AutoFlag() stays false, unlike the gain in the test above.
TEST(ZVideoExposureTest, AControlTheCameraSwitchesItselfKeepsNoFlag)
{
    ScriptedVideoExposure exposure;
    exposure.SetRange(BrightnessGroup, 0, 255, 1, 128, true);
    ExposureSignalLog log(exposure);
    exposure.SetAutoBrightness(true);
    EXPECT_EQ(log.mEntries, QStringList({ "bool 4 1" }));
    EXPECT_FALSE(exposure.AutoFlag(BrightnessGroup));
}

// Resetting AutoExposure turns it on and gives one entry, with no value entry for the exposure
// beside it.
TEST(ZVideoExposureTest, ResetOfAnAutomaticParameterSignalsOnce)
{
    ScriptedVideoExposure exposure;
    exposure.SetRange(ExposureGroup, -13, -1, 1, -6);
    ExposureSignalLog log(exposure);
    exposure.ResetToDefault(AutoExposure);
    EXPECT_EQ(log.mEntries, QStringList({ "bool 1 1" }));
    log.mEntries.clear();
    // Contrast was given no range here and 11 has no control behind it, so both resets must pass
    // in silence.
    exposure.ResetToDefault(Contrast);
    exposure.ResetToDefault(static_cast<Enum>(11));
    EXPECT_TRUE(log.mEntries.isEmpty());
}

TEST(ZVideoExposureTest, ValuesAreHeldToTheCamerasRange)
{
    const struct
    {
        const char* name;
        qint32 minimum, maximum, step, given, expected;
        // Only a value moved to an end of the range is logged. Snapping to the step is silent, as
        // 34 becoming 30 with step 10 shows.
        int logLines;
    } cases[] = {
        { "inside", 0, 100, 1, 40, 40, 0 },
        { "above", 0, 100, 1, 400, 100, 1 },
        { "below", -10, 10, 1, -11, -10, 1 },
        { "snapped to the step", 0, 100, 10, 34, 30, 0 },
        { "step 0 snaps nothing", 0, 100, 0, 34, 34, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedVideoExposure exposure;
        exposure.SetRange(ContrastGroup, c.minimum, c.maximum, c.step, 0);
        QSignalSpy changed(&exposure, &IVideoExposure::ValueChanged);
        LogCapture log;
        exposure.SetContrast(c.given);
        EXPECT_EQ(exposure.GetContrast(), c.expected);
        // Has to stop the test on failure, because first() below needs an entry.
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed.first().at(1).toInt(), c.expected);
        EXPECT_EQ(log.Lines().size(), c.logLines);
    }
}

// With minimum 10 above maximum 1 no value can fit. The 4 is dropped with one log line, the gamma
// stays at 5 and listeners hear nothing.
TEST(ZVideoExposureTest, ARangeUpsideDownRefusesTheValue)
{
    ScriptedVideoExposure exposure;
    exposure.SetRange(GammaGroup, 10, 1, 1, 5);
    QSignalSpy changed(&exposure, &IVideoExposure::ValueChanged);
    LogCapture log;
    exposure.SetGamma(4);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(exposure.GetGamma(), 5);
    EXPECT_EQ(log.Lines().size(), 1);
}

// Choosing the camera that is already set must not read its controls again, so two calls give one
// initialization and one InitComplete.
TEST(ZVideoExposureTest, TheDeviceChoiceReadsTheControlsOnce)
{
    ScriptedVideoExposure exposure;
    exposure.SetRange(ExposureGroup, -13, -1, 1, -6);
    exposure.SetRange(GainGroup, 0, 100, 1, 30);
    QSignalSpy ready(&exposure, &IVideoExposure::InitComplete);
    const QUuid camera = QUuid::createUuid();
    exposure.SetDevice(camera);
    exposure.SetDevice(camera);
    EXPECT_EQ(exposure.mInitializeCount, 1);
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(exposure.GetDevice(), camera);

    // No camera: only the Exposure record is emptied.
    exposure.SetDevice(QUuid());
    // A null id initializes nothing, so the count is still 1.
    EXPECT_EQ(exposure.mInitializeCount, 1);
    EXPECT_FALSE(exposure.GetRange(Exposure).mSupported);
    EXPECT_TRUE(exposure.GetRange(Gain).mSupported);
    // A number without a control reads as an empty, unsupported record.
    EXPECT_FALSE(exposure.GetRange(11).mSupported);
    EXPECT_EQ(exposure.GetRange(11).mMaximum, 0);
}

TEST(ZVideoExposureTest, OnlyTheExposureControlIsSavedAndLoaded)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("VideoRecorder"));
    ScriptedVideoExposure unsupported;
    unsupported.SetRange(GainGroup, 0, 100, 1, 30);
    unsupported.Save(element);
    // Gain alone has a range here. Without a supported Exposure control Save() adds no attribute
    // at all.
    EXPECT_TRUE(element.attributes().isEmpty());

    ScriptedVideoExposure saved;
    saved.SetRange(ExposureGroup, -13, -1, 1, -6);
    saved.SetRange(GainGroup, 0, 100, 1, 30);
    saved.SetExposure(-9);
    saved.SetGain(70);
    saved.Save(element);
    EXPECT_EQ(element.attribute(QStringLiteral("ExposureAutomaticEnabled")), QStringLiteral("FALSE"));
    EXPECT_EQ(element.attribute(QStringLiteral("ExposureValue")), QStringLiteral("-9"));
    // Two attributes are the whole output, so the gain of 70 was left out.
    EXPECT_EQ(element.attributes().size(), 2);

    ScriptedVideoExposure loaded;
    loaded.SetRange(ExposureGroup, -13, -1, 1, -6);
    loaded.SetRange(GainGroup, 0, 100, 1, 30);
    loaded.Load(element);
    EXPECT_EQ(loaded.GetExposure(), -9);
    EXPECT_FALSE(loaded.GetAutoExposure());
    // The gain is still this camera's default 30 and not the 70 of the saved one.
    EXPECT_EQ(loaded.GetGain(), 30);
}

// A number outside the range goes to the nearer end, -40 to -13 and 9 to -1. Text that is no
// number, or no attribute, leaves the default -6.
TEST(ZVideoExposureTest, ASavedExposureIsHeldToThisCamerasRange)
{
    const struct
    {
        const char* value;
        qint32 expected;
    } cases[] = { { "-40", -13 }, { "9", -1 }, { "many", -6 }, { nullptr, -6 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "absent");
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("VideoRecorder"));
        // Automatic is on in each case, yet -13 and -1 are kept: the default that a switch to
        // automatic applies must not replace the loaded value.
        element.setAttribute(QStringLiteral("ExposureAutomaticEnabled"), QStringLiteral("1"));
        if (c.value)
            element.setAttribute(QStringLiteral("ExposureValue"), QString::fromLatin1(c.value));
        ScriptedVideoExposure exposure;
        exposure.SetRange(ExposureGroup, -13, -1, 1, -6);
        exposure.Load(element);
        EXPECT_EQ(exposure.GetExposure(), c.expected);
        EXPECT_TRUE(exposure.GetAutoExposure());
    }
}

TEST(NullVideoExposureTest, SignalsOnlyAChangeFromNothing)
{
    std::unique_ptr<ZVideoExposure> exposure(CreateCameraExposure(QStringLiteral("/dev/video0")));
    ASSERT_NE(dynamic_cast<NullVideoExposure*>(exposure.get()), nullptr);
    // The interface name must lead to the ISavable base itself. With several bases its address can
    // differ from that of the object, hence the cast before the comparison as void pointers.
    EXPECT_EQ(exposure->qt_metacast("ISavable"), static_cast<void*>(static_cast<ISavable*>(exposure.get())));
    ExposureSignalLog log(*exposure);
    exposure->SetGain(0);
    EXPECT_TRUE(log.mEntries.isEmpty());
    exposure->SetGain(5);
    EXPECT_EQ(log.mEntries, QStringList({ "value 7 5" }));
    // The 5 was signalled but not stored. A value is compared with 0 each time, which is why
    // SetGain(0) stayed silent.
    EXPECT_EQ(exposure->GetGain(), 0);
    log.mEntries.clear();
    exposure->SetAutoExposure(true);
    // Off is what the object still holds, as the true before it was not kept, so this call adds no
    // entry.
    exposure->SetAutoExposure(false);
    EXPECT_EQ(log.mEntries, QStringList({ "bool 1 1" }));
    EXPECT_EQ(exposure->ValueText(Exposure, -3), QStringLiteral("-3"));
    EXPECT_EQ(exposure->CurrentValueText(WhiteBalance), QStringLiteral("0"));
    EXPECT_TRUE(exposure->ValueText(11, 3).isEmpty());
    QSignalSpy ready(exposure.get(), &IVideoExposure::InitComplete);
    exposure->SetDevice(QUuid::createUuid());
    EXPECT_EQ(ready.count(), 1);
}

} // namespace
