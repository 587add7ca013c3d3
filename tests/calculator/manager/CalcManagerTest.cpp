/*
 * Tests the calculation manager together with its scopes, parser front end, importers, curve fits
 * and function names. The fixture creates the single manager before a test and destroys it
 * afterwards, so scopes and symbols start afresh, while the token tables in ZResourceManager are
 * static and outlive it. The tests parse, load or register something and then look at the scopes
 * and return values, often repeating a call to show that it changes nothing. Several rely on
 * order, above all that Reset registers the function names under the language set before it.
 */
#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/expressions/IUserCurveFitExpressionAccess.h"
#include "calculator/language/ZCalcParser.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/scopes/ZCalcTransactionInfo.h"
#include "calculator/scopes/ZUserCurveFitExpression.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "tests/support/calculator/TestImporter.h"

#include "calculator/language/CalcFunctionTypes.h"
#include "calculator/scopes/ICalculationTransactionInfo.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"

#include <QBuffer>
#include <QDir>
#include <QDomDocument>

#include <memory>

#include <gtest/gtest.h>

namespace {

// Gives a test its own manager, created in the constructor and destroyed after the test body;
// objects local to a test are gone by then.
class CalcManager : public ::testing::Test
{
protected:
    CalcManager()
    {
        ZCalcManager::CreateInstance();
        mManager = ZCalcManager::Instance();
    }
    ~CalcManager() override { ZCalcManager::DestroyInstance(); }

    ZCalcParser* Parser() const { return mManager->GetFrontEnd(); }

    // The document is passed in by the caller, as the returned element hangs in its tree.
    QDomElement Saved(QDomDocument& document)
    {
        QDomElement element = document.createElement(QStringLiteral("CalculationManager"));
        document.appendChild(element);
        mManager->Save(element);
        return element;
    }

    ZCalcManager* mManager = nullptr;
};

// Counts the restored events and keeps the arguments of the last, so that a test can tell a
// missing event from a second one.
class RestoredListener : public ZEventHandlerHost
{
public:
    void OnRestored(ZCalcParserLib::ICalculationManager&, ZExpressionRestoredEventArgs& arguments)
    {
        ++raised;
        value = arguments.value;
        seen = arguments.expression;
    }
    int raised = 0;
    int value = 0;
    ZCalcParserLib::ICalculationExpressionAccess* seen = nullptr;
};

} // namespace

// The result adds up bits: 1 for a bad decimal point, 2 for a bad separator, 4 for the same
// character twice. 'x' with 'y' gives 1 + 2 = 3 and 'x' with 'x' gives 1 + 2 + 4 = 7, while two
// commas give 4, since a comma may stand in either place.
TEST(CalcManagerSeparators, CheckSeparatorPair)
{
    const struct
    {
        QChar point;
        QChar separator;
        int result;
    } cases[] = {
        { '.', ',', 0 },
        { ',', ';', 0 },
        { QChar(0x066B), ';', 0 },
        { 'x', ',', 1 },
        { '.', 'x', 2 },
        { 'x', 'y', 3 },
        { ',', ',', 4 },
        { '.', '.', 4 },
        { 'x', 'x', 7 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZCalcManager::CheckSeparatorPair(c.point, c.separator), c.result)
            << QString(c.point).toStdString() << " " << QString(c.separator).toStdString();
}

TEST_F(CalcManager, OneInstance)
{
    ASSERT_NE(mManager, nullptr);
    // A second call must keep the manager there is, or mManager would no longer be the instance.
    ZCalcManager::CreateInstance();
    EXPECT_EQ(ZCalcManager::Instance(), mManager);
    EXPECT_EQ(mManager->GetCalculationServices()->GetCalculationManager(), mManager);
    EXPECT_NE(mManager->GetParserConfiguration(), nullptr);
    EXPECT_NE(mManager->GetParserTester(), nullptr);
    EXPECT_EQ(Parser()->GetCurrentScope(), ZCalcScopeSet::CalculatorScope);
    // The two bytes are π in UTF-8, the form in which the symbol is looked up.
    const ZCalcSymbol* pi = mManager->GetScope(ZCalcScopeSet::ConstantsScope)->FindSymbol("\xCF\x80");
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->stype, ZCalcSymbol::Constant);
    EXPECT_DOUBLE_EQ(pi->value, 3.141592653589793);
    EXPECT_FALSE(pi->id.isNull());
}

