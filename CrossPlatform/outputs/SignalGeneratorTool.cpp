/*
 * Builds one page's column of collapsible generator panels and keeps it matched to the hardware
 * the hub reports. Hub events that change the hardware end in AddOutput, RemoveOutput or
 * SetPanelAvailable. CreateOutputPanel files each new toggle button in mControllers under an
 * output's EUID, and later lookups start from that map and reach the panel through its button. The
 * map can also hold hidden panels standing in for absent outputs, so an entry does not prove that
 * its output exists. InitializeFrame must run before outputs are added, because panels go into the
 * layout and frame it creates.
 */
#include "CrossPlatform/outputs/SignalGeneratorTool.h"

#include "CrossPlatform/outputs/BogusOutput.h"
#include "CrossPlatform/outputs/OutputToolHubEvents.h"
#include "CrossPlatform/outputs/SGToolExpandStateChangeCommand.h"
#include "CrossPlatform/outputs/SignalGeneratorWidget.h"
#include "CrossPlatform/workbook/PageToolSections.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonControllerWithIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZSubscriptionSwitch.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/InterfaceRemovedEventArgs.h"
#include "hardware/manager/events/OutputChangedEventArgs.h"
#include "hardware/manager/events/OutputQueryEventArgs.h"
#include "hardware/measurements/IOutput.h"

#include <QApplication>
#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {
constexpr int GeneratorToolTitle = 16000;
constexpr int GeneratorNoOutputText = 13171;
constexpr int GeneratorOutputGroup = 1;
} // namespace

SignalGeneratorTool::SignalGeneratorTool(QWidget* parent)
    : WorkbookPageOutputTool(parent)
{
    setObjectName(QStringLiteral("SignalGeneratorTool"));
    InitializeFrame();
}

SignalGeneratorTool::~SignalGeneratorTool()
{
    // Detaching comes first, so that no hub event reaches the tool while its panels are being
    // released.
    DetachEvents();
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    for (auto it = mControllers.cbegin(); it != mControllers.cend(); ++it) {
        auto* panel = qobject_cast<SignalGeneratorWidget*>(it.value()->GetControlledWidget());
        if (!panel)
            continue;
        // A panel that drives its output switches it off with its page, while the output still exists.
        const bool present
            = hub && panel->GetOutput() && hub->FindOutputByEuid(it.key()) == panel->GetOutput();
        // The presence test compares objects, not just ids: a panel on the placeholder output, or
        // one whose output the hub no longer knows, fails it and is released without a mode
        // change.
        if (panel->IsActive() && present)
            panel->SetOutputMode(OutputResourceToolWidget::OffMode, 0, false);
        panel->ReleaseTool();
    }
}

bool SignalGeneratorTool::IsSignalGeneratorOutputType(int type)
{
    return ZDatasheetCatalog::Instance().OutputGroupContains(type, GeneratorOutputGroup);
}

void SignalGeneratorTool::InitializeFrame()
{
    // The layout pointer doubles as the mark that the frame is built, so a second call neither
    // nests another frame nor adds the outputs again.
    if (mPanelLayout)
        return;
    WorkbookPageTool::InitializeFrame();
    mTitleLabel->setText(ZResourceManager::GetString(GeneratorToolTitle));
    mPanelLayout = new QVBoxLayout();
    mNoOutputLabel = new QLabel(ZResourceManager::GetString(GeneratorNoOutputText));
    mNoOutputLabel->setObjectName(QStringLiteral("DisabledToolLabel"));
    mNoOutputLabel->setWordWrap(true);
    mPanelLayout->addWidget(mNoOutputLabel);
    CreateDisabledLabel(mPanelLayout);
    // This stretch has to stay the last item: CreateOutputPanel counts back from the end to insert
    // in front of it. It also keeps the sections packed at the top.
    mPanelLayout->addStretch();
    auto* frame = new QFrame(this);
    frame->setLayout(mPanelLayout);
    mContentFrame = frame;
    mLayout->addWidget(frame);
    setLayout(mLayout);
    // The label, layout and content frame exist by now, and AddOutput uses all three. Outputs that
    // are connected already are then fetched directly, because the hub events tell only of later
    // changes.
    AttachEvents();
    AddConnectedOutputs();
    // A code-controlled tool built in the middle of an acquisition starts with its sections
    // disabled. The outputs are added first so that there are sections to disable.
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (IsCodeControlled() && control && control->IsAcquiring())
        DisableSections(true, true);
}

