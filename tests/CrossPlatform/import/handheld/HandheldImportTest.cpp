/*
 * Builds handheld experiment files in memory with fixtures and checks what the importer makes of
 * them. Bytes take one of three paths: written to a file and opened through the document loader,
 * written to a file and imported section by section into a bare DOM document, or opened as a
 * compartment and handed to the hardware mapper or the data list reader alone. The sensor catalog
 * is a process-wide singleton that the tests share, so a test that replaces it must flag this for
 * the teardown. Looking up data imports by source id, or reading the import's context, comes after
 * the sections have been imported.
 */
#include "tests/CrossPlatform/import/LabImportFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/import/CompartmentWriter.h"
#include "tests/support/import/HandheldFixture.h"
#include "tests/support/import/TypedRecords.h"

#include "CrossPlatform/app/FileException.h"
#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/handheld/HVXCalcDataImport.h"
#include "CrossPlatform/import/handheld/HVXExperimentImport.h"
#include "CrossPlatform/import/handheld/HVXHardwareMapper.h"
#include "CrossPlatform/import/handheld/HVXSensorDataImport.h"
#include "CrossPlatform/import/handheld/HVXUserEnteredDataImport.h"
#include "CrossPlatform/import/records/DataSetRecord.h"
#include "CrossPlatform/import/records/InterfaceRecord.h"
#include "CrossPlatform/import/records/UserEnteredMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>

namespace {

using Fixture = HandheldFixture;

// Collects direct children only, in document order. An empty name matches every child element, and
// a null parent gives an empty list, so callers can pass on the result of a failed lookup and let
// a size check report it.
QList<QDomElement> Children(const QDomElement& parent, const QString& name = QString())
{
    QList<QDomElement> children;
    for (QDomElement child = parent.firstChildElement(name); !child.isNull();
         child = child.nextSiblingElement(name))
        children.append(child);
    return children;
}

// The document's sections as an importer writes them, without the loader.
struct Sections
{
    // Creates the four section elements and joins them under one root, so a test can also turn the
    // whole result into text and parse it again.
    QDomDocument mDocument;
    QDomElement mHeader;
    QDomElement mHardware;
    QDomElement mRepository;
    QDomElement mControl;

    // Runs the four import steps on construction. Once it returns, the import's context and its
    // FindDataImport lookups can be examined; the tests below build a Sections first for that
    // reason.
    explicit Sections(HVXExperimentImport& import)
    {
        QDomElement root = mDocument.createElement(QStringLiteral("Experiment"));
        mDocument.appendChild(root);
        // Iterates over pointers so that the assignment reaches the members themselves. All four
        // elements get the same tag name, since the tests reach them through the members and not
        // by name.
        for (QDomElement* element : { &mHeader, &mHardware, &mRepository, &mControl }) {
            *element = mDocument.createElement(QStringLiteral("Section"));
            root.appendChild(*element);
        }
        import.ImportHeader(mHeader);
        import.ImportHardware(mHardware);
        import.ImportDataRepository(mRepository);
        import.ImportExperimentControl(mControl);
    }
    // Picks the DataSource children out of the repository and leaves its other elements aside; the
    // list is built anew on each call.
    QList<QDomElement> Sources() const { return Children(mRepository, QStringLiteral("DataSource")); }
};

// Adds to the base fixture a loaded datasheet catalog and helpers that turn a fixture's bytes into
// a file or an import. The catalog outlives the single test, so whatever a test changes in it is
// seen by the next one unless TearDown puts it back.
class HandheldImportTest : public LabImportTest
{
protected:
    void SetUp() override
    {
        LabImportTest::SetUp();
        // Loads the catalog only for the first test that finds it missing. The string maps are
        // built after the load because they belong to the catalog just read. A failed load is a
        // fatal assertion here, so the test body doesn't run.
        if (!ZDatasheetCatalog::Instance().IsLoaded()) {
            ASSERT_TRUE(ZDatasheetCatalog::Instance().Load());
            ZHWResourceInfo::Instance().BuildStringMaps();
        }
    }

    void TearDown() override
    {
        // Reloading is limited to tests that set the flag, which spares the others the cost. It
        // comes before the base teardown and repeats both steps of SetUp, because SetUp itself
        // skips them when a catalog is already loaded.
        if (mOwnCatalog) {
            ZDatasheetCatalog::Instance().Load();
            ZHWResourceInfo::Instance().BuildStringMaps();
        }
        LabImportTest::TearDown();
    }

    // Returns the full path of the file inside mFolder; an existing file of that name is
    // overwritten. The local QFile closes and flushes when the function returns, so the caller can
    // open the path at once.
    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = mFolder.filePath(name);
        QFile file(path);
        // A non-fatal check, because the fatal form can't be used in a function that returns a
        // value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Uses one fixed file name, so a second call within a test writes over the file of the first.
    std::unique_ptr<HVXExperimentImport> Import(const Fixture& fixture)
    {
        return std::make_unique<HVXExperimentImport>(WriteFile(QStringLiteral("f.hvx"), fixture.Bytes()));
    }
    // Asks the catalog loaded at the time of the call for measurement 1 of sensor 1001, so
    // expectations follow the datasheets and not a fixed text.
    static QString TemperatureName() { return ZHWResourceInfo::Instance().GetMeasurementName(1001, 1); }

    // Set by a test that loads a catalog of its own; the real one is loaded again after it.
    bool mOwnCatalog = false;
};

// Follows a file through the complete loader: first the staged XML, then the live objects in the
// data repository that carry the same ids.
TEST_F(HandheldImportTest, ATemperatureFileWithATimerOpensWithItsHardwareMeasurementsManualDataAndRuns)
{
    const QString path = WriteFile(QStringLiteral("temp_timer.hvx"), Fixture::TemperatureAndTimer().Bytes());
    ASSERT_TRUE(mDocument->Load(path, false, 0));
    const QDomElement root = StagedRoot();

    const QDomElement hardware = root.firstChildElement(QStringLiteral("Hardware"));
    const QList<QDomElement> interfaces = Children(hardware, QStringLiteral("Interface"));
    // Fatal, since the next lines index both entries. The handheld (type 6) comes before the
    // digital adapter (type 1), the same order in which the mapper returns its extra interfaces.
    ASSERT_EQ(interfaces.size(), 2);
    EXPECT_EQ(interfaces[0].attribute(QStringLiteral("Type")), QStringLiteral("6"));
    EXPECT_EQ(interfaces[1].attribute(QStringLiteral("Type")), QStringLiteral("1"));
    // value(0) yields a null element when there is no channel, so a missing channel fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(
        Children(interfaces[1], QStringLiteral("Channel")).value(0).attribute(QStringLiteral("ProbeID")),
        QStringLiteral("22128"));

