/*
 * Builds desktop import files in memory, passes them to the fixture's Import and checks the runs,
 * columns, colours, storage and replayed values that come out. The helpers assemble a file from
 * the inside out: times become a value set, value sets a two-column source, and sources the file's
 * bytes. Three tests skip the file and drive KTSensorDataImport or CIMeasurementDataTransformer
 * directly with a context or a catalog. The rotary tests load their own catalog before anything
 * looks a sensor up in it. The last test spells its file out byte by byte, so it also checks the
 * reader without leaning on KqdFile's writer.
 */
#include "tests/CrossPlatform/import/desktop/DesktopImportFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/import/CompartmentWriter.h"
#include "tests/support/import/KqdFile.h"
#include "tests/support/import/TypedRecords.h"

#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/desktop/CIMeasurementDataTransformer.h"
#include "CrossPlatform/import/desktop/KTAlignerDataImport.h"
#include "CrossPlatform/import/desktop/KTSensorDataImport.h"
#include "CrossPlatform/import/records/DataMeasurement.h"
#include "CrossPlatform/import/records/DataSetRecord.h"
#include "CrossPlatform/import/records/SensorRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "hardware/macros/OrvikMeasurementList.h"
#include "hardware/macros/OrvikMeasurementMacro.h"

#include <QColor>

namespace {

// The kind KqdTwoColumns gives its sources. The hand-typed file at the end marks its sensor source
// with the same 1.
constexpr int32_t KqdDataSensorType = 1;

// Measurement 10 is computed from measurement 0 by a linear conversion whose catalog parameters
// are slope 1 and offset 0. That slope of 1 is what the rotary tests expect when no divisions are
// given, so changing Params here changes their expected values.
const char KqdRotaryCatalog[] = R"(<?xml version="1.0"?>
<Datasheets Version="1">
  <Sensors>
    <Sensor ID="21131" NameTag="Rotary" DefaultRate="10Hz">
      <Measurement ID="0" NameTag="Counts" CIVarName="rotationCounts" Type="RawDigital" DataSize="4"
          MeasType="State"/>
      <Measurement ID="10" NameTag="Angle" CIVarName="angle" Type="LinearConv" Inputs="0" Params="1,0"
          IsDigitalCounter="1" Visible="1"/>
    </Sensor>
  </Sensors>
</Datasheets>)";

// Each value is twice its time, so a swapped or shifted column shows up. The colour is
// deliberately not black, because a black set draws its colour from the automatic sequence.
KqdFile::ValueSet KqdSetWithTimes(int32_t run, const std::vector<double>& times)
{
    KqdFile::ValueSet set;
    set.mRun = run;
    set.mName = QStringLiteral("Run %1").arg(run);
    set.mRgb = { 1, 2, 3 };
    for (const double time : times)
        set.mRows.push_back({ time, time * 2.0 });
    return set;
}

// Sources keep the order of the vector, and tests rely on that order when they index
// GetDataImports().
QByteArray KqdSourceFile(const std::vector<KqdFile::Source>& sources)
{
    KqdFile file;
    for (const KqdFile::Source& source : sources)
        file.AddSource(source);
    return file.Bytes();
}

// The key also serves as the source's name. Only two columns are described here; a test that needs
// another shape changes the returned source before it is written.
KqdFile::Source KqdTwoColumns(const QString& key, const std::vector<KqdFile::ValueSet>& sets)
{
    KqdFile::Source source;
    source.mKey = key;
    source.mKind = KqdDataSensorType;
    source.mName = key;
    source.mColumns = QStringList { QStringLiteral("Time"), QStringLiteral("Value") };
    source.mUnits = QStringList { QStringLiteral("s"), QStringLiteral("V") };
    source.mSets = sets;
    return source;
}

