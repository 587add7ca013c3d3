// The DataRepository section that the import records write, staged as an experiment's main.xml with
// the value files it names, opened by the program's own document like a saved experiment, then saved
// and opened again.
#include "tests/CrossPlatform/app/ProgramDocumentServices.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordingFixture.h"
#include "tests/support/archive/ZipFixture.h"

#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/import/records/DataMeasurement.h"
#include "CrossPlatform/import/records/DataSetRecord.h"
#include "CrossPlatform/import/records/ExperimentalConstantDataSource.h"
#include "CrossPlatform/import/records/RepositoryElements.h"
#include "CrossPlatform/import/records/RunParameterTable.h"
#include "CrossPlatform/import/records/SamplePeriodTable.h"
#include "CrossPlatform/import/records/UserEnteredMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ISingleValueDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "calculator/manager/ZCalcManager.h"
#include "framework/core/paths/ProgramPaths.h"

#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace ImportHelper;

// These ids tie the section together: the sensor data sets, the text column and the run records
// use the same id for the same run.
const QUuid RunIds[2] = { QUuid(QStringLiteral("{a1000000-0000-4000-8000-000000000001}")),
    QUuid(QStringLiteral("{a1000000-0000-4000-8000-000000000002}")) };
const QUuid SensorIds[2] = { QUuid(QStringLiteral("{b1000000-0000-4000-8000-000000000001}")),
    QUuid(QStringLiteral("{b1000000-0000-4000-8000-000000000002}")) };
const QUuid ColumnId(QStringLiteral("{b1000000-0000-4000-8000-000000000003}"));
const QUuid ConstantId(QStringLiteral("{b1000000-0000-4000-8000-000000000004}"));
// The key under which the run's name is looked up as a parameter. WriteSection never mentions it,
// so finding the names by it shows that the run table was written under the id the program uses.
const QUuid RunNameId(QStringLiteral("{6146dbbd-4655-4ef2-8e97-41077f540fc8}"));

// Gives each sensor and run its own range, so swapped data sets are noticed: sensor 1, run 1,
// point 2 is 10 + 1 + 0.5 = 11.5. Steps of a quarter are exact in binary, which allows comparison
// without a tolerance.
double Value(int sensor, int run, int i)
{
    return 10.0 * sensor + run + i * 0.25;
}

