/*
 * Prepares the active page for a choice made on the start screen. Most public entries only fix a
 * few arguments and hand over to one of three shared routines, for calculations, sensors or video;
 * the page for typed data has a routine of its own. Each routine fetches the active page, opens
 * the undo macro, sets palettes and tools, and only then creates displays, because a display
 * receives its data as tokens written to mime data. The sensor and video routines also arm the
 * workbook's listener, which leaves their displays waiting for data that comes later.
 */
#include "CrossPlatform/workbook/EntryButtonSetUps.h"

#include "CrossPlatform/calculatorui/window/CalculatorTool.h"
#include "CrossPlatform/calculatorui/window/ICalculatorRows.h"
#include "CrossPlatform/controlbar/SetRecordingModeCommand.h"
#include "CrossPlatform/datapanel/CreateUserEnteredDataSourceCommand.h"
#include "CrossPlatform/datapanel/ExperimentDataView.h"
#include "CrossPlatform/graph/VNMultiPlotAreaDisplay.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/graph/VNUndoRedoForceLegendVisibility.h"
#include "CrossPlatform/graph/VNUndoRedoSetLineThickness.h"
#include "CrossPlatform/graph/VNUndoRedoShowConnectingLines.h"
#include "CrossPlatform/graph/VNUndoRedoShowDataPoints.h"
#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "CrossPlatform/pages/DisplayPluginInfo.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/pages/PageDisplayPalette.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "CrossPlatform/workbook/ChangeItemGeometryCommand.h"
#include "CrossPlatform/workbook/PageVideoServices.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IEmbeddableContent.h"
#include "framework/core/language/ZResourceManager.h"

#include <QMimeData>
#include <QStringList>
#include <QTimer>

