/*
 * Feeds a calculation from a test sensor and checks the computed rows after an append, a
 * replacement and an insertion. The expression reports how its rows depend on each other, through
 * GetPointWindow for the whole series or GetRestartIndex for the running total, and
 * EvaluateAtIndex then yields one row at a time. The fixture supplies the repository, the main
 * queue and a clock moved by hand, and WaitForRows turns both until the rows match. The expression
 * lives on the test's stack, so the calculation is stopped and loses it before a case ends.
 */
#include "tests/support/Waiting.h"
#include "tests/support/data/FixedCalculationExpression.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationDataReader.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"
#include "tests/support/data/DataSetValues.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <string>

// Formulas whose rows depend on other rows of the run: a change of the inputs computes the rows it
// reaches again, from the start and to the end.
namespace {
// Over column 0: a running total of the rows up to each row, or each row plus the total of the whole
// series; it reports the dependence it has.
class DependentRowsExpression : public FixedCalculationExpression
{
public:
    // The function handed to the base computes nothing, since the rows come from the
    // EvaluateAtIndex override.
    DependentRowsExpression(const QUuid& input, bool wholeSeries)
        : FixedCalculationExpression([](double, double&) { return false; })
        , mWholeSeries(wholeSeries)
    {
        mBinding.sourceId = input;
    }

    void GetSymbolBindings(QList<ZCalcSymbolBinding>& bindings) override { bindings = { mBinding }; }
    void SetColumns(const QList<ZCalcSymbolBinding>& bindings) override
    {
        if (!bindings.isEmpty())
            mBinding.column = bindings.first().column;
    }
    // True for the whole series; false for the running total, whose dependence GetRestartIndex
    // reports instead. Neither form needs a fixed number of neighbours, so both counts are 0.
    bool GetPointWindow(bool& wholeSeries, int& before, int& after) override
    {
        wholeSeries = mWholeSeries;
        before = after = 0;
        return wholeSeries;
    }
    // The running total can be rebuilt from row 0 alone. Once 1, 2, 3, 4, 5 are summed, resuming
    // at row 1 with its new value 20 would add to the stored 15 and give 35, where 21 is right.
    bool GetRestartIndex(const QUuid&, int, int& fromRow) override
    {
        fromRow = 0;
        return !mWholeSeries;
    }
    int EvaluateAtIndex(const QUuid&, int index, CalculationDataReader* reader, const QVector<ZDataValue>*,
        bool, ZDataValue result[2]) override
    {
        ZDataValue own;
        // An unreadable or unusable input ends the row with status 1, before the result is written
        // or the running total is touched.
        if (reader->ReadColumnValue(mBinding.column, index, own) != 0 || !own.IsUsable())
            return 1;
        double value = 0.0;
        if (mWholeSeries) {
            value = own.GetValue();
            // The row's own value counts twice, once by itself and once in the total: over 1, 2, 3
            // the total is 6, so row 0 gives 1 + 6 = 7.
            for (int row = 0; row < reader->SeriesRowCount(); ++row) {
                ZDataValue other;
                if (reader->ReadColumnValue(mBinding.column, row, other) != 0 || !other.IsUsable())
                    return 1;
                value += other.GetValue();
            }
        } else {
            // Carried from row to row, as a running function of the calculator is: right only when
            // the rows are taken in order from the first.
            if (index == 0)
                mTotal = 0.0;
            mTotal += own.GetValue();
            value = mTotal;
        }
        result[0] = ZDataValue::MakeSet(index);
        result[1] = ZDataValue::MakeSet(value);
        return 0;
    }

private:
    ZCalcSymbolBinding mBinding;
    bool mWholeSeries;
    // Touched by the run's worker alone.
    double mTotal = 0.0;
};

std::string Shown(ZDataSet* dataSet)
{
    QStringList texts;
    for (double value : ValuesOf(dataSet))
        texts << QString::number(value);
    return texts.join(QStringLiteral(", ")).toStdString();
}

class CalculationEarlierRows : public ::testing::Test
{
protected:
    CalculationEarlierRows()
    {
        mMainQueue.Attach(QThread::currentThread());
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
    }
    // The body runs before the members are destroyed, so the repository goes while the clock and
    // the main queue still exist.
    ~CalculationEarlierRows() override { ZDataRepository::DestroyInstance(); }

    // True once the whole list matches, so rows recomputed only in part keep it waiting. The
    // comparison is exact, which suits the small whole numbers used here.
    bool WaitForRows(ZDataSet* own, const QVector<double>& rows)
    {
        return WaitWithoutEvents(
            [&] {
                HandOutPostedEvents();
                mClock.AdvanceMs(50);
                return ValuesOf(own) == rows;
            },
            10000);
    }

    TestClock mClock;
    WinThreadWithMessageQueue mMainQueue;
    ZDataRepository* mRepository = nullptr;
};
} // namespace

TEST_F(CalculationEarlierRows, ARowsChangeComputesTheRowsThatDependOnItFromTheStartToTheEnd)
{
    struct Case
    {
        const char* name;
        bool wholeSeries;
        QVector<double> start;
        QVector<double> appended;
        QVector<double> modified;
        QVector<double> inserted;
    };
    // Rows 1, 2, 3; then 4 and 5 appended; then row 1 set to 20; then 7 inserted before row 2.
    const Case cases[] = {
        { "running total", false, { 1, 3, 6 }, { 1, 3, 6, 10, 15 }, { 1, 21, 24, 28, 33 },
            { 1, 21, 28, 31, 35, 40 } },
        { "whole series", true, { 7, 8, 9 }, { 16, 17, 18, 19, 20 }, { 34, 53, 36, 37, 38 },
            { 41, 60, 47, 43, 44, 45 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* sensor = new TestDataMeasurement(1000);
        mRepository->AddDataSource(sensor);
        ZDataSet* rows = sensor->Add(1);
        for (int i = 0; i < 3; ++i)
            rows->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(i + 1.0));
        auto* calculation = new ZCalculationMeasurement(QUuid::createUuid());
        mRepository->AddDataSource(calculation);
        DependentRowsExpression expression(sensor->GetEUID(), c.wholeSeries);
        calculation->SetExpression(&expression, true, false);
        ZDataSet* own = calculation->FindDataSet(1, 1);
        ASSERT_NE(own, nullptr);
        ASSERT_TRUE(WaitForRows(own, c.start)) << Shown(own);

        rows->AppendValue(ZDataValue::MakeSet(3), ZDataValue::MakeSet(4.0));
        rows->AppendValue(ZDataValue::MakeSet(4), ZDataValue::MakeSet(5.0));
        EXPECT_TRUE(WaitForRows(own, c.appended)) << Shown(own);
        rows->ReplaceValueAt(1, ZDataValue::MakeSet(1), ZDataValue::MakeSet(20.0));
        EXPECT_TRUE(WaitForRows(own, c.modified)) << Shown(own);
        // No row has the time 1.5, so this adds one between times 1 and 2 and moves the later rows
        // up by one. The whole series then totals 40, and the new row gives 7 + 40 = 47.
        rows->SetValueAtIndependent(ZDataValue::MakeSet(1.5), ZDataValue::MakeSet(7.0));
        EXPECT_TRUE(WaitForRows(own, c.inserted)) << Shown(own);

        // The worker must be out of the expression before it is taken away, because the expression
        // is a local that ends with this turn of the loop.
        EXPECT_TRUE(calculation->StopCalculations());
        calculation->SetExpression(nullptr, false, true);
        mRepository->DeleteDataSource(calculation->GetEUID(), false);
        mRepository->DeleteDataSource(sensor->GetEUID(), false);
    }
}
