#include "CrossPlatform/outputs/DigitalOutputTool.h"

#include "CrossPlatform/outputs/DigitalOutputVoltageWidget.h"
#include "CrossPlatform/outputs/DigitalOutputWidget.h"
#include "CrossPlatform/outputs/DigitalOutputWidgetContainer.h"
#include "CrossPlatform/outputs/ExpandableWidget.h"
#include "CrossPlatform/outputs/InstructionOutputTextWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonControllerWithIcon.h"
#include "framework/core/events/ZSubscriptionSwitch.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/ExpansionPortActivatedEventArgs.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/OutputChangedEventArgs.h"
#include "hardware/measurements/IOutput.h"
#include "hardware/measurements/OrvikOutput.h"

#include <QDebug>
#include <QDomElement>
#include <QIcon>
#include <QLabel>
#include <QStackedLayout>
#include <QUuid>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr int DigitalToolTitleText = 16500;
constexpr int DigitalPanelPage = 1;
constexpr int DigitalInstructionPage = 0;
constexpr int PortWarningPixels = 16;
const QString DigitalInstanceElement = QStringLiteral("DigitalOutputInstance");
const QString DigitalPortNameAttribute = QStringLiteral("ExpansionPortName");
const QString DigitalEuidAttribute = QStringLiteral("EUID");
const QString DigitalVoltageAttribute = QStringLiteral("DigitalOutputVoltage");
} // namespace

DigitalOutputTool::DigitalOutputTool()
    : WorkbookPageTool(nullptr)
{
    setObjectName(QStringLiteral("DigitalOutputTool"));
    InitializeFrame();
    Subscribe(true);
}

DigitalOutputTool::~DigitalOutputTool()
{
    Subscribe(false);
}

void DigitalOutputTool::Subscribe(bool subscribe)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub) {
        if (subscribe)
            qWarning() << "DigitalOutputTool : made before the hardware hub, it follows no hub events";
        return;
    }
    const ZSubscriptionSwitch toggle(subscribe);
    using T = DigitalOutputTool;
    toggle(hub->OnOutputEnabledChanged, ZTwoArgDelegate(this, &T::OnOutputOnChanged));
    toggle(hub->OnExpansionPortActivated, ZTwoArgDelegate(this, &T::OnExpansionPortActivated));
    toggle(hub->OnExpansionPortLoaded, ZTwoArgDelegate(this, &T::OnExpansionPortLoaded));
    toggle(hub->OnInterfaceConnected, ZTwoArgDelegate(this, &T::OnInterfaceConnected));
    toggle(hub->OnInterfaceDisconnected, ZTwoArgDelegate(this, &T::OnInterfaceDisconnected));
}

void DigitalOutputTool::InitializeFrame()
{
    if (mPages)
        return;
    WorkbookPageTool::InitializeFrame();
    mPages = new QStackedLayout();
    mPages->setContentsMargins(0, 0, 0, 0);
    mPages->setSpacing(0);
    // Made before the tool subscribes, so a panel the container makes for an event exists when the
    // tool marks it.
    mContainer = new DigitalOutputWidgetContainer();
    mTitleLabel->setText(ZResourceManager::GetString(DigitalToolTitleText));
    mPages->addWidget(new InstructionOutputTextWidget());
    mPages->addWidget(mContainer);
    mLayout->addLayout(mPages);
    mLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Preferred, QSizePolicy::Expanding));
    setLayout(mLayout);
}

void DigitalOutputTool::ResetTool()
{
    ClearExpansionPorts();
}

void DigitalOutputTool::ClearExpansionPorts()
{
    if (mContainer)
        mContainer->RemoveAllExpansionPorts();
}

void DigitalOutputTool::ClearOutputRows()
{
    ClearExpansionPorts();
}

QWidget* DigitalOutputTool::FindExpansionPort(const QUuid& euid) const
{
    return mContainer ? mContainer->FindExpansionPort(euid) : nullptr;
}

int DigitalOutputTool::GetCurrentPage() const
{
    return mPages ? mPages->currentIndex() : DigitalInstructionPage;
}

int DigitalOutputTool::GetOutputRowCount() const
{
    int rows = 0;
    if (!mContainer)
        return rows;
    for (ExpandableWidget* panel : mContainer->GetExpansionPorts()) {
        if (DigitalOutputWidget* content = DigitalOutputWidgetContainer::ContentOf(panel))
            rows += int(content->GetRows().size());
    }
    return rows;
}

