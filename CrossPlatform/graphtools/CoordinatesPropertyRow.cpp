#include "CrossPlatform/graphtools/CoordinatesPropertyRow.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "framework/core/language/ZResourceManager.h"

void DescribeCoordinatesProperty(ZPropertyMetaData& data, const CoordinatesPropertyRow& row, bool histogram)
{
    QString category = ZResourceManager::GetString(row.category);
    if (row.subCategory)
        category
            += QChar(ZPropertyMetaData::CategorySeparator) + ZResourceManager::GetString(row.subCategory);
    data.SetCategory(category);
    if (row.visibility == CoordinatesPropertyRow::HistogramOnly)
        data.SetVisible(histogram);
    else if (row.visibility == CoordinatesPropertyRow::NotOnHistogram)
        data.SetVisible(!histogram);
    data.SetDisplayName(ZResourceManager::GetString(row.displayName));
    data.SetToolTip(ZResourceManager::GetString(row.toolTip));
    if (row.whatsThis)
        data.SetWhatsThis(ZResourceManager::GetString(row.whatsThis));
    if (row.checkable)
        data.SetCheckable(true);
    data.SetFacing(row.facing);
    if (row.rangeMaximum > 0)
        data.SetIntRange(1, row.rangeMaximum, 1);
    if (row.userControlledUndo)
        data.SetUserControlledUndoCommand(true);
}
