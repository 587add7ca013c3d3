/*
 * Turns text typed for a calculation into a calculator expression and asks the user where a name
 * is invalid or taken. CheckCalculationAssignment adjusts the text in place and returns a code for
 * the case it met, 0 when the user backs out or an unchanged formula leaves nothing to do.
 * CreateExpressionFromText parses a text and stores it in a calculator row, or finds the
 * expression it refers to. The token functions lead from a data token to its expression. The
 * repository and the calculator manager are fetched on each call and may be null.
 */
#include "CrossPlatform/calculatorui/editors/CalculationCommit.h"

#include "CrossPlatform/calculatorui/editors/CalculationTextHelpers.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICommonCalculationSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "calculator/language/ICalculationParser.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ICalculationTransactionInfo.h"
#include "calculator/scopes/ZCalcDuplicateAssignmentQueryEventArgs.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"

#include <QDebug>

#include <memory>

using ZCalcParserLib::ICalculationExpressionAccess;

namespace {
constexpr int CommitScope = 1;
// The duplicate-name question's own title; the file-version question has another.
constexpr int NameTakenTitleText = 15082;
constexpr int NameTakenText = 15084;

ZAskButton::Enum AskCommit(const char* id, int titleId, int textId, ZAskButton::Buttons buttons,
    ZAskKind::Enum kind = ZAskKind::Question)
{
    ZAskRequest request;
    request.mId = QString::fromLatin1(id);
    request.mKind = kind;
    request.mTitle = ZResourceManager::GetString(titleId);
    request.mText = ZResourceManager::GetString(textId);
    request.mButtons = buttons;
    return IUserAsker::Instance().Ask(request).mButton;
}

bool HasAssignment(ICalculationExpressionAccess* expression)
{
    return expression && expression->GetAssignedSymbol();
}

// The number alone does not settle it: both users of this test also cast to
// ICommonCalculationSource before they treat a source as a calculation.
bool IsCalculatedType(int type)
{
    return type == 101 || type == 1005 || type == 1007 || type == 1016 || type == 1017;
}

QString WithoutBlanks(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (!c.isSpace())
            out.append(c);
    }
    return out;
}
} // namespace

QString UnquotedAssignedName(const QString& name, int quoted)
{
    const QString trimmed = name.trimmed();
    // A lone quote both starts and ends with a quote, so the length test keeps it from being cut.
    // With quoted nonzero, "A 1" loses its quotes; with 0 they stay.
    if (quoted && trimmed.size() >= 2 && trimmed.startsWith(QLatin1Char('"'))
        && trimmed.endsWith(QLatin1Char('"')))
        return trimmed.mid(1, trimmed.size() - 2);
    return trimmed;
}

bool IsFormulaUnchanged(ICalculationExpressionAccess* expression, const QString& text, int nameLength)
{
    if (!HasAssignment(expression))
        return false;
    // The name is cut off by length, so nameLength must count it as it stands at the start of
    // text, quotes included. For "X = A+1" and length 1, "= A+1" remains.
    const QString formula = text.mid(nameLength).trimmed();
    // The definition as the expression writes it, from its "=" on.
    const QString current = expression->GetText(false, true, false, false).trimmed();
    // A text typed without "=" is compared without the definition's own, so "A+1" matches "=A+1".
    const QString compared = formula.startsWith(QLatin1Char('=')) ? current : current.mid(1);
    // The engine spaces its operators its own way; blanks carry no meaning in a formula.
    return WithoutBlanks(formula) == WithoutBlanks(compared);
}

// Tells which part of two assignments differs: "X=A+1" against "Y=A+1" sets nameChanged alone.
// Blanks after the "=" do count as a formula change here. On a false return both flags are false
// but say nothing about equality. Identical texts return true and leave nameA and nameB untouched.
bool CompareAssignments(const QString& a, const QString& b, bool& nameChanged, bool& formulaChanged,
    QString& nameA, QString& nameB)
{
    nameChanged = false;
    formulaChanged = false;
    if (a == b)
        return true;
    // The search starts at 1 because a leading "=" ends no name: "=A+1" has none and cannot be
    // compared.
    const int signA = a.indexOf(QLatin1Char('='), 1);
    const int signB = b.indexOf(QLatin1Char('='), 1);
    if (signA < 1 || signB < 1)
        return false;
    nameA = a.left(signA).trimmed();
    nameB = b.left(signB).trimmed();
    formulaChanged = a.mid(signA) != b.mid(signB);
    nameChanged = nameA != nameB;
    return true;
}

bool CompareAssignments(ICalculationExpressionAccess* expression, const QString& b, bool& nameChanged,
    bool& formulaChanged, QString& nameA, QString& nameB)
{
    // A missing expression counts as an empty text, which compares only with another empty text.
    const QString a = expression ? expression->GetText(0) : QString();
    return CompareAssignments(a, b, nameChanged, formulaChanged, nameA, nameB);
}