    const QDomElement repository = root.firstChildElement(QStringLiteral("DataRepository"));
    const QList<QDomElement> sources = Children(repository, QStringLiteral("DataSource"));
    // Keeps only sources whose type number is 1000 or more and passes over the rest. A source
    // without the attribute converts to 0 and is passed over too.
    QList<QDomElement> imported;
    for (const QDomElement& source : sources)
        if (source.attribute(QStringLiteral("DataMeasSourceType")).toInt() >= 1000)
            imported << source;
    // File order is kept: the recorded temperature gets 1000 and the manual mass gets 1001.
    ASSERT_EQ(imported.size(), 2);
    EXPECT_EQ(imported[0].attribute(QStringLiteral("DataMeasSourceType")), QStringLiteral("1000"));
    EXPECT_EQ(imported[0].attribute(QStringLiteral("MeasurementName")), QStringLiteral("Temp"));
    EXPECT_EQ(imported[1].attribute(QStringLiteral("DataMeasSourceType")), QStringLiteral("1001"));
    EXPECT_EQ(imported[1].attribute(QStringLiteral("MeasurementName")), QStringLiteral("Mass"));

    // The loaded repository holds both runs of the temperature with their values.
    auto* temperature = dynamic_cast<ZDataMeasurement*>(
        ZDataRepository::Instance()->GetDataSource(QUuid(imported[0].attribute(QStringLiteral("EUID")))));
    ASSERT_NE(temperature, nullptr);
    const QList<QDomElement> sets = Children(imported[0], QStringLiteral("DataSet"));
    ASSERT_EQ(sets.size(), 2);
    for (int run = 0; run < 2; ++run) {
        // Each set is found in two ways, by the id written in the XML and by its run number
        // counted from 1, and both must lead to the same object.
        ZDataSet* set = temperature->LookupDataSet(QUuid(sets[run].attribute(QStringLiteral("DataSetID"))));
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(temperature->FindDataSet(1, run + 1), set);
        EXPECT_EQ(set->GetCount(), 100u);
        ZDataValue value;
        set->GetValue(0, value);
        // The first value tells the runs apart: 21.0 for the first and 22.0 for the second, so
        // swapped or doubled runs would show.
        EXPECT_FLOAT_EQ(float(value.GetValue()), float(21.0 + run));
    }
    const QDomElement runs = repository.firstChildElement(QStringLiteral("RunParameters"));
    EXPECT_FALSE(runs.isNull());
}

// Feeds the mapper directly, with no file or document, and compares the three records it fills:
// the main one passed in, the handheld and the adapter.
TEST_F(HandheldImportTest, TheHardwareOfSensorsAndTimers)
{
    // One row gives the file's sensors and timers and then the expected records. The vectors are
    // compared whole, so order and length count as much as content.
    struct Case
    {
        const char* name;
        std::vector<Fixture::Sensor> sensors;
        std::vector<Fixture::Timer> timers;
        std::vector<uint32_t> mainIds; // the main record's sensors in order
        std::vector<int32_t> timerPorts;
        // Pairs of probe id and port, as GetProbes returns them.
        std::vector<QPair<int32_t, int32_t>> probes; // on the digital adapter
        std::vector<int32_t> handheldPorts; // the 1129 records on the handheld
        // Either 0, or 2 for the handheld and the adapter together. With 0 the adapter and
        // handheld columns aren't looked at.
        int extraInterfaces;
    };
    // Sensors are given as number, id and alternative id. Sensor 221 with alternative 5 becomes
    // 20000 + 5 = 20005, while 1129 with alternative 1001 becomes plain 1001, and an alternative
    // of 0 means none. In the five-timer row the fifth timer falls back to port 0, while its probe
    // still gets port 4. A timer type without tables still yields both extra interfaces and a
    // timer on port 0, but no probes.
    const Case cases[] = {
        { "an alternative of 221 is written 20000 higher", { { 1, 221, 5 } }, {}, { 20005 }, {}, {}, {}, 0 },
        { "1129 without alternative stays", { { 1, 1129, 0 } }, {}, { 1129 }, {}, {}, {}, 0 },
        { "1129 takes its alternative", { { 1, 1129, 1001 } }, {}, { 1001 }, {}, {}, {}, 0 },
        { "five timers: ports 0 to 3, then 0, and the later probes stay off the handheld", {},
            { { 2, 1 }, { 3, 1 }, { 4, 1 }, { 5, 1 }, { 6, 1 } }, { 1129, 1129, 1129, 1129, 1129 },
            { 0, 1, 2, 3, 0 }, { { 22128, 0 }, { 22128, 1 }, { 22128, 2 }, { 22128, 3 }, { 22128, 4 } },
            { 0, 0, 0 }, 2 },
        { "a timer of type 6", {}, { { 2, 6 } }, { 1129, 1129 }, { 0 },
            { { 22133, 0 }, { 22128, 1 }, { 22128, 2 } }, { 0, 1 }, 2 },
        { "a timer type without tables", {}, { { 2, 9 } }, {}, { 0 }, {}, {}, 2 },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Fixture file;
        file.mSensors = each.sensors;
        file.mTimers = each.timers;
        // Held in a named local so that the pointer given to OpenFromMemory stays valid for the
        // whole pass.
        const QByteArray bytes = file.Bytes();
        auto compartment = std::make_unique<Compartment>();
        ASSERT_EQ(compartment->OpenFromMemory(bytes.constData(), uint32_t(bytes.size())), Compartment::Ok);
        // release() gives up the raw pointer to the wrapper, so the compartment variable is null
        // from here on.
        HVXExperimentCompartment root(compartment.release());
        ImportHelper::InterfaceRecord main;
        HVXImportContext context;
        // The mapper writes into main and context by reference, while the two extra interfaces are
        // obtained from the mapper, which therefore has to stay in scope during the checks.
        HVXHardwareMapper mapper(main, context);
        mapper.MapHardware(root);

        std::vector<uint32_t> mainIds;
        for (const auto& sensor : main.GetSensors())
            mainIds.push_back(sensor.mSensorId);
        EXPECT_EQ(mainIds, each.mainIds);
        // Fatal, because the code below indexes entries 0 and 1.
        ASSERT_EQ(int(mapper.GetExtraInterfaces().size()), each.extraInterfaces);
        // The context is keyed by sensor number and keeps the alternative as the file has it, 5,
        // although the main record holds 20005. The two must not be mixed up in lookups.
        if (!each.sensors.empty() && each.sensors[0].mSensorId == 221)
            EXPECT_EQ(context.mSensorIds.value(1), 5);
        if (each.extraInterfaces == 0)
            continue;
        const ImportHelper::InterfaceRecord& handheld = *mapper.GetExtraInterfaces()[0];
        const ImportHelper::InterfaceRecord& adapter = *mapper.GetExtraInterfaces()[1];
        EXPECT_EQ(handheld.GetInterfaceType(), 6);
        EXPECT_EQ(adapter.GetInterfaceType(), 1);
        std::vector<int32_t> ports;
        // The adapter's list mixes timers with probe records. Filtering out the probe id leaves
        // the timers' channels, whose order is that of the timers in the file.
        for (const auto& sensor : adapter.GetSensors())
            if (sensor.mSensorId != HVXHardwareMapper::ProbeSensorId)
                ports.push_back(sensor.mChannelIndex);
        EXPECT_EQ(ports, each.timerPorts);
        EXPECT_EQ(adapter.GetProbes(), each.probes);
        std::vector<int32_t> handheldPorts;
        for (const auto& sensor : handheld.GetSensors()) {
            // Nothing but probe records may appear on the handheld, so their channels can be
            // collected without a filter.
            EXPECT_EQ(sensor.mSensorId, HVXHardwareMapper::ProbeSensorId);
            handheldPorts.push_back(sensor.mChannelIndex);
        }
        EXPECT_EQ(handheldPorts, each.handheldPorts);
    }
}

