#include "CrossPlatform/sensorsetup/VNHardwareSetupDisplayWidget.h"

#include "CrossPlatform/sensorsetup/BleSensorListFunctions.h"
#include "CrossPlatform/sensorsetup/BleSensorListItem.h"
#include "CrossPlatform/sensorsetup/ChooseMatchingBleSensorDialog.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/firmware/OrvikFirmwareUpgradeStatusEventArgs.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/WirelessDeviceInfo.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/InterfaceMatchCompleteEventArgs.h"
#include "hardware/manager/events/InterfaceMatchQueryEventArgs.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

constexpr int ListMargin = 5;
constexpr int FirstWirelessModel = 1024;
constexpr int LastWirelessModel = 1279;
constexpr int UpgradeComplete = 100;

QVector<WirelessDeviceInfo> AvailableDevices()
{
    QVector<WirelessDeviceInfo> devices;
    if (OrvikHardware* hub = OrvikHardware::Instance())
        hub->GetAvailableDevices(nullptr, devices);
    return devices;
}

} // namespace

VNHardwareSetupDisplayWidget::VNHardwareSetupDisplayWidget(QWidget* parent)
    : QFrame(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setObjectName(QStringLiteral("VNHardwareSetupDisplayWidget1"));
    mMainLayout = new QVBoxLayout();
    mMainLayout->setSpacing(0);
    mMainLayout->setContentsMargins(0, 0, 0, 0);

    auto* heading = new QHBoxLayout();
    heading->setContentsMargins(0, 0, 0, 0);
    mConnectionLabel = new QLabel(ZResourceManager::GetString(HeadingText), this);
    mConnectionLabel->setContentsMargins(0, 0, 0, 0);
    mConnectionLabel->setWordWrap(true);
    mConnectionLabel->setObjectName(QStringLiteral("HardwareSetupConnectionLabel"));
    heading->addWidget(mConnectionLabel);

    mScrollArea = new QScrollArea(this);
    mScrollArea->setObjectName(QStringLiteral("VNHardwareSetupDisplayWidget"));
    mScrollArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    mScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mScrollArea->hide();

    mListWidget = new QWidget(this);
    mListWidget->setObjectName(QStringLiteral("VNHardwareSetupDisplayWidget"));
    mListWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    mListWidget->setContentsMargins(ListMargin, ListMargin, ListMargin, ListMargin);
    mScrollArea->setWidget(mListWidget);
    mScrollArea->setWidgetResizable(true);

    mListLayout = new QVBoxLayout(mListWidget);
    mListLayout->setSpacing(0);
    mListLayout->setContentsMargins(0, 0, 0, 0);

    mMainLayout->addLayout(heading);
    mMainLayout->addWidget(mScrollArea);
    mMainLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Maximum, QSizePolicy::Expanding));
    setLayout(mMainLayout);

    for (const WirelessDeviceInfo& device : AvailableDevices())
        Admit(device);
    Subscribe(true);
}

VNHardwareSetupDisplayWidget::~VNHardwareSetupDisplayWidget()
{
    Subscribe(false);
}

void VNHardwareSetupDisplayWidget::Subscribe(bool subscribe)
{
    const ZTwoArgDelegate connected(this, &VNHardwareSetupDisplayWidget::OnInterfaceConnected);
    const ZTwoArgDelegate query(this, &VNHardwareSetupDisplayWidget::OnInterfaceMatchQuery);
    const ZTwoArgDelegate complete(this, &VNHardwareSetupDisplayWidget::OnInterfaceMatchComplete);
    const ZTwoArgDelegate status(this, &VNHardwareSetupDisplayWidget::OnFirmwareUpgradeStatus);
    if (OrvikHardware* hub = OrvikHardware::Instance()) {
        if (subscribe) {
            hub->OnInterfaceConnected.AddHandler(connected);
            hub->OnInterfaceMatchQuery.AddHandler(query);
            hub->OnInterfaceMatchComplete.AddHandler(complete);
        } else {
            hub->OnInterfaceConnected.RemoveHandler(connected);
            hub->OnInterfaceMatchQuery.RemoveHandler(query);
            hub->OnInterfaceMatchComplete.RemoveHandler(complete);
        }
    }
    FirmwareUpgradeManager* firmware = FirmwareUpgradeManager::Instance();
    if (subscribe)
        firmware->UpgradeStatus.AddHandler(status);
    else
        firmware->UpgradeStatus.RemoveHandler(status);
}

