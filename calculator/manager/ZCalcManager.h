#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/IUserCurveFitExpressionService.h"
#include "calculator/language/ZCalcFunctionTable.h"
#include "calculator/manager/ICalculationManager.h"

#include <QChar>
#include <QList>
#include <QMap>

#include <memory>

class ZCalcExpression;
class ZCalcParser;
class ZDataToken;
class ZUserCurveFitExpression;

// The one process-wide object through which the program reaches the calculator engine. It owns the
// parser and through it every scope; made by the application's start-up right after the repository,
// with which it registers its services, and destroyed right before it. Main thread only; no locks.
class ZCalcManager : public ZCalcParserLib::ICalculationManager,
                     public ZCalculationSupport::ICalculationServices,
                     public ZCalculationSupport::IUserCurveFitExpressionService
{
public:
    static ZCalcManager* Instance();
    static void CreateInstance();
    static void DestroyInstance();
    // Bit 0: the decimal point is unusable; bit 1: the argument separator is; 4 (7 with a bad point)
    // when both are the same character. 0 for a usable pair.
    static int CheckSeparatorPair(QChar decimalPoint, QChar argumentSeparator);

    ~ZCalcManager() override;
    ZCalcManager(const ZCalcManager&) = delete;
    ZCalcManager& operator=(const ZCalcManager&) = delete;

    // ISavable
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    // The data-source symbols made again from the repository once it has been reset; the calculator is
    // reset before the repository, whose reset lets go of every listener.
    void RebindDataSources();

    // ICalculationManager
    void Reset() override;
    ZCalcParserLib::ICalculationParserConfiguration* GetParserConfiguration() override;
    ZCalcParserLib::ICalculationParser* GetParser() override;
    ZCalcScopeContainer* GetScope(int scopeId) override;
    ZCalcParserLib::ICalculationParserTester* GetParserTester() override;
    ZCalcParserLib::ICalculationExpressionAccess* FindDefiningExpression(const ZCalcSymbol* symbol) override;
    ZCalcParserLib::ICalculationExpressionAccess* GetDataSourceExpression(const QUuid& dataSourceId) override;
    int IdentifyName(const QString& name, QUuid& dataSourceId, int& functionId) override;
    bool GetSeparatorChoice(bool& decimalIsComma, bool& argumentSeparatorIsComma) override;
    ZCalcSymbol* GetLocalizedFunctionSymbol(int functionId, ZCalcSymbol* current) override;
    ZCalcParserLib::ICalculationTransactionInfo* CreateTransactionInfo(int kind) override;
    ZCalcParserLib::ICalculationExpressionAccess* CreateSmoothedInputExpression(
        int points, const ZDataToken& token, const QUuid& ownerId) override;
    void UpdateSmoothedInputExpression(
        ZCalcParserLib::ICalculationExpressionAccess* owner, int points) override;
    void RemoveSmoothedInputExpression(ZCalcParserLib::ICalculationExpressionAccess* owner) override;
    void RaiseExpressionRestored(
        ZCalcParserLib::ICalculationExpressionAccess* expression, int value) override;
    bool BeginTransaction(int scopeId, bool copyLines, bool bindDataSources) override;
    bool CommitTransaction(
        bool changes, ZCalcParserLib::ICalculationTransactionInfo* transactionInfo) override;
    bool CancelTransaction() override;
    bool RemoveExpression(ZCalcParserLib::ICalculationExpressionAccess* expression, bool userAction) override;
    void SetDisplayText(int key, const QString& text) override;
    QString GetDisplayText(int key) const override;
    int AddImportRepository(ZCalcParserLib::IImportRepository* repository) override;
    int RemoveImportRepository(ZCalcParserLib::IImportRepository* repository) override;
    const QVector<ZCalcParserLib::IImportRepository*>& GetImportRepositories() const override
    {
        return mImportRepositories;
    }
    void RegisterFunctionNames() override;
    void SetLocalizedFunctionNames(bool on, bool withAliases) override;
    void SetFunctionExcluded(int functionId, bool excluded) override;
    ZCalculationSupport::ICalculationServices* GetCalculationServices() override { return this; }
    ZCalcParserLib::ICalculationExpressionAccess* ToExpressionAccess(
        ZCalculationSupport::ICalculationExpression* expression) override;
    ZCalcParserLib::IUserCurveFitExpressionAccess* ToUserCurveFitExpressionAccess(
        ZCalculationSupport::IUserCurveFitExpression* expression) override;

    // ICalculationServices
    ZCalcParserLib::ICalculationManager* GetCalculationManager() override { return this; }
    bool FindImportedDataSource(
        const QUuid& sourceId, qint32& sourceType, qint32& runCount, bool& flag) override;
    bool IsImportedDataSource(const QUuid& sourceId) override;
    ZCalculationSupport::IUserCurveFitExpressionService* GetUserCurveFitExpressionService() override
    {
        return this;
    }

    // IUserCurveFitExpressionService
    ZCalculationSupport::IUserCurveFitExpression* CreateUserCurveFitExpression() override;
    ZCalculationSupport::IUserCurveFitExpression* CopyUserCurveFitExpression(
        ZCalculationSupport::IUserCurveFitExpression* source) override;
    void DeleteUserCurveFitExpression(ZCalculationSupport::IUserCurveFitExpression* expression) override;

    ZCalcParser* GetFrontEnd() const { return mParser.get(); }
    ZCalcFunctionTable& GetFunctionTokens() { return mFunctionTokens; }

private:
    ZCalcManager();
    void Initialize();
    void Shutdown(bool clearDataSources);
    void AddBuiltInConstants(int scopeId);
    // smooth(points, [source]) in the unit and data set given; null when a name or the data set is missing.
    ZCalcExpression* BuildSmoothedInputExpression(
        int points, const QUuid& sourceId, int unitCode, const QUuid& dataSetId);
    bool MergeTransaction(
        ZCalcScopeContainer* target, ZCalcParserLib::ICalculationTransactionInfo* transactionInfo);
    int ImportRepositoryNames(ZCalcParserLib::IImportRepository* repository);
    int ForgetRepositoryNames(ZCalcParserLib::IImportRepository* repository);
    void AddLocalizedFunctionNames(bool withAliases);
    void RemoveLocalizedFunctionNames(bool withAliases);
    // The built-in function symbol of exactly that name; null for none or another kind of symbol.
    ZCalcSymbol* BuiltInFunctionNamed(const QString& name) const;

    // The table outlives the parser, which reads it.
    ZCalcFunctionTable mFunctionTokens;
    std::unique_ptr<ZCalcParser> mParser;
    ZCalcScopeContainer* mConstantsScope = nullptr;
    ZCalcScopeContainer* mCalculatorScope = nullptr;
    std::unique_ptr<ZCalcScopeContainer> mSmoothingScope;
    ZCalcScopeContainer* mTransactionScope = nullptr;
    int mTransactionScopeId = -1;
    int mSavedCurrentScope = -1;
    QList<ZUserCurveFitExpression*> mUserCurveFitExpressions;
    QMap<int, QString> mDisplayTexts;
    bool mLocalizedNamesOn = false;
    QVector<ZCalcParserLib::IImportRepository*> mImportRepositories;
};
