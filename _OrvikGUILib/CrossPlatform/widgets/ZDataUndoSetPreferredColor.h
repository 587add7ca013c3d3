#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoPreferredColorBase.h"

// Sets a measurement's preferred colour (and its use); undo also sets the earlier colour value back
// when the measurement did not use the preferred colour before.
class ZDataUndoSetPreferredColor : public ZDataUndoPreferredColorBase
{
public:
    ZDataUndoSetPreferredColor(
        const QString& text, ZData::IDataMeasurement* measurement, bool newUse, int32_t newColor);

    void undo() override;

protected:
    void ApplyChange(ZData::IDataMeasurement& measurement) override;
};
