#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/checks/ZCalcChecker.h"
#include "calculator/expressions/ZCalcExpression.h"
#include "calculator/expressions/ZCalcInternalExpression.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/transforms/ZCalcTransformBinding.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/SyntaxTree.h"
#include "tests/calculator/bridge/BridgeRepositoryFixture.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

#include <QRegularExpression>

#include <memory>

#include <gtest/gtest.h>

namespace {

class ChangeLog : public ZEventHandlerHost
{
public:
    void OnChanged(ZCalculationSupport::ICalculationExpression&, ZExpressionChangedEventArgs& args)
    {
        changes.append(args.change);
        valueChanged.append(args.valueChanged);
        userAction.append(args.userAction);
    }
    QList<int> changes;
    QList<bool> valueChanged;
    QList<bool> userAction;
};

// A repository with a sensor input "a" of one run (1, 2, ... 7) and a formula front end whose "a" is
// that input.
class InternalExpressionTest : public BridgeRepositoryFixture
{
protected:
    void SetUp() override
    {
        BridgeRepositoryFixture::SetUp();
        mInput = Register(1000, QStringLiteral("a"));
        ZDataSet* run = mInput->Add(1);
        for (int i = 0; i < 7; ++i)
            run->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(i + 1.0));
    }
    // The formula checked and evaluated as the parser front end leaves it, "a" reading the input.
    // A formula is checked for the class its assigned symbol stands for: 9 for a run parameter.
    std::unique_ptr<ZCalcExpression> Formula(const QByteArray& text, quint32 expectedClass = 0)
    {
        EXPECT_EQ(mFrontEnd.Parse(text), 0) << text.constData();
        ASTNode* root = CloneTree(mFrontEnd.Tree());
        if (ZCalcSymbol* a = mFrontEnd.Scope(1)->FindSymbol("a")) {
            a->stype = ZCalcSymbol::SensorSource;
            a->id = mInput->GetEUID();
        }
        auto expression = std::make_unique<ZCalcExpression>(ZCalcExpressionSettings(), root, 3);
        ZCalcChecker checker;
        InitChecker(checker);
        checker.expectedClass = expectedClass;
        expression->Check(checker, nullptr, true);
        EXPECT_TRUE(IsUsable(*expression))
            << text.constData() << " state " << expression->GetCheckResult().state;
        return expression;
    }

    static bool IsUsable(const ZCalcExpression& expression)
    {
        const int state = expression.GetCheckResult().state;
        return state == 0 || state == 1;
    }

    // The formula's own inputs: the time input a calculation in time adds is not one of them.
    static QList<QUuid> SourceIds(const QVector<ZCalcSymbolBinding>& bindings)
    {
        QList<QUuid> ids;
        for (const ZCalcSymbolBinding& binding : bindings) {
            if (!binding.independent)
                ids.append(binding.sourceId);
        }
        return ids;
    }

    static QList<QUuid> InternalIds(const ZCalcExpression& expression)
    {
        QList<QUuid> ids;
        for (ZCalcInternalExpression* internal : expression.GetInternalExpressions())
            ids.append(internal->GetDataSourceId());
        return ids;
    }

    // The frontEnd outlives the expressions, whose trees point to its symbols.
    FormulaFrontEnd mFrontEnd;
    TestDataMeasurement* mInput = nullptr;
};

