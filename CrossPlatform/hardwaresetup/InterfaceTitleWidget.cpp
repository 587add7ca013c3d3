/*
 * Builds one title row from a set-up record and keeps it in step with the device. The constructor
 * creates the widgets that the record's type and flags ask for, then subscribes to the hardware
 * hub and the experiment control; their handlers rewrite the labels in place. The interface
 * pointer is taken from the record at each use, so a null there is an ordinary case that methods
 * test first. Slots that run a dialog or act on an open menu check again afterwards what may have
 * changed meanwhile. Disconnecting the interface's look also ends a running remote-logging dialog.
 * The switch for identifiers in wired names is shared by all titles of the process.
 */
#include "CrossPlatform/hardwaresetup/InterfaceTitleWidget.h"

#include "CrossPlatform/hardwaresetup/AddKobriCartAccessoryUndoCommand.h"
#include "CrossPlatform/hardwaresetup/AddKobriCartOutputUndoCommand.h"
#include "CrossPlatform/hardwaresetup/RemoteLoggingConfigDialog.h"
#include "CrossPlatform/hardwaresetup/SensorWidgetBase.h"
#include "CrossPlatform/propertyadapters/sensors/IPropertySensorAdapter.h"
#include "CrossPlatform/propertyadapters/sensors/PropertyInterfaceAdapter.h"
#include "CrossPlatform/propertyadapters/sensors/SensorPropertyAdapterManager.h"
#include "CrossPlatform/sensorsetup/BleSensorListFunctions.h"
#include "CrossPlatform/sensorsetup/RemoteLoggingFunctions.h"
#include "CrossPlatform/sensorsetup/SensorSettingSnapshot.h"
#include "CrossPlatform/sensorsetup/SetupInterfaceInfo.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZClockedPropertyAnimation.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/ui/IUserAsker.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/events/BatteryStatusChangedEventArgs.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/manager/events/StressStrainUsageChangedEventArgs.h"
#include "hardware/measurements/IInterfaceChannel.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"

#include <QDebug>
#include <QDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QRectF>
#include <QSpacerItem>
#include <QStringList>
#include <QUuid>
#include <QVBoxLayout>