int AnswerDuplicateAssignmentQuery(ZCalcDuplicateAssignmentQueryEventArgs& args)
{
    const ZAskButton::Enum answer = AskCommit("CalculationNameTaken", NameTakenTitleText, NameTakenText,
        ZAskButton::Yes | ZAskButton::No | ZAskButton::Cancel);
    // Yes gives 7 and No gives 8; any other answer leaves both flags false and gives 0.
    args.replace = answer == ZAskButton::Yes;
    args.declined = answer == ZAskButton::No;
    return args.replace ? 7 : args.declined ? 8 : 0;
}

// Negative results mean the user chose OK on an invalid name: -2 with an existing assignment, -1
// without. 2 is the bare name of a known source, 3 a new name for an unchanged formula, 4 a new
// name with a changed formula, 5 and 6 a name held by a source that is not a calculation, 7 and 8
// the answers about another calculation's name. 1 covers the remaining cases, a missing parser
// among them.
int CheckCalculationAssignment(
    ICalculationExpressionAccess* current, bool allowBareName, QString& text, QString& name, int& quoted)
{
    ZCalcManager* manager = ZCalcManager::Instance();
    ZCalcParserLib::ICalculationParser* parser = manager ? manager->GetParser() : nullptr;
    if (!parser)
        return 1;
    RepairLoneQuote(text);
    name.clear();
    quoted = 0;
    const bool validName = parser->NormalizeAssignmentText(text, name, quoted);
    const bool hasAssignment = HasAssignment(current);
    if (!validName) {
        if (hasAssignment) {
            // The formula is as before, so there is nothing to keep: the user is informed and gets
            // no choice.
            if (IsFormulaUnchanged(current, text, name.size())) {
                AskCommit("CalculationNameInvalid", 12236, 15091, ZAskButton::Ok, ZAskKind::Information);
                return 0;
            }
            return AskCommit("CalculationNameInvalidKeep", 12236, 15092, ZAskButton::Ok | ZAskButton::Cancel)
                    == ZAskButton::Ok
                ? -2
                : 0;
        }
        return AskCommit("CalculationNameInvalidNew", 12236, 15093, ZAskButton::Ok | ZAskButton::Cancel)
                == ZAskButton::Ok
            ? -1
            : 0;
    }
    ZDataRepository* repository = ZDataRepository::Instance();
    const QString typed = UnquotedAssignedName(name, quoted);
    // A text that is just the name of an existing source is caught here, before the steps below
    // treat it as a formula.
    if (typed.isEmpty() && allowBareName && repository && repository->FindSourceByName(text.trimmed(), 2)) {
        text = text.trimmed();
        return 2;
    }
    int outcome = 1;
    bool unchanged = false;
    if (hasAssignment && IsFormulaUnchanged(current, text, name.size())) {
        // Provisional: 3 is returned only if the lookup below finds no source under the typed
        // name.
        outcome = typed.isEmpty() ? 0 : 3;
        unchanged = true;
    }
    ZData::IDataSource* found = nullptr;
    if (repository && (!typed.isEmpty() || quoted))
        found = repository->FindSourceByName(typed, 2);
    if (found) {
        if (IsCalculatedType(found->GetSourceType())
            && dynamic_cast<ZData::ICommonCalculationSource*>(found)) {
            // hasAssignment implies a non-null current, so the order of the two tests matters. A
            // calculation found under its own name is no clash.
            if (!hasAssignment || found->GetEUID() != current->GetDataSourceId()) {
                ZCalcDuplicateAssignmentQueryEventArgs args(nullptr);
                return AnswerDuplicateAssignmentQuery(args);
            }
            return 1;
        }
        if (hasAssignment)
            return AskCommit("CalculationNameOfSensorKeep", 11035, 15089, ZAskButton::Ok | ZAskButton::Cancel)
                    == ZAskButton::Ok
                ? 5
                : 0;
        return AskCommit("CalculationNameOfSensorNew", 11035, 15090, ZAskButton::Ok | ZAskButton::Cancel)
                == ZAskButton::Ok
            ? 6
            : 0;
    }
    if (hasAssignment && !unchanged) {
        if (!typed.isEmpty())
            return 4;
        if (!text.startsWith(QLatin1Char('=')))
            text.prepend(QLatin1Char('='));
        // A changed formula typed without a name keeps the current one: if GetName(true) gives X,
        // both "A+2" and "=A+2" become "X=A+2".
        text.prepend(current->GetName(true));
        return 1;
    }
    // With no name before it, a single leading "=" is dropped: "=A+1" becomes "A+1". A text that
    // starts with "==" stays as it is.
    if (typed.isEmpty() && text.startsWith(QLatin1Char('=')) && !text.startsWith(QLatin1String("==")))
        text.remove(0, 1);
    return outcome;
}