TEST_F(CalcManager, FirstSaveWritesConstantsThenCalculator)
{
    QDomDocument document;
    const QDomElement element = Saved(document);
    QStringList scopes;
    // Walks the children in document order, so the comparison covers the order as well: constants,
    // scope 2, before the calculator, scope 1.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        scopes << child.tagName() + QLatin1Char(' ') + child.attribute(QStringLiteral("Scope"));
    EXPECT_EQ(scopes, QStringList({ "Container 2", "Container 1" }));
}

TEST_F(CalcManager, LoadSkipsContainersOfNoScope)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("CalculationManager"));
    // The cast lets the list deduce one element type, const char*; a bare nullptr has a type of
    // its own and would not compile here. That entry makes a container without the attribute.
    for (const char* scope : { "7", "-1", static_cast<const char*>(nullptr), "x", "2" }) {
        QDomElement container = document.createElement(QStringLiteral("Container"));
        if (scope)
            container.setAttribute(QStringLiteral("Scope"), QString::fromLatin1(scope));
        element.appendChild(container);
    }
    ZCalcScopeContainer* constants = mManager->GetScope(ZCalcScopeSet::ConstantsScope);
    // LookupSymbol adds the name when it is missing, which plants a symbol that Load has to clear
    // away.
    constants->LookupSymbol("stale")->stype = ZCalcSymbol::Constant;
    // Container 2 is empty in the file, yet π and e are there afterwards: loading drops what the
    // scope held and puts the built-in constants back. The four other containers are passed over,
    // and no scope 7 comes into being.
    mManager->Load(element);
    EXPECT_EQ(constants->FindSymbol("stale"), nullptr);
    EXPECT_NE(constants->FindSymbol("\xCF\x80"), nullptr);
    EXPECT_NE(constants->FindSymbol("e"), nullptr);
    EXPECT_EQ(Parser()->GetScope(7), nullptr);

    QDomElement none;
    mManager->Load(none);
    EXPECT_NE(constants->FindSymbol("e"), nullptr);
}

TEST_F(CalcManager, TransactionsRefuseAndRestore)
{
    // With no transaction open there is nothing to commit or cancel, and scope 4 cannot start one.
    EXPECT_FALSE(mManager->CommitTransaction(true, nullptr));
    EXPECT_FALSE(mManager->CancelTransaction());
    EXPECT_FALSE(mManager->BeginTransaction(4, false, true));
    // Differs from the default scope, so the checks below show that the scope current at
    // BeginTransaction is restored, and not simply the calculator's.
    Parser()->SetCurrentScope(ZCalcScopeSet::ConstantsScope);

    ASSERT_TRUE(mManager->BeginTransaction(ZCalcScopeSet::CalculatorScope, false, true));
    EXPECT_EQ(Parser()->GetCurrentScope(), ZCalcScopeSet::TransactionScope);
    EXPECT_NE(mManager->GetScope(ZCalcScopeSet::TransactionScope), nullptr);
    // A second transaction is refused while one is open and leaves the current scope as it was.
    EXPECT_FALSE(mManager->BeginTransaction(ZCalcScopeSet::ConstantsScope, false, true));
    EXPECT_EQ(Parser()->GetCurrentScope(), ZCalcScopeSet::TransactionScope);
    EXPECT_TRUE(mManager->CancelTransaction());
    EXPECT_EQ(Parser()->GetCurrentScope(), ZCalcScopeSet::ConstantsScope);
    EXPECT_EQ(mManager->GetScope(ZCalcScopeSet::TransactionScope), nullptr);

    ASSERT_TRUE(mManager->BeginTransaction(ZCalcScopeSet::CalculatorScope, false, true));
    mManager->CommitTransaction(true, nullptr);
    EXPECT_EQ(Parser()->GetCurrentScope(), ZCalcScopeSet::ConstantsScope);
    EXPECT_EQ(mManager->GetScope(ZCalcScopeSet::TransactionScope), nullptr);
    EXPECT_FALSE(mManager->CancelTransaction());

    // A reset abandons an open transaction.
    ASSERT_TRUE(mManager->BeginTransaction(ZCalcScopeSet::CalculatorScope, false, true));
    mManager->Reset();
    // Unlike cancel and commit, Reset goes to the calculator scope and not to the earlier one,
    // which was the constants scope.
    EXPECT_EQ(Parser()->GetCurrentScope(), ZCalcScopeSet::CalculatorScope);
    EXPECT_FALSE(mManager->CancelTransaction());
    EXPECT_TRUE(mManager->BeginTransaction(ZCalcScopeSet::CalculatorScope, false, true));
}

