/*
 * Records a run, adds controller settings that refer to its measurement, saves, empties the
 * experiment and loads the file again. Ids, samples and the control section are copied out before
 * SaveAndStartAfresh, because the measurement is gone afterwards and has to be looked up anew. The
 * first test announces the sensor before loading and expects the measurement bound to it; the
 * second leaves it out and expects one warning and an unbound measurement that keeps its run, also
 * through another save.
 */
#include "tests/CrossPlatform/app/ProgramDocumentServices.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordedRun.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordingFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/xml/DomComparison.h"

#include "CrossPlatform/app/ExperimentFileNames.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDomDocument>
#include <QTemporaryDir>

using namespace ExperimentControls;

namespace {

// An experiment recorded from a simulated sensor, with controller settings, saved by the program's
// own document and opened again after a new experiment.
class VelmarinDocumentRecordingTest : public RecordingTest
{
protected:
    void SetUp() override
    {
        RecordingTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadShippedEnglishStrings());
        mControl = ZExperimentControl::Instance();
        mControl->Initialize();
        ASSERT_TRUE(mFolder.isValid());
        mDocument = std::make_unique<VelmarinDocument>(ProgramServicesWithoutUser(mWarnings), mFolder.path());
    }
    void TearDown() override
    {
        // Reset here because mWarnings, declared after mDocument, would otherwise be destroyed
        // before it.
        mDocument.reset();
        mControl->Cleanup();
        RecordingTest::TearDown();
    }

    QDomDocument ControlSection() { return SavedControlSection(*mControl); }

    // Records run 1 from a sensor "A" and gives the controller settings that name its measurement.
    void RecordExperiment()
    {
        mSensor = &AddSensor(QStringLiteral("A"), 0.02);
        // The run is recorded before settings 3 exist, so their mode and sampling rate have no
        // part in it.
        Record(1, 600);
        IExperimentSettings* settings = mControl->CreateSettings(3, false);
        settings->SetRecordingMode(FastMonitor);
        settings->SetCommonSamplingRate(SamplingRate(1.0 / 3.0, int32_t(SamplingRate::Seconds)));
        ZStartCondition& start = settings->GetStartCondition();
        // The start condition holds the measurement's id, not a pointer, so it still names the
        // measurement after loading as long as that comes back under the same id.
        start.SetDataSourceId(MirrorOf(*mSensor)->GetEUID());
        start.SetThreshold(ZPhysicalQuantity(0.1, 0));
        start.SetActive(true);
        mControl->SetActiveSettings(3);
    }

    // Saves, then empties everything as the new-experiment command does.
    QString SaveAndStartAfresh()
    {
        const QString path = mFolder.filePath(QStringLiteral("lab.vlm"));
        mDocument->SetFilePath(path);
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns a string.
        EXPECT_TRUE(mDocument->Save());
        mControl->Reset();
        mRepository->Reset();
        mDocument->Reset();
        return path;
    }

    QTemporaryDir mFolder;
    std::unique_ptr<VelmarinDocument> mDocument;
    ZExperimentControl* mControl = nullptr;
    SimulatedSensor* mSensor = nullptr;
    QStringList mWarnings;
};

TEST_F(VelmarinDocumentRecordingTest, ARecordedRunAndTheControllerComeBackEqual)
{
    RecordExperiment();
    const QUuid euid = MirrorOf(*mSensor)->GetEUID();
    const RecordedRun recorded = RecordedRun::Read(*MirrorOf(*mSensor), RunId(1));
    // Thirty samples noted here mean that the comparison after loading cannot succeed on two empty
    // runs.
    ASSERT_EQ(recorded.mValues.size(), 30);
    const QDomDocument control = ControlSection();

    const QString path = SaveAndStartAfresh();
    // Both gone: the measurement and settings found below come from the file.
    ASSERT_EQ(MirrorOf(*mSensor), nullptr);
    ASSERT_EQ(mControl->FindSettings(3), nullptr);
    // Announced before the load, so that the measurement finds its sensor and the list of unbound
    // ones stays empty.
    AnnounceAgain();
    ASSERT_TRUE(mDocument->Load(path, false, 0));

    ZSensorMeasurement* mirror = MirrorOf(*mSensor);
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->GetEUID(), euid);
    EXPECT_TRUE(RecordedRun::Read(*mirror, RunId(1)).IsSameAs(recorded));
    QString difference;
    // Both sides are sections written by the control, one before the save and one after the load;
    // difference tells where they part.
    EXPECT_TRUE(SameElement(control.documentElement(), ControlSection().documentElement(), &difference))
        << difference.toStdString();
    EXPECT_EQ(mControl->GetActiveSettingsId(), 3);
    EXPECT_TRUE(mRepository->GetMeasurementsLoadedUnbound().isEmpty());
    EXPECT_TRUE(mWarnings.isEmpty()) << mWarnings.join('\n').toStdString();
}

TEST_F(VelmarinDocumentRecordingTest, AMissingSensorsMeasurementIsNamedToTheUserAndKeepsItsRun)
{
    RecordExperiment();
    const QUuid euid = MirrorOf(*mSensor)->GetEUID();
    const RecordedRun recorded = RecordedRun::Read(*MirrorOf(*mSensor), RunId(1));
    const QString path = SaveAndStartAfresh();

    // The sensor is not announced again: it is gone.
    ASSERT_TRUE(mDocument->Load(path, false, 0));
    EXPECT_EQ(mRepository->GetMeasurementsLoadedUnbound(), QList<QUuid>({ euid }));
    ASSERT_EQ(mWarnings.size(), 1);
    // The message is the title, a bar and then the text, in which the sensor's measurement stands
    // on a line of its own, hence the line breaks around A.
    EXPECT_TRUE(
        mWarnings.first().startsWith(ZResourceManager::GetString(UnboundMeasurementsTitleText) + "|"));
    EXPECT_TRUE(mWarnings.first().contains(QStringLiteral("\nA\n"))) << mWarnings.first().toStdString();
    // Looked up by the id noted before the save, which needs no sensor.
    auto* unbound = dynamic_cast<ZSensorMeasurement*>(mRepository->GetDataSource(euid));
    ASSERT_NE(unbound, nullptr);
    EXPECT_TRUE(RecordedRun::Read(*unbound, RunId(1)).IsSameAs(recorded));

    // Saved again without its sensor, it still comes back with its run.
    mWarnings.clear();
    const QString again = SaveAndStartAfresh();
    ASSERT_TRUE(mDocument->Load(again, false, 0));
    // The earlier pointer went stale when the repository was reset, so the measurement is fetched
    // again.
    unbound = dynamic_cast<ZSensorMeasurement*>(mRepository->GetDataSource(euid));
    ASSERT_NE(unbound, nullptr);
    EXPECT_TRUE(RecordedRun::Read(*unbound, RunId(1)).IsSameAs(recorded));
    EXPECT_EQ(mWarnings.size(), 1);
}

} // namespace
