/*
 * Makes the shared tools on demand and acts on them through the palette of whichever page is
 * active. Requests to open, show or pin a tool run from the workbook to its active page to that
 * page's palette, and become undo steps when asked. Docking and undocking the calibration
 * container also switches the experiment control into calibration mode and back. A map of claims
 * settles which widget may drive an output and when a generation begins or ends. Guarded pointers
 * can turn null by themselves, so resetting, saving and loading test each tool first.
 */
#include "CrossPlatform/pages/PageToolManager.h"

#include "CrossPlatform/calculatorui/window/CalculatorTool.h"
#include "CrossPlatform/calibration/CalibrationDisplayContainer.h"
#include "CrossPlatform/calibration/CalibrationTool.h"
#include "CrossPlatform/codetool/SenseAndControlTool.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"
#include "CrossPlatform/datapanel/ExperimentDataView.h"
#include "CrossPlatform/hardwaresetup/HardwareSetupTool.h"
#include "CrossPlatform/outputs/DigitalOutputTool.h"
#include "CrossPlatform/outputs/OutputResourceToolWidget.h"
#include "CrossPlatform/pages/CloseConfigurableToolBar.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "CrossPlatform/sensortools/GeigerCounterTool.h"
#include "CrossPlatform/sensortools/MeltTempTool.h"
#include "CrossPlatform/timers/DigitalTimerTool.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/measurements/IOutput.h"

#include <QDebug>

PageToolManager* PageToolManager::sInstance = nullptr;

namespace {
constexpr int OpenToolMacroText = 13169;
constexpr int CalibrationToolIndex = 2;
constexpr int RecordActionId = 5;
constexpr int KeepSampleActionId = 12;
constexpr int CalibrateToolMode = 2;

// The rank of a claim on an output, by its state 0 to 4.
int ClaimPriority(int state)
{
    // States 1 and 2 rank alike, and so do 3 and 4. A claim in state 1 can therefore replace
    // another widget's claim in state 2, but not one in state 3. A state out of range ranks
    // lowest, like 0.
    static const int priorities[] = { 0, 1, 1, 2, 2 };
    return state >= 0 && state <= 4 ? priorities[state] : 0;
}

bool IsGenerating(int state)
{
    return state > 2;
}

// A tool deleted along with the palette that adopted it leaves its pointer null, so the next
// request makes a new one instead of returning a dead pointer.
template <typename Tool> Tool* MadeOnce(QPointer<Tool>& tool)
{
    if (!tool)
        tool = new Tool();
    return tool;
}

// Deleting null does nothing, so tools that were not requested, or that a palette already took
// down, need no check here.
template <typename Tool> void DeleteIfAlive(QPointer<Tool>& tool)
{
    delete tool.data();
    tool = nullptr;
}
} // namespace

PageToolManager::~PageToolManager()
{
    // Withdrawn while the code tool still lives, so that nothing it reports during its own
    // deletion reaches a manager that is coming down.
    if (mSenseAndControlTool)
        mSenseAndControlTool->mCodeAvailabilityChanged.RemoveHandler(
            ZOneArgDelegate(this, &PageToolManager::OnCodeToolBlocksChanged));
    DeleteIfAlive(mHardwareSetupTool);
    DeleteIfAlive(mExperimentDataView);
    DeleteIfAlive(mCalibrationTool);
    DeleteIfAlive(mDigitalTimerTool);
    DeleteIfAlive(mCalculatorTool);
    DeleteIfAlive(mDigitalOutputTool);
    DeleteIfAlive(mSenseAndControlTool);
    DeleteIfAlive(mMeltTempTool);
    DeleteIfAlive(mGeigerCounterTool);
}

void PageToolManager::Create()
{
    if (!sInstance)
        sInstance = new PageToolManager;
}

PageToolManager* PageToolManager::Instance()
{
    return sInstance;
}

void PageToolManager::Destroy()
{
    // The static pointer is cleared before the deletion, so code that runs while the tools are
    // being deleted gets null from Instance() and not a half destroyed manager.
    PageToolManager* manager = sInstance;
    sInstance = nullptr;
    delete manager;
}

void PageToolManager::SetWorkbook(Workbook* workbook)
{
    mWorkbook = workbook;
}

