#pragma once
#include <QString>
#include <QVector>

#include <cstdint>

class OrvikMeasurement;
struct OrvikTimerEvent;

namespace Korvel {
class IInterfaceChannel;
}

// A compiled timer test: an ordered list of tests (an event kind on a channel) that timing events must
// match one after the other, and the options that say what a completed sequence yields (the interval,
// a time, a count) and when. The macro that owns it feeds it the events of its sensor. Tests bind to
// channels by pointer; a channel that is deleted leaves every test that names it without a channel but
// with its channel number, so that the channel can be given again. Main thread only.
class OrvikTimerTests
{
public:
    struct Test
    {
        // 1 blocked, 2 unblocked, 3 count, -1 any.
        int32_t mKind = -1;
        // -1: any channel.
        int32_t mChannelIndex = -1;
        // Null: any channel.
        Korvel::IInterfaceChannel* mChannel = nullptr;
        bool mEnabled = true;
        // Its channel was deleted: it matches nothing until a channel of its number is set.
        bool mChannelLost = false;
    };

    OrvikTimerTests();
    ~OrvikTimerTests();
    OrvikTimerTests(const OrvikTimerTests&) = delete;
    OrvikTimerTests& operator=(const OrvikTimerTests&) = delete;

    void SetMeasurement(OrvikMeasurement* measurement) { mMeasurement = measurement; }
    OrvikMeasurement* GetMeasurement() const { return mMeasurement; }

    // Compiles a test string of letter-and-parameter pairs; letters it does not know are logged and
    // skipped. Always true.
    bool SetTests(const QString& text);
    // True when the event yields a new result.
    bool ProcessEvent(const OrvikTimerEvent& event);
    // ProcessEvent for each of count events in turn, with what each yields and the result time and
    // value after it.
    void ProcessEvents(
        const OrvikTimerEvent* events, int32_t count, double* times, double* values, bool* yields);
    double ResultTime() const
    {
        switch (mTimeSelection) {
        case 1:
            return mStartTime;
        case 2:
            return (mStartTime + mEndTime) / 2.0;
        default:
            return mEndTime;
        }
    }
    double GetResultValue() const { return mResultValue; }
    // Binds the tests to the ports of the measurement's sensor by their channel numbers (force: also
    // those bound already); in learn mode every test loses its channel instead.
    void BindChannels(bool force);
    void Restart();

    void AddTest(int32_t kind, int32_t channelIndex);
    void AddChannelTest(int32_t kind, Korvel::IInterfaceChannel* channel);
    int GetTestCount() const { return mTests.size(); }
    const Test& TestAt(int index) const { return mTests[index]; }
    bool RemoveTest(int index);
    // Removes every test and restores the options; the measurement and the last result stay.
    void ClearTests();
    void SetChannelByIndex(int32_t index, Korvel::IInterfaceChannel* channel);
    int32_t GetCompletions() const { return mCompletions; }

    // The channel is being deleted: no test of any timer keeps pointing at it.
    static void ForgetChannel(const Korvel::IInterfaceChannel* channel);

private:
    void RestoreOptions();
    // The event against the test at hand: the next step on a match, the result when the list is done.
    bool Advance(const OrvikTimerEvent& event);
    // The end of a sequence at its last event: the result, and with repeat the next sequence's start.
    bool Complete(const OrvikTimerEvent& event);
    void RestartSequence();
    void UnbindForLearning();
    bool HasTestOn(const Korvel::IInterfaceChannel* channel) const;

    OrvikMeasurement* mMeasurement = nullptr;
    QVector<Test> mTests;
    int32_t mStep = 0;
    double mStartTime = 0.0;
    double mEndTime = 0.0;
    double mInterval = 0.0;
    bool mRepeat = false;
    bool mN = true;
    bool mLearnChannels = false;
    int32_t mSignMode = 0;
    int32_t mLearnCounter = 0;
    int32_t mStopAfter = 0;
    int32_t mResetAfter = 0;
    int32_t mCompletions = 0;
    int32_t mValueSelection = 0;
    int32_t mTimeSelection = 0;
    int32_t mParity = 0;
    double mResultValue = 0.0;
};
