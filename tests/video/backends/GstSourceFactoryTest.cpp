#include "video/backends/GstSourceFactory.h"

#include "framework/core/settings/ZSettings.h"
#include "video/services/GStreamerRuntime.h"
#include "video/services/VideoBackendSettings.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

using namespace OrvikVideo;

namespace {

// The name of the factory of the element, or of the first element inside a bin.
QString FactoryOf(GstElement* element)
{
    if (GST_IS_BIN(element)) {
        GstIterator* children = gst_bin_iterate_sources(GST_BIN(element));
        GValue child = G_VALUE_INIT;
        QString name;
        if (gst_iterator_next(children, &child) == GST_ITERATOR_OK) {
            name = FactoryOf(GST_ELEMENT(g_value_get_object(&child)));
            g_value_unset(&child);
        }
        gst_iterator_free(children);
        return name;
    }
    GstElementFactory* factory = gst_element_get_factory(element);
    return factory ? QString::fromUtf8(gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory))) : QString();
}

bool HasFactory(const char* name)
{
    GstElementFactory* factory = gst_element_factory_find(name);
    if (factory)
        gst_object_unref(factory);
    return factory != nullptr;
}

QString CameraFactory(const QString& device)
{
    GstSourceFactory sources;
    GstElement* camera = sources.CreateCamera(device);
    if (!camera)
        return QString();
    gst_object_ref_sink(camera);
    const QString name = FactoryOf(camera);
    gst_object_unref(camera);
    return name;
}

} // namespace

// The test picture's device string makes the live test picture only while the profile asks for it;
// otherwise it is a camera node's name like any other.
TEST(GstSourceFactoryTest, TheTestPicturesDeviceMakesTheTestPictureOnlyWhileTheProfileAsksForIt)
{
    if (!StartGStreamer() || !HasFactory("v4l2src") || !HasFactory("videotestsrc"))
        GTEST_SKIP() << "GStreamer's camera or test sources are missing";
    ZSettings().remove(VideoBackendKeys::VideoTestSource);
    EXPECT_EQ(CameraFactory(TestSourceDeviceString), QStringLiteral("v4l2src"));
    ZSettings().setValue(VideoBackendKeys::VideoTestSource, 1);
    EXPECT_EQ(CameraFactory(TestSourceDeviceString), QStringLiteral("videotestsrc"));
    EXPECT_EQ(CameraFactory(QStringLiteral("/dev/video0")), QStringLiteral("v4l2src"));
    ZSettings().remove(VideoBackendKeys::VideoTestSource);
}
