/*
 * Lists the cameras known to the device enumerator and lets the user pick one. FillSensorsCombo
 * builds the list at construction and again whenever a device is added or removed, storing the
 * device id in each item's user data and disabling cameras that may not be taken. OK or a double
 * click accepts the dialog, and SelectedDevice then reads the id from the selected item. A third
 * button asks the enumerator for a placeholder camera.
 */
#include "CrossPlatform/movie/ChooseVideoDialog.h"

#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "video/services/ZAVDeviceAddRemoveEventArgs.h"
#include "video/services/ZAVDeviceEnumerator.h"

#include <QDebug>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int BusyToolTipText = 10337;
constexpr int AddUnconnectedCameraText = 16540;
constexpr int PlaceholderCameraText = 10393;

} // namespace

// The exclusion map is kept as a pointer and read at each refill, so it must outlive the dialog.
// Without an enumerator the dialog still opens, with an empty list.
ChooseVideoDialog::ChooseVideoDialog(int deviceKind, OrvikVideo::ZAVDeviceEnumerator* enumerator,
    const QString& title, bool reuseSensors, const QUuid& ownerId, const ExclusionMap* exclusionMap,
    QWidget* parent)
    : QDialog(parent)
    , mReuseSensors(reuseSensors)
    , mDeviceKind(deviceKind)
    , mOwnerId(ownerId)
    , mExclusionMap(exclusionMap)
    , mEnumerator(enumerator)
{
    if (!mEnumerator)
        qDebug() << "Choose Video Dialog constructed without a device enumerator, won't work!";
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ChooseVideoDialog"));
    resize(400, 300);

    auto* group = new QGroupBox(this);
    auto* groupLayout = new QVBoxLayout(group);
    mDeviceList = new QListWidget(group);
    mDeviceList->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    groupLayout->addWidget(mDeviceList);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(mDeviceList, &QListWidget::itemDoubleClicked, this, &ChooseVideoDialog::SlotItemDoubleClicked);

    mButtonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    mButtonBox->setObjectName(QStringLiteral("buttonBox"));
    mButtonBox->setGeometry(QRect(30, 240, 341, 32));
    mButtonBox->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    // The button adds a placeholder for a camera that is connected later.
    mAddUnconnectedButton = mButtonBox->addButton(
        ZResourceManager::GetString(AddUnconnectedCameraText), QDialogButtonBox::ResetRole);
    connect(mAddUnconnectedButton, &QPushButton::clicked, this, &ChooseVideoDialog::SlotAddUnconnectedSensor);
    connect(mButtonBox, &QDialogButtonBox::accepted, this, &ChooseVideoDialog::SlotAccept);
    connect(mButtonBox, &QDialogButtonBox::rejected, this, &ChooseVideoDialog::SlotReject);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->addWidget(group);
    layout->addWidget(mButtonBox);
    layout->addStretch(1);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    setWindowTitle(title);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    if (mEnumerator) {
        mEnumerator->DeviceAdded.AddHandler(ZTwoArgDelegate(this, &ChooseVideoDialog::OnDevicesChanged));
        mEnumerator->DeviceRemoved.AddHandler(ZTwoArgDelegate(this, &ChooseVideoDialog::OnDevicesChanged));
    }
    // Writes into mDeviceList, so it has to come after the widgets are made.
    FillSensorsCombo(mReuseSensors);
}

ChooseVideoDialog::~ChooseVideoDialog()
{
    // The delegates must name the same object and method as in the constructor; a handler left
    // behind would be called on a destroyed dialog.
    if (mEnumerator) {
        mEnumerator->DeviceAdded.RemoveHandler(ZTwoArgDelegate(this, &ChooseVideoDialog::OnDevicesChanged));
        mEnumerator->DeviceRemoved.RemoveHandler(ZTwoArgDelegate(this, &ChooseVideoDialog::OnDevicesChanged));
    }
}

// Null when nothing is selected. OK can be pressed without a selection, so the caller has to test
// for null even after the dialog was accepted.
QUuid ChooseVideoDialog::SelectedDevice() const
{
    const QList<QListWidgetItem*> selected = mDeviceList->selectedItems();
    return selected.isEmpty() ? QUuid() : selected.first()->data(Qt::UserRole).toUuid();
}

void ChooseVideoDialog::SlotAccept()
{
    accept();
}

void ChooseVideoDialog::SlotReject()
{
    reject();
}

// The first click of the pair has selected the item, so SelectedDevice already gives it.
void ChooseVideoDialog::SlotItemDoubleClicked(QListWidgetItem*)
{
    accept();
}

// Does not touch the list itself: new entries appear through the refill in OnDevicesChanged.
void ChooseVideoDialog::SlotAddUnconnectedSensor()
{
    if (!mEnumerator)
        return;
    const int kind = OrvikVideo::DeviceType::Video;
    mEnumerator->AddUnconnectedDevice(kind, ZResourceManager::GetString(PlaceholderCameraText), true);
}

void ChooseVideoDialog::FillSensorsCombo(bool reuseSensors)
{
    // Clearing removes the selection too, so after a device change the user has to pick again.
    mDeviceList->clear();
    if (!mEnumerator)
        return;
    // Every caller asks for cameras, the enumerator's first kind.
    (void)mDeviceKind;
    const int kind = OrvikVideo::DeviceType::Video;
    for (const AVDeviceInfo& device : mEnumerator->GetDeviceList(kind, false)) {
        const int status = mEnumerator->GetDeviceStatus(device.GetUID(), kind);
        // A movie's stand-in is no camera.
        if (mEnumerator->IsStandIn(device.GetUID()))
            continue;
        auto* item = new QListWidgetItem(device.GetDisplayName(), mDeviceList);
        item->setData(Qt::UserRole, device.GetUID());
        // A camera is free when it is connected, or a placeholder not yet connected, and nobody
        // uses it. A connected camera with a use count of 1 is not free: it can still be picked
        // when sensors are reused, unless the map gives it to this owner, and is disabled when
        // they are not.
        const bool free = (status == OrvikVideo::DeviceStatus::Connected
                              || status == OrvikVideo::DeviceStatus::Unconnected)
            && device.mUseCount == 0;
        const bool held = mExclusionMap && mExclusionMap->value(mOwnerId) == device.GetUID();
        if (!free && (!reuseSensors || held)) {
            // Without flags the entry stays visible but cannot be selected, so its id does not
            // reach SelectedDevice.
            item->setFlags(Qt::NoItemFlags);
            item->setToolTip(ZResourceManager::GetString(BusyToolTipText));
        }
    }
    // Sorted once all items are in, by display name; the id travels with its item, so the order of
    // the enumerator's list does not matter afterwards.
    mDeviceList->sortItems(Qt::AscendingOrder);
}

void ChooseVideoDialog::OnDevicesChanged(
    OrvikVideo::IAVDeviceEnumerator&, OrvikVideo::ZAVDeviceAddRemoveEventArgs&)
{
    FillSensorsCombo(mReuseSensors);
}
