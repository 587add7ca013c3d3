/*
 * Builds a table display from content, header, index and statistics sections over one data bundle,
 * and turns user requests into undoable commands. Requests arrive as signals of the table, its
 * header or its content section, and end in slots that obtain a command and push it. Where a
 * column is about to be replaced, a command that saves it is made first and handed to the one that
 * replaces it. A flag fixed at construction chooses between standard and trial sections. Changes
 * of selection or bundle input flow back as property updates and, for some, a refresh of the
 * calculation editor.
 */
#include "CrossPlatform/tables/VNDataTable.h"

#include "CrossPlatform/propertyadapters/PropertyCheckListTypeAdapter.h"
#include "CrossPlatform/tables/IDataTableCommandFactory.h"
#include "CrossPlatform/tables/VNDataContentTable.h"
#include "CrossPlatform/tables/VNDataHeaderTable.h"
#include "CrossPlatform/tables/VNDataStatsHeaderTable.h"
#include "CrossPlatform/tables/VNDataStatsTable.h"
#include "CrossPlatform/tables/VNTrialContentTable.h"
#include "CrossPlatform/tables/VNTrialHeaderTable.h"
#include "CrossPlatform/tables/VNTrialIndexTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSourceChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/table/ITableExpressionEditor.h"
#include "_OrvikGUILib/CrossPlatform/table/ZChangeNumberFormatCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDiagramDialog.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDiagramScene.h"
#include "_OrvikGUILib/CrossPlatform/table/ZIndexTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZInsertDataColumnCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZInsertDataCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZRemoveColumnCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZRemoveDataCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataSelectorUndoCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IWorkbookItemContent.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"

#include <QDebug>
#include <QPropertyAnimation>

const QString VNDataTable::ClassName = QStringLiteral("VNDataTable");

namespace {

// Statistics entries in the bundle's statistics order: name, tool tip, ticked at start.
struct TableStatisticEntry
{
    // Both numbers are resource ids, turned into text by ZResourceManager when the table is
    // constructed.
    int mName;
    int mToolTip;
    bool mTicked;
};
// The constructor's loop uses the statistic id as the index here, up to StatisticCount. A new
// statistic therefore needs its entry at the matching position, and a list shorter than
// StatisticCount would be read past its end.
constexpr TableStatisticEntry TableStatisticEntries[] = {
    { 10188, 10195, true },
    { 10189, 10196, true },
    { 10190, 10198, true },
    { 10191, 10197, true },
    { 10192, 10199, false },
};
constexpr int TableStatisticsAdapterTexts[] = { 10825, 10827, 10822 };

// Undo texts.
constexpr int RemoveColumnText = 11629;
constexpr int NumberFormatText = 11630;
constexpr int InsertDataText = 11631;
constexpr int RemoveDataText = 11632;
constexpr int InsertDataColumnText = 11614;
constexpr int DiagramDialogKind = 2;

// The appearance's table font; without an appearance object a section keeps its own font.
void ApplyTableFont(ZTableSection* section)
{
    if (IGUIAppearance* appearance = VelmarinAppearance::Instance())
        section->SetFont(appearance->GetDefaultFont());
}

// Returns void so that a slot can log and leave in one statement, as in "return
// LogMissingFactory(...)". The text passed in completes the sentence "no command factory for".
void LogMissingFactory(const char* what)
{
    qWarning().noquote() << QStringLiteral("VNDataTable: no command factory for %1; nothing was done")
                                .arg(QLatin1String(what));
}

} // namespace

