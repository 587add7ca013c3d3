/*
 * Shows one row per device name and keeps the rows in step with what the hub and the scanner
 * report. The constructor builds the layout, fills it and only then subscribes, so a handler finds
 * its widgets ready. A listed row stands both in mRows, which finds it by name, and in mRowLayout,
 * which holds the order on screen; AddRow and RemoveRow change the two together. Hub and scan
 * events end in those two methods or in Refresh, which compares the rows with fresh lists from the
 * hub. The rows' own signals are sent on under the row's name.
 */
#include "CrossPlatform/sensorsetup/BleSensorListWidget.h"

#include "CrossPlatform/sensorsetup/BleSensorListFunctions.h"
#include "CrossPlatform/sensorsetup/BleSensorListItem.h"
#include "CrossPlatform/sensorsetup/RemoteLoggingFunctions.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/WirelessDeviceInfo.h"
#include "hardware/manager/events/InterfaceEventArgs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr int ListInnerMargin = 5;
// Equals the upper and lower ListInnerMargin together, 2 * 5, which FitHeight has to add to the
// rows themselves.
constexpr int ListHeightReserve = 10;

// Without a hub the list is empty, so callers need no null test of their own.
QVector<WirelessDeviceInfo> ListAvailableDevices()
{
    QVector<WirelessDeviceInfo> devices;
    if (OrvikHardware* hub = OrvikHardware::Instance())
        hub->GetAvailableDevices(nullptr, devices);
    return devices;
}

QVector<Korvel::IInterface*> ListConnectedInterfaces()
{
    OrvikHardware* hub = OrvikHardware::Instance();
    return hub ? hub->GetInterfaces() : QVector<Korvel::IInterface*>();
}

} // namespace

BleSensorListWidget::BleSensorListWidget(QWidget* parent, int mode)
    : QWidget(parent)
    , mMode(mode)
    , mScanner(ExperimentSetupBLEScanner::Instance())
{
    BuildLayout();
    Populate();
    Subscribe(true);
}

// The rows are child widgets and die in the QWidget destructor, after this part of the object is
// gone. Cutting their signals here keeps a late one from reaching a half-destroyed list.
BleSensorListWidget::~BleSensorListWidget()
{
    Subscribe(false);
    for (BleSensorListItem* row : qAsConst(mRows))
        disconnect(row, nullptr, this, nullptr);
}

// Adding and removing go through the same three delegates, so what the destructor takes off is
// what the constructor put on. A handler added in one branch needs its counterpart in the other.
void BleSensorListWidget::Subscribe(bool subscribe)
{
    const ZTwoArgDelegate connected(this, &BleSensorListWidget::OnInterfaceConnected);
    const ZTwoArgDelegate disconnected(this, &BleSensorListWidget::OnInterfaceDisconnected);
    const ZOneArgDelegate refresh(this, &BleSensorListWidget::OnScanRefresh);
    if (OrvikHardware* hub = OrvikHardware::Instance()) {
        if (subscribe) {
            hub->OnInterfaceConnected.AddHandler(connected);
            hub->OnInterfaceDisconnected.AddHandler(disconnected);
        } else {
            hub->OnInterfaceConnected.RemoveHandler(connected);
            hub->OnInterfaceDisconnected.RemoveHandler(disconnected);
        }
    }
    // The scanner is held by a QPointer, which turns null when the scanner is destroyed first; the
    // destructor then skips it.
    if (mScanner) {
        if (subscribe) {
            mScanner->ScanRefresh.AddHandler(refresh);
            // The time-out needs no handler of its own: the end of a scan is one more reason to
            // compare the rows with the hub.
            mScanner->ScanTimeout.AddHandler(refresh);
        } else {
            mScanner->ScanRefresh.RemoveHandler(refresh);
            mScanner->ScanTimeout.RemoveHandler(refresh);
        }
    }
}

void BleSensorListWidget::BuildLayout()
{
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    auto* titleRow = new QHBoxLayout();
    titleRow->setContentsMargins(0, 0, 0, 0);
    mTitleLabel = new QLabel(this);
    mTitleLabel->setTextFormat(Qt::PlainText);
    mTitleLabel->setContentsMargins(0, 0, 0, 0);
    mTitleLabel->setWordWrap(true);
    mTitleLabel->setObjectName(QStringLiteral("RemoteLoggingSetupTitle"));
    titleRow->addWidget(mTitleLabel);

    mEmptyLabel = new QLabel(this);
    mEmptyLabel->setTextFormat(Qt::PlainText);
    mEmptyLabel->setContentsMargins(0, 0, 0, 0);
    mEmptyLabel->setWordWrap(true);
    mEmptyLabel->setAlignment(Qt::AlignCenter);
    mEmptyLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    mEmptyLabel->setObjectName(QStringLiteral("RemoteLoggingSetupEmptyText"));

    mScrollArea = new QScrollArea(this);
    mScrollArea->setObjectName(QStringLiteral("VNHardwareSetupDisplayWidget"));
    mScrollArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    mScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mScrollArea->setWidgetResizable(true);
    // The list starts without rows, so the empty text is what shows. AddRow swaps the two with the
    // first row and RemoveRow swaps them back with the last.
    mScrollArea->hide();
    mInnerWidget = new QWidget(mScrollArea);
    mInnerWidget->setObjectName(QStringLiteral("VNHardwareSetupDisplayWidget"));
    mInnerWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    mInnerWidget->setContentsMargins(ListInnerMargin, ListInnerMargin, ListInnerMargin, ListInnerMargin);
    mRowLayout = new QVBoxLayout(mInnerWidget);
    mRowLayout->setSpacing(0);
    mRowLayout->setContentsMargins(0, 0, 0, 0);
    mScrollArea->setWidget(mInnerWidget);

    column->addLayout(titleRow);
    column->addWidget(mEmptyLabel);
    column->addWidget(mScrollArea);
    // Takes up the height left below the scroll area, whose own height FitHeight fixes.
    column->addItem(new QSpacerItem(0, 0, QSizePolicy::Preferred, QSizePolicy::Expanding));
}

