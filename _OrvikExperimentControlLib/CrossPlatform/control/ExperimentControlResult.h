#pragma once

#include <QString>

// Outcome codes of the experiment controller's operations (0 is success), the hardware's error codes,
// their names, and the one log line through which the controller reports a failure.
namespace ExperimentControls {
enum ExperimentControlResult : int {
    Ok = 0,
    NotImplemented = 1,
    NotSupported = 2,
    InvalidParameterValue = 3,
    ItemDoesNotExist = 4,
    Ignored = 5,
    ValidInManualRecordingModeOnly = 6,
    InvalidCondition = 7,
    InvalidInCurrentMode = 8,
    StateTransitionIsInvalid = 9,
    CanChangeModeWhenIdleOnly = 10,
    CannotSwitchRunWhileRecording = 11,
    HasDisconnectedSensors = 12,
    HardwareError = 13,
    NoRunsExits = 14,
    NoCurrentRun = 15,
    SettingsIdAlreadyExists = 16,
    SettingsIdDoenNotExist = 17,
    BadStartCondition = 18,
    BadStopCondition = 19,
    TriggerDoesNotExist = 20
};

enum HardwareErrorCode : int {
    HardwareOk = 0,
    GeneralError = 1,
    DataReadError = 2,
    DataOverflowError = 3,
    BadParameterValue = 4,
    FailedToStartSampling = 5
};

// "***Bad value***" for a code outside the table.
QString ResultName(int code);
QString HardwareErrorName(int code);
// One debug line: "Experiment control error: ", the quoted name, " in ", the file, ", line ", the line.
void ReportError(int code, const char* sourceFile, int line);
} // namespace ExperimentControls

// The caller's own place in the log line.
#define EXPERIMENT_CONTROL_REPORT(code) ExperimentControls::ReportError((code), __FILE__, __LINE__)
