// ZDataRepository: queries by name, the rules that show a sensor measurement's channel-id name
// where a name alone would not tell two sources apart, and the default texts other classes keep.
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZModelRangeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorHardware.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "framework/constants/CalculatorConstants.h"
#include "framework/constants/DataModelNames.h"
#include "framework/core/format/LabelTexts.h"

#include <QHash>

namespace Types = SourceTypeCodes;

namespace {
// These kinds travel through the name queries as plain integers. NameOfKind reads a value outside
// them as the long name.
constexpr int32_t GenericTypeNameKind = 0;
constexpr int32_t ShortNameKind = 1;
constexpr int32_t LongNameKind = 2;
constexpr int32_t SymbolNameKind = 3;

QString NameOfKind(const ZDataSource& source, int32_t kind)
{
    switch (kind) {
    case GenericTypeNameKind:
        return source.GetGenericTypeName();
    case ShortNameKind:
        return source.GetShortName();
    case SymbolNameKind:
        return source.GetSymbolName();
    default:
        return source.GetLongName();
    }
}

// What the channel-name rule compares of a sensor measurement's hardware.
struct SensorBinding
{
    // Stays null when the source is no sensor measurement or has no hardware measurement bound to
    // it.
    Korvel::IMeasurement* mMeasurement = nullptr;
    // Keeps -1 until hardware facts are read. That value is no motor port id, so an unread binding
    // can't take part in the motor port rule.
    int32_t mMeasurementId = -1;
    Korvel::ISensor* mSensor = nullptr;
};

// Fills the binding as far as it can be known. With a bound measurement but no current hardware it
// returns early, with mMeasurement set, the id still -1 and the sensor still null.
SensorBinding BindingOf(ZData::IDataSource& source)
{
    SensorBinding binding;
    auto* sensor = dynamic_cast<ZData::ISensorMeasurement*>(&source);
    ZData::ISensorHardware* hardware = ZData::ISensorHardware::Current();
    binding.mMeasurement = sensor ? sensor->GetHardwareMeasurement() : nullptr;
    if (!binding.mMeasurement || !hardware)
        return binding;
    ZData::ISensorHardware::Measurement facts;
    hardware->ReadMeasurement(*binding.mMeasurement, facts);
    binding.mMeasurementId = facts.mMeasurementId;
    binding.mSensor = sensor->GetSensor();
    return binding;
}

// The motor ports of the control board: the same measurement on two boards is told apart.
bool IsMotorPortMeasurement(int32_t measurementId)
{
    return measurementId == 2501 || measurementId == 2502;
}
} // namespace

// Returns the first live source in list order whose name of that kind equals the text exactly,
// case included. When several sources share the name, the later ones are not reported.
ZData::IDataSource* ZDataRepository::FindSourceByName(const QString& text, int32_t kind)
{
    for (ZDataSource* source : qAsConst(mSources)) {
        if (!source->IsDeleted() && NameOfKind(*source, kind) == text)
            return source->GetDataSourceInterface();
    }
    return nullptr;
}

// The caller's list is emptied first, so it ends up with the live sources alone, in the order of
// mSources.
void ZDataRepository::ListDataSources(QList<ZData::IDataSource*>& sources)
{
    sources.clear();
    for (ZDataSource* source : qAsConst(mSources)) {
        if (!source->IsDeleted())
            sources.append(source->GetDataSourceInterface());
    }
}

// Only the generic type name has a comparison of its own here. For the other kinds the text is
// held against the long names, and for the symbol kind experimental constants are left out. An
// empty text counts as not in use.
bool ZDataRepository::IsNameInUse(const QString& text, int32_t kind)
{
    if (text.isEmpty())
        return false;
    for (ZDataSource* source : qAsConst(mSources)) {
        if (source->IsDeleted())
            continue;
        if (kind == GenericTypeNameKind) {
            if (source->GetGenericTypeName() == text)
                return true;
        } else if (kind != SymbolNameKind || source->GetDataSourceType() != Types::ExperimentalConstant) {
            if (source->GetLongName() == text)
                return true;
        }
    }
    return false;
}

