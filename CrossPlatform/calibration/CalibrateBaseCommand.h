#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QUndoCommand>
#include <QUuid>

namespace Korvel {
class ICalibration;
class IKorvel;
class MeasurementEventArgs;
class MeasurementRemovedEventArgs;
} // namespace Korvel

// The base of the calibration undo commands: the calibration of one hardware measurement, named by
// the identifiers of its sensor and measurement and looked up afresh at each step, so that a sensor
// deleted meanwhile is never touched. While the command knows its measurement, the measurement's data
// source counts one use more. While the hub has the measurement removed the command forgets it; an
// undo step that puts the same measurement back (a sensor restored with its measurements) makes it
// known again, so that a redo after it still reaches it. Main thread.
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
    void OnMeasurementRestored(Korvel::IKorvel& hub, Korvel::MeasurementEventArgs& arguments);
    void ChangeUseCount(bool take);

    QUuid mSensorId;
    QUuid mMeasurementId;
    bool mForgotten = false;
    bool mHoldsUse = false;
    bool* mFailureReport = nullptr;
};
