// Writes PNGs of what the program shows, for people to look at: each page of the sample experiment in
// the main window, a page with a graph of the sample's voltage (as dropped, auto-scaled, and once the
// experiment is saved and opened again), a tiled page of three framed test displays with one selected (its
// frame, handles and tool bar) and that page with the calibration display container docked on it, the data
// selectors of scenes and of widgets, a line edit's context menu with its character submenus, the
// calculator's measurement menu, button pad and expression frame, a place editor with its unit menu and a
// unit edit with its completer, the graphics controls (text buttons, badge, floating buttons, prompt), a text
// box holding a formula, a coordinates tool dragged near a sample, a delta tool between two points of a
// run, a slope tool on a parabola, a fitted line with its box and a failed fit's box, and the boxes and
// dialogs of the main window, and the hardware setup tool beside the page. The program's own start-up and
// open, in the profile and under the display scripts/screenshot gives it; the sample is opened from a copy,
// and nothing is saved anywhere but a temporary folder.
#include "tests/support/app/ProgramArguments.h"
#include "tests/support/graphtools/ScriptedCurveFit.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/measurements/TestIndependentMeasurement.h"
#include "tests/support/plot/ConcretePlotArea.h"
#include "tests/support/ui/SceneDrag.h"
#include "tests/support/ui/SceneMouse.h"
#include "tests/support/workbook/VNTestBox.h"

#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/app/VNPreferences.h"
#include "CrossPlatform/app/VelmarinApp.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/calculatorui/editors/CalculatorMenu.h"
#include "CrossPlatform/calculatorui/window/CalculatorButtons.h"
#include "CrossPlatform/calculatorui/window/CalculatorCategoryButton.h"
#include "CrossPlatform/calculatorui/window/CalculatorExpressionFrame.h"
#include "CrossPlatform/calibration/CalibrationTool.h"
#include "CrossPlatform/datapanel/ExperimentDataHistogram.h"
#include "CrossPlatform/datapanel/ExperimentDataSenseAndControl.h"
#include "CrossPlatform/datapanel/ExperimentDataTabWidget.h"
#include "CrossPlatform/datapanel/ExperimentDataView.h"
#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/graphtools/CurveFitTermWidget.h"
#include "CrossPlatform/graphtools/InitialValueTextBox.h"
#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"
#include "CrossPlatform/graphtools/VNCoordinatesTool.h"
#include "CrossPlatform/graphtools/VNCurveFit.h"
#include "CrossPlatform/graphtools/VNCurveFitEditor.h"
#include "CrossPlatform/graphtools/VNSlopeTool.h"
#include "CrossPlatform/graphtools/VNSmartToolOwner.h"
#include "CrossPlatform/graphtools/VNSpanMultiPlotAreaCoordinatesTool.h"
#include "CrossPlatform/graphtools/VNTangentLineTool.h"
#include "CrossPlatform/graphtools/VNTextAnnotation.h"
#include "CrossPlatform/hardwaresetup/ExperimentSetupView.h"
#include "CrossPlatform/hardwaresetup/HardwareSetupMainWidget.h"
#include "CrossPlatform/hardwaresetup/HardwareSetupTool.h"
#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/sensorsetup/ExperimentSetupConfirmDialog.h"
#include "CrossPlatform/workbook/EntryButtonSetUps.h"
#include "CrossPlatform/workbook/StandardWorkbookItem.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookItemToolbar.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "CrossPlatform/workbook/WorkbookPageDropTargetLayer.h"
#include "CrossPlatform/workbook/WorkbookPageEmptyStartup.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleHistogram.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZSnapshotMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IIndependentMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/CurveFitTypeTables.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCoordinatesTool.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IFloatingButtonOwner.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNUnitEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingPromptGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZLineEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMathMLTextObject.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberPlaceUnitEditor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZScrollBar.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEditGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZVisualControlElement.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/factory/NamedCreatorRegistry.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/interfaces/computer/ComputerInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QGraphicsWidget>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QMetaObject>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Long enough for posted layouts and the page view's fitting to run before a grab.
constexpr int SettleMs = 400;

QString gOutput;
QStringList gWritten;

void Settle(int ms = SettleMs)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void Write(const QPixmap& picture, const QString& name)
{
    const QString path = QDir(gOutput).filePath(name);
    if (picture.isNull() || !picture.save(path)) {
        std::fprintf(stderr, "screenshots: %s was not written\n", qPrintable(name));
        return;
    }
    gWritten << path;
}

// The asker of the running program with a camera in front: each message box and dialog it is given
// is written as a PNG once it shows, then closed as Escape closes it. File choices are answered
// with nothing, without a dialog.
class CapturingAsker final : public IUserAsker
{
public:
    explicit CapturingAsker(IUserAsker* shown)
        : mShown(shown)
    {
    }

    // The PNG name of each request or dialog name; the others are closed unwritten.
    QHash<QString, QString> mNames;

    ZAskAnswer Ask(const ZAskRequest& request) override
    {
        CaptureWhenShown(request.mId);
        return mShown->Ask(request);
    }
    QString ChooseOpenFile(const ZFileRequest&) override { return QString(); }
    QString ChooseSaveFile(const ZFileRequest&) override { return QString(); }
    QString ChooseFolder(const ZFileRequest&) override { return QString(); }
    int RunDialog(QDialog* dialog) override
    {
        CaptureWhenShown(IUserAsker::NameOf(dialog));
        return mShown->RunDialog(dialog);
    }
    // A named menu is shown and written, with its first character submenu; none is chosen.
    QAction* ExecMenu(QMenu* menu, const QPoint& at, QAction*) override
    {
        const QString name = mNames.value(IUserAsker::NameOf(menu));
        if (!menu || name.isEmpty())
            return nullptr;
        menu->popup(at);
        Settle();
        Write(menu->grab(), name);
        if (auto* characters = menu->findChild<QMenu*>(QStringLiteral("SuperSubscriptMenu"))) {
            characters->popup(menu->geometry().topRight());
            Settle();
            Write(characters->grab(),
                QString(name).replace(QStringLiteral(".png"), QStringLiteral("-characters.png")));
            characters->hide();
        }
        menu->hide();
        return nullptr;
    }
    Qt::DropAction ExecDrag(QDrag*, Qt::DropActions, Qt::DropAction) override { return Qt::IgnoreAction; }

private:
    // Tries again a few times while the box is not up yet; the script's time-out ends the rest.
    void CaptureWhenShown(const QString& id, int tries = 10)
    {
        QTimer::singleShot(SettleMs, [this, id, tries] {
            QWidget* shown = QApplication::activeModalWidget();
            if (!shown) {
                if (tries > 1)
                    CaptureWhenShown(id, tries - 1);
                else
                    std::fprintf(stderr, "screenshots: %s did not show\n", qPrintable(id));
                return;
            }
            const QString name = mNames.value(id);
            if (name.isEmpty())
                std::fprintf(stderr, "screenshots: %s was asked and closed unwritten\n", qPrintable(id));
            else
                Write(shown->grab(), name);
            auto* box = qobject_cast<QMessageBox*>(shown);
            if (box && box->escapeButton())
                box->escapeButton()->click();
            else if (auto* dialog = qobject_cast<QDialog*>(shown))
                dialog->reject();
        });
    }

    IUserAsker* mShown;
};

ZData::IDataSource* SourceNamed(const QString& name)
{
    QList<ZData::IDataSource*> sources;
    ZDataRepository::Instance()->ListDataSources(sources);
    for (ZData::IDataSource* source : sources) {
        if (source->GetLongName() == name)
            return source;
    }
    return nullptr;
}

// The ids of the repository's sources, to tell the graph-tool shots' own measurements from the sample's.
QSet<QUuid> SourceIds()
{
    QList<ZData::IDataSource*> sources;
    ZDataRepository::Instance()->ListDataSources(sources);
    QSet<QUuid> ids;
    for (ZData::IDataSource* source : sources)
        ids.insert(source->GetEUID());
    return ids;
}

