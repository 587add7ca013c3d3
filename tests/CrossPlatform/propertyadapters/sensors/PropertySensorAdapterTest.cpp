#include "tests/CrossPlatform/propertyadapters/sensors/SensorAdaptersFixture.h"

#include "CrossPlatform/properties/MetaObjectCommand.h"
#include "CrossPlatform/propertyadapters/sensors/PropertySensorAdapter.h"
#include "hardware/measurements/IMeasurement.h"
#include "tests/support/HeldModifiers.h"
#include "tests/support/LogCapture.h"
#include "tests/support/hardware/SlowProbeSensor.h"

#include <QMetaProperty>
#include <QSignalSpy>

namespace {

constexpr int IonSelectiveElectrode = 2104;
constexpr int Nitrate = 1;
constexpr int Ammonium = 2;

// Writes the property as the panel does: the write, then one undo step that can take it back.
void WriteAsPanel(QObject* adapter, const char* name, const QVariant& value)
{
    const int index = adapter->metaObject()->indexOfProperty(name);
    const QVariant old = adapter->property(name);
    ASSERT_TRUE(adapter->setProperty(name, value));
    auto* command = new MetaObjectCommand();
    command->AddChange(adapter, index, adapter->property(name), old);
    ZUndoStack::Instance()->Push(command);
}

// A sensor whose ozone upload refuses without giving a reason.
class SilentOzoneSensor : public OrvikSensor
{
public:
    int GetSensorID() override { return 2084; }
    bool IsConnected() override { return true; }
    bool SetOzoneCalibration(const QString&, int*) override { return false; }
};

} // namespace

using SensorAdapter = SensorAdapters;

TEST_F(SensorAdapter, PresetsSetTheConstantAndTheCustomEntryKeepsTheTypedValueEachOneUndoStep)
{
    OrvikSensor* sensor = AddToUniversal(4, PresetSensor);
    ASSERT_TRUE(sensor);
    PropertySensorAdapter adapter(sensor);
    // 7 matches no preset of constant 1: the custom entry is chosen and holds it.
    ZListType choice = adapter.GetParam1L();
    EXPECT_EQ(choice.GetNames(), QStringList({ "Low", "High", "Twin", "Custom" }));
    EXPECT_EQ(choice.GetIndex(), 3);
    // Constant 2's value equals its second preset; constants 3 and 4 do not exist.
    EXPECT_EQ(adapter.GetParam2L().GetIndex(), 1);
    EXPECT_EQ(adapter.GetParam3L().GetIndex(), -1);
    EXPECT_DOUBLE_EQ(adapter.GetParam3(), 0);

    Announcements updates(adapter);
    choice.SetIndex(1);
    WriteAsPanel(&adapter, "SensorParam1L", QVariant::fromValue(choice));
    EXPECT_DOUBLE_EQ(adapter.GetParam1(), 2.5);
    EXPECT_EQ(updates.Take(), QStringList({ "SensorParam1" }));

    choice.SetIndex(3);
    WriteAsPanel(&adapter, "SensorParam1L", QVariant::fromValue(choice));
    updates.Take();
    WriteAsPanel(&adapter, "SensorParam1", 4.25);
    EXPECT_DOUBLE_EQ(adapter.GetParam1(), 4.25);
    EXPECT_EQ(updates.Take(), QStringList({ "SensorParam1", "RestoreParam1" }));
    // Back to a preset and to the custom entry again: the typed value is still there.
    choice.SetIndex(0);
    WriteAsPanel(&adapter, "SensorParam1L", QVariant::fromValue(choice));
    EXPECT_DOUBLE_EQ(adapter.GetParam1(), 1.5);
    choice.SetIndex(3);
    WriteAsPanel(&adapter, "SensorParam1L", QVariant::fromValue(choice));
    EXPECT_DOUBLE_EQ(adapter.GetParam1(), 4.25);

    // Each write is one step.
    Undo();
    EXPECT_DOUBLE_EQ(adapter.GetParam1(), 1.5);
    Undo();
    EXPECT_DOUBLE_EQ(adapter.GetParam1(), 4.25);
    Undo();
    EXPECT_EQ(adapter.GetParam1L().GetIndex(), 3);
    EXPECT_DOUBLE_EQ(adapter.GetParam1(), 7) << "the custom value typed before";
    Undo();
    Undo();
    EXPECT_DOUBLE_EQ(adapter.GetParam1(), 7);

    // An index outside the presets changes nothing.
    updates.Take();
    choice.SetIndex(9);
    adapter.SetParam1L(choice);
    EXPECT_DOUBLE_EQ(adapter.GetParam1(), 7);
    EXPECT_TRUE(updates.Take().isEmpty());
}

