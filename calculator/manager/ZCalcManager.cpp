/*
 * One process-wide manager holds the parser, and through the parser its scope set, and rebuilds
 * both on every reset. Initialize and Shutdown are the two halves of that cycle, and pointers to
 * the parser, a scope or a fit expression do not outlive it. Edits run between BeginTransaction
 * and a commit or cancel, with mTransactionScopeId at -1 when none is open. Function names come
 * from the parser's own registration, from importers and from the localized token table, and the
 * last two look a name up before adding it so that a known one is kept. Most calls return null, 0
 * or false while there is no parser.
 */
#include "calculator/manager/ZCalcManager.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICommonCalculationSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ICalculationSourceServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepository.h"
#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/bridge/IImportRepository.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "calculator/language/CalcFunctionTypes.h"
#include "calculator/language/ZCalcFunctionInfo.h"
#include "calculator/language/ZCalcParser.h"
#include "calculator/scopes/CalcXmlNames.h"
#include "calculator/scopes/ZCalcDataSourceManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "calculator/scopes/ZCalcTransactionInfo.h"
#include "calculator/scopes/ZUserCurveFitExpression.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDomDocument>
#include <QDomElement>

namespace {

ZCalcManager* gCalcManager = nullptr;

const QString ContainerElement = QStringLiteral("Container");

// Null until calculation services exist, so both callers test the result before they register or
// withdraw the manager.
ZData::IRepository* CalculationRepository()
{
    ICalculationSourceServices* services = ICalculationSourceServices::Current();
    return services ? services->GetRepository() : nullptr;
}

// A function id without an entry in the table counts as taking 0 arguments, and its name is still
// registered with that count.
int ArgumentCountOf(int functionId)
{
    const ZCalcFunctionInfo* info = ZCalcFunctionTable::GetInfo(functionId);
    return info ? info->argCount : 0;
}

} // namespace

ZCalcManager* ZCalcManager::Instance()
{
    return gCalcManager;
}

// A second call changes nothing. The repository learns of the manager here, and the destructor
// withdraws it again.
void ZCalcManager::CreateInstance()
{
    if (gCalcManager)
        return;
    auto* manager = new ZCalcManager();
    if (ZData::IRepository* repository = CalculationRepository())
        repository->SetCalculationServices(manager);
    // The pointer is set only after construction because Initialize reads it: null means the first
    // start, and non-null means a later Reset, which also registers the function names.
    gCalcManager = manager;
}

void ZCalcManager::DestroyInstance()
{
    ZCalcManager* manager = gCalcManager;
    // Cleared before the delete, so code reached from the destructor gets null from Instance() and
    // not a half-destroyed manager.
    gCalcManager = nullptr;
    delete manager;
}

// The result is a bit set, 0 for a usable pair: 1 for a bad decimal point, 2 for a bad argument
// separator, 4 for two equal characters. A point of '.' with ';' gives 0, '.' with ':' gives 2,
// ',' with ',' gives 4, and ':' with ':' gives 7.
int ZCalcManager::CheckSeparatorPair(QChar decimalPoint, QChar argumentSeparator)
{
    // U+066B, the Arabic decimal separator, is accepted beside the dot and the comma.
    const bool badPoint = decimalPoint != QLatin1Char('.') && decimalPoint != QLatin1Char(',')
        && decimalPoint != QChar(0x066B);
    if (decimalPoint == argumentSeparator)
        return badPoint ? 7 : 4;
    const bool badSeparator = argumentSeparator != QLatin1Char(',') && argumentSeparator != QLatin1Char(';');
    return (badPoint ? 1 : 0) | (badSeparator ? 2 : 0);
}

ZCalcManager::ZCalcManager()
{
    Initialize();
}

ZCalcManager::~ZCalcManager()
{
    // The repository drops its link to this manager first, so it is no longer registered there
    // while the scopes and the parser are torn down.
    if (ZData::IRepository* repository = CalculationRepository())
        repository->ClearCalculationServices();
    Shutdown(true);
    DataSourceBridge::SetImportRepositories({});
}

