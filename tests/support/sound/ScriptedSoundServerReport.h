#pragma once
#include "hardware/transports/onboard/SoundServerReport.h"

#include <atomic>

// A sound server's report that says what the test scripts: every question is answered at once, on the
// asker's thread, with the held time set (-1: the server says nothing). Counts the questions; any thread.
class ScriptedSoundServerReport : public SoundServerReport
{
public:
    void Ask(int rateHz, Answer answer) override
    {
        mLastRateHz = rateHz;
        ++mQuestions;
        answer(mHeldNs.load());
    }

    std::atomic<qint64> mHeldNs { -1 };
    std::atomic<int> mQuestions { 0 };
    std::atomic<int> mLastRateHz { 0 };
};
