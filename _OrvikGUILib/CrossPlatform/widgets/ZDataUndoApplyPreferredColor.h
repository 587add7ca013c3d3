#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoPreferredColorBase.h"

// Applies a preferred colour to a measurement's data sets; undo restores the symbols and the flag but
// keeps the new colour value stored.
class ZDataUndoApplyPreferredColor : public ZDataUndoPreferredColorBase
{
public:
    ZDataUndoApplyPreferredColor(
        const QString& text, ZData::IDataMeasurement* measurement, bool newUse, int32_t newColor);

    void undo() override;

protected:
    void ApplyChange(ZData::IDataMeasurement& measurement) override;
};
