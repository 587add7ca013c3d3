// An importer that writes its Hardware and ExperimentControl sections with the import records, opened
// through the program's own document: the hardware manager rebuilds the interface with its sensor and
// output, the controller its recording set-up, and the next run continues the imported numbering.
#include "tests/CrossPlatform/app/ProgramDocumentServices.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordingFixture.h"

#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/import/IExperimentFileImport.h"
#include "CrossPlatform/import/records/ExperimentControlRecord.h"
#include "CrossPlatform/import/records/HardwareWriter.h"
#include "CrossPlatform/import/records/InterfaceRecord.h"
#include "CrossPlatform/import/records/RepositoryElements.h"
#include "CrossPlatform/import/records/RunParameterTable.h"
#include "CrossPlatform/import/records/SamplePeriodTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"
#include "calculator/manager/ZCalcManager.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikOutput.h"

#include <QDomElement>
#include <QTemporaryDir>

namespace {

using namespace ImportHelper;

// The same number is written into the interface record and used afterwards to find the rebuilt
// interface.
constexpr int RQ940 = 13;
constexpr uint32_t TemperatureSensor = 1001;
// Serves as the channel in the sensor record and as the index into the interface's channel list,
// so the two must count alike.
constexpr int ProbeChannel = 4;
constexpr int SignalOutputKind = 1;
// Only the output kind goes into the record. The channel below is where the rebuilt output is
// expected, so the program has to derive 35 from kind 1 by itself.
constexpr int SignalOutputChannel = 35;
constexpr double StopAfterSeconds = 12.5;

// What the importers of the older programs do with the records, for a file of one interface, two
// numbered runs (1 and 3) and a time to stop after.
class RecordsImporter : public IExperimentFileImport
{
public:
    // Keeps references to the caller's ids, which ImportHardware fills in later. The caller's
    // variables must therefore outlive the importer.
    RecordsImporter(QUuid& sensor, QUuid& output)
        : mSensor(sensor)
        , mOutput(output)
    {
        // The sample period table is static, so entries left by an earlier import would otherwise
        // mix with this one.
        SamplePeriodTable::ClearSamplePeriods();
        // Added in descending order with a gap at 2, so the check on the numbers in use cannot
        // pass by mere counting or by keeping the order of insertion.
        for (int32_t number : { 3, 1 }) {
            RunRecord run;
            run.mRunNumber = number;
            run.mName = QStringLiteral("Run %1").arg(number);
            run.mRunId = QUuid::createUuid();
            run.mNumbered = true;
            mRuns.AddRun(run);
        }
    }
    void ImportHeader(QDomElement&) override { }
    bool HasNameFactory() override { return false; }
    void ImportNameFactory(QDomElement&) override { }
    void ImportHardware(QDomElement& element) override
    {
        InterfaceRecord record;
        record.SetInterfaceType(RQ940);
        SensorRecord sensor(TemperatureSensor);
        sensor.mChannelIndex = ProbeChannel;
        sensor.mSamplePeriod = 0.5;
        record.AddSensor(sensor);
        const OutputRecord output(SignalOutputKind);
        record.AddOutput(output);
        WriteInterfaceRecord(record, element);
        // The ids are taken from the records that were written, which lets the test compare the
        // rebuilt sensor and output by identity and not just by type.
        mSensor = sensor.mEuid;
        mOutput = output.mEuid;
    }
    void ImportDataRepository(QDomElement& element) override
    {
        WriteSelectionManager(element);
        WriteMasterTimeMeasurement(element);
        WriteDataTimerMeasurement(element);
        // The run table written here is the one ImportExperimentControl uses as well, so both
        // sections describe the same two runs.
        RunParameterTable::WriteRunParameters(mRuns, element);
        WriteCalculationManager(element);
    }
    bool HasDataCalculations() override { return false; }
    void ImportDataCalculations(QDomElement&) override { }
    void ImportExperimentControl(QDomElement& element) override
    {
        ExperimentControlRecord record(mRuns, 1, true);
        // This time limit has to come back as an active stop condition on the master time source,
        // with 12.5 as its threshold.
        record.SetStopAfterTime(StopAfterSeconds);
        ExperimentControlRecord::WriteExperimentControl(record, element);
    }
    void ImportWorkspace(QDomElement&) override { }
    void ImportPageToolManager(QDomElement&) override { }
    bool HasImportMessage() override { return false; }
    QString GetImportMessage() override { return QString(); }

private:
    RunParameterTable mRuns;
    QUuid& mSensor;
    QUuid& mOutput;
};

// Brings up the hardware, control and calculation singletons around a document whose importer is
// replaced by RecordsImporter. These singletons outlive a single test, so TearDown has to undo
// each of them.
class ImportedHardwareDocumentTest : public RecordingTest
{
protected:
    void SetUp() override
    {
        RecordingTest::SetUp();
        // A fatal failure inside a helper ends only that helper; the wrapper is what makes SetUp
        // stop as well.
        ASSERT_NO_FATAL_FAILURE(LoadShippedEnglishStrings());
        ASSERT_TRUE(ZDatasheetCatalog::Instance().Load());
        ASSERT_TRUE(ZHWResourceInfo::Instance().BuildStringMaps(QStringLiteral("enu")));
        OrvikHardware::Create(true, HardwareBuses());
        // The book of used numbers is shared by the process. Run numbers left from another test
        // would change the expected next number, so it is cleared here and again in TearDown.
        ZNumberedObjectID::ResetNumberBook();
        mControl = ZExperimentControl::Instance();
        mControl->Initialize();
        ZCalcManager::CreateInstance();
        ZCalcManager::Instance()->Reset();
        ASSERT_TRUE(mFolder.isValid());
        DocumentServices services = ProgramServicesWithoutUser(mWarnings);
        // Ignores the file name and always supplies the test's importer, so no real file of the
        // older format has to be read. Capturing this is sound because the document is destroyed
        // before the fixture's members.
        services.mCreateImporter = [this](const QString&) -> std::unique_ptr<IExperimentFileImport> {
            return std::make_unique<RecordsImporter>(mSensor, mOutput);
        };
        mDocument = std::make_unique<VelmarinDocument>(services, mFolder.path());
    }
    void TearDown() override
    {
        // The document goes first, while the managers it works with still exist.
        mDocument.reset();
        ZCalcManager::DestroyInstance();
        mControl->Cleanup();
        OrvikHardware::Destroy();
        ZNumberedObjectID::ResetNumberBook();
        SamplePeriodTable::ClearSamplePeriods();
        RecordingTest::TearDown();
    }