// Holds the document together with the writing and checking halves of the round trip, so that the
// same expectations can be applied after the import and again after the reopening.
class ImportedRepositoryDocumentTest : public RecordingTest
{
protected:
    void SetUp() override
    {
        RecordingTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadShippedEnglishStrings());
        mControl = ZExperimentControl::Instance();
        mControl->Initialize();
        ZCalcManager::CreateInstance();
        ZCalcManager::Instance()->Reset();
        ASSERT_TRUE(mFolder.isValid());
        mDocument = std::make_unique<VelmarinDocument>(ProgramServicesWithoutUser(mWarnings), mFolder.path());
    }
    void TearDown() override
    {
        // Released before the calculation manager and the control are taken down, since the
        // document works with both.
        mDocument.reset();
        ZCalcManager::DestroyInstance();
        mControl->Cleanup();
        RecordingTest::TearDown();
    }

    // The importers' order: fixed elements, sources, runs, calculations.
    void WriteSection(QDomElement& section)
    {
        WriteSelectionManager(section);
        WriteMasterTimeMeasurement(section);
        WriteDataTimerMeasurement(section);
        for (int sensor = 0; sensor < 2; ++sensor) {
            DataMeasurement measurement;
            measurement.mTypeCode = 1000;
            measurement.mName = QStringLiteral("Sensor %1").arg(sensor + 1);
            measurement.mEuid = SensorIds[sensor];
            for (int run = 0; run < 2; ++run) {
                // Allocated here and handed to the measurement by AddDataSet; the test keeps no
                // ownership and does not delete it.
                auto* dataSet = new DataSetRecord(DataSetRecord::SensorValues);
                dataSet->mName = QStringLiteral("Run %1").arg(run + 1);
                dataSet->mDataSetId = RunIds[run];
                // Group numbers start at 1 while the loop starts at 0. ExpectImported asks for run
                // + 1 accordingly.
                dataSet->mDataGroupNumber = run + 1;
                for (int i = 0; i < 3; ++i)
                    dataSet->AppendPoint(i * 0.5, Value(sensor, run, i));
                measurement.AddDataSet(dataSet);
            }
            // Written only once both data sets have been added, because the element describes the
            // measurement as it stands at this moment.
            DataSource::WriteMeasurementElement(measurement, section);
        }
        UserEnteredMeasurement column;
        column.mName = QStringLiteral("Colour");
        column.mEuid = ColumnId;
        column.mUserDataType = 2;
        column.mDataSetsTrackRuns = true;
        // Only the first run gets texts. The column is thus shorter than the list of runs, and its
        // two rows also differ in number from the three sensor points.
        auto* texts = new DataSetRecord(DataSetRecord::TextColumn);
        texts->mName = QStringLiteral("Run 1");
        texts->mDataSetId = RunIds[0];
        texts->AppendIndexedText(0, QStringLiteral("red"));
        texts->AppendIndexedText(1, QStringLiteral("blue"));
        column.AddDataSet(texts);
        DataSource::WriteMeasurementElement(column, section);
        ExperimentalConstantDataSource constant;
        constant.mTypeCode = 101;
        constant.mName = QStringLiteral("g");
        constant.mEuid = ConstantId;
        constant.mValue = 9.80665;
        DataSource::WriteSourceElement(constant, section);
        // Numbers, names and ids repeat those of the data sets above. A mismatch would leave data
        // sets that belong to no listed run.
        RunParameterTable runs;
        for (int run = 0; run < 2; ++run) {
            RunRecord record;
            record.mRunNumber = run + 1;
            record.mName = QStringLiteral("Run %1").arg(run + 1);
            record.mRunId = RunIds[run];
            runs.AddRun(record);
        }
        RunParameterTable::WriteRunParameters(runs, section);
        WriteCalculationManager(section);
    }

    // Reads through the repository and the parameter manager and never through the records, so it
    // sees only what the opened file delivered. It changes nothing and can run after each opening.
    void ExpectImported()
    {
        for (int sensor = 0; sensor < 2; ++sensor) {
            // A dynamic_cast of a null pointer is null again, so the assertion below covers both a
            // missing source and one of the wrong type.
            auto* measurement
                = dynamic_cast<ZData::IDataMeasurement*>(mRepository->GetDataSource(SensorIds[sensor]));
            ASSERT_NE(measurement, nullptr) << sensor;
            for (int run = 0; run < 2; ++run) {
                ZDataSet* dataSet = measurement->FindDataSet(1, run + 1);
                ASSERT_NE(dataSet, nullptr) << sensor << run;
                ASSERT_EQ(dataSet->GetCount(), 3u);
                for (uint32_t i = 0; i < 3; ++i) {
                    ZDataValue value;
                    dataSet->GetValue(i, value);
                    EXPECT_EQ(value.GetValue(), Value(sensor, run, int(i)));
                }
            }
        }
        auto* column = dynamic_cast<ZDataMeasurement*>(mRepository->GetDataSource(ColumnId));
        ASSERT_NE(column, nullptr);
        // Found by run id here, whereas the sensor data sets are found by number; between them
        // both ways of reaching a run's data are exercised.
        ZDataSet* texts = column->LookupDataSet(RunIds[0]);
        ASSERT_NE(texts, nullptr);
        ASSERT_EQ(texts->GetCount(), 2u);
        ZTextValue text;
        // Row 1 is the second text. Reading it, and not row 0, shows that the row indexes were
        // kept.
        texts->GetDisplayValue(1, text);
        EXPECT_EQ(text.GetText(), QStringLiteral("blue"));
        auto* constant = dynamic_cast<ZData::ISingleValueDataSource*>(mRepository->GetDataSource(ConstantId));
        ASSERT_NE(constant, nullptr);
        ZDataValue g;
        constant->GetValue(g);
        EXPECT_EQ(g.GetValue(), 9.80665);
        ZDataParameterManager* parameters = ZDataParameterManager::Instance();
        ASSERT_NE(parameters, nullptr);
        for (uint32_t run = 1; run <= 2; ++run) {
            QVariant name;
            parameters->GetRunParameterValue(name, run, RunNameId);
            EXPECT_EQ(name.toString(), QStringLiteral("Run %1").arg(run));
        }
    }

    // Clears the control, the calculations, the repository and the document between openings.
    // Without it the checks could be met by data still in memory from the step before.
    void StartAfresh()
    {
        mControl->Reset();
        ZCalcManager::Instance()->Reset();
        mRepository->Reset();
        mDocument->Reset();
    }

    QTemporaryDir mFolder;
    std::unique_ptr<VelmarinDocument> mDocument;
    ZExperimentControl* mControl = nullptr;
    QStringList mWarnings;
};

