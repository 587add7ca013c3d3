/*
 * Stands in for the on-screen editor by keeping the bound expression, the shown text and the
 * pending text in public members that a test reads directly. Text that is applied goes through
 * CreateExpressionFromText, and the resulting expression becomes the bound one. The order of
 * entries in mLog is the order of the calls.
 */
#pragma once
#include "CrossPlatform/calculatorui/editors/CalculationCommit.h"
#include "CrossPlatform/calculatorui/editors/ICalculationExpressionEditor.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "calculator/manager/ZCalcManager.h"

#include <QObject>

// An expression editor of a test: it shows texts as a string, builds expressions through the calculator's
// own text function and logs every call by name, so a test sees what a commit or an undo asked of it.
class TestExpressionEditor : public QObject, public ZCalcParserLib::ICalculationExpressionEditor
{
public:
    void RefreshText() override
    {
        // Shows the bound expression's text, or an empty string when none is bound.
        mLog << QStringLiteral("refresh");
        mShown = mExpression ? mExpression->GetText(0) : QString();
    }
    // Changes the shown text alone and adds nothing to mLog.
    void ShowText(const QString& text) override { mShown = text; }
    void SetPendingText(const QString& text) override
    {
        mLog << QStringLiteral("pending");
        mPending = text;
    }
    void ClearPendingText() override
    {
        mLog << QStringLiteral("clear");
        mPending.clear();
    }
    void SetExpression(ZCalcParserLib::ICalculationExpressionAccess* expression) override
    {
        // mShown keeps its old text after a bind or unbind until RefreshText is called.
        mLog << (expression ? QStringLiteral("bind") : QStringLiteral("unbind"));
        mExpression = expression;
    }
    ZCalculationSupport::ICalculationExpression* ApplyText(
        ZCalcParserLib::ICalculationExpressionAccess* expression, const QString& text, bool repeated,
        bool keepRow, const QUuid& id, ZCalcParserLib::ICalculationTransactionInfo* transaction,
        QStringList& names) override
    {
        // The flags are part of the entry: repeated without keepRow logs "apply R-", keepRow alone
        // logs "apply -K".
        mLog << QStringLiteral("apply %1%2").arg(repeated ? "R" : "-").arg(keepRow ? "K" : "-");
        bool reused = false;
        QString errorText;
        ZCalculationSupport::ICalculationExpression* result = CreateExpressionFromText(
            expression, text, keepRow, nullptr, transaction, names, reused, errorText, id);
        // A failed build unbinds the editor and leaves the typed text showing, so a test can tell
        // it from a success, which shows the expression's own text.
        mExpression = result ? ZCalcManager::Instance()->ToExpressionAccess(result) : nullptr;
        mShown = mExpression ? mExpression->GetText(0) : text;
        return result;
    }

    // Borrowed, never deleted here; it must stay alive while bound, since RefreshText reads it.
    ZCalcParserLib::ICalculationExpressionAccess* mExpression = nullptr;
    QString mShown;
    QString mPending;
    QStringList mLog;
};
