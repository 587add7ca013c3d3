/*
 * Stores three derivative settings as attributes of one child element and reads them back. Save
 * writes under the current element name alone, while Load accepts an older name too and settles
 * each missing attribute by itself.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDerivativeSettings.h"

#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>
#include <QDomElement>

namespace {

const QString DerivativeElementName = QStringLiteral("Derivative");
const QString OlderDerivativeElementName = QStringLiteral("Derivatives");
const QString AlgorithmKey = QStringLiteral("Algorithm");
const QString SpanKey = QStringLiteral("Span");
const QString IsAdaptiveKey = QStringLiteral("IsAdaptive");

// A present attribute that is not a number reads as 0 (logged); an absent one gives the default.
int32_t DerivativeIntAttribute(const QDomElement& element, const QString& name, int32_t absent)
{
    // The default is for a missing attribute only: a Span of "abc" loads as 0, not as 5.
    if (!element.hasAttribute(name))
        return absent;
    int value = 0;
    XmlReadIntAttribute(element, name, value);
    return value;
}

} // namespace

void ZDerivativeSettings::Save(QDomElement& element)
{
    QDomElement derivative = XmlTargetElement(element, DerivativeElementName);
    if (derivative.isNull())
        return;
    XmlWriteIntAttribute(derivative, AlgorithmKey, mAlgorithm);
    XmlWriteIntAttribute(derivative, SpanKey, mSpan);
    XmlWriteBoolAttribute(derivative, IsAdaptiveKey, mIsAdaptive);
}

void ZDerivativeSettings::Load(QDomElement& element)
{
    QDomElement derivative = XmlSourceElement(element, DerivativeElementName);
    // The older name is tried only when the current one is absent, so with both present the older
    // element is ignored.
    if (derivative.isNull())
        derivative = XmlSourceElement(element, OlderDerivativeElementName);
    if (derivative.isNull())
        return;
    mAlgorithm = DerivativeIntAttribute(derivative, AlgorithmKey, 0);
    mSpan = DerivativeIntAttribute(derivative, SpanKey, DefaultSpan);
    // Reads over the present flag, so unlike the two numbers it is not set back to a default
    // first.
    XmlReadBoolAttribute(derivative, IsAdaptiveKey, mIsAdaptive);
}
