#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZTrigger.h"

class ZTriggerManager;

namespace Korvel {
class IFrameMode;
}

// The trigger the data interface performs itself: it turns the trigger settings into the hardware's
// trigger state, which the hub uses while it samples. One exists at a time; the trigger managers
// share it. Main thread only.
class ZTriggerInTheBox : public ZTrigger
{
public:
    // Copies the manager's settings into the hardware, suspending sampling meanwhile.
    explicit ZTriggerInTheBox(ZTriggerManager* manager);
    ~ZTriggerInTheBox() override;

    int Suspend() override;
    int Resume() override;
    int SetActive(bool active) override;
    int SetOneShot(bool oneShot) override;
    int SetFrameMode(int32_t mode) override;
    int SetThreshold(const ZPhysicalQuantity& threshold) override;
    int SetBehavior(int32_t behavior) override;
    int AddDataBundle(ZData::IDataBundle* bundle) override;
    int SetDataBundle(ZData::IDataBundle* bundle, int32_t input) override;
    int SetSamplingRate(const SamplingRate& rate) override;
    int SetDataLengths(const DataLengths& lengths) override;
    void CopyFrom(ZCondition& other) override;

    const ZUnitConversion& GetThresholdConversion() const { return mThresholdConversion; }

private:
    static Korvel::IFrameMode* Hardware();
    // The hardware mode: the behaviour while active, Immediate while not.
    bool ApplyMode();

    // The settings identifier of the manager that built it, taken then: that manager may go first.
    int mSettingsId = 0;
    ZUnitConversion mThresholdConversion;
    bool mStoppedSampling = false;
};
