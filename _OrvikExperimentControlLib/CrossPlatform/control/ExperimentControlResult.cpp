#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"

#include <QDebug>

namespace ExperimentControls {
namespace {
const QString BadValueName = QStringLiteral("***Bad value***");

QString NameFromTable(int code, const char* const* names, int count)
{
    if (code < 0 || code >= count)
        return BadValueName;
    return QString::fromLatin1(names[code]);
}
} // namespace

QString ResultName(int code)
{
    static const char* const names[] = { "Ok", "NotImplemented", "NotSupported", "InvalidParameterValue",
        "ItemDoesNotExist", "Ignored", "ValidInManualRecordingModeOnly", "InvalidCondition",
        "InvalidInCurrentMode", "StateTransitionIsInvalid", "CanChangeModeWhenIdleOnly",
        "CannotSwitchRunWhileRecording", "HasDisconnectedSensors", "HardwareError", "NoRunsExits",
        "NoCurrentRun", "SettingsIdAlreadyExists", "SettingsIdDoenNotExist", "BadStartCondition",
        "BadStopCondition", "TriggerDoesNotExist" };
    return NameFromTable(code, names, int(sizeof names / sizeof names[0]));
}

QString HardwareErrorName(int code)
{
    static const char* const names[] = { "Ok", "GeneralError", "DataReadError", "DataOverflowError",
        "BadParameterValue", "FailedToStartSampling" };
    return NameFromTable(code, names, int(sizeof names / sizeof names[0]));
}

void ReportError(int code, const char* sourceFile, int line)
{
    qDebug() << "Experiment control error: " << ResultName(code) << " in " << sourceFile << ", line " << line;
}
} // namespace ExperimentControls
