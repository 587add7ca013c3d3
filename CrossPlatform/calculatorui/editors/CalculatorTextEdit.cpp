// CalculatorTextEdit: construction, the shown text and its forms, binding, applying and committing,
// focus, size and the model range.
#include "CrossPlatform/calculatorui/editors/CalculatorTextEdit.h"

#include "CrossPlatform/calculatorui/editors/CalculationCommit.h"
#include "CrossPlatform/calculatorui/editors/CalculationTextHelpers.h"
#include "CrossPlatform/calculatorui/editors/CalculatorMenu.h"
#include "CrossPlatform/calculatorui/editors/ModelRangeDialog.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICommonCalculationSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/tree/FormulaTextHelpers.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/ui/IUserAsker.h"

#include <QFocusEvent>
#include <QMenu>
#include <QScrollBar>
#include <QSignalMapper>
#include <QTextBlock>
#include <QTextCursor>

using ZCalcParserLib::ICalculationExpressionAccess;

namespace {

const QColor CalculatorTextBlack(0, 0, 0, 255);
const QColor CalculatorTextRed(255, 0, 0, 255);
constexpr int CalculatorMultiLineWrapWidth = 315;

// Gives null for a null expression and also while no manager exists, so callers have one result to
// test. SetExpression takes that null as "no expression" and empties the text.
ICalculationExpressionAccess* AccessOf(ZCalculationSupport::ICalculationExpression* expression)
{
    ZCalcManager* manager = ZCalcManager::Instance();
    return expression && manager ? manager->ToExpressionAccess(expression) : nullptr;
}

} // namespace

CalculatorTextEdit::CalculatorTextEdit(
    QWidget* parent, bool withModelRangeAction, bool measurementMenuFirst, bool commitsEdits)
    : ZTextEdit(parent, true)
    , mCommitsEdits(commitsEdits)
    , mWithModelRangeAction(withModelRangeAction)
    , mMeasurementMenuFirst(measurementMenuFirst)
    , mPopupMenu(std::make_unique<QMenu>())
{
    // Pointer moves without a button reach the viewport, where the hover reads them.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setTabChangesFocus(true);
    SetScaleToFit(false);
    SetGrowToFit(false);
    mKeySignals = true;
    setWordWrapMode(QTextOption::NoWrap);

    connect(this, &QTextEdit::textChanged, this, &CalculatorTextEdit::OnTextChanged);
    connect(this, &ZTextEdit::SizeChanged, this, &CalculatorTextEdit::OnTextSizeChanged);
    connect(this, &QTextEdit::cursorPositionChanged, this, &CalculatorTextEdit::OnCursorPositionChanged);
    // Both ways of finishing an edit, accepting it and losing the focus, lead to one slot, so they
    // commit alike. Without commitsEdits the signals are still emitted and the commit is left to
    // whoever listens.
    if (mCommitsEdits) {
        connect(this, &CalculatorTextEdit::CalculationEditAccepted, this,
            &CalculatorTextEdit::OnCalculationEditAccepted);
        connect(this, &CalculatorTextEdit::CalculationEditLostFocus, this,
            &CalculatorTextEdit::OnCalculationEditAccepted);
    }

    mInsertMapper = new QSignalMapper(this);
    connect(mInsertMapper, &QSignalMapper::mappedString, this, &CalculatorTextEdit::OnInsertText);

    connect(this, &ZTextEdit::AboutToShowContextMenu, this, &CalculatorTextEdit::SlotAboutToShowContextMenu);
}

CalculatorTextEdit::~CalculatorTextEdit()
{
    // Both calls take delegates that point at this editor out of objects that can outlive it. An
    // event raised later would otherwise call into a destroyed widget.
    UnbindExpression();
    ForgetAwaitedSource();
    // The menus' signals must not reach a half-destroyed editor.
    if (mInsertMenu)
        mInsertMenu->disconnect(this);
    mPopupMenu->disconnect(this);
}

CalculatorMenu* CalculatorTextEdit::GetInsertMenu() const
{
    if (mInsertMenu)
        return mInsertMenu.get();
    mInsertMenu = std::make_unique<CalculatorMenu>(nullptr, false);
    auto* self = const_cast<CalculatorTextEdit*>(this);
    connect(mInsertMenu.get(), &CalculatorMenu::MenuItemPressed, self, &CalculatorTextEdit::OnInsertText);
    if (QMenu* measurements = mInsertMenu->FindInsertMeasurementMenu())
        connect(measurements, &QMenu::triggered, self, &CalculatorTextEdit::OnMeasurementMenuItemSelected);
    connect(mInsertMenu.get(), &CalculatorMenu::InvokeModelRangeDialog, self,
        &CalculatorTextEdit::SlotInvokeModelRangeDialog);
    // SetDataParameterMode may have run before the menu existed. The mode it stored is applied
    // here, so it makes no difference which of the two calls comes first.
    mInsertMenu->SetParametersOnly(mParametersOnly);
    return mInsertMenu.get();
}

