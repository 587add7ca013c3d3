#include "tests/CrossPlatform/codetool/CodeToolHardwareFixture.h"
#include "tests/support/PrintQString.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "hardware/measurements/IOutput.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

class SenseAndControlToolHardwareTest : public CodeToolHardwareFixture
{
protected:
    ZData::IDataSource* SourceOf(OrvikSensor* sensor, int measurementId = 1) const
    {
        OrvikMeasurement* measurement = sensor ? sensor->FindMeasurementById(measurementId) : nullptr;
        return measurement ? ZDataRepository::Instance()->GetDataSource(measurement->GetEUID()) : nullptr;
    }
    ZData::IUserEnteredDataMeasurement* UserData(const QString& name) const
    {
        const ZDataToken token = ZDataRepository::Instance()->CreateUserEnteredData(name, 0, 0, 0);
        return dynamic_cast<ZData::IUserEnteredDataMeasurement*>(
            ZDataRepository::Instance()->GetDataSource(token.GetEUID()));
    }
    static QJsonObject Find(const QJsonArray& array, const QString& key, const QString& value)
    {
        for (const QJsonValue& item : array) {
            if (item.toObject().value(key).toString() == value)
                return item.toObject();
        }
        return QJsonObject();
    }
    static QStringList Strings(const QJsonArray& array, const QString& key)
    {
        QStringList values;
        for (const QJsonValue& item : array)
            values << item.toObject().value(key).toVariant().toString();
        return values;
    }
};

TEST_F(SenseAndControlToolHardwareTest, WithoutHardwareOrDataEverySectionIsAnEmptyArray)
{
    const QJsonObject hardware = Hardware();
    EXPECT_EQ(hardware.keys(),
        QStringList({ "accessories", "actuvos", "codableInterfaces", "kiwets", "measurements", "outputs",
            "sensors" }));
    for (const QString& key : hardware.keys()) {
        EXPECT_TRUE(hardware.value(key).isArray()) << key.toStdString();
        EXPECT_TRUE(hardware.value(key).toArray().isEmpty()) << key.toStdString();
    }
}

TEST_F(SenseAndControlToolHardwareTest,
    MeasurementsFollowTheirSensorsStateAndOnlySensorMeasurementsTheirVisibility)
{
    RecordingInterface* bench = AddBench(QStringLiteral("B"));
    OrvikSensor* shown = Plug(bench, TemperatureSensor, 0);
    OrvikSensor* off = Plug(bench, ForceSensor, 1);
    ASSERT_TRUE(shown && off);
    off->SetUserTurnedOn(false);
    RecordingInterface* second = AddBench(QStringLiteral("C"));
    OrvikSensor* hiddenSensor = Plug(second, ForceSensor, 0);
    ASSERT_TRUE(hiddenSensor);
    ZData::IDataSource* shownSource = SourceOf(shown);
    ZData::IDataSource* offSource = SourceOf(off);
    ZData::IDataSource* hiddenSource = SourceOf(hiddenSensor);
    ASSERT_TRUE(shownSource && offSource && hiddenSource);
    hiddenSource->SetVisible(false);
    ZData::IUserEnteredDataMeasurement* typed = UserData(QStringLiteral("Typed"));
    ASSERT_TRUE(typed);
    typed->SetVisible(false);
    QUuid first;
    typed->CreateDataSet(first, QStringLiteral("run one"));
    const ZDataToken code = ZDataRepository::Instance()->CreateSenseAndControlMeasurement(
        QStringLiteral("Code"), 1, 1, 1, QUuid());

    const QJsonArray measurements = Hardware().value(QStringLiteral("measurements")).toArray();
    const QStringList ids = Strings(measurements, QStringLiteral("MeasurementEUID"));
    EXPECT_TRUE(ids.contains(shownSource->GetEUID().toString()));
    EXPECT_FALSE(ids.contains(offSource->GetEUID().toString()));
    EXPECT_FALSE(ids.contains(hiddenSource->GetEUID().toString()));
    EXPECT_TRUE(ids.contains(typed->GetEUID().toString()));
    EXPECT_TRUE(ids.contains(code.GetEUID().toString()));

    const QJsonObject temperature
        = Find(measurements, QStringLiteral("MeasurementEUID"), shownSource->GetEUID().toString());
    EXPECT_EQ(temperature.value("MeasurementType").toInt(), 1000);
    EXPECT_EQ(temperature.value("MeasurementDataType").toInt(), 1);
    EXPECT_TRUE(temperature.value("IsPreferred").toBool());
    EXPECT_EQ(temperature.value("SensorID").toInt(), TemperatureSensor);
    EXPECT_EQ(temperature.value("MeasurementID").toInt(), 1);
    EXPECT_TRUE(temperature.contains("ChannelID"));
    EXPECT_EQ(Strings(temperature.value("UnitTypeList").toArray(), QStringLiteral("UnitType")),
        QStringList({ "512", "513", "514" }));
    EXPECT_EQ(temperature.value("DefaultUnit").toString(), QString::number(shownSource->GetDefaultUnit()));
    EXPECT_FALSE(temperature.contains("DataSetList"));

    const QJsonObject user
        = Find(measurements, QStringLiteral("MeasurementEUID"), typed->GetEUID().toString());
    EXPECT_FALSE(user.value("IsPreferred").toBool());
    EXPECT_FALSE(user.contains("SensorID"));
    const QJsonArray dataSets = user.value("DataSetList").toArray();
    ASSERT_EQ(dataSets.size(), 1);
    EXPECT_EQ(dataSets.first().toObject().value("DataSetEUID").toString(), first.toString());
    EXPECT_EQ(dataSets.first().toObject().value("DataSetName").toString(), QStringLiteral("run\u00A0one"));

    // Only the sensor measurements of switched-on sensors follow the data source from now on.
    mHost->ClearCalls();
    for (ZData::IDataSource* source : { shownSource, offSource, hiddenSource })
        source->SetNamingConvention(source->GetNamingConvention() == 1 ? 2 : 1);
    QStringList renamed;
    for (int i = 0; i < EventNames().size(); ++i)
        renamed << Payload(i).value("MeasurementEUID").toString();
    EXPECT_EQ(renamed.size(), 2);
    EXPECT_TRUE(renamed.contains(shownSource->GetEUID().toString()));
    EXPECT_TRUE(renamed.contains(hiddenSource->GetEUID().toString()));
}

