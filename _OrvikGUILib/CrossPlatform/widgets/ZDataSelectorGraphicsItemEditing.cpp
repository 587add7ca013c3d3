// ZDataSelectorGraphicsItem: editing the name, the units or the run name in place, and the commits.
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "framework/core/format/LabelTexts.h"

#include <QDebug>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// The noquote call keeps qWarning from wrapping the built string in quotation marks.
void WarnItemEditing(int line, const char* message)
{
    qWarning().noquote()
        << QStringLiteral("ZDataSelectorGraphicsItemEditing.cpp(%1)%2").arg(line).arg(message);
}
} // namespace

// Opens the editor over the label with the part to change already selected. Pass delayConnection
// as true when the caller has connected the editor's signals itself, as EditMeasurementAndUnits
// does; connecting here too would run the slots twice. mEditing becomes true only if the method
// reaches its end, so a caller can test it to learn whether the editor opened.
void ZDataSelectorGraphicsItem::EditTriggered(bool delayConnection)
{
    if (!mTextItem || UnitBracketTemplate.isEmpty() || !mBundle)
        return;
    const bool runSelector = mRunPart && !FollowsSource();
    // The ternary yields the condition that refuses editing. A run selector is refused unless a
    // data set backs its input; other selectors are refused unless they follow a source and the
    // input has one.
    if (runSelector ? !mBundle->IsInputBackedByDataSet(mInputIndex)
                    : !FollowsSource() || !mBundle->HasInputDataSource(mInputIndex))
        return;
    if (!delayConnection) {
        connect(
            mTextItem, &ZTextItemWidget::EscapePressed, this, &ZDataSelectorGraphicsItem::EditingCanceled);
        connect(mTextItem, &ZTextItemWidget::EnterPressed, this, &ZDataSelectorGraphicsItem::EditingFinished);
        connect(mTextItem, &ZTextItemWidget::CursorPositionChanged, this,
            &ZDataSelectorGraphicsItem::EditorCursorPositionChanged);
        connect(
            mTextItem, &ZTextItemWidget::EditingFinished, this, &ZDataSelectorGraphicsItem::EditingFinished);
    }
    const QString label = mTextItem->GetText();
    QString name = mBundle->GetInputName(mInputIndex, mNamingMode, 0);
    // This is the text searched for in the label below, so it has to be what the label shows: the
    // custom name in that mode, or when the bundle gives no name.
    if (mNamingMode == ZData::NamingConventionID::CustomName || name.isEmpty())
        name = mCustomName;
    QTextDocument* document = mTextItem->GetDocument();
    // Switching undo off empties the document's undo history, so after it is switched on again the
    // user cannot undo back past the text the editor opened with.
    document->setUndoRedoEnabled(false);
    mTextItem->SetTextFont(font());
    mTextItem->show();
    QTextCursor cursor(document);
    if (runSelector) {
        cursor.select(QTextCursor::Document);
    } else {
        int start = 0;
        int end = 0;
        // With no unit in the label the cursor goes to the very start, with nothing selected.
        if (mActivePart == UnitPart) {
            if (!FindUnitInLabel(label, mWrap, false, &start, &end))
                start = end = 0;
        } else {
            // For the name "Force" in a label "Run Force (N)", start is 4, end is 9 and
            // mEditSuffix becomes " (N)". If the label does not contain the name, start and end
            // are both 0 and the suffix is the whole label.
            start = std::max(0, label.indexOf(name));
            end = label.indexOf(name) < 0 ? start : start + name.size();
            mEditSuffix = label.mid(end);
        }
        mEditStart = start;
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
    }
    mTextItem->SetTextCursor(cursor);
    document->setUndoRedoEnabled(true);
    mTextItem->SetEditable(true);
    mTextItem->FocusText(Qt::OtherFocusReason);
    // EditingFinished leaves the text item's signals blocked, so they must be released here or a
    // second edit would never report Enter, Escape or cursor moves. Doing it after SetTextCursor
    // also keeps that selection unreported on a reopened editor.
    mTextItem->blockSignals(false);
    document->blockSignals(false);
    if (mActivePart == UnitPart)
        mUnitEditing = true;
    // EditableRange answers false until this is set, so the cursor clamp and the key filter stay
    // out of the setup above.
    mEditing = true;
    update();
}

