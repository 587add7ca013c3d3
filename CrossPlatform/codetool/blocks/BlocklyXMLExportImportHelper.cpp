/*
 * Scans block XML for the identifiers in its fields and gathers what they name. FieldReferences
 * extracts the identifiers, CollectReferencedHardware resolves them through the hardware manager
 * into mMapper, and CollectCodeOutputs resolves others through the data repository into two
 * tables. Interfaces have to be collected before CollectActuatorSensors runs, because it reads
 * them from mMapper. Results add up from scan to scan until Reset.
 */
#include "CrossPlatform/codetool/blocks/BlocklyXMLExportImportHelper.h"

#include "CrossPlatform/codetool/blocks/ZBlocklyXMLImportMatchVariableEventArgs.h"
#include "CrossPlatform/codetool/blocks/ZBlocklyXMLImportVersionWarningEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/IMeasurement.h"

#include <QSet>

#include <algorithm>

// The reference scan reads the block text as text: the page's block editor writes every field tag in
// exactly this form.

namespace {

// Pairs a block type with the sensors it implies, for blocks that name just their interface. A
// set_actuvo_dual_stepper block, for instance, brings in sensors 2501 and 2502 of that interface.
struct ActuatorBlock
{
    const char* mType;
    QVector<int> mSensorIds;
};

const ActuatorBlock ActuatorBlocks[] = {
    { "set_actuvo_dual_stepper", { 2501, 2502 } },
    { "set_actuvo_power_output", { 2506 } },
    { "set_grow_light", { 2508 } },
    { "set_actuvo_voltage_board_led", { 2509 } },
};

QString FieldTag(const QString& fieldName)
{
    return QStringLiteral("<field name=\"%1\">").arg(fieldName);
}

// The next place of the token at or behind from, remembered between calls so that a text of many
// blocks is searched once: -1 when there is none.
class ForwardSearch
{
public:
    ForwardSearch(const QString& text, const QString& token)
        : mText(text)
        , mToken(token)
    {
    }
    // Successive calls must not pass a smaller from, or tokens before the remembered place are
    // missed. With tokens at 10 and 50, From(5) searches and gives 10, From(8) gives 10 without
    // searching, From(11) gives 50 and From(51) gives -1 for good.
    int From(int from)
    {
        if (mExhausted)
            return -1;
        if (mFound < from) {
            mFound = mText.indexOf(mToken, from);
            // After a failed search mFound is -1, below every position, so without this flag each
            // later call would scan the rest of the text again.
            mExhausted = mFound < 0;
        }
        return mFound;
    }

private:
    // Held by reference, so the text must outlive the search; the token is a copy.
    const QString& mText;
    const QString mToken;
    int mFound = -1;
    bool mExhausted = false;
};

} // namespace

BlocklyXMLExportImportHelper::BlocklyXMLExportImportHelper() = default;

BlocklyXMLExportImportHelper::~BlocklyXMLExportImportHelper()
{
    Reset();
}

// The scans only add, so invalid ids and code outputs of an earlier text would mix with those of
// the next one unless this runs in between.
void BlocklyXMLExportImportHelper::Reset()
{
    mHasInvalidMeasurements = false;
    mInvalidMeasurementIds.clear();
    mUnresolvedHardwareIds.clear();
    mMapper.Clear();
    mTextCodeOutputs.clear();
    mNumericCodeOutputs.clear();
    mSensorBlocks.clear();
    mMeasurementBlocks.clear();
    mTextOutputBlocks.clear();
    mNumericOutputBlocks.clear();
    mExistingVariableNames.clear();
    mExistingVariableIds.clear();
    mExistingProcedureNames.clear();
    mExistingBlockIds.clear();
    mPendingVariableNames.clear();
    mPendingVariableIds.clear();
    mTakenVariableNames.clear();
    ClearSavedHardware();
}