namespace {

const QString MacroText = QStringLiteral("EntryTile");
const QString UserEnteredText = QStringLiteral("Create UED");
const QString LineGraphKind = QStringLiteral("VNLineGraph");
const QString DataTableKind = QStringLiteral("VNDataTable");
const QString VideoAnalysisKind = QStringLiteral("VNVideoAnalysis");
const QString ContinuousModeItem = QStringLiteral("ContinuousMode");
constexpr int EquationLeftTextId = 18140;
constexpr int VariableTextId = 18201;
// Names are matched as the user sees them.
constexpr int ShownNameKind = 2;
// The calculator's tool in the tool palette's order.
constexpr int CalculatorToolIndex = 3;
// The wait between building an equation's graph and fitting its axes.
constexpr int RescaleDelayMs = 1000;
constexpr int EquationLineThickness = 3;

// One undo step for everything a set-up does, closed on every way out.
class EntryTileMacro
{
public:
    EntryTileMacro()
    {
        if (ZUndoStack* stack = ZUndoStack::Instance())
            stack->BeginMacro(MacroText);
    }
    // The stack is looked up again here, not kept from the constructor; without a stack both ends
    // do nothing.
    ~EntryTileMacro()
    {
        if (ZUndoStack* stack = ZUndoStack::Instance())
            stack->EndMacro();
    }
    // A copy would call EndMacro a second time for a single BeginMacro.
    EntryTileMacro(const EntryTileMacro&) = delete;
    EntryTileMacro& operator=(const EntryTileMacro&) = delete;
};

// Null without a tool manager as well as without an active page, so a caller that gets a page also
// knows that the manager exists.
WorkbookPage* ActivePage()
{
    PageToolManager* tools = PageToolManager::Instance();
    return tools ? tools->GetActivePage() : nullptr;
}

// Takes ownership of the command. Without a stack it is deleted without being run, so the change
// it stands for does not happen.
void PushStep(QUndoCommand* command)
{
    if (ZUndoStack* stack = ZUndoStack::Instance())
        stack->Push(command);
    else
        delete command;
}

// IsClosed() equal to open means that the palette is in the wrong state: closed (true) while open
// is true, or open (false) while open is false. A palette already as wanted, or a null one, is
// left alone.
void SetPaletteOpen(ConfigurableToolBar* palette, bool open)
{
    if (palette && palette->IsClosed() == open)
        palette->SetClosed(!open, true);
}

void SetPalettes(WorkbookPage& page, bool tools, bool displays, bool controlBar)
{
    SetPaletteOpen(page.GetToolPalette(), tools);
    SetPaletteOpen(page.GetDisplayPalette(), displays);
    SetPaletteOpen(page.GetControlBar(), controlBar);
}

void SelectDataViewTab(int tab)
{
    PageToolManager* tools = PageToolManager::Instance();
    if (ExperimentDataView* view = tools ? tools->GetExperimentDataView() : nullptr)
        view->SetCurrentPage(tab);
}

void OfferTools(const QStringList& objectNames)
{
    if (PageToolManager* tools = PageToolManager::Instance())
        tools->ShowToolPaletteItems(objectNames, true, true);
}

// One shared list for all callers; one that offers fewer tools has to work on a copy.
const QStringList& AllSetupTools()
{
    static const QStringList names { QStringLiteral("ObjNameSetup"), QStringLiteral("ObjNameExperimentData"),
        QStringLiteral("ObjNameCalibration"), QStringLiteral("ObjNameCalculator") };
    return names;
}

// Returns null when the registry, the scene or the kind is missing. Callers pass that on
// unchecked, since CurrentPlotArea and ArrangeSideBySide both accept a null item. The scene gets a
// pointer to the caller's mime data, which lives on the caller's stack and is valid only during
// the call.
WorkbookItem* AddDisplayOfKind(WorkbookPage& page, const QString& className, const QMimeData& data)
{
    DisplayPluginDatabase* registry = DisplayPluginDatabase::Instance();
    WorkbookPageContentScene* scene = page.GetContentScene();
    DisplayPluginInfo kind;
    if (!registry || !scene || !registry->FindDisplay(className, kind))
        return nullptr;
    return scene->AddDisplay(kind, &data);
}

// Null for a null item and for content that is not a multi-plot graph, so callers test just this
// one result before they push graph commands.
VNPlotArea* CurrentPlotArea(const WorkbookItem* item)
{
    auto* graph = dynamic_cast<VNMultiPlotAreaDisplay*>(item ? item->GetContent() : nullptr);
    return graph ? graph->ActivePlotArea() : nullptr;
}

ZData::IDataSource* FindSourceNamed(const QString& name)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository ? repository->FindSourceByName(name, ShownNameKind) : nullptr;
}

// A table column stores what is typed into it only in the data set its token names, so user-entered
// data is handed over with the data set made for it, not as the bare source.
ZDataToken UserEnteredToken(ZData::IDataSource& source)
{
    ZDataToken token = source.GetDataToken();
    // A source that is no measurement, or one without a data set of its own, keeps its plain
    // token.
    if (auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(&source)) {
        const QUuid dataSet = measurement->GetLastOwnDataSetId();
        if (!dataSet.isNull())
            token.SetDataSetID(dataSet);
    }
    return token;
}

QString RecordingModeText(int mode)
{
    switch (mode) {
    case 1:
        return ZResourceManager::GetString(10048);
    case 2:
        return ZResourceManager::GetString(10049);
    case 3:
        return ZResourceManager::GetString(10050);
    default:
        return QStringLiteral("***Bad value***");
    }
}

void ChangeRecordingMode(int mode)
{
    ExperimentControls::IExperimentSettings* settings = ZExperimentControl::Instance()->GetActiveSettings();
    // Without active settings the wanted mode counts as the current one, so no command is pushed.
    // A mode that is already set is skipped the same way and adds nothing to the undo step.
    const int current = settings ? settings->GetRecordingMode() : mode;
    if (current != mode)
        PushStep(new SetRecordingModeCommand(current, mode, RecordingModeText(mode)));
}

// The control bar shows the named items, as one undo step: a tile shows the controls of what it has
// chosen for the page, and the bar keeps its other controls as they were.
void ShowControlBarItems(WorkbookPage& page, const QStringList& items)
{
    if (PageControlBar* bar = page.GetControlBar())
        bar->ShowConfigurableItems(items, true);
}