// Which series calls get a hidden source, and what the formula's own inputs become.
TEST_F(InternalExpressionTest, SeriesCallsBelowTheTopGetHiddenSources)
{
    const struct
    {
        const char* text;
        int internals;
        // The formula's bindings: hidden sources first in written order, then "a" when read directly.
        int hiddenBindings;
        bool readsInputDirectly;
        const char* namePrefix;
    } cases[] = {
        // One series call over the input is computed in the formula itself.
        { "v = smooth(5, a)", 0, 0, true, "" },
        { "v = smooth(5, smooth(5, a))", 1, 1, false, "internal_v_smooth_" },
        { "v = smooth(5, a) + smooth(7, a)", 2, 2, false, "internal_v_smooth_" },
        { "v = smooth(5, a) + a", 1, 1, true, "internal_v_smooth_" },
        // A formula that assigns nothing leaves the owner's part of the name empty.
        { "smooth(5, a) + a", 1, 1, true, "internal__smooth_" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<ZCalcExpression> expression = Formula(c.text);
        EXPECT_FALSE(expression->CreateDataSource(true));
        ASSERT_NE(expression->GetDataSource(), nullptr);
        ASSERT_EQ(expression->GetInternalExpressions().size(), c.internals);
        const QList<QUuid> hidden = InternalIds(*expression);
        QList<QUuid> expected = hidden.mid(0, c.hiddenBindings);
        if (c.readsInputDirectly)
            expected.append(mInput->GetEUID());
        EXPECT_EQ(SourceIds(expression->GetBindings()), expected);

        for (ZCalcInternalExpression* internal : expression->GetInternalExpressions()) {
            ZData::IDataSource* source = DataSourceBridge::GetDataSource(internal->GetDataSourceId());
            ASSERT_NE(source, nullptr);
            EXPECT_EQ(source->GetSourceType(), DataSourceBridge::DataCalculationType);
            EXPECT_TRUE(source->IsHidden());
            EXPECT_FALSE(source->IsVisible());
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1-?[0-9a-f]+$").arg(c.namePrefix))
                            .match(source->GetLongName())
                            .hasMatch())
                << source->GetLongName().toStdString();
            // The call it serves reads the hidden source with the flags its check found.
            ZCalcTransformBinding* binding = internal->GetTransformBinding();
            ASSERT_NE(binding, nullptr);
            EXPECT_EQ(binding->mPrecomputedSourceId, internal->GetDataSourceId());
            EXPECT_EQ(quint32(binding->mPrecomputedFlags), internal->GetReferenceFlags());
            EXPECT_EQ(SourceIds(internal->GetBindings()), QList<QUuid>({ mInput->GetEUID() }));
        }
        if (c.internals > 0) {
            // Rechecked with the hidden series read as ready: a calculation source is read.
            EXPECT_TRUE(expression->GetCheckResult().referenceFlags & 0x20);
        }
        const QUuid ownId = expression->GetDataSourceIdValue();
        expression.reset();
        // The formula's source is kept for undo, the hidden ones go for good.
        for (const QUuid& id : hidden) {
            EXPECT_EQ(DataSourceBridge::GetDataSource(id), nullptr);
            EXPECT_EQ(DataSourceBridge::RestoreDataSource(id), nullptr);
        }
        EXPECT_NE(DataSourceBridge::RestoreDataSource(ownId), nullptr);
    }
}

// A series call inside a formula per run is computed by a hidden calculation per run, which is never
// saved with the experiment.
TEST_F(InternalExpressionTest, TheInnerSeriesOfAFormulaPerRunGetsAHiddenRunParameterCalculation)
{
    std::unique_ptr<ZCalcExpression> expression = Formula("v = finalValue(smooth(5, a))", 9);
    EXPECT_EQ(expression->GetCheckResult().resultKind, 9);
    EXPECT_FALSE(expression->CreateDataSource(true));
    ASSERT_EQ(expression->GetInternalExpressions().size(), 1);
    ZData::IDataSource* source
        = DataSourceBridge::GetDataSource(expression->GetInternalExpressions().first()->GetDataSourceId());
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetSourceType(), DataSourceBridge::RunParameterCalculationType);
    auto* perRun = dynamic_cast<ZDataParameterCalculationMeasurement*>(source);
    ASSERT_NE(perRun, nullptr);
    EXPECT_TRUE(perRun->IsHidden());
    EXPECT_FALSE(perRun->IsVisible());
    EXPECT_FALSE(perRun->IsPersistent());
}

