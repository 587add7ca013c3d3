#pragma once
#include "hardware/macros/OrvikMacroOperation.h"

#include <vector>

// "smooth" (x, width): x smoothed over its last width values by the shared Savitzky-Golay smoother,
// centred on the middle of the values it holds; nothing until it holds half the width.
class OrvikMacroOpSmooth final : public OrvikMacroOperation
{
public:
    void Reset() override;
    bool Evaluate() override;

private:
    // Puts the value in front of the newest; the list grows towards the buffer's start and moves back
    // to its end when it gets there, so that a run allocates only while the list first fills.
    void PushNewest(double value);

    std::vector<double> mBuffer;
    // The newest value's index and the number of values held, newest first.
    std::size_t mNewest = 0;
    std::size_t mCount = 0;
};
