#pragma once
#include <QString>

// The kinds of the objects drawn over a movie frame, saved by name in every object's "Type".
namespace OverlayObjectType {

enum Enum : int {
    None = 0,
    Overlay = 1,
    SinglePointTracker = 2,
    CoordinateSystemConverterTool = 3,
    CoordinatesTool = 4,
    CalibrationTool = 5,
    LocationTool = 6,
    DistanceTool = 7,
    AngleTool = 8,
    RadiusTool = 9,
    AnnotationTool = 10,
    FrameFilter = 11,
    AutotrackingTool = 12,
    Experiment = 13,
    Count = 14
};

// "***Bad value***" for a kind outside the table.
QString SavedName(int kind);
// False, kind unchanged, for a name outside the table.
bool FromSavedName(const QString& name, int& kind);

} // namespace OverlayObjectType
