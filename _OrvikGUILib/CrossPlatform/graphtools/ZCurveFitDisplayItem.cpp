#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"

#include <QDomElement>

#include <limits>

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
    // The menu numbers of the fits, not the model-function kinds: 17 has no fit.
    return fitType >= 0 && fitType <= 24 && fitType != 17;
}

QPointF ZCurveFitDisplayItem::GetAnchorValue() const
{
    const double none = std::numeric_limits<double>::quiet_NaN();
    return QPointF(none, none);
}