// Multiplies instead of adding the step up, so rounding does not accumulate over long runs. With
// the default step the times still differ from perfect spacing in their last bits (3 * 0.1 is not
// exactly 0.3), so an evenness check has to tolerate that; a step of 0.125 is exact in binary.
std::vector<double> KqdEven(int count, double step = 0.1)
{
    std::vector<double> times;
    for (int i = 0; i < count; ++i)
        times.push_back(i * step);
    return times;
}

// A bad index or an import of another type throws, from at() or from the reference cast, so a test
// fails there instead of reading through a null pointer. The reference is valid only while the
// import lives.
const KTSensorDataImport& KqdSensor(const KT19ExperimentImport& import, size_t index = 0)
{
    return dynamic_cast<const KTSensorDataImport&>(*import.GetDataImports().at(index));
}

} // namespace

TEST_F(DesktopImportTest, ValueSetsTakeTheirColourFromRgbTheIndexOrTheAutomaticSequence)
{
    // Peeks at the colour the automatic sequence will give next, then puts the state back so that
    // the import draws that same colour. This has to happen before Import, which advances the
    // sequence for the black set.
    const QPair<int32_t, int32_t> state = ZDataSymbol::GetAutomaticSequenceState();
    const uint32_t automatic = ZDataSymbol::NextAutomaticColor();
    ZDataSymbol::SetAutomaticSequenceState(state);
    KqdFile::ValueSet rgb;
    rgb.mRgb = { 10, 20, 30 };
    KqdFile::ValueSet black;
    // Black counts as no colour: this set is expected to get the automatic one and not qRgb(0, 0,
    // 0).
    black.mRgb = { 0, 0, 0 };
    KqdFile::ValueSet index;
    // With no RGB given, the index alone decides the colour; 12 is expected to give 255, 102, 51.
    index.mColorIndex = 12;
    KqdFile::Source source = KqdTwoColumns(QStringLiteral("#1"), { rgb, black, index });
    auto import = Import(KqdSourceFile({ source }));
    Sections sections(*import);
    // A failed ASSERT leaves the test, which keeps the indexing below from running past the end.
    ASSERT_EQ(import->GetDataImports().size(), 1u);
    const std::vector<KTDataImport::ValueSet>& sets = import->GetDataImports()[0]->GetValueSets();
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[0].mColor, qRgb(10, 20, 30));
    EXPECT_EQ(sets[1].mColor, automatic);
    EXPECT_NE(sets[1].mColor, qRgb(0, 0, 0));
    EXPECT_EQ(sets[2].mColor, qRgb(255, 102, 51));
    // A negative index is accepted and names a real colour: -1 shares its colour with 6.
    EXPECT_EQ(KTDataImport::ColorOfIndex(-1), KTDataImport::ColorOfIndex(6));
}

TEST_F(DesktopImportTest, NoColumnsGiveValueSetsWithoutValues)
{
    KqdFile::Source source = KqdTwoColumns(QStringLiteral("#1"), { KqdSetWithTimes(1, KqdEven(3)) });
    // Overrides the count while the column names and the three rows stay in the source. The run
    // must still appear as a value set with its data set, but with 0 points.
    source.mColumnCount = 0;
    auto import = Import(KqdSourceFile({ source }));
    Sections sections(*import);
    ASSERT_EQ(import->GetDataImports().size(), 1u);
    const KTSensorDataImport& sensor = KqdSensor(*import);
    EXPECT_TRUE(sensor.GetColumns().empty());
    ASSERT_EQ(sensor.GetValueSets().size(), 1u);
    ASSERT_EQ(sensor.GetMeasurement().GetDataSetCount(), 1);
    EXPECT_EQ(sensor.GetMeasurement().GetDataSet(0)->GetCount(), 0u);
}