// Edits the name and then the units in one session. Enter, Tab and Down first move on to the units
// instead of committing; mNameAndUnitsEditing later makes EditingFinished send both values from
// the final text.
void ZDataSelectorGraphicsItem::EditMeasurementAndUnits()
{
    mNameAndUnitsEditing = true;
    // The units can be edited only while the label shows them. mUnitsShownForEdit remembers that
    // they were switched on just for this, so that EditingCanceled can hide them again.
    if (!mShowUnits) {
        mShowUnits = true;
        mUnitsShownForEdit = true;
        if (ZData::IDataSource* source = InputSource())
            Relabel(FormatLabel(source, AreUnitsVisible(), true));
    }
    mActivePart = NamePart;
    // Escape cancels here too: the base commits cannot be undone.
    connect(mTextItem, &ZTextItemWidget::EscapePressed, this, &ZDataSelectorGraphicsItem::EditingCanceled);
    connect(mTextItem, &ZTextItemWidget::EditingFinished, this, &ZDataSelectorGraphicsItem::EditingFinished);
    connect(
        mTextItem, &ZTextItemWidget::EnterPressed, this, &ZDataSelectorGraphicsItem::SlotSkipToUnitEditing);
    connect(mTextItem, &ZTextItemWidget::TabPressed, this, &ZDataSelectorGraphicsItem::SlotSkipToUnitEditing);
    connect(mTextItem, &ZTextItemWidget::DownArrowPressed, this,
        &ZDataSelectorGraphicsItem::SlotSkipToUnitEditing);
    connect(mTextItem, &ZTextItemWidget::CursorPositionChanged, this,
        &ZDataSelectorGraphicsItem::EditorCursorPositionChanged);
    EditTriggered(true);
    // EditTriggered may refuse without a word. The connections made above are then dropped, or the
    // next attempt would add a second set.
    if (!mEditing) {
        DisconnectEditor();
        mNameAndUnitsEditing = false;
    }
}

// Second stage of a name and units edit. Nothing is committed here: the typed name stays in the
// editor text until EditingFinished reads it.
void ZDataSelectorGraphicsItem::SlotSkipToUnitEditing()
{
    if (!mTextItem || UnitBracketTemplate.isEmpty())
        return;
    // From here on EditableRange returns the range of the units instead of that of the name.
    mUnitEditing = true;
    int start = 0;
    int end = 0;
    if (!FindUnitInLabel(mTextItem->GetText(), mWrap, false, &start, &end)) {
        // Empty brackets: the cursor waits between them.
        int separator = -1;
        // The cursor goes just behind the separator: one of two characters found at position 5
        // puts it at 7.
        if (FindLabelSeparator(mTextItem->GetText(), mWrap, false, &separator))
            start = end = separator + GetLabelSeparator(mWrap, nullptr).size();
    }
    mActivePart = UnitPart;
    {
        // Keeps EditorCursorPositionChanged from reacting to this move.
        const QSignalBlocker blocker(mTextItem);
        QTextCursor cursor(mTextItem->GetDocument());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        mTextItem->SetTextCursor(cursor);
    }
    // The null receiver removes whatever is connected to the signal. Without this, Enter would
    // both call this slot again and commit. Escape and EditingFinished keep their connections.
    disconnect(mTextItem, &ZTextItemWidget::EnterPressed, nullptr, nullptr);
    disconnect(mTextItem, &ZTextItemWidget::DownArrowPressed, nullptr, nullptr);
    disconnect(mTextItem, &ZTextItemWidget::TabPressed, nullptr, nullptr);
    connect(mTextItem, &ZTextItemWidget::EnterPressed, this, &ZDataSelectorGraphicsItem::EditingFinished);
    connect(mTextItem, &ZTextItemWidget::DownArrowPressed, this, &ZDataSelectorGraphicsItem::EditingFinished);
    connect(mTextItem, &ZTextItemWidget::TabPressed, this, &ZDataSelectorGraphicsItem::EditingFinished);
}

// Gives the text positions between which the cursor may move, worked out afresh because typing
// shifts the end. False means that no limit applies, as for a run selector, whose whole text is
// the name.
bool ZDataSelectorGraphicsItem::EditableRange(int& start, int& end) const
{
    if (UnitBracketTemplate.isEmpty() || !FollowsSource() || !AreUnitsVisible() || !mEditing)
        return false;
    const QString text = mTextItem->GetText();
    if (mUnitEditing) {
        if (FindUnitInLabel(text, mWrap, false, &start, &end))
            return true;
        int separator = -1;
        if (!FindLabelSeparator(text, mWrap, false, &separator))
            return false;
        start = end = separator + GetLabelSeparator(mWrap, nullptr).size();
        return true;
    }
    start = mEditStart;
    // The end of the name is where the saved suffix now begins: once "Force (N)" has become "Pull
    // (N)", the suffix " (N)" is found at 4. If the suffix is gone, indexOf gives -1 and the
    // method returns false.
    end = mEditSuffix.isEmpty() ? text.size() : text.indexOf(mEditSuffix, start);
    return end >= start;
}

