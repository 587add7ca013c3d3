/*
 * Reads what a camera offers, as GStreamer caps, into lists of frame sizes and rates, and picks
 * from those caps the one format closest to a request. ReadFormats gathers sizes and rates for one
 * subtype and logs how many values it had to drop or clamp. FindStreamCapsFormat goes the other
 * way, from a wanted subtype, size and rate to fixed caps, and ChooseSubtype runs it over the
 * subtypes in order of preference. The code keeps no state between calls; the caps passed in are
 * read only, and caps handed out through a pointer belong to the caller.
 */
#include "video/backends/GstCapsFormats.h"

#include "video/services/ZVideoRecorder.h"

#include <QDebug>

#include <gst/gst.h>

#include <cmath>
#include <limits>

namespace OrvikVideo {

const QString GstCapsFormats::I420 = QStringLiteral("I420");
const QString GstCapsFormats::YUY2 = QStringLiteral("YUY2");
const QString GstCapsFormats::RGB24 = QStringLiteral("RGB");
// Unlike the others this is not a value of the raw "format" field: OffersSubtype and SubtypeCaps
// compare with it to switch from video/x-raw to image/jpeg.
const QString GstCapsFormats::MJPEG = QStringLiteral("MJPG");

namespace {

// Frames per second by which a fixed rate may miss the wanted one and still count as offered:
// 30000/1001 matches a request for 29.97, but not one for 30.
constexpr double CapsRateTolerance = 0.001;
const char* const RawVideo = "video/x-raw";
const char* const JpegVideo = "image/jpeg";

// The sizes an open size range is offered at.
const QSize RangeSizes[] = { { 160, 120 }, { 320, 240 }, { 640, 360 }, { 640, 480 }, { 800, 600 },
    { 960, 540 }, { 1024, 768 }, { 1280, 720 }, { 1280, 960 }, { 1920, 1080 } };

// The values of an int field: fixed, a list, or a range (lowest and highest).
struct IntChoice
{
    // Stays empty for a range, which sets the two bounds instead, so mRange has to be tested
    // before these are used.
    QVector<int> mValues;
    bool mRange = false;
    int mLowest = 0;
    int mHighest = 0;
    // Stays false for a missing field, a value of another type and a list without a plain int.
    bool mValid = false;
};

// List items that are not plain ints, such as a nested range, are skipped without being counted.
IntChoice ReadInts(const GValue* value)
{
    IntChoice choice;
    if (!value)
        return choice;
    if (G_VALUE_HOLDS_INT(value)) {
        choice.mValues.append(g_value_get_int(value));
        choice.mValid = true;
    } else if (GST_VALUE_HOLDS_INT_RANGE(value)) {
        choice.mRange = true;
        choice.mLowest = gst_value_get_int_range_min(value);
        choice.mHighest = gst_value_get_int_range_max(value);
        choice.mValid = true;
    } else if (GST_VALUE_HOLDS_LIST(value)) {
        for (guint i = 0; i < gst_value_list_get_size(value); ++i) {
            const GValue* item = gst_value_list_get_value(value, i);
            if (G_VALUE_HOLDS_INT(item))
                choice.mValues.append(g_value_get_int(item));
        }
        choice.mValid = !choice.mValues.isEmpty();
    }
    return choice;
}

// The value must hold a fraction. A zero denominator gives NaN, which the isfinite tests of the
// callers then refuse or replace.
double FractionValue(const GValue* value)
{
    const int denominator = gst_value_get_fraction_denominator(value);
    if (denominator == 0)
        return std::numeric_limits<double>::quiet_NaN();
    return double(gst_value_get_fraction_numerator(value)) / denominator;
}

// Also refuses 0/1, with which GStreamer marks a variable rate.
bool IsUsableRate(double rate)
{
    return std::isfinite(rate) && rate > 0.0 && rate <= ZVideoRecorder::MaxFrameRate;
}

bool IsUsableDimension(int value)
{
    return value > 0 && value <= ZVideoRecorder::MaxFrameDimension;
}

// Whether the structure is of the subtype (a raw format may be one of a list).
bool OffersSubtype(const GstStructure* structure, const QString& subtype)
{
    if (subtype == GstCapsFormats::MJPEG)
        return gst_structure_has_name(structure, JpegVideo);
    if (!gst_structure_has_name(structure, RawVideo))
        return false;
    const GValue* format = gst_structure_get_value(structure, "format");
    // Caps read an absent field as any value, but a raw structure that names no format is not
    // taken as an offer here.
    if (!format)
        return false;
    const QByteArray wanted = subtype.toLatin1();
    if (G_VALUE_HOLDS_STRING(format))
        return wanted == g_value_get_string(format);
    if (GST_VALUE_HOLDS_LIST(format)) {
        for (guint i = 0; i < gst_value_list_get_size(format); ++i) {
            const GValue* item = gst_value_list_get_value(format, i);
            if (G_VALUE_HOLDS_STRING(item) && wanted == g_value_get_string(item))
                return true;
        }
    }
    return false;
}

// Returns new caps that the caller must unref. They name nothing but the subtype, so an
// intersection with them leaves the size and rate fields as offered.
GstCaps* SubtypeCaps(const QString& subtype)
{
    if (subtype == GstCapsFormats::MJPEG)
        return gst_caps_new_empty_simple(JpegVideo);
    return gst_caps_new_simple(RawVideo, "format", G_TYPE_STRING, subtype.toLatin1().constData(), nullptr);
}

// The result is a new reference for the caller to release; neither argument is consumed.
GstCaps* Intersect(const GstCaps* a, GstCaps* b)
{
    // Intersecting reads both caps only.
    return gst_caps_intersect(const_cast<GstCaps*>(a), b);
}

// Rates read from one structure, with what was dropped or clamped.
struct RateChoice
{
    QVector<double> mDiscrete;
    bool mRange = false;
    // The bounds count only while mRange is set; MergeRates ignores them otherwise.
    double mLowest = 30.0;
    double mHighest = 30.0;
};

// Adds to the caller's counters without resetting them. A result with neither a range nor a
// discrete rate means that nothing usable was offered.
RateChoice ReadRates(const GstStructure* structure, int& dropped, int& clamped)
{
    RateChoice rates;
    const GValue* value = gst_structure_get_value(structure, "framerate");
    if (!value) {
        // With no framerate field MediaTypeFrameRate falls back to 30, so the structure counts as
        // offering that single rate.
        rates.mDiscrete.append(GstCapsFormats::MediaTypeFrameRate(structure));
        return rates;
    }
    const auto addDiscrete = [&](const GValue* item) {
        const double rate = FractionValue(item);
        if (IsUsableRate(rate))
            rates.mDiscrete.append(rate);
        else
            ++dropped;
    };
    if (GST_VALUE_HOLDS_FRACTION(value)) {
        addDiscrete(value);
    } else if (GST_VALUE_HOLDS_LIST(value)) {
        for (guint i = 0; i < gst_value_list_get_size(value); ++i) {
            const GValue* item = gst_value_list_get_value(value, i);
            if (GST_VALUE_HOLDS_FRACTION(item))
                addDiscrete(item);
        }
    } else if (GST_VALUE_HOLDS_FRACTION_RANGE(value)) {
        double lowest = FractionValue(gst_value_get_fraction_range_min(value));
        double highest = FractionValue(gst_value_get_fraction_range_max(value));
        // A range is cut to the limits, where a discrete rate outside them is dropped. A range
        // from 0/1 to 2147483647/1 becomes LowestRangeRate to MaxFrameRate and counts as two
        // clamped values.
        if (!std::isfinite(highest) || highest > ZVideoRecorder::MaxFrameRate) {
            highest = ZVideoRecorder::MaxFrameRate;
            ++clamped;
        }
        if (!std::isfinite(lowest) || lowest < GstCapsFormats::LowestRangeRate) {
            lowest = GstCapsFormats::LowestRangeRate;
            ++clamped;
        }
        // The bounds cross when the whole range lay outside the limits: one entirely above
        // MaxFrameRate has its highest pulled down below its lowest.
        if (lowest <= highest) {
            rates.mRange = true;
            rates.mLowest = lowest;
            rates.mHighest = highest;
        } else {
            ++dropped;
        }
    }
    return rates;
}

// The sizes a structure offers, held to the size limit.
QVector<QSize> ReadSizes(const GstStructure* structure, int& dropped, int& clamped)
{
    QVector<QSize> sizes;
    const IntChoice widths = ReadInts(gst_structure_get_value(structure, "width"));
    const IntChoice heights = ReadInts(gst_structure_get_value(structure, "height"));
    if (!widths.mValid || !heights.mValid) {
        ++dropped;
        return sizes;
    }
    // One open side is enough to switch to the table of sizes: a fixed width of 640 with heights
    // from 1 to 480 gives 640x360 and 640x480. A fixed width that the table lacks gives no size at
    // all, and that is not counted as dropped.
    if (widths.mRange || heights.mRange) {
        const auto fits = [](const IntChoice& choice, int value) {
            return choice.mRange ? value >= choice.mLowest && value <= choice.mHighest
                                 : choice.mValues.contains(value);
        };
        // Only counts, once per structure; the sizes themselves are bounded by the table.
        if ((widths.mRange && widths.mHighest > ZVideoRecorder::MaxFrameDimension)
            || (heights.mRange && heights.mHighest > ZVideoRecorder::MaxFrameDimension))
            ++clamped;
        for (const QSize& size : RangeSizes) {
            if (fits(widths, size.width()) && fits(heights, size.height()))
                sizes.append(size);
        }
        return sizes;
    }
    // Two lists mean every pairing: widths 640 and 1280 with heights 480 and 720 give four sizes,
    // 640x720 among them. Each refused pair counts as one dropped value.
    for (int width : widths.mValues) {
        for (int height : heights.mValues) {
            if (IsUsableDimension(width) && IsUsableDimension(height))
                sizes.append(QSize(width, height));
            else
                ++dropped;
        }
    }
    return sizes;
}

// Widens the record's bounds by the rates of one more structure. Discrete rates are also added one
// by one, a range only moves the bounds: 15 and 30 followed by a range of 5 to 60 leaves bounds of
// 5 and 60. The rates must hold a range or at least one value, or the starting extremes would be
// stored as bounds.
void MergeRates(VideoParameters& record, const RateChoice& rates, bool first)
{
    double lowest = rates.mRange ? rates.mLowest : std::numeric_limits<double>::max();
    double highest = rates.mRange ? rates.mHighest : 0.0;
    for (double rate : rates.mDiscrete) {
        record.AddFrameRate(ZFrameRate(rate));
        lowest = std::min(lowest, rate);
        highest = std::max(highest, rate);
    }
    // The bounds of a record just created are not offers yet and must not be merged in.
    if (!first) {
        lowest = std::min(lowest, record.mLowestFrameRate.Value());
        highest = std::max(highest, record.mHighestFrameRate.Value());
    }
    record.mLowestFrameRate = ZFrameRate(lowest);
    record.mHighestFrameRate = ZFrameRate(highest);
}

} // namespace

// The order is the ranking that ChooseSubtype follows.
QStringList GstCapsFormats::PreferredSubtypes()
{
    return { I420, YUY2, RGB24, MJPEG };
}

// A subtype that fits size and rate exactly wins over a preferred one that does not. If YUY2 stops
// at 640x480 and MJPG has 1280x720 at 30, a request for the latter remembers YUY2 but returns
// MJPG. Without an exact fit the first subtype offered in any form is returned, and an empty
// string if there is none.
QString GstCapsFormats::ChooseSubtype(const GstCaps* caps, const QSize& size, double rate)
{
    QString firstOffered;
    for (const QString& subtype : PreferredSubtypes()) {
        GstCaps* found = nullptr;
        const FindResult result = FindStreamCapsFormat(caps, subtype, size, rate, &found);
        // Only the result matters here, but the caps found come with a reference that has to be
        // released.
        if (found)
            gst_caps_unref(found);
        if (result == FindResult::Found)
            return subtype;
        if (result != FindResult::NoCaps && firstOffered.isEmpty())
            firstOffered = subtype;
    }
    return firstOffered;
}

// One muxed structure among the caps is enough. video/mpeg counts only with systemstream set,
// since the same name also covers a plain video stream.
bool GstCapsFormats::IsMuxedStream(const GstCaps* caps)
{
    for (int i = 0; i < CountStreamCaps(caps); ++i) {
        const GstStructure* structure = gst_caps_get_structure(caps, guint(i));
        if (gst_structure_has_name(structure, "video/x-dv")
            || gst_structure_has_name(structure, "video/mpegts"))
            return true;
        gboolean system = FALSE;
        if (gst_structure_has_name(structure, "video/mpeg")
            && gst_structure_get_boolean(structure, "systemstream", &system) && system)
            return true;
    }
    return false;
}

// Gives one record per frame size, in the order the sizes first appear; later structures with the
// same size merge their rates into it.
QList<VideoParameters> GstCapsFormats::ReadFormats(const GstCaps* caps, const QString& subtype)
{
    QList<VideoParameters> formats;
    int dropped = 0;
    int clamped = 0;
    for (int i = 0; i < CountStreamCaps(caps); ++i) {
        const GstStructure* structure = gst_caps_get_structure(caps, guint(i));
        GstCapsFeatures* features = gst_caps_get_features(caps, guint(i));
        // Structures bound to memory other than system memory are passed over; those without
        // features are kept.
        if (features && !gst_caps_features_is_equal(features, GST_CAPS_FEATURES_MEMORY_SYSTEM_MEMORY))
            continue;
        if (!OffersSubtype(structure, subtype))
            continue;
        const QVector<QSize> sizes = ReadSizes(structure, dropped, clamped);
        const RateChoice rates = ReadRates(structure, dropped, clamped);
        // MergeRates relies on this check to get at least one rate or a range.
        if (!rates.mRange && rates.mDiscrete.isEmpty())
            continue;
        for (const QSize& size : sizes) {
            auto record = std::find_if(formats.begin(), formats.end(),
                [&size](const VideoParameters& format) { return format.mFrameSize == size; });
            const bool first = record == formats.end();
            if (first) {
                // The limit stops new sizes only; sizes already recorded go on collecting rates.
                if (formats.size() >= MaxFormats) {
                    ++dropped;
                    continue;
                }
                VideoParameters format;
                format.mFrameSize = size;
                formats.append(format);
                // Appending can move the list's storage, so the iterator from the search is no
                // longer valid and is taken anew.
                record = formats.end() - 1;
            }
            MergeRates(*record, rates, first);
        }
    }
    if (dropped > 0 || clamped > 0)
        qDebug().noquote() << QStringLiteral("GstCapsFormats: of the camera's %1 formats %2 values were "
                                             "dropped and %3 clamped (sizes up to %4, rates above 0 and "
                                             "up to %5, at most %6 formats)")
                                  .arg(subtype)
                                  .arg(dropped)
                                  .arg(clamped)
                                  .arg(ZVideoRecorder::MaxFrameDimension)
                                  .arg(ZVideoRecorder::MaxFrameRate)
                                  .arg(MaxFormats);
    return formats;
}

// Narrows the offer to the subtype, then to the size, fixes each remaining structure as near to
// the request as it allows and keeps the closest. The caller must unref the caps in found, which
// are set for NoSuchSize and RateOutOfRange too, as the nearest alternative; only NoCaps leaves
// null.
GstCapsFormats::FindResult GstCapsFormats::FindStreamCapsFormat(
    const GstCaps* offered, const QString& subtype, const QSize& size, double rate, GstCaps** found)
{
    *found = nullptr;
    if (!offered || gst_caps_is_empty(offered) || subtype.isEmpty())
        return FindResult::NoCaps;
    GstCaps* filter = SubtypeCaps(subtype);
    GstCaps* ofSubtype = Intersect(offered, filter);
    gst_caps_unref(filter);
    if (gst_caps_is_empty(ofSubtype)) {
        gst_caps_unref(ofSubtype);
        return FindResult::NoCaps;
    }
    GstCaps* sizeFilter = SubtypeCaps(subtype);
    gst_caps_set_simple(
        sizeFilter, "width", G_TYPE_INT, size.width(), "height", G_TYPE_INT, size.height(), nullptr);
    GstCaps* sized = Intersect(ofSubtype, sizeFilter);
    gst_caps_unref(sizeFilter);
    const bool sizeOffered = !gst_caps_is_empty(sized);
    // Without the wanted size the search covers the whole subtype to find the nearest one. This
    // pointer borrows one of the two caps, so both must live until the loop is done.
    GstCaps* candidates = sizeOffered ? sized : ofSubtype;

    int numerator = 30;
    int denominator = 1;
    gst_util_double_to_fraction(rate, &numerator, &denominator);
    GstCaps* best = nullptr;
    double bestDistance = std::numeric_limits<double>::max();
    bool bestRateOffered = false;
    for (guint i = 0; i < gst_caps_get_size(candidates); ++i) {
        // Fixating changes the structure, so it works on a copy. gst_caps_new_full takes over the
        // copy and gst_caps_fixate takes over those caps, which leaves only the fixed caps to
        // release.
        GstStructure* structure = gst_structure_copy(gst_caps_get_structure(candidates, i));
        gst_structure_fixate_field_nearest_int(structure, "width", size.width());
        gst_structure_fixate_field_nearest_int(structure, "height", size.height());
        const bool hasRate = gst_structure_has_field(structure, "framerate");
        if (hasRate)
            gst_structure_fixate_field_nearest_fraction(structure, "framerate", numerator, denominator);
        GstCaps* fixed = gst_caps_fixate(gst_caps_new_full(structure, nullptr));
        const GstStructure* result = gst_caps_get_structure(fixed, 0);
        int width = 0;
        int height = 0;
        gst_structure_get_int(result, "width", &width);
        gst_structure_get_int(result, "height", &height);
        int rateNumerator = 0;
        int rateDenominator = 1;
        // A structure without a framerate sets no limit on it, so the wanted rate is taken as met,
        // with a distance of 0.
        const double fixedRate = hasRate
                && gst_structure_get_fraction(result, "framerate", &rateNumerator, &rateDenominator)
                && rateDenominator != 0
            ? double(rateNumerator) / rateDenominator
            : rate;
        const double rateDistance = std::abs(fixedRate - rate);
        // The factor puts size before rate: for 1280x720 at 30, an offer of 1280x720 at 15 scores
        // 15, while 1280x960 at 30 scores 240 million.
        const double distance
            = double(std::abs(width - size.width()) + std::abs(height - size.height())) * 1e6 + rateDistance;
        // On a tie the earlier structure stays, which keeps the order of the caps as a preference.
        if (!best || distance < bestDistance) {
            if (best)
                gst_caps_unref(best);
            best = fixed;
            bestDistance = distance;
            bestRateOffered = rateDistance < CapsRateTolerance;
        } else {
            gst_caps_unref(fixed);
        }
    }
    gst_caps_unref(sized);
    gst_caps_unref(ofSubtype);
    *found = best;
    if (!best)
        return FindResult::NoCaps;
    // A missing size is reported ahead of a missing rate, so NoSuchSize says nothing about whether
    // the rate fits.
    if (!sizeOffered)
        return FindResult::NoSuchSize;
    return bestRateOffered ? FindResult::Found : FindResult::RateOutOfRange;
}

// Null caps count as 0, so the loops over them in IsMuxedStream and ReadFormats simply do not run.
int GstCapsFormats::CountStreamCaps(const GstCaps* caps)
{
    return caps ? int(gst_caps_get_size(caps)) : 0;
}

// Needs both sides as single ints; a range or a list fails like a missing field, is logged and
// gives an invalid QSize.
QSize GstCapsFormats::MediaTypeFrameSize(const GstStructure* structure)
{
    int width = 0;
    int height = 0;
    if (structure && gst_structure_get_int(structure, "width", &width)
        && gst_structure_get_int(structure, "height", &height))
        return QSize(width, height);
    qDebug().noquote() << QStringLiteral("Failed to get media size for Media Type ")
            + MediaSubtypeName(structure);
    return QSize();
}

// Falls back to 30 for a missing, listed or ranged rate, and also for 0/1, so callers get a rate
// above 0 in each case.
double GstCapsFormats::MediaTypeFrameRate(const GstStructure* structure)
{
    int numerator = 0;
    int denominator = 0;
    if (structure && gst_structure_get_fraction(structure, "framerate", &numerator, &denominator)
        && denominator != 0 && numerator > 0)
        return double(numerator) / denominator;
    qDebug().noquote() << QStringLiteral("Failed to get media frame rate for Media Type ")
            + MediaSubtypeName(structure);
    return 30.0;
}

// A raw structure whose format is still a list has no single string to read and ends as the
// unknown name, as does null.
QString GstCapsFormats::MediaSubtypeName(const GstStructure* structure)
{
    static const struct
    {
        const char* mCapsName;
        const char* mFourCC;
    } Streams[] = { { JpegVideo, "MJPG" }, { "video/x-h264", "H264" }, { "video/x-h265", "HEVC" },
        { "video/x-dv", "dvsd" }, { "video/mpegts", "MP2T" }, { "video/mpeg", "MPG2" } };
    if (structure) {
        if (gst_structure_has_name(structure, RawVideo)) {
            if (const char* format = gst_structure_get_string(structure, "format"))
                return QString::fromLatin1(format).left(16);
        }
        for (const auto& stream : Streams) {
            if (gst_structure_has_name(structure, stream.mCapsName))
                return QString::fromLatin1(stream.mFourCC);
        }
    }
    return QStringLiteral("Unknown Video Format");
}

QString GstCapsFormats::GstErrorText(const GError* error)
{
    if (!error)
        return QStringLiteral("no error");
    return QStringLiteral("%1 %2: %3")
        .arg(QString::fromUtf8(g_quark_to_string(error->domain)))
        .arg(error->code)
        .arg(QString::fromUtf8(error->message ? error->message : ""));
}

// Turns a percentage into a linear factor, 50 into 0.5, and holds values outside 0 to 100 at the
// ends.
double GstCapsFormats::VolumeFactor(int volume)
{
    if (volume <= 0)
        return 0.0;
    if (volume >= 100)
        return 1.0;
    return volume / 100.0;
}

} // namespace OrvikVideo
