#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZImmediateCalculation.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"

#include <QDebug>

ZImmediateCalculation::ZImmediateCalculation(const QUuid& euid)
    : ZCommonCalculationHolder<ZSingleValueSourceFace<ZData::IImmediateCalculation>>(euid)
{
}

ZImmediateCalculation::ZImmediateCalculation()
    : ZImmediateCalculation(QUuid())
{
}

void ZImmediateCalculation::SetExpression(
    ZCalculationSupport::ICalculationExpression* expression, bool recompute, bool keepData)
{
    mExpression = expression;
    if (recompute || !keepData)
        TakeValueFromExpression();
    if (ExpressionSet.HandlerCount() > 0)
        ExpressionSet.Raise(*this);
    if (ImmediateExpressionSet.HandlerCount() > 0)
        ImmediateExpressionSet.Raise(*this);
}

void ZImmediateCalculation::TakeValueFromExpression()
{
    ZDataValue value;
    bool usable = false;
    if (mExpression && mExpression->GetConstantValue(usable, value) && usable && value.IsUsable())
        SetValue(value);
    else
        ClearValue();
}

void ZImmediateCalculation::RaiseCalculationSourceChanged()
{
    TakeValueFromExpression();
    if (SourceChanged.HandlerCount() > 0)
        SourceChanged.Raise(*this);
}
