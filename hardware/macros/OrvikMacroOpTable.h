#pragma once
#include "hardware/macros/OrvikMacroOperation.h"

#include <vector>

// "table" (x, x0, y0, x1, y1, ...): x through the line segments of the points (in ascending x), extended
// linearly beyond both ends. The points are read once, at the first step that yields them all.
class OrvikMacroOpTable final : public OrvikMacroOperation
{
public:
    void Reset() override { mPoints.clear(); }
    bool Evaluate() override;

private:
    std::vector<double> mPoints;
};