Workbook* PageToolManager::GetWorkbook() const
{
    return mWorkbook;
}

QUuid PageToolManager::GetCalibrationPage() const
{
    // The stored identifier stays behind when a page deletes the container with itself, so it
    // counts only while the container exists.
    return mCalibrationContainer ? mCalibrationPage : QUuid();
}

WorkbookPage* PageToolManager::GetActivePage() const
{
    return mWorkbook ? mWorkbook->GetActivePage() : nullptr;
}

// Looked up anew on each call because the active page changes; a missing workbook, page or palette
// gives null.
PageToolPalette* PageToolManager::ActivePalette() const
{
    WorkbookPage* page = GetActivePage();
    return page ? page->GetToolPalette() : nullptr;
}

HardwareSetupTool* PageToolManager::GetHardwareSetupTool()
{
    if (!mHardwareSetupTool)
        mHardwareSetupTool = new HardwareSetupTool(nullptr);
    return mHardwareSetupTool;
}

ExperimentDataView* PageToolManager::GetExperimentDataView()
{
    if (!mExperimentDataView)
        mExperimentDataView = new ExperimentDataView(nullptr);
    return mExperimentDataView;
}

CalibrationTool* PageToolManager::GetCalibrationTool()
{
    return MadeOnce(mCalibrationTool);
}

CalculatorTool* PageToolManager::GetCalculatorTool()
{
    return MadeOnce(mCalculatorTool);
}

DigitalTimerTool* PageToolManager::GetDigitalTimerTool()
{
    return MadeOnce(mDigitalTimerTool);
}

DigitalOutputTool* PageToolManager::GetDigitalOutputTool()
{
    return MadeOnce(mDigitalOutputTool);
}

MeltTempTool* PageToolManager::GetMeltTempTool()
{
    return MadeOnce(mMeltTempTool);
}

GeigerCounterTool* PageToolManager::GetGeigerCounterTool()
{
    return MadeOnce(mGeigerCounterTool);
}

SenseAndControlTool* PageToolManager::GetSenseAndControlTool()
{
    if (!mSenseAndControlTool) {
        mSenseAndControlTool = new SenseAndControlTool(nullptr);
        // Added only where the tool is made, so each code tool carries the handler once, and a
        // remade one gets it again.
        mSenseAndControlTool->mCodeAvailabilityChanged.AddHandler(
            ZOneArgDelegate(this, &PageToolManager::OnCodeToolBlocksChanged));
    }
    return mSenseAndControlTool;
}

CalibrationDisplayContainer* PageToolManager::GetCalibrationDisplayContainer()
{
    if (!mCalibrationContainer) {
        // Made again when its page took it down.
        mCalibrationPage = QUuid();
        WorkbookPage* page = GetActivePage();
        if (!page)
            return nullptr;
        // The page becomes the parent and deletes the container with itself. The page identifier
        // stays null until AttachCalibrationTool docks the container.
        mCalibrationContainer = new CalibrationDisplayContainer(page);
    }
    return mCalibrationContainer;
}

CalibrationDisplayContainer* PageToolManager::FindCalibrationDisplayContainer() const
{
    return mCalibrationContainer;
}

bool PageToolManager::OpenTool(int toolIndex, const QUuid& item, bool visible, bool undoable)
{
    PageToolPalette* palette = ActivePalette();
    if (!palette)
        return false;
    QWidget* tool = palette->GetToolWidget(toolIndex);
    if (!tool)
        return false;
    // The reset comes before the macro begins, so it is not part of the undo step for opening the
    // tool.
    if (toolIndex == CalibrationToolIndex)
        GetCalibrationTool()->ResetTool();
    // From BeginMacro on there must be no early return, or the macro would stay open and swallow
    // later commands.
    ZUndoStack* undo = undoable ? ZUndoStack::Instance() : nullptr;
    if (undo)
        undo->BeginMacro(ZResourceManager::GetString(OpenToolMacroText));
    // The button is brought up even when the tool itself is wanted hidden.
    if (!palette->IsToolButtonShown(toolIndex))
        palette->SetToolButtonVisible(toolIndex, true, undoable);
    bool result = true;
    // ToggleToolWidget flips the state, so it is called only when the state is wrong. A hidden
    // tool wanted visible compares true with true and is toggled; a hidden tool wanted hidden
    // compares true with false and is left alone.
    if (tool->isHidden() == visible)
        result = palette->ToggleToolWidget(tool, undoable);
    // A widget that is not a WorkbookPageTool ignores the item, and the result still speaks only
    // of the toggle.
    if (!item.isNull()) {
        if (auto* pageTool = qobject_cast<WorkbookPageTool*>(tool))
            pageTool->SelectItem(item, undoable);
    }
    if (undo)
        undo->EndMacro();
    return result;
}

