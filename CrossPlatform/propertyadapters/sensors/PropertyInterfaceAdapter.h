#pragma once
#include "CrossPlatform/properties/ZCommand.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QColor>
#include <QObject>
#include <QString>

struct FirmwareInfo;
namespace Korvel {
class IInterface;
class IKorvel;
class InterfaceRemovedEventArgs;
} // namespace Korvel

// The property-panel face of one connected interface: its name, device identifier, firmware
// versions, a diagnostic connection text, the firmware upgrade request and the preferred colour of
// every measurement on it. Made for one pop-up and owned by its creator. Once the hub reports the
// interface removed, nothing touches it again: the texts last read stay, the upgrade does nothing,
// and InterfaceGone asks the pop-up to close. Main thread.
class PropertyInterfaceAdapter : public QObject, public ZEventHandlerHost
{
    Q_OBJECT
    Q_PROPERTY(QString InterfaceName READ GetInterfaceName CONSTANT)
    Q_PROPERTY(QString InterfaceID READ GetInterfaceID CONSTANT)
    Q_PROPERTY(QString FirmwareVersion READ GetFirmwareVersion CONSTANT)
    Q_PROPERTY(QString FirmwareVersionUsbBridge READ GetFirmwareVersionUsbBridge CONSTANT)
    Q_PROPERTY(QString BleConnectionInfo READ GetBleConnectionInfo CONSTANT)
    Q_PROPERTY(ZCommand UpdateFirmwareCommand READ GetCommand NOTIFY SignalUpdateFirmwareCommand)
    Q_PROPERTY(QColor PreferredColor2 READ GetPreferredColor WRITE SetPreferredColor)

public:
    explicit PropertyInterfaceAdapter(Korvel::IInterface* iface);
    ~PropertyInterfaceAdapter() override;

    QString GetInterfaceName();
    QString GetInterfaceID();
    QString GetFirmwareVersion();
    QString GetFirmwareVersionUsbBridge();
    QString GetBleConnectionInfo();
    ZCommand GetCommand() const { return ZCommand(); }
    QColor GetPreferredColor() const;
    void SetPreferredColor(const QColor& color);

    bool IsUpdateAvailable() const { return mUpdateAvailable; }
    bool IsInterfaceRemoved() const { return mInterfaceRemoved; }

    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

signals:
    void SignalUpdateFirmwareCommand();
    void InterfaceGone();

protected slots:
    void SlotUpdateFirmwareCommand();

private:
    struct Texts
    {
        QString mName;
        QString mId;
        QString mFirmware;
        QString mUsbBridge;
        QString mConnection;
    };

    // The interface while it has not been removed.
    Korvel::IInterface* Live() const;
    bool IsBleDevice() const;
    QString ComponentVersion(bool usbBridge);
    static bool IsUpgradeOffered(const QVector<FirmwareInfo>& components);
    void OnInterfaceRemoved(Korvel::IKorvel& hub, Korvel::InterfaceRemovedEventArgs& args);

    bool mUpdateAvailable = false;
    bool mInterfaceRemoved = false;
    Korvel::IInterface* mInterface;
    Texts mLastRead;
};