// Covers both ends: with no timer there are no Interface elements and the sensor is written as
// unconnected; with a timer, its settings reach the sensor on the adapter.
TEST_F(HandheldImportTest, AFileWithoutTimersWritesOnlyTheMainRecordAndTimerSettingsFillTheParameters)
{
    Fixture plain;
    plain.mSensors.push_back({ 1, 1001 });
    auto import = Import(plain);
    Sections sections(*import);
    EXPECT_TRUE(Children(sections.mHardware, QStringLiteral("Interface")).isEmpty());
    EXPECT_EQ(Children(sections.mHardware, QStringLiteral("UnconnectedSensor")).size(), 1);

    // Only as many settings as the type has parameters are used.
    Fixture timed;
    // Timer number 2 of type 1 with three settings. The type has one parameter, so 0.25 is taken
    // and 7.0 and 8.0 are dropped.
    timed.mTimers.push_back({ 2, 1, { 0.25, 7.0, 8.0 } });
    const QByteArray bytes = timed.Bytes();
    auto compartment = std::make_unique<Compartment>();
    ASSERT_EQ(compartment->OpenFromMemory(bytes.constData(), uint32_t(bytes.size())), Compartment::Ok);
    HVXExperimentCompartment root(compartment.release());
    ImportHelper::InterfaceRecord main;
    HVXImportContext context;
    HVXHardwareMapper mapper(main, context);
    mapper.MapHardware(root);
    // Index 1 is the adapter, and the timer stands ahead of its probes in the sensor list, which
    // is why front() finds it.
    const auto& timer = mapper.GetExtraInterfaces()[1]->GetSensors().front();
    EXPECT_EQ(timer.mSensorId, 21008u);
    // Compares the whole map: a single entry under key 100 shows that the two surplus settings
    // left no trace.
    EXPECT_EQ(timer.mMeasurementValues, (QMap<int32_t, double> { { 100, 0.25 } }));
}

TEST_F(HandheldImportTest, ASensorNextToATimerKeepsItsNameUnitAndDatasheet)
{
    // The timer's probe measurements are keyed by their ids alone, which once replaced sensor 1's: the
    // measurement then found no datasheet, and so no unit, and lost the file's name.
    Fixture file = Fixture::TemperatureAndTimer();
    auto import = Import(file);
    Sections sections(*import);
    // Looks the import up by source id. The cast gives null both for an unknown id and for an
    // import of another kind, so one check covers the two.
    auto* temperature = dynamic_cast<HVXSensorDataImport*>(import->FindDataImport(11));
    ASSERT_NE(temperature, nullptr);
    EXPECT_EQ(temperature->GetName(), QStringLiteral("Temp"));
    EXPECT_EQ(temperature->GetDatasheetMeasurementName(), TemperatureName());
    // Keeps the comparison before it meaningful: two empty names would be equal as well.
    EXPECT_FALSE(TemperatureName().isEmpty());
    EXPECT_EQ(temperature->GetCatalogSensorId(), 1001);
    EXPECT_TRUE(temperature->IsVisible());
    // -1 stands for no unit, which is what a measurement without a datasheet would end up with.
    EXPECT_NE(temperature->GetUnitId(), -1);
    EXPECT_FALSE(temperature->GetMeasurementEuid().isNull());
    // Lookup by source id and lookup by EUID must reach the same object, not an equal copy.
    EXPECT_EQ(import->FindDataImportByEuid(temperature->GetEuid()), temperature);
    EXPECT_NE(dynamic_cast<HVXUserEnteredDataImport*>(import->FindDataImport(12)), nullptr);
    // An id that no source has gives null and doesn't throw.
    EXPECT_EQ(import->FindDataImport(99), nullptr);
}