namespace {

constexpr int TitleComputerType = 14;
constexpr int TitleCartType = 1029;
constexpr int TitleStressStrainType = 1041;
// Both ends belong to the range, so it holds the cart (1029) and the stress-strain type (1041) as
// well. Types 24 and 29 are treated as wireless in some places but lie outside it and have to be
// tested separately.
constexpr int TitleFirstWirelessModel = 1024;
constexpr int TitleLastWirelessModel = 1279;
constexpr int TitleStressStrainBadge = 4000;
constexpr int TitleManualSampling = 2;
// Kept apart from QDialog::Rejected (0) and QDialog::Accepted (1), so the caller can tell a dialog
// closed by the title from one the user answered.
constexpr int TitleRemoteLoggingClosed = 2;
constexpr int TitleIconPixels = 32;
constexpr int TitleWarningPixels = 30;
constexpr int NotConnectedTooltip = 16528;
constexpr int NoBuiltInSensorsTooltip = 16539;
constexpr int TitleOnBoardType = 23;

constexpr int NameWithIdText = 10154;
constexpr int ComputerNameText = 10270;
constexpr int RemoveInterfaceText = 10465;
constexpr int RemoveItemText = 10467;
constexpr int DisconnectTooltip = 12996;
constexpr int RemoteLoggingTooltip = 13031;
constexpr int CartMenuTooltip = 13119;
constexpr int StressStrainTooltip = 13621;
constexpr int PropertiesTooltip = 10510;

// The cart menu's entries: text and data value, in menu order.
constexpr int TitleCartMenuEntries[][2]
    = { { 13118, 1 }, { 13560, 4 }, { 13507, 3 }, { 13526, 2 }, { 13625, 5 } };
// This and the motor entry must equal the data values in the table above: SlotMenuTriggered picks
// its command by the action's data, not by its position in the menu.
constexpr int CartFanEntry = 1;
constexpr int CartMotorEntry = 4;
constexpr int CartFanOutput = 7;
constexpr int CartMotorOutput = 12;

// Changing this repaints nothing. A title picks it up when its name is next built, in the
// constructor or through RefreshName.
bool gTitleWiredNames = false;

bool IsTitleWirelessModel(int type)
{
    return type >= TitleFirstWirelessModel && type <= TitleLastWirelessModel;
}

// The wireless types whose names never carry their identifiers: every wireless one but the cart.
bool IsTitlePlainWireless(int type)
{
    // Type 1041, 24 or 29 gives true. The cart, 1029, gives false although it is in the wireless
    // range, and so does a type such as 17.
    return type != TitleCartType && (type == 24 || type == 29 || IsTitleWirelessModel(type));
}

QString JoinTitleNameAndId(const QString& name, const QString& id)
{
    QString pattern = ZResourceManager::GetString(NameWithIdText);
    // A translated text that lacks a placeholder would lose the name or the identifier, so such a
    // pattern is replaced by the plain "name id" form.
    if (!pattern.contains(QLatin1String("%1")) || !pattern.contains(QLatin1String("%2")))
        pattern = QStringLiteral("%1 %2");
    // The two-argument form of arg fills both places in one pass. With chained calls, a device
    // name that itself contains "%2" would have the identifier put inside it.
    return pattern.arg(name, id);
}

// Looks at the first channel alone. The result is null when there are no channels, when the first
// entry is null or when that channel has no sensor, so callers have to test it.
Korvel::ISensor* TitleFirstChannelSensor(Korvel::IInterface& iface)
{
    const QVector<Korvel::IInterfaceChannel*> channels = iface.GetChannels();
    return !channels.isEmpty() && channels.first() ? channels.first()->GetSensor() : nullptr;
}

QPixmap TitlePicture(const QString& path, int size)
{
    // An empty path gives a null pixmap, which blanks the label it is set on. QIcon does not
    // enlarge a small image, so the result can be smaller than the size asked for.
    return path.isEmpty() ? QPixmap() : QIcon(path).pixmap(size, size, QIcon::Normal, QIcon::Off);
}

const char* const TitleFocusLostStyle
    = "#InterfaceNameWidget { background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, "
      "stop:0 #ffffff, stop:1.0 #e5e5e5); \t\t\t\t\t\tborder: 1px solid #9A9A9A; \t\t\t\t\t\tmargin:0; }";
// The numbered places take red, green and blue from SetColor. The selector is the object name
// given in the constructor, which keeps the gradient off the child labels and buttons.
const char* const TitleColorStyle
    = "#InterfaceNameWidget { background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, "
      "stop:0 rgb(229,229,229), stop:1.0 rgb(%1, %2, %3)); \t\t\t\t\tborder: 1px solid #5c5c5c; "
      "\t\t\t\t\tmargin:0; }";

// Either adds or removes the delegate, so that subscribing and unsubscribing share one list.
template <typename Event, typename Delegate>
void ToggleTitleHandler(Event& event, const Delegate& delegate, bool add)
{
    if (add)
        event.AddHandler(delegate);
    else
        event.RemoveHandler(delegate);
}

} // namespace

// Equal to the fixed upper stop of the colour style, so the highlight begins as a flat grey and
// only the lower edge darkens, from 229 to 183.
const QColor InterfaceTitleWidget::HighlightStart(229, 229, 229);
const QColor InterfaceTitleWidget::HighlightEnd(183, 183, 183);

