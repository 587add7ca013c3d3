#include "CrossPlatform/codetool/SenseAndControlTool.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/measurements/IInterfaceChannel.h"
#include "hardware/measurements/IMeasurement.h"
#include "hardware/measurements/IOutput.h"
#include "hardware/measurements/OrvikOutput.h"

#include <QDebug>
#include <QJsonArray>

#include <algorithm>

namespace {

constexpr int OutputChannelKind = 4;
constexpr int LauncherText = 13530;
constexpr int DropperText = 42430;
constexpr int UnitsPerGroup = 20;
constexpr int CustomUnitCode = 0x8000;
constexpr int LabelFlagsWithChannel = 5;
const QChar NoBreakSpace(0x00A0);

QString Quoted(const QString& text)
{
    return QLatin1Char('"') + SenseAndControlTool::EscapeForJavaScript(text) + QLatin1Char('"');
}

QString Flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

bool InOutputGroup(int kind, int group)
{
    return ZDatasheetCatalog::Instance().OutputGroupContains(kind, group);
}

// The units of the unit's group, in code order up to the first code the unit table lacks.
QVector<QPair<int, QString>> UnitsOfGroup(int unit)
{
    QVector<QPair<int, QString>> units;
    const int group = unit & 0xFF00;
    for (int code = group; code < group + UnitsPerGroup; ++code) {
        if (ZDatasheetCatalog::Instance().FindUnitInfo(code) == nullptr)
            break;
        units.append({ code, ZHWResourceInfo::Instance().GetUnitName(code) });
    }
    return units;
}

Korvel::ISensor* SensorOf(ZData::IDataSource& source)
{
    auto* measurement = dynamic_cast<ZData::ISensorMeasurement*>(&source);
    return measurement ? measurement->GetSensor() : nullptr;
}

int FirstChannelId(Korvel::ISensor& sensor)
{
    const QVector<Korvel::IInterfaceChannel*> channels = sensor.GetChannels();
    return channels.isEmpty() || channels.first() == nullptr ? 0 : channels.first()->GetChannelNumber();
}

QString DataSetName(const ZDataSet& dataSet)
{
    QString name = dataSet.GetName();
    return name.replace(QLatin1Char(' '), NoBreakSpace);
}

QList<ZDataSet*> DataSetsOf(ZData::IDataMeasurement& measurement)
{
    QList<ZDataSet*> dataSets;
    measurement.GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
    dataSets.removeAll(nullptr);
    return dataSets;
}

bool IsWirelessType(int type)
{
    return type == 24 || type == 29 || (type >= 1024 && type <= 1279);
}

QString AccessoryName(Korvel::IInterface& iface, int kind)
{
    const QString name = ZResourceManager::GetString(
        kind == SenseAndControlTool::LauncherAccessory ? LauncherText : DropperText);
    return JoinValueAndUnit(name, iface.GetDeviceName(), true, false);
}

// The outputs of the kind and their interfaces; they are spread when they lie on more than one.
bool AreSpread(const QVector<Korvel::IInterface*>& interfaces)
{
    return interfaces.size() >= 2
        && std::any_of(interfaces.begin(), interfaces.end(),
            [&interfaces](Korvel::IInterface* iface) { return iface != interfaces.first(); });
}

QJsonArray UnitArray(const QVector<QPair<int, QString>>& units)
{
    QJsonArray array;
    for (const auto& unit : units)
        array.append(QJsonObject { { QStringLiteral("UnitType"), QString::number(unit.first) },
            { QStringLiteral("UnitName"), unit.second } });
    return array;
}

} // namespace