// The mode flag is set in the initializer list because the section creators read it, and they run
// from the constructor body. The body then goes in a fixed order: sections first, then handlers
// and signals, then statistics, and the editor and bundle subscription last.
VNDataTable::VNDataTable(QGraphicsItem* parent, int initialColumnCount, bool standardMode)
    : ZDataTable(parent)
    , mIsStandardTable(standardMode)
{
    ZCommand::RegisterMetaType();
    ZListType::RegisterMetaType();
    ZCheckListWithStateType::RegisterMetaType();
    setObjectName(ClassName);
    if (IGUIAppearance* appearance = VelmarinAppearance::Instance())
        connect(appearance, &IGUIAppearance::UpdateFontAppearance, this, &VNDataTable::UpdateAppearance);

    CreateContent();
    ZDataContentTable* content = GetContentTable();
    if (content) {
        content->AppendColumns(initialColumnCount);
        content->AppendRows(InitialRowCount);
        content->SetSelectionMode(2);
        content->SelectCell(0, 0, false);
    }

    ShowHeader(true);
    ShowIndex(true, !mIsStandardTable);
    // These sections are handed mStatistics at creation, before the loop further down defines its
    // entries. ApplyStatistics has to follow that loop for the same reason.
    CreateStatisticsSections();
    ShowStatistics(false);

    if (content) {
        // The destructor takes these handlers off again with newly built delegates, so the object
        // and method named here and there must stay the same pairs.
        content->SelectionChangedEvent.AddHandler(
            ZOneArgDelegate(this, &VNDataTable::OnContentSelectionChanged));
        content->DataSelectionFinishedEvent.AddHandler(
            ZOneArgDelegate(this, &VNDataTable::OnContentDataSelectionFinished));
    }
    setAcceptDrops(true);

    // The table listens to its own signals: whoever emits one asks for an action without knowing
    // the slot that carries it out.
    connect(this, &VNDataTable::SignalInsertColumn, this, &VNDataTable::UserInsertColumn);
    connect(
        this, &VNDataTable::SignalInsertCalculationColumn, this, &VNDataTable::UserInsertCalculationColumn);
    connect(this, &VNDataTable::SignalRemoveColumn, this, &VNDataTable::UserRemoveColumn);
    connect(this, &VNDataTable::SignalInsertData, this, &VNDataTable::UserInsertData);
    connect(this, &VNDataTable::SignalRemoveData, this, &VNDataTable::UserRemoveData);
    connect(
        this, &VNDataTable::SignalInsertUserEnteredColumn, this, &VNDataTable::UserInsertUserEnteredColumn);
    // With no header of this class there is nothing to connect, and the table still works through
    // its own signals.
    if (VNDataHeaderTable* header = GetDataHeader()) {
        connect(header, &VNDataHeaderTable::UserRequestedNewCalculationInColumn, this,
            &VNDataTable::OnUserRequestedNewCalculationInColumn);
        connect(header, &VNDataHeaderTable::UserChangedColumnMeasurement, this,
            &VNDataTable::OnUserChangedColumnMeasurement);
        connect(
            header, &VNDataHeaderTable::NewCalculationEntered, this, &VNDataTable::OnNewCalculationEntered);
        connect(header, &VNDataHeaderTable::UserRequestedNewUserEnteredDataInColumn, this,
            &VNDataTable::OnUserRequestedNewUserEnteredDataInColumn);
        connect(header, &VNDataHeaderTable::UserRequestedNewRTUserEnteredDataInColumn, this,
            &VNDataTable::OnUserRequestedNewRTUserEnteredDataInColumn);
    }
    // The content section's entry requests come with its own class.
    connect(this, &VNDataTable::SignalIncreasePrecision, this, &VNDataTable::SlotIncreasePrecision);
    connect(this, &VNDataTable::SignalDecreasePrecision, this, &VNDataTable::SlotDecreasePrecision);
    connect(this, &VNDataTable::SignalDefaultPrecision, this, &VNDataTable::SlotDefaultPrecision);
    connect(this, &VNDataTable::SignalClearDataHighlights, this, &VNDataTable::SlotClearDataHighlights);

    // One id ties three things together: the entry in the table above, the statistic in
    // mStatistics and the tool tip. The resource name is passed twice, so both text arguments of a
    // statistic are the same.
    for (int id = 0; id < ZTableSupport::StatisticsSelection::StatisticCount; ++id) {
        const TableStatisticEntry& entry = TableStatisticEntries[id];
        const QString name = ZResourceManager::GetString(entry.mName);
        mStatistics.DefineStatistic(id, name, name, entry.mTicked);
        mStatisticsToolTips[id] = ZResourceManager::GetString(entry.mToolTip);
    }
    mStatistics.mState = false;
    mStatistics.mIndex = -1;
    ApplyStatistics();

    if (mIsStandardTable) {
        // The adapter is given a pointer to the member mStatistics, not a list of its own, so it
        // must not outlive this table. The trial form gets no adapter.
        mStatisticsAdapter = new PropertyCheckListTypeAdapter(&mStatistics,
            ZResourceManager::GetString(TableStatisticsAdapterTexts[0]),
            ZResourceManager::GetString(TableStatisticsAdapterTexts[1]),
            ZResourceManager::GetString(TableStatisticsAdapterTexts[2]));
        connect(mStatisticsAdapter, &PropertyCheckListTypeAdapter::SignalCheckListWithStateChanged, this,
            &VNDataTable::SlotStatisticsCheckListChanged);
    }

    CreateCalculationEditor();
    // Subscribing comes after the sections and the editor exist, because the bundle handlers
    // refresh the editor and report properties.
    SubscribeBundle(true);
    FocusContent();
}

