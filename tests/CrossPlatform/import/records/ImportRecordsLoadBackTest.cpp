// A DataRepository section written by the import records is read by the repository's own loader like a
// saved experiment's, and saved and read again the same: its sources, data sets, constant and runs.
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/data/KeepValueFiles.h"
#include "tests/support/data/TemporaryStaging.h"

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
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"

#include <QDomDocument>

#include <gtest/gtest.h>

namespace {

using namespace ImportHelper;

// The same ids go on the data sets and on the run records, and ExpectLoaded looks the data sets up
// by them, so a run and its data stay tied through loading.
const QUuid RunIds[2] = { QUuid(QStringLiteral("{a0000000-0000-4000-8000-000000000001}")),
    QUuid(QStringLiteral("{a0000000-0000-4000-8000-000000000002}")) };
const QUuid SensorIds[2] = { QUuid(QStringLiteral("{b0000000-0000-4000-8000-000000000001}")),
    QUuid(QStringLiteral("{b0000000-0000-4000-8000-000000000002}")) };
const QUuid ColumnId(QStringLiteral("{b0000000-0000-4000-8000-000000000003}"));
const QUuid ConstantId(QStringLiteral("{b0000000-0000-4000-8000-000000000004}"));

// WriteSection and ExpectLoaded describe the same content twice, once as records and once as
// loaded objects. A name, count or value changed in one has to change in the other.
class ImportRecordsLoadBackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseEnglishNumberTexts();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
    }
    // The repository is a single shared instance, so it is taken down after the test and the next
    // one starts with its own.
    void TearDown() override { ZDataRepository::DestroyInstance(); }

    // Two sensors of two runs each, a text column, the constant g and the runs, in the importers' order.
    QDomElement WriteSection(QDomDocument& document)
    {
        // QDomElement is a handle to a shared node: what the writers append below goes into the
        // caller's document, and the returned section is that same node.
        QDomElement section = document.createElement(QStringLiteral("DataRepository"));
        document.appendChild(section);
        WriteSelectionManager(section);
        WriteMasterTimeMeasurement(section);
        WriteDataTimerMeasurement(section);
        for (int sensor = 0; sensor < 2; ++sensor) {
            // The record is destroyed at the end of each pass, long before Load runs. Whatever the
            // loader needs must by then be in the section or in storage that outlives the record.
            DataMeasurement measurement;
            measurement.mTypeCode = 1000;
            measurement.mName = QStringLiteral("Sensor %1").arg(sensor + 1);
            measurement.mEuid = SensorIds[sensor];
            for (int run = 0; run < 2; ++run) {
                auto* dataSet = new DataSetRecord(DataSetRecord::SensorValues);
                dataSet->mName = QStringLiteral("Run %1").arg(run + 1);
                dataSet->mDataSetId = RunIds[run];
                // Group numbers count from 1 while the loop counts from 0. ExpectLoaded finds the
                // data set again by this number as well as by its id.
                dataSet->mDataGroupNumber = run + 1;
                // Three points at times 0, 0.5 and 1, few enough for ExpectLoaded to compare each
                // one.
                for (int i = 0; i < 3; ++i)
                    dataSet->AppendPoint(i * 0.5, Value(sensor, run, i));
                measurement.AddDataSet(dataSet);
            }
            DataSource::WriteMeasurementElement(measurement, section);
        }
        UserEnteredMeasurement column;
        column.mName = QStringLiteral("Colour");
        column.mEuid = ColumnId;
        column.mUserDataType = 2;
        column.mDataSetsTrackRuns = true;
        // Only the first run gets texts. The data set takes that run's id, in a column whose data
        // sets track runs.
        auto* texts = new DataSetRecord(DataSetRecord::TextColumn);
        texts->mName = QStringLiteral("Run 1");
        texts->mDataSetId = RunIds[0];
        texts->AppendIndexedText(0, QStringLiteral("red"));
        texts->AppendIndexedText(1, QStringLiteral("blue"));
        column.AddDataSet(texts);
        DataSource::WriteMeasurementElement(column, section);
        // A constant holds one value and no data sets, so it goes through WriteSourceElement
        // instead of WriteMeasurementElement.
        ExperimentalConstantDataSource constant;
        constant.mTypeCode = 101;
        constant.mName = QStringLiteral("g");
        constant.mEuid = ConstantId;
        constant.mValue = 9.80665;
        DataSource::WriteSourceElement(constant, section);
        RunParameterTable runs;
        for (int run = 0; run < 2; ++run) {
            // Number, name and id repeat what the data sets of the same run were given above. Run
            // 2 becomes number 2, "Run 2" and RunIds[1].
            RunRecord record;
            record.mRunNumber = run + 1;
            record.mName = QStringLiteral("Run %1").arg(run + 1);
            record.mRunId = RunIds[run];
            runs.AddRun(record);
        }
        RunParameterTable::WriteRunParameters(runs, section);
        return section;
    }

    // Gives each of the twelve points its own value, so a swapped sensor, run or row shows up.
    // Sensor 1, run 1, row 2 gives 10 + 1 + 0.5 = 11.5. Multiples of 0.25 are exact in binary,
    // which allows comparing with plain equality.
    static double Value(int sensor, int run, int i) { return 10.0 * sensor + run + i * 0.25; }

    // Looks everything up by id in the current repository, so it serves after both loads. A failed
    // ASSERT leaves only this function, and the test body carries on after it.
    void ExpectLoaded()
    {
        ZDataRepository* repository = ZDataRepository::Instance();
        for (int sensor = 0; sensor < 2; ++sensor) {
            // The cast gives null for an id that is not found as well as for a source of another
            // type, so one check covers both.
            auto* measurement = dynamic_cast<ZDataMeasurement*>(repository->GetDataSource(SensorIds[sensor]));
            ASSERT_NE(measurement, nullptr) << sensor;
            EXPECT_EQ(measurement->GetLongName(), QStringLiteral("Sensor %1").arg(sensor + 1));
            for (int run = 0; run < 2; ++run) {
                ZDataSet* dataSet = measurement->LookupDataSet(RunIds[run]);
                ASSERT_NE(dataSet, nullptr) << sensor << run;
                ASSERT_EQ(dataSet->GetCount(), 3u);
                EXPECT_EQ(dataSet->GetName(), QStringLiteral("Run %1").arg(run + 1));
                // The lookup by group number has to reach the very same object as the lookup by
                // run id, not just an equal one.
                EXPECT_EQ(measurement->FindDataSet(1, run + 1), dataSet);
                for (uint32_t i = 0; i < 3; ++i) {
                    ZDataValue value;
                    ZDataValue time;
                    EXPECT_EQ(dataSet->GetValue(i, value), 0u);
                    EXPECT_EQ(dataSet->GetIndependentValue(i, time), 0u);
                    EXPECT_EQ(value.GetValue(), Value(sensor, run, int(i)));
                    EXPECT_EQ(time.GetValue(), i * 0.5);
                }
            }
        }
        auto* column = dynamic_cast<ZDataMeasurement*>(repository->GetDataSource(ColumnId));
        ASSERT_NE(column, nullptr);
        ZDataSet* texts = column->LookupDataSet(RunIds[0]);
        ASSERT_NE(texts, nullptr);
        ASSERT_EQ(texts->GetCount(), 2u);
        ZTextValue text;
        // Row 1 is the second text appended, so a loader that returned the first row for every
        // index would fail here.
        texts->GetDisplayValue(1, text);
        EXPECT_EQ(text.GetText(), QStringLiteral("blue"));
        auto* constant = dynamic_cast<ZData::ISingleValueDataSource*>(repository->GetDataSource(ConstantId));
        ASSERT_NE(constant, nullptr);
        ZDataValue g;
        constant->GetValue(g);
        // 9.80665 has no exact binary form, so equality holds only if the number is written with
        // enough digits to read back as the same double.
        EXPECT_EQ(g.GetValue(), 9.80665);
        ZDataParameterManager* parameters = ZDataParameterManager::Instance();
        ASSERT_NE(parameters, nullptr);
        EXPECT_TRUE(parameters->HasRun(1));
        EXPECT_TRUE(parameters->HasRun(2));
        const QUuid runName(QStringLiteral("{6146dbbd-4655-4ef2-8e97-41077f540fc8}"));
        QVariant name;
        // The run is chosen by its number and the parameter by its id. Asking for run 2 tells the
        // runs apart, which a name taken from the first run would not.
        parameters->GetRunParameterValue(name, 2, runName);
        EXPECT_EQ(name.toString(), QStringLiteral("Run 2"));
    }
};

