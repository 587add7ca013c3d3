#pragma once
#include "CrossPlatform/calibration/CalibrateBaseCommand.h"
#include "CrossPlatform/calibration/StoredCalibrationRecord.h"

// Copies a calibration kept with the experiment into one of the instrument's four slots; undo puts
// the slot's former content back through a temporary local copy, or empties the slot when it held
// nothing before.
class StoreInstrumentCalibrationCommand : public CalibrateBaseCommand
{
public:
    StoreInstrumentCalibrationCommand(
        Korvel::ICalibration* calibration, int32_t source, int32_t slot, const QString& text);
    ~StoreInstrumentCalibrationCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return 11; }

private:
    int32_t mSource = -1;
    int32_t mSlot = -1;
    StoredCalibrationRecord mFormer;
};
