#pragma once
#include "hardware/macros/OrvikMeasurementMacro.h"

// A measurement whose datasheet entry names no kind this program knows: it never produces a value. A
// raw entry of a size no kind reads still occupies its bytes in the row, so it steps over them and the
// later macros of the row read their own bytes.
class OrvikMacroNone : public OrvikMeasurementMacro
{
public:
    OrvikMacroNone(int32_t dataSize, int32_t inputClass)
    {
        mDataSize = dataSize;
        mInputClass = inputClass;
    }
    void Compute() override
    {
        CurrentBlock().mCursor += mDataSize;
        mHasValue = false;
    }
};
