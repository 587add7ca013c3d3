/*
 * Puts itself between the curve fits and the calculator's formula service by returning itself
 * where that service is asked for. What it creates or copies goes through Wrap, which keeps the
 * wrapper in mMade and returns its bare pointer; that pointer is the key by which copy and delete
 * find the real expression again. The wrappers share one atomic counter, so an evaluation on a
 * worker shows up on a waiting thread without a lock. mMade has no lock, which is why making,
 * copying and deleting stay on one thread.
 */
#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/IUserCurveFitExpression.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/IUserCurveFitExpressionService.h"

#include <atomic>
#include <memory>
#include <vector>

// The calculator's calculation services with its user fit formulas counted: each expression the curve
// fits get is the calculator's own in a wrapper that counts its evaluations, on whichever thread, so that
// a test knows when a fit's solve has begun. Made and used on the main thread, like the services it
// wraps; the counts are read from any thread.
class CountingFitExpressions : public ZCalculationSupport::ICalculationServices,
                               public ZCalculationSupport::IUserCurveFitExpressionService
{
public:
    // One formula: the calculator's expression and its evaluations.
    class Counted : public ZCalculationSupport::IUserCurveFitExpression
    {
    public:
        // The expression is borrowed: destroying a wrapper does not delete it,
        // DeleteUserCurveFitExpression hands it back to the service. The counter is held by
        // reference and must outlive the wrapper.
        Counted(ZCalculationSupport::IUserCurveFitExpression* real, std::atomic<long long>& evaluations)
            : mReal(real)
            , mEvaluations(evaluations)
        {
        }
        int GetParameterCount(bool includeIndependent) override
        {
            return mReal->GetParameterCount(includeIndependent);
        }
        bool EvaluateExpression(double x, const std::vector<double>& parameters, double& y) override
        {
            // Counted before the call, so a waiting test sees the first evaluation while it still
            // runs; one that returns false counts too.
            ++mEvaluations;
            return mReal->EvaluateExpression(x, parameters, y);
        }
        // Passed on without touching the counter: asking for linear terms is not an evaluation
        // here.
        bool GetLinearTerms(const std::vector<double>& values, const std::vector<bool>& free,
            std::vector<LinearTerm>& terms) override
        {
            return mReal->GetLinearTerms(values, free, terms);
        }
        ZCalculationSupport::IUserCurveFitExpression* Real() const { return mReal; }

    private:
        ZCalculationSupport::IUserCurveFitExpression* mReal;
        std::atomic<long long>& mEvaluations;
    };

    // The service is fetched once and kept; it is null for a null calculator or one that has no
    // fit service.
    explicit CountingFitExpressions(ZCalculationSupport::ICalculationServices* calculator)
        : mCalculator(calculator)
        , mService(calculator ? calculator->GetUserCurveFitExpressionService() : nullptr)
    {
    }

    // ICalculationServices
    ZCalcParserLib::ICalculationManager* GetCalculationManager() override
    {
        return mCalculator ? mCalculator->GetCalculationManager() : nullptr;
    }
    // Without a calculator the answer is false, and type, runs and flag keep the caller's values.
    bool FindImportedDataSource(const QUuid& id, qint32& type, qint32& runs, bool& flag) override
    {
        return mCalculator && mCalculator->FindImportedDataSource(id, type, runs, flag);
    }
    bool IsImportedDataSource(const QUuid& id) override
    {
        return mCalculator && mCalculator->IsImportedDataSource(id);
    }
    ZCalculationSupport::IUserCurveFitExpressionService* GetUserCurveFitExpressionService() override
    {
        // Null tells the caller that there are no user formulas. Create, copy and delete use
        // mService unchecked, so they rely on callers coming through here.
        return mService ? this : nullptr;
    }

    // IUserCurveFitExpressionService
    ZCalculationSupport::IUserCurveFitExpression* CreateUserCurveFitExpression() override
    {
        return Wrap(mService->CreateUserCurveFitExpression());
    }
    ZCalculationSupport::IUserCurveFitExpression* CopyUserCurveFitExpression(
        ZCalculationSupport::IUserCurveFitExpression* source) override
    {
        // The service must get its own expression, not the wrapper. A null source, or one that is
        // not in mMade, gives null.
        Counted* counted = Find(source);
        return counted ? Wrap(mService->CopyUserCurveFitExpression(counted->Real())) : nullptr;
    }
    void DeleteUserCurveFitExpression(ZCalculationSupport::IUserCurveFitExpression* expression) override
    {
        for (auto made = mMade.begin(); made != mMade.end(); ++made) {
            if (made->get() == expression) {
                // The real expression goes first, while the wrapper that knows it still exists.
                // The erase then invalidates the iterator, hence the return. A pointer not found
                // in mMade is ignored.
                mService->DeleteUserCurveFitExpression((*made)->Real());
                mMade.erase(made);
                return;
            }
        }
    }

    // The calculator's own expression behind one of these.
    static ZCalculationSupport::IUserCurveFitExpression* RealOf(
        ZCalculationSupport::IUserCurveFitExpression* e)
    {
        // Anything that is not a wrapper, null included, comes back unchanged.
        auto* counted = dynamic_cast<Counted*>(e);
        return counted ? counted->Real() : e;
    }

    // Evaluations of every formula made here, copies included.
    std::atomic<long long> mEvaluations { 0 };

private:
    ZCalculationSupport::IUserCurveFitExpression* Wrap(ZCalculationSupport::IUserCurveFitExpression* real)
    {
        // A failed create or copy stays null instead of becoming a wrapper around nothing.
        if (!real)
            return nullptr;
        mMade.push_back(std::make_unique<Counted>(real, mEvaluations));
        return mMade.back().get();
    }
    Counted* Find(ZCalculationSupport::IUserCurveFitExpression* expression)
    {
        for (const auto& made : mMade) {
            if (made.get() == expression)
                return made.get();
        }
        return nullptr;
    }

    ZCalculationSupport::ICalculationServices* mCalculator;
    ZCalculationSupport::IUserCurveFitExpressionService* mService;
    // Held through unique_ptr so that a wrapper keeps its address when the vector grows; the
    // pointers handed out depend on that.
    std::vector<std::unique_ptr<Counted>> mMade;
};