void SignalGeneratorTool::ResetTool()
{
    // The keys are a copy, so the loop stays valid while Delete changes mControllers.
    const QList<QUuid> ids = mControllers.keys();
    for (const QUuid& id : ids)
        PageToolSections::Delete(mControllers, id, this);
    // With the panels gone the label is due again; the next panel made hides it.
    if (mNoOutputLabel)
        mNoOutputLabel->show();
    AddConnectedOutputs();
}

void SignalGeneratorTool::AttachEvents()
{
    if (mSubscribed)
        return;
    WorkbookPageOutputTool::AttachEvents();
    // Set before the hub is looked for, so that DetachEvents undoes the base class part even when
    // there was no hub. Until then a further call does nothing, even if a hub has appeared
    // meanwhile.
    mSubscribed = true;
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub) {
        qWarning() << "SignalGeneratorTool : made before the hardware hub, it follows no hub events";
        return;
    }
    SwitchOutputToolHubEvents(*hub, this, true);
}

void SignalGeneratorTool::DetachEvents()
{
    if (!mSubscribed)
        return;
    mSubscribed = false;
    // Without a hub there is nothing to unsubscribe from, but the base class still has to be
    // detached.
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        SwitchOutputToolHubEvents(*hub, this, false);
    }
    WorkbookPageOutputTool::DetachEvents();
}

void SignalGeneratorTool::AddConnectedOutputs()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return;
    for (Korvel::IInterface* iface : hub->GetInterfaces()) {
        if (!iface)
            continue;
        const QVector<Korvel::IOutput*> outputs = iface->GetOutputs();
        for (Korvel::IOutput* output : outputs)
            AddOutput(output);
        if (!outputs.isEmpty() && IsOnActivePage())
            OnPageActivated();
    }
}

Korvel::IOutput* SignalGeneratorTool::FindSoleOutputOfType(int type) const
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return nullptr;
    Korvel::IOutput* sole = nullptr;
    int count = 0;
    for (auto it = mControllers.cbegin(); it != mControllers.cend(); ++it) {
        // A hidden panel of an absent output drops out here, because the hub does not find its id.
        Korvel::IOutput* output = hub->FindOutputByEuid(it.key());
        if (output && output->GetOutputID() == type) {
            sole = output;
            ++count;
        }
    }
    // Several matches give null just as none does: callers want the one panel whose title changes
    // form when a second output comes or goes.
    return count == 1 ? sole : nullptr;
}

void SignalGeneratorTool::AddOutput(Korvel::IOutput* output)
{
    if (!output)
        return;
    const int type = output->GetOutputID();
    const QUuid id = output->GetEUID();
    // The arrival of a second output of the qualified type also changes the title of the first.
    // With A shown and B arriving, A must be looked up before the base class adds B, since
    // afterwards there are two matches and the lookup gives null. When a third arrives, other
    // stays null, as A and B carry their long titles already.
    Korvel::IOutput* other = nullptr;
    if (type == QualifiedOutputType && !mControllers.contains(id))
        other = FindSoleOutputOfType(type);
    WorkbookPageOutputTool::AddOutput(output);
    // The button may belong to a panel that is still hidden, and then the label stays. isHidden()
    // asks about the button itself, whereas isVisible() would also be false for every button on a
    // page that is not on screen.
    if (ZToolButtonController* button = GetToolButtonController(id); button && !button->isHidden())
        mNoOutputLabel->hide();
    if (ZToolButtonController* button = other ? GetToolButtonController(other->GetEUID()) : nullptr)
        button->setText(OutputTitle(other));
}

