#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QUndoCommand>
#include <QUuid>

namespace Korvel {
class ICalibration;
class IKorvel;
class MeasurementRemovedEventArgs;
} // namespace Korvel

// The base of the calibration undo commands: the calibration of one hardware measurement, named by
// the identifiers of its sensor and measurement and looked up afresh at each step, so that a sensor
// deleted meanwhile is never touched. While the command knows its measurement, the measurement's data
// source counts one use more; once the hub removes the measurement the command forgets it for good.
// Main thread.
class CalibrateBaseCommand : public QUndoCommand, public ZEventHandlerHost
{
public:
    CalibrateBaseCommand(Korvel::ICalibration* calibration, const QString& text);
    ~CalibrateBaseCommand() override;

    // Null once forgotten or while the hub does not know the sensor or measurement.
    Korvel::ICalibration* FindCalibration() const;
    bool IsForgotten() const { return mForgotten; }
    const QUuid& GetMeasurementId() const { return mMeasurementId; }

    // The first redo writes whether every write reached the calibration into the flag; the caller
    // hands a flag that lives through its push.
    void SetFailureReport(bool* failed) { mFailureReport = failed; }

protected:
    // Logs the failure and reports it once.
    void ReportFailure(const char* step);
    void EndFirstRun() { mFailureReport = nullptr; }

private:
    void OnMeasurementRemoved(Korvel::IKorvel& hub, Korvel::MeasurementRemovedEventArgs& arguments);
    void ChangeUseCount(bool take);

    QUuid mSensorId;
    QUuid mMeasurementId;
    bool mForgotten = false;
    bool mHoldsUse = false;
    bool* mFailureReport = nullptr;
};
