#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QUndoCommand;
namespace Korvel {
class IInterfaceChannel;
}
namespace OrvikVideo {
class ZAVDeviceAddRemoveEventArgs;
class IAVDeviceEnumerator;
class ZAVDeviceEnumerator;
} // namespace OrvikVideo

// Adds hardware to the experiment by name, without plugging it in: sensors of a category onto a free
// channel (or as placeholders), a wireless sensor, an instrument or a camera, each as an undo step.
// The user picks a category, then one or more entries. It keeps no hardware state; names come from
// the catalog and from devices and are shown as plain text. A local object of its opener. Main thread.
class AddSensorDialog : public QDialog, public ZEventHandlerHost
{
    Q_OBJECT

public:
    // The modes: which catalog group and channel kind a sensor entry uses; 5 for cameras.
    enum Mode { DigitalMode = 1, AnalogMode = 2, SensorBusMode = 3, CameraMode = 5 };

    AddSensorDialog(int mode, QWidget* parent);
    ~AddSensorDialog() override;

    int GetMode() const { return mMode; }
    QComboBox* GetSensorTypeCombo() const { return mSensorTypeCombo; }
    QListWidget* GetSensorList() const { return mSensorList; }
    QPushButton* GetAddUnconnectedButton() const { return mAddUnconnectedButton; }

signals:
    void SensorOrInstrumentAdded();

public slots:
    void SlotAccept();
    void SlotReject();
    void SlotItemDoubleClicked(QListWidgetItem* item);
    void SlotAddUnconnectedSensor();
    void SlotAddUnconnectedAudioSensor();
    void FillSensorsCombo();

private:
    void FillSensorTypeCombo();
    void FillSensorGroup(int group);
    void FillVideoDeviceList();
    QUndoCommand* MakeAddSensorCommand(Korvel::IInterfaceChannel* channel, int sensorId);
    // One undo step: the sensor on a free digital-adapter port, or a new adapter on a free sensor-bus
    // port with the sensor on it (disconnected when the adapter brings no free port). False, with
    // nothing pushed, when neither port is free.
    bool AddThroughDigitalAdapter(int sensorId);
    void AddDisconnectedSensor(int sensorId);
    void Inform(int title, int text);
    static OrvikVideo::ZAVDeviceEnumerator* Devices();
    void OnDeviceChanged(
        OrvikVideo::IAVDeviceEnumerator& devices, OrvikVideo::ZAVDeviceAddRemoveEventArgs& args);

    QComboBox* mSensorTypeCombo = nullptr;
    QDialogButtonBox* mButtonBox = nullptr;
    QPushButton* mAddUnconnectedButton = nullptr;
    QListWidget* mSensorList = nullptr;
    int mMode = SensorBusMode;
    // The enumerator subscribed to, so that the subscriptions go with the dialog.
    OrvikVideo::ZAVDeviceEnumerator* mDevices = nullptr;
};
