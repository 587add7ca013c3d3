/*
 * Lets a calculator formula be shown and edited as an item in a graphics scene. Events for the
 * text pass through BeforeTextEvent, which deals with keys, drags, hovering and focus or leaves
 * them to the text item, and AfterTextEvent opens the measurement menu once a typed "[" is in the
 * text. A bound expression supplies the text in two forms, and mEditingForm decides whether
 * SetExpressionText reads it as markup or as plain text. Hovering stores the positions of the
 * reference part under the pointer; a mouse release uses them to open a menu of units or runs,
 * whose handlers then replace that part. Edits set mModified, and accepting or losing the focus
 * reports the flag and the text, then returns to the display form.
 */
#include "CrossPlatform/calculatorui/editors/CalculatorTextEditGraphicsItem.h"

#include "CrossPlatform/calculatorui/editors/CalculationCommit.h"
#include "CrossPlatform/calculatorui/editors/CalculationCursorEditing.h"
#include "CrossPlatform/calculatorui/editors/CalculationTextHelpers.h"
#include "CrossPlatform/calculatorui/editors/CalculatorMenu.h"
#include "CrossPlatform/calculatorui/editors/ModelRangeDialog.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemEditor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZViewSceneTransformer.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/tree/FormulaTextHelpers.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"

#include <QAction>
#include <QFocusEvent>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QSignalMapper>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>

using ZCalcParserLib::ICalculationExpressionAccess;

namespace {
const QColor ItemTextBlack(0, 0, 0, 255);
const QColor ItemTextRed(255, 0, 0, 255);
const QColor DisabledItemFill(240, 240, 240);
constexpr int DataParameterSourceType = 1017;

// Null comes back for a null expression and while there is no manager. Passed on to SetExpression,
// it unbinds the item and empties the text.
ICalculationExpressionAccess* ItemAccessOf(ZCalculationSupport::ICalculationExpression* expression)
{
    ZCalcManager* manager = ZCalcManager::Instance();
    return expression && manager ? manager->ToExpressionAccess(expression) : nullptr;
}
} // namespace

CalculatorTextEditGraphicsItem::CalculatorTextEditGraphicsItem(
    QGraphicsItem* parent, bool withModelRangeAction, bool commitsEdits)
    : ZTextItemWidget(parent, true)
    , mCommitsEdits(commitsEdits)
    , mWithModelRangeAction(withModelRangeAction)
    , mInsertMenu(std::make_unique<CalculatorMenu>(nullptr, false))
    , mPopupMenu(std::make_unique<QMenu>())
{
    // Pointer moves without a button reach the text, where the hover reads them.
    mTextItem->setAcceptHoverEvents(true);
    SetEditable(true);
    SetSingleLineMode(true);
    // The table that holds the item gives it its place and size, below the text's own height too.
    setMinimumSize(0, 0);
    // Format changes count as changes too.
    connect(
        GetDocument(), &QTextDocument::contentsChanged, this, &CalculatorTextEditGraphicsItem::OnTextChanged);
    connect(this, &ZTextItemWidget::CursorPositionChanged, this,
        &CalculatorTextEditGraphicsItem::OnCursorPositionChanged);
    // Accepting an edit and losing the focus share one slot here, so they commit alike. With
    // commitsEdits off, the two signals are all that leaves the item.
    if (mCommitsEdits) {
        connect(this, &CalculatorTextEditGraphicsItem::CalculationEditAccepted, this,
            &CalculatorTextEditGraphicsItem::OnCalculationEditAccepted);
        connect(this, &CalculatorTextEditGraphicsItem::CalculationEditLostFocus, this,
            &CalculatorTextEditGraphicsItem::OnCalculationEditAccepted);
    }
    // The function entries of the context menu go through this mapper, which turns them into the
    // text given to OnInsertText.
    mInsertMapper = new QSignalMapper(this);
    connect(mInsertMapper, &QSignalMapper::mappedString, this, &CalculatorTextEditGraphicsItem::OnInsertText);
    connect(mInsertMenu.get(), &CalculatorMenu::MenuItemPressed, this,
        &CalculatorTextEditGraphicsItem::OnInsertText);
    if (QMenu* measurements = mInsertMenu->FindInsertMeasurementMenu())
        connect(measurements, &QMenu::triggered, this,
            &CalculatorTextEditGraphicsItem::OnMeasurementMenuItemSelected);
    connect(mInsertMenu.get(), &CalculatorMenu::InvokeModelRangeDialog, this,
        &CalculatorTextEditGraphicsItem::SlotInvokeModelRangeDialog);
    connect(this, &ZTextItemWidget::AboutToShowContextMenu, this,
        &CalculatorTextEditGraphicsItem::SlotAboutToShowContextMenu);
}

