#pragma once
#include "CrossPlatform/calculatorui/editors/ICalculationExpressionEditor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEdit.h"
#include "calculator/language/CalcFunctionTypes.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QColor>
#include <QUuid>
#include <QVector>

#include <memory>

class CalculatorMenu;
class QAction;
class QMenu;
class QSignalMapper;
class ZDataToken;
class ZExpressionChangedEventArgs;
class ZExpressionRemovedEventArgs;
namespace ZData {
class ICommonCalculationSource;
}

// The widget in which a calculator formula is typed: a cell editor of the calculator's table, or a
// one-line formula field elsewhere. It shows a bound expression's plain display text while unfocused
// (red as a whole when the expression is invalid) and the engine's coloured editing text while focused;
// a data reference "[name (unit), run]" moves, selects and deletes as one unit, its unit and run are
// changed from menus, and measurements, functions and model ranges come from menus, the "[" key and
// drops. Return, Escape and the loss of focus are reported with the text; with commitsEdits the editor
// also commits the edit itself as undo commands. The undo keys act on the application's undo stack.
// Owned by its Qt parent; main thread only.
class CalculatorTextEdit : public ZTextEdit,
                           public ZCalcParserLib::ICalculationExpressionEditor,
                           public ZEventHandlerHost
{
    Q_OBJECT

public:
    CalculatorTextEdit(
        QWidget* parent, bool withModelRangeAction, bool measurementMenuFirst, bool commitsEdits);
    ~CalculatorTextEdit() override;

    void SetSingleLine(bool singleLine, bool wordWrap);
    // The text in black, or in red with showValidity while the bound expression is invalid. Read as
    // rich text only while the editing form is shown: the display form is plain.
    void SetExpressionText(const QString& text, bool showValidity);
    void SetTextForm(bool editingForm);
    void BindCalculationSource(const ZDataToken& token);
    // Runs the model-range dialog and inserts its range when accepted; always true.
    bool RunModelRangeDialog();
    bool IsModified() const { return mModified; }
    void SelectRange(int from, int to);
    void SetDataParameterMode(bool on);
    void AddSpecialKey(int key);
    QString GetTextEditPlainText() const;

    // With one line, Return only gives the focus to the parent, whose loss-of-focus handling commits.
    void SetEnterLeavesEditor(bool leaves) { mEnterLeavesEditor = leaves; }
    bool IsModelRangePending() const { return mModelRangePending; }
    // True while Return is handled, so that an owner can tell that loss of focus from others.
    bool IsAcceptingByEnter() const { return mAcceptingByEnter; }
    bool IsEditingForm() const { return mEditingForm; }
    ZCalcParserLib::ICalculationExpressionAccess* GetExpression() const { return mExpression; }
    // Made on first use: most editors of the output panels never show it.
    CalculatorMenu* GetInsertMenu() const;
    QMenu* GetChoiceMenu() const { return mPopupMenu.get(); }

    // ICalculationExpressionEditor.
    void RefreshText() override;
    void ShowText(const QString& text) override;
    void SetPendingText(const QString& text) override;
    void ClearPendingText() override;
    void SetExpression(ZCalcParserLib::ICalculationExpressionAccess* expression) override;
    ZCalculationSupport::ICalculationExpression* ApplyText(
        ZCalcParserLib::ICalculationExpressionAccess* current, const QString& text, bool repeated,
        bool keepRow, const QUuid& id, ZCalcParserLib::ICalculationTransactionInfo* transaction,
        QStringList& names) override;

signals:
    void SpecialKeyPressed(Qt::Key key);
    void CalculationEditAccepted(bool modified, const QString& text);
    void CalculationEditLostFocus(bool modified, const QString& text);
    void CalculationEditCancelled();
    void CursorMovedToLine(int lineIndex);
    void HoveredOverFunctionText(ZCalcParserLib::FuncType funcType);

public slots:
    void OnTextChanged();
    void OnTextSizeChanged(const QSize& textSize);
    void OnInsertText(const QString& text);
    void OnMeasurementMenuItemSelected(QAction* action);
    void SlotInvokeModelRangeDialog();
    void SlotAboutToShowContextMenu(QMenu* contextMenu);
    void OnUnitMenuTriggered(QAction* action);
    void OnDataSetMenuTriggered(QAction* action);
    void OnCalculationEditAccepted(bool modified, const QString& text);
    void OnCursorPositionChanged();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The measurement menu a typed bracket opens takes the keyboard: a character typed while it is
    // open closes it and goes on into the text.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // The bound expression's text in either form, as the editors always ask for it.
    QString FormattedText(ZCalcParserLib::ICalculationExpressionAccess* expression, bool editingForm) const;
    void ShowFormattedText(const QString& text, bool showValidity, bool rich);
    // Drops the bound expression's subscriptions and its editor count, leaving the text.
    void UnbindExpression();
    void OnExpressionChanged(
        ZCalculationSupport::ICalculationExpression& sender, ZExpressionChangedEventArgs& args);
    void OnExpressionRemoved(
        ZCalcParserLib::ICalculationExpressionAccess& sender, ZExpressionRemovedEventArgs& args);
    void OnAwaitedExpressionSet(ZData::ICommonCalculationSource& source);
    void ForgetAwaitedSource();

    // Keys.
    bool HandleReferenceArrow(QKeyEvent* event, bool towardsStart);
    bool RemoveReferenceAtCursor(bool backwards);
    void PopUpMeasurementMenu();
    // The text between the two positions replaced by plain text in the format there.
    void ReplaceRange(int from, int to, const QString& text);
    void SnapCursorOutOfReference();
    void UpdateCurrentLine();

    // Pointer.
    void HighlightRange(int from, int to, const QColor& colour);
    void ClearHighlight();
    void OpenChoiceMenu(bool runs, const QPoint& viewportPoint);
    void ExecMenu(QMenu* menu, const QPoint& viewportPoint);
    // The text of a chosen run or unit as it reads, not as the menu shows it.
    static QString ChoiceText(const QAction* action);

    bool mModified = false;
    bool mSingleLine = false;
    bool mCommitsEdits;
    bool mTextOption = false;
    bool mEditingForm = false;
    bool mEnterLeavesEditor = false;
    bool mWithModelRangeAction;
    bool mMeasurementMenuFirst;
    bool mModelRangePending = false;
    bool mAcceptingByEnter = false;
    int mPendingCursorFix = 0;
    int mWrapWidth = 0;
    int mCurrentLine = 0;
    int mHoverUnitStart = -1;
    int mHoverRunStart = -1;
    int mHighlightStart = -1;
    int mHighlightEnd = -1;
    int mMeasurementInsertPos = -1;
    QString mPendingText;
    mutable std::unique_ptr<CalculatorMenu> mInsertMenu;
    bool mParametersOnly = false;
    std::unique_ptr<QMenu> mPopupMenu;
    QVector<int> mSpecialKeys;
    QUuid mAwaitedSourceId;
    ZCalcParserLib::ICalculationExpressionAccess* mExpression = nullptr;
    QSignalMapper* mInsertMapper = nullptr;
    // The context menu's own submenus of the last opening, replaced at the next.
    QPointer<QMenu> mContextMeasurementMenu;
    QPointer<QMenu> mContextFunctionMenu;
};
