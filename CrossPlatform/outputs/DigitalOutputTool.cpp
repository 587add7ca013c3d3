#include "CrossPlatform/outputs/DigitalOutputTool.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonControllerWithIcon.h"
#include "framework/core/events/ZSubscriptionSwitch.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/interfaces/universal/RQ940Interface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/ExpansionPortActivatedEventArgs.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/OutputChangedEventArgs.h"
#include "hardware/manager/events/OutputNameChangedEventArgs.h"
#include "hardware/measurements/IOutput.h"
#include "hardware/measurements/OrvikOutput.h"

#include <QDebug>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QUuid>
#include <QVBoxLayout>

namespace {
constexpr int TitleText = 16500;
constexpr int PortButtonText = 16507;
constexpr int InstructionText = 16542;
constexpr int PanelPage = 1;
constexpr int InstructionPage = 0;
constexpr int WarningPixels = 16;

bool IsDigitalOutput(Korvel::IOutput& output)
{
    return output.GetOutputID() == OrvikOutput::DigitalOutputId;
}

QWidget* MakeInstructionPage()
{
    auto* page = new QWidget();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // Plain text: the table's wording is not markup.
    auto* text = new QLabel(ZResourceManager::GetString(InstructionText), page);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setObjectName(QStringLiteral("DigitalOutputToolInstructionalText"));
    text->setContentsMargins(0, 0, 0, 0);
    text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(text);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Preferred, QSizePolicy::Expanding));
    return page;
}
} // namespace

// One interface's panel: its header button above the rows, one per digital output of the interface in
// the order of its output list. The frame owns the button and the rows.
struct DigitalOutputTool::Panel
{
    Korvel::IInterface* mInterface = nullptr;
    QUuid mEuid;
    QPointer<QFrame> mFrame;
    ZToolButtonControllerWithIcon* mButton = nullptr;
    std::vector<Korvel::IOutput*> mOutputs;
    std::vector<QLabel*> mLabels;
    std::vector<QFrame*> mRows;
};

DigitalOutputTool::DigitalOutputTool()
    : KeptSectionPageTool(QStringLiteral("DigitalOutputTool"), QStringLiteral("DigitalOutputInstance"), false)
{
    InitializeFrame();
    Subscribe(true);
}

DigitalOutputTool::~DigitalOutputTool()
{
    Subscribe(false);
    ClearExpansionPorts();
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
    toggle(hub->OnOutputNameChanged, ZTwoArgDelegate(this, &T::OnOutputNameChanged));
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
    mContainer = new QFrame();
    mContainer->setObjectName(QStringLiteral("DigitalOutputWidgetContainer"));
    mContainer->setContentsMargins(0, 0, 0, 0);
    auto* outer = new QVBoxLayout(mContainer);
    outer->setContentsMargins(0, 0, 0, 0);
    mPanelList = new QVBoxLayout();
    mPanelList->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(mPanelList);
    outer->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding));
    mTitleLabel->setText(ZResourceManager::GetString(TitleText));
    mPages->addWidget(MakeInstructionPage());
    mPages->addWidget(mContainer);
    mLayout->addLayout(mPages);
    mLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Preferred, QSizePolicy::Expanding));
    setLayout(mLayout);
}

void DigitalOutputTool::ResetTool()
{
    ClearExpansionPorts();
    KeptSectionPageTool::ResetTool();
}

void DigitalOutputTool::ClearExpansionPorts()
{
    // Newest first, so the list's order holds while it empties.
    while (!mPanels.empty()) {
        std::unique_ptr<Panel> panel = std::move(mPanels.back());
        mPanels.pop_back();
        if (panel->mFrame) {
            if (mPanelList)
                mPanelList->removeWidget(panel->mFrame);
            delete panel->mFrame.data();
        }
    }
}

void DigitalOutputTool::ClearOutputRows()
{
    ClearExpansionPorts();
}

DigitalOutputTool::Panel* DigitalOutputTool::PanelOf(Korvel::IInterface* iface) const
{
    for (const std::unique_ptr<Panel>& panel : mPanels) {
        if (panel->mInterface == iface)
            return panel.get();
    }
    return nullptr;
}

DigitalOutputTool::Panel* DigitalOutputTool::FindPanel(const QUuid& euid) const
{
    if (mPanels.empty())
        return nullptr;
    if (!euid.isNull()) {
        for (const std::unique_ptr<Panel>& panel : mPanels) {
            if (panel->mEuid == euid)
                return panel.get();
        }
    }
    return mPanels.front().get();
}

QWidget* DigitalOutputTool::FindExpansionPort(const QUuid& euid) const
{
    Panel* panel = FindPanel(euid);
    return panel ? panel->mFrame.data() : nullptr;
}

