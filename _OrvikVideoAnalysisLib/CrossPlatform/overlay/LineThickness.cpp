/*
 * Converts thickness numbers to saved names and back through one list, where a name's index is its
 * number.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/LineThickness.h"

#include <QStringList>

namespace LineThickness {

namespace {
const QStringList& Names()
{
    // The order must follow Enum: Bold is 1, so "Bold" stands at index 1.
    static const QStringList names { QStringLiteral("Thin"), QStringLiteral("Bold"),
        QStringLiteral("ExtraBold") };
    return names;
}
} // namespace

QString SavedName(int thickness)
{
    if (thickness < 0 || thickness >= Names().size())
        return QStringLiteral("***Bad value***");
    return Names().at(thickness);
}

bool FromSavedName(const QString& name, int& thickness)
{
    // Case-sensitive: "Bold" gives 1, "bold" gives -1 and is refused.
    const int found = Names().indexOf(name);
    if (found < 0)
        return false;
    thickness = found;
    return true;
}

} // namespace LineThickness
