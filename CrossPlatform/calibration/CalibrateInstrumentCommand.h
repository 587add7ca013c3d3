#pragma once
#include "CrossPlatform/calibration/CalibrateBaseCommand.h"
#include "CrossPlatform/calibration/StoredCalibrationRecord.h"

// A new polynomial calibration of an instrument, dated when the command is made: redo adds it as the
// active one and leaves raw values; undo chooses the former calibration, deletes the new one and
// goes back to raw values when they were shown. A later redo asks for the index the first one got.
class CalibrateInstrumentCommand : public CalibrateBaseCommand
{
public:
    CalibrateInstrumentCommand(Korvel::ICalibration* calibration, const QString& name,
        const QVector<double>& coefficients, int32_t independentUnits, int32_t dependentUnits,
        const QString& text);
    ~CalibrateInstrumentCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return 11; }

    int32_t GetAddedIndex() const { return mAddedIndex; }

private:
    int32_t mAddedIndex = -1;
    StoredCalibrationRecord mRecord;
    int32_t mPreviousActive = -1;
    bool mPreviousRaw = false;
};
