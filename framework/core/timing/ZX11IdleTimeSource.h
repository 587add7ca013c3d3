#pragma once
#include "framework/core/timing/IIdleTimeSource.h"

#include <memory>
#include <mutex>

// Idle time of the X11 display from its screen-saver extension, which sees input to every window.
// Uses its own display connection, under its own mutex, so any thread may ask.
class ZX11IdleTimeSource : public IIdleTimeSource
{
public:
    // Null when there is no display or it lacks the extension.
    static std::unique_ptr<ZX11IdleTimeSource> Create();
    ~ZX11IdleTimeSource() override;

    bool GetIdleMs(qint64& idleMs) override;

private:
    ZX11IdleTimeSource(void* display, void* info);

    std::mutex mMutex;
    void* mDisplay; // Display*
    void* mInfo; // XScreenSaverInfo*
};