TEST_F(DesktopImportTest, ARunIsARegularIntervalOnlyWhenAllOfItsTimesAreEven)
{
    // Ten even times, 0 to 0.9, followed by a jump to 5.0. An evenness check that stopped after
    // the first ten rows would wrongly call this run regular.
    std::vector<double> paused = KqdEven(10);
    paused.push_back(5.0);
    paused.push_back(5.1);
    // Moving the fifth time from 0.4 to 0.45 makes the gaps around it 0.15 and 0.05, while the
    // first and last times stay as they were. Comparing just the ends would miss it.
    std::vector<double> uneven = KqdEven(9);
    uneven[4] = 0.45;
    struct Case
    {
        const char* name;
        std::vector<double> times;
        bool interval;
    };
    // The lengths sit around the places where the answer could change: 9, 10 and 11 rows, and
    // 4097, one more than 4096. Two rows already define a step and count as regular; a single row
    // has none, so its time is stored as a plain number.
    const Case cases[] = {
        { "exactly 10 even times", KqdEven(10), true },
        { "11 even times", KqdEven(11), true },
        { "a thousand even times", KqdEven(1000, 0.125), true },
        { "rows beyond one read's stretch", KqdEven(4097, 0.125), true },
        { "9 times with one uneven step", uneven, false },
        { "a pause after 10 even rows", paused, false },
        { "two rows", KqdEven(2), true },
        { "a single row", KqdEven(1), false },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        auto import = Import(
            KqdSourceFile({ KqdTwoColumns(QStringLiteral("#1"), { KqdSetWithTimes(1, each.times) }) }));
        Sections sections(*import);
        ASSERT_EQ(import->GetDataImports().size(), 1u);
        const ImportHelper::DataSetRecord* record = KqdSensor(*import).GetMeasurement().GetDataSet(0);
        ASSERT_TRUE(record);
        ASSERT_EQ(record->GetCount(), uint32_t(each.times.size()));
        // The storage type shows which way the run was classified. The loop after it then reads
        // the times back within 1e-9, so either storage has to return the file's times apart from
        // rounding.
        EXPECT_EQ(record->GetIndependentStorage()->GetStorageType(),
            each.interval ? IDataStorage::IntervalCache : IDataStorage::NumberCache);
        // The times the run kept are its own, whatever the storage.
        for (size_t i = 0; i < each.times.size(); ++i)
            EXPECT_NEAR(record->GetPoint(uint32_t(i)).x(), each.times[i], 1e-9) << i;
    }
}

TEST_F(DesktopImportTest, SourcesOfTheSameRunsShareTheirRunEuids)
{
    // Both sources get the same two sets, so their runs agree in number and name. Run 1 of one
    // source must end up with the same euid as run 1 of the other, while runs 1 and 2 stay apart.
    const std::vector<KqdFile::ValueSet> runs
        = { KqdSetWithTimes(1, KqdEven(3)), KqdSetWithTimes(2, KqdEven(3)) };
    auto import = Import(KqdSourceFile(
        { KqdTwoColumns(QStringLiteral("#1"), runs), KqdTwoColumns(QStringLiteral("#2"), runs) }));
    Sections sections(*import);
    ASSERT_EQ(import->GetDataImports().size(), 2u);
    const std::vector<KTDataImport::ValueSet>& first = import->GetDataImports()[0]->GetValueSets();
    const std::vector<KTDataImport::ValueSet>& second = import->GetDataImports()[1]->GetValueSets();
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_NE(first[0].mRunEuid, first[1].mRunEuid);
    EXPECT_EQ(first[0].mRunEuid, second[0].mRunEuid);
    EXPECT_EQ(first[1].mRunEuid, second[1].mRunEuid);
    // The context's maps are keyed by run number, not by position: key 2 is the second run, which
    // sits at index 1 in each source.
    EXPECT_EQ(import->GetContext().mRunEuids.value(2), first[1].mRunEuid);
    EXPECT_EQ(import->GetContext().mRunNames.value(2), QStringLiteral("Run 2"));
}