// Runs the content through two loads: from the section the records wrote, then from the section
// the repository itself saved. Sameness is judged by the loaded objects, not by comparing the two
// XML texts.
TEST_F(ImportRecordsLoadBackTest, TheRepositoryLoadsTheWrittenSectionAndSavesItTheSame)
{
    // The periods are kept in a static table, so those set by an earlier test in this process
    // could otherwise end up in the run parameters written here.
    SamplePeriodTable::ClearSamplePeriods();
    QDomDocument document;
    QDomElement section = WriteSection(document);
    ZDataRepository::Instance()->Load(section);
    ExpectLoaded();

    // Saving goes to a document of its own, so the second load sees only what Save wrote and
    // nothing of the first section.
    QDomDocument saved;
    QDomElement again = saved.createElement(QStringLiteral("DataRepository"));
    saved.appendChild(again);
    ZDataRepository* repository = ZDataRepository::Instance();
    repository->Save(again);
    // Emptied with its value files kept, as when the experiment is closed and opened again from its file.
    for (ZDataSource* source : repository->GetSources()) {
        // Sources of other types are passed over, as the cast gives null for them.
        if (auto* measurement = dynamic_cast<ZDataMeasurement*>(source)) {
            QList<ZDataSet*> dataSets;
            // The list is filled with every data set of the measurement. This has to happen before
            // Reset, while the repository still holds them.
            measurement->GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
            for (ZDataSet* dataSet : qAsConst(dataSets))
                KeepValueFiles(*dataSet);
        }
    }
    // Without emptying the repository first, the second check could be met by objects left from
    // the first load.
    repository->Reset();
    repository->Load(again);
    ExpectLoaded();
}

} // namespace