// Accepts a null record: the type then counts as 0, the name is empty, and the optional parts are
// left out. The record is held as a plain pointer and not owned, so it has to outlive the title.
InterfaceTitleWidget::InterfaceTitleWidget(SetupInterfaceInfo* info, QWidget* parent)
    : QFrame(parent)
    , mInfo(info)
{
    // Both style sheets select the frame by this name. With another name here neither the
    // highlight nor the focus-lost look would apply.
    setObjectName(QStringLiteral("InterfaceNameWidget"));
    // A click has to give the row the focus: the Delete key arrives through it, and losing it is
    // what ends the highlight.
    setFocusPolicy(Qt::ClickFocus);
    mLayout = new QHBoxLayout;
    mLayout->setContentsMargins(10, 4, 10, 4);
    const int type = mInfo ? mInfo->mInterfaceType : 0;

    mIconLabel = new QLabel(this);
    mIconLabel->setObjectName(QStringLiteral("WirelessSensorIcon"));
    mIconLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Some types have no picture. The minimum size keeps the icon's place then, so the name does
    // not shift to the left.
    mIconLabel->setMinimumSize(TitleIconPixels, TitleIconPixels);
    // Rows start in the disconnected look until UpdateInterfaceIcon is called with true. The
    // computer's row gets no warning here, and the on-board type (23) decides by its sensors
    // whatever is passed.
    if (type != TitleComputerType)
        UpdateInterfaceIcon(false);
    mLayout->addWidget(mIconLabel);

    mNameColumn = new QVBoxLayout;
    mNameColumn->setSpacing(0);
    mNameLabel = new QLabel(this);
    mNameLabel->setObjectName(QStringLiteral("InterfaceNameLabel"));
    mNameLabel->setTextFormat(Qt::PlainText);
    mNameLabel->setText(BuildNameText(mInfo, gTitleWiredNames));
    mNameColumn->addWidget(mNameLabel);
    // Without the flag the label stays null, which is why the code that updates the identifier
    // tests the pointer first.
    if (HasFlag(SetupInterfaceInfo::DeviceIdFlag)) {
        mDeviceIdLabel = new QLabel(this);
        mDeviceIdLabel->setObjectName(QStringLiteral("InterfaceDeviceIDLabel"));
        mDeviceIdLabel->setTextFormat(Qt::PlainText);
        mDeviceIdLabel->setText(BuildDeviceIdText());
        mNameColumn->addWidget(mDeviceIdLabel);
    }
    mLayout->addLayout(mNameColumn);
    mLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Preferred));

    if (type == TitleCartType) {
        mCartMenuButton = AddButton(QStringLiteral("ico_add_kobri_cart_accessory.png"), CartMenuTooltip);
        mCartMenuButton->setObjectName(QStringLiteral("InterfaceNameWidgetMenuButton"));
        mCartMenu = new QMenu(mCartMenuButton);
        mCartMenu->setObjectName(QStringLiteral("CartAccessoryMenu"));
        mCartMenuButton->setMenu(mCartMenu);
        mCartMenuButton->setPopupMode(QToolButton::InstantPopup);
        // The entries are filled in each time the menu opens, since whether they are enabled
        // depends on the cart's state at that moment.
        connect(mCartMenu, &QMenu::aboutToShow, this, &InterfaceTitleWidget::SlotAboutToShowMenu);
        connect(mCartMenu, &QMenu::triggered, this, &InterfaceTitleWidget::SlotMenuTriggered);
    }
    if (type == TitleStressStrainType) {
        mStressStrainIcon = new QLabel(this);
        mStressStrainIcon->setObjectName(QStringLiteral("WirelessSensorIcon"));
        mStressStrainIcon->setPixmap(
            TitlePicture(ZHWResourceInfo::Instance().GetIconPath(TitleStressStrainBadge), TitleIconPixels));
        mStressStrainIcon->setToolTip(ZResourceManager::GetString(StressStrainTooltip));
        // Stays hidden until a usage event names this interface's first sensor.
        mStressStrainIcon->hide();
        mLayout->addWidget(mStressStrainIcon);
    }
    mBatteryLabel = new QLabel(this);
    // Loads the full-battery picture and sets mBatteryLow to match it. OnBatteryStatusChanged
    // reacts to differences alone, so picture and flag have to agree from the start.
    SetBattery(false);
    mBatteryLabel->hide();
    mLayout->addWidget(mBatteryLabel);

    mRemoteLoggingButton = AddButton(QStringLiteral("StartDataLogging.png"), RemoteLoggingTooltip);
    mRemoteLoggingButton->setIconSize(QSize(TitleIconPixels, TitleIconPixels));
    // This button, the battery label and the disconnect and properties buttons start hidden, and
    // nothing in this class shows them again. They are reached through the getters.
    mRemoteLoggingButton->hide();
    connect(
        mRemoteLoggingButton, &QToolButton::clicked, this, &InterfaceTitleWidget::SlotConfigureRemoteLogging);
    mDisconnectButton = AddButton(QStringLiteral("ico_disconnect_sensor.png"), DisconnectTooltip);
    mDisconnectButton->hide();
    connect(mDisconnectButton, &QToolButton::clicked, this, &InterfaceTitleWidget::SlotDisconnectSensor);
    mPropertiesButton = AddButton(QStringLiteral("general_Options.ico"), PropertiesTooltip);
    mPropertiesButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    mPropertiesButton->hide();
    connect(mPropertiesButton, &QToolButton::clicked, this, &InterfaceTitleWidget::SlotInterfaceProperties);

    // Has to follow the creation of the widgets: the handlers use the name label and the logging
    // button without a null test, and Subscribe looks at the stress-strain icon to decide on one
    // of its events.
    Subscribe();
    setLayout(mLayout);
}

// The handler host takes the subscriptions back.
InterfaceTitleWidget::~InterfaceTitleWidget() = default;

void InterfaceTitleWidget::SetWiredNames(bool on)
{
    gTitleWiredNames = on;
}

bool InterfaceTitleWidget::IsWiredNames()
{
    return gTitleWiredNames;
}

// Appends the button to the row at once, so the order of the calls in the constructor is the order
// from left to right.
ZToolButton* InterfaceTitleWidget::AddButton(const QString& icon, int tooltip)
{
    auto* button = new ZToolButton(this);
    button->setAutoRaise(true);
    button->setIcon(QIcon(ZResourceManager::GetImagePath(icon)));
    button->setToolTip(ZResourceManager::GetString(tooltip));
    mLayout->addWidget(button);
    return button;
}

