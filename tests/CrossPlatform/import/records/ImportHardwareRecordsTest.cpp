// The hardware records of an older file and the Hardware section they write, over a small catalog of
// their own: the channel maps, the catalog defaults of sensors and outputs, and the placing of sensors,
// probes, adapters and outputs on channels whose indexes come from the file.
#include "tests/support/LogCapture.h"

#include "CrossPlatform/import/records/HardwareWriter.h"
#include "CrossPlatform/import/records/InterfaceRecord.h"
#include "CrossPlatform/import/records/OutputRecord.h"
#include "CrossPlatform/import/records/SamplePeriodTable.h"
#include "CrossPlatform/import/records/SensorRecord.h"
#include "framework/constants/LabelTemplates.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QBuffer>
#include <QDomDocument>
#include <QDomElement>

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace ImportHelper;

// Fills InterfaceRecord, SensorRecord and OutputRecord objects by hand, writes them with
// WriteInterfaceRecord or WriteSensor, and checks the QtXml elements that result. Names, input
// counts and voltage limits come from ZDatasheetCatalog and ZHWResourceInfo, so the fixture must
// load this small catalog and its strings before a record is made. AddSensor also enters the
// sensor's period in the static SamplePeriodTable, which is why that table is emptied around the
// tests. A case with a further sensor id needs an entry here, or its record gets no datasheet.
const char Catalog[] = R"(<?xml version="1.0"?>
<Datasheets Version="1">
  <SensorGroups>
    <Group ID="7" SensorIDs="7001-7099"/>
    <Group ID="22" SensorIDs="2012-2015"/>
  </SensorGroups>
  <Interfaces>
    <Interface ID="9" NameTag="HL450"><Channel ID="9" NameTag="SignalOutput"/></Interface>
    <Interface ID="13" NameTag="RQ940">
      <Channel ID="35" NameTag="SignalOutput"/>
      <Channel ID="36" NameTag="PowerOutput"/>
      <Channel ID="37" NameTag="DigitalOutputN"/>
    </Interface>
    <Interface ID="22" NameTag="RQ620"><Channel ID="8" NameTag="SignalOutputN"/></Interface>
  </Interfaces>
  <Outputs>
    <Output ID="1" NameTag="SignalGeneratorOutput"><VoltageLimit Default="10" Min="-10" Max="10"/></Output>
    <Output ID="2" NameTag="PowerAmplifierOutput"><VoltageLimit Default="15" Min="-15" Max="15"/></Output>
    <Output ID="4" NameTag="SmallOutput"/>
    <Output ID="6" NameTag="SmallerOutput"><VoltageLimit Min="-3" Max="3"/></Output>
  </Outputs>
  <Sensors>
    <Sensor ID="235" NameTag="DualVoltage" NumInputs="2">
      <Measurement ID="0" NameTag="Raw" Internal="1"/>
      <Measurement ID="1" NameTag="Voltage"/>
    </Sensor>
    <Sensor ID="1131" NameTag="Rotary" ZeroOnRead="1"/>
    <Sensor ID="21131" NameTag="Encoder" ZeroOnRead="0"/>
    <Sensor ID="21000" NameTag="CustomTimer"/>
    <Sensor ID="7003" NameTag="PhProbe"/>
    <Sensor ID="2012" NameTag="OnBoardAccelerometer"/>
    <Sensor ID="2013" NameTag="OnBoardLight"/>
    <Sensor ID="2014" NameTag="OnBoardSound"/>
    <Sensor ID="2015" NameTag="OnBoardTemperature"/>
  </Sensors>
</Datasheets>)";

// Texts for the NameTags of the catalog, with %1 standing for a number filled in later. Tags
// without a text here, such as Raw, Voltage and CustomTimer, are expected to appear in the output
// as the tag itself.
const char Strings[] = R"(<?xml version="1.0"?>
<DatasheetStrings Language="enu">
  <SensorStrings>
    <String Tag="SignalOutput">Signal Output</String>
    <String Tag="PowerOutput">Power Output</String>
    <String Tag="DigitalOutputN">Digital Output %1</String>
    <String Tag="SignalOutputN">Output %1</String>
    <String Tag="DualVoltage">Dual Voltage</String>
    <String Tag="PhProbe">pH Probe</String>
  </SensorStrings>
</DatasheetStrings>)";