// The graph-tool shots add unnamed measurements to the experiment; they go before it is saved, so that
// the reopened experiment and its data tool show the sample's own sources only (the time sources of the
// shots' bundles may not be deleted and stay). Deleting a source takes its dependants with it, so the
// ids are listed anew after each deletion.
void DeleteSourcesNotIn(const QSet<QUuid>& kept)
{
    for (bool deleted = true; deleted;) {
        deleted = false;
        for (const QUuid& id : SourceIds() - kept) {
            if (ZDataRepository::Instance()->DeleteDataSource(id, false)) {
                deleted = true;
                break;
            }
        }
    }
}

WorkbookPageContentScene* AddPage(Workbook& workbook)
{
    QMetaObject::invokeMethod(&workbook, "SlotAddNewPage");
    workbook.setCurrentIndex(workbook.count() - 1);
    Settle();
    WorkbookPage* page = workbook.GetPage(workbook.currentIndex());
    return page ? page->GetContentScene() : nullptr;
}

void ShootPages(MainWindow& window, Workbook& workbook)
{
    for (int index = 0; index < workbook.count(); ++index) {
        workbook.setCurrentIndex(index);
        Settle();
        Write(window.grab(), QStringLiteral("page-%1.png").arg(index + 1));
    }
}

// The voltage dropped on a page of its own, as a person drops a measurement: the page's index.
int ShootGraphPage(MainWindow& window, Workbook& workbook, ZData::IDataSource& voltage)
{
    WorkbookPageContentScene* scene = AddPage(workbook);
    DisplayPluginInfo kind;
    if (!scene || !DisplayPluginDatabase::Instance()->FindDisplay(DisplayClassNames::LineGraphClass, kind))
        return -1;
    QMimeData drop;
    voltage.GetDataToken().WriteToMimeData(drop);
    WorkbookItem* item = scene->AddDisplay(kind, &drop);
    auto* graph = item ? qobject_cast<VNLineGraph*>(item->GetContentWidget()) : nullptr;
    if (!graph) {
        std::fprintf(stderr, "screenshots: the voltage made no graph\n");
        return -1;
    }
    Settle();
    Write(window.grab(), QStringLiteral("graph.png"));
    // As a person presses the graph's auto-scale.
    graph->OnAutoScale();
    Settle();
    Write(window.grab(), QStringLiteral("graph-scaled.png"));
    return workbook.currentIndex();
}

void ShootTestDisplays(MainWindow& window, Workbook& workbook)
{
    VNTestBox::Register();
    WorkbookPageContentScene* scene = AddPage(workbook);
    if (!scene)
        return;
    QList<WorkbookItem*> items;
    for (int box = 1; box <= 3; ++box) {
        WorkbookItem* item = scene->AddDisplay(VNTestBox::ClassName);
        if (!item)
            continue;
        if (auto* display = qobject_cast<VNTestBox*>(item->GetContentWidget())) {
            display->mLabel = QStringLiteral("Test display %1").arg(box);
            display->mPointCount = 40 * box;
        }
        item->SetDrawBorder(true);
        items << item;
    }
    scene->ArrangeItems();
    if (items.size() > 1)
        items[1]->setSelected(true);
    // The selected display's frame, handles and tool bar, once the tool bar has faded in.
    Settle(WorkbookItemToolbar::FadeMs + SettleMs);
    Write(window.grab(), QStringLiteral("test-displays.png"));
}

// A test display dragged over the tiled page, held on the left target of the middle display: the
// layer's targets and the region it would take, from built drag events as a real drag delivers them.
void ShootDropTargets(MainWindow& window, Workbook& workbook)
{
    WorkbookPage* page = workbook.GetPage(workbook.currentIndex());
    WorkbookPageContentScene* scene = page ? page->GetContentScene() : nullptr;
    DisplayPluginInfo kind;
    if (!scene || scene->GetItems().size() < 2
        || !DisplayPluginDatabase::Instance()->FindDisplay(VNTestBox::ClassName, kind))
        return;
    scene->clearSelection();
    auto mime = std::make_unique<QMimeData>();
    kind.ToMimeData(*mime);
    SceneDrag drag(*scene, std::move(mime));
    const QPointF middle = scene->GetItems(Qt::AscendingOrder)[1]->geometry().center();
    drag.Enter(middle);
    for (const WorkbookPageDropTargetLayer::DropTarget& target : scene->GetDropTargetLayer()->GetTargets())
        if (target.mKind == 4)
            drag.Move(target.mIcon.center());
    Settle();
    Write(window.grab(), QStringLiteral("drop-targets.png"));
    drag.Leave();
}

// The calibration display container docked beside the tool palette, above the control bar.
// A new page after the manual-sampling entry button: the table of "x" left of the graph, the control
// bar in manual mode.
void ShootManualSampling(MainWindow& window, Workbook& workbook)
{
    // The table display comes later; the test box stands in for it.
    NamedCreatorRegistry& registry = NamedCreatorRegistry::Instance();
    if (!registry.IsRegistered(DisplayClassNames::DataTableClass))
        registry.Register(
            DisplayClassNames::DataTableClass, [] { return static_cast<QObject*>(new VNTestBox); });
    if (!AddPage(workbook))
        return;
    EntryButtonSetUps::SetUpManualSamplingEntry();
    Settle();
    Write(window.grab(), QStringLiteral("entry-manual-sampling.png"));
}

// A workbook of one page over the shipped entry buttons and, since none are shipped, the quick
// starts of the test data: its entry form, then its layouts.
void ShootStartScreens()
{
    ApplicationPaths& paths = GetApplicationPaths();
    const QDir program(paths.GetApplicationDirectory());
    const QString fixture
        = QStringLiteral(VELMARIN_START_SCREEN_FIXTURE) + QStringLiteral("Resources/Templates/");
    const QString quickStarts = paths.GetFolder(ApplicationPaths::QuickStarts);
    paths.SetFolderBesideProgram(
        ApplicationPaths::QuickStarts, program.relativeFilePath(fixture + "QuickStart") + "/");
    {
        Workbook workbook(nullptr, true);
        workbook.resize(1100, 800);
        workbook.show();
        Settle();
        WorkbookPageEmptyStartup* start = workbook.GetActivePage()->GetContentScene()->GetStartScreen();
        start->ShowEntryForm();
        Settle();
        Write(workbook.grab(), QStringLiteral("start-screen-entry.png"));
        start->ShowTemplateForm();
        Settle();
        Write(workbook.grab(), QStringLiteral("start-screen-templates.png"));
    }
    paths.SetFolderBesideProgram(ApplicationPaths::QuickStarts, program.relativeFilePath(quickStarts) + "/");
}

void ShootCalibrationDock(MainWindow& window)
{
    PageToolManager* tools = PageToolManager::Instance();
    if (!tools || !tools->GetCalibrationDisplayContainer())
        return;
    tools->GetCalibrationTool()->SetShowingCalibrationDisplay(true);
    tools->AttachCalibrationToolToActivePage(true);
    Settle();
    Write(window.grab(), QStringLiteral("calibration-dock.png"));
    tools->AttachCalibrationToolToActivePage(false);
    tools->GetCalibrationTool()->SetShowingCalibrationDisplay(false);
}

// The hardware setup tool on the active page's palette, scanning, over a remembered RQ940 and the
// computer's own interface with its microphone; last, since it changes the set-up.
void ShootHardwareSetupTool(MainWindow& window)
{
    PageToolManager* tools = PageToolManager::Instance();
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!tools || !hub)
        return;
    hub->AddInterface(13, 0);
    if (ComputerInterface* computer = hub->GetComputerInterface()) {
        const QVector<OrvikInterfaceChannel*> channels = computer->GetOrvikChannels();
        if (channels.size() > ComputerInterface::ChannelsPerKind)
            computer->AddSensorToChannel(
                channels[ComputerInterface::ChannelsPerKind], ComputerInterface::SoundSensorId, false);
    }
    HardwareSetupTool* tool = tools->GetHardwareSetupTool();
    if (!tool->isVisible())
        tools->ShowToolWidget(0, false);
    Settle(800);
    std::printf("screenshots: the hardware setup tool shows %d blocks\n",
        tool->GetExperimentSetupView()->GetMainWidget()->GetBlocks().size());
    Write(tool->grab(), QStringLiteral("hardware-setup-tool.png"));
    Write(window.grab(), QStringLiteral("hardware-setup-window.png"));
}

