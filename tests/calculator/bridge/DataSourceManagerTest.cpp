/*
 * Checks how the calculator's data source manager keeps its symbols in step with the repository
 * while sources are added, renamed, deleted, restored, revalued or given another unit. Most tests
 * register sources first, then build a front end, whose parser reaches the manager through its
 * scope set, and then change a source and look at the symbols. Sources are found by bracketed name
 * or by id, and the two can differ when sources share a name. Later tests follow watches on data
 * sets, the partner links between scope symbols and source symbols, and the change events that
 * reach a scope.
 */
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZExperimentalConstant.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitGroups.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "calculator/expressions/ZCalcExpression.h"
#include "calculator/scopes/ZCalcDataSourceManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/SyntaxTree.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "tests/calculator/bridge/BridgeRepositoryFixture.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

#include <QRegularExpression>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Global because a Qt message handler is a plain function and has no object in which to keep the
// lines. It must be cleared before each capture.
QStringList gDumpLines;

// While installed it receives every Qt message, whatever its type, and keeps the text alone, so it
// should stay installed just for the one call under test.
void KeepDumpLine(QtMsgType, const QMessageLogContext&, const QString& message)
{
    gDumpLines.append(message);
}

// Metre and centimetre belong to one unit group and convert into each other; Celsius belongs to
// another, which gives the refused conversion.
constexpr int32_t ManagerTestMetre = 0x0500;
constexpr int32_t ManagerTestCentimetre = 0x0501;
constexpr int32_t ManagerTestCelsius = 0x0200;

// The landed repository with a front end made after its sources, as the calculation manager is.
class DataSourceManagerTest : public BridgeRepositoryFixture
{
protected:
    // The unit groups are loaded once for the whole suite, before the first test that sets or
    // converts a unit.
    static void SetUpTestSuite() { ZUnitGroups::Load(); }

    // Valid after MakeFrontEnd has run and until the front end is reset; before and after that the
    // pointer it goes through is null.
    ZCalcDataSourceManager& Manager() { return *mFrontEnd->Parser().GetScopeSet()->GetDataSourceManager(); }
    ZCalcSymbol* Named(const char* name) { return Manager().FindSymbol(name); }
    // Calling it again replaces the earlier front end, so symbols taken from the old one must no
    // longer be used.
    void MakeFrontEnd() { mFrontEnd = std::make_unique<FormulaFrontEnd>(); }
    void TearDown() override
    {
        // The front end goes first, because its manager listens to the repository that the base
        // class looks after.
        mFrontEnd.reset();
        BridgeRepositoryFixture::TearDown();
    }

    std::unique_ptr<FormulaFrontEnd> mFrontEnd;
};

TEST_F(DataSourceManagerTest, SourcesGetOneSymbolEachEvenUnderOneName)
{
    TestDataMeasurement* first = Register(1000, QStringLiteral("Voltage"));
    TestDataMeasurement* entered = Register(1001, QStringLiteral("Entered"));
    MakeFrontEnd();
    // Added after the manager was made: reached through the repository's event.
    TestDataMeasurement* second = Register(1007, QStringLiteral("Voltage"));

    // Both sources are called Voltage, but a name leads to one symbol. The first source registered
    // holds the name, and the second is reached by its id.
    ZCalcSymbol* owner = Named("[Voltage]");
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->id, first->GetEUID());
    EXPECT_EQ(owner->stype, ZCalcSymbol::SensorSource);
    EXPECT_EQ(owner->scope, ZCalcSymbol::DataSourceScope);
    // The kind of a symbol follows from the type number of its source: 1000 gives a sensor, 1001
    // entered data and 1007 a calculation.
    EXPECT_EQ(Named("[Entered]")->stype, ZCalcSymbol::UserEnteredSource);
    EXPECT_EQ(Manager().FindSymbolById(entered->GetEUID()), Named("[Entered]"));
    ZCalcSymbol* other = Manager().FindSymbolById(second->GetEUID());
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, owner);
    EXPECT_EQ(other->stype, ZCalcSymbol::CalculationSource);
    EXPECT_EQ(Manager().FindSymbolById(QUuid::createUuid()), nullptr);
    // The parser's lookup must hand out the same record as the manager, not an equal one, since
    // trees and links compare symbols by address.
    EXPECT_EQ(mFrontEnd->Parser().FindDataSourceSymbol(QStringLiteral("[Voltage]")), owner);

    // Once the first leaves the name, the second takes it over.
    first->SetLongName(QStringLiteral("U"));
    // The record that was reachable by id alone is now found by name; no new symbol is made for
    // the second source.
    EXPECT_EQ(Named("[Voltage]"), other);
    // A rename gives the source a new record instead of changing the old one. Lookups by name and
    // by id both move to the new record, while the retired one keeps its id for trees that still
    // hold it.
    ZCalcSymbol* renamed = Named("[U]");
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(renamed->id, first->GetEUID());
    EXPECT_EQ(Manager().FindSymbolById(first->GetEUID()), renamed);
    EXPECT_TRUE(Manager().IsRetired(owner)) << "trees may still point to the old record";
    EXPECT_EQ(owner->id, first->GetEUID());
}

