#pragma once
#include "hardware/macros/OrvikMacroOperation.h"

class BloodPressureDetector;

// The base of the operations that publish a blood-pressure detector's results: their argument is an
// input reference to the measurement whose equation is "bloodpressure(...)". They evaluate nothing of
// their own and yield irregularly.
class OrvikMacroOpBPReader : public OrvikMacroOperation
{
public:
    bool IsPeriodic() override { return false; }
    // The detector lives in another macro's tree.
    bool ReadsMacroState() const override { return true; }

protected:
    // The detector of the referenced measurement's equation; null while there is none. Looked up at
    // every step, so a reader never holds on to a tree that went away.
    BloodPressureDetector* FindDetector() const;
};
