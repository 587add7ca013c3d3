/*
 * Checks how typed-in tables, aligners, run lists and start and stop conditions of a desktop file
 * come out of the import. Helper functions add sensors, settings and sources to a KqdFile, and
 * others pull the matching elements back out of the written XML. Sources are tied together by key
 * and kind, and value sets by run number, so the literals in the helpers and in the tests have to
 * agree. In these tests the data imports are read after Sections has been built.
 */
#include "tests/CrossPlatform/import/desktop/DesktopImportFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/import/CompartmentWriter.h"
#include "tests/support/import/KqdFile.h"

#include "CrossPlatform/import/desktop/KTAlignerDataImport.h"
#include "CrossPlatform/import/desktop/KTSensorDataImport.h"
#include "CrossPlatform/import/desktop/KTUserEnteredDataImport.h"
#include "CrossPlatform/import/records/DataSetRecord.h"
#include "CrossPlatform/import/records/RunParameterTable.h"
#include "CrossPlatform/import/records/UserEnteredMeasurement.h"

namespace {

// Temperature sensors of older types 1 and 7 on the digital sensor interfaces (2, 3 and 6 are the
// kinds of calculations, tables and aligners).
void KqdAddSensors(KqdFile& file)
{
    CompartmentWriter digital(14);
    digital.Child(28);
    // The two entries differ in type alone, which is what later tells apart two recorded sources
    // that share a key.
    for (const int32_t type : { 1, 7 })
        digital.Child(1).Int(1000, 1001).Double(1001, 0.1).Int(1002, type).End();
    file.Add(digital);
}

// The name has to equal the key of a KqdTable source for that table to count as the default one.
// With withRuns the settings also list run 1; without it the file has no run list, and the runs
// have to come from the sources.
void KqdAddDefaultTable(KqdFile& file, const QString& name, bool withRuns)
{
    CompartmentWriter settings(1);
    settings.Bool(15, true).Int(17, KTDataImport::UserEnteredKind).Text(16, name);
    if (withRuns)
        settings.Child(21).Int(22, 1).Text(23, QStringLiteral("Run 1")).End();
    file.Add(settings);
}

KqdFile::Source KqdRecorded(int32_t type, const std::vector<int32_t>& runs)
{
    KqdFile::Source source;
    // The key is the same for every type, so references to this source need the kind as well: "#1"
    // with 1 and "#1" with 7 are two sources.
    source.mKey = QStringLiteral("#1");
    source.mKind = type;
    source.mColumns = QStringList { QStringLiteral("Time"), QStringLiteral("Temperature") };
    source.mUnits = QStringList { QStringLiteral("s"), QStringLiteral("degC") };
    // One value set of two rows per run number, in the order given; runs { 1, 3 } would give sets
    // named "Run 1" and "Run 3".
    for (const int32_t run : runs) {
        KqdFile::ValueSet set;
        set.mRun = run;
        set.mName = QStringLiteral("Run %1").arg(run);
        set.mRows = { { 0.0, 20.0 }, { 0.5, 21.0 } };
        source.mSets.push_back(set);
    }
    return source;
}

KqdFile::Source KqdTable(const QString& name, const std::vector<int32_t>& runs)
{
    KqdFile::Source source;
    // Key and name are the same text, so one string links the table to the settings and also
    // appears in the written measurement names, as in "Table:b".
    source.mKey = name;
    source.mKind = KTDataImport::UserEnteredKind;
    source.mName = name;
    source.mColumns = QStringList { QStringLiteral("a"), QStringLiteral("b") };
    source.mUnits = QStringList { QString(), QStringLiteral("m") };
    for (const int32_t run : runs) {
        KqdFile::ValueSet set;
        set.mRun = run;
        set.mRows = { { 1.0, 10.0 }, { 2.0, 20.0 }, { 3.0, 30.0 } };
        source.mSets.push_back(set);
    }
    return source;
}

// Returns one element per written column rather than per table, in document order: a table that
// keeps both columns a and b adds two.
QList<QDomElement> KqdUserSources(const QDomElement& repository)
{
    QList<QDomElement> found;
    for (const QDomElement& source : DesktopImportTest::Children(repository, QStringLiteral("DataSource")))
        if (source.attribute(QStringLiteral("DataMeasSourceType")) == QLatin1String("1001"))
            found.append(source);
    return found;
}

// The run ids the RunParameters element holds, the template set left out.
QList<QUuid> KqdRunIds(const QDomElement& repository)
{
    QList<QUuid> runs;
    for (const QDomElement& set :
        DesktopImportTest::Descendants(repository, QStringLiteral("RunParameterSet"))) {
        const QUuid id(set.attribute(QStringLiteral("RunParameterID")));
        // The template set sits among the real runs in the XML, and counting it would add an id
        // that belongs to no run of the file.
        if (id != ImportHelper::RunParameterTable::TemplateRunId)
            runs.append(id);
    }
    return runs;
}

// The settings' start and stop conditions, in that order.
QDomElement KqdCondition(const QDomElement& control, const QString& name)
{
    // Looks in the first ExperimentSettings only. A missing element on the way yields a null
    // QDomElement whose attributes read as empty, so a test fails on its comparison instead of
    // crashing here.
    return control.firstChildElement(QStringLiteral("ExperimentSettingsCollection"))
        .firstChildElement(QStringLiteral("ExperimentSettings"))
        .firstChildElement(QStringLiteral("StartStopConditions"))
        .firstChildElement(name);
}

} // namespace