// What a scene holds, with a white margin of 10 around its items.
void WriteScene(QGraphicsScene& scene, const QString& name)
{
    const QRectF area = scene.itemsBoundingRect().adjusted(-10, -10, 10, 10);
    QPixmap picture(area.size().toSize());
    picture.fill(Qt::white);
    QPainter painter(&picture);
    scene.render(&painter, QRectF(QPointF(0, 0), area.size()), area);
    painter.end();
    Write(picture, name);
}

// Horizontal and vertical selectors over the voltage, resting and under the pointer, and one bound
// to nothing.
// The snapshots page with a histogram snapshot of the voltage and an FFT snapshot, and the
// sense-and-control page with a measurement of two runs, each over the sample experiment's data.
void ShootDataPanelPages(ZData::IDataSource& voltage)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    QList<QUuid> made;
    {
        ExperimentDataHistogram page(nullptr);
        page.resize(320, 260);
        auto* histogram = dynamic_cast<ZDataBundleHistogram*>(repository->CreateBundleHistogram(nullptr));
        if (histogram) {
            histogram->SetInput(0, voltage.GetDataToken());
            QUuid id;
            histogram->CreateSnapshot(id, 1, QStringLiteral("Snapshot %1"));
            repository->DeleteBundle(histogram);
        }
        const ZDataToken fft = repository->CreateSnapshotMeasurement(
            6, QStringLiteral("FFT of <b>Voltage</b>"), voltage.GetEUID(), 2);
        if (auto* snapshot = dynamic_cast<ZSnapshotMeasurement*>(repository->GetDataSource(fft.GetEUID()))) {
            QUuid id;
            snapshot->CreateSnapshotDataSet(QStringLiteral("FFT 1"), id, 1);
        }
        for (ZData::IDataSource* source : page.GetSources())
            made << source->GetEUID();
        page.show();
        if (page.GetSources().size() > 0)
            page.setCurrentItem(page.GetSourceRow(page.GetSources().first()));
        Settle();
        Write(page.grab(), QStringLiteral("data-panel-snapshots.png"));
    }
    {
        const QUuid euid
            = repository->CreateSenseAndControlMeasurement(QStringLiteral("Motor speed"), 1, 2, 2, QUuid())
                  .GetEUID();
        made << euid;
        // Two runs as the controller makes them; the measurement follows the runs.
        const QList<int> numbers = ZExperimentControl::Instance()->GetRunNumbers();
        int next = numbers.isEmpty() ? 1 : *std::max_element(numbers.begin(), numbers.end()) + 1;
        for (int i = 0; i < 2; ++i, ++next) {
            ZDataRepository::RunControl()->BeginCollection(1, next, QStringLiteral("Run %1").arg(next), 5);
            ZDataRepository::RunControl()->FinishCollection();
        }
        ExperimentDataSenseAndControl page(nullptr);
        page.resize(320, 200);
        page.show();
        Settle();
        Write(page.grab(), QStringLiteral("data-panel-sense-and-control.png"));
    }
    for (const QUuid& euid : made)
        repository->DeleteDataSource(euid, false);
}

// The data tool opened from the page's tool palette, over the sample's sensors, a calculation and
// user-entered data, on its user-entered data tab; then saved and opened again, which must bring back
// that tab.
void ShootDataTool(MainWindow& window, VelmarinApp& app, const QString& path)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    auto* user = dynamic_cast<ZData::IUserEnteredDataMeasurement*>(repository->GetDataSource(
        repository->CreateUserEnteredData(QStringLiteral("Mass"), 3, 0, 0).GetEUID()));
    if (user) {
        QUuid id;
        user->CreateDataSet(id, QStringLiteral("Cart 1"));
        user->CreateDataSet(id, QStringLiteral("Cart 2"));
    }
    if (ZData::IDataMeasurement* calculation = repository->NewCalculation(QStringLiteral("Power")))
        repository->AddDataSource(calculation);
    PageToolManager* tools = PageToolManager::Instance();
    ExperimentDataView* view = tools->GetExperimentDataView();
    if (!view->isVisible())
        tools->ShowToolWidget(1, false);
    view->SetCurrentPage(1);
    Settle(800);
    Write(view->grab(), QStringLiteral("data-tool.png"));
    Write(window.grab(), QStringLiteral("data-tool-window.png"));
    view->SetCurrentPage(2);
    Settle();
    Write(view->grab(), QStringLiteral("data-tool-calculations.png"));
    view->SetCurrentPage(0);
    Settle();
    Write(view->grab(), QStringLiteral("data-tool-sensors.png"));
    view->SetCurrentPage(1);
    app.GetDocument()->SetFilePath(path);
    if (!app.SaveExperiment() || !app.OpenExperiment(path, false, 0)) {
        std::fprintf(stderr, "screenshots: the data tool's experiment was not saved and opened again\n");
        return;
    }
    view = tools->GetExperimentDataView();
    if (!view->isVisible())
        tools->ShowToolWidget(1, false);
    Settle(800);
    std::printf("screenshots: the reopened data tool shows tab %d of %d\n",
        view->GetTabWidget()->currentIndex(), view->GetTabWidget()->count());
    Write(view->grab(), QStringLiteral("data-tool-reopened.png"));
}

void ShootSelectors(ZData::IDataSource& voltage)
{
    ZData::IDataBundle* bundle = ZDataRepository::Instance()->CreateBundle1D(nullptr);
    bundle->SetInput(0, voltage.GetDataToken());
    QGraphicsScene scene;
    scene.setBackgroundBrush(Qt::white);
    std::vector<ZDataSelectorGraphicsItem*> selectors;
    double x = 10;
    for (const bool vertical : { false, true }) {
        for (const bool hovered : { false, true }) {
            auto* selector = new ZDataSelectorGraphicsItem(nullptr, 5);
            scene.addItem(selector);
            selector->SetData(0, bundle);
            selector->ApplyOrientation(vertical ? Qt::Vertical : Qt::Horizontal, false);
            const QSizeF hint = selector->effectiveSizeHint(Qt::PreferredSize);
            selector->setGeometry(QRectF(QPointF(x, 10), hint));
            x += hint.width() + 20;
            if (hovered) {
                QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
                enter.setPos(selector->GetNameRect().center());
                enter.setScenePos(selector->mapToScene(enter.pos()));
                scene.sendEvent(selector, &enter);
            }
            selectors.push_back(selector);
        }
    }
    auto* unbound = new ZDataSelectorGraphicsItem(nullptr, 5);
    scene.addItem(unbound);
    unbound->setGeometry(QRectF(QPointF(x, 10), unbound->effectiveSizeHint(Qt::PreferredSize)));
    selectors.push_back(unbound);

    WriteScene(scene, QStringLiteral("selectors.png"));
    for (ZDataSelectorGraphicsItem* selector : selectors)
        delete selector;
    ZDataRepository::Instance()->DeleteBundle(bundle);
}

// A display header's product selector over the voltage with its categorised measurement menu open
// below it: the sensor's header row, the category rows, the edit entry and Quick Calcs.
void ShootProductSelectorMenu(ZData::IDataSource& voltage)
{
    ZData::IDataBundle* bundle = ZDataRepository::Instance()->CreateBundle1D(nullptr);
    bundle->SetInput(0, voltage.GetDataToken());
    QGraphicsScene scene;
    scene.setBackgroundBrush(Qt::white);
    auto* selector = new VNDataSelector(nullptr, 5);
    selector->SetQuickCalcMode(2);
    scene.addItem(selector);
    selector->SetData(0, bundle);
    const QSizeF hint = selector->effectiveSizeHint(Qt::PreferredSize);
    selector->setGeometry(QRectF(QPointF(10, 10), QSizeF(hint.width() + 40, hint.height())));
    // The pointer over the name makes the name the part whose menu opens.
    QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
    move.setScenePos(selector->mapToScene(selector->GetNameRect().center()));
    QCoreApplication::sendEvent(&scene, &move);
    selector->PopulateMenu();
    emit selector->AboutToShowMenu(selector, selector->GetMainMenu());
    QMenu* menu = selector->GetMainMenu();
    menu->popup(QPoint(0, 0));
    Settle();
    const QPixmap shown = menu->grab();
    menu->hide();
    const QRectF area = scene.itemsBoundingRect().adjusted(-10, -10, 10, 10);
    QPixmap picture(
        QSize(qMax(int(area.width()), shown.width() + 20), int(area.height()) + shown.height() + 10));
    picture.fill(Qt::white);
    QPainter painter(&picture);
    scene.render(&painter, QRectF(QPointF(0, 0), area.size()), area);
    painter.drawPixmap(QPointF(10, area.height()), shown);
    painter.end();
    Write(picture, QStringLiteral("product-selector-menu.png"));
    delete selector;
    ZDataRepository::Instance()->DeleteBundle(bundle);
}