TEST_F(SenseAndControlToolHardwareTest, SensorsOfOneModelAreToldApartByTheirPorts)
{
    RecordingInterface* bench = AddBench(QStringLiteral("B"));
    OrvikSensor* left = Plug(bench, TemperatureSensor, 0);
    OrvikSensor* right = Plug(bench, TemperatureSensor, 1);
    RecordingInterface* other = AddBench(QStringLiteral("C"));
    OrvikSensor* force = Plug(other, ForceSensor, 0);
    ASSERT_TRUE(left && right && force);
    OrvikSensor* off = Plug(other, 2506, 1);
    ASSERT_TRUE(off);
    off->SetUserTurnedOn(false);

    const QJsonArray sensors = Hardware().value(QStringLiteral("sensors")).toArray();
    ASSERT_EQ(sensors.size(), 3);
    const QJsonObject first = Find(sensors, QStringLiteral("SensorUUID"), left->GetEUID().toString());
    EXPECT_EQ(first.value("SensorName").toString(), left->GetQualifiedName());
    EXPECT_NE(left->GetQualifiedName(), left->GetName());
    EXPECT_EQ(first.value("SensorID").toInt(), TemperatureSensor);
    EXPECT_FALSE(first.value("CanZero").toBool());
    EXPECT_EQ(Find(sensors, QStringLiteral("SensorUUID"), right->GetEUID().toString())
                  .value("SensorName")
                  .toString(),
        right->GetQualifiedName());
    const QJsonObject single = Find(sensors, QStringLiteral("SensorUUID"), force->GetEUID().toString());
    EXPECT_EQ(single.value("SensorName").toString(), force->GetName());
    EXPECT_TRUE(single.value("CanZero").toBool());
    EXPECT_TRUE(Find(sensors, QStringLiteral("SensorUUID"), off->GetEUID().toString()).isEmpty());
}

TEST_F(SenseAndControlToolHardwareTest, OnlyOutputsAProgramCanDriveOrTuneAreListed)
{
    StatusBoard* kiwet = AddBoard(QStringLiteral("K"), KiwetType);
    Korvel::IOutput* generator = AddOutput(kiwet, 1);
    Korvel::IOutput* digital = AddOutput(kiwet, 5);
    Korvel::IOutput* speaker = AddOutput(kiwet, 9);
    Korvel::IOutput* lamp = AddOutput(kiwet, 20);
    ASSERT_TRUE(generator && digital && speaker && lamp);

    QJsonArray outputs = Hardware().value(QStringLiteral("outputs")).toArray();
    ASSERT_EQ(outputs.size(), 3);
    const QJsonObject wave = outputs[0].toObject();
    EXPECT_EQ(wave.value("outputUUID").toString(), generator->GetEUID().toString());
    EXPECT_EQ(wave.value("interfaceUUID").toString(), kiwet->GetEUID().toString());
    EXPECT_EQ(wave.value("outputName").toString(), generator->GetName());
    EXPECT_TRUE(wave.value("supportsOutput").toBool());
    EXPECT_TRUE(wave.value("supportsFrequency").toBool());
    EXPECT_TRUE(wave.value("freqRange").toString().startsWith(QStringLiteral("0-")))
        << wave.value("freqRange").toString().toStdString();
    EXPECT_TRUE(wave.value("supportsWaveform").toBool());
    QVector<int> waveforms;
    int defaultIndex = -1;
    ASSERT_TRUE(generator->GetWaveTypes(waveforms, defaultIndex));
    QJsonArray expected;
    for (int code : waveforms)
        expected.append(code);
    EXPECT_EQ(wave.value("waveforms").toArray(), expected);
    EXPECT_EQ(wave.value("defWaveform").toString(), QString::number(waveforms.value(defaultIndex)));

    const QJsonObject driven = outputs[1].toObject();
    EXPECT_TRUE(driven.value("supportsOutput").toBool());
    EXPECT_FALSE(driven.value("supportsFrequency").toBool());
    EXPECT_EQ(driven.value("freqRange").toString(), QString());
    EXPECT_FALSE(driven.value("supportsWaveform").toBool());
    EXPECT_FALSE(driven.contains("waveforms"));

    const QJsonObject tuned = outputs[2].toObject();
    EXPECT_FALSE(tuned.value("supportsOutput").toBool());
    EXPECT_TRUE(tuned.value("supportsFrequency").toBool());
    EXPECT_FALSE(tuned.value("freqRange").toString().isEmpty());
    EXPECT_FALSE(tuned.value("freqRange").toString().startsWith(QStringLiteral("0-")));

    // A second generator on another board: both take their board's label.
    StatusBoard* second = AddBoard(QStringLiteral("L"), KiwetType);
    AddOutput(second, 1);
    outputs = Hardware().value(QStringLiteral("outputs")).toArray();
    EXPECT_EQ(Find(outputs, QStringLiteral("outputUUID"), generator->GetEUID().toString())
                  .value("outputName")
                  .toString(),
        generator->GetName() + QStringLiteral(" (K)"));
    EXPECT_EQ(Find(outputs, QStringLiteral("outputUUID"), digital->GetEUID().toString())
                  .value("outputName")
                  .toString(),
        digital->GetName());
}

