#pragma once
#include <QString>

typedef struct _GstElement GstElement;

namespace OrvikVideo {

// Makes a recorder's capture sources from the enumerator's device strings: the camera's and the
// microphone's element, each with a single "src" pad. The device string is handed to the element as
// a property, never parsed as a pipeline description. The recorder opens what it gets (state READY)
// and treats a null element as a device that fails to open. Main thread.
class IGstSourceFactory
{
public:
    virtual ~IGstSourceFactory() = default;

    // A new floating element; null when it cannot be made.
    virtual GstElement* CreateCamera(const QString& deviceString) = 0;
    virtual GstElement* CreateMicrophone(const QString& deviceString) = 0;
};

} // namespace OrvikVideo