QString Assignment(int nameTextId, const QString& value)
{
    // The two-argument arg fills both places in one pass, so a place marker inside the resource
    // text is not replaced by the value.
    return QStringLiteral("%1 = %2").arg(ZResourceManager::GetString(nameTextId), value);
}

QString RangeText(const QString& variable, const QString& upper)
{
    // The variable x with the upper end 100 gives "x={0 .. 100; 1000}".
    return QStringLiteral("%1={0 .. %2; 1000}").arg(variable, upper);
}

} // namespace

QString EntryButtonSetUps::BuildEquationText(int formulaTextId, QString* variable)
{
    const QString name = ZResourceManager::GetString(VariableTextId);
    if (variable)
        *variable = name;
    // The inner arg puts the variable's name into the formula text first; the outer one then joins
    // the two halves with a blank.
    return QStringLiteral("%1 %2").arg(ZResourceManager::GetString(EquationLeftTextId),
        ZResourceManager::GetString(formulaTextId).arg(name));
}

// An expression's index is also its row offset in the calculator, while order lists the same
// indexes in the sequence of entry. For id 2 the order { 1, 2, 3, 0 } enters the range, then both
// constants and last the equation, which still stands in the top row. Whoever adds an expression
// must add its index to order too, or it is never entered.
QStringList EntryButtonSetUps::EquationExpressions(int id, QVector<int>& order)
{
    QString v;
    switch (id) {
    case 2: {
        const QString equation = BuildEquationText(18206, &v);
        order = { 1, 2, 3, 0 };
        return { equation, RangeText(v, QStringLiteral("100")), Assignment(18004, QString::number(3)),
            Assignment(18005, QString::number(20)) };
    }
    case 3: {
        const QString equation = BuildEquationText(18253, &v);
        // Expression 3 refers to the name of text 18060, which expression 4 assigns, so 4 has to
        // be entered before 3.
        order = { 1, 2, 4, 5, 3, 0 };
        return { equation, RangeText(v, QStringLiteral("2π")), Assignment(18058, QString::number(3)),
            QStringLiteral("%1 = 2%2")
                .arg(ZResourceManager::GetString(18059), ZResourceManager::GetString(18060)),
            Assignment(18060, QStringLiteral("π/4")), Assignment(18061, QString::number(2)) };
    }
    case 4: {
        const QString equation = BuildEquationText(18240, &v);
        order = { 1, 2, 3, 4, 0 };
        return { equation, RangeText(v, QStringLiteral("10")), Assignment(18038, QString::number(5)),
            Assignment(18039, QString::number(1)), Assignment(18040, QString::number(0)) };
    }
    case 5:
        // There is no formula text here: the right-hand side is the bare variable, and with no
        // constants only the range precedes the equation.
        v = ZResourceManager::GetString(VariableTextId);
        order = { 1, 0 };
        return { QStringLiteral("%1 %2").arg(ZResourceManager::GetString(EquationLeftTextId), v),
            RangeText(v, QStringLiteral("10")) };
    default:
        // Clearing the order keeps indexes from an earlier call from being used with the empty
        // list.
        order.clear();
        return {};
    }
}

void EntryButtonSetUps::SetUpLinearEntry()
{
    QVector<int> order;
    const QStringList expressions = EquationExpressions(2, order);
    SetUpCalculationEntry(expressions, order);
}

void EntryButtonSetUps::SetUpSineEntry()
{
    QVector<int> order;
    const QStringList expressions = EquationExpressions(3, order);
    SetUpCalculationEntry(expressions, order);
}

void EntryButtonSetUps::SetUpExponentEntry()
{
    QVector<int> order;
    const QStringList expressions = EquationExpressions(4, order);
    SetUpCalculationEntry(expressions, order);
}

void EntryButtonSetUps::SetUpCustomEquationEntry()
{
    QVector<int> order;
    const QStringList expressions = EquationExpressions(5, order);
    SetUpCalculationEntry(expressions, order);
}