bool PageToolManager::ShowToolWidget(int toolIndex, bool undoable)
{
    PageToolPalette* palette = ActivePalette();
    QWidget* tool = palette ? palette->GetToolWidget(toolIndex) : nullptr;
    if (!tool)
        return false;
    ZUndoStack* undo = nullptr;
    // A tool not marked hidden is about to be toggled off, so the palette is not reopened for it.
    // When undoable, the reopening and the toggle share one macro, so a single undo takes back
    // both; otherwise undo stays null and no macro is ended.
    if (tool->isHidden() && palette->isHidden()) {
        if (undoable) {
            undo = ZUndoStack::Instance();
            undo->BeginMacro(ZResourceManager::GetString(OpenToolMacroText));
            undo->Push(new CloseConfigurableToolBar(palette, false));
        } else {
            palette->SetClosed(false, false);
        }
    }
    const bool result = palette->ToggleToolWidget(tool, undoable);
    if (undo)
        undo->EndMacro();
    return result;
}

bool PageToolManager::SetToolWidgetVisible(QWidget* tool, bool visible, bool undoable)
{
    // Having nothing to change counts as success: a hidden tool with visible false compares true
    // with false and returns at once. A missing palette also gives true.
    if (!tool || tool->isHidden() != visible)
        return true;
    PageToolPalette* palette = ActivePalette();
    return palette ? palette->ToggleToolWidget(tool, undoable) : true;
}

bool PageToolManager::SetToolPalettePinned(bool pinned, bool undoable)
{
    PageToolPalette* palette = ActivePalette();
    if (palette && palette->GetPinnedToolPalette() != pinned) {
        if (undoable)
            palette->TogglePinnedIfDifferent(pinned);
        else
            palette->SetPinnedToolPalette(pinned);
    }
    return false;
}

bool PageToolManager::ShowToolPaletteItems(const QStringList& itemNames, bool exclusive, bool apply)
{
    PageToolPalette* palette = ActivePalette();
    return palette && palette->ApplyObjectVisibility(itemNames, exclusive, apply);
}

bool PageToolManager::IsActiveToolPalette(QObject* object) const
{
    PageToolPalette* palette = ActivePalette();
    // Without the test for a palette, a null object would match a missing palette.
    return palette && object == palette;
}

QAction* PageToolManager::GetRecordingAction(bool keepSample) const
{
    WorkbookPage* page = GetActivePage();
    PageControlBar* bar = page ? page->GetControlBar() : nullptr;
    return bar ? bar->GetViewModelAction(keepSample ? KeepSampleActionId : RecordActionId) : nullptr;
}

void PageToolManager::RefreshActiveControlBar()
{
    WorkbookPage* page = GetActivePage();
    if (PageControlBar* bar = page ? page->GetControlBar() : nullptr)
        bar->RefreshViewModel();
}

bool PageToolManager::SelectSettingsSensor(const QUuid& sensor)
{
    if (ExperimentControls::IExperimentSettings* settings
        = ZExperimentControl::Instance()->GetActiveSettings())
        settings->SetActiveSensor(sensor, false);
    return true;
}

bool PageToolManager::CodeToolHasBlocks() const
{
    // Asks only an existing code tool; going through the getter would make one just to find it
    // empty.
    return mSenseAndControlTool && mSenseAndControlTool->HasBlocks();
}

void PageToolManager::ShowCalibrationTool(bool visible)
{
    AttachCalibrationToolToActivePage(visible);
}

