#pragma once
#include "CrossPlatform/calculatorui/editors/ICalculatorEditServices.h"
#include "CrossPlatform/calculatorui/window/CustomCalcInfo.h"
#include "CrossPlatform/calculatorui/window/ICalculatorRows.h"
#include "calculator/expressions/ZCalcExpressionSettings.h"

#include <QMap>
#include <QWidget>

#include <memory>

class QUndoCommand;
class ZCalcScopeContainer;

// The calculator window's model side: it owns the calculator scope's rows, turns an accepted text into
// exactly one undo command and offers the row services its commands call. Outside the creation of empty
// rows it changes the scope only through those commands. Main thread only.
class CalculatorWidget : public QWidget, public ICalculatorEditServices, public ICalculatorRows
{
    Q_OBJECT

public:
    explicit CalculatorWidget(QWidget* parent = nullptr);
    ~CalculatorWidget() override;

    // Null for an empty text; the command to push, or none.
    QUndoCommand* MakeAcceptCommand(int row, const QString& text, bool interactive, bool reevaluate);

    int GetSelectedRow() const { return mSelectedRow; }
    void SelectRow(int row);
    bool IsComponentVisible(int component) const { return mVisible.value(component, true); }
    // Times the visibility checks were refreshed.
    int GetVisibilityRefreshCount() const { return mVisibilityRefreshes; }

    // ICalculatorRows
    int RowCount() const override;
    int CountTrailingEmptyRows(int& first) const override;
    void AddEmptyRows(int count, bool undoable) override { AddEmptyExpressions(count, undoable); }
    void OnAcceptExpression(int row, const QString& expression) override;

    // Row services of the commands.
    bool GetRowTextAndId(int row, QString& text, QUuid& id) const;
    bool GetRowConfiguration(int row, ZCalcExpressionSettings& configuration) const;
    void SetRowConfiguration(int row, const ZCalcExpressionSettings& configuration, bool flag);
    QUuid SetRowText(int row, const QString& text, bool redefine, bool keepParse, const QUuid& id,
        ZCalcParserLib::ICalculationTransactionInfo* transaction);
    QUuid ReplaceExpressionAt(int row, const QString& text, bool redefine, bool keepParse, const QUuid& id,
        ZCalcParserLib::ICalculationTransactionInfo* transaction);
    QUuid RedefineExpressionAt(
        int row, bool redefine, const QUuid& id, ZCalcParserLib::ICalculationTransactionInfo* transaction);
    QUuid InsertExpressionAt(int row, const QString& text, bool keepParse, const QUuid& id,
        ZCalcParserLib::ICalculationTransactionInfo* transaction);
    QUuid InsertNamedEmptyExpressionAt(
        int row, const QString& name, const QUuid& id, bool reevaluate) override;
    bool RemoveExpressionAt(int row, bool flag, ZCalcParserLib::ICalculationTransactionInfo* transaction);
    void RemoveExpressionById(
        const QUuid& id, bool flag, ZCalcParserLib::ICalculationTransactionInfo* transaction) override;
    void RemoveTrailingEmptyRows(int count);
    void MoveExpression(int from, int to);
    void AddEmptyExpressions(int count, bool asCommand);
    void AppendEmptyExpression();
    void SelectLastEmptyRow();
    void SetComponentVisible(int component, bool visible);
    void UpdateVisibilityChecks();
    QUuid FinishRowChange(int row);

public slots:
    void SlotAddCalculation();
    void SlotAddConstant();
    void SlotAddModelRange();
    void OnEditCalculationModelRange();
    void OnAddCustomCalculations(const CustomCalcInfoList& customCalcInfoList, bool moveLastToTop);

private:
    ZCalcScopeContainer* Scope() const;
    void AddGenerated(int kind, const QString& definition, bool reevaluate);
    static void PushAsOneStep(QUndoCommand* command);

    int mSelectedRow = -1;
    QMap<int, bool> mVisible;
    int mVisibilityRefreshes = 0;
    std::unique_ptr<ZCalcParserLib::ICalculationTransactionInfo> mTransaction;
};
