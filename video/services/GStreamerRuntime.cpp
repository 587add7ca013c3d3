/*
 * Starts GStreamer through gst_init_check, which reports a failure where gst_init would end the
 * program.
 */
#include "video/services/GStreamerRuntime.h"

#include <QDebug>
#include <QString>

#include <gst/gst.h>

namespace OrvikVideo {

bool StartGStreamer()
{
    // Initialised once by the first caller; threads arriving meanwhile wait for its result.
    static const bool started = [] {
        GError* error = nullptr;
        const bool ok = gst_init_check(nullptr, nullptr, &error);
        if (!ok) {
            qWarning().noquote() << "GStreamer did not start:"
                                 << (error ? QString::fromUtf8(error->message) : QString());
            g_clear_error(&error);
        }
        return ok;
    }();
    return started;
}

} // namespace OrvikVideo
