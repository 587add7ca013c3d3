/*
 * Converts object kinds to their saved names and back through one list, in which a name's position
 * is its kind.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"

#include <QStringList>

namespace OverlayObjectType {

namespace {
const QStringList& Names()
{
    // The order must follow the enum, since a kind indexes this list directly. Changing a text
    // stops files saved with the old one from being recognised.
    static const QStringList names { QStringLiteral("None"), QStringLiteral("Overlay"),
        QStringLiteral("SinglePointTracker"), QStringLiteral("CoordinateSystemConverterTool"),
        QStringLiteral("CoordinatesTool"), QStringLiteral("CalibrationTool"), QStringLiteral("LocationTool"),
        QStringLiteral("DistanceTool"), QStringLiteral("AngleTool"), QStringLiteral("RadiusTool"),
        QStringLiteral("AnnotationTool"), QStringLiteral("FrameFilter"), QStringLiteral("AutotrackingTool"),
        QStringLiteral("Experiment") };
    return names;
}
} // namespace

QString SavedName(int kind)
{
    if (kind < 0 || kind >= Count)
        return QStringLiteral("***Bad value***");
    return Names().at(kind);
}

bool FromSavedName(const QString& name, int& kind)
{
    // The match is exact, including upper and lower case.
    const int found = Names().indexOf(name);
    if (found < 0)
        return false;
    kind = found;
    return true;
}

} // namespace OverlayObjectType