// The default table shares the sensor's run and writes column b alone, while table "T" writes both
// columns under a run id of its own. The three sources therefore give one sensor and three
// user-entered elements.
TEST_F(DesktopImportTest, TheDefaultTableKeepsItsSecondColumnOnTheSensorsRunsAndOtherTablesKeepAll)
{
    KqdFile file;
    KqdAddDefaultTable(file, QStringLiteral("Table"), true);
    KqdAddSensors(file);
    file.AddSource(KqdRecorded(1, { 1 }));
    // The settings list run 1 only, so of these two value sets the one for run 7 has no run to
    // attach to.
    file.AddSource(KqdTable(QStringLiteral("Table"), { 1, 7 }));
    file.AddSource(KqdTable(QStringLiteral("T"), { 1 }));
    auto import = Import(file.Bytes());
    Sections sections(*import);

    // Imports follow the order in which the sources were added: the sensor at 0, "Table" at 1 and
    // "T" at 2.
    ASSERT_EQ(import->GetDataImports().size(), 3u);
    const auto& table = dynamic_cast<const KTUserEnteredDataImport&>(*import->GetDataImports()[1]);
    EXPECT_TRUE(table.IsFirstUserSource());
    // Run 7 is no run of the file: only run 1's value set stays, on the sensor's run.
    ASSERT_EQ(table.GetValueSets().size(), 1u);
    EXPECT_EQ(table.GetValueSets()[0].mRunEuid, import->GetContext().mRunEuids.value(1));
    EXPECT_EQ(table.GetValueSets()[0].mRunEuid, import->GetDataImports()[0]->GetValueSets()[0].mRunEuid);

    const QList<QDomElement> written = KqdUserSources(sections.mRepository);
    QStringList names;
    for (const QDomElement& source : written)
        names << source.attribute(QStringLiteral("MeasurementName"));
    EXPECT_EQ(
        names, QStringList({ QStringLiteral("Table:b"), QStringLiteral("T:a"), QStringLiteral("T:b") }));
    ASSERT_EQ(written.size(), 3);
    const QList<QDomElement> defaultSets = Descendants(written[0], QStringLiteral("DataSet"));
    ASSERT_EQ(defaultSets.size(), 1);
    // Group 1 is shared with the sensor's run; the other table's set is in group 2 and must not
    // reuse the id of run 1.
    EXPECT_EQ(defaultSets[0].attribute(QStringLiteral("DataGroup")), QStringLiteral("1"));
    const QList<QDomElement> otherSets = Descendants(written[1], QStringLiteral("DataSet"));
    ASSERT_EQ(otherSets.size(), 1);
    EXPECT_EQ(otherSets[0].attribute(QStringLiteral("DataGroup")), QStringLiteral("2"));
    EXPECT_NE(
        QUuid(otherSets[0].attribute(QStringLiteral("DataSetID"))), import->GetContext().mRunEuids.value(1));
    // The typed values, row by row.
    const ImportHelper::DataSetRecord* b = table.GetMeasurements()[1]->GetDataSet(0);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->GetCount(), 3u);
    // The file's own run list.
    EXPECT_EQ(KqdRunIds(sections.mRepository), QList<QUuid>({ import->GetContext().mRunEuids.value(1) }));
}