void BleSensorListWidget::SetTitleText(const QString& text)
{
    mTitleLabel->setText(text);
    update();
}

void BleSensorListWidget::SetEmptyText(const QString& text)
{
    mEmptyLabel->setText(text);
    update();
}

// Every test must pass. With mode 4 a connected device is refused by the second or third test,
// whether or not its interface has a row; with mode 5 it is refused only where that row exists or
// a later test fails.
bool BleSensorListWidget::Shows(const WirelessDeviceInfo& device) const
{
    if (device.mType == SpectrometerType)
        return false;
    // A connected device has the row of its interface here already: one row per device.
    if (device.mConnected && (mMode & IncludeLoggingInterfaces) && HasInterfaceRow(device.mName))
        return false;
    if (device.mConnected && !(mMode & IncludeConnectedDevices))
        return false;
    // Works both ways: mode 2 lists only devices that hold logged data, and a mode without that
    // bit lists only devices that hold none.
    if (device.mHasLoggedData != bool(mMode & LoggedDataDevicesOnly))
        return false;
    return DeviceSupportsLogging(device);
}

// False for null and for every interface when the mode lacks IncludeLoggingInterfaces, so callers
// need not test the mode again.
bool BleSensorListWidget::AcceptsInterface(Korvel::IInterface* iface) const
{
    return iface && (mMode & IncludeLoggingInterfaces) && InterfaceSupportsLogging(iface)
        && iface->GetBleDriver() != nullptr;
}

// Searches the rows instead of looking the name up in mRows, because an interface row is keyed by
// its display name, which may differ from the advertised one. A row that is not connected casts
// from null and is passed over.
bool BleSensorListWidget::HasInterfaceRow(const QString& advertisedName) const
{
    for (BleSensorListItem* row : mRows) {
        auto* iface = dynamic_cast<OrvikInterface*>(row->IsConnected() ? row->GetInterface() : nullptr);
        if (iface && iface->GetAdvertisedName() == advertisedName)
            return true;
    }
    return false;
}

void BleSensorListWidget::Populate()
{
    // Interfaces come before found devices, because Shows looks for their rows when it judges a
    // connected device.
    if (mMode & IncludeLoggingInterfaces) {
        for (Korvel::IInterface* iface : ListConnectedInterfaces()) {
            if (IsWirelessSensorKind(iface->GetType()) && AcceptsInterface(iface) && iface->IsConnected()
                && !GetDeviceDisplayName(iface).isEmpty() && !mRows.contains(GetDeviceDisplayName(iface)))
                AddRow(new BleSensorListItem(iface, nullptr));
        }
    }
    for (const WirelessDeviceInfo& device : ListAvailableDevices()) {
        if (Shows(device) && !mRows.contains(device.mName))
            AddRow(new BleSensorListItem(DeviceIdFromName(device.mName), device, nullptr));
    }
    SortListRows(mRowLayout);
}

// Takes a row made without a parent; the layout gives it to mInnerWidget, which owns it from then
// on. The callers check first that the name is not listed, since inserting under a used key would
// replace the map's pointer and leave the older row in the layout.
void BleSensorListWidget::AddRow(BleSensorListItem* row)
{
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(row, &BleSensorListItem::AboutToConnect, this, &BleSensorListWidget::OnItemAboutToConnect);
    connect(row, &BleSensorListItem::ConnectFinished, this, &BleSensorListWidget::OnItemConnectFinished);
    connect(row, &BleSensorListItem::Clicked, this, &BleSensorListWidget::OnItemClicked);
    // Tested before the insert, so it holds just for the first row.
    if (mRows.isEmpty()) {
        mEmptyLabel->hide();
        mScrollArea->show();
    }
    mRows.insert(row->GetName(), row);
    // Other kinds and kind 0 go to the end, wireless sensors to the top. The callers sort once
    // they have added their rows.
    if (row->IsOtherDeviceKind() || row->GetKind() == 0)
        mRowLayout->addWidget(row);
    else
        mRowLayout->insertWidget(0, row);
    FitHeight();
}

