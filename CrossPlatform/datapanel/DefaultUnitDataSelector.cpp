/*
 * Shows a data source as a button text and lets the user rename it or choose another unit for it.
 * A name edit opens in BeginEditing and closes in EndEditing or EditingCanceled; a changed name
 * leaves as a signal, and SlotDataMeasurementNameChanged checks a name before renaming the source.
 * A unit choice becomes a DefaultUnitChangedUndoCommand, while OnSourceUnitChanged brings the
 * bundle and the text in line with the source's new unit. mNameEditing keeps an edit from being
 * opened or closed twice, and mRow is dropped when the row announces its end.
 */
#include "CrossPlatform/datapanel/DefaultUnitDataSelector.h"

#include "CrossPlatform/datapanel/DataTreeWidgetItem.h"
#include "CrossPlatform/datapanel/DefaultUnitChangedUndoCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZUnitChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameIDataMeasurement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/format/TextHelpers.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QAction>
#include <QDebug>
#include <QFontMetrics>
#include <QGraphicsProxyWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr int SelectorRenameMeasurementTextId = 10084;
constexpr int SelectorUnitPatternTextId = 10153;
constexpr int SelectorRenameEntryTextId = 10717;
constexpr int SelectorSwitchMeasurementTextId = 12744;
constexpr int SelectorUnitChangeTextId = 11828;
constexpr int SelectorNameRefusedTitleTextId = 11984;
constexpr int SelectorForbiddenCharactersTextId = 11985;
constexpr int SelectorNotIdentifierTextId = 12746;
constexpr int SelectorNameTakenTitleTextId = 11035;
constexpr int SelectorNameTakenTextId = 11034;
constexpr int SelectorLongNameKindTextId = 11986;
constexpr int SelectorShortNameKindTextId = 11987;
constexpr int SelectorSymbolKindTextId = 11988;
// The source type for which the context menu can offer the switch entry.
constexpr int32_t SelectorSensorMeasurementType = 1000;
// Ids of the menu entries, stored as action data. They start at 1 because an action without data
// reads back as 0.
constexpr int SelectorRenameAction = 1;
constexpr int SelectorSwitchAction = 2;

// The number is a fixed tag passed by the caller and tells the call sites apart in the log: 370
// comes from the rename slot, 505 from the end of editing.
void SelectorWarnNoChannel(int line)
{
    qWarning().noquote()
        << QStringLiteral("CrossPlatform/DefaultUnitDataSelector %1 - Data Channel not set.").arg(line);
}

// Ok is the only button, so the answer carries no choice and is not read.
void SelectorShowBox(ZAskKind::Enum kind, const QString& id, int titleId, const QString& text)
{
    ZAskRequest request;
    request.mId = id;
    request.mKind = kind;
    request.mTitle = ZResourceManager::GetString(titleId);
    request.mText = text;
    request.mButtons = ZAskButton::Ok;
    IUserAsker::Instance().Ask(request);
}

// The source's own name under a naming convention: 0 generic type, 1 short, 2 long, 3 symbol.
QString SelectorNameByConvention(const ZData::IDataSource& source, int convention)
{
    switch (convention) {
    case ZData::NamingConventionID::GenericTypeName:
        return source.GetGenericTypeName();
    case ZData::NamingConventionID::ShortName:
        return source.GetShortName();
    case ZData::NamingConventionID::SymbolName:
        return source.GetSymbolName();
    // The long name is served here, and so is a value outside the four conventions.
    default:
        return source.GetLongName();
    }
}

QString SelectorNameKindText(int convention)
{
    switch (convention) {
    case ZData::NamingConventionID::ShortName:
        return ZResourceManager::GetString(SelectorShortNameKindTextId);
    case ZData::NamingConventionID::LongName:
        return ZResourceManager::GetString(SelectorLongNameKindTextId);
    case ZData::NamingConventionID::SymbolName:
        return ZResourceManager::GetString(SelectorSymbolKindTextId);
    // A generic type name has no kind text, so a message built from it gets an empty insert.
    default:
        return QString();
    }
}

// The unit pattern's opening character; a leading right-to-left mark is skipped.
QChar SelectorUnitPatternOpening(const QString& pattern)
{
    if (pattern.isEmpty())
        return QChar();
    // With the mark in front, a pattern like "(%1)" still yields "(" from position 1. A pattern
    // holding nothing but the mark yields a null character, which BuildLabel takes as "no brackets
    // to remove".
    if (pattern.at(0) == QChar(0x200F))
        return pattern.size() > 1 ? pattern.at(1) : QChar();
    return pattern.at(0);
}

} // namespace

