/*
 * Imports small files with analog, digital and signal generator set-ups and checks the hardware
 * XML that results, together with the context kept for later steps. The builder functions put the
 * set-ups together as compartments 2, 14 and 12. The query functions pick sensors, probes and
 * interfaces out of the XML, so that each case can state plain ids and periods. The context is
 * keyed by the older sensor type and must name the same sensors and EUIDs as the XML. The last
 * test types the bytes by hand and also runs the hardware builder on its own for a value that the
 * XML does not show.
 */
#include "tests/CrossPlatform/import/desktop/DesktopImportFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/import/CompartmentWriter.h"
#include "tests/support/import/KqdFile.h"
#include "tests/support/import/TypedRecords.h"

#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/desktop/KT19HardwareBuilder.h"
#include "CrossPlatform/import/records/InterfaceRecord.h"

#include <functional>

namespace {

// An older sensor of the analog set-up: older id, port, older sensor type.
struct KqdOlder
{
    int32_t mId;
    int32_t mPort;
    // This number, and not the id, is the key under which the import context keeps the new sensor
    // id and the sample period.
    int32_t mType;
};

QByteArray KqdAnalogFile(double sampling, const std::vector<KqdOlder>& sensors, bool withSampling = true,
    int32_t importKind = 0, bool withDigital = false)
{
    KqdFile file;
    file.AddFileSettings(9, 1, importKind);
    if (withDigital) {
        CompartmentWriter digital(14);
        // Each Child opens a nested record that needs its own End: 28 holds the digital set-up and
        // 1 the sensor in it.
        digital.Child(28).Child(1).Int(1000, 22128).Double(1001, 0.5).Int(1002, 40).End().End();
        file.Add(digital);
    }
    CompartmentWriter analog(2);
    if (withSampling)
        analog.Double(3, sampling);
    // One child record 1000 for each sensor, in the order given.
    for (const KqdOlder& sensor : sensors)
        analog.Child(1000).Int(1001, sensor.mId).Int(1002, sensor.mPort).Int(1004, sensor.mType).End();
    file.Add(analog);
    return file.Bytes();
}

// Makes a file with nothing but one timer, of older type 30 and with the parameter 0.25. Timers
// are child 3 of record 28, whereas digital sensors are child 1.
QByteArray KqdTimerFile(int32_t kind)
{
    KqdFile file;
    CompartmentWriter digital(14);
    digital.Child(28).Child(3).Int(2000, kind).Int(2001, 30).Double(2002, 0.25).End().End();
    file.Add(digital);
    return file.Bytes();
}

// Searches at any depth, so the parent decides the scope: the hardware element covers all
// interfaces, a single interface only its own sensors.
QList<QDomElement> KqdSensorsWithId(const QDomElement& parent, int id)
{
    QList<QDomElement> found;
    for (const QDomElement& sensor : DesktopImportTest::Descendants(parent, QStringLiteral("Sensor")))
        if (sensor.attribute(QStringLiteral("ID")).toInt() == id)
            found.append(sensor);
    return found;
}

// Returns the probes in document order, with duplicates. Channels without the attribute are
// skipped, because they would otherwise appear as probe 0.
QList<int> KqdProbeIds(const QDomElement& parent)
{
    QList<int> probes;
    for (const QDomElement& channel : DesktopImportTest::Descendants(parent, QStringLiteral("Channel")))
        if (channel.hasAttribute(QStringLiteral("ProbeID")))
            probes.append(channel.attribute(QStringLiteral("ProbeID")).toInt());
    return probes;
}

// Takes direct children only and keeps their order, so a comparison with a list also checks the
// order of the interfaces.
QList<int> KqdInterfaceTypes(const QDomElement& hardware)
{
    QList<int> types;
    for (const QDomElement& element : DesktopImportTest::Children(hardware, QStringLiteral("Interface")))
        types.append(element.attribute(QStringLiteral("Type")).toInt());
    return types;
}

// A missing or unreadable attribute reads as 0, which none of the expected periods is.
double KqdPeriodOf(const QDomElement& sensor)
{
    return sensor.attribute(QStringLiteral("SamplePeriod")).toDouble();
}

} // namespace

