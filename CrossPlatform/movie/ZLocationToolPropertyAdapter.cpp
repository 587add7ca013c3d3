/*
 * Puts each property name under one category and then fills in the shared placement row; a name
 * outside that table keeps the category but gets no texts.
 */
#include "CrossPlatform/movie/ZLocationToolPropertyAdapter.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "framework/core/language/ZResourceManager.h"

QString ZLocationToolPropertyAdapter::GetMetaData(QString propertyName)
{
    ZPropertyMetaData data(propertyName);
    data.SetCategory(ZResourceManager::GetString(13007));
    SetPlacementToolRow(data, propertyName);
    return data.ToXml();
}

void ZLocationToolPropertyAdapter::SetLocationTool(IOverlayMeasurementTool* tool)
{
    SetTool(tool);
}