TEST_F(DataSourceManagerTest, DeletionKeepsTheRecordForUndoOrRetiresIt)
{
    // Sensor measurements are not deleted; entered data is.
    TestDataMeasurement* voltage = Register(1001, QStringLiteral("Voltage"));
    TestDataMeasurement* current = Register(1001, QStringLiteral("Current"));
    MakeFrontEnd();
    // Held across the delete and the undelete, because the point is that the same address comes
    // back.
    ZCalcSymbol* kept = Named("[Voltage]");
    ASSERT_NE(kept, nullptr);

    // With true the deletion can be undone: the name stops resolving, but the record is set aside
    // and not retired.
    ASSERT_TRUE(mRepository->DeleteDataSource(voltage->GetEUID(), true));
    EXPECT_EQ(Named("[Voltage]"), nullptr);
    EXPECT_TRUE(Manager().IsKeptDeleted(kept));
    ASSERT_TRUE(mRepository->UndeleteDataSource(voltage->GetEUID()));
    EXPECT_EQ(Named("[Voltage]"), kept) << "formulas pointing to it resolve again without a re-parse";
    EXPECT_EQ(Manager().FindSymbolById(voltage->GetEUID()), kept);
    EXPECT_FALSE(Manager().IsKeptDeleted(kept));

    ZCalcSymbol* gone = Named("[Current]");
    ASSERT_NE(gone, nullptr);
    // Copied before the deletion, since the source is not kept for undo this time and must not be
    // asked for its id afterwards.
    const QUuid currentId = current->GetEUID();
    ASSERT_TRUE(mRepository->DeleteDataSource(currentId, false));
    EXPECT_EQ(Named("[Current]"), nullptr);
    EXPECT_TRUE(Manager().IsRetired(gone));
    // A retired record has no link left to a scope symbol, so nothing can be reached through it.
    EXPECT_EQ(gone->partner, nullptr);
    EXPECT_EQ(Manager().FindSymbolById(currentId), nullptr);

    // Rebuilding frees the retired records and binds the live sources afresh.
    EXPECT_TRUE(Manager().Rebuild());
    // Only the presence of a symbol is checked, not its address: the sources are bound afresh, so
    // pointers taken before the rebuild are no longer valid to use.
    EXPECT_NE(Named("[Voltage]"), nullptr);
    EXPECT_EQ(Named("[Current]"), nullptr);
}

TEST_F(DataSourceManagerTest, ConstantValuesReachTheirSymbols)
{
    auto* constant = new ZExperimentalConstant(QUuid::createUuid(), true);
    constant->SetLongName(QStringLiteral("g"));
    // Set before the front end exists, so 9.81 has to be picked up when the manager first binds
    // the source. The 1.62 set later has to arrive through the change event, in the symbol already
    // held.
    constant->SetValue(ZDataValue::MakeSet(9.81));
    mRepository->AddDataSource(constant);
    MakeFrontEnd();
    ZCalcSymbol* g = Manager().FindConstant("[g]");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->value, 9.81);
    constant->SetValue(ZDataValue::MakeSet(1.62));
    EXPECT_EQ(g->value, 1.62);
    // No source of that name exists in this test, and a failed lookup gives nullptr rather than an
    // empty symbol.
    EXPECT_EQ(Manager().FindConstant("[Voltage]"), nullptr);
}