void BleSensorListWidget::RemoveRow(BleSensorListItem* row)
{
    // An unlisted row gives null here, and a different row under the same name gives another
    // pointer; both leave the list as it is.
    if (mRows.value(row->GetName()) != row)
        return;
    mRows.remove(row->GetName());
    // The row lives on until the event loop deletes it, but nothing it emits in the meantime is
    // passed on.
    disconnect(row, nullptr, this, nullptr);
    mRowLayout->removeWidget(row);
    row->hide();
    // Later: the row may be inside its own connection attempt.
    row->deleteLater();
    if (mRows.isEmpty()) {
        mEmptyLabel->show();
        mScrollArea->hide();
    }
    FitHeight();
}

// Fixes the height by setting minimum and maximum alike, taking the first row's height for all.
// Three rows of 40 with a frame of 1 give 3 * 40 + 10 + 2 = 132; no rows give 12. Runs after each
// change in the number of rows.
void BleSensorListWidget::FitHeight()
{
    const int rowHeight = mRows.isEmpty() ? 0 : mRows.first()->sizeHint().height();
    const int height = rowHeight * mRows.size() + ListHeightReserve + 2 * mScrollArea->frameWidth();
    mScrollArea->setMinimumHeight(height);
    mScrollArea->setMaximumHeight(height);
}

// Reads the layout, not mRows, because the map is ordered by name. Items without a row widget are
// skipped.
QList<BleSensorListItem*> BleSensorListWidget::GetRows() const
{
    QList<BleSensorListItem*> rows;
    for (int i = 0; i < mRowLayout->count(); ++i) {
        if (auto* row = qobject_cast<BleSensorListItem*>(mRowLayout->itemAt(i)->widget()))
            rows << row;
    }
    return rows;
}

void BleSensorListWidget::Refresh()
{
    // Both lists are taken once, so adding, matching and dropping judge the same state.
    const QVector<WirelessDeviceInfo> devices = ListAvailableDevices();
    const QVector<Korvel::IInterface*> interfaces = ListConnectedInterfaces();
    for (const WirelessDeviceInfo& device : devices) {
        if (Shows(device) && !mRows.contains(device.mName))
            AddRow(new BleSensorListItem(DeviceIdFromName(device.mName), device, nullptr));
    }
    // values() returns a copy, which lets RemoveRow change mRows inside the loop. Rows added just
    // above pass through here too and get their sort key.
    for (BleSensorListItem* row : mRows.values()) {
        bool matched = false;
        for (const WirelessDeviceInfo& device : devices) {
            if (device.mName == row->GetName() && Shows(device)) {
                row->SetSortKey(device.mConnected ? -1 : device.mSignal);
                matched = true;
                break;
            }
        }
        // Runs after the device match, so a connected interface of that name has the last word and
        // sets the key to -1.
        for (Korvel::IInterface* iface : interfaces) {
            if (AcceptsInterface(iface) && iface->IsConnected()
                && GetDeviceDisplayName(iface) == row->GetName()) {
                row->SetSortKey(-1);
                matched = true;
                break;
            }
        }
        // A row in the middle of its attempt stays even when nothing matches it; a later refresh
        // drops it if that is still so.
        if (!matched && !row->IsConnecting())
            RemoveRow(row);
    }
    SortListRows(mRowLayout);
}

void BleSensorListWidget::OnInterfaceConnected(Korvel::IKorvel&, Korvel::InterfaceEventArgs& args)
{
    Korvel::IInterface* iface = args.mInterface;
    if (!iface || !IsWirelessSensorKind(iface->GetType()) || !AcceptsInterface(iface))
        return;
    const QString name = GetDeviceDisplayName(iface);
    if (name.trimmed().isEmpty() || mRows.contains(name))
        return;
    AddRow(new BleSensorListItem(iface, nullptr));
    SortListRows(mRowLayout);
}

// The interface's rows must go before Refresh, which matches by name and could otherwise keep a
// row that still points to the lost interface. If the device is still found, Refresh adds it again
// as an unconnected row.
void BleSensorListWidget::OnInterfaceDisconnected(Korvel::IKorvel&, Korvel::InterfaceEventArgs& args)
{
    Korvel::IInterface* iface = args.mInterface;
    if (!iface || !IsWirelessSensorKind(iface->GetType()))
        return;
    // A row of the interface itself goes with its connection.
    for (BleSensorListItem* row : mRows.values()) {
        if (row->IsConnected() && row->GetInterface() == iface)
            RemoveRow(row);
    }
    Refresh();
}

void BleSensorListWidget::OnScanRefresh(ExperimentSetupBLEScanner&)
{
    Refresh();
}

// Valid only while a slot called by a row's signal is running; otherwise sender() is no row and
// the name is empty.
QString BleSensorListWidget::NameOfSender() const
{
    auto* row = qobject_cast<BleSensorListItem*>(sender());
    return row ? row->GetName() : QString();
}

void BleSensorListWidget::OnItemAboutToConnect(int)
{
    emit AboutToConnect(NameOfSender());
}

void BleSensorListWidget::OnItemConnectFinished(bool connected)
{
    emit ConnectFinished(connected);
}

void BleSensorListWidget::OnItemClicked(int)
{
    emit Clicked(NameOfSender());
}