// With no run list and no sensor, the table's single set numbered -2 supplies the file's only run.
// One id must then appear in four places: the context's first run, its entry for run 1, the
// table's value set and the RunParameters element.
TEST_F(DesktopImportTest, TheDefaultTablesTemplateRunBecomesRunOneOfAFileWithoutRuns)
{
    KqdFile file;
    KqdAddDefaultTable(file, QStringLiteral("Table"), false);
    file.AddSource(KqdTable(QStringLiteral("Table"), { -2 }));
    auto import = Import(file.Bytes());
    Sections sections(*import);
    const KT19ImportContext& context = import->GetContext();
    // Guards the equalities below, which would also hold if all the ids were null.
    ASSERT_FALSE(context.mFirstRunEuid.isNull());
    EXPECT_TRUE(context.mFirstRunTaken);
    EXPECT_EQ(context.mRunEuids.value(1), context.mFirstRunEuid);
    ASSERT_EQ(import->GetDataImports().size(), 1u);
    ASSERT_EQ(import->GetDataImports()[0]->GetValueSets().size(), 1u);
    EXPECT_EQ(import->GetDataImports()[0]->GetValueSets()[0].mRunEuid, context.mFirstRunEuid);
    EXPECT_EQ(KqdRunIds(sections.mRepository), QList<QUuid>({ context.mFirstRunEuid }));
}

// No settings are added, so the run list is gathered from the value sets. 268435456 is two to the
// twenty-eighth, the first number left out; runs 1 and 3 stay in order, and 3 keeps its number
// instead of moving up to 2.
TEST_F(DesktopImportTest, RunsFromTheDataSourcesLeaveOutNumbersFromTwoToTheTwentyEighth)
{
    KqdFile file;
    KqdAddSensors(file);
    file.AddSource(KqdRecorded(1, { 1, 268435456, 3 }));
    auto import = Import(file.Bytes());
    Sections sections(*import);
    const KT19ImportContext& context = import->GetContext();
    EXPECT_EQ(KqdRunIds(sections.mRepository),
        QList<QUuid>({ context.mRunEuids.value(1), context.mRunEuids.value(3) }));
}

TEST_F(DesktopImportTest, AnAlignerAnswersItsYSourcesEuidAndUnit)
{
    KqdFile file;
    KqdAddSensors(file);
    CompartmentWriter aligner(9);
    aligner.Text(1, QStringLiteral("Aligned")).Int(5, 0).Int(4, 0);
    // Two entries, each a key followed by a kind. Both keys are "#1", so only the kinds 1 and 7
    // lead to different sensors.
    aligner.Text(2, QStringLiteral("#1")).Int(3, 1).Text(2, QStringLiteral("#1")).Int(3, 7);
    file.Add(aligner);
    file.AddSource(KqdRecorded(1, { 1 }));
    file.AddSource(KqdRecorded(7, { 1 }));
    auto import = Import(file.Bytes());
    Sections sections(*import);
    ASSERT_EQ(import->GetDataImports().size(), 3u);
    // The aligner comes first in the list, which puts the two recorded sources at 1 and 2.
    const auto& aligned = dynamic_cast<const KTAlignerDataImport&>(*import->GetDataImports()[0]);
    const KTDataImport& first = *import->GetDataImports()[1];
    const KTDataImport& second = *import->GetDataImports()[2];
    EXPECT_EQ(aligned.GetKeyName(), QStringLiteral("Aligned"));
    ASSERT_EQ(aligned.GetEntries().size(), 2u);
    EXPECT_FALSE(second.GetMeasurementEuid().isNull());
    EXPECT_EQ(aligned.GetAxisSourceEuid(0), first.GetMeasurementEuid());
    // The aligner answers with the EUID of its second entry, and with the unit of that source's
    // second column.
    EXPECT_EQ(aligned.GetMeasurementEuid(), second.GetMeasurementEuid());
    EXPECT_EQ(aligned.GetDisplayUnitId(), second.GetUnitId(1));
    // There are two entries, so index 2 is past the end and gives a null id rather than a failure.
    EXPECT_TRUE(aligned.GetAxisSourceEuid(2).isNull());
    qint32 type = 0;
    // The aligner at index 0 reports this same EUID, yet the type returned has to be the sensor's.
    EXPECT_TRUE(import->IsKnownSource(second.GetMeasurementEuid(), type));
    EXPECT_EQ(type, KTSensorDataImport::SourceTypeCode);
}