TEST_F(DataSourceManagerTest, DataSetWatchesAreCounted)
{
    TestDataMeasurement* voltage = Register(1000, QStringLiteral("Voltage"));
    ZDataSet* run = voltage->Add(1);
    ASSERT_NE(run, nullptr);
    MakeFrontEnd();
    const QUuid source = voltage->GetEUID();
    const QUuid dataSet = run->GetID();
    // The data set may have other listeners already, so the checks compare with this count and not
    // with zero.
    const int handlers = run->NameChanged.HandlerCount();
    Manager().AcquireDataSetWatch(source, dataSet);
    // The second request raises the count to 2 but adds no second handler, so a rename is
    // delivered once.
    Manager().AcquireDataSetWatch(source, dataSet);
    EXPECT_EQ(Manager().GetDataSetWatchCount(source, dataSet), 2);
    EXPECT_EQ(run->NameChanged.HandlerCount(), handlers + 1);
    // The result tells whether the watch itself ended. The first release goes from 2 to 1, returns
    // false and leaves the handler; the second goes from 1 to 0, returns true and removes it.
    EXPECT_FALSE(Manager().ReleaseDataSetWatch(source, dataSet));
    EXPECT_EQ(run->NameChanged.HandlerCount(), handlers + 1);
    EXPECT_TRUE(Manager().ReleaseDataSetWatch(source, dataSet));
    EXPECT_EQ(run->NameChanged.HandlerCount(), handlers);

    const QUuid missing = QUuid::createUuid();
    // A data set that the source does not have is not counted at all, so releasing it afterwards
    // returns false and does not go below zero.
    Manager().AcquireDataSetWatch(source, missing);
    EXPECT_EQ(Manager().GetDataSetWatchCount(source, missing), 0);
    EXPECT_FALSE(Manager().ReleaseDataSetWatch(source, missing));
}