QString SenseAndControlTool::EscapeForJavaScript(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + text.size() / 8);
    for (const QChar character : text) {
        const ushort code = character.unicode();
        switch (code) {
        case '\\':
            escaped += QStringLiteral("\\\\");
            break;
        case '"':
            escaped += QStringLiteral("\\\"");
            break;
        case '\'':
            escaped += QStringLiteral("\\'");
            break;
        case '\n':
            escaped += QStringLiteral("\\n");
            break;
        case '\r':
            escaped += QStringLiteral("\\r");
            break;
        case '\t':
            escaped += QStringLiteral("\\t");
            break;
        case 0x2028:
        case 0x2029:
            escaped += QStringLiteral("\\u%1").arg(code, 4, 16, QLatin1Char('0'));
            break;
        default:
            // The other control characters, and the slash of "</", which would end a script element.
            if (code < 0x20 || code == 0x7F)
                escaped += QStringLiteral("\\u%1").arg(code, 4, 16, QLatin1Char('0'));
            else if (code == '/' && escaped.endsWith(QLatin1Char('<')))
                escaped += QStringLiteral("\\/");
            else
                escaped += character;
        }
    }
    return escaped;
}

QString SenseAndControlTool::BuildStringListText(const QStringList& list)
{
    QStringList items;
    for (const QString& item : list)
        items << Quoted(item);
    return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
}

QString SenseAndControlTool::BuildInvalidMeasurementText(const QUuid& euid, const QStringList& blockIds)
{
    QStringList ids;
    for (const QString& id : blockIds)
        ids << Quoted(id);
    return QStringLiteral("{EUID:\"%1\", blockIds: [%2] }").arg(euid.toString(), ids.join(QLatin1Char(',')));
}

QString SenseAndControlTool::InterfaceLabel(Korvel::IInterface& iface)
{
    return iface.GetDeviceName();
}

QString SenseAndControlTool::InterfaceDisplayName(Korvel::IInterface& iface, bool qualified)
{
    const QString name = ZHWResourceInfo::Instance().GetInterfaceName(iface.GetType());
    return qualified ? JoinValueAndUnit(name, InterfaceLabel(iface), true, false) : name;
}

bool SenseAndControlTool::HasOtherInterfaceOfType(Korvel::IInterface& iface)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (hub == nullptr)
        return false;
    const int type = iface.GetType();
    const QUuid id = iface.GetEUID();
    for (Korvel::IInterface* other : hub->GetInterfaces()) {
        if (other != nullptr && other->GetType() == type && other->GetEUID() != id)
            return true;
    }
    return false;
}

bool SenseAndControlTool::IsSensorQualified(Korvel::ISensor& sensor)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (hub == nullptr)
        return false;
    if (hub->HasDuplicateSensor(sensor.GetSensorID()))
        return true;
    Korvel::IInterface* iface = sensor.GetInterface();
    return iface != nullptr && IsWirelessType(iface->GetType()) && HasOtherInterfaceOfType(*iface);
}

int SenseAndControlTool::ActuvoConfigFlags(Korvel::IInterface& iface)
{
    struct Bit
    {
        int mPort;
        int mSensorId;
        int mFlag;
    };
    static const Bit bits[] = { { 0, 2501, 0x1 }, { 0, 2502, 0x2 }, { 0, 2506, 0x10 }, { 0, 2508, 0x40 },
        { 1, 2501, 0x4 }, { 1, 2502, 0x8 }, { 1, 2506, 0x20 }, { 1, 2508, 0x80 }, { 2, 2504, 0x100 },
        { 2, 2505, 0x200 }, { 2, 2509, 0x400 } };
    int flags = 0;
    const QVector<Korvel::IInterfaceChannel*> channels = iface.GetChannels();
    for (int port = 0; port < channels.size(); ++port) {
        Korvel::ISensor* sensor = channels[port] ? channels[port]->GetSensor() : nullptr;
        const int sensorId = sensor ? sensor->GetSensorID() : 0;
        for (const Bit& bit : bits) {
            if (bit.mPort == port && bit.mSensorId == sensorId)
                flags |= bit.mFlag;
        }
    }
    return flags;
}

