/*
 * Supplies the table's two cell editors, a CalculatorTextEdit for expressions and a VNUnitEdit for
 * units, and carries their contents to and from the model. createEditor places the expression
 * editor on an overlay of the window, so it can reach beyond its row. Leaving an editor brings
 * eventFilter into play, which commits through setModelData and then closes with a hint. The
 * RequestUnitEdit property on the editor links those steps: setModelData sets it, and eventFilter
 * reads it to decide whether the unit cell opens next.
 */
#include "CrossPlatform/calculatorui/window/CalculatorTableViewDelegate.h"

#include "CrossPlatform/calculatorui/editors/CalculatorTextEdit.h"
#include "CrossPlatform/calculatorui/window/CalculatorOverlay.h"
#include "CrossPlatform/calculatorui/window/CalculatorTableModel.h"
#include "CrossPlatform/calculatorui/window/CalculatorTableView.h"
#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNUnitEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>

namespace {
constexpr int UnitColumnMinimumWidth = 100;
constexpr int UnitHintText = 10141;
constexpr int CustomTypeFirst = 1000;
constexpr QChar LeftToRightMark(0x200E);
constexpr QChar RightToLeftMark(0x200F);

// The generic type fills the upper 32 bits and the unit the lower 32: type 3 with unit 5 gives
// 12884901893. The casts to quint32 keep a negative unit from spreading its sign bits over the
// type.
quint64 PackedUnit(int genericType, int unit)
{
    return (quint64(quint32(genericType)) << 32) | quint32(unit);
}
} // namespace

const char* const CalculatorTableViewDelegate::RequestUnitEditProperty = "RequestUnitEdit";

CalculatorTableViewDelegate::CalculatorTableViewDelegate(CalculatorTableView* view)
    : QStyledItemDelegate(view)
    , mView(view)
{
}

QWidget* CalculatorTableViewDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    if (!mView)
        return nullptr;
    // A commit request left from an earlier editor must not make this one go on to the unit cell.
    mView->SetCommitRequest(false);
    const bool rightToLeft = QApplication::layoutDirection() == Qt::RightToLeft;
    CalculatorWidget* window = mView->GetWindow();
    if (index.column() == 0) {
        if (!window)
            return nullptr;
        // The overlay is the window's child: the view's place is taken in the window's coordinates.
        QRect target(mView->mapTo(window, QPoint(0, 0)), mView->size());
        int depth = EditorExtraDepth;
        QRect limit;
        // Measured while target is still the whole view. With the view at y 100 to 299 and the
        // limit's top at 350, depth is 51; a header of 24 then moves the top to 124, the height
        // becomes 176 + 51 = 227, and the bottom lands on 350.
        if (window->GetEditorBottomLimit(limit))
            depth = limit.top() - target.bottom();
        const int columnWidth = mView->columnWidth(0);
        if (rightToLeft)
            target.setLeft(target.right() - mView->verticalHeader()->width() - columnWidth);
        else
            target.setLeft(target.left() + mView->verticalHeader()->width() + 2);
        target.setTop(target.top() + mView->horizontalHeader()->height());
        target.setWidth(columnWidth);
        target.setHeight(target.height() + depth);
        // The editor's parent is the overlay, not the viewport passed in, so it is not clipped to
        // the table.
        CalculatorOverlay* overlay = window->ShowEditorOverlay(target);
        auto* editor = new CalculatorTextEdit(overlay, true, true, false);
        editor->setFont(mView->font());
        // The overlay is see-through; the editor is not.
        editor->setPalette(QApplication::palette(mView));
        editor->viewport()->setPalette(QApplication::palette(mView));
        editor->viewport()->setAutoFillBackground(true);
        connect(editor, &CalculatorTextEdit::HoveredOverFunctionText, window,
            &CalculatorWidget::OnHoveredOverFunctionText);
        editor->SetSingleLine(true, true);
        editor->SetEnterLeavesEditor(true);
        // Starts as a real bool, since eventFilter accepts no other type as a request.
        editor->setProperty(RequestUnitEditProperty, false);
        editor->setLayoutDirection(QApplication::layoutDirection());
        editor->SetDataParameterMode(window->IsDataParameterMode());
        if (ZUndoStack* stack = ZUndoStack::Instance())
            stack->ActivateEditStack();
        return editor;
    }
    if (index.column() == 1) {
        auto* editor = new VNUnitEdit(parent);
        editor->mReturnFocusToParent = true;
        // Greyed while empty, never taken as the unit.
        editor->setPlaceholderText(ZResourceManager::GetString(UnitHintText));
        editor->setMinimumWidth(UnitColumnMinimumWidth);
        editor->setLayoutDirection(QApplication::layoutDirection());
        return editor;
    }
    return nullptr;
}

void CalculatorTableViewDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* expression = qobject_cast<CalculatorTextEdit*>(editor)) {
        expression->SetExpressionText(index.data(Qt::EditRole).toString(), false);
        if (mView && mView->IsSelectingName()) {
            const QString plain = expression->GetTextEditPlainText();
            // A direction mark at the front is not part of the name. For a mark followed by a name
            // of length 2 the selection runs from 1 to 3.
            const int start = plain.startsWith(LeftToRightMark) || plain.startsWith(RightToLeftMark) ? 1 : 0;
            const int length = index.data(CalculatorTableModel::NameLengthRole).toInt();
            expression->SelectRange(start, start + length);
        }
        return;
    }
    if (auto* unit = qobject_cast<VNUnitEdit*>(editor))
        unit->SetDataSource(QUuid(index.data(Qt::EditRole).toString()));
}

