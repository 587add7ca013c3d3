/*
 * Gives window-mode callers a uniform refusal: Create returns false and CreateNativeVideoWindow
 * returns null, while the last geometry asked for is still recorded.
 */
#include "video/services/ZWinWindow.h"

#include <QDebug>

namespace OrvikVideo {

ZWinWindow::ZWinWindow(WId parentWindow)
    : mParentWindow(parentWindow)
{
}

ZWinWindow::~ZWinWindow() = default;

bool ZWinWindow::Create(const QRect& rect)
{
    // Stored before the failure is reported, so GetGeometry returns this rectangle even though
    // Create returns false.
    mGeometry = rect;
    qWarning() << "ZWinWindow could not create a window: native child video windows are not available on "
                  "this platform";
    return false;
}

void ZWinWindow::SetGeometry(const QRect& rect)
{
    mGeometry = rect;
}

void ZWinWindow::Show()
{
}

void ZWinWindow::Hide()
{
}

ZWinWindow* CreateNativeVideoWindow(WId parentWindow, ZVideoWidget* widget)
{
    // Both ways out return null; a missing parent or widget only skips the log line.
    if (parentWindow == 0 || !widget)
        return nullptr;
    qDebug() << "CreateNativeVideoWindow : no native child video windows on this platform; the video is "
                "painted";
    return nullptr;
}

} // namespace OrvikVideo
