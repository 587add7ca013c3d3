#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QDialog>
#include <QMap>
#include <QUuid>

class QDialogButtonBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
namespace OrvikVideo {
class ZAVDeviceAddRemoveEventArgs;
class IAVDeviceEnumerator;
class ZAVDeviceEnumerator;
} // namespace OrvikVideo

// The modal choice of a camera among those the device enumerator knows, sorted by name, busy ones
// greyed out unless they may be shared; the list follows cameras that come and go. After an accepted
// run the first selected item's user data holds the chosen device's identifier. Main thread only.
class ChooseVideoDialog : public QDialog, public ZEventHandlerHost
{
    Q_OBJECT

public:
    using ExclusionMap = QMap<QUuid, QUuid>;

    // deviceKind 1 lists the cameras. The map (the caller's) names the device each user holds.
    ChooseVideoDialog(int deviceKind, OrvikVideo::ZAVDeviceEnumerator* enumerator, const QString& title,
        bool reuseSensors, const QUuid& ownerId, const ExclusionMap* exclusionMap, QWidget* parent);
    ~ChooseVideoDialog() override;

    QListWidget* GetDeviceList() const { return mDeviceList; }
    QPushButton* GetAddUnconnectedButton() const { return mAddUnconnectedButton; }
    // The identifier in the first selected item; null without a selection.
    QUuid SelectedDevice() const;

signals:
    void SensorOrInstrumentAdded();

public slots:
    void SlotAccept();
    void SlotReject();
    void SlotItemDoubleClicked(QListWidgetItem* item);
    void SlotAddUnconnectedSensor();
    void FillSensorsCombo(bool reuseSensors);

private:
    void OnDevicesChanged(
        OrvikVideo::IAVDeviceEnumerator& enumerator, OrvikVideo::ZAVDeviceAddRemoveEventArgs& args);

    bool mReuseSensors;
    int mDeviceKind;
    QDialogButtonBox* mButtonBox = nullptr;
    QPushButton* mAddUnconnectedButton = nullptr;
    QUuid mOwnerId;
    const ExclusionMap* mExclusionMap;
    OrvikVideo::ZAVDeviceEnumerator* mEnumerator;
    QListWidget* mDeviceList = nullptr;
};
