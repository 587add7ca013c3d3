/*
 * Defines a GStreamer element in plain C style and registers it under FactoryName. Register
 * creates the type, ClassInit installs the bitrate property and pad templates, and InstanceInit
 * builds the two pads of each element. Buffers entering the sink pad go through Chain straight to
 * the source pad; the bitrate is only stored and read back.
 */
#include "tests/support/video/TestBitrateEncoder.h"

#include <gst/gst.h>

namespace {

struct BitrateEncoder
{
    // Must stay the first member: GObject uses one pointer for the parent and the derived
    // instance, and Cast relies on that.
    GstElement mParent;
    GstPad* mSink;
    GstPad* mSource;
    guint mBitrate;
};

struct BitrateEncoderClass
{
    GstElementClass mParentClass;
};

// GObject reserves property id 0, so ids start at 1.
enum { BitrateProperty = 1 };

GstStaticPadTemplate SinkTemplate
    = GST_STATIC_PAD_TEMPLATE("sink", GST_PAD_SINK, GST_PAD_ALWAYS, GST_STATIC_CAPS_ANY);
GstStaticPadTemplate SourceTemplate
    = GST_STATIC_PAD_TEMPLATE("src", GST_PAD_SRC, GST_PAD_ALWAYS, GST_STATIC_CAPS_ANY);

GType BitrateEncoderType();

BitrateEncoder* Cast(gpointer object)
{
    return reinterpret_cast<BitrateEncoder*>(object);
}

GstFlowReturn Chain(GstPad*, GstObject* parent, GstBuffer* buffer)
{
    // The push takes over the buffer's reference, so nothing is released here. Returning its
    // result lets upstream learn of flushing, end of stream or errors.
    return gst_pad_push(Cast(parent)->mSource, buffer);
}

void SetProperty(GObject* object, guint id, const GValue* value, GParamSpec* spec)
{
    if (id == BitrateProperty)
        Cast(object)->mBitrate = g_value_get_uint(value);
    else
        G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, spec);
}

void GetProperty(GObject* object, guint id, GValue* value, GParamSpec* spec)
{
    if (id == BitrateProperty)
        g_value_set_uint(value, Cast(object)->mBitrate);
    else
        G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, spec);
}

void ClassInit(gpointer klass, gpointer)
{
    auto* objectClass = G_OBJECT_CLASS(klass);
    objectClass->set_property = SetProperty;
    objectClass->get_property = GetProperty;
    // G_PARAM_STATIC_STRINGS makes GObject keep the string pointers without copying, so they must
    // be literals.
    g_object_class_install_property(objectClass, BitrateProperty,
        g_param_spec_uint("bitrate", "Bitrate", "Bitrate in kbit/sec", 1, 2048000,
            TestBitrateEncoder::DefaultKbits, GParamFlags(G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS)));
    auto* elementClass = GST_ELEMENT_CLASS(klass);
    // The class string is what lookups for video encoders match against.
    gst_element_class_set_static_metadata(elementClass, "Test bitrate encoder", "Codec/Encoder/Video",
        "Passes frames on; set by its bitrate alone", "tests");
    gst_element_class_add_static_pad_template(elementClass, &SinkTemplate);
    gst_element_class_add_static_pad_template(elementClass, &SourceTemplate);
}

void InstanceInit(GTypeInstance* instance, gpointer)
{
    BitrateEncoder* self = Cast(instance);
    // The default in the property's spec does not set the field of a new instance, so it is set
    // here too.
    self->mBitrate = TestBitrateEncoder::DefaultKbits;
    self->mSink = gst_pad_new_from_static_template(&SinkTemplate, "sink");
    gst_pad_set_chain_function(self->mSink, Chain);
    // Caps, allocation and scheduling are those of the neighbours: a pass-through.
    GST_PAD_SET_PROXY_CAPS(self->mSink);
    GST_PAD_SET_PROXY_ALLOCATION(self->mSink);
    GST_PAD_SET_PROXY_SCHEDULING(self->mSink);
    // The element takes ownership of the pad; mSink and mSource are only borrowed pointers.
    gst_element_add_pad(GST_ELEMENT(self), self->mSink);
    self->mSource = gst_pad_new_from_static_template(&SourceTemplate, "src");
    GST_PAD_SET_PROXY_CAPS(self->mSource);
    GST_PAD_SET_PROXY_ALLOCATION(self->mSource);
    GST_PAD_SET_PROXY_SCHEDULING(self->mSource);
    gst_element_add_pad(GST_ELEMENT(self), self->mSource);
}

GType BitrateEncoderType()
{
    // A type name can be registered only once per process, so the id is kept.
    static GType type = 0;
    if (type == 0) {
        const GTypeInfo info = { sizeof(BitrateEncoderClass), nullptr, nullptr, ClassInit, nullptr, nullptr,
            sizeof(BitrateEncoder), 0, InstanceInit, nullptr };
        type = g_type_register_static(GST_TYPE_ELEMENT, "VelmarinTestBitrateEncoder", &info, GTypeFlags(0));
    }
    return type;
}

} // namespace

bool TestBitrateEncoder::Register()
{
    // The static runs the registration once and keeps its result, a failure included, so the first
    // call must come after GStreamer's start. GST_RANK_NONE keeps automatic element selection from
    // picking this encoder.
    static const bool registered
        = gst_element_register(nullptr, FactoryName, GST_RANK_NONE, BitrateEncoderType()) != FALSE;
    return registered;
}
