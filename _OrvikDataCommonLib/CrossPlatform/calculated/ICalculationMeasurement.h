#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICommonCalculationSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "framework/core/events/ZEvent.h"

#include <QList>

#include <cstdint>
#include <functional>

namespace ZData {
// A measurement whose runs a formula computes from other sources (data calculations and the calculated
// data parameters). Main thread only; the calculation threads are its own.
class ICalculationMeasurement : public IDataMeasurement, public ICommonCalculationSource
{
public:
    ~ICalculationMeasurement() override = default;

    // The tokens of the input measurements, those of calculated inputs too when recursive.
    virtual void CollectInputTokens(bool recursive, bool sensorsOnly, QList<ZDataToken>& tokens) = 0;
    virtual void Recalculate(bool keep) = 0;
    // Stops the running calculation threads, each waited for with a bound, and those of hidden inputs.
    virtual bool StopCalculations() = 0;
    virtual void Rebuild() = 0;
    virtual void BeginUpdate() = 0;
    // The nesting left.
    virtual int32_t EndUpdate() = 0;
    virtual void QueryFirstRunBundle(int32_t argument) = 0;
    // Runs the task once no calculation stopped inside a row still reads its expression or bundle: at
    // once unless a stop had to leave one running.
    virtual void RunWhenCalculationsEnd(std::function<void()> task) = 0;

    // Raised when the calculation gets a new formula, after ExpressionSet.
    ZEvent<ICalculationMeasurement&, ZNullTypelist> CalculationExpressionSet;
};
} // namespace ZData
