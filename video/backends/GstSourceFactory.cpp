#include "video/backends/GstSourceFactory.h"

#include "video/services/GStreamerRuntime.h"

#include <QDebug>

#include <gst/gst.h>

namespace OrvikVideo {

namespace {

GstElement* MakeSource(const char* factory, const QString& deviceString)
{
    if (!StartGStreamer())
        return nullptr;
    GstElement* source = gst_element_factory_make(factory, nullptr);
    if (!source) {
        qDebug().noquote() << QStringLiteral("GstSourceFactory: no element %1").arg(QLatin1String(factory));
        return nullptr;
    }
    // An empty string leaves the element's own default device.
    if (!deviceString.isEmpty())
        g_object_set(source, "device", deviceString.toUtf8().constData(), nullptr);
    return source;
}

} // namespace

GstElement* GstSourceFactory::CreateCamera(const QString& deviceString)
{
    return MakeSource("v4l2src", deviceString);
}

GstElement* GstSourceFactory::CreateMicrophone(const QString& deviceString)
{
    GstElement* source = MakeSource("pulsesrc", deviceString);
    if (source)
        g_object_set(source, "buffer-time", gint64(MicrophoneBufferTime), nullptr);
    return source;
}

} // namespace OrvikVideo