void EntryButtonSetUps::SetUpCalculationEntry(const QStringList& expressions, const QVector<int>& order)
{
    WorkbookPage* page = ActivePage();
    if (!page)
        return;
    // Opened only after the page test, so a call without a page leaves no empty undo step behind.
    EntryTileMacro macro;
    SetPalettes(*page, true, false, false);
    SelectDataViewTab(2);
    OfferTools({ QStringLiteral("ObjNameExperimentData"), QStringLiteral("ObjNameCalculator") });
    PageToolManager* tools = PageToolManager::Instance();
    // The manager needs no null test, because ActivePage got its page from it.
    tools->OpenTool(CalculatorToolIndex, QUuid(), true, true);
    if (page->GetToolPalette() && !page->GetToolPalette()->GetPinnedToolPalette())
        tools->SetToolPalettePinned(true, true);

    CalculatorTool* calculator = tools->GetCalculatorTool();
    if (ICalculatorRows* rows = calculator ? calculator->GetCalculatorRows() : nullptr) {
        int first = -1;
        // The row count of the empty tail decides where the expressions start; first is used only
        // when that tail is not empty.
        const int empty = rows->CountTrailingEmptyRows(first);
        // Without an empty row at the end the expressions go into the rows appended below.
        const int start = empty > 0 ? first : rows->RowCount();
        // Only the missing rows are appended, and start is fixed beforehand because RowCount grows
        // here. With 5 rows of which the last is empty, and 4 expressions, start is 4, three rows
        // are added and rows 4 to 7 are filled.
        if (empty < expressions.size())
            rows->AddEmptyRows(expressions.size() - empty, true);
        for (const int k : order) {
            if (k >= 0 && k < expressions.size())
                rows->OnAcceptExpression(start + k, expressions.at(k));
        }
    }

    // Has to follow the entry of the expressions, as the graph shows the source they define. When
    // y or the graph kind is not found the set-up ends here, and the palettes, tools and rows set
    // so far stay in the closed macro.
    ZData::IDataSource* y = FindSourceNamed(QStringLiteral("y"));
    DisplayPluginInfo kind;
    if (!y || !DisplayPluginDatabase::Instance()->FindDisplay(LineGraphKind, kind))
        return;
    QMimeData data;
    y->GetDataToken().WriteToMimeData(data);
    VNPlotArea* plotArea = CurrentPlotArea(AddDisplayOfKind(*page, LineGraphKind, data));
    if (!plotArea)
        return;
    // These commands hold the plot area of the graph just added, so they come after it in the
    // macro; undo runs backwards and reverts them before it reaches the steps ahead of them.
    PushStep(new VNUndoRedoForceLegendVisibility(plotArea, false));
    PushStep(new VNUndoRedoSetLineThickness(plotArea, EquationLineThickness));
    PushStep(new VNUndoRedoShowDataPoints(plotArea, false));
    // Runs from the event loop after the macro has closed, so the fit is not part of the undo
    // step. The lambda captures nothing and looks everything up anew: the plot area may be gone by
    // then, and the page fitted is the one active at that moment.
    QTimer::singleShot(RescaleDelayMs, [] { RescaleFirstGraphOnActivePage(); });
}

void EntryButtonSetUps::SetUpManualEntry()
{
    WorkbookPage* page = ActivePage();
    if (!page)
        return;
    EntryTileMacro macro;
    SetPalettes(*page, false, false, false);
    SelectDataViewTab(1);
    OfferTools(AllSetupTools());
    PushStep(new CreateUserEnteredDataSourceCommand(UserEnteredText, QStringLiteral("x"), false));
    PushStep(new CreateUserEnteredDataSourceCommand(UserEnteredText, QStringLiteral("y"), false));
    // The lookups come after both pushes, because the pushed commands create the sources.
    ZData::IDataSource* x = FindSourceNamed(QStringLiteral("x"));
    ZData::IDataSource* y = FindSourceNamed(QStringLiteral("y"));
    QMimeData data;
    // The main token is y and the alternate one is x. Unless both are found the mime data stays
    // empty, yet the table and the graph are still added.
    if (x && y) {
        UserEnteredToken(*y).WriteToMimeData(data);
        UserEnteredToken(*x).WriteToMimeDataAlt(data);
    }
    WorkbookItem* table = AddDisplayOfKind(*page, DataTableKind, data);
    WorkbookItem* graph = AddDisplayOfKind(*page, LineGraphKind, data);
    ArrangeSideBySide(table, graph);
    if (VNPlotArea* plotArea = CurrentPlotArea(graph)) {
        PushStep(new VNUndoRedoForceLegendVisibility(plotArea, false));
        // Typed values appear as separate points, the reverse of the equation graph, which hides
        // its points and keeps the line.
        PushStep(new VNUndoRedoShowConnectingLines(plotArea, false));
    }
}

