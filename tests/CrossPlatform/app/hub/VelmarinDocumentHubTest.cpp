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
#include "hardware/catalog/ZDatasheetCatalog.h"

#include <QBuffer>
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

// Two sensors of three volt measurements each beside the probe, on the same hub.
class ClashingNamesTest : public VelmarinDocumentHubTest
{
protected:
    static constexpr int TripleSensor = 9205;

    bool LoadCatalog() override
    {
        QByteArray text = SamplingCatalog::Text();
        text.replace("<Sensors>", R"(<Sensors>
    <Sensor ID="9205" Name="Triple" DefaultRate="10Hz" MaxRate="1000Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" Internal="1" MeasType="Voltage" UnitType="V"/>
      <Measurement ID="1" Name="A" Type="LinearConv" Inputs="0" Params="2,1" MeasType="Voltage" UnitType="V" Visible="1"/>
      <Measurement ID="2" Name="B" Type="LinearConv" Inputs="0" Params="3,1" MeasType="Voltage" UnitType="V" Visible="1"/>
      <Measurement ID="3" Name="C" Type="LinearConv" Inputs="0" Params="4,1" MeasType="Voltage" UnitType="V" Visible="1"/>
    </Sensor>)");
        QBuffer buffer(&text);
        return ZDatasheetCatalog::Instance().LoadFrom(buffer);
    }
    void SetUp() override
    {
        VelmarinDocumentHubTest::SetUp();
        if (HasFatalFailure())
            return;
        for (int port : { 1, 2 }) {
            OrvikSensor* sensor = mInterface->PlaceSensor(TripleSensor, port);
            ASSERT_NE(sensor, nullptr);
            sensor->Announce();
            mTriples << sensor;
        }
    }
    ZData::IDataSource* Mirror(OrvikSensor* sensor, int measurement) const
    {
        OrvikMeasurement* own = sensor->FindMeasurementById(measurement);
        return own ? ZDataRepository::Instance()->GetDataSource(own->GetEUID()) : nullptr;
    }
    QStringList NamesOf(OrvikSensor* sensor) const
    {
        QStringList names;
        for (int measurement : { 1, 2, 3 }) {
            ZData::IDataSource* mirror = Mirror(sensor, measurement);
            names << (mirror ? mirror->GetLongName() : QStringLiteral("(none)"));
        }
        return names;
    }

    QVector<OrvikSensor*> mTriples;
};

TEST_F(ClashingNamesTest, MeasurementsOfOneSensorWhoseSavedNamesClashOpenWithNamesOfTheirOwn)
{
    struct Case
    {
        QStringList mSaved;
        QStringList mOpened;
    };
    // The first sensor's names all clash; the second's clash with a name already numbered. The two
    // sensors share names with each other and with the probe, which is no clash.
    const Case cases[] = {
        { { "Volts", "Volts", "Volts" }, { "Volts", "Volts 2", "Volts 3" } },
        { { "Volts", "Volts", "Volts 2" }, { "Volts", "Volts 3", "Volts 2" } },
    };
    for (int i = 0; i < 2; ++i) {
        for (int measurement : { 1, 2, 3 }) {
            ZData::IDataSource* mirror = Mirror(mTriples[i], measurement);
            ASSERT_NE(mirror, nullptr);
            mirror->SetLongName(cases[i].mSaved[measurement - 1]);
        }
    }
    VoltsMirror()->SetLongName(QStringLiteral("Volts"));
    const QString path = mFolder.filePath(QStringLiteral("names.vlm"));
    mDocument->SetFilePath(path);
    ASSERT_TRUE(mDocument->Save());
    mControl->Reset();
    ZDataRepository::Instance()->Reset();
    mDocument->Reset();
    mProbe->Announce();
    for (OrvikSensor* sensor : mTriples)
        sensor->Announce();

    ASSERT_TRUE(mDocument->Load(path, false, 0));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(NamesOf(mTriples[i]), cases[i].mOpened) << "sensor " << i;
    EXPECT_EQ(VoltsMirror()->GetLongName(), QStringLiteral("Volts"));
}

} // namespace
