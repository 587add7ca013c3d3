/*
 * Keeps the settings of one frame filter and applies them to frames handed in for display. Every
 * setter stores its value and then asks the overlay to refresh its frame, while ApplyFilter
 * changes the given pixmap in place from the settings of that moment. Save writes the five
 * settings as attributes beside those of the base class. Load reads them back straight into the
 * fields, bringing gain and bias within the ranges the two range methods give.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZFrameFilter.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/imageproc/ImageProcFrameFilter.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>

#include <algorithm>
#include <cmath>

namespace {
const QString EnabledAttribute = QStringLiteral("Enabled");
const QString MakeGrayscaleAttribute = QStringLiteral("MakeGrayscale");
const QString InvertColorsAttribute = QStringLiteral("InvertColors");
const QString GainAttribute = QStringLiteral("Gain");
const QString BiasAttribute = QStringLiteral("Bias");

// A file's value must be a finite number; it is brought within the editors' range.
void ReadNumber(
    const QDomElement& element, const QString& name, double minimum, double maximum, double& value)
{
    // A missing attribute keeps the present value without a warning, so elements that lack a
    // setting still load.
    if (!element.hasAttribute(name))
        return;
    double read = value;
    // The parse goes into a separate variable, so a failed or infinite reading leaves the setting
    // untouched.
    if (!XmlParseDouble(element.attribute(name), read) || !std::isfinite(read)) {
        qWarning().noquote() << QStringLiteral("ZFrameFilter::Load : \"%1\" is \"%2\", not a number; kept %3")
                                    .arg(name, element.attribute(name).left(64))
                                    .arg(value);
        return;
    }
    // With the gain range of 0 to 4, a stored 6 becomes 4 and a stored -1 becomes 0; both are
    // logged because the result differs from what was read.
    value = std::clamp(read, minimum, maximum);
    if (value != read)
        qWarning().noquote() << QStringLiteral(
            "ZFrameFilter::Load : \"%1\" of %2 lies outside %3 to %4; took %5")
                                    .arg(name)
                                    .arg(read)
                                    .arg(minimum)
                                    .arg(maximum)
                                    .arg(value);
}
} // namespace

ZFrameFilter::ZFrameFilter(QGraphicsObject* overlay)
    : ZToolObject(overlay)
{
    mObjectType = OverlayObjectType::FrameFilter;
}

void ZFrameFilter::SetFilterEnabled(bool enabled)
{
    mEnabledFilter = enabled;
    RefreshFrame();
}

void ZFrameFilter::SetInvertColors(bool invert)
{
    mInvertColors = invert;
    RefreshFrame();
}

void ZFrameFilter::SetMakeGrayscale(bool grey)
{
    mMakeGrayscale = grey;
    RefreshFrame();
}

void ZFrameFilter::SetGain(double gain)
{
    mGain = gain;
    RefreshFrame();
}

// Load clamps to this range; SetGain stores what it is given.
void ZFrameFilter::GetGainRange(double& minimum, double& maximum)
{
    minimum = 0.0;
    maximum = 4.0;
}

void ZFrameFilter::SetBias(double bias)
{
    mBias = bias;
    RefreshFrame();
}

void ZFrameFilter::GetBiasRange(double& minimum, double& maximum)
{
    minimum = 0.0;
    maximum = 255.0;
}

void ZFrameFilter::ApplyFilter(QPixmap& frame)
{
    if (!mEnabledFilter || frame.isNull())
        return;
    ImageProc::FilterFrame(frame, mMakeGrayscale, mInvertColors, mGain, mBias);
}

// Does nothing when the tool's overlay is not a ZVideoOverlay, so the setters work without one.
void ZFrameFilter::RefreshFrame()
{
    if (auto* overlay = dynamic_cast<ZVideoOverlay*>(GetVideoOverlay()))
        overlay->RefreshFrame();
}

void ZFrameFilter::Save(QDomElement& element)
{
    ZToolObject::Save(element);
    XmlWriteBoolAttribute(element, EnabledAttribute, mEnabledFilter);
    XmlWriteBoolAttribute(element, MakeGrayscaleAttribute, mMakeGrayscale);
    XmlWriteBoolAttribute(element, InvertColorsAttribute, mInvertColors);
    // Six significant digits are kept: 1.23456789 is saved as 1.23457.
    element.setAttribute(GainAttribute, QString::number(mGain, 'g', 6));
    element.setAttribute(BiasAttribute, QString::number(mBias, 'g', 6));
}

// The fields are set directly and not through the setters, so loading asks for no refresh.
void ZFrameFilter::Load(QDomElement& element)
{
    ZToolObject::Load(element);
    XmlReadBoolAttribute(element, EnabledAttribute, mEnabledFilter);
    XmlReadBoolAttribute(element, MakeGrayscaleAttribute, mMakeGrayscale);
    XmlReadBoolAttribute(element, InvertColorsAttribute, mInvertColors);
    double minimum = 0.0;
    double maximum = 0.0;
    GetGainRange(minimum, maximum);
    ReadNumber(element, GainAttribute, minimum, maximum, mGain);
    GetBiasRange(minimum, maximum);
    ReadNumber(element, BiasAttribute, minimum, maximum, mBias);
}