TEST_F(HandheldImportTest, AFileTypedFromTheRecordTablesReadsEveryFieldByValue)
{
    using TypedRecords::Box;
    using TypedRecords::ChildRecord;
    using TypedRecords::Hex;
    // Records: data length N, type code, id (little-endian), then the data. Types: 2/3 int, 6 int32,
    // 4 short, 0 bool, 7 double, 9 8-bit text, 10 UTF-16 text with its NUL, 17 doubles.
    const QByteArray sensor = Box(Hex("04000000 0200 0000 01000000" // number 1
                                      "04000000 0200 0100 e9030000" // sensor id 1001
                                      "04000000 0200 0200 07000000" // not read
                                      "08000000 0700 0300 000000000000d03f" // period 0.25
                                      "04000000 0300 0900 00000000")); // no alternative
    // The setting count stands before the settings it counts. The double is little-endian like the
    // integers, so 9a9999999999a93f reads as 0x3FA999999999999A, which is 0.05.
    const QByteArray timer = Box(Hex("04000000 0200 0000 02000000" // number 2
                                     "04000000 0200 0100 01000000" // type 1
                                     "04000000 0200 0200 01000000" // one setting
                                     "08000000 0700 0300 9a9999999999a93f")); // 0.05
    // Each list is a count record followed by its children: id 0 counts the sensors stored under
    // id 1, and id 2 counts the timers stored under id 3.
    const QByteArray setup = Box(Hex("04000000 0200 0000 01000000") + ChildRecord(1, sensor)
        + Hex("04000000 0200 0200 01000000") + ChildRecord(3, timer));
    // The lengths are in bytes, not characters: 17 digits plus the NUL make 18 UTF-16 units, so 36
    // bytes or 0x24.
    const QByteArray run = Box(Hex("04000000 0600 0000 01000000" // run 1
                                   "24000000 0a00 0200 3000 3100 3000 3200 3200 3000 3200 3600 3000 3900 "
                                   "3300 3000 3000 3000 3000 3000 3000 0000" // 01022026093000000
                                   "24000000 0a00 0300 3000 3100 3000 3200 3200 3000 3200 3600 3000 3900 "
                                   "3300 3000 3500 3000 3000 3000 3000 0000")); // ...093050000
    // The 8-bit name has a length of 4 and no NUL, so its end comes from the record length alone.
    const QByteArray general = Box(Hex("04000000 0200 0000 0b000000" // source 11
                                       "04000000 0900 0100 54656d70")); // "Temp", 8-bit
    // The measurement id is typed as a short but takes four data bytes, so a reader has to advance
    // by the stated length and not by the size of the type.
    const QByteArray scaled = Box(Hex("04000000 0400 0000 02000000" // measurement id 2
                                      "08000000 0700 0100 0000000000000040" // scale 2
                                      "08000000 0700 0200 000000000000f03f")); // offset 1
    // The name takes 6 UTF-16 units, 12 bytes or 0x0c. The points repeat under id 10, one record
    // of 16 bytes per point, and their number must agree with the count under id 8.
    const QByteArray list = Box(Hex("0c000000 0a00 0000 5200 7500 6e00 2000 3100 0000" // "Run 1"
                                    "04000000 0600 0100 01000000" // run 1
                                    "08000000 0700 0400 0000000000000000" // t0 0
                                    "04000000 0200 0600 01000000")
        + ChildRecord(7, scaled)
        + Hex("04000000 0600 0800 02000000" // two points
              "04000000 0200 0900 02000000" // mode 2
              "10000000 1100 0a00 0000000000000000 0000000000803540" // (0, 21.5)
              "10000000 1100 0a00 000000000000e03f 0000000000403640")); // (0.5, 22.25)
    // The general data sits under id 0, then the number of data lists under id 3 and the lists
    // under id 4.
    const QByteArray measurement
        = Box(ChildRecord(0, general) + Hex("04000000 0200 0300 01000000") + ChildRecord(4, list));
    const QByteArray manualGeneral = Box(Hex("04000000 0200 0000 0c000000" // source 12
                                             "0a000000 0a00 0100 4d00 6100 7300 7300 0000" // "Mass"
                                             "04000000 0a00 0200 6700 0000")); // "g"
    // Numbers repeat under id 3. The bool under id 1 selects them, and it too is stored in four
    // bytes.
    const QByteArray manual = Box(ChildRecord(0, manualGeneral)
        + Hex("04000000 0000 0100 00000000" // numbers, not texts
              "04000000 0200 0200 02000000" // two values
              "08000000 0700 0300 000000000000f83f" // 1.5
              "08000000 0700 0300 0000000000000440")); // 2.5
    const QByteArray notesGeneral = Box(Hex("04000000 0200 0000 0e000000" // source 14
                                            "0a000000 0a00 0100 4e00 6f00 7400 6500 0000")); // "Note"
    // Texts repeat under id 4, apart from the numbers' id 3. One value is UTF-16 and the other
    // 8-bit with a NUL counted in its length of 5; neither the width nor the NUL may show in the
    // text that is read.
    const QByteArray notes = Box(ChildRecord(0, notesGeneral)
        + Hex("04000000 0000 0100 01000000" // texts
              "04000000 0200 0200 02000000" // two values
              "08000000 0a00 0400 7200 6500 6400 0000" // "red"
              "05000000 0900 0400 626c756500")); // "blue", 8-bit
    const QByteArray calculationGeneral = Box(Hex("04000000 0200 0000 0d000000" // source 13
                                                  "04000000 0a00 0100 4600 0000" // "F"
                                                  "04000000 0a00 0200 4b00 0000")); // "K"
    // The formula is stored as plain text that refers to the measurement by its name, \"Temp\",
    // and not by its source id.
    const QByteArray calculation = Box(ChildRecord(0, calculationGeneral)
        + Hex("0e000000 0a00 0100 5400 6500 6d00 7000 2a00 3200 0000" // "Temp*2"
              "04000000 0200 0400 01000000" // first setting on
              "04000000 0200 0500 02000000")); // second setting on
    // Four lists in a row: runs, recorded measurements, manual data and calculations, each behind
    // its own count. The identifier under id 3 stands directly before the measurement it belongs
    // to, which makes the order of these records matter.
    const QByteArray data = Box(Hex("04000000 0200 0000 01000000") + ChildRecord(1, run)
        + Hex("04000000 0200 0200 01000000" // one recorded measurement
              "04000000 0200 0300 01000100") // sensor 1, measurement 1
        + ChildRecord(4, measurement) + Hex("04000000 0200 0500 02000000") // two manual data sets
        + ChildRecord(6, manual) + ChildRecord(6, notes) + Hex("04000000 0200 0700 01000000")
        + ChildRecord(8, calculation)); // one calculation
    // The root holds just the setup under id 3 and the data under id 4.
    const QByteArray file = Box(ChildRecord(3, setup) + ChildRecord(4, data));

    auto import = std::make_unique<HVXExperimentImport>(WriteFile(QStringLiteral("typed.hvx"), file));
    ASSERT_TRUE(import->IsOpen());
    Sections sections(*import);

    // The sensor and the timer with the timer's setting.
    const HVXImportContext& context = import->GetContext();
    // Sensors and timers share one map from number to sensor id. Timer 2 has no sensor id in the
    // file; 21008 follows from its type 1, and the type is kept in a map of its own.
    EXPECT_EQ(context.mSensorIds, (QMap<int32_t, int32_t> { { 1, 1001 }, { 2, 21008 } }));
    EXPECT_EQ(context.mTimerTypes, (QMap<int32_t, int32_t> { { 2, 1 } }));
    QMap<QString, QDomElement> sensors;
    // Searches at any depth, so a sensor is found whether it is connected to an interface or not.
    // Entries with the same ID replace one another in the map, which is fine for asking whether an
    // id is present but not for counting.
    const QDomNodeList all = sections.mHardware.elementsByTagName(QStringLiteral("Sensor"));
    for (int i = 0; i < all.size(); ++i)
        sensors.insert(all.item(i).toElement().attribute(QStringLiteral("ID")), all.item(i).toElement());
    ASSERT_TRUE(sensors.contains(QStringLiteral("1001")));
    EXPECT_DOUBLE_EQ(
        sensors.value(QStringLiteral("1001")).attribute(QStringLiteral("SamplePeriod")).toDouble(), 0.25);
    EXPECT_TRUE(sensors.contains(QStringLiteral("21008")));

    // The recorded measurement: its name, run, points and scale-offset info.
    auto* temperature = dynamic_cast<HVXSensorDataImport*>(import->FindDataImport(11));
    ASSERT_NE(temperature, nullptr);
    EXPECT_EQ(temperature->GetName(), QStringLiteral("Temp"));
    // The same 32-bit value as the bytes 01 00 01 00 written before the measurement.
    EXPECT_EQ(temperature->GetDataIdentifier(), 0x00010001);
    EXPECT_EQ(temperature->GetSensorNumber(), 1);
    ASSERT_EQ(temperature->GetValueSets().size(), 1u);
    EXPECT_EQ(temperature->GetValueSets()[0].mRunNumber, 1);
    EXPECT_EQ(temperature->GetValueSets()[0].mName, QStringLiteral("Run 1"));
    // The run has no name of its own in the file; the context takes it from the data list recorded
    // in it.
    EXPECT_EQ(context.mRunNames.value(1), QStringLiteral("Run 1"));
    ASSERT_EQ(temperature->GetScaleOffsets().size(), 1u);
    EXPECT_EQ(temperature->GetScaleOffsets()[0].mMeasurementId, 2);
    EXPECT_EQ(temperature->GetScaleOffsets()[0].mScale, 2.0);
    EXPECT_EQ(temperature->GetScaleOffsets()[0].mOffset, 1.0);
    // The list's t0 is 0, so the times come out exactly as stored.
    const ImportHelper::DataSetRecord* set = temperature->GetMeasurement().GetDataSet(0);
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->GetCount(), 2u);
    EXPECT_EQ(set->GetPoint(0), QPointF(0.0, 21.5));
    EXPECT_EQ(set->GetPoint(1), QPointF(0.5, 22.25));

    // The calculation with its formula.
    auto* twice = dynamic_cast<HVXCalcDataImport*>(import->FindDataImport(13));
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice->GetName(), QStringLiteral("F"));
    EXPECT_EQ(twice->GetFormula(), QStringLiteral("Temp*2"));

    // The manual data with its values.
    auto* mass = dynamic_cast<HVXUserEnteredDataImport*>(import->FindDataImport(12));
    ASSERT_NE(mass, nullptr);
    EXPECT_EQ(mass->GetName(), QStringLiteral("Mass"));
    ASSERT_EQ(mass->GetRecords().size(), 1u);
    // Manual values have no time of their own, so only the y part is checked.
    const ImportHelper::DataSetRecord* masses = mass->GetRecords()[0]->GetDataSet(0);
    ASSERT_EQ(masses->GetCount(), 2u);
    EXPECT_EQ(masses->GetPoint(0).y(), 1.5);
    EXPECT_EQ(masses->GetPoint(1).y(), 2.5);
    // 1 marks numbers; the texts further down are marked 2.
    EXPECT_EQ(mass->GetRecords()[0]->mUserDataType, 1);

    // The manual texts, in their order.
    auto* note = dynamic_cast<HVXUserEnteredDataImport*>(import->FindDataImport(14));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetName(), QStringLiteral("Note"));
    ASSERT_EQ(note->GetRecords().size(), 1u);
    EXPECT_EQ(note->GetRecords()[0]->mUserDataType, 2);
    ImportHelper::DataSetRecord* texts = note->GetRecords()[0]->GetDataSet(0);
    ASSERT_EQ(texts->GetCount(), 2u);
    QStringList read;
    // Texts are read from the dependent storage by index, since GetPoint deals in numbers only.
    // The fatal count check above makes both indexes valid.
    for (uint32_t i = 0; i < 2; ++i) {
        ZTextValue text;
        texts->GetDependentStorage()->GetTextAt(i, text);
        read << text.GetText();
    }
    EXPECT_EQ(read, QStringList({ QStringLiteral("red"), QStringLiteral("blue") }));
}