TEST_F(SensorAdapter, TheConstantRowsShowWhatTheirPresetsAllow)
{
    OrvikSensor* sensor = AddToUniversal(4, PresetSensor);
    ASSERT_TRUE(sensor);
    PropertySensorAdapter adapter(sensor);
    const auto visible = [&](const char* name) { return Meta(adapter, name, "visible") != "false"; };
    EXPECT_TRUE(visible("SensorParam1L"));
    EXPECT_TRUE(visible("SensorParam1")) << "the custom entry makes the value editable";
    EXPECT_TRUE(visible("SensorParam2L"));
    EXPECT_FALSE(visible("SensorParam2")) << "presets without a custom entry";
    EXPECT_FALSE(visible("SensorParam3L"));
    EXPECT_FALSE(visible("Gain"));
    // A name the adapter does not know gets the common attributes only.
    EXPECT_EQ(Meta(adapter, "Unknown", "facing"), "1");
    EXPECT_TRUE(Meta(adapter, "Unknown", "visible").isEmpty());
}

TEST_F(SensorAdapter, AnIseChoiceShowsTheAlternateButtonAndClosingOpensTheCalibrationTool)
{
    OrvikSensor* sensor = AddToUniversal(4, IonSelectiveElectrode);
    ASSERT_TRUE(sensor);
    PropertySensorAdapter adapter(sensor);
    EXPECT_TRUE(adapter.property("supportsAlternateButton").toBool());
    ZListType list = adapter.GetISEConfiguration();
    EXPECT_EQ(list.GetNames().size(), 2);
    EXPECT_EQ(list.GetIndex(), 0);
    adapter.GetMetaData(QStringLiteral("ISEConfiguration"));

    QSignalSpy shown(&adapter, &PropertySensorAdapter::SignalShowAlternateButton);
    QSignalSpy hidden(&adapter, &PropertySensorAdapter::SignalHideAlternateButton);
    list.SetIndex(1);
    adapter.SetISEConfiguration(list);
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.at(0).at(0).toString(), Text(13116));
    EXPECT_EQ(adapter.GetConfiguredIseId(), Ammonium);
    EXPECT_EQ(Stack().ActiveIndex(), 1);

    adapter.SlotAlternateButtonPressed();
    LogCapture log;
    adapter.OnPropertiesClosed();
    const QString ammonium = sensor->FindMeasurement(Ammonium)->GetEUID().toString();
    // Without a workbook the page tools refuse; the attempt names the chosen measurement.
    EXPECT_TRUE(log.Contains(QStringLiteral("The calibration tool could not be opened for %1").arg(ammonium)))
        << log.Lines().join('\n').toStdString();
    // The mark is spent: a second close opens nothing.
    LogCapture second;
    adapter.OnPropertiesClosed();
    EXPECT_FALSE(second.Contains(QStringLiteral("calibration tool")));

    // Choosing the configuration the panel opened with hides the button again.
    list.SetIndex(0);
    adapter.SetISEConfiguration(list);
    EXPECT_EQ(adapter.GetConfiguredIseId(), Nitrate);
    EXPECT_EQ(hidden.count(), 1);
    // An index outside the list pushes nothing and asks the panel to show the configuration again.
    Announcements updates(adapter);
    const int steps = Stack().ActiveIndex();
    list.SetIndex(5);
    adapter.SetISEConfiguration(list);
    EXPECT_EQ(Stack().ActiveIndex(), steps);
    EXPECT_EQ(updates.Take(), QStringList({ "ISEConfiguration" }));
}

