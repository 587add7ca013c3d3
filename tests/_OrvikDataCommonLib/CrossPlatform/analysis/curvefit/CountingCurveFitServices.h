/*
 * Stands in for the data source services during curve-fit tests and records the expressions that
 * pass through. Callers go from the registered object to its calculation services, then to its
 * expression service; one object plays all three roles, and two flags can cut the path at either
 * step. Creating, copying and deleting are forwarded to the calculator's service.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/IUserCurveFitExpressionService.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"

#include <QList>

// The repository's side as the curve fits see it: registered while it lives, it holds calculation
// services whose user curve-fit expressions come from the calculator's service given (none without
// one) and counts what is made and handed back.
class CountingCurveFitServices : public IDataSourceServices,
                                 public ZCalculationSupport::ICalculationServices,
                                 public ZCalculationSupport::IUserCurveFitExpressionService
{
public:
    explicit CountingCurveFitServices(ZCalculationSupport::IUserCurveFitExpressionService* calculator)
        : mCalculator(calculator)
        , mPrevious(Current())
    {
        Register(this);
    }
    // Restores the earlier registration, so nested instances must be destroyed in reverse order of
    // construction; otherwise an object already gone could be registered again.
    ~CountingCurveFitServices() override { Register(mPrevious); }
    // A copy would run the destructor's Register a second time and could undo a registration still
    // in use.
    CountingCurveFitServices(const CountingCurveFitServices&) = delete;
    CountingCurveFitServices& operator=(const CountingCurveFitServices&) = delete;

    // IDataSourceServices
    ZData::IDataSource* FindDataSource(const QUuid&) override { return nullptr; }
    ZData::IDataSource* FindDeletedDataSource(const QUuid&) override { return nullptr; }
    void OnLongNameChanged(ZDataSource&, const QString&, const QString&) override { }
    void OnSymbolNameChanged() override { }
    void RaiseGenericTypeUnitChanged(ZData::ZDataSourceGenericTypeUnitChangedArgs&) override { }
    ZCalculationSupport::ICalculationServices* GetCalculationServices() const override
    {
        // The getter is const but must hand out a mutable interface, hence the cast. The flag is
        // read on each call, so a test can change it midway.
        return mWithCalculations ? const_cast<CountingCurveFitServices*>(this) : nullptr;
    }

    // ICalculationServices
    ZCalcParserLib::ICalculationManager* GetCalculationManager() override { return nullptr; }
    bool FindImportedDataSource(const QUuid&, qint32&, qint32&, bool&) override { return false; }
    bool IsImportedDataSource(const QUuid&) override { return false; }
    ZCalculationSupport::IUserCurveFitExpressionService* GetUserCurveFitExpressionService() override
    {
        return mWithExpressionService ? this : nullptr;
    }

    // IUserCurveFitExpressionService
    ZCalculationSupport::IUserCurveFitExpression* CreateUserCurveFitExpression() override
    {
        ZCalculationSupport::IUserCurveFitExpression* made
            = mCalculator ? mCalculator->CreateUserCurveFitExpression() : nullptr;
        // Only expressions really made are recorded; without a calculator the caller gets null and
        // the list does not grow.
        if (made)
            created.append(made);
        return made;
    }
    ZCalculationSupport::IUserCurveFitExpression* CopyUserCurveFitExpression(
        ZCalculationSupport::IUserCurveFitExpression* source) override
    {
        ZCalculationSupport::IUserCurveFitExpression* made
            = mCalculator ? mCalculator->CopyUserCurveFitExpression(source) : nullptr;
        if (made)
            created.append(made);
        return made;
    }
    void DeleteUserCurveFitExpression(ZCalculationSupport::IUserCurveFitExpression* expression) override
    {
        // Recorded before forwarding, while the pointer is still valid, and recorded even without
        // a calculator, in which case nothing is deleted.
        handedBack.append(expression);
        if (mCalculator)
            mCalculator->DeleteUserCurveFitExpression(expression);
    }

    // What the repository answers: calculation services at all, and whether they offer expressions.
    bool mWithCalculations = true;
    bool mWithExpressionService = true;
    // Entries stay after an expression is handed back, so use these pointers for counting and
    // comparing, not for access.
    QList<ZCalculationSupport::IUserCurveFitExpression*> created;
    QList<ZCalculationSupport::IUserCurveFitExpression*> handedBack;

private:
    // Not owned: it is never deleted here and must remain valid for as long as expressions are
    // made or handed back.
    ZCalculationSupport::IUserCurveFitExpressionService* mCalculator;
    IDataSourceServices* mPrevious;
};