void SignalGeneratorTool::RemoveOutput(Korvel::IOutput* output, bool keepHidden)
{
    if (!output)
        return;
    // Type and id are read before the base class removes the output; afterwards the pointer serves
    // only for comparison in NeedsQualifiedTitle.
    const int type = output->GetOutputID();
    const QUuid id = output->GetEUID();
    WorkbookPageOutputTool::RemoveOutput(output, keepHidden);
    if (type == QualifiedOutputType && !mControllers.contains(id)) {
        // The reverse of AddOutput: when B leaves and only A remains, A goes back to its short
        // name. The hub may still list B at this moment and would count two, so B is left out of
        // the count while A's title is worked out. The mark is cleared straight after, or B would
        // not be counted on its return.
        mLeavingOutput = output;
        if (Korvel::IOutput* remaining = FindSoleOutputOfType(type)) {
            if (ZToolButtonController* button = GetToolButtonController(remaining->GetEUID()))
                button->setText(OutputTitle(remaining));
        }
        mLeavingOutput = nullptr;
    }
    ShowNoOutputLabelWhenNoneVisible();
}

void SignalGeneratorTool::ShowNoOutputLabelWhenNoneVisible()
{
    // An empty map falls through to the label as well, and so does one that holds nothing but
    // hidden placeholder panels.
    for (ZToolButtonController* button : qAsConst(mControllers)) {
        if (!button->isHidden())
            return;
    }
    mNoOutputLabel->show();
}

void SignalGeneratorTool::CreateOutputWidget(Korvel::IOutput* output, const QUuid& id, const QString& title)
{
    // The caller's title replaces the one CreateOutputPanel derives from the output.
    CreateOutputPanel(output, id);
    if (ZToolButtonController* button = GetToolButtonController(id))
        button->setText(title);
}

IOutputToolWidget* SignalGeneratorTool::CreateOutputPanel(Korvel::IOutput* output, const QUuid& id)
{
    auto* panel = new SignalGeneratorWidget(this, output, mContentFrame);
    auto* button = new ZToolButtonControllerWithIcon(panel, false, mContentFrame);
    button->setObjectName(QStringLiteral("SGToolButtonController"));
    button->setText(OutputTitle(output));
    // Every toggle by the user becomes an undo command.
    button->SetToggleConnection(false);
    connect(button, &QToolButton::toggled, this, &SignalGeneratorTool::SlotButtonToggled);
    // The pair goes in just before the stretch, button above panel. With three items, the stretch
    // is at index 2: the button takes 2 and pushes it to 3, then the panel takes 3 and pushes it
    // to 4.
    const int count = mPanelLayout->count();
    mPanelLayout->insertWidget(count - 1, button);
    mPanelLayout->insertWidget(count, panel);
    mNoOutputLabel->hide();
    mControllers.insert(id, button);
    // The first section of the page opens by itself. Hidden placeholder panels count too, so a
    // panel made after one of them is not opened here.
    if (mControllers.size() == 1)
        ExpandSection(button);
    return panel;
}

SignalGeneratorWidget* SignalGeneratorTool::CreatePlaceholderPanel(const QUuid& id, const QString& title)
{
    // The panel drives the placeholder output but is filed under the absent output's id, so
    // lookups by that id find it. CreateOutputPanel has hidden the label and may have opened the
    // section, which is why both widgets are hidden below and the label is then checked again.
    auto* panel = dynamic_cast<SignalGeneratorWidget*>(CreateOutputPanel(GetPlaceholderOutput(), id));
    ZToolButtonController* button = GetToolButtonController(id);
    if (!panel || !button)
        return nullptr;
    button->setText(title);
    button->hide();
    panel->hide();
    ShowNoOutputLabelWhenNoneVisible();
    qInfo() << "SignalGeneratorTool : settings of the absent output" << id.toString()
            << "kept on a hidden panel until it returns";
    return panel;
}

