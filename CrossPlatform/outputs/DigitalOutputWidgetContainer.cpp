/*
 * Keeps the expansion-port panels and matches them to hub events. Activation makes a panel or
 * shows the existing one again, and deactivation merely hides it, so lookups and iteration also
 * meet hidden panels. Output events reach a panel's voltage choice from here, while its rows
 * listen for themselves. Header clicks come in through SlotButtonToggled, which turns them into
 * undo commands naming the panel by EUID. mPanels ties each interface pointer to its panel and is
 * the source for all lookups.
 */
#include "CrossPlatform/outputs/DigitalOutputWidgetContainer.h"

#include "CrossPlatform/outputs/DigitalOutputVoltageWidget.h"
#include "CrossPlatform/outputs/DigitalOutputWidget.h"
#include "CrossPlatform/outputs/ExpandCollapseToolButtonUndoCmd.h"
#include "CrossPlatform/outputs/ExpandableWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonControllerWithIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZSubscriptionSwitch.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/ExpansionPortActivatedEventArgs.h"
#include "hardware/manager/events/OutputChangedEventArgs.h"
#include "hardware/measurements/IOutput.h"
#include "hardware/measurements/OrvikOutput.h"

#include <QUuid>
#include <QVBoxLayout>

namespace {
constexpr int ExpansionPortButtonText = 16507;
}

DigitalOutputWidgetContainer::DigitalOutputWidgetContainer(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("DigitalOutputWidgetContainer"));
    setContentsMargins(0, 0, 0, 0);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    mPanelList = new QVBoxLayout();
    mPanelList->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(mPanelList);
    // The expanding spacer below the list takes the spare height and keeps the panels at the top.
    outer->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding));
    Subscribe(true);
}

DigitalOutputWidgetContainer::~DigitalOutputWidgetContainer()
{
    // Unsubscribing first means that no port event can add or show a panel during the removal.
    Subscribe(false);
    RemoveAllExpansionPorts();
}

void DigitalOutputWidgetContainer::Subscribe(bool subscribe)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return;
    const ZSubscriptionSwitch toggle(subscribe);
    using C = DigitalOutputWidgetContainer;
    toggle(hub->OnOutputEnabledChanged, ZTwoArgDelegate(this, &C::OnOutputOnChanged));
    toggle(hub->OnExpansionPortActivated, ZTwoArgDelegate(this, &C::OnExpansionPortActivated));
}

ExpandableWidget* DigitalOutputWidgetContainer::PanelOf(Korvel::IInterface* iface) const
{
    for (const auto& entry : mPanels) {
        if (entry.first == iface)
            return entry.second;
    }
    // An interface without a panel is an ordinary case, and the callers test for null.
    return nullptr;
}

DigitalOutputWidget* DigitalOutputWidgetContainer::ContentOf(ExpandableWidget* panel)
{
    // The cast gives null for content of another type, and a null panel is accepted too, so the
    // result of PanelOf can be passed straight in.
    return panel ? qobject_cast<DigitalOutputWidget*>(panel->GetContent()) : nullptr;
}

void DigitalOutputWidgetContainer::ShowExpansionPort(Korvel::IInterface* iface)
{
    if (!iface)
        return;
    // A panel hidden by an earlier deactivation is still listed, so it returns with its content
    // instead of being built a second time.
    if (ExpandableWidget* panel = PanelOf(iface)) {
        panel->show();
        return;
    }
    auto* content = new DigitalOutputWidget(iface);
    auto* button = new ZToolButtonControllerWithIcon(content, true);
    // Expanding and collapsing go through the undo command only.
    button->SetToggleConnection(false);
    button->setObjectName(QStringLiteral("ExpansionPortToolButton"));
    button->setText(
        ZResourceManager::GetString(ExpansionPortButtonText).replace(QLatin1String("%1"), iface->GetName()));
    connect(button, &QAbstractButton::toggled, this, &DigitalOutputWidgetContainer::SlotButtonToggled);
    auto* panel = new ExpandableWidget(button, content, this);
    // This EUID is what FindExactExpansionPort compares and what SlotButtonToggled hands to its
    // command.
    panel->SetIdentifier(iface->GetEUID());
    // Entry and widget are both appended, so the order of mPanels matches the order on screen.
    mPanels.emplace_back(iface, panel);
    mPanelList->addWidget(panel);
}

