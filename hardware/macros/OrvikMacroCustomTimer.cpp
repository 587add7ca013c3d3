/*
 * Edits and reads back the test list of a user-defined timer, and keeps the links between the
 * timer and its channels in step. The test calls go straight to the shared list object, and adding
 * a test also asks the digital interface to refresh its measurements. Channels report here when
 * they list or unlist the timer, which tells the destructor whom to notify.
 */
#include "hardware/macros/OrvikMacroCustomTimer.h"

#include "hardware/macros/OrvikTimerTests.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"

OrvikMacroCustomTimer::OrvikMacroCustomTimer()
{
    mInputClass = ComputedClass;
    mTimerTests = std::make_unique<OrvikTimerTests>();
}

OrvikMacroCustomTimer::~OrvikMacroCustomTimer()
{
    // No channel may keep listing a timer that is gone.
    const QVector<OrvikInterfaceChannel*> channels = mListedOn;
    // Walks a copy, so a channel that answers through NoteUnlistedFrom can shrink mListedOn
    // without disturbing the loop.
    for (OrvikInterfaceChannel* channel : channels)
        channel->RemoveCustomTimer(this);
}

int OrvikMacroCustomTimer::GetTestCount()
{
    return mTimerTests->GetTestCount();
}

bool OrvikMacroCustomTimer::GetTest(int index, Korvel::IInterfaceChannel** channel, int* kind)
{
    // With two tests, indexes 0 and 1 pass; -1 and 2 return false and leave both outputs
    // untouched.
    if (index < 0 || index >= mTimerTests->GetTestCount())
        return false;
    const OrvikTimerTests::Test& test = mTimerTests->TestAt(index);
    if (channel)
        *channel = test.mChannel;
    if (kind)
        *kind = test.mKind;
    return true;
}

bool OrvikMacroCustomTimer::AddChannelTest(Korvel::IInterfaceChannel* channel, int kind)
{
    mTimerTests->AddChannelTest(kind, channel);
    // Without a hardware manager the test is still added, only the refresh is skipped.
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance())
        hub->GetDigitalInterface()->RefreshMeasurements();
    return true;
}

bool OrvikMacroCustomTimer::ClearTests()
{
    mTimerTests->ClearTests();
    return true;
}

Korvel::IMeasurement* OrvikMacroCustomTimer::GetMeasurement()
{
    return mMeasurement;
}

void OrvikMacroCustomTimer::SetChannelByIndex(int index, Korvel::IInterfaceChannel* channel)
{
    mTimerTests->SetChannelByIndex(index, channel);
}

bool OrvikMacroCustomTimer::IsActive()
{
    return mMeasurement && mMeasurement->IsActive();
}

void OrvikMacroCustomTimer::NoteListedOn(OrvikInterfaceChannel* channel)
{
    // Each channel is kept once, so the destructor calls it once.
    if (channel && !mListedOn.contains(channel))
        mListedOn.append(channel);
}

void OrvikMacroCustomTimer::NoteUnlistedFrom(OrvikInterfaceChannel* channel)
{
    mListedOn.removeAll(channel);
}