// Builds the state that Shutdown took down. It expects no live parser, scope or fit expression,
// since it overwrites the members without releasing what lines and scopes hold.
void ZCalcManager::Initialize()
{
    // The new parser has none of the localized names, so the flag must start at false or the next
    // request to turn them on would be ignored.
    mLocalizedNamesOn = false;
    mParser = std::make_unique<ZCalcParser>();
    // The table is a member of the manager and is lent to each new parser, so it stays the same
    // across resets.
    mParser->SetFunctionTable(&mFunctionTokens);
    ZCalcScopeSet* scopes = ZCalcScopeSet::CreateScopeSet(mParser.get());
    // Only a locale decimal point of exactly "," turns the decimal comma on; any other text leaves
    // it off.
    mParser->SetUsesDecimalComma(ZLocaleSettings::GetDecimalPoint() == QStringLiteral(","));
    mParser->SetUsesDegrees(false);
    // The application fills the names before the first reset; the first manager has none yet.
    if (gCalcManager) {
        mParser->RegisterFunctionNames();
        mParser->SetFunctionExcluded(ZCalcParserLib::FuncNeg, true);
    }
    mConstantsScope = nullptr;
    mCalculatorScope = nullptr;
    if (scopes) {
        mConstantsScope = scopes->CreateScope(ZCalcScopeSet::ConstantsScope, true);
        mCalculatorScope = scopes->CreateScope(ZCalcScopeSet::CalculatorScope, true);
        // Must follow the assignment of mConstantsScope, because the call does nothing while that
        // pointer is null.
        AddBuiltInConstants(ZCalcScopeSet::ConstantsScope);
    }
    mParser->SetCurrentScope(ZCalcScopeSet::CalculatorScope);
    mSmoothingScope.reset();
    mTransactionScope = nullptr;
    // -1 marks that no transaction is open. BeginTransaction refuses to start unless it finds this
    // value.
    mTransactionScopeId = -1;
    mSavedCurrentScope = -1;
}

// The order of the steps matters, as each one drops objects that refer to what a later step
// destroys; the parser goes last. It copes with a missing parser, in which case only the members
// of the manager itself are released.
void ZCalcManager::Shutdown(bool clearDataSources)
{
    // The last parse names symbols of the scopes: it goes before them.
    if (mParser)
        mParser->ResetParse();
    ZCalcScopeSet* scopes = mParser ? mParser->GetScopeSet() : nullptr;
    // The lines go before the data-source symbols: a line letting go of its calculation has its
    // formula shown again, which reads the names of the sources it refers to.
    if (scopes) {
        scopes->DeleteScope(ZCalcScopeSet::CalculatorScope);
        scopes->DeleteScope(ZCalcScopeSet::ConstantsScope);
    }
    mConstantsScope = nullptr;
    mCalculatorScope = nullptr;
    mSmoothingScope.reset();
    // The fit expressions were built with a raw pointer to this parser, so they are deleted while
    // it still exists. takeFirst removes each from the list before its destructor runs.
    while (!mUserCurveFitExpressions.isEmpty())
        delete mUserCurveFitExpressions.takeFirst();
    if (clearDataSources && scopes && scopes->GetDataSourceManager())
        scopes->GetDataSourceManager()->Clear();
    mParser.reset();
}

// Replaces the parser and all scopes, so pointers from GetParser, GetScope or
// CreateUserCurveFitExpression are invalid afterwards. Display texts and the list of registered
// importers are not touched.
void ZCalcManager::Reset()
{
    Shutdown(true);
    Initialize();
}

void ZCalcManager::RebindDataSources()
{
    ZCalcScopeSet* scopes = mParser ? mParser->GetScopeSet() : nullptr;
    if (scopes && scopes->GetDataSourceManager())
        scopes->GetDataSourceManager()->Rebuild();
}

