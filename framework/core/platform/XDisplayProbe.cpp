#include "framework/core/platform/XDisplayProbe.h"

// Xlib's macros (None, Bool, Status...) must not reach the Qt headers above.
#include <X11/Xlib.h>

bool XServerAnswers(const QByteArray& displayName)
{
    if (displayName.isEmpty())
        return false;
    Display* display = XOpenDisplay(displayName.constData());
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}
