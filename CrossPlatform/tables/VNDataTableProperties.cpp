/*
 * Supplies the table's properties to the property system: the metadata for buttons and menus, the
 * getters and setters behind them, and the context menu. GetMetaData joins a constant table row
 * with enabled states asked from the content section, and the menu event sets mContextMenuSection
 * so that the facing values fit the place clicked. Setters that change data push undo commands
 * through IDataTableCommandFactory, while view settings go straight to the sections. The exclude
 * and delete lists act as menus of actions: their getters report no chosen entry, and their
 * setters run the entry picked.
 */
#include "CrossPlatform/tables/VNDataTable.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/tables/IDataTableCommandFactory.h"
#include "CrossPlatform/tables/VNDataHeaderTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataStatsHeaderTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataStatsTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZExcludeAllHighlightedDataCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZExcludeDataCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZIncludeDataCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZIndexTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZLockColumnDataCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZRemoveAllExcludedDataCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZRemoveAllHighlightedDataCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZRemoveDataCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QGuiApplication>

namespace {

// The position in this array is the action number: GetExcludeData adds entries in this order and
// SetExcludeData picks the command by the same index. Reordering the texts without changing both
// would run the wrong action under a label.
constexpr int ExcludeTexts[] = { 11580, 11582, 11581, 11583 };
// Bound by position to the branches in SetDeleteData in the same way.
constexpr int DeleteTexts[] = { 11587, 11588, 11589 };
// Entry n stands for bundle alignment mode n + 1.
constexpr int AlignmentModeTexts[] = { 11634, 11635, 11636 };
// The position is the alignment mode itself, which the content section reports and the command
// receives.
constexpr int ColumnAlignmentTexts[] = { 11600, 11601, 11602, 11603, 11604 };
constexpr int LockColumnText = 11633;
constexpr int LayoutCategory = 11595;
constexpr int DataCategory = 10983;

// Where the open context menu was asked for.
enum ContextMenuSection : int { NoSection = 0, HeaderSection = 1, IndexSection = 2, CellSection = 3 };

// Facing values that follow the section of the context menu.
enum FacingRule : int {
    FixedFacing = 0,
    FiveOutsideSections, // 5 when no section, else 1
    FiveOutsideHeaderAndCells, // 1 over the header or the cells, else 5
    FiveOverHeader, // 5 over the header, else 1
};

// One row of the metadata table: texts (0 for none), icon, facing and its rule, flag attributes
// (-1 for unset), category (0 for none). Enabled rules are the content section's and stay in code.
struct TableMetaRow
{
    // Must equal the property name exactly, including case. A mismatch gives no error, just
    // metadata without texts, icon or facing.
    const char* mName;
    int mDisplayName;
    int mToolTip;
    int mWhatsThis;
    const char* mIcon;
    int mFacing; // -1 for unset
    FacingRule mFacingRule;
    int mCheckable;
    int mUserControlledUndo;
    int mCategory;
};

// A 0 and a -1 differ in the facing column: 0 is written to the metadata as a value, while -1
// leaves the facing unset. The flag columns have three states, so a 0 there explicitly writes
// false.
constexpr TableMetaRow TableMetaRows[] = {
    { "InsertColumn", 11558, 11559, 0, "TableInsertColumn.ico", -1, FixedFacing, 0, -1, 0 },
    { "InsertCalculationColumn", 11576, 11577, 0, "TableInsertCalculationColumn.ico", -1, FixedFacing, 0, -1,
        0 },
    { "InsertTrialCalcColumn", 0, 0, 0, nullptr, 0, FixedFacing, -1, -1, 0 },
    { "RemoveColumn", 11560, 11561, 0, "TableRemoveColumn.ico", -1, FixedFacing, 0, -1, 0 },
    { "InsertData", 11562, 11563, 0, "table_InsertRow.ico", 2, FixedFacing, 0, -1, 0 },
    { "RemoveData", 11564, 11565, 0, "table_RemoveRow.ico", 2, FixedFacing, 0, -1, 0 },
    { "Statistics", 10822, 10823, 10824, "general_Statistics.ico", 2, FixedFacing, 1, -1, 0 },
    { "CalculationEditor", 11591, 0, 11592, "tool_Calculator.ico", 1, FiveOutsideSections, 1, -1,
        LayoutCategory },
    { "IndexColumn", 11593, 0, 11594, nullptr, 5, FiveOutsideHeaderAndCells, 1, -1, LayoutCategory },
    { "TrialIndexColumn", 0, 0, 0, nullptr, 0, FixedFacing, -1, -1, 0 },
    { "IncreasePrecision", 11566, 11567, 0, "display_IncreasePrecision.ico", 2, FixedFacing, 0, -1, 0 },
    { "DecreasePrecision", 11568, 11569, 0, "display_DecreasePrecision.ico", 2, FixedFacing, 0, -1, 0 },
    { "DefaultPrecision", 11570, 11571, 0, "display_Digits.ico", -1, FixedFacing, 0, -1, 0 },
    { "DataHighlight", 11572, 11573, 0, "table_SelectData.ico", 2, FixedFacing, 1, 1, 0 },
    { "ClearDataHighlights", 11574, 11575, 0, "general_ClearSelectedData.ico", 2, FixedFacing, 0, -1, 0 },
    { "ExcludeData", 11578, 11579, 0, "table_ExcludeData.ico", -1, FixedFacing, -1, 1, 0 },
    { "DeleteData", 11585, 11586, 0, "table_DeleteData.ico", -1, FixedFacing, -1, 1, 0 },
    { "LockColumnData", 11605, 0, 11606, nullptr, 1, FiveOverHeader, 1, 1, DataCategory },
    { "DataAlignmentMode", 11607, 0, 11608, nullptr, 1, FixedFacing, 0, 1, DataCategory },
    { "AutoTime", 11609, 0, 11610, nullptr, 1, FixedFacing, 1, -1, DataCategory },
    { "ColumnAlignment", 11597, 11598, 11599, nullptr, 1, FixedFacing, -1, 1, LayoutCategory },
    { "ShowHeaderDataSetRow", 11611, 0, 11612, nullptr, 1, FiveOverHeader, 1, -1, LayoutCategory },
    { "CalcEditorAnimateHeight", 0, 0, 0, nullptr, 0, FixedFacing, -1, -1, 0 },
};

// Adapts the facing to where the menu was opened. The calculation editor entry gets 5 while no
// menu is open and 1 over the cells; the index column entry gets 5 over the index and 1 over the
// header.
int FacingFor(const TableMetaRow& row, int section)
{
    switch (row.mFacingRule) {
    case FiveOutsideSections:
        return section == NoSection ? 5 : 1;
    case FiveOutsideHeaderAndCells:
        return section == HeaderSection || section == CellSection ? 1 : 5;
    case FiveOverHeader:
        return section == HeaderSection ? 5 : 1;
    case FixedFacing:
        break;
    }
    // Reached for FixedFacing alone; rows with another rule never have their stored number
    // returned.
    return row.mFacing;
}

// Named apart from the other sources' helpers: they share a batch of the unity build.
QString PropertyText(int id)
{
    return ZResourceManager::GetString(id);
}

} // namespace

