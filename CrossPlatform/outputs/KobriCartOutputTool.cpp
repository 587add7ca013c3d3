/*
 * Keeps a header button and a panel per output, with the buttons in mControllers under the
 * output's id, and follows the hardware hub's events. InitializeFrame has to run before panels can
 * be made: it builds the layout that CreateOutputPanel inserts into, subscribes to the hub and
 * then adds the outputs already connected. After that the hub handlers lead to AddOutput,
 * RemoveOutput or SetPanelAvailable. A user's toggle takes another path, through SlotButtonToggled
 * into an undo command. Panels are reached as plain widgets and cast to the interface a step
 * needs.
 */
#include "CrossPlatform/outputs/KobriCartOutputTool.h"

#include "CrossPlatform/outputs/BogusKobriFanOutput.h"
#include "CrossPlatform/outputs/ExpandCollapseToolButtonControllerUndoCmd.h"
#include "CrossPlatform/outputs/IOutputToolWidget.h"
#include "CrossPlatform/outputs/OutputResourceToolWidget.h"
#include "CrossPlatform/outputs/OutputToolHubEvents.h"
#include "CrossPlatform/workbook/PageToolSections.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonControllerWithIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZSubscriptionSwitch.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/InterfaceRemovedEventArgs.h"
#include "hardware/manager/events/OutputChangedEventArgs.h"
#include "hardware/manager/events/OutputQueryEventArgs.h"
#include "hardware/measurements/IHardwareAccessory.h"
#include "hardware/measurements/IOutput.h"

#include <QApplication>
#include <QDebug>
#include <QDomDocument>
#include <QDomElement>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {
// The change code the destructor gives when it switches a panel's output off.
constexpr int DestroyedToolReason = -2;

IOutputToolWidget* AsPanel(QWidget* widget)
{
    // A cast across to a second base class: it gives null for a null widget and for one that does
    // not also derive from IOutputToolWidget.
    return dynamic_cast<IOutputToolWidget*>(widget);
}
} // namespace

KobriCartOutputTool::KobriCartOutputTool(QWidget* parent)
    : WorkbookPageOutputTool(parent)
{
}

KobriCartOutputTool::~KobriCartOutputTool()
{
    // Unsubscribes before the panels are let go, so that switching them off cannot bring hub
    // events back into a half-destroyed tool.
    DetachEvents();
    for (ZToolButtonController* button : qAsConst(mControllers)) {
        QWidget* widget = button->GetControlledWidget();
        auto* resource = dynamic_cast<OutputResourceToolWidget*>(widget);
        IOutputToolWidget* panel = AsPanel(widget);
        // Only a panel that drives its output switches it off with its tool.
        if (panel && (!resource || resource->IsActive()))
            panel->SetOutputMode(OutputResourceToolWidget::OffMode, DestroyedToolReason, false);
        // An inactive resource panel was not switched off above, but it still has to let go of the
        // tool.
        if (resource)
            resource->ReleaseTool();
    }
}

Korvel::IOutput* KobriCartOutputTool::GetPlaceholderOutput()
{
    return &BogusKobriFanOutput::Instance();
}

void KobriCartOutputTool::InitializeFrame()
{
    // The layout doubles as the mark that the frame is built, so a second call changes nothing.
    if (mPanelLayout)
        return;
    WorkbookPageTool::InitializeFrame();
    mTitleLabel->setText(TitleText());
    mNoOutputLabel = new QLabel(NoOutputText());
    mNoOutputLabel->setObjectName(QStringLiteral("DisabledToolLabel"));
    mPanelLayout = new QVBoxLayout();
    mPanelLayout->addWidget(mNoOutputLabel);
    CreateDisabledLabel(mPanelLayout);
    // This stretch has to stay the last item: CreateOutputPanel inserts new panels just before it.
    mPanelLayout->addStretch();
    auto* frame = new QFrame(this);
    frame->setLayout(mPanelLayout);
    mContentFrame = frame;
    mLayout->addWidget(frame);
    setLayout(mLayout);
    // Comes after the layout is in place, since an output added earlier would get no panel.
    AttachEvents();
    AddConnectedOutputs();
    ZExperimentControl* control = ZExperimentControl::Instance();
    // A tool made while data is already being collected missed the start, so it catches up here.
    if (IsCodeControlled() && control && control->IsAcquiring())
        DisableSections(true, true);
}

void KobriCartOutputTool::ResetTool()
{
    // The keys are copied first because the loop hands the map itself to Delete.
    const QList<QUuid> ids = mControllers.keys();
    for (const QUuid& id : ids)
        PageToolSections::Delete(mControllers, id, this);
    if (mNoOutputLabel)
        mNoOutputLabel->show();
    AddConnectedOutputs();
}

void KobriCartOutputTool::AttachEvents()
{
    if (mSubscribed)
        return;
    WorkbookPageOutputTool::AttachEvents();
    // Set before the hub is looked up, since the base is attached by now and DetachEvents has to
    // undo that even when there is no hub.
    mSubscribed = true;
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub) {
        qWarning().noquote() << objectName() << ": made before the hardware hub, it follows no hub events";
        return;
    }
    SwitchOutputToolHubEvents(*hub, this, true);
}