TEST_F(SensorAdapter, AnOzoneRefusalThatLeavesTheCodeAloneIsReportedAsAFailure)
{
    SilentOzoneSensor sensor;
    PropertySensorAdapter adapter(&sensor);
    mAsker.Answer(QStringLiteral("SensorProcedureFailed"), ZAskButton::Ok);
    Announcements updates(adapter);
    adapter.SetOzoneSensitivity(QStringLiteral("-50.0 1234 99"));
    ASSERT_EQ(mAsker.Requests().size(), 1);
    const ScriptedAsker::Request& box = mAsker.Requests().first();
    EXPECT_EQ(box.mQuestion.mKind, ZAskKind::Warning);
    EXPECT_EQ(box.mTitle, Text(42340));
    EXPECT_NE(box.mTitle, Text(5016));
    EXPECT_EQ(box.mText, ZResourceManager::GetJoinedStrings(42344, 42345, false));
    EXPECT_EQ(updates.Take(), QStringList({ "OzoneSensitivity" }));
}

TEST_F(SensorAdapter, CapCoefficientsOfAnUnpluggedSensorAreRefusedAndOtherSensorsOnlyStoreTheText)
{
    class UnpluggedCapSensor : public OrvikSensor
    {
    public:
        int GetSensorID() override { return 236; }
        bool IsConnected() override { return false; }
        QString GetName() const override { return QStringLiteral("Oxygen"); }
    } capSensor;
    PropertySensorAdapter cap(&capSensor);
    mAsker.Answer(QStringLiteral("SensorProcedureFailed"), ZAskButton::Ok);
    cap.SetCapCoefficient(QString());
    EXPECT_TRUE(mAsker.Requests().isEmpty()) << "an empty text is only stored";
    cap.SetCapCoefficient(QStringLiteral("1,2,3"));
    ASSERT_EQ(mAsker.Requests().size(), 1);
    EXPECT_EQ(mAsker.Requests().first().mTitle, Text(12808));
    EXPECT_EQ(mAsker.Requests().first().mText, Text(12809).arg("Oxygen"));
    EXPECT_EQ(cap.GetCapCoefficient(), "1,2,3");

    OrvikSensor* plain = AddToUniversal(4, PlainSensor);
    PropertySensorAdapter other(plain);
    other.SetCapCoefficient(QStringLiteral("1,2,3"));
    EXPECT_EQ(mAsker.Requests().size(), 1);
}

TEST_F(SensorAdapter, RatesFollowTheSensorsPeriodsAndAZeroPeriodShowsNoRate)
{
    class ZeroPeriodSensor : public OrvikSensor
    {
    public:
        double GetShortestPeriod(bool, bool) override { return 0; }
        double GetLongestPeriod() override { return 0; }
    } zero;
    PropertySensorAdapter none(&zero);
    const QString unit = ZHWResourceInfo::Instance().GetUnitName(7936);
    EXPECT_EQ(none.GetMaxSampleRate(), Text(10680).arg(QString(), unit));
    EXPECT_EQ(none.GetMinSampleRate(), Text(10680).arg(QStringLiteral("0"), unit));

    OrvikSensor* sensor = AddToUniversal(4, PlainSensor);
    PropertySensorAdapter adapter(sensor);
    EXPECT_EQ(adapter.GetDefaultSampleRate(), Text(10680).arg(QStringLiteral("10"), unit));
    EXPECT_EQ(adapter.GetSensorModelNumber(), "PL-1");
    EXPECT_EQ(adapter.GetSensorID(), "9302");
}