CalculatorTextEditGraphicsItem::~CalculatorTextEditGraphicsItem()
{
    // The expression can outlive the item, so its handler and use count go first. The menus are
    // members and are destroyed after this body, hence their connections are cut while the item is
    // still whole.
    UnbindExpression();
    mInsertMenu->disconnect(this);
    mPopupMenu->disconnect(this);
}

QString CalculatorTextEditGraphicsItem::FormattedText(
    ICalculationExpressionAccess* expression, bool editingForm) const
{
    return expression ? expression->GetText(editingForm, mTextOption, false, true) : QString();
}

// Rewrites the whole document. In the display form the colour comes from the format: red when
// showValidity is set and the bound expression's state is not usable, black otherwise. The editing
// form is inserted as HTML and does not use that format.
void CalculatorTextEditGraphicsItem::SetExpressionText(const QString& text, bool showValidity)
{
    QTextCharFormat format;
    format.setForeground(showValidity && mExpression && !IsUsableExpressionState(mExpression->GetState())
            ? ItemTextRed
            : ItemTextBlack);
    QTextDocument* document = GetDocument();
    document->clear();
    QTextCursor cursor(document);
    // Only the engine's editing form is markup: a plain text holding "<" or "&" must read as typed.
    if (mEditingForm)
        cursor.insertHtml(text);
    else
        cursor.insertText(text, format);
    if (!text.isEmpty()) {
        // The count includes the closing paragraph separator: "2*x" gives 4, and the cursor is
        // placed at 3, the end of the text.
        cursor.setPosition(document->characterCount() - 1);
        SetTextCursor(cursor);
    }
    // Typing goes on in black after a red text. The flag is cleared after this, since clearing,
    // inserting and recolouring all reach OnTextChanged, which would leave the item marked as
    // edited by the user.
    SetTextColor(ItemTextBlack);
    mModified = false;
}

void CalculatorTextEditGraphicsItem::SetTextForm(bool editingForm)
{
    // While a text is pending it is shown in place of either form, and mEditingForm is not
    // changed.
    if (!mPendingText.isEmpty()) {
        SetExpressionText(mPendingText, false);
        return;
    }
    if (!mExpression || editingForm == mEditingForm)
        return;
    // SetExpressionText chooses between insertHtml and insertText by this member, so it has to be
    // set before the call.
    mEditingForm = editingForm;
    SetExpressionText(FormattedText(mExpression, editingForm), !editingForm);
}

void CalculatorTextEditGraphicsItem::RefreshText()
{
    if (mExpression)
        SetExpressionText(FormattedText(mExpression, mEditingForm), !mEditingForm);
}

void CalculatorTextEditGraphicsItem::ShowText(const QString& text)
{
    SetExpressionText(text, false);
}

void CalculatorTextEditGraphicsItem::SetPendingText(const QString& text)
{
    mPendingText = text;
}

void CalculatorTextEditGraphicsItem::ClearPendingText()
{
    mPendingText.clear();
}

void CalculatorTextEditGraphicsItem::UnbindExpression()
{
    // The counterpart of SetExpression: one handler removed and one use given back for each
    // binding. It leaves the shown text alone, and does nothing when no expression is bound.
    if (!mExpression)
        return;
    mExpression->ExpressionRemoved.RemoveHandler(
        ZTwoArgDelegate(this, &CalculatorTextEditGraphicsItem::OnExpressionRemoved));
    mExpression->DecrementUseCount();
    mExpression = nullptr;
}

void CalculatorTextEditGraphicsItem::SetExpression(ICalculationExpressionAccess* expression)
{
    // Rebinding the same expression would only cost the user the typed text, so it is ignored. A
    // null expression empties the item.
    if (expression == mExpression)
        return;
    UnbindExpression();
    mExpression = expression;
    if (!mExpression) {
        SetExpressionText(QString(), false);
        return;
    }
    SetExpressionText(FormattedText(mExpression, mEditingForm), !mEditingForm);
    mExpression->IncrementUseCount();
    mExpression->ExpressionRemoved.AddHandler(
        ZTwoArgDelegate(this, &CalculatorTextEditGraphicsItem::OnExpressionRemoved));
    setToolTip(GetExpressionStateMessage(mExpression->GetState(), mExpression->GetErrorChar()));
}