// ---- metadata ----

QString VNDataTable::GetMetaData(const QString& propertyName)
{
    // Builds the description afresh on each call, so it reflects the selection and the open menu
    // at that moment and should not be kept for later.
    ZPropertyMetaData data(propertyName);
    const TableMetaRow* row = nullptr;
    // The search runs to the end of the table, so if a name stood there twice the later row would
    // win.
    for (const TableMetaRow& candidate : TableMetaRows)
        if (propertyName == QLatin1String(candidate.mName))
            row = &candidate;
    // An unknown property still gets valid XML, built from its name alone.
    if (!row)
        return data.ToXml();
    if (row->mDisplayName)
        data.SetDisplayName(PropertyText(row->mDisplayName));
    if (row->mToolTip)
        data.SetToolTip(PropertyText(row->mToolTip));
    if (row->mWhatsThis)
        data.SetWhatsThis(PropertyText(row->mWhatsThis));
    if (row->mIcon)
        data.SetIcon(QString::fromLatin1(row->mIcon));
    const int facing = FacingFor(*row, mContextMenuSection);
    if (facing >= 0)
        data.SetFacing(facing);
    if (row->mCheckable >= 0)
        data.SetCheckable(row->mCheckable == 1);
    if (row->mUserControlledUndo >= 0)
        data.SetUserControlledUndoCommand(row->mUserControlledUndo == 1);
    if (row->mCategory)
        data.SetCategory(PropertyText(row->mCategory));

    ZDataContentTable* content = GetContentTable();
    const QString name = propertyName;
    if (name == QLatin1String("RemoveColumn")) {
        // At least one column must remain: with 3 columns, selecting 2 leaves the action enabled
        // and selecting all 3 disables it. The check does not ask for a selection, so 0 of 3 is
        // enabled too.
        data.SetEnabled(content && content->GetSelectedColumnCount() < content->GetColumnCount());
    } else if (name == QLatin1String("InsertData")) {
        data.SetEnabled(content && content->CanInsertData());
    } else if (name == QLatin1String("RemoveData")) {
        data.SetEnabled(content && content->CanRemoveData());
    } else if (name == QLatin1String("Statistics")) {
        data.SetSplitButton(true);
    } else if (name == QLatin1String("IncreasePrecision") || name == QLatin1String("DecreasePrecision")
        || name == QLatin1String("DefaultPrecision")) {
        // The three precision actions share one condition; the separators around the group are
        // hung on its first and last button.
        data.SetEnabled(content && content->HasSelectedDecimalColumn());
        if (name == QLatin1String("IncreasePrecision"))
            data.SetToolBarSeparatorBefore(true);
        if (name == QLatin1String("DefaultPrecision") && mIsStandardTable)
            data.SetToolBarSeparatorAfter(true);
    } else if (name == QLatin1String("DataHighlight")) {
        data.SetEnabled(content && content->CanSetDataSelection());
    } else if (name == QLatin1String("ClearDataHighlights")) {
        data.SetEnabled(content && content->CanClearDataSelection());
    } else if (name == QLatin1String("ExcludeData") || name == QLatin1String("DeleteData")) {
        // Asks the same getter that fills the drop-down, so the button is enabled exactly when at
        // least one of its entries is.
        const ZListType list = name == QLatin1String("ExcludeData") ? GetExcludeData() : GetDeleteData();
        data.SetEnabled(list.GetFlags().contains(true));
    }
    return data.ToXml();
}

