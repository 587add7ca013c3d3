#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <memory>

class BLEScanRequest;
class BleSensorListWidget;
class ExperimentSetupBLEScanner;
class QDialogButtonBox;

namespace Korvel {
class IInterface;
class IKorvel;
class InterfaceEventArgs;
} // namespace Korvel

// The window from which remote logging starts: a live list of the wireless devices that can be
// configured to log and one of the devices holding logged data. Choosing a device of the first
// connects it when needed and, once the hub announces the connection, opens its configuration
// (queued, never from inside the click); choosing one of the second connects it and leaves the rest
// to the harvest, which the connection starts. While shown it holds one request on the shared scan,
// paused while a chosen device connects; the scan's time-out closes it. Devices are told apart by
// their full names. Main thread.
class RemoteLoggingSetupDialog : public QDialog, public ZEventHandlerHost
{
    Q_OBJECT

public:
    enum PendingKind { NoPending = 0, ConfigurablePending = 1, DownloadablePending = 2 };

    explicit RemoteLoggingSetupDialog(QWidget* parent);
    ~RemoteLoggingSetupDialog() override;

    BleSensorListWidget* GetConfigurableList() const { return mConfigurableList; }
    BleSensorListWidget* GetDownloadableList() const { return mDownloadableList; }
    QDialogButtonBox* GetButtonBox() const { return mButtonBox; }
    int GetPendingKind() const { return mPendingKind; }
    const QString& GetPendingDeviceName() const { return mPendingDeviceName; }
    BLEScanRequest& GetScanRequest() const { return *mScan; }

signals:
    void LaunchConfigDialog(const QString& deviceName);

public slots:
    void SlotAccept();
    void SlotReject();
    void SlotLaunchConfigDialog(const QString& deviceName);
    void OnConfigurableAboutToConnect(const QString& deviceName);
    void OnConfigurableConnectFinished(bool ok);
    void OnConfigurableClicked(const QString& deviceName);
    void OnDownloadableAboutToConnect(const QString& deviceName);
    void OnDownloadableConnectFinished(bool ok);
    void OnDownloadableClicked(const QString& deviceName);
    void OnRemoteDataLoggingDialogFinished(int result);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ClearPending();
    // The pending device's interface: the one its row connected, else the logging interface of its
    // name; null when neither is connected.
    Korvel::IInterface* PendingInterface(Korvel::IInterface* announced) const;
    void FinishUnavailable(const QString& deviceName);
    void Subscribe(bool subscribe);
    void OnInterfaceConnected(Korvel::IKorvel& hub, Korvel::InterfaceEventArgs& args);
    void OnInterfaceDisconnected(Korvel::IKorvel& hub, Korvel::InterfaceEventArgs& args);
    void OnScanTimeout(ExperimentSetupBLEScanner& scanner);

    int mPendingKind = NoPending;
    QString mPendingDeviceName;
    QDialogButtonBox* mButtonBox = nullptr;
    Korvel::IInterface* mConfiguredInterface = nullptr;
    Korvel::IInterface* mConnectedInterface = nullptr;
    BleSensorListWidget* mConfigurableList = nullptr;
    BleSensorListWidget* mDownloadableList = nullptr;
    QPointer<ExperimentSetupBLEScanner> mScanner;
    std::unique_ptr<BLEScanRequest> mScan;
};