TEST_F(SensorAdapter, WithoutASensorReadsAreEmptyAndWritesOnlyStoreTheMembers)
{
    PropertySensorAdapter adapter(nullptr);
    EXPECT_TRUE(adapter.GetSensorName().isEmpty());
    EXPECT_TRUE(Meta(adapter, "Gain", "facing").isEmpty());
    adapter.SetChangeSign(true);
    EXPECT_TRUE(adapter.GetChangeSign());
    adapter.SetParam1(3);
    EXPECT_DOUBLE_EQ(adapter.GetParam1(), 0);
    adapter.SetPreferredColor(Qt::green);
    EXPECT_EQ(Stack().ActiveIndex(), 0);
}

TEST_F(SensorAdapter, RestoringConstantOneIsAnUndoStepThatFindsTheSensorAgain)
{
    OrvikSensor* sensor = AddToUniversal(4, PresetSensor);
    ASSERT_TRUE(sensor);
    PropertySensorAdapter adapter(sensor);
    adapter.SetParam1(3);
    Announcements updates(adapter);
    emit adapter.SignalRestoreSensorParam();
    EXPECT_DOUBLE_EQ(adapter.GetParam1(), 7) << "the datasheet's value";
    EXPECT_EQ(updates.Take(), QStringList({ "SensorParam1", "RestoreParam1" }));
    EXPECT_EQ(Stack().ActiveIndex(), 1);
    Undo();
    EXPECT_DOUBLE_EQ(adapter.GetParam1(), 3);
    // Once the sensor has left the hub the step does nothing.
    ASSERT_TRUE(mHub->RemoveSensor(sensor, false, nullptr));
    Redo();
}

namespace {
// What a pop-up's refresh reads: each property's metadata, then its value.
void Refresh(QObject& adapter)
{
    const QMetaObject* meta = adapter.metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QString name = QString::fromLatin1(meta->property(i).name());
        QString data;
        ASSERT_TRUE(QMetaObject::invokeMethod(
            &adapter, "GetMetaData", Q_RETURN_ARG(QString, data), Q_ARG(QString, name)));
        meta->property(i).read(&adapter);
    }
}
} // namespace

TEST_F(SensorAdapter, TheDevicesCapAndOzoneReadsAreMadeOncePerPopUp)
{
    SlowProbeSensor capSensor(236);
    SlowProbeSensor ozoneSensor(2084);
    PropertySensorAdapter cap(&capSensor);
    PropertySensorAdapter ozone(&ozoneSensor);
    for (int refresh = 0; refresh < 3; ++refresh) {
        Refresh(cap);
        Refresh(ozone);
    }
    EXPECT_EQ(capSensor.mProbe.mReads, 1);
    EXPECT_EQ(ozoneSensor.mOzoneReads, 1);
    EXPECT_EQ(cap.GetCoefficientGroupText(), "Group A");
    {
        HeldModifiers keys(true, true);
        EXPECT_EQ(cap.GetCoefficientGroupText(), "Group A  (ABCD2110YL70)");
    }
    EXPECT_EQ(ozone.GetOzoneSensitivity(), "-50.0 1234 99");
    EXPECT_EQ(capSensor.mProbe.mReads, 1) << "the connection text comes from the same read";

    // A closed pop-up, or an upload, reads the device again.
    cap.OnPropertiesClosed();
    Refresh(cap);
    EXPECT_EQ(capSensor.mProbe.mReads, 2);
    mAsker.Answer(QStringLiteral("SensorProcedureDone"), ZAskButton::Ok);
    ozone.SetOzoneSensitivity(QStringLiteral("-40.0 1234 99"));
    Refresh(ozone);
    EXPECT_EQ(ozoneSensor.mOzoneReads, 2);
    Refresh(ozone);
    EXPECT_EQ(ozoneSensor.mOzoneReads, 2);
}
