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
// The shots of widgets and of graph tools are in ScreenshotMakerWidgets.cpp and
// ScreenshotMakerGraphTools.cpp.
#include "tests/support/app/ScreenshotMaker.h"

#include "tests/support/app/ProgramArguments.h"
#include "tests/support/ui/SceneDrag.h"
#include "tests/support/workbook/VNTestBox.h"

#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/app/VNPreferences.h"
#include "CrossPlatform/app/VelmarinApp.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/calibration/CalibrateMaterialsTesterDisplayWithToolButtons.h"
#include "CrossPlatform/calibration/CalibrationDisplayContainer.h"
#include "CrossPlatform/calibration/CalibrationTool.h"
#include "CrossPlatform/datapanel/ExperimentDataHistogram.h"
#include "CrossPlatform/datapanel/ExperimentDataSenseAndControl.h"
#include "CrossPlatform/datapanel/ExperimentDataTabWidget.h"
#include "CrossPlatform/datapanel/ExperimentDataView.h"
#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/hardwaresetup/ExperimentSetupView.h"
#include "CrossPlatform/hardwaresetup/HardwareSetupMainWidget.h"
#include "CrossPlatform/hardwaresetup/HardwareSetupTool.h"
#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/sensorsetup/ExperimentSetupConfirmDialog.h"
#include "CrossPlatform/timers/CustomTimerWidget.h"
#include "CrossPlatform/timers/DesignTimerPage.h"
#include "CrossPlatform/timers/DigitalTimerTool.h"
#include "CrossPlatform/timers/SelectCreatedTimerTypePage.h"
#include "CrossPlatform/timers/SelectTimerDevicesPage.h"
#include "CrossPlatform/timers/TimerSetupWizard.h"
#include "CrossPlatform/timers/TimingSequenceItemWidget.h"
#include "CrossPlatform/workbook/EntryButtonSetUps.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookItemToolbar.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "CrossPlatform/workbook/WorkbookPageDropTargetLayer.h"
#include "CrossPlatform/workbook/WorkbookPageEmptyStartup.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleHistogram.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZSnapshotMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZLineEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/factory/NamedCreatorRegistry.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/firmware/FirmwareTable.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/firmware/OrvikFirmwareUpgradeStatusEventArgs.h"
#include "hardware/interfaces/computer/ComputerInterface.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "tests/support/calibration/CalibrationWizardDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QMenu>
#include <QMessageBox>
#include <QMetaObject>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

using namespace Screenshots;

namespace {
QString gOutput;
QStringList gWritten;
} // namespace

