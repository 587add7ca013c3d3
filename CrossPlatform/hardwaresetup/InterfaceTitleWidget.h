#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QColor>
#include <QFrame>
#include <QPixmap>
#include <QPointer>

class QAction;
class QDialog;
class QHBoxLayout;
class QLabel;
class QMenu;
class QToolButton;
class QVBoxLayout;
class SetupInterfaceInfo;
class ZToolButton;
namespace ExperimentControls {
class IExperimentControl;
class ZExperimentControlEventArgs;
} // namespace ExperimentControls
namespace Korvel {
class BatteryStatusChangedEventArgs;
class IInterface;
class IKorvel;
class InterfaceEventArgs;
class SensorEventArgs;
class StressStrainUsageChangedEventArgs;
} // namespace Korvel

// The title row of one interface block of the hardware set-up panel: the interface's picture, name
// and device identifier and, as the block's record asks, the cart's accessory menu, the stress-strain
// badge, the battery and the remote-logging, disconnect and properties buttons. It follows the hub's
// events, highlights itself when clicked and asks its owner to remove the interface (Delete key or
// context menu). Names come from devices and files: every label is plain text. The device name is
// never read from the device here: the driver's cached name is shown and refreshed when the hub
// reports the interface's name changed. A child of its block; the record is the panel's. Main thread.
class InterfaceTitleWidget : public QFrame, public ZEventHandlerHost
{
    Q_OBJECT
    Q_PROPERTY(QColor Color READ GetColor WRITE SetColor)

public:
    static constexpr int HighlightMs = 400;
    static const QColor HighlightStart;
    static const QColor HighlightEnd;

    explicit InterfaceTitleWidget(SetupInterfaceInfo* info, QWidget* parent = nullptr);
    ~InterfaceTitleWidget() override;

    // Process-wide: wired interfaces show their identifiers in their names (set by the panel while two
    // wired interfaces of one type are shown).
    static void SetWiredNames(bool on);
    static bool IsWiredNames();

    static QString BuildNameText(const SetupInterfaceInfo* info, bool wiredNames);
    void RefreshName();
    QString BuildDeviceIdText() const;
    // A wireless device's identifier line: its advertised name with the last word (the serial) moved
    // to the front, blanks kept; a name of one word gives the device number and the device's name.
    static QString DeviceIdText(
        const QString& advertisedName, const QString& deviceNumber, const QString& deviceName);
    // The connected or disconnected look of the icon (the warning while disconnected, which also
    // closes an open remote-logging dialog) and of the identifier ("000-000" for a wireless sensor).
    void UpdateInterfaceIcon(bool connected);
    void UpdateDeviceIdLabel(bool connected);
    void UpdateSingleSensorName();
    bool IsKobriCart() const;
    // The block calls both before it goes, so that no event reaches a title about to be deleted.
    void UnsubscribeAll();
    void CloseRemoteLoggingDialog();
    // The remote-logging set-up keeps its dialog here while it runs, so that a disconnection or the
    // block's removal can close it.
    void SetRemoteLoggingDialog(QDialog* dialog);

    // The picture of an interface type and variant, empty for types without one.
    static QPixmap InterfacePixmap(int interfaceType, int variant);

    QColor GetColor() const { return mColor; }
    void SetColor(const QColor& color);

    SetupInterfaceInfo* GetInfo() const { return mInfo; }
    QLabel* GetNameLabel() const { return mNameLabel; }
    QLabel* GetDeviceIdLabel() const { return mDeviceIdLabel; }
    QLabel* GetIconLabel() const { return mIconLabel; }
    QLabel* GetBatteryLabel() const { return mBatteryLabel; }
    QLabel* GetStressStrainIcon() const { return mStressStrainIcon; }
    QToolButton* GetCartMenuButton() const;
    QMenu* GetCartMenu() const { return mCartMenu; }
    QToolButton* GetRemoteLoggingButton() const;
    QToolButton* GetDisconnectButton() const;
    QToolButton* GetPropertiesButton() const;
    // Whether the warning icon is shown (the disconnected look).
    bool ShowsWarningIcon() const { return mWarningShown; }

signals:
    void RemoveInterface(SetupInterfaceInfo* iface);

public slots:
    // Runs the remote-logging configuration of the interface's device: 1 starts the logging, 0 (or a
    // start that fails) gives the sensors their periods and on-states back, 2 (closed from here) leaves
    // everything.
    void SlotConfigureRemoteLogging();
    void SlotDisconnectSensor();
    void SlotInterfaceProperties();
    void SlotAboutToShowMenu();
    void SlotMenuTriggered(QAction* action);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    Korvel::IInterface* Interface() const;
    bool HasFlag(quint32 flag) const;
    bool MayRemove() const;
    void Subscribe();
    ZToolButton* AddButton(const QString& icon, int tooltip);
    void SetIcon(const QPixmap& pixmap);
    void SetBattery(bool low);

    void OnBatteryStatusChanged(Korvel::IKorvel& hub, Korvel::BatteryStatusChangedEventArgs& args);
    void OnSensorNameChanged(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OnSensorChanged(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OnInterfaceNameChanged(Korvel::IKorvel& hub, Korvel::InterfaceEventArgs& args);
    void OnStressStrainUsageChanged(Korvel::IKorvel& hub, Korvel::StressStrainUsageChangedEventArgs& args);
    void OnStateChanged(ExperimentControls::IExperimentControl& control,
        ExperimentControls::ZExperimentControlEventArgs& args);

    SetupInterfaceInfo* mInfo;
    QHBoxLayout* mLayout = nullptr;
    QLabel* mIconLabel = nullptr;
    QVBoxLayout* mNameColumn = nullptr;
    QLabel* mNameLabel = nullptr;
    QLabel* mDeviceIdLabel = nullptr;
    ZToolButton* mCartMenuButton = nullptr;
    QMenu* mCartMenu = nullptr;
    QLabel* mStressStrainIcon = nullptr;
    QLabel* mBatteryLabel = nullptr;
    ZToolButton* mRemoteLoggingButton = nullptr;
    ZToolButton* mDisconnectButton = nullptr;
    ZToolButton* mPropertiesButton = nullptr;
    QColor mColor;
    bool mHighlighted = false;
    bool mWarningShown = false;
    bool mBatteryLow = false;
    // Whether the interface had its device when the cart menu was last shown.
    bool mMenuShownConnected = false;
    QPointer<QDialog> mRemoteLoggingDialog;
};
