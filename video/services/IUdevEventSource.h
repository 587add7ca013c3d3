#pragma once
#include <QString>

#include <functional>

namespace OrvikVideo {

namespace UdevActions {
extern const QString Add;
extern const QString Remove;
}

// A text of udev (a property, a path) as the program keeps it: at most 256 characters.
QString UdevText(const char* value);

// One udev event of the video or sound subsystem.
struct UdevEvent
{
    QString mAction;
    QString mSubsystem;
    QString mSysPath;
};

// Where the device monitor's udev events come from: the system's udev monitor, or a test's table.
// Delivers on the main thread.
class IUdevEventSource
{
public:
    using Deliver = std::function<void(const UdevEvent&)>;

    virtual ~IUdevEventSource() = default;
    // Starts delivering events; false when the source cannot.
    virtual bool Start(Deliver deliver) = 0;
};

} // namespace OrvikVideo