bool SenseAndControlTool::ReadCodeStatus(Korvel::IInterface& iface, bool& uploaded, bool& executing)
{
    int first = 0;
    int second = 0;
    int third = 0;
    if (!iface.ReadOrvcodeStatus(&first, &second, &third)) {
        qInfo() << "The board gave no device-code status:" << iface.GetEUID().toString();
        return false;
    }
    executing = first != 0;
    uploaded = third != 0;
    return true;
}

QString SenseAndControlTool::FrequencyRangeText(Korvel::IOutput& output)
{
    double minimum = 0.0;
    double maximum = 0.0;
    int stepExponent = 0;
    int digits = 0;
    if (!output.GetParameterRange(OrvikOutput::FrequencyParameter, minimum, maximum, stepExponent, digits))
        return QString();
    const QString low = minimum <= 0.0 ? QStringLiteral("0")
                                       : ZNumberFormatter::FormatDouble(minimum, false, 6, false, false);
    return QStringLiteral("%1-%2").arg(low, ZNumberFormatter::FormatDouble(maximum, false, 6, false, false));
}

QString SenseAndControlTool::BuildInterfaceText(Korvel::IInterface& iface, bool qualified, bool withStatus)
{
    QString text = QStringLiteral("interfaceName:%1,interfaceUUID:\"%2\"")
                       .arg(Quoted(InterfaceDisplayName(iface, qualified)), iface.GetEUID().toString());
    if (iface.GetType() != ActuvoType)
        return text;
    text += QStringLiteral(",configFlags:%1").arg(ActuvoConfigFlags(iface));
    bool uploaded = false;
    bool executing = false;
    if (withStatus && ReadCodeStatus(iface, uploaded, executing))
        text += QStringLiteral(",connected:\"%1\", codeUploaded:%2, codeExecuting:%3")
                    .arg(Flag(iface.IsConnected()), Flag(uploaded), Flag(executing));
    return text;
}

QString SenseAndControlTool::BuildSensorText(Korvel::ISensor& sensor, bool qualified)
{
    return QStringLiteral("SensorName:%1,SensorUUID:\"%2\", SensorID:%3, CanZero:%4")
        .arg(Quoted(qualified ? sensor.GetQualifiedName() : sensor.GetName()), sensor.GetEUID().toString(),
            QString::number(sensor.GetSensorID()), Flag(sensor.SupportsZeroOnStart()));
}

QString SenseAndControlTool::BuildDataSetListText(ZData::IDataMeasurement& measurement)
{
    QStringList items;
    for (ZDataSet* dataSet : DataSetsOf(measurement))
        items << QStringLiteral("{DataSetEUID:\"%1\", DataSetName:%2}")
                     .arg(dataSet->GetID().toString(), Quoted(DataSetName(*dataSet)));
    return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
}

QString SenseAndControlTool::BuildMeasurementText(ZData::IDataSource& source)
{
    QVector<QPair<int, QString>> units;
    if (source.GetBaseUnit() == CustomUnitCode)
        units.append({ CustomUnitCode, source.GetUnitName() });
    else
        units = UnitsOfGroup(source.GetBaseUnit());
    if (units.isEmpty())
        units.append({ 0, QString() });
    QStringList items;
    for (const auto& unit : units)
        items << QStringLiteral("{UnitType:\"%1\", UnitName:%2}")
                     .arg(QString::number(unit.first), Quoted(unit.second));
    QString text = QStringLiteral("UnitTypeList:[") + items.join(QLatin1Char(','))
        + QStringLiteral(
            "], MeasurementName:%1, MeasurementEUID:\"%2\", MeasurementType:%3, MeasurementDataType:%4")
              .arg(Quoted(source.GetDisplayLabel(source.GetNamingConvention(), 0)),
                  source.GetEUID().toString(), QString::number(source.GetSourceType()),
                  QString::number(source.GetDataValueType()));
    text += QStringLiteral(", DefaultUnit:\"%1\"").arg(source.GetDefaultUnit());
    auto* sensorMeasurement = dynamic_cast<ZData::ISensorMeasurement*>(&source);
    Korvel::ISensor* sensor = sensorMeasurement ? sensorMeasurement->GetSensor() : nullptr;
    Korvel::IMeasurement* hardware
        = sensorMeasurement ? sensorMeasurement->GetHardwareMeasurement() : nullptr;
    if (sensor != nullptr && sensor->IsConnected())
        text += QStringLiteral(", MeasurementID:%1, SensorID:%2, ChannelID:%3")
                    .arg(QString::number(hardware ? hardware->GetID() : 0),
                        QString::number(sensor->GetSensorID()), QString::number(FirstChannelId(*sensor)));
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(&source);
    if (measurement != nullptr && source.GetSourceType() == UserEnteredDataType
        && !DataSetsOf(*measurement).isEmpty())
        text += QStringLiteral(", DataSetList:") + BuildDataSetListText(*measurement);
    return text;
}

