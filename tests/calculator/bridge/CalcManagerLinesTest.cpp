/*
 * Drives the calculation manager the way an editor would: formulas are parsed and placed as lines,
 * and the tests check the texts, values and data sources that come of them. Enter is the common
 * path from text to line, and a line leads to its source through its id and DataSourceBridge.
 * Edits can also go through a transaction, which works on a copy of the scope until it is
 * committed or cancelled. Manager and repository are singletons, made for each test. Results over
 * measurements may arrive later, so those tests wait for them with the event loop running.
 */
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICommonCalculationSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZModelRangeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ISingleValueDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "calculator/language/ZCalcParser.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ZCalcDataSourceManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/scopes/ZCalcTransactionInfo.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "tests/calculator/bridge/BridgeRepositoryFixture.h"
#include "tests/support/data/DataSetValues.h"

#include <QDomDocument>
#include <QtTest/QTest>

#include <cmath>
#include <memory>

namespace {

// The manager over the landed repository, its function names registered as after the start-up.
class CalcManagerLinesTest : public BridgeRepositoryFixture
{
protected:
    void SetUp() override
    {
        BridgeRepositoryFixture::SetUp();
        // The measurement is registered before the manager is made, so formulas can name it
        // without a restart.
        mVoltage = Register(1000, QStringLiteral("Voltage"));
        ZCalcManager::CreateInstance();
        mManager = ZCalcManager::Instance();
        ASSERT_NE(mManager, nullptr);
        mManager->Reset();
    }
    // The calculator takes up the sources there are when it is made.
    void RestartManager()
    {
        // Scopes and the parser belong to the old manager, so references to them must be fetched
        // after this call and not kept across it.
        ZCalcManager::DestroyInstance();
        ZCalcManager::CreateInstance();
        mManager = ZCalcManager::Instance();
        mManager->Reset();
    }
    void TearDown() override
    {
        ZCalcManager::DestroyInstance();
        BridgeRepositoryFixture::TearDown();
    }

    ZCalcParser& Parser() { return *mManager->GetFrontEnd(); }
    // The result is dereferenced unchecked, so it may be asked just for scopes that exist. The
    // transaction scope is null outside a transaction, and the tests that expect this ask the
    // manager directly.
    ZCalcScopeContainer& Scope(int scopeId) { return *mManager->GetScope(scopeId); }

    // Typed into a line of the scope as the calculator window enters it.
    int Enter(int scopeId, int line, const QString& text, bool replace = false)
    {
        // The parser has one current scope for all its callers. It is switched before the parse
        // and put back at the end, so that an entry into the transaction scope leaves the parser
        // where it was.
        const int previous = Parser().GetCurrentScope();
        Parser().SetCurrentScope(scopeId);
        Parser().ResetParse();
        Parser().Parse(text, false);
        ZCalcTransactionInfo info(ZCalcTransactionInfo::CalculatorEdit);
        // With replace the expression takes the place of the given line, otherwise it is inserted.
        // The index of the placed line is returned.
        const int placed = replace ? Parser().StoreExpression(scopeId, line, true, QUuid(), &info)
                                   : Parser().InsertExpression(scopeId, line, false, QUuid(), &info);
        Parser().ResetParse();
        Parser().SetCurrentScope(previous);
        return placed;
    }

    static QStringList Texts(ZCalcScopeContainer& scope)
    {
        QStringList texts;
        for (int i = 0; i < scope.GetLineCount(); ++i)
            texts.append(scope.GetLine(i)->GetText(0));
        return texts;
    }

    ZCalcManager* mManager = nullptr;
    TestDataMeasurement* mVoltage = nullptr;
};

} // namespace