void CalculatorTextEditGraphicsItem::OnExpressionRemoved(
    ICalculationExpressionAccess& sender, ZExpressionRemovedEventArgs&)
{
    // A removal reported for another expression is ignored. For the bound one the item is unbound
    // and emptied, so no pointer to the removed expression remains.
    if (&sender != mExpression)
        return;
    SetExpression(nullptr);
    SetExpressionText(QString(), false);
}

void CalculatorTextEditGraphicsItem::BindCalculationSource(const ZDataToken& token)
{
    ZData::ICommonCalculationSource* source = nullptr;
    if (ZCalculationSupport::ICalculationExpression* expression
        = GetTokenCalculationExpression(token, mCommitsEdits, &source))
        SetExpression(ItemAccessOf(expression));
    // Set whether or not the token led to an expression, so the insert menu follows the kind of
    // source the token names.
    mInsertMenu->SetParametersOnly(token.GetDataSourceType() == DataParameterSourceType);
}

ZCalculationSupport::ICalculationExpression* CalculatorTextEditGraphicsItem::ApplyText(
    ICalculationExpressionAccess* current, const QString& text, bool, bool keepRow, const QUuid& id,
    ZCalcParserLib::ICalculationTransactionInfo* transaction, QStringList& names)
{
    bool matched = false;
    QString errorText;
    ZCalculationSupport::ICalculationExpression* result = CreateExpressionFromText(
        current, text, keepRow, nullptr, transaction, names, matched, errorText, id);
    ICalculationExpressionAccess* access = ItemAccessOf(result);
    // The text is rewritten when a match is reported; otherwise the typed text stays as it is. The
    // new expression is returned but not bound here, so a caller that wants it shown from now on
    // has to call SetExpression.
    if (matched && access)
        SetExpressionText(FormattedText(access, mEditingForm), !mEditingForm);
    if (access)
        setToolTip(GetExpressionStateMessage(access->GetState(), access->GetErrorChar()));
    return result;
}

void CalculatorTextEditGraphicsItem::OnCalculationEditAccepted(bool modified, const QString& text)
{
    CommitExpression(mExpression, modified, StripDirectionMarks(text), mEditCommandKeepFlag);
}

void CalculatorTextEditGraphicsItem::OnTextChanged()
{
    mModified = true;
}

void CalculatorTextEditGraphicsItem::OnTextSizeChanged(const QSize& textSize)
{
    emit SizeChanged(textSize);
}

void CalculatorTextEditGraphicsItem::OnCursorPositionChanged()
{
    // HandleKey leaves 1 or 2 here for the Up and Down keys, and the next cursor move uses it up;
    // other moves pass through untouched. With 2, set for Shift, a selection is widened to whole
    // references.
    if (mPendingCursorFix == 0)
        return;
    const bool widen = mPendingCursorFix == 2;
    // Cleared before SetTextCursor, which can move the cursor and bring control back here; the
    // second call then returns at once.
    mPendingCursorFix = 0;
    QTextCursor cursor = GetTextCursor();
    if (SnapToReferences(cursor, widen && cursor.hasSelection()))
        SetTextCursor(cursor);
}

void CalculatorTextEditGraphicsItem::MoveCursorToEnd()
{
    QTextCursor cursor = GetTextCursor();
    cursor.movePosition(QTextCursor::End);
    SetTextCursor(cursor);
}

void CalculatorTextEditGraphicsItem::SelectRange(int from, int to)
{
    QTextCursor cursor = GetTextCursor();
    const int last = GetDocument()->characterCount() - 1;
    // Out-of-range ends are pulled into the text. With "x+1" the last position is 3, so
    // SelectRange(1, 50) selects 1 to 3.
    cursor.setPosition(qBound(0, from, last));
    cursor.setPosition(qBound(0, to, last), QTextCursor::KeepAnchor);
    SetTextCursor(cursor);
}

void CalculatorTextEditGraphicsItem::AddSpecialKey(int key)
{
    if (!mSpecialKeys.contains(key))
        mSpecialKeys.append(key);
}