// Each case pairs a file with its own check, which gets both the XML and the import, since some
// results show only in the context.
TEST_F(DesktopImportTest, TheOlderHardwareBecomesInterfacesSensorsAndProbes)
{
    struct Case
    {
        const char* name;
        QByteArray file;
        std::function<void(const QDomElement& hardware, KT19ExperimentImport& import)> check;
    };
    const Case cases[] = {
        { "a rate of 20 Hz", KqdAnalogFile(20, { { 55, 0, 1 } }),
            [](const QDomElement& hardware, KT19ExperimentImport& import) {
                // In the plain cases the new id is the older one plus 20000: 55 becomes 20055 and
                // 1130 becomes 21130. Gate timers and combined sensors have ids of their own.
                const QList<QDomElement> sensors = KqdSensorsWithId(hardware, 20055);
                ASSERT_EQ(sensors.size(), 1);
                EXPECT_DOUBLE_EQ(KqdPeriodOf(sensors[0]), 0.05);
                EXPECT_EQ(import.GetContext().mSensorIds.value(1), 20055);
                EXPECT_DOUBLE_EQ(import.GetContext().mSamplePeriods.value(1), 0.05);
            } },
        { "a period of 2 s", KqdAnalogFile(-2, { { 55, 0, 1 } }),
            [](const QDomElement& hardware, KT19ExperimentImport&) {
                ASSERT_EQ(KqdSensorsWithId(hardware, 20055).size(), 1);
                EXPECT_DOUBLE_EQ(KqdPeriodOf(KqdSensorsWithId(hardware, 20055)[0]), 2.0);
            } },
        { "a rate of 0 keeps one second", KqdAnalogFile(0, { { 55, 0, 1 } }),
            [](const QDomElement& hardware, KT19ExperimentImport&) {
                ASSERT_EQ(KqdSensorsWithId(hardware, 20055).size(), 1);
                // A rate of 0 cannot be turned into a period, so the period stays at one second.
                EXPECT_DOUBLE_EQ(KqdPeriodOf(KqdSensorsWithId(hardware, 20055)[0]), 1.0);
            } },
        { "a motion sensor without its rate keeps one second", KqdAnalogFile(20, { { 1130, 0, 2 } }),
            [](const QDomElement& hardware, KT19ExperimentImport&) {
                ASSERT_EQ(KqdSensorsWithId(hardware, 21130).size(), 1);
                // The common rate of 20 Hz would give 0.05 s. It is not applied to this sensor,
                // which stays at one second.
                EXPECT_DOUBLE_EQ(KqdPeriodOf(KqdSensorsWithId(hardware, 21130)[0]), 1.0);
            } },
        { "older 1228 is a gate timer with its photogate", KqdAnalogFile(20, { { 1228, 1, 3 } }),
            [](const QDomElement& hardware, KT19ExperimentImport&) {
                EXPECT_EQ(KqdSensorsWithId(hardware, 21008).size(), 1);
                EXPECT_EQ(KqdProbeIds(hardware), QList<int>({ 22128 }));
            } },
        { "one 1133 and one 1128 combine", KqdAnalogFile(20, { { 1133, 0, 4 }, { 1128, 1, 5 } }),
            [](const QDomElement& hardware, KT19ExperimentImport& import) {
                EXPECT_EQ(KqdSensorsWithId(hardware, 21018).size(), 1);
                // The combined sensor replaces the two single ones, so neither may be left beside
                // it.
                EXPECT_TRUE(KqdSensorsWithId(hardware, 21128).isEmpty());
                EXPECT_TRUE(KqdSensorsWithId(hardware, 21133).isEmpty());
                QList<int> probes = KqdProbeIds(hardware);
                // The order of the two probes does not matter here, so they are sorted before the
                // comparison.
                std::sort(probes.begin(), probes.end());
                EXPECT_EQ(probes, QList<int>({ 22128, 22133 }));
                // Type 4 belongs to the 1133, so its entry has to lead to the combined sensor.
                EXPECT_EQ(import.GetContext().mSensorIds.value(4), 21018);
            } },
        { "one 1133 and three 1128 do not",
            KqdAnalogFile(20, { { 1133, 0, 4 }, { 1128, 1, 5 }, { 1128, 2, 6 }, { 1128, 3, 7 } }),
            [](const QDomElement& hardware, KT19ExperimentImport&) {
                EXPECT_TRUE(KqdSensorsWithId(hardware, 21018).isEmpty());
                // 21019 is the sensor with one 22133 and two 22128 probes, as the timer case below
                // shows. Three of the 1128 fit neither that combination nor the one with a single
                // 1128.
                EXPECT_TRUE(KqdSensorsWithId(hardware, 21019).isEmpty());
            } },
        { "a sensor on port 102 sits alone on a link interface",
            KqdAnalogFile(20, { { 55, 102, 1 }, { 56, 0, 2 } }),
            [](const QDomElement& hardware, KT19ExperimentImport&) {
                EXPECT_EQ(KqdInterfaceTypes(hardware), QList<int>({ 3 }));
                const QDomElement link = hardware.firstChildElement(QStringLiteral("Interface"));
                EXPECT_EQ(KqdSensorsWithId(link, 20055).size(), 1);
                // The sensor on port 0 is dropped entirely, which is why the whole hardware is
                // searched for it and not just the link interface.
                EXPECT_TRUE(KqdSensorsWithId(hardware, 20056).isEmpty());
            } },
        { "sensors on the main interface", KqdAnalogFile(20, { { 55, 0, 1 } }),
            [](const QDomElement& hardware, KT19ExperimentImport&) {
                EXPECT_EQ(KqdInterfaceTypes(hardware), QList<int>({ 13 }));
            } },
        { "timer kind 6: an adapter with three probes and two link interfaces", KqdTimerFile(6),
            [](const QDomElement& hardware, KT19ExperimentImport& import) {
                // The two link interfaces come before the one with the adapter, and the index used
                // for each below depends on that.
                EXPECT_EQ(KqdInterfaceTypes(hardware), QList<int>({ 3, 3, 1 }));
                const QList<QDomElement> interfaces = Children(hardware, QStringLiteral("Interface"));
                ASSERT_EQ(interfaces.size(), 3);
                EXPECT_EQ(KqdSensorsWithId(interfaces[0], 1129).size(), 1);
                EXPECT_EQ(KqdSensorsWithId(interfaces[1], 1129).size(), 1);
                // Not sorted, so the order of the probes on the adapter is part of the check.
                EXPECT_EQ(KqdProbeIds(interfaces[2]), QList<int>({ 22133, 22128, 22128 }));
                EXPECT_EQ(KqdSensorsWithId(interfaces[2], 21019).size(), 1);
                EXPECT_EQ(import.GetContext().mTimerKinds.value(30), 6);
                // For a timer, the context keeps both its kind and the id of the sensor made from
                // it, each under the older type 30.
                EXPECT_EQ(import.GetContext().mOrdinalSensorIds.value(30), 21019);
            } },
        { "import kind 1 ignores the analog set-up", KqdAnalogFile(20, { { 55, 0, 1 } }, true, 1, true),
            [](const QDomElement& hardware, KT19ExperimentImport&) {
                EXPECT_TRUE(KqdSensorsWithId(hardware, 20055).isEmpty());
                // The digital sensor is still there, which shows that only the analog set-up was
                // skipped and not the hardware as a whole.
                EXPECT_EQ(KqdSensorsWithId(hardware, 22128).size(), 1);
            } },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        auto import = Import(each.file);
        Sections sections(*import);
        EXPECT_EQ(sections.mHardware.attribute(QStringLiteral("Version")), QStringLiteral("1"));
        // An assertion that fails inside a check ends that check only, and the loop carries on
        // with the next case.
        each.check(sections.mHardware, *import);
    }
}