TEST_F(CalcManagerLinesTest, TransactionCopiesEditsAndMergesBack)
{
    ZCalcScopeContainer& calculator = Scope(ZCalcScopeSet::CalculatorScope);
    Enter(1, -1, QStringLiteral("a = 1"));
    Enter(1, 1, QStringLiteral("b = a*2"));
    // An empty line follows the last formula and counts as a line, so two formulas give three
    // texts, and index 2 is where the next one goes.
    ASSERT_EQ(Texts(calculator), QStringList({ "a = 1", "b = a*2", "" }));
    const QUuid aId = calculator.GetLine(0)->GetDataSourceId();
    ASSERT_FALSE(aId.isNull());

    ASSERT_TRUE(mManager->BeginTransaction(ZCalcScopeSet::CalculatorScope, true, true));
    ZCalcScopeContainer* copy = mManager->GetScope(ZCalcScopeSet::TransactionScope);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Texts(*copy), Texts(calculator));
    // A copied line keeps the index of the calculator line it came from, which ties the two
    // together for the merge.
    EXPECT_EQ(copy->GetLine(1)->GetLinkIndex(), 1);
    Enter(ZCalcScopeSet::TransactionScope, 0, QStringLiteral("a = 3"), true);
    Enter(ZCalcScopeSet::TransactionScope, 2, QStringLiteral("c = b + 1"));
    Enter(ZCalcScopeSet::TransactionScope, 3, QStringLiteral("d = 4"));
    EXPECT_EQ(Texts(calculator), QStringList({ "a = 1", "b = a*2", "" })) << "the copy is edited alone";

    // The caller owns the transaction info and lends it to the commit, which records in it the
    // sources it makes.
    std::unique_ptr<ZCalcParserLib::ICalculationTransactionInfo> info(mManager->CreateTransactionInfo(2));
    EXPECT_TRUE(mManager->CommitTransaction(true, info.get()));
    EXPECT_EQ(Parser().GetCurrentScope(), ZCalcScopeSet::CalculatorScope);
    EXPECT_EQ(mManager->GetScope(ZCalcScopeSet::TransactionScope), nullptr);
    ASSERT_EQ(Texts(calculator), QStringList({ "a = 3", "b = a*2", "c = b + 1", "d = 4", "" }));
    EXPECT_EQ(calculator.GetLine(0)->GetDataSourceId(), aId) << "an edited line keeps its source";
    // With a = 3, b is 3*2 = 6 although b itself was not edited, and c is 6+1 = 7.
    EXPECT_EQ(calculator.GetLine(1)->GetImmediateValue(), 6.0) << "the edit reached its dependants";
    EXPECT_EQ(calculator.GetLine(2)->GetImmediateValue(), 7.0);
    // The undo of the edit must find both sources the merge made.
    EXPECT_EQ(info->GetCreatedSourceCount(), 2);
    EXPECT_TRUE(info->ContainsCreatedSource(calculator.GetLine(2)->GetDataSourceId()));
    EXPECT_TRUE(info->ContainsCreatedSource(calculator.GetLine(3)->GetDataSourceId()));
    EXPECT_FALSE(info->ContainsCreatedSource(aId));
}

// A line edited into another class in the transaction gets a new source at the merge; the committed
// edit owns it, so its undo can delete it, while the line's old source is not the edit's.
TEST_F(CalcManagerLinesTest, ASourceMadeForAClassChangeAtTheMergeBelongsToTheEdit)
{
    ZCalcScopeContainer& calculator = Scope(ZCalcScopeSet::CalculatorScope);
    Enter(1, -1, QStringLiteral("a = 1"));
    Enter(1, 1, QStringLiteral("b = a*2"));
    const QUuid bSingle = calculator.GetLine(1)->GetDataSourceId();
    ASSERT_FALSE(bSingle.isNull());

    ASSERT_TRUE(mManager->BeginTransaction(ZCalcScopeSet::CalculatorScope, true, true));
    // Reading a measurement turns b from a single value into a series, which a single-value source
    // cannot hold.
    Enter(ZCalcScopeSet::TransactionScope, 1, QStringLiteral("b = a*[Voltage]"), true);
    std::unique_ptr<ZCalcParserLib::ICalculationTransactionInfo> info(mManager->CreateTransactionInfo(2));
    ASSERT_TRUE(mManager->CommitTransaction(true, info.get()));

    ASSERT_EQ(Texts(calculator).value(1), QStringLiteral("b = a*[Voltage]"));
    const QUuid bSeries = calculator.GetLine(1)->GetDataSourceId();
    ASSERT_FALSE(bSeries.isNull());
    ASSERT_NE(bSeries, bSingle);
    EXPECT_NE(dynamic_cast<ZCalculationMeasurement*>(DataSourceBridge::GetDataSource(bSeries)), nullptr);
    ASSERT_EQ(info->GetCreatedSourceCount(), 1);
    EXPECT_EQ(info->GetCreatedSource(0), bSeries);
    // The one valid index is 0. An index at the count or below zero gives a null id.
    EXPECT_TRUE(info->GetCreatedSource(1).isNull());
    EXPECT_TRUE(info->GetCreatedSource(-1).isNull());
}