// Init runs first, so its left margin of 3 holds only when there is no model; otherwise the
// model's four margins replace it.
DefaultUnitDataSelector::DefaultUnitDataSelector(
    DataTreeWidgetItem* row, ZDataSelector* model, QWidget* parent)
    : ZDataSelector(parent, 0)
    , mRow(row)
{
    Init();
    if (!model)
        return;
    SetEditFlag(model->GetEditFlag());
    // These setters are called on the base by name. The overrides of this class would also write
    // the setting to the source, and copying a look from a model must not change any source.
    ZDataSelector::SetShowUnits(model->GetShowUnits());
    ZDataSelector::SetShowMeasurementSymbol(model->GetShowMeasurementSymbol());
    ZDataSelector::SetShowName(model->GetShowName());
    SetShowChannelIDName(model->GetShowChannelIDName());
    SetMeasurementSelectable(model->IsMeasurementSelectable());
    SetNameEditMode(model->GetNameEditMode());
    SetUnitSelectable(model->IsUnitSelectable());
    SetEditPart(model->GetEditPart());
    // The layout is not copied: a row's wrapped, centred text format would not fit the editor's row.
    // The model may be a plain selector: its margins are read through the base, never a downcast.
    for (qreal ZDataSelector::*margin :
        { &DefaultUnitDataSelector::mMarginTop, &DefaultUnitDataSelector::mMarginBottom,
            &DefaultUnitDataSelector::mMarginLeft, &DefaultUnitDataSelector::mMarginRight })
        this->*margin = model->*margin;
}

DefaultUnitDataSelector::DefaultUnitDataSelector(DataTreeWidgetItem* row, QWidget* parent)
    : ZDataSelector(parent, 0)
    , mRow(row)
{
    Init();
}

void DefaultUnitDataSelector::Init()
{
    setObjectName(QStringLiteral("DefaultUnitDataSelector"));
    mMarginLeft = 3;
    mElide = true;
    update();
}

// Runs while the base part is still alive, so text() can still be read. The name is set before the
// row shows its text again, and the listener is removed so that the row does not later notify a
// dead object.
DefaultUnitDataSelector::~DefaultUnitDataSelector()
{
    // The base hands the bundle back to the repository; the row takes its text back here.
    if (!mRow)
        return;
    mRow->SetName(text());
    mRow->SetTextShown(true);
    mRow->SyncText(true);
    mRow->RemoveListener(this);
    mRow = nullptr;
}

// Does the row's share of closing without ending the link: mRow stays set and this object stays a
// listener, so the destructor repeats the hand-back with the text of that moment.
bool DefaultUnitDataSelector::GiveTextBackToRow()
{
    if (!mRow)
        return false;
    const QString shown = text();
    mRow->SetName(shown);
    mRow->SetPlainToolTip(0, shown);
    mRow->SyncText(true);
    mRow->SetTextShown(true);
    return true;
}

// The row is being destroyed, so the pointer is dropped without touching the row. The destructor
// and GiveTextBackToRow then find no row and do nothing.
void DefaultUnitDataSelector::Notify()
{
    mRow = nullptr;
}

void DefaultUnitDataSelector::SetDisplayText(const QString& text)
{
    setText(text);
    setToolTip(DataTreeWidgetItem::PlainToolTip(text));
}

QString DefaultUnitDataSelector::BuildLabel(ZData::IDataSource* source, bool withUnits) const
{
    if (!source)
        return QString();
    QString label = ZDataSelector::BuildLabel(source, withUnits);
    // A source without units would show an empty pair of brackets: they go with the space before them.
    const QString pattern = ZResourceManager::GetString(SelectorUnitPatternTextId);
    // Without a bundle no unit can be known, which counts the same as an empty unit text.
    ZData::IDataBundle* bundle = GetDataBundle();
    const bool noUnit = !bundle || bundle->GetInputUnitText(GetInputIndex(), 0).isEmpty();
    const QChar opening = SelectorUnitPatternOpening(pattern);
    if (noUnit && !pattern.isEmpty() && !opening.isNull()) {
        // The last opening character is taken, so brackets inside the name itself are left alone.
        // With the pattern "(%1)" the label "Voltage ()" has "(" at 8 and ")" right behind it, and
        // truncating to 7 leaves "Voltage". A filled pair such as "(V)" fails the test on the next
        // character and stays.
        const int at = label.lastIndexOf(opening);
        if (at > 0 && at + 1 < label.size() && label.at(at + 1) == pattern.at(pattern.size() - 1))
            label.truncate(at - 1);
    }
    return label;
}

