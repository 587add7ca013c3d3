/*
 * Connects an input node to another macro by address, so each step sees that macro's current pair
 * without a call.
 */
#include "hardware/macros/OrvikMacroOpInput.h"

#include "hardware/macros/OrvikMacroConstant.h"

OrvikMacroOpInput::OrvikMacroOpInput(int32_t index)
    : mIndex(index)
{
    // Lets parents read the input in line, bypassing the virtual Evaluate.
    mLeaf = Leaf::Input;
}

void OrvikMacroOpInput::Bind(OrvikMeasurementMacro* macro)
{
    mMacro = macro;
    // The macro has to outlive the binding; binding null clears all three addresses.
    mBoundTime = macro ? macro->CurrentTime() : nullptr;
    mBoundValue = macro ? macro->CurrentValue() : nullptr;
    mBoundHasValue = macro ? macro->CurrentHasValue() : nullptr;
    mCarriesTime = !dynamic_cast<OrvikMacroConstant*>(macro);
}
