#include "video/services/QtDeviceLister.h"

#include "video/services/GStreamerRuntime.h"
#include "video/services/VideoBackendSettings.h"

#include <QAudioDeviceInfo>
#include <QCameraInfo>
#include <QCoreApplication>
#include <QDebug>

#include <gst/gst.h>

namespace OrvikVideo {

namespace {

constexpr int MaxNameLength = 256;

QString Bounded(const QString& text)
{
    return text.left(MaxNameLength);
}

QVector<ListedDevice> AudioDevices(QAudio::Mode mode)
{
    QVector<ListedDevice> devices;
    for (const QAudioDeviceInfo& device : QAudioDeviceInfo::availableDevices(mode))
        devices.append({ Bounded(device.deviceName()), Bounded(device.deviceName()) });
    return devices;
}

// The factories of the type whose element can be made, by factory name and long name.
QVector<ListedDevice> Encoders(GstElementFactoryListType type)
{
    QVector<ListedDevice> encoders;
    if (!StartGStreamer())
        return encoders;
    GList* factories = gst_element_factory_list_get_elements(type, GST_RANK_NONE);
    for (GList* item = factories; item; item = item->next) {
        GstElementFactory* factory = GST_ELEMENT_FACTORY(item->data);
        GstElement* element = gst_element_factory_create(factory, nullptr);
        if (!element)
            continue;
        gst_object_unref(element);
        const char* longName = gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_LONGNAME);
        encoders.append(
            { Bounded(QString::fromUtf8(gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory)))),
                Bounded(QString::fromUtf8(longName ? longName : "")) });
    }
    gst_plugin_feature_list_free(factories);
    return encoders;
}

} // namespace

bool QtDeviceLister::CanList()
{
    return QCoreApplication::instance() != nullptr;
}

QVector<ListedDevice> QtDeviceLister::Cameras()
{
    QVector<ListedDevice> cameras;
    for (const QCameraInfo& camera : QCameraInfo::availableCameras())
        cameras.append({ Bounded(camera.deviceName()), Bounded(camera.description()) });
    if (ReadVideoTestSource())
        cameras.append({ TestSourceDeviceString, TestSourceName });
    return cameras;
}

QVector<ListedDevice> QtDeviceLister::AudioInputs()
{
    return AudioDevices(QAudio::AudioInput);
}

QVector<ListedDevice> QtDeviceLister::AudioOutputs()
{
    return AudioDevices(QAudio::AudioOutput);
}

QString QtDeviceLister::DefaultAudioInput()
{
    const QAudioDeviceInfo device = QAudioDeviceInfo::defaultInputDevice();
    return device.isNull() ? QString() : Bounded(device.deviceName());
}

QString QtDeviceLister::DefaultAudioOutput()
{
    const QAudioDeviceInfo device = QAudioDeviceInfo::defaultOutputDevice();
    return device.isNull() ? QString() : Bounded(device.deviceName());
}

QVector<ListedDevice> QtDeviceLister::VideoEncoders()
{
    return Encoders(GST_ELEMENT_FACTORY_TYPE_VIDEO_ENCODER);
}

QVector<ListedDevice> QtDeviceLister::AudioEncoders()
{
    return Encoders(GST_ELEMENT_FACTORY_TYPE_AUDIO_ENCODER);
}

} // namespace OrvikVideo
