/*
 * Renames, deletes and restores data sources and checks that calculator lines follow: their text,
 * their sources and the changes the scope reports. Most changes are made on the source or through
 * DataSourceBridge, not on the scope, so the tests show that the scope hears of them by itself.
 * Lines go in through Enter or the parser, recorders are attached after that, and then the source
 * is changed. Other tests cover open source edits, lines made from a source, and a rename that
 * arrives while a placement waits for an answer. Sources are registered before the front end is
 * created, and the front end goes before the fixture is torn down.
 */
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICommonCalculationSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/language/CalcFunctionTypes.h"
#include "calculator/scopes/ZCalcDataSourceManager.h"
#include "calculator/scopes/ZCalcDuplicateAssignmentQueryEventArgs.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "tests/calculator/bridge/BridgeRepositoryFixture.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

#include <memory>

namespace {

// Collects reported line numbers in the order they arrive. Some tests compare the whole list, so
// order and repetition count there; the list is cleared between steps that are judged separately.
class RenameEvents : public ZEventHandlerHost
{
public:
    explicit RenameEvents(ZCalcScopeContainer& scope)
    {
        scope.ScopeChanged.AddHandler(ZOneArgDelegate(this, &RenameEvents::OnChanged));
    }
    void OnChanged(ZCalcParserLib::ICalculationScopeContainer* scope)
    {
        for (int i = 0; i < scope->GetChangedLineCount(); ++i)
            mLines.append(scope->GetChangedLine(i));
    }
    QList<int> mLines;
};

class ScopeRenameTest : public BridgeRepositoryFixture
{
protected:
    // The front end is destroyed first, while the fixture's repository still stands. Left to the
    // member's destructor, it would outlive the base class's TearDown.
    void TearDown() override
    {
        mFrontEnd.reset();
        BridgeRepositoryFixture::TearDown();
    }
    // Stores a text on the line EnsureLine provides at the end of the scope and returns the line
    // it was placed on. The test must have created mFrontEnd before.
    int Enter(const char* text)
    {
        ZCalcScopeContainer* scope = mFrontEnd->Scope(1);
        const int line = scope->EnsureLine(-1, true);
        const int placed
            = mFrontEnd->Parser().ParseAndStore(QString::fromUtf8(text), 1, line, false, QUuid(), nullptr);
        mFrontEnd->Parser().ResetParse();
        return placed;
    }
    ZCalcDataSourceManager& Manager() { return *mFrontEnd->Parser().GetScopeSet()->GetDataSourceManager(); }

    // Empty until the test creates it, which lets the test register its sources first.
    std::unique_ptr<FormulaFrontEnd> mFrontEnd;
};

class SourceChanges : public ZEventHandlerHost
{
public:
    void OnChanged(ZData::ICommonCalculationSource&) { ++count; }
    int count = 0;
};

} // namespace

// The formula names the source twice, once as a factor and once as a function argument, so a
// rename has to reach both places in the text.
TEST_F(ScopeRenameTest, RenamingASourceRerendersTheLinesAndTheRenameBackReversesIt)
{
    TestDataMeasurement* voltage = Register(1000, QStringLiteral("Voltage"));
    mFrontEnd = std::make_unique<FormulaFrontEnd>();
    ZCalcScopeContainer& scope = *mFrontEnd->Scope(1);
    ASSERT_EQ(Enter("v = 2*[Voltage] + smooth(5,[Voltage])"), 0);
    ASSERT_EQ(Enter("w = 1"), 1);
    EXPECT_EQ(scope.GetLine(0)->GetText(0), QStringLiteral("v = 2*[Voltage] + smooth(5,[Voltage])"));

    // The line's own calculation source is what listeners outside the scope watch, so its event is
    // checked apart from the scope's.
    auto* calculation = dynamic_cast<ZData::ICommonCalculationSource*>(
        DataSourceBridge::GetDataSource(scope.GetLine(0)->GetDataSourceId()));
    ASSERT_NE(calculation, nullptr);
    SourceChanges changes;
    calculation->SourceChanged.AddHandler(ZOneArgDelegate(&changes, &SourceChanges::OnChanged));
    RenameEvents events(scope);
    // The name changes on the measurement alone; nothing in the test asks the scope to render
    // again.
    voltage->SetLongName(QStringLiteral("U"));
    EXPECT_EQ(scope.GetLine(0)->GetText(0), QStringLiteral("v = 2*[U] + smooth(5,[U])"));
    EXPECT_EQ(changes.count, 1) << "the line's source tells of its new formula";
    EXPECT_TRUE(events.mLines.contains(0));
    EXPECT_FALSE(events.mLines.contains(1)) << "a line not using the source stays";

    voltage->SetLongName(QStringLiteral("Voltage"));
    EXPECT_EQ(scope.GetLine(0)->GetText(0), QStringLiteral("v = 2*[Voltage] + smooth(5,[Voltage])"));
}