TEST_F(CalcManager, AParseNeverPlacedGoesBeforeTheScopesItNames)
{
    // Under AddressSanitizer: the parse's tree names symbols of scope 1, which a reset deletes.
    for (int round = 0; round < 2; ++round) {
        Parser()->ResetParse();
        Parser()->Parse(QStringLiteral("x = y + 1"), false);
        ASSERT_NE(Parser()->GetLastTree(), nullptr);
        ASSERT_NE(mManager->GetScope(ZCalcScopeSet::CalculatorScope)->FindSymbol("y"), nullptr);
        if (round == 0)
            mManager->Reset();
    }
}

TEST_F(CalcManager, AnUndoThatInsertsALineRaisesRestored)
{
    mManager->Reset();
    RestoredListener listener;
    mManager->ExpressionRestored.AddHandler(ZTwoArgDelegate(&listener, &RestoredListener::OnRestored));
    // Both passes insert a line by the same calls; the kind in the transaction info makes the
    // difference, and the event comes for Undo alone.
    for (int kind : { ZCalcTransactionInfo::CalculatorEdit, ZCalcTransactionInfo::Undo }) {
        Parser()->ResetParse();
        Parser()->Parse(
            kind == ZCalcTransactionInfo::Undo ? QStringLiteral("b = 2") : QStringLiteral("a = 1"), false);
        ZCalcTransactionInfo info(kind);
        const int placed
            = Parser()->InsertExpression(ZCalcScopeSet::CalculatorScope, -1, false, QUuid(), &info);
        Parser()->ResetParse();
        ASSERT_GE(placed, 0);
        EXPECT_EQ(listener.raised, kind == ZCalcTransactionInfo::Undo ? 1 : 0);
        if (kind == ZCalcTransactionInfo::Undo) {
            EXPECT_EQ(listener.seen,
                mManager->GetScope(ZCalcScopeSet::CalculatorScope)->GetExpressionAccess(placed));
            EXPECT_EQ(listener.value, ZCalcScopeSet::CalculatorScope);
        }
    }
    // The listener is a local and the manager outlives it, so the handler has to go first. An
    // equal delegate built from the same object and method identifies it.
    mManager->ExpressionRestored.RemoveHandler(ZTwoArgDelegate(&listener, &RestoredListener::OnRestored));
}

// Texts are kept by index: an index not set reads as empty, a later text replaces the earlier one,
// and setting index 1 leaves 0 alone.
TEST_F(CalcManager, DisplayTexts)
{
    EXPECT_TRUE(mManager->GetDisplayText(0).isEmpty());
    mManager->SetDisplayText(0, QStringLiteral("n/a"));
    mManager->SetDisplayText(0, QStringLiteral("undefined"));
    mManager->SetDisplayText(1, QStringLiteral("Run"));
    EXPECT_EQ(mManager->GetDisplayText(0), QStringLiteral("undefined"));
    EXPECT_EQ(mManager->GetDisplayText(1), QStringLiteral("Run"));
    EXPECT_TRUE(mManager->GetDisplayText(2).isEmpty());
}

