#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/IUserCurveFitExpression.h"
#include "calculator/expressions/IUserCurveFitExpressionAccess.h"

#include <QVector>

#include <memory>

class ZCalcParser;
class ZCalcScopeContainer;
class ZCalcScopedExpression;
struct ZCalcSymbol;

// A fit function of the user's: one formula parsed into a private scope, the symbol chosen as x and
// the other names as the parameters, each reading its value from the fit's parameter vector at its
// position in the list. Made and deleted by the calculation manager, which hands it its parser.
// Evaluated by one thread at a time: evaluation writes x into the symbol and caches in the tree.
class ZUserCurveFitExpression : public ZCalculationSupport::IUserCurveFitExpression,
                                public ZCalcParserLib::IUserCurveFitExpressionAccess
{
public:
    // The private scope's id, which the parser knows while a formula is parsed into it.
    static constexpr int ScopeId = 3;

    explicit ZUserCurveFitExpression(ZCalcParser* parser);
    ~ZUserCurveFitExpression() override;
    ZUserCurveFitExpression(const ZUserCurveFitExpression&) = delete;
    ZUserCurveFitExpression& operator=(const ZUserCurveFitExpression&) = delete;

    int GetParameterCount(bool includeIndependent) override;
    bool EvaluateExpression(double x, const std::vector<double>& parameters, double& y) override;
    bool GetLinearTerms(const std::vector<double>& values, const std::vector<bool>& free,
        std::vector<LinearTerm>& terms) override;

    void SetExpression(const QString& text) override;
    QString GetExpressionText(bool alternative) override;
    QString GetExpressionTemplate() override;
    int GetExpressionState(ushort& errorChar) override;
    bool GetParameterNames(bool includeIndependent, QStringList& names) override;
    int SetIndependentVariable(const QString& name) override;
    int SetIndependentVariable(int position);
    // The source's formula parsed anew with its independent variable, for another thread to evaluate;
    // false where the copy does not come out with the same symbols in the same order.
    bool CopyFrom(ZUserCurveFitExpression& source);
    int RenameIndependentVariable(const QString& oldName, const QString& newName) override;

private:
    ZCalcScopedExpression* Line() const;
    void RebuildParameters();

    ZCalcParser* mParser;
    int mExpressionLine = -1;
    ZCalcSymbol* mIndependentVariable = nullptr;
    std::unique_ptr<ZCalcScopeContainer> mScope;
    QVector<ZCalcSymbol*> mParameters;
};