// Checks two things: which lines count as dependants of a line, and how an open edit of a source
// holds back the scope's change events.
TEST_F(ScopeRenameTest, DependantsAndSourceEditsFollowTheSourcesTheLinesRead)
{
    TestDataMeasurement* voltage = Register(1000, QStringLiteral("Voltage"));
    mFrontEnd = std::make_unique<FormulaFrontEnd>();
    ZCalcScopeContainer& scope = *mFrontEnd->Scope(1);
    ASSERT_EQ(Enter("v = 2*[Voltage]"), 0);
    ASSERT_EQ(Enter("u = v + 1"), 1);
    ASSERT_EQ(Enter("k = 3"), 2);

    QList<ZCalculationSupport::ICalculationExpression*> dependants;
    scope.GetLine(0)->CollectDependentExpressions(dependants);
    EXPECT_EQ(dependants, (QList<ZCalculationSupport::ICalculationExpression*> { scope.GetLine(1) }));
    // Emptied so that the next check sees what the call for k yields, not the dependant found for
    // v.
    dependants.clear();
    scope.GetLine(2)->CollectDependentExpressions(dependants);
    EXPECT_TRUE(dependants.isEmpty());

    const QUuid id = voltage->GetEUID();
    RenameEvents events(scope);
    EXPECT_FALSE(scope.BeginDataSourceEdit(QUuid::createUuid())) << "no such source";
    ASSERT_TRUE(scope.BeginDataSourceEdit(id));
    EXPECT_FALSE(scope.BeginDataSourceEdit(id)) << "one edit at a time";
    scope.MarkLineChanged(1, true);
    EXPECT_TRUE(events.mLines.isEmpty()) << "no event while the edit is open";
    // Ending with an id other than the one being edited is refused and leaves the edit open, as
    // the mark after it shows.
    EXPECT_FALSE(scope.EndDataSourceEdit(QUuid::createUuid()));
    scope.MarkLineChanged(0, true);
    EXPECT_TRUE(events.mLines.isEmpty()) << "still open";
    EXPECT_TRUE(scope.EndDataSourceEdit(id));
    scope.NotifyChanged();
    EXPECT_EQ(events.mLines, (QList<int> { 1, 0 }));
}

// A deleted source can come back, so the line must keep its tree and bind it to the source again.
// Line k does not use the source and must not be reported at either step.
TEST_F(ScopeRenameTest, DeletingAndUndeletingASourceRebindsItsLinesWithoutParsingThemAgain)
{
    TestDataMeasurement* voltage = Register(DataSourceBridge::UserEnteredType, QStringLiteral("Voltage"));
    mFrontEnd = std::make_unique<FormulaFrontEnd>();
    ZCalcScopeContainer& scope = *mFrontEnd->Scope(1);
    ASSERT_EQ(Enter("[Voltage] + 1"), 0);
    ASSERT_EQ(Enter("k = 3"), 1);
    // The address is kept, not a copy, to tell the same tree object from an equal one built by a
    // new parse.
    const ASTNode* tree = scope.GetLine(0)->GetTree();
    const QString text = scope.GetLine(0)->GetText(0);
    const QUuid id = voltage->GetEUID();

    RenameEvents events(scope);
    ASSERT_TRUE(DataSourceBridge::DeleteDataSource(id, true));
    EXPECT_EQ(events.mLines, (QList<int> { 0 }));
    EXPECT_EQ(scope.GetLine(0)->GetTree(), tree) << "rebound, not parsed again";

    events.mLines.clear();
    ASSERT_TRUE(DataSourceBridge::UndeleteDataSource(id));
    EXPECT_EQ(events.mLines, (QList<int> { 0 }));
    EXPECT_EQ(scope.GetLine(0)->GetTree(), tree);
    EXPECT_EQ(scope.GetLine(0)->GetText(0), text);
}

TEST_F(ScopeRenameTest, ASourceGetsANameLineBeforeTheTrailingBlankLine)
{
    TestDataMeasurement* voltage = Register(1000, QStringLiteral("Voltage"));
    mFrontEnd = std::make_unique<FormulaFrontEnd>();
    ZCalcScopeContainer& scope = *mFrontEnd->Scope(1);
    ASSERT_EQ(Enter("k = 3"), 0);
    scope.EnsureLine(-1, true);
    const QUuid id = voltage->GetEUID();
    // An id without a source gives -1. The line counts below also show that this call added no
    // line.
    EXPECT_EQ(mFrontEnd->Parser().AddDataSourceExpression(QUuid::createUuid(), 1, true), -1);

    RenameEvents events(scope);
    EXPECT_EQ(mFrontEnd->Parser().AddDataSourceExpression(id, 1, true), 1);
    EXPECT_EQ(scope.GetLineCount(), 3) << "the trailing blank line stays last";
    EXPECT_TRUE(scope.IsLineEmpty(2));
    EXPECT_EQ(scope.FindLineById(id), 1);
    EXPECT_EQ(scope.GetLine(1)->GetText(0), QStringLiteral("Voltage="));
    EXPECT_EQ(events.mLines, (QList<int> { 1, 2 }));
}

