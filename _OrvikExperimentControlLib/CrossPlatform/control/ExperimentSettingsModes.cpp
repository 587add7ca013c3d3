#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"

#include <QStringList>

namespace ExperimentControls {
namespace {
const QStringList& RecordingModeNames()
{
    static const QStringList names { QStringLiteral("None"), QStringLiteral("Continuous"),
        QStringLiteral("Manual"), QStringLiteral("FastMonitor"), QStringLiteral("PreStart"),
        QStringLiteral("CreateEmptyRun") };
    return names;
}

// From -1 on.
const QStringList& ToolModeNames()
{
    static const QStringList names { QStringLiteral("Undefined"), QStringLiteral("Record"),
        QStringLiteral("Playback"), QStringLiteral("Calibrate"), QStringLiteral("DataLogging") };
    return names;
}

const QString BadModeName = QStringLiteral("***Bad value***");
} // namespace

QString RecordingModeName(int mode)
{
    return mode >= 0 && mode < RecordingModeNames().size() ? RecordingModeNames().at(mode) : BadModeName;
}

QString ToolModeName(int mode)
{
    return mode >= -1 && mode + 1 < ToolModeNames().size() ? ToolModeNames().at(mode + 1) : BadModeName;
}

bool RecordingModeFromName(const QString& name, int& mode)
{
    const int index = RecordingModeNames().indexOf(name);
    if (index < 0)
        return false;
    mode = index;
    return true;
}

bool ToolModeFromName(const QString& name, int& mode)
{
    const int index = ToolModeNames().indexOf(name);
    if (index < 0)
        return false;
    mode = index - 1;
    return true;
}
} // namespace ExperimentControls