// Uses a combined sensor, whose measurements must all be found under the older type 4 of the 1133.
// The EUID in the context has to be the one written to the XML, or data that refers to the context
// would not match the hardware.
TEST_F(DesktopImportTest, EveryMeasurementOfAnImportedSensorGetsItsOwnEuidInTheContext)
{
    auto import = Import(KqdAnalogFile(20, { { 1133, 0, 4 }, { 1128, 1, 5 } }));
    Sections sections(*import);
    const QList<QDomElement> combined = KqdSensorsWithId(sections.mHardware, 21018);
    ASSERT_EQ(combined.size(), 1);
    const QList<QDomElement> measurements = Children(combined[0], QStringLiteral("Measurement"));
    // Without this the loop would pass on an empty list and prove nothing.
    ASSERT_FALSE(measurements.isEmpty());
    for (const QDomElement& measurement : measurements) {
        const int id = measurement.attribute(QStringLiteral("ID")).toInt();
        // A key that is not in the context gives a null id, which the next check catches.
        const QUuid euid = import->GetContext().mSensorEuids.value(KT19ImportContext::MeasurementKey(4, id));
        EXPECT_FALSE(euid.isNull()) << id;
        EXPECT_EQ(QUuid(measurement.attribute(QStringLiteral("EUID"))), euid) << id;
    }
}

