#pragma once

#include <QString>

// Recording and tool modes of experiment settings with the names that files and debug texts carry.
namespace ExperimentControls {
enum RecordingMode : int {
    RecordingModeNone = 0,
    Continuous = 1,
    Manual = 2,
    FastMonitor = 3,
    PreStart = 4,
    CreateEmptyRun = 5
};

enum ToolMode : int { Undefined = -1, Record = 0, PlaybackTool = 1, Calibrate = 2, DataLogging = 3 };

// "***Bad value***" for a mode outside the table.
QString RecordingModeName(int mode);
QString ToolModeName(int mode);
// The mode of an exact name; false for any other text.
bool RecordingModeFromName(const QString& name, int& mode);
bool ToolModeFromName(const QString& name, int& mode);
} // namespace ExperimentControls
