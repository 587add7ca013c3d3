/*
 * Resolves names to symbols and maintains the table of function names. Functions live in mSymbols,
 * filled from mFunctionTable and extended with aliases, while other names are searched for through
 * mScopeSet. The scanner asks FindFunctionSymbol first and turns to LookupSymbolForName only when
 * that gives null, so a function hides a symbol of the same name. Aliases are entries of their own
 * that share the function's id in ftype, which is what removal and exclusion compare.
 */
#include "calculator/language/ZCalcParser.h"

#include "calculator/language/ZCalcFunctionTable.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "calculator/symbols/SymbolNames.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/CalcText.h"
#include "calculator/tree/FormulaTextHelpers.h"

#include <cstring>

namespace {

// The scopes whose lookups fall back to the data sources and constants of the experiment.
bool SeesExperimentSources(int scopeId)
{
    return scopeId >= 0 && scopeId <= 2;
}

constexpr int TemporaryScopeId = 3;
constexpr int ConstantsScopeId = 2;

} // namespace

// Tries the spelling as typed, then its lower-case form, then user functions visible from
// mCurrentScope. The lookup can add to mSymbols: if "SIN" is unknown but "sin" is there, "SIN"
// becomes an entry with the same function id and is found directly next time.
ZCalcSymbol* ZCalcParser::FindFunctionSymbol(const char* name)
{
    if (!name)
        return nullptr;
    ZCalcSymbol* symbol = mSymbols.Find(name);
    const bool hasCapitals = std::strpbrk(name, "ABCDEFGHIJKLMNOPQRSTUVWXYZ") != nullptr;
    if (!symbol && hasCapitals) {
        const QByteArray lower = CalcAsciiLower(name);
        const ZCalcSymbol* lowerSymbol = mSymbols.Find(lower.constData());
        if (lowerSymbol) {
            // From now on the spelling as typed is a name of its own.
            bool created = false;
            symbol = mSymbols.FindOrCreate(name, true, created);
            symbol->stype = lowerSymbol->stype;
            symbol->scope = lowerSymbol->scope;
            symbol->ftype = lowerSymbol->ftype;
            symbol->argumentCount = lowerSymbol->argumentCount;
        }
    }
    if (!symbol) {
        if (!mScopeSet)
            return nullptr;
        symbol = mScopeSet->FindSymbolInScopes(name, mCurrentScope);
        // Any other kind of symbol found in the scopes is not a function; null sends the scanner
        // on to the ordinary name lookup.
        if (!symbol || symbol->stype != ZCalcSymbol::UserFunction)
            return nullptr;
    }
    // Exclusion goes by function id, so it covers each alias of the function, and the name then
    // reads as an ordinary one.
    if (symbol->stype == ZCalcSymbol::BuiltInFunction && mExcludedFunctions.contains(symbol->ftype))
        return nullptr;
    return symbol;
}

// A name for a Greek letter is replaced by that letter; otherwise the normalised form is used, or
// the name itself if normalising gives null. The search goes from the scopes to the fallbacks of
// the given scope, and LookupSymbolInScope is asked last, so it cannot get ahead of an existing
// constant or data source.
ZCalcSymbol* ZCalcParser::LookupSymbolForName(const char* name, int scopeId, bool matchDataSources)
{
    if (!mScopeSet || !name)
        return nullptr;
    int nameClass = 0;
    const char* letter = mFunctionTable ? mFunctionTable->GreekLetterForName(name) : nullptr;
    const QByteArray normalised = letter ? QByteArray() : NormalizeLookupName(name, nameClass);
    // This may point into normalised, which therefore has to live until the last lookup below.
    const char* lookup = letter ? letter : (normalised.isNull() ? name : normalised.constData());
    ZCalcSymbol* symbol = mScopeSet->FindSymbolInScopes(lookup, scopeId);
    if (!symbol && scopeId == TemporaryScopeId) {
        ZCalcScopeContainer* constants = mScopeSet->GetScope(ConstantsScopeId);
        symbol = constants ? constants->FindSymbol(lookup) : nullptr;
    } else if (!symbol && SeesExperimentSources(scopeId)) {
        symbol = mScopeSet->FindConstant(lookup);
        // Constants come before data sources of the same name, and callers can leave the data
        // sources out.
        if (!symbol && matchDataSources)
            symbol = mScopeSet->FindBracketedDataSource(lookup);
    }
    if (!symbol)
        symbol = mScopeSet->LookupSymbolInScope(lookup, scopeId);
    if (!symbol)
        return nullptr;
    // Remembers what was typed, since the symbol is found under the letter and its own name no
    // longer shows it. GetTypedAlias reads this back and gives a null array for symbols never
    // reached that way.
    if (letter)
        mTypedAliases.insert(symbol, QByteArray(name));
    // Set on every successful lookup, also for a symbol that existed before; for a Greek letter it
    // is 0.
    symbol->nameClass = nameClass;
    return symbol;
}

QByteArray ZCalcParser::GetTypedAlias(const ZCalcSymbol* symbol) const
{
    return mTypedAliases.value(symbol);
}

