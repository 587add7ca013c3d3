#pragma once
#include "calculator/manager/ZExpressionRestoredEventArgs.h"
#include "framework/core/events/ZEvent.h"
#include "framework/core/xml/ISavable.h"

#include <QUuid>

#include <QString>
#include <QVector>

class ZCalcScopeContainer;
class ZDataToken;
struct ZCalcSymbol;
namespace ZCalculationSupport {
class ICalculationExpression;
class ICalculationServices;
class IUserCurveFitExpression;
}

namespace ZCalcParserLib {
class ICalculationExpressionAccess;
class ICalculationParser;
class ICalculationParserConfiguration;
class ICalculationParserTester;
class ICalculationTransactionInfo;
class IImportRepository;
class IUserCurveFitExpressionAccess;

// The calculator engine as the calculator window, the calculated measurements, the document and the
// importers reach it: its parser, its scopes, edit transactions, the saved calculation section, the
// importers' function names and the display texts. Main thread only.
class ICalculationManager : public ISavable
{
public:
    // Every scope, line, data-source symbol and user fit function goes; the parser is new.
    virtual void Reset() = 0;
    virtual ICalculationParserConfiguration* GetParserConfiguration() = 0;
    virtual ICalculationParser* GetParser() = 0;
    virtual ZCalcScopeContainer* GetScope(int scopeId) = 0;
    virtual ICalculationParserTester* GetParserTester() = 0;
    // The line that defines the symbol in its own scope; null when there is none.
    virtual ICalculationExpressionAccess* FindDefiningExpression(const ZCalcSymbol* symbol) = 0;
    // The formula of a calculated source of the repository; null for any other source.
    virtual ICalculationExpressionAccess* GetDataSourceExpression(const QUuid& dataSourceId) = 0;
    // 1 with the id for a data source of exactly that name, 4 with the id for a function, else 0.
    virtual int IdentifyName(const QString& name, QUuid& dataSourceId, int& functionId) = 0;
    virtual bool GetSeparatorChoice(bool& decimalIsComma, bool& argumentSeparatorIsComma) = 0;
    // The function's symbol under its name in the current language, else the current symbol.
    virtual ZCalcSymbol* GetLocalizedFunctionSymbol(int functionId, ZCalcSymbol* current) = 0;
    // Owned by the caller.
    virtual ICalculationTransactionInfo* CreateTransactionInfo(int kind) = 0;
    // A data input's smooth(points, source) line, kept in a private scope under the owner's id; null when
    // the token names no source or the expression cannot be built.
    virtual ICalculationExpressionAccess* CreateSmoothedInputExpression(
        int points, const ZDataToken& token, const QUuid& ownerId)
        = 0;
    virtual void UpdateSmoothedInputExpression(ICalculationExpressionAccess* owner, int points) = 0;
    virtual void RemoveSmoothedInputExpression(ICalculationExpressionAccess* owner) = 0;

    // One transaction at most: the scope is edited as a copy in the transaction scope, current for
    // parsing until the commit or the cancel restores the previous current scope.
    virtual bool BeginTransaction(int scopeId, bool copyLines, bool bindDataSources) = 0;
    virtual bool CommitTransaction(bool changes, ICalculationTransactionInfo* transactionInfo) = 0;
    virtual bool CancelTransaction() = 0;
    // The line's removal from its own scope; false when it is in none.
    virtual bool RemoveExpression(ICalculationExpressionAccess* expression, bool userAction) = 0;

    virtual void SetDisplayText(int key, const QString& text) = 0;
    // Empty for a key never set.
    virtual QString GetDisplayText(int key) const = 0;

    // The count of the importer's names added, negative when one was taken by another symbol.
    virtual int AddImportRepository(IImportRepository* repository) = 0;
    // The count of its names removed; 0 for an importer not registered.
    virtual int RemoveImportRepository(IImportRepository* repository) = 0;
    virtual const QVector<IImportRepository*>& GetImportRepositories() const = 0;

    virtual void RegisterFunctionNames() = 0;
    // The names of every language of the token file (with its older names as aliases) on or off.
    virtual void SetLocalizedFunctionNames(bool on, bool withAliases) = 0;
    virtual void SetFunctionExcluded(int functionId, bool excluded) = 0;
    virtual ZCalculationSupport::ICalculationServices* GetCalculationServices() = 0;
    virtual ICalculationExpressionAccess* ToExpressionAccess(
        ZCalculationSupport::ICalculationExpression* expression)
        = 0;
    virtual IUserCurveFitExpressionAccess* ToUserCurveFitExpressionAccess(
        ZCalculationSupport::IUserCurveFitExpression* expression)
        = 0;
    // Nothing without a line or without subscribers.
    virtual void RaiseExpressionRestored(ICalculationExpressionAccess* expression, int value) = 0;

    ZEvent<ICalculationManager&, ZExpressionRestoredEventArgs&> ExpressionRestored;
};
}
