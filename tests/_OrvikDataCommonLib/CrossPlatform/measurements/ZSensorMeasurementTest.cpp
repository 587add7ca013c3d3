/*
 * Checks a measurement that mirrors one hardware measurement, using fake hardware whose facts a
 * test sets. The usual path is to fill the facts, bind a ZSensorMeasurement through Mirror, then
 * read it, raise the fake's events, or save and load it through a DOM element. Much of it settles
 * who wins when the hardware, the user and a saved file disagree about a name, unit, format or
 * colour. Data also flows back: type and unit changes of the user-configurable measurement end up
 * in the fake's mCalibration list. The unit system and the document-load flag are shared settings,
 * so tests set them explicitly and the fixture restores the flag.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/measurements/MeasurementFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/format/ScopedLabelTemplates.h"
#include "tests/support/measurements/FakeSensorHardware.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZLocaleSettings.h"

#include <QDomDocument>

#include <memory>

namespace {
constexpr int32_t DegreesCelsius = 0x0200;
constexpr int32_t DegreesFahrenheit = 0x0201;
// In decimal this is 1536, the number in the "unit 1536" calibration lines below.
constexpr int32_t Newton = 0x0600;

// Writes one line per change notice of a source that names shown to users depend on.
class SourceNoticeLog : public ZEventHandlerHost
{
public:
    // Call this after binding, so the log holds what the later steps raise and nothing from the
    // binding itself.
    void Listen(ZSensorMeasurement& sensor)
    {
        sensor.NumberFormatterChanged.AddHandler(ZTwoArgDelegate(this, &SourceNoticeLog::OnFormat));
        sensor.NameChanged.AddHandler(ZTwoArgDelegate(this, &SourceNoticeLog::OnName));
        sensor.SensorConnected.AddHandler(ZTwoArgDelegate(this, &SourceNoticeLog::OnConnected));
        sensor.SensorDisconnected.AddHandler(ZTwoArgDelegate(this, &SourceNoticeLog::OnDisconnected));
    }

    // Kept in order of arrival. Comparing the whole list therefore also proves that no other of
    // these notices was raised.
    QStringList mLines;

private:
    void OnFormat(ZData::IDataSource&, ZData::ZNumberFormatterChangedEventArgs& args)
    {
        // The digits come from the notice and not from the sensor, so the line shows what a
        // listener is told.
        mLines << QStringLiteral("format %1").arg(args.mNewFormat.GetDigits());
    }
    void OnName(ZData::IDataSource&, ZData::ZNameChangedEventArgs& args)
    {
        // The kind fills %1 first; the two names then go in together, so a percent sign in the old
        // name is not taken for a place marker.
        mLines << QStringLiteral("name %1: %2 -> %3").arg(args.mNameKind).arg(args.mOldName, args.mNewName);
    }
    void OnConnected(ZData::ISensorMeasurement&, ZData::ZSensorMeasurementEventArgs&)
    {
        mLines << "connected";
    }
    void OnDisconnected(ZData::ISensorMeasurement&, ZData::ZSensorMeasurementEventArgs&)
    {
        mLines << "disconnected";
    }
};

class ZSensorMeasurementTest : public MeasurementTest
{
protected:
    // Names are read from a document only where a sensor measurement asks for them.
    void SetUp() override
    {
        MeasurementTest::SetUp();
        // The flag is set through a static call and so reaches beyond this fixture; its old value
        // is kept for TearDown.
        mDocumentLoadFlag = ZLocaleSettings::GetDocumentLoadFlag();
        ZLocaleSettings::SetDocumentLoadFlag(false);
    }
    void TearDown() override
    {
        // Without this, tests that run later would inherit the false set above.
        ZLocaleSettings::SetDocumentLoadFlag(mDocumentLoadFlag);
        MeasurementTest::TearDown();
    }

    // A mirror of the hardware measurement, bound to it.
    std::unique_ptr<ZSensorMeasurement> Mirror(FakeSensorHardware::FakeMeasurement& hardware)
    {
        // Built with the hardware's own id, unlike a virtual copy, which has an id of its own and
        // names the real one as second argument.
        auto sensor = std::make_unique<ZSensorMeasurement>(hardware.mFacts.mId);
        // A fatal assertion cannot be used in a function that returns a value, so a failed bind is
        // reported and the unbound mirror is still returned.
        EXPECT_TRUE(sensor->AttachHardwareMeasurement(hardware.Handle()));
        return sensor;
    }

    QDomElement Saved(ZSensorMeasurement& sensor)
    {
        // Each call makes a new element, so an attribute from an earlier save cannot satisfy a
        // later check.
        QDomElement element = mDocument.createElement(QStringLiteral("DataSource"));
        mDocument.appendChild(element);
        sensor.SaveSourceSettings(element);
        return element;
    }

    static void RaiseDigits(FakeSensorHardware::FakeMeasurement& hardware, int32_t digits)
    {
        // The event alone carries the new digits; the fake's facts stay as they were. A mirror
        // that shows the number must have got it from the event.
        Korvel::MeasurementNumFmtDigitsCountChangedEventArgs args(hardware.Handle(), 1, digits);
        hardware.mDigitsCountChanged.Raise(*hardware.Handle(), args);
    }

    static void RaiseColor(FakeSensorHardware::FakeMeasurement& hardware, Korvel::IMeasurement& sender,
        bool newUse, int32_t newColor)
    {
        // The sender is passed separately from the hardware whose event is raised, so a test can
        // announce a colour in the name of another measurement.
        Korvel::MeasurementPreferredColorChangedEventArgs args(&sender, false, newUse, -1, newColor);
        hardware.mPreferredColorChanged.Raise(sender, args);
    }

    // A member, so it outlives the mirrors, which are locals of the test bodies.
    FakeSensorHardware mHardware;
    QDomDocument mDocument;
    bool mDocumentLoadFlag = true;
};

TEST_F(ZSensorMeasurementTest, BindingTakesTheHardwaresIdentityAndTheUnitOfTheUnitSystem)
{
    struct Case
    {
        const char* name;
        int32_t catalogId;
        int32_t unitSystem;
        int32_t hardwareUnit;
        int32_t shownUnit;
    };
    // Unit system -1 leaves the hardware's unit alone. 0 and 1 replace it: Fahrenheit becomes
    // Celsius under 0, and Celsius becomes Fahrenheit under 1, even for catalog id 99999, where
    // the group supplies the default. A custom unit is not replaced under 1.
    for (const Case& c : { Case { "the hardware's unit", 1001, -1, DegreesCelsius, DegreesCelsius },
             Case { "the catalog's default", 1001, 0, DegreesFahrenheit, DegreesCelsius },
             Case { "the catalog's US default", 1001, 1, DegreesCelsius, DegreesFahrenheit },
             Case { "a sensor the catalog lacks: the group's US default", 99999, 1, DegreesCelsius,
                 DegreesFahrenheit },
             Case { "a custom unit stays", 99999, 1, ZDataSource::CustomUnit, ZDataSource::CustomUnit } }) {
        SCOPED_TRACE(c.name);
        ZDataRepository::Instance()->SetUnitSystem(c.unitSystem);
        FakeSensorHardware::FakeMeasurement& hardware
            = mHardware.AddMeasurement(&mHardware.AddSensor(c.catalogId));
        hardware.mFacts.mDefaultUnit = c.hardwareUnit;
        std::unique_ptr<ZSensorMeasurement> sensor = Mirror(hardware);
        EXPECT_EQ(sensor->GetDefaultUnit(), c.shownUnit);
        // The choice affects the shown unit and not the base unit, which stays Celsius even where
        // the hardware's unit is custom.
        EXPECT_EQ(sensor->GetBaseUnit(), DegreesCelsius);
    }

    // The last case left the shared repository at 1, which would show Fahrenheit in the checks
    // below.
    ZDataRepository::Instance()->SetUnitSystem(-1);
    FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&mHardware.AddSensor(1001));
    std::unique_ptr<ZSensorMeasurement> sensor = Mirror(hardware);
    EXPECT_EQ(sensor->GetEUID(), hardware.mFacts.mId);
    EXPECT_EQ(sensor->GetDataGroup(), 1);
    EXPECT_EQ(sensor->GetHardwareMeasurement(), hardware.Handle());
    EXPECT_EQ(sensor->GetSensor(), hardware.mSensor->Handle());
    EXPECT_EQ(sensor->GetLongName(), "Temperature");
    EXPECT_EQ(sensor->GetMeasurementName(), "Temperature");
    EXPECT_EQ(sensor->GetShortName(), "Temp");
    EXPECT_EQ(sensor->GetSymbolName(), "T");
    EXPECT_EQ(sensor->GetChannelIDName(), "CH1");
    EXPECT_EQ(sensor->GetGenericType(), 5);
    EXPECT_TRUE(sensor->IsVisible());
    EXPECT_TRUE(sensor->GetUsePreferredColor());
    EXPECT_EQ(sensor->GetPreferredColor(), 0xCC2200);
    EXPECT_EQ(sensor->GetDefaultMinimumDisplayValue(), 0.0);
    EXPECT_EQ(sensor->GetDefaultMaximumDisplayValue(), 40.0);
    EXPECT_EQ(sensor->GetDefaultAccuracy(), 0.5);
    EXPECT_EQ(sensor->GetNumberFormatter().GetDigits(), 1);
    EXPECT_EQ(sensor->GetResolution(), 1e-6);
    ZDataValue minimum;
    ZDataValue maximum;
    // The result is a status, 0 while bound. The range of -35 to 135 is separate from the display
    // limits of 0 to 40 checked above.
    EXPECT_EQ(sensor->GetDefaultRange(minimum, maximum), 0);
    EXPECT_EQ(minimum.GetValue(), -35.0);
    EXPECT_EQ(maximum.GetValue(), 135.0);

    // Bound already, or to none: refused, nothing changes.
    FakeSensorHardware::FakeMeasurement& another = mHardware.AddMeasurement(nullptr);
    EXPECT_FALSE(sensor->AttachHardwareMeasurement(another.Handle()));
    EXPECT_FALSE(sensor->AttachHardwareMeasurement(nullptr));
    EXPECT_EQ(sensor->GetHardwareMeasurement(), hardware.Handle());

    // Unbound it keeps what it took and answers the unbound values; bound again it takes the names
    // only where they are empty.
    sensor->SetLongName("Water");
    sensor->DetachHardwareMeasurement();
    EXPECT_EQ(sensor->GetSensor(), nullptr);
    EXPECT_EQ(sensor->GetLongName(), "Water");
    EXPECT_EQ(sensor->GetDefaultUnit(), DegreesCelsius);
    // 1e-8 and the status 8 are the unbound answers, against 1e-6 and 0 while bound.
    EXPECT_EQ(sensor->GetResolution(), 1e-8);
    EXPECT_EQ(sensor->GetDefaultRange(minimum, maximum), 8);
    EXPECT_FALSE(sensor->IsAvailableForCollection());
    // Changed while unbound, so the 3 digits below show that binding again reads the format anew,
    // whereas the name "Water" survives.
    hardware.mFacts.mPrecision = 3.0;
    EXPECT_TRUE(sensor->AttachHardwareMeasurement(hardware.Handle()));
    EXPECT_EQ(sensor->GetLongName(), "Water");
    EXPECT_EQ(sensor->GetNumberFormatter().GetDigits(), 3);
}

TEST_F(ZSensorMeasurementTest, AVirtualCopyKeepsItsNamesAndShowsWithoutAChannel)
{
    FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&mHardware.AddSensor(1001));
    // Hidden hardware would hide a mirror that took its visibility; the copy below is visible all
    // the same.
    hardware.mFacts.mVisible = false;
    const QUuid realId = hardware.mFacts.mId;
    ZSensorMeasurement copy(QUuid::createUuid(), realId);
    copy.SetLongName("Copy");
    ASSERT_TRUE(copy.AttachHardwareMeasurement(hardware.Handle()));
    EXPECT_TRUE(copy.IsVirtualCopy());
    EXPECT_EQ(copy.GetRealSensorMeasurementId(), realId);
    EXPECT_EQ(copy.GetLongName(), "Copy");
    // The short name was empty when the copy was bound and stays empty. An ordinary mirror would
    // have taken "Temp", so a copy is not given names even where it has none.
    EXPECT_EQ(copy.GetShortName(), "");
    EXPECT_TRUE(copy.IsVisible());
    EXPECT_EQ(copy.GetChannelIDName(), "");
    EXPECT_EQ(copy.GetDefaultUnit(), DegreesCelsius);
}

TEST_F(ZSensorMeasurementTest, DefaultsTakeTheHardwaresFormatAccuracyAndRange)
{
    struct Case
    {
        int32_t hardwareMode;
        int32_t mode;
    };
    // Modes 0 to 3 pass through unchanged; 4, 6 and -1, outside that range, become 1.
    for (const Case& c : { Case { 0, 0 }, Case { 1, 1 }, Case { 2, 2 }, Case { 3, 3 }, Case { 4, 1 },
             Case { 6, 1 }, Case { -1, 1 } }) {
        SCOPED_TRACE(c.hardwareMode);
        FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&mHardware.AddSensor(1001));
        hardware.mFacts.mOutputFormatMode = c.hardwareMode;
        hardware.mFacts.mPrecision = 4.0;
        std::unique_ptr<ZSensorMeasurement> sensor = Mirror(hardware);
        // Accuracy type and source are moved off their defaults first, so the checks below prove
        // that InitDefaults resets them.
        sensor->SetAccuracyType(2);
        sensor->SetMinAccuracySource(sensor->GetDataToken());
        sensor->InitDefaults();
        EXPECT_EQ(sensor->GetNumberFormatter().GetOutputFormatMode(), c.mode);
        EXPECT_EQ(sensor->GetNumberFormatter().GetDigits(), 4);
        EXPECT_EQ(sensor->GetAccuracyType(), 0);
        EXPECT_TRUE(sensor->GetMinAccuracySource().GetEUID().isNull());
        EXPECT_EQ(sensor->GetDefaultAccuracy(), 0.5);
    }

    // Unbound, the defaults are the data source's.
    ZSensorMeasurement unbound(QUuid::createUuid());
    // 99.0 is neither the unbound default of 10.0 nor the bound 40.0, so the 10.0 below can come
    // from nothing but InitDefaults.
    unbound.SetDefaultMaximumDisplayValue(99.0);
    unbound.InitDefaults();
    EXPECT_EQ(unbound.GetDefaultMaximumDisplayValue(), 10.0);
    EXPECT_EQ(unbound.GetDefaultAccuracy(), 1e-6);
}

TEST_F(ZSensorMeasurementTest, FollowsTheHardwaresDigitsUntilTheUserChangesTheFormat)
{
    FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&mHardware.AddSensor(1001));
    std::unique_ptr<ZSensorMeasurement> sensor = Mirror(hardware);
    SourceNoticeLog log;
    log.Listen(*sensor);

    RaiseDigits(hardware, 3);
    EXPECT_EQ(sensor->GetNumberFormatter().GetDigits(), 3);

    ZNumberFormatter format = sensor->GetNumberFormatter();
    format.SetDigits(4);
    // The digits alone differ from the current format, so that flag is set and the one for the
    // output mode stays clear.
    sensor->SetNumberFormatter(format);
    EXPECT_TRUE(sensor->GetUserChangedDigitsCount());
    EXPECT_FALSE(sensor->GetUserChangedOutputFormatMode());
    RaiseDigits(hardware, 5);
    EXPECT_EQ(sensor->GetNumberFormatter().GetDigits(), 4);

    // The same format again is no change.
    sensor->SetNumberFormatter(sensor->GetNumberFormatter());
    // One line for the whole sequence: the hardware's 3 was followed without a notice, the user's
    // 4 was announced, the hardware's 5 was ignored, and setting the same format again was silent.
    EXPECT_EQ(log.mLines, QStringList { "format 4" });

    // Another output mode stops the following as well.
    FakeSensorHardware::FakeMeasurement& second = mHardware.AddMeasurement(&mHardware.AddSensor(1001));
    std::unique_ptr<ZSensorMeasurement> other = Mirror(second);
    format = other->GetNumberFormatter();
    format.SetOutputFormatMode(ZNumberFormatter::SignificantFiguresMode);
    other->SetNumberFormatter(format);
    EXPECT_TRUE(other->GetUserChangedOutputFormatMode());
    // Read after the mode change, so the check holds whatever digits the new mode brought. The
    // hardware then announces 2 more, which cannot match by chance.
    const int32_t digits = other->GetNumberFormatter().GetDigits();
    RaiseDigits(second, digits + 2);
    EXPECT_EQ(other->GetNumberFormatter().GetDigits(), digits);
}

TEST_F(ZSensorMeasurementTest, TakesTheHardwaresColourOnlyWhileItUsesNone)
{
    FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&mHardware.AddSensor(1001));
    // Cleared before binding, because a mirror takes the hardware's colour at that point and would
    // then have nothing left to adopt.
    hardware.mFacts.mHasPreferredColor = false;
    hardware.mFacts.mPreferredColor = -1;
    std::unique_ptr<ZSensorMeasurement> sensor = Mirror(hardware);
    ASSERT_FALSE(sensor->GetUsePreferredColor());

    // Announced by another hardware measurement: not this measurement's colour.
    FakeSensorHardware::FakeMeasurement& stranger = mHardware.AddMeasurement(nullptr);
    // Raised on this hardware's own event, so the mirror's handler does run and has to tell the
    // sender apart by itself.
    RaiseColor(hardware, *stranger.Handle(), true, 0x0000FF);
    EXPECT_FALSE(sensor->GetUsePreferredColor());

    RaiseColor(hardware, *hardware.Handle(), true, 0x00FF00);
    EXPECT_TRUE(sensor->GetUsePreferredColor());
    EXPECT_EQ(sensor->GetPreferredColor(), 0x00FF00);
    // Once a colour is in use it stays: green, taken from the first announcement, is not replaced
    // by red.
    RaiseColor(hardware, *hardware.Handle(), true, 0xFF0000);
    EXPECT_EQ(sensor->GetPreferredColor(), 0x00FF00);

    // Unbound, it hears the hardware no more.
    FakeSensorHardware::FakeMeasurement& later = mHardware.AddMeasurement(&mHardware.AddSensor(1001));
    later.mFacts.mHasPreferredColor = false;
    std::unique_ptr<ZSensorMeasurement> detached = Mirror(later);
    detached->DetachHardwareMeasurement();
    // Detaching has to remove both handlers. The fake lives longer than the mirror, and a handler
    // left behind could be called for an object that is gone.
    EXPECT_EQ(later.mPreferredColorChanged.HandlerCount(), 0);
    EXPECT_EQ(later.mDigitsCountChanged.HandlerCount(), 0);
}

TEST_F(ZSensorMeasurementTest, DisplayNamesCarryTheChannelAndTheDeviceIdWhereTheyTellSensorsApart)
{
    // Declared first and so destroyed last, after the mirrors and the log of this test.
    ScopedLabelTemplates templates;
    struct Case
    {
        const char* name;
        bool show;
        bool hasDeviceId;
        int32_t interfaceKind;
        int32_t portNumber;
        int32_t firstHubPortNumber;
        bool onSeveralInterfaces;
        bool channelQualifier;
        const char* channel;
        const char* longName;
    };
    // Round brackets hold a plain channel and square ones a qualified channel or the device id.
    // With a device id, kind 24 shows the id in place of the channel, while kind 7 shows both. For
    // kind 1057, port 1 shows the channel in angle brackets and adds the id when the kind sits on
    // several interfaces; port 2, with first hub port 2, shows the id alone.
    for (const Case& c : { Case { "not shown", false, true, 24, 1, 1, false, false, "CH1", "Temperature" },
             Case { "channel", true, false, 7, 1, 1, false, false, "CH1", "Temperature (CH1)" },
             Case { "channel of a qualified port", true, false, 7, 1, 1, false, true, "CH1",
                 "Temperature [CH1]" },
             Case {
                 "device without a channel", true, true, 7, 1, 1, false, false, "", "Temperature [ABC-123]" },
             Case { "device preferred", true, true, 24, 1, 1, false, false, "CH1", "Temperature [ABC-123]" },
             Case { "channel and device", true, true, 7, 1, 1, false, false, "CH1",
                 "Temperature (CH1) [ABC-123]" },
             Case { "first pair of the only board", true, true, 1057, 1, 1, false, false, "CH1",
                 "Temperature <CH1>" },
             Case { "first pair of two boards", true, true, 1057, 1, 1, true, false, "CH1",
                 "Temperature <CH1> <ABC-123>" },
             Case { "later port of the board", true, true, 1057, 2, 2, false, false, "CH1",
                 "Temperature [ABC-123]" } }) {
        SCOPED_TRACE(c.name);
        FakeSensorHardware::FakeSensor& device = mHardware.AddSensor(1001);
        device.mFacts.mHasInterface = true;
        device.mFacts.mHasDeviceId = c.hasDeviceId;
        device.mFacts.mDeviceId = QStringLiteral("ABC-123");
        device.mFacts.mInterfaceKind = c.interfaceKind;
        device.mFacts.mPortNumber = c.portNumber;
        // The first hub port gets the same kind as the device, so the three 1057 cases differ in
        // port numbers and in the several-interfaces fact, not in kind.
        device.mFacts.mFirstHubPortInterfaceKind = c.interfaceKind;
        device.mFacts.mFirstHubPortNumber = c.firstHubPortNumber;
        device.mFacts.mKindOnSeveralInterfaces = c.onSeveralInterfaces;
        FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&device);
        hardware.mFacts.mChannelName = QString::fromLatin1(c.channel);
        hardware.mFacts.mChannelQualifier = c.channelQualifier;
        std::unique_ptr<ZSensorMeasurement> sensor = Mirror(hardware);
        sensor->SetShowChannelIDName(c.show);
        EXPECT_EQ(sensor->GetDisplayLongName(), c.longName);
    }

    FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&mHardware.AddSensor(1001));
    std::unique_ptr<ZSensorMeasurement> sensor = Mirror(hardware);
    SourceNoticeLog log;
    log.Listen(*sensor);
    // The show flag is still off here, so the short name is plain, although the decorated labels
    // below already carry the channel.
    EXPECT_EQ(sensor->GetDisplayShortName(), "Temp");
    // Decorated labels do not wait for the flag.
    EXPECT_EQ(sensor->GetDisplayLabel(2, 1), "Temperature (CH1)");
    // The symbol takes square brackets where the long name takes round ones.
    EXPECT_EQ(sensor->GetDisplayLabel(3, 1), "T [CH1]");
    EXPECT_EQ(sensor->GetDisplayLabel(1, 8), "Temp {T}");
    // With 8 the short name gains the symbol in braces; the symbol's own label does not, as it
    // would repeat itself.
    EXPECT_EQ(sensor->GetDisplayLabel(3, 8), "T");
    sensor->SetShowChannelIDName(true);
    EXPECT_EQ(sensor->GetDisplayShortName(), "Temp (CH1)");

    sensor->SetShowChannelIDNameInSymbol(true);
    sensor->SetShowChannelIDNameInSymbol(true);
    EXPECT_EQ(sensor->GetDisplaySymbolName(), "T [CH1]");
    // The second, identical call raises nothing. Turning on the channel for the names earlier left
    // no line either; just the symbol's change is announced.
    EXPECT_EQ(log.mLines, QStringList { "name 3: T -> T [CH1]" });
}

TEST_F(ZSensorMeasurementTest, OnlyTheUserConfigurableMeasurementTakesUnitsAndWritesThemIntoItsCalibration)
{
    FakeSensorHardware::FakeMeasurement& configurable
        = mHardware.AddMeasurement(&mHardware.AddSensor(ZSensorMeasurement::UserConfigurableSensorId),
            ZSensorMeasurement::UserConfigurableMeasurementId);
    std::unique_ptr<ZSensorMeasurement> sensor = Mirror(configurable);
    ASSERT_TRUE(sensor->IsUserConfigurableMeasurement());
    EXPECT_TRUE(sensor->CanChangeCustomUnit());
    sensor->SetCustomUnitString("furlong", 0);
    EXPECT_EQ(sensor->GetUnitName(), "furlong");
    EXPECT_EQ(sensor->GetBaseUnit(), ZDataSource::CustomUnit);
    sensor->SetGenericTypeAndUnit(7, Newton, true, 0);
    EXPECT_EQ(sensor->GetGenericType(), 7);
    EXPECT_EQ(sensor->GetDefaultUnit(), Newton);
    sensor->SetCustomGenericTypeString("Pull");
    // The list follows the order of the calls. SetGenericTypeAndUnit writes two lines, the type
    // before the unit, and the custom type string goes in under type 1000.
    EXPECT_EQ(configurable.mCalibration,
        (QStringList { "custom unit \"furlong\"", "type 7 \"\"", "unit 1536", "type 1000 \"Pull\"" }));

    // Another measurement of that sensor, another sensor, or none bound: the setters do nothing.
    FakeSensorHardware::FakeMeasurement& other
        = mHardware.AddMeasurement(&mHardware.AddSensor(ZSensorMeasurement::UserConfigurableSensorId), 4);
    FakeSensorHardware::FakeMeasurement& temperature = mHardware.AddMeasurement(&mHardware.AddSensor(1001));
    // The first has the right sensor but measurement id 4, which shows that the sensor id alone is
    // not enough.
    std::unique_ptr<ZSensorMeasurement> refusing[]
        = { Mirror(other), Mirror(temperature), std::make_unique<ZSensorMeasurement>(QUuid::createUuid()) };
    for (const std::unique_ptr<ZSensorMeasurement>& refuser : refusing) {
        // Remembered per object, so the check below holds whatever unit each one starts with.
        const int32_t unit = refuser->GetDefaultUnit();
        EXPECT_FALSE(refuser->CanChangeCustomUnit());
        refuser->SetCustomUnitString("furlong", 0);
        refuser->SetGenericTypeAndUnit(7, Newton, true, 0);
        refuser->SetGenericType(7, "furlong", 0);
        EXPECT_EQ(refuser->GetDefaultUnit(), unit);
        EXPECT_NE(refuser->GetUnitName(), "furlong");
    }
    // Reading the mirrors alone would miss a value written through to the hardware, so the fakes
    // are checked too.
    EXPECT_TRUE(other.mCalibration.isEmpty());
    EXPECT_TRUE(temperature.mCalibration.isEmpty());
}

TEST_F(ZSensorMeasurementTest, SavesItsKeysAndTheNameKeysOnlyWhileBound)
{
    FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&mHardware.AddSensor(1001));
    std::unique_ptr<ZSensorMeasurement> sensor = Mirror(hardware);
    sensor->SetShowChannelIDName(true);
    sensor->SetLongName("Water");
    QDomElement element = Saved(*sensor);
    EXPECT_EQ(element.attribute("ChannelIDName"), "CH1");
    EXPECT_EQ(element.attribute("ShowChannelIDName"), "TRUE");
    EXPECT_EQ(element.attribute("UserChangedOutputFormatMode"), "FALSE");
    EXPECT_EQ(element.attribute("UserChangedDigitsCount"), "FALSE");
    // "Water" differs from the hardware's "Temperature", so the key is written. The short name and
    // symbol still match and get no key at all, while the two user flags above are written even
    // when FALSE.
    EXPECT_EQ(element.attribute("LongNameDiffers"), "TRUE");
    EXPECT_FALSE(element.hasAttribute("ShortNameDiffers"));
    EXPECT_FALSE(element.hasAttribute("SymbolNameDiffers"));
    EXPECT_FALSE(element.hasAttribute("RealSensorMeasurementID"));

    // Unbound there is no hardware name to differ from.
    sensor->DetachHardwareMeasurement();
    // "W" would differ from the hardware's "Temp", so the missing key below is due to the missing
    // binding and not to equal names.
    sensor->SetShortName("W");
    element = Saved(*sensor);
    for (const char* key : { "LongNameDiffers", "ShortNameDiffers", "SymbolNameDiffers" })
        EXPECT_FALSE(element.hasAttribute(key)) << key;
    // The channel name taken while bound is still saved after detaching.
    EXPECT_EQ(element.attribute("ChannelIDName"), "CH1");

    ZSensorMeasurement copy(QUuid::createUuid(), hardware.mFacts.mId);
    // Compared as ids and not as text, so the way the id is written does not matter. The copy was
    // never bound, yet it saves the id of its real measurement.
    EXPECT_EQ(QUuid(Saved(copy).attribute("RealSensorMeasurementID")), hardware.mFacts.mId);
}

TEST_F(ZSensorMeasurementTest, LoadingKeepsTheHardwaresIdentityAndReadsWhatIsMissingFromIt)
{
    FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&mHardware.AddSensor(1001));
    std::unique_ptr<ZSensorMeasurement> saved = Mirror(hardware);
    saved->SetShowChannelIDName(true);
    ZNumberFormatter format = saved->GetNumberFormatter();
    format.SetDigits(3);
    saved->SetNumberFormatter(format);
    saved->SetLongName("Water");
    const QDomElement element = Saved(*saved);

    // A file of the program's own: the flags come back; names and generic type stay the hardware's.
    std::unique_ptr<ZSensorMeasurement> loaded = Mirror(hardware);
    // A DOM element is a handle to shared data. Without the deep clone, the changes below would
    // also alter the saved element that the older file is made from.
    QDomElement copy = element.cloneNode().toElement();
    // Type, units and channel name all differ from the hardware's, so each check below shows which
    // side won: type 5 stays the hardware's, while "Port A" comes from the file.
    copy.setAttribute("GenericType", "7");
    copy.setAttribute("BaseUnit", QString::number(Newton));
    copy.setAttribute("DefaultUnit", QString::number(Newton));
    copy.setAttribute("ChannelIDName", "Port A");
    loaded->LoadSourceSettings(copy);
    EXPECT_TRUE(loaded->GetShowChannelIDName());
    EXPECT_TRUE(loaded->GetUserChangedDigitsCount());
    EXPECT_EQ(loaded->GetLongName(), "Temperature");
    EXPECT_EQ(loaded->GetGenericType(), 5);
    EXPECT_EQ(loaded->GetChannelIDName(), "Port A");
    // An ordinary measurement must not push loaded units or types into the hardware.
    EXPECT_TRUE(hardware.mCalibration.isEmpty());

    // An older file without the two user keys: a format other than the hardware's was the user's.
    QDomElement older = element.cloneNode().toElement();
    // With the keys gone, the flags are worked out from the format: the saved 3 digits differ from
    // the hardware's 1, so the digits count as changed by the user, while the output mode is the
    // same and does not.
    older.removeAttribute("UserChangedOutputFormatMode");
    older.removeAttribute("UserChangedDigitsCount");
    older.removeAttribute("ShowChannelIDName");
    std::unique_ptr<ZSensorMeasurement> fromOlder = Mirror(hardware);
    fromOlder->LoadSourceSettings(older);
    EXPECT_TRUE(fromOlder->GetUserChangedDigitsCount());
    EXPECT_FALSE(fromOlder->GetUserChangedOutputFormatMode());
    EXPECT_FALSE(fromOlder->GetShowChannelIDName());

    // An interface that names its channels itself keeps its name.
    hardware.mSensor->mFacts.mHasInterface = true;
    // Set on the sensor before a further mirror is bound; loading the same element now leaves
    // "CH1" where "Port A" was taken before.
    hardware.mSensor->mFacts.mInterfaceNamesChannels = true;
    std::unique_ptr<ZSensorMeasurement> named = Mirror(hardware);
    named->LoadSourceSettings(copy);
    EXPECT_EQ(named->GetChannelIDName(), "CH1");

    // The user-configurable measurement keeps its loaded type and unit and hands them to its
    // calibration.
    FakeSensorHardware::FakeMeasurement& configurable
        = mHardware.AddMeasurement(&mHardware.AddSensor(ZSensorMeasurement::UserConfigurableSensorId),
            ZSensorMeasurement::UserConfigurableMeasurementId);
    std::unique_ptr<ZSensorMeasurement> user = Mirror(configurable);
    // The same element as above, but here type 7 and Newton are kept, and the calibration receives
    // the type before the unit.
    user->LoadSourceSettings(copy);
    EXPECT_EQ(user->GetGenericType(), 7);
    EXPECT_EQ(user->GetBaseUnit(), Newton);
    EXPECT_EQ(configurable.mCalibration, (QStringList { "type 7 \"\"", "unit 1536" }));
}

TEST_F(ZSensorMeasurementTest, LoadedWithoutItsHardwareItKeepsTheNamesItWasSavedWith)
{
    // A file whose names the hardware would give again: with no hardware they are all it has.
    QDomElement element = mDocument.createElement(QStringLiteral("DataSource"));
    // Written by hand with an id and four names, and no key saying that a name differs from the
    // hardware's.
    element.setAttribute("EUID", QUuid::createUuid().toString());
    element.setAttribute("LongName", "Water");
    element.setAttribute("ShortName", "W");
    element.setAttribute("SymbolName", "w");
    element.setAttribute("MeasurementName", "Temperature");
    ZSensorMeasurement unbound(QUuid::createUuid());
    // SetUp has turned the document-load flag off, so these names arrive because the unbound
    // measurement asks for them itself.
    unbound.LoadSourceSettings(element);
    EXPECT_EQ(unbound.GetLongName(), "Water");
    EXPECT_EQ(unbound.GetShortName(), "W");
    EXPECT_EQ(unbound.GetSymbolName(), "w");
    EXPECT_EQ(unbound.GetMeasurementName(), "Temperature");

    // Bound, the names are the hardware's as before.
    FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&mHardware.AddSensor(1001));
    std::unique_ptr<ZSensorMeasurement> bound = Mirror(hardware);
    // The same element as for the unbound measurement, so the binding alone accounts for the
    // different names.
    bound->LoadSourceSettings(element);
    EXPECT_EQ(bound->GetLongName(), "Temperature");
    EXPECT_EQ(bound->GetSymbolName(), "T");
}

TEST_F(ZSensorMeasurementTest, AvailabilityAndConnectionFollowTheSensor)
{
    struct Case
    {
        const char* name;
        bool connected;
        bool switchedOn;
        bool active;
        bool notSuppressed;
        bool available;
    };
    // After the ready case, each row turns off a single fact, which shows that any one of the four
    // is enough to block collection.
    for (const Case& c : { Case { "ready", true, true, true, true, true },
             Case { "unplugged", false, true, true, true, false },
             Case { "off", true, false, true, true, false },
             Case { "disabled", true, true, false, true, false },
             Case { "suppressed", true, true, true, false, false } }) {
        SCOPED_TRACE(c.name);
        FakeSensorHardware::FakeSensor& device = mHardware.AddSensor(1001);
        device.mFacts.mConnected = c.connected;
        device.mFacts.mSwitchedOn = c.switchedOn;
        FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&device);
        hardware.mFacts.mActive = c.active;
        hardware.mFacts.mNotSuppressed = c.notSuppressed;
        std::unique_ptr<ZSensorMeasurement> sensor = Mirror(hardware);
        EXPECT_EQ(sensor->IsAvailableForCollection(), c.available);
        SourceNoticeLog log;
        log.Listen(*sensor);
        sensor->NotifyConnectionState();
        // The notice follows the connection alone: a sensor that is off, disabled or suppressed
        // still reports "connected" although it is not available.
        EXPECT_EQ(log.mLines, QStringList { c.connected ? "connected" : "disconnected" });
    }

    // The user-defined timer's saved names count; another photogate timer's do not.
    for (int32_t catalogId : { ZSensorMeasurement::UserTimerSensorId, 22128 }) {
        FakeSensorHardware::FakeSensor& timer = mHardware.AddSensor(catalogId);
        timer.mFacts.mPhotogateTimer = true;
        std::unique_ptr<ZSensorMeasurement> sensor = Mirror(mHardware.AddMeasurement(&timer));
        bool userTimer = false;
        EXPECT_TRUE(sensor->IsPhotogateTimerSensor(userTimer));
        // Both ids are photogate timers, so the return value is true for both; the out parameter
        // tells the user-defined one apart and decides whether saved names are used.
        EXPECT_EQ(userTimer, catalogId == ZSensorMeasurement::UserTimerSensorId);
        EXPECT_EQ(sensor->UsesSavedNames(), userTimer);
    }
    // No sensor is given here: the fact belongs to the measurement, so it can be answered without
    // one, and an unbound measurement answers false.
    FakeSensorHardware::FakeMeasurement& ise = mHardware.AddMeasurement(nullptr);
    ise.mFacts.mIsISE = true;
    EXPECT_TRUE(Mirror(ise)->IsISEMeasurement());
    EXPECT_FALSE(ZSensorMeasurement(QUuid::createUuid()).IsISEMeasurement());
}
} // namespace