void ZCalcManager::AddBuiltInConstants(int scopeId)
{
    // Other scopes are silently passed over, which lets Load call this for every scope it clears
    // without checking which one it is.
    if (scopeId != ZCalcScopeSet::ConstantsScope || !mConstantsScope)
        return;
    const struct
    {
        const char* name;
        // The first name is the UTF-8 encoding of the Greek letter pi, as symbols are looked up by
        // UTF-8 bytes.
        double value;
    } constants[] = { { "\xCF\x80", 3.141592653589793 }, { "e", 2.718281828459045 } };
    for (const auto& constant : constants) {
        if (ZCalcSymbol* symbol = mConstantsScope->LookupSymbol(constant.name)) {
            symbol->stype = ZCalcSymbol::Constant;
            symbol->value = constant.value;
            symbol->id = ZExperimentUIDManager::Instance().CreateUID();
        }
    }
}

// Appends one container element per existing scope. Constants are written first, and since Load
// reads containers in document order, they are back before the calculator lines are loaded.
void ZCalcManager::Save(QDomElement& element)
{
    if (!mParser)
        return;
    QDomDocument document = element.ownerDocument();
    for (int scopeId :
        { ZCalcScopeSet::ConstantsScope, ZCalcScopeSet::CalculatorScope, ZCalcScopeSet::EarlyScope }) {
        ZCalcScopeContainer* scope = mParser->GetScope(scopeId);
        if (!scope)
            continue;
        QDomElement container = document.createElement(ContainerElement);
        scope->Save(container);
        element.appendChild(container);
    }
}

// Works in two passes: every scope is emptied and the data-source symbols are rebuilt, then the
// saved containers are read. A null element ends after the first pass, so it leaves just the
// built-in constants and the rebuilt sources.
void ZCalcManager::Load(QDomElement& element)
{
    if (!mParser)
        return;
    // Lines let go of their symbols before the data-source symbols are made again, so that no line
    // points at a record the rebuild destroyed.
    for (int scopeId :
        { ZCalcScopeSet::EarlyScope, ZCalcScopeSet::CalculatorScope, ZCalcScopeSet::ConstantsScope }) {
        if (ZCalcScopeContainer* scope = mParser->GetScope(scopeId)) {
            scope->Clear(false);
            AddBuiltInConstants(scopeId);
        }
    }
    ZCalcScopeSet* scopes = mParser->GetScopeSet();
    if (scopes && scopes->GetDataSourceManager())
        scopes->GetDataSourceManager()->Rebuild();
    if (element.isNull())
        return;
    for (QDomElement container = element.firstChildElement(ContainerElement); !container.isNull();
         container = container.nextSiblingElement(ContainerElement)) {
        bool ok = false;
        // A missing attribute is read as -1, while text that is no number clears ok. A container
        // that leads to no scope is skipped and the rest are still read.
        const int scopeId = container.attribute(CalcXmlNames::Scope, QStringLiteral("-1")).toInt(&ok, 10);
        ZCalcScopeContainer* scope = ok ? mParser->GetScope(scopeId) : nullptr;
        if (!scope)
            continue;
        // Each container replaces the content of its scope and does not add to it, so when two
        // carry the same scope id the later one stands. The constants are put back before the load
        // because the clear applies to their scope too.
        scope->Clear(false);
        AddBuiltInConstants(scopeId);
        scope->Load(container);
    }
}

// This accessor, GetParser and GetParserTester return the same object through different
// interfaces. The manager keeps ownership, and a Reset destroys the object.
ZCalcParserLib::ICalculationParserConfiguration* ZCalcManager::GetParserConfiguration()
{
    return mParser.get();
}

ZCalcParserLib::ICalculationParser* ZCalcManager::GetParser()
{
    return mParser.get();
}

