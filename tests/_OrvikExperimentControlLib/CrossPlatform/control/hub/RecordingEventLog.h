/*
 * Subscribes to events of the controller and of the hub on construction and turns each one into a
 * line of text in a single list. Because both senders write to the same list, a test can check the
 * order between them, such as whether sampling stopped before or after a state change. The
 * handlers only append and change nothing in the event arguments.
 */
#pragma once
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZRunEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/OrvikHardware.h"

#include <QStringList>

// The controller's state and run events and the hub's sampling-stopped event, one line each.
class RecordingEventLog : public ZEventHandlerHost
{
public:
    // The senders are used only to subscribe and are not kept. Events raised before construction
    // are missing from the list, so create the log before the action under test.
    RecordingEventLog(ZExperimentControl& control, OrvikHardware& hub)
    {
        control.StateChanging.AddHandler(ZTwoArgDelegate(this, &RecordingEventLog::OnChanging));
        control.StateChanged.AddHandler(ZTwoArgDelegate(this, &RecordingEventLog::OnChanged));
        control.SamplingStarted.AddHandler(ZTwoArgDelegate(this, &RecordingEventLog::OnSamplingStarted));
        control.RunCreated.AddHandler(ZTwoArgDelegate(this, &RecordingEventLog::OnRunCreated));
        control.CurrentRunChanged.AddHandler(ZTwoArgDelegate(this, &RecordingEventLog::OnCurrentRun));
        hub.OnSamplingStopped.AddHandler(ZTwoArgDelegate(this, &RecordingEventLog::OnSamplingStopped));
    }
    // Nothing here empties the list; a test that wants only later events has to clear it itself.
    QStringList mLines;

private:
    void OnChanging(
        ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs& args)
    {
        // States are written as numbers, old before new, so expected lines must be built from the
        // enum's numeric values.
        mLines << QStringLiteral("StateChanging %1->%2").arg(args.OldState).arg(args.NewState);
    }
    void OnChanged(
        ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs& args)
    {
        QString line = QStringLiteral("StateChanged %1->%2").arg(args.OldState).arg(args.NewState);
        // How a recording state was reached matters; Idle is reached one way.
        if (args.NewState != ExperimentControls::Idle)
            line += QStringLiteral(" byCondition=%1").arg(int(args.ByCondition));
        mLines << line;
    }
    void OnSamplingStarted(ExperimentControls::IExperimentControl&, ZEventArgs&)
    {
        mLines << QStringLiteral("SamplingStarted");
    }
    void OnRunCreated(ExperimentControls::IExperimentControl&, ExperimentControls::ZRunEventArgs& args)
    {
        mLines << QStringLiteral("RunCreated %1").arg(args.RunNumber);
    }
    void OnCurrentRun(ExperimentControls::IExperimentControl&, ExperimentControls::ZRunEventArgs& args)
    {
        mLines << QStringLiteral("CurrentRunChanged %1").arg(args.RunNumber);
    }
    // The sender type and the const arguments differ from the controller's handlers, since this
    // event comes from the hub.
    void OnSamplingStopped(Korvel::IKorvel&, const ZEventArgs&)
    {
        mLines << QStringLiteral("SamplingStopped");
    }
};