QString SenseAndControlTool::BuildMeasurementRefText(ZData::IDataSource& source, bool hidden)
{
    return QStringLiteral(
        "MeasurementEUID:\"%1\", MeasurementType:%2, MeasurementDataType:%3, MeasurementHidden:%4")
        .arg(source.GetEUID().toString(), QString::number(source.GetSourceType()),
            QString::number(source.GetDataValueType()),
            hidden ? QStringLiteral("true") : QStringLiteral("false"));
}

QString SenseAndControlTool::BuildOutputText(
    Korvel::IOutput& output, Korvel::IInterface* iface, bool withDetails, bool qualified)
{
    const QString label = iface ? InterfaceLabel(*iface) : QString();
    const QString name
        = qualified ? JoinValueAndUnit(output.GetName(), label, true, false) : output.GetName();
    QString text = QStringLiteral("interfaceUUID:\"%1\", outputUUID:\"%2\", outputName:%3")
                       .arg(iface ? iface->GetEUID().toString() : QUuid().toString(),
                           output.GetEUID().toString(), Quoted(name));
    if (!withDetails)
        return text;
    const int kind = output.GetOutputID();
    const bool frequency = InOutputGroup(kind, FrequencyOutputGroup);
    QVector<int> waveforms;
    int defaultIndex = 0;
    const bool waveform
        = InOutputGroup(kind, WaveformOutputGroup) && output.GetWaveTypes(waveforms, defaultIndex);
    text += QStringLiteral(", supportsOutput:%1, supportsFrequency:%2, freqRange:%3, supportsWaveform:%4")
                .arg(Flag(InOutputGroup(kind, DrivableOutputGroup)), Flag(frequency),
                    Quoted(frequency ? FrequencyRangeText(output) : QString()), Flag(waveform));
    if (waveform) {
        QStringList codes;
        for (int code : qAsConst(waveforms))
            codes << QString::number(code);
        text += QStringLiteral(", waveforms:[%1], defWaveform:%2")
                    .arg(codes.join(QLatin1Char(',')), QString::number(waveforms.value(defaultIndex)));
    }
    return text;
}

QString SenseAndControlTool::BuildAccessoryText(Korvel::IInterface& iface, int kind)
{
    return QStringLiteral("accessoryUUID:\"%1\", accessoryName:%2, accessoryType:\"%3\"")
        .arg(iface.GetEUID().toString(), Quoted(AccessoryName(iface, kind)), QString::number(kind));
}

