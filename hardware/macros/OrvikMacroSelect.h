#pragma once
#include "hardware/macros/OrvikMeasurementMacro.h"

// "Select": passes on the (time, value) of the one input its sensor selected; nothing until the sensor
// selects one.
class OrvikMacroSelect : public OrvikMeasurementMacro
{
public:
    OrvikMacroSelect() { mInputClass = ComputedClass; }

    // Selects input index when it is one of the inputs; otherwise nothing changes.
    void SelectInput(int index);
    void Compute() override;

    int32_t GetSelectedIndex() const { return mSelectedIndex; }
    // The selected input, null before the first selection.
    OrvikMeasurementMacro* GetSelectedMacro() const;

private:
    int32_t mSelectedIndex = 0;
    // Kept as the index into the inputs, which the list resolves anew when it builds.
    bool mSelected = false;
};
