#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <optional>

class CallJournal;
class ZEventArgs;

namespace Korvel {
class BLETimeSynceEventArgs;
class IKorvel;
class InterfaceRemovedEventArgs;
class InterfaceSupportQueryEventArgs;
} // namespace Korvel

// A subscriber of the hub that writes what it hears into a journal: "StartupPollsDone",
// "SuspendEnded", "HardwareReset", "SamplingStopped", "BLETimeSynced", "SupportQuery <type>
// <preset>" and "Removed <identifier> <leaves list> <still listed>". It may answer the interface
// support query. Any thread raises; it subscribes on construction and leaves with its destruction.
class HubListener : public ZEventHandlerHost
{
public:
    HubListener(Korvel::IKorvel& hub, CallJournal& journal);

    void AnswerSupportQuery(bool supported) { mSupportAnswer = supported; }
    // The one record the sampling-stopped event passed last.
    const ZEventArgs* LastSamplingStoppedArgs() const { return mSamplingStoppedArgs; }

private:
    void OnStartupPollsDone(Korvel::IKorvel& hub);
    void OnSuspendEnded(Korvel::IKorvel& hub);
    void OnHardwareReset(Korvel::IKorvel& hub);
    void OnSamplingStopped(Korvel::IKorvel& hub, const ZEventArgs& arguments);
    void OnBLETimeSynced(Korvel::IKorvel& hub, Korvel::BLETimeSynceEventArgs& arguments);
    void OnSupportQuery(Korvel::IKorvel& hub, Korvel::InterfaceSupportQueryEventArgs& arguments);
    void OnInterfaceRemoved(Korvel::IKorvel& hub, Korvel::InterfaceRemovedEventArgs& arguments);

    CallJournal& mJournal;
    std::optional<bool> mSupportAnswer;
    const ZEventArgs* mSamplingStoppedArgs = nullptr;
};
