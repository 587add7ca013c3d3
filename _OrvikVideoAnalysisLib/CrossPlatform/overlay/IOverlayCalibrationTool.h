#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/CalibrationChangeRequestEventArgs.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayMeasurementTool.h"

// The calibration of an overlay's world coordinates: a known length in a length unit along the
// calibration bar. Edits made on the picture arrive as change requests, which the property adapter
// turns into undoable changes through this interface. Main thread.
class IOverlayCalibrationTool : public virtual IOverlayMeasurementTool
{
public:
    ZEvent<IOverlayCalibrationTool*, const CalibrationChangeRequestEventArgs&> CalibrationChangeRequest;

    virtual int GetUnits() = 0;
    // Converts the length into the new unit, so that the scale stays; only length units are taken.
    virtual void SetUnits(int units) = 0;
    virtual double GetLength() = 0;
    // Only finite lengths above 0 are taken; others are refused with a log line.
    virtual void SetLength(double length) = 0;
};