// A formula over a constant gets an immediate calculation that follows every edit of the constant.
TEST_F(CalcManagerLinesTest, AFormulaOverAConstantIsAnImmediateCalculationThatFollowsTheConstant)
{
    const ZDataToken g = mRepository->CreateConstant(QStringLiteral("g"), ZDataValue::MakeSet(9.80665), true);
    ZData::ISingleValueDataSource* constant = mRepository->GetSingleValueSource(g.GetEUID());
    ASSERT_NE(constant, nullptr);
    // The constant was created after the manager, so the manager is made anew to take it up.
    RestartManager();
    ZCalcScopeContainer& calculator = Scope(ZCalcScopeSet::CalculatorScope);
    Enter(1, -1, QStringLiteral("w = 2*[g]"));
    EXPECT_EQ(Texts(calculator).value(0), QStringLiteral("w = 2*[g]"));
    auto* w = dynamic_cast<ZData::ISingleValueDataSource*>(
        DataSourceBridge::GetDataSource(calculator.GetLine(0)->GetDataSourceId()));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetSourceType(), DataSourceBridge::ImmediateCalculationType);
    ZDataValue value;
    w->GetValue(value);
    // Twice 9.80665 is 19.6133, and after the constant changes to 1.62 the same source must give
    // 3.24 without being entered again.
    EXPECT_DOUBLE_EQ(value.GetValue(), 19.6133);

    constant->SetValue(ZDataValue::MakeSet(1.62));
    w->GetValue(value);
    EXPECT_DOUBLE_EQ(value.GetValue(), 3.24);
    // The value of a calculation comes from its formula, so setting it from outside is answered
    // with 3 and the value stays at 3.24.
    EXPECT_EQ(w->SetValue(ZDataValue::MakeSet(5.0)), 3);
    w->GetValue(value);
    EXPECT_DOUBLE_EQ(value.GetValue(), 3.24);
}

// What a formula reads decides its measurement's data group: runs give one data set per run, a run
// named in the formula one data set of the group of fixed data sets, named for no run.
TEST_F(CalcManagerLinesTest, AFormulaOverRunsFollowsThemAndOneOverANamedRunHasOneDataSetOfItsOwn)
{
    for (int run = 1; run <= 2; ++run) {
        ZDataSet* recorded = mVoltage->Add(run);
        recorded->SetNameDirect(QStringLiteral("Run %1").arg(run));
        for (int i = 0; i < 3; ++i)
            recorded->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(10.0 * run + i));
    }
    RestartManager();
    ZCalcScopeContainer& calculator = Scope(ZCalcScopeSet::CalculatorScope);
    Enter(1, -1, QStringLiteral("v = 2*[Voltage]"));
    Enter(1, -1, QStringLiteral("w = 2*[Voltage, Run 2]"));
    const QStringList texts = Texts(calculator);
    // The lines are looked up by the start of their text, so the test does not depend on where
    // entering at -1 places them. The cast on the last return gives both returns the same type,
    // which the deduced return type of the lambda requires.
    const auto measurementOf = [&](const char* start) {
        for (int i = 0; i < texts.size(); ++i) {
            if (texts.at(i).startsWith(QLatin1String(start)))
                return dynamic_cast<ZCalculationMeasurement*>(
                    DataSourceBridge::GetDataSource(calculator.GetLine(i)->GetDataSourceId()));
        }
        return static_cast<ZCalculationMeasurement*>(nullptr);
    };
    auto* v = measurementOf("v =");
    auto* w = measurementOf("w =");
    ASSERT_NE(v, nullptr);
    ASSERT_NE(w, nullptr);

    EXPECT_EQ(v->GetDataGroup(), 1);
    // The values are computed while the event loop runs, so the test waits until the three rows
    // are there, for five seconds at most.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ValuesOf(v->FindDataSet(1, 2)).size() == 3; }, 5000));
    EXPECT_EQ(ValuesOf(v->FindDataSet(1, 1)), QVector<double>({ 20.0, 22.0, 24.0 }));
    // The calculated data set can also be found by the id of the measured data set it was computed
    // from.
    EXPECT_EQ(v->GetDataSet(mVoltage->FindDataSet(1, 2)->GetID()), v->FindDataSet(1, 2));

    EXPECT_EQ(w->GetDataGroup(), 10);
    // Although the measurement has two runs, the formula naming Run 2 has one data set, found as
    // number 1 of group 10. Its values are twice those of run 2: 40, 42, 44.
    EXPECT_EQ(w->CountDataSets(ZData::IDataMeasurement::SelectAll), 1);
    ZDataSet* fixed = w->FindDataSet(10, 1);
    ASSERT_NE(fixed, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ValuesOf(fixed).size() == 3; }, 5000));
    EXPECT_EQ(ValuesOf(fixed), QVector<double>({ 40.0, 42.0, 44.0 }));
    EXPECT_EQ(fixed->GetName(), QStringLiteral("!Set!"));
}