void VNHardwareSetupDisplayWidget::SetShown(bool shown)
{
    mConnectionLabel->setVisible(shown);
    mScrollArea->setVisible(shown);
    mShown = shown;
}

void VNHardwareSetupDisplayWidget::Refresh()
{
    RefreshDeviceList();
    UpdateVisibility();
}

QList<BleSensorListItem*> VNHardwareSetupDisplayWidget::GetRows() const
{
    QList<BleSensorListItem*> rows;
    for (int i = 0; i < mListLayout->count(); ++i) {
        if (auto* row = qobject_cast<BleSensorListItem*>(mListLayout->itemAt(i)->widget()))
            rows << row;
    }
    return rows;
}

void VNHardwareSetupDisplayWidget::Admit(const WirelessDeviceInfo& device)
{
    if (device.mType == SpectrometerType || device.mConnected || mItems.contains(device.mName))
        return;
    auto* item = new BleSensorListItem(DeviceIdFromName(device.mName), device, nullptr);
    item->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    AddDeviceItem(item);
}

void VNHardwareSetupDisplayWidget::AddDeviceItem(BleSensorListItem* item)
{
    if (BleSensorListItem* replaced = mItems.value(item->GetName()))
        RemoveDeviceItem(replaced);
    mItems.insert(item->GetName(), item);
    if (item->IsOtherDeviceKind())
        mListLayout->addWidget(item);
    else
        mListLayout->insertWidget(0, item);
    FitListHeight(item);
}

void VNHardwareSetupDisplayWidget::RemoveDeviceItem(BleSensorListItem* item)
{
    // Out of the list at once, deleted later: the row may be inside its own connection attempt.
    if (mItems.value(item->GetName()) == item)
        mItems.remove(item->GetName());
    mListLayout->removeWidget(item);
    item->hide();
    item->deleteLater();
    FitListHeight(nullptr);
}

void VNHardwareSetupDisplayWidget::UpdateVisibility()
{
    if (!mShown)
        return;
    const bool any = mListLayout->count() > 0;
    mConnectionLabel->setVisible(any);
    mScrollArea->setVisible(any);
}

void VNHardwareSetupDisplayWidget::FitListHeight(BleSensorListItem* sample)
{
    UpdateVisibility();
    int rowHeight = 0;
    if (sample)
        rowHeight = sample->sizeHint().height();
    else if (!mItems.isEmpty())
        rowHeight = mItems.first()->sizeHint().height();
    const QMargins margins = mListWidget->contentsMargins();
    // The scroll area's own frame too, or the rows would not fit and a scroll bar would show.
    const int height
        = rowHeight * mItems.size() + margins.top() + margins.bottom() + 2 * mScrollArea->frameWidth();
    mScrollArea->setMinimumHeight(height);
    mScrollArea->setMaximumHeight(height);
}

void VNHardwareSetupDisplayWidget::ClearPendingReconnect()
{
    mUpgradedDeviceName.clear();
    mUpgradedDeviceType = -1;
    mReconnectPending = false;
}

void VNHardwareSetupDisplayWidget::RefreshDeviceList()
{
    OrvikHardware* hub = OrvikHardware::Instance();
    const QVector<WirelessDeviceInfo> devices = AvailableDevices();
    for (const WirelessDeviceInfo& device : devices) {
        if (device.mType == SpectrometerType)
            continue;
        if (mReconnectPending && device.mName == mUpgradedDeviceName && !device.mConnected) {
            const int type = mUpgradedDeviceType;
            ClearPendingReconnect();
            Korvel::IInterface* iface = hub
                ? hub->CreateWirelessInterface(type, device.mSubtype, device.mName, false, false)
                : nullptr;
            if (iface)
                iface->Connect(device.mName);
            else
                qWarning() << "VNHardwareSetupDisplayWidget : no interface to reconnect" << device.mName;
            continue;
        }
        Admit(device);
    }
    // The connection above raises events that may change the rows: look each listing up again. From
    // the last listing up, so that a name listed twice keeps its first listing's signal.
    std::vector<BleSensorListItem*> listed;
    listed.reserve(size_t(devices.size()));
    for (auto device = devices.crbegin(); device != devices.crend(); ++device) {
        if (device->mConnected)
            continue;
        if (BleSensorListItem* item = mItems.value(device->mName)) {
            item->SetSortKey(device->mSignal);
            listed.push_back(item);
        }
    }
    std::sort(listed.begin(), listed.end());
    for (BleSensorListItem* item : mItems.values()) {
        if (!std::binary_search(listed.begin(), listed.end(), item) && !item->IsConnecting())
            RemoveDeviceItem(item);
    }
    SortListRows(mListLayout);
}