TEST_F(DesktopImportTest, OrdinalNamesOnATimerTakeTheTimersMeasurement)
{
    struct Case
    {
        int32_t kind;
        const char* key;
        int32_t measurement;
    };
    // A key such as "#0" carries an ordinal, and the timer's kind decides which measurement it
    // means: for kind 1, 0 becomes 5, 1 becomes 3 and 2 becomes 4. In the rows for "#3" of kind 1,
    // "#1" of kind 6 and "#2" of kind 77 the ordinal comes back unchanged.
    const Case cases[] = {
        { 1, "#0", 5 },
        { 1, "#1", 3 },
        { 1, "#2", 4 },
        { 1, "#3", 3 },
        { 2, "#0", 3 },
        { 6, "#1", 1 },
        { 77, "#2", 2 },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::to_string(each.kind) + " " + each.key);
        KT19ImportContext context;
        // Both maps are keyed by 30, the number handed to the constructor below. They are filled
        // first, because the ordinal is already expected to be settled once the object is built.
        context.mTimerKinds[30] = each.kind;
        context.mOrdinalSensorIds[30] = 21008;
        KTSensorDataImport import(30, QString::fromLatin1(each.key), context);
        EXPECT_EQ(import.GetOrdinal(), each.measurement);
        EXPECT_FALSE(import.IsNamedByVariable());
    }
}

TEST_F(DesktopImportTest, SensorsWhoseNameHashSumsCollideKeepTheirOwnCalibrationsAndParameters)
{
    // Two (type, name) keys with the same sum of the name's hash and the type.
    const QString angle = QStringLiteral("angle");
    // The names differ, but the type numbers are chosen so that hash plus type is equal for both
    // keys. A table that identified a sensor by that sum would let the second sensor overwrite the
    // first.
    const QString position = QStringLiteral("position");
    const int32_t first = 3;
    // Solves hash(angle) + 3 = hash(position) + second for the second type. The arithmetic is done
    // in uint32_t, where wrapping round is well defined, and only the result is turned into a
    // signed type number.
    const int32_t second = int32_t(uint32_t(qHash(angle)) + uint32_t(first) - uint32_t(qHash(position)));
    // Checks the premise. If the two sums were not equal, the expectations below would pass
    // without testing a collision at all.
    ASSERT_EQ(uint32_t(qHash(angle)) + uint32_t(first), uint32_t(qHash(position)) + uint32_t(second));
    KT19ImportContext context;
    // Writes one sensor's compartment and reads it into the shared context. The base makes the two
    // sensors' numbers distinct: base 1 gives a calibration of 1, 2, 3, 4 and a parameter of 10,
    // base 5 gives 5, 6, 7, 8 and 50.
    const auto read = [&context](int32_t type, const QString& name, double base) {
        CompartmentWriter writer;
        writer.Child(1007).Text(1008, name).Doubles(1009, { base, base + 1, base + 2, base + 3 }).End();
        writer.Text(1005, name).Double(1006, base * 10);
        Compartment compartment;
        const QByteArray bytes = writer.Bytes();
        ASSERT_EQ(compartment.OpenFromMemory(bytes.constData(), uint32_t(bytes.size())), Compartment::Ok);
        ImportHelper::SensorRecord record(0);
        KTSensorDataImport::ReadSensorCalibration(compartment, context, type);
        KTSensorDataImport::ReadSensorParameters(compartment, record, context, type);
    };
    read(first, angle, 1.0);
    read(second, position, 5.0);
    EXPECT_EQ(context.mCalibrations.value({ first, angle })[0], 1.0);
    EXPECT_EQ(context.mCalibrations.value({ second, position })[0], 5.0);
    EXPECT_EQ(context.mSensorParameters.value({ first, angle }), 10.0);
    EXPECT_EQ(context.mSensorParameters.value({ second, position }), 50.0);
    // The first type with the second name was never read in. Type and name have to match together
    // for an entry to be found.
    EXPECT_FALSE(context.mCalibrations.contains({ first, position }));
}

