/*
 * Converts between a start or stop condition and the values an editing panel shows. The reading
 * side brings thresholds and times into the editors' bounds and maps behaviours to list indexes.
 * The writing side sets the condition's source and active flag, and the threshold when the
 * condition is active. Sources are looked up by id through one helper that answers null for a null
 * id or a missing repository, so callers test one pointer. The old source is released while the
 * condition still holds its id, because that id is how it is found.
 */
#include "CrossPlatform/controlbar/ConditionAdapterTools.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataTimer.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionBehavior.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStartStopCondition.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QObject>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace ConditionAdapterTools {

namespace {

// The same unit code converts the pre-data length and names the suffix of the seconds editor, so
// number and label agree.
constexpr int SecondsUnit = 256;
// The order is the index order of the choices and must match the cases in BehaviorIndexOf: index 1
// is NegativeEdge in both.
const int Behaviors[]
    = { Conditions::PositiveEdge, Conditions::NegativeEdge, Conditions::IsAbove, Conditions::IsBelow };

ZData::IDataSource* FindSource(const QUuid& euid)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository != nullptr && !euid.isNull() ? repository->GetDataSource(euid) : nullptr;
}

// Works on the id the condition holds now, so it has to run before that id is replaced. When the
// lookup gives null, no count changes.
void ReleaseSource(ZStartStopCondition& condition)
{
    if (ZData::IDataSource* source = FindSource(condition.GetDataSourceId()))
        source->DecrementUseCount();
}

} // namespace

int BehaviorIndexOf(int behavior, int current)
{
    switch (behavior) {
    case Conditions::PositiveEdge:
        return 0;
    case Conditions::NegativeEdge:
        return 1;
    // None shares index 2 with IsAbove, so a condition without a behaviour comes back from
    // BehaviorOfIndex as IsAbove.
    case Conditions::None:
    case Conditions::IsAbove:
        return 2;
    case Conditions::IsBelow:
        return 3;
    default:
        return current;
    }
}

int BehaviorOfIndex(int index, int current)
{
    return index >= 0 && index < 4 ? Behaviors[index] : current;
}

QStringList Texts(std::initializer_list<int> ids)
{
    QStringList texts;
    for (int id : ids)
        texts << ZResourceManager::GetString(id);
    return texts;
}

double ShownThreshold(const ZStartStopCondition& condition)
{
    const ZPhysicalQuantity threshold = const_cast<ZStartStopCondition&>(condition).GetThreshold();
    // An unset threshold joins the path of a stored NaN. Without the test below, NaN would pass
    // through std::min and lose in std::max, and the panel would show -LargestValue.
    const double value = threshold.IsUnset() ? std::nan("") : threshold.GetRealValue();
    if (std::isnan(value))
        return 0.0;
    return std::max(-LargestValue, std::min(value, LargestValue));
}

double ShownSeconds(double seconds)
{
    // The negated test also catches NaN, since every ordered comparison with it is false; "seconds
    // <= 0.0" would let it through.
    if (!(seconds > 0.0))
        return 0.0;
    return std::min(seconds, LargestValue);
}

double PreDataSeconds(ZStartStopCondition& condition)
{
    ZDuration length = condition.GetDataLengths().first;
    // An unset length is not converted; it and a length that cannot be turned into seconds both
    // show as 0.
    if (length.IsUnset() || !length.ConvertToUnit(SecondsUnit))
        return 0.0;
    return ShownSeconds(length.GetRealValue());
}

QUuid DataTimerId()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZDataTimer* timer = repository != nullptr ? repository->GetTimer() : nullptr;
    return timer != nullptr ? timer->GetEUID() : QUuid();
}

ZDataTokenProperty TokenOf(const QUuid& euid)
{
    ZDataTokenProperty token;
    token.SetEUID(euid);
    token.SetDataSetID(QUuid());
    token.SetDataSourceType(0);
    token.SetUnitType(-1);
    return token;
}

bool IsEmpty(const ZDataTokenProperty& token)
{
    // A token that names only a data set still counts as filled; both ids have to be null.
    return token.GetEUID().isNull() && token.GetDataSetID().isNull();
}