QString CalculatorTextEdit::FormattedText(ICalculationExpressionAccess* expression, bool editingForm) const
{
    return expression ? expression->GetText(editingForm, mTextOption, false, true) : QString();
}

void CalculatorTextEdit::SetExpressionText(const QString& text, bool showValidity)
{
    ShowFormattedText(text, showValidity, mEditingForm);
}

// Replaces the whole document; SetExpressionText, ShowText and the pending text all end here. Red
// needs three things together: showValidity, a bound expression, and a state that is not usable.
// The state is that of mExpression, whatever text is passed in.
void CalculatorTextEdit::ShowFormattedText(const QString& text, bool showValidity, bool rich)
{
    QColor colour = CalculatorTextBlack;
    if (showValidity && mExpression && !IsUsableExpressionState(mExpression->GetState()))
        colour = CalculatorTextRed;
    setTextColor(colour);
    // Only the engine's editing form is markup: a plain text holding "<" or "&" must read as typed.
    if (rich)
        setHtml(text);
    else
        setPlainText(text);
    // What is typed next is black.
    setTextColor(CalculatorTextBlack);
    if (!text.isEmpty() && mSingleLine) {
        // characterCount() includes the closing paragraph separator. For "a+b" it is 4, so the
        // cursor goes to position 3, behind the "b".
        QTextCursor cursor = textCursor();
        cursor.setPosition(document()->characterCount() - 1);
        setTextCursor(cursor);
    }
    // This has to stay last. Replacing the text emits textChanged, and OnTextChanged has just set
    // the flag for a change the user did not make.
    mModified = false;
}

void CalculatorTextEdit::SetTextForm(bool editingForm)
{
    // A pending text wins over both forms and is shown as plain text. mEditingForm stays as it
    // was, so the form asked for is not recorded; after ClearPendingText a further call switches
    // as usual.
    if (!mPendingText.isEmpty()) {
        ShowFormattedText(mPendingText, false, false);
        return;
    }
    if (!mExpression || editingForm == mEditingForm)
        return;
    const QString text = FormattedText(mExpression, editingForm);
    // The form is recorded before the text is shown, because SetExpressionText reads mEditingForm
    // to choose between markup and plain text. In the other order the editing form's tags would
    // appear as literal characters.
    mEditingForm = editingForm;
    SetExpressionText(text, !editingForm);
}

void CalculatorTextEdit::RefreshText()
{
    if (mExpression)
        SetExpressionText(FormattedText(mExpression, mEditingForm), !mEditingForm);
}

void CalculatorTextEdit::ShowText(const QString& text)
{
    ShowFormattedText(text, false, false);
}

void CalculatorTextEdit::SetPendingText(const QString& text)
{
    mPendingText = text;
}

void CalculatorTextEdit::ClearPendingText()
{
    mPendingText.clear();
}

void CalculatorTextEdit::UnbindExpression()
{
    // Mirrors SetExpression: the same handlers go under the same mCommitsEdits condition, and the
    // use count drops once per binding. With nothing bound it does nothing, so repeated calls do
    // not upset the count.
    if (!mExpression)
        return;
    if (mCommitsEdits) {
        if (ZCalculationSupport::ICalculationExpression* expression = mExpression->GetExpression())
            expression->ExpressionChanged.RemoveHandler(
                ZTwoArgDelegate(this, &CalculatorTextEdit::OnExpressionChanged));
    }
    mExpression->ExpressionRemoved.RemoveHandler(
        ZTwoArgDelegate(this, &CalculatorTextEdit::OnExpressionRemoved));
    mExpression->DecrementUseCount();
    mExpression = nullptr;
}

void CalculatorTextEdit::SetExpression(ICalculationExpressionAccess* expression)
{
    // Binding the same expression again changes nothing: the text is not read anew, typed
    // characters survive and the use count stays right. RefreshText is the call that reads the
    // text again.
    if (expression == mExpression)
        return;
    // The old expression is released before the pointer is overwritten, since its handlers and its
    // count are reached through mExpression.
    UnbindExpression();
    mExpression = expression;
    if (!mExpression) {
        SetExpressionText(QString(), false);
        return;
    }
    SetExpressionText(FormattedText(mExpression, mEditingForm), !mEditingForm);
    mExpression->IncrementUseCount();
    // Every editor lets a removed expression go, since the scope deletes a removed row's line; only a
    // committing one follows the calculation's text.
    mExpression->ExpressionRemoved.AddHandler(
        ZTwoArgDelegate(this, &CalculatorTextEdit::OnExpressionRemoved));
    if (!mCommitsEdits)
        return;
    if (ZCalculationSupport::ICalculationExpression* changing = mExpression->GetExpression())
        changing->ExpressionChanged.AddHandler(
            ZTwoArgDelegate(this, &CalculatorTextEdit::OnExpressionChanged));
}