QToolButton* InterfaceTitleWidget::GetCartMenuButton() const
{
    return mCartMenuButton;
}

QToolButton* InterfaceTitleWidget::GetRemoteLoggingButton() const
{
    return mRemoteLoggingButton;
}

QToolButton* InterfaceTitleWidget::GetDisconnectButton() const
{
    return mDisconnectButton;
}

QToolButton* InterfaceTitleWidget::GetPropertiesButton() const
{
    return mPropertiesButton;
}

// Reads the record afresh on every call, so a pointer replaced or cleared there is noticed. Code
// that has run an event loop should call this again and not go on with an earlier result.
Korvel::IInterface* InterfaceTitleWidget::Interface() const
{
    return mInfo ? mInfo->mInterface : nullptr;
}

bool InterfaceTitleWidget::HasFlag(quint32 flag) const
{
    return mInfo && (mInfo->mFlags & flag);
}

// The base name is the fixed computer text, else the first channel's sensor name for a
// single-sensor record, else the catalogue name of the type. A wired interface with identifier
// "A1" but no HasIdentifier shows just its base name while wiredNames is false, and has "A1"
// joined to it while it is true.
QString InterfaceTitleWidget::BuildNameText(const SetupInterfaceInfo* info, bool wiredNames)
{
    Korvel::IInterface* iface = info ? info->mInterface : nullptr;
    if (!iface)
        return QString();
    const int type = iface->GetType();
    const bool plainWireless = IsTitlePlainWireless(type);
    QString base;
    Korvel::ISensor* single
        = (info->mFlags & SetupInterfaceInfo::SingleSensorFlag) ? TitleFirstChannelSensor(*iface) : nullptr;
    if (type == TitleComputerType)
        base = ZResourceManager::GetString(ComputerNameText);
    else if (single)
        base = single->GetName();
    else
        base = ZHWResourceInfo::Instance().GetInterfaceName(type);
    if (plainWireless)
        return base;
    const QString id = iface->GetIdentifier();
    if (iface->HasIdentifier() || (wiredNames && !id.isEmpty()))
        return JoinTitleNameAndId(base, id);
    return base;
}

void InterfaceTitleWidget::RefreshName()
{
    mNameLabel->setText(BuildNameText(mInfo, gTitleWiredNames));
}

// Tries the sources in order: the plain name for interfaces without Bluetooth, the advertised name
// for a connected Bluetooth device, the port name for one with a USB driver, and last the
// identifier or the name.
QString InterfaceTitleWidget::BuildDeviceIdText() const
{
    Korvel::IInterface* iface = Interface();
    if (!iface)
        return QString();
    const int type = iface->GetType();
    auto* own = dynamic_cast<OrvikInterface*>(iface);
    if (!own || !OrvikInterface::IsBluetoothCapableType(type))
        return iface->GetName();
    OrvikBLEDriver* driver = own->GetBleDriver();
    // Both conditions count. A device that has its Bluetooth driver but is not connected falls
    // through to the USB and identifier cases below.
    if (driver && own->IsConnected()) {
        // The name the driver read last: reading it here would hold the poll up to a second.
        return DeviceIdText(own->GetAdvertisedName(), own->GetDeviceNumberText(), driver->GetCachedName());
    }
    if (own->GetUsbDriver())
        return own->GetPortName();
    return IsTitleWirelessModel(type) ? iface->GetIdentifier() : iface->GetName();
}

QString InterfaceTitleWidget::DeviceIdText(
    const QString& advertisedName, const QString& deviceNumber, const QString& deviceName)
{
    // "Force Sensor 123-456" becomes "123-456 Force Sensor". Splitting keeps empty parts, so a
    // double blank inside the name survives the join. An empty name splits into one empty word and
    // therefore takes the fallback below.
    QStringList words = advertisedName.split(QLatin1Char(' '));
    if (words.size() < 2)
        return deviceNumber + QLatin1Char(' ') + deviceName;
    words.prepend(words.takeLast());
    return words.join(QLatin1Char(' '));
}

QPixmap InterfaceTitleWidget::InterfacePixmap(int interfaceType, int variant)
{
    const auto image = [](const char* name) {
        return TitlePicture(ZResourceManager::GetImagePath(QLatin1String(name)), TitleIconPixels);
    };
    switch (interfaceType) {
    case 16:
        return image("Interface_Brenxlink.png");
    case 17:
    // Listed here although it is the first type of the wireless range: the switch runs before the
    // range test, so this type gets the fixed image and its variant is ignored.
    case TitleFirstWirelessModel:
        return image("InterfaceSkerrit.png");
    case 18:
        return image("Ohaus.png");
    case 21:
        // Ignores the caller's variant and uses the smaller, 30-pixel size.
        return TitlePicture(ZHWResourceInfo::Instance().GetDiscoveryImagePath(21, 0), TitleWarningPixels);
    case 22:
        return image("InterfaceRQ620.png");
    default:
        break;
    }
    if (interfaceType == 24 || interfaceType == 29 || IsTitleWirelessModel(interfaceType))
        return TitlePicture(
            ZHWResourceInfo::Instance().GetDiscoveryImagePath(interfaceType, variant), TitleIconPixels);
    return QPixmap();
}

