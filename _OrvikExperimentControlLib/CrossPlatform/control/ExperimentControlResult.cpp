/*
 * Turns numeric codes of experiment control into readable names and writes failures to the debug
 * log. Two separate tables serve two code families that share the same numbers, and the log
 * function uses the result table only.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/CodeNameTable.h"

#include <QDebug>

namespace ExperimentControls {
QString ResultName(int code)
{
    // Built once, on the first call. The names are matched by position, so they must follow the
    // enum without gaps: entry 13, counted from 0, is "HardwareError" for HardwareError = 13.
    static const CodeNameTable names(Ok,
        { QStringLiteral("Ok"), QStringLiteral("NotImplemented"), QStringLiteral("NotSupported"),
            QStringLiteral("InvalidParameterValue"), QStringLiteral("ItemDoesNotExist"),
            QStringLiteral("Ignored"), QStringLiteral("ValidInManualRecordingModeOnly"),
            QStringLiteral("InvalidCondition"), QStringLiteral("InvalidInCurrentMode"),
            QStringLiteral("StateTransitionIsInvalid"), QStringLiteral("CanChangeModeWhenIdleOnly"),
            QStringLiteral("CannotSwitchRunWhileRecording"), QStringLiteral("HasDisconnectedSensors"),
            QStringLiteral("HardwareError"), QStringLiteral("NoRunsExits"), QStringLiteral("NoCurrentRun"),
            QStringLiteral("SettingsIdAlreadyExists"), QStringLiteral("SettingsIdDoenNotExist"),
            QStringLiteral("BadStartCondition"), QStringLiteral("BadStopCondition"),
            QStringLiteral("TriggerDoesNotExist") });
    return names.Name(code);
}

QString HardwareErrorName(int code)
{
    // The numbers overlap those of ResultName: 3 is "DataOverflowError" here and
    // "InvalidParameterValue" there.
    static const CodeNameTable names(HardwareOk,
        { QStringLiteral("Ok"), QStringLiteral("GeneralError"), QStringLiteral("DataReadError"),
            QStringLiteral("DataOverflowError"), QStringLiteral("BadParameterValue"),
            QStringLiteral("FailedToStartSampling") });
    return names.Name(code);
}

void ReportError(int code, const char* sourceFile, int line)
{
    // Takes result codes, not hardware codes. QDebug quotes a QString but not a const char*.
    qDebug() << "Experiment control error: " << ResultName(code) << " in " << sourceFile << ", line " << line;
}
} // namespace ExperimentControls
