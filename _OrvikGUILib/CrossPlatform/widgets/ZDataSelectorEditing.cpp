// ZDataSelector: renaming the measurement, its units or the data set in place with the hidden editor,
// the slots that apply the edits to the model, and the drops of data tokens.
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEdit.h"
#include "framework/core/format/LabelTexts.h"

#include <QDebug>
#include <QDragEnterEvent>
#include <QGraphicsProxyWidget>
#include <QKeyEvent>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>

namespace {
void WarnSelectorEditing(int line, const char* message)
{
    qWarning().noquote() << QStringLiteral("ZDataSelectorEditing.cpp %1%2").arg(line).arg(message);
}

// Where the text after the edited name begins: it is the end of the editor's text.
int TailPosition(const QString& text, const QString& tail)
{
    // With the tail " (N)", "Force (N)" gives 9 - 4 = 5. An empty tail matches here too and yields
    // the full length.
    if (text.endsWith(tail))
        return text.size() - tail.size();
    // The text no longer ends in the tail, for instance after the units were changed: its last
    // occurrence counts, and without one the edited part reaches to the end of the text.
    const int at = text.lastIndexOf(tail);
    return at < 0 ? text.size() : at;
}
} // namespace

// Wires the editor for one of two edits. In a plain edit Enter finishes; with nameThenUnits,
// Enter, Tab and Down first move on to the units. Unique connections let it run again without a
// slot being called twice.
void ZDataSelector::ConnectEditor(bool nameThenUnits)
{
    GetEditor();
    if (nameThenUnits || mEditorFollowsText)
        connect(
            mEditor, &ZTextEdit::SizeChanged, this, &ZDataSelector::EditorSizeChanged, Qt::UniqueConnection);
    connect(mEditor, &ZTextEdit::EscapePressed, this, &ZDataSelector::EditingCanceled, Qt::UniqueConnection);
    connect(
        mEditor, &ZTextEdit::EditingFinished, this, &ZDataSelector::EditingFinished, Qt::UniqueConnection);
    if (nameThenUnits) {
        connect(mEditor, &ZTextEdit::EnterPressed, this, &ZDataSelector::SlotSkipToUnitEditing,
            Qt::UniqueConnection);
        connect(mEditor, &ZTextEdit::TabPressed, this, &ZDataSelector::SlotSkipToUnitEditing,
            Qt::UniqueConnection);
        connect(mEditor, &ZTextEdit::DownArrowPressed, this, &ZDataSelector::SlotSkipToUnitEditing,
            Qt::UniqueConnection);
    } else {
        connect(
            mEditor, &ZTextEdit::EnterPressed, this, &ZDataSelector::EditingFinished, Qt::UniqueConnection);
    }
    connect(mEditor, &QTextEdit::cursorPositionChanged, this, &ZDataSelector::EditorCursorPositionChanged,
        Qt::UniqueConnection);
    connect(mEditor, &QTextEdit::selectionChanged, this, &ZDataSelector::EditorSelectionChanged,
        Qt::UniqueConnection);
}

// The null receiver and slot remove whatever Enter was wired to, the skip or the finish, so the
// next edit can choose its own wiring without keeping the previous one.
void ZDataSelector::DisconnectEditor()
{
    if (!mEditor)
        return;
    disconnect(mEditor, &ZTextEdit::SizeChanged, nullptr, nullptr);
    disconnect(mEditor, &ZTextEdit::EscapePressed, nullptr, nullptr);
    disconnect(mEditor, &ZTextEdit::TabPressed, nullptr, nullptr);
    disconnect(mEditor, &ZTextEdit::DownArrowPressed, nullptr, nullptr);
    disconnect(mEditor, &ZTextEdit::EditingFinished, nullptr, nullptr);
    disconnect(mEditor, &ZTextEdit::EnterPressed, nullptr, nullptr);
    disconnect(mEditor, &QTextEdit::cursorPositionChanged, nullptr, nullptr);
    disconnect(mEditor, &QTextEdit::selectionChanged, nullptr, nullptr);
}