// Pairs of older type and expected code: 1 to 4 each have a code of their own, while 7 and 0 both
// give 0. The streamed value names the failing input.
TEST_F(DesktopImportTest, TheOlderConditionTypesMapToTheExperimentControlsCodes)
{
    const std::pair<int32_t, int32_t> map[] = { { 1, 4 }, { 2, 5 }, { 3, 2 }, { 4, 3 }, { 7, 0 }, { 0, 0 } };
    for (const auto& each : map)
        EXPECT_EQ(KT19ExperimentImport::ConditionTypeCode(each.first), each.second) << each.first;
}

// Both cases use the same two conditions and vary the table flag and the number of display pages,
// to show that neither affects how the conditions come out.
TEST_F(DesktopImportTest, AStartConditionOnAKnownSourceStaysWhenTheStopConditionsSourceIsMissing)
{
    struct Case
    {
        const char* name;
        bool table;
        // Pages decide how many ExperimentSettings are written, with a minimum of one: 0 pages
        // give 1 and 3 pages give 3.
        int32_t pages;
        const char* mode;
        int32_t settings;
    };
    const Case cases[] = {
        { "no display window, continuous", false, 0, "Continuous", 1 },
        { "a named default table records by hand; three pages", true, 3, "Manual", 3 },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        KqdFile file;
        KqdAddSensors(file);
        CompartmentWriter settings(1);
        // Kind and name are written in both cases; the flag alone decides whether the table
        // counts, and with it whether the mode is Manual or Continuous.
        settings.Bool(15, each.table)
            .Int(17, KTDataImport::UserEnteredKind)
            .Text(16, QStringLiteral("Table"));
        // The start condition names kind 1 and key "#1", which is the source added below. The stop
        // condition on the next line names the same kind with a key that no source has.
        settings.Int(2, 3).Double(5, 22.5).Double(6, 0.0).Int(3, 1).Text(4, QStringLiteral("#1"));
        settings.Int(7, 1).Double(10, 30.0).Int(8, 1).Text(9, QStringLiteral("missing"));
        settings.Child(21).Int(22, 1).End();
        file.Add(settings);
        // With zero pages the window compartment is left out altogether, not written empty.
        if (each.pages > 0) {
            CompartmentWriter window(3);
            for (int32_t page = 0; page < each.pages; ++page)
                window.Child(9).Int(1, page).End();
            file.Add(window);
        }
        file.AddSource(KqdRecorded(1, { 1 }));
        auto import = Import(file.Bytes());
        Sections sections(*import);
        QDomDocument document;
        // The import fills the element it is handed, so the checks below read from control and not
        // from the sections.
        QDomElement control = document.createElement(QStringLiteral("ExperimentControl"));
        document.appendChild(control);
        import->ImportExperimentControl(control);

        const QDomElement collection
            = control.firstChildElement(QStringLiteral("ExperimentSettingsCollection"));
        EXPECT_EQ(Children(collection, QStringLiteral("ExperimentSettings")).size(), each.settings);
        const QDomElement first = collection.firstChildElement(QStringLiteral("ExperimentSettings"));
        EXPECT_EQ(first.firstChildElement(QStringLiteral("RecordingMode")).attribute(QStringLiteral("Value")),
            QString::fromLatin1(each.mode));
        // The start condition carries the EUID of the sensor, showing that key and kind were
        // resolved to the imported source.
        const QDomElement start = KqdCondition(control, QStringLiteral("StartCondition"));
        EXPECT_EQ(QUuid(start.attribute(QStringLiteral("DataSource"))),
            import->GetDataImports()[0]->GetMeasurementEuid());
        EXPECT_EQ(start.attribute(QStringLiteral("Active")), QStringLiteral("1"));
        EXPECT_EQ(start.attribute(QStringLiteral("Behavior")), QStringLiteral("PositiveEdge"));
        const QDomElement stop = KqdCondition(control, QStringLiteral("StopCondition"));
        // An unresolved source switches off the stop condition alone: it is still written,
        // inactive and with behavior None, and the start condition stays active.
        EXPECT_EQ(stop.attribute(QStringLiteral("Active")), QStringLiteral("0"));
        EXPECT_EQ(stop.attribute(QStringLiteral("Behavior")), QStringLiteral("None"));
    }
}