// Offers a column of three floating buttons beside its item, the last one checkable.
class GalleryButtonOwner final : public IFloatingButtonOwner
{
public:
    void CreateFloatingButtons(ZFloatingButtonContainer* container) override
    {
        if (container->HasButtons())
            return;
        for (const char* name : { "delete.svg", "statistics.svg" }) {
            container->AddButton(ZResourceManager::GetImagePath(QLatin1String(name)), mItem, QPointF(), true)
                ->setZValue(100);
        }
        container
            ->AddCheckableButton(ZResourceManager::GetImagePath(QStringLiteral("deltaTool.svg")),
                ZResourceManager::GetImagePath(QStringLiteral("hideDeltaTool.svg")), mItem, QPointF(), true)
            ->setZValue(100);
        container->ArrangeButtonsInColumn(QPointF(mItem->size().width() + 5, 0));
    }
    void OnFloatingButtonsRemoved() override { }

    QGraphicsWidget* mItem = nullptr;
};

// Two text buttons (one under the pointer), a badge, floating buttons beside a box and a prompt above
// another, on one white scene.
void ShootControls()
{
    QGraphicsScene scene;
    const QIcon icon(ZResourceManager::GetImagePath(QStringLiteral("ImageSequence.svg")));
    double y = 70;
    for (const bool hovered : { false, true }) {
        auto* button = new ZTextButton(
            nullptr, hovered ? QStringLiteral("Choose a camera") : QStringLiteral("Open a video file"), icon);
        scene.addItem(button);
        button->ApplyAppearance();
        // As tall as its text with the margins wants.
        const double height = button->effectiveSizeHint(Qt::PreferredSize).height();
        button->setGeometry(QRectF(QPointF(10, y), QSizeF(300, height)));
        if (hovered) {
            QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
            scene.sendEvent(button, &enter);
        }
        y += height + 10;
    }
    auto* badge = new ZVisualControlElement(ZResourceManager::GetImagePath(QStringLiteral("deleteTool.svg")));
    scene.addItem(badge);
    badge->setPos(320, 70);

    auto* box = new QGraphicsWidget;
    box->setAutoFillBackground(true);
    QPalette boxColours = box->palette();
    boxColours.setColor(QPalette::Window, QColor(230, 240, 250));
    box->setPalette(boxColours);
    scene.addItem(box);
    box->setGeometry(QRectF(380, 70, 140, 100));
    GalleryButtonOwner owner;
    owner.mItem = box;
    ZFloatingButtonContainer buttons(&owner);
    buttons.ShowButtons();

    auto* display = new QGraphicsRectItem(0, 0, 420, 120);
    display->setPos(10, 260);
    display->setBrush(QColor(245, 245, 245));
    scene.addItem(display);
    auto* prompt = new ZFloatingPromptGraphicsItem(display, nullptr,
        QStringLiteral("Synchronise the movie with the data?"), QStringLiteral("Synchronise"),
        QStringLiteral("Later"));
    prompt->setPos(prompt->GetRestPosition().x(), 15);
    Settle();

    WriteScene(scene, QStringLiteral("controls-gallery.png"));
    buttons.Clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The widget selectors over the voltage, horizontal and vertical, resting and with the pointer over
// their names, and one whose input has no measurement.
void ShootWidgetSelectors(ZData::IDataSource& voltage)
{
    QWidget board;
    board.setAutoFillBackground(true);
    QPalette palette = board.palette();
    palette.setColor(QPalette::Window, Qt::white);
    board.setPalette(palette);
    int x = 10;
    int bottom = 0;
    for (const bool vertical : { false, true }) {
        for (const bool hovered : { false, true }) {
            auto* selector = new ZDataSelector(&board);
            ZData::IDataBundle* bundle = ZDataRepository::Instance()->CreateBundle1D(nullptr);
            bundle->SetInput(0, voltage.GetDataToken());
            selector->SetDataBundle(0, bundle);
            selector->SetLayout(vertical ? Qt::Vertical : Qt::Horizontal, false);
            selector->move(x, 10);
            x += selector->width() + 20;
            bottom = std::max(bottom, selector->geometry().bottom());
            if (hovered) {
                const QRect name = selector->GetMeasurementRect();
                QMouseEvent move(
                    QEvent::MouseMove, name.center(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(selector, &move);
            }
        }
    }
    auto* empty = new ZDataSelector(&board);
    empty->SetDataBundle(0, ZDataRepository::Instance()->CreateBundle1D(nullptr));
    empty->move(x, 10);
    board.resize(x + empty->width() + 10, std::max(bottom, empty->geometry().bottom()) + 10);
    Write(board.grab(), QStringLiteral("widget-selectors.png"));
}

// The context menu that the main window fills for a line edit holding a selected text.
void ShootLineEditMenu(MainWindow& window, CapturingAsker& asker)
{
    ZLineEdit edit(&window);
    edit.setGeometry(20, 20, 200, 24);
    edit.setText(QStringLiteral("Temperature"));
    edit.show();
    edit.selectAll();
    asker.mNames.insert(QStringLiteral("ZLineEditContextMenu"), QStringLiteral("menu-line-edit.png"));
    const QPoint at(10, 10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit.mapToGlobal(at));
    QApplication::sendEvent(&edit, &event);
}

// A window and the pop-up open over it, in one picture.
QPixmap WithPopup(QWidget& window, QWidget* popup)
{
    const QRect frame(window.mapToGlobal(QPoint(0, 0)), window.size());
    const QRect shown
        = popup && popup->isVisible() ? QRect(popup->mapToGlobal(QPoint(0, 0)), popup->size()) : QRect();
    const QRect area = frame.united(shown);
    QPixmap picture(area.size());
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawPixmap(frame.topLeft() - area.topLeft(), window.grab());
    if (shown.isValid())
        painter.drawPixmap(shown.topLeft() - area.topLeft(), popup->grab());
    return picture;
}

// A panel with a place editor of a frequency in hertz or kilohertz and a unit edit, once with the unit
// edit's completer open and once with the editor's unit menu.
void ShootNumberEditors()
{
    QWidget panel;
    auto* form = new QFormLayout(&panel);
    auto* frequency = new ZNumberPlaceUnitEditor(
        &panel, { QStringLiteral("Hz"), QStringLiteral("kHz") }, 1000.0, QIcon(), QIcon(), true, true);
    frequency->SetRangeAndValue(0.001, 100000, 440);
    frequency->SetPlaces(-3, 4, 0, true);
    form->addRow(QStringLiteral("Frequency"), frequency);
    auto* units = new VNUnitEdit(&panel);
    form->addRow(QStringLiteral("Units"), units);
    panel.resize(320, panel.sizeHint().height());
    panel.show();
    Settle();

    units->setFocus();
    units->setText(QStringLiteral("k"));
    units->completer()->setCompletionPrefix(QStringLiteral("k"));
    units->completer()->complete();
    Settle();
    Write(WithPopup(panel, units->completer()->popup()), QStringLiteral("number-editors.png"));
    units->completer()->popup()->hide();

    ZToolButton* unitButton = frequency->GetUnitButton();
    if (unitButton && unitButton->menu()) {
        unitButton->menu()->popup(unitButton->mapToGlobal(QPoint(0, unitButton->height())));
        Settle();
        Write(WithPopup(panel, unitButton->menu()), QStringLiteral("number-editors-units.png"));
        unitButton->menu()->hide();
    }
}

// The calculator's measurement menu popped up over the sample's sources, its button pad with each
// category chosen in turn, and its expression frame showing a formula.
void ShootCalculator()
{
    CalculatorMenu menu(nullptr, true);
    QMenu* measurements = menu.FindInsertMeasurementMenu();
    measurements->popup(QPoint(40, 40));
    Settle();
    Write(measurements->grab(), QStringLiteral("calculator-measurement-menu.png"));
    measurements->hide();

    CalculatorButtons pad(nullptr);
    pad.resize(pad.sizeHint());
    pad.show();
    for (int id = 0; id < CalculatorButtons::CategoryCount; ++id) {
        pad.GetCategoryButton(id)->click();
        Settle();
        Write(pad.grab(), QStringLiteral("calculator-pad-%1.png").arg(id));
    }

    CalculatorExpressionFrame frame;
    frame.SetFeedbackText(QStringLiteral("a = 2"));
    frame.SetExpressionContent(QStringLiteral("<math><mn>2</mn><mo>\u00b7</mo><mi>a</mi></math>"));
    frame.resize(360, frame.sizeHint().height());
    frame.show();
    Settle();
    Write(frame.grab(), QStringLiteral("calculator-expression-frame.png"));
}

// A 640 by 400 plot area on the scene over the given x range, with a left axis over the y range.
ConcretePlotArea* AddShotPlotArea(
    QGraphicsScene& scene, std::pair<double, double> x, std::pair<double, double> y, ZLinearAxis*& axis)
{
    auto* plotArea = new ConcretePlotArea(nullptr, nullptr);
    scene.addItem(plotArea);
    plotArea->setGeometry(QRectF(0, 0, 640, 400));
    plotArea->GetIndependentAxis()->SetRange(x.first, x.second);
    axis = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    axis->SetRange(y.first, y.second);
    return plotArea;
}

// A coordinates tool dragged near a sample of a run: its translucent preview on the sample, the
// marker with its focused guides, the read-out label and its delete button.
void ShootCoordinatesDrag()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    QGraphicsScene scene;
    ZLinearAxis* axis = nullptr;
    auto* plotArea = AddShotPlotArea(scene, { 0, 10 }, { -1.5, 1.5 }, axis);
    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(nullptr));
    bundle->SetAlignmentMode(1);
    for (int input = 0; input < 2; ++input) {
        auto* measurement = new TestDataMeasurement(1007);
        repository->AddDataSource(measurement);
        ZDataSet* run = measurement->Add(1);
        for (int row = 0; row <= 40; ++row) {
            const double x = row * 0.25;
            run->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(input == 0 ? x : std::sin(x)),
                ZDataSet::EditPolicy::Forced);
        }
        bundle->SetInput(input, run->GetToken());
    }
    ZRenderSet* renderSet = plotArea->GetRenderSets().first();
    new ZTwoDimensionDataRender(plotArea->GetDataArea(), bundle, renderSet, nullptr,
        plotArea->GetIndependentAxis(), axis, plotArea, renderSet->GetRendererAggregator(), false, true);
    auto* tool = new VNCoordinatesTool(plotArea->GetDataArea(), plotArea, nullptr, plotArea->font(), 3);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&scene, &activate);
    tool->GetMarker()->setFocus();
    Settle();

    ZSmartToolBox* marker = tool->GetMarker();
    const QPointF sample = plotArea->GetDataArea()->mapToScene(
        QPointF(plotArea->GetIndependentAxis()->ValueToPixel(4.5), axis->ValueToPixel(std::sin(4.5))));
    SceneMouse mouse(scene);
    mouse.Press(marker->mapToScene(marker->rect().center()));
    mouse.Move(sample + QPointF(14, 9));
    const QDeadlineTimer deadline(2000);
    while (!tool->IsAssociatedWithData() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    Settle();
    WriteScene(scene, QStringLiteral("coordinates-drag.png"));
    mouse.Release(sample + QPointF(14, 9));
    delete tool;
    delete plotArea;
}

