#include "tests/support/hardware/HubListener.h"

#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/IKorvel.h"
#include "hardware/manager/events/BLETimeSynceEventArgs.h"
#include "hardware/manager/events/InterfaceRemovedEventArgs.h"
#include "hardware/manager/events/InterfaceSupportQueryEventArgs.h"
#include "tests/support/hardware/CallJournal.h"

HubListener::HubListener(Korvel::IKorvel& hub, CallJournal& journal)
    : mJournal(journal)
{
    hub.OnStartupPollsDone.AddHandler(ZOneArgDelegate(this, &HubListener::OnStartupPollsDone));
    hub.OnSuspendEnded.AddHandler(ZOneArgDelegate(this, &HubListener::OnSuspendEnded));
    hub.OnHardwareReset.AddHandler(ZOneArgDelegate(this, &HubListener::OnHardwareReset));
    hub.OnSamplingStopped.AddHandler(ZTwoArgDelegate(this, &HubListener::OnSamplingStopped));
    hub.OnBLETimeSynced.AddHandler(ZTwoArgDelegate(this, &HubListener::OnBLETimeSynced));
    hub.OnInterfaceSupportQuery.AddHandler(ZTwoArgDelegate(this, &HubListener::OnSupportQuery));
    hub.OnInterfaceRemoved.AddHandler(ZTwoArgDelegate(this, &HubListener::OnInterfaceRemoved));
}

void HubListener::OnStartupPollsDone(Korvel::IKorvel&)
{
    mJournal.Add(QStringLiteral("StartupPollsDone"));
}

void HubListener::OnSuspendEnded(Korvel::IKorvel&)
{
    mJournal.Add(QStringLiteral("SuspendEnded"));
}

void HubListener::OnHardwareReset(Korvel::IKorvel&)
{
    mJournal.Add(QStringLiteral("HardwareReset"));
}

void HubListener::OnSamplingStopped(Korvel::IKorvel&, const ZEventArgs& arguments)
{
    mSamplingStoppedArgs = &arguments;
    mJournal.Add(QStringLiteral("SamplingStopped"));
}

void HubListener::OnBLETimeSynced(Korvel::IKorvel&, Korvel::BLETimeSynceEventArgs&)
{
    mJournal.Add(QStringLiteral("BLETimeSynced"));
}

void HubListener::OnSupportQuery(Korvel::IKorvel&, Korvel::InterfaceSupportQueryEventArgs& arguments)
{
    mJournal.Add(QStringLiteral("SupportQuery %1 %2")
                     .arg(arguments.mInterfaceType)
                     .arg(arguments.mSupported ? QStringLiteral("true") : QStringLiteral("false")));
    if (mSupportAnswer)
        arguments.mSupported = *mSupportAnswer;
}

void HubListener::OnInterfaceRemoved(Korvel::IKorvel& hub, Korvel::InterfaceRemovedEventArgs& arguments)
{
    const bool listed = arguments.mInterface && hub.GetInterfaceByEUID(arguments.mInterface->GetEUID());
    mJournal.Add(QStringLiteral("Removed %1 %2 %3")
                     .arg(arguments.mInterface ? arguments.mInterface->GetIdentifier() : QString())
                     .arg(arguments.mLeavesList ? QStringLiteral("leaves") : QStringLiteral("stays"))
                     .arg(listed ? QStringLiteral("listed") : QStringLiteral("unlisted")));
}