// Shows the editor over the text with the hot part selected. With delayConnection the signals are
// left to the caller. It returns nothing: whether the edit started shows only in mEditing.
void ZDataSelector::BeginEditing(bool delayConnection)
{
    if (mEditing || !mBundle || !GetEditor())
        return;
    const QRect anchor = GetTextRect();
    // Everything after the colon belongs to the case without a data-set part: that case needs a
    // measurement or unit part and also a source.
    if (mDataSetPart ? !HasInputDataSet() : !(mMeasurementPart || mUnitPart) || !HasInputDataSource())
        return;
    // EditMeasurementAndUnits has saved these before switching the units on; saving again here
    // would make Escape bring back the label with units.
    if (!mEditBoth) {
        mTextBeforeEdit = text();
        mShowUnitsBeforeEdit = mShowUnits;
    }
    if (!delayConnection)
        ConnectEditor(false);
    const QString name = mBundle->GetInputName(mInputIndex, mNamingConvention, 0);

    QTextDocument* document = mEditor->document();
    // Switching undo off drops its history, and it stays off while the text is filled in, so Undo
    // cannot step back behind the starting text.
    document->setUndoRedoEnabled(false);
    mEditor->setFont(font());
    mEditor->SetFixedWidth(mMultiLine ? width() : -1);
    mEditor->setEnabled(true);
    mEditor->show();
    mEditor->clear();
    mEditor->setPlainText(text());
    // Alignment, selection and geometry must not reach the slots as if the user had made them.
    // CloseEditor also leaves the signals blocked, so the unblocking further down is needed for
    // every later edit.
    mEditor->blockSignals(true);
    mEditor->SetAlignmentForAll(Qt::Alignment(mAlignment));

    // Read back from the editor, because the cursor positions set below count in its own text.
    const QString shown = mEditor->toPlainText();
    int start = 0;
    int end = shown.size();
    // In "Force (N)" with the name "Force", start is 0, end is 5 and the tail becomes " (N)". A
    // name that is empty or not found in the text leaves the whole text as the edited part.
    if (mMeasurementPart && mHotPart == MeasurementPart) {
        const int at = name.isEmpty() ? -1 : shown.indexOf(name);
        if (at >= 0) {
            start = at;
            end = at + name.size();
        }
    } else if (mMeasurementPart && mHotPart == UnitPart) {
        int unitStart = 0;
        int unitEnd = 0;
        if (LocateEditedUnits(unitStart, unitEnd)) {
            start = unitStart;
            end = unitEnd;
        }
    }
    // The start stays fixed during the edit while the end moves with each typed character, so the
    // end is remembered as the text behind it and found again by TailPosition.
    mEditStart = start;
    mEditTail = shown.mid(end);
    QTextCursor cursor = mEditor->textCursor();
    cursor.setPosition(start);
    // The edited part ends up selected, so the first typed character replaces it.
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    mEditor->setTextCursor(cursor);

    SetLayout(mOrientation, mMultiLine);
    // An earlier multi-line edit may have left a minimum height, which would stretch the frame set
    // below.
    mEditor->setMinimumHeight(0);
    const int room = iconSize().width() + IconGap;
    const bool iconRoom = NeedsIconRoom(InputSource());
    QRect frame = rect();
    // Vertical text is edited horizontally: a text area 20 wide and 100 high gives an editor 100
    // wide and 20 high at the same top left corner.
    if (mOrientation != Qt::Horizontal) {
        frame = QRect(anchor.topLeft(), anchor.size().transposed());
    } else if (!mMultiLine) {
        frame = anchor;
        // Only the left edge moves, so the editor gets narrower: an icon 16 wide takes 16 + 6 = 22
        // from it.
        if (mDataSetPart || iconRoom)
            frame.setLeft(frame.left() + room);
    } else if (mDataSetPart || iconRoom) {
        // This frame starts at the widget's edge and not at the text, so the left margin is added
        // to the icon room. A data-set symbol counts only while it is shown.
        if (mShowDataSetSymbol || iconRoom)
            frame.setLeft(frame.left() + room + qRound(mMarginLeft));
        // Keeps the editor tall enough for the icon beside it: margins of 4 and 4, a frame width
        // of 1 and an icon 16 high give 8 + 2 + 16 = 26.
        mEditor->setMinimumHeight(
            qRound(mMarginTop + mMarginBottom) + 2 * mEditor->frameWidth() + iconSize().height());
    }
    mEditor->setGeometry(frame);

    mEditor->blockSignals(false);
    document->setUndoRedoEnabled(true);
    mEditor->setFocus(Qt::OtherFocusReason);
    if (mHotPart == UnitPart)
        mUnitsPending = true;
    // Set last: until then the cursor slots, the key filter and EndEditing return early or pass
    // events on, so the setup cannot end or disturb the edit.
    mEditing = true;
}