// Takes the table apart from the outside in: the adapter that points into mStatistics, then the
// content and bundle handlers, then the signals of editor and header, and finally the expression
// editor registration. The content section is still alive here, which is what lets its handlers be
// removed.
VNDataTable::~VNDataTable()
{
    delete mStatisticsAdapter;
    mStatisticsAdapter = nullptr;
    if (ZDataContentTable* content = GetContentTable()) {
        content->SelectionChangedEvent.RemoveHandler(
            ZOneArgDelegate(this, &VNDataTable::OnContentSelectionChanged));
        content->DataSelectionFinishedEvent.RemoveHandler(
            ZOneArgDelegate(this, &VNDataTable::OnContentDataSelectionFinished));
    }
    SubscribeBundle(false);
    // The sections and the editor go with the container and the graphics base after this; nothing they
    // report may reach this table half destroyed.
    if (mCalculationEditor)
        mCalculationEditor->disconnect(this);
    if (ZDataHeaderTable* header = GetHeaderTable())
        header->disconnect(this);
    SetExpressionEditor(nullptr);
}

// Makes a table in standard form with no graphics parent, so whoever calls this has to place it in
// a scene or delete it.
QObject* VNDataTable::Create()
{
    return new VNDataTable(nullptr, InitialColumnCount, true);
}

// Adds or removes the same two delegates on the same five events. Both branches must list
// identical events: one added but not removed would leave the bundle calling a table that no
// longer exists. Without a bundle, or one the repository no longer holds, nothing happens.
void VNDataTable::SubscribeBundle(bool subscribe)
{
    ZData::IDataBundlenD* bundle = GetDataBundle();
    // The repository may have let go of the bundle before its page item goes.
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!bundle || !repository || !repository->HoldsBundle(bundle))
        return;
    const ZTwoArgDelegate source(this, &VNDataTable::OnBundleInputDataSourceChanged);
    const ZTwoArgDelegate selection(this, &VNDataTable::OnBundleSelection);
    if (subscribe) {
        bundle->InputDataSourceChanged.AddHandler(source);
        for (auto* event : { &bundle->SelectionApplied1, &bundle->SelectionApplied3,
                 &bundle->SelectionApplied4, &bundle->SelectionApplied5 })
            event->AddHandler(selection);
    } else {
        bundle->InputDataSourceChanged.RemoveHandler(source);
        for (auto* event : { &bundle->SelectionApplied1, &bundle->SelectionApplied3,
                 &bundle->SelectionApplied4, &bundle->SelectionApplied5 })
            event->RemoveHandler(selection);
    }
}

// ---- sections ----