ZCalcScopeContainer* ZCalcManager::GetScope(int scopeId)
{
    return mParser ? mParser->GetScope(scopeId) : nullptr;
}

ZCalcParserLib::ICalculationParserTester* ZCalcManager::GetParserTester()
{
    return mParser.get();
}

// The scope is taken from the symbol itself and not from the current scope, so a symbol of another
// scope is still found.
ZCalcParserLib::ICalculationExpressionAccess* ZCalcManager::FindDefiningExpression(const ZCalcSymbol* symbol)
{
    ZCalcScopeContainer* scope = symbol ? GetScope(symbol->scope) : nullptr;
    if (!scope)
        return nullptr;
    const int index = scope->FindDefiningLine(symbol, false, nullptr);
    return index < 0 ? nullptr : scope->GetExpressionAccess(index);
}

ZCalcParserLib::ICalculationExpressionAccess* ZCalcManager::GetDataSourceExpression(const QUuid& dataSourceId)
{
    ZData::IDataSource* source = DataSourceBridge::GetDataSource(dataSourceId);
    if (!source)
        return nullptr;
    // The type is checked before the cast, so a source of another type yields null even if it
    // happens to implement the calculation interface.
    switch (source->GetSourceType()) {
    case DataSourceBridge::ImmediateCalculationType:
    case DataSourceBridge::DataCalculationType:
    case DataSourceBridge::RunParameterCalculationType:
    case DataSourceBridge::TrialParameterCalculationType:
    case DataSourceBridge::ModelRangeType:
        break;
    default:
        return nullptr;
    }
    auto* holder = dynamic_cast<ZData::ICommonCalculationSource*>(source);
    return holder ? ToExpressionAccess(holder->GetExpression()) : nullptr;
}

// Data sources are tried before functions, so a source that shares its name with a function is
// reported as 1. Only the output that belongs to the result is written; the other keeps the
// caller's value, and with 0 both do.
int ZCalcManager::IdentifyName(const QString& name, QUuid& dataSourceId, int& functionId)
{
    if (!mParser)
        return 0;
    const QByteArray text = name.toUtf8();
    if (ZCalcScopeSet* scopes = mParser->GetScopeSet()) {
        if (const ZCalcSymbol* source = scopes->FindDataSourceByName(text.constData())) {
            dataSourceId = source->id;
            return 1;
        }
    }
    if (const ZCalcSymbol* function = mParser->FindFunctionSymbol(text.constData())) {
        functionId = function->ftype;
        return 4;
    }
    return 0;
}

bool ZCalcManager::GetSeparatorChoice(bool& decimalIsComma, bool& argumentSeparatorIsComma)
{
    decimalIsComma = ZLocaleSettings::GetDecimalPoint() == QStringLiteral(",");
    argumentSeparatorIsComma = ZLocaleSettings::GetFunctionArgumentSeparator() == QStringLiteral(",");
    return true;
}

// Keeps current when it already belongs to the interface language. Otherwise the localized name is
// looked up, and null comes back only when current was null and nothing was found.
ZCalcSymbol* ZCalcManager::GetLocalizedFunctionSymbol(int functionId, ZCalcSymbol* current)
{
    const int language = ZLocaleSettings::GetLanguageId();
    if (current && current->tokenSet == language)
        return current;
    const QByteArray name = mFunctionTokens.GetLocalisedName(functionId);
    if (name.isEmpty() || !mParser)
        return current;
    ZCalcSymbol* found = mParser->FindFunctionSymbol(name.constData());
    // A symbol found under the localized name may be registered for another language. It then
    // replaces nothing and is used only when there is no current symbol to fall back on.
    return found && (found->tokenSet == language || !current) ? found : current;
}

ZCalcParserLib::ICalculationTransactionInfo* ZCalcManager::CreateTransactionInfo(int kind)
{
    return new ZCalcTransactionInfo(kind);
}

