/*
 * Turns the user's work in the data cells into undo commands and describes the table's menu
 * entries. The constructor connects each command signal to a slot, which builds a command and
 * pushes it; cut and copy also fill the clipboard. Gaining focus makes the table the clipboard
 * manager's target, and availability signals keep that manager informed as the selection changes.
 * Typing into an empty column asks, by signal, for new data or a calculation there. Column widths,
 * alignment and inputs are saved to XML and read back.
 */
#include "CrossPlatform/tables/VNDataContentTable.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/tables/IDataTableCommandFactory.h"
#include "CrossPlatform/tables/VNChangeCellValueCommand.h"
#include "CrossPlatform/tables/VNChangeDataHighlightCommand.h"
#include "CrossPlatform/tables/VNClearDataHighlightCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikGUILib/CrossPlatform/table/ZClearSelectionCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZExcludeDataCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZIncludeDataCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZInsertDataCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZPasteCellDataCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZRemoveDataCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZClipboardManager.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"

#include <QDomElement>
#include <QFocusEvent>
#include <QGraphicsSceneContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QSet>

#include <cmath>

Q_LOGGING_CATEGORY(tableContentLog, "velmarin.tables.content")

using ZTableSupport::Cell;
using ZTableSupport::CellRange;

namespace {

const QString ColumnElement = QStringLiteral("Column");
const QString UserSizedAttribute = QStringLiteral("UserSized");
const QString WidthAttribute = QStringLiteral("Width");
const QString AlignmentAttribute = QStringLiteral("Alignment");
const QString DataInputIndexAttribute = QStringLiteral("DataInputIndex");

constexpr int CommandsCategoryText = 11015;
constexpr int MenuFacing = 4;

// One command's menu entry: name, display text, icon, whether the data-commands flag decides its
// facing, a separator before it, and whether it carries checkable = false.
struct ContentMetaRow
{
    const char* mName;
    int mDisplayName;
    const char* mIcon;
    bool mDataCommand;
    bool mSeparatorBefore;
    bool mNotCheckable;
};
// GetMetaData finds a row by comparing mName with the property name. A new command needs a row
// here and a branch in GetMetaData's enabled chain; without the branch its entry stays disabled.
constexpr ContentMetaRow ContentMetaRows[] = {
    { "Cut", 11549, "edit_Cut.ico", false, false, false },
    { "Copy", 11550, "edit_Copy.ico", false, false, false },
    { "Paste", 11551, "edit_Paste.ico", false, false, false },
    { "Clear", 11552, nullptr, false, false, false },
    { "ExcludeValues", 11553, nullptr, true, true, false },
    { "IncludeValues", 11554, nullptr, true, false, false },
    { "SetDataSelection", 11556, nullptr, true, true, false },
    { "ClearDataSelection", 11557, nullptr, true, false, false },
    { "InsertData", 11562, "table_InsertRow.ico", true, true, true },
    { "RemoveData", 11564, "table_RemoveRow.ico", true, false, true },
};

QString CommandText(int id)
{
    return ZResourceManager::GetString(id);
}

} // namespace

VNDataContentTable::VNDataContentTable(
    QGraphicsItem* parent, ZData::IDataBundlenD* bundle, bool showDataCommandsInMenus)
    : ZDataContentTable(parent, bundle)
    , mShowDataCommandsInMenus(showDataCommandsInMenus)
{
    ZCommand::RegisterMetaType();
    connect(this, &VNDataContentTable::SignalCut, this, &VNDataContentTable::SlotCut);
    connect(this, &VNDataContentTable::SignalCopy, this, &VNDataContentTable::SlotCopy);
    connect(this, &VNDataContentTable::SignalPaste, this, &VNDataContentTable::SlotPaste);
    connect(this, &VNDataContentTable::SignalClear, this, &VNDataContentTable::SlotClear);
    connect(this, &VNDataContentTable::SignalClearDataSelection, this,
        &VNDataContentTable::SlotClearDataSelection);
    connect(
        this, &VNDataContentTable::SignalSetDataSelection, this, &VNDataContentTable::SlotSetDataSelection);
    connect(this, &VNDataContentTable::SignalExcludeValues, this, &VNDataContentTable::SlotExcludeValues);
    connect(this, &VNDataContentTable::SignalIncludeValues, this, &VNDataContentTable::SlotIncludeValues);
    connect(this, &VNDataContentTable::SignalInsertData, this, &VNDataContentTable::SlotInsertData);
    connect(this, &VNDataContentTable::SignalRemoveData, this, &VNDataContentTable::SlotRemoveData);
    mDataSelectionCommandPushed = false;
    SetSelectionMode(2);
    SetAutoScrollEnabled(true);
}