// Runs the section through two openings: first from an archive assembled by hand, then from the
// one the program saves itself. Anything that is read but not written back is lost in the second.
TEST_F(ImportedRepositoryDocumentTest, AnImportedSectionOpensLikeASavedExperimentAndSavesAndReopens)
{
    SamplePeriodTable::ClearSamplePeriods();
    // An empty experiment gives the document's own main.xml; its repository section is replaced.
    mDocument->SetFilePath(mFolder.filePath(QStringLiteral("empty.vlm")));
    ASSERT_TRUE(mDocument->Save());
    // Saving leaves main.xml behind in the content folder, so it can be read there without
    // unpacking the archive.
    QFile mainXml(AbsoluteFilePath(QStringLiteral("main.xml")));
    ASSERT_TRUE(mainXml.open(QIODevice::ReadOnly));
    QDomDocument main;
    ASSERT_TRUE(main.setContent(mainXml.readAll()));
    mainXml.close();
    QDomElement root = main.documentElement();
    const QDomElement old = root.firstChildElement(QStringLiteral("DataRepository"));
    ASSERT_FALSE(old.isNull());
    QDomElement section = main.createElement(QStringLiteral("DataRepository"));
    // The new element is put in place while still empty. QDomElement is a shared handle, so what
    // WriteSection adds afterwards lands in the tree of main.
    root.replaceChild(section, old);
    WriteSection(section);
    // Serialised only after WriteSection has filled the tree; any earlier and the archive would
    // hold an empty repository section.
    QList<ZipFixtureEntry> entries { { QStringLiteral("main.xml"), main.toByteArray() } };
    const QDir staging = GetContentFolder(ContentRoot);
    // The folder is walked after the section has been written, so value files placed there along
    // the way are picked up too.
    for (QDirIterator files(staging.path(), QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        // Names relative to the content folder become the entry names, which keeps subfolders
        // intact inside the archive.
        const QString name = staging.relativeFilePath(files.next());
        QFile file(files.filePath());
        // The main.xml on disk still has the old section, and the edited one is already in the
        // list, so it is skipped to avoid a duplicate entry.
        if (name != QStringLiteral("main.xml") && file.open(QIODevice::ReadOnly))
            entries.append({ name, file.readAll() });
    }
    const QString imported = mFolder.filePath(QStringLiteral("imported.vlm"));
    ASSERT_TRUE(WriteZipFixture(imported, entries));

    StartAfresh();
    ASSERT_TRUE(mDocument->Load(imported, false, 0));
    ExpectImported();

    const QString saved = mFolder.filePath(QStringLiteral("saved.vlm"));
    // A new path keeps the hand-made archive untouched and makes sure that the second opening
    // reads what the program wrote.
    mDocument->SetFilePath(saved);
    ASSERT_TRUE(mDocument->Save());
    StartAfresh();
    ASSERT_TRUE(mDocument->Load(saved, false, 0));
    ExpectImported();
    // The one message of the opens: the imported sensors' hardware is not connected.
    for (const QString& warning : qAsConst(mWarnings))
        EXPECT_TRUE(warning.startsWith(QStringLiteral("Sensors Not Connected"))) << warning.toStdString();
}

} // namespace