bool PageToolManager::AttachCalibrationToolToActivePage(bool attach)
{
    if (!mWorkbook)
        return false;
    return AttachCalibrationTool(GetActivePage(), attach);
}

// Docks the container only while the calibration tool is calibrating an instrument. In the other
// cases, even with attach true, control falls through to the undocking, so the same call also
// takes a container off the page once the calibration is over.
bool PageToolManager::AttachCalibrationTool(WorkbookPage* page, bool attach)
{
    CalibrationDisplayContainer* container = mCalibrationContainer;
    if (!page || !container)
        return true;
    if (attach) {
        // The parent is set before the calibration test, because the undocking below acts only on
        // a container whose parent is this page. Changing the parent hides a widget, hence the
        // show() further down.
        container->setParent(page);
        container->PlaceOnPage(page);
        if (mCalibrationTool && mCalibrationTool->IsCalibratingInstrument()) {
            container->raise();
            container->show();
            container->AttachSceneTransformer();
            // Also serves as the mark that the scene transformer was attached, which
            // DetachCalibrationContainer reads.
            mCalibrationPage = page->GetEUID();
            if (PageControlBar* bar = page->GetControlBar()) {
                bar->show();
                bar->SetButtonsEnabled(false);
            }
            // Docking again on the same page would otherwise connect the slot a second time and
            // run it twice for each resize.
            if (PageToolPalette* palette = page->GetToolPalette())
                connect(palette, &PageToolPalette::SignalResized, container,
                    &CalibrationDisplayContainer::SlotToolPaletteResized, Qt::UniqueConnection);
            ZExperimentControl* control = ZExperimentControl::Instance();
            control->SetCalibrationMode(true);
            control->SetActiveSettings(CalibrationDisplayContainer::GetSettingsPageId());
            // Asked for after SetActiveSettings, so that the context page and the tool mode go to
            // the calibration settings and not to those active before.
            if (auto* settings = dynamic_cast<ZExperimentSettings*>(control->GetActiveSettings())) {
                settings->SetContextPage(page->GetPageNumber().GetNumber());
                settings->SetToolMode(CalibrateToolMode);
            }
            return true;
        }
    }
    DetachCalibrationContainer(page);
    return true;
}

// The caller has made sure that the container exists. A container standing on another page is left
// alone, so undocking one page cannot end a calibration shown on another.
void PageToolManager::DetachCalibrationContainer(WorkbookPage* page)
{
    CalibrationDisplayContainer* container = mCalibrationContainer;
    if (container->parentWidget() != page)
        return;
    container->hide();
    // With no identifier the transformer was not attached during docking, and the view is left as
    // it is. Otherwise the view becomes its own transformer again.
    if (!mCalibrationPage.isNull()) {
        if (WorkbookPageContentView* view = page->GetPageContent())
            ZViewSceneTransformer::Attach(view, view);
        mCalibrationPage = QUuid();
    }
    if (PageControlBar* bar = page->GetControlBar()) {
        // Docking showed the bar even if it was closed, so its visibility is taken back from its
        // closed state.
        bar->setVisible(!bar->IsClosed());
        bar->SetButtonsEnabled(true);
    }
    if (PageToolPalette* palette = page->GetToolPalette())
        disconnect(palette, &PageToolPalette::SignalResized, container,
            &CalibrationDisplayContainer::SlotToolPaletteResized);
    ZExperimentControl* control = ZExperimentControl::Instance();
    control->SetCalibrationMode(false);
    // The context page is cleared before the switch to the settings of the page's own number;
    // after it, the call would reach those settings instead.
    if (auto* settings = dynamic_cast<ZExperimentSettings*>(control->GetActiveSettings()))
        settings->SetContextPage(0);
    control->SetActiveSettings(page->GetPageNumber().GetNumber());
}

