#pragma once
#include "CrossPlatform/calibration/CalibrateBaseCommand.h"
#include "CrossPlatform/calibration/StoredCalibrationRecord.h"

// Deletes a calibration kept with the experiment; undo adds the kept record back, under its former
// index when that is still free, and redo then deletes the index it came back under.
class DeleteInstrumentCalibrationCommand : public CalibrateBaseCommand
{
public:
    DeleteInstrumentCalibrationCommand(Korvel::ICalibration* calibration, int32_t index, const QString& text);
    ~DeleteInstrumentCalibrationCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return 11; }

    int32_t GetIndex() const { return mIndex; }

private:
    int32_t mIndex = -1;
    StoredCalibrationRecord mRecord;
};
