#include "framework/core/timing/ZX11IdleTimeSource.h"

#include <QDebug>

// Xlib's macros (None, Bool, Status...) must not reach the Qt headers above.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

std::unique_ptr<ZX11IdleTimeSource> ZX11IdleTimeSource::Create()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return nullptr;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        qDebug() << "ZX11IdleTimeSource::Create : cannot open the display";
        return nullptr;
    }
    int eventBase = 0;
    int errorBase = 0;
    if (!XScreenSaverQueryExtension(display, &eventBase, &errorBase)) {
        qDebug() << "ZX11IdleTimeSource::Create : the display has no screen-saver extension";
        XCloseDisplay(display);
        return nullptr;
    }
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    if (!info) {
        XCloseDisplay(display);
        return nullptr;
    }
    return std::unique_ptr<ZX11IdleTimeSource>(new ZX11IdleTimeSource(display, info));
}

ZX11IdleTimeSource::ZX11IdleTimeSource(void* display, void* info)
    : mDisplay(display)
    , mInfo(info)
{
}

ZX11IdleTimeSource::~ZX11IdleTimeSource()
{
    XFree(mInfo);
    XCloseDisplay(static_cast<Display*>(mDisplay));
}

bool ZX11IdleTimeSource::GetIdleMs(qint64& idleMs)
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto* display = static_cast<Display*>(mDisplay);
    auto* info = static_cast<XScreenSaverInfo*>(mInfo);
    if (!XScreenSaverQueryInfo(display, DefaultRootWindow(display), info))
        return false;
    idleMs = qint64(info->idle);
    return true;
}
