#pragma once
#include "hardware/macros/OrvikMacroOperation.h"

#include <vector>

// "ekgbeat" (beat time, window): the heart rate in beats per minute from successive beat times, over a
// window of seconds the average of the rates in it (in whole numbers); rates outside 30 to 240 and the
// first beat after a reset yield nothing.
class OrvikMacroOpEKGBeat final : public OrvikMacroOperation
{
public:
    void Reset() override;
    bool Evaluate() override;
    bool IsPeriodic() override { return false; }
    bool IsOnSampleClock() override { return false; }

private:
    struct Beat
    {
        double mRate = 0.0;
        double mTime = 0.0;
    };

    double mPreviousBeat = 0.0;
    bool mFirstBeat = true;
    std::vector<Beat> mBeats;
};
