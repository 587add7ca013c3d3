#include "tests/CrossPlatform/app/ProgramDocumentServices.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordedRun.h"
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/hub/HubRecordingFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/xml/DomComparison.h"

#include "CrossPlatform/app/MeasurementNames.h"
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
        DocumentServices services = ProgramServicesWithoutUser(mWarnings);
        // The fixture's probe sits on a test interface that no saved set-up rebuilds: the hub keeps
        // it across the open, as if plugged in, and its section is not read.
        services.mHardware = nullptr;
        mDocument = std::make_unique<VelmarinDocument>(services, mFolder.path());
    }
    void TearDown() override
    {
        mDocument.reset();
        HubRecordingFixture::TearDown();
    }

    QDomDocument ControlSection() { return SavedControlSection(*mControl); }
    // Saves as the file, then makes a new experiment: the sensors stay plugged in and are heard
    // again by the emptied repository.
    void SaveAndStartAnew(const QString& fileName)
    {
        mDocument->SetFilePath(mFolder.filePath(fileName));
        ASSERT_TRUE(mDocument->Save());
        mControl->Reset();
        ZDataRepository::Instance()->Reset();
        mDocument->Reset();
        for (Korvel::ISensor* sensor : mHub->GetSensors()) {
            if (auto* own = dynamic_cast<OrvikSensor*>(sensor))
                own->Announce();
        }
    }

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

    ASSERT_NO_FATAL_FAILURE(SaveAndStartAnew(QStringLiteral("hub.vlm")));
    ASSERT_NE(VoltsMirror(), nullptr);
    ASSERT_EQ(VoltsMirror()->LookupDataSet(runId), nullptr);

    ASSERT_TRUE(mDocument->Load(mFolder.filePath(QStringLiteral("hub.vlm")), false, 0));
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
    // The sensor whose pairs of a name keep the first as the second of the pair.
    static constexpr int PairSensor = 210;
    static constexpr int PairUnit = 5376;
    static constexpr int PairTwinSensor = 9206;

    bool LoadCatalog() override
    {
        // Three volt measurements; the pairs' sensor and its twin of another id measure the first
        // in the pairs' unit (group 21).
        const QByteArray measurements = R"(
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" Internal="1" MeasType="Voltage" UnitType="V"/>
      <Measurement ID="1" Name="A" Type="LinearConv" Inputs="0" Params="2,1" MeasType="Voltage" UnitType="V" Visible="1"/>
      <Measurement ID="2" Name="B" Type="LinearConv" Inputs="0" Params="3,1" MeasType="Voltage" UnitType="V" Visible="1"/>
      <Measurement ID="3" Name="C" Type="LinearConv" Inputs="0" Params="4,1" MeasType="Voltage" UnitType="V" Visible="1"/>
    </Sensor>)";
        QByteArray paired = measurements;
        paired.replace(R"(Params="2,1" MeasType="Voltage" UnitType="V")",
            R"(Params="2,1" MeasType="Flow" UnitType="L")");
        QByteArray text = SamplingCatalog::Text();
        text.replace("<Sensors>",
            "<Sensors>\n"
            R"(<Sensor ID="9205" Name="Triple" DefaultRate="10Hz" MaxRate="1000Hz" MinRate="3600s">)"
                + measurements
                + R"(<Sensor ID="210" Name="Pair" DefaultRate="10Hz" MaxRate="1000Hz" MinRate="3600s">)"
                + paired
                + R"(<Sensor ID="9206" Name="Twin" DefaultRate="10Hz" MaxRate="1000Hz" MinRate="3600s">)"
                + paired);
        text.replace("</GenericMeasurements>",
            R"(<GenericMeasurement ID="21" Name="Flow" UnitGroup="21"/></GenericMeasurements>)");
        text.replace("</Units>",
            R"(<UnitGroup ID="21" Name="Flow" Default="L" USDefault="L"><Unit ID="0" Tag="L" Scale="1" Offset="0"/></UnitGroup></Units>)");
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
    void Name(OrvikSensor* sensor, const QStringList& names) const
    {
        for (int measurement : { 1, 2, 3 }) {
            ZData::IDataSource* mirror = Mirror(sensor, measurement);
            ASSERT_NE(mirror, nullptr);
            mirror->SetLongName(names[measurement - 1]);
        }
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
    for (int i = 0; i < 2; ++i)
        ASSERT_NO_FATAL_FAILURE(Name(mTriples[i], cases[i].mSaved));
    VoltsMirror()->SetLongName(QStringLiteral("Volts"));
    ASSERT_NO_FATAL_FAILURE(SaveAndStartAnew(QStringLiteral("names.vlm")));

    ASSERT_TRUE(mDocument->Load(mFolder.filePath(QStringLiteral("names.vlm")), false, 0));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(NamesOf(mTriples[i]), cases[i].mOpened) << "sensor " << i;
    EXPECT_EQ(VoltsMirror()->GetLongName(), QStringLiteral("Volts"));
}

TEST_F(ClashingNamesTest, OnTheSensorOfPairsTheFirstOfAPairInItsUnitBecomesTheSecond)
{
    OrvikSensor* pair = mInterface->PlaceSensor(PairSensor, 3);
    ASSERT_NE(pair, nullptr);
    pair->Announce();
    struct Case
    {
        const char* mWhat;
        QStringList mNames;
        QStringList mMade;
    };
    // The first measurement is in the pair unit, the others are not.
    const Case cases[] = {
        { "a pair, then a clash with a measurement outside the unit", { "Flow", "Flow", "Flow" },
            { "Flow (2)", "Flow", "Flow 2" } },
        { "the second's name already taken", { "Flow", "Flow", "Flow (2)" },
            { "Flow 2", "Flow", "Flow (2)" } },
        { "no clash", { "Flow", "Rate", "Flow (2)" }, { "Flow", "Rate", "Flow (2)" } },
    };
    ASSERT_NE(Mirror(pair, 1), nullptr);
    ASSERT_EQ(Mirror(pair, 1)->GetBaseUnit(), PairUnit);
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.mWhat);
        ASSERT_NO_FATAL_FAILURE(Name(pair, testCase.mNames));
        MakeMeasurementNamesUnique();
        EXPECT_EQ(NamesOf(pair), testCase.mMade);
    }
    // Only that sensor keeps pairs: the same names on its twin are numbered.
    RecordingInterface* second = AddInterface(QStringLiteral("B"), 4);
    second->SetConnected(true);
    ASSERT_TRUE(second->BuildChannels(SamplingCatalog::InterfaceId));
    OrvikSensor* twin = second->PlaceSensor(PairTwinSensor, 0);
    ASSERT_NE(twin, nullptr);
    twin->Announce();
    ASSERT_NO_FATAL_FAILURE(Name(twin, { "Flow", "Flow", "Flow" }));
    MakeMeasurementNamesUnique();
    EXPECT_EQ(NamesOf(twin), (QStringList { "Flow", "Flow 2", "Flow 3" }));
}

} // namespace
