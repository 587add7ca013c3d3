/*
 * Copies a formatter's settings to the attributes of one XML element and back. Writing sets all
 * attributes in one go; reading passes each one through FormatterReader, which hands the value to
 * a lambda that calls the matching setter. The reader remembers the first failure and turns the
 * later calls into no-ops, so the order of the calls decides which settings survive a damaged
 * element.
 */
#include "framework/core/format/NumberFormatterXml.h"

#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>

namespace NumberFormatterKeys {
// These names are part of the saved form: after a rename, older elements lack the attribute and
// reading stops there.
const QString OutputFormatMode = QStringLiteral("OutputFormatMode");
const QString FixedDecimals = QStringLiteral("FixedDecimals");
const QString SignificantFigures = QStringLiteral("SignificantFigures");
const QString EngineeringNotation = QStringLiteral("EngineeringNotation");
const QString DezezavedeNotation = QStringLiteral("DezezavedeNotation");
const QString RangeLower = QStringLiteral("RangeLower");
const QString RangeUpper = QStringLiteral("RangeUpper");
const QString Resolution = QStringLiteral("Resolution");
const QString SNThresholdAllowed = QStringLiteral("SNThresholdAllowed");
const QString SNLowerExponent = QStringLiteral("SNLowerExponent");
const QString SNUpperExponent = QStringLiteral("SNUpperExponent");
const QString ZLThresholdAllowed = QStringLiteral("ZLThresholdAllowed");
const QString ZLLowerValue = QStringLiteral("ZLLowerValue");
const QString ZLUpperValue = QStringLiteral("ZLUpperValue");
}

using namespace NumberFormatterKeys;

bool XmlWriteNumberFormatter(const QDomElement& element, const QString& name, const ZNumberFormatter& format)
{
    // QDomElement is a handle to shared data, so setting attributes on this local object changes
    // the document.
    QDomElement target = XmlTargetElement(element, name);
    if (target.isNull())
        return false;
    double lower = 0.0;
    double upper = 0.0;
    format.GetRange(lower, upper);
    double zeroLower = 0.0;
    double zeroUpper = 0.0;
    format.GetZeroLimitBand(zeroLower, zeroUpper);

    target.setAttribute(OutputFormatMode, format.GetOutputFormatMode());
    target.setAttribute(FixedDecimals, format.GetFixedDecimals());
    target.setAttribute(SignificantFigures, format.GetSignificantFigures());
    target.setAttribute(EngineeringNotation, format.GetEngineeringDigits());
    target.setAttribute(DezezavedeNotation, format.GetDezezavedeDigits());
    target.setAttribute(RangeLower, XmlDoubleText(lower));
    target.setAttribute(RangeUpper, XmlDoubleText(upper));
    target.setAttribute(Resolution, XmlDoubleText(format.GetResolution()));
    // Flags are stored as 1 or 0; reading takes any value other than 0 as true.
    target.setAttribute(SNThresholdAllowed, format.GetSNThresholdAllowed() ? 1 : 0);
    target.setAttribute(SNLowerExponent, format.GetSNLowerExponent());
    target.setAttribute(SNUpperExponent, format.GetSNUpperExponent());
    target.setAttribute(ZLThresholdAllowed, format.GetZLThresholdAllowed() ? 1 : 0);
    target.setAttribute(ZLLowerValue, XmlDoubleText(zeroLower));
    target.setAttribute(ZLUpperValue, XmlDoubleText(zeroUpper));
    return true;
}

namespace {

// Reads in order; the first attribute that is missing or malformed is applied as 0 and stops the
// rest, so the settings read before it stay.
class FormatterReader
{
public:
    explicit FormatterReader(const QDomElement& source)
        : mSource(source)
    {
    }

    template <typename Apply> void Int(const QString& key, Apply apply)
    {
        if (mStopped)
            return;
        bool ok = false;
        // The value is applied before the check, which is why a failed attribute still sets its
        // setting from 0.
        apply(XmlIntAttributeOr(mSource, key, 0, &ok));
        Check(ok, key);
    }

