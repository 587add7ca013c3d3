#pragma once
#include "CrossPlatform/calculatorui/editors/CalculatorCommand.h"

namespace ZCalcParserLib {
class ICalculationExpressionAccess;
class ICalculationExpressionEditor;
} // namespace ZCalcParserLib
namespace ZCalculationSupport {
class ICalculationExpression;
}

// A calculation text accepted in an expression editor outside the calculator window. The first redo
// applies the text through the editor and learns the new id and row; later runs bind the texts to the
// ids learned then. Editors are transient: once the editor is gone, the text goes straight to the
// calculator's scope under the stored id and row, and no editor is refreshed.
class EditExpressionCommand : public CalculatorCommand
{
public:
    EditExpressionCommand(ZCalcParserLib::ICalculationExpressionEditor* editor,
        ZCalcParserLib::ICalculationExpressionAccess* expression, const QString& newText, bool keep);

    QUuid GetExpressionEUID() const override { return mNewId; }
    QUuid GetReplacedExpressionEUID() const override { return mPreviousId; }
    int GetRow() const { return mRow; }

    void undo() override;
    void redo() override;

protected:
    ZCalculationSupport::ICalculationExpression* Apply(
        ZCalcParserLib::ICalculationExpressionAccess* expression, const QString& text, bool repeated,
        bool keepRow, const QUuid& id);
    // The scope-1 expression fed by that source; null for none.
    static ZCalcParserLib::ICalculationExpressionAccess* ExpressionBoundTo(const QUuid& id);
    // Takes the new id and row from the first result and adds the created definitions.
    void TakeFirstResult(
        ZCalculationSupport::ICalculationExpression* result, bool withRename, const QString& newName);
    void RedoAgain();
    void UndoEdit();

    bool mFirstRun = true;
    int mRow = -1;
    QPointer<QObject> mEditor;
    QUuid mNewId;
    QUuid mPreviousId;
    QString mNewText;
    QString mPreviousText;
    QStringList mAppliedNames;
};