// Puts the small catalog, its strings and a plain value template in place of process-wide state,
// and owns the document into which the Hardware section is written.
class ImportHardwareRecordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QBuffer catalog;
        // QBuffer ignores setData() once it is open, so the data goes in first. LoadFrom is handed
        // the buffer unopened, LoadStrings an open one.
        catalog.setData(Catalog);
        // A fatal failure in SetUp keeps the test body from running, so no test checks records
        // against some other catalog.
        ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(catalog));
        QBuffer strings;
        strings.setData(Strings);
        ASSERT_TRUE(strings.open(QIODevice::ReadOnly));
        ASSERT_TRUE(ZHWResourceInfo::Instance().LoadStrings(strings));
        // Saved before it is overwritten, so that TearDown can put it back.
        mTemplate = ValueUnitTemplate;
        ValueUnitTemplate = QStringLiteral("%1 %2");
        SamplePeriodTable::ClearSamplePeriods();
        mHardware = mDocument.createElement(QStringLiteral("Hardware"));
        mDocument.appendChild(mHardware);
    }
    void TearDown() override
    {
        ValueUnitTemplate = mTemplate;
        SamplePeriodTable::ClearSamplePeriods();
        // Both singletons outlive the fixture. Loading them anew keeps the small catalog and its
        // few strings from reaching later tests in the process.
        ZDatasheetCatalog::Instance().Load();
        ZHWResourceInfo::Instance().BuildStringMaps();
    }

    // Sets the channel that the constructor leaves at -1. The constructor looks the id up in the
    // catalog and makes a new EUID, so two calls with the same id give two different sensors.
    static SensorRecord Sensor(uint32_t id, int32_t channel)
    {
        SensorRecord sensor(id);
        sensor.mChannelIndex = channel;
        return sensor;
    }
    // Direct children with that tag name, in document order. Deeper elements are not found, and a
    // null parent gives an empty list.
    static QList<QDomElement> Children(const QDomElement& parent, const QString& name)
    {
        QList<QDomElement> children;
        for (QDomElement child = parent.firstChildElement(name); !child.isNull();
             child = child.nextSiblingElement(name))
            children.append(child);
        return children;
    }
    QList<QDomElement> Interfaces() const { return Children(mHardware, QStringLiteral("Interface")); }
    // Goes by position among the Channel children, not by the Index attribute. Past the end,
    // value() gives a null element instead of asserting as operator[] would.
    static QDomElement Channel(const QDomElement& interfaceElement, int index)
    {
        return Children(interfaceElement, QStringLiteral("Channel")).value(index);
    }
    // A missing or unreadable attribute gives the null QUuid. Where that difference matters, a
    // test has to look at the attribute's text as well.
    static QUuid EuidOf(const QDomElement& element)
    {
        return QUuid(element.attribute(QStringLiteral("EUID")));
    }

    QDomDocument mDocument;
    QDomElement mHardware;
    // The ValueUnitTemplate found by SetUp, kept until TearDown.
    QString mTemplate;
};

// The channel indexes in a file mean something only together with these maps. Later tests build on
// them, for instance on type 9 having ten channels with the digital ones starting at 5.
TEST_F(ImportHardwareRecordsTest, ChannelMapsByInterfaceType)
{
    struct Case
    {
        // The first channel of each kind counts from 0, and -1 says that the interface has none of
        // that kind.
        int32_t mType, mCount, mAnalog, mDigital, mOutputSensor, mUniversal;
    };
    // Type 13, for example, has 52 channels: universal from 0, analog from 4, its output sensor on
    // 11 and digital from 23. Types 0 and 1 and the smallest integer start with no channels at
    // all.
    const Case cases[] = {
        { 3, 1, -1, -1, -1, -1 },
        { 6, 8, -1, -1, -1, -1 },
        { 9, 10, 0, 5, 3, -1 },
        { 10, 5, 0, 3, -1, -1 },
        { 13, 52, 4, 23, 11, 0 },
        { 22, 14, 2, 6, 8, 0 },
        { 0, 0, -1, -1, -1, -1 },
        { 1, 0, -1, -1, -1, -1 },
        { std::numeric_limits<int32_t>::min(), 0, -1, -1, -1, -1 },
    };
    for (const Case& c : cases) {
        // A new record for each type, so that no map is left over from the case before.
        InterfaceRecord record;
        record.SetInterfaceType(c.mType);
        EXPECT_EQ(record.GetChannelCount(), c.mCount) << c.mType;
        EXPECT_EQ(record.GetFirstAnalogChannel(), c.mAnalog) << c.mType;
        EXPECT_EQ(record.GetFirstDigitalChannel(), c.mDigital) << c.mType;
        EXPECT_EQ(record.GetOutputSensorChannel(), c.mOutputSensor) << c.mType;
        EXPECT_EQ(record.GetFirstUniversalChannel(), c.mUniversal) << c.mType;
    }
}