// A typed formula shows its values with at least the decimals of the measurements it reads, never with
// fewer than a calculation's own two, whatever the format of a measurement of another kind.
TEST_F(CalcManagerLinesTest, ATypedFormulaShowsAtLeastTheDecimalsOfTheMeasurementsItReads)
{
    // Each case gives the measurement's format and the decimals expected of the calculation. Four
    // fixed decimals carry over as 4, one is raised to the minimum of 2, and five significant
    // figures are no count of decimals and so also leave 2.
    struct Case
    {
        const char* formula;
        int mode;
        int digits;
        int decimals;
    } cases[] = {
        { "a = [Voltage]^2", ZNumberFormatter::FixedDecimalsMode, 4, 4 },
        { "b = 0.5*[Voltage]^2 + 1", ZNumberFormatter::FixedDecimalsMode, 5, 5 },
        { "c = [Voltage]/3", ZNumberFormatter::FixedDecimalsMode, 3, 3 },
        { "d = 2*[Voltage]", ZNumberFormatter::FixedDecimalsMode, 1, 2 },
        { "g = 2*[Voltage]", ZNumberFormatter::SignificantFiguresMode, 5, 2 },
    };
    ZDataSet* recorded = mVoltage->Add(1);
    recorded->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(1.5));
    RestartManager();
    ZCalcScopeContainer& calculator = Scope(ZCalcScopeSet::CalculatorScope);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        // The measurement's format is changed before the formula is entered, so that the new
        // calculation finds it in place.
        ZNumberFormatter format = mVoltage->GetNumberFormatter();
        format.SetOutputFormatMode(c.mode);
        format.SetDigits(c.digits);
        mVoltage->SetNumberFormatter(format);
        const QString formula = QString::fromLatin1(c.formula);
        Enter(1, -1, formula);
        ZCalculationMeasurement* calculation = nullptr;
        for (int i = 0; i < calculator.GetLineCount(); ++i) {
            // The first three characters, such as "a =", identify the line, which works because
            // the cases use different names.
            if (calculator.GetLine(i)->GetText(0).startsWith(formula.left(3)))
                calculation = dynamic_cast<ZCalculationMeasurement*>(
                    DataSourceBridge::GetDataSource(calculator.GetLine(i)->GetDataSourceId()));
        }
        ASSERT_NE(calculation, nullptr);
        EXPECT_EQ(
            calculation->GetNumberFormatter().GetOutputFormatMode(), ZNumberFormatter::FixedDecimalsMode);
        EXPECT_EQ(calculation->GetNumberFormatter().GetFixedDecimals(), c.decimals);
    }
}

