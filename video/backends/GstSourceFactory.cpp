/*
 * Makes the camera and microphone source elements a recorder puts in its pipeline. Both kinds go
 * through one helper that starts GStreamer, makes the element and sets its device; a camera may
 * instead be a generated test picture wrapped in a bin. A null return means that nothing was made
 * and nothing is left to free.
 */
#include "video/backends/GstSourceFactory.h"

#include "video/services/GStreamerRuntime.h"
#include "video/services/VideoBackendSettings.h"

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

// The live test picture (colour bars) held to a few sizes and rates a camera offers, so the
// recorder reads formats from it as from a camera node.
GstElement* MakeTestPicture()
{
    if (!StartGStreamer())
        return nullptr;
    GstElement* picture = gst_element_factory_make("videotestsrc", nullptr);
    GstElement* filter = gst_element_factory_make("capsfilter", nullptr);
    GstElement* bin = gst_bin_new(nullptr);
    if (!picture || !filter || !bin) {
        qWarning().noquote() << QStringLiteral("GstSourceFactory: the test picture cannot be made");
        // Whichever of the three was made still has only its floating reference; sinking it first
        // turns that into a real one, which the unref then drops, freeing the element.
        for (GstElement* element : { picture, filter, bin }) {
            if (element)
                gst_object_unref(gst_object_ref_sink(element));
        }
        return nullptr;
    }
    g_object_set(picture, "is-live", TRUE, nullptr);
    GstCaps* caps = gst_caps_from_string(
        "video/x-raw,format=(string)I420,width=(int)320,height=(int)240,framerate=(fraction){30/1,15/1};"
        "video/x-raw,format=(string)I420,width=(int)640,height=(int)480,framerate=(fraction){30/1,15/1}");
    g_object_set(filter, "caps", caps, nullptr);
    // The filter holds its own reference to the caps by now.
    gst_caps_unref(caps);
    // The bin takes over both floating elements, so they are freed with it from here on.
    gst_bin_add_many(GST_BIN(bin), picture, filter, nullptr);
    gst_element_link(picture, filter);
    // The ghost pad shows the filter's output as the bin's own "src" pad, so the bin links like a
    // single source element.
    GstPad* target = gst_element_get_static_pad(filter, "src");
    gst_element_add_pad(bin, gst_ghost_pad_new("src", target));
    gst_object_unref(target);
    return bin;
}

} // namespace

GstElement* GstSourceFactory::CreateCamera(const QString& deviceString)
{
    // The test device string alone is not enough: with the setting off it goes to v4l2src like any
    // other device.
    if (deviceString == TestSourceDeviceString && ReadVideoTestSource())
        return MakeTestPicture();
    return MakeSource("v4l2src", deviceString);
}

GstElement* GstSourceFactory::CreateMicrophone(const QString& deviceString)
{
    GstElement* source = MakeSource("pulsesrc", deviceString);
    // The value travels through a variable argument list, where nothing converts it, so it is cast
    // to the property's 64-bit width.
    if (source)
        g_object_set(source, "buffer-time", gint64(MicrophoneBufferTime), nullptr);
    return source;
}

} // namespace OrvikVideo