TEST_F(ImportHardwareRecordsTest, CountingInterfacesGrowAChannelWithEachSensorOrProbe)
{
    // Type 1 starts with no channels; one sensor and one probe bring it to two.
    InterfaceRecord adapter;
    adapter.SetInterfaceType(1);
    EXPECT_EQ(adapter.GetChannelCount(), 0);
    adapter.AddSensor(Sensor(235, 0));
    adapter.AddProbe(7003, 1);
    EXPECT_EQ(adapter.GetChannelCount(), 2);
    // The digital type counts sensors, not probes; the others count nothing.
    InterfaceRecord digital;
    digital.SetInterfaceType(15);
    digital.AddSensor(Sensor(235, 0));
    digital.AddProbe(7003, 1);
    EXPECT_EQ(digital.GetChannelCount(), 1);
    // A type with a fixed map stays at its 52 channels whatever is added.
    InterfaceRecord fixed;
    fixed.SetInterfaceType(13);
    fixed.AddSensor(Sensor(235, 0));
    fixed.AddProbe(7003, 4);
    EXPECT_EQ(fixed.GetChannelCount(), 52);
}

TEST_F(ImportHardwareRecordsTest, SensorsEnterTheirPeriodsAndASecondImportKeepsOnlyItsOwn)
{
    InterfaceRecord first;
    SensorRecord sensor = Sensor(235, 0);
    sensor.mSamplePeriod = 0.5;
    first.AddSensor(sensor);
    // The record keeps its EUID when only the period changes, so the second call writes to the
    // same key.
    sensor.mSamplePeriod = 0.25;
    first.AddSensor(sensor); // the same EUID: the later period replaces the earlier
    // Its period is not set, so the default of 1.0 is entered.
    SensorRecord other = Sensor(1131, 1);
    first.AddSensor(other);
    // A reference to the static table, not a copy. That is why the checks after the table is
    // emptied and refilled can go on using it.
    const QMap<QUuid, double>& periods = SamplePeriodTable::GetSamplePeriods();
    ASSERT_EQ(periods.size(), 2);
    EXPECT_EQ(periods.value(sensor.mEuid), 0.25);
    EXPECT_EQ(periods.value(other.mEuid), 1.0);

    // The next importer starts by emptying the table.
    SamplePeriodTable::ClearSamplePeriods();
    InterfaceRecord second;
    SensorRecord next = Sensor(21131, 2);
    next.mSamplePeriod = 0.1;
    second.AddSensor(next);
    // One entry, not three: nothing of the first interface's sensors is left, although that
    // interface still exists.
    ASSERT_EQ(periods.size(), 1);
    EXPECT_EQ(periods.value(next.mEuid), 0.1);
}

TEST_F(ImportHardwareRecordsTest, SensorRecordsTakeTheirDefaultsFromTheCatalog)
{
    // The id and the defaults that a record made from it must have. An mNumInputs of 0 also means
    // that HasNumInputs() is false.
    struct Case
    {
        uint32_t mId;
        bool mHasDatasheet;
        uint32_t mResolution;
        double mDistance;
        bool mZeroOnStart;
        bool mProbe;
        int mNumInputs;
    };
    // The catalog decides most of these. ZeroOnRead="1" makes 1131 start at zero, NumInputs gives
    // 235 its two inputs, and 7003 is a probe because it lies in the range 7001-7099 of group 7.
    // The resolution and distance of 1131 and 21131 are not in the catalog, so the record itself
    // supplies them.
    const Case cases[] = {
        { 21131, true, 360, 0.15, false, false, 0 },
        { 1131, true, 0, 0.15, true, false, 0 },
        { 235, true, 0, 0.0, false, false, 2 },
        { 7003, true, 0, 0.0, false, true, 0 },
        { 0, false, 0, 0.0, false, false, 0 },
        // Not in the catalog, and beyond the catalog's integers.
        { 4242, false, 0, 0.0, false, false, 0 },
        { 0xFFFFFFFFu, false, 0, 0.0, false, false, 0 },
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that a message about an earlier id is not taken for one
        // about this id.
        LogCapture log;
        const SensorRecord sensor(c.mId);
        EXPECT_EQ(!sensor.mDatasheet.isNull(), c.mHasDatasheet) << c.mId;
        EXPECT_EQ(sensor.mResolution, c.mResolution) << c.mId;
        EXPECT_EQ(sensor.mDistanceForFullRotation, c.mDistance) << c.mId;
        EXPECT_EQ(sensor.mZeroOnStart, c.mZeroOnStart) << c.mId;
        EXPECT_EQ(sensor.mInProbeGroup, c.mProbe) << c.mId;
        EXPECT_EQ(sensor.HasNumInputs(), c.mNumInputs != 0) << c.mId;
        EXPECT_EQ(sensor.GetNumInputs(), c.mNumInputs) << c.mId;
        EXPECT_FALSE(sensor.mEuid.isNull());
        EXPECT_EQ(sensor.mChannelIndex, -1);
        EXPECT_EQ(sensor.mSamplePeriod, 1.0);
        // Id 0 has no datasheet either, but it is not reported; the message is for ids that were
        // looked up and not found.
        EXPECT_EQ(log.Contains(QStringLiteral("has no sensor")), !c.mHasDatasheet && c.mId != 0) << c.mId;
    }
    // A copy shares the datasheet; the record's own document holds it, not the catalog's.
    const SensorRecord original(235);
    // The EUID is copied too, so a copy stands for the same sensor and not for a new one.
    const SensorRecord copy = original;
    // Comparing QDomElements asks whether both refer to the same node, not whether their contents
    // are alike.
    EXPECT_EQ(copy.mDatasheet, original.mDatasheet);
    EXPECT_EQ(copy.mEuid, original.mEuid);
    // The catalog's element is called Sensor; the record holds its content under a DataSheet
    // element instead.
    EXPECT_EQ(original.mDatasheet.tagName(), QStringLiteral("DataSheet"));
    EXPECT_NE(original.mDatasheet.ownerDocument(), ZDatasheetCatalog::Instance().GetDocument());
}