void ZDataSelector::EditMeasurementAndUnits()
{
    if (mEditing)
        return;
    // Taken before the units are switched on below, so that Escape restores the label and the
    // units flag as they were.
    mTextBeforeEdit = text();
    mShowUnitsBeforeEdit = mShowUnits;
    mEditBoth = true;
    // Hidden units must be in the label first, or there would be no units part for the second step
    // to select.
    if (!mShowUnits) {
        mShowUnits = true;
        if (ZData::IDataSource* source = InputSource())
            SetDisplayText(BuildLabel(source, true));
    }
    mHotPart = MeasurementPart;
    // Wired before BeginEditing, which is told not to connect: its plain wiring would let the
    // first Enter finish the edit instead of moving to the units.
    ConnectEditor(true);
    BeginEditing(true);
    if (mEditing)
        return;
    // The edit was refused, for example without a bundle, so the wiring and the flags set for it
    // are taken back.
    DisconnectEditor();
    mEditBoth = false;
    mShowUnits = mShowUnitsBeforeEdit;
    mHotPart = NoPart;
}

// Searches the editor's current text on each call, so the range follows what has been typed.
// Callers use it to select the units and to keep the cursor and the deleting keys inside them.
bool ZDataSelector::LocateEditedUnits(int& start, int& end) const
{
    const QString edited = mEditor->toPlainText();
    // From the end: a name may hold the separator too, the units never do.
    if (FindUnitInLabel(edited, mMultiLine, true, &start, &end))
        return true;
    // Emptied units: the cursor waits just after the separator.
    int separator = -1;
    if (!FindLabelSeparator(edited, mMultiLine, true, &separator))
        return false;
    // An empty range: a separator of 2 characters found at 5 gives 7 for both start and end.
    start = end = separator + GetLabelSeparator(mMultiLine, nullptr).size();
    return true;
}

void ZDataSelector::SlotSkipToUnitEditing()
{
    // From here on the cursor limits come from the units and no longer from the name. mEditBoth
    // stays set, so EndEditing still reports the name although the hot part is now the units.
    mUnitsPending = true;
    // If no units are found, the cursor goes to the end of the text with nothing selected.
    int start = mEditor->toPlainText().size();
    int end = start;
    LocateEditedUnits(start, end);
    mHotPart = UnitPart;
    {
        // Without the blocker, moving the cursor would call KeepCursorInEditedPart in the middle
        // of this step.
        const QSignalBlocker blocker(mEditor);
        QTextCursor cursor = mEditor->textCursor();
        cursor.movePosition(QTextCursor::Start);
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        mEditor->setTextCursor(cursor);
    }
    // The next Enter ends the edit; Tab and Down keep selecting the units.
    disconnect(mEditor, &ZTextEdit::EnterPressed, nullptr, nullptr);
    connect(mEditor, &ZTextEdit::EnterPressed, this, &ZDataSelector::EditingFinished, Qt::UniqueConnection);
}