// Finds the symbol for a bracketed source name without its brackets, "[Mass]" as "Mass", in the
// given scope. With create false a missing alias gives null. The name class is set only when the
// alias was not there before.
ZCalcSymbol* ZCalcParser::MakeScopeAlias(ZCalcSymbol* source, int scopeId, bool create)
{
    ZCalcScopeContainer* scope = mScopeSet ? mScopeSet->GetScope(scopeId) : nullptr;
    if (!scope || !source || !source->name)
        return nullptr;
    const QByteArray name(source->name);
    // The size test keeps a lone bracket from reaching mid with a negative length.
    if (name.size() < 2 || !name.startsWith('[') || !name.endsWith(']'))
        return nullptr;
    const QByteArray inner = name.mid(1, name.size() - 2);
    ZCalcSymbol* alias = scope->FindSymbol(inner.constData());
    if (!alias && create) {
        alias = scope->LookupSymbol(inner.constData());
        if (alias)
            alias->nameClass = ClassifyName(inner.constData());
    }
    return alias;
}

// An entry that already has this name is overwritten, so callers that must keep it look it up
// beforehand.
bool ZCalcParser::AddFunctionSymbol(const char* name, int functionId, int argumentCount, qint16 tokenSet)
{
    bool created = false;
    ZCalcSymbol* symbol = mSymbols.FindOrCreate(name, true, created);
    if (!symbol)
        return false;
    symbol->stype = ZCalcSymbol::BuiltInFunction;
    symbol->scope = -1;
    symbol->ftype = functionId;
    symbol->argumentCount = argumentCount;
    symbol->tokenSet = tokenSet;
    return true;
}

bool ZCalcParser::RemoveFunctionSymbol(const char* name, int functionId)
{
    ZCalcSymbol* symbol = mSymbols.Find(name);
    // The id check keeps a name that now belongs to another function from being removed.
    if (!symbol || symbol->ftype != functionId)
        return false;
    mSymbols.Remove(symbol, false);
    return true;
}

bool ZCalcParser::RegisterFunctionNames()
{
    if (!mFunctionTable || mFunctionTable->GetFunctionCount() == 0)
        return false;
    const auto tokenSet = static_cast<qint16>(mFunctionTable->GetLanguageId());
    for (int index = 0; index < static_cast<int>(mFunctionTable->GetFunctionCount()); ++index) {
        const QByteArray name = mFunctionTable->GetNameAt(index);
        const int id = mFunctionTable->GetFunctionAt(index);
        // Rows without a name are passed over, and the rest are still registered.
        if (name.isNull()
            || !AddFunctionSymbol(name.constData(), id, mFunctionTable->GetArgumentCountAt(index), tokenSet))
            continue;
        // The lower-case form is added only if free, so it never takes a name from another
        // function. A name already in lower case was entered just above and is found here.
        const QByteArray lower = CalcAsciiLower(name.constData());
        if (!mSymbols.Find(lower.constData()))
            AddFunctionSymbol(lower.constData(), id, mFunctionTable->GetArgumentCountAt(index), tokenSet);
    }
    return true;
}

// Matches the exact spelling and ignores exclusions, unlike FindFunctionSymbol, so aliases of an
// excluded function can still be managed.
ZCalcSymbol* ZCalcParser::FindFunctionSymbolNamed(const QString& name)
{
    ZCalcSymbol* symbol = mSymbols.Find(name.toUtf8().constData());
    return symbol && symbol->stype == ZCalcSymbol::BuiltInFunction ? symbol : nullptr;
}

// Gives the function further names, pairing names and languages by index. Missing languages count
// as 0: with three names and two languages the third name gets 0. Empty names and names already in
// the table are skipped, and the result is true if at least one was added.
bool ZCalcParser::AddAliasesOfRow(
    const QString& name, const QList<quint16>& languages, const QStringList& names)
{
    const ZCalcSymbol* function = FindFunctionSymbolNamed(name);
    if (!function)
        return false;
    const int functionId = function->ftype;
    const int argumentCount
        = mFunctionTable ? mFunctionTable->GetArgumentCount(functionId) : function->argumentCount;
    bool added = false;
    for (int i = 0; i < names.size(); ++i) {
        const QByteArray alias = names.at(i).toUtf8();
        if (alias.isEmpty() || mSymbols.Find(alias.constData()))
            continue;
        const auto language = static_cast<qint16>(i < languages.size() ? languages.at(i) : 0);
        added |= AddFunctionSymbol(alias.constData(), functionId, argumentCount, language);
    }
    return added;
}

bool ZCalcParser::AddAlias(const QString& name, quint16 language, const QString& alias)
{
    return AddAliasesOfRow(name, { language }, { alias });
}

bool ZCalcParser::RemoveAliasesOfRow(const QString& name, const QStringList& names)
{
    const ZCalcSymbol* function = FindFunctionSymbolNamed(name);
    if (!function)
        return false;
    const int functionId = function->ftype;
    bool removed = false;
    for (const QString& other : names) {
        // The function's own name may be in the list but must stay, as the function is found by
        // it.
        if (other == name)
            continue;
        removed |= RemoveFunctionSymbol(other.toUtf8().constData(), functionId);
    }
    return removed;
}

bool ZCalcParser::RemoveAlias(const QString& name, const QString& alias)
{
    return RemoveAliasesOfRow(name, { alias });
}

// Keeps each id in the list at most once. The entries in mSymbols are left alone, so lifting the
// exclusion makes the names work again at once.
void ZCalcParser::SetFunctionExcluded(int functionId, bool excluded)
{
    if (excluded && !mExcludedFunctions.contains(functionId))
        mExcludedFunctions.append(functionId);
    else if (!excluded)
        mExcludedFunctions.removeAll(functionId);
}
