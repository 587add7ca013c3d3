#pragma once
#include "CrossPlatform/calculatorui/editors/ICalculatorEditServices.h"
#include "CrossPlatform/calculatorui/window/CalculatorToolForm.h"
#include "CrossPlatform/calculatorui/window/CustomCalcInfo.h"
#include "CrossPlatform/calculatorui/window/ICalculatorRows.h"
#include "calculator/expressions/ZCalcExpressionSettings.h"
#include "calculator/language/CalcFunctionTypes.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QFrame>
#include <QList>
#include <QMap>
#include <QUuid>

#include <memory>

class CalculatorMenu;
class CalculatorOverlay;
class QAction;
class QMenu;
class QMimeData;
class QUndoCommand;
class ZCalcDuplicateAssignmentQueryEventArgs;
class ZCalcScopeContainer;
class ZMenu;
class ZToolButton;
namespace ZCalcParserLib {
class ICalculationScopeContainer;
}
namespace ZData {
class IRepository;
class ZDataSourceDeletedEventArgs;
}

// The calculator's tool window: the rows of scope 1 in a table, the selected row's formula and
// description, the tool row, the insert menus, the button pad and the hint line. It turns an accepted
// text into exactly one undo command and offers the row services its commands call; outside the
// creation of empty rows it changes the scope only through those commands. It may be built before the
// calculation manager exists: it then lists nothing until AttachToCalculationManager. Main thread only.
class CalculatorWidget : public QFrame,
                         public Ui::CalculatorTool,
                         public ZEventHandlerHost,
                         public ICalculatorEditServices,
                         public ICalculatorRows
{
    Q_OBJECT

public:
    // The window's parts that the visibility list shows and hides, and the page tool saves.
    static constexpr int ComponentCount = 15;
    static constexpr int FirstCategoryComponent = 8;

    explicit CalculatorWidget(QWidget* parent = nullptr);
    ~CalculatorWidget() override;

    // Null for an empty text; the command to push, or none.
    QUndoCommand* MakeAcceptCommand(int row, const QString& text, bool interactive, bool reevaluate);

    int GetSelectedRow() const { return mSelectedRow; }
    void SelectRow(int row);
    void UpdateMoveButtons();
    void UpdateExpressionDisplay();
    void UpdateRowDescription();
    // The description line of the row: its message when in error, else what it is; empty outside the
    // rows.
    QString DescribeRow(int row, int& status) const;
    // The row of scope 1 bound to the data source, or -1.
    int RowOfDataSource(const QUuid& dataSourceId) const;

    bool IsComponentVisible(int component) const;
    void SetComponentVisible(int component, bool visible);
    void UpdateVisibilityChecks();
    // Times the visibility checks were refreshed.
    int GetVisibilityRefreshCount() const { return mVisibilityRefreshes; }
    void ShowAllComponents(bool checkActions);
    void ResetLayout();
    // Binds the window to scope 1 of the calculation manager as it is now.
    void AttachToCalculationManager();
    void SetVisibilityButtonHidden(bool hidden);

    // Placement of the table's expression editor.
    bool GetEditorBottomLimit(QRect& limit) const;
    bool IsDataParameterMode() const;
    CalculatorOverlay* ShowEditorOverlay(const QRect& rectangle);
    void HideEditorOverlay();

    ZToolButton* GetVisibilityButton() const { return mVisibilityButton; }
    ZMenu* GetVisibilityList() const { return mVisibilityList; }
    QMenu* GetAddMenu() const { return mAddMenu; }
    CalculatorMenu* GetInsertMenus() const { return mInsertMenus; }
    CalculatorOverlay* GetOverlay() const { return mOverlay; }
    int GetRowCount() const { return mRowCount; }

    // ICalculatorRows
    int RowCount() const override;
    int CountTrailingEmptyRows(int& first) const override;
    void AddEmptyRows(int count, bool undoable) override { AddEmptyExpressions(count, undoable); }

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
    QUuid FinishRowChange(int row);

signals:
    void InsertText(const QString& text);
    void DataSourceMenuAction(QAction* action);

public slots:
    void OnSelectExpression(int index);
    void OnAcceptExpression(int row, const QString& expression) override;
    void OnMMLDragStarted(int rowIndex, QMimeData* data);
    void SlotAddCalculation();
    void SlotAddConstant();
    void SlotAddModelRange();
    void SlotDeleteCalculation();
    void SlotAcceptCalculation();
    void SlotMoveCalculationUp();
    void SlotMoveCalculationDown();
    void SlotToggleComponentVisibility(bool checked);
    void OnEditCalculationProperties();
    void OnEditCalculationModelRange();
    void OnAngleModeChanged(bool useDegrees);
    void OnTimerModeChanged(bool state);
    // A click into the formula's box edits the selected row, or the row to enter a new one in.
    void OnExpressionViewClicked();
    void SlotIncreaseHeight();
    void SlotDecreaseHeight();
    void OnVisibilityChanged(bool visible);
    void OnInsertText(const QString& text);
    void OnDataSourceMenuItemSelected(QAction* action);
    void OnCurrentHintChanged(const QString& hintText);
    void OnHoveredOverFunctionText(ZCalcParserLib::FuncType funcType);
    void OnAddCustomCalculations(const CustomCalcInfoList& customCalcInfoList, bool moveLastToTop);
    void SlotSpewDataSourcesToOutput();
    // Diagnostics of other builds; nothing here.
    void OnShowExpressionDiagram() { }
    void OnShowBundleDiagram() { }
    void OnShowContainerDependencies() { }
    void SlotCreateTestExpression() { }
    void OnPerformEngineeringTest() { }
    void SlotSpewDataToOutput() { }
    void SlotSpewDataSymbolsToOutput() { }
    void SlotReparseAllExpressions() { }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct PropertyAdapters
    {
        QObject* mMeasurement = nullptr;
        QObject* mFormatter = nullptr;
        QObject* mDataSet = nullptr;
    };

    ZCalcScopeContainer* Scope() const;
    void SetUpForm();
    void BuildVisibilityMenu();
    void Subscribe(ZCalcScopeContainer* scope);
    void OnScopeChanged(ZCalcParserLib::ICalculationScopeContainer* container);
    void OnDuplicateAssignmentQuery(
        ZCalcParserLib::ICalculationScopeContainer* container, ZCalcDuplicateAssignmentQueryEventArgs* args);
    void OnDataSourceDeleted(ZData::IRepository& repository, ZData::ZDataSourceDeletedEventArgs& args);
    void DropPropertyAdapters(const QUuid& id, PropertyAdapters& adapters);
    void ChangeMode(bool timer, bool state);
    QString FormatValueHint(int row, int textId) const;
    void AddGenerated(int kind, const QString& definition, bool reevaluate);
    static void PushAsOneStep(QUndoCommand* command);

    int mSelectedRow = 0;
    int mRowCount = 0;
    bool mFirstShowPending = true;
    int mVisibilityRefreshes = 0;
    CalculatorMenu* mInsertMenus = nullptr;
    QMenu* mMeasurementMenu = nullptr;
    QMenu* mAddMenu = nullptr;
    ZToolButton* mVisibilityButton = nullptr;
    ZMenu* mVisibilityList = nullptr;
    QList<QAction*> mVisibilityActions;
    ZCalcScopeContainer* mScope = nullptr;
    CalculatorOverlay* mOverlay = nullptr;
    QMap<QUuid, PropertyAdapters> mPropertyAdapters;
    bool mWatchingDeletions = false;
    std::unique_ptr<ZCalcParserLib::ICalculationTransactionInfo> mTransaction;
};
