#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"

#include "framework/constants/DataModelNameTables.h"

#include <QDomElement>

const char* const ZCurveFitDisplayItem::FitTypeKey = "ZCFDICurveFitType";

ZCurveFitDisplayItem::ZCurveFitDisplayItem(int32_t fitType)
    : mFitType(fitType)
{
}

void ZCurveFitDisplayItem::Save(QDomElement& element) const
{
    element.setAttribute(QLatin1String(FitTypeKey), mFitType);
}

void ZCurveFitDisplayItem::Load(const QDomElement&)
{
    // The fit type is fixed at creation; the parts of the fit that a file restores come with the box.
}

bool ZCurveFitDisplayItem::IsKnownFitType(int32_t fitType)
{
    const QStringList& names = DataModelNameTables::CurveFitTypeNames;
    return fitType >= 0 && fitType < names.size() && !names.at(fitType).isEmpty();
}