// Pulls the cursor and the selection anchor back into the editable range. With a range of 0 to 5,
// a click at 8 lands on 5.
void ZDataSelectorGraphicsItem::EditorCursorPositionChanged()
{
    int start = 0;
    int end = 0;
    if (!EditableRange(start, end))
        return;
    QTextCursor cursor = mTextItem->GetTextCursor();
    const int position = qBound(start, cursor.position(), end);
    const int anchor = qBound(start, cursor.anchor(), end);
    if (position == cursor.position() && anchor == cursor.anchor())
        return;
    // SetTextCursor would otherwise report a new position and call this slot again from within
    // itself.
    const QSignalBlocker blocker(mTextItem);
    // With no selection the anchor is put on the same position, so that clamping does not create
    // one.
    cursor.setPosition(cursor.hasSelection() ? anchor : position);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    mTextItem->SetTextCursor(cursor);
}

// Swallows Delete and Backspace where they would eat the text around the editable range; returning
// true stops the event before it reaches the editor.
bool ZDataSelectorGraphicsItem::eventFilter(QObject* watched, QEvent* event)
{
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    int start = 0;
    int end = 0;
    if (watched != mTextItem || !key || !EditableRange(start, end))
        return QGraphicsWidget::eventFilter(watched, event);
    const QTextCursor cursor = mTextItem->GetTextCursor();
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Delete:
        // Delete removes the character after the cursor, so at the end of the range it would take
        // the first one of the suffix.
        if (cursor.hasSelection() ? cursor.selectionEnd() > end : cursor.position() >= end)
            return true;
        break;
    case Qt::Key_Backspace:
        if (!cursor.hasSelection() && cursor.position() <= start)
            return true;
        break;
    default:
        break;
    }
    return QGraphicsWidget::eventFilter(watched, event);
}

// Both ways of opening the editor connect afresh, so this must run at the end of each session or
// the slots would be called several times.
void ZDataSelectorGraphicsItem::DisconnectEditor()
{
    disconnect(mTextItem, &ZTextItemWidget::EscapePressed, nullptr, nullptr);
    disconnect(mTextItem, &ZTextItemWidget::TabPressed, nullptr, nullptr);
    disconnect(mTextItem, &ZTextItemWidget::DownArrowPressed, nullptr, nullptr);
    disconnect(mTextItem, &ZTextItemWidget::EditingFinished, nullptr, nullptr);
    disconnect(mTextItem, &ZTextItemWidget::EnterPressed, nullptr, nullptr);
    disconnect(mTextItem, &ZTextItemWidget::CursorPositionChanged, nullptr, nullptr);
}

// Closes the editor and sends the typed text out as signals. The strings are passed by reference,
// so a receiver can rewrite them for later ones, as SlotDataMeasurementNameChanged does with an
// empty name.
void ZDataSelectorGraphicsItem::EditingFinished()
{
    if (!mEditing || UnitBracketTemplate.isEmpty())
        return;
    mEditing = false;
    // Hiding takes the focus away, which reports the end of editing again; it finds nothing to do.
    mTextItem->hide();
    mTextItem->ClearSelection();
    mTextItem->SetEditable(false);
    const QString text = mTextItem->GetText().trimmed();
    setFocus(Qt::OtherFocusReason);
    // The window takes the keys back from the editor.
    if (QGraphicsWidget* frame = window()) {
        frame->clearFocus();
        frame->setFocus(Qt::OtherFocusReason);
    }
    mTextItem->blockSignals(true);
    mTextItem->GetDocument()->setUndoRedoEnabled(false);
    const bool nameAndUnits = mNameAndUnitsEditing;
    if (!mBundle) {
        WarnItemEditing(__LINE__, " - Data Channel not set.");
    } else if (mActivePart == RunPart && mRunPart) {
        QString name = text.left(MaxTypedNameLength);
        if (name.isEmpty()) {
            WarnItemEditing(__LINE__, " - a run keeps its name: an empty name is refused.");
            ZData::IDataInfo* info = mBundle->GetInputDataInfo(mInputIndex);
            Relabel(info ? info->GetName() : NoRunText);
        } else {
            emit DataSetNameChanged(this, name);
        }
    } else if (FollowsSource()) {
        if (mActivePart == NamePart || mActivePart == ParameterPart || nameAndUnits) {
            // With the suffix " (N)", "Pull (N)" loses its last four characters and gives "Pull".
            // If the units were edited too, as in "Pull (kg)", the suffix no longer matches and
            // the name is cut at the separator instead. With no separator either, the name is sent
            // empty, which brings the old label back.
            QString name = text.mid(mEditStart);
            if (name.contains(mEditSuffix)) {
                name.chop(mEditSuffix.size());
            } else {
                int separator = -1;
                name = FindLabelSeparator(name, mWrap, false, &separator) ? name.left(separator) : QString();
            }
            name = name.simplified().left(MaxTypedNameLength);
            emit DataMeasurementNameChanged(this, name, ZData::NamingConventionID::Enum(mNamingMode));
        }
        // In a combined edit the units follow the name. They are read from the text captured
        // before the name was sent, so a relabel by a receiver does not disturb them.
        if (mActivePart == UnitPart || nameAndUnits) {
            int start = 0;
            int end = 0;
            QString units = FindUnitInLabel(text, mWrap, false, &start, &end)
                ? text.mid(start, end - start).trimmed().left(MaxTypedNameLength)
                : QString();
            emit DataMeasurementUnitNameChanged(this, units);
        }
    }
    mNameAndUnitsEditing = false;
    mUnitEditing = false;
    mUnitsShownForEdit = false;
    DisconnectEditor();
    mActivePart = 0;
    update();
}

