#pragma once
#include "CrossPlatform/calibration/CalibrateBaseCommand.h"
#include "CrossPlatform/calibration/StoredCalibrationRecord.h"

// Copies one of the instrument's slots into a calibration kept with the experiment and makes it
// active; undo deletes the copy and chooses the former calibration (and raw values) again. A later
// redo asks for the index the first one got.
class ImportInstrumentCalibrationCommand : public CalibrateBaseCommand
{
public:
    ImportInstrumentCalibrationCommand(Korvel::ICalibration* calibration, int32_t slot, const QString& text);
    ~ImportInstrumentCalibrationCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return 11; }

    int32_t GetImportedIndex() const { return mImported; }

private:
    int32_t mImported = -1;
    int32_t mPreviousActive = -1;
    StoredCalibrationRecord mRecord;
    bool mPreviousRaw = false;
};