TEST_F(DesktopImportTest, RotaryDivisionsSetTheAngleMacrosParameter)
{
    // An ASSERT inside UseCatalog would only leave UseCatalog itself; this wrapper makes the test
    // stop as well. The catalog must be in place before the transformer is built, since sensor
    // 21131 is defined there.
    ASSERT_NO_FATAL_FAILURE(UseCatalog(KqdRotaryCatalog));
    struct Case
    {
        const char* name;
        int32_t divisions;
        double parameter;
    };
    // The parameter is the angle per count: 360 / 1440 = 0.25. A division count of 0 cannot be
    // divided by, so the catalog's slope of 1 stays. The -1 is this table's own mark for not
    // calling SetDivisions.
    const Case cases[] = {
        { "1440 divisions", 1440, 0.25 },
        { "no divisions record", -1, 1.0 },
        { "0 divisions are ignored", 0, 1.0 },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        CIMeasurementDataTransformer transformer(21131, 10);
        ASSERT_TRUE(transformer.HasTarget());
        if (each.divisions >= 0)
            transformer.SetDivisions(each.divisions);
        double time = 0.0;
        double value = 0.0;
        // The divisions go in before the first sample, and the macro list is read after it. The
        // transformed time and value are not checked here; the parameter on the macro is what
        // matters.
        transformer.TransformSample(0, 0.0, 4.0, 0.1, time, value);
        ASSERT_TRUE(transformer.GetMacroList());
        const OrvikMeasurementMacro* angle = transformer.GetMacroList()->FindById(10);
        ASSERT_TRUE(angle);
        EXPECT_DOUBLE_EQ(angle->GetParam(0), each.parameter);
    }
}

TEST_F(DesktopImportTest, ARotarysRawCountsAreReplayedIntoItsAngle)
{
    ASSERT_NO_FATAL_FAILURE(UseCatalog(KqdRotaryCatalog));
    // Runs the replay once with divisions and once with 0, where the angle keeps the catalog's
    // slope.
    for (const double divisions : { 1440.0, 0.0 }) {
        SCOPED_TRACE(divisions);
        auto import = Import(KqdFile::RotaryReplay(20, divisions));
        Sections sections(*import);
        ASSERT_EQ(import->GetDataImports().size(), 2u);
        // The replay file gives two imports: the raw counts first, then the angle computed from
        // them. Only the first reports raw data, and the second has the catalog's measurement
        // number 10 as its ordinal.
        const KTSensorDataImport& raw = KqdSensor(*import, 0);
        const KTSensorDataImport& angle = KqdSensor(*import, 1);
        EXPECT_TRUE(raw.HasRawData());
        EXPECT_FALSE(angle.HasRawData());
        EXPECT_EQ(angle.GetOrdinal(), 10);
        ASSERT_EQ(angle.GetMeasurement().GetDataSetCount(), 1);
        const ImportHelper::DataSetRecord* values = angle.GetMeasurement().GetDataSet(0);
        ASSERT_EQ(values->GetCount(), 20u);
        // Row r holds r counts, so its angle is r steps. With 1440 divisions the step is 0.25 and
        // row 19 reads 4.75; with 0 divisions the step is 1 and row 19 reads 19.
        const double step = divisions > 0.0 ? 360.0 / divisions : 1.0;
        for (uint32_t r = 0; r < 20; ++r)
            EXPECT_DOUBLE_EQ(values->GetPoint(r).y(), r * step) << r;
        EXPECT_FALSE(angle.GetMeasurementEuid().isNull());
    }
}