void CalculatorTextEditGraphicsItem::OnInsertText(const QString& text)
{
    if (text.isEmpty())
        return;
    QTextCursor cursor = GetTextCursor();
    if (InsertFunctionTemplate(text, cursor))
        SetTextCursor(cursor);
}

void CalculatorTextEditGraphicsItem::OnMeasurementMenuItemSelected(QAction* action)
{
    // The focus comes before the cursor is read: FocusIn may swap in the editing form, and
    // positions taken earlier would belong to the text it replaced.
    FocusText(Qt::OtherFocusReason);
    if (!action || action->text().isEmpty()) {
        mMeasurementInsertPos = -1;
        return;
    }
    const QString name = action->property(CalculatorMenuNames::MeasurementNameProperty).toString();
    const bool isMeasurement = action->property(CalculatorMenuNames::IsMeasurementProperty).toBool();
    QTextCursor cursor = GetTextCursor();
    QTextDocument* document = GetDocument();
    // The typed bracket is replaced, if it is still where it was typed.
    const int bracket = mMeasurementInsertPos;
    // With the bracket typed at 4 and still there, 4 to 5 is selected and the reference takes its
    // place. If the character at 4 is now another one, the reference goes in at the cursor and
    // nothing typed is lost.
    if (bracket >= 0 && bracket + 1 < document->characterCount()
        && document->characterAt(bracket) == QLatin1Char('[')) {
        cursor.setPosition(bracket);
        cursor.setPosition(bracket + 1, QTextCursor::KeepAnchor);
    }
    InsertMeasurementReference(name, isMeasurement, cursor);
    SetTextCursor(cursor);
    // The position serves one insertion. Left in place, it could make a later choice from the
    // context menu replace an unrelated bracket.
    mMeasurementInsertPos = -1;
}

void CalculatorTextEditGraphicsItem::InsertDataToken(const ZDataToken& token, bool withoutUndo)
{
    QString reference;
    // A token that cannot be written as a reference inserts nothing and leaves the undo setting
    // alone.
    if (!FormatReference(token, reference) || reference.isEmpty())
        return;
    QTextDocument* document = GetDocument();
    // The earlier setting is remembered and put back, so a document that was not recording undo
    // steps does not start to after this call.
    const bool recording = document->isUndoRedoEnabled();
    if (withoutUndo)
        document->setUndoRedoEnabled(false);
    QTextCursor cursor = GetTextCursor();
    if (InsertFunctionTemplate(reference, cursor))
        SetTextCursor(cursor);
    if (withoutUndo)
        document->setUndoRedoEnabled(recording);
}

void CalculatorTextEditGraphicsItem::SlotInvokeModelRangeDialog()
{
    // The flag goes up before the focus moves, so that handlers of the resulting loss of focus can
    // already see that a model range was asked for. The dialog itself waits for
    // RunModelRangeDialog.
    mModelRangePending = true;
    if (QGraphicsWidget* parent = parentWidget())
        parent->setFocus(Qt::OtherFocusReason);
}

bool CalculatorTextEditGraphicsItem::RunModelRangeDialog()
{
    ModelRangeDialog dialog(nullptr, false);
    if (IUserAsker::Instance().RunDialog(&dialog) == QDialog::Accepted) {
        QTextCursor cursor = GetTextCursor();
        if (InsertModelRangeAt(*GetDocument(), cursor, dialog.RangeText())) {
            // The insertion worked on a copy of the cursor, so the copy is put back to leave the
            // caret where the insertion ended.
            SetTextCursor(cursor);
            mModified = true;
        }
    }
    mModelRangePending = false;
    return true;
}

void CalculatorTextEditGraphicsItem::PopUpMeasurementMenu()
{
    QMenu* measurements = mInsertMenu->FindInsertMeasurementMenu();
    if (!measurements)
        return;
    // The bracket has just been typed, so it stands one position before the cursor: with the
    // cursor at 5 it is at 4. OnMeasurementMenuItemSelected checks that it is still there before
    // replacing it.
    mMeasurementInsertPos = GetTextCursor().position() - 1;
    const QPointF corner = boundingRect().bottomLeft();
    if (ZViewSceneTransformer::ExecContextMenu(this, measurements, corner))
        return;
    if (QAction* chosen = IUserAsker::Instance().ExecMenu(measurements, corner.toPoint()))
        OnMeasurementMenuItemSelected(chosen);
}