// ---- context menu ----

void VNDataTable::AddContextMenuEntries(QGraphicsSceneContextMenuEvent*, QList<QObject*>&)
{
}

void VNDataTable::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    QList<QObject*> objects { this };
    const QPointF position = event->pos();
    // An event position is in the table's coordinates and a geometry in those of the section's
    // parent. The two can be compared as long as the sections are direct children of the table.
    auto contains = [&position](QGraphicsWidget* section) {
        return section && section->isVisible() && section->geometry().contains(position);
    };
    // The first match wins, so where sections overlap the index comes before the header and the
    // header before the cells.
    if (contains(GetIndexTable())) {
        mContextMenuSection = IndexSection;
    } else if (contains(GetHeaderTable())) {
        mContextMenuSection = HeaderSection;
    } else if (contains(GetContentTable())) {
        // Over the cells the menu also offers the content section's own properties; over the index
        // and header it starts with the table alone.
        objects.append(GetContentTable());
        mContextMenuSection = CellSection;
    }
    if (mContextMenuSection == NoSection) {
        event->ignore();
        return;
    }
    // Extra entries must be in the list before the workspace gets it, as the menu is requested
    // with the list as it then stands.
    AddContextMenuEntries(event, objects);
    if (IWorkspace* workspace = GetCurrentWorkspace())
        workspace->ShowPropertyContextMenu(objects);
    event->accept();
    // Metadata requested after this point uses the facings for no section, so the workspace has to
    // read it within the call above.
    mContextMenuSection = NoSection;
}

// ---- statistics ----

ZCheckListWithStateType VNDataTable::GetStatistics() const
{
    return mStatistics;
}

void VNDataTable::SetStatistics(const ZCheckListWithStateType& value)
{
    FocusContent();
    // Takes over the checks and the on/off state but keeps the names already held. Ids outside the
    // known range are dropped without a message, whereas Load warns about them.
    mStatistics.mChecks.clear();
    for (auto it = value.mChecks.constBegin(); it != value.mChecks.constEnd(); ++it)
        if (it.key() >= 0 && it.key() < ZTableSupport::StatisticsSelection::StatisticCount)
            mStatistics.mChecks[it.key()] = it.value();
    mStatistics.mState = value.mState;
    ApplyStatistics();
}

// The common last step of SetStatistics and Load. The footer and its header get the same selection
// before they are shown, and the layout follows because their visibility affects the space left.
void VNDataTable::ApplyStatistics()
{
    if (ZDataStatsTable* stats = GetStatsTable())
        stats->SetStatistics(mStatistics);
    if (ZDataStatsHeaderTable* statsHeader = GetStatsHeaderTable())
        statsHeader->SetStatistics(mStatistics);
    ShowStatistics(mStatistics.mState);
    UpdateLayout();
}

void VNDataTable::SlotStatisticsCheckListChanged()
{
    // Reads the list back through the property system and passes it to the setter, so a change
    // made in the check list takes the same path as any other.
    SetStatistics(property("Statistics").value<ZCheckListWithStateType>());
}