void DigitalOutputWidgetContainer::HideExpansionPort(Korvel::IInterface* iface)
{
    // The entry stays in mPanels, which lets ShowExpansionPort find the panel again.
    if (ExpandableWidget* panel = PanelOf(iface))
        panel->hide();
}

std::vector<ExpandableWidget*> DigitalOutputWidgetContainer::GetExpansionPorts() const
{
    std::vector<ExpandableWidget*> panels;
    for (const auto& entry : mPanels) {
        // The QPointer turns null if the panel was destroyed elsewhere; such entries are left out,
        // so callers may use the results without a null test.
        if (entry.second)
            panels.push_back(entry.second);
    }
    return panels;
}

ExpandableWidget* DigitalOutputWidgetContainer::FindExpansionPort(const QUuid& euid) const
{
    if (ExpandableWidget* exact = FindExactExpansionPort(euid))
        return exact;
    // The fallback is the oldest panel still alive, whether or not it is visible.
    const std::vector<ExpandableWidget*> panels = GetExpansionPorts();
    return panels.empty() ? nullptr : panels.front();
}

ExpandableWidget* DigitalOutputWidgetContainer::FindExactExpansionPort(const QUuid& euid) const
{
    // A null EUID names no port; without this test it would match a panel whose own identifier is
    // null.
    if (euid.isNull())
        return nullptr;
    for (ExpandableWidget* panel : GetExpansionPorts()) {
        if (panel->GetIdentifier() == euid)
            return panel;
    }
    return nullptr;
}

void DigitalOutputWidgetContainer::RemoveAllExpansionPorts()
{
    while (!mPanels.empty()) {
        QPointer<ExpandableWidget> panel = mPanels.front().second;
        // The entry goes before the widget is deleted, so a lookup made during the deletion cannot
        // find the dying panel. It also shortens the list on each pass, including passes that skip
        // a null panel, and so ends the loop.
        mPanels.erase(mPanels.begin());
        if (!panel)
            continue;
        mPanelList->removeWidget(panel);
        // The content lets go of its interface before it is destroyed.
        if (DigitalOutputWidget* content = ContentOf(panel))
            content->ClearInterface();
        delete panel.data();
    }
}

void DigitalOutputWidgetContainer::SlotButtonToggled(bool toggled)
{
    // The button is known only through sender(), so the slot does nothing when called directly.
    auto* button = qobject_cast<ZToolButtonControllerWithIcon*>(sender());
    if (!button)
        return;
    // Stays null when the button belongs to none of the listed panels.
    QUuid euid;
    for (ExpandableWidget* panel : GetExpansionPorts()) {
        if (panel->GetButton() == button)
            euid = panel->GetIdentifier();
    }
    // The command gets the EUID and not the panel pointer.
    ZUndoStack::PushOrRun(new ExpandCollapseToolButtonUndoCmd(this, euid, toggled));
}

void DigitalOutputWidgetContainer::OnExpansionPortActivated(
    Korvel::IKorvel&, Korvel::ExpansionPortActivatedEventArgs& args)
{
    if (args.mActive)
        ShowExpansionPort(args.mInterface);
    else
        HideExpansionPort(args.mInterface);
}

void DigitalOutputWidgetContainer::OnOutputOnChanged(
    Korvel::IOutput& output, Korvel::OutputChangedEventArgs& args)
{
    if (output.GetOutputID() != OrvikOutput::DigitalOutputId || !args.mInterface)
        return;
    // An interface without a panel gives null through both calls, and the event is then ignored.
    DigitalOutputWidget* content = ContentOf(PanelOf(args.mInterface));
    // The choice depends on the interface as a whole: switching off one of two active outputs
    // leaves it visible.
    if (content)
        content->GetVoltageWidget()->setVisible(args.mInterface->HasOutputOn());
}