// The coordinates and delta tool on a run of y = 2x + 1: the coordinates box with its leader line,
// cross-hair and floating buttons, then the delta point with the shaded rectangle between the two and the Δx
// and Δy labels.
// The curve-fit editor panel on a scripted line in its states, on the dark ground of the tool area.
void ShootCurveFitEditor()
{
    ScriptedCurveFit fit(1);
    fit.ScriptLine();
    fit.mParameters[0].mInitial = 1.0;
    VNCurveFitEditor panel;
    QPalette dark = panel.palette();
    dark.setColor(QPalette::Window, QColor(60, 64, 72));
    panel.setPalette(dark);
    panel.setAutoFillBackground(true);
    panel.resize(420, 330);
    panel.SetCurveFit(&fit);
    panel.show();
    Settle();
    Write(panel.grab(), QStringLiteral("curve-fit-editor-fitted.png"));
    panel.GetParameterRows()->GetInitialValueEdits().first()->setText(QStringLiteral("2.5"));
    Settle();
    Write(panel.grab(), QStringLiteral("curve-fit-editor-edited.png"));
    fit.mRunning = true;
    fit.Notify();
    Settle();
    Write(panel.grab(), QStringLiteral("curve-fit-editor-fitting.png"));
    // The spinner ends with the fit and shows its status; a refused expression then shows in red.
    fit.mRunning = false;
    Settle();
    panel.SetState(CurveFitEditorState::InvalidExpression);
    panel.ApplyState();
    panel.SetStatusText(QStringLiteral("The expression cannot be used."), QColor(255, 99, 71));
    Settle();
    Write(panel.grab(), QStringLiteral("curve-fit-editor-invalid-expression.png"));
    panel.SetCurveFit(nullptr);
}

void ShootDeltaTool()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    QGraphicsScene scene;
    ZLinearAxis* axis = nullptr;
    auto* plotArea = AddShotPlotArea(scene, { 0, 10 }, { 0, 25 }, axis);
    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(nullptr));
    bundle->SetAlignmentMode(1);
    for (int input = 0; input < 2; ++input) {
        auto* measurement = new TestDataMeasurement(1007);
        // Named, so that the difference labels read as in a lab.
        measurement->SetCustomGenericTypeString(
            input == 0 ? QStringLiteral("Time") : QStringLiteral("Position"));
        measurement->SetGenericType(
            ZDataSource::CustomGenericType, input == 0 ? QStringLiteral("s") : QStringLiteral("m"), 0);
        repository->AddDataSource(measurement);
        ZDataSet* run = measurement->Add(1);
        for (int row = 0; row <= 100; ++row) {
            const double x = row * 0.1;
            run->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(input == 0 ? x : 2 * x + 1),
                ZDataSet::EditPolicy::Forced);
        }
        bundle->SetInput(input, run->GetToken());
    }
    ZRenderSet* renderSet = plotArea->GetRenderSets().first();
    new ZTwoDimensionDataRender(plotArea->GetDataArea(), bundle, renderSet, nullptr,
        plotArea->GetIndependentAxis(), axis, plotArea, renderSet->GetRendererAggregator(), false, true);
    auto* tool = new VNCoordinateToolManager(plotArea->GetDataArea(), plotArea, nullptr, Qt::green, 0, true);
    ZData::ZFindNearestPointEventArgs point;
    point.mPointX = 2.5;
    point.mPointY = 6.0;
    tool->PlaceOnPoint(point);
    QDeadlineTimer deadline(2000);
    while (!tool->mPrimaryAssociatedWithData && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // First the coordinates box alone with its floating buttons.
    tool->GetFloatingButtons()->ShowButtons();
    Settle();
    WriteScene(scene, QStringLiteral("coordinates-tool.png"));
    tool->GetFloatingButtons()->Clear();
    tool->SlotShowHideDeltaTool(true);
    deadline.setRemainingTime(2000);
    while (!tool->GetDeltaToolVisible() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    tool->RefreshTexts();
    tool->UpdateDeltaGeometry();
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&scene, &activate);
    tool->GetCoordAnnotation()->GetBox()->setFocus();
    Settle();
    WriteScene(scene, QStringLiteral("delta-tool.png"));
    // Style 4: distance and angle in the delta box, no labels.
    ZListType distanceAndAngle = tool->GetDeltaToolStyleList();
    distanceAndAngle.SetIndex(4);
    tool->setProperty("DeltaToolStyle", QVariant::fromValue(distanceAndAngle));
    tool->UpdateDeltaGeometry();
    Settle();
    WriteScene(scene, QStringLiteral("delta-tool-style4.png"));
    delete tool;
    delete plotArea;
}