void InterfaceTitleWidget::SetIcon(const QPixmap& pixmap)
{
    mIconLabel->setPixmap(pixmap);
}

// The icon, its tooltip and mWarningShown change together here, so ShowsWarningIcon matches what
// is displayed. Without an interface all three stay as they were.
void InterfaceTitleWidget::UpdateInterfaceIcon(bool connected)
{
    Korvel::IInterface* iface = Interface();
    if (!iface)
        return;
    // The computer's own sensors are always there: the triangle says only that it has none of them.
    if (mInfo->mInterfaceType == TitleOnBoardType)
        connected = !iface->GetSensors().isEmpty();
    if (connected) {
        auto* own = dynamic_cast<OrvikInterface*>(iface);
        // An interface that is not an OrvikInterface has no variant to ask for and uses variant 0.
        SetIcon(InterfacePixmap(mInfo->mInterfaceType, own ? own->GetVariant() : 0));
        mIconLabel->setToolTip(QString());
        mWarningShown = false;
        return;
    }
    SetIcon(TitlePicture(
        ZResourceManager::GetImagePath(QStringLiteral("general_Warning.ico")), TitleWarningPixels));
    // The triangle says why it is there.
    mIconLabel->setToolTip(ZResourceManager::GetString(
        mInfo->mInterfaceType == TitleOnBoardType ? NoBuiltInSensorsTooltip : NotConnectedTooltip));
    mWarningShown = true;
    CloseRemoteLoggingDialog();
}

// On disconnection the placeholder goes to types 1024 to 1279, the cart included. Other types, 24
// and 29 among them, keep the text they showed last.
void InterfaceTitleWidget::UpdateDeviceIdLabel(bool connected)
{
    if (!mDeviceIdLabel || !Interface())
        return;
    if (connected)
        mDeviceIdLabel->setText(BuildDeviceIdText());
    else if (IsTitleWirelessModel(Interface()->GetType()))
        mDeviceIdLabel->setText(QStringLiteral("000-000"));
}

void InterfaceTitleWidget::UpdateSingleSensorName()
{
    Korvel::IInterface* iface = Interface();
    if (!iface || !HasFlag(SetupInterfaceInfo::SingleSensorFlag))
        return;
    Korvel::ISensor* sensor = TitleFirstChannelSensor(*iface);
    // Without a sensor the present name stays, so the row does not go blank.
    if (!sensor)
        return;
    const QString id = iface->GetIdentifier();
    const bool withId = !iface->HasIdentifier() && !IsTitlePlainWireless(iface->GetType()) && !id.isEmpty();
    mNameLabel->setText(withId ? JoinTitleNameAndId(sensor->GetName(), id) : sensor->GetName());
}

bool InterfaceTitleWidget::IsKobriCart() const
{
    return Interface() && Interface()->GetType() == TitleCartType;
}

// Loads the image on every call. The caller checks for a change first.
void InterfaceTitleWidget::SetBattery(bool low)
{
    mBatteryLow = low;
    mBatteryLabel->setPixmap(
        TitlePicture(ZResourceManager::GetImagePath(
                         low ? QStringLiteral("BatteryEmpty.png") : QStringLiteral("BatteryFull.png")),
            TitleIconPixels));
}

void InterfaceTitleWidget::SetRemoteLoggingDialog(QDialog* dialog)
{
    mRemoteLoggingDialog = dialog;
}

