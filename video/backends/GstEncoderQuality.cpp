#include "video/backends/GstEncoderQuality.h"

#include <QDebug>

#include <gst/gst.h>

#include <cmath>

namespace OrvikVideo {

namespace {

GParamSpec* WritableProperty(GstElement* element, const char* name)
{
    GParamSpec* spec = g_object_class_find_property(G_OBJECT_GET_CLASS(element), name);
    return spec && (spec->flags & G_PARAM_WRITABLE) ? spec : nullptr;
}

// The point of the property's range at that fraction from its minimum; false for a property that
// is no number.
bool SetFraction(GstElement* element, GParamSpec* spec, double fraction)
{
    const double at = qBound(0.0, fraction, 1.0);
    const char* name = g_param_spec_get_name(spec);
    if (G_IS_PARAM_SPEC_INT(spec)) {
        const auto* range = G_PARAM_SPEC_INT(spec);
        g_object_set(element, name,
            int(std::lround(range->minimum + at * (double(range->maximum) - range->minimum))), nullptr);
    } else if (G_IS_PARAM_SPEC_UINT(spec)) {
        const auto* range = G_PARAM_SPEC_UINT(spec);
        g_object_set(element, name,
            guint(std::lround(range->minimum + at * (double(range->maximum) - range->minimum))), nullptr);
    } else if (G_IS_PARAM_SPEC_FLOAT(spec)) {
        const auto* range = G_PARAM_SPEC_FLOAT(spec);
        g_object_set(
            element, name, float(range->minimum + at * (double(range->maximum) - range->minimum)), nullptr);
    } else if (G_IS_PARAM_SPEC_DOUBLE(spec)) {
        const auto* range = G_PARAM_SPEC_DOUBLE(spec);
        g_object_set(element, name, range->minimum + at * (range->maximum - range->minimum), nullptr);
    } else {
        return false;
    }
    return true;
}

// Chooses the enumeration value of that nick; false when the property has none.
bool SetEnumNick(GstElement* element, GParamSpec* spec, const char* nick)
{
    if (!spec || !G_IS_PARAM_SPEC_ENUM(spec))
        return false;
    const GEnumValue* value = g_enum_get_value_by_nick(G_PARAM_SPEC_ENUM(spec)->enum_class, nick);
    if (!value)
        return false;
    g_object_set(element, g_param_spec_get_name(spec), value->value, nullptr);
    return true;
}

// From LowestBitrate at quality 0 to HighestBitrate at 1, evenly on a logarithmic scale, in the unit
// that the property's description gives (kbit/s when it names kilobits, else bit/s), within its range.
bool SetBitrate(GstElement* element, GParamSpec* spec, double quality)
{
    const QString blurb = QString::fromUtf8(g_param_spec_get_blurb(spec)).toLower();
    const bool kilobits = blurb.contains(QLatin1String("kbit")) || blurb.contains(QLatin1String("kbps"))
        || blurb.contains(QLatin1String("kb/s"));
    const double bits = GstEncoderQuality::LowestBitrate
        * std::pow(GstEncoderQuality::HighestBitrate / GstEncoderQuality::LowestBitrate, quality);
    const double value = kilobits ? bits / 1000.0 : bits;
    const char* name = g_param_spec_get_name(spec);
    if (G_IS_PARAM_SPEC_UINT(spec)) {
        const auto* range = G_PARAM_SPEC_UINT(spec);
        g_object_set(element, name,
            guint(qBound(double(range->minimum), std::round(value), double(range->maximum))), nullptr);
    } else if (G_IS_PARAM_SPEC_INT(spec)) {
        const auto* range = G_PARAM_SPEC_INT(spec);
        g_object_set(element, name,
            int(qBound(double(range->minimum), std::round(value), double(range->maximum))), nullptr);
    } else if (G_IS_PARAM_SPEC_UINT64(spec)) {
        const auto* range = G_PARAM_SPEC_UINT64(spec);
        g_object_set(element, name,
            guint64(qBound(double(range->minimum), std::round(value), double(range->maximum))), nullptr);
    } else {
        return false;
    }
    return true;
}

} // namespace

QString GstEncoderQuality::Apply(GstElement* encoder, double quality)
{
    const double best = std::isfinite(quality) ? qBound(0.0, quality, 1.0) : 0.0;
    // A quality scale, higher is better (JPEG, Theora, WebP).
    if (GParamSpec* scale = WritableProperty(encoder, "quality")) {
        if (SetFraction(encoder, scale, best))
            return QStringLiteral("quality");
    }
    // A quantiser range pinned to one value, lower is better: VP8 and VP9 count 0 to 63, the libav
    // encoders the MPEG scale of 2 to 31.
    const struct
    {
        const char* mLowest;
        const char* mHighest;
        int mBest;
        int mWorst;
    } ranges[] = { { "min-quantizer", "max-quantizer", 0, 63 }, { "qmin", "qmax", 2, 31 } };
    for (const auto& range : ranges) {
        GParamSpec* lowest = WritableProperty(encoder, range.mLowest);
        GParamSpec* highest = WritableProperty(encoder, range.mHighest);
        if (!lowest || !highest || !G_IS_PARAM_SPEC_INT(lowest) || !G_IS_PARAM_SPEC_INT(highest))
            continue;
        const int value = int(std::lround(range.mWorst - best * (range.mWorst - range.mBest)));
        g_object_set(encoder, range.mLowest, value, range.mHighest, value, nullptr);
        return QStringLiteral("%1, %2").arg(QLatin1String(range.mLowest), QLatin1String(range.mHighest));
    }
    // A constant quantiser in the pass that encodes with it (x264).
    GParamSpec* quantizer = WritableProperty(encoder, "quantizer");
    if (quantizer && SetEnumNick(encoder, WritableProperty(encoder, "pass"), "quant")
        && SetFraction(encoder, quantizer, 1.0 - best))
        return QStringLiteral("quantizer");
    // A quantisation parameter (x265).
    if (GParamSpec* parameter = WritableProperty(encoder, "qp")) {
        if (SetFraction(encoder, parameter, 1.0 - best))
            return QStringLiteral("qp");
    }
    // The bitrate alone (hardware H.264 encoders, openh264): a rate of its own unit on the scale of
    // the bitrates a lab camera's movie takes.
    for (const char* name : { "bitrate", "target-bitrate" }) {
        GParamSpec* bitrate = WritableProperty(encoder, name);
        if (bitrate && SetBitrate(encoder, bitrate, best))
            return QLatin1String(name);
    }
    GstElementFactory* factory = gst_element_get_factory(encoder);
    qDebug().noquote() << QStringLiteral("GstVideoRecorder: the encoder %1 has no quality setting; the "
                                         "compression quality is not applied")
                              .arg(QString::fromUtf8(
                                  factory ? gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory)) : "?"));
    return QString();
}

} // namespace OrvikVideo