bool CalculatorTextEditGraphicsItem::HandleKey(QKeyEvent* event)
{
    // A new key press ends the claim of an earlier bracket. When the key is itself "[",
    // AfterTextEvent opens the menu and stores the new position.
    mMeasurementInsertPos = -1;
    const int key = event->key();
    // Checked before the built-in keys, so an owner can claim even Return or the arrows with
    // AddSpecialKey. The item then does nothing with the key but report it.
    if (mSpecialKeys.contains(key)) {
        emit SpecialKeyPressed(static_cast<Qt::Key>(key));
        event->accept();
        return true;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (key) {
    case Qt::Key_Return: {
        // Only Return accepts: the keypad's Enter is the text item's own.
        mAcceptingByEnter = true;
        // The edit is read and its flag cleared before the signals. A handler that moves the focus
        // away sets off FocusOut, which then reports an unmodified text instead of the same edit a
        // second time.
        const bool modified = mModified;
        const QString text = GetTextCursor().block().text();
        mModified = false;
        emit EnterPressed();
        emit CalculationEditAccepted(modified, text);
        // The display form is made after the handlers have run, so it shows the expression as they
        // left it. mAcceptingByEnter stays set until this is done.
        SetTextForm(false);
        mAcceptingByEnter = false;
        event->accept();
        return true;
    }
    case Qt::Key_Escape:
        mModified = false;
        emit CalculationEditCancelled();
        // Leaving the editing form writes the text again from the bound expression, which discards
        // what was typed. The key is then passed on to the text item.
        SetTextForm(false);
        return false;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        QTextCursor cursor = GetTextCursor();
        // When no reference lies in the way the key is left to the text item, which makes its
        // ordinary step of one character or word.
        if (!MoveOverReference(cursor, key == Qt::Key_Left, shift))
            return false;
        SetTextCursor(cursor);
        event->accept();
        return true;
    }
    case Qt::Key_Up:
        // Set before the cursor moves, since OnCursorPositionChanged consumes it. Vertical moves
        // land wherever the layout puts them, possibly inside a reference: 1 asks for the cursor
        // to be moved out, 2 for the selection to cover whole references.
        mPendingCursorFix = shift ? 2 : 1;
        if (shift && scene()) {
            // Selecting upwards in one line selects to its start.
            QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, event->modifiers(), event->text(),
                event->isAutoRepeat(), ushort(event->count()));
            scene()->sendEvent(mTextItem, &home);
            event->setAccepted(home.isAccepted());
            return true;
        }
        return false;
    case Qt::Key_Down:
        mPendingCursorFix = shift ? 2 : 1;
        return false;
    case Qt::Key_Backspace:
    case Qt::Key_Delete: {
        QTextCursor cursor = GetTextCursor();
        // Takes out a whole reference next to the cursor; half a reference would no longer read as
        // one. With no reference there, the key deletes as usual.
        if (!RemoveReferenceAt(cursor, key == Qt::Key_Backspace))
            return false;
        SetTextCursor(cursor);
        event->accept();
        return true;
    }
    default:
        return false;
    }
}

bool CalculatorTextEditGraphicsItem::BeforeTextEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::GraphicsSceneDragEnter:
    case QEvent::GraphicsSceneDragMove: {
        auto* drag = static_cast<QGraphicsSceneDragDropEvent*>(event);
        ZDataToken token;
        // A drag without a data token is left to the text item, so ordinary text can still be
        // dragged in.
        if (!drag->mimeData() || !token.ReadFromMimeData(*drag->mimeData()))
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::GraphicsSceneDrop: {
        auto* drop = static_cast<QGraphicsSceneDragDropEvent*>(event);
        ZDataToken token;
        if (!drop->mimeData() || !token.ReadFromMimeData(*drop->mimeData()))
            return false;
        // The cursor is moved to the drop point first, because InsertDataToken inserts at the
        // current cursor.
        SetTextCursor(CursorForPosition(drop->pos()));
        InsertDataToken(token, false);
        // The focus follows the insertion. An inserted reference has already set mModified, so
        // FocusIn does not rewrite the text and lose it.
        if (!hasFocus())
            FocusText(Qt::OtherFocusReason);
        drop->acceptProposedAction();
        return true;
    }
    case QEvent::KeyPress:
        return HandleKey(static_cast<QKeyEvent*>(event));
    case QEvent::GraphicsSceneHoverMove:
        Hover(static_cast<QGraphicsSceneHoverEvent*>(event)->pos());
        return false;
    case QEvent::GraphicsSceneMouseRelease: {
        auto* release = static_cast<QGraphicsSceneMouseEvent*>(event);
        if (release->button() == Qt::LeftButton)
            Release(release->pos());
        return false;
    }
    case QEvent::FocusIn:
        // The editing form is brought in when nothing has been changed; with an edit under way the
        // text stays as typed.
        if (!mModified && !mEditingForm)
            SetTextForm(true);
        return false;
    case QEvent::FocusOut: {
        // A popup menu borrows the focus for a moment, and ending the edit for it would swap the
        // text while a unit or measurement is being chosen.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
            return false;
        const bool modified = mModified;
        const QString text = GetTextCursor().block().text();
        // Cleared before the signal for the same reason as at Return: a handler that sets off
        // another loss of focus must not have the edit reported twice.
        mModified = false;
        emit CalculationEditLostFocus(modified, text);
        SetTextForm(false);
        return false;
    }
    default:
        return false;
    }
}

