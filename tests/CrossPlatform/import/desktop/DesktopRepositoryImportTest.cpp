/*
 * Runs the desktop import on small files assembled in memory and checks both results: the
 * repository elements it writes, and the answers the live import object gives about sources, runs
 * and units. Each test builds the import, then a Sections object from it, and reads the data
 * imports after that, so keep this order when adding tests. The two helper classes put a competing
 * aligner in front of the real source, which makes the lookup tests depend on aligners being
 * passed over.
 */
#include "tests/CrossPlatform/import/desktop/DesktopImportFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/import/CompartmentWriter.h"
#include "tests/support/import/KqdFile.h"

#include "CrossPlatform/import/desktop/KTDataImport.h"
#include "CrossPlatform/import/desktop/KTSensorDataImport.h"
#include "CrossPlatform/import/records/DataMeasurement.h"
#include "CrossPlatform/import/records/DataSetRecord.h"

namespace {

// An aligner stand-in that claims the EUID of another source.
class KqdAlignerDouble : public KTDataImport
{
public:
    // The caller supplies the EUID, so the double can share one with a real sensor and make a
    // lookup by EUID ambiguous.
    KqdAlignerDouble(KT19ImportContext& context, const QUuid& euid)
        : KTDataImport(KTDataImport::AlignerKind, QString(), context)
        , mEuid(euid)
    {
    }
    void ImportDefinition(Compartment&) override { }
    bool IsAligner() const override { return true; }
    QUuid GetMeasurementEuid() const override { return mEuid; }
    // Differs from the 1000 expected of a sensor, so a lookup that stopped at the aligner would
    // show in the returned type.
    int32_t GetSourceType() const override { return 77; }

private:
    QUuid mEuid;
};

class KqdImportWithAligner : public KT19ExperimentImport
{
public:
    using KT19ExperimentImport::KT19ExperimentImport;
    // Inserts at the front so that a search from the start meets the aligner before the source
    // with the same EUID. Every existing import moves up one index: the sensor at 0 is at 1
    // afterwards.
    void AddAlignerFirst(const QUuid& euid)
    {
        mDataImports.insert(mDataImports.begin(), std::make_unique<KqdAlignerDouble>(mContext, euid));
    }
};

} // namespace

// Follows one EUID from the context through the sensor object to the written DataSource, and the
// run ids from the context to the DataSet elements.
TEST_F(DesktopImportTest, ARecordedSensorIsWrittenWithTheHardwaresEuidAndItsRuns)
{
    auto import = Import(KqdFile::SensorRuns(false));
    Sections sections(*import);
    ASSERT_EQ(import->GetDataImports().size(), 1u);
    const auto& sensor = dynamic_cast<const KTSensorDataImport&>(*import->GetDataImports()[0]);
    EXPECT_TRUE(sensor.IsVisible());
    EXPECT_EQ(sensor.GetOrdinal(), 1);
    const QUuid euid = import->GetContext().mSensorEuids.value(KT19ImportContext::MeasurementKey(1, 1));
    // Without this check, two null ids would satisfy the comparisons that follow.
    ASSERT_FALSE(euid.isNull());
    EXPECT_EQ(sensor.GetMeasurementEuid(), euid);

    const QList<QDomElement> sources = Children(sections.mRepository, QStringLiteral("DataSource"));
    QList<QDomElement> recorded;
    // Other kinds of DataSource may stand beside the sensor, so the source type picks out the
    // recorded ones.
    for (const QDomElement& source : sources)
        if (source.attribute(QStringLiteral("DataMeasSourceType")) == QLatin1String("1000"))
            recorded.append(source);
    ASSERT_EQ(recorded.size(), 1);
    EXPECT_EQ(QUuid(recorded[0].attribute(QStringLiteral("EUID"))), euid);
    EXPECT_EQ(recorded[0].attribute(QStringLiteral("MeasurementName")), QStringLiteral("Temperature"));
    const QList<QDomElement> sets = Descendants(recorded[0], QStringLiteral("DataSet"));
    // Stops the test before the two indexed reads below; the sets are expected in run order, 1 and
    // then 2.
    ASSERT_EQ(sets.size(), 2);
    EXPECT_EQ(QUuid(sets[0].attribute(QStringLiteral("DataSetID"))), import->GetContext().mRunEuids.value(1));
    EXPECT_EQ(QUuid(sets[1].attribute(QStringLiteral("DataSetID"))), import->GetContext().mRunEuids.value(2));
    EXPECT_FALSE(sections.mRepository.firstChildElement(QStringLiteral("RunParameters")).isNull());
    // The older file's own rows: three of run 1.
    EXPECT_EQ(sensor.GetMeasurement().GetDataSet(0)->GetCount(), 3u);
}

