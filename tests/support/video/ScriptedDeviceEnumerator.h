#pragma once
#include "video/services/ZAVDeviceEnumerator.h"

#include <QStringList>

// A device enumerator whose cameras and microphones the test names: each is listed as a connected
// device whose device string is its name. A rescan lists the current names again.
class ScriptedDeviceEnumerator : public OrvikVideo::ZAVDeviceEnumerator
{
public:
    ScriptedDeviceEnumerator(const QStringList& cameras, const QStringList& microphones);

    void EnumerateDevices(bool rescan) override;
    // The id of the listed device of the kind with the shown name; null when none.
    QUuid IdOf(int kind, const QString& name);

    QStringList mCameras;
    QStringList mMicrophones;
};
