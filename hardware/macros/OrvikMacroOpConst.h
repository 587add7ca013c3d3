#pragma once
#include "hardware/macros/OrvikMacroOperation.h"

// A numeric literal: its value at time 0, always; it carries no time, so its parent keeps its own.
class OrvikMacroOpConst final : public OrvikMacroOperation
{
public:
    explicit OrvikMacroOpConst(double value)
    {
        mLiteral = value;
        mCarriesTime = false;
        mLeaf = Leaf::Constant;
    }

    bool Evaluate() override { return EvaluateConstant(); }
};
