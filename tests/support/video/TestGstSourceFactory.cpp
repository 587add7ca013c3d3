/*
 * Builds live GStreamer sources that stand in for capture devices. A camera is a bin holding a
 * test picture followed by a caps filter or a JPEG encoder, with the last element's pad exposed as
 * the bin's own; a microphone is a bare tone element. Device strings in mFailing get a source that
 * fails on opening instead.
 */
#include "tests/support/video/TestGstSourceFactory.h"

#include <gst/gst.h>

namespace {

// An element that cannot open: a camera node that does not exist.
GstElement* FailingSource()
{
    GstElement* source = gst_element_factory_make("v4l2src", nullptr);
    if (source)
        g_object_set(source, "device", "/nonexistent/velmarin-test-device", nullptr);
    return source;
}

// Makes the bin usable like a single source element by exposing the pad of its last element as
// "src".
GstElement* BinWithSource(GstElement* bin, GstElement* last)
{
    GstPad* target = gst_element_get_static_pad(last, "src");
    gst_element_add_pad(bin, gst_ghost_pad_new("src", target));
    // The lookup returned a reference of its own; the ghost pad holds another.
    gst_object_unref(target);
    return bin;
}

} // namespace

// Braces list single values and brackets give a range: 7 fps fits 1280x720, but 20 fps fits no
// size.
const char* const TestGstSourceFactory::CameraCaps
    = "video/x-raw,format=(string){YUY2,I420},width=(int)320,height=(int)240,framerate=(fraction){30/1,15/1};"
      "video/x-raw,format=(string){YUY2,I420},width=(int)640,height=(int)480,framerate=(fraction){30/1,15/1};"
      "video/x-raw,format=(string){YUY2,I420},width=(int)1280,height=(int)720,framerate=(fraction)[5/1,10/1]";

TestGstSourceFactory::TestGstSourceFactory(const QString& cameraCaps)
    : mCameraCaps(cameraCaps)
{
}

GstElement* TestGstSourceFactory::CreateCamera(const QString& deviceString)
{
    // Counted before the failure check, so failing cameras count too.
    ++mCamerasMade;
    if (mFailing.contains(deviceString))
        return FailingSource();
    GstElement* bin = gst_bin_new(nullptr);
    GstElement* picture = gst_element_factory_make("videotestsrc", nullptr);
    g_object_set(picture, "is-live", TRUE, nullptr);
    gst_bin_add(GST_BIN(bin), picture);
    if (mJpegCamera) {
        GstElement* encoder = gst_element_factory_make("jpegenc", nullptr);
        // Elements need a common parent before they can be linked, so adding comes first.
        gst_bin_add(GST_BIN(bin), encoder);
        gst_element_link(picture, encoder);
        return BinWithSource(bin, encoder);
    }
    GstElement* filter = gst_element_factory_make("capsfilter", nullptr);
    GstCaps* caps = gst_caps_from_string(mCameraCaps.toLatin1().constData());
    g_object_set(filter, "caps", caps, nullptr);
    // The filter holds its own reference to the caps.
    gst_caps_unref(caps);
    gst_bin_add(GST_BIN(bin), filter);
    gst_element_link(picture, filter);
    return BinWithSource(bin, filter);
}

GstElement* TestGstSourceFactory::CreateMicrophone(const QString& deviceString)
{
    if (mFailing.contains(deviceString))
        return FailingSource();
    GstElement* tone = gst_element_factory_make("audiotestsrc", nullptr);
    // The argument list is variadic and "freq" is a double, so 440.0 cannot be written as an
    // integer.
    g_object_set(tone, "is-live", TRUE, "freq", 440.0, nullptr);
    return tone;
}