TEST_F(DesktopImportTest, AReplayedMeasurementKeepsItsCalibrationNumbersExactly)
{
    ASSERT_NO_FATAL_FAILURE(UseCatalog(KqdRotaryCatalog));
    // The offset has more digits than six; the slope is the rotary's own.
    const double offset = 0.123456789012;
    // The calibration's first two numbers are slope and offset. Divisions of 0 leave the slope at
    // 1, so any difference in the results comes from the offset.
    auto import = Import(KqdFile::RotaryReplay(5, 0.0, { 1.0, offset, 0.0, 0.0 }));
    Sections sections(*import);
    ASSERT_EQ(import->GetDataImports().size(), 2u);
    const ImportHelper::DataSetRecord* values = KqdSensor(*import, 1).GetMeasurement().GetDataSet(0);
    ASSERT_TRUE(values);
    ASSERT_EQ(values->GetCount(), 5u);
    // Row 3 must read 3.123456789012. If the offset passed through text with six digits it would
    // become 0.123457, and the row would miss by far more than EXPECT_DOUBLE_EQ allows.
    for (uint32_t r = 0; r < 5; ++r)
        EXPECT_DOUBLE_EQ(values->GetPoint(r).y(), r + offset) << r;
}

TEST_F(DesktopImportTest, WideRowsGiveTheirFirstTwoValuesAsTimeAndValue)
{
    KqdFile::Source source = KqdTwoColumns(QStringLiteral("#1"), {});
    source.mColumns = QStringList { QStringLiteral("t"), QStringLiteral("v"), QStringLiteral("a"),
        QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d") };
    KqdFile::ValueSet set;
    // The four extra values are constants that differ from the expected ones. Were the rows read
    // as a flat list of pairs, row 1 would come out as (1, 2) instead of (0.5, 3).
    for (int r = 0; r < 5000; ++r)
        set.mRows.push_back({ r * 0.5, r * 3.0, 1, 2, 3, 4 });
    source.mSets = { set };
    auto import = Import(KqdSourceFile({ source }));
    Sections sections(*import);
    ASSERT_EQ(import->GetDataImports().size(), 1u);
    const ImportHelper::DataSetRecord* record = KqdSensor(*import).GetMeasurement().GetDataSet(0);
    ASSERT_TRUE(record);
    ASSERT_EQ(record->GetCount(), 5000u);
    // Besides the ends, this looks at both sides of row 4096, where a reader working in stretches
    // of that many rows could lose its place. Row 4096 must read 2048 and 12288.
    for (const uint32_t r : { 0u, 1u, 4095u, 4096u, 4999u }) {
        EXPECT_DOUBLE_EQ(record->GetPoint(r).x(), r * 0.5) << r;
        EXPECT_DOUBLE_EQ(record->GetPoint(r).y(), r * 3.0) << r;
    }
}

TEST_F(DesktopImportTest, AFileTypedFromTheRecordTablesReadsItsHeaderSourcesConstantAndRunByValue)
{
    using TypedRecords::Box;
    using TypedRecords::ChildRecord;
    using TypedRecords::Hex;
    // Records: data length N, type code, id (little-endian), then the data. Types: 0 bool, 1 int16 in a
    // 4-byte field, 2 int32, 7 double, 10 UTF-16 text with its NUL, 17 doubles.
    const QByteArray valueSet = Box(Hex("04000000 0100 0400 42000000" // symbol 'B'
                                        "0c000000 0a00 0500 5200 7500 6e00 2000 3100 0000" // "Run 1"
                                        "04000000 0200 0c00 0a000000" // red 10
                                        "04000000 0200 0d00 14000000" // green 20
                                        "04000000 0200 0e00 1e000000" // blue 30
                                        "10000000 1100 0b00 0000000000000000 000000000000f03f" // 0, 1
                                        "10000000 1100 0b00 9a9999999999b93f 0000000000000040" // 0.1, 2
                                        "10000000 1100 0b00 9a9999999999c93f 0000000000001040")); // 0.2, 4
    // The length counts the data alone: "Time" is four characters and a NUL at two bytes each, so
    // 0a. Editing a text means editing its length too. Column records repeat the same ids, so
    // order assigns them: name and unit of the first column, then of the second, and the header
    // number after these is expected on the second.
    const QByteArray definition = Box(Hex("04000000 0a00 0100 7900 0000" // name "y"
                                          "04000000 0200 0300 00000000" // no unit override
                                          "04000000 0200 0400 02000000" // two columns
                                          "0a000000 0a00 0800 5400 6900 6d00 6500 0000" // "Time"
                                          "04000000 0a00 0900 7300 0000" // "s"
                                          "04000000 0a00 0800 7900 0000" // "y"
                                          "04000000 0a00 0900 6d00 0000" // "m"
                                          "04000000 0200 0e00 01000000" // header number 1
                                          "04000000 0200 0600 01000000") // run 1
        + ChildRecord(5, valueSet));
    // The boxes nest: the value set went into the definition, and the definition goes in here.
    // Inner boxes are therefore built first, because the outer ones take their finished bytes.
    const QByteArray source = Box(Hex("06000000 0a00 0c00 2300 3100 0000" // key "#1"
                                      "04000000 0200 0d00 01000000") // a sensor's data
            + ChildRecord(14, definition),
        8);
    // Two doubles are stored, 0 under id 5 and 9.81 under id 7. The constant's value is expected
    // to come from id 7.
    const QByteArray constant = Box(Hex("04000000 0a00 0100 6700 0000" // symbol "g"
                                        "04000000 0200 0200 00000000"
                                        "0a000000 0a00 0300 4d00 6100 7300 7300 0000" // "Mass"
                                        "04000000 0a00 0400 6d00 0000" // "m"
                                        "08000000 0700 0500 0000000000000000"
                                        "08000000 0700 0700 1f85eb51b89e2340"), // 9.81
        6);
    // The run number is the same 1 that the definition names. Each time text is 17 digits and a
    // NUL, 36 bytes in all, hence the length 24 in hex.
    const QByteArray run = Box(Hex("04000000 0200 1600 01000000" // run 1
                                   "0c000000 0a00 1700 5200 7500 6e00 2000 3100 0000" // "Run 1"
                                   "24000000 0a00 1e00 3000 3100 3000 3200 3200 3000 3200 3600 3000 3900 "
                                   "3300 3000 3000 3000 3000 3000 3000 0000" // 01022026093000000
                                   "24000000 0a00 1f00 3000 3100 3000 3200 3200 3000 3200 3600 3000 3900 "
                                   "3300 3000 3500 3000 3000 3000 3000 0000")); // ...093050000
    // The records stand in the order 15, 17, 16, so the reader has to go by id and not by
    // position.
    const QByteArray settings = Box(Hex("04000000 0000 0f00 01000000" // the first user-entered source
                                        "04000000 0200 1100 03000000" // is of kind 3
                                        "0c000000 0a00 1000 5400 6100 6200 6c00 6500 0000") // "Table"
            + ChildRecord(21, run),
        1);
    // The last record, id 7, holds the 2 that GetImportKind must return; the others have different
    // values, so reading a neighbour by mistake would show.
    const QByteArray header = Box(Hex("04000000 0200 0300 09000000" // English
                                      "04000000 0200 0400 01000000"
                                      "04000000 0200 0500 00000000"
                                      "04000000 0200 0600 00000000"
                                      "04000000 0200 0700 02000000"), // import kind 2
        13);
    const QByteArray aligner = Box(Hex("06000000 0a00 0100 4100 6c00 0000" // key "Al"
                                       "04000000 0200 0500 00000000"
                                       "04000000 0200 0400 00000000"
                                       "06000000 0a00 0200 2300 3100 0000" // entry "#1"
                                       "04000000 0200 0300 01000000"), // of kind 1
        9);
    // The file's 4-byte header, then its top-level compartments.
    auto import = Import(Hex("00000000") + header + settings + constant + source + aligner);
    Sections sections(*import);
    EXPECT_EQ(import->GetImportKind(), 2);

    ASSERT_EQ(import->GetDataImports().size(), 2u);
    const KTAlignerDataImport* aligned = nullptr;
    const KTSensorDataImport* sensor = nullptr;
    // Picks the two imports out by type, so the test does not depend on their order in the list.
    for (const auto& each : import->GetDataImports()) {
        if (auto* found = dynamic_cast<const KTAlignerDataImport*>(each.get()))
            aligned = found;
        if (auto* found = dynamic_cast<const KTSensorDataImport*>(each.get()))
            sensor = found;
    }
    // Both pointers are dereferenced from here on, so finding just one of them has to end the
    // test.
    ASSERT_TRUE(aligned && sensor);
    EXPECT_EQ(aligned->GetKeyName(), QStringLiteral("Al"));
    ASSERT_EQ(aligned->GetEntries().size(), 1u);
    EXPECT_EQ(aligned->GetEntries()[0].mName, QStringLiteral("#1"));
    EXPECT_EQ(aligned->GetEntries()[0].mKind, 1);
    const KTSensorDataImport& y = *sensor;
    EXPECT_EQ(y.GetName(), QStringLiteral("y"));
    EXPECT_EQ(y.GetKeyName(), QStringLiteral("#1"));
    ASSERT_EQ(y.GetColumns().size(), 2u);
    EXPECT_EQ(y.GetColumns()[0].mName, QStringLiteral("Time"));
    EXPECT_EQ(y.GetColumns()[0].mUnits, QStringLiteral("s"));
    EXPECT_EQ(y.GetColumns()[1].mName, QStringLiteral("y"));
    EXPECT_EQ(y.GetColumns()[1].mUnits, QStringLiteral("m"));
    EXPECT_EQ(y.GetColumns()[1].mHeaderNumber, 1);
    ASSERT_EQ(y.GetValueSets().size(), 1u);
    const KTDataImport::ValueSet& set = y.GetValueSets()[0];
    EXPECT_EQ(set.mRunNumber, 1);
    EXPECT_EQ(set.mName, QStringLiteral("Run 1"));
    EXPECT_EQ(set.mColor, qRgb(10, 20, 30));
    EXPECT_EQ(set.mSymbol, u'B');
    ASSERT_EQ(y.GetMeasurement().GetDataSetCount(), 1);
    const ImportHelper::DataSetRecord* values = y.GetMeasurement().GetDataSet(0);
    ASSERT_EQ(values->GetCount(), 3u);
    // QPointF's == compares approximately, so these three checks allow for rounding in 0.1 and
    // 0.2. The constant's 9.81 further down is compared exactly as a double.
    EXPECT_EQ(values->GetPoint(0), QPointF(0.0, 1.0));
    EXPECT_EQ(values->GetPoint(1), QPointF(0.1, 2.0));
    EXPECT_EQ(values->GetPoint(2), QPointF(0.2, 4.0));

    const KT19ImportContext& context = import->GetContext();
    // value() returns a default entry for an unknown key. Asserting that the key exists first
    // tells a missing constant from one that was read wrongly.
    ASSERT_TRUE(context.mConstants.contains(QStringLiteral("g")));
    EXPECT_EQ(context.mConstants.value(QStringLiteral("g")).mName, QStringLiteral("Mass"));
    EXPECT_EQ(context.mConstants.value(QStringLiteral("g")).mUnits, QStringLiteral("m"));
    EXPECT_EQ(context.mConstants.value(QStringLiteral("g")).mValue, 9.81);
    EXPECT_EQ(context.mRunNames.value(1), QStringLiteral("Run 1"));
    // These come from the settings compartment: the flag, kind and name of the first user-entered
    // source are kept in the context and add no data import, which is why the list above holds
    // just two.
    EXPECT_TRUE(context.mFirstUserSourcePresent);
    EXPECT_EQ(context.mFirstUserSourceKind, 3);
    EXPECT_EQ(context.mFirstUserSourceName, QStringLiteral("Table"));
}