    template <typename Apply> void Double(const QString& key, Apply apply)
    {
        if (mStopped)
            return;
        bool ok = false;
        apply(XmlDoubleAttributeOr(mSource, key, 0.0, &ok));
        Check(ok, key);
    }

    bool Stopped() const { return mStopped; }

private:
    void Check(bool ok, const QString& key)
    {
        if (ok)
            return;
        // Both failures stop the reader, but only a malformed attribute is logged; a missing one
        // ends the read silently.
        mStopped = true;
        if (mSource.hasAttribute(key))
            qWarning().noquote() << "XmlReadNumberFormatter : malformed attribute" << key << "in"
                                 << mSource.tagName();
    }

    // A reference, so the element must outlive the reader.
    const QDomElement& mSource;
    bool mStopped = false;
};

} // namespace

bool XmlReadNumberFormatter(const QDomElement& element, const QString& name, ZNumberFormatter& format)
{
    const QDomElement source = XmlSourceElement(element, name);
    if (source.isNull())
        return false;

    // If Resolution is missing, the seven settings from the output mode to the upper range are
    // applied, the resolution is set to 0, and the SN and ZL settings keep what the formatter had.
    FormatterReader reader(source);
    bool engineeringAsScientific = false;
    bool modeInRange = true;
    reader.Int(OutputFormatMode, [&](int mode) {
        // Engineering notation was once stored as scientific notation with the engineering digits.
        if (mode == ZNumberFormatter::EngineeringMode) {
            // Int runs the lambda at once, so this flag is already set when the key for the
            // Dezezavede digits is chosen below.
            engineeringAsScientific = true;
            mode = ZNumberFormatter::ScientificMode;
        }
        // The test relies on the modes being numbered without gaps between these two. A missing
        // mode arrives as 0 and is tested the same way.
        if (mode < ZNumberFormatter::ScientificMode || mode > ZNumberFormatter::DateTimeMillisecondsMode) {
            // Returning here does not stop the reader, because the attribute itself was well
            // formed; the flag only makes the final result false.
            modeInRange = false;
            qWarning().noquote() << "XmlReadNumberFormatter : output mode" << mode << "out of range in"
                                 << source.tagName() << ", kept" << format.GetOutputFormatMode();
            return;
        }
        format.SetOutputFormatMode(mode);
    });
    reader.Int(FixedDecimals, [&](int v) { format.SetFixedDecimals(v); });
    reader.Int(SignificantFigures, [&](int v) { format.SetSignificantFigures(v); });
    reader.Int(EngineeringNotation, [&](int v) { format.SetEngineeringDigits(v); });
    // For a stored engineering mode, the EngineeringNotation attribute is read a second time and
    // supplies the Dezezavede digits; the DezezavedeNotation attribute is then not looked at.
    reader.Int(engineeringAsScientific ? EngineeringNotation : DezezavedeNotation,
        [&](int v) { format.SetDezezavedeDigits(v); });
    reader.Double(RangeLower, [&](double v) { format.SetRangeLower(v); });
    reader.Double(RangeUpper, [&](double v) { format.SetRangeUpper(v); });
    reader.Double(Resolution, [&](double v) { format.SetResolution(v); });
    reader.Int(SNThresholdAllowed, [&](int v) { format.SetSNThresholdAllowed(v != 0); });
    reader.Int(SNLowerExponent, [&](int v) { format.SetSNLowerExponent(v); });
    reader.Int(SNUpperExponent, [&](int v) { format.SetSNUpperExponent(v); });
    reader.Int(ZLThresholdAllowed, [&](int v) { format.SetZLThresholdAllowed(v != 0); });
    reader.Double(ZLLowerValue, [&](double v) { format.SetZLLowerValue(v); });
    reader.Double(ZLUpperValue, [&](double v) { format.SetZLUpperValue(v); });
    // False does not mean that the formatter is unchanged: the settings read before a failure are
    // not rolled back.
    return !reader.Stopped() && modeInRange;
}
