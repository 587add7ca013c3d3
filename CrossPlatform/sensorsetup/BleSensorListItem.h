#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "hardware/manager/WirelessDeviceInfo.h"

#include <QFrame>

class DeviceIconLabel;
class QLabel;
class SensorConnectingDialog;
class SensorNameTextEdit;

namespace Korvel {
class IInterface;
class IKorvel;
class InterfaceEventArgs;
} // namespace Korvel

// One row of a list of wireless devices: the device's picture, its name and, when it holds logged data,
// a download mark. A left click connects a device that is not connected through the hardware manager,
// converting the set-up first when the current interface cannot take wireless sensors; on a connected
// row it only emits Clicked. The attempt blocks the main thread behind a busy cursor and a notice, and
// the row may be taken off its list meanwhile (its owner then deletes it later). A row of a connected
// interface takes the device's name again whenever the hub tells that its driver read it. Main thread.
class BleSensorListItem : public QFrame, public ZEventHandlerHost
{
    Q_OBJECT

public:
    static constexpr int DisplayNameText = 13111;
    static constexpr int LoggedDataTip = 13030;
    static constexpr int SaveQuestionTitle = 10737;
    static constexpr int SaveQuestionText = 12994;
    static constexpr int SaveQuestionMore = 12995;
    static constexpr int FailedTitle = 12991;
    static constexpr int FailedText = 12992;

    BleSensorListItem(int deviceID, WirelessDeviceInfo device, QWidget* parent);
    BleSensorListItem(Korvel::IInterface* iface, QWidget* parent);
    ~BleSensorListItem() override;

    // Connects through the given interface, or one the manager makes for the row's kind when null,
    // without the set-up conversion and without signals. Whether it connected.
    bool ConnectToInterface(Korvel::IInterface* iface);
    void SetSortKey(int key) { mSortKey = key; }
    int GetSortKey() const { return mSortKey; }
    // Neither 24, 29 nor 1024 and above: placed below the wireless sensors, never sorted.
    bool IsOtherDeviceKind() const;

    const QString& GetName() const { return mName; }
    Korvel::IInterface* GetInterface() const { return mInterface; }
    int GetKind() const { return mKind; }
    int GetSubtype() const { return mSubtype; }
    int GetDeviceID() const { return mDeviceID; }
    bool IsConnected() const { return mConnected; }
    bool IsConnecting() const { return mConnecting; }
    SensorNameTextEdit* GetNameField() const { return mNameField; }
    DeviceIconLabel* GetPictureLabel() const { return mPictureLabel; }
    QLabel* GetLoggedDataMark() const { return mLoggedDataMark; }
    // The text 13111 with the last blank-separated part as %1 and the others as %2; a name of one part
    // as it is.
    static QString FormatName(const QString& name);

signals:
    void AboutToConnect(int deviceID);
    void ConnectFinished(bool connected);
    void Clicked(int deviceID);

public slots:
    bool ConnectDevice();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void BuildContents();
    void OnInterfaceNameChanged(Korvel::IKorvel& hub, Korvel::InterfaceEventArgs& args);
    // The set-up conversion and its question; false when the user stopped it or the save failed.
    bool PrepareSetup();
    // Shows the notice and the busy cursor, connects, reports a failure; the interface is made by the
    // caller's maker when none is given.
    bool Attempt(Korvel::IInterface* given, bool makeWireless);

    QString mName;
    Korvel::IInterface* mInterface = nullptr;
    int mKind = 0;
    int mSubtype = 0;
    int mSignal = -1;
    double mDistance = 0.0;
    bool mScanFlag = false;
    bool mConnected = false;
    bool mHasLoggedData = false;
    int mDeviceID = 0;
    SensorNameTextEdit* mNameField = nullptr;
    int mSortKey = 0;
    DeviceIconLabel* mPictureLabel = nullptr;
    int mPictureType = 0;
    int mPictureSubtype = 0;
    bool mPressed = false;
    QLabel* mLoggedDataMark = nullptr;
    SensorConnectingDialog* mNotice = nullptr;
    bool mConnecting = false;
};