ZData::IDataBundlenD* VNDataTable::CreateDataBundle()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    // A missing repository and a bundle of another kind both end up as null here, so the single
    // check below covers both. The sections are then created with a null bundle.
    auto* bundle
        = repository ? dynamic_cast<ZData::IDataBundlenD*>(repository->CreateBundlenD(this)) : nullptr;
    if (!bundle) {
        qWarning().noquote() << QStringLiteral(
            "VNDataTable: the repository made no bundle; the table stays empty");
        return nullptr;
    }
    bundle->SetAlignmentMode(InitialAlignmentMode);
    bundle->SetAlignmentCursorMode(InitialAlignmentCursorMode);
    // The table's rows are the samples: it keeps the newest row of a recording in view and, in manual
    // sampling, the row the next sample goes to. The trial form's rows are trials and runs; it follows
    // the current run itself.
    bundle->SetFollowsRunningExperiment(mIsStandardTable);
    bundle->SetTakesManualEntry(mIsStandardTable);
    return bundle;
}

// Both forms are handled as VNDataContentTable, so one pair of connections serves them. The trial
// form is therefore connected to the user-entered data slot as well, and that slot has to check
// the mode itself.
ZDataContentTable* VNDataTable::CreateContentTable()
{
    // The trial form shows trial rows and no data commands.
    VNDataContentTable* content = mIsStandardTable ? new VNDataContentTable(this, GetDataBundle(), true)
                                                   : new VNTrialContentTable(this, GetDataBundle());
    connect(content, &VNDataContentTable::UserRequestedNewUserEnteredDataEntryInColumn, this,
        &VNDataTable::OnUserRequestedNewUserEnteredDataEntryInColumn);
    connect(content, &VNDataContentTable::UserRequestedNewCalculationEntryInColumn, this,
        &VNDataTable::OnUserRequestedNewCalculationEntryInColumn);
    ApplyTableFont(content);
    return content;
}

ZIndexTable* VNDataTable::CreateIndexTable()
{
    ZIndexTable* index = mIsStandardTable ? new ZIndexTable(this) : new VNTrialIndexTable(this);
    ApplyTableFont(index);
    return index;
}

// The popup signal is connected here, at creation, while the column requests are connected in the
// constructor. A header created again later would get the first but not the others.
ZDataHeaderTable* VNDataTable::CreateHeaderTable()
{
    VNDataHeaderTable* header = mIsStandardTable ? new VNDataHeaderTable(this, GetDataBundle())
                                                 : new VNTrialHeaderTable(this, GetDataBundle());
    connect(
        header, &ZDataHeaderTable::AboutToPopupDataSelector, this, &VNDataTable::OnAboutToPopupDataSelector);
    ApplyTableFont(header);
    return header;
}

// Passing the current selection at creation lets the values start with the same statistics as the
// names, which get the same list in CreateStatsHeaderTable.
ZDataStatsTable* VNDataTable::CreateStatsTable()
{
    auto* stats = new VNDataStatsTable(this, GetDataBundle());
    ApplyTableFont(stats);
    stats->SetStatistics(mStatistics);
    return stats;
}

ZDataStatsHeaderTable* VNDataTable::CreateStatsHeaderTable()
{
    auto* statsHeader = new VNDataStatsHeaderTable(this);
    ApplyTableFont(statsHeader);
    statsHeader->SetStatistics(mStatistics);
    return statsHeader;
}

// Gives null both when there is no header and when the header is of another class. Most slots pass
// the result straight to the command factory without checking it.
VNDataHeaderTable* VNDataTable::GetDataHeader() const
{
    return qobject_cast<VNDataHeaderTable*>(GetHeaderTable());
}

// Runs when the appearance reports a font change. Sections that do not exist are skipped, and the
// layout is redone last because cell sizes can depend on the new font.
void VNDataTable::UpdateAppearance()
{
    IGUIAppearance* appearance = VelmarinAppearance::Instance();
    if (!appearance)
        return;
    const QFont font = appearance->GetDefaultFont();
    for (ZTableSection* section : std::initializer_list<ZTableSection*> {
             GetContentTable(), GetHeaderTable(), GetStatsTable(), GetStatsHeaderTable(), GetIndexTable() })
        if (section)
            section->SetFont(font);
    if (mCalculationEditor)
        mCalculationEditor->setFont(font);
    UpdateLayout();
}