// Calls the value reader on a single data list. Values come either as pairs of doubles or as
// blocks of floats that alternate time and value, and the two forms treat t0 in opposite ways.
TEST_F(HandheldImportTest, DataListValuesArePairsOrFloatBlocks)
{
    struct Case
    {
        const char* name;
        Fixture::DataList list;
        std::vector<QPointF> points;
    };
    // Holds the same point in both forms. Pairs win, and their time has t0 taken off: 10.0 - 2.0 =
    // 8.0. Reading the blocks as well would add a second point.
    Fixture::DataList both;
    both.mPairs = { 10.0, 1.5 };
    both.mT0 = 2.0;
    both.mBlockSize = 2;
    both.mBlocks = { { 10.0f, 1.5f } };
    // With blocks alone, t0 is added: 10.0 + 2.0 = 12.0.
    Fixture::DataList floats;
    floats.mPoints = 1;
    floats.mT0 = 2.0;
    floats.mBlockSize = 2;
    floats.mBlocks = { { 10.0f, 1.5f } };
    // Three points need six floats, so the last block is shorter than the block size: 4 floats and
    // then 2.
    Fixture::DataList four;
    four.mPoints = 3;
    four.mBlockSize = 4;
    four.mBlocks = { { 1, 10, 2, 20 }, { 3, 30 } };
    Fixture::DataList three;
    // An odd block size splits a point: the time 2 ends the first block and its value 20 opens the
    // second. A reader that handled each block by itself would pair the wrong numbers.
    three.mPoints = 3;
    three.mBlockSize = 3;
    three.mBlocks = { { 1, 10, 2 }, { 20, 3, 30 } };
    // Counts 5 points but holds 2, and the reader stops there instead of filling up with the last
    // point.
    Fixture::DataList missingPairs;
    missingPairs.mPoints = 5;
    missingPairs.mPairs = { 1, 10, 2, 20 };
    // Needs three blocks of two floats and has one; the point read before the gap is kept.
    Fixture::DataList missingBlock;
    missingBlock.mPoints = 3;
    missingBlock.mBlockSize = 2;
    missingBlock.mBlocks = { { 1, 10 } };
    // One block is present, yet nothing of it is read: the size is rejected before any block is
    // looked at.
    Fixture::DataList badBlock;
    badBlock.mPoints = 1;
    badBlock.mBlockSize = 262145;
    badBlock.mBlocks = { { 1, 10 } };
    // Differs from the first list in the mode alone, so an empty result can only come from the
    // mode.
    Fixture::DataList otherMode = both;
    otherMode.mMode = 1;
    const Case cases[] = {
        { "pairs and blocks: pairs only, the time less t0", both, { { 8.0, 1.5 } } },
        { "float blocks: the time plus t0", floats, { { 12.0, 1.5 } } },
        { "blocks of 4 then 2", four, { { 1, 10 }, { 2, 20 }, { 3, 30 } } },
        { "a point across two blocks of 3", three, { { 1, 10 }, { 2, 20 }, { 3, 30 } } },
        { "fewer pairs than counted: no point repeats", missingPairs, { { 1, 10 }, { 2, 20 } } },
        { "a missing block ends the list", missingBlock, { { 1, 10 } } },
        { "a block size out of range reads nothing", badBlock, {} },
        { "a mode other than 2 holds no values", otherMode, {} },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        CompartmentWriter writer;
        // The list as the measurement data compartment holds it; taken out of it below.
        Fixture file;
        Fixture::Recorded recorded;
        recorded.mLists.push_back(each.list);
        file.mRecorded.push_back(recorded);
        const QByteArray bytes = file.Bytes();
        auto compartment = std::make_unique<Compartment>();
        ASSERT_EQ(compartment->OpenFromMemory(bytes.constData(), uint32_t(bytes.size())), Compartment::Ok);
        std::unique_ptr<Compartment> data;
        std::unique_ptr<Compartment> measurement;
        std::unique_ptr<Compartment> list;
        // Walks down by record id: 4 is the data in the root, 4 the measurement in the data and 4
        // the list in the measurement. Each level goes into a pointer of its own, so the parents
        // stay alive while the list is read.
        ASSERT_EQ(compartment->GetChild(4, data), Compartment::Ok);
        ASSERT_EQ(data->GetChild(4, measurement), Compartment::Ok);
        ASSERT_EQ(measurement->GetChild(4, list), Compartment::Ok);
        HVXDataListCompartment held(list.release());
        ImportHelper::DataSetRecord record(0);
        // Needs neither an import nor a context: the compartment and the record to fill are all it
        // takes.
        HVXDataImport::ReadDataListValues(held, record);
        std::vector<QPointF> points;
        for (uint32_t i = 0; i < record.GetCount(); ++i)
            points.push_back(record.GetPoint(i));
        // Comparing whole vectors also catches points that are missing or surplus.
        EXPECT_EQ(points, each.points);
    }
}