void CalculatorTextEditGraphicsItem::AfterTextEvent(QEvent* event)
{
    // The typed bracket is in the text: the measurements to put in its place.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_BracketLeft)
        PopUpMeasurementMenu();
}

QVariant CalculatorTextEditGraphicsItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // A disabled item hides its text, which matches paint: that draws just a filled frame then.
    if (change == ItemEnabledHasChanged && mTextItem)
        mTextItem->setVisible(value.toBool());
    return ZTextItemWidget::itemChange(change, value);
}

void CalculatorTextEditGraphicsItem::Hover(const QPointF& point)
{
    if (mExpression && !IsUsableExpressionState(mExpression->GetState())) {
        ZViewSceneTransformer* transformer = ZViewSceneTransformer::Instance();
        QToolTip::showText(
            transformer ? transformer->MapItemPointToGlobal(mTextItem, point) : QPoint(100, 100), toolTip());
    }
    // Only the editing form shows the parts of references.
    if (!mEditingForm)
        return;
    bool highlighted = false;
    const QTextCursor pointer = CursorForPosition(point);
    ReferencePart part;
    // A selection suppresses the highlight, since the release that follows belongs to the
    // selection and not to a unit or run menu.
    if (!GetTextCursor().hasSelection() && ReferencePartAt(pointer, part)) {
        mHoverUnitStart = part.mUnitStart;
        // Over a unit the run start is -1, while over a run the unit start may be set as well.
        // Release relies on this and tests the run first.
        mHoverRunStart = part.mUnit ? -1 : part.mRunStart;
        mHighlightStart = part.mStart;
        mHighlightEnd = part.mEnd;
        HighlightRange(mHighlightStart, mHighlightEnd, part.mUnit ? Qt::darkGray : Qt::lightGray);
        highlighted = true;
    } else if (!GetTextCursor().hasSelection()) {
        QTextCursor word = pointer;
        int wordStart = -1;
        int wordEnd = -1;
        QString name;
        ZCalcManager* manager = ZCalcManager::Instance();
        QUuid id;
        int function = 0;
        // The function number is passed on just when IdentifyName returns 4; with other results it
        // is not used.
        if (manager && FindWordAt(word, word.positionInBlock(), wordStart, wordEnd, name)
            && manager->IdentifyName(name, id, function) == 4)
            emit HoveredOverFunctionText(static_cast<ZCalcParserLib::FuncType>(function));
    }
    // Runs when the pointer has left a reference part or a selection has appeared. The test keeps
    // moves over plain text from repainting the item each time.
    if (!highlighted && (mHoverUnitStart >= 0 || mHoverRunStart >= 0)) {
        mHoverUnitStart = -1;
        mHoverRunStart = -1;
        ClearHighlight();
    }
}

void CalculatorTextEditGraphicsItem::Release(const QPointF& point)
{
    QTextCursor cursor = GetTextCursor();
    // A selection made with the mouse is widened to whole references. Without one, a click on a
    // run or a unit opens its menu, and a click elsewhere moves the cursor out of a reference it
    // may have landed in.
    if (cursor.hasSelection()) {
        if (SnapToReferences(cursor, true))
            SetTextCursor(cursor);
    } else if (mHoverRunStart > 0) {
        OpenChoiceMenu(true, point);
    } else if (mHoverUnitStart < 0) {
        SnapCursorOutOfReference();
    } else {
        OpenChoiceMenu(false, point);
    }
}