// A tangent line tool dragged onto a tanh run at x = -2: the tangent there, its parallel through the
// mirror point, the midline between them and its crossing with the run near the origin, with both boxes.
void ShootTangentLineTool()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    QGraphicsScene scene;
    ZLinearAxis* axis = nullptr;
    auto* plotArea = AddShotPlotArea(scene, { -3.5, 3.5 }, { -1.5, 1.5 }, axis);
    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(nullptr));
    bundle->SetAlignmentMode(1);
    for (int input = 0; input < 2; ++input) {
        auto* measurement = new TestDataMeasurement(1007);
        repository->AddDataSource(measurement);
        ZDataSet* run = measurement->Add(1);
        for (int row = 0; row <= 600; ++row) {
            const double x = -3 + row * 0.01;
            run->AppendValue(ZDataValue::MakeSet(row * 0.1),
                ZDataValue::MakeSet(input == 0 ? x : std::tanh(x)), ZDataSet::EditPolicy::Forced);
        }
        bundle->SetInput(input, run->GetToken());
    }
    ZRenderSet* renderSet = plotArea->GetRenderSets().first();
    new ZTwoDimensionDataRender(plotArea->GetDataArea(), bundle, renderSet, nullptr,
        plotArea->GetIndependentAxis(), axis, plotArea, renderSet->GetRendererAggregator(), false, true);
    const auto waitFor = [](const std::function<bool()>& condition) {
        const QDeadlineTimer deadline(3000);
        while (!condition() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    waitFor([bundle] { return bundle->GetNumberOfRows() == 601; });
    auto* tool = new VNTangentLineTool(plotArea->GetDataArea(), plotArea, nullptr);
    ZSmartToolBox* anchor = tool->GetAnchorBox();
    const QPointF point = plotArea->GetDataArea()->mapToScene(
        QPointF(plotArea->GetIndependentAxis()->ValueToPixel(-2), axis->ValueToPixel(std::tanh(-2.0))));
    SceneMouse mouse(scene);
    mouse.Press(anchor->mapToScene(anchor->rect().center()));
    mouse.Move(point);
    waitFor([tool] { return tool->mAssociated && tool->mTangent.mRow == 100; });
    mouse.Release(point);
    Settle();
    WriteScene(scene, QStringLiteral("tangent-line-tool.png"));
    if (ZUndoStack* undo = ZUndoStack::Instance())
        undo->Clear();
    delete tool;
    delete plotArea;
}

// A text annotation pinned to the point (5, 25) of a parabola, with its leader line to the anchor on
// the point and its floating delete and step buttons.
void ShootTextAnnotation()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    QGraphicsScene scene;
    ZLinearAxis* axis = nullptr;
    auto* plotArea = AddShotPlotArea(scene, { -0.5, 10.5 }, { -5, 110 }, axis);
    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(nullptr));
    bundle->SetAlignmentMode(1);
    for (int input = 0; input < 2; ++input) {
        auto* measurement = new TestDataMeasurement(1007);
        repository->AddDataSource(measurement);
        ZDataSet* run = measurement->Add(1);
        for (int row = 0; row <= 10; ++row)
            run->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(input == 0 ? row : row * row),
                ZDataSet::EditPolicy::Forced);
        bundle->SetInput(input, run->GetToken());
    }
    ZRenderSet* renderSet = plotArea->GetRenderSets().first();
    new ZTwoDimensionDataRender(plotArea->GetDataArea(), bundle, renderSet, nullptr,
        plotArea->GetIndependentAxis(), axis, plotArea, renderSet->GetRendererAggregator(), false, true);
    const auto waitFor = [](const std::function<bool()>& condition) {
        const QDeadlineTimer deadline(3000);
        while (!condition() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    waitFor([bundle] { return bundle->GetNumberOfRows() == 11; });
    auto* tool = new VNTextAnnotation(plotArea->GetDataArea(), plotArea, nullptr, 0, true);
    tool->SetHtml(QStringLiteral("<p>Here the speed is <b>10 m/s</b></p>"));
    ZSmartToolBox* anchor = tool->GetAnnotation()->GetAnchor();
    const QPointF point = plotArea->GetDataArea()->mapToScene(
        QPointF(plotArea->GetIndependentAxis()->ValueToPixel(5), axis->ValueToPixel(25)));
    SceneMouse mouse(scene);
    mouse.Press(anchor->mapToScene(anchor->rect().center()));
    mouse.Move(point);
    waitFor([tool] { return tool->GetPreview() && tool->mLastAnswer.mRow == 5; });
    mouse.Release(point);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&scene, &activate);
    tool->ShowFloatingButtons();
    Settle();
    WriteScene(scene, QStringLiteral("text-annotation.png"));
    if (ZUndoStack* undo = ZUndoStack::Instance())
        undo->Clear();
    delete tool;
    delete plotArea;
}

// Coordinates across two stacked plot areas of a line graph: the line at x, its box and one value box
// per series, with the floating delete and step buttons.
void ShootSpanCoordinates()
{
    QGraphicsScene scene;
    auto* item = new StandardWorkbookItem;
    scene.addItem(item);
    item->resize(640, 600);
    if (!item->CreateContent(DisplayClassNames::LineGraphClass)) {
        delete item;
        return;
    }
    auto* graph = qobject_cast<VNLineGraph*>(item->GetContentWidget());
    if (!graph) {
        delete item;
        return;
    }
    while (graph->GetPlotAreas().size() < 2)
        graph->CreatePlotArea(graph->GetPlotAreas().size(), true);
    ZDataRepository* repository = ZDataRepository::Instance();
    QList<ZPlotArea*> areas;
    int series = 0;
    for (VNPlotArea* plotArea : graph->GetPlotAreas()) {
        areas << plotArea;
        plotArea->GetIndependentAxis()->SetRange(0, 10);
        plotArea->GetRenderSet(0)->GetDependentAxis()->SetRange(0, 10);
        for (int k = 0; k < 2; ++k, ++series) {
            ZDataSet* runs[2] = {};
            for (int input = 0; input < 2; ++input) {
                auto* measurement = new TestDataMeasurement(1007);
                repository->AddDataSource(measurement);
                runs[input] = measurement->Add(1);
                for (int i = 1; i <= 9; ++i)
                    runs[input]->AppendValue(ZDataValue::MakeSet((i - 1) * 0.1),
                        ZDataValue::MakeSet(input == 0 ? i : 1 + 3 * k + 0.4 * i + 0.3 * series),
                        ZDataSet::EditPolicy::Forced);
            }
            auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(nullptr));
            bundle->LockInput(0);
            bundle->LockInput(1);
            bundle->SetAlignmentMode(1);
            bundle->SetInput(0, runs[0]->GetToken());
            bundle->SetInput(1, runs[1]->GetToken());
            ZRenderSet* renderSet = plotArea->GetRenderSet(0);
            new ZTwoDimensionDataRender(plotArea->GetDataArea(), bundle, renderSet, nullptr,
                plotArea->GetIndependentAxis(), renderSet->GetDependentAxis(), plotArea,
                renderSet->GetRendererAggregator(), false, true);
            bundle->CompleteAlignment(1000, false);
        }
    }
    graph->LayoutPlotAreas();
    Settle();
    graph->CreateMultiPlotAreaToolWithUndo(7, areas);
    Settle();
    if (auto* tool = qobject_cast<VNSpanMultiPlotAreaCoordinatesTool*>(
            graph->GetTools().isEmpty() ? nullptr : graph->GetTools().last())) {
        tool->GetFloatingButtons()->Clear();
        tool->GetFloatingButtons()->ShowButtons();
    }
    Settle();
    WriteScene(scene, QStringLiteral("span-coordinates-tool.png"));
    if (ZUndoStack* undo = ZUndoStack::Instance())
        undo->Clear();
    delete item;
}