void DigitalOutputTool::ShowExpansionPort(Korvel::IInterface* iface)
{
    if (!iface || !mPanelList)
        return;
    if (Panel* panel = PanelOf(iface)) {
        if (panel->mFrame)
            panel->mFrame->show();
        return;
    }
    auto panel = std::make_unique<Panel>();
    panel->mInterface = iface;
    panel->mEuid = iface->GetEUID();
    panel->mFrame = new QFrame(mContainer);
    panel->mFrame->setObjectName(QStringLiteral("ExpansionPortExpandableWidget"));
    auto* frameLayout = new QVBoxLayout(panel->mFrame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    auto* content = new QFrame(panel->mFrame);
    content->setObjectName(QStringLiteral("DigitalOutputWidget"));
    panel->mButton = new ZToolButtonControllerWithIcon(content, true, panel->mFrame);
    panel->mButton->setObjectName(QStringLiteral("ExpansionPortToolButton"));
    panel->mButton->setText(
        ZResourceManager::GetString(PortButtonText).replace(QLatin1String("%1"), iface->GetName()));
    frameLayout->addWidget(panel->mButton);
    frameLayout->addWidget(content);

    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setVerticalSpacing(5);
    int row = 0;
    for (Korvel::IOutput* output : iface->GetOutputs()) {
        if (!output || !IsDigitalOutput(*output))
            continue;
        auto* label = new QLabel(content);
        label->setTextFormat(Qt::PlainText);
        label->setText(output->GetName());
        label->setToolTip(output->GetName().toHtmlEscaped());
        label->setObjectName(QStringLiteral("digitalOutputLabel"));
        label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        auto* control = new QFrame(content);
        control->setObjectName(QStringLiteral("ConfiguredOutputWidget"));
        control->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        label->setFixedHeight(control->sizeHint().height());
        // A row shows while its output is on.
        const bool on = output->IsEnabled();
        label->setVisible(on);
        control->setVisible(on);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row, 1);
        panel->mOutputs.push_back(output);
        panel->mLabels.push_back(label);
        panel->mRows.push_back(control);
        ++row;
    }
    mPanelList->addWidget(panel->mFrame);
    mPanels.push_back(std::move(panel));
}

void DigitalOutputTool::HideExpansionPort(Korvel::IInterface* iface)
{
    if (Panel* panel = PanelOf(iface)) {
        if (panel->mFrame)
            panel->mFrame->hide();
    }
}

int DigitalOutputTool::GetCurrentPage() const
{
    return mPages ? mPages->currentIndex() : InstructionPage;
}

int DigitalOutputTool::GetOutputRowCount() const
{
    int rows = 0;
    for (const std::unique_ptr<Panel>& panel : mPanels)
        rows += static_cast<int>(panel->mRows.size());
    return rows;
}

void DigitalOutputTool::ShowRowOf(Korvel::IOutput& output, Korvel::IInterface* iface)
{
    Panel* panel = PanelOf(iface);
    if (!panel)
        return;
    for (size_t i = 0; i < panel->mOutputs.size(); ++i) {
        if (panel->mOutputs[i] != &output)
            continue;
        const bool on = output.IsEnabled();
        panel->mRows[i]->setVisible(on);
        panel->mLabels[i]->setVisible(on);
        if (on)
            panel->mLabels[i]->setText(output.GetName());
        return;
    }
}

void DigitalOutputTool::OnOutputOnChanged(Korvel::IOutput& output, Korvel::OutputChangedEventArgs& args)
{
    if (!IsDigitalOutput(output) || !mPages)
        return;
    ShowRowOf(output, args.mInterface);
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    mPages->setCurrentIndex(hub && hub->IsDigitalOutputEnabled() ? PanelPage : InstructionPage);
}

void DigitalOutputTool::OnOutputNameChanged(Korvel::IOutput& output, Korvel::OutputNameChangedEventArgs&)
{
    if (!IsDigitalOutput(output))
        return;
    Panel* panel = PanelOf(output.GetInterface());
    if (!panel)
        return;
    for (size_t i = 0; i < panel->mOutputs.size(); ++i) {
        if (panel->mOutputs[i] == &output)
            panel->mLabels[i]->setText(output.GetName());
    }
}

void DigitalOutputTool::OnExpansionPortActivated(
    Korvel::IKorvel&, Korvel::ExpansionPortActivatedEventArgs& args)
{
    if (!args.mInterface)
        return;
    if (args.mActive)
        ShowExpansionPort(args.mInterface);
    else
        HideExpansionPort(args.mInterface);
    // The event's accessory code tells whether the unit sits in the port.
    const bool ready = args.mAccessory != 0;
    Panel* panel = FindPanel(args.mInterface->GetEUID());
    if (!panel)
        return;
    ShowPortWarning(!ready, panel->mButton);
    SetOutputsEnabled(*panel, ready);
}

void DigitalOutputTool::OnExpansionPortLoaded(Korvel::IKorvel&, Korvel::ExpansionPortActivatedEventArgs& args)
{
    ShowExpansionPort(args.mInterface);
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
    auto* universal = dynamic_cast<RQ940Interface*>(iface);
    const bool ready = connected && iface->IsExpansionPortPresent() && iface->IsExpansionPortActive()
        && universal && universal->IsExpansionAccessoryPresent();
    Panel* panel = FindPanel(iface->GetEUID());
    if (!panel)
        return;
    ShowPortWarning(!ready, panel->mButton);
    SetOutputsEnabled(*panel, ready);
}

void DigitalOutputTool::ShowPortWarning(bool show, ZToolButtonControllerWithIcon* button)
{
    if (!button)
        return;
    if (show)
        button->SetStateIcon(QIcon(ZResourceManager::GetImagePath(QStringLiteral("general_Warning.ico"))),
            QSize(WarningPixels, WarningPixels));
    else
        button->ClearStateIcon();
    button->update();
}

void DigitalOutputTool::SetOutputsEnabled(Panel& panel, bool enabled)
{
    for (QFrame* row : panel.mRows)
        row->setEnabled(enabled);
}