// A sensor with a visible measurement, an internal one of the same name and a raw one.
const char SiblingCatalog[] = R"(<?xml version="1.0"?>
<Datasheets Version="1">
  <Sensors>
    <Sensor ID="1001" NameTag="Thermo">
      <Measurement ID="0" NameTag="Raw"/>
      <Measurement ID="1" NameTag="Temperature"/>
      <Measurement ID="2" NameTag="Temperature" InternalUnit="1"/>
    </Sensor>
  </Sensors>
</Datasheets>)";

TEST_F(HandheldImportTest, AnInternalMeasurementTakesItsVisibleSiblingsAxisAndScaleOffsetInfosDeriveValues)
{
    QBuffer catalog;
    catalog.setData(SiblingCatalog);
    // Set before the load, so TearDown restores the real catalog even when the assertion on the
    // next line ends the test.
    mOwnCatalog = true;
    ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(catalog));
    Fixture file;
    file.mSensors.push_back({ 1, 1001 });
    // Source ids follow the measurement ids: 41 is the visible one, 42 the internal one and 40 the
    // raw one. The raw one comes last and has no data of its own.
    for (const int32_t measurement : { 1, 2, 0 }) {
        Fixture::Recorded recorded;
        recorded.mIdentifier = Fixture::Identifier(1, measurement);
        recorded.mSourceId = 40 + measurement;
        if (measurement == 1) {
            Fixture::DataList list;
            list.mName = QStringLiteral("Run 1");
            list.mPairs = { 0, 10, 1, 20 };
            // Target measurement 0, scale 2 and offset -1: the visible measurement's list tells
            // how to work out the raw values from its own.
            list.mScaled.push_back({ 0, 2.0, -1.0 });
            recorded.mLists.push_back(list);
        }
        file.mRecorded.push_back(recorded);
    }
    auto import = Import(file);
    Sections sections(*import);

    auto* visible = dynamic_cast<HVXSensorDataImport*>(import->FindDataImport(41));
    auto* internal = dynamic_cast<HVXSensorDataImport*>(import->FindDataImport(42));
    auto* raw = dynamic_cast<HVXSensorDataImport*>(import->FindDataImport(40));
    ASSERT_TRUE(visible && internal && raw);
    EXPECT_TRUE(visible->IsVisible());
    EXPECT_FALSE(internal->IsVisible());
    // A visible measurement is its own axis, so its two EUIDs are equal. The internal one keeps
    // its own EUID as a source but points to the visible sibling of the same name as its
    // measurement.
    EXPECT_EQ(visible->GetMeasurementEuid(), visible->GetEuid());
    EXPECT_EQ(internal->GetMeasurementEuid(), visible->GetEuid());
    // The key combines sensor number 1 with measurement 1, so two sensors of the same type don't
    // share an entry.
    EXPECT_EQ(visible->GetEuid(),
        import->GetContext().mMeasurementEuids.value(HVXImportContext::MeasurementKey(1, 1)));
    // The file gave the raw measurement no list, so this one data set can only be the derived one.
    ASSERT_EQ(raw->GetMeasurement().GetDataSetCount(), 1);
    const ImportHelper::DataSetRecord& derived = *raw->GetMeasurement().GetDataSet(0);
    ASSERT_EQ(derived.GetCount(), 2u);
    // Value times scale plus offset: 10 * 2 - 1 = 19 and 20 * 2 - 1 = 39. The times 0 and 1 are
    // carried over unchanged.
    EXPECT_EQ(derived.GetPoint(0), QPointF(0, 19));
    EXPECT_EQ(derived.GetPoint(1), QPointF(1, 39));
    // Derived values belong to the run of the list they came from.
    EXPECT_EQ(raw->GetRunEuid(1), visible->GetRunEuid(1));
}