TEST_F(SenseAndControlToolHardwareTest, BoardsAreListedWithTheirPortsAndTheirStatusReadOnce)
{
    StatusBoard* kiwet = AddBoard(QStringLiteral("K"), KiwetType);
    StatusBoard* steppers = AddBoard(QStringLiteral("A"), ActuvoType);
    StatusBoard* silent = AddBoard(QStringLiteral("S"), ActuvoType);
    StatusBoard* codable = AddBoard(QStringLiteral("X"), CodableType);
    StatusBoard* launcher = AddBoard(QStringLiteral("C"), CartType);
    StatusBoard* fan = AddBoard(QStringLiteral("F"), CartType);
    launcher->SetCartAccessory(2);
    fan->SetCartAccessory(3);
    ASSERT_TRUE(PlugOnBoard(steppers, 2501, 0) && PlugOnBoard(steppers, 2502, 1));
    ASSERT_TRUE(PlugOnBoard(silent, 2508, 1) && PlugOnBoard(silent, 2506, 2));
    steppers->AnswerStatus(1, 4, 1);
    silent->FailStatus();
    silent->SetConnected(false);

    const QJsonObject hardware = Hardware();
    const QJsonArray actuvos = hardware.value(QStringLiteral("actuvos")).toArray();
    ASSERT_EQ(actuvos.size(), 2);
    const QJsonObject first = actuvos[0].toObject();
    EXPECT_EQ(first.value("interfaceUUID").toString(), steppers->GetEUID().toString());
    EXPECT_TRUE(first.value("interfaceName").toString().endsWith(QStringLiteral(" (A)")));
    EXPECT_TRUE(first.value("connected").toBool());
    EXPECT_EQ(first.value("configFlags").toInt(), 9);
    EXPECT_TRUE(first.value("codeUploaded").toBool());
    EXPECT_TRUE(first.value("codeExecuting").toBool());
    const QJsonObject second = actuvos[1].toObject();
    EXPECT_FALSE(second.value("connected").toBool());
    // 2508 on port 1; 2506 belongs on the first two ports only.
    EXPECT_EQ(second.value("configFlags").toInt(), 0x80);
    EXPECT_FALSE(second.contains("codeUploaded"));
    EXPECT_FALSE(second.contains("codeExecuting"));
    EXPECT_EQ(steppers->mStatusReads, 1);
    EXPECT_EQ(silent->mStatusReads, 1);

    const QJsonArray kiwets = hardware.value(QStringLiteral("kiwets")).toArray();
    ASSERT_EQ(kiwets.size(), 1);
    EXPECT_EQ(kiwets[0].toObject().keys(), QStringList({ "interfaceName", "interfaceUUID" }));
    EXPECT_FALSE(kiwets[0].toObject().value("interfaceName").toString().contains(QStringLiteral("(K)")));
    EXPECT_EQ(kiwets[0].toObject().value("interfaceUUID").toString(), kiwet->GetEUID().toString());
    const QJsonArray codables = hardware.value(QStringLiteral("codableInterfaces")).toArray();
    ASSERT_EQ(codables.size(), 1);
    EXPECT_EQ(codables[0].toObject().value("interfaceUUID").toString(), codable->GetEUID().toString());

    const QJsonArray accessories = hardware.value(QStringLiteral("accessories")).toArray();
    ASSERT_EQ(accessories.size(), 1);
    EXPECT_EQ(accessories[0].toObject().value("accessoryUUID").toString(), launcher->GetEUID().toString());
    EXPECT_EQ(accessories[0].toObject().value("accessoryType").toInt(), 2);
    EXPECT_TRUE(accessories[0].toObject().value("accessoryName").toString().endsWith(QStringLiteral("(C)")));
}

} // namespace