// The target source gives the name on the left and the other source becomes the argument. As with
// a name line, the blank line must stay last.
TEST_F(ScopeRenameTest, AFunctionOfASourceIsInsertedAtTheFirstBlankLine)
{
    TestDataMeasurement* voltage = Register(1000, QStringLiteral("Voltage"));
    TestDataMeasurement* root = Register(1007, QStringLiteral("Root"));
    mFrontEnd = std::make_unique<FormulaFrontEnd>();
    ZCalcScopeContainer& scope = *mFrontEnd->Scope(1);
    ASSERT_EQ(Enter("k = 3"), 0);
    scope.EnsureLine(-1, true);
    // The tokens carry nothing but the ids of the sources; the names in the rendered text are
    // found from those.
    ZDataToken target;
    target.SetEUID(root->GetEUID());
    ZDataToken source;
    source.SetEUID(voltage->GetEUID());

    EXPECT_EQ(
        mFrontEnd->Parser().AddFunctionOfSourceExpression(target, source, ZCalcParserLib::FuncSqrt, 1, true),
        1);
    EXPECT_EQ(scope.GetLine(1)->GetText(0), QStringLiteral("Root=sqrt([Voltage])"));
    EXPECT_EQ(scope.GetLineCount(), 3);
    EXPECT_TRUE(scope.IsLineEmpty(2)) << "the blank line moved down";
    EXPECT_TRUE(mFrontEnd->Parser().GetLastExpression() == nullptr) << "the scope took the expression";
}

namespace {

// Renames the source to "U" and back while the scope asks whether a placement may take over a name.
class RenamingQueryHandler : public ZEventHandlerHost
{
public:
    RenamingQueryHandler(ZCalcScopeContainer& scope, TestDataMeasurement& source)
        : mSource(source)
    {
        scope.DuplicateAssignmentQuery.AddHandler(ZTwoArgDelegate(this, &RenamingQueryHandler::OnQuery));
    }
    // Both renames finish before the answer is given, so the lines are rendered again twice while
    // the placement is still under way. The second rename restores the name, which is why the test
    // can expect "Voltage" in the final texts.
    void OnQuery(ZCalcParserLib::ICalculationScopeContainer*, ZCalcDuplicateAssignmentQueryEventArgs* args)
    {
        mSource.SetLongName(QStringLiteral("U"));
        mSource.SetLongName(QStringLiteral("Voltage"));
        // Lets the new expression take over the name, so the placement goes through instead of
        // being turned down.
        args->replace = true;
        ++mAsked;
    }
    TestDataMeasurement& mSource;
    // Lets the test prove that the question was asked; without it the test could pass with no
    // rename having happened.
    int mAsked = 0;
};

} // namespace

// Under AddressSanitizer: renames that re-render the lines while a placement waits for its answer
// leave the expression being placed alone.
TEST_F(ScopeRenameTest, ARenameWhileAPlacementAsksLeavesThePlacedExpressionAlone)
{
    TestDataMeasurement* voltage = Register(1000, QStringLiteral("Voltage"));
    mFrontEnd = std::make_unique<FormulaFrontEnd>();
    ZCalcScopeContainer& scope = *mFrontEnd->Scope(1);
    ASSERT_EQ(Enter("a = 1"), 0);
    ASSERT_EQ(Enter("v = 2*[Voltage] + smooth(5,[Voltage])"), 1);
    RenamingQueryHandler handler(scope, *voltage);

    const int line = scope.EnsureLine(-1, true);
    mFrontEnd->Parser().ParseAndStore(QStringLiteral("a = [Voltage] + 1"), 1, line, false, QUuid(), nullptr);
    mFrontEnd->Parser().ResetParse();
    EXPECT_EQ(handler.mAsked, 1);
    // The line is looked up by its name because the replaced definition may affect where the new
    // one ends up.
    const int defining = scope.FindDefiningLine(scope.FindSymbol("a"), false, nullptr);
    ASSERT_GE(defining, 0);
    EXPECT_EQ(scope.GetLine(defining)->GetText(0), QStringLiteral("a = [Voltage] + 1"));
    EXPECT_EQ(scope.GetLine(1)->GetText(0), QStringLiteral("v = 2*[Voltage] + smooth(5,[Voltage])"));
}