// ---- availability and focus ----

void VNDataContentTable::EmitAvailability()
{
    // Copy needs only a selection, while cut and paste depend on the table's own checks.
    emit SignalCutAvailable(CanCut());
    emit SignalCopyAvailable(!GetSelectionRanges().isEmpty());
    emit SignalPasteAvailable(CanPaste());
}

void VNDataContentTable::focusInEvent(QFocusEvent* event)
{
    ZDataContentTable::focusInEvent(event);
    // The signals and slots are handed over as text, so renaming one of them still compiles and
    // fails only at run time.
    if (ZClipboardManager* clipboard = ZClipboardManager::Instance())
        clipboard->SetTarget(this, { QStringLiteral("text/plain"), QStringLiteral("CSV") },
            SIGNAL(SignalCopyAvailable(bool)), SLOT(SlotCut()), SLOT(SlotCopy()), SLOT(SlotPaste()),
            SIGNAL(SignalPasteAvailable(bool)), SIGNAL(SignalCutAvailable(bool)), SLOT(SlotClear()));
    // Sent after the registration, so that the new listener learns the present state and not just
    // the next change.
    EmitAvailability();
}

void VNDataContentTable::focusOutEvent(QFocusEvent* event)
{
    // A menu opening over the table leaves it the target of its Cut, Copy and Paste.
    if (event->reason() != Qt::PopupFocusReason)
        if (ZClipboardManager* clipboard = ZClipboardManager::Instance())
            clipboard->ClearTarget();
    ZDataContentTable::focusOutEvent(event);
}

void VNDataContentTable::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    // The table display opens the menu.
    event->ignore();
}

// ---- commands ----

QUndoCommand* VNDataContentTable::CreateClearSelectionCommand()
{
    // Push ignores null, so the cut and clear slots need no check of their own.
    if (!CanCut())
        return nullptr;
    return new ZClearSelectionCommand(this, CommandText(ClearCellsText));
}

QUndoCommand* VNDataContentTable::CreateSetCellTextCommand(
    const Cell& cell, const QString&, const QString& newText)
{
    // The old value is read from the cell and not taken from the old text passed in, so undo
    // writes back the stored value and not its displayed form.
    return new VNChangeCellValueCommand(this, cell, GetCellValue(cell.row, cell.column), ZTextValue(newText));
}

void VNDataContentTable::SlotCut()
{
    // The copy has to come first, because the clear command pushed below empties the same cells.
    CopySelectionToClipboard();
    EmitAvailability();
    IDataTableCommandFactory::Push(CreateClearSelectionCommand());
}

void VNDataContentTable::SlotCopy()
{
    CopySelectionToClipboard();
    EmitAvailability();
}

void VNDataContentTable::SlotPaste()
{
    IDataTableCommandFactory::Push(new ZPasteCellDataCommand(this, CommandText(PasteText)));
}

void VNDataContentTable::SlotClear()
{
    IDataTableCommandFactory::Push(CreateClearSelectionCommand());
}

void VNDataContentTable::SlotClearDataSelection()
{
    if (GetBundle())
        IDataTableCommandFactory::Push(new VNClearDataHighlightCommand(this, GetBundle()));
}

void VNDataContentTable::SlotSetDataSelection()
{
    // The command records the present highlights in its constructor and its first redo does
    // nothing. It must therefore be pushed before the two calls below change them, or undo would
    // restore the new state.
    IDataTableCommandFactory::Push(new VNChangeDataHighlightCommand(this, GetBundle()));
    ClearHighlightSelections();
    ApplyDataSelection();
}

