#pragma once

namespace Korvel {
class IInterfaceChannel;
class IMeasurement;

// A user-defined timer as the timer set-up sees it: a list of tests, each an event kind (1 blocked,
// 2 unblocked, 3 count, -1 any) on a channel, completed in order. The custom-timer sensor of the
// hardware manager's digital interface owns every timer. Main thread.
class ICustomTimer
{
public:
    virtual int GetTestCount() = 0;
    // False, with nothing written, for an index out of range.
    virtual bool GetTest(int index, IInterfaceChannel** channel, int* kind) = 0;
    // Appends a test of the kind on the channel, then refreshes the availability of the timers.
    virtual bool AddChannelTest(IInterfaceChannel* channel, int kind) = 0;
    virtual bool ClearTests() = 0;
    virtual IMeasurement* GetMeasurement() = 0;
    // Every test that names channel number index takes the channel and its number.
    virtual void SetChannelByIndex(int index, IInterfaceChannel* channel) = 0;
    virtual bool IsActive() = 0;
    virtual ~ICustomTimer() = default;
};
} // namespace Korvel
