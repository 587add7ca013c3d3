/*
 * Builds the simulated lab that the block export tests run against and supplies the program texts
 * they export. SetUp loads an inline catalog, creates the hardware manager and the repository,
 * then plugs in the devices and keeps plain pointers to them. Names maps placeholder names to the
 * EUIDs of those objects, and Program puts them into a fixture file, so a program on disk can
 * refer to objects the test itself has just created. InspectableHelper adds no behaviour; it only
 * makes inherited tables public.
 */
#pragma once
#include "CrossPlatform/codetool/blocks/BlocklyXMLExportImportHelper.h"
#include "tests/hardware/manager/HubRepositoryFixture.h"
#include "tests/support/hardware/ScriptedInterface.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/IMeasurement.h"
#include "hardware/measurements/IOutput.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <QBuffer>
#include <QFile>
#include <QMap>

// The helper with its tables open to the tests.
class InspectableHelper : public BlocklyXMLExportImportHelper
{
public:
    using BlocklyXMLExportImportHelper::FieldReferences;
    using BlocklyXMLExportImportHelper::mExistingProcedureNames;
    using BlocklyXMLExportImportHelper::mExistingVariableIds;
    using BlocklyXMLExportImportHelper::mExistingVariableNames;
    using BlocklyXMLExportImportHelper::mImportedXml;
    using BlocklyXMLExportImportHelper::mInvalidMeasurementBlocks;
    using BlocklyXMLExportImportHelper::mMapper;
    using BlocklyXMLExportImportHelper::mMeasurementBlocks;
    using BlocklyXMLExportImportHelper::mNumericOutputBlocks;
    using BlocklyXMLExportImportHelper::mPendingVariableIds;
    using BlocklyXMLExportImportHelper::mPendingVariableNames;
    using BlocklyXMLExportImportHelper::mSensorBlocks;
    using BlocklyXMLExportImportHelper::mTakenVariableNames;
    using BlocklyXMLExportImportHelper::mTextOutputBlocks;
    using BlocklyXMLExportImportHelper::mUnresolvedHardwareBlocks;
    using BlocklyXMLExportImportHelper::mUnresolvedHardwareIds;
};

// The hardware manager and the repository over a small catalog: a cart (1029, the manager's own) with its
// launcher accessory and a fan output, an Actuvo (1057) with steppers 2501 and 2502 on ports 0 and 1 and a
// temperature sensor on port 2, a sensor-bus interface (3) with a photogate timer, the timer sensor
// 21000 and a temperature sensor, and a temperature sensor on no interface. The repository holds a
// numeric and a text code-output data set and the calculation "Speed".
class BlockProgramFixture : public HubRepositoryFixture
{
protected:
    // The interface types and FanOutput have to agree with CatalogText, where 1029, 1057 and 3 are
    // Interface IDs and 7 is an Output ID. LauncherAccessory has no entry there.
    static constexpr int CartType = 1029;
    static constexpr int ActuvoType = 1057;
    static constexpr int BusType = 3;
    static constexpr int LauncherAccessory = 2;
    static constexpr int FanOutput = 7;

    // The order matters: the catalog is loaded before hardware is created by ID, and the
    // repository instance is created before data sets are made in it. A failed ASSERT leaves SetUp
    // at once and GoogleTest then skips the test body, so tests can use the pointers asserted here
    // without checking them again.
    void SetUp() override
    {
        HubRepositoryFixture::SetUp();
        QBuffer catalog;
        catalog.setData(CatalogText());
        ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(catalog));
        mHub = &CreateHardware();
        ZDataRepository::CreateInstance();

        mCart = mHub->AddInterface(CartType, 1);
        ASSERT_NE(mCart, nullptr);
        ASSERT_TRUE(mHub->AttachCartAccessory(LauncherAccessory, mCart));
        mCartOutput = mHub->AddCartOutputAccessory(FanOutput, mCart);
        ASSERT_NE(mCartOutput, nullptr);

        mActuvo = new ScriptedInterface(ActuvoType);
        mHub->AppendInterface(mActuvo);
        mStepperA = Place(mActuvo, 0, 2501);
        mStepperB = Place(mActuvo, 1, 2502);
        mActuvoTemperature = Place(mActuvo, 2, 1001);

