// VNCoordinateToolManager: the property panel's metadata of the tool's properties.
#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"

#include "CrossPlatform/graphtools/CoordinatesPropertyRow.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "framework/core/language/ZResourceManager.h"

namespace {

// Answers the property panel with an XML description of one property, found by a walk through a
// fixed table. Each table entry pairs a row, which is handed to DescribeCoordinatesProperty, with
// the modes in which that hand-over happens at all. A name that is not in the table, or whose mode
// is wrong, still gets XML, but only with the general settings made before the search. The tool's
// state enters through mAlignmentMode and mIsHistogram, so the same name can give a different
// answer after a mode change.
constexpr auto Shown = CoordinatesPropertyRow::Always;
constexpr auto ShownOnHistogram = CoordinatesPropertyRow::HistogramOnly;
constexpr auto ShownOffHistogram = CoordinatesPropertyRow::NotOnHistogram;
enum ManagerDescribed { InAnyMode, OutsideAlignmentMode, OffHistogramPlot };

// A row and the modes in which it is described at all.
struct ManagerProperty
{
    CoordinatesPropertyRow row;
    // Differs from the last column of the row: that one travels with the row into
    // DescribeCoordinatesProperty, while this one decides in GetMetaData whether the call is made.
    ManagerDescribed only;
};

// In the order the names are compared; the first match describes the property.
const ManagerProperty ManagerProperties[] = {
    { { "Properties", 11355, 0, 11283, 11284, 0, false, 4, 0, false, Shown }, InAnyMode },
    { { "ToolRequestedDelete", 11355, 0, 11301, 11302, 11302, false, 4, 0, false, Shown }, InAnyMode },
    { { "DeltaToolShowDelta", 11356, 0, 11285, 11286, 11286, true, 5, 0, true, Shown },
        OutsideAlignmentMode },
    { { "DeleteDeltaTool", 11355, 0, 11301, 11302, 11302, true, 4, 0, true, Shown }, InAnyMode },
    { { "DeltaToolSnapToPixelDistance", 11356, 0, 11299, 11300, 11300, true, 1, 900, true, Shown },
        InAnyMode },
    { { "DeltaAllowTextMoving", 11356, 0, 11291, 11292, 11292, true, 1, 0, true, Shown }, InAnyMode },
    { { "DeltaKeepTextOnScreen", 11356, 0, 11293, 11294, 11294, true, 1, 0, true, Shown }, InAnyMode },
    { { "ShowXAxisValue", 11356, 0, 11303, 11304, 11305, true, 1, 15, false, Shown }, InAnyMode },
    { { "ShowYAxisValue", 11356, 0, 11306, 11307, 11308, true, 1, 15, false, Shown }, InAnyMode },
    { { "HistogramVerticalValueFormat", 11356, 0, 11361, 11361, 11365, true, 1, 0, true, ShownOnHistogram },
        InAnyMode },
    { { "ShowXAxisErrorValue", 11356, 0, 11309, 11310, 11311, true, 1, 15, false, ShownOffHistogram },
        InAnyMode },
    { { "ShowYAxisErrorValue", 11356, 0, 11312, 11313, 11314, true, 1, 15, false, ShownOffHistogram },
        InAnyMode },
    { { "DeltaToolStyle", 11357, 0, 11295, 11296, 11296, true, 1, 0, true, Shown }, InAnyMode },
    { { "DeltaToolFillArea", 11357, 0, 11287, 11288, 11288, true, 1, 0, true, Shown }, InAnyMode },
    { { "OverrideXAxisNumberFormatter", 11009, 11975, 11321, 11322, 11323, true, 1, 15, true, Shown },
        InAnyMode },
    { { "OverrideYAxisNumberFormatter", 11009, 11976, 11321, 11325, 11326, true, 1, 15, true, Shown },
        InAnyMode },
    { { "OverrideXAxisErrorNumberFormatter", 11009, 11977, 11321, 11328, 11329, true, 1, 15, true, Shown },
        OffHistogramPlot },
    { { "OverrideYAxisErrorNumberFormatter", 11009, 11978, 11321, 11331, 11332, true, 1, 15, true, Shown },
        OffHistogramPlot },
};

} // namespace

QString VNCoordinateToolManager::GetMetaData(QString propertyName)
{
    ZPropertyMetaData data(propertyName);
    // These two settings are the whole answer when no row is applied, so they have to come before
    // the loop.
    data.SetCategory(ZResourceManager::GetString(11355));
    data.SetVisible(true);
    for (const ManagerProperty& property : ManagerProperties) {
        if (propertyName != QLatin1String(property.row.name))
            continue;
        // The name is known but not described in this mode, so the search ends with the general
        // settings. In alignment mode "DeltaToolShowDelta" keeps category text 11355 and never
        // gets to its row with 11356.
        if ((property.only == OutsideAlignmentMode && mAlignmentMode)
            || (property.only == OffHistogramPlot && mIsHistogram))
            return data.ToXml();
        DescribeCoordinatesProperty(data, property.row, mIsHistogram);
        // Added after the row has been applied, and only for the entry that opens the properties.
        if (propertyName == QLatin1String("Properties")) {
            data.SetMenuSeparatorBefore(true);
            data.SetIcon(QStringLiteral("general_Options.ico"));
        }
        return data.ToXml();
    }
    return data.ToXml();
}
