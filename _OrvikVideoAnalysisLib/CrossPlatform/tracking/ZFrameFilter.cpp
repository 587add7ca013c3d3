#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZFrameFilter.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomElement>
#include <QImage>

namespace {
const QString EnabledAttribute = QStringLiteral("Enabled");
const QString MakeGrayscaleAttribute = QStringLiteral("MakeGrayscale");
const QString InvertColorsAttribute = QStringLiteral("InvertColors");
const QString GainAttribute = QStringLiteral("Gain");
const QString BiasAttribute = QStringLiteral("Bias");

void ReadNumber(const QDomElement& element, const QString& name, double& value)
{
    if (!element.hasAttribute(name))
        return;
    double read = value;
    if (XmlParseDouble(element.attribute(name), read))
        value = read;
    else
        qWarning().noquote() << QStringLiteral("ZFrameFilter::Load : \"%1\" is \"%2\", not a number; kept %3")
                                    .arg(name, element.attribute(name).left(64))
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
    frame = QPixmap::fromImage(frame.toImage().convertToFormat(QImage::Format_Grayscale8));
}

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
    element.setAttribute(GainAttribute, QString::number(mGain, 'g', 6));
    element.setAttribute(BiasAttribute, QString::number(mBias, 'g', 6));
}

void ZFrameFilter::Load(QDomElement& element)
{
    ZToolObject::Load(element);
    XmlReadBoolAttribute(element, EnabledAttribute, mEnabledFilter);
    XmlReadBoolAttribute(element, MakeGrayscaleAttribute, mMakeGrayscale);
    XmlReadBoolAttribute(element, InvertColorsAttribute, mInvertColors);
    ReadNumber(element, GainAttribute, mGain);
    ReadNumber(element, BiasAttribute, mBias);
}