OrvikMeasurement* HardwareMeasurementOf(const QUuid& euid)
{
    // Either cast may give null: the id may belong to another kind of source, or the sensor
    // measurement may have no OrvikMeasurement behind it.
    auto* measurement = dynamic_cast<ZSensorMeasurement*>(FindSource(euid));
    return measurement != nullptr ? dynamic_cast<OrvikMeasurement*>(measurement->GetHardwareMeasurement())
                                  : nullptr;
}

bool IsOnInterface(const QUuid& euid, const QUuid& interfaceId)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (hub == nullptr || euid.isNull())
        return false;
    for (Korvel::ISensor* sensor : hub->GetConnectedSensors()) {
        Korvel::IInterface* iface = sensor != nullptr ? sensor->GetInterface() : nullptr;
        if (iface != nullptr && iface->GetEUID() == interfaceId
            && sensor->FindMeasurementByEuid(euid) != nullptr)
            return true;
    }
    return false;
}

bool SkipsWriteBack(const QObject& adapter)
{
    // An adapter without this property gives an invalid variant, which reads as false, so writing
    // back is the default.
    return adapter.property("DoNotRetrieveData").toBool();
}

void WriteInactive(ZStartStopCondition& condition)
{
    condition.SetActive(false);
    // Releasing comes before the id is cleared, or the old source could no longer be found. The
    // threshold stays as it was.
    ReleaseSource(condition);
    condition.SetDataSourceId(QUuid());
}

void WriteMeasurement(ZStartStopCondition& condition, const QUuid& source, double threshold)
{
    // Active without a source the condition could never be met.
    if (source.isNull()) {
        WriteInactive(condition);
        return;
    }
    ReleaseSource(condition);
    // A source that is gone or of an unsuitable kind leaves the old one; the rest is written anyway.
    condition.SetDataSourceId(source);
    // The id is read back from the condition instead of using the argument. If the condition kept
    // its old source, that source goes down by one above and up by one here, so its count stays
    // balanced.
    if (ZData::IDataSource* now = FindSource(condition.GetDataSourceId()))
        now->IncrementUseCount();
    condition.SetActive(true);
    condition.SetThreshold(ZPhysicalQuantity(threshold, 0));
}

void WriteTime(ZStartStopCondition& condition, double delay)
{
    ReleaseSource(condition);
    condition.SetDataSourceId(DataTimerId());
    condition.SetActive(true);
    condition.SetThreshold(ZPhysicalQuantity(delay, 0));
}

void AddCommon(ZPropertyMetaData& data, int category)
{
    data.SetCategory(ZResourceManager::GetString(category));
    data.SetFacing(1);
}

void SetThresholdRange(ZPropertyMetaData& data, const ZDataTokenProperty& token, double threshold)
{
    int precision = 1;
    int exponent = 1;
    ZData::IDataSource* source = FindSource(token.GetEUID());
    if (source != nullptr
        && (SourceTypeCodes::IsMeasurement(source->GetSourceType())
            || source->GetSourceType() == SourceTypeCodes::VideoSource
            || source->GetSourceType() == SourceTypeCodes::VideoSnapshotSource)) {
        ZNumberFormatter format = source->GetNumberFormatter();
        bool error = false;
        int digits = 0;
        int power = 0;
        // The digits are taken from the threshold as the source would print it. If that text
        // cannot be parsed, precision and exponent keep their default of 1.
        ZNumberFormatter::ParseNumberText(format.FormatValue(threshold), &error, &digits, &power);
        if (!error) {
            precision = digits;
            exponent = power;
        }
    }
    data.SetDoubleRange(-LargestValue, LargestValue, precision, exponent);
}

void SetSecondsRange(ZPropertyMetaData& data)
{
    // These bounds match what ShownSeconds returns, so a value prepared there fits the editor.
    data.SetDoubleRangeWithStep(0.0, LargestValue, 1.0, 3, 1);
    data.SetSuffix(ZHWResourceInfo::Instance().GetUnitName(SecondsUnit));
}

} // namespace ConditionAdapterTools