void ZCalcManager::RaiseExpressionRestored(
    ZCalcParserLib::ICalculationExpressionAccess* expression, int value)
{
    if (!expression || ExpressionRestored.HandlerCount() == 0)
        return;
    ZExpressionRestoredEventArgs arguments(expression, expression->GetDataSourceId(), value);
    ExpressionRestored.Raise(*this, arguments);
}

bool ZCalcManager::BeginTransaction(int scopeId, bool copyLines, bool bindDataSources)
{
    ZCalcScopeSet* scopes = mParser ? mParser->GetScopeSet() : nullptr;
    // All refusals come before any member changes, so a failed start leaves the current scope and
    // the transaction state as they were.
    if (mTransactionScopeId != -1 || !scopes || !scopes->GetScope(scopeId))
        return false;
    mTransactionScope = scopes->CreateScope(ZCalcScopeSet::TransactionScope, bindDataSources);
    if (!mTransactionScope)
        return false;
    // Read before the switch on the next line; otherwise commit and cancel would restore the
    // transaction scope, which they delete.
    mSavedCurrentScope = mParser->GetCurrentScope();
    mParser->SetCurrentScope(ZCalcScopeSet::TransactionScope);
    mTransactionScopeId = scopeId;
    mTransactionScope->SetParser(mParser.get());
    if (copyLines)
        mTransactionScope->CopyFrom(scopes->GetScope(scopeId));
    return true;
}

// Ends the transaction whatever the outcome: even when the merge fails, the working copy is
// deleted and the state returns to -1. The result tells whether the target was there and, with
// changes, whether the merge succeeded.
bool ZCalcManager::CommitTransaction(
    bool changes, ZCalcParserLib::ICalculationTransactionInfo* transactionInfo)
{
    if (mTransactionScopeId == -1)
        return false;
    if (mParser)
        mParser->SetCurrentScope(mSavedCurrentScope);
    bool merged = false;
    if (ZCalcScopeSet* scopes = mParser ? mParser->GetScopeSet() : nullptr) {
        ZCalcScopeContainer* target = scopes->GetScope(mTransactionScopeId);
        // Without changes nothing is merged, and success only means that the edited scope still
        // exists.
        if (!changes)
            merged = target != nullptr;
        else
            merged = MergeTransaction(target, transactionInfo);
        // Deleted only after the merge, which reads its lines from this scope.
        scopes->DeleteScope(ZCalcScopeSet::TransactionScope);
    }
    mTransactionScope = nullptr;
    mTransactionScopeId = -1;
    return merged;
}

// Called by CommitTransaction while both scopes are still alive. Without a transactionInfo the
// merge runs the same way and the placed sources are simply not recorded.
bool ZCalcManager::MergeTransaction(
    ZCalcScopeContainer* target, ZCalcParserLib::ICalculationTransactionInfo* transactionInfo)
{
    if (!target || !mTransactionScope)
        return false;
    // Every source the merge placed for an added line is the edit's own, so an undo can delete it.
    QMap<int, QUuid> placed;
    if (!ZCalcScopeContainer::MergeInto(mTransactionScope, target, {}, &placed, transactionInfo))
        return false;
    if (transactionInfo) {
        for (const QUuid& id : qAsConst(placed)) {
            // The merge was given the same record, so an id that is already in it is not entered a
            // second time.
            if (!transactionInfo->ContainsCreatedSource(id))
                transactionInfo->AddCreatedSource(id);
        }
    }
    return true;
}

// The edited scope needs no repair, because the edits were made in the transaction scope, which is
// dropped here without a merge.
bool ZCalcManager::CancelTransaction()
{
    if (mTransactionScopeId == -1)
        return false;
    if (ZCalcScopeSet* scopes = mParser ? mParser->GetScopeSet() : nullptr)
        scopes->DeleteScope(ZCalcScopeSet::TransactionScope);
    mTransactionScope = nullptr;
    mTransactionScopeId = -1;
    if (mParser)
        mParser->SetCurrentScope(mSavedCurrentScope);
    return true;
}