// The rectangle is empty when no unit is on show, so no area is claimed for a unit that cannot be
// seen.
QRect DefaultUnitDataSelector::GetUnitRect() const
{
    const QString unit = GetUnitText();
    if (!GetDataBundle() || !GetShowUnits() || unit.isEmpty())
        return QRect();
    // The base supplies position and height; the width is measured anew from the unit as it is
    // displayed, with its leading space and brackets, in the current font.
    QRect area = ZDataSelector::GetUnitRect();
    const QString shown = QLatin1Char(' ') + ZResourceManager::GetString(SelectorUnitPatternTextId).arg(unit);
    area.setWidth(QFontMetrics(font()).horizontalAdvance(shown) + qRound(mMarginLeft));
    area.translate(1, 0);
    return area;
}

// The base computes all margins from the geometry, so the fixed left margin has to be put back
// after it, not before.
void DefaultUnitDataSelector::ResetMargins(const QRect& geometry)
{
    ZDataSelector::ResetMargins(geometry);
    mMarginLeft = 3;
}

// An unchanged value returns early, so the source is written only on a real change. The base is
// updated first, and without a source the setting stays local to the selector. SetShowName and
// SetShowUnits follow the same pattern.
void DefaultUnitDataSelector::SetShowMeasurementSymbol(bool show)
{
    if (show == GetShowMeasurementSymbol())
        return;
    ZDataSelector::SetShowMeasurementSymbol(show);
    if (ZData::IDataSource* source = InputSource())
        source->SetShowMeasurementSymbol(show);
}

void DefaultUnitDataSelector::SetShowName(int convention)
{
    if (convention == GetShowName())
        return;
    ZDataSelector::SetShowName(convention);
    if (ZData::IDataSource* source = InputSource())
        source->SetNamingConvention(convention);
}

void DefaultUnitDataSelector::SetShowUnits(bool show)
{
    if (show == GetShowUnits())
        return;
    ZDataSelector::SetShowUnits(show);
    if (ZData::IDataSource* source = InputSource())
        source->SetShowUnits(show);
}

// Without a source the text last shown stays as it is.
void DefaultUnitDataSelector::RebuildText()
{
    if (ZData::IDataSource* source = InputSource())
        SetDisplayText(GetSourceText(source));
}

void DefaultUnitDataSelector::SlotUpdateDataSelectorText()
{
    RebuildText();
}

void DefaultUnitDataSelector::SlotUpdateUnitsVisible(bool showUnits)
{
    SetShowUnits(showUnits);
}

// Asks the document instead of just setting the flag: a text that is undone back to its starting
// state counts as unmodified again, and EndEditing then renames nothing.
void DefaultUnitDataSelector::SlotTextChanged()
{
    mModified = GetEditor()->document()->isModified();
}

void DefaultUnitDataSelector::OnSourceUnitChanged(
    ZData::IDataSource& source, ZData::ZUnitChangedEventArgs& args)
{
    // The bundle takes the new unit before the text is fetched, because BuildLabel looks at the
    // bundle's unit text to decide whether the brackets stay.
    if (ZData::IDataBundle* bundle = GetDataBundle())
        bundle->SetInputUnit(GetInputIndex(), args.mNewUnit);
    SetDisplayText(GetSourceText(&source));
}

// Sets no unit itself: the change lies in the command's redo(). The old unit is read from the
// bundle beforehand, since undo needs it and the step's text names both units.
void DefaultUnitDataSelector::SlotDataUnitChanged(int unitID)
{
    ZData::IDataBundle* bundle = GetDataBundle();
    ZData::IDataSource* source = InputSource();
    if (!bundle || !source)
        return;
    const int oldUnit = bundle->GetInputUnit(GetInputIndex());
    // Choosing the current unit again must not leave an empty step on the undo stack.
    if (oldUnit == unitID)
        return;
    const ZHWResourceInfo& units = ZHWResourceInfo::Instance();
    auto* command = new DefaultUnitChangedUndoCommand(source, unitID, oldUnit);
    command->setText(ZResourceManager::GetString(SelectorUnitChangeTextId)
                         .arg(units.GetUnitName(oldUnit), units.GetUnitName(unitID)));
    ZUndoStack::Instance()->Push(command);
}