void VNHardwareSetupDisplayWidget::OnInterfaceConnected(
    Korvel::IKorvel&, Korvel::InterfaceEventArgs& arguments)
{
    Korvel::IInterface* iface = arguments.mInterface;
    if (!iface)
        return;
    if (!IsWirelessSensorKind(iface->GetType())) {
        RefreshDeviceList();
        UpdateVisibility();
        return;
    }
    for (BleSensorListItem* item : qAsConst(mItems)) {
        if (item->GetInterface() == iface && !item->IsConnected()) {
            RemoveDeviceItem(item);
            RefreshDeviceList();
            return;
        }
    }
}

void VNHardwareSetupDisplayWidget::OnInterfaceMatchQuery(
    Korvel::IKorvel&, Korvel::InterfaceMatchQueryEventArgs& arguments)
{
    ChooseMatchingBleSensorDialog dialog(arguments.mCandidates, arguments.mName, arguments.mValue != 0);
    const int result = IUserAsker::Instance().RunDialog(&dialog);
    arguments.mChoice = result == QDialog::Accepted ? dialog.GetSelectedRow() : -1;
}

void VNHardwareSetupDisplayWidget::OnInterfaceMatchComplete(
    Korvel::IKorvel&, Korvel::InterfaceMatchCompleteEventArgs& arguments)
{
    if (!IsWirelessSensorKind(arguments.mInterfaceType))
        return;
    const QString name = arguments.mName;
    BleSensorListItem* item = mItems.value(name);
    if (item && item->GetKind() == arguments.mInterfaceType && !item->IsConnecting()) {
        QPointer<BleSensorListItem> guard(item);
        item->ConnectToInterface(arguments.mInterface);
        // The attempt's own events may have taken the row off already.
        if (guard && mItems.value(name) == guard)
            RemoveDeviceItem(guard);
        RefreshDeviceList();
        return;
    }
    OrvikHardware* hub = OrvikHardware::Instance();
    Korvel::IInterface* iface = arguments.mInterface;
    if (!iface && hub)
        iface = hub->AddInterface(arguments.mInterfaceType, arguments.mSubtype);
    if (!iface)
        return;
    if (!iface->Connect(name) && !iface->IsInUse() && hub)
        hub->RemoveInterface(iface, true, true);
}

void VNHardwareSetupDisplayWidget::OnFirmwareUpgradeStatus(
    FirmwareUpgradeManager&, OrvikFirmwareUpgradeStatusEventArgs& arguments)
{
    if (arguments.mFailed || arguments.mCancel) {
        ClearPendingReconnect();
        return;
    }
    // A wireless sensor's device id is its interface type.
    const int64_t type = arguments.mDeviceId;
    if (!arguments.mFinished || arguments.mProgress != UpgradeComplete || type < FirstWirelessModel
        || type > LastWirelessModel)
        return;
    if (OrvikHardware* hub = OrvikHardware::Instance()) {
        for (Korvel::IInterface* iface : hub->GetInterfaces()) {
            if (iface->GetType() != type)
                continue;
            auto* own = dynamic_cast<OrvikInterface*>(iface);
            if (iface->GetDeviceName() == arguments.mDeviceName
                || (own && own->GetAdvertisedName() == arguments.mDeviceName)) {
                iface->Connect(QString());
                break;
            }
        }
    }
    mUpgradedDeviceName = arguments.mDeviceName;
    mUpgradedDeviceType = int(type);
    mReconnectPending = true;
}