void CalculatorTextEditGraphicsItem::OpenChoiceMenu(bool runs, const QPointF& point)
{
    // The name ends where the unit starts or, for a reference without a unit, where the run
    // starts. With a unit start of 7 and a run start of 10 this gives 7; with -1 and 6 it gives 6.
    const int nameEnd = runs && mHoverUnitStart <= 0 ? mHoverRunStart : mHoverUnitStart;
    mHoverUnitStart = -1;
    if (runs)
        mHoverRunStart = -1;
    // Removes the drawn highlight but keeps mHighlightStart and mHighlightEnd, which the menu
    // handlers need to know what to replace.
    ClearHighlight();
    const QTextBlock block = GetDocument()->findBlock(nameEnd);
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    QUuid euid;
    // The position is given relative to its paragraph: a name ending at 27 in a block that starts
    // at 20 is passed as 7. If no measurement is found for it, no menu opens.
    if (!ResolveReferenceBeforeCursor(cursor, nameEnd - block.position(), euid))
        return;
    QMenu* menu = mPopupMenu.get();
    const bool filled = runs ? FillDataSetMenu(euid, menu, this, SLOT(OnDataSetMenuTriggered(QAction*)))
                             : FillUnitMenu(euid, menu, this, SLOT(OnUnitMenuTriggered(QAction*)));
    if (filled && !menu->isEmpty())
        ExecMenu(menu, point);
}

void CalculatorTextEditGraphicsItem::ExecMenu(QMenu* menu, const QPointF& point)
{
    if (!ZViewSceneTransformer::ExecContextMenu(mTextItem, menu, point))
        IUserAsker::Instance().ExecMenu(menu, point.toPoint());
}

void CalculatorTextEditGraphicsItem::HighlightRange(int from, int to, const QColor& colour)
{
    // The highlight is an extra selection drawn over the text, not a character format. Formatting
    // the document would emit contentsChanged and mark the formula as edited by a mere hover.
    QAbstractTextDocumentLayout::Selection selection;
    selection.cursor = QTextCursor(GetDocument());
    selection.cursor.setPosition(from);
    selection.cursor.setPosition(to, QTextCursor::KeepAnchor);
    selection.format.setBackground(QBrush(colour, Qt::SolidPattern));
    mExtraSelections = { selection };
    update();
    mTextItem->update();
}

void CalculatorTextEditGraphicsItem::ClearHighlight()
{
    mExtraSelections.clear();
    update();
    mTextItem->update();
}

void CalculatorTextEditGraphicsItem::ReplaceRange(int from, int to, const QString& text)
{
    // A range that does not fit is refused, not clamped, since positions stored at hover time may
    // no longer match the text. With "abc" the last position is 3, so replacing 1 to 5 does
    // nothing.
    const int last = GetDocument()->characterCount() - 1;
    if (from < 0 || from > to || to > last)
        return;
    QTextCursor cursor = GetTextCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    // Plain text in the format of what it replaces.
    cursor.insertText(text);
    SetTextCursor(cursor);
}

void CalculatorTextEditGraphicsItem::SnapCursorOutOfReference()
{
    QTextCursor cursor = GetTextCursor();
    if (SnapToReferences(cursor, false))
        SetTextCursor(cursor);
}

void CalculatorTextEditGraphicsItem::SlotAboutToShowContextMenu(QMenu* contextMenu)
{
    if (!contextMenu)
        return;
    // The submenus of the previous opening are children of the reused menu, which clearing keeps.
    delete mContextMeasurementMenu.data();
    delete mContextFunctionMenu.data();
    // Taken after the old submenus are deleted, because deleting a menu also removes its entry;
    // before that, this could be an action about to vanish.
    QAction* first = contextMenu->actions().value(0);
    mContextMeasurementMenu = AddInsertMeasurementMenu(contextMenu);
    mContextFunctionMenu = AddInsertFunctionMenu(contextMenu, mInsertMapper);
    // The measurements always come first here.
    if (mContextMeasurementMenu) {
        connect(mContextMeasurementMenu.data(), &QMenu::triggered, this,
            &CalculatorTextEditGraphicsItem::OnMeasurementMenuItemSelected);
        contextMenu->insertMenu(first, mContextMeasurementMenu);
    }
    // Everything is inserted directly before the same action, so the order of the calls is the
    // order shown: measurements, functions, model range, separator. In an empty menu that action
    // is null and the entries are appended in the same order.
    if (mContextFunctionMenu)
        contextMenu->insertMenu(first, mContextFunctionMenu);
    if (mWithModelRangeAction) {
        auto* modelRange = new QAction(ZResourceManager::GetString(15009), contextMenu);
        connect(modelRange, &QAction::triggered, this,
            &CalculatorTextEditGraphicsItem::SlotInvokeModelRangeDialog);
        contextMenu->insertAction(first, modelRange);
    }
    contextMenu->insertSeparator(first);
}