// A typed formula over a model range is a model computed at each of the range's points.
TEST_F(CalcManagerLinesTest, AFormulaOverAModelRangeComputesAtEveryPointOfTheRange)
{
    // The range from 0 to 10 is divided into 100 steps of 0.1, which makes 101 points with both
    // ends included.
    auto* range = dynamic_cast<ZModelRangeMeasurement*>(
        mRepository->NewModelRange(QStringLiteral("x"), 0.0, 10.0, 100));
    ASSERT_NE(range, nullptr);
    mRepository->AddDataSource(range);
    RestartManager();
    ZCalcScopeContainer& calculator = Scope(ZCalcScopeSet::CalculatorScope);
    Enter(1, -1, QStringLiteral("y = sin([x])"));
    auto* y = dynamic_cast<ZCalculationMeasurement*>(
        DataSourceBridge::GetDataSource(calculator.GetLine(0)->GetDataSourceId()));
    ASSERT_NE(y, nullptr) << Texts(calculator).join('|').toStdString();
    ZDataSet* points = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The data set is looked up again at each poll, since it may not exist at first. It is
            // found by the id of the range's own data set.
            points = y->GetDataSet(range->GetRangeDataSetId());
            return points && points->GetCount() == 101;
        },
        5000));
    for (uint32_t i = 0; i <= 100; ++i) {
        ZDataValue value;
        points->GetValue(i, value);
        // The index gives the expected argument directly: point 50 lies at x = 5.0 and must be
        // sin(5.0). The small tolerance allows for rounding in 0.1 * i.
        EXPECT_NEAR(value.GetValue(), std::sin(0.1 * i), 1e-12) << "point " << i;
    }
}

TEST_F(CalcManagerLinesTest, CancelAndUnchangedCommitLeaveTheScope)
{
    ZCalcScopeContainer& calculator = Scope(ZCalcScopeSet::CalculatorScope);
    Enter(1, -1, QStringLiteral("a = 1"));
    const QStringList before = Texts(calculator);

    ASSERT_TRUE(mManager->BeginTransaction(ZCalcScopeSet::CalculatorScope, true, true));
    Enter(ZCalcScopeSet::TransactionScope, 1, QStringLiteral("d = 4"));
    EXPECT_TRUE(mManager->CancelTransaction());
    EXPECT_EQ(Texts(calculator), before);

    ASSERT_TRUE(mManager->BeginTransaction(ZCalcScopeSet::CalculatorScope, true, true));
    Enter(ZCalcScopeSet::TransactionScope, 1, QStringLiteral("d = 4"));
    // A first argument of false drops the edit made in the copy, and no transaction info is needed
    // for that. The call still reports success.
    EXPECT_TRUE(mManager->CommitTransaction(false, nullptr)) << "nothing to merge is no failure";
    EXPECT_EQ(Texts(calculator), before);

    // The second argument decides whether the scope's lines are copied. With false the new scope
    // has no lines, not even an empty last one.
    ASSERT_TRUE(mManager->BeginTransaction(ZCalcScopeSet::CalculatorScope, false, true));
    EXPECT_EQ(mManager->GetScope(ZCalcScopeSet::TransactionScope)->GetLineCount(), 0)
        << "without copying the transaction starts empty";
    EXPECT_TRUE(mManager->CancelTransaction());
}

TEST_F(CalcManagerLinesTest, RemoveExpressionFindsTheLineInItsScope)
{
    ZCalcScopeContainer& calculator = Scope(ZCalcScopeSet::CalculatorScope);
    Enter(1, -1, QStringLiteral("a = 1"));
    Enter(1, 1, QStringLiteral("b = 2"));
    EXPECT_FALSE(mManager->RemoveExpression(nullptr, true));
    ZCalcParserLib::ICalculationExpressionAccess* first = calculator.GetExpressionAccess(0);
    ASSERT_NE(first, nullptr);
    // The id is taken before the removal, because afterwards the line can no longer be asked for
    // it.
    const QUuid aId = calculator.GetLine(0)->GetDataSourceId();
    ASSERT_NE(DataSourceBridge::GetDataSource(aId), nullptr);
    EXPECT_TRUE(mManager->RemoveExpression(first, false));
    // The line below moves up, and the removed line's source is gone from the lookup as well.
    EXPECT_EQ(Texts(calculator), QStringList({ "b = 2", "" }));
    EXPECT_EQ(DataSourceBridge::GetDataSource(aId), nullptr);
}