void KobriCartOutputTool::DetachEvents()
{
    if (!mSubscribed)
        return;
    mSubscribed = false;
    // The hub may be gone by now; the base is detached all the same.
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        SwitchOutputToolHubEvents(*hub, this, false);
    }
    WorkbookPageOutputTool::DetachEvents();
}

void KobriCartOutputTool::AddConnectedOutputs()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return;
    for (Korvel::IInterface* iface : hub->GetInterfaces()) {
        if (!iface)
            continue;
        // An interface with several accessories of the kind is ambiguous; its outputs still come as added.
        const QVector<Korvel::IHardwareAccessory*> accessories = iface->GetAccessories(AccessoryKind());
        if (accessories.size() == 1 && accessories.first())
            AddOutput(accessories.first()->GetOutput());
    }
}

void KobriCartOutputTool::AddOutput(Korvel::IOutput* output)
{
    WorkbookPageOutputTool::AddOutput(output);
}

void KobriCartOutputTool::RemoveOutput(Korvel::IOutput* output, bool keepHidden)
{
    if (!output)
        return;
    // The base forgets the output's claim entry too.
    WorkbookPageOutputTool::RemoveOutput(output, keepHidden);
    ShowNoOutputLabelWhenNoneVisible();
}

void KobriCartOutputTool::ShowNoOutputLabelWhenNoneVisible()
{
    // Asks isHidden and not isVisible: on a page in the background no button is visible, yet those
    // not hidden themselves still count as shown panels.
    for (ZToolButtonController* button : qAsConst(mControllers)) {
        if (!button->isHidden())
            return;
    }
    if (mNoOutputLabel)
        mNoOutputLabel->show();
}

void KobriCartOutputTool::CreateOutputWidget(Korvel::IOutput* output, const QUuid& id, const QString& title)
{
    CreateOutputPanel(output, id, title);
}

IOutputToolWidget* KobriCartOutputTool::CreateOutputPanel(
    Korvel::IOutput* output, const QUuid& id, const QString& title)
{
    if (!mPanelLayout)
        return nullptr;
    QWidget* panel = CreatePanelWidget(output);
    IOutputToolWidget* face = AsPanel(panel);
    if (!face) {
        if (panel)
            qWarning().noquote() << objectName() << ": the panel made for" << id.toString()
                                 << "is no output panel";
        // Nothing owns the widget yet, so a wrong one is deleted here; deleting null does nothing.
        delete panel;
        return nullptr;
    }
    panel->setParent(mContentFrame);
    auto* button = new ZToolButtonControllerWithIcon(panel, false, mContentFrame);
    button->setObjectName(QStringLiteral("SGToolButtonController"));
    button->setText(title);
    // Every toggle by the user becomes an undo command.
    button->SetToggleConnection(false);
    connect(button, &QToolButton::toggled, this, &KobriCartOutputTool::SlotButtonToggled);
    mNoOutputLabel->hide();
    // The count is taken before either insert. With 3 items the stretch is at 2: the button goes
    // in at 2 and moves the stretch to 3, then the panel goes in at 3 and moves it to 4. The panel
    // so ends up right below its button, with the stretch last.
    const int count = mPanelLayout->count();
    mPanelLayout->insertWidget(count - 1, button);
    mPanelLayout->insertWidget(count, panel);
    SetWarningIcon(output && !output->IsAvailable(), button);
    mControllers.insert(id, button);
    // Counted after the insert, so the first panel opens by itself and later ones are left as they
    // were made.
    if (mControllers.size() == 1)
        ExpandSection(button);
    return face;
}

QString KobriCartOutputTool::OutputTitle(Korvel::IOutput* output)
{
    return output ? output->GetDisplayName() : QString();
}

bool KobriCartOutputTool::OpenPanel(const QUuid& id, bool toggle)
{
    ZToolButtonController* button = GetToolButtonController(id);
    if (!button || button->IsExpanded())
        return false;
    // toggle() emits toggled, which reaches SlotButtonToggled and becomes an undo step.
    if (toggle)
        button->toggle();
    else
        ExpandSection(button);
    return true;
}

void KobriCartOutputTool::SlotButtonToggled(bool toggled)
{
    // sender() is set only while a signal is being delivered, so a direct call of this slot does
    // nothing. While mRecordUndo is false, toggles are not recorded.
    auto* button = qobject_cast<ZToolButtonControllerWithIcon*>(sender());
    if (!button || !mRecordUndo)
        return;
    ZUndoStack::PushOrRun(
        new ExpandCollapseToolButtonControllerUndoCmd(button->GetControlledWidget(), UndoText(), toggled));
}

// Takes a plain function pointer, so the lambdas passed in cannot capture anything.
void KobriCartOutputTool::ForEachPanel(Korvel::IOutput* output, void (*step)(QWidget& panel))
{
    if (output) {
        if (QWidget* panel = FindSection(output->GetEUID()))
            step(*panel);
        // An output without a panel ends here too; it must not fall through to the loop over all
        // panels.
        return;
    }
    for (ZToolButtonController* button : qAsConst(mControllers)) {
        if (QWidget* panel = button->GetControlledWidget())
            step(*panel);
    }
}