void VNDataContentTable::SlotExcludeValues()
{
    IDataTableCommandFactory::Push(new ZExcludeDataCommand(this, CommandText(ExcludeText)));
}

void VNDataContentTable::SlotIncludeValues()
{
    IDataTableCommandFactory::Push(new ZIncludeDataCommand(this, 0, CommandText(IncludeText)));
}

void VNDataContentTable::SlotInsertData()
{
    IDataTableCommandFactory::Push(new ZInsertDataCommand(this, CommandText(InsertDataText)));
}

void VNDataContentTable::SlotRemoveData()
{
    const QString title = CommandText(RemoveDataText);
    // Declining the question, or having no removable column selected, pushes nothing.
    if (ConfirmRemoveData(title))
        IDataTableCommandFactory::Push(new ZRemoveDataCommand(this, title));
}

// ---- selection ----

void VNDataContentTable::OnSelectionChanged()
{
    // Every change made while the mode stays on is one undo step.
    if (IsDataSelectionMode() && !mDataSelectionCommandPushed) {
        // Pushed before the base class handles the change, so that the command records the
        // highlights as they were. The flag keeps later changes in the same mode from pushing
        // again.
        IDataTableCommandFactory::Push(new VNChangeDataHighlightCommand(this, GetBundle()));
        mDataSelectionCommandPushed = true;
    }
    ZDataContentTable::OnSelectionChanged();
    EmitAvailability();
}

void VNDataContentTable::SetDataSelectionMode(bool on)
{
    ZDataContentTable::SetDataSelectionMode(on);
    // Cleared whether the mode goes on or off, so the next time it is used begins a new undo step.
    mDataSelectionCommandPushed = false;
}

// Decides whether rows may be removed. With no removable column in the selection it returns false
// without asking; if all removable ones are editable it returns true without asking. One that is
// not editable brings up the warning: with columns 1 to 3 selected and only 2 not editable, the
// user is asked once.
bool VNDataContentTable::ConfirmRemoveData(const QString& title)
{
    bool dataMet = false;
    bool confirm = false;
    for (const CellRange& range : GetSelectionRanges()) {
        const QPair<int, int> span = range.Resolved(GetRowCount(), GetColumnCount()).GetColumnSpan();
        const int first = span.first;
        const int last = span.second;
        for (int column = std::max(0, first); column <= last && column < GetColumnCount(); ++column) {
            if (!IsRemovableKindColumn(column))
                continue;
            dataMet = true;
            if (!IsColumnEditable(column)) {
                confirm = true;
                // This leaves only the current range; the other ranges are still walked, but
                // confirm stays set.
                break;
            }
        }
    }
    if (!confirm)
        return dataMet;
    ZAskRequest request;
    request.mId = QStringLiteral("RemoveRecordedRows");
    request.mKind = ZAskKind::Warning;
    request.mTitle = title;
    request.mText = CommandText(RemoveSensorRowsText);
    request.mButtons = ZAskButton::Yes | ZAskButton::No;
    // Neither button is the default, and any answer other than Yes counts as a refusal.
    request.mDefaultButton = ZAskButton::NoButton;
    return IUserAsker::Instance().Ask(request).mButton == ZAskButton::Yes;
}

// ---- typing into an empty column ----

int VNDataContentTable::CurrentColumn() const
{
    const Cell current = GetCurrentCell();
    return current.IsValid() ? current.column : -1;
}

// Empty is meant widely: no bundle, no current cell, a column without a source or with an input
// index outside the bundle all count. Without a current cell the request signals therefore carry
// column -1.
bool VNDataContentTable::IsCurrentColumnEmpty() const
{
    ZData::IDataBundlenD* bundle = GetBundle();
    const int column = CurrentColumn();
    if (!bundle || column < 0 || column >= GetColumnCount())
        return true;
    const ZTableSupport::CellInfo info = GetColumnInfo(column);
    if (!info.source || info.inputIndex < 0 || info.inputIndex >= bundle->GetNumberOfInputs())
        return true;
    return bundle->IsInputEmpty(info.inputIndex);
}