ZCalculationSupport::ICalculationExpression* GetTokenCalculationExpression(
    const ZDataToken& token, bool create, ZData::ICommonCalculationSource** source)
{
    // Cleared first, so each early return leaves the caller's pointer null. Once the source is
    // found it is set, even if the expression turns out null.
    if (source)
        *source = nullptr;
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* found = repository ? repository->FindDataSource(token.GetEUID()) : nullptr;
    if (!found || !IsCalculatedType(found->GetSourceType()))
        return nullptr;
    auto* calculation = dynamic_cast<ZData::ICommonCalculationSource*>(found);
    if (!calculation)
        return nullptr;
    if (source)
        *source = calculation;
    const int type = found->GetSourceType();
    ZCalcManager* manager = ZCalcManager::Instance();
    // An expression is added only on request and only where none exists; types 101 and 1005 and a
    // source that is still restoring its own are left alone.
    if (!calculation->GetExpression() && create && type != 101 && type != 1005
        && !calculation->GetCommonFlag() && !calculation->IsRestoringExpression() && manager
        && manager->GetParser())
        manager->GetParser()->AddDataSourceExpression(found->GetEUID(), CommitScope, false);
    // Read again because the step above may have added one; it can still be null.
    return calculation->GetExpression();
}

ZCalculationSupport::ICalculationExpression* CreateTokenCalculationExpression(
    const ZDataToken& token, void* context, int index, bool create, ZData::ICommonCalculationSource** source)
{
    // Neither context nor index influences the result.
    Q_UNUSED(context);
    Q_UNUSED(index);
    return GetTokenCalculationExpression(token, create, source);
}

// A null result has an errorText only when the formula could not be stored. A missing calculator,
// or a referenced source without an expression, returns null with errorText empty.
ZCalculationSupport::ICalculationExpression* CreateExpressionFromText(ICalculationExpressionAccess* current,
    const QString& text, bool keepIndex, void* context,
    ZCalcParserLib::ICalculationTransactionInfo* transaction, QStringList& messages, bool& reused,
    QString& errorText, const QUuid& id)
{
    Q_UNUSED(context);
    messages.clear();
    reused = false;
    errorText.clear();
    ZCalcManager* manager = ZCalcManager::Instance();
    ZCalcParserLib::ICalculationParser* parser = manager ? manager->GetParser() : nullptr;
    ZCalcScopeContainer* scope = manager ? manager->GetScope(CommitScope) : nullptr;
    if (!parser || !scope) {
        qWarning().noquote() << "No calculator scope to take a formula";
        return nullptr;
    }
    std::unique_ptr<ZCalcParserLib::ICalculationTransactionInfo> ownTransaction;
    if (!transaction) {
        // Owned by this call and freed on return. Line index -1 means that no row is preferred.
        ownTransaction.reset(manager->CreateTransactionInfo(2));
        ownTransaction->SetLineIndex(-1);
        transaction = ownTransaction.get();
    }
    const int preferred = transaction->GetLineIndex();
    parser->ResetParse();
    parser->Parse(text, false);

    QUuid referenced;
    bool defined = false;
    // The text refers to an existing source and assigns nothing, so that source's expression is
    // handed back and no row is written.
    if (parser->GetLastTargetId(referenced, defined) && defined && !parser->GetLastTarget(true)) {
        ICalculationExpressionAccess* existing = manager->GetDataSourceExpression(referenced);
        reused = existing != nullptr;
        return existing ? existing->GetExpression() : nullptr;
    }
    ZCalcSymbol* target = parser->GetLastTarget(true);
    // Undefined symbols are reported in messages but do not stop the formula from being stored.
    parser->GetUndefinedSymbols(messages, CommitScope);

    int row = -1;
    if (target) {
        int scopeId = -1;
        // The current expression keeps its row if it already assigns this symbol or keepIndex is
        // set. Otherwise the transaction's preferred row wins over the line that defines the
        // symbol.
        if (current && (current->GetAssignedSymbol() == target || keepIndex))
            row = current->GetScopeIndex(scopeId);
        else
            row = preferred >= 0 ? preferred : scope->FindDefiningLine(target, true, nullptr);
    }
    // Without a target, row is still -1 and ends up here too. Rows count from 0, so with 10 lines
    // row 10 is already out of range. An existing blank line is used before the scope is asked for
    // one.
    if (row < 0 || row >= scope->GetLineCount()) {
        row = scope->FindFirstBlankLine();
        if (row < 0)
            row = scope->EnsureLine(-1, true);
    }
    const int placed = parser->StoreExpression(CommitScope, row, true, id, transaction);
    if (placed < 0) {
        errorText = ZResourceManager::GetString(15086);
        qWarning().noquote() << "The formula could not be placed in calculator row" << row;
        return nullptr;
    }
    // The expression is fetched by the row StoreExpression reported, not by the one requested.
    return scope->GetExpression(placed);
}