// The hidden source computes the inner call over each run of the input, through the hidden expression.
TEST_F(InternalExpressionTest, HiddenSourceComputesTheInnerSeriesAndAnswersForItsOwner)
{
    std::unique_ptr<ZCalcExpression> expression = Formula("v = smooth(5, smooth(5, a))");
    expression->CreateDataSource(true);
    ASSERT_EQ(expression->GetInternalExpressions().size(), 1);
    ZCalcInternalExpression* internal = expression->GetInternalExpressions().first();

    QList<ZCalcSymbolBinding> columns;
    internal->GetSymbolBindings(columns);
    ASSERT_EQ(SourceIds(columns.toVector()), QList<QUuid>({ mInput->GetEUID() }));
    columns[0].column = 0;
    internal->SetColumns(columns);
    ASSERT_NE(DataSourceBridge::RecalculateSource(internal->GetDataSourceId()), nullptr);
    auto* hidden = dynamic_cast<ZData::IDataMeasurement*>(
        DataSourceBridge::GetDataSource(internal->GetDataSourceId()));
    ASSERT_NE(hidden, nullptr);
    ZDataSet* run = hidden->FindDataSet(1, 1);
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(run->GetCount(), 7u);
    // A centred mean of five over a straight line is the line.
    for (uint32_t row = 2; row < 5; ++row) {
        ZDataValue value;
        run->GetValue(row, value);
        EXPECT_DOUBLE_EQ(value.GetValue(), row + 1.0) << row;
    }

    // Engine-side answers of a sub-expression: no place in a scope, no texts; state, kind and category
    // are its owner's.
    int scopeId = 0;
    EXPECT_EQ(internal->GetScopeIndex(scopeId), -1);
    EXPECT_EQ(scopeId, -1);
    EXPECT_TRUE(internal->GetName(true).isEmpty());
    EXPECT_EQ(internal->GetExpression(), static_cast<ZCalculationSupport::ICalculationExpression*>(internal));
    EXPECT_EQ(internal->GetState(), expression->GetCheckResult().state);
    EXPECT_EQ(internal->GetResultKind(), expression->GetCheckResult().resultKind);
    EXPECT_EQ(internal->GetCalculationCategory(), expression->GetCalculationCategory());
    EXPECT_TRUE(internal->IsValid(false));
    EXPECT_FALSE(internal->HasTree());
    EXPECT_FALSE(internal->Recheck());
    bool wholeSeries = false;
    int before = -1;
    int after = -1;
    internal->GetPointWindow(wholeSeries, before, after);
    EXPECT_FALSE(wholeSeries);
    internal->IncrementUseCount();
    internal->IncrementUseCount();
    internal->DecrementUseCount();
    EXPECT_EQ(internal->GetUseCount(), 1);
    internal->SetLinkIndex(4);
    EXPECT_EQ(internal->GetLinkIndex(), 4);
}

// Rebuilding replaces the hidden sources rather than adding to them, and a formula kept as text drops
// them with the calls they served.
TEST_F(InternalExpressionTest, RebuildsReplaceHiddenSourcesAndATextFormulaDropsThem)
{
    std::unique_ptr<ZCalcExpression> expression = Formula("v = smooth(5, a) + smooth(7, a)");
    expression->CreateDataSource(true);
    const QList<QUuid> first = InternalIds(*expression);
    ASSERT_EQ(first.size(), 2);

    expression->SetDataSourceId(expression->GetDataSourceIdValue(), false);
    const QList<QUuid> second = InternalIds(*expression);
    ASSERT_EQ(second.size(), 2);
    for (const QUuid& id : first)
        EXPECT_EQ(DataSourceBridge::GetDataSource(id), nullptr);

    expression->Recompile(nullptr);
    EXPECT_TRUE(IsUsable(*expression));
    const QList<QUuid> third = InternalIds(*expression);
    ASSERT_EQ(third.size(), 2);
    for (const QUuid& id : second)
        EXPECT_EQ(DataSourceBridge::GetDataSource(id), nullptr);
    for (const QUuid& id : third)
        EXPECT_NE(DataSourceBridge::GetDataSource(id), nullptr);
    EXPECT_EQ(SourceIds(expression->GetBindings()), third);
    EXPECT_EQ(expression->GetIndependentColumn(), -1);

    expression->MakeBadAssignment(false);
    EXPECT_TRUE(expression->GetInternalExpressions().isEmpty());
    for (const QUuid& id : third)
        EXPECT_EQ(DataSourceBridge::GetDataSource(id), nullptr);
}