// On a page of 1000 by 700 with a palette 60 wide and a bar 40 high, the left edge moves from 0 to
// 60 and the bottom from 699 to 659, which leaves 940 by 660. From right to left, the right edge
// moves from 999 to 939 instead. The sizes are subtracted whether or not the palette and bar are
// visible. A widget that is not a workbook page gives an empty rectangle, not the active page's.
QRect PageToolManager::GetCalibrationDisplayRect(QWidget* page) const
{
    auto* workbookPage = qobject_cast<WorkbookPage*>(page ? page : GetActivePage());
    if (!workbookPage)
        return QRect();
    QRect area = workbookPage->rect();
    if (PageToolPalette* palette = workbookPage->GetToolPalette()) {
        if (workbookPage->layoutDirection() == Qt::RightToLeft)
            area.setRight(area.right() - palette->width());
        else
            area.setLeft(area.left() + palette->width());
    }
    if (PageControlBar* bar = workbookPage->GetControlBar())
        area.setBottom(area.bottom() - bar->height());
    return area;
}

bool PageToolManager::IsCalibrationDisplayVisible() const
{
    return mCalibrationContainer && mCalibrationContainer->isVisible();
}

bool PageToolManager::SetOutputState(
    Korvel::IOutput* output, OutputResourceToolWidget* widget, int state, bool flag, WorkbookPageTool* tool)
{
    const auto found = mOutputs.constFind(output);
    const bool registered = found != mOutputs.constEnd();
    // Equal rank lets the newcomer take over, and the holder may lower its own claim. If one
    // widget holds state 3, another is refused with state 2 but accepted with state 4, while the
    // holder itself may go to 0.
    if (registered && found->mWidget != widget && ClaimPriority(state) < ClaimPriority(found->mState))
        return false;
    const int previous = registered ? found->mState : 0;
    // Stored before the signals so that their count includes this change: the tool's first counted
    // output reports 1 on beginning, and its last reports 0 on ending. State 0 stays in the map as
    // a claim until RemoveOutput or ClearWorkspace.
    mOutputs.insert(output, OutputClaim { widget, state, flag });
    WorkbookPageTool* holder = widget ? widget->GetToolWidget() : nullptr;
    // Only crossing between 2 and 3 counts as a beginning or an end: 1 to 3 begins, 4 to 2 ends, 3
    // to 4 does neither. Without a crossing, a widget that wants the end notification still gets
    // one.
    if (IsGenerating(state) && !IsGenerating(previous))
        emit SignalGenerationBegun(output, holder, CountActiveOutputs(tool));
    else if (IsGenerating(previous) && !IsGenerating(state))
        emit SignalGenerationEnded(output, holder, CountActiveOutputs(tool));
    else if (widget && widget->IsEndNotificationWanted())
        emit SignalGenerationEnded(output, holder, CountActiveOutputs(tool));
    return true;
}

bool PageToolManager::GetOutputState(
    Korvel::IOutput* output, const OutputResourceToolWidget* widget, int& state) const
{
    const auto found = mOutputs.constFind(output);
    if (found == mOutputs.constEnd()) {
        state = 0;
        return false;
    }
    // Filled in even when another widget holds the output, so false together with state 3 means
    // that the output is generating for someone else.
    state = found->mState;
    return found->mWidget == widget;
}

void PageToolManager::RemoveOutput(Korvel::IOutput* output)
{
    mOutputs.remove(output);
}

int PageToolManager::CountActiveOutputs(WorkbookPageTool* tool) const
{
    int count = 0;
    for (auto entry = mOutputs.constBegin(); entry != mOutputs.constEnd(); ++entry) {
        // A null output counts as kind 0 and is skipped.
        const int type = entry.key() ? entry.key()->GetOutputID() : 0;
        if (type < 1 || type > 6 || type == 5 || !IsGenerating(entry->mState))
            continue;
        // The claims of all tools share the map, so ownership of the widget picks out this tool's;
        // a null tool gives 0.
        if (tool && tool->OwnsToolWidget(entry->mWidget))
            ++count;
    }
    return count;
}

// Works on the pointers and not through the getters, which would make every missing tool just to
// reset it.
void PageToolManager::ResetTools()
{
    if (mHardwareSetupTool)
        mHardwareSetupTool->ResetTool();
    if (mCalibrationTool)
        mCalibrationTool->ResetSelection();
    if (mDigitalTimerTool)
        mDigitalTimerTool->ResetTimerSetup();
    if (mCalculatorTool)
        mCalculatorTool->ResetTool();
    if (mExperimentDataView)
        mExperimentDataView->ReconnectToExperiment();
    if (mSenseAndControlTool)
        mSenseAndControlTool->Reset();
    if (mMeltTempTool)
        mMeltTempTool->ResetTool();
    if (mGeigerCounterTool)
        mGeigerCounterTool->ResetTool();
}

