#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZTrigger.h"

#include <memory>

class ConditionTester;
class ZFrameControl;
class ZTriggerManager;

// The trigger done on the computer: mirrors its manager's settings, sets up the frame control of the
// run that was current when it was built, and tests each value the soft trigger adapter hands it with
// the tester of its behaviour. Owned by its manager. Main thread only.
class ZSoftTrigger : public ZTrigger, public ZData::IDataBundleOwner
{
public:
    ZSoftTrigger(ZTriggerManager* manager, ZFrameControl* frameControl);
    ~ZSoftTrigger() override;

    bool IsAvailable() override { return true; }
    int SetFrameMode(int32_t mode) override;
    int SetThreshold(const ZPhysicalQuantity& threshold) override;
    int SetBehavior(int32_t behavior) override;
    int AddDataBundle(ZData::IDataBundle* bundle) override;
    int RemoveDataBundle(ZData::IDataBundle* bundle) override;
    int SetDataBundle(ZData::IDataBundle* bundle, int32_t input) override;
    int SetSamplingRate(const SamplingRate& rate) override;
    bool Test(const ZDataValue& value) override;
    int SetDataLengths(const DataLengths& lengths) override;
    void RaiseTriggered(double time) override;
    void CopyFrom(ZCondition& other) override;
    void DropTester();

    // IDataBundleOwner
    QString GetOwnerName() const override;
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return true; }

    ZFrameControl* GetFrameControl() const { return mFrameControl; }
    ConditionTester* GetTester() const { return mTester.get(); }
    // The manager lets go of a frame control it destroys.
    void ForgetFrameControl() { mFrameControl = nullptr; }

private:
    ZFrameControl* mFrameControl;
    std::unique_ptr<ConditionTester> mTester;
    ZTriggerManager* mManager;
};