// The checks run from cheap to costly: empty, forbidden characters, same name, name in use. A
// refused name ends in RebuildText, which replaces what was typed with the source's real name.
void DefaultUnitDataSelector::SlotDataMeasurementNameChanged(
    ZDataSelector*, QString& newName, ZData::NamingConventionID::Enum naming)
{
    ZData::IDataBundle* bundle = GetDataBundle();
    if (!bundle) {
        SelectorWarnNoChannel(370);
        return;
    }
    // Outer blanks are dropped before the checks, so " U1 " is compared and stored as "U1".
    const QString name = newName.trimmed();
    if (name.isEmpty()) {
        qWarning().noquote() << "DefaultUnitDataSelector: an empty name is refused";
        RebuildText();
        return;
    }
    // Square brackets are refused in short and long names only; a symbol name goes through the
    // stricter identifier test below instead.
    const bool bracketed = name.contains(QLatin1Char('[')) || name.contains(QLatin1Char(']'));
    if ((naming == ZData::NamingConventionID::ShortName || naming == ZData::NamingConventionID::LongName)
        && bracketed) {
        SelectorShowBox(ZAskKind::Warning, QStringLiteral("NameRefused"), SelectorNameRefusedTitleTextId,
            ZResourceManager::GetString(SelectorForbiddenCharactersTextId).arg(QStringLiteral("[]")));
        RebuildText();
        return;
    }
    if (naming == ZData::NamingConventionID::SymbolName && HasNonIdentifierChars(name, false)) {
        SelectorShowBox(ZAskKind::Warning, QStringLiteral("NameRefused"), SelectorNameRefusedTitleTextId,
            ZResourceManager::GetString(SelectorNotIdentifierTextId));
        RebuildText();
        return;
    }
    ZData::IDataSource* source = InputSource();
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!source || !repository)
        return;
    // The name typed is the one the selector shows: checked and renamed under that convention.
    const int kind = naming;
    // The current name again is no rename, whatever the repository says of it.
    if (name == SelectorNameByConvention(*source, kind)) {
        RebuildText();
        return;
    }
    // The source's own id goes along so that it is not counted as the other holder of the name.
    // The search covers the convention being edited.
    if (repository->IsNameInUseByOther(name, kind, source->GetEUID())) {
        SelectorShowBox(ZAskKind::Information, QStringLiteral("MeasurementNameInUse"),
            SelectorNameTakenTitleTextId,
            ZResourceManager::GetString(SelectorNameTakenTextId).arg(SelectorNameKindText(kind)));
        RebuildText();
        return;
    }
    // Only a measurement gets the rename command. Another kind of source takes the name directly,
    // with no undo step pushed from here.
    if (auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(source))
        ZUndoStack::Instance()->Push(new ZDataUndoRenameIDataMeasurement(
            ZResourceManager::GetString(SelectorRenameMeasurementTextId), name, measurement, kind));
    else
        ApplyNameToSource(source, name);
    RebuildText();
}

// Needs a source and does nothing while an edit is already open, so a second double click does not
// overwrite what has been typed.
void DefaultUnitDataSelector::BeginEditing(bool delayConnection)
{
    ZData::IDataSource* source = InputSource();
    if (!source || mNameEditing)
        return;
    ZTextEdit* editor = GetEditor();
    if (!editor)
        return;
    // Unique connections make repeated edits harmless: DisconnectNameEditor leaves this one in
    // place, and a second plain connection would call the slot twice per change.
    connect(editor, &QTextEdit::textChanged, this, &DefaultUnitDataSelector::SlotTextChanged,
        Qt::UniqueConnection);
    // A delayed start leaves out the three connections that close the edit, so in that case the
    // caller has to see to them.
    if (!delayConnection) {
        connect(editor, &ZTextEdit::EscapePressed, this, &DefaultUnitDataSelector::EditingCanceled,
            Qt::UniqueConnection);
        connect(editor, &ZTextEdit::EditingFinished, this, &DefaultUnitDataSelector::EndEditing,
            Qt::UniqueConnection);
        connect(editor, &ZTextEdit::EnterPressed, this, &DefaultUnitDataSelector::EndEditing,
            Qt::UniqueConnection);
    }
    QTextDocument* document = editor->document();
    // Switching undo off clears the editor's history, and it comes back on only after the name is
    // filled in. The user can therefore not undo past the starting name into an earlier edit.
    document->setUndoRedoEnabled(false);
    editor->setFont(font());
    editor->SetFixedWidth(-1);
    editor->setEnabled(true);
    editor->show();
    editor->clear();
    // Filling in the name is not a user's change, so no signal may go out while text, selection
    // and geometry are prepared.
    editor->blockSignals(true);
    editor->setPlainText(SelectorNameByConvention(*source, GetShowName()));
    editor->selectAll();
    const QRect name = GetMeasurementRect();
    editor->setMinimumHeight(0);
    editor->setMinimumWidth(name.width());
    editor->setGeometry(name.x(), name.y(), name.width() + 8, name.height() + 8);
    editor->blockSignals(false);
    document->setUndoRedoEnabled(true);
    // From here on "modified" means changed by the user. The reset also wipes what clear() may
    // have set in mModified before the signals were blocked.
    document->setModified(false);
    mModified = false;
    editor->setFocus(Qt::OtherFocusReason);
    mNameEditing = true;
}

