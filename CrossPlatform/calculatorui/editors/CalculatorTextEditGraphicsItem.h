#pragma once
#include "CrossPlatform/calculatorui/editors/ICalculationExpressionEditor.h"
#include "_OrvikGUILib/CrossPlatform/table/ITableExpressionEditor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "calculator/language/CalcFunctionTypes.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QPointer>
#include <QSize>
#include <QVector>

#include <memory>

class CalculatorMenu;
class QAction;
class QMenu;
class QSignalMapper;
class ZDataToken;
class ZExpressionRemovedEventArgs;

// The calculator formula editor as an item of a graphics scene, for a table's calculation header: the
// bound expression's text, red when invalid, data references that move and delete as one unit, Return
// to accept and Escape to cancel, measurements and model ranges inserted as plain text. A disabled item
// is an empty grey box. Owned by its parent item; main thread only.
class CalculatorTextEditGraphicsItem : public ZTextItemWidget,
                                       public ITableExpressionEditor,
                                       public ZCalcParserLib::ICalculationExpressionEditor,
                                       public ZEventHandlerHost
{
    Q_OBJECT

public:
    CalculatorTextEditGraphicsItem(QGraphicsItem* parent, bool withModelRangeAction, bool commitsEdits);
    ~CalculatorTextEditGraphicsItem() override;

    // Names and units come from files and typing: the display form is shown as it is, never as markup;
    // only the engine's editing form is.
    void SetExpressionText(const QString& text, bool showValidity);
    void SetTextForm(bool editingForm);
    // A table display calls the invokable ones by name, so that a stand-in strip can take this one's place.
    Q_INVOKABLE void BindCalculationSource(const ZDataToken& token);
    // Runs the model-range dialog and inserts its range when accepted; always true.
    Q_INVOKABLE bool RunModelRangeDialog();
    void SelectRange(int from, int to);
    Q_INVOKABLE void MoveCursorToEnd();
    void AddSpecialKey(int key);
    // The token's reference at the cursor; without undo steps when withoutUndo.
    Q_INVOKABLE void InsertDataToken(const ZDataToken& token, bool withoutUndo);

    // The keep flag the editor hands to the expression-edit commands of its accepted texts; set at
    // first, a table whose calculations are trial parameters clears it.
    Q_INVOKABLE void SetEditCommandKeepFlag(bool keep) { mEditCommandKeepFlag = keep; }
    bool GetEditCommandKeepFlag() const { return mEditCommandKeepFlag; }
    bool IsModified() const { return mModified; }
    Q_INVOKABLE bool IsModelRangePending() const { return mModelRangePending; }
    bool IsEditingForm() const { return mEditingForm; }
    ZCalcParserLib::ICalculationExpressionAccess* GetExpression() const { return mExpression; }
    CalculatorMenu* GetInsertMenu() const { return mInsertMenu.get(); }
    // The highlighted reference parts the paint draws.
    const QVector<QAbstractTextDocumentLayout::Selection>& GetHighlight() const { return mExtraSelections; }

    // ITableExpressionEditor
    bool IsEditorVisible() const override;
    int EditorHeight() const override;
    int EditorWidth() const override;
    Q_INVOKABLE void ClearEditor() override;
    void SetEditorSize(int width, int height) override;
    void SetEditorGeometry(int x, int y, int width, int height) override;

    // ICalculationExpressionEditor
    void RefreshText() override;
    void ShowText(const QString& text) override;
    void SetPendingText(const QString& text) override;
    void ClearPendingText() override;
    void SetExpression(ZCalcParserLib::ICalculationExpressionAccess* expression) override;
    ZCalculationSupport::ICalculationExpression* ApplyText(
        ZCalcParserLib::ICalculationExpressionAccess* current, const QString& text, bool repeated,
        bool keepRow, const QUuid& id, ZCalcParserLib::ICalculationTransactionInfo* transaction,
        QStringList& names) override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void SizeChanged(const QSize& size);
    void SpecialKeyPressed(Qt::Key key);
    void CalculationEditAccepted(bool modified, const QString& text);
    void CalculationEditLostFocus(bool modified, const QString& text);
    void CalculationEditCancelled();
    void HoveredOverFunctionText(ZCalcParserLib::FuncType funcType);

public slots:
    void OnTextChanged();
    void OnTextSizeChanged(const QSize& textSize);
    void OnInsertText(const QString& text);
    void OnMeasurementMenuItemSelected(QAction* action);
    void SlotInvokeModelRangeDialog();
    void OnCalculationEditAccepted(bool modified, const QString& text);
    void OnCursorPositionChanged();
    void SlotAboutToShowContextMenu(QMenu* contextMenu);
    void OnUnitMenuTriggered(QAction* action);
    void OnDataSetMenuTriggered(QAction* action);

protected:
    // Keys and focus of the text, before the text handles them.
    bool BeforeTextEvent(QEvent* event) override;
    void AfterTextEvent(QEvent* event) override;
    // A disabled item shows no text.
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    QString FormattedText(ZCalcParserLib::ICalculationExpressionAccess* expression, bool editingForm) const;
    bool HandleKey(QKeyEvent* event);
    void PopUpMeasurementMenu();
    void Hover(const QPointF& point);
    void Release(const QPointF& point);
    void OpenChoiceMenu(bool runs, const QPointF& point);
    void ExecMenu(QMenu* menu, const QPointF& point);
    void HighlightRange(int from, int to, const QColor& colour);
    void ClearHighlight();
    void ReplaceRange(int from, int to, const QString& text);
    void SnapCursorOutOfReference();
    void UnbindExpression();
    void OnExpressionRemoved(
        ZCalcParserLib::ICalculationExpressionAccess& sender, ZExpressionRemovedEventArgs& args);

    bool mModified = false;
    bool mCommitsEdits;
    bool mEditCommandKeepFlag = true;
    bool mTextOption = false;
    bool mEditingForm = false;
    bool mWithModelRangeAction;
    bool mModelRangePending = false;
    bool mAcceptingByEnter = false;
    int mPendingCursorFix = 0;
    int mHoverUnitStart = -1;
    int mHoverRunStart = -1;
    int mHighlightStart = -1;
    int mHighlightEnd = -1;
    int mMeasurementInsertPos = -1;
    QString mPendingText;
    std::unique_ptr<CalculatorMenu> mInsertMenu;
    std::unique_ptr<QMenu> mPopupMenu;
    QVector<int> mSpecialKeys;
    ZCalcParserLib::ICalculationExpressionAccess* mExpression = nullptr;
    QSignalMapper* mInsertMapper = nullptr;
    // The context menu's own submenus of the last opening, replaced at the next.
    QPointer<QMenu> mContextMeasurementMenu;
    QPointer<QMenu> mContextFunctionMenu;
};