void ZCalcManager::SetDisplayText(int key, const QString& text)
{
    mDisplayTexts.insert(key, text);
}

QString ZCalcManager::GetDisplayText(int key) const
{
    return mDisplayTexts.value(key);
}

// A null or already registered importer gives 0 and changes nothing. The importer stays registered
// even when some of its names clash.
int ZCalcManager::AddImportRepository(ZCalcParserLib::IImportRepository* repository)
{
    if (!repository || mImportRepositories.contains(repository))
        return 0;
    mImportRepositories.append(repository);
    // The bridge gets the whole list again after each change, so it has to be passed on at every
    // place that alters the list.
    DataSourceBridge::SetImportRepositories(mImportRepositories.toList());
    return ImportRepositoryNames(repository);
}

// The importer must still be alive here, since it is asked once more for its names so that they
// can be removed.
int ZCalcManager::RemoveImportRepository(ZCalcParserLib::IImportRepository* repository)
{
    if (!mImportRepositories.removeOne(repository))
        return 0;
    DataSourceBridge::SetImportRepositories(mImportRepositories.toList());
    return ForgetRepositoryNames(repository);
}

// A name already registered for the same function counts neither as added nor as a clash. With
// three names added and one held by a different function the result is -3, and the three stay
// registered.
int ZCalcManager::ImportRepositoryNames(ZCalcParserLib::IImportRepository* repository)
{
    QList<ZCalcParserLib::IImportRepository::FunctionNameEntry> entries;
    if (!mParser || !repository->GetFunctionNameEntries(entries))
        return 0;
    int count = 0;
    bool clash = false;
    for (const auto& entry : qAsConst(entries)) {
        const QByteArray name = entry.name.toUtf8();
        const ZCalcSymbol* symbol = mParser->FindFunctionSymbol(name.constData());
        if (!symbol) {
            if (mParser->AddFunctionSymbol(name.constData(), entry.functionId,
                    ArgumentCountOf(entry.functionId), static_cast<qint16>(entry.languageId)))
                ++count;
        } else if (symbol->stype != ZCalcSymbol::BuiltInFunction || symbol->ftype != entry.functionId) {
            clash = true;
        }
    }
    return clash ? -count : count;
}

int ZCalcManager::ForgetRepositoryNames(ZCalcParserLib::IImportRepository* repository)
{
    QList<ZCalcParserLib::IImportRepository::FunctionNameEntry> entries;
    if (!mParser || !repository->GetFunctionNameEntries(entries))
        return 0;
    int count = 0;
    for (const auto& entry : qAsConst(entries)) {
        const QByteArray name = entry.name.toUtf8();
        const ZCalcSymbol* symbol = mParser->FindFunctionSymbol(name.constData());
        // Both the kind and the function id must match, so a name that clashed when the importer
        // was added stays with its other owner.
        if (symbol && symbol->stype == ZCalcSymbol::BuiltInFunction && symbol->ftype == entry.functionId
            && mParser->RemoveFunctionSymbol(name.constData(), entry.functionId))
            ++count;
    }
    return count;
}

void ZCalcManager::RegisterFunctionNames()
{
    if (mParser)
        mParser->RegisterFunctionNames();
}

void ZCalcManager::SetLocalizedFunctionNames(bool on, bool withAliases)
{
    // Asking for the state already in force does nothing, whatever withAliases says.
    if (on == mLocalizedNamesOn)
        return;
    if (on)
        AddLocalizedFunctionNames(withAliases);
    else
        RemoveLocalizedFunctionNames(withAliases);
    mLocalizedNamesOn = on;
}

// Finds a name only if it stands for a built-in function; an empty name, a missing parser or a
// symbol of another kind gives null.
ZCalcSymbol* ZCalcManager::BuiltInFunctionNamed(const QString& name) const
{
    if (!mParser || name.isEmpty())
        return nullptr;
    ZCalcSymbol* symbol = mParser->FindFunctionSymbol(name.toUtf8().constData());
    return symbol && symbol->stype == ZCalcSymbol::BuiltInFunction ? symbol : nullptr;
}