void VNDataContentTable::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // Keys such as Backspace and Escape can also deliver text, but a control character; the
    // isPrint test keeps them from asking for a new column.
    if (IsCurrentColumnEmpty() && !text.isEmpty() && text.at(0).isPrint()) {
        if (event->key() == Qt::Key_Equal) {
            // The equals sign only starts a calculation. It is not passed to the base class, so it
            // is not also handled as cell input.
            emit UserRequestedNewCalculationEntryInColumn(CurrentColumn());
            event->accept();
            return;
        }
        // Sent before the base class gets the same key, so a directly connected receiver can set
        // up the column before the character is handled.
        emit UserRequestedNewUserEnteredDataEntryInColumn(CurrentColumn());
    }
    ZDataContentTable::keyPressEvent(event);
}

void VNDataContentTable::inputMethodEvent(QInputMethodEvent* event)
{
    const QString& preedit = event->preeditString();
    const QString& commit = event->commitString();
    if (IsCurrentColumnEmpty() && (!preedit.isEmpty() || !commit.isEmpty())) {
        // While text is being composed the preedit string is used, otherwise the committed one.
        // The condition above makes sure one of them is not empty, so reading its first character
        // below is valid.
        const QString text = preedit.isEmpty() ? commit : preedit;
        if (text == QLatin1String("=")) {
            emit UserRequestedNewCalculationEntryInColumn(CurrentColumn());
            return;
        }
        if (text.at(0).isPrint())
            emit UserRequestedNewUserEnteredDataEntryInColumn(CurrentColumn());
    }
    ZDataContentTable::inputMethodEvent(event);
}

// ---- menu metadata ----

QString VNDataContentTable::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data(propertyName);
    data.SetCategory(CommandText(CommandsCategoryText));
    const ContentMetaRow* row = nullptr;
    for (const ContentMetaRow& candidate : ContentMetaRows)
        if (propertyName == QLatin1String(candidate.mName))
            row = &candidate;
    // A name that is not in the table gets only its category, with no display name, facing or
    // enabled state.
    if (!row)
        return data.ToXml();
    data.SetDisplayName(CommandText(row->mDisplayName));
    if (row->mIcon)
        data.SetIcon(QString::fromLatin1(row->mIcon));
    // Copy gets the menu facing in any table, InsertData only in one made with
    // showDataCommandsInMenus.
    if (!row->mDataCommand || mShowDataCommandsInMenus)
        data.SetFacing(MenuFacing);
    if (row->mSeparatorBefore)
        data.SetMenuSeparatorBefore(true);
    if (row->mNotCheckable)
        data.SetCheckable(false);

    const ZClipboardManager* clipboard = ZClipboardManager::Instance();
    const QString name = propertyName;
    // Copy and Paste follow the clipboard manager and stay disabled without one; the other
    // commands ask the table itself.
    bool enabled = false;
    if (name == QLatin1String("Cut") || name == QLatin1String("Clear"))
        enabled = CanCut();
    else if (name == QLatin1String("Copy"))
        enabled = clipboard && clipboard->IsCopyEnabled();
    else if (name == QLatin1String("Paste"))
        enabled = clipboard && clipboard->IsPasteEnabled();
    else if (name == QLatin1String("ExcludeValues"))
        enabled = CanExcludeValues();
    else if (name == QLatin1String("IncludeValues"))
        enabled = CanIncludeValues();
    else if (name == QLatin1String("SetDataSelection"))
        enabled = CanSetDataSelection();
    else if (name == QLatin1String("ClearDataSelection"))
        enabled = CanClearDataSelection();
    else if (name == QLatin1String("InsertData"))
        enabled = CanInsertData();
    else if (name == QLatin1String("RemoveData"))
        enabled = CanRemoveData();
    data.SetEnabled(enabled);
    return data.ToXml();
}

// ---- saved layout ----