// ---- helpers ----

void VNDataTable::FocusContent()
{
    if (ZDataContentTable* content = GetContentTable())
        content->setFocus();
}

// Translates a column position into the bundle's input index. It gives -1 for a position outside
// the table or a column without a source: with three columns, position 3 gives -1. Callers must
// test for a negative result before using it as an input.
int VNDataTable::InputOfColumn(int column) const
{
    ZDataContentTable* content = GetContentTable();
    if (!content || column < 0 || column >= content->GetColumnCount())
        return -1;
    const ZTableSupport::CellInfo info = content->GetColumnInfo(column);
    return info.source ? info.inputIndex : -1;
}

// Collects the selected columns from left to right, so the list is ascending: with columns 2 and 0
// selected it holds 0, 2. Without a content section it is empty.
QList<int> VNDataTable::SelectedColumns() const
{
    QList<int> columns;
    if (ZDataContentTable* content = GetContentTable()) {
        for (int column = 0; column < content->GetColumnCount(); ++column)
            if (content->IsColumnSelected(column))
                columns.append(column);
    }
    return columns;
}

// The base class handles the event first; then the focus moves on, so that keys reach the content
// section rather than the container.
void VNDataTable::focusInEvent(QFocusEvent* event)
{
    ZDataTable::focusInEvent(event);
    FocusContent();
}

// ---- events ----

void VNDataTable::OnContentSelectionChanged(ZTableSection&)
{
    // The editor is refreshed as well as the properties, because what it shows can depend on the
    // selected cell.
    emit UpdateProperties(true);
    RefreshCalculationEditor();
    update();
}

void VNDataTable::OnContentDataSelectionFinished(ZDataContentTable*)
{
    emit UpdateProperties(true);
}

// A new input can change what a column calculates, so the editor is refreshed here. A selection
// applied in the bundle leaves the inputs alone, and its handler below updates the properties
// without touching the editor.
void VNDataTable::OnBundleInputDataSourceChanged(
    ZData::IDataBundle&, ZData::ZInputDataSourceChangedEventArgs&)
{
    emit UpdateProperties(true);
    RefreshCalculationEditor();
}

void VNDataTable::OnBundleSelection(ZData::IDataBundle&, ZData::ZSelectionEventArgs&)
{
    emit UpdateProperties(true);
}

// ---- column and data commands ----

void VNDataTable::UserInsertColumn()
{
    if (!GetContentTable())
        return;
    FocusContent();
    IDataTableCommandFactory* factory = IDataTableCommandFactory::Instance();
    if (!factory)
        return LogMissingFactory("inserting a column");
    // The last argument is true for the trial form and false for the standard one, the same value
    // that UserRemoveColumn gives its remove command.
    IDataTableCommandFactory::Push(
        factory->InsertColumn(GetDataHeader(), GetContentTable(), !mIsStandardTable));
    emit UpdateProperties(true);
}

void VNDataTable::UserInsertCalculationColumn()
{
    if (!GetContentTable())
        return;
    FocusContent();
    IDataTableCommandFactory* factory = IDataTableCommandFactory::Instance();
    if (!factory)
        return LogMissingFactory("inserting a calculated column");
    IDataTableCommandFactory::Push(
        factory->InsertCalculationColumn(this, GetDataHeader(), GetContentTable()));
    emit UpdateProperties(true);
}

// Saves the selected columns and removes them inside one macro, so a single undo brings back both.
// The save must be pushed first, while the columns still exist. Without a factory the columns are
// removed all the same, but their saved state is missing and a warning is logged.
void VNDataTable::UserRemoveColumn()
{
    ZDataContentTable* content = GetContentTable();
    if (!content)
        return;
    FocusContent();
    const QString text = ZResourceManager::GetString(RemoveColumnText);
    ZUndoStack* stack = ZUndoStack::Instance();
    if (stack)
        stack->BeginMacro(text);
    if (IDataTableCommandFactory* factory = IDataTableCommandFactory::Instance())
        IDataTableCommandFactory::Push(factory->SaveSelectedColumns(GetDataHeader(), content));
    else
        LogMissingFactory("saving the removed columns");
    IDataTableCommandFactory::Push(new ZRemoveColumnCommand(content, !mIsStandardTable, text));
    // The macro has to be closed on each path that opened it, which is why the missing factory is
    // logged without returning early.
    if (stack)
        stack->EndMacro();
    emit UpdateProperties(true);
}