// AddImportRepository returns how many names it added: 2 at first, 0 for an importer already
// known, -1 when one of its names is taken. RemoveImportRepository returns how many it took away,
// so the second importer gives 1, as "vorig" was not its own.
TEST_F(CalcManager, ImporterNamesAndSources)
{
    TestImporter importer;
    EXPECT_FALSE(mManager->IsImportedDataSource(importer.importedSource));
    EXPECT_EQ(mManager->AddImportRepository(&importer), 2);
    const ZCalcSymbol* name = Parser()->FindFunctionSymbol("vorig");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->ftype, 43);
    EXPECT_EQ(mManager->AddImportRepository(&importer), 0);
    EXPECT_EQ(mManager->GetImportRepositories().size(), 1);
    // The static bridge keeps the same list as the manager; it is checked again, empty, at the
    // end.
    EXPECT_EQ(DataSourceBridge::GetImportRepositories().size(), 1);

    qint32 type = 0;
    qint32 runs = 0;
    bool flag = false;
    EXPECT_TRUE(mManager->FindImportedDataSource(importer.importedSource, type, runs, flag));
    EXPECT_EQ(type, TestImporter::SourceType);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(flag);
    EXPECT_FALSE(mManager->FindImportedDataSource(QUuid::createUuid(), type, runs, flag));
    EXPECT_TRUE(mManager->IsImportedDataSource(importer.importedSource));
    EXPECT_FALSE(mManager->IsImportedDataSource(importer.knownSource));

    // A second importer whose name is taken by another function: the free one is added all the same.
    TestImporter clashing;
    clashing.names = { { QStringLiteral("vorig"), 44, 31 }, { QStringLiteral("frei"), 43, 31 } };
    EXPECT_EQ(mManager->AddImportRepository(&clashing), -1);
    EXPECT_NE(Parser()->FindFunctionSymbol("frei"), nullptr);
    // The first importer that knows the source answers.
    EXPECT_TRUE(mManager->FindImportedDataSource(importer.importedSource, type, runs, flag));
    EXPECT_EQ(clashing.runInfoQueries, 0);

    EXPECT_EQ(mManager->RemoveImportRepository(&importer), 2);
    EXPECT_EQ(Parser()->FindFunctionSymbol("vorig"), nullptr);
    EXPECT_EQ(mManager->RemoveImportRepository(&importer), 0);
    EXPECT_EQ(mManager->RemoveImportRepository(&clashing), 1);
    EXPECT_TRUE(DataSourceBridge::GetImportRepositories().isEmpty());
}

TEST_F(CalcManager, UserCurveFitsLiveInTheManager)
{
    ZCalculationSupport::IUserCurveFitExpressionService* service
        = mManager->GetCalculationServices()->GetUserCurveFitExpressionService();
    ASSERT_NE(service, nullptr);
    ZCalculationSupport::IUserCurveFitExpression* fit = service->CreateUserCurveFitExpression();
    ZCalcParserLib::IUserCurveFitExpressionAccess* access = mManager->ToUserCurveFitExpressionAccess(fit);
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(mManager->ToUserCurveFitExpressionAccess(nullptr), nullptr);
    EXPECT_EQ(mManager->ToExpressionAccess(nullptr), nullptr);
    // Null and a fit this service did not create are ignored. The stranger lives on the stack, so
    // deleting it would corrupt memory.
    service->DeleteUserCurveFitExpression(nullptr);
    ZUserCurveFitExpression stranger(nullptr);
    service->DeleteUserCurveFitExpression(&stranger);
    service->DeleteUserCurveFitExpression(fit);
    // The rest go with a reset; the sanitizer reports any left behind.
    service->CreateUserCurveFitExpression();
    // Reset takes the second fit; the third is left for the destruction of the manager, so both
    // ways of clearing are run.
    mManager->Reset();
    service->CreateUserCurveFitExpression();
}

TEST_F(CalcManager, NamesAndLines)
{
    // The first manager knows no function names; a reset registers them, "neg" excluded.
    QUuid source;
    int function = -1;
    // IdentifyName returns 0 for an unknown name and 4 for a function, whose number it puts in the
    // last argument; the source stays null.
    EXPECT_EQ(mManager->IdentifyName(QStringLiteral("sqrt"), source, function), 0);
    mManager->Reset();
    EXPECT_EQ(mManager->IdentifyName(QStringLiteral("neg"), source, function), 0);
    EXPECT_EQ(mManager->IdentifyName(QStringLiteral("sqrt"), source, function), 4);
    EXPECT_EQ(function, ZCalcParserLib::FuncSqrt);
    EXPECT_EQ(mManager->IdentifyName(QStringLiteral("nothing"), source, function), 0);
    EXPECT_TRUE(source.isNull());

    // Without a current symbol the current language's name answers, whatever its token set.
    mManager->GetFunctionTokens().SetLocalisedName(ZCalcParserLib::FuncSqrt, QStringLiteral("wurzel"));
    ASSERT_TRUE(Parser()->AddFunctionSymbol("wurzel", ZCalcParserLib::FuncSqrt, 1, 99));
    ZCalcSymbol* localised = mManager->GetLocalizedFunctionSymbol(ZCalcParserLib::FuncSqrt, nullptr);
    ASSERT_NE(localised, nullptr);
    EXPECT_STREQ(localised->name, "wurzel");
    ZCalcSymbol* english = Parser()->FindFunctionSymbol("sqrt");
    // Given a symbol, the method returns that one even though the current language has another
    // name.
    EXPECT_EQ(mManager->GetLocalizedFunctionSymbol(ZCalcParserLib::FuncSqrt, english), english);

    EXPECT_EQ(mManager->FindDefiningExpression(nullptr), nullptr);
    EXPECT_EQ(mManager->GetDataSourceExpression(QUuid::createUuid()), nullptr);
    EXPECT_EQ(mManager->FindDefiningExpression(mManager->GetScope(2)->FindSymbol("e")), nullptr);
    std::unique_ptr<ZCalcParserLib::ICalculationTransactionInfo> info(mManager->CreateTransactionInfo(1));
    EXPECT_NE(info, nullptr);

    bool decimalComma = true;
    bool argumentComma = false;
    EXPECT_TRUE(mManager->GetSeparatorChoice(decimalComma, argumentComma));
    EXPECT_EQ(decimalComma, ZLocaleSettings::GetDecimalPoint() == QStringLiteral(","));
}