void KobriCartOutputTool::NotifyGenerationEnded(Korvel::IOutput* output)
{
    ForEachPanel(output, [](QWidget& panel) {
        if (auto* resource = dynamic_cast<OutputResourceToolWidget*>(&panel))
            resource->RefreshOutputClaim();
    });
}

void KobriCartOutputTool::StopOutputs(Korvel::IOutput* output)
{
    ForEachPanel(output, [](QWidget& panel) {
        if (IOutputToolWidget* face = AsPanel(&panel))
            face->StopOutput();
    });
}

void KobriCartOutputTool::CopySettingsFrom(KobriCartOutputTool* other)
{
    if (!other || other == this)
        return;
    // Copies by saving the other tool's panel to XML and loading that into this one. Only ids
    // present in both tools are copied; the rest of the panels keep their settings. Each pair gets
    // its own document, so one panel's elements cannot reach the next.
    for (auto it = mControllers.cbegin(); it != mControllers.cend(); ++it) {
        auto* mine = dynamic_cast<ISavable*>(it.value()->GetControlledWidget());
        auto* theirs = dynamic_cast<ISavable*>(other->FindSection(it.key()));
        if (!mine || !theirs)
            continue;
        QDomDocument scratch;
        QDomElement element = scratch.createElement(QStringLiteral("KTProExperiment"));
        scratch.appendChild(element);
        theirs->Save(element);
        mine->Load(element);
    }
}

void KobriCartOutputTool::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget* focus = QApplication::focusWidget();
    // Only the presence of the property counts, so even a value of false qualifies. Clearing and
    // setting the focus again sends the widget a focus-out and a focus-in, though the focus ends
    // where it began.
    if (focus && focus->property("PleaseResetMyFocus").isValid()) {
        focus->clearFocus();
        focus->setFocus(Qt::OtherFocusReason);
    }
    QWidget::mouseReleaseEvent(event);
}

void KobriCartOutputTool::SetPanelAvailable(Korvel::IOutput* output, bool available)
{
    if (!output)
        return;
    ZToolButtonController* button = nullptr;
    // Also fills in the button. Without a section it stays null, and both steps below are skipped.
    QWidget* panel = FindSection(output->GetEUID(), &button);
    if (button)
        SetWarningIcon(!available, button);
    if (IOutputToolWidget* face = AsPanel(panel))
        face->SetOutputAvailable(available);
}

void KobriCartOutputTool::OnOutputAdded(Korvel::IOutput& output, Korvel::OutputChangedEventArgs&)
{
    AddOutput(&output);
    // The page was activated before this output came, so the activation is run again to take in
    // the new panel.
    if (IsOnActivePage())
        OnPageActivated();
}

void KobriCartOutputTool::OnOutputRemoved(Korvel::IOutput& output, Korvel::OutputChangedEventArgs&)
{
    RemoveOutput(&output, false);
}

void KobriCartOutputTool::OnOutputConnected(Korvel::IOutput& output, Korvel::OutputChangedEventArgs&)
{
    SetPanelAvailable(&output, true);
}

void KobriCartOutputTool::OnOutputDisconnected(Korvel::IOutput& output, Korvel::OutputChangedEventArgs&)
{
    SetPanelAvailable(&output, false);
}

void KobriCartOutputTool::OnInterfaceAdded(Korvel::IKorvel&, Korvel::InterfaceEventArgs& args)
{
    if (!args.mInterface)
        return;
    for (Korvel::IOutput* output : args.mInterface->GetOutputs())
        AddOutput(output);
}

void KobriCartOutputTool::OnInterfaceRemoved(Korvel::IKorvel&, Korvel::InterfaceRemovedEventArgs& args)
{
    if (!args.mInterface)
        return;
    // Here the event decides whether the sections are kept hidden; OnOutputRemoved passes false.
    for (Korvel::IOutput* output : args.mInterface->GetOutputs())
        RemoveOutput(output, args.mLeavesList);
}

// Nothing to do for a whole interface: availability is set by the events of the single outputs.
void KobriCartOutputTool::OnInterfaceConnected(Korvel::IKorvel&, Korvel::InterfaceEventArgs&)
{
}

void KobriCartOutputTool::OnInterfaceDisconnected(Korvel::IKorvel&, Korvel::InterfaceEventArgs&)
{
}

void KobriCartOutputTool::OnOutputQuery(Korvel::IKorvel&, Korvel::OutputQueryEventArgs& args)
{
    // The hardware keeps a detached output object while its panel still holds settings for it.
    IOutputToolWidget* panel = args.mOutput ? FindOutputWidget(args.mOutput->GetEUID()) : nullptr;
    // Only ever refuses and never sets the flag to true, so a refusal by another listener stands.
    if (panel && panel->HasUserChanges())
        args.mAllowed = false;
}
