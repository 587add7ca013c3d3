/*
 * Forwards one chosen input's sample, looking the input up by index on each use.
 */
#include "hardware/macros/OrvikMacroSelect.h"

void OrvikMacroSelect::SelectInput(int index)
{
    if (index < 0 || index >= mInputs.size())
        return;
    mSelectedIndex = index;
    mSelected = true;
}

OrvikMeasurementMacro* OrvikMacroSelect::GetSelectedMacro() const
{
    // An index beyond the current list gives null, and Compute then reports no value.
    return mSelected ? mInputs.value(mSelectedIndex, nullptr) : nullptr;
}

void OrvikMacroSelect::Compute()
{
    const OrvikMeasurementMacro* selected = GetSelectedMacro();
    mHasValue = selected && selected->HasValue();
    if (!mHasValue)
        return;
    mTime = selected->GetTime();
    mValue = selected->GetValue();
}
