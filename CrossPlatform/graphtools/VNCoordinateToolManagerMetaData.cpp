// VNCoordinateToolManager: the property panel's metadata of the tool's properties.
#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "framework/core/language/ZResourceManager.h"

namespace {

enum ManagerVisibility { Shown, ShownOnHistogram, ShownOffHistogram };
enum ManagerDescribed { InAnyMode, OutsideAlignmentMode, OffHistogramPlot };

// One property's texts and attributes; 0 for a text it has none of, 0 for no integer range.
struct ManagerProperty
{
    const char* name;
    int category;
    int subCategory;
    int displayName;
    int toolTip;
    int whatsThis;
    bool checkable;
    int facing;
    int rangeMaximum;
    bool userControlledUndo;
    ManagerVisibility visibility;
    ManagerDescribed only;
};

// In the order the names are compared; the first match describes the property.
const ManagerProperty ManagerProperties[] = {
    { "Properties", 11355, 0, 11283, 11284, 0, false, 4, 0, false, Shown, InAnyMode },
    { "ToolRequestedDelete", 11355, 0, 11301, 11302, 11302, false, 4, 0, false, Shown, InAnyMode },
    { "DeltaToolShowDelta", 11356, 0, 11285, 11286, 11286, true, 5, 0, true, Shown, OutsideAlignmentMode },
    { "DeleteDeltaTool", 11355, 0, 11301, 11302, 11302, true, 4, 0, true, Shown, InAnyMode },
    { "DeltaToolSnapToPixelDistance", 11356, 0, 11299, 11300, 11300, true, 1, 900, true, Shown, InAnyMode },
    { "DeltaAllowTextMoving", 11356, 0, 11291, 11292, 11292, true, 1, 0, true, Shown, InAnyMode },
    { "DeltaKeepTextOnScreen", 11356, 0, 11293, 11294, 11294, true, 1, 0, true, Shown, InAnyMode },
    { "ShowXAxisValue", 11356, 0, 11303, 11304, 11305, true, 1, 15, false, Shown, InAnyMode },
    { "ShowYAxisValue", 11356, 0, 11306, 11307, 11308, true, 1, 15, false, Shown, InAnyMode },
    { "HistogramVerticalValueFormat", 11356, 0, 11361, 11361, 11365, true, 1, 0, true, ShownOnHistogram,
        InAnyMode },
    { "ShowXAxisErrorValue", 11356, 0, 11309, 11310, 11311, true, 1, 15, false, ShownOffHistogram,
        InAnyMode },
    { "ShowYAxisErrorValue", 11356, 0, 11312, 11313, 11314, true, 1, 15, false, ShownOffHistogram,
        InAnyMode },
    { "DeltaToolStyle", 11357, 0, 11295, 11296, 11296, true, 1, 0, true, Shown, InAnyMode },
    { "DeltaToolFillArea", 11357, 0, 11287, 11288, 11288, true, 1, 0, true, Shown, InAnyMode },
    { "OverrideXAxisNumberFormatter", 11009, 11975, 11321, 11322, 11323, true, 1, 15, true, Shown,
        InAnyMode },
    { "OverrideYAxisNumberFormatter", 11009, 11976, 11321, 11325, 11326, true, 1, 15, true, Shown,
        InAnyMode },
    { "OverrideXAxisErrorNumberFormatter", 11009, 11977, 11321, 11328, 11329, true, 1, 15, true, Shown,
        OffHistogramPlot },
    { "OverrideYAxisErrorNumberFormatter", 11009, 11978, 11321, 11331, 11332, true, 1, 15, true, Shown,
        OffHistogramPlot },
};

void DescribeManagerProperty(ZPropertyMetaData& data, const ManagerProperty& property, bool histogram)
{
    QString category = ZResourceManager::GetString(property.category);
    if (property.subCategory)
        category += QChar(ZPropertyMetaData::CategorySeparator)
            + ZResourceManager::GetString(property.subCategory);
    data.SetCategory(category);
    if (property.visibility == ShownOnHistogram)
        data.SetVisible(histogram);
    else if (property.visibility == ShownOffHistogram)
        data.SetVisible(!histogram);
    data.SetDisplayName(ZResourceManager::GetString(property.displayName));
    data.SetToolTip(ZResourceManager::GetString(property.toolTip));
    if (property.whatsThis)
        data.SetWhatsThis(ZResourceManager::GetString(property.whatsThis));
    if (property.checkable)
        data.SetCheckable(true);
    data.SetFacing(property.facing);
    if (property.rangeMaximum > 0)
        data.SetIntRange(1, property.rangeMaximum, 1);
    if (property.userControlledUndo)
        data.SetUserControlledUndoCommand(true);
}

} // namespace

QString VNCoordinateToolManager::GetMetaData(QString propertyName)
{
    ZPropertyMetaData data(propertyName);
    data.SetCategory(ZResourceManager::GetString(11355));
    data.SetVisible(true);
    for (const ManagerProperty& property : ManagerProperties) {
        if (propertyName != QLatin1String(property.name))
            continue;
        if ((property.only == OutsideAlignmentMode && mAlignmentMode)
            || (property.only == OffHistogramPlot && mIsHistogram))
            return data.ToXml();
        DescribeManagerProperty(data, property, mIsHistogram);
        if (propertyName == QLatin1String("Properties")) {
            data.SetMenuSeparatorBefore(true);
            data.SetIcon(QStringLiteral("general_Options.ico"));
        }
        return data.ToXml();
    }
    return data.ToXml();
}