bool SignalGeneratorTool::NeedsQualifiedTitle(int type)
{
    if (type != QualifiedOutputType)
        return false;
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return false;
    // Counts across the whole hub, not just this page's panels, so a title can be right before the
    // second panel has been made. Two outputs of the type on different interfaces give 2 and thus
    // long titles; one gives the short name.
    int count = 0;
    for (Korvel::IInterface* iface : hub->GetInterfaces()) {
        for (Korvel::IOutput* output : iface ? iface->GetOutputs() : QVector<Korvel::IOutput*>()) {
            if (output && output != mLeavingOutput && output->GetOutputID() == type)
                ++count;
        }
    }
    return count > 1;
}

QString SignalGeneratorTool::OutputTitle(Korvel::IOutput* output)
{
    if (!output)
        return QString();
    return NeedsQualifiedTitle(output->GetOutputID()) ? output->GetDisplayName() : output->GetName();
}

void SignalGeneratorTool::GetSectionTitle(QString& title, Korvel::IOutput* output)
{
    title = OutputTitle(output);
}

Korvel::IOutput* SignalGeneratorTool::GetPlaceholderOutput()
{
    return &BogusOutput::Instance();
}

bool SignalGeneratorTool::ContainsPanel(OutputResourceToolWidget* panel) const
{
    if (!panel)
        return false;
    QWidget* widget = panel->GetPanelWidget();
    for (ZToolButtonController* button : qAsConst(mControllers)) {
        if (button->GetControlledWidget() == widget)
            return true;
    }
    return false;
}

bool SignalGeneratorTool::HasPanelButton(ZToolButtonController* button) const
{
    return button && std::find(mControllers.cbegin(), mControllers.cend(), button) != mControllers.cend();
}

SignalGeneratorWidget* SignalGeneratorTool::FindGeneratorPanel(const QUuid& id) const
{
    ZToolButtonController* button = mControllers.value(id, nullptr);
    return button ? qobject_cast<SignalGeneratorWidget*>(button->GetControlledWidget()) : nullptr;
}

void SignalGeneratorTool::SlotButtonToggled(bool toggled)
{
    // sender() is set only while a signal is being delivered, so a direct call of this slot does
    // nothing. With mRecordUndo off, toggles leave no command on the undo stack.
    auto* button = qobject_cast<ZToolButtonControllerWithIcon*>(sender());
    if (!button || !mRecordUndo)
        return;
    ZUndoStack::PushOrRun(new SGToolExpandStateChangeCommand(this, button, toggled));
}

bool SignalGeneratorTool::GetOutputSettings(Korvel::IOutput* output, SignalGeneratorSettings& settings) const
{
    SignalGeneratorWidget* panel = output ? FindGeneratorPanel(output->GetEUID()) : nullptr;
    if (!panel)
        return false;
    settings = panel->GetSettings();
    return true;
}

bool SignalGeneratorTool::ApplyOutputSettings(
    Korvel::IOutput* output, const SignalGeneratorSettings& settings)
{
    SignalGeneratorWidget* panel = output ? FindGeneratorPanel(output->GetEUID()) : nullptr;
    if (!panel)
        return false;
    panel->SetSettings(settings, true, false);
    return true;
}

void SignalGeneratorTool::CopySettingsFrom(SignalGeneratorTool* other)
{
    if (!other || other == this)
        return;
    // Panels are paired by EUID, and an output that has a panel on one page only is skipped.
    // Hidden placeholder panels take part like the others.
    for (auto it = mControllers.cbegin(); it != mControllers.cend(); ++it) {
        SignalGeneratorWidget* mine = FindGeneratorPanel(it.key());
        SignalGeneratorWidget* theirs = other->FindGeneratorPanel(it.key());
        if (!mine || !theirs)
            continue;
        SignalGeneratorSettings settings;
        settings = theirs->GetSettings();
        mine->SetSettings(settings, true, true);
    }
}

void SignalGeneratorTool::ForEachPanel(Korvel::IOutput* output, void (SignalGeneratorWidget::*step)())
{
    // An output without a panel here ends the call; it does not widen it to all panels. The loop
    // below walks mControllers directly, so a step must not add or remove panels.
    if (output) {
        if (SignalGeneratorWidget* panel = FindGeneratorPanel(output->GetEUID()))
            (panel->*step)();
        return;
    }
    for (auto it = mControllers.cbegin(); it != mControllers.cend(); ++it) {
        if (SignalGeneratorWidget* panel = FindGeneratorPanel(it.key()))
            (panel->*step)();
    }
}