void EntryButtonSetUps::SetUpContinuousEntry()
{
    SetUpSensorEntry(1, LineGraphKind, false);
}

void EntryButtonSetUps::SetUpManualSamplingEntry()
{
    SetUpSensorEntry(2, LineGraphKind, true);
}

void EntryButtonSetUps::SetUpScopeEntry()
{
    SetUpSensorEntry(3, QStringLiteral("VNScope"), false);
}

void EntryButtonSetUps::SetUpFftEntry()
{
    SetUpSensorEntry(3, QStringLiteral("VNSpectralAnalyzer"), false);
}

// With userEnteredX a table for typed x values is added to the left of the display; without it the
// display stands alone.
void EntryButtonSetUps::SetUpSensorEntry(int recordingMode, const QString& displayKind, bool userEnteredX)
{
    WorkbookPage* page = ActivePage();
    if (!page)
        return;
    EntryTileMacro macro;
    SetPaletteOpen(page->GetDisplayPalette(), false);
    SetPaletteOpen(page->GetToolPalette(), true);
    // The recording mode is changed only on a page that has a control bar; otherwise it stays as
    // it is.
    if (page->GetControlBar()) {
        SetPaletteOpen(page->GetControlBar(), true);
        ChangeRecordingMode(recordingMode);
        ShowControlBarItems(*page, { ContinuousModeItem });
    }
    SelectDataViewTab(0);
    OfferTools(AllSetupTools());

    QMimeData data;
    WorkbookItem* table = nullptr;
    if (userEnteredX) {
        PushStep(new CreateUserEnteredDataSourceCommand(UserEnteredText, QStringLiteral("x"), false));
        QMimeData tableData;
        if (ZData::IDataSource* x = FindSourceNamed(QStringLiteral("x"))) {
            // The table gets x as its main data. The display gets an empty main token and x as the
            // alternate, the same places that the manual set-up fills with y and x, so its y is
            // left open for a sensor.
            UserEnteredToken(*x).WriteToMimeData(tableData);
            ZDataToken().WriteToMimeData(data);
            UserEnteredToken(*x).WriteToMimeDataAlt(data);
        }
        table = AddDisplayOfKind(*page, DataTableKind, tableData);
    }
    WorkbookItem* display = AddDisplayOfKind(*page, displayKind, data);
    // Every sensor tile waits as the continuous one does.
    ArmEntryButtonListener(page->GetWorkbook(), 6, nullptr);
    // Without a table the left item is null and the display keeps the place the scene gave it.
    ArrangeSideBySide(table, display);
}

void EntryButtonSetUps::SetUpVideoFileEntry()
{
    QString path;
    // The file is chosen before the macro opens, so a cancelled dialog changes nothing and leaves
    // no undo step.
    if (!PageVideoServices::ChooseMovieFile(path) || path.isEmpty())
        return;
    SetUpVideoEntry(12, path);
}

void EntryButtonSetUps::SetUpVideoCaptureEntry()
{
    SetUpVideoEntry(13, QString());
}

void EntryButtonSetUps::SetUpVideoWithDataEntry()
{
    SetUpVideoEntry(14, QString());
}

