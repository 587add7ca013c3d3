#pragma once
#include "CrossPlatform/calibration/CalibrateBaseCommand.h"

#include <cstdint>

// Switches an instrument to its raw values; undo leaves them and chooses the formerly active
// calibration again.
class IgnoreInstrumentCalibrationCommand : public CalibrateBaseCommand
{
public:
    IgnoreInstrumentCalibrationCommand(Korvel::ICalibration* calibration, const QString& text);
    ~IgnoreInstrumentCalibrationCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return 11; }

private:
    int32_t mPreviousActive = -1;
};
