#pragma once

#include "framework/core/events/ZEvent.h"

#include <QUuid>

namespace ZCalculationSupport {
class ICalculationExpression;
}

namespace ZData {
// The expression holder of every source whose values a formula gives: calculated measurements,
// immediate calculations and model ranges. The calculator binds, replaces and removes its expression
// through it; the events go to whatever shows the source. Main thread only.
class ICommonCalculationSource
{
public:
    virtual ~ICommonCalculationSource() = default;

    // Binds the expression, or unbinds with null; the flags carry options of the calculated measurement.
    virtual void SetExpression(
        ZCalculationSupport::ICalculationExpression* expression, bool recompute, bool keepData)
        = 0;
    virtual ZCalculationSupport::ICalculationExpression* GetExpression() const = 0;
    // Announces that the source with that EUID is about to take this one's place.
    virtual void NotifySourceTypeChanging(const QUuid& euid, bool flag) = 0;
    virtual void RaiseCalculationSourceChanged() = 0;
    virtual void SetCommonFlag(bool flag) = 0;
    virtual bool GetCommonFlag() const = 0;
    // Set while an undo brings the source's expression back: whoever finds the source without one
    // meanwhile must not have the parser rebuild it.
    virtual void SetRestoringExpression(int restoring) = 0;
    virtual bool IsRestoringExpression() const = 0;

    ZEvent<ICommonCalculationSource&, ZNullTypelist> ExpressionSet;
    ZEvent<ICommonCalculationSource&, ZNullTypelist> SourceChanged;
};
} // namespace ZData
