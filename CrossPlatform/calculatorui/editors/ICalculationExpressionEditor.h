#pragma once

#include <QString>
#include <QStringList>
#include <QUuid>

namespace ZCalculationSupport {
class ICalculationExpression;
}

namespace ZCalcParserLib {
class ICalculationExpressionAccess;
class ICalculationTransactionInfo;

// The face both calculation text editors show the commit and its undo commands. Editors come and go
// with their cells, so a command keeps one only through a guarded pointer to the editor's QObject.
class ICalculationExpressionEditor
{
public:
    virtual ~ICalculationExpressionEditor() = default;

    // Puts the bound expression's text back.
    virtual void RefreshText() = 0;
    virtual void ShowText(const QString& text) = 0;
    // The text being committed, while the questions about it run.
    virtual void SetPendingText(const QString& text) = 0;
    virtual void ClearPendingText() = 0;
    virtual void SetExpression(ICalculationExpressionAccess* expression) = 0;
    // Builds the expression for text (see CreateExpressionFromText); names receive the names it uses
    // that the calculator does not define.
    virtual ZCalculationSupport::ICalculationExpression* ApplyText(ICalculationExpressionAccess* expression,
        const QString& text, bool repeated, bool keepRow, const QUuid& id,
        ICalculationTransactionInfo* transaction, QStringList& names)
        = 0;

    // Turns the accepted text into one undo step: an edit, a rename, both, or the removal of the
    // calculation after the user agreed. False when nothing was pushed.
    bool CommitExpression(
        ICalculationExpressionAccess* expression, bool accept, const QString& text, bool commandFlag);
};
} // namespace ZCalcParserLib