void EntryButtonSetUps::SetUpVideoEntry(int id, const QString& moviePath)
{
    WorkbookPage* page = ActivePage();
    if (!page)
        return;
    EntryTileMacro macro;
    // Id 13 alone closes the tool palette; 12 and 14 open it.
    SetPaletteOpen(page->GetToolPalette(), id != 13);
    SetPaletteOpen(page->GetDisplayPalette(), false);
    if (page->GetControlBar()) {
        SetPaletteOpen(page->GetControlBar(), true);
        // Id 12 matches neither test: its control bar is opened, but the items on it stay as they
        // were.
        if (id == 13)
            ShowControlBarItems(*page,
                { ContinuousModeItem, QStringLiteral("SampleRateSensorSelector"),
                    QStringLiteral("SampleRateControl") });
        else if (id == 14)
            ShowControlBarItems(*page, { ContinuousModeItem });
    }
    SelectDataViewTab(3);
    QStringList tools = AllSetupTools();
    // The list is a copy, so removing the calibration tool does not affect the other set-ups.
    if (id == 13)
        tools.removeAll(QStringLiteral("ObjNameCalibration"));
    OfferTools(tools);

    const QMimeData empty;
    WorkbookItem* movie = AddDisplayOfKind(*page, VideoAnalysisKind, empty);
    // -- The movie display's camera choice comes with the movie display; until then the default
    // camera stays for ids 13 and 14. --
    AddDisplayOfKind(*page, LineGraphKind, empty);
    // Ids 12 and 13 hand the movie display to the listener. Id 14 passes null, in line with
    // IsDisplayEntryButtonId, which counts it among the buttons waiting for a live sensor.
    IEmbeddableContent* movieDisplay = movie && (id == 12 || id == 13) ? movie->GetContent() : nullptr;
    ArmEntryButtonListener(page->GetWorkbook(), id, movieDisplay);
    // The listener is already armed when the chosen movie is put in. The other ids come with an
    // empty path and skip this.
    if (id == 12 && !moviePath.isEmpty() && page->GetContentScene())
        page->GetContentScene()->ReplaceVideo(moviePath);
}

void EntryButtonSetUps::ArrangeSideBySide(WorkbookItem* left, WorkbookItem* right)
{
    WorkbookPage* page = ActivePage();
    if (!page || !left || !right)
        return;
    const QRectF a = left->geometry();
    const QRectF b = right->geometry();
    // Items that overlap, merely touch or stand in the reverse order keep their geometry, so the
    // gap computed next is greater than zero.
    if (!(b.left() > a.right()))
        return;
    const double gap = b.left() - a.right();
    const double split = (b.right() - a.left()) * 0.25;
    const QRectF leftAfter(a.left(), a.top(), split - a.left() - gap, a.height());
    const QRectF rightAfter(split, b.top(), b.right() - split, b.height());
    // The command's first redo leaves the items alone: they are put in place after it is pushed.
    auto* command = new ChangeItemGeometryCommand(page->GetContentScene());
    command->SetKind(1);
    command->UpdateText();
    command->AddItem(left, a, leftAfter);
    command->AddItem(right, b, rightAfter);
    // The command already holds the old and new rectangles, so undo does not depend on the items'
    // present geometry. Without an undo stack the items are still moved below, but the move cannot
    // be undone.
    PushStep(command);
    left->setGeometry(leftAfter);
    right->setGeometry(rightAfter);
}

void EntryButtonSetUps::ArmEntryButtonListener(Workbook* workbook, int id, IEmbeddableContent* movieDisplay)
{
    if (workbook)
        workbook->StartEntryButtonConnection(id, movieDisplay);
}

// Also called from a timer, so the page and scene are checked afresh.
void EntryButtonSetUps::RescaleFirstGraphOnActivePage()
{
    WorkbookPage* page = ActivePage();
    WorkbookPageContentScene* scene = page ? page->GetContentScene() : nullptr;
    if (!scene)
        return;
    for (WorkbookItem* item : scene->GetItems()) {
        if (item->GetContentClassName() != LineGraphKind)
            continue;
        if (VNPlotArea* plotArea = CurrentPlotArea(item))
            plotArea->FitAxesToData(true, false);
        // Ends at the first line graph even when it has no plot area; later graphs are not tried.
        return;
    }
}