void VNDataTable::UserInsertData()
{
    ZDataContentTable* content = GetContentTable();
    if (!content)
        return;
    FocusContent();
    IDataTableCommandFactory::Push(
        new ZInsertDataCommand(content, ZResourceManager::GetString(InsertDataText)));
    emit UpdateProperties(true);
}

void VNDataTable::UserRemoveData()
{
    ZDataContentTable* content = GetContentTable();
    if (!content)
        return;
    FocusContent();
    const QString text = ZResourceManager::GetString(RemoveDataText);
    // The question comes before any command is pushed, so a refusal leaves the undo stack as it
    // was. The same text serves the question and the undo entry.
    if (!content->ConfirmRemoveData(text))
        return;
    IDataTableCommandFactory::Push(new ZRemoveDataCommand(content, text));
    emit UpdateProperties(true);
}

void VNDataTable::SlotIncreasePrecision()
{
    if (ZDataContentTable* content = GetContentTable()) {
        FocusContent();
        // The second argument picks the change: 0 for more digits, 1 for fewer, 2 for the default.
        // The three precision slots differ in nothing else.
        IDataTableCommandFactory::Push(
            new ZChangeNumberFormatCommand(content, 0, ZResourceManager::GetString(NumberFormatText)));
    }
}

void VNDataTable::SlotDecreasePrecision()
{
    if (ZDataContentTable* content = GetContentTable()) {
        FocusContent();
        IDataTableCommandFactory::Push(
            new ZChangeNumberFormatCommand(content, 1, ZResourceManager::GetString(NumberFormatText)));
    }
}

void VNDataTable::SlotDefaultPrecision()
{
    if (ZDataContentTable* content = GetContentTable()) {
        FocusContent();
        IDataTableCommandFactory::Push(
            new ZChangeNumberFormatCommand(content, 2, ZResourceManager::GetString(NumberFormatText)));
    }
}

void VNDataTable::SlotClearDataHighlights()
{
    ZDataContentTable* content = GetContentTable();
    // With no column selected nothing is pushed, so the undo stack gains no entry that changes
    // nothing.
    if (!content || SelectedColumns().isEmpty())
        return;
    FocusContent();
    IDataTableCommandFactory* factory = IDataTableCommandFactory::Instance();
    if (!factory)
        return LogMissingFactory("clearing highlights");
    IDataTableCommandFactory::Push(factory->ClearDataHighlight(content, GetDataBundle()));
}

void VNDataTable::ShowTableBundleDiagram()
{
    ZDataContentTable* content = GetContentTable();
    if (!content)
        return;
    // The dialog lives on the stack, so it must be finished by the time RunDialog returns. The
    // scene is filled before LayoutTree, which needs the items in place to arrange them.
    ZDiagramDialog dialog(DiagramDialogKind, 1);
    content->FillDiagram(dialog.GetScene());
    dialog.GetScene()->LayoutTree();
    IUserAsker::Instance().RunDialog(&dialog);
}

// ---- requests from the header and the content section ----

