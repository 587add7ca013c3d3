// VNCoordinatesTool: the property panel's metadata of the tool's properties.
#include "CrossPlatform/graphtools/VNCoordinatesTool.h"

#include "CrossPlatform/graphtools/CoordinatesPropertyRow.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "framework/core/language/ZResourceManager.h"

namespace {

using CoordinatesProperty = CoordinatesPropertyRow;
// Short names for the last column of the tables below.
constexpr auto Always = CoordinatesPropertyRow::Always;
constexpr auto HistogramOnly = CoordinatesPropertyRow::HistogramOnly;
constexpr auto NotOnHistogram = CoordinatesPropertyRow::NotOnHistogram;

// GetMetaData finds a row by its first column and stops at the first match. The names must
// therefore be unique and spelled exactly as the property is asked for, including case.
const CoordinatesProperty CoordinatesProperties[] = {
    { "Properties", 11355, 0, 11283, 11284, 0, false, 4, -1, false, Always },
    { "ToolRequestedDelete", 11355, 0, 11301, 11302, 11302, false, 4, -1, false, Always },
    { "DeltaToolShowDelta", 11356, 0, 11285, 11286, 11286, true, 5, -1, true, Always },
    { "DeleteDeltaTool", 11355, 0, 11301, 11302, 11302, true, 4, -1, true, Always },
    { "DeltaToolSnapToPixelDistance", 11356, 0, 11299, 11300, 11300, true, 1, 900, true, Always },
    { "DeltaAllowTextMoving", 11356, 0, 11291, 11292, 11292, true, 1, -1, true, Always },
    { "DeltaKeepTextOnScreen", 11356, 0, 11293, 11294, 11294, true, 1, -1, true, Always },
    { "ShowXAxisValue", 11356, 0, 11303, 11304, 11305, true, 1, 15, false, Always },
    { "ShowYAxisValue", 11356, 0, 11306, 11307, 11308, true, 1, 15, false, Always },
    { "HistogramVerticalValueFormat", 11356, 0, 11361, 11361, 11365, true, 1, -1, true, HistogramOnly },
    { "ShowXAxisErrorValue", 11356, 0, 11309, 11310, 11311, true, 1, 15, false, NotOnHistogram },
    { "ShowYAxisErrorValue", 11356, 0, 11312, 11313, 11314, true, 1, 15, false, NotOnHistogram },
    { "DeltaToolStyle", 11357, 0, 11295, 11296, 11296, true, 1, -1, true, Always },
    { "DeltaToolFillArea", 11357, 0, 11287, 11288, 11288, true, 1, -1, true, Always },
    { "OverrideXAxisNumberFormatter", 11009, 11975, 11321, 11322, 11323, true, 1, 15, false, Always },
    { "OverrideYAxisNumberFormatter", 11009, 11976, 11321, 11325, 11326, true, 1, 15, false, Always },
};

// Only the common start on a histogram.
const CoordinatesProperty ErrorFormatProperties[] = {
    { "OverrideXAxisErrorNumberFormatter", 11009, 11977, 11321, 11328, 11329, true, 1, 15, false, Always },
    { "OverrideYAxisErrorNumberFormatter", 11009, 11978, 11321, 11331, 11332, true, 1, 15, false, Always },
};

} // namespace

// Builds the description of one property as XML. Each call starts from a fresh object, so nothing
// carries over from an earlier request.
QString VNCoordinatesTool::GetMetaData(QString propertyName)
{
    ZPropertyMetaData data(propertyName);
    // The common start: a category and visible. A name found in neither table is returned with
    // just this.
    data.SetCategory(ZResourceManager::GetString(11355));
    data.SetVisible(true);
    // Asked on each call, so the answer follows the plot area's present horizontal axis; a
    // description obtained earlier does not change with it.
    const bool histogram = IsOnHistogramPlotArea();
    for (const CoordinatesProperty& property : CoordinatesProperties) {
        if (propertyName == QLatin1String(property.name)) {
            DescribeCoordinatesProperty(data, property, histogram);
            return data.ToXml();
        }
    }
    // Searched after the main table, since these rows depend on the plot kind before they are
    // described at all.
    for (const CoordinatesProperty& property : ErrorFormatProperties) {
        if (propertyName == QLatin1String(property.name)) {
            // On a histogram the row is matched but not applied, so
            // "OverrideXAxisErrorNumberFormatter" comes back with the common start alone.
            if (!histogram)
                DescribeCoordinatesProperty(data, property, histogram);
            return data.ToXml();
        }
    }
    return data.ToXml();
}