// Two sensors of the same type record in run 7, which gives two lists competing to create and name
// one run.
TEST_F(HandheldImportTest, DataListsOfOneRunShareItsEuidAndTheFirstNamesIt)
{
    Fixture file;
    file.mSensors.push_back({ 1, 1001 });
    file.mSensors.push_back({ 3, 1001 });
    for (const int number : { 1, 3 }) {
        Fixture::Recorded recorded;
        recorded.mIdentifier = Fixture::Identifier(number, 1);
        recorded.mSourceId = number;
        Fixture::DataList list;
        list.mName = QStringLiteral("list of %1").arg(number);
        list.mRun = 7;
        list.mPairs = { 0, 1 };
        // A copy that still has 7 in mRun but is written without a run number. Taking it in would
        // give each measurement a second value set.
        Fixture::DataList unnumbered = list;
        unnumbered.mHasRun = false;
        recorded.mLists = { list, unnumbered };
        file.mRecorded.push_back(recorded);
    }
    // Only the start time is malformed; one bad time is enough for the run to be reported.
    file.mRuns.push_back({ 7, QStringLiteral("not a time"), QStringLiteral("01022026093050000") });
    auto import = Import(file);
    // Starts capturing before the sections are imported, because the message about the times is
    // logged during that step.
    LogCapture log;
    Sections sections(*import);
    HVXDataImport* first = import->FindDataImport(1);
    HVXDataImport* second = import->FindDataImport(3);
    ASSERT_TRUE(first && second);
    // The list without a run number is skipped.
    ASSERT_EQ(first->GetValueSets().size(), 1u);
    EXPECT_FALSE(first->GetRunEuid(7).isNull());
    // One EUID per run number across all measurements is what ties their data sets to the same
    // run.
    EXPECT_EQ(first->GetRunEuid(7), second->GetRunEuid(7));
    // The first list to mention a run names it; \"list of 3\" arrives later and doesn't replace
    // the name.
    EXPECT_EQ(import->GetContext().mRunNames.value(7), QStringLiteral("list of 1"));
    // Reported once for the run, not once for each of the two measurements that use it.
    EXPECT_EQ(log.Count(QStringLiteral("has no valid times")), 1);
}

TEST_F(HandheldImportTest, ManualDataTakesRunZeroOrNoneAndEndsAtItsFirstMissingValue)
{
    Fixture alone;
    Fixture::Manual notes;
    notes.mSourceId = 5;
    // Contains characters that XML has to escape, to show that the name survives in an attribute.
    notes.mName = QStringLiteral("<Notes & \"more\">");
    notes.mTexts = true;
    notes.mTextValues = QStringList { QStringLiteral("a"), QStringLiteral("b") };
    // Claims 1000 values where two texts exist; the data set ends after the second instead of
    // growing empty entries.
    notes.mCount = 1000;
    alone.mManual.push_back(notes);
    auto import = Import(alone);
    Sections sections(*import);
    auto* manual = dynamic_cast<HVXUserEnteredDataImport*>(import->FindDataImport(5));
    ASSERT_NE(manual, nullptr);
    ASSERT_EQ(manual->GetRecords().size(), 1u);
    EXPECT_EQ(manual->GetRecords()[0]->GetDataSet(0)->GetCount(), 2u);
    EXPECT_EQ(manual->GetRecords()[0]->mUserDataType, 2);
    // Without recorded runs, manual data gets run 0, and that run takes the name of the manual
    // data.
    EXPECT_FALSE(manual->GetRunEuid(0).isNull());
    EXPECT_EQ(import->GetContext().mRunNames.value(0), notes.mName);
    QDomDocument reread;
    // Parsing the serialised text again fails if the special characters in the name were written
    // unescaped.
    ASSERT_TRUE(reread.setContent(sections.mDocument.toString()));
    EXPECT_EQ(sections.Sources().last().attribute(QStringLiteral("MeasurementName")), notes.mName);

    // Recorded runs numbered other than 0 leave the manual data without a run.
    Fixture recorded = Fixture::TemperatureAndTimer();
    // The temperature runs are numbered 1 and 2, so there is no run 0 to attach to and the lookup
    // gives a null EUID.
    auto withRuns = Import(recorded);
    Sections more(*withRuns);
    EXPECT_TRUE(withRuns->FindDataImport(12)->GetRunEuid(0).isNull());
}