void DigitalOutputTool::OnOutputOnChanged(Korvel::IOutput& output, Korvel::OutputChangedEventArgs&)
{
    if (output.GetOutputID() != OrvikOutput::DigitalOutputId || !mPages)
        return;
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    mPages->setCurrentIndex(hub && hub->IsDigitalOutputEnabled() ? DigitalPanelPage : DigitalInstructionPage);
}

void DigitalOutputTool::MarkReadiness(Korvel::IInterface* iface, bool ready)
{
    ExpandableWidget* panel
        = iface && mContainer ? mContainer->FindExactExpansionPort(iface->GetEUID()) : nullptr;
    DigitalOutputWidget* content = DigitalOutputWidgetContainer::ContentOf(panel);
    if (!content)
        return;
    ShowPortWarning(!ready, panel->GetButton());
    content->SetOutputsEnabled(ready);
}

void DigitalOutputTool::OnExpansionPortActivated(
    Korvel::IKorvel&, Korvel::ExpansionPortActivatedEventArgs& args)
{
    // The event's accessory code tells whether the unit sits in the port.
    MarkReadiness(args.mInterface, args.mAccessory != 0);
}

void DigitalOutputTool::OnExpansionPortLoaded(Korvel::IKorvel&, Korvel::ExpansionPortActivatedEventArgs& args)
{
    if (mContainer)
        mContainer->ShowExpansionPort(args.mInterface);
}

void DigitalOutputTool::OnInterfaceConnected(Korvel::IKorvel&, Korvel::InterfaceEventArgs& args)
{
    UpdateInterfaceReadiness(args.mInterface, true);
}

void DigitalOutputTool::OnInterfaceDisconnected(Korvel::IKorvel&, Korvel::InterfaceEventArgs& args)
{
    UpdateInterfaceReadiness(args.mInterface, false);
}

void DigitalOutputTool::UpdateInterfaceReadiness(Korvel::IInterface* iface, bool connected)
{
    if (!iface)
        return;
    const bool ready = connected && iface->IsExpansionPortPresent() && iface->IsExpansionPortActive()
        && iface->IsExpansionPortReady();
    MarkReadiness(iface, ready);
}

void DigitalOutputTool::ShowPortWarning(bool show, ZToolButtonControllerWithIcon* button)
{
    if (!button)
        return;
    if (show)
        button->SetStateIcon(QIcon(ZResourceManager::GetImagePath(QStringLiteral("general_Warning.ico"))),
            QSize(PortWarningPixels, PortWarningPixels));
    else
        button->ClearStateIcon();
    button->update();
}

void DigitalOutputTool::Save(QDomElement& element)
{
    if (!mContainer)
        return;
    QDomDocument document = element.ownerDocument();
    for (ExpandableWidget* panel : mContainer->GetExpansionPorts()) {
        DigitalOutputWidget* content = DigitalOutputWidgetContainer::ContentOf(panel);
        if (!content)
            continue;
        QDomElement instance = document.createElement(DigitalInstanceElement);
        instance.setAttribute(DigitalPortNameAttribute, panel->GetButton()->text());
        instance.setAttribute(DigitalEuidAttribute, panel->GetIdentifier().toString());
        DigitalOutputVoltageWidget* voltage = content->GetVoltageWidget();
        XmlWriteDoubleAttribute(instance, DigitalVoltageAttribute, voltage ? voltage->GetVoltage() : 0.0);
        content->SaveOutputs(instance);
        element.appendChild(instance);
    }
}

void DigitalOutputTool::Load(QDomElement& element)
{
    if (!mContainer)
        return;
    for (QDomElement instance = element.firstChildElement(DigitalInstanceElement); !instance.isNull();
         instance = instance.nextSiblingElement(DigitalInstanceElement)) {
        double volts = 0.0;
        XmlReadDoubleAttribute(instance, DigitalVoltageAttribute, volts);
        if (!std::isfinite(volts))
            volts = DigitalOutputVoltageWidget::LowVolts;
        // Files from before one instance per panel name no EUID: theirs is the first panel's.
        const QUuid euid(instance.attribute(DigitalEuidAttribute));
        ExpandableWidget* panel = euid.isNull() ? mContainer->FindExpansionPort(QUuid())
                                                : mContainer->FindExactExpansionPort(euid);
        DigitalOutputWidget* content = DigitalOutputWidgetContainer::ContentOf(panel);
        if (!content) {
            qInfo().noquote() << "DigitalOutputTool : no panel for the saved port" << euid.toString()
                              << "; its settings are skipped";
            continue;
        }
        content->LoadOutputs(instance);
        content->SelectVoltage(volts);
    }
}
