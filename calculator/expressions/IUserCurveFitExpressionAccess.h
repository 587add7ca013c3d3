#pragma once

#include <QString>
#include <QStringList>

namespace ZCalcParserLib {
// The engine's view of a user fit function: its formula, the template the fit shows, its state and the
// roles of its names. Main thread only.
class IUserCurveFitExpressionAccess
{
public:
    virtual ~IUserCurveFitExpressionAccess() = default;

    virtual void SetExpression(const QString& text) = 0;
    virtual QString GetExpressionText(bool alternative) = 0;
    // The formula with the independent variable as "%1"; empty without one.
    virtual QString GetExpressionTemplate() = 0;
    virtual int GetExpressionState(ushort& errorChar) = 0;
    virtual int GetParameterCount(bool includeIndependent) = 0;
    virtual bool GetParameterNames(bool includeIndependent, QStringList& names) = 0;
    // The variable's position among the parameters, -1 when it is none of them.
    virtual int SetIndependentVariable(const QString& name) = 0;
    virtual int RenameIndependentVariable(const QString& oldName, const QString& newName) = 0;
};
}
