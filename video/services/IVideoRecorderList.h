#pragma once
#include <QUuid>

namespace OrvikVideo {

class IAVDeviceEnumerator;
class IVideoRecorder;

// The one list of shared camera recorders, counted by their users; the last release deletes a
// recorder. The recorders in it have no Qt parent: the list alone owns them. Main thread.
class IVideoRecorderList
{
public:
    virtual ~IVideoRecorderList() = default;

    // A new recorder with one use.
    virtual IVideoRecorder* CreateVideoRecorder(IAVDeviceEnumerator* enumerator) = 0;
    // The first recorder of the camera, or null.
    virtual IVideoRecorder* FindSharedVideoRecorder(const QUuid& camera) const = 0;
    virtual bool HoldsVideoRecorder(const IVideoRecorder* recorder) const = 0;
    // The new use count; 0 for a recorder not in the list.
    virtual int RetainVideoRecorder(IVideoRecorder* recorder) = 0;
    virtual int ReleaseVideoRecorder(IVideoRecorder* recorder) = 0;
};

} // namespace OrvikVideo
