/*
 * Takes single calculator lines through the whole way from parsed text to calculated source:
 * check, create the source, register it, bind it and recalculate. The first test compares the
 * results for two runs with values worked out by calling the smoothing kernel directly. The second
 * clears a scope and looks up whether the line's source is still there. Both do by hand the steps
 * that placing a line would do, so their order has to be kept.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/checks/ZCalcChecker.h"
#include "calculator/expressions/ZCalcExpression.h"
#include "calculator/expressions/ZCalcInternalExpression.h"
#include "calculator/kernels/ZCalcSmoothingKernel.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/tree/SyntaxTree.h"
#include "tests/calculator/bridge/BridgeRepositoryFixture.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

namespace {

class ScopedLineSourceTest : public BridgeRepositoryFixture
{
};

// The smoothed series straight from the smoothing kernel, window by window.
QVector<double> Smoothed(const QVector<double>& values, int width)
{
    ZCalcSmoothingKernel kernel;
    kernel.Configure(width, ZCalcSmoothingKernel::SavitzkyGolayMode);
    // The kernel is told the number of rows before it is asked for windows, since the bounds
    // depend on how many rows there are.
    kernel.AdaptToRows(values.size());
    QVector<double> out;
    for (int row = 0; row < values.size(); ++row) {
        int before = 0;
        int after = 0;
        // The bounds are asked for row by row because a window may not reach past the first or
        // last value. It holds before + after + 1 values, the row itself included.
        kernel.WindowBounds(row, values.size(), before, after);
        QVector<ZDataValue> window;
        for (int i = row - before; i <= row + after; ++i)
            window.append(ZDataValue::MakeSet(values[i]));
        out.append(kernel.Apply(before, after, window).GetValue());
    }
    return out;
}

// A line reading a measurement directly and through a series call gets its own data calculation and
// one hidden source for the call; every run of the input gets its values.
TEST_F(ScopedLineSourceTest, LineOverTwoRunsMakesItsSourceAndAHiddenOne)
{
    TestDataMeasurement* voltage = Register(1000, QStringLiteral("Voltage"));
    QVector<QVector<double>> runs = { {}, {} };
    for (int number : { 1, 2 }) {
        ZDataSet* run = voltage->Add(number);
        for (int i = 0; i < 12; ++i) {
            // The run number changes both frequency and offset, so a mix-up of runs shows at once:
            // row 0 is 1 in run 1 and 2 in run 2.
            const double value = std::sin(0.7 * i * number) * 3 + number;
            runs[number - 1].append(value);
            run->AppendValue(ZDataValue::MakeSet(i * 0.1), ZDataValue::MakeSet(value));
        }
    }
    FormulaFrontEnd frontEnd;
    frontEnd.ParseText("v = 2*[Voltage] + smooth(5,[Voltage])");
    // The line gets a clone, as the front end keeps the tree of its last parse for itself.
    ZCalcScopedExpression line(frontEnd.Scope(1), ZCalcExpressionSettings(), CloneTree(frontEnd.Tree()));
    ZCalcChecker checker;
    InitChecker(checker);
    // The check comes before the source is created: it finds out whether the formula is valid and
    // what kind of result it has.
    line.Check(checker, nullptr, true);
    ASSERT_TRUE(line.IsValid(false)) << line.GetState();
    ASSERT_TRUE(line.CreateDataSource());
    // Registering the new source and handing it the line is the scope's part of placing a line.
    ASSERT_EQ(
        DataSourceBridge::RegisterAndGetId(line.GetWorkingExpression()->GetDataSource(), line.GetTree()),
        line.GetDataSourceId());
    line.GetWorkingExpression()->BindToSource(&line);

    ZData::IDataSource* own = DataSourceBridge::GetDataSource(line.GetDataSourceId());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetSourceType(), DataSourceBridge::DataCalculationType);
    // One entry is expected although the measurement is named twice: the plain reading in
    // 2*[Voltage] needs no source of its own, the smooth call does.
    const QList<ZCalcInternalExpression*>& hidden = line.GetWorkingExpression()->GetInternalExpressions();
    ASSERT_EQ(hidden.size(), 1);
    ZData::IDataSource* hiddenSource = DataSourceBridge::GetDataSource(hidden.first()->GetDataSourceId());
    ASSERT_NE(hiddenSource, nullptr);
    EXPECT_TRUE(hiddenSource->GetLongName().startsWith(QStringLiteral("internal_v_smooth_")))
        << hiddenSource->GetLongName().toStdString();

    QList<ZCalcSymbolBinding> columns;
    // Each symbol is given the column that equals its place in the list, 0 for the first and so
    // on, which tells the calculation where to read it.
    hidden.first()->GetSymbolBindings(columns);
    for (int i = 0; i < columns.size(); ++i)
        columns[i].column = i;
    hidden.first()->SetColumns(columns);
    // The hidden source is calculated before the line, because the line adds the smoothed values
    // to its own term.
    ASSERT_NE(DataSourceBridge::RecalculateSource(hidden.first()->GetDataSourceId()), nullptr);
    line.GetSymbolBindings(columns);
    for (int i = 0; i < columns.size(); ++i)
        columns[i].column = i;
    line.SetColumns(columns);
    ASSERT_NE(DataSourceBridge::RecalculateSource(line.GetDataSourceId()), nullptr);

    // The calculated source has to be a measurement as well, or there would be no runs to look up
    // in it.
    auto* computed = dynamic_cast<ZData::IDataMeasurement*>(own);
    ASSERT_NE(computed, nullptr);
    for (int number : { 1, 2 }) {
        SCOPED_TRACE(number);
        ZDataSet* run = computed->FindDataSet(1, number);
        ASSERT_NE(run, nullptr);
        ASSERT_EQ(run->GetCount(), 12u);
        const QVector<double>& input = runs[number - 1];
        const QVector<double> smoothed = Smoothed(input, 5);
        for (int row = 0; row < 12; ++row) {
            ZDataValue value;
            run->GetValue(row, value);
            // In row 0 of run 1 the input is 1, so the line must give 2 plus the smoothed value of
            // that row.
            EXPECT_NEAR(value.GetValue(), 2 * input[row] + smoothed[row], 1e-12) << row;
        }
    }
}

// Clearing a scope leaves its lines' calculated sources in the experiment unless asked to delete them.
TEST_F(ScopedLineSourceTest, ClearingLeavesOrDeletesTheLinesSources)
{
    Register(1000, QStringLiteral("Voltage"));
    for (bool deleteSources : { false, true }) {
        SCOPED_TRACE(deleteSources);
        // Each pass has a new front end and so an empty scope, while the measurement is registered
        // once for both.
        FormulaFrontEnd frontEnd;
        frontEnd.ParseText("v = 2*[Voltage]");
        ZCalcScopeContainer& scope = *frontEnd.Scope(1);
        // EnsureLine returns the index of the line it provides, which is used to fetch the line
        // itself.
        ZCalcScopedExpression* line = scope.GetLine(scope.EnsureLine(-1, true));
        line->SetExpression(
            new ZCalcExpression(ZCalcExpressionSettings(), CloneTree(frontEnd.Tree()), 3), false);
        ZCalcChecker checker;
        InitChecker(checker);
        line->Check(checker, nullptr, true);
        ASSERT_TRUE(line->CreateDataSource());
        DataSourceBridge::RegisterAndGetId(line->GetWorkingExpression()->GetDataSource(), line->GetTree());
        line->GetWorkingExpression()->BindToSource(line);
        // Copied now, since clearing the scope takes the line with it.
        const QUuid id = line->GetDataSourceId();
        ASSERT_NE(DataSourceBridge::GetDataSource(id), nullptr);
        // The front end's last parse points to the scope's symbols, which clearing frees.
        frontEnd.Parser().ResetParse();
        scope.Clear(deleteSources);
        EXPECT_EQ(scope.GetLineCount(), 0);
        // The source must be found exactly when deletion was not asked for.
        EXPECT_EQ(DataSourceBridge::GetDataSource(id) != nullptr, !deleteSources);
        // The source left by the first pass is removed here, so that the second starts with the
        // measurement alone.
        if (!deleteSources)
            DataSourceBridge::DeleteDataSource(id, false);
    }
}

} // namespace