void VNDataContentTable::Save(QDomElement& element)
{
    QDomDocument document = element.ownerDocument();
    const double sectionWidth = size().width();
    for (int column = 0; column < GetColumnCount(); ++column) {
        QDomElement child = document.createElement(ColumnElement);
        const ZTableSupport::CellInfo info = GetColumnInfo(column);
        child.setAttribute(UserSizedAttribute, IsColumnUserSized(column) ? 1 : 0);
        // The width is stored as a share of the section's width, so a layout fits a section of
        // another size: 120 of 480 is saved as 0.25 and becomes 200 in a section 800 wide. A
        // section without width writes 0 and avoids the division.
        child.setAttribute(WidthAttribute, sectionWidth > 0 ? GetColumnWidth(column) / sectionWidth : 0.0);
        child.setAttribute(AlignmentAttribute, GetColumnFormat(column).alignmentMode);
        // A column without an input has a negative index and is written as 0; Load resolves the
        // clash if another column names input 0 too.
        child.setAttribute(DataInputIndexAttribute, uint(std::max(0, info.inputIndex)));
        element.appendChild(child);
    }
}

void VNDataContentTable::Load(QDomElement& element)
{
    // The saved layout replaces the present one, so an element without Column children leaves the
    // table with no columns.
    RemoveColumns(0, GetColumnCount());
    QList<QDomElement> columns;
    for (QDomElement child = element.firstChildElement(ColumnElement); !child.isNull();
         child = child.nextSiblingElement(ColumnElement))
        columns.append(child);
    if (columns.isEmpty())
        return;
    AppendColumns(columns.size());

    ZData::IDataBundlenD* bundle = GetBundle();
    const int inputCount = bundle ? bundle->GetNumberOfInputs() : 0;
    const double sectionWidth = size().width();
    // Inputs are given out in two passes, so that a column falling back to a free input cannot
    // take one that a later column names. With 4 inputs and saved indexes 2, 2, 0 the first pass
    // gives 2, none, 0, and the second gives the middle column input 1.
    QVector<int> inputs(columns.size(), -1);
    QSet<int> taken;
    for (int column = 0; column < columns.size(); ++column) {
        const QDomElement& saved = columns.at(column);
        bool ok = false;
        const int userSized = saved.attribute(UserSizedAttribute).toInt(&ok);
        // From here ok speaks only for the width; an unreadable UserSized simply counts as 0.
        const double width = saved.attribute(WidthAttribute, QStringLiteral("0")).toDouble(&ok);
        if (ok && std::isfinite(width) && width >= 0.0 && width <= 1.0)
            SetColumnWidth(column, sectionWidth * width, userSized != 0);
        else
            qCWarning(tableContentLog) << "column" << column << "has no usable width; it keeps its default";
        if (saved.hasAttribute(AlignmentAttribute)) {
            // The present format is read first and only its alignment replaced, so its other
            // settings survive.
            ZTableSupport::CellFormat format = GetColumnFormat(column);
            format.alignmentMode = saved.attribute(AlignmentAttribute).toInt();
            SetColumnFormat(column, format);
        }
        // A missing index reads as 0; each input is shown by one column only.
        const qlonglong input = saved.attribute(DataInputIndexAttribute, QStringLiteral("0")).toLongLong(&ok);
        // The index is parsed as 64 bits and checked against the input count before it is
        // narrowed, so 4294967295 is rejected and does not wrap to -1.
        if (ok && input >= 0 && input < inputCount && !taken.contains(int(input))) {
            inputs[column] = int(input);
            taken.insert(int(input));
        } else {
            qCWarning(tableContentLog)
                << "column" << column << "names no free bundle input; it takes the next one";
        }
    }
    int next = 0;
    for (int column = 0; column < columns.size(); ++column) {
        if (inputs.at(column) < 0) {
            // next never has to move back, because an input once taken is not released during the
            // load.
            while (next < inputCount && taken.contains(next))
                ++next;
            // With more columns than inputs, those left over stay in the table without an input.
            if (next >= inputCount)
                continue;
            inputs[column] = next;
            taken.insert(next);
        }
        SetColumnInfo(column, ZTableSupport::CellInfo(bundle, inputs.at(column)));
    }
}