// A slope tool dragged onto the parabola y = x² at x = 5 (metres over seconds): its line through the
// point at the slope there and the read-out "10.0 m/s".
void ShootSlopeTool()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    QGraphicsScene scene;
    ZLinearAxis* axis = nullptr;
    auto* plotArea = AddShotPlotArea(scene, { -0.5, 10.5 }, { -5, 110 }, axis);
    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(nullptr));
    bundle->SetAlignmentMode(1);
    for (int input = 0; input < 2; ++input) {
        auto* measurement = new TestDataMeasurement(1007);
        repository->AddDataSource(measurement);
        ZDataSet* run = measurement->Add(1);
        for (int row = 0; row <= 10; ++row)
            run->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(input == 0 ? row : row * row),
                ZDataSet::EditPolicy::Forced);
        bundle->SetInput(input, run->GetToken());
    }
    ZRenderSet* renderSet = plotArea->GetRenderSets().first();
    auto* renderer = new ZTwoDimensionDataRender(plotArea->GetDataArea(), bundle, renderSet, nullptr,
        plotArea->GetIndependentAxis(), axis, plotArea, renderSet->GetRendererAggregator(), false, true);
    // The axes show the run's measurements in metres (1280) and seconds (256).
    axis->GetBundle()->SetInput(1, bundle->GetInputToken(1));
    axis->GetBundle()->SetInputUnit(1, 1280);
    plotArea->GetIndependentAxis()->GetBundle()->SetInput(0, bundle->GetInputToken(0));
    plotArea->GetIndependentAxis()->GetBundle()->SetInputUnit(0, 256);
    Settle();

    auto* tool = new VNSlopeTool(plotArea->GetDataArea(), plotArea, nullptr, 0, false);
    const auto waitFor = [](const std::function<bool()>& condition) {
        const QDeadlineTimer deadline(2000);
        while (!condition() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    waitFor([tool] { return !tool->mPendingFirstPlacement; });
    ZSmartToolBox* anchor = tool->GetAnchorBox();
    const QPointF point = plotArea->GetDataArea()->mapToScene(
        QPointF(plotArea->GetIndependentAxis()->ValueToPixel(5), axis->ValueToPixel(25)));
    // An active scene, as in the program: the press focuses the tool, whose line is then drawn wider than
    // the run it lies on.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&scene, &activate);
    SceneMouse mouse(scene);
    mouse.Press(anchor->mapToScene(anchor->rect().center()));
    mouse.Move(point + QPointF(2, 1));
    waitFor([tool, renderer] {
        return tool->mAssociatedWithData && tool->mRenderer == renderer && tool->mLastUsedIndex == 5;
    });
    mouse.Release(point + QPointF(2, 1));
    tool->SetSignificantFigures(3);
    Settle();
    WriteScene(scene, QStringLiteral("slope-tool.png"));
    // The drag's step refers to the tool.
    if (ZUndoStack* undo = ZUndoStack::Instance())
        undo->Clear();
    delete tool;
    delete plotArea;
}

// A free-hand prediction sketched on a graph of two runs (y = 2x + 1 and y = x²), drawn as a run of
// its own.
void ShootPredictionSketch()
{
    // The display side of the owner: its one plot area is the active one.
    class SketchOwner : public VNSmartToolOwner
    {
    public:
        using VNSmartToolOwner::VNSmartToolOwner;
        ZPlotArea* GetActivePlotArea() const override { return mActive; }
        ZPlotArea* mActive = nullptr;
    };
    ZDataRepository* repository = ZDataRepository::Instance();
    QGraphicsScene scene;
    ZLinearAxis* axis = nullptr;
    auto* plotArea = AddShotPlotArea(scene, { 0, 10 }, { 0, 25 }, axis);
    ZRenderSet* renderSet = plotArea->GetRenderSets().first();
    const auto show = [&](int rows, double step, double (*y)(double)) {
        auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(nullptr));
        bundle->SetAlignmentMode(1);
        for (int input = 0; input < 2; ++input) {
            auto* measurement = new TestDataMeasurement(1007);
            repository->AddDataSource(measurement);
            ZDataSet* run = measurement->Add(1);
            for (int row = 0; row < rows; ++row)
                run->AppendValue(ZDataValue::MakeSet(row),
                    ZDataValue::MakeSet(input == 0 ? row * step : y(row * step)),
                    ZDataSet::EditPolicy::Forced);
            bundle->SetInput(input, run->GetToken());
        }
        return new ZTwoDimensionDataRender(plotArea->GetDataArea(), bundle, renderSet, nullptr,
            plotArea->GetIndependentAxis(), axis, plotArea, renderSet->GetRendererAggregator(), false, true);
    };
    show(101, 0.1, [](double x) { return 2 * x + 1; });
    show(11, 1.0, [](double x) { return x * x; });
    // Time across, a sensor's measurement up: the prediction becomes a run of that measurement.
    const auto tokenOf = [](ZData::IDataSource* source, int type) {
        ZDataToken token;
        token.SetEUID(source->GetEUID());
        token.SetDataSourceType(type);
        return token;
    };
    auto* time = new TestIndependentMeasurement(1002, ZData::IIndependentMeasurement::TimeKind);
    time->SetGenericTypeAndUnit(1, SamplingRate::Seconds, true, 0);
    repository->AddDataSource(time);
    auto* sensor = new TestDataMeasurement(1000);
    repository->AddDataSource(sensor);
    plotArea->GetIndependentAxis()->SetMeasurement(tokenOf(time, 1002));
    plotArea->GetIndependentAxis()->SetRange(0, 10);
    axis->SetMeasurement(tokenOf(sensor, 1000));
    axis->SetRange(0, 25);

    ZGraphVisualLayerer layerer;
    auto owner = std::make_unique<SketchOwner>(&layerer);
    owner->mActive = plotArea;
    owner->CreateToolWithUndo(10, plotArea, QVariant());
    SceneMouse mouse(scene);
    const auto at = [&](double x, double y) {
        return plotArea->GetDataArea()->mapToScene(
            QPointF(plotArea->GetIndependentAxis()->ValueToPixel(x), axis->ValueToPixel(y)));
    };
    mouse.Press(at(0.5, 3));
    for (int step = 1; step <= 40; ++step) {
        const double x = 0.5 + step * 0.225;
        mouse.Move(at(x, 3 + 18 * std::sqrt(x / 9.5) - 1.5 * std::sin(x)));
    }
    mouse.Release(at(9.5, 19.5));
    // The graph shows the prediction's run through a renderer of its bundle, which lets the bundle go
    // with it; the owner then finds it gone.
    const QList<ZData::IDataBundle2D*> bundles = owner->GetPredictionBundles();
    if (!bundles.isEmpty())
        new ZTwoDimensionDataRender(plotArea->GetDataArea(), bundles.first(), renderSet, nullptr,
            plotArea->GetIndependentAxis(), axis, plotArea, renderSet->GetRendererAggregator(), false, true);
    Settle();
    WriteScene(scene, QStringLiteral("prediction-sketch.png"));
    delete plotArea;
    owner.reset();
}

// A linear fit of a run (y = 2x + 1 with a little noise) beside its box, and a Gaussian fit of three
// points, too few for its four parameters, whose box shows the failure text in place of the rows.
void ShootCurveFitBoxes()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    const auto shoot = [&](int fitType, int rows, double step, const QString& name) {
        QGraphicsScene scene;
        scene.setBackgroundBrush(Qt::white);
        ZLinearAxis* axis = nullptr;
        auto* plotArea = AddShotPlotArea(scene, { 0, 10 }, { 0, 25 }, axis);
        auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(nullptr));
        bundle->SetAlignmentMode(1);
        for (int input = 0; input < 2; ++input) {
            auto* measurement = new TestDataMeasurement(1007);
            repository->AddDataSource(measurement);
            ZDataSet* run = measurement->Add(1);
            for (int row = 0; row < rows; ++row) {
                const double x = row * step;
                // A fixed wobble stands in for noise, so that every picture is the same.
                const double y = 2 * x + 1 + 0.4 * std::sin(7.3 * row);
                run->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(input == 0 ? x : y),
                    ZDataSet::EditPolicy::Forced);
            }
            bundle->SetInput(input, run->GetToken());
        }
        ZRenderSet* renderSet = plotArea->GetRenderSets().first();
        auto* renderer = new ZTwoDimensionDataRender(plotArea->GetDataArea(), bundle, renderSet, nullptr,
            plotArea->GetIndependentAxis(), axis, plotArea, renderSet->GetRendererAggregator(), false, true);
        ZGraphVisualLayerer layerer;
        // As the measurement renderer makes and shows a fit.
        auto fit = std::make_unique<VNCurveFit>(plotArea->GetDataArea(), &layerer, bundle, renderer, plotArea,
            nullptr, nullptr, plotArea, axis, fitType, false);
        fit->SetReady(true);
        fit->SetActive(true);
        fit->SetCurveActive(true);
        fit->SetFitEnabled(true);
        fit->SetShown(true);
        fit->SetTextFonts(plotArea->font());
        fit->StartFit();
        const QDeadlineTimer deadline(5000);
        while ((fit->IsFitRunning() || !fit->AreResultsValid()) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        Settle();
        WriteScene(scene, name);
        fit.reset();
        delete plotArea;
    };
    shoot(CurveFitTypes::Linear, 41, 0.25, QStringLiteral("curve-fit-box.png"));
    // Type 15 is the Gaussian.
    shoot(15, 3, 4.0, QStringLiteral("curve-fit-box-failed.png"));
}

