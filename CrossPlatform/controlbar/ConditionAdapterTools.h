#pragma once
#include "CrossPlatform/properties/ZDataTokenProperty.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QStringList>
#include <QUuid>

#include <initializer_list>

class OrvikMeasurement;
class QObject;
class ZPropertyMetaData;
class ZStartStopCondition;

// What the start and the stop condition adapters share: the behaviour choices, the values a
// condition from a file may hold out of range, the data timer, the metadata ranges and the parts of
// the write-back into a condition.
namespace ConditionAdapterTools {

// The largest finite single-precision value, the bound of the panel's number editors.
constexpr double LargestValue = 3.4028234663852886e38;

// The choice index of a condition's behaviour; Immediate, Equals and unknown codes keep `current`.
int BehaviorIndexOf(int behavior, int current);
// The behaviour of a choice index; any other index keeps `current`.
int BehaviorOfIndex(int index, int current);
QStringList Texts(std::initializer_list<int> ids);

// The condition's threshold as the panel can show it: a number within the editors' bounds, 0 for
// none.
double ShownThreshold(const ZStartStopCondition& condition);
// A time in seconds as the panel can show it: 0 for none or a negative one.
double ShownSeconds(double seconds);
double PreDataSeconds(ZStartStopCondition& condition);

// The experiment's data timer measurement, whose data source makes a condition a time condition.
QUuid DataTimerId();
// The token of a whole measurement: no data set, type 0, no unit.
ZDataTokenProperty TokenOf(const QUuid& euid);
bool IsEmpty(const ZDataTokenProperty& token);
// The hardware measurement behind the repository's sensor measurement of that id, or null.
OrvikMeasurement* HardwareMeasurementOf(const QUuid& euid);
// Whether the hardware manager has that measurement on a sensor of the interface.
bool IsOnInterface(const QUuid& euid, const QUuid& interfaceId);

// Subscribes or unsubscribes the adapter's handlers of the repository's deleted and undeleted data
// sources.
template <typename Adapter> void FollowRepository(Adapter* adapter, bool on)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (repository == nullptr)
        return;
    auto deleted = ZTwoArgDelegate(adapter, &Adapter::OnDataSourceDeleted);
    auto undeleted = ZTwoArgDelegate(adapter, &Adapter::OnDataSourceUndeleted);
    if (on) {
        repository->DataSourceDeleted.AddHandler(deleted);
        repository->DataSourceUndeleted.AddHandler(undeleted);
    } else {
        repository->DataSourceDeleted.RemoveHandler(deleted);
        repository->DataSourceUndeleted.RemoveHandler(undeleted);
    }
}

// True when the dialog's caller asked for no write-back.
bool SkipsWriteBack(const QObject& adapter);
// The condition no longer uses its data source.
void WriteInactive(ZStartStopCondition& condition);
// A measurement condition; one without a measurement is written as inactive.
void WriteMeasurement(ZStartStopCondition& condition, const QUuid& source, double threshold);
// A time condition on the data timer, the threshold being the delay.
void WriteTime(ZStartStopCondition& condition, double delay);

// Category and facing, which every property gets, also one the adapter does not know.
void AddCommon(ZPropertyMetaData& data, int category);
// The threshold editor's range; the digits follow the source's number format when it has one.
void SetThresholdRange(ZPropertyMetaData& data, const ZDataTokenProperty& token, double threshold);
void SetSecondsRange(ZPropertyMetaData& data);

} // namespace ConditionAdapterTools