// A formula made for a source that exists already binds that source.
TEST_F(InternalExpressionTest, AFormulaMadeWithASourceIdBindsThatSource)
{
    std::unique_ptr<ZCalcExpression> first = Formula("v = smooth(5, a) + smooth(7, a)");
    first->CreateDataSource(true);
    const QUuid id = first->GetDataSourceIdValue();
    first->DetachDataSource();
    const ZCalcCheckResult checked = first->GetCheckResult();
    ZCalcExpression second(ZCalcExpressionSettings(), CloneTree(first->GetTree()), checked, id);
    EXPECT_EQ(second.GetDataSourceIdValue(), id);
    EXPECT_NE(DataSourceBridge::GetDataSource(id), nullptr);
}

// A new angle mode reaches every hidden expression as a settings change, whether or not the formula
// itself has angle functions.
TEST_F(InternalExpressionTest, AngleModeChangeIsAnnouncedByHiddenExpressions)
{
    const struct
    {
        const char* text;
        bool valueMayChange;
    } cases[] = { { "v = smooth(5, smooth(5, a))", false }, { "v = sin(smooth(5, smooth(5, a)))", true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<ZCalcExpression> expression = Formula(c.text);
        expression->CreateDataSource(true);
        ASSERT_EQ(expression->GetInternalExpressions().size(), 1);
        ZCalcInternalExpression* internal = expression->GetInternalExpressions().first();
        ChangeLog log;
        internal->ExpressionChanged.AddHandler(ZTwoArgDelegate(&log, &ChangeLog::OnChanged));

        ZCalcExpressionSettings degrees = expression->GetSettings();
        degrees.usesDeg = 1;
        bool valueChanged = true;
        EXPECT_EQ(expression->ApplySettings(degrees, true, valueChanged), c.valueMayChange);
        EXPECT_FALSE(valueChanged) << "a series formula has no immediate value";
        EXPECT_EQ(expression->GetSettings().usesDeg, 1);
        EXPECT_EQ(log.changes, QList<int>({ 4 }));
        EXPECT_EQ(log.valueChanged, QList<bool>({ c.valueMayChange }));
        EXPECT_EQ(log.userAction, QList<bool>({ true }));
    }
}

// The formula binds to its source again only when its check's outcome asks for another kind of source.
TEST_F(InternalExpressionTest, RefreshesTheBindingOnlyWhenTheOutcomeAsksForIt)
{
    const struct
    {
        int previousState;
        int previousKind;
        quint32 previousReferences;
        bool refreshes;
    } cases[] = {
        // Same state, other kind, and the reads-data status differs.
        { -1, 1, 0, true },
        // Same state, other kind, same reads-data status.
        { -1, 1, 0x1, false },
        // Same state and kind.
        { -1, -1, 0, false },
        // From checked-but-not-evaluated to evaluated.
        { 1, -1, 0x1, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.previousState * 100 + c.previousKind);
        std::unique_ptr<ZCalcExpression> expression = Formula("v = a * 2");
        expression->CreateDataSource(true);
        ZCalcCheckResult current = expression->GetCheckResult();
        current.state = 0;
        expression->SetCheckResult(current);
        ZCalcCheckResult previous = current;
        if (c.previousState >= 0)
            previous.state = c.previousState;
        if (c.previousKind >= 0)
            previous.resultKind = c.previousKind;
        previous.referenceFlags = c.previousReferences;
        // Taken away behind the formula's back: only a new look-up notices.
        DataSourceBridge::DeleteDataSource(expression->GetDataSourceIdValue(), true);
        expression->RefreshBindingIfChanged(previous);
        EXPECT_EQ(expression->GetDataSource() == nullptr, c.refreshes);
    }
}

} // namespace
