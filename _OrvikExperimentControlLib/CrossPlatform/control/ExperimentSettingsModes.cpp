/*
 * Translates recording and tool modes to names and back. Each mode family has one table that
 * serves both directions, so a name written by one function is read back by its counterpart.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/CodeNameTable.h"

namespace ExperimentControls {
namespace {
const CodeNameTable& RecordingModeNames()
{
    static const CodeNameTable names(RecordingModeNone,
        { QStringLiteral("None"), QStringLiteral("Continuous"), QStringLiteral("Manual"),
            QStringLiteral("FastMonitor"), QStringLiteral("PreStart"), QStringLiteral("CreateEmptyRun") });
    return names;
}

const CodeNameTable& ToolModeNames()
{
    // Starts at -1, so positions and codes differ by one: "Playback" is entry 2 and code 1. A new
    // name must go where its enum value falls, or the later names shift.
    static const CodeNameTable names(Undefined,
        { QStringLiteral("Undefined"), QStringLiteral("Record"), QStringLiteral("Playback"),
            QStringLiteral("Calibrate"), QStringLiteral("DataLogging") });
    return names;
}
} // namespace

QString RecordingModeName(int mode)
{
    return RecordingModeNames().Name(mode);
}

QString ToolModeName(int mode)
{
    return ToolModeNames().Name(mode);
}

bool RecordingModeFromName(const QString& name, int& mode)
{
    return RecordingModeNames().Code(name, mode);
}

bool ToolModeFromName(const QString& name, int& mode)
{
    return ToolModeNames().Code(name, mode);
}
} // namespace ExperimentControls