TEST_F(CalcManagerLinesTest, SmoothedInputLivesUnderItsOwner)
{
    ZDataSet* run = mVoltage->Add(1);
    for (int i = 0; i < 9; ++i)
        run->AppendValue(ZDataValue::MakeSet(i * 0.1), ZDataValue::MakeSet(i * i));
    ZDataToken token;
    // The token names no source yet, so no line is made and null comes back.
    EXPECT_EQ(mManager->CreateSmoothedInputExpression(5, token, QUuid::createUuid()), nullptr)
        << "a token without source";

    token.SetEUID(mVoltage->GetEUID());
    const QUuid owner = QUuid::createUuid();
    ZCalcParserLib::ICalculationExpressionAccess* line
        = mManager->CreateSmoothedInputExpression(5, token, owner);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetText(0), QStringLiteral("smooth(5,[Voltage])"));
    // The line takes the id passed in as its data source id, so whoever asked for the smoothing
    // can find it by its own id.
    EXPECT_EQ(line->GetDataSourceId(), owner);
    EXPECT_EQ(mManager->GetScope(ZCalcScopeSet::EarlyScope), nullptr) << "the smoothing scope is private";

    // The same token now also names a data set, which narrows the input to this run. The line gets
    // a different owner, so it stands beside the first one.
    token.SetDataSetID(run->GetID());
    ZCalcParserLib::ICalculationExpressionAccess* ofRun
        = mManager->CreateSmoothedInputExpression(9, token, QUuid::createUuid());
    ASSERT_NE(ofRun, nullptr);
    QList<ZCalcSymbolBinding> bindings;
    ofRun->GetExpression()->GetSymbolBindings(bindings);
    ASSERT_EQ(bindings.size(), 1);
    EXPECT_EQ(bindings.first().sourceId, mVoltage->GetEUID());
    EXPECT_EQ(bindings.first().dataSetId, run->GetID()) << "the run is selected";
    ZCalcDataSourceManager& sources = *Parser().GetScopeSet()->GetDataSourceManager();
    // The count is 1 while the line over the run exists and must return to 0 once it is removed,
    // or the watch would outlive its line.
    EXPECT_EQ(sources.GetDataSetWatchCount(mVoltage->GetEUID(), run->GetID()), 1)
        << "the run's name is watched";
    // A fresh random id stands for a data set that the measurement does not have.
    token.SetDataSetID(QUuid::createUuid());
    EXPECT_EQ(mManager->CreateSmoothedInputExpression(9, token, QUuid::createUuid()), nullptr)
        << "a data set the source lacks";

    // The width changes from 5 to 7 through the same line pointer, so a caller's pointer and the
    // owner's id must still hold afterwards.
    mManager->UpdateSmoothedInputExpression(line, 7);
    int scopeId = -1;
    const int index = line->GetScopeIndex(scopeId);
    // An index of zero or more shows that the updated line still has its place in a scope.
    ASSERT_GE(index, 0);
    EXPECT_EQ(line->GetText(0), QStringLiteral("smooth(7,[Voltage])"));
    EXPECT_EQ(line->GetDataSourceId(), owner);

    mManager->RemoveSmoothedInputExpression(ofRun);
    EXPECT_EQ(sources.GetDataSetWatchCount(mVoltage->GetEUID(), run->GetID()), 0);
    mManager->RemoveSmoothedInputExpression(line);
    // Removing null is allowed and does nothing.
    mManager->RemoveSmoothedInputExpression(nullptr);
    // Had the old line stayed, the owner's id would still find it and not the new one.
    token.SetDataSetID(QUuid());
    // The line is made again under the owner's id used before, and the update to 11 has to reach
    // this new line.
    ZCalcParserLib::ICalculationExpressionAccess* again
        = mManager->CreateSmoothedInputExpression(5, token, owner);
    ASSERT_NE(again, nullptr);
    mManager->UpdateSmoothedInputExpression(again, 11);
    EXPECT_EQ(again->GetText(0), QStringLiteral("smooth(11,[Voltage])"));
}

