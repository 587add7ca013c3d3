#pragma once
#include "framework/avdevices/AVDeviceHandle.h"

#include <QMetaType>
#include <QString>
#include <QUuid>
#include <memory>

// The record by which a device enumerator describes one capture or compression device. A copyable
// value; copies share the counted device handle. Main thread, like the enumerators that fill it.
class AVDeviceInfo
{
public:
    // Empty record with a fresh unique id.
    AVDeviceInfo();

    QUuid GetUID() const { return mUniqueId; }
    // Replaces the id only when it differs; true when it changed.
    bool SetUID(const QUuid& id);
    void SetName(const QString& name) { mName = name; }
    QString GetName() const { return mName; }
    // The name, or with a duplicate number the duplicate-name format of AVDefaults filled with both.
    QString GetDisplayName() const;

    const std::shared_ptr<const AVDeviceHandle>& GetDeviceObject() const { return mDeviceObject; }
    void SetDeviceObject(std::shared_ptr<const AVDeviceHandle> device) { mDeviceObject = std::move(device); }

    int mSourceKind = 0; // 5 for the leading entry of an enumerator's list
    int mSecondValue = 0;
    int mNumber = -1;
    int mDuplicateNumber = 0; // 0: the name is unique
    qint16 mSmallValues[2] = { 0, 0 };
    QString mDevicePath;
    QString mFriendlyName;

private:
    std::shared_ptr<const AVDeviceHandle> mDeviceObject;
    QUuid mUniqueId;
    QString mName;
};

Q_DECLARE_METATYPE(AVDeviceInfo)
