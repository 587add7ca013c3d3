#pragma once
#include "tests/support/measurements/TestDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"

#include <QStringList>

// A calculated measurement that runs nothing and writes what the calculator asks of it: "stop" for
// each stop of its calculations, "bind" and "unbind" as its expression comes and goes. A stop reads
// the expression it holds, so a stop after that expression was deleted fails under AddressSanitizer.
class CountingCalculation : public TestDataMeasurementOf<ZData::ICalculationMeasurement>
{
public:
    explicit CountingCalculation(const QUuid& euid = QUuid::createUuid())
        : TestDataMeasurementOf<ZData::ICalculationMeasurement>(1007, euid)
    {
    }

    void CollectInputTokens(bool, bool, QList<ZDataToken>&) override { }
    void Recalculate(bool) override { }
    bool StopCalculations() override
    {
        if (mExpression)
            mExpression->HasTree();
        mLog << QStringLiteral("stop");
        return true;
    }
    void Rebuild() override { }
    void BeginUpdate() override { }
    int32_t EndUpdate() override { return 0; }
    void QueryFirstRunBundle(int32_t) override { }

    void SetExpression(ZCalculationSupport::ICalculationExpression* expression, bool, bool) override
    {
        if (expression == mExpression)
            return;
        mExpression = expression;
        mLog << (expression ? QStringLiteral("bind") : QStringLiteral("unbind"));
    }
    ZCalculationSupport::ICalculationExpression* GetExpression() const override { return mExpression; }
    void NotifySourceTypeChanging(const QUuid&, bool) override { }
    void RaiseCalculationSourceChanged() override { }
    void SetCommonFlag(bool flag) override { mCommonFlag = flag; }
    bool GetCommonFlag() const override { return mCommonFlag; }

    QStringList mLog;

private:
    ZCalculationSupport::ICalculationExpression* mExpression = nullptr;
    bool mCommonFlag = false;
};
