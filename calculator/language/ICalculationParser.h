/*
 * Declares the abstract interface through which callers hand over formula text, ask about the
 * outcome and store it under a scope id and a line. The outcome is not returned as an object: it
 * stays inside the implementation, and the later queries and store calls refer to it implicitly.
 * Callers therefore have to read or store one result before they start the next parse.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QUuid>

// Pointers and references to these types are all the interface needs, so declarations suffice;
// code that looks inside them has to include their own headers.
class ZDataToken;
struct ZCalcCheckResult;
struct ZCalcSymbol;
class ZCalcScopeContainer;

namespace ZCalcParserLib {
// Unlike ZCalcScopeContainer above, this type lives in the namespace. RegisterScope accepts this
// interface, while GetScope returns the other type, so the two are not interchangeable here.
class ICalculationScopeContainer;
class ICalculationTransactionInfo;

// The parser front end as the calculation manager, the scopes and the calculator window use it: one
// parse at a time, whose outcome ("last") is read and then handed to a scope. Main thread.
class ICalculationParser
{
public:
    // Virtual so that deleting an implementation through this interface runs its own destructor.
    virtual ~ICalculationParser() = default;

    virtual bool AddFunctionSymbol(const char* name, int functionId, int argumentCount, qint16 tokenSet) = 0;
    virtual bool BindDataSourceName(const QString& name, const QUuid& sourceId) = 0;
    virtual ZCalcSymbol* FindDataSourceSymbol(const QString& name) = 0;
    virtual void ResetParse() = 0;
    virtual int Parse(const QString& text, bool detachTarget) = 0;
    // No length is passed, so the text has to end with a zero byte.
    virtual int ParseUtf8(const char* text, bool detachTarget) = 0;
    // Const applies to the parser only: text, name and nameClass are non-const references through
    // which the caller's variables can be changed.
    virtual bool NormalizeAssignmentText(QString& text, QString& name, int& nameClass) const = 0;
    virtual void RestoreTarget(bool copyState) = 0;
    virtual bool ParseNameDefinition(const QString& name, bool markEdited) = 0;
    virtual bool GetUndefinedSymbols(QStringList& out, int scopeId) const = 0;
    virtual bool IsUndefinedSymbol(const ZCalcSymbol* symbol) const = 0;
    virtual int SplitFunctionArgument(int functionId, const QString& name, QString& out1, QString& out2) = 0;
    virtual bool RecheckLastExpression() = 0;
    virtual int GetCurrentScope() const = 0;
    virtual void SetCurrentScope(int scopeId) = 0;
    virtual ZCalcScopeContainer* GetScope(int scopeId) const = 0;
    virtual bool RegisterScope(int scopeId, ICalculationScopeContainer* container) = 0;
    // The scope id comes before the line, and both are plain ints, so swapped arguments compile
    // without a warning.
    virtual int StoreExpression(
        int scopeId, int line, bool flag, const QUuid& sourceId, ICalculationTransactionInfo* info)
        = 0;
    virtual int StoreExpressionInCurrentScope(
        int line, bool flag, const QUuid& sourceId, ICalculationTransactionInfo* info)
        = 0;
    virtual int InsertExpression(
        int scopeId, int line, bool flag, const QUuid& sourceId, ICalculationTransactionInfo* info)
        = 0;
    virtual int AppendExpression(int scopeId) = 0;
    virtual int ParseAndStore(const QString& text, int scopeId, int line, bool flag, const QUuid& sourceId,
        ICalculationTransactionInfo* info)
        = 0;
    virtual int AddDataSourceExpression(const QUuid& sourceId, int scopeId, bool alias) = 0;
    virtual int AddFunctionOfSourceExpression(
        const ZDataToken& target, const ZDataToken& source, int functionId, int scopeId, bool alias)
        = 0;
    virtual int GetLastRootType() const = 0;
    virtual void GetLastCheckResult(ZCalcCheckResult& result) const = 0;
    virtual ZCalcSymbol* GetLastTarget(bool real) const = 0;
    virtual bool GetLastTargetId(QUuid& id, bool& defined) const = 0;
    virtual bool RetargetLastExpression(const QString& name, int scopeId) = 0;
    virtual void MarkLastExpressionEdited() = 0;
    virtual int GetLastInfixText(QString& out) const = 0;
    virtual int GetCheckState() const = 0;
    virtual int GetCheckResultKind() const = 0;
    virtual void GetCheckResult(ZCalcCheckResult& result) const = 0;
};
} // namespace ZCalcParserLib