// Works like IsNameInUse but from the view of one source, whose channel display and type change
// what counts as a clash. An id with no live source behind it falls back to the plain check.
bool ZDataRepository::IsNameInUseByOther(const QString& text, int32_t kind, const QUuid& euid)
{
    ZData::IDataSource* asking = GetDataSource(euid);
    if (!asking)
        return IsNameInUse(text, kind);
    if (kind == LongNameKind && text == asking->GetLongName())
        return true;
    // A source that shows its channel-id name is checked under the text joined with that name, not
    // under the bare text.
    const QString name = asking->GetShowChannelIDName()
        ? JoinValueAndUnit(text, asking->GetChannelIDName(), false, false)
        : text;
    if (name.isEmpty())
        return false;
    if (kind != LongNameKind)
        return IsNameInUse(name, kind);
    // A sensor measurement clashes with any live source of the same long name, while another kind
    // of source passes over sensor measurements. A name shared between the two kinds is told apart
    // by the channel display instead, which OnLongNameChanged switches on.
    const bool askingIsSensor = asking->GetSourceType() == Types::SensorMeasurement;
    for (ZDataSource* source : qAsConst(mSources)) {
        if (!source->IsDeleted() && source->GetLongName() == name
            && (askingIsSensor || source->GetDataSourceType() != Types::SensorMeasurement))
            return true;
    }
    return false;
}

// A null source, or a face with no ZDataSource behind it, makes the cast fail and gives an empty
// string.
QString ZDataRepository::GetSourceNameByConvention(ZData::IDataSource* source)
{
    const auto* object = dynamic_cast<const ZDataSource*>(source);
    return object ? object->GetNameOfKind(object->GetNamingConvention()) : QString();
}

// Channel-name display

void ZDataRepository::UpdateChannelNameDisplay()
{
    // Nothing notes that a call was skipped, so after a suspension the display stays as it was
    // until one of these updates runs again.
    if (mSuspendNameUpdates)
        return;
    // The sources are split first: sensor measurements are compared with each other, while of the
    // other sources just the long names matter.
    QList<ZData::IDataSource*> sensors;
    QSet<QString> otherNames;
    for (ZDataSource* source : qAsConst(mSources)) {
        if (source->IsDeleted())
            continue;
        if (source->GetDataSourceType() == Types::SensorMeasurement)
            sensors.append(source->GetDataSourceInterface());
        else
            otherNames.insert(source->GetLongName());
    }
    // Hardware facts are read once per sensor before the nested loops, which would otherwise ask
    // for them again for each pair.
    QHash<const ZData::IDataSource*, SensorBinding> bindings;
    for (ZData::IDataSource* sensor : qAsConst(sensors))
        bindings.insert(sensor, BindingOf(*sensor));
    // One decision covers a whole generic type. The first sensor of a type is compared with its
    // kin, then the result is written to all of them and they are marked, so the outer loop skips
    // them later. For example, with channels A, A and B under one type, the first sensor meets B,
    // differs becomes true and all three show their channel.
    QSet<const ZData::IDataSource*> handled;
    for (ZData::IDataSource* sensor : qAsConst(sensors)) {
        if (handled.contains(sensor))
            continue;
        const SensorBinding own = bindings.value(sensor);
        bool differs = false;
        for (ZData::IDataSource* other : qAsConst(sensors)) {
            if (other == sensor || other->GetGenericType() != sensor->GetGenericType())
                continue;
            const SensorBinding theirs = bindings.value(other);
            // Two motor ports count as different even when their channel-id names are equal,
            // provided both are bound, the measurement objects differ and they sit on different
            // sensors. Two measurements with id 2501 on two boards meet this; ids 2501 and 2502 on
            // one board don't, and are left to the comparison of channel names.
            const bool twoMotorPorts = own.mMeasurement && theirs.mMeasurement
                && own.mMeasurement != theirs.mMeasurement && IsMotorPortMeasurement(own.mMeasurementId)
                && IsMotorPortMeasurement(theirs.mMeasurementId) && own.mSensor != theirs.mSensor;
            if (twoMotorPorts || other->GetChannelIDName() != sensor->GetChannelIDName()) {
                differs = true;
                break;
            }
        }
        for (ZData::IDataSource* kin : qAsConst(sensors)) {
            if (kin->GetGenericType() != sensor->GetGenericType())
                continue;
            // The second condition is weighed for each sensor by itself: even when the channels of
            // its type agree, a sensor that has the long name of a live non-sensor source must
            // show its channel.
            kin->SetShowChannelIDName(differs || otherNames.contains(kin->GetLongName()));
            handled.insert(kin);
        }
    }
}

// Decides sensor by sensor, not by generic type: a channel is shown in the symbol when another
// live sensor has the same symbol on a different channel. With symbol T on channels A, A and B all
// three show it; with T on A and A alone none does.
void ZDataRepository::UpdateChannelSymbolDisplay()
{
    if (mSuspendNameUpdates)
        return;
    QList<ZSensorMeasurement*> sensors;
    for (ZDataSource* source : qAsConst(mSources)) {
        if (source->IsDeleted())
            continue;
        if (auto* sensor = dynamic_cast<ZSensorMeasurement*>(source))
            sensors.append(sensor);
    }
    // The result is collected before any flag is set, so each comparison sees the same state,
    // whatever a setter changes.
    QSet<const ZSensorMeasurement*> shown;
    for (ZSensorMeasurement* sensor : qAsConst(sensors)) {
        for (ZSensorMeasurement* other : qAsConst(sensors)) {
            if (other != sensor && other->GetChannelIDName() != sensor->GetChannelIDName()
                && other->GetSymbolName() == sensor->GetSymbolName()) {
                shown.insert(sensor);
                break;
            }
        }
    }
    // Every live sensor gets a value, which also clears the flag where an earlier clash has ended.
    for (ZSensorMeasurement* sensor : qAsConst(sensors))
        sensor->SetShowChannelIDNameInSymbol(shown.contains(sensor));
}

