#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QFrame>
#include <QList>
#include <QMap>
#include <QString>

class BleSensorListItem;
class FirmwareUpgradeManager;
class OrvikFirmwareUpgradeStatusEventArgs;
class QLabel;
class QScrollArea;
class QVBoxLayout;
struct WirelessDeviceInfo;

namespace Korvel {
class IKorvel;
class InterfaceEventArgs;
class InterfaceMatchCompleteEventArgs;
class InterfaceMatchQueryEventArgs;
} // namespace Korvel

// The strip at the foot of the experiment set-up view: a heading over the wireless devices that can be
// connected now, one row per device, wireless sensors first by signal and the other devices below a
// double line. The owner calls Refresh on every scan refresh. It answers the hardware manager's match
// query with the matching dialog, connects a matched device, and reconnects a wireless sensor after
// its firmware upgrade once the scan reports it again. Rows are told apart by their devices' full
// names; a row taken off the list is deleted later, since it may be connecting its device at that
// moment. Main thread.
class VNHardwareSetupDisplayWidget : public QFrame, public ZEventHandlerHost
{
    Q_OBJECT

public:
    static constexpr int HeadingText = 12993;
    static constexpr int SpectrometerType = 20;

    explicit VNHardwareSetupDisplayWidget(QWidget* parent);
    ~VNHardwareSetupDisplayWidget() override;

    // Heading and list visible or not, as the owner's scanning mode says.
    void SetShown(bool shown);
    void Refresh();

    // The rows as listed, top first.
    QList<BleSensorListItem*> GetRows() const;
    BleSensorListItem* FindRow(const QString& deviceName) const { return mItems.value(deviceName); }
    QLabel* GetConnectionLabel() const { return mConnectionLabel; }
    QScrollArea* GetScrollArea() const { return mScrollArea; }
    bool IsReconnectPending() const { return mReconnectPending; }

private:
    void RefreshDeviceList();
    // A new row for a device that is not a spectrometer, not connected and not listed yet.
    void Admit(const WirelessDeviceInfo& device);
    void AddDeviceItem(BleSensorListItem* item);
    void RemoveDeviceItem(BleSensorListItem* item);
    void UpdateVisibility();
    void FitListHeight(BleSensorListItem* sample);
    void ClearPendingReconnect();

    void OnInterfaceConnected(Korvel::IKorvel& hub, Korvel::InterfaceEventArgs& arguments);
    void OnInterfaceMatchQuery(Korvel::IKorvel& hub, Korvel::InterfaceMatchQueryEventArgs& arguments);
    void OnInterfaceMatchComplete(Korvel::IKorvel& hub, Korvel::InterfaceMatchCompleteEventArgs& arguments);
    void OnFirmwareUpgradeStatus(
        FirmwareUpgradeManager& manager, OrvikFirmwareUpgradeStatusEventArgs& arguments);
    void Subscribe(bool subscribe);

    QMap<QString, BleSensorListItem*> mItems;
    QLabel* mConnectionLabel = nullptr;
    QVBoxLayout* mMainLayout = nullptr;
    QScrollArea* mScrollArea = nullptr;
    QVBoxLayout* mListLayout = nullptr;
    QWidget* mListWidget = nullptr;
    bool mShown = true;
    QString mUpgradedDeviceName;
    int mUpgradedDeviceType = -1;
    bool mReconnectPending = false;
};