// ---- index, header and content settings ----

bool VNDataTable::GetIndexColumn() const
{
    // The plain and the trial index are two modes of one index table, told apart by
    // UsesRowNumberMap. Both getters are false while the index is hidden or absent.
    return IsIndexVisible() && GetIndexTable() && !GetIndexTable()->UsesRowNumberMap();
}

void VNDataTable::SetIndexColumn(bool show)
{
    // The second argument selects the numbering mode: false here, true for the trial index.
    ShowIndex(show, false);
}

bool VNDataTable::GetTrialIndexColumn() const
{
    return IsIndexVisible() && GetIndexTable() && GetIndexTable()->UsesRowNumberMap();
}

void VNDataTable::SetTrialIndexColumn(bool show)
{
    ShowIndex(show, true);
}

bool VNDataTable::GetDataHighlight() const
{
    return GetContentTable() && GetContentTable()->IsDataSelectionMode();
}

void VNDataTable::SetDataHighlight(bool on)
{
    if (ZDataContentTable* content = GetContentTable()) {
        FocusContent();
        content->SetDataSelectionMode(on);
    }
}

bool VNDataTable::GetLockColumnData() const
{
    // Required by the call but not passed on, so a caller of this getter cannot tell a mixed
    // selection from a uniform one.
    bool mixed = false;
    return GetContentTable() && GetContentTable()->AreSelectedColumnsLocked(mixed);
}

void VNDataTable::SetLockColumnData(bool lock)
{
    // The setter pushes its own command, which matches the user-controlled undo flag in this
    // property's metadata row.
    if (ZDataContentTable* content = GetContentTable())
        IDataTableCommandFactory::Push(
            new ZLockColumnDataCommand(content, GetHeaderTable(), lock, PropertyText(LockColumnText)));
}

bool VNDataTable::GetAutoTime() const
{
    return GetHeaderTable() && GetHeaderTable()->IsAutoTime();
}

void VNDataTable::SetAutoTime(bool on)
{
    // Applied directly to the header without an undo command, as is the data set row below.
    if (ZDataHeaderTable* header = GetHeaderTable())
        header->SetAutoTime(on);
}

bool VNDataTable::GetShowHeaderDataSetRow() const
{
    return GetHeaderTable() && GetHeaderTable()->IsDataSetRowShown();
}

void VNDataTable::SetShowHeaderDataSetRow(bool show)
{
    if (ZDataHeaderTable* header = GetHeaderTable())
        header->ShowDataSetRow(show);
    // Showing or hiding the row affects the space the header needs, so the sections are laid out
    // again.
    UpdateLayout();
}

// ---- exclusion and deletion choices ----

ZListType VNDataTable::GetExcludeData() const
{
    ZDataContentTable* content = GetContentTable();
    ZListType list;
    // Each entry carries its own enabled flag. Without a content section all four are listed but
    // disabled.
    list.Append(PropertyText(ExcludeTexts[0]), content && content->CanExcludeValues());
    list.Append(PropertyText(ExcludeTexts[1]), content && content->CanExcludeHighlightedData());
    list.Append(PropertyText(ExcludeTexts[2]), content && content->CanIncludeValues());
    list.Append(PropertyText(ExcludeTexts[3]), content && content->SelectedColumnsHaveExcludedValues());
    // No entry is preselected, because the list offers actions and holds no state.
    list.SetIndex(-1);
    return list;
}

void VNDataTable::SetExcludeData(const ZListType& value)
{
    ZDataContentTable* content = GetContentTable();
    const int index = value.GetIndex();
    // An index of -1, as the getter reports it, or one past the last text runs no command.
    if (content && index >= 0 && index < int(std::size(ExcludeTexts))) {
        const QString text = PropertyText(ExcludeTexts[index]);
        if (index == 0) {
            IDataTableCommandFactory::Push(new ZExcludeDataCommand(content, text));
        } else if (index == 1) {
            // Groups the exclusion and the clearing of the highlight so that one undo reverts
            // both. Without a stack there is no macro, yet the pushes are still made.
            ZUndoStack* stack = ZUndoStack::Instance();
            if (stack)
                stack->BeginMacro(text);
            // Pushed before the highlight is cleared, because the highlighted data is what it acts
            // on. The other order would leave it nothing to exclude.
            IDataTableCommandFactory::Push(new ZExcludeAllHighlightedDataCommand(content, text));
            if (IDataTableCommandFactory* factory = IDataTableCommandFactory::Instance())
                IDataTableCommandFactory::Push(factory->ClearDataHighlight(content, GetDataBundle()));
            // Must pair with the BeginMacro above. An early return between the two would leave the
            // macro open and draw later commands into it.
            if (stack)
                stack->EndMacro();
        } else {
            // Index 2 passes 0 and index 3 passes 1, so one command class serves both include
            // actions.
            IDataTableCommandFactory::Push(new ZIncludeDataCommand(content, index == 2 ? 0 : 1, text));
        }
    }
    // Sent on each path, even when no command ran.
    emit UpdateProperty(this, "ExcludeData", false);
}