void PageToolManager::NotifyExperimentOpened()
{
    if (mCalculatorTool)
        mCalculatorTool->OnExperimentReplaced();
    if (mDigitalTimerTool)
        mDigitalTimerTool->RefreshTool();
    if (mSenseAndControlTool)
        mSenseAndControlTool->Refresh();
}

void PageToolManager::NotifyExperimentReplaced()
{
    // The list holds plain pointers copied before the loop, with null for a tool that does not
    // exist. A hook that deleted another tool in the list would leave a dead pointer for a later
    // turn.
    for (WorkbookPageTool* tool : std::initializer_list<WorkbookPageTool*> { mHardwareSetupTool.data(),
             mCalibrationTool.data(), mDigitalTimerTool.data(), mCalculatorTool.data(),
             mDigitalOutputTool.data(), mMeltTempTool.data(), mGeigerCounterTool.data() }) {
        if (tool)
            tool->OnExperimentReplaced();
    }
    if (mSenseAndControlTool)
        mSenseAndControlTool->Refresh();
}

void PageToolManager::ClearWorkspace()
{
    // Only the pointers are let go here; the container belongs to its page and is deleted with it.
    mCalibrationContainer = nullptr;
    mCalibrationPage = QUuid();
    if (mHardwareSetupTool)
        mHardwareSetupTool->Reset();
    if (mCalibrationTool)
        mCalibrationTool->DropWorkspaceTies();
    if (mSenseAndControlTool)
        mSenseAndControlTool->DropWorkspaceTies();
    if (mMeltTempTool)
        mMeltTempTool->DropWorkspaceTies();
    if (mGeigerCounterTool)
        mGeigerCounterTool->DropWorkspaceTies();
    // Outputs and widgets are held as plain pointers, so a claim left over could be taken for one
    // on a new output at the same address.
    mOutputs.clear();
}

void PageToolManager::OnExperimentLoaded()
{
    if (mExperimentDataView)
        mExperimentDataView->PostLoad();
}

void PageToolManager::OnCodeToolBlocksChanged(bool programEmpty)
{
    if (!mWorkbook)
        return;
    WorkbookPage* active = mWorkbook->GetActivePage();
    // Every page has its own palette, so all are told, and the second argument marks the active
    // one. With three pages, the second active and a program present, the calls carry true and
    // false, true and true, true and false.
    for (int i = 0; i < mWorkbook->count(); ++i) {
        WorkbookPage* page = mWorkbook->GetPage(i);
        if (PageToolPalette* palette = page ? page->GetToolPalette() : nullptr)
            palette->SetCodeBlocksPresent(!programEmpty, page == active);
    }
}

// A tool that does not exist writes nothing. The hardware setup, calibration and digital timer
// tools are not written here at all.
void PageToolManager::Save(QDomElement& element)
{
    if (mExperimentDataView)
        mExperimentDataView->Save(element);
    if (mCalculatorTool)
        mCalculatorTool->Save(element);
    if (mDigitalOutputTool)
        mDigitalOutputTool->Save(element);
    if (mSenseAndControlTool)
        mSenseAndControlTool->Save(element);
    if (mMeltTempTool)
        mMeltTempTool->Save(element);
    if (mGeigerCounterTool)
        mGeigerCounterTool->Save(element);
}

// Data of a tool that does not exist yet is passed over and not kept for later, so a tool whose
// state is to be restored must be requested before this call.
void PageToolManager::Load(QDomElement& element)
{
    if (mExperimentDataView)
        mExperimentDataView->Load(element);
    if (mCalculatorTool)
        mCalculatorTool->Load(element);
    if (mDigitalOutputTool)
        mDigitalOutputTool->Load(element);
    if (mSenseAndControlTool)
        mSenseAndControlTool->Load(element);
    if (mMeltTempTool)
        mMeltTempTool->Load(element);
    if (mGeigerCounterTool)
        mGeigerCounterTool->Load(element);
}
