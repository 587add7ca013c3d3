#pragma once
#include "tests/support/measurements/TestDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"

#include <QStringList>

#include <functional>
#include <vector>

// A calculated measurement that runs nothing and writes what the calculator asks of it: "stop" for
// each stop of its calculations, "bind" and "unbind" as its expression comes and goes. A stop reads
// the expression it holds, so a stop after that expression was deleted fails under AddressSanitizer.
// Asked to, a stop leaves a row running until EndRunningRow.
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
        mRowRunning = mRowRunning || parkOnStop;
        return !mRowRunning;
    }
    void RunWhenCalculationsEnd(std::function<void()> task) override
    {
        if (mRowRunning)
            mAfterRow.push_back(std::move(task));
        else
            task();
    }
    // The row a stop left running ends: it reads what it evaluated (rowReads), then what waited runs.
    void EndRunningRow()
    {
        if (!mRowRunning)
            return;
        if (rowReads)
            rowReads();
        mRowRunning = false;
        std::vector<std::function<void()>> waiting = std::move(mAfterRow);
        for (auto& task : waiting)
            task();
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
    void SetRestoringExpression(int restoring) override { mRestoring = restoring; }
    bool IsRestoringExpression() const override { return mRestoring != 0; }

    QStringList mLog;
    // A stop leaves a row running, as a calculation thread parks a worker stuck inside a row.
    bool parkOnStop = false;
    std::function<void()> rowReads;

private:
    ZCalculationSupport::ICalculationExpression* mExpression = nullptr;
    bool mCommonFlag = false;
    int mRestoring = 0;
    bool mRowRunning = false;
    std::vector<std::function<void()>> mAfterRow;
};
