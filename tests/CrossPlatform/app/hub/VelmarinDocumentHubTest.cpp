#include "tests/CrossPlatform/app/ProgramDocumentServices.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordedRun.h"
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/hub/HubRecordingFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/xml/DomComparison.h"

#include "CrossPlatform/app/VelmarinDocument.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"

#include <QDomDocument>
#include <QTemporaryDir>

#include <memory>

namespace {

// A run recorded through the controller from a real sensor on the hub, kept by the program's own
// document across a save, a new experiment and an open.
class VelmarinDocumentHubTest : public HubRecordingFixture
{
protected:
    void SetUp() override
    {
        HubRecordingFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(LoadShippedEnglishStrings());
        ASSERT_TRUE(mFolder.isValid());
        mDocument = std::make_unique<VelmarinDocument>(ProgramServicesWithoutUser(mWarnings), mFolder.path());
    }
    void TearDown() override
    {
        mDocument.reset();
        HubRecordingFixture::TearDown();
    }

    QDomDocument ControlSection() { return SavedControlSection(*mControl); }

    QTemporaryDir mFolder;
    std::unique_ptr<VelmarinDocument> mDocument;
    QStringList mWarnings;
};

TEST_F(VelmarinDocumentHubTest, ARunRecordedThroughTheControllerComesBackBitExact)
{
    QStringList lines;
    const int run = RecordTwoSeconds(lines);
    ASSERT_NE(VoltsMirror(), nullptr);
    const QUuid runId = ZDataRepository::GetDataParameterManager()->GetRunRowId(uint32_t(run));
    const RecordedRun recorded = RecordedRun::Read(*VoltsMirror(), runId);
    ASSERT_EQ(recorded.mValues.size(), 20);
    const QDomDocument control = ControlSection();

    const QString path = mFolder.filePath(QStringLiteral("hub.vlm"));
    mDocument->SetFilePath(path);
    ASSERT_TRUE(mDocument->Save());
    // A new experiment: the sensor stays plugged in and is heard again by the emptied repository.
    mControl->Reset();
    ZDataRepository::Instance()->Reset();
    mDocument->Reset();
    mProbe->Announce();
    ASSERT_NE(VoltsMirror(), nullptr);
    ASSERT_EQ(VoltsMirror()->LookupDataSet(runId), nullptr);

    ASSERT_TRUE(mDocument->Load(path, false, 0));
    ASSERT_NE(VoltsMirror(), nullptr);
    EXPECT_TRUE(RecordedRun::Read(*VoltsMirror(), runId).IsSameAs(recorded));
    EXPECT_EQ(mControl->GetRunNumbers(), QList<int> { run });
    QString difference;
    EXPECT_TRUE(SameElement(control.documentElement(), ControlSection().documentElement(), &difference))
        << difference.toStdString();
    EXPECT_TRUE(ZDataRepository::Instance()->GetMeasurementsLoadedUnbound().isEmpty());
    EXPECT_TRUE(mWarnings.isEmpty()) << mWarnings.join('\n').toStdString();
}

} // namespace
