#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZCondition.h"

#include <memory>

class ConditionTester;
class ConditionTesterAdapter;
class ZTimer;
class ZTimerElapsedEventArgs;

namespace ZData {
class ZDataSourceReplacedEventArgs;
}

// A recording's start or stop condition tested on the computer: while it watches, the new values of
// its data source reach a tester through a private one-input bundle, and the first value that passes
// ends the watching and raises ConditionTriggered with that value's time. With hardware triggering
// the data interface tests instead and the condition does not watch. A stop on elapsed time also
// reads the experiment's clock on the program's time source: the time reaches no bundle from every
// kind of sensor (the computer's sound input gives it none). Main thread only.
class ZStartStopCondition : public ZCondition, public ZData::IDataBundleOwner
{
public:
    static const QString UseHardwareTriggeringAttribute;

    explicit ZStartStopCondition(bool isStartCondition);
    ~ZStartStopCondition() override;

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;
    bool IsAvailable() override { return true; }
    int SetOneShot(bool oneShot) override;
    // The tester's answer. Without a tester, Immediate passes and any code outside the testers fails.
    bool Test(const ZDataValue& value) override;
    bool GetUseHardwareTriggering() override { return mUseHardwareTriggering; }
    bool SetUseHardwareTriggering(bool use) override;
    void RaiseTriggered(double time) override;
    void CopyFrom(ZCondition& other) override;
    void OnDataSourceUnitChanged() override;

    // Nothing while inactive; otherwise builds the tester and, once, the watching bundle.
    void BeginWatching();
    // Nothing while inactive; otherwise deactivates and lets the tester and the bundle go.
    void EndWatching();

    bool IsStartCondition() const { return mIsStartCondition; }
    bool IsWatching() const { return mWatchBundle != nullptr; }
    const ConditionTester* GetTester() const { return mTester.get(); }

    QString GetOwnerName() const override;
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return true; }

private:
    void ReleaseWatchBundle();
    void OnClockWatchElapsed(ZTimer& timer, ZTimerElapsedEventArgs& args);
    void OnDataSourceReplaced(ZData::IRepository& sender, ZData::ZDataSourceReplacedEventArgs& args);
    void OnWatchBundleDeleted(ZData::IDataBundle& sender, ZData::ZDataBundleDeletedEventArgs& args);

    ZData::IDataBundle* mWatchBundle = nullptr;
    ConditionTesterAdapter* mWatchAdapter = nullptr;
    std::unique_ptr<ConditionTester> mTester;
    // The clock read while a stop on elapsed time watches, and the time it stops at.
    std::unique_ptr<ZTimer> mClockWatch;
    double mClockLevel = 0.0;
    bool mUseHardwareTriggering = false;
    bool mIsStartCondition;
};