void SenseAndControlTool::GetHardware(const QJsonObject&, QJsonObject& result)
{
    QJsonArray measurements;
    if (ZDataRepository* repository = ZDataRepository::Instance()) {
        ZDataSummaryDefinition definition;
        definition.Create(ZDataSummary::DataSourceKind);
        ZDataSummary summary;
        repository->ConstructDataSummaryGroup(&summary, &definition, 2, 1, -1, -1, {});
        for (int i = 0; i < summary.GetCount(); ++i) {
            auto* entry = dynamic_cast<ZDataSummary*>(summary.EntryAt(i));
            ZData::IDataSource* source = entry && entry->GetKind() == ZDataSummary::DataSourceKind
                ? entry->GetDataSource()
                : nullptr;
            if (source == nullptr)
                continue;
            const int type = source->GetSourceType();
            bool preferred = false;
            Korvel::ISensor* sensor = nullptr;
            Korvel::IMeasurement* hardware = nullptr;
            if (type == SensorMeasurementType) {
                sensor = SensorOf(*source);
                if (sensor != nullptr && !sensor->IsUserTurnedOn())
                    continue;
                SubscribeDataSource(*source);
                if (!source->IsVisible())
                    continue;
                auto* sensorMeasurement = dynamic_cast<ZData::ISensorMeasurement*>(source);
                hardware = sensorMeasurement ? sensorMeasurement->GetHardwareMeasurement() : nullptr;
                preferred = hardware != nullptr && hardware->IsDefaultMeas();
            } else if (type != UserEnteredDataType && type != CalculationType && type != VideoAnalysisType
                && type != CodeMeasurementType) {
                continue;
            }
            const int flags
                = type == SensorMeasurementType && source->GetShowChannelIDName() ? LabelFlagsWithChannel : 0;
            QJsonObject item { { QStringLiteral("MeasurementName"),
                                   source->GetDisplayLabel(source->GetNamingConvention(), flags) },
                { QStringLiteral("MeasurementEUID"), source->GetEUID().toString() },
                { QStringLiteral("MeasurementType"), type },
                { QStringLiteral("MeasurementDataType"), source->GetDataValueType() },
                { QStringLiteral("IsPreferred"), preferred },
                { QStringLiteral("UnitTypeList"), UnitArray(UnitsOfGroup(source->GetBaseUnit())) },
                { QStringLiteral("DefaultUnit"), QString::number(source->GetDefaultUnit()) } };
            if (sensor != nullptr) {
                item.insert(QStringLiteral("MeasurementID"), hardware ? hardware->GetID() : 0);
                item.insert(QStringLiteral("SensorID"), sensor->GetSensorID());
                item.insert(QStringLiteral("ChannelID"), FirstChannelId(*sensor));
            }
            auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(source);
            if (type == UserEnteredDataType && measurement != nullptr) {
                QJsonArray dataSets;
                for (ZDataSet* dataSet : DataSetsOf(*measurement))
                    dataSets.append(
                        QJsonObject { { QStringLiteral("DataSetEUID"), dataSet->GetID().toString() },
                            { QStringLiteral("DataSetName"), DataSetName(*dataSet) } });
                if (!dataSets.isEmpty())
                    item.insert(QStringLiteral("DataSetList"), dataSets);
            }
            measurements.append(item);
        }
    }
    result.insert(QStringLiteral("measurements"), measurements);

    QJsonArray sensors;
    QJsonArray accessories;
    QJsonArray outputs;
    QJsonArray boards[3];
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (hub != nullptr) {
        for (Korvel::ISensor* sensor : hub->GetSensors()) {
            if (sensor == nullptr || !sensor->IsUserTurnedOn())
                continue;
            sensors.append(QJsonObject {
                { QStringLiteral("SensorName"),
                    IsSensorQualified(*sensor) ? sensor->GetQualifiedName() : sensor->GetName() },
                { QStringLiteral("SensorUUID"), sensor->GetEUID().toString() },
                { QStringLiteral("SensorID"), sensor->GetSensorID() },
                { QStringLiteral("CanZero"), sensor->SupportsZeroOnStart() } });
        }
        const QVector<Korvel::IInterface*> interfaces = hub->GetInterfaces();
        for (Korvel::IInterface* iface : interfaces) {
            auto* orvik = dynamic_cast<OrvikInterface*>(iface);
            if (orvik == nullptr)
                continue;
            const int accessory = orvik->GetCartAccessoryCode();
            if (accessory == LauncherAccessory || accessory == DropperAccessory)
                accessories.append(
                    QJsonObject { { QStringLiteral("accessoryUUID"), iface->GetEUID().toString() },
                        { QStringLiteral("accessoryName"), AccessoryName(*iface, accessory) },
                        { QStringLiteral("accessoryType"), accessory } });
            for (Korvel::IInterfaceChannel* channel : iface->GetChannels()) {
                Korvel::IOutput* output = channel ? channel->GetOutput() : nullptr;
                if (output == nullptr || channel->GetKind() != OutputChannelKind)
                    continue;
                const int kind = output->GetOutputID();
                const bool drivable = InOutputGroup(kind, DrivableOutputGroup);
                const bool frequency = InOutputGroup(kind, FrequencyOutputGroup);
                if (!drivable && !frequency)
                    continue;
                QVector<Korvel::IInterface*> owners;
                hub->GetOutputsOfKind(kind, owners);
                const QString label = InterfaceLabel(*iface);
                const bool qualified = AreSpread(owners) && !label.isEmpty();
                QVector<int> waveforms;
                int defaultIndex = 0;
                const bool waveform = InOutputGroup(kind, WaveformOutputGroup)
                    && output->GetWaveTypes(waveforms, defaultIndex);
                QJsonObject item { { QStringLiteral("interfaceUUID"), iface->GetEUID().toString() },
                    { QStringLiteral("outputUUID"), output->GetEUID().toString() },
                    { QStringLiteral("outputName"),
                        qualified ? JoinValueAndUnit(output->GetName(), label, true, false)
                                  : output->GetName() },
                    { QStringLiteral("supportsOutput"), drivable },
                    { QStringLiteral("supportsFrequency"), frequency },
                    { QStringLiteral("freqRange"), frequency ? FrequencyRangeText(*output) : QString() },
                    { QStringLiteral("supportsWaveform"), waveform } };
                if (waveform) {
                    QJsonArray codes;
                    for (int code : qAsConst(waveforms))
                        codes.append(code);
                    item.insert(QStringLiteral("waveforms"), codes);
                    item.insert(
                        QStringLiteral("defWaveform"), QString::number(waveforms.value(defaultIndex)));
                }
                outputs.append(item);
            }
        }
        const int boardTypes[3] = { KiwetType, ActuvoType, CodableInterfaceType };
        for (int i = 0; i < 3; ++i) {
            int ofType = 0;
            for (Korvel::IInterface* iface : interfaces)
                ofType += iface != nullptr && iface->GetType() == boardTypes[i] ? 1 : 0;
            for (Korvel::IInterface* iface : interfaces) {
                if (iface == nullptr || iface->GetType() != boardTypes[i])
                    continue;
                QJsonObject item { { QStringLiteral("interfaceUUID"), iface->GetEUID().toString() },
                    { QStringLiteral("interfaceName"), InterfaceDisplayName(*iface, ofType > 1) } };
                if (boardTypes[i] == ActuvoType) {
                    item.insert(QStringLiteral("connected"), iface->IsConnected());
                    item.insert(QStringLiteral("configFlags"), ActuvoConfigFlags(*iface));
                    bool uploaded = false;
                    bool executing = false;
                    if (ReadCodeStatus(*iface, uploaded, executing)) {
                        item.insert(QStringLiteral("codeUploaded"), uploaded);
                        item.insert(QStringLiteral("codeExecuting"), executing);
                    }
                }
                boards[i].append(item);
            }
        }
    }
    result.insert(QStringLiteral("sensors"), sensors);
    result.insert(QStringLiteral("accessories"), accessories);
    result.insert(QStringLiteral("outputs"), outputs);
    result.insert(QStringLiteral("kiwets"), boards[0]);
    result.insert(QStringLiteral("actuvos"), boards[1]);
    result.insert(QStringLiteral("codableInterfaces"), boards[2]);
}
