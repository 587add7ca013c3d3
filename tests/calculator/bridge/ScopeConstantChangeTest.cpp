#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ISingleValueDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/expressions/ZCalcExpression.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/scopes/ZCalcTransactionInfo.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/ASTNode.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "tests/calculator/bridge/BridgeRepositoryFixture.h"
#include "tests/support/calculator/FormulaFrontEnd.h"
#include "tests/support/calculator/InMemoryColumnReader.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

// Keeps the line numbers a scope reports as changed, from construction on. Numbers pile up over
// events and may repeat, so the test asks whether a line is contained, not how often.
class ConstantChangeLines : public ZEventHandlerHost
{
public:
    explicit ConstantChangeLines(ZCalcScopeContainer& scope)
    {
        scope.ScopeChanged.AddHandler(ZOneArgDelegate(this, &ConstantChangeLines::OnChanged));
    }
    void OnChanged(ZCalcParserLib::ICalculationScopeContainer* scope)
    {
        for (int i = 0; i < scope->GetChangedLineCount(); ++i)
            mLines.append(scope->GetChangedLine(i));
    }
    QList<int> mLines;
};

int PlaceConstantChangeLine(FormulaFrontEnd& frontEnd, int line, const QString& text, bool replace)
{
    frontEnd.Parser().ResetParse();
    frontEnd.Parser().Parse(text, false);
    ZCalcTransactionInfo info(ZCalcTransactionInfo::CalculatorEdit);
    const int placed = replace ? frontEnd.Parser().StoreExpression(1, line, true, QUuid(), &info)
                               : frontEnd.Parser().InsertExpression(1, line, false, QUuid(), &info);
    frontEnd.Parser().ResetParse();
    return placed;
}

// The last point of the first data set of a measurement source; NaN without one.
double LastPointOf(const QUuid& sourceId)
{
    // The cast gives null for a missing source as well as for one of another kind. The list then
    // stays empty, the value stays unset, and the result is NaN.
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(DataSourceBridge::GetDataSource(sourceId));
    QList<ZDataSet*> dataSets;
    if (measurement)
        measurement->GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
    ZDataValue value;
    if (!dataSets.isEmpty())
        dataSets.first()->GetLastValueFull(value);
    // NaN equals no number, so a missing point fails the comparison in the test instead of passing
    // as 0.
    if (value.IsUnset())
        return std::numeric_limits<double>::quiet_NaN();
    return value.GetValue();
}

// Reads the value through the data source, not through the line, so a source that lagged behind
// its line would show. A source that is missing or has no single value gives NaN.
double SingleValueOf(const QUuid& sourceId)
{
    auto* single = dynamic_cast<ZData::ISingleValueDataSource*>(DataSourceBridge::GetDataSource(sourceId));
    ZDataValue value;
    if (!single)
        return std::numeric_limits<double>::quiet_NaN();
    single->GetValue(value);
    return value.GetValue();
}

using ScopeConstantChangeTest = BridgeRepositoryFixture;

} // namespace

// A new value of a constant reaches each kind of line that uses it as that kind needs: a formula
// over it recomputes (and its source follows), a series over it is checked again, a function of x
// has no value to follow, a model range regenerates its points without its text changing.
TEST_F(ScopeConstantChangeTest, EachKindOfDependantFollowsTheNewValue)
{
    // One dependent line with the symbol class it must have before and after, whether the scope
    // must report it as changed, and how to read its value. The values belong to a = 1 and a = 4.
    struct Row
    {
        const char* dependant;
        qint32 stype;
        bool lineChanged;
        double (*read)(ZCalcScopedExpression& line);
        double before;
        double after;
    };
    const auto immediate = [](ZCalcScopedExpression& line) { return line.GetImmediateValue(); };
    const auto sourceValue
        = [](ZCalcScopedExpression& line) { return SingleValueOf(line.GetDataSourceId()); };
    const auto rangeEnd = [](ZCalcScopedExpression& line) { return LastPointOf(line.GetDataSourceId()); };
    // Used where there is no single number to follow. Its comparisons hold trivially, so these
    // rows rest on the checks of class, text, source and reported lines.
    const auto none = [](ZCalcScopedExpression&) { return 0.0; };
    // With a = 1 the first formula gives 2*1 + 1 = 3, with a = 4 it gives 2*4 + 1 = 9; it stands
    // twice to read both the line and its source. ln(1) is 0. The range ends at a, so its last
    // point goes from 1 to 4.
    const Row rows[] = {
        { "b = 2*a + 1", ZCalcSymbol::Constant, true, immediate, 3.0, 9.0 },
        { "b = 2*a + 1", ZCalcSymbol::Constant, true, sourceValue, 3.0, 9.0 },
        { "b = ln(a)", ZCalcSymbol::Constant, true, immediate, 0.0, std::log(4.0) },
        { "b = a*x", ZCalcSymbol::Variable, false, none, 0.0, 0.0 },
        { "v = a*[Voltage]", ZCalcSymbol::SensorSource, true, none, 0.0, 0.0 },
        { "r = {0 .. a; 3}", ZCalcSymbol::ModelRangeSource, false, rangeEnd, 1.0, 4.0 },
    };
    Register(1000, QStringLiteral("Voltage"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dependant);
        FormulaFrontEnd frontEnd;
        ZCalcScopeContainer& scope = *frontEnd.Scope(ZCalcScopeSet::CalculatorScope);
        ASSERT_EQ(PlaceConstantChangeLine(frontEnd, -1, QStringLiteral("a = 1"), false), 0);
        ASSERT_EQ(PlaceConstantChangeLine(frontEnd, 1, QString::fromUtf8(row.dependant), false), 1);
        ZCalcScopedExpression& line = *scope.GetLine(1);
        ASSERT_EQ(line.GetAssignedSymbol(false)->stype, row.stype);
        const QString text = line.GetText(0);
        const QUuid source = line.GetDataSourceId();
        EXPECT_DOUBLE_EQ(row.read(line), row.before);

        // Attached after both lines are placed, so the list holds what the replacement reports and
        // nothing from the setup.
        ConstantChangeLines changed(scope);
        ASSERT_EQ(PlaceConstantChangeLine(frontEnd, 0, QStringLiteral("a = 4"), true), 0);
        EXPECT_DOUBLE_EQ(row.read(line), row.after);
        EXPECT_EQ(changed.mLines.contains(1), row.lineChanged);
        EXPECT_TRUE(changed.mLines.contains(0));
        EXPECT_EQ(line.GetText(0), text);
        EXPECT_EQ(line.GetDataSourceId(), source) << "the class stays, so does the source";
        EXPECT_EQ(line.GetAssignedSymbol(false)->stype, row.stype);
    }
}

