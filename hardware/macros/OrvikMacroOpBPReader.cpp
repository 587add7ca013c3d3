/*
 * Follows the argument to its bound macro, that macro's equation and the equation's root. A gap at
 * any link gives null, which callers must test.
 */
#include "hardware/macros/OrvikMacroOpBPReader.h"

#include "hardware/macros/OrvikMacroCalc.h"
#include "hardware/macros/OrvikMacroOpBloodPressure.h"
#include "hardware/macros/OrvikMacroOpInput.h"
#include "hardware/macros/OrvikMeasurementMacro.h"

BloodPressureDetector* OrvikMacroOpBPReader::FindDetector() const
{
    const auto* input = dynamic_cast<const OrvikMacroOpInput*>(Argument(0));
    const OrvikMeasurementMacro* macro = input ? input->GetBoundMacro() : nullptr;
    const OrvikMacroCalc* equation = macro ? macro->GetEquation() : nullptr;
    // A blood pressure operation nested below the root is not found.
    auto* root = equation ? dynamic_cast<OrvikMacroOpBloodPressure*>(equation->GetRoot()) : nullptr;
    return root ? &root->GetDetector() : nullptr;
}