// Runs on every cursor or selection change and pulls the cursor back into the name or, once the
// units are pending, into the units.
void ZDataSelector::KeepCursorInEditedPart()
{
    if (!mEditing)
        return;
    QTextCursor cursor = mEditor->textCursor();
    const int position = cursor.position();
    if (!mEditorFollowsText)
        mEditor->ensureCursorVisible();
    if (!mMeasurementPart || !mShowUnits)
        return;
    int lowest = mEditStart;
    int limit = 0;
    if (mUnitsPending) {
        if (!LocateEditedUnits(lowest, limit))
            return;
    } else {
        limit = TailPosition(mEditor->toPlainText(), mEditTail);
    }
    // For a name from 0 to 5, position 8 becomes 5; for units from 7 to 9, position 2 becomes 7.
    const int target = position > limit ? limit : qMax(position, lowest);
    if (target == position)
        return;
    // Setting the cursor emits the very signals that call this method, so they are blocked to
    // avoid a nested call.
    const QSignalBlocker blocker(mEditor);
    // Keeping the anchor shortens a selection dragged too far instead of dropping it.
    cursor.setPosition(target, cursor.hasSelection() ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    mEditor->setTextCursor(cursor);
}

// Swallows the Delete and Backspace presses that would reach beyond the edited part; other keys
// and other objects go to the base class. It complements KeepCursorInEditedPart, which limits the
// cursor but not what a key removes next to it.
bool ZDataSelector::eventFilter(QObject* watched, QEvent* event)
{
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (watched != mEditor || !key || !mEditing)
        return QAbstractButton::eventFilter(watched, event);
    const QTextCursor cursor = mEditor->textCursor();
    const int pressed = static_cast<QKeyEvent*>(event)->key();
    if (pressed == Qt::Key_Delete && mMeasurementPart) {
        int start = mEditStart;
        int limit = mEditor->toPlainText().size();
        if (!mUnitsPending)
            limit = TailPosition(mEditor->toPlainText(), mEditTail);
        else if (!LocateEditedUnits(start, limit))
            return QAbstractButton::eventFilter(watched, event);
        // With the name ending at 5 in "Force (N)", Delete at 4 removes the "e", but at 5 it would
        // eat into the tail by which the end is found. With a selection, the key is refused when
        // the cursor lies beyond the limit.
        if (cursor.hasSelection() ? limit < cursor.position() : cursor.position() >= limit)
            return true;
    } else if (pressed == Qt::Key_Backspace && mUnitsPending) {
        int start = 0;
        int end = 0;
        // At the start of the units Backspace would remove part of the separator, which
        // LocateEditedUnits needs to find them: with units from 7, it is refused at 7 and allowed
        // at 8.
        if (!cursor.hasSelection() && LocateEditedUnits(start, end) && cursor.position() <= start)
            return true;
    }
    return QAbstractButton::eventFilter(watched, event);
}

void ZDataSelector::EditorSizeChanged(QSize)
{
    // A multi-line selector keeps its width and takes the editor's height. A single line passes on
    // the typed text, and setting it fits the widget.
    if (mMultiLine)
        setGeometry(x(), y(), width(), mEditor->height());
    else
        SetDisplayText(mEditor->toPlainText());
    emit SizeChanged(this, QSize(width(), mEditor->height()));
}

// Both callers clear mEditing first: if the change of focus makes the editor report that it
// finished, EndEditing then returns at once.
void ZDataSelector::CloseEditor()
{
    setFocus(Qt::OtherFocusReason);
    // In a graphics scene the keys go to the focus item, so the proxy that embeds the window has
    // to drop the focus and take it again.
    if (QGraphicsProxyWidget* proxy = window()->graphicsProxyWidget()) {
        proxy->clearFocus();
        proxy->setFocus(Qt::OtherFocusReason);
    }
    if (!mEditor)
        return;
    // Stays blocked until the next BeginEditing, so disabling and hiding the editor calls no slot.
    mEditor->blockSignals(true);
    mEditor->setEnabled(false);
    mEditor->hide();
}

// Turns the editor's text into signals and renames nothing itself; the slots for the changed names
// do that. The text is read once at the start, so a label rebuilt by the name's signal does not
// affect the units sent after it.
void ZDataSelector::EndEditing()
{
    if (!mEditing)
        return;
    mEditing = false;
    // The positions of the edit count in the editor's own text; the units are read trimmed.
    const QString raw = mEditor->toPlainText();
    const QString edited = raw.trimmed();
    CloseEditor();
    if (!mBundle) {
        WarnSelectorEditing(__LINE__, " - Data Channel not set.");
    } else if (mHotPart == DataSetPart && mDataSetPart) {
        QString name = edited.left(MaxTypedNameLength);
        if (name.isEmpty()) {
            WarnSelectorEditing(__LINE__, " - a run keeps its name: an empty name is refused.");
            SetDisplayText(mTextBeforeEdit);
        } else {
            emit DataSetNameChanged(this, name);
        }
    } else if (mMeasurementPart) {
        // In a combined edit the hot part is the units by the time it ends, so mEditBoth is what
        // still sends the name.
        if (mHotPart == MeasurementPart || mEditBoth) {
            // With start 0 and the tail " (N)", "Load (N)" gives "Load". After the units became
            // kN, "Load (kN)" no longer ends in the tail and is cut at the separator instead.
            QString name = raw.mid(mEditStart);
            int separator = -1;
            if (name.endsWith(mEditTail))
                name.chop(mEditTail.size());
            else if (FindLabelSeparator(name, mMultiLine, true, &separator))
                // The units were edited as well: the name ends at their separator.
                name = name.left(separator);
            // Line breaks and repeated blanks become single blanks before the length is cut. An
            // empty result is still sent, and SlotDataMeasurementNameChanged answers it by
            // restoring the label.
            name = name.simplified().left(MaxTypedNameLength);
            emit DataMeasurementNameChanged(this, name, ZData::NamingConventionID::Enum(mNamingConvention));
        }
        if (mHotPart == UnitPart || mEditBoth) {
            int start = 0;
            int end = 0;
            // Without units in the text an empty string is sent, which
            // SlotDataMeasurementUnitNameChanged takes as hiding the units.
            QString units = FindUnitInLabel(edited, mMultiLine, true, &start, &end)
                ? edited.mid(start, end - start).trimmed().left(MaxTypedNameLength)
                : QString();
            emit DataMeasurementUnitNameChanged(this, units);
        }
    }
    // Cleared only after the signals, since the hot part and mEditBoth decide above what is sent.
    mEditBoth = false;
    mUnitsPending = false;
    DisconnectEditor();
    mHotPart = NoPart;
}

void ZDataSelector::EditingCanceled()
{
    if (!mEditing)
        return;
    mEditing = false;
    CloseEditor();
    // Undoes the units that EditMeasurementAndUnits may have switched on. The text comes back
    // last, once the flags and the hot part are reset.
    mShowUnits = mShowUnitsBeforeEdit;
    mEditBoth = false;
    mUnitsPending = false;
    DisconnectEditor();
    mHotPart = NoPart;
    SetDisplayText(mTextBeforeEdit);
}

// Goes by the selector's own convention, so the convention passed along with the rename signal has
// no influence here.
void ZDataSelector::ApplyNameToSource(ZData::IDataSource* source, const QString& name)
{
    if (!source)
        return;
    switch (mNamingConvention) {
    // A generic type name cannot be edited: the typed name is dropped and the source stays as it
    // is.
    case ZData::NamingConventionID::GenericTypeName:
        return;
    case ZData::NamingConventionID::ShortName:
        source->SetShortName(name);
        return;
    case ZData::NamingConventionID::LongName:
        source->SetLongName(name);
        return;
    case ZData::NamingConventionID::SymbolName:
        source->SetSymbolName(name);
        return;
    default:
        // Shown at the next rebuild of the text.
        mCustomName = name;
        return;
    }
}

void ZDataSelector::SlotDataSetNameChanged(ZDataSelector*, QString& newName)
{
    if (!mBundle) {
        WarnSelectorEditing(__LINE__, " - Data Channel not set.");
        return;
    }
    if (!mDataSetPart)
        return;
    // The name is set through the concrete ZDataSet. A null data info and one of another type both
    // end in the warning below.
    auto* dataSet = dynamic_cast<ZDataSet*>(mBundle->GetInputDataInfo(mInputIndex));
    if (!dataSet) {
        WarnSelectorEditing(__LINE__, " - Failed to find data set from data bundle.");
        return;
    }
    dataSet->SetName(newName);
}

void ZDataSelector::SlotDataMeasurementNameChanged(
    ZDataSelector*, QString& newName, ZData::NamingConventionID::Enum)
{
    if (!mBundle) {
        WarnSelectorEditing(__LINE__, " - Data Channel not set.");
        return;
    }
    ZData::IDataSource* source = InputSource();
    if (newName.isEmpty()) {
        // Nothing to rename to: the label comes back.
        SetDisplayText(GetSourceText(source));
        return;
    }
    if (mMeasurementPart && source)
        ApplyNameToSource(source, newName);
}

void ZDataSelector::SlotDataMeasurementUnitNameChanged(ZDataSelector*, QString& newName)
{
    if (!mBundle) {
        WarnSelectorEditing(__LINE__, " - Data Channel not set.");
        return;
    }
    if (!mMeasurementPart)
        return;
    ZData::IDataSource* source = InputSource();
    if (!source) {
        WarnSelectorEditing(__LINE__, " - Failed to find data source from the data bundle.");
        return;
    }
    // Hidden before the source is changed, so a label rebuilt in response to that change already
    // leaves the units out.
    if (newName.isEmpty())
        mShowUnits = false;
    source->SetCustomUnitString(newName, 0);
    // An emptied unit changes no unit when the source had none of its own: the text follows here.
    SetDisplayText(GetSourceText(source));
}

bool ZDataSelector::ReadDroppedToken(const QMimeData* mime, ZDataToken& token) const
{
    // Drops come from other programs too: only our own format, and it must name a source of this
    // experiment. The token's reader refuses payloads larger than a token.
    ZDataRepository* repository = ZDataRepository::Instance();
    // The order matters: the EUID can be looked up only after the token has been read from the
    // data. The token may be filled even when the result is false.
    return mime && repository && mime->hasFormat(ZDataToken::MimeFormat) && token.ReadFromMimeData(*mime)
        && repository->GetDataSource(token.GetEUID());
}

void ZDataSelector::dragEnterEvent(QDragEnterEvent* event)
{
    ZDataToken token;
    if (ReadDroppedToken(event->mimeData(), token) && !IsMediaSourceType(token.GetDataSourceType()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ZDataSelector::dragMoveEvent(QDragMoveEvent* event)
{
    ZDataToken token;
    // Each event reads the token anew and repeats the check made on entering, because nothing is
    // kept between them.
    if (!ReadDroppedToken(event->mimeData(), token) || IsMediaSourceType(token.GetDataSourceType())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Marks the measurement as the part a drop would replace, wherever the pointer is over the
    // selector.
    mHotPart = MeasurementPart;
    update();
}

void ZDataSelector::dragLeaveEvent(QDragLeaveEvent*)
{
    // During an edit the hot part tells EndEditing what to apply, so a drag that leaves must not
    // clear it.
    if (mEditing)
        return;
    mHotPart = NoPart;
    update();
}

void ZDataSelector::dropEvent(QDropEvent* event)
{
    ZDataToken token;
    if (!ReadDroppedToken(event->mimeData(), token)) {
        event->ignore();
        return;
    }
    // The drop only asks: the selector does not change its binding here, the receiver of the
    // signal decides.
    emit UserRequestMeasurementChange(this, token);
    event->acceptProposedAction();
}