// Identifiers come back in text order with repeats kept; callers skip those they already hold.
// Just values that open with a brace directly behind the tag are read.
QVector<QUuid> BlocklyXMLExportImportHelper::FieldReferences(
    const QString& blockXml, const QString& fieldName)
{
    QVector<QUuid> references;
    const QString tag = FieldTag(fieldName);
    int position = 0;
    while ((position = blockXml.indexOf(tag, position)) >= 0) {
        position += tag.size();
        if (position >= blockXml.size() || blockXml.at(position) != QLatin1Char('{'))
            continue;
        // No closing brace behind this tag is none behind any later one either.
        const int close = blockXml.indexOf(QLatin1Char('}'), position);
        if (close < 0)
            break;
        // Nothing carries the null EUID: text that is no identifier names nothing.
        const QUuid euid = QUuid::fromString(QStringView(blockXml).mid(position, close - position + 1));
        if (!euid.isNull())
            references.append(euid);
        position = close + 1;
    }
    return references;
}

void BlocklyXMLExportImportHelper::CollectReferencedHardware(const QString& blockXml)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (hub) {
        for (const QUuid& euid : FieldReferences(blockXml, QStringLiteral("InterfaceUID"))) {
            if (mMapper.GetInterfaces().contains(euid))
                continue;
            if (Korvel::IInterface* iface = hub->GetInterfaceByEUID(euid))
                mMapper.SetInterface(iface->GetEUID(), iface);
        }
        // Accessory fields are resolved as interfaces too, but go into a table of their own.
        for (const QUuid& euid : FieldReferences(blockXml, QStringLiteral("Accessory ID"))) {
            if (mMapper.GetAccessories().contains(euid))
                continue;
            if (Korvel::IInterface* iface = hub->GetInterfaceByEUID(euid))
                mMapper.SetAccessory(iface->GetEUID(), iface);
        }
        for (const QUuid& euid : FieldReferences(blockXml, QStringLiteral("Zero Sensor Name"))) {
            if (!mMapper.GetSensors().contains(euid))
                mMapper.AddSensor(hub->FindSensorByEuid(euid), true);
        }
        CollectActuatorSensors(blockXml);
        // The set mirrors the list, including ids from earlier scans, so that each id is listed
        // once while the list keeps the order of discovery.
        QSet<QUuid> invalid(mInvalidMeasurementIds.cbegin(), mInvalidMeasurementIds.cend());
        for (const QUuid& euid : FieldReferences(blockXml, QStringLiteral("Measurement Name"))) {
            if (mMapper.GetMeasurements().contains(euid))
                continue;
            Korvel::IMeasurement* measurement = hub->FindMeasurementByEuid(euid);
            Korvel::ISensor* sensor = measurement ? measurement->GetSensor() : nullptr;
            // A measurement without a sensor can be bound. One the manager does not find cannot,
            // nor can one whose sensor is a photogate timer or has NonBindableSensorId.
            const bool bindable = measurement
                && (!sensor || (!sensor->IsPhotogateTimer() && sensor->GetSensorID() != NonBindableSensorId));
            if (bindable) {
                mMapper.AddMeasurement(measurement, true);
                continue;
            }
            if (!invalid.contains(euid)) {
                invalid.insert(euid);
                mInvalidMeasurementIds.append(euid);
            }
            mHasInvalidMeasurements = true;
        }
        for (const QUuid& euid : FieldReferences(blockXml, QStringLiteral("Output Channel"))) {
            if (!mMapper.GetOutputs().contains(euid))
                mMapper.AddOutput(hub->FindOutputByEuid(euid), true);
        }
    }
    // Code outputs live in the data repository, so they are collected even when there is no
    // hardware manager.
    CollectCodeOutputs(blockXml, QStringLiteral("TEXT UED ID"), mTextCodeOutputs);
    CollectCodeOutputs(blockXml, QStringLiteral("NUMERIC UED ID"), mNumericCodeOutputs);
}