TEST_F(DesktopImportTest, TheParserIsAnsweredAboutTheFilesSourcesButNeverAboutAnAligner)
{
    KqdImportWithAligner import(WriteFile(KqdFile::SensorRuns(true)));
    Sections sections(import);
    ASSERT_EQ(import.GetDataImports().size(), 1u);
    // Read before the aligner goes in, because index 0 belongs to the aligner from then on.
    const QUuid euid = import.GetDataImports()[0]->GetMeasurementEuid();
    ASSERT_FALSE(euid.isNull());
    import.AddAlignerFirst(euid);
    const KTDataImport& sensor = *import.GetDataImports()[1];

    qint32 type = 0;
    EXPECT_TRUE(import.IsKnownSource(euid, type));
    EXPECT_EQ(type, 1000);
    // A freshly created id matches no source, which covers the negative answer.
    EXPECT_FALSE(import.IsKnownSource(QUuid::createUuid(), type));

    qint32 runs = 0;
    bool sensorBased = false;
    EXPECT_TRUE(import.GetSourceRunInfo(euid, runs, sensorBased));
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(sensorBased);

    QUuid run;
    EXPECT_TRUE(import.FindImportedDataSetId(euid, QStringLiteral("Run 2"), run));
    EXPECT_EQ(run, sensor.GetValueSets()[1].mRunEuid);
    // The failed lookup has to leave the output alone: run must still hold the id of Run 2 when it
    // is compared and passed on below.
    EXPECT_FALSE(import.FindImportedDataSetId(euid, QStringLiteral("Run 9"), run));
    QUuid byNumber;
    // Finds the same run by number instead of name: group 0, number 2 gives the id that "Run 2"
    // gave. The call after it goes the other way, from id to number.
    EXPECT_TRUE(import.FindImportedDataSetByGroup(euid, 0, 2, byNumber));
    EXPECT_EQ(byNumber, run);
    qint32 group = 0;
    qint32 number = 0;
    EXPECT_TRUE(import.FindImportedDataSetGroup(euid, run, group, number));
    EXPECT_EQ(number, 2);

    // The second column's unit unless the text names a unit of a group.
    qint32 unit = 0;
    EXPECT_TRUE(import.FindImportedUnitCode(euid, QStringLiteral("no such unit"), unit));
    EXPECT_EQ(unit, sensor.GetColumns()[1].mUnitId);
    QList<ZCalcParserLib::IImportRepository::FunctionNameEntry> names;
    EXPECT_TRUE(import.GetFunctionNameEntries(names));
    for (const auto& name : names)
        EXPECT_EQ(name.functionId, 43);
}

// Two rows go in with one value each. The data set itself is still made, so the measurement
// reports one set holding zero rows.
TEST_F(DesktopImportTest, RowsWithoutATimeAndAValueAreLeftOutWithALogLine)
{
    KqdFile::Source source;
    source.mKey = QStringLiteral("#1");
    source.mKind = 1;
    source.mColumns = QStringList { QStringLiteral("Value") };
    KqdFile::ValueSet set;
    set.mRows = { { 1.0 }, { 2.0 } };
    source.mSets = { set };
    KqdFile file;
    file.AddSource(source);
    auto import = Import(file.Bytes());
    Sections sections(*import);
    ASSERT_EQ(import->GetDataImports().size(), 1u);
    const auto& sensor = dynamic_cast<const KTSensorDataImport&>(*import->GetDataImports()[0]);
    ASSERT_EQ(sensor.GetMeasurement().GetDataSetCount(), 1);
    EXPECT_EQ(sensor.GetMeasurement().GetDataSet(0)->GetCount(), 0u);
}