// Lines that select a run hold a watch on it; the watch goes with the line, however the line goes.
TEST_F(DataSourceManagerTest, WatchesGoWithTheLinesThatSelectARun)
{
    TestDataMeasurement* voltage = Register(1000, QStringLiteral("Voltage"));
    ZDataSet* run = voltage->Add(1);
    ASSERT_NE(run, nullptr);
    // Formulas below select the run by this name, so it has to be in place before they are parsed.
    run->SetNameDirect(QStringLiteral("Run 1"));
    const int handlers = run->NameChanged.HandlerCount();
    // Places one formula as a line of the given scope and returns its position, where a result of
    // 0 or more means success. The parser is reset before and after, so that no parse result is
    // carried into the next formula and the placed line alone accounts for the watch.
    const auto place = [this](int scopeId, const QString& text) {
        ZCalcParser& parser = mFrontEnd->Parser();
        parser.SetCurrentScope(scopeId);
        parser.ResetParse();
        parser.Parse(text, false);
        const int placed = parser.InsertExpression(scopeId, -1, true, QUuid(), nullptr);
        parser.ResetParse();
        parser.SetCurrentScope(ZCalcScopeSet::CalculatorScope);
        return placed;
    };
    // Goes through the manager, so it must not be called once the front end is gone.
    const auto watches = [&] { return Manager().GetDataSetWatchCount(voltage->GetEUID(), run->GetID()); };
    // Two lines select the same run, which gives two counts on one handler. A failed assertion
    // leaves just this lambda, and that is why the caller wraps it in ASSERT_NO_FATAL_FAILURE.
    const auto fill = [&] {
        ASSERT_GE(place(ZCalcScopeSet::CalculatorScope, QStringLiteral("v = 2*[Voltage, Run 1]")), 0);
        ASSERT_GE(place(ZCalcScopeSet::CalculatorScope, QStringLiteral("w = [Voltage, Run 1] + 1")), 0);
        ASSERT_EQ(watches(), 2);
        ASSERT_EQ(run->NameChanged.HandlerCount(), handlers + 1);
    };
    const struct
    {
        const char* how;
        std::function<void()> drop;
        bool managerGone;
    } cases[] = {
        { "cleared, sources kept", [&] { mFrontEnd->Scope(ZCalcScopeSet::CalculatorScope)->Clear(false); },
            false },
        { "cleared, sources deleted", [&] { mFrontEnd->Scope(ZCalcScopeSet::CalculatorScope)->Clear(true); },
            false },
        { "scope deleted",
            [&] {
                mFrontEnd->Parser().GetScopeSet()->DeleteScope(ZCalcScopeSet::CalculatorScope);
                // The scope is created again so that the front end is complete when the count is
                // read and when it is destroyed.
                mFrontEnd->Parser().GetScopeSet()->CreateScope(ZCalcScopeSet::CalculatorScope, true);
            },
            false },
        // The manager goes before the scopes it served: they must not reach it then.
        { "front end destroyed", [&] { mFrontEnd.reset(); }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Each case starts with a new front end, because the case before it has changed or
        // destroyed its own.
        MakeFrontEnd();
        ASSERT_NO_FATAL_FAILURE(fill());
        c.drop();
        if (!c.managerGone)
            EXPECT_EQ(watches(), 0);
        // Asked of the run itself, which outlives the front end, so this check also holds for the
        // case where the manager is gone.
        EXPECT_EQ(run->NameChanged.HandlerCount(), handlers);
        // A rename reaches no freed listener.
        run->SetNameDirect(QStringLiteral("Renamed"));
        // Puts the name back, since the formulas of the next case select "Run 1" again.
        run->SetNameDirect(QStringLiteral("Run 1"));
        mFrontEnd.reset();
    }
}

TEST_F(DataSourceManagerTest, LookupsOfDataSetsAndUnits)
{
    TestDataMeasurement* length = Register(1000, QStringLiteral("Length"));
    length->SetGenericTypeAndUnit(2, ManagerTestMetre, true, 0);
    ZDataSet* run = length->Add(2);
    MakeFrontEnd();
    ZCalcSymbol* symbol = Named("[Length]");
    ASSERT_NE(symbol, nullptr);
    // The name is passed as UTF-8 bytes and compared within the data sets of this symbol's source;
    // an unknown name gives a null id.
    EXPECT_EQ(Manager().FindDataSetId(symbol, run->GetName().toUtf8().constData()), run->GetID());
    EXPECT_TRUE(Manager().FindDataSetId(symbol, "no such run").isNull());
    qint32 group = 0;
    qint32 number = 0;
    // The data set made by Add(2) is number 2 in group 1. Both variables start at 0, so the values
    // must come from the call.
    EXPECT_TRUE(Manager().FindDataSetGroup(false, length->GetEUID(), run->GetID(), group, number));
    EXPECT_EQ(group, 1);
    EXPECT_EQ(number, 2);
    EXPECT_FALSE(Manager().FindDataSetGroup(true, length->GetEUID(), QUuid::createUuid(), group, number));
    EXPECT_EQ(Manager().GetSymbolSourceType(symbol), 1000);

    ZDataValue value = ZDataValue::MakeSet(1.5);
    // Converts in place from the source's own unit to the one asked for: 1.5 metres become 150
    // centimetres.
    EXPECT_TRUE(Manager().ConvertFromSourceUnit(length->GetEUID(), ManagerTestCentimetre, value));
    EXPECT_DOUBLE_EQ(value.GetValue(), 150.0);
    // Set back to 1.5, because the conversion above has overwritten it and the refused one must be
    // seen to change nothing.
    value = ZDataValue::MakeSet(1.5);
    EXPECT_FALSE(Manager().ConvertFromSourceUnit(length->GetEUID(), ManagerTestCelsius, value));
    EXPECT_EQ(value.GetValue(), 1.5) << "a unit of another group leaves the value alone";
    EXPECT_FALSE(Manager().ConvertFromSourceUnit(QUuid::createUuid(), ManagerTestCentimetre, value));
}

TEST_F(DataSourceManagerTest, ScopeSymbolsRelinkWithTheirSources)
{
    TestDataMeasurement* calculation = Register(1007, QStringLiteral("v"));
    MakeFrontEnd();
    ZCalcSymbol* line = mFrontEnd->Scope(1)->LookupSymbol("v");
    // Relinking finds the source by the symbol's name, here "[v]" for v, and sets the partner on
    // both sides. There is no source for w, so its symbol stays without a link, and a null symbol
    // is refused in the same way.
    EXPECT_TRUE(Manager().RelinkSymbol(line));
    ZCalcSymbol* source = Named("[v]");
    EXPECT_EQ(line->partner, source);
    EXPECT_EQ(source->partner, line);
    EXPECT_FALSE(Manager().RelinkSymbol(mFrontEnd->Scope(1)->LookupSymbol("w")));
    EXPECT_FALSE(Manager().RelinkSymbol(nullptr));
    EXPECT_EQ(calculation->GetEUID(), source->id);

    // A name bound by hand gets the kind of its source's type.
    EXPECT_TRUE(mFrontEnd->Parser().BindDataSourceName(QStringLiteral("alias"), calculation->GetEUID()));
    EXPECT_EQ(Named("[alias]")->stype, ZCalcSymbol::CalculationSource);
}

TEST_F(DataSourceManagerTest, DumpMarksRecordsReachedOnlyById)
{
    // Two sources under one name, so that the second has a record which its name does not reach.
    Register(1000, QStringLiteral("Voltage"));
    Register(1001, QStringLiteral("Voltage"));
    MakeFrontEnd();
    gDumpLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(KeepDumpLine);
    mFrontEnd->Parser().DumpDataSourceSymbols(true);
    // The earlier handler is put back before the first assertion, because a failing ASSERT leaves
    // the test at once and would otherwise leave the capture installed.
    qInstallMessageHandler(previous);
    // At least four lines: the heading, one for each of the two sources and the closing count.
    ASSERT_GE(gDumpLines.size(), 4);
    EXPECT_TRUE(gDumpLines.first().startsWith(QStringLiteral("# Mapped symbols found = ")));
    EXPECT_EQ(gDumpLines.filter(QStringLiteral("[Voltage]")).size(), 2);
    // Both records are listed as [Voltage], but the star at the start of the line marks just the
    // one that is reached by id.
    EXPECT_EQ(gDumpLines.filter(QRegularExpression(QStringLiteral("^\\*\\d+: \\[Voltage\\]"))).size(), 1)
        << gDumpLines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(gDumpLines.last(), QStringLiteral("# Deleted symbols found = 0"));
}

// Derives from the event host so that its method can be bound to the scope's event through a
// delegate.
class ScopeEvents : public ZEventHandlerHost
{
public:
    void OnChanged(ZCalcParserLib::ICalculationScopeContainer* scope)
    {
        // The changed lines are copied during the call, so the test does not depend on what the
        // scope keeps once the event is over.
        QList<int> lines;
        for (int i = 0; i < scope->GetChangedLineCount(); ++i)
            lines.append(scope->GetChangedLine(i));
        mEvents.append(lines);
    }
    // One inner list for each event, so its size counts the events and the entries tell which
    // lines were reported.
    QList<QList<int>> mEvents;
};

// A unit change of a calculation's source reports the line that defines the calculation.
TEST_F(DataSourceManagerTest, UnitChangesReportTheDefiningLine)
{
    TestDataMeasurement* calculation = Register(1007, QStringLiteral("v"));
    MakeFrontEnd();
    ZCalcScopeContainer& scope = *mFrontEnd->Scope(1);
    scope.EnsureLine(-1, true);
    mFrontEnd->ParseText("v = 2");
    ZCalcScopedExpression* line = scope.GetLine(scope.EnsureLine(-1, true));
    // The line gets a clone of the tree, because the ResetParse that follows drops the parser's
    // own.
    line->SetExpression(
        new ZCalcExpression(ZCalcExpressionSettings(), CloneTree(mFrontEnd->Tree()), 3), false);
    mFrontEnd->Parser().ResetParse();
    ZCalcSymbol* v = scope.FindSymbol("v");
    ASSERT_NE(v, nullptr);
    v->definition = line->GetTree();
    ASSERT_TRUE(Manager().RelinkSymbol(v));
    EXPECT_EQ(Named("[v]")->partner, v);
    EXPECT_EQ(scope.FindDefiningLine(v, true, nullptr), 1);
    ScopeEvents events;
    // Added after the set-up, so the list holds just what the unit change causes.
    scope.ScopeChanged.AddHandler(ZOneArgDelegate(&events, &ScopeEvents::OnChanged));
    // The change travels from the source to its symbol, over the partner link to v, and from there
    // to the line that defines v. Without the relinking above it would have no way to the scope.
    calculation->SetDefaultUnit(ManagerTestCentimetre);
    ASSERT_EQ(events.mEvents.size(), 1);
    EXPECT_EQ(events.mEvents.first(), QList<int> { 1 });
    // The symbol must not keep pointing to the line's tree when the scope is taken down.
    v->definition = nullptr;
}

} // namespace
