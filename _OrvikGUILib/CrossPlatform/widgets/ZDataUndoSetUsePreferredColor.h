#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoPreferredColorBase.h"

// Switches a measurement's use of its preferred colour on or off.
class ZDataUndoSetUsePreferredColor : public ZDataUndoPreferredColorBase
{
public:
    ZDataUndoSetUsePreferredColor(const QString& text, ZData::IDataMeasurement* measurement, bool newUse);

    void undo() override;

protected:
    void ApplyChange(ZData::IDataMeasurement& measurement) override;
};
