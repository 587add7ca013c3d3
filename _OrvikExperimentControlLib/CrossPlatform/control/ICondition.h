/*
 * Declares the abstract interface through which start conditions, stop conditions and triggers are
 * configured, given data bundles and observed. Callers set it up through the setters and then
 * listen to its events instead of polling. ConditionChanged and ConditionTriggered pass the
 * condition itself as sender, while the other events pass the experiment controller.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/ZDuration.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZConditionEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZConditionTriggeredEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZSensorSamplingRateEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZTriggerBehaviorEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZTriggerBuffersEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZTriggerFrameModeEventArgs.h"
#include "framework/core/events/ZEvent.h"
#include "framework/core/xml/ISavable.h"

#include <QList>
#include <QPair>
#include <QUuid>

#include <cstdint>

namespace ExperimentControls {
// Named only as a reference in event types, so a declaration is enough and the controller's header
// stays out of this one.
class IExperimentControl;
}

namespace ZData {
class IDataBundle;
}

namespace Conditions {
// A watch on the values of one measurement that says when they meet a test (behaviour, threshold and
// offset), with the data kept around that moment. Start and stop conditions and triggers are
// conditions. Setters answer result codes of the experiment controller. Main thread only.
class ICondition : public ISavable
{
public:
    using DataLengths = QPair<ZDuration, ZDuration>;

    // Virtual, so an implementation can be deleted through a pointer to this interface.
    ~ICondition() override = default;

    virtual bool IsAvailable() = 0;
    virtual int Suspend() = 0;
    virtual int Resume() = 0;
    virtual bool GetActive() = 0;
    virtual int SetActive(bool active) = 0;
    virtual int SetOneShot(bool oneShot) = 0;
    virtual bool GetOneShot() = 0;
    virtual int SetFrameMode(int32_t mode) = 0;
    virtual int32_t GetFrameMode() = 0;
    virtual ZPhysicalQuantity GetThreshold() = 0;
    virtual int SetThreshold(const ZPhysicalQuantity& threshold) = 0;
    virtual ZPhysicalQuantity GetOffset() = 0;
    virtual int SetOffset(const ZPhysicalQuantity& offset) = 0;
    virtual int32_t GetBehavior() = 0;
    virtual int SetBehavior(int32_t behavior) = 0;
    virtual QUuid GetDataSourceId() = 0;
    virtual int SetDataSourceId(const QUuid& id) = 0;
    virtual int AddDataBundle(ZData::IDataBundle* bundle) = 0;
    virtual int RemoveDataBundle(ZData::IDataBundle* bundle) = 0;
    virtual int SetDataBundle(ZData::IDataBundle* bundle, int32_t input) = 0;
    // The list is returned by value: changing it does not change the condition, which takes
    // AddDataBundle and RemoveDataBundle for that. The pointers in it still refer to the bundles
    // themselves.
    virtual QList<ZData::IDataBundle*> GetDataBundles() = 0;
    // The return value is the result code; the bundle and its input number, the pair that
    // SetDataBundle takes, come back through the references.
    virtual int GetDataBundle(ZData::IDataBundle*& bundle, int32_t& input) = 0;
    virtual int SetSamplingRate(const SamplingRate& rate) = 0;
    virtual SamplingRate GetSamplingRate() = 0;
    virtual bool Test(const ZDataValue& value) = 0;
    virtual bool GetKeepPreData() = 0;
    virtual int SetKeepPreData(bool keep) = 0;
    virtual int SetDataLengths(const DataLengths& lengths) = 0;
    virtual DataLengths GetDataLengths() = 0;
    virtual bool GetUseHardwareTriggering() = 0;
    // Answers a bool, unlike the other setters, so its result must not be compared with Ok, which
    // is 0.
    virtual bool SetUseHardwareTriggering(bool use) = 0;
    virtual void RaiseTriggered(double time) = 0;
    virtual QString ToString() = 0;

    // The arguments arrive by non-const reference, so listeners share one object and one can see
    // what another wrote into it.
    ZEvent<ICondition&, ZConditionEventArgs&> ConditionChanged;
    ZEvent<ICondition&, ZConditionTriggeredEventArgs&> ConditionTriggered;
    // Raised by trigger managers only, with the experiment controller as sender.
    ZEvent<ExperimentControls::IExperimentControl&, ZSensorSamplingRateEventArgs&> SensorSamplingRateChanging;
    // The sender is the controller, so a listener attached to several trigger managers cannot tell
    // from it which one raised the event.
    ZEvent<ExperimentControls::IExperimentControl&, ZSensorSamplingRateEventArgs&> SensorSamplingRateChanged;
    ZEvent<ExperimentControls::IExperimentControl&, ZTriggerFrameModeEventArgs&> FrameModeChanged;
    ZEvent<ExperimentControls::IExperimentControl&, ZTriggerBehaviorEventArgs&> BehaviorChanged;
    ZEvent<ExperimentControls::IExperimentControl&, ZTriggerBuffersEventArgs&> BuffersChanged;
};
} // namespace Conditions
