#pragma once
#include "CrossPlatform/sensorsetup/scan/ExperimentSetupBLEScanner.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

class BleSensorListItem;
class QLabel;
class QScrollArea;
class QVBoxLayout;
struct WirelessDeviceInfo;

namespace Korvel {
class IInterface;
class IKorvel;
class InterfaceEventArgs;
} // namespace Korvel

// A live list of wireless devices that can log: the found devices (with or without logged data, as
// the mode says) sorted by signal, and in the "configure" mode the connected logging interfaces
// below them. It follows the hub's connections and the shared scan's refreshes and time-out, and
// passes its rows' signals on by the rows' full device names (their short ids are shared by names
// that differ only in dashes). Names are shown as plain text and never asked of a device. Main thread.
class BleSensorListWidget : public QWidget, public ZEventHandlerHost
{
    Q_OBJECT

public:
    enum Mode {
        IncludeConnectedDevices = 1,
        LoggedDataDevicesOnly = 2,
        IncludeLoggingInterfaces = 4,
    };
    static constexpr int SpectrometerType = 20;

    BleSensorListWidget(QWidget* parent, int mode);
    ~BleSensorListWidget() override;

    void SetTitleText(const QString& text);
    void SetEmptyText(const QString& text);
    // Adds the found devices that are new, re-keys the rows by signal, drops the rows whose device is
    // gone (unless connecting) and sorts.
    void Refresh();

    // Whether a found device belongs in this list.
    bool Shows(const WirelessDeviceInfo& device) const;
    bool AcceptsInterface(Korvel::IInterface* iface) const;
    int GetMode() const { return mMode; }
    // The rows as listed, top first.
    QList<BleSensorListItem*> GetRows() const;
    BleSensorListItem* FindRow(const QString& deviceName) const { return mRows.value(deviceName); }
    QLabel* GetTitleLabel() const { return mTitleLabel; }
    QLabel* GetEmptyLabel() const { return mEmptyLabel; }
    QScrollArea* GetScrollArea() const { return mScrollArea; }

signals:
    void AboutToConnect(const QString& deviceName);
    void ConnectFinished(bool connected);
    void Clicked(const QString& deviceName);

private slots:
    void OnItemAboutToConnect(int deviceID);
    void OnItemConnectFinished(bool connected);
    void OnItemClicked(int deviceID);

private:
    void BuildLayout();
    // A row of a connected interface whose device advertises that name.
    bool HasInterfaceRow(const QString& advertisedName) const;
    void Populate();
    void AddRow(BleSensorListItem* row);
    void RemoveRow(BleSensorListItem* row);
    void FitHeight();
    void Subscribe(bool subscribe);
    QString NameOfSender() const;

    void OnInterfaceConnected(Korvel::IKorvel& hub, Korvel::InterfaceEventArgs& args);
    void OnInterfaceDisconnected(Korvel::IKorvel& hub, Korvel::InterfaceEventArgs& args);
    void OnScanRefresh(ExperimentSetupBLEScanner& scanner);

    QMap<QString, BleSensorListItem*> mRows;
    QVBoxLayout* mRowLayout = nullptr;
    QLabel* mTitleLabel = nullptr;
    QLabel* mEmptyLabel = nullptr;
    QScrollArea* mScrollArea = nullptr;
    QWidget* mInnerWidget = nullptr;
    int mMode = 0;
    QPointer<ExperimentSetupBLEScanner> mScanner;
};
