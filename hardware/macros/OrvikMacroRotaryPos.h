#pragma once
#include "hardware/macros/OrvikMeasurementMacro.h"

// "RotaryPos": counts of a rotary encoder summed into a position, P0 / P1 per count. Sensors that send
// a row of 0 when nothing moved set skip-zero: once started, those rows give no value, so the values
// are not periodic. The position survives a reset while the reset-position flag is clear.
class OrvikMacroRotaryPos : public OrvikMeasurementMacro
{
public:
    explicit OrvikMacroRotaryPos(bool skipZero);

    void Reset() override;
    void Compute() override;
    bool IsPeriodic() override { return !mSkipZero; }

    bool IsSkipZero() const { return mSkipZero; }
    bool GetResetPosition() const { return mResetPosition; }
    void SetResetPosition(bool reset) { mResetPosition = reset; }
    double GetPosition() const { return mPosition; }

private:
    bool mStarted = false;
    bool mSkipZero = false;
    bool mResetPosition = true;
    double mPosition = 0.0;
};