// A series over a constant computes its rows from its tree: after the constant's change the rows take
// the new value. A series that waits for an undefined name is checked again, which lists its inputs
// afresh: they must read their columns again, or the calculation threads evaluate rows without them.
TEST_F(ScopeConstantChangeTest, LinesOverAConstantReadTheNewValueAndTheirInputsAfterTheChange)
{
    Register(1000, QStringLiteral("Voltage"));
    FormulaFrontEnd frontEnd;
    ZCalcScopeContainer& scope = *frontEnd.Scope(ZCalcScopeSet::CalculatorScope);
    ASSERT_EQ(PlaceConstantChangeLine(frontEnd, -1, QStringLiteral("a = 1"), false), 0);
    ASSERT_EQ(PlaceConstantChangeLine(frontEnd, 1, QStringLiteral("v = a*[Voltage]"), false), 1);
    ASSERT_EQ(PlaceConstantChangeLine(frontEnd, 2, QStringLiteral("w = a*[Voltage] + u"), false), 2);
    ZCalcScopedExpression& series = *scope.GetLine(1);
    ZCalcScopedExpression& waiting = *scope.GetLine(2);
    ASSERT_EQ(waiting.GetState(), 1) << "u is not defined yet";
    // As the calculation places its run's input (the time it aligns the rows on follows it).
    QList<ZCalcSymbolBinding> bindings;
    series.GetSymbolBindings(bindings);
    // The index below needs at least one binding. Column 0 is then the column the reader fills.
    ASSERT_FALSE(bindings.isEmpty());
    bindings[0].column = 0;
    series.SetColumns(bindings);
    InMemoryColumnReader reader;
    reader.columns.append({ ZDataValue::MakeSet(1.0), ZDataValue::MakeSet(2.5), ZDataValue::MakeSet(-3.0) });
    // Evaluates one row of the series; the value is taken from the second element of the result. A
    // status other than 0 becomes NaN, so a failed evaluation cannot match an expected number.
    // With a = 1, row 1 gives 1*2.5 = 2.5.
    const auto rowValue = [&series, &reader](int row) {
        ZDataValue result[2];
        const int status = series.EvaluateAtIndex(QUuid(), row, &reader, nullptr, true, result);
        return status == 0 ? result[1].GetValue() : std::numeric_limits<double>::quiet_NaN();
    };
    ASSERT_DOUBLE_EQ(rowValue(1), 2.5);
    // True if the expression has data inputs and all of them are marked as reading slot 0. The
    // start value matters: without it an empty input list would pass.
    const auto inputsLinked = [](ZCalcScopedExpression& line) {
        const ZCalcNodeList& inputs = line.GetWorkingExpression()->GetDataInputs();
        bool linked = !inputs.isEmpty();
        for (const ASTNode* input : inputs)
            linked = linked && input->evalState == ASTNode::DataInput && input->evalValue.slot == 0;
        return linked;
    };
    // Holds before the change too, so the same check at the end tells whether the new check of the
    // line kept its inputs linked.
    ASSERT_TRUE(inputsLinked(waiting));

    ASSERT_EQ(PlaceConstantChangeLine(frontEnd, 0, QStringLiteral("a = 4"), true), 0);
    // The columns are not set again after the change: the rows must come out as 4, 10 and -12 with
    // the binding made earlier.
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_DOUBLE_EQ(rowValue(row), 4.0 * reader.columns[0][row].GetValue());
    }
    EXPECT_TRUE(inputsLinked(series));
    EXPECT_TRUE(inputsLinked(waiting));
}