// Has to run before the editor is closed, because for expressions it leaves the request for the
// unit cell on the editor.
void CalculatorTableViewDelegate::setModelData(
    QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (index.column() == 0) {
        auto* expression = qobject_cast<CalculatorTextEdit*>(editor);
        if (!expression)
            return;
        // An unchanged expression is not written back. It can still lead to the unit cell if
        // SelectAndEdit asked for that, and the request is used up here.
        if (expression->IsModified()) {
            model->setData(index, expression->GetTextEditPlainText(), Qt::EditRole);
            if (mView) {
                mView->resizeRowToContents(index.row());
                if (mView->AdjustMinimumHeight())
                    mView->updateGeometry();
            }
            // Asked after setData, so the answer is about the new expression.
            if (index.data(CalculatorTableModel::UnitlessRole).toBool())
                expression->setProperty(RequestUnitEditProperty, true);
        } else if (mView && mView->IsRequestingUnit()) {
            expression->setProperty(RequestUnitEditProperty, true);
            mView->SetRequestingUnit(false);
        }
        return;
    }
    auto* unit = qobject_cast<VNUnitEdit*>(editor);
    if (!unit || index.column() != 1)
        return;
    int code = unit->mUnitType;
    int genericType = unit->mMeasurementType;
    if (unit->text().isEmpty()) {
        // A cleared cell takes the unit away and keeps the row's generic type.
        const auto* table = qobject_cast<const CalculatorTableModel*>(model);
        ZData::IDataSource* source = table ? table->DataSourceOfRow(index) : nullptr;
        code = 0;
        genericType = source ? source->GetGenericType() : 0;
    }
    // Code 0 removes the unit, custom types are stored as text, and other known units are packed.
    // With code -1 or generic type 0 nothing is written, so the row keeps the unit it had.
    if (code == 0) {
        model->setData(index, QVariant::fromValue(PackedUnit(genericType, 0)), Qt::EditRole);
    } else if (genericType >= CustomTypeFirst) {
        model->setData(index, unit->text(), Qt::EditRole);
    } else if (code != -1 && genericType != 0) {
        model->setData(index, QVariant::fromValue(PackedUnit(genericType, code)), Qt::EditRole);
    }
}

void CalculatorTableViewDelegate::updateEditorGeometry(
    QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QRect place = option.rect;
    // The overlay already begins at column 0, whereas in right-to-left layout the cell's x in the
    // viewport does not; x is therefore 0 within the overlay.
    if (index.column() == 0 && QApplication::layoutDirection() == Qt::RightToLeft)
        place.moveLeft(0);
    editor->setGeometry(place);
}

// Focus loss is handled here in place of the base class; other events, keys among them, still go
// to it. Returning false lets the editor process its own FocusOut as well.
bool CalculatorTableViewDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return QStyledItemDelegate::eventFilter(object, event);
    auto* editor = qobject_cast<QWidget*>(object);
    // An open popup, such as a completer's list, takes the focus only for a while and must not end
    // the edit.
    if (!editor || QApplication::activePopupWidget() || QApplication::focusWidget() == editor)
        return false;
    // A window losing its activation (to a list or a completer as it closes, or to another program)
    // keeps the cell open: it has the focus again when the window is active again.
    if (static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
        return false;
    auto* unit = qobject_cast<VNUnitEdit*>(editor);
    auto* expression = qobject_cast<CalculatorTextEdit*>(editor);
    // This and the pending range dialog come before commitData, so setModelData reads the editor
    // as they leave it.
    if (unit)
        unit->SlotEditAccepted();
    if (expression && expression->IsModelRangePending())
        expression->RunModelRangeDialog();
    emit commitData(editor);
    // Just Enter or a commit request may lead on to the unit cell; an editor left by a mouse click
    // closes without it.
    const bool handOn
        = (expression && expression->IsAcceptingByEnter()) || (mView && mView->GetCommitRequest());
    const QVariant request = editor->property(RequestUnitEditProperty);
    // A unit editor does not have the property, so its invalid value counts as no request and the
    // view gets NoHint.
    const bool toUnit = handOn && request.userType() == QMetaType::Bool && request.toBool();
    emit closeEditor(editor, toUnit ? QAbstractItemDelegate::EditNextItem : QAbstractItemDelegate::NoHint);
    return false;
}

void CalculatorTableViewDelegate::initStyleOption(
    QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // The highlighted text of the current row turns faintly red when its expression is neither
    // usable nor empty. With no current cell the row is -1 and matches nothing.
    if (mView && index.column() == 0 && index.row() == mView->currentIndex().row()) {
        const auto* model = qobject_cast<const CalculatorTableModel*>(index.model());
        if (model && !model->IsRowUsableOrEmpty(index))
            option->palette.setColor(QPalette::All, QPalette::HighlightedText, QColor(255, 240, 240));
    }
    QStyledItemDelegate::initStyleOption(option, index);
}
