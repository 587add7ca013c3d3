/*
 * Describes the tracking tool's visibility and colour as XML for the property surfaces. Any other
 * name still gets XML with the category, but no texts or facing; the accessors themselves are
 * inherited.
 */
#include "CrossPlatform/movie/ZAutotrackingToolPropertyAdapter.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "framework/core/language/ZResourceManager.h"

QString ZAutotrackingToolPropertyAdapter::GetMetaData(QString propertyName)
{
    ZPropertyMetaData data(propertyName);
    data.SetCategory(ZResourceManager::GetString(12936));
    if (propertyName == QLatin1String("Visible")) {
        SetTexts(data, 12937, 12938, 12937);
        data.SetIcon(QStringLiteral("videoAnalysis_AutoTracking.ico"));
        data.SetFacing(3);
    } else if (propertyName == QLatin1String("Color")) {
        SetTexts(data, 12939, 12940, 12939);
        data.SetFacing(1);
    }
    return data.ToXml();
}
