#pragma once
#include "CrossPlatform/calibration/CalibrateBaseCommand.h"

#include <cstdint>

// Makes another stored calibration of an instrument the active one and leaves raw values; undo
// chooses the former one and the raw values again where they were shown.
class ChooseInstrumentCalibrationCommand : public CalibrateBaseCommand
{
public:
    ChooseInstrumentCalibrationCommand(Korvel::ICalibration* calibration, int32_t index, const QString& text);
    ~ChooseInstrumentCalibrationCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return 11; }

private:
    int32_t mPreviousActive = -1;
    int32_t mChosen = -1;
    bool mPreviousRaw = false;
};