// Reopened lines hand their sources the formula again and read their inputs.
TEST_F(CalcManagerLinesTest, LoadedLinesTakeUpTheirSources)
{
    Enter(1, -1, QStringLiteral("v = 2*[Voltage]"));
    Enter(1, 1, QStringLiteral("k = 3"));
    QDomDocument document;
    QDomElement section = document.createElement(QStringLiteral("CalculationManager"));
    document.appendChild(section);
    // The section is saved and loaded by the same manager, so the lines are rebuilt while the
    // repository still has its sources.
    mManager->Save(section);
    mManager->Load(section);

    // The line is fetched after the load, since loading replaces the lines that were entered.
    ZCalcScopedExpression* line = Scope(ZCalcScopeSet::CalculatorScope).GetLine(0);
    ASSERT_EQ(line->GetText(0), QStringLiteral("v = 2*[Voltage]"));
    // The voltage, then the time the calculation aligns its rows on.
    QList<ZCalcSymbolBinding> bindings;
    line->GetSymbolBindings(bindings);
    ASSERT_FALSE(bindings.isEmpty());
    EXPECT_EQ(bindings.first().sourceId, mVoltage->GetEUID());
    auto* holder = dynamic_cast<ZData::ICommonCalculationSource*>(
        DataSourceBridge::GetDataSource(line->GetDataSourceId()));
    ASSERT_NE(holder, nullptr);
    // The source must hold the loaded line itself and not another expression of the same text. The
    // cast brings both sides to the same interface type, so that the pointers can be compared.
    EXPECT_EQ(holder->GetExpression(), static_cast<ZCalculationSupport::ICalculationExpression*>(line));
    EXPECT_DOUBLE_EQ(Scope(ZCalcScopeSet::CalculatorScope).GetLine(1)->GetImmediateValue(), 3.0);
}

// The merge hands an edited line its own source; an edit into another class still gets a source of that
// class, and an edit back finds the first one again.
TEST_F(CalcManagerLinesTest, AMergedEditOfAnotherClassGetsASourceOfThatClass)
{
    ZCalcScopeContainer& calculator = Scope(ZCalcScopeSet::CalculatorScope);
    Enter(1, -1, QStringLiteral("a = 1"));
    const QUuid single = calculator.GetLine(0)->GetDataSourceId();
    const auto typeOf = [](const QUuid& id) {
        qint32 type = 0;
        // GetSourceType fills in the type before it is read, and a source that is not found gives
        // 0.
        return DataSourceBridge::GetSourceType(id, type) ? type : 0;
    };
    const auto mergeEdit = [this](const QString& text) {
        ASSERT_TRUE(mManager->BeginTransaction(ZCalcScopeSet::CalculatorScope, true, true));
        Enter(ZCalcScopeSet::TransactionScope, 0, text, true);
        std::unique_ptr<ZCalcParserLib::ICalculationTransactionInfo> info(mManager->CreateTransactionInfo(2));
        ASSERT_TRUE(mManager->CommitTransaction(true, info.get()));
    };

    mergeEdit(QStringLiteral("a = 2*[Voltage]"));
    ASSERT_EQ(Texts(calculator), QStringList({ "a = 2*[Voltage]", "" }));
    const QUuid series = calculator.GetLine(0)->GetDataSourceId();
    // The edited line has to point to a new source, since its old one is of the single-value kind.
    EXPECT_NE(series, single);
    EXPECT_EQ(typeOf(series), DataSourceBridge::DataCalculationType);
    // The symbol must move to the new id together with the line, or formulas that read a by name
    // would still get the old source.
    EXPECT_EQ(Scope(ZCalcScopeSet::CalculatorScope).FindSymbol("a")->id, series);

    mergeEdit(QStringLiteral("a = 5"));
    // The edit back yields the very first id, so the single-value source must have outlasted the
    // time in which the line used the series.
    EXPECT_EQ(calculator.GetLine(0)->GetDataSourceId(), single);
    EXPECT_EQ(typeOf(single), DataSourceBridge::ImmediateCalculationType);
    EXPECT_DOUBLE_EQ(calculator.GetLine(0)->GetImmediateValue(), 5.0);
}