// A wave type is stored as the file's number plus one, so 2 becomes 3, while 11 lies outside the
// table and becomes 0. Whether an output is written depends on the target interface: 13 gets one
// and 10 does not.
TEST_F(DesktopImportTest, TheSignalGeneratorBecomesTheInterfacesOutputAndIsKeptForTheWorkspace)
{
    struct Case
    {
        const char* name;
        int32_t target;
        int32_t wave;
        bool present;
        int32_t storedWave;
    };
    const Case cases[] = {
        { "the large interface", 13, 2, true, 3 },
        { "a wave type outside the table", 13, 11, true, 0 },
        { "an interface without a generator", 10, 2, false, 0 },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        KqdFile file;
        CompartmentWriter generator(12);
        generator.Int(1, each.wave).Double(2, 50.0).Double(3, 2.0).Double(4, 0.5).Bool(5, true);
        file.Add(generator);
        CompartmentWriter analog(2);
        analog.Double(3, 10.0);
        file.Add(analog);
        auto import = Import(file.Bytes(), each.target);
        // Holds in all three cases, because it is about the file containing a generator. mPresent
        // below says whether the target interface can take it.
        EXPECT_TRUE(import->HasSignalGenerator());
        Sections sections(*import);
        const KT19ExperimentImport::SignalGeneratorSettings& settings = import->GetSignalGenerator();
        EXPECT_EQ(settings.mPresent, each.present);
        const QList<QDomElement> outputs = Descendants(sections.mHardware, QStringLiteral("Output"));
        if (!each.present) {
            EXPECT_TRUE(outputs.isEmpty());
            // Leaves before the checks below, which read the first output of a list that is empty
            // here.
            continue;
        }
        EXPECT_TRUE(settings.mLargeInterface);
        EXPECT_TRUE(settings.mAuto);
        EXPECT_EQ(settings.mWaveType, each.storedWave);
        ASSERT_EQ(outputs.size(), 1);
        EXPECT_EQ(outputs[0].attribute(QStringLiteral("WaveType")).toInt(), each.storedWave);
        EXPECT_DOUBLE_EQ(outputs[0].attribute(QStringLiteral("Frequency")).toDouble(), 50.0);
        EXPECT_DOUBLE_EQ(outputs[0].attribute(QStringLiteral("Scale")).toDouble(), 2.0);
        // The same id in the settings and in the XML is what lets the workspace refer to this
        // output.
        EXPECT_EQ(QUuid(outputs[0].attribute(QStringLiteral("EUID"))), settings.mOutputEuid);
    }
}