ZListType VNDataTable::GetDeleteData() const
{
    ZDataContentTable* content = GetContentTable();
    ZListType list;
    list.Append(PropertyText(DeleteTexts[0]), content && content->HasRemovableValuesInSelection());
    list.Append(PropertyText(DeleteTexts[1]), content && content->SelectedKindColumnHasSelection());
    list.Append(PropertyText(DeleteTexts[2]), content && content->SelectedKindColumnHasExclusions());
    list.SetIndex(-1);
    return list;
}

void VNDataTable::SetDeleteData(const ZListType& value)
{
    ZDataContentTable* content = GetContentTable();
    const int index = value.GetIndex();
    if (content && index >= 0 && index < int(std::size(DeleteTexts))) {
        const QString text = PropertyText(DeleteTexts[index]);
        // The question shows the same text as the chosen entry. If it is declined nothing is
        // pushed, but the signal below is still sent.
        if (content->ConfirmRemoveData(text)) {
            if (index == 0)
                IDataTableCommandFactory::Push(new ZRemoveDataCommand(content, text));
            else if (index == 1)
                IDataTableCommandFactory::Push(new ZRemoveAllHighlightedDataCommand(content, text));
            else
                IDataTableCommandFactory::Push(new ZRemoveAllExcludedDataCommand(content, text));
        }
    }
    emit UpdateProperty(this, "DeleteData", false);
}

// ---- alignment ----

ZListType VNDataTable::GetDataAlignmentMode() const
{
    ZListType list;
    for (int text : AlignmentModeTexts)
        list.Append(PropertyText(text), true);
    const int mode = GetDataBundle() ? GetDataBundle()->GetAlignmentMode() : 0;
    // Mode 2 selects entry 1 and mode 3 entry 2; any other value, or no bundle, selects entry 0.
    list.SetIndex(mode == 2 ? 1 : mode == 3 ? 2 : 0);
    return list;
}

void VNDataTable::SetDataAlignmentMode(const ZListType& value)
{
    const int index = value.GetIndex();
    // Checked here because the index is turned into a mode by adding one: entry 2 becomes mode 3,
    // and -1 would become mode 0.
    if (index < 0 || index > 2 || !GetDataBundle())
        return;
    IDataTableCommandFactory* factory = IDataTableCommandFactory::Instance();
    if (factory)
        IDataTableCommandFactory::Push(factory->ChangeDataAlignment(GetDataBundle(), index + 1));
}

ZListType VNDataTable::GetColumnAlignment() const
{
    const bool rightToLeft = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    ZListType list;
    for (int item = 0; item < int(std::size(ColumnAlignmentTexts)); ++item) {
        int text = ColumnAlignmentTexts[item];
        // In a right-to-left layout entries 1 and 3 trade their texts, so item 1 shows text 11603.
        // Just the labels move: the index, and with it the stored mode, keeps its meaning.
        if (rightToLeft && item == 1)
            text = ColumnAlignmentTexts[3];
        else if (rightToLeft && item == 3)
            text = ColumnAlignmentTexts[1];
        list.Append(PropertyText(text), true);
    }
    int index = -1;
    if (ZDataContentTable* content = GetContentTable()) {
        const QList<int> modes = content->GetSelectedColumnsAlignmentModes();
        // An entry is marked when all selected columns agree: modes 2, 2, 2 give index 2, while 2,
        // 0, 2 give -1. The test for an empty list must come first, since constFirst needs an
        // element.
        if (!modes.isEmpty() && modes.count(modes.constFirst()) == modes.size())
            index = modes.constFirst();
    }
    list.SetIndex(index);
    return list;
}

void VNDataTable::SetColumnAlignment(const ZListType& value)
{
    ZDataContentTable* content = GetContentTable();
    IDataTableCommandFactory* factory = IDataTableCommandFactory::Instance();
    // Passes the list index without an offset, as the position in the list is the mode. Nothing is
    // pushed when the content section or the factory is absent.
    if (content && factory)
        IDataTableCommandFactory::Push(factory->SetColumnAlignment(content, value.GetIndex()));
}
