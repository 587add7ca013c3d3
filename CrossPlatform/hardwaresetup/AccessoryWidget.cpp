/*
 * Shows one accessory of an interface as a row with icon, name and a go-to button, and enables its
 * labels while the accessory is connected. The constructor reads the first state from the
 * interface; after that the hardware hub's activation events drive it, filtered by kind and
 * interface. The button and a double click both open the tool page that belongs to the kind.
 */
#include "CrossPlatform/hardwaresetup/AccessoryWidget.h"

#include "CrossPlatform/pages/PageToolManager.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/AccessoryChangedEventArgs.h"

#include <QHBoxLayout>
#include <QToolButton>

#include <iterator>

namespace {

constexpr int BallisticLauncherKind = 2;
constexpr int VectorDisplayKind = 3;
constexpr int TriggerDropperKind = 5;
constexpr int VectorDisplayToolIndex = 9;
constexpr int BallisticLauncherToolIndex = 10;
constexpr int TriggerDropperToolIndex = 15;
// The names of kinds 0 to 4; kind 5 is named by the catalog.
constexpr int AccessoryNameTexts[] = { 10376, 13124, 13530, 13511, 13565 };

} // namespace

// The interface must not be null, as it is read at once. Only its EUID is kept, so later events
// and tool calls do not need the pointer.
AccessoryWidget::AccessoryWidget(Korvel::IInterface* iface, int kind, QWidget* parent)
    : SensorWidgetBase(parent)
    , mKind(kind)
    , mInterfaceEUID(iface->GetEUID())
{
    // Without a hub no handlers are added, and the labels keep the state set at the end of the
    // constructor.
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        hub->OnAccessoryActivated.AddHandler(ZTwoArgDelegate(this, &AccessoryWidget::OnActivated));
        hub->OnAccessoryDeactivated.AddHandler(ZTwoArgDelegate(this, &AccessoryWidget::OnDeactivated));
    }
    auto* layout = new QHBoxLayout;
    AddIconLabel(
        layout, ZHWResourceInfo::Instance().GetAccessoryIconPath(kind), QStringLiteral("AccessoryIcon"));
    AddNameLabel(layout, NameOf(kind));
    AddSpacer(layout);
    connect(AddGoToButton(layout), &QToolButton::clicked, this, &AccessoryWidget::SlotGoToButtonPressed);
    setLayout(layout);
    SetLabelsEnabled(iface->IsAccessoryConnected());
}

AccessoryWidget::~AccessoryWidget() = default;

// Kind 2 gives tool 10, for example; a kind without a tool page, such as 0, gives -1, which the
// button slot takes as nothing to open.
int AccessoryWidget::ToolIndexOf(int kind)
{
    switch (kind) {
    case BallisticLauncherKind:
        return BallisticLauncherToolIndex;
    case VectorDisplayKind:
        return VectorDisplayToolIndex;
    case TriggerDropperKind:
        return TriggerDropperToolIndex;
    default:
        return -1;
    }
}

// Kind 5 lies past the five-entry table and is asked of the catalog first. Kind 2 reads text
// 13530, while -1 or 6 gives an empty name.
QString AccessoryWidget::NameOf(int kind)
{
    if (kind == TriggerDropperKind)
        return ZHWResourceInfo::Instance().TranslateInterfaceString(QStringLiteral("KobriTriggerDropper"));
    if (kind >= 0 && kind < int(std::size(AccessoryNameTexts)))
        return ZResourceManager::GetString(AccessoryNameTexts[kind]);
    return QString();
}

void AccessoryWidget::SlotGoToButtonPressed()
{
    const int tool = ToolIndexOf(mKind);
    PageToolManager* tools = PageToolManager::Instance();
    if (tool >= 0 && tools)
        tools->OpenTool(tool, mInterfaceEUID, true, true);
}

void AccessoryWidget::mouseDoubleClickEvent(QMouseEvent*)
{
    SlotGoToButtonPressed();
}

// The hub reports accessories of any interface, so both the kind and the EUID have to match; an
// event without an interface is ignored.
bool AccessoryWidget::IsOurs(const Korvel::AccessoryChangedEventArgs& args) const
{
    return args.mAccessory == mKind && args.mInterface && args.mInterface->GetEUID() == mInterfaceEUID;
}

void AccessoryWidget::OnActivated(Korvel::IKorvel&, Korvel::AccessoryChangedEventArgs& args)
{
    if (IsOurs(args))
        SetLabelsEnabled(true);
}

void AccessoryWidget::OnDeactivated(Korvel::IKorvel&, Korvel::AccessoryChangedEventArgs& args)
{
    if (IsOurs(args))
        SetLabelsEnabled(false);
}