void CalculatorTextEdit::OnExpressionChanged(
    ZCalculationSupport::ICalculationExpression& sender, ZExpressionChangedEventArgs& args)
{
    // A sender other than the bound expression's calculation, or a change value other than 0 or 1,
    // leaves the text alone. Otherwise the text is read again in the form now shown, which
    // replaces whatever was being typed and clears mModified.
    if (!mExpression || &sender != mExpression->GetExpression() || (args.change != 0 && args.change != 1))
        return;
    SetExpressionText(FormattedText(mExpression, mEditingForm), !mEditingForm);
}

void CalculatorTextEdit::OnExpressionRemoved(
    ICalculationExpressionAccess& sender, ZExpressionRemovedEventArgs&)
{
    if (&sender != mExpression)
        return;
    // An editor that does not commit lets go of the expression but keeps the text on screen. A
    // committing one is emptied as well.
    if (!mCommitsEdits) {
        UnbindExpression();
        return;
    }
    SetExpression(nullptr);
    ShowFormattedText(QString(), false, false);
}

void CalculatorTextEdit::BindCalculationSource(const ZDataToken& token)
{
    ZData::ICommonCalculationSource* source = nullptr;
    // The call also fills in the source, which matters when there is no expression yet. If the
    // source is not restoring one either, the method returns with the present binding and text
    // untouched.
    if (ZCalculationSupport::ICalculationExpression* expression
        = GetTokenCalculationExpression(token, mCommitsEdits, &source)) {
        SetExpression(AccessOf(expression));
        return;
    }
    if (!source || !source->IsRestoringExpression())
        return;
    // An undo is bringing the expression back: it is taken when the source announces it.
    ForgetAwaitedSource();
    // The id is kept rather than the pointer, so that ForgetAwaitedSource can look the source up
    // again and notice that it has gone. Any earlier wait was ended just before, so one source at
    // a time is awaited.
    mAwaitedSourceId = token.GetEUID();
    source->ExpressionSet.AddHandler(ZOneArgDelegate(this, &CalculatorTextEdit::OnAwaitedExpressionSet));
}

void CalculatorTextEdit::OnAwaitedExpressionSet(ZData::ICommonCalculationSource& source)
{
    ZCalculationSupport::ICalculationExpression* expression = source.GetExpression();
    // An announcement without an expression leaves the handler in place and the wait goes on. The
    // first one that brings an expression binds it and ends the wait.
    if (!expression)
        return;
    SetExpression(AccessOf(expression));
    mAwaitedSourceId = QUuid();
    source.ExpressionSet.RemoveHandler(ZOneArgDelegate(this, &CalculatorTextEdit::OnAwaitedExpressionSet));
}

void CalculatorTextEdit::ForgetAwaitedSource()
{
    if (mAwaitedSourceId.isNull())
        return;
    ZDataRepository* repository = ZDataRepository::Instance();
    // A source that is no longer in the repository gives null; there is then no handler to remove
    // and the id alone is reset. The cast is tried just for calculated source types.
    ZData::IDataSource* found = repository ? repository->FindDataSource(mAwaitedSourceId) : nullptr;
    auto* source = found && ::IsCalculatedSourceType(found->GetSourceType())
        ? dynamic_cast<ZData::ICommonCalculationSource*>(found)
        : nullptr;
    if (source)
        source->ExpressionSet.RemoveHandler(
            ZOneArgDelegate(this, &CalculatorTextEdit::OnAwaitedExpressionSet));
    mAwaitedSourceId = QUuid();
}

// Builds an expression from the text and hands it back without binding it to the editor. The shown
// text is rewritten in the engine's form when a match is reported; otherwise what was typed stays.
// The tooltip follows the state of the result in either case.
ZCalculationSupport::ICalculationExpression* CalculatorTextEdit::ApplyText(
    ICalculationExpressionAccess* current, const QString& text, bool, bool keepRow, const QUuid& id,
    ZCalcParserLib::ICalculationTransactionInfo* transaction, QStringList& names)
{
    bool matched = false;
    QString errorText;
    ZCalculationSupport::ICalculationExpression* result = CreateExpressionFromText(
        current, text, keepRow, nullptr, transaction, names, matched, errorText, id);
    ICalculationExpressionAccess* access = AccessOf(result);
    if (matched && access)
        ShowFormattedText(FormattedText(access, mEditingForm), false, mEditingForm);
    if (access)
        setToolTip(GetExpressionStateMessage(access->GetState(), access->GetErrorChar()));
    return result;
}