void VNDataTable::OnUserChangedColumnMeasurement(int columnIndex, ZDataToken dataToken)
{
    ZDataContentTable* content = GetContentTable();
    if (!content)
        return;
    // The run is settled before the branch, so the factory's command and the plain selector change
    // receive the same token.
    dataToken = InShownRun(dataToken);
    if (IDataTableCommandFactory* factory = IDataTableCommandFactory::Instance()) {
        // The save command is made while the column still has its old measurement. It is not
        // pushed by itself but given to the change command, so the user sees one undo step.
        QUndoCommand* save = factory->SaveColumn(GetDataHeader(), content, columnIndex, false, false);
        IDataTableCommandFactory::Push(
            factory->ChangeColumnMeasurement(content, columnIndex, dataToken, save));
        return;
    }
    // Without the table's own commands the choice is the plain selector change of the column's input.
    const int input = InputOfColumn(columnIndex);
    // A column without an input has nothing the selector command could change, so the choice is
    // dropped.
    if (input >= 0)
        IDataTableCommandFactory::Push(
            new DataSelectorUndoCommand(nullptr, GetDataBundle(), input, dataToken));
}

// Serves the header's request. In InsertUserEnteredData the third argument marks real-time data,
// false here and true in the slot below, and the last one is true for requests from the header and
// false for those from the content section.
void VNDataTable::OnUserRequestedNewUserEnteredDataInColumn(int columnIndex)
{
    IDataTableCommandFactory* factory = IDataTableCommandFactory::Instance();
    if (!factory)
        return LogMissingFactory("new user-entered data");
    QUndoCommand* save = factory->SaveColumn(GetDataHeader(), GetContentTable(), columnIndex, true, false);
    IDataTableCommandFactory::Push(
        factory->InsertUserEnteredData(GetDataHeader(), columnIndex, false, save, true));
}

void VNDataTable::OnUserRequestedNewRTUserEnteredDataInColumn(int columnIndex)
{
    IDataTableCommandFactory* factory = IDataTableCommandFactory::Instance();
    if (!factory)
        return LogMissingFactory("new real-time user-entered data");
    QUndoCommand* save = factory->SaveColumn(GetDataHeader(), GetContentTable(), columnIndex, true, false);
    IDataTableCommandFactory::Push(
        factory->InsertUserEnteredData(GetDataHeader(), columnIndex, true, save, true));
}

// Answers a request made in a cell rather than in the header. The trial form ignores it.
void VNDataTable::OnUserRequestedNewUserEnteredDataEntryInColumn(int columnIndex)
{
    if (!mIsStandardTable)
        return;
    IDataTableCommandFactory* factory = IDataTableCommandFactory::Instance();
    if (!factory)
        return LogMissingFactory("new user-entered data");
    QUndoCommand* save = factory->SaveColumn(GetDataHeader(), GetContentTable(), columnIndex, true, false);
    IDataTableCommandFactory::Push(
        factory->InsertUserEnteredData(GetDataHeader(), columnIndex, false, save, false));
    // Must follow the push, because the offer depends on the columns already being user-entered.
    OfferTypedPair();
}

// Offers the first two columns to the item content as a pair, once both are user-entered. With
// column 0 typed and column 1 measured, nothing is offered. The token id of column 0 goes first.
// The offer follows each entry request, so starting data in a later column repeats it while the
// first two still qualify.
void VNDataTable::OfferTypedPair()
{
    ZDataContentTable* content = GetContentTable();
    ZData::IDataBundlenD* bundle = GetDataBundle();
    if (!mItemContent || !content || !bundle || content->GetColumnCount() < 2)
        return;
    QString ids[2];
    for (int column = 0; column < 2; ++column) {
        if (!content->IsUserEnteredColumn(column))
            return;
        ids[column] = bundle->GetInputToken(InputOfColumn(column)).GetEUID().toString();
    }
    mItemContent->OfferTypedPair(ids[0], ids[1]);
}

void VNDataTable::OnUserRequestedNewCalculationInColumn(int columnIndex)
{
    IDataTableCommandFactory* factory = IDataTableCommandFactory::Instance();
    if (!factory)
        return LogMissingFactory("a new calculation");
    QUndoCommand* save = factory->SaveColumn(GetDataHeader(), GetContentTable(), columnIndex, true, false);
    IDataTableCommandFactory::Push(factory->InsertCalculation(GetDataHeader(), columnIndex, save, true));
    // The editor is loaded after the push, so that it reads the new calculation and not the
    // column's former contents. It is not opened here: the header's NewCalculationEntered signal
    // does that through OnNewCalculationEntered.
    LoadColumnIntoEditor(columnIndex);
}