// A new symbol name can start or end a clash with other sensors, so the whole display is worked
// out again.
void ZDataRepository::OnSymbolNameChanged()
{
    UpdateChannelSymbolDisplay();
}

namespace {
// The live sensor measurements with the long name.
QList<ZDataSource*> SensorsNamed(const QList<ZDataSource*>& sources, const QString& name)
{
    QList<ZDataSource*> named;
    for (ZDataSource* source : sources) {
        if (!source->IsDeleted() && source->GetDataSourceType() == Types::SensorMeasurement
            && source->GetLongName() == name)
            named.append(source);
    }
    return named;
}
} // namespace

// With the other source gone, sensors of this long name need their channel only to be told from
// each other: one left alone stops showing it, two or more go on.
void ZDataRepository::OnNonSensorSourceDeleted(const QString& longName)
{
    if (mSuspendNameUpdates)
        return;
    const QList<ZDataSource*> named = SensorsNamed(mSources, longName);
    for (ZDataSource* sensor : named)
        sensor->GetDataSourceInterface()->SetShowChannelIDName(named.size() > 1);
}

// The restored source has the name again, so even a single sensor with it must show its channel.
void ZDataRepository::OnNonSensorSourceRestored(const QString& longName)
{
    if (mSuspendNameUpdates)
        return;
    for (ZDataSource* sensor : SensorsNamed(mSources, longName))
        sensor->GetDataSourceInterface()->SetShowChannelIDName(true);
}

void ZDataRepository::OnLongNameChanged(ZDataSource& source, const QString& oldName, const QString& newName)
{
    if (mSuspendNameUpdates || source.GetDataSourceType() == Types::SensorMeasurement)
        return;
    // Sensor measurements named like another source show their channel, so that the two can be told
    // apart; one left alone under the old name no longer needs to.
    const QList<ZDataSource*> namedOld = SensorsNamed(mSources, oldName);
    const QList<ZDataSource*> namedNew = SensorsNamed(mSources, newName);
    for (ZDataSource* sensor : namedOld)
        sensor->GetDataSourceInterface()->SetShowChannelIDName(namedOld.size() > 1);
    // Runs after the loop over the old name, so if both names are equal the flag ends as true.
    for (ZDataSource* sensor : namedNew)
        sensor->GetDataSourceInterface()->SetShowChannelIDName(true);
}

// Default texts kept by other classes

void ZDataRepository::SetTimeAutoText(const QString& text)
{
    // The text goes into a static of another class, not into this repository, so it is shared by
    // whatever reads that static. The same holds for the setters below.
    DataModelNames::AutoRunName = text;
}

void ZDataRepository::SetUserEnteredRunNameText(const QString& pattern)
{
    CalculationPlaceholderNames::UserEnteredRunName = pattern;
}

void ZDataRepository::SetTimeText2(const QString& text)
{
    // The texts are numbered from one and the array from zero, so text 2 belongs in slot 1.
    DataModelNames::TimeMeasurementNames[1] = text;
}

void ZDataRepository::SetTimeText4(const QString& text)
{
    DataModelNames::TimeMeasurementNames[3] = text;
}

void ZDataRepository::SetTimeText3(const QString& text)
{
    DataModelNames::TimeMeasurementNames[2] = text;
}

void ZDataRepository::SetTimeText1(const QString& text)
{
    DataModelNames::TimeMeasurementNames[0] = text;
}

void ZDataRepository::SetTimeSymbolText(const QString& text)
{
    DataModelNames::TimeSymbolName = text;
}

void ZDataRepository::SetFrequencyText(const QString& text)
{
    DataModelNames::FrequencyMeasurementName = text;
}

void ZDataRepository::SetModelText(const QString& text)
{
    CalculationPlaceholderNames::CalculationModelName = text;
}

void ZDataRepository::SetSetText(const QString& text)
{
    CalculationPlaceholderNames::CalculationSetName = text;
}

// The range name is kept in two places, and both must be set together or they would show different
// texts.
void ZDataRepository::SetRangeText(const QString& text)
{
    CalculationPlaceholderNames::ModelRangeName = text;
    ZModelRangeMeasurement::SetRangeDataSetName(text);
}