// Puts all three set-ups into one file and gives each field its own value, so that a mixed-up id
// or type shows in the result. The second argument of Box is the compartment number that the other
// tests pass to CompartmentWriter.
TEST_F(DesktopImportTest, HardwareTypedFromTheRecordTablesReadsEveryFieldByValue)
{
    using TypedRecords::Box;
    using TypedRecords::ChildRecord;
    using TypedRecords::Hex;
    // Records: data length N, type code, id (little-endian), then the data. Types: 0 bool, 2 int32,
    // 7 double.
    const QByteArray generator = Box(Hex("04000000 0200 0100 02000000" // wave type 2
                                         "08000000 0700 0200 0000000000004940" // 50 Hz
                                         "08000000 0700 0300 000000000000f83f" // amplitude 1.5
                                         "08000000 0700 0400 000000000000d03f" // DC 0.25
                                         "04000000 0000 0500 01000000"), // automatic
        12);
    const QByteArray analogSensor = Box(Hex("04000000 0200 e903 37000000" // older sensor 55
                                            "04000000 0200 ea03 00000000" // port 0
                                            "04000000 0200 ec03 01000000" // older type 1
                                            "04000000 0200 f203 64000000")); // gain factor 100
    const QByteArray analog = Box(Hex("08000000 0700 0300 0000000000003440") // 20 Hz
            + ChildRecord(1000, analogSensor),
        2);
    const QByteArray digitalSensor = Box(Hex("04000000 0200 e803 e9030000" // sensor 1001
                                             "08000000 0700 e903 9a9999999999b93f" // period 0.1 s
                                             "04000000 0200 ea03 02000000")); // older type 2
    // d007 is 0x07d0, or 2000, followed by 2001 and 2002: the same three fields that KqdTimerFile
    // writes.
    const QByteArray timer = Box(Hex("04000000 0200 d007 01000000" // timer kind 1
                                     "04000000 0200 d107 07000000" // older type 7
                                     "08000000 0700 d207 9a9999999999a93f")); // parameter 0.05
    const QByteArray digital
        = Box(ChildRecord(28, Box(ChildRecord(1, digitalSensor) + ChildRecord(3, timer))), 14);
    auto import = Import(Hex("00000000") + generator + analog + digital, 13);
    Sections sections(*import);
    const KT19ImportContext& context = import->GetContext();

    // The analog sensor at 20 Hz with its gain.
    const QList<QDomElement> older = KqdSensorsWithId(sections.mHardware, 20055);
    ASSERT_EQ(older.size(), 1);
    EXPECT_DOUBLE_EQ(KqdPeriodOf(older[0]), 0.05);
    // The attribute holds 2 for a gain factor of 100, so it is a code and not the factor itself.
    EXPECT_EQ(older[0].attribute(QStringLiteral("SensorGain")), QStringLiteral("2"));
    EXPECT_EQ(context.mSensorIds.value(1), 20055);
    // The digital sensor with its period, and the timer with its photogate and parameter.
    const QList<QDomElement> digitalSensors = KqdSensorsWithId(sections.mHardware, 1001);
    ASSERT_EQ(digitalSensors.size(), 1);
    EXPECT_DOUBLE_EQ(KqdPeriodOf(digitalSensors[0]), 0.1);
    EXPECT_DOUBLE_EQ(context.mSamplePeriods.value(2), 0.1);
    EXPECT_EQ(context.mTimerKinds.value(7), 1);
    // Timer kind 1 gives the same sensor and photogate probe as the older analog sensor 1228.
    EXPECT_EQ(KqdSensorsWithId(sections.mHardware, 21008).size(), 1);
    EXPECT_TRUE(KqdProbeIds(sections.mHardware).contains(22128));
    // The timer's parameter, which the catalog's datasheet has no measurement to show.
    {
        Compartment setup;
        ASSERT_EQ(setup.OpenFromMemory(digital.constData(), uint32_t(digital.size())), Compartment::Ok);
        // A context of its own keeps this second run of the builder from changing the one that
        // belongs to the import.
        KT19ImportContext own;
        KT19HardwareBuilder builder(own, 0);
        builder.BuildDigital(setup);
        QMap<int32_t, double> values;
        // Counted because a second timer would overwrite the values of the first without any sign
        // of it.
        int timers = 0;
        for (const auto& accessory : builder.GetAccessories())
            for (const ImportHelper::SensorRecord& sensor : accessory->GetSensors())
                if (sensor.mSensorId == 21008u) {
                    ++timers;
                    values = sensor.mMeasurementValues;
                }
        EXPECT_EQ(timers, 1);
        // The whole map is compared, so the parameter 0.05 must be the only value, under the key
        // 100.
        EXPECT_EQ(values, (QMap<int32_t, double> { { 100, 0.05 } }));
    }
    // The signal generator: wave types are stored plus one.
    const KT19ExperimentImport::SignalGeneratorSettings& settings = import->GetSignalGenerator();
    ASSERT_TRUE(settings.mPresent);
    EXPECT_EQ(settings.mWaveType, 3);
    EXPECT_TRUE(settings.mAuto);
    const QList<QDomElement> outputs = Descendants(sections.mHardware, QStringLiteral("Output"));
    ASSERT_EQ(outputs.size(), 1);
    EXPECT_DOUBLE_EQ(outputs[0].attribute(QStringLiteral("Frequency")).toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(outputs[0].attribute(QStringLiteral("Scale")).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(outputs[0].attribute(QStringLiteral("DCVoltage")).toDouble(), 0.25);
}