void CalculatorTextEditGraphicsItem::OnUnitMenuTriggered(QAction* action)
{
    FocusText(Qt::OtherFocusReason);
    const QString unit = action ? MenuChoiceText(action) : QString();
    // The first and last highlighted characters stay. With "(N)" highlighted from 7 to 10, just 8
    // to 9 is replaced, so the parentheses survive.
    if (action && !action->text().isEmpty() && !unit.isEmpty() && mHighlightStart >= 0)
        ReplaceRange(mHighlightStart + 1, mHighlightEnd - 1, unit);
    // Done even when nothing was chosen, so that the cursor does not stay inside the reference
    // that was clicked.
    SnapCursorOutOfReference();
}

void CalculatorTextEditGraphicsItem::OnDataSetMenuTriggered(QAction* action)
{
    FocusText(Qt::OtherFocusReason);
    if (action && !action->text().isEmpty() && mHighlightStart >= 0) {
        const bool allRuns = action->property(CalculatorMenuNames::UseAllRunsProperty).toBool();
        ZCalcManager* manager = ZCalcManager::Instance();
        // The run alone: the scene's text needs no direction mark after it.
        const QString run
            = allRuns ? (manager ? manager->GetDisplayText(1) : QString()) : MenuChoiceText(action);
        // The first two highlighted characters stay, as they separate the run from what precedes
        // it. With ", Run 1" highlighted from 10 to 17, the range 12 to 17 is replaced.
        ReplaceRange(mHighlightStart + 2, mHighlightEnd, run);
    }
    SnapCursorOutOfReference();
}

bool CalculatorTextEditGraphicsItem::IsEditorVisible() const
{
    return isVisible();
}

int CalculatorTextEditGraphicsItem::EditorHeight() const
{
    // toAlignedRect rounds outwards, so the size reported covers the whole item: bounds from 0 to
    // 20.4 give a height of 21. EditorWidth works the same way.
    return boundingRect().toAlignedRect().height();
}

int CalculatorTextEditGraphicsItem::EditorWidth() const
{
    return boundingRect().toAlignedRect().width();
}

void CalculatorTextEditGraphicsItem::ClearEditor()
{
    // Empties the document alone. The expression stays bound, so RefreshText brings its text back.
    if (QTextDocument* document = GetDocument())
        document->clear();
}

void CalculatorTextEditGraphicsItem::SetEditorSize(int width, int height)
{
    const QRectF bounds = boundingRect();
    // setGeometry works in the parent's coordinates, so the item's own top left corner is mapped
    // there first. The size changes and the place stays.
    setGeometry(QRectF(mapToParent(bounds.topLeft()), QSizeF(width, height)));
}

void CalculatorTextEditGraphicsItem::SetEditorGeometry(int x, int y, int width, int height)
{
    setGeometry(QRectF(x, y, width, height));
}

void CalculatorTextEditGraphicsItem::paint(
    QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    painter->save();
    QPen outline(Qt::darkGray);
    // A cosmetic pen keeps its width at every zoom of the view, and without antialiasing the frame
    // stays a sharp line.
    outline.setCosmetic(true);
    painter->setPen(outline);
    painter->setRenderHint(QPainter::Antialiasing, false);
    // The outline is centred on the edge of the bounds, so clipping to the item would cut off its
    // outer half.
    painter->setClipping(false);
    const QRectF bounds = boundingRect();
    if (isEnabled()) {
        painter->drawRect(bounds);
        // The painter is restored before the base class draws, so the text is painted with the
        // caller's pen, hints and clipping and not with those set for the frame.
        painter->restore();
        ZTextItemWidget::paint(painter, option, widget);
        return;
    }
    // A disabled item ends here without the base class's painting, leaving a grey box with an
    // outline.
    painter->fillRect(bounds, DisabledItemFill);
    painter->drawRect(bounds);
    painter->setClipping(true);
    painter->restore();
}