        mBus = new ScriptedInterface(BusType);
        mHub->AppendInterface(mBus);
        mPhotogate = Place(mBus, 0, 1002);
        mTimer = Place(mBus, 1, 21000);
        mBusTemperature = Place(mBus, 2, 1001);
        // Saved as a value, so that a test can still look the sensor up after removing it without
        // going through mBusTemperature.
        mBusSensorEuid = mBusTemperature->GetEUID();

        // The export treats a sensor without an interface in its own way, so the null interface is
        // asserted here instead of assumed.
        mLoose = mHub->AddUnconnectedSensor(1001);
        ASSERT_NE(mLoose, nullptr);
        ASSERT_EQ(mLoose->GetInterface(), nullptr);

        ZDataRepository* repository = ZDataRepository::Instance();
        // The markup characters in this name let a test see whether the export escapes them; a
        // plain name would not show it.
        const QUuid numbers = repository
                                  ->CreateSenseAndControlMeasurement(
                                      QStringLiteral("Count <a> & \"b\""), 1, 1, 1, QUuid::createUuid())
                                  .GetEUID();
        const QUuid texts
            = repository
                  ->CreateSenseAndControlMeasurement(QStringLiteral("Messages"), 2, 2, 2, QUuid::createUuid())
                  .GetEUID();
        mNumbers = repository->GetDataSource(numbers);
        mTexts = repository->GetDataSource(texts);
        mSpeed = repository->NewCalculation(QStringLiteral("Speed"));
        ASSERT_TRUE(mNumbers && mTexts && mSpeed);
        repository->AddDataSource(mSpeed);
    }

    // Plugs the sensor into the channel at index port: port 1 with 2502 puts Stepper B on the
    // Actuvo's second channel. A failure is reported with EXPECT because ASSERT cannot be used in
    // a function that returns a value, so a null result still reaches the caller.
    OrvikSensor* Place(ScriptedInterface* iface, int port, int sensorId)
    {
        OrvikSensor* sensor
            = iface->AddSensorToChannel(iface->GetOrvikChannels().value(port), sensorId, false);
        EXPECT_NE(sensor, nullptr) << sensorId;
        return sensor;
    }
    // Takes the first measurement, which is enough because each sensor in the catalog declares
    // exactly one. An empty list gives a null QUuid, since first() must not be called on it.
    static QUuid MeasurementOf(Korvel::ISensor* sensor)
    {
        const QVector<Korvel::IMeasurement*> list = sensor->GetMeasurementList(false);
        return list.isEmpty() ? QUuid() : list.first()->GetEUID();
    }

    // The block text of the fixture file with each ${NAME} replaced by the braced EUID of that name.
    QString Program(const QString& fileName, const QMap<QString, QUuid>& names) const
    {
        // With the variable unset or the file absent, the EXPECT fails and the returned text is
        // empty.
        QFile file(qEnvironmentVariable("VELMARIN_TEST_FIXTURES") + QStringLiteral("/") + fileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
        QString text = QString::fromUtf8(file.readAll());
        // A name ending in _BARE stands for the identifier without its braces.
        for (auto it = names.cbegin(); it != names.cend(); ++it) {
            // The search text includes the closing brace, so ${ACTUVO} cannot match inside
            // ${ACTUVO_BARE} and the order of the names does not matter. Both stand for the same
            // identifier, written with and without its own braces.
            const bool bare = it.key().endsWith(QLatin1String("_BARE"));
            text.replace(QStringLiteral("${%1}").arg(it.key()),
                it.value().toString(bare ? QUuid::WithoutBraces : QUuid::WithBraces));
        }
        return text;
    }
    // Every name the fixtures use.
    QMap<QString, QUuid> Names() const
    {
        // Follows the stored pointers, so it may be called only after SetUp has succeeded and
        // before a test removes one of the objects listed.
        return {
            { QStringLiteral("CART"), mCart->GetEUID() },
            { QStringLiteral("CART_OUTPUT"), mCartOutput->GetEUID() },
            { QStringLiteral("ACTUVO"), mActuvo->GetEUID() },
            { QStringLiteral("ACTUVO_BARE"), mActuvo->GetEUID() },
            { QStringLiteral("BUS"), mBus->GetEUID() },
            { QStringLiteral("LOOSE"), mLoose->GetEUID() },
            { QStringLiteral("LOOSE_MEAS"), MeasurementOf(mLoose) },
            { QStringLiteral("BUS_MEAS"), MeasurementOf(mBusTemperature) },
            { QStringLiteral("PHOTOGATE_MEAS"), MeasurementOf(mPhotogate) },
            { QStringLiteral("TIMER_MEAS"), MeasurementOf(mTimer) },
            { QStringLiteral("MISSING"), mMissing },
            { QStringLiteral("NUMBERS"), mNumbers->GetEUID() },
            { QStringLiteral("TEXTS"), mTexts->GetEUID() },
            { QStringLiteral("SPEED"), mSpeed->GetEUID() },
        };
    }

    static QByteArray CatalogText()
    {
        // The raw string opens directly before the XML declaration, which is allowed only at the
        // very start of a document. Channel IDs 0 to 2 correspond to the ports SetUp passes to
        // Place, and each sensor ID used in SetUp needs an entry here.
        return R"(<?xml version="1.0"?>
<Datasheets Version="1">
  <Interfaces>
    <Interface ID="1029" NameTag="Cart"/>
    <Interface ID="1057" NameTag="Actuvo">
      <Channel ID="0" Type="Tolvane" NameTag="M1" ChannelIDTag="M1"/>
      <Channel ID="1" Type="Tolvane" NameTag="M2" ChannelIDTag="M2"/>
      <Channel ID="2" Type="Tolvane" NameTag="S" ChannelIDTag="S"/>
    </Interface>
    <Interface ID="3" NameTag="Bus">
      <Channel ID="0" Type="Tolvane" NameTag="P1" ChannelIDTag="P1"/>
      <Channel ID="1" Type="Tolvane" NameTag="P2" ChannelIDTag="P2"/>
      <Channel ID="2" Type="Tolvane" NameTag="P3" ChannelIDTag="P3"/>
    </Interface>
  </Interfaces>
  <Outputs>
    <Output ID="7" NameTag="Fan"/>
  </Outputs>
  <Sensors>
    <Sensor ID="1001" Name="Temperature" Class="1" DefaultRate="1Hz">
      <Measurement ID="1" Name="Temperature" Type="Direct" Visible="1"/>
    </Sensor>
    <Sensor ID="1002" Name="Gate" Class="1" DefaultRate="1Hz" IsPhotogateTimer="1">
      <Measurement ID="1" Name="Gate state" Type="Direct" Visible="1"/>
    </Sensor>
    <Sensor ID="21000" Name="Timer" Class="1" DefaultRate="1Hz">
      <Measurement ID="1" Name="Timer" Type="Direct" Visible="1"/>
    </Sensor>
    <Sensor ID="2501" Name="Stepper A" Class="1" DefaultRate="1Hz">
      <Measurement ID="1" Name="Steps A" Type="Direct" Visible="1"/>
    </Sensor>
    <Sensor ID="2502" Name="Stepper B" Class="1" DefaultRate="1Hz">
      <Measurement ID="1" Name="Steps B" Type="Direct" Visible="1"/>
    </Sensor>
  </Sensors>
</Datasheets>
)";
    }

    OrvikHardware* mHub = nullptr;
    Korvel::IInterface* mCart = nullptr;
    ScriptedInterface* mActuvo = nullptr;
    ScriptedInterface* mBus = nullptr;
    Korvel::IOutput* mCartOutput = nullptr;
    OrvikSensor* mStepperA = nullptr;
    OrvikSensor* mStepperB = nullptr;
    OrvikSensor* mActuvoTemperature = nullptr;
    OrvikSensor* mPhotogate = nullptr;
    OrvikSensor* mTimer = nullptr;
    OrvikSensor* mBusTemperature = nullptr;
    QUuid mBusSensorEuid;
    OrvikSensor* mLoose = nullptr;
    ZData::IDataSource* mNumbers = nullptr;
    ZData::IDataSource* mTexts = nullptr;
    ZData::IDataMeasurement* mSpeed = nullptr;
    // GoogleTest builds a new fixture object for each test, so this is a fresh identifier every
    // time. No object is given it, which makes a reference to it one that cannot be resolved.
    const QUuid mMissing = QUuid::createUuid();
};