void CalculatorTextEdit::OnCalculationEditAccepted(bool modified, const QString& text)
{
    CommitExpression(mExpression, modified, StripDirectionMarks(text), true);
}

void CalculatorTextEdit::OnTextChanged()
{
    mModified = true;
}

void CalculatorTextEdit::focusInEvent(QFocusEvent* event)
{
    ZTextEdit::focusInEvent(event);
    // SetTextForm writes the text anew from the expression and would throw away an edit still
    // under way, so a modified text is left as it is. That happens, for example, when the focus
    // returns from a popup menu.
    if (!mModified && !mEditingForm)
        SetTextForm(true);
}

void CalculatorTextEdit::focusOutEvent(QFocusEvent* event)
{
    ZTextEdit::focusOutEvent(event);
    // The editor's own menus take the focus for a moment, and the window can lose its activation to
    // one of them as it closes: the edit goes on.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    // The flag and the text are taken before the signal, because its handlers may rewrite the
    // editor. With the flag already cleared, another loss of focus during the handling does not
    // report the same edit as modified again. The text is the paragraph that holds the cursor, not
    // the whole document.
    const bool modified = mModified;
    const QString text = textCursor().block().text();
    mModified = false;
    emit CalculationEditLostFocus(modified, text);
    // Comes after the signal so that the display form is made from the expression as the handlers
    // left it.
    SetTextForm(false);
}

void CalculatorTextEdit::OnTextSizeChanged(const QSize& textSize)
{
    // The width is passed on when it differs from the last one, while the height is only ever
    // raised here. An editor 20 high with a text of 32 becomes 32, and stays so when the text
    // shrinks to 16.
    if (textSize.width() != mWrapWidth) {
        mWrapWidth = textSize.width();
        setLineWrapColumnOrWidth(mWrapWidth);
    }
    if (height() < textSize.height())
        resize(width(), textSize.height());
}

void CalculatorTextEdit::SetSingleLine(bool singleLine, bool wordWrap)
{
    if (singleLine) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (wordWrap) {
            // The wrap width starts as the editor's width at the time of this call;
            // OnTextSizeChanged replaces it when a different text width is reported.
            mWrapWidth = width();
            setLineWrapColumnOrWidth(mWrapWidth);
            setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            SetAutoHeight(true);
        } else {
            setWordWrapMode(QTextOption::NoWrap);
            SetAutoHeight(false);
        }
        mSingleLine = true;
        return;
    }
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWordWrapMode(QTextOption::WordWrap);
    setLineWrapColumnOrWidth(CalculatorMultiLineWrapWidth);
    SetAutoHeight(true);
    mSingleLine = false;
}

void CalculatorTextEdit::SelectRange(int from, int to)
{
    // Both ends are clamped to the text: with "abc" the last position is 3, so SelectRange(-2, 9)
    // selects 0 to 3. The first argument becomes the anchor, so a larger "from" selects backwards.
    QTextCursor cursor = textCursor();
    const int last = document()->characterCount() - 1;
    cursor.setPosition(qBound(0, from, last));
    cursor.setPosition(qBound(0, to, last), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void CalculatorTextEdit::SetDataParameterMode(bool on)
{
    mParametersOnly = on;
    if (mInsertMenu)
        mInsertMenu->SetParametersOnly(on);
}

void CalculatorTextEdit::AddSpecialKey(int key)
{
    if (!mSpecialKeys.contains(key))
        mSpecialKeys.append(key);
}

QString CalculatorTextEdit::GetTextEditPlainText() const
{
    return toPlainText();
}

void CalculatorTextEdit::SlotInvokeModelRangeDialog()
{
    // The dialog is not opened here. The flag is set before the focus moves, because focusOutEvent
    // runs its handlers during setFocus and they can ask IsModelRangePending. RunModelRangeDialog
    // does the rest later.
    mModelRangePending = true;
    if (QWidget* parent = parentWidget())
        parent->setFocus(Qt::OtherFocusReason);
}

bool CalculatorTextEdit::RunModelRangeDialog()
{
    ModelRangeDialog dialog(nullptr, false);
    if (IUserAsker::Instance().RunDialog(&dialog) == QDialog::Accepted
        && InsertModelRangeText(this, dialog.RangeText()))
        mModified = true;
    // The request counts as pending while the dialog is open and ends here whether it was accepted
    // or cancelled.
    mModelRangePending = false;
    return true;
}