namespace Screenshots {

void Settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QString OutputFolder()
{
    return gOutput;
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

} // namespace Screenshots

namespace {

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

// The calibration display container docked beside the tool palette, above the control bar.
void ShootCalibrationDock(MainWindow& window)
{
    PageToolManager* tools = PageToolManager::Instance();
    if (!tools || !tools->GetCalibrationDisplayContainer())
        return;
    CalibrationTool* tool = tools->GetCalibrationTool();
    const bool hidden = tool->isHidden();
    ShowInstrumentRecordingPage(*tool);
    CalibrationDisplayContainer* container = tools->GetCalibrationDisplayContainer();
    if (container->IsEmpty())
        container->DockDisplay(new CalibrateMaterialsTesterDisplayWithToolButtons(container->GetInnerFrame(),
            Qt::AlignBottom, tool->GetWizard()->GetHelper(), nullptr, container->GetIdentifier()));
    tools->AttachCalibrationToolToActivePage(true);
    Settle();
    Write(window.grab(), QStringLiteral("calibration-dock.png"));
    tools->AttachCalibrationToolToActivePage(false);
    container->RemoveInstrumentDisplay();
    LeaveInstrumentPages(*tool);
    // The tool leaves as it came: a tool the palette has not adopted would stay a window of its own.
    if (hidden)
        tool->hide();
}

// The calibration tool opened on the active page's palette, on its first step.
void ShootCalibrationTool(MainWindow& window)
{
    constexpr int CalibrationToolIndex = 2;
    PageToolManager* tools = PageToolManager::Instance();
    if (!tools || !tools->OpenTool(CalibrationToolIndex, QUuid(), true, false)) {
        std::fprintf(stderr, "screenshots: the calibration tool did not open\n");
        return;
    }
    Settle(800);
    CalibrationTool* tool = tools->GetCalibrationTool();
    std::printf("screenshots: the calibration tool stands on step %d\n", tool->GetWizard()->GetCurrentId());
    Write(window.grab(), QStringLiteral("calibration-tool-window.png"));
    tools->OpenTool(CalibrationToolIndex, QUuid(), false, false);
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

// The design page of a new custom timer with two inputs and three steps, the second input's device
// pulled out, so that its warning marks show.
void ShootTimerDesign(DigitalTimerTool& tool)
{
    TimerSetupWizard* wizard = tool.GetWizard();
    wizard->OnCreateNewTimer();
    if (auto* type = dynamic_cast<SelectCreatedTimerTypePage*>(wizard->CurrentPage()))
        type->OnCustomTimerSelected();
    if (auto* devices = dynamic_cast<SelectTimerDevicesPage*>(wizard->CurrentPage())) {
        const QList<QAbstractButton*> boxes = devices->GetCheckBoxes()->buttons();
        for (int index = 0; index < 2 && index < boxes.size(); ++index)
            boxes[index]->setChecked(true);
    }
    wizard->next();
    auto* design = dynamic_cast<DesignTimerPage*>(wizard->CurrentPage());
    const QList<TimingSequenceItemWidget*> inputs
        = design ? design->GetEditor()->GetInputItems() : QList<TimingSequenceItemWidget*>();
    if (inputs.size() < 2) {
        std::printf("screenshots: the timer design page has %d inputs\n", inputs.size());
        return;
    }
    inputs[0]->GetStateActions().value(0)->trigger();
    inputs[1]->GetStateActions().value(0)->trigger();
    inputs[0]->GetStateActions().value(1)->trigger();
    Korvel::IInterfaceChannel* unplugged = inputs[1]->GetInput().channel;
    const int device = unplugged->GetProbeType();
    unplugged->SetProbeType(0);
    Settle(800);
    std::printf(
        "screenshots: the timer design page holds %d steps\n", design->GetEditor()->GetStepItems().size());
    Write(tool.grab(), QStringLiteral("timer-tool-design.png"));
    unplugged->SetProbeType(device);
}

// The timer tool over photogates on the first digital inputs of the interfaces, on its devices page
// and, with two of them checked, on its catalog-timer page, then on a custom timer's design page; after
// the hardware setup tool, which brings the interface.
void ShootTimerTool()
{
    PageToolManager* tools = PageToolManager::Instance();
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!tools || !hub)
        return;
    int photogates = 0;
    for (Korvel::IInterfaceChannel* channel : hub->GetDigitalInterface()->GetDigitalChannels()) {
        if (photogates < 3) {
            channel->SetProbeType(22128);
            ++photogates;
        }
    }
    DigitalTimerTool* tool = tools->GetDigitalTimerTool();
    TimerSetupWizard* wizard = tool->GetWizard();
    tool->RefreshTool();
    wizard->OnCreateNewTimer();
    wizard->next();
    tool->resize(360, 640);
    tool->show();
    Settle(800);
    Write(tool->grab(), QStringLiteral("timer-tool-devices.png"));
    if (auto* devices = dynamic_cast<SelectTimerDevicesPage*>(wizard->CurrentPage())) {
        const QList<QAbstractButton*> boxes = devices->GetCheckBoxes()->buttons();
        for (int index = 0; index < 2 && index < boxes.size(); ++index)
            boxes[index]->setChecked(true);
    }
    wizard->next();
    Settle(800);
    std::printf("screenshots: the timer tool stands on page %d\n", wizard->GetCurrentId());
    Write(tool->grab(), QStringLiteral("timer-tool-timers.png"));
    ShootTimerDesign(*tool);
    tool->hide();
}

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
    // A firmware upgrade's progress as a step reports it, stage name and all; its failed result closes
    // it and says so.
    FirmwareUpgradeManager* firmware = FirmwareUpgradeManager::Instance();
    OrvikFirmwareUpgradeStatusEventArgs status;
    status.mProgress = 40;
    status.mMessage = FirmwareTable::GetDisplayName(44);
    firmware->UpgradeStatus.Raise(*firmware, status);
    if (QWidget* upgrading = window.GetProgressDialog()) {
        Settle();
        Write(upgrading->grab(), QStringLiteral("dialog-firmware-progress.png"));
    }
    status.mProgress = 100;
    status.mFinished = true;
    status.mFailed = true;
    asker.mNames.insert(
        QStringLiteral("FirmwareUpgradeFailed"), QStringLiteral("dialog-firmware-failed.png"));
    firmware->UpgradeStatus.Raise(*firmware, status);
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

    // The code tool's web view, as the program sets it.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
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
        ShootImportedPage(*window, workbook, *voltage);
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
        ShootVideoWidget();
        ShootPlayerError();
        ShootCameraPreview();
        ShootMovieDisplay();
        ShootRecorderPanel();
        ShootMovieFrame();
        ShootMoviePanel();
        ShootFilteredMovieFrame();
        ShootImageAnalysis();
        ShootMovieSyncPrompt();
        ShootCodeAddIns();
        ShootRemoteLogging();
        ShootHandheldFileManager();
        ShootJournal(*window, workbook);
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
        ShootCalibrationTool(*window);
        ShootHardwareSetupTool(*window);
        ShootTimerTool();
        ShootDataTool(*window, app, scratch.filePath(QStringLiteral("DataTool.vlm")));
        ShootMovieAnalysisReopened();
        ShootMovieAutotrack();
        // Last: it puts a new experiment in place of the sample.
        WriteTrackingExperiment(*window, app);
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
