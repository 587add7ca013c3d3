/*
 * Keeps a single value in step with a bound expression. SetExpression takes the expression's
 * current value and number format and then subscribes, after which OnValueChanged stores each
 * value reported. Both store through ZSingleValueDataSource::SetValue by its qualified name,
 * because this class's own SetValue refuses with DataIsReadOnly.
 */
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZImmediateCalculation.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"
#include "framework/core/events/ZTwoArgDelegate.h"

ZImmediateCalculation::ZImmediateCalculation(const QUuid& euid)
    : ZCommonCalculationHolder<ZSingleValueSourceFace<ZData::IImmediateCalculation>>(euid)
{
}

ZImmediateCalculation::ZImmediateCalculation()
    : ZImmediateCalculation(QUuid())
{
}

ZImmediateCalculation::~ZImmediateCalculation()
{
    // The expression is not owned and can live on, so a handler left in it would call a destroyed
    // object.
    Unsubscribe();
    mExpression = nullptr;
}

void ZImmediateCalculation::Unsubscribe()
{
    if (mExpression)
        mExpression->ImmediateValueChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZImmediateCalculation::OnValueChanged));
}

void ZImmediateCalculation::SetExpression(ZCalculationSupport::ICalculationExpression* expression, bool, bool)
{
    // This has to come before mExpression is replaced, since the handler is removed from the
    // expression held at that moment. It also keeps rebinding the same expression from subscribing
    // twice.
    Unsubscribe();
    mExpression = expression;
    if (mExpression) {
        ZDataValue value;
        bool usable = false;
        // The plain store: an unusable or unchanged value leaves the last one in place.
        if (mExpression->GetConstantValue(usable, value) && usable)
            ZSingleValueDataSource::SetValue(value);
        ZNumberFormatter formatter = GetNumberFormatter();
        if (mExpression->GetNumberFormat(formatter))
            StoreNumberFormatter(formatter);
        mExpression->ImmediateValueChanged.AddHandler(
            ZTwoArgDelegate(this, &ZImmediateCalculation::OnValueChanged));
    }
    // Unbinding with null is announced too, and listeners find the new binding already in place.
    if (ExpressionSet.HandlerCount() > 0)
        ExpressionSet.Raise(*this);
    if (ImmediateExpressionSet.HandlerCount() > 0)
        ImmediateExpressionSet.Raise(*this);
}

void ZImmediateCalculation::OnValueChanged(
    ZCalculationSupport::ICalculationExpression&, ZImmediateCalculationValueChangedEventArgs& args)
{
    ZSingleValueDataSource::SetValue(args.newValue);
}

void ZImmediateCalculation::RaiseCalculationSourceChanged()
{
    if (SourceChanged.HandlerCount() > 0)
        SourceChanged.Raise(*this);
}
