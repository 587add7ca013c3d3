#include "CrossPlatform/propertyadapters/PropertyDataRendererAdapter.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "framework/constants/ChoiceTables.h"
#include "framework/core/language/ZResourceManager.h"

#include <QtDebug>

PropertyDataRendererAdapter::PropertyDataRendererAdapter(
    ZDataRenderBasicProperties* properties, int mode, const QString& category)
    : mProperties(properties)
    , mMode(mode)
    , mCategory(category)
{
    Q_ASSERT(properties);
    QStringList thicknesses;
    for (const ChoiceRow& row : LineThicknessRows)
        thicknesses << ZResourceManager::GetString(row.mTextId);
    mLineThickness.SetNames(thicknesses);
}

void PropertyDataRendererAdapter::SetRenderProperties(ZDataRenderBasicProperties* properties)
{
    if (!properties) {
        qWarning() << "PropertyDataRendererAdapter: no render properties to adapt";
        return;
    }
    mProperties = properties;
}

bool PropertyDataRendererAdapter::GetShowDataPoints() const
{
    return mProperties->mShowDataPoints;
}

void PropertyDataRendererAdapter::SetShowDataPoints(bool show)
{
    mProperties->mShowDataPoints = show;
    mProperties->ShowDataPointsChanged();
}

bool PropertyDataRendererAdapter::GetShowConnectingLines() const
{
    return mProperties->mShowConnectingLines;
}

void PropertyDataRendererAdapter::SetShowConnectingLines(bool show)
{
    mProperties->mShowConnectingLines = show;
    mProperties->ShowConnectingLinesChanged();
}

ZListType PropertyDataRendererAdapter::GetLineThickness()
{
    int index = -1;
    for (int i = 0; i < LineThicknessRows.size(); ++i) {
        if (LineThicknessRows.at(i).mValue == mProperties->mLineThicknessSetting)
            index = i;
    }
    mLineThickness.SetIndex(index);
    return mLineThickness;
}

void PropertyDataRendererAdapter::SetLineThickness(const ZListType& thickness)
{
    const int index = thickness.GetIndex();
    mLineThickness.SetIndex(index);
    if (index < 0 || index >= LineThicknessRows.size())
        return;
    mProperties->mLineThicknessSetting = LineThicknessRows.at(index).mValue;
    mProperties->LineThicknessSettingChanged();
}

QString PropertyDataRendererAdapter::GetMetaData(const QString& propertyName)
{
    struct Texts
    {
        const char* mName;
        int mDisplayName;
        int mToolTip;
        int mWhatsThis;
    };
    static const Texts texts[] = {
        { "ShowDataPoints", 11200, 11201, 11202 },
        { "ShowConnectingLines", 11212, 11213, 11214 },
        { "LineThickness", 11216, 11217, 11218 },
    };
    ZPropertyMetaData data(propertyName);
    data.SetCategory(mCategory);
    data.SetFacing(1);
    for (const Texts& entry : texts) {
        if (propertyName != QLatin1String(entry.mName))
            continue;
        data.SetDisplayName(ZResourceManager::GetString(entry.mDisplayName));
        data.SetToolTip(ZResourceManager::GetString(entry.mToolTip));
        // The pane's defaults are not edited here; their rows say where they are.
        data.SetWhatsThis(ZResourceManager::GetString(IsEnabled() ? entry.mWhatsThis : 13577));
        data.SetEnabled(IsEnabled());
    }
    return data.ToXml();
}