void BlocklyXMLExportImportHelper::CollectActuatorSensors(const QString& blockXml)
{
    const QMap<QUuid, Korvel::IInterface*>& interfaces = mMapper.GetInterfaces();
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return;
    // An interface an earlier scan found may have gone since: only the manager's own is looked at.
    const QList<QUuid> keys = interfaces.keys();
    const bool hasActuvo = std::any_of(keys.cbegin(), keys.cend(), [&](const QUuid& euid) {
        Korvel::IInterface* iface = hub->GetInterfaceByEUID(euid);
        // The stored pointer is compared but not followed; GetType is called on the one the
        // manager has just returned.
        return iface && iface == interfaces.value(euid) && iface->GetType() == ActuvoType;
    });
    if (!hasActuvo)
        return;
    const QString fieldTag = FieldTag(QStringLiteral("InterfaceUID"));
    const QString fieldEnd = QStringLiteral("</field>");
    for (const ActuatorBlock& kind : ActuatorBlocks) {
        // The closing quote belongs to the token, so a longer type name that merely begins with
        // this one does not match.
        const QString start = QStringLiteral("<block type=\"%1\"").arg(QLatin1String(kind.mType));
        // The searches are made anew for each kind because position starts again at 0, which would
        // break their forward-only rule.
        ForwardSearch closing(blockXml, QStringLiteral("</block>"));
        ForwardSearch next(blockXml, QStringLiteral("<next>"));
        ForwardSearch field(blockXml, fieldTag);
        ForwardSearch fieldClosing(blockXml, fieldEnd);
        int position = 0;
        while ((position = blockXml.indexOf(start, position)) >= 0) {
            position += start.size();
            int end = closing.From(position);
            if (end < 0)
                break;
            const int nextStart = next.From(position);
            // A following block is nested inside next, so the first closing tag may be that
            // block's. With next at 120 and the closing tag at 200, this block's own part ends at
            // 120, and a field at 150 belongs to its follower.
            if (nextStart >= 0 && nextStart < end)
                end = nextStart;
            const int tag = field.From(position);
            if (tag < 0 || tag >= end)
                continue;
            const int valueStart = tag + fieldTag.size();
            // The tag search only moves forward, so valueStart never falls and this search keeps
            // its order as well.
            const int valueEnd = fieldClosing.From(valueStart);
            if (valueEnd < 0)
                continue;
            const QUuid euid
                = QUuid::fromString(QStringView(blockXml).mid(valueStart, valueEnd - valueStart));
            if (euid.isNull() || !interfaces.contains(euid))
                continue;
            Korvel::IInterface* iface = hub->GetInterfaceByEUID(euid);
            if (!iface)
                continue;
            for (Korvel::ISensor* sensor : iface->GetSensors()) {
                // Sensors found through the block type are added with false, those named by a
                // sensor field with true.
                if (sensor && kind.mSensorIds.contains(sensor->GetSensorID()))
                    mMapper.AddSensor(sensor, false);
            }
        }
    }
}

void BlocklyXMLExportImportHelper::CollectCodeOutputs(
    const QString& blockXml, const QString& fieldName, QMap<QUuid, ZData::IDataSource*>& table)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return;
    for (const QUuid& euid : FieldReferences(blockXml, fieldName)) {
        if (table.contains(euid))
            continue;
        ZData::IDataSource* source = repository->GetDataSource(euid);
        // A source of another type is passed over without being recorded as invalid.
        if (source && source->GetSourceType() == CodeMeasurementType)
            table.insert(euid, source);
    }
}

// Names are appended behind whatever the list already holds, and true means that this call added
// at least one. Ids the repository does not know are skipped: of three invalid ids with one known,
// one name is added, and with none known the answer is false although mHasInvalidMeasurements is
// set.
bool BlocklyXMLExportImportHelper::GetInvalidMeasurementNames(QStringList& names) const
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return false;
    bool appended = false;
    for (const QUuid& euid : mInvalidMeasurementIds) {
        if (ZData::IDataMeasurement* measurement = repository->GetMeasurement(euid)) {
            names.append(measurement->GetDisplayLongName());
            appended = true;
        }
    }
    return appended;
}