// The powers of ten from 10 to 1000 give the codes 1 to 3, and the other factors tried here, 1 and
// -10 among them, give 0.
TEST_F(ImportHardwareRecordsTest, GainCodesOfTheStoredFactors)
{
    const std::pair<int32_t, int32_t> cases[] = { { 10, 1 }, { 100, 2 }, { 1000, 3 }, { 1, 0 }, { 5, 0 },
        { 0, 0 }, { -10, 0 }, { std::numeric_limits<int32_t>::max(), 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(GainCodeFromFactor(c.first), c.second) << c.first;
}

TEST_F(ImportHardwareRecordsTest, OutputKindsNameTheirChannelAndReadTheirVoltageLimit)
{
    struct Case
    {
        int32_t mKind;
        int32_t mChannel;
        const char* mName;
        int mDatasheetId;
        double mDCLimit;
    };
    // Kind 4 traced: it takes channel 8, whose tag in the catalog is SignalOutputN, with the text
    // "Output %1", so the name becomes "Output 1". Its datasheet 6 has a VoltageLimit without
    // Default, so the Min of -3 is used. Kind 0 has no VoltageLimit at all and gets 0. Kinds
    // outside 0 to 4 get channel -1, no name and no datasheet, and keep a limit of 5.
    const Case cases[] = {
        { 0, 9, "Signal Output", 4, 0.0 }, // no VoltageLimit
        { 1, 35, "Signal Output", 1, 10.0 },
        { 2, 36, "Power Output", 2, 15.0 },
        { 3, 37, "Digital Output 3", 2, 15.0 },
        { 4, 8, "Output 1", 6, -3.0 }, // only Min
        { 5, -1, "", 0, 5.0 },
        { -1, -1, "", 0, 5.0 },
    };
    for (const Case& c : cases) {
        const OutputRecord output(c.mKind);
        EXPECT_EQ(output.mChannelIndex, c.mChannel) << c.mKind;
        EXPECT_EQ(output.mOutputName, QString::fromUtf8(c.mName)) << c.mKind;
        // Reading an attribute of a null element gives an empty string and toInt() then 0, which
        // is the expected id where there is no datasheet.
        EXPECT_EQ(output.mDatasheet.attribute(QStringLiteral("ID")).toInt(), c.mDatasheetId) << c.mKind;
        EXPECT_EQ(output.mDCLimit, c.mDCLimit) << c.mKind;
        EXPECT_EQ(output.mWaveType, 1);
        EXPECT_EQ(output.mFrequency, 1000.0);
        EXPECT_FALSE(output.mEuid.isNull());
    }
    QDomDocument document;
    QDomElement limitless = document.createElement(QStringLiteral("Output"));
    EXPECT_EQ(ReadVoltageLimitDefault(limitless), 0.0);
    QDomElement limit = document.createElement(QStringLiteral("VoltageLimit"));
    limit.setAttribute(QStringLiteral("Default"), QStringLiteral("inf"));
    limitless.appendChild(limit);
    EXPECT_EQ(ReadVoltageLimitDefault(limitless), 0.0);
}

TEST_F(ImportHardwareRecordsTest, SensorsAreFoundByTheirEuidAndNamed)
{
    InterfaceRecord record;
    record.SetInterfaceType(9);
    const SensorRecord dual = Sensor(235, 0);
    const SensorRecord probe = Sensor(7003, 1);
    record.AddSensor(dual);
    record.AddSensor(probe);
    // The names come in the order in which the sensors were added.
    EXPECT_EQ(
        record.GetSensorNames(), QStringList({ QStringLiteral("Dual Voltage"), QStringLiteral("pH Probe") }));
    // Starts as a different sensor, to show that the call replaces the whole record.
    SensorRecord found(1131);
    record.FindSensorByEUID(probe.mEuid, found);
    EXPECT_EQ(found.mSensorId, 7003u);
    EXPECT_EQ(found.mEuid, probe.mEuid);
    // An EUID that is not there does not leave the previous result standing: the output becomes an
    // empty record with id 0 and no datasheet. Callers can tell a miss by that.
    record.FindSensorByEUID(QUuid::createUuid(), found);
    EXPECT_EQ(found.mSensorId, 0u);
    EXPECT_TRUE(found.mDatasheet.isNull());
}

// The UnconnectedSensor element is written even when it has nothing to hold, whereas an Interface
// element appears only for a record that has a type or on-board sensors.
TEST_F(ImportHardwareRecordsTest, AnInterfaceOfTypeZeroWritesOnlyItsUnconnectedSensors)
{
    InterfaceRecord empty;
    WriteInterfaceRecord(empty, mHardware);
    ASSERT_EQ(mHardware.childNodes().count(), 1);
    const QDomElement unconnected = mHardware.firstChildElement(QStringLiteral("UnconnectedSensor"));
    ASSERT_FALSE(unconnected.isNull());
    EXPECT_FALSE(unconnected.hasChildNodes());
    EXPECT_EQ(unconnected.attributes().count(), 0);

    // No channels exist: a sensor on channel 2 is left out, one on -1 is unconnected.
    InterfaceRecord record;
    record.AddSensor(Sensor(235, 2));
    SensorRecord loose = Sensor(1131, -1);
    loose.mNameSuffix = QStringLiteral(" left");
    record.AddSensor(loose);
    // Set up after the sensors are added, so that it holds the messages of the writing.
    LogCapture log;
    // Goes into the same Hardware element as the empty record above, so there are now two
    // UnconnectedSensor elements and the last one belongs to this record.
    WriteInterfaceRecord(record, mHardware);
    EXPECT_TRUE(Interfaces().isEmpty());
    const QDomElement second = mHardware.lastChildElement(QStringLiteral("UnconnectedSensor"));
    const QList<QDomElement> sensors = Children(second, QStringLiteral("Sensor"));
    ASSERT_EQ(sensors.size(), 1);
    EXPECT_EQ(EuidOf(sensors[0]), loose.mEuid);
    EXPECT_EQ(sensors[0].attribute(QStringLiteral("ID")), QStringLiteral("1131"));
    EXPECT_TRUE(log.Contains(QStringLiteral("a sensor on channel 2 of 0 channels is left out")));
    // The writer empties the name suffix of what it writes.
    EXPECT_TRUE(record.GetSensors()[1].mNameSuffix.isEmpty());
}

TEST_F(ImportHardwareRecordsTest, SensorsOfSeveralInputsMarkTheirFurtherChannelsAndBadChannelsAreLeftOut)
{
    // The channel stored for a sensor with two inputs, and the channel that must be marked as its
    // second one.
    struct Case
    {
        int32_t mChannel;
        int mDuplicateOn; // -1: none
    };
    // On channel 5 the second input falls on 6. On channel 9 it would fall on 10, past the ten
    // channels of type 9, so the sensor is written without a mark. The remaining indexes lie
    // outside the interface; adding an input to the largest integer would overflow, so the range
    // must be checked before any sum is formed.
    const Case cases[] = { { 5, 6 }, { 9, -1 }, { 10, -1 }, { -2, -1 },
        { std::numeric_limits<int32_t>::max(), -1 }, { std::numeric_limits<int32_t>::min(), -1 } };
    for (const Case& c : cases) {
        QDomDocument document;
        QDomElement hardware = document.createElement(QStringLiteral("Hardware"));
        document.appendChild(hardware);
        InterfaceRecord record;
        record.SetInterfaceType(9);
        record.AddSensor(Sensor(235, c.mChannel));
        WriteInterfaceRecord(record, hardware);
        const QDomElement interfaceElement = hardware.firstChildElement(QStringLiteral("Interface"));
        const QList<QDomElement> channels = Children(interfaceElement, QStringLiteral("Channel"));
        ASSERT_EQ(channels.size(), 10) << c.mChannel;
        for (int i = 0; i < channels.size(); ++i) {
            EXPECT_EQ(channels[i].attribute(QStringLiteral("Index")).toInt(), i);
            const bool holds = !channels[i].firstChildElement(QStringLiteral("Sensor")).isNull();
            // For an index outside 0 to 9 the right side is false on all ten channels, so this
            // also checks that the sensor was not put somewhere else.
            EXPECT_EQ(holds, i == c.mChannel) << c.mChannel << " " << i;
            EXPECT_EQ(channels[i].hasAttribute(QStringLiteral("DuplicateSensorIndex")), i == c.mDuplicateOn)
                << c.mChannel << " " << i;
        }
        // The mark holds the index of the channel with the sensor: channel 6 says 5.
        if (c.mDuplicateOn >= 0)
            EXPECT_EQ(channels[c.mDuplicateOn].attribute(QStringLiteral("DuplicateSensorIndex")).toInt(),
                c.mChannel);
        // Being left out is not the same as being unconnected. Channel -1 means unconnected, while
        // -2 and the indexes past the end drop the sensor altogether.
        EXPECT_TRUE(
            hardware.firstChildElement(QStringLiteral("UnconnectedSensor")).firstChildElement().isNull());
    }
}

TEST_F(ImportHardwareRecordsTest, OnBoardSensorsGetAnInterfaceOfTheirOwn)
{
    // The record keeps type 0, so the one interface found below exists because of the sensors
    // alone.
    InterfaceRecord record;
    // Both sensors ask for channel 0, yet they end up on channels 1 and 3. The place of an
    // on-board sensor follows from its id, not from the stored index or the order of adding.
    record.AddSensor(Sensor(2014, 0));
    record.AddSensor(Sensor(2013, 0));
    WriteInterfaceRecord(record, mHardware);
    const QList<QDomElement> interfaces = Interfaces();
    ASSERT_EQ(interfaces.size(), 1);
    EXPECT_EQ(interfaces[0].attribute(QStringLiteral("Type")), QStringLiteral("23"));
    EXPECT_EQ(interfaces[0].attribute(QStringLiteral("SubType")), QStringLiteral("0"));
    EXPECT_FALSE(EuidOf(interfaces[0]).isNull());
    const QList<QDomElement> channels = Children(interfaces[0], QStringLiteral("Channel"));
    ASSERT_EQ(channels.size(), 4);
    // By channel index, with nullptr where no sensor belongs.
    const char* expected[] = { nullptr, "2014", nullptr, "2013" };
    for (int i = 0; i < 4; ++i) {
        const QDomElement sensor = channels[i].firstChildElement(QStringLiteral("Sensor"));
        EXPECT_EQ(sensor.isNull(), expected[i] == nullptr) << i;
        if (expected[i])
            EXPECT_EQ(sensor.attribute(QStringLiteral("ID")), QLatin1String(expected[i])) << i;
    }
    EXPECT_TRUE(
        mHardware.firstChildElement(QStringLiteral("UnconnectedSensor")).firstChildElement().isNull());
}

TEST_F(ImportHardwareRecordsTest, ProbesAreNumberedFromTheFirstDigitalChannel)
{
    InterfaceRecord record;
    record.SetInterfaceType(9);
    // Type 9 has its first digital channel at 5, so the probe on channel 7 is number 7 - 5 + 1 =
    // 3.
    record.AddProbe(7003, 7);
    record.AddProbe(7003, 10); // beyond the ten channels
    record.AddProbe(7003, -1);
    LogCapture log;
    WriteInterfaceRecord(record, mHardware);
    const QDomElement interfaceElement = Interfaces().value(0);
    const QDomElement channel = Channel(interfaceElement, 7);
    EXPECT_EQ(channel.attribute(QStringLiteral("ProbeID")), QStringLiteral("7003"));
    EXPECT_EQ(channel.attribute(QStringLiteral("ProbeName")), QStringLiteral("pH Probe 3"));
    int probes = 0;
    // Counts over all channels, to catch a refused probe that was moved to a valid channel instead
    // of being dropped.
    for (const QDomElement& each : Children(interfaceElement, QStringLiteral("Channel")))
        probes += each.hasAttribute(QStringLiteral("ProbeID")) ? 1 : 0;
    EXPECT_EQ(probes, 1);
    // One message for each refused probe, the one on 10 and the one on -1. Unlike a sensor, a
    // probe on -1 has no unconnected place to go to.
    EXPECT_EQ(log.Count(QStringLiteral("a probe on channel")), 2);
}

// Writing makes a new EUID for the interface but takes those of the sensors, adapters and outputs
// from the record, so references to them hold in both copies.
TEST_F(ImportHardwareRecordsTest, WritingTwiceMakesNewInterfacesOfTheSameSensors)
{
    InterfaceRecord record;
    record.SetInterfaceType(13);
    record.AddSensor(Sensor(235, 4));
    // Id 0 gives an adapter without a datasheet, but still with an EUID of its own, by which the
    // two are told apart below.
    record.AddAdapter(SensorRecord(0));
    record.AddAdapter(SensorRecord(0));
    record.AddOutput(OutputRecord(1));
    // An unknown kind keeps channel -1, and such an output is not written.
    record.AddOutput(OutputRecord(7)); // no channel
    WriteInterfaceRecord(record, mHardware);
    WriteInterfaceRecord(record, mHardware);
    EXPECT_EQ(Children(mHardware, QStringLiteral("UnconnectedSensor")).size(), 2);
    const QList<QDomElement> interfaces = Interfaces();
    ASSERT_EQ(interfaces.size(), 2);
    EXPECT_NE(EuidOf(interfaces[0]), EuidOf(interfaces[1]));
    for (const QDomElement& interfaceElement : interfaces) {
        EXPECT_EQ(Children(interfaceElement, QStringLiteral("Channel")).size(), 52);
        const QDomElement sensor = Channel(interfaceElement, 4).firstChildElement(QStringLiteral("Sensor"));
        EXPECT_EQ(EuidOf(sensor), record.GetSensors()[0].mEuid);
        const QList<QDomElement> adapters = Children(interfaceElement, QStringLiteral("Adapter"));
        ASSERT_EQ(adapters.size(), 2);
        for (int j = 0; j < 2; ++j) {
            EXPECT_EQ(EuidOf(adapters[j]), record.GetAdapters()[j].mEuid);
            // Adapters are numbered from 0 in the order in which they were added.
            EXPECT_EQ(adapters[j].attribute(QStringLiteral("Index")).toInt(), j);
        }
        const QDomElement output = Channel(interfaceElement, 35).firstChildElement(QStringLiteral("Output"));
        ASSERT_FALSE(output.isNull());
        // Kind 1 names channel 35, and its frequency, wave type and limit are the record's
        // defaults; nothing was set on it here.
        EXPECT_EQ(EuidOf(output), record.GetOutputs()[0].mEuid);
        EXPECT_EQ(output.attribute(QStringLiteral("OutputName")), QStringLiteral("Signal Output"));
        EXPECT_EQ(output.attribute(QStringLiteral("DCLimit")).toDouble(), 10.0);
        EXPECT_EQ(output.attribute(QStringLiteral("Frequency")).toDouble(), 1000.0);
        EXPECT_EQ(output.attribute(QStringLiteral("WaveType")), QStringLiteral("1"));
        int outputs = 0;
        // A single output among the 52 channels shows that the one without a channel was not
        // placed elsewhere.
        for (const QDomElement& channel : Children(interfaceElement, QStringLiteral("Channel")))
            outputs += channel.firstChildElement(QStringLiteral("Output")).isNull() ? 0 : 1;
        EXPECT_EQ(outputs, 1);
    }
}

TEST_F(ImportHardwareRecordsTest, SensorElementsCarryTheirMeasurementsAndPlainNames)
{
    SensorRecord sensor(235);
    sensor.mSamplePeriod = 0.05;
    // The factor 100 becomes code 2, and the code is what the element carries.
    sensor.mGainCode = GainCodeFromFactor(100);
    const QUuid voltage = QUuid::createUuid();
    // Measurement 1 gets an identifier and a value while measurement 0 gets neither, so both ways
    // of writing a measurement are covered.
    sensor.SetMeasurementEUID(1, voltage);
    sensor.SetMeasurementValue(1, 2.5);
    // Control characters of the old file are dropped; an over-long text is cut.
    sensor.mNameSuffix = QStringLiteral(" B") + QChar(0x01);
    sensor.mNameId = QString(5000, QLatin1Char('x'));
    QDomElement element = mDocument.createElement(QStringLiteral("Sensor"));
    WriteSensor(sensor, element);
    EXPECT_EQ(element.attribute(QStringLiteral("Name")), QStringLiteral("Dual Voltage B"));
    EXPECT_EQ(element.attribute(QStringLiteral("ID")), QStringLiteral("235"));
    EXPECT_EQ(element.attribute(QStringLiteral("SamplePeriod")).toDouble(), 0.05);
    EXPECT_EQ(EuidOf(element), sensor.mEuid);
    // The 5000 characters are cut to 1024.
    EXPECT_EQ(element.attribute(QStringLiteral("SensorNameID")).size(), 1024);
    EXPECT_EQ(element.attribute(QStringLiteral("SensorGain")), QStringLiteral("2"));
    EXPECT_EQ(element.attribute(QStringLiteral("SensorResolution")), QStringLiteral("0"));
    EXPECT_EQ(element.attribute(QStringLiteral("SensorZeroOnStart")), QStringLiteral("FALSE"));
    const QList<QDomElement> measurements = Children(element, QStringLiteral("Measurement"));
    ASSERT_EQ(measurements.size(), 2);
    // The internal raw measurement keeps its name and gets an identifier of its own.
    EXPECT_EQ(measurements[0].attribute(QStringLiteral("Name")), QStringLiteral("Raw"));
    EXPECT_FALSE(EuidOf(measurements[0]).isNull());
    EXPECT_FALSE(measurements[0].hasAttribute(QStringLiteral("Value")));
    // The name suffix goes on the ordinary measurement as well as on the sensor, with the control
    // character already dropped.
    EXPECT_EQ(measurements[1].attribute(QStringLiteral("Name")), QStringLiteral("Voltage B"));
    EXPECT_EQ(EuidOf(measurements[1]), voltage);
    EXPECT_EQ(measurements[1].attribute(QStringLiteral("Value")).toDouble(), 2.5);
    // The identifier made for the raw measurement is written to the element but not entered in the
    // record, so the record does not change through it.
    EXPECT_FALSE(sensor.mMeasurementEuids.contains(0));

    // A sensor without a name id writes none.
    SensorRecord plain(1131);
    QDomElement rotary = mDocument.createElement(QStringLiteral("Sensor"));
    WriteSensor(plain, rotary);
    EXPECT_FALSE(rotary.hasAttribute(QStringLiteral("SensorNameID")));
    // Comes from ZeroOnRead="1" in the catalog, written as a word and not as a digit.
    EXPECT_EQ(rotary.attribute(QStringLiteral("SensorZeroOnStart")), QStringLiteral("TRUE"));
    EXPECT_EQ(rotary.attribute(QStringLiteral("DistanceForFullRotation")).toDouble(), 0.15);
}

TEST_F(ImportHardwareRecordsTest, ACustomTimerWritesItsEventsAndTheNullIdentifierWhenItHasNone)
{
    // The catalog lists no measurement for this sensor, yet one with id 1 is written to hold the
    // events.
    SensorRecord timer(21000);
    timer.AddTimerEvent(5, 0);
    timer.AddTimerEvent(6, 2);
    QDomElement element = mDocument.createElement(QStringLiteral("Sensor"));
    WriteSensor(timer, element);
    const QList<QDomElement> measurements = Children(element, QStringLiteral("Measurement"));
    ASSERT_EQ(measurements.size(), 1);
    const QDomElement custom = measurements[0];
    EXPECT_EQ(custom.attribute(QStringLiteral("ID")), QStringLiteral("1"));
    EXPECT_EQ(custom.attribute(QStringLiteral("Name")), QStringLiteral("CustomTimer"));
    EXPECT_EQ(EuidOf(custom), QUuid());
    // EuidOf() would give the null QUuid for a missing attribute too. Comparing the text proves
    // that the null identifier was really written.
    EXPECT_EQ(custom.attribute(QStringLiteral("EUID")), QUuid().toString());
    const QList<QDomElement> events
        = Children(custom.firstChildElement(QStringLiteral("EventList")), QStringLiteral("Event"));
    ASSERT_EQ(events.size(), 2);
    // Events keep the order of adding, with the first argument as Index and the second as
    // EventType.
    EXPECT_EQ(events[0].attribute(QStringLiteral("Index")), QStringLiteral("5"));
    EXPECT_EQ(events[0].attribute(QStringLiteral("EventType")), QStringLiteral("0"));
    EXPECT_EQ(events[1].attribute(QStringLiteral("Index")), QStringLiteral("6"));
    EXPECT_EQ(events[1].attribute(QStringLiteral("EventType")), QStringLiteral("2"));

    const QUuid first = QUuid::createUuid();
    // The timer's measurement is written with id 1, so an identifier set under 1 replaces the null
    // one.
    timer.SetMeasurementEUID(1, first);
    // A new element, because the first one already holds a measurement from the earlier call.
    QDomElement again = mDocument.createElement(QStringLiteral("Sensor"));
    WriteSensor(timer, again);
    EXPECT_EQ(EuidOf(again.firstChildElement(QStringLiteral("Measurement"))), first);
}

} // namespace