TEST_F(CalcManager, RestoredEventReachesSubscribers)
{
    ZCalcScopeContainer* scope = mManager->GetScope(ZCalcScopeSet::CalculatorScope);
    ZCalcParserLib::ICalculationExpressionAccess* line
        = scope->GetExpressionAccess(scope->EnsureLine(-1, true));
    ASSERT_NE(line, nullptr);
    // Nobody is subscribed yet, so this raise must pass without effect. The call with a null line
    // below is dropped too, and of three raises the listener counts 1.
    mManager->RaiseExpressionRestored(line, 5);
    RestoredListener listener;
    mManager->ExpressionRestored.AddHandler(ZTwoArgDelegate(&listener, &RestoredListener::OnRestored));
    mManager->RaiseExpressionRestored(nullptr, 1);
    mManager->RaiseExpressionRestored(line, 5);
    EXPECT_EQ(listener.raised, 1);
    EXPECT_EQ(listener.value, 5);
    EXPECT_EQ(listener.seen, line);
    mManager->ExpressionRestored.RemoveHandler(ZTwoArgDelegate(&listener, &RestoredListener::OnRestored));
}

TEST_F(CalcManager, NamesOfAllLanguagesOnceAndBack)
{
    // Tab-separated: the head row gives the languages as primary and sub number, 1 * 0x400 + 9 =
    // 0x409 and 1 * 0x400 + 7 = 0x407, in the order of the name columns. The last row holds older
    // names under the same number 1 as the sqrt row.
    QByteArray tokens = "LanguagePairs\t9,1\t7,1\n"
                        "STR_CALCULATOR_FUNCTION_TOKEN_SQRT\t1\tsqrt\twurzel\n"
                        "STR_CALCULATOR_FUNCTION_TOKEN_NONE\t2\tnothing\tnichts\n"
                        "STR_KT19_CALCULATOR_FUNCTION_TOKEN\t1\tsqr2\tqwurzel\n";
    QBuffer buffer(&tokens);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    ASSERT_TRUE(ZResourceManager::LoadCalculatorTokens(buffer));
    mManager->GetFunctionTokens().SetLanguageId(0x409);
    mManager->Reset();

    mManager->SetLocalizedFunctionNames(false, true);
    mManager->SetLocalizedFunctionNames(true, true);
    mManager->SetLocalizedFunctionNames(true, true);
    const ZCalcSymbol* german = Parser()->FindFunctionSymbol("wurzel");
    ASSERT_NE(german, nullptr);
    EXPECT_EQ(german->ftype, ZCalcParserLib::FuncSqrt);
    EXPECT_EQ(german->tokenSet, 0x407);
    // The NONE row names no function, so its text is not registered.
    EXPECT_EQ(Parser()->FindFunctionSymbol("nichts"), nullptr);
    // The older names come along as aliases.
    for (const char* alias : { "sqr2", "qwurzel" }) {
        const ZCalcSymbol* older = Parser()->FindFunctionSymbol(alias);
        ASSERT_NE(older, nullptr) << alias;
        EXPECT_EQ(older->ftype, ZCalcParserLib::FuncSqrt);
    }

    // Takes the German names out, the alias included; the built-in sqrt stays.
    mManager->SetLocalizedFunctionNames(false, true);
    EXPECT_EQ(Parser()->FindFunctionSymbol("wurzel"), nullptr);
    EXPECT_EQ(Parser()->FindFunctionSymbol("qwurzel"), nullptr);
    EXPECT_NE(Parser()->FindFunctionSymbol("sqrt"), nullptr);

    // Replaces the tokens above with a table that has no rows, as ZResourceManager would otherwise
    // carry them into later tests.
    QByteArray none = "LanguagePairs\t9,1\n";
    QBuffer empty(&none);
    ASSERT_TRUE(empty.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ZResourceManager::LoadCalculatorTokens(empty));
}