// A text box holding a formula among more lines than it shows, scrolled by its bar.
void ShootTextBox()
{
    QGraphicsScene scene;
    scene.setBackgroundBrush(Qt::white);
    QGraphicsView view(&scene);
    view.resize(300, 150);
    auto* box = new ZTextEditGraphicsItem(nullptr, false);
    scene.addItem(box);
    box->setGeometry(QRectF(10, 10, 260, 110));
    QTextDocument* document = box->mTextItem->GetDocument();
    document->documentLayout()->registerHandler(
        ZMathMLTextObject::FormulaObjectType, new ZMathMLTextObject(document));
    box->SetPlainText(QStringLiteral("The speed of the cart:\n"));
    box->mTextItem->MoveCursor(QTextCursor::End);
    QMimeData formula;
    formula.setData(ClipboardFormats::MathMLFormat,
        QByteArrayLiteral("<math><mi>v</mi><mo>=</mo><mfrac><mrow><mi>&Delta;</mi><mi>x</mi></mrow>"
                          "<mrow><mi>&Delta;</mi><mi>t</mi></mrow></mfrac></math>"));
    box->InsertFromMimeData(&formula);
    QTextCursor cursor = box->TextCursor();
    for (int line = 1; line <= 6; ++line)
        cursor.insertText(QStringLiteral("\nMeasurement %1").arg(line));
    view.show();
    Settle();
    Write(view.grab(), QStringLiteral("text-box.png"));
    delete box;
}

void ShootDialogs(MainWindow& window, CapturingAsker& asker)
{
    // Closing the window with the pages added above asks whether to save; Escape keeps the window.
    asker.mNames.insert(QStringLiteral("MaybeSave"), QStringLiteral("dialog-unsaved-changes.png"));
    window.close();
    asker.mNames.insert(QStringLiteral("DataExportDialog"), QStringLiteral("dialog-export.png"));
    window.ExportData();
    if (QWidget* progress = window.ShowProgress(true, QString(), QString())) {
        Settle();
        Write(progress->grab(), QStringLiteral("dialog-progress.png"));
    }
    window.HideProgress();
    // The question before hardware that is not connected is removed, with a name as a file brings it.
    asker.mNames.insert(
        QStringLiteral("ExperimentSetupConfirmDialog"), QStringLiteral("dialog-setup-confirm.png"));
    ExperimentSetupConfirmDialog confirm(
        QStringLiteral("Remove the sensor that is not connected?\n\n-<b>Temperature</b> Probe"), &window);
    IUserAsker::Instance().RunDialog(&confirm);

    // The preferences beside a spot of the window that the rest of it is darkened around: the dialog
    // alone, and the screen with the window behind it once the fade is through.
    asker.mNames.insert(QStringLiteral("PropertyDialog"), QStringLiteral("dialog-preferences.png"));
    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        QWidget* shown = QApplication::activeModalWidget();
        if (!shown || shown->objectName() != QLatin1String("PropertyDialog"))
            return;
        poll->deleteLater();
        QTimer::singleShot(SettleMs / 2, [] {
            if (QScreen* screen = QGuiApplication::primaryScreen())
                Write(screen->grabWindow(0), QStringLiteral("dialog-preferences-over-window.png"));
        });
    });
    poll->start(20);
    VNPreferences preferences;
    QList<QPair<QObject*, int>> edited;
    preferences.GetEditedObjects(edited);
    window.ShowPropertyDialog(QRectF(40, 120, 240, 160), edited, QUuid());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER SAMPLE.vlm\n", argv[0]);
        return 2;
    }
    gOutput = QFileInfo(QFile::decodeName(argv[1])).absoluteFilePath();
    QTemporaryDir scratch;
    const QString sample = scratch.filePath(QStringLiteral("Sample.vlm"));
    if (!scratch.isValid() || !QDir().mkpath(gOutput) || !QFile::copy(QFile::decodeName(argv[2]), sample)) {
        std::fprintf(stderr, "screenshots: no copy of the sample experiment\n");
        return 1;
    }

    ProgramArguments arguments({ QByteArray(argv[0]), QByteArray("NoSplash") });
    VelmarinApp app(arguments.Count(), arguments.Values());
    CapturingAsker asker(&IUserAsker::Instance());
    IUserAsker* previous = IUserAsker::Install(&asker);
    app.StartUp();
    MainWindow* window = app.GetMainWindow();
    bool complete = window && window->GetWorkbook() && app.OpenExperiment(sample, false, 0);
    ZData::IDataSource* voltage = complete ? SourceNamed(QStringLiteral("Voltage")) : nullptr;
    complete = complete && voltage;
    if (complete) {
        Workbook& workbook = *window->GetWorkbook();
        Settle();
        ShootPages(*window, workbook);
        const int graphPage = ShootGraphPage(*window, workbook, *voltage);
        ShootTestDisplays(*window, workbook);
        ShootDropTargets(*window, workbook);
        ShootManualSampling(*window, workbook);
        ShootStartScreens();
        ShootCalibrationDock(*window);
        ShootSelectors(*voltage);
        ShootProductSelectorMenu(*voltage);
        ShootControls();
        ShootWidgetSelectors(*voltage);
        ShootLineEditMenu(*window, asker);
        ShootCalculator();
        ShootNumberEditors();
        ShootTextBox();
        const QSet<QUuid> sampleSources = SourceIds();
        ShootCoordinatesDrag();
        ShootDeltaTool();
        ShootSlopeTool();
        ShootTangentLineTool();
        ShootSpanCoordinates();
        ShootTextAnnotation();
        ShootPredictionSketch();
        ShootCurveFitBoxes();
        ShootCurveFitEditor();
        DeleteSourcesNotIn(sampleSources);
        ShootDialogs(*window, asker);

        // What the graph's page shows once the experiment was saved and opened again.
        app.GetDocument()->SetFilePath(scratch.filePath(QStringLiteral("Reopened.vlm")));
        if (graphPage >= 0 && app.SaveExperiment()
            && app.OpenExperiment(scratch.filePath(QStringLiteral("Reopened.vlm")), false, 0)) {
            Workbook& reopened = *window->GetWorkbook();
            reopened.setCurrentIndex(graphPage);
            Settle();
            Write(window->grab(), QStringLiteral("graph-reopened.png"));
        }
        // Last, since it adds runs to the experiment.
        if (ZData::IDataSource* reopenedVoltage = SourceNamed(QStringLiteral("Voltage")))
            ShootDataPanelPages(*reopenedVoltage);
        ShootHardwareSetupTool(*window);
        ShootDataTool(*window, app, scratch.filePath(QStringLiteral("DataTool.vlm")));
    }
    if (ZUndoStack* undo = ZUndoStack::Instance())
        undo->SetClean();
    app.ShutDown();
    IUserAsker::Install(previous);
    for (const QString& path : qAsConst(gWritten))
        std::printf("%s\n", qPrintable(path));
    if (!complete)
        std::fprintf(stderr, "screenshots: the sample experiment was not opened\n");
    return complete ? 0 : 1;
}