// Does what the header's request does and also opens the editor at once, since no later signal
// from the header will do so for a cell.
void VNDataTable::OnUserRequestedNewCalculationEntryInColumn(int columnIndex)
{
    IDataTableCommandFactory* factory = IDataTableCommandFactory::Instance();
    if (!factory)
        return LogMissingFactory("a new calculation");
    QUndoCommand* save = factory->SaveColumn(GetDataHeader(), GetContentTable(), columnIndex, true, false);
    IDataTableCommandFactory::Push(factory->InsertCalculation(GetDataHeader(), columnIndex, save, false));
    LoadColumnIntoEditor(columnIndex);
    ShowCalculationEditorForColumn(columnIndex);
}

void VNDataTable::OnNewCalculationEntered(int columnIndex)
{
    ShowCalculationEditorForColumn(columnIndex);
}

// Loads the column without opening the editor, unlike OnNewCalculationEntered, which opens it
// without loading.
void VNDataTable::OnInsertCalculation(int columnIndex)
{
    LoadColumnIntoEditor(columnIndex);
}

ZDataToken VNDataTable::InShownRun(const ZDataToken& token)
{
    // A measurement named without a run whose data lie in runs already made (a movie's tracked
    // quantities) is shown in its latest run: no new run would ever give the column its rows.
    ZDataRepository* repository = ZDataRepository::Instance();
    // A token that already names a run is kept exactly as it is, and without a repository there is
    // nothing to look up.
    if (!token.GetDataSetID().isNull() || !repository)
        return token;
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(repository->GetDataSource(token.GetEUID()));
    // A run or trial parameter lists one row per run: its all-runs set, as a new parameter column
    // shows it.
    const int32_t type = measurement ? token.GetDataSourceType() : 0;
    // The type is 0 when no measurement was found, and the measurement is used without a further
    // check inside the range, so 0 must stay outside these bounds. Both bounds belong to the
    // range. A parameter without the all-runs set falls through to the latest run.
    if (type >= SourceTypeCodes::RunParameterMeasurement && type <= SourceTypeCodes::DataParameterLast
        && measurement->GetDataSet(DataModelIdentifiers::RunParameterGroup))
        return repository->GetDataSetToken(token.GetEUID(), DataModelIdentifiers::RunParameterGroup);
    const QUuid latest = measurement ? measurement->GetLastDataSetId(measurement->GetDataGroup()) : QUuid();
    // A null id means there was no measurement or it has no run yet; the token then stays without
    // a run.
    return latest.isNull() ? token : repository->GetDataSetToken(token.GetEUID(), latest);
}

// Fills the leftmost column whose input is empty and appends a column when there is none. With
// column 0 filled and columns 1 and 2 empty, the token goes to column 1; with all three filled, it
// goes to a new column 3. Columns without an input are passed over.
void VNDataTable::AddDataColumn(const ZDataToken& token)
{
    ZDataContentTable* content = GetContentTable();
    ZData::IDataBundlenD* bundle = GetDataBundle();
    if (!content || !bundle)
        return;
    for (int column = 0; column < content->GetColumnCount(); ++column) {
        const int input = InputOfColumn(column);
        if (input >= 0 && bundle->IsInputEmpty(input)) {
            // The token is passed on as it came, because that slot settles the run itself. The
            // append below has to call InShownRun directly.
            OnUserChangedColumnMeasurement(column, token);
            emit UpdateProperties(true);
            return;
        }
    }
    IDataTableCommandFactory::Push(new ZInsertDataColumnCommand(content, content->GetColumnCount(),
        InShownRun(token), ZResourceManager::GetString(InsertDataColumnText)));
    emit UpdateProperties(true);
}

// The place of the drop plays no part: the token goes wherever AddDataColumn finds room.
void VNDataTable::OnDataTokenDropped(const ZDataToken& token)
{
    AddDataColumn(token);
}
