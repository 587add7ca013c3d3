#pragma once
#include "framework/avdevices/AVDeviceHandle.h"

#include <QMetaType>
#include <QString>
#include <QUuid>
#include <QVector>
#include <QtGlobal>
#include <memory>

// The record by which a device enumerator describes one capture or compression device. A copyable
// value; copies share the counted device handle. Main thread, like the enumerators that fill it.
class AVDeviceInfo
{
public:
    // Connected, unused, unpaired, with a fresh unique id and empty texts.
    AVDeviceInfo();

    QUuid GetUID() const { return mID; }
    // Replaces the id only when it differs; true when it changed.
    bool SetUID(const QUuid& id);
    void SetName(const QString& name) { mName = name; }
    QString GetName() const { return mName; }
    // The shown name, or with a duplicate number the duplicate-name format of AVDefaults filled with both.
    QString GetDisplayName() const;

    const std::shared_ptr<const AVDeviceHandle>& GetDeviceObject() const { return mDeviceObject; }
    void SetDeviceObject(std::shared_ptr<const AVDeviceHandle> device) { mDeviceObject = std::move(device); }

    // The enumerator's DeviceStatus; 5 for the no-device entry that leads a list.
    qint32 mStatus = 0;
    // Holders that acquired the device.
    qint32 mUseCount = 0;
    // Index of the paired device (a camera's microphone, a microphone's camera) in the other list.
    qint32 mPairedIndex = -1;
    // 0: the shown name is unique in its list.
    qint32 mDuplicateNumber = 0;
    quint16 mShortValue1 = 0;
    quint16 mShortValue2 = 0;
    // The system's identity of the device, by which a saved device is found again.
    QString mDeviceString;
    // The system's name of the device.
    QString mDeviceName;
    // The name shown to the user.
    QString mName;

private:
    std::shared_ptr<const AVDeviceHandle> mDeviceObject;
    QUuid mID;
};

using AVDeviceList = QVector<AVDeviceInfo>;

Q_DECLARE_METATYPE(AVDeviceInfo)
Q_DECLARE_METATYPE(AVDeviceList)