void InterfaceTitleWidget::SlotConfigureRemoteLogging()
{
    Korvel::IInterface* iface = Interface();
    // A dialog that is already up makes a further request do nothing, so at most one runs for each
    // title.
    if (!iface || mRemoteLoggingDialog)
        return;
    // Taken before the dialog opens, because a cancelled or failed set-up has to bring back the
    // settings from before it.
    const SensorSettingSnapshot snapshot = SensorSettingSnapshot::Take(LoggingSensorsOf(iface));
    // The dialog runs its own event loop, in which this title can be deleted. The guarded pointer
    // turns null then and can be tested without touching the object.
    QPointer<InterfaceTitleWidget> self(this);
    // Lives on the stack and is not a child of this title. As a child it would be deleted along
    // with the title and then destroyed a second time on leaving this function.
    RemoteLoggingConfigDialog dialog(iface, GetDialogParent());
    SetRemoteLoggingDialog(&dialog);
    const int result = IUserAsker::Instance().RunDialog(&dialog);
    // Has to come before any use of a member, the clearing of the dialog pointer included.
    if (!self)
        return;
    SetRemoteLoggingDialog(nullptr);
    // Closed from the title, by a disconnection for instance: the sensors are left alone and the
    // snapshot is dropped.
    if (result == TitleRemoteLoggingClosed)
        return;
    // The device may have gone during the dialog's loop, and its sensors with it: the interface is
    // looked up again and what went is never read.
    Korvel::IInterface* present = Interface();
    // Compares addresses without reading through them, so the old pointer may already be stale. A
    // different interface in the record must not receive the snapshot of the former one.
    if (!present || present != dialog.GetInterface()) {
        qDebug().noquote() << "InterfaceTitleWidget : the device left while its logging was set up";
        return;
    }
    // A cancel or a start that did not happen leave the sensors as they were.
    if (result != QDialog::Accepted || !dialog.StartLogging())
        SensorSettingSnapshot::Restore(LoggingSensorsOf(present), snapshot);
}

void InterfaceTitleWidget::CloseRemoteLoggingDialog()
{
    // Ends the dialog's loop with result 2, which SlotConfigureRemoteLogging then receives. The
    // pointer is not cleared here; that slot does it once the dialog has returned.
    if (mRemoteLoggingDialog)
        mRemoteLoggingDialog->done(TitleRemoteLoggingClosed);
}

// The writer of the Color property, called by the highlight animation for each step. The last
// step, 183 for all three parts, puts "rgb(183, 183, 183)" into the lower stop.
void InterfaceTitleWidget::SetColor(const QColor& color)
{
    mColor = color;
    setStyleSheet(QString::fromLatin1(TitleColorStyle).arg(color.red()).arg(color.green()).arg(color.blue()));
}

void InterfaceTitleWidget::SlotAboutToShowMenu()
{
    if (!mCartMenu)
        return;
    mCartMenu->clear();
    Korvel::IInterface* iface = Interface();
    // Remembered for SlotMenuTriggered, which drops the choice if a device that was connected here
    // has gone by then.
    mMenuShownConnected = iface && iface->IsConnected();
    // The entries can be chosen while the accessory type is 0. With any other value they are all
    // shown greyed.
    const bool enabled = iface && iface->GetAccessoryType() == 0;
    for (const auto& entry : TitleCartMenuEntries) {
        QAction* action = mCartMenu->addAction(ZResourceManager::GetString(entry[0]));
        action->setData(entry[1]);
        action->setEnabled(enabled);
    }
}

void InterfaceTitleWidget::SlotMenuTriggered(QAction* action)
{
    Korvel::IInterface* iface = Interface();
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    // The interface may have left, or lost its device, while the menu was open.
    if (!iface || !action || !hub || !hub->GetInterfaces().contains(iface)
        || (mMenuShownConnected && !iface->IsConnected()))
        return;
    const int entry = action->data().toInt();
    switch (entry) {
    case CartFanEntry:
        // The change goes through the undo stack and is not made directly. Entry 1 asks for output
        // 7 and entry 4 for output 12.
        ZUndoStack::Instance()->Push(new AddKobriCartOutputUndoCommand(iface, CartFanOutput));
        break;
    case CartMotorEntry:
        ZUndoStack::Instance()->Push(new AddKobriCartOutputUndoCommand(iface, CartMotorOutput));
        break;
    case 2:
    case 3:
    case 5:
        // For these three the menu's data value is handed on unchanged as the accessory, so
        // renumbering the table would change what is added.
        ZUndoStack::Instance()->Push(new AddKobriCartAccessoryUndoCommand(iface, entry));
        break;
    default:
        break;
    }
}

void InterfaceTitleWidget::SlotDisconnectSensor()
{
    Korvel::IInterface* iface = Interface();
    if (!iface)
        return;
    ZExperimentControl* control = ZExperimentControl::Instance();
    ExperimentControls::IExperimentSettings* settings = control ? control->GetActiveSettings() : nullptr;
    // A manual-sampling run is stopped before the interface is disconnected. Other recording modes
    // are not touched here.
    if (settings && settings->GetRecordingMode() == TitleManualSampling)
        control->Stop();
    iface->Connect(QString());
}

