#pragma once
#include "hardware/macros/OrvikMacroOperation.h"

#include <cstdint>

class OrvikMeasurementMacro;

// An input reference "[n]": the current (time, value) and has-value flag of the macro of measurement n
// of the same sensor, read through their addresses once bound. It carries time unless that macro is a
// constant. Unbound it yields nothing.
class OrvikMacroOpInput final : public OrvikMacroOperation
{
public:
    explicit OrvikMacroOpInput(int32_t index);

    bool Evaluate() override { return EvaluateInput(); }

    int32_t GetIndex() const { return mIndex; }
    void Bind(OrvikMeasurementMacro* macro);
    OrvikMeasurementMacro* GetBoundMacro() const { return mMacro; }

private:
    int32_t mIndex = 0;
    OrvikMeasurementMacro* mMacro = nullptr;
};