TEST_F(HandheldImportTest, TheHeaderLanguageAndTheNumberOfExperimentSettings)
{
    // Remembered to show at the end that looking up a file's language doesn't switch the language
    // in use.
    const QString selected = ZLocaleSettings::GetLanguageAbbreviation();
    // Loads the language table while passing the current language as the selection;
    // LanguageOfLocale needs the table to resolve a locale.
    ZLocaleSettings::LoadLanguages(
        selected, false, QDir(ZDatasheetCatalog::GetResourceFolder()), QStringLiteral("Velmarin"));
    const QString german = HVXExperimentImport::LanguageOfLocale(0x0407);
    struct Case
    {
        const char* name;
        bool settings;
        int32_t locale;
        QString language;
        int graph, table, notes;
        int settingsCount;
    };
    // The number of settings is the sum of the windows but at least 1: 1 + 2 + 1 = 4, and no
    // windows still give 1. In the last row the sum, 2 * 0x7FFFFFFF + 1, doesn't fit 32 bits, so
    // the counts have to be bounded without overflowing on the way. 0x0407 is the Windows locale
    // id for German.
    const Case cases[] = {
        { "a known locale, windows of each kind", true, 0x0407, german, 1, 2, 1, 4 },
        { "locale 0, no windows", true, 0, QString(), 0, 0, 0, 1 },
        { "an unknown locale", true, 0x7777, QString(), 0, 1, 0, 1 },
        { "no settings", false, 0, QString(), 0, 0, 0, 1 },
        { "hostile window counts are bounded", true, 0, QString(), 0x7FFFFFFF, 0x7FFFFFFF, 1,
            HVXImportContext::MaximumSettings },
    };
    // Without this, an empty result would turn the first row into a test of an unknown language.
    EXPECT_FALSE(german.isEmpty());
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Fixture file;
        file.mHasSettings = each.settings;
        file.mLocale = each.locale;
        file.mGraphWindows = each.graph;
        file.mTableWindows = each.table;
        file.mNotesWindows = each.notes;
        auto import = Import(file);
        Sections sections(*import);
        // An unknown language leaves the attribute out altogether. The next check alone couldn't
        // tell that from an empty one, because both read as an empty string.
        EXPECT_EQ(sections.mHeader.hasAttribute(QStringLiteral("Language")), !each.language.isEmpty());
        EXPECT_EQ(sections.mHeader.attribute(QStringLiteral("Language")), each.language);
        const QDomElement collection = sections.mControl.firstChildElement();
        EXPECT_EQ(Children(collection, QStringLiteral("ExperimentSettings")).size(), each.settingsCount);
        // Bounding the settings leaves nothing of the file out: nothing is said about it.
        EXPECT_FALSE(import->HasImportMessage()) << import->GetImportMessage().toStdString();
    }
    EXPECT_EQ(ZLocaleSettings::GetLanguageAbbreviation(), selected);
}

// Separates counts that can't be true, which refuse the whole file, from those the next test
// covers, which are merely cut.
TEST_F(HandheldImportTest, ACountTheFileCannotHoldRefusesItAndAnUnreadableFileOpensNothing)
{
    // Two billion items in a file of a few hundred bytes: damaged, not an experiment of empty sources.
    const std::pair<const char*, int32_t Fixture::*> counts[] = {
        { "sensors", &Fixture::mSensorCount },
        { "timers", &Fixture::mTimerCount },
        { "recorded measurements", &Fixture::mRecordedCount },
        { "manual data sets", &Fixture::mManualCount },
        { "runs", &Fixture::mRunCount },
        { "calculations", &Fixture::mCalculationCount },
    };
    for (const auto& count : counts) {
        SCOPED_TRACE(count.first);
        // Built afresh for each count, so exactly one is wrong at a time and the refusal can be
        // put down to it.
        Fixture file = Fixture::TemperatureAndCalculation();
        file.*count.second = 0x7FFFFFFF;
        const QByteArray bytes = file.Bytes();
        EXPECT_LT(bytes.size(), 16384);
        const QString path = WriteFile(QStringLiteral("counts.hvx"), bytes);
        QElapsedTimer clock;
        clock.start();
        // The document is reused, so what the previous pass left has to be cleared before another
        // open.
        mDocument->Reset();
        try {
            mDocument->Load(path, false, 0);
            // Reached only if Load returns. Failing here matters because the catch block would
            // otherwise be skipped and the test would pass in silence.
            ADD_FAILURE() << "the open did not fail";
        } catch (const FileException& exception) {
            EXPECT_EQ(exception.mSystemErrorCode, int(FileError::OlderFileUnreadable));
        }
        // In milliseconds. The limit shows that the count is refused up front and not by looping
        // over two billion items.
        EXPECT_LT(clock.elapsed(), 2000);
    }

    mDocument->Reset();
    // Too short for a header, empty, and a header for 4000 bytes with nothing behind it: all three
    // end in the same error code as a false count.
    for (const QByteArray& broken : { QByteArray("xx"), QByteArray(), CompartmentWriter::Header(4000) }) {
        const QString bad = WriteFile(QStringLiteral("bad.hvx"), broken);
        try {
            mDocument->Load(bad, false, 0);
            ADD_FAILURE() << "the open did not fail";
        } catch (const FileException& exception) {
            EXPECT_EQ(exception.mSystemErrorCode, int(FileError::OlderFileUnreadable));
        }
    }
    // A file that can't be opened already throws from the constructor, before any section is asked
    // for.
    EXPECT_THROW(HVXExperimentImport(mFolder.filePath(QStringLiteral("missing.hvx"))), FileException);
}

TEST_F(HandheldImportTest, CountsPastTheirBoundsAreCutAndTheOpenNamesWhatWasLeftOut)
{
    // More runs than are taken, in a file long enough to hold them.
    Fixture file = Fixture::TemperatureAndTimer();
    // 4096 + 100 = 4196 runs, just over the bound that the message names.
    file.mRunCount = HVXImportContext::MaximumItems + 100;
    Fixture::Manual padding;
    padding.mName = QStringLiteral("padding");
    // Makes the count believable: 2 * 4196 = 8392 doubles take 67136 bytes, well above the 8 bytes
    // per run checked below. In a short file the same count would be refused instead of cut.
    padding.mNumbers.assign(size_t(2 * file.mRunCount), 1.0);
    file.mManual.push_back(padding);
    const QByteArray bytes = file.Bytes();
    ASSERT_GT(bytes.size(), 8 * file.mRunCount);
    ASSERT_TRUE(mDocument->Load(WriteFile(QStringLiteral("runs.hvx"), bytes), false, 0));
    // Load succeeds in spite of the cut, so the message is the only sign that something was left
    // out.
    ASSERT_TRUE(mDocument->HasImportMessage());
    EXPECT_TRUE(mDocument->GetImportMessage().contains(QStringLiteral("runs: 4096 of 4196 taken")))
        << mDocument->GetImportMessage().toStdString();

    // A file within every bound, with a display to show, says nothing.
    mDocument->Reset();
    ASSERT_TRUE(mDocument->Load(
        WriteFile(QStringLiteral("plain.hvx"), Fixture::TemperatureAndCalculation().Bytes()), false, 0));
    EXPECT_FALSE(mDocument->HasImportMessage()) << mDocument->GetImportMessage().toStdString();
}

} // namespace