// Puts the old label into the editor and then runs the normal EditingFinished for its clean-up.
// Units shown only for the edit are switched off first, so that the label is built without them.
void ZDataSelectorGraphicsItem::EditingCanceled()
{
    if (mUnitsShownForEdit)
        mShowUnits = false;
    QString label;
    if (FollowsSource()) {
        ZData::IDataSource* source = mBundle ? mBundle->GetInputRepositoryDataSource(mInputIndex) : nullptr;
        label = source ? FormatLabel(source, AreUnitsVisible(), false) : GetNoDataText();
    } else {
        ZData::IDataInfo* info = mBundle ? mBundle->GetInputDataInfo(mInputIndex) : nullptr;
        label = info ? info->GetName() : NoRunText;
    }
    mTextItem->SetText(label);
    {
        // Blocks this item's own signals, so the commits that EditingFinished emits reach nobody.
        const QSignalBlocker silent(this);
        EditingFinished();
    }
    Relabel(label);
}

// Writes the name to whichever kind of name the selector shows. A generic type name cannot be
// renamed, and in the default case the text becomes the selector's own custom name and the source
// is left untouched.
void ZDataSelectorGraphicsItem::ApplyNameToSource(ZData::IDataSource* source, const QString& text)
{
    if (!source)
        return;
    switch (mNamingMode) {
    case ZData::NamingConventionID::GenericTypeName:
        return;
    case ZData::NamingConventionID::ShortName:
        source->SetShortName(text);
        return;
    case ZData::NamingConventionID::LongName:
        source->SetLongName(text);
        return;
    case ZData::NamingConventionID::SymbolName:
        source->SetSymbolName(text);
        return;
    default:
        SetCustomName(text);
        return;
    }
}

void ZDataSelectorGraphicsItem::SlotDataMeasurementNameChanged(
    ZDataSelectorGraphicsItem*, QString& newName, ZData::NamingConventionID::Enum)
{
    if (!mBundle) {
        WarnItemEditing(__LINE__, " - Data Channel not set.");
        return;
    }
    if (newName.isEmpty()) {
        // Nothing to rename to: the label comes back, and later receivers see it.
        newName = FormatLabel(InputSource(), AreUnitsVisible(), false);
        Relabel(newName);
        return;
    }
    if (FollowsSource())
        ApplyNameToSource(InputSource(), newName);
}

void ZDataSelectorGraphicsItem::SlotDataMeasurementUnitNameChanged(
    ZDataSelectorGraphicsItem*, QString& newUnit)
{
    if (!mBundle) {
        WarnItemEditing(__LINE__, " - Data Channel not set.");
        return;
    }
    if (!FollowsSource())
        return;
    ZData::IDataSource* source = InputSource();
    if (!source) {
        WarnItemEditing(__LINE__, " - Failed to find data source from the data bundle.");
        return;
    }
    // An empty unit means that the units are hidden; this has to precede the FormatLabel call
    // below, which asks AreUnitsVisible.
    if (newUnit.isEmpty())
        mShowUnits = false;
    source->SetCustomUnitString(newUnit, 0);
    Relabel(FormatLabel(source, AreUnitsVisible(), false));
}

void ZDataSelectorGraphicsItem::SlotDataSetNameChanged(ZDataSelectorGraphicsItem*, QString& newName)
{
    if (!mBundle) {
        WarnItemEditing(__LINE__, " - Data Channel not set.");
        return;
    }
    if (!mRunPart)
        return;
    // The cast gives null both for an input with no run and for a data info that is not a
    // ZDataSet, so neither is renamed.
    auto* run = dynamic_cast<ZDataSet*>(mBundle->GetInputDataInfo(mInputIndex));
    if (!run) {
        WarnItemEditing(__LINE__, " - Failed to find data set from data bundle.");
        return;
    }
    run->SetName(newName);
}
