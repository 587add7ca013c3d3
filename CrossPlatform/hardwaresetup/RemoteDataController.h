#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QStringList>

class MainWindow;

namespace Korvel {
class ConnectAndHarvestDataQueryEventArgs;
class HarvestDataProgressEventArgs;
class IInterface;
class IKorvel;
class InterfaceEventArgs;
class InterfaceRemovedEventArgs;
} // namespace Korvel

// Remote logging of wireless sensors for the main window: opens the set-up, and when a connecting
// device holds logged data asks the user (download, erase or leave), where the data go, harvests them
// into a new run with progress and pushes the undo step of that run. One conversation at a time, keyed
// by the device's full name; a query of another device meanwhile is kept waiting and asked about
// afterwards. It acts on a device only through mInterface, which removal and disconnection clear,
// since dialogs and opening a file run nested loops that keep the hardware poll going. Main thread.
class RemoteDataController : public QObject, public ZEventHandlerHost
{
    Q_OBJECT

public:
    enum State { Idle = 0, QueryPending = 1 };

    explicit RemoteDataController(QObject* parent);
    ~RemoteDataController() override;

    // Null once the window is gone, or when the parent was no main window.
    MainWindow* GetMainWindow() const;
    void SubscribeHardwareEvents();
    void UnsubscribeHardwareEvents();
    bool IsSubscribed() const { return mSubscribed; }
    void ShowSetupDialog();

    int GetState() const { return mState; }
    const QString& GetPendingDeviceName() const { return mDeviceName; }
    const QStringList& GetWaitingDevices() const { return mWaitingDevices; }
    QDialog* GetSetupDialog() const { return mSetupDialog; }

    bool event(QEvent* event) override;

public slots:
    void OnRemoteLoggingConfigDialogFinished(int result);

private:
    void OnConnectAndHarvestDataQuery(
        Korvel::IKorvel& hub, Korvel::ConnectAndHarvestDataQueryEventArgs& args);
    void OnHarvestDataProgress(Korvel::IKorvel& hub, Korvel::HarvestDataProgressEventArgs& args);
    void OnInterfaceDisconnected(Korvel::IKorvel& hub, Korvel::InterfaceEventArgs& args);
    void OnInterfaceRemoved(Korvel::IKorvel& hub, Korvel::InterfaceRemovedEventArgs& args);
    void ForgetInterface(Korvel::IInterface* iface);
    void SubscribeProgress(bool subscribe);
    void EndProgress();

    void AskAboutLoggedData(const QString& deviceName);
    void ChooseDestinationAndHarvest();
    bool HarvestIntoFile(const QString& path);
    bool StartHarvest(bool erase);
    void EraseLoggedData();
    void ReportDataKept(int titleId);
    void ResetConversation();
    void AskAboutWaitingDevice();
    void ShowWarning(int titleId, int textId, int detailId);

    int mState = Idle;
    // The device asked about, by its full name (the short key of a name is shared by other names).
    QString mDeviceName;
    bool mEraseLoggedData = false;
    // The main window, watched as a plain object so that the header needs none of its class.
    QPointer<QObject> mMainWindow;
    // Watched as plain dialogs, so that the header needs none of their classes.
    QPointer<QDialog> mSetupDialog;
    QPointer<QDialog> mImportWarningDialog;
    QPointer<QDialog> mDestinationDialog;
    Korvel::IInterface* mInterface = nullptr;
    // The workspace's progress dialog of the harvest under way.
    QPointer<QWidget> mProgress;
    // Devices whose query came during a conversation, oldest first.
    QStringList mWaitingDevices;
    bool mSubscribed = false;
    bool mProgressSubscribed = false;
};