void InterfaceTitleWidget::SlotInterfaceProperties()
{
    Korvel::IInterface* iface = Interface();
    if (!iface)
        return;
    // On the stack: it has to exist until the property dialog returns, and it does, as the dialog
    // is run within this function.
    PropertyInterfaceAdapter adapter(iface);
    QList<QPair<QObject*, int>> adapters { { &adapter, 0 } };
    // The sensor's adapter comes from the manager and is not owned here. It may be deleted while
    // the dialog is open, and the guarded pointer shows that afterwards.
    QPointer<IPropertySensorAdapter> sensorAdapter;
    if (HasFlag(SetupInterfaceInfo::SingleSensorFlag)) {
        if (Korvel::ISensor* sensor = TitleFirstChannelSensor(*iface)) {
            if (QObject* cached = SensorPropertyAdapterManager::Instance()->GetSensorAdapter(sensor)) {
                // Added to the dialog even if the cast below fails. In that case just the call
                // after the dialog is left out.
                adapters.append({ cached, 1 });
                sensorAdapter = dynamic_cast<IPropertySensorAdapter*>(cached);
            }
        }
    }
    IWorkspace* workspace = GetCurrentWorkspace();
    if (!workspace)
        return;
    // The sensor's pending changes (an ISE chosen in the dialog) take effect once the dialog was accepted.
    if (workspace->ShowWidgetPropertyDialog(this, adapters, QRectF(rect()), iface->GetEUID())
        && sensorAdapter)
        sensorAdapter->OnPropertiesClosed();
}

// A disconnected interface can be removed, a connected one only if its record carries the
// disconnect flag. The Delete key and the context menu both ask here, so they follow one rule.
bool InterfaceTitleWidget::MayRemove() const
{
    Korvel::IInterface* iface = Interface();
    return iface && (!iface->IsConnected() || HasFlag(SetupInterfaceInfo::DisconnectFlag));
}

void InterfaceTitleWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && MayRemove())
        emit RemoveInterface(mInfo);
    QFrame::keyPressEvent(event);
}

void InterfaceTitleWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        if (!MayRemove())
            return;
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("InterfaceRemoveMenu"));
        const int text = HasFlag(SetupInterfaceInfo::DrawingFlag) ? RemoveInterfaceText : RemoveItemText;
        menu.addAction(ZResourceManager::GetString(text))->setData(1);
        // The menu has a single entry, so any chosen action means removal, and a null result means
        // it was dismissed.
        if (IUserAsker::Instance().ExecMenu(&menu, event->globalPos()))
            emit RemoveInterface(mInfo);
        return;
    }
    // While the row is highlighted further clicks do not start the animation again. Losing the
    // focus clears the flag.
    if (event->button() != Qt::LeftButton || mHighlighted)
        return;
    mHighlighted = true;
    // Deletes itself when it ends or is stopped, so no animation outlives its run.
    auto* animation = new ZClockedPropertyAnimation(this, "Color", this);
    animation->setDuration(HighlightMs);
    animation->setStartValue(HighlightStart);
    animation->setEndValue(HighlightEnd);
    animation->Start(QAbstractAnimation::DeleteWhenStopped);
}

void InterfaceTitleWidget::focusOutEvent(QFocusEvent* event)
{
    QFrame::focusOutEvent(event);
    setStyleSheet(QString::fromLatin1(TitleFocusLostStyle));
    mHighlighted = false;
}

// Without a hub the title still follows the experiment state, but no device events. An event added
// here needs its counterpart in UnsubscribeAll.
void InterfaceTitleWidget::Subscribe()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (hub) {
        ToggleTitleHandler(hub->OnBatteryStatusChanged,
            ZTwoArgDelegate(this, &InterfaceTitleWidget::OnBatteryStatusChanged), true);
        ToggleTitleHandler(hub->OnSensorNameChanged,
            ZTwoArgDelegate(this, &InterfaceTitleWidget::OnSensorNameChanged), true);
        ToggleTitleHandler(hub->OnSensorDisplayNameChanged,
            ZTwoArgDelegate(this, &InterfaceTitleWidget::OnSensorChanged), true);
        ToggleTitleHandler(hub->OnInterfaceNameChanged,
            ZTwoArgDelegate(this, &InterfaceTitleWidget::OnInterfaceNameChanged), true);
        // The icon exists for the stress-strain type alone, so other titles are spared this event.
        if (mStressStrainIcon) {
            ToggleTitleHandler(hub->OnStressStrainUsageChanged,
                ZTwoArgDelegate(this, &InterfaceTitleWidget::OnStressStrainUsageChanged), true);
        }
    }
    if (ZExperimentControl* control = ZExperimentControl::Instance())
        control->StateChanged.AddHandler(ZTwoArgDelegate(this, &InterfaceTitleWidget::OnStateChanged));
}