    QTemporaryDir mFolder;
    std::unique_ptr<VelmarinDocument> mDocument;
    ZExperimentControl* mControl = nullptr;
    QStringList mWarnings;
    QUuid mSensor;
    QUuid mOutput;
};

TEST_F(ImportedHardwareDocumentTest, TheImportedSetUpOpensWithItsInterfaceConditionsAndRunNumbers)
{
    // The test creates no file of this name; the path only leads the document to the importer.
    ASSERT_TRUE(mDocument->Load(mFolder.filePath(QStringLiteral("older.kqd")), false, 0));
    // A null id would mean that ImportHardware never ran, which would make the later comparisons
    // meaningless.
    ASSERT_FALSE(mSensor.isNull());

    const QVector<OrvikInterface*> interfaces = OrvikHardware::Instance()->GetInterfacesOfType(RQ940, false);
    ASSERT_EQ(interfaces.size(), 1);
    const QVector<Korvel::IInterfaceChannel*> channels = interfaces[0]->GetChannels();
    // The index used further down is 35, so at least 36 channels are needed before the list may be
    // accessed.
    ASSERT_GT(channels.size(), SignalOutputChannel);
    auto* sensor = dynamic_cast<OrvikSensor*>(channels[ProbeChannel]->GetSensor());
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(sensor->GetEUID(), mSensor);
    EXPECT_EQ(sensor->GetSensorID(), int(TemperatureSensor));
    auto* outputChannel = dynamic_cast<OrvikInterfaceChannel*>(channels[SignalOutputChannel]);
    ASSERT_NE(outputChannel, nullptr);
    ASSERT_NE(outputChannel->GetOrvikOutput(), nullptr);
    EXPECT_EQ(outputChannel->GetOrvikOutput()->GetEUID(), mOutput);

    auto* settings = dynamic_cast<ZExperimentSettings*>(mControl->GetActiveSettings());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetRecordingMode(), int(ExperimentControls::Continuous));
    ZStopCondition& stop = settings->GetStopCondition();
    EXPECT_TRUE(stop.GetActive());
    EXPECT_EQ(stop.GetBehavior(), 4);
    // Compared exactly, which works because 12.5 has an exact binary form and survives being
    // written as text.
    EXPECT_EQ(stop.GetThreshold().GetValue(), StopAfterSeconds);
    EXPECT_EQ(stop.GetDataSourceId(), MasterTimeEuid());

    // Runs 1 and 3 were imported: the next one is 4, and 2 stays free.
    EXPECT_EQ(ZNumberedObjectID::InUseNumbers().value(QStringLiteral("Run")), QVector<int32_t>({ 1, 3 }));
    EXPECT_EQ(mControl->CreateEmptyRun(), 4);
}

} // namespace
