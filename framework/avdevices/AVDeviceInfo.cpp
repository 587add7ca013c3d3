#include "framework/avdevices/AVDeviceInfo.h"

#include "framework/avdevices/AVDefaults.h"
#include "framework/core/factory/ZExperimentUIDManager.h"

AVDeviceInfo::AVDeviceInfo()
    : mID(ZExperimentUIDManager::Instance().CreateUID())
{
}

bool AVDeviceInfo::SetUID(const QUuid& id)
{
    if (id == mID)
        return false;
    mID = id;
    return true;
}

QString AVDeviceInfo::GetDisplayName() const
{
    if (mDuplicateNumber == 0)
        return mName;
    // One pass, so a "%1" inside a device's name is not filled in turn.
    return AVDefaults::Instance()->mDuplicateNameFormat.arg(mName, QString::number(mDuplicateNumber));
}
