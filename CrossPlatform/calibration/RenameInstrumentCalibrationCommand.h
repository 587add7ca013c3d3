#pragma once
#include "CrossPlatform/calibration/CalibrateBaseCommand.h"

#include <cstdint>

// Gives a stored calibration of an instrument a new name; undo gives back the name it had when the
// command was made. Names are kept as data.
class RenameInstrumentCalibrationCommand : public CalibrateBaseCommand
{
public:
    RenameInstrumentCalibrationCommand(
        Korvel::ICalibration* calibration, int32_t index, const QString& name, const QString& text);
    ~RenameInstrumentCalibrationCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return 11; }

private:
    int32_t mIndex = -1;
    QString mNewName;
    QString mOldName;
};