TEST(CalcManagerTokenFile, ShippedFileNamesEveryFunctionInEveryLanguage)
{
    ASSERT_TRUE(ZResourceManager::LoadCalculatorTokens(
        QDir(qEnvironmentVariable("VELMARIN_SOURCE_DIR") + QStringLiteral("/resources")), "Velmarin"));
    const QList<quint16> languages = ZResourceManager::GetTokenList();
    ASSERT_EQ(languages, (QList<quint16> { 0x409, 0x407 }));
    ZCalcFunctionTable table;
    int named = 0;
    for (quint32 index = 0; index < table.GetFunctionCount(); ++index) {
        const char* name = table.GetBuiltInNameAt(int(index));
        // The output-control functions have no text of their own in any language.
        if (!name || !QChar::fromLatin1(name[0]).isLetter()
            || table.GetCategoryAt(int(index)) == ZCalcParserLib::CategoryOutputControl)
            continue;
        ++named;
        int tokenId = 0;
        // The answer has one name per language, so two; the row's number comes back through
        // tokenId.
        const QStringList names = ZResourceManager::FindToken(QString::fromUtf8(name), 0x409, tokenId);
        EXPECT_EQ(names.size(), 2) << name;
        EXPECT_GE(tokenId, 9000) << name;
    }
    // Guards against a loop that skipped nearly everything and so checked next to nothing.
    EXPECT_GT(named, 50);
    // A saved file of either language finds the function of the row.
    int tokenId = 0;
    // value(0) gives an empty string for an empty list, so a failed search shows as a mismatch and
    // does not assert. Here the search starts from the German names.
    EXPECT_EQ(ZResourceManager::FindToken(QStringLiteral("smooth"), 0x407, tokenId).value(0),
        QStringLiteral("smooth"));
    EXPECT_EQ(tokenId, 9037);
}

TEST_F(CalcManager, ACallSavedInAnotherLanguageReadsAsTheCurrentLanguagesFunction)
{
    const quint16 current = static_cast<quint16>(ZLocaleSettings::GetLanguageId());
    // The one of the two languages that is not current: 0x409 when the current one is German, else
    // 0x407.
    const quint16 foreign = current == 0x407 ? 0x409 : 0x407;
    // The built-in names belong to the foreign language; the current one calls sqrt "wurzel".
    mManager->GetFunctionTokens().SetLanguageId(foreign);
    mManager->Reset();
    mManager->GetFunctionTokens().SetLocalisedName(ZCalcParserLib::FuncSqrt, QStringLiteral("wurzel"));
    ASSERT_TRUE(Parser()->AddFunctionSymbol("wurzel", ZCalcParserLib::FuncSqrt, 1, qint16(current)));

    QDomDocument document;
    // The file stores a tree and no formula text: a call named sqrt with the number 4 under it.
    ASSERT_TRUE(document.setContent(QStringLiteral(
        "<CalculationManager><Container Scope=\"1\" Count=\"1\" RulesVersion=\"1.1\">"
        "<Expression Index=\"0\" UsesDeg=\"FALSE\" UsesDC=\"FALSE\" UsesTM=\"FALSE\">"
        "<ASTNode Type=\"21\" FuncType=\"25\" Name=\"sqrt\"><ASTNode Type=\"1\" Value=\"4\" String=\"4\"/>"
        "</ASTNode></Expression></Container></CalculationManager>")));
    QDomElement section = document.documentElement();
    mManager->Load(section);
    ZCalcScopeContainer* scope = mManager->GetScope(ZCalcScopeSet::CalculatorScope);
    ASSERT_GE(scope->GetLineCount(), 1);
    // The text is rebuilt from the tree, and the call is written with the current language's name
    // for its function.
    EXPECT_EQ(scope->GetLine(0)->GetText(0), QStringLiteral("wurzel(4)"));
}