// Both callers lower mNameEditing first, so a closing signal raised while the focus moves finds no
// open edit and returns.
void DefaultUnitDataSelector::CloseNameEditor()
{
    ZTextEdit* editor = GetEditor();
    focusNextChild();
    // Only a window embedded in a graphics scene has a proxy. Its focus is taken away and given
    // again so that the scene's focus follows the hidden editor.
    if (QGraphicsProxyWidget* proxy = window()->graphicsProxyWidget()) {
        proxy->clearFocus();
        proxy->setFocus(Qt::OtherFocusReason);
    }
    const QSignalBlocker blocker(editor);
    editor->hide();
    editor->setEnabled(false);
}

// With neither receiver nor slot named, these calls drop every connection of the signal, including
// ones made elsewhere. The editor is reused for the next edit, which connects afresh; textChanged
// is not in the list and stays connected.
void DefaultUnitDataSelector::DisconnectNameEditor()
{
    ZTextEdit* editor = GetEditor();
    disconnect(editor, &ZTextEdit::SizeChanged, nullptr, nullptr);
    disconnect(editor, &ZTextEdit::EscapePressed, nullptr, nullptr);
    disconnect(editor, &ZTextEdit::TabPressed, nullptr, nullptr);
    disconnect(editor, &ZTextEdit::DownArrowPressed, nullptr, nullptr);
    disconnect(editor, &ZTextEdit::EditingFinished, nullptr, nullptr);
    disconnect(editor, &ZTextEdit::EnterPressed, nullptr, nullptr);
    disconnect(editor, &QTextEdit::cursorPositionChanged, nullptr, nullptr);
}

// Drops the typed text: neither the rename signal nor SignalEditingFinished is emitted.
void DefaultUnitDataSelector::EditingCanceled()
{
    if (!mNameEditing)
        return;
    mNameEditing = false;
    CloseNameEditor();
    DisconnectNameEditor();
}

// Enter and the editor's finished signal both lead here, possibly for the same edit; the flag lets
// only the first one through.
void DefaultUnitDataSelector::EndEditing()
{
    if (!mNameEditing)
        return;
    mNameEditing = false;
    // Read before the editor is closed, and trimmed, so a name of blanks counts as empty and
    // leaves the source's name unchanged.
    QString name = GetEditor()->toPlainText().trimmed();
    CloseNameEditor();
    if (name.isEmpty())
        return;
    if (!GetDataBundle()) {
        SelectorWarnNoChannel(505);
        return;
    }
    // An untouched text sends no rename. The flag is lowered before the signal, so a slot that
    // comes back here does not find the same change pending.
    if (mModified) {
        mModified = false;
        emit DataMeasurementNameChanged(this, name, ZData::NamingConventionID::Enum(GetShowName()));
    }
    DisconnectNameEditor();
    emit SignalEditingFinished(this);
}

void DefaultUnitDataSelector::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("DefaultUnitDataSelectorMenu"));
        menu.addAction(ZResourceManager::GetString(SelectorRenameEntryTextId))->setData(SelectorRenameAction);
        ZData::IDataSource* source = InputSource();
        ZExperimentControl* control = ZExperimentControl::Instance();
        // Switching is offered only for a source of the sensor type and only while an experiment
        // control exists and is idle, so the measurement is not exchanged during a run.
        if (source && source->GetSourceType() == SelectorSensorMeasurementType && control
            && control->IsIdle())
            menu.addAction(ZResourceManager::GetString(SelectorSwitchMeasurementTextId))
                ->setData(SelectorSwitchAction);
        // A menu closed without a choice gives null, and nothing happens. Either way the press
        // goes on to the base afterwards.
        if (QAction* chosen = IUserAsker::Instance().ExecMenu(&menu, event->globalPos())) {
            if (chosen->data().toInt() == SelectorRenameAction)
                BeginEditing(false);
            else if (chosen->data().toInt() == SelectorSwitchAction)
                emit MeasurementSwitched(source);
        }
    }
    ZDataSelector::mousePressEvent(event);
}

void DefaultUnitDataSelector::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only a double click on the name opens the editor; one on the unit or the margin is ignored,
    // and none is passed on to the base.
    if (GetMeasurementRect().contains(event->pos()))
        BeginEditing(false);
}