// Passes delegates built from the same object and methods as in Subscribe. The hub and the control
// are looked up again, as either may no longer be available by now.
void InterfaceTitleWidget::UnsubscribeAll()
{
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        ToggleTitleHandler(hub->OnBatteryStatusChanged,
            ZTwoArgDelegate(this, &InterfaceTitleWidget::OnBatteryStatusChanged), false);
        ToggleTitleHandler(hub->OnSensorNameChanged,
            ZTwoArgDelegate(this, &InterfaceTitleWidget::OnSensorNameChanged), false);
        ToggleTitleHandler(hub->OnSensorDisplayNameChanged,
            ZTwoArgDelegate(this, &InterfaceTitleWidget::OnSensorChanged), false);
        ToggleTitleHandler(hub->OnInterfaceNameChanged,
            ZTwoArgDelegate(this, &InterfaceTitleWidget::OnInterfaceNameChanged), false);
        ToggleTitleHandler(hub->OnStressStrainUsageChanged,
            ZTwoArgDelegate(this, &InterfaceTitleWidget::OnStressStrainUsageChanged), false);
    }
    if (ZExperimentControl* control = ZExperimentControl::Instance())
        control->StateChanged.RemoveHandler(ZTwoArgDelegate(this, &InterfaceTitleWidget::OnStateChanged));
}

void InterfaceTitleWidget::OnBatteryStatusChanged(
    Korvel::IKorvel&, Korvel::BatteryStatusChangedEventArgs& args)
{
    // The connection poll reports the device's battery status (anything but 0 is a low battery) on
    // every turn: the picture is only loaded again when the status changes.
    const bool low = args.mLevel != 0;
    // The first test is needed: with no interface of its own, a title would otherwise match an
    // event whose interface is null as well.
    if (Interface() && args.mInterface == Interface() && low != mBatteryLow)
        SetBattery(low);
}

void InterfaceTitleWidget::OnSensorNameChanged(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    Korvel::IInterface* iface = Interface();
    // Events arrive for sensors of other interfaces too, so the sensor has to be among this one's
    // before its name is shown.
    if (iface && HasFlag(SetupInterfaceInfo::SingleSensorFlag) && args.mSensor
        && iface->GetSensors().contains(args.mSensor))
        mNameLabel->setText(args.mSensor->GetName());
}

// Rebuilds the texts for any sensor's change without looking at the arguments.
void InterfaceTitleWidget::OnSensorChanged(Korvel::IKorvel&, Korvel::SensorEventArgs&)
{
    RefreshName();
    if (mDeviceIdLabel)
        mDeviceIdLabel->setText(BuildDeviceIdText());
}

void InterfaceTitleWidget::OnInterfaceNameChanged(Korvel::IKorvel&, Korvel::InterfaceEventArgs& args)
{
    // The driver has read the device's name: its cached name is fresh now.
    if (!Interface() || args.mInterface != Interface())
        return;
    RefreshName();
    // While disconnected the identifier line is left alone, so the "000-000" placeholder is not
    // overwritten.
    if (mDeviceIdLabel && Interface()->IsConnected())
        mDeviceIdLabel->setText(BuildDeviceIdText());
}

void InterfaceTitleWidget::OnStressStrainUsageChanged(
    Korvel::IKorvel&, Korvel::StressStrainUsageChangedEventArgs& args)
{
    Korvel::IInterface* iface = Interface();
    // Tests that the event comes from a stress-strain interface, not that it is this title's own.
    // Whether it concerns this row is decided by the sensors below.
    if (!mStressStrainIcon || !iface || !args.mInterface || !args.mInterface->AsStressStrainInterface())
        return;
    const QVector<Korvel::ISensor*> sensors = iface->GetSensors();
    Korvel::ISensor* first = sensors.isEmpty() ? nullptr : sensors.first();
    if (!first)
        return;
    // If this row's first sensor was in use before, the badge goes; if it is the one in use now,
    // the badge appears. A switch between two other sensors changes nothing. The previous sensor
    // is tested first, so an event naming one sensor as both hides the badge.
    if (first == args.mPreviousSensor)
        mStressStrainIcon->hide();
    else if (first == args.mSensor)
        mStressStrainIcon->show();
}

void InterfaceTitleWidget::OnStateChanged(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs& args)
{
    // Collecting (waiting, recording, monitoring): no remote logging and no new cart accessory.
    const bool enabled = SensorWidgetBase::IsToggleState(args.NewState);
    // Changes whether the button can be pressed, not whether it is visible. The logging button
    // exists in every title, the cart's menu button in cart titles alone.
    mRemoteLoggingButton->setEnabled(enabled);
    if (mCartMenuButton)
        mCartMenuButton->setEnabled(enabled);
}