// A line's own source renamed (as from its properties) renames the line's name and every line using it.
TEST_F(ScopeRenameTest, RenamingALinesSourceRenamesTheNameInEveryLine)
{
    Register(1000, QStringLiteral("Voltage"));
    mFrontEnd = std::make_unique<FormulaFrontEnd>();
    ZCalcScopeContainer& scope = *mFrontEnd->Scope(1);
    ASSERT_EQ(Enter("k = 2*[Voltage]"), 0);
    ASSERT_EQ(Enter("u = k + 1"), 1);
    ASSERT_EQ(Enter("c = 4"), 2);
    const QUuid id = scope.GetLine(0)->GetDataSourceId();
    ASSERT_FALSE(id.isNull());

    RenameEvents events(scope);
    DataSourceBridge::GetDataSource(id)->SetLongName(QStringLiteral("m"));
    EXPECT_EQ(scope.GetLine(0)->GetText(0), QStringLiteral("m = 2*[Voltage]"));
    EXPECT_EQ(scope.GetLine(1)->GetText(0), QStringLiteral("u = m + 1"));
    EXPECT_EQ(scope.GetLine(0)->GetDataSourceId(), id) << "the same source under its new name";
    EXPECT_TRUE(events.mLines.contains(0));
    EXPECT_TRUE(events.mLines.contains(1));
    EXPECT_FALSE(events.mLines.contains(2));
}

// A source renamed to a name a line used while it was undefined: the line now reads a series and gets
// a series source; renaming back enters the line's recorded text again on the source it had.
TEST_F(ScopeRenameTest, ALineUsingTheNewNameTakesASourceOfItsClassAndTheRenameBackRestoresIt)
{
    Register(1000, QStringLiteral("Voltage"));
    mFrontEnd = std::make_unique<FormulaFrontEnd>();
    ZCalcScopeContainer& scope = *mFrontEnd->Scope(1);
    ASSERT_EQ(Enter("k = 2*[Voltage]"), 0);
    // No w exists yet, so the line starts out with a single-value source, as the type check below
    // confirms.
    ASSERT_EQ(Enter("v = 3*w"), 1);
    const QUuid renamed = scope.GetLine(0)->GetDataSourceId();
    const QUuid first = scope.GetLine(1)->GetDataSourceId();
    // Gives 0 if the bridge finds no type for the id.
    const auto typeOf = [](const QUuid& id) {
        qint32 type = 0;
        return DataSourceBridge::GetSourceType(id, type) ? type : 0;
    };
    ASSERT_EQ(typeOf(first), DataSourceBridge::ImmediateCalculationType);

    RenameEvents events(scope);
    DataSourceBridge::GetDataSource(renamed)->SetLongName(QStringLiteral("w"));
    EXPECT_EQ(scope.GetLine(0)->GetText(0), QStringLiteral("w = 2*[Voltage]"));
    EXPECT_EQ(scope.GetLine(1)->GetText(0), QStringLiteral("v = 3*w"));
    // The line needs another class of source, so it gets another id; the symbol v must carry the
    // same id as its line.
    const QUuid series = scope.GetLine(1)->GetDataSourceId();
    EXPECT_EQ(typeOf(series), DataSourceBridge::DataCalculationType);
    EXPECT_EQ(scope.FindSymbol("v")->id, series);
    EXPECT_EQ(DataSourceBridge::GetDataSource(first), nullptr) << "the single value went";
    EXPECT_TRUE(events.mLines.contains(1));

    events.mLines.clear();
    // The id of the renamed source stays valid through both renames, so it serves for the way back
    // as well.
    DataSourceBridge::GetDataSource(renamed)->SetLongName(QStringLiteral("k"));
    EXPECT_EQ(scope.GetLine(0)->GetText(0), QStringLiteral("k = 2*[Voltage]"));
    // Rendering the line's reference under the source's new name would give 3*k. The recorded text
    // gives 3*w, as it was entered.
    EXPECT_EQ(scope.GetLine(1)->GetText(0), QStringLiteral("v = 3*w")) << "not renamed to k";
    // The first source, gone from the bridge after the first rename, is back under its old id with
    // its old type.
    EXPECT_EQ(scope.GetLine(1)->GetDataSourceId(), first);
    EXPECT_EQ(typeOf(first), DataSourceBridge::ImmediateCalculationType);
    EXPECT_EQ(DataSourceBridge::GetDataSource(series), nullptr) << "the series made for the rename went";
    // No line defines w any more, so the name is undefined again, as it was when v was entered.
    EXPECT_EQ(scope.FindSymbol("w")->stype, ZCalcSymbol::Undefined);
    EXPECT_TRUE(events.mLines.contains(1));
    EXPECT_FALSE(scope.PopRenameRecord()) << "the record went with the rename back";
}