void SignalGeneratorTool::NotifyGenerationEnded(Korvel::IOutput* output)
{
    ForEachPanel(output, &SignalGeneratorWidget::RefreshOutputClaim);
}

void SignalGeneratorTool::StopOutputs(Korvel::IOutput* output)
{
    ForEachPanel(output, &SignalGeneratorWidget::StopGeneration);
}

void SignalGeneratorTool::SetPanelAvailable(Korvel::IOutput* output, bool available)
{
    if (!output)
        return;
    ZToolButtonController* button = nullptr;
    // An output that has no section on this page is passed over, so the hub handlers can hand in
    // outputs of any type.
    FindSection(output->GetEUID(), &button);
    if (!button)
        return;
    SetWarningIcon(!available, button);
    if (SignalGeneratorWidget* panel = FindGeneratorPanel(output->GetEUID()))
        panel->SetOutputAvailable(available);
}

void SignalGeneratorTool::OnOutputAdded(Korvel::IOutput& output, Korvel::OutputChangedEventArgs&)
{
    AddOutput(&output);
    // A panel added while the page is in front has missed the page's activation, so it is run
    // again.
    if (IsOnActivePage())
        OnPageActivated();
}

void SignalGeneratorTool::OnOutputRemoved(Korvel::IOutput& output, Korvel::OutputChangedEventArgs&)
{
    RemoveOutput(&output, false);
}

void SignalGeneratorTool::OnOutputConnected(Korvel::IOutput& output, Korvel::OutputChangedEventArgs&)
{
    SetPanelAvailable(&output, true);
}

void SignalGeneratorTool::OnOutputDisconnected(Korvel::IOutput& output, Korvel::OutputChangedEventArgs&)
{
    SetPanelAvailable(&output, false);
}

void SignalGeneratorTool::OnInterfaceAdded(Korvel::IKorvel&, Korvel::InterfaceEventArgs& args)
{
    if (!args.mInterface)
        return;
    const QVector<Korvel::IOutput*> outputs = args.mInterface->GetOutputs();
    for (Korvel::IOutput* output : outputs)
        AddOutput(output);
    if (!outputs.isEmpty() && IsOnActivePage())
        OnPageActivated();
}

void SignalGeneratorTool::OnInterfaceRemoved(Korvel::IKorvel&, Korvel::InterfaceRemovedEventArgs& args)
{
    if (!args.mInterface)
        return;
    for (Korvel::IOutput* output : args.mInterface->GetOutputs())
        RemoveOutput(output, args.mLeavesList);
}

void SignalGeneratorTool::OnInterfaceConnected(Korvel::IKorvel&, Korvel::InterfaceEventArgs& args)
{
    if (!args.mInterface)
        return;
    // A connected interface does not imply usable outputs: only those that report themselves
    // available are enabled, and the rest keep their present state.
    for (Korvel::IOutput* output : args.mInterface->GetOutputs()) {
        if (output && output->IsAvailable())
            SetPanelAvailable(output, true);
    }
}

void SignalGeneratorTool::OnInterfaceDisconnected(Korvel::IKorvel&, Korvel::InterfaceEventArgs& args)
{
    if (!args.mInterface)
        return;
    // Unlike on connection, the outputs are not asked for their state: with the interface gone,
    // all of them count as unavailable.
    for (Korvel::IOutput* output : args.mInterface->GetOutputs())
        SetPanelAvailable(output, false);
}

void SignalGeneratorTool::OnOutputQuery(Korvel::IKorvel&, Korvel::OutputQueryEventArgs& args)
{
    // The hardware keeps an output object while a panel still refers to it.
    IOutputToolWidget* panel = args.mOutput ? FindOutputWidget(args.mOutput->GetEUID()) : nullptr;
    // The answer is only ever turned to false, so a refusal given by another listener stands.
    if (panel && panel->HasUserChanges())
        args.mAllowed = false;
}
