/*
 * Writes the facts of a movie or image to an XML element and reads them back. Save and Load use
 * the same element and attribute names, so a change to one of these constants leaves files already
 * saved unreadable for that item. Load lays the file's values over the present fields: whatever
 * the file lacks keeps its value, so a record that is used again carries its old values into the
 * next load. Sizes and frame counts are limited on reading, not on writing.
 */
#include "video/services/VideoInfo.h"

#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>

#include <algorithm>
#include <cmath>

namespace OrvikVideo {

namespace {
const QString VideoInfoElement = QStringLiteral("VideoInfo");
const QString FrameSizeElement = QStringLiteral("FrameSize");
const QString WidthAttribute = QStringLiteral("Width");
const QString HeightAttribute = QStringLiteral("Height");
const QString PixelAspectAttribute = QStringLiteral("PixelAspectRatioX2Y");
const QString TimeOffsetAttribute = QStringLiteral("TimeOffset");
const QString DurationAttribute = QStringLiteral("Duration");
const QString FramesPerSecondAttribute = QStringLiteral("FramesPerSecond");
const QString NumberOfFramesAttribute = QStringLiteral("NumberOfFrames");
const QString StartFrameTimeAttribute = QStringLiteral("StartFrameTime");
const QString StopFrameTimeAttribute = QStringLiteral("StopFrameTime");
const QString RunNumberAttribute = QStringLiteral("RunNumber");

// A missing attribute is passed over silently; one that is present but unusable is logged, and the
// value stays as it was.
void ReadFiniteDouble(const QDomElement& element, const QString& name, double& value)
{
    if (!element.hasAttribute(name))
        return;
    bool ok = false;
    const double read = XmlDoubleAttributeOr(element, name, value, &ok);
    // The finite test stands apart from the parse result, so infinity and not a number are refused
    // even when the text parses as a number.
    if (ok && std::isfinite(read)) {
        value = read;
        return;
    }
    qWarning().noquote() << QStringLiteral("VideoInfo::Load : \"%1\" is \"%2\", not a finite number; kept %3")
                                .arg(name, element.attribute(name))
                                .arg(value);
}

// Six significant digits, as the files have them.
void WriteDouble(QDomElement& element, const QString& name, double value)
{
    // Values lose precision beyond the sixth digit: 12345.678 is stored as 12345.7 and 1234567 as
    // 1.23457e+06.
    element.setAttribute(name, QString::number(value, 'g', 6));
}

// Holds a size read from the file to 0 to 16384: 20000 becomes 16384 and -1 becomes 0. Text that
// does not parse leaves the value, without a log line.
void ReadDimension(const QDomElement& element, const QString& name, int& value)
{
    bool ok = false;
    const int read = XmlIntAttributeOr(element, name, value, &ok);
    if (ok)
        value = std::clamp(read, 0, VideoInfo::MaxFrameDimension);
}
} // namespace

// Each call appends a new child while Load reads the first one, so the element passed in should
// not hold a "VideoInfo" already.
void VideoInfo::Save(QDomElement& element)
{
    if (element.isNull())
        return;
    QDomElement info = element.ownerDocument().createElement(VideoInfoElement);
    // A QDomElement is a handle to a shared node, so the attributes set after this still land in
    // the tree.
    element.appendChild(info);
    WriteDouble(info, PixelAspectAttribute, mPixelAspect);
    WriteDouble(info, TimeOffsetAttribute, mTimeOffset);
    WriteDouble(info, DurationAttribute, mDuration);
    QDomElement size = info.ownerDocument().createElement(FrameSizeElement);
    info.appendChild(size);
    XmlWriteIntAttribute(size, WidthAttribute, mFrameSize.width());
    XmlWriteIntAttribute(size, HeightAttribute, mFrameSize.height());
    WriteDouble(info, FramesPerSecondAttribute, mFramesPerSecond);
    XmlWriteUIntAttribute(info, NumberOfFramesAttribute, mNumberOfFrames);
    WriteDouble(info, StartFrameTimeAttribute, mStartFrameTime);
    WriteDouble(info, StopFrameTimeAttribute, mStopFrameTime);
    XmlWriteIntAttribute(info, RunNumberAttribute, mRunNumber);
}

void VideoInfo::Load(QDomElement& element)
{
    const QDomElement info = element.firstChildElement(VideoInfoElement);
    if (info.isNull())
        return;
    ReadFiniteDouble(info, PixelAspectAttribute, mPixelAspect);
    ReadFiniteDouble(info, TimeOffsetAttribute, mTimeOffset);
    ReadFiniteDouble(info, DurationAttribute, mDuration);
    const QDomElement size = info.firstChildElement(FrameSizeElement);
    if (!size.isNull()) {
        // Starting from the present size lets a file with just one of the two attributes change
        // that side and keep the other.
        int width = mFrameSize.width();
        int height = mFrameSize.height();
        ReadDimension(size, WidthAttribute, width);
        ReadDimension(size, HeightAttribute, height);
        mFrameSize = QSize(width, height);
    }
    ReadFiniteDouble(info, FramesPerSecondAttribute, mFramesPerSecond);
    bool ok = false;
    const unsigned int frames = XmlUIntAttributeOr(info, NumberOfFramesAttribute, mNumberOfFrames, &ok);
    // The limit makes the count fit a signed 32-bit integer: 3000000000 becomes 2147483647. A
    // malformed count is logged, cut to 64 characters, and the old one kept.
    if (ok)
        mNumberOfFrames = std::min<quint32>(frames, MaxFrameCount);
    else if (info.hasAttribute(NumberOfFramesAttribute))
        qWarning().noquote() << QStringLiteral("VideoInfo::Load : \"%1\" is \"%2\", not a count; kept %3")
                                    .arg(NumberOfFramesAttribute,
                                        info.attribute(NumberOfFramesAttribute).left(64))
                                    .arg(mNumberOfFrames);
    ReadFiniteDouble(info, StartFrameTimeAttribute, mStartFrameTime);
    ReadFiniteDouble(info, StopFrameTimeAttribute, mStopFrameTime);
    // Not limited like the sizes, because -1 is a meaningful run number.
    XmlReadIntAttribute(info, RunNumberAttribute, mRunNumber);
}

} // namespace OrvikVideo