void ZCalcManager::AddLocalizedFunctionNames(bool withAliases)
{
    const QList<quint16> columns = ZResourceManager::GetTokenList();
    // Position of the active language among the columns of the token table. Each row holds one
    // token's names in that column order, so the index picks the name the parser may already know.
    const int column = columns.indexOf(mFunctionTokens.GetLanguageId());
    if (column < 0 || !mParser)
        return;
    auto add = [this](const QString& name, int functionId, quint16 languageId) {
        const QByteArray text = name.toUtf8();
        // Names that exist are left alone, so neither the active language's own name nor one used
        // by another function is overwritten.
        if (!name.isEmpty() && !mParser->FindFunctionSymbol(text.constData()))
            mParser->AddFunctionSymbol(
                text.constData(), functionId, ArgumentCountOf(functionId), static_cast<qint16>(languageId));
    };
    for (int row = 0; row < ZResourceManager::GetTokenCount(); ++row) {
        int tokenId = 0;
        const QStringList names = ZResourceManager::GetTokensByIndex(row, tokenId);
        // The row is tied to a function through its name in the active language. With that name at
        // index 1 and known as function 7, the names at 0 and 2 are added for function 7 under
        // their own languages. Rows shorter than the index, or not naming a built-in function, are
        // skipped.
        const ZCalcSymbol* known = column < names.size() ? BuiltInFunctionNamed(names.at(column)) : nullptr;
        if (!known)
            continue;
        const int functionId = known->ftype;
        for (int k = 0; k < names.size() && k < columns.size(); ++k)
            add(names.at(k), functionId, columns.at(k));
    }
    if (!withAliases)
        return;
    // Runs after the rows, because an alias may belong to a name that the loop above has just
    // registered.
    for (int i = 0; i < ZResourceManager::GetKT19NameCount(); ++i) {
        QString name;
        quint16 languageId = 0;
        QString alias;
        if (!ZResourceManager::GetKT19Name(i, name, languageId, alias))
            continue;
        if (const ZCalcSymbol* known = BuiltInFunctionNamed(name))
            add(alias, known->ftype, languageId);
    }
}

void ZCalcManager::RemoveLocalizedFunctionNames(bool withAliases)
{
    const QList<quint16> columns = ZResourceManager::GetTokenList();
    const int column = columns.indexOf(mFunctionTokens.GetLanguageId());
    if (column < 0 || !mParser)
        return;
    auto remove = [this](const QString& name, int functionId) {
        const ZCalcSymbol* symbol = BuiltInFunctionNamed(name);
        // A name that now belongs to another function is not removed.
        if (symbol && symbol->ftype == functionId)
            mParser->RemoveFunctionSymbol(name.toUtf8().constData(), functionId);
    };
    for (int row = 0; row < ZResourceManager::GetTokenCount(); ++row) {
        int tokenId = 0;
        const QStringList names = ZResourceManager::GetTokensByIndex(row, tokenId);
        const ZCalcSymbol* known = column < names.size() ? BuiltInFunctionNamed(names.at(column)) : nullptr;
        if (!known)
            continue;
        const int functionId = known->ftype;
        for (int k = 0; k < names.size(); ++k) {
            // The active language's name must survive, also where another language spells it the
            // same way: if both columns hold "sin", removing the other one would remove the active
            // name.
            if (k != column && names.at(k) != names.at(column))
                remove(names.at(k), functionId);
        }
    }
    if (!withAliases)
        return;
    for (int i = 0; i < ZResourceManager::GetKT19NameCount(); ++i) {
        QString name;
        quint16 languageId = 0;
        QString alias;
        if (!ZResourceManager::GetKT19Name(i, name, languageId, alias) || alias == name)
            continue;
        if (const ZCalcSymbol* known = BuiltInFunctionNamed(name))
            remove(alias, known->ftype);
    }
}

void ZCalcManager::SetFunctionExcluded(int functionId, bool excluded)
{
    if (mParser)
        mParser->SetFunctionExcluded(functionId, excluded);
}

// A cast across interfaces: null for a null argument and for an expression that does not implement
// the access interface.
ZCalcParserLib::ICalculationExpressionAccess* ZCalcManager::ToExpressionAccess(
    ZCalculationSupport::ICalculationExpression* expression)
{
    return dynamic_cast<ZCalcParserLib::ICalculationExpressionAccess*>(expression);
}

ZCalcParserLib::IUserCurveFitExpressionAccess* ZCalcManager::ToUserCurveFitExpressionAccess(
    ZCalculationSupport::IUserCurveFitExpression* expression)
{
    return dynamic_cast<ZCalcParserLib::IUserCurveFitExpressionAccess*>(expression);
}

// Importers are asked in the order they were registered and the first that knows the source
// answers. runCount and flag are passed only to that one, so they keep the caller's values when
// the result is false.
bool ZCalcManager::FindImportedDataSource(
    const QUuid& sourceId, qint32& sourceType, qint32& runCount, bool& flag)
{
    for (ZCalcParserLib::IImportRepository* repository : qAsConst(mImportRepositories)) {
        if (repository->IsKnownSource(sourceId, sourceType)) {
            repository->GetSourceRunInfo(sourceId, runCount, flag);
            return true;
        }
    }
    return false;
}

bool ZCalcManager::IsImportedDataSource(const QUuid& sourceId)
{
    for (ZCalcParserLib::IImportRepository* repository : qAsConst(mImportRepositories)) {
        if (repository->IsImportedSource(sourceId))
            return true;
    }
    return false;
}

// The manager owns the result. It is valid until DeleteUserCurveFitExpression or the next Reset,
// so callers must not delete it themselves.
ZCalculationSupport::IUserCurveFitExpression* ZCalcManager::CreateUserCurveFitExpression()
{
    auto* expression = new ZUserCurveFitExpression(mParser.get());
    mUserCurveFitExpressions.append(expression);
    return expression;
}

ZCalculationSupport::IUserCurveFitExpression* ZCalcManager::CopyUserCurveFitExpression(
    ZCalculationSupport::IUserCurveFitExpression* source)
{
    ZUserCurveFitExpression* original = nullptr;
    for (ZUserCurveFitExpression* expression : qAsConst(mUserCurveFitExpressions)) {
        // The argument is only compared with the listed expressions and never dereferenced, so a
        // pointer the manager does not own leads to null. The cast makes both sides interface
        // pointers.
        if (static_cast<ZCalculationSupport::IUserCurveFitExpression*>(expression) == source)
            original = expression;
    }
    if (!original)
        return nullptr;
    auto* copy = new ZUserCurveFitExpression(mParser.get());
    // The copy joins the list only after it succeeded; a failed one is deleted here and never
    // becomes visible to other methods.
    if (!copy->CopyFrom(*original)) {
        delete copy;
        return nullptr;
    }
    mUserCurveFitExpressions.append(copy);
    return copy;
}

// Deletes only expressions found in the manager's list; null and unknown pointers are ignored.
void ZCalcManager::DeleteUserCurveFitExpression(ZCalculationSupport::IUserCurveFitExpression* expression)
{
    if (!expression)
        return;
    for (int i = 0; i < mUserCurveFitExpressions.size(); ++i) {
        if (static_cast<ZCalculationSupport::IUserCurveFitExpression*>(mUserCurveFitExpressions.at(i))
            == expression) {
            // takeAt shifts the later entries down, so the loop ends here and does not go on with
            // a stale index.
            delete mUserCurveFitExpressions.takeAt(i);
            return;
        }
    }
}
