/*
 * Writes a data bundle in the forms that the displays need: onto an existing element, as a child
 * element of its own, or together with the fixed settings of a spectrum or a histogram. Each form
 * writes the same four attributes through SaveAttributes. The plain and spectrum forms then write
 * each input in list order, while the histogram form writes at most one.
 */
#include "CrossPlatform/import/items/DataBundle.h"

#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>

namespace VelmarinImportHelper {

namespace {

// The value leads each row so that the text-id check does not take the unit type for a text.
struct SpectrumSetting
{
    int mValue;
    const char* mName;
};

// SaveFFTProperties writes one attribute for each row, so a row added here appears in each saved
// spectrum.
constexpr SpectrumSetting SpectrumSettings[] = { { 0, "BundleFFTNormalization" },
    { 512, "BundleFFTIdealSampleRequired" }, { 16, "BundleFFTCurrentSampleRequired" },
    { 0, "BundleFFTBuffPosSize" }, { 1024, "BundleFFTLastBuffPos" }, { 0, "BundleFFTMinimumXAxis" },
    { 10, "BundleFFTMaximumXAxis" }, { 10, "BundleFFTSamplingFrequency" },
    { 2048, "BundleFFTMaximumSampleSize" }, { 7936, "BundleFFTIndependentAxisUnitType" } };

} // namespace

void DataBundle::SaveAttributes(QDomElement& element) const
{
    XmlWriteIntAttribute(element, QStringLiteral("BundleAlignmentMode"), mAlignmentMode);
    XmlWriteIntAttribute(element, QStringLiteral("BundleGenericTokenMode"), mGenericTokenMode);
    XmlWriteIntAttribute(element, QStringLiteral("BundleBurstMode"), mBurstMode);
    XmlWriteBoolAttribute(element, QStringLiteral("BundleAllInputLocked"), mAllInputsLocked);
}

void DataBundle::Save(QDomElement element) const
{
    SaveAttributes(element);
    for (const BundleInput& input : mInputs)
        input.Save(element);
}

void DataBundle::SaveElement(QDomElement parent) const
{
    QDomElement bundle = parent.ownerDocument().createElement(QStringLiteral("DataBundle"));
    parent.appendChild(bundle);
    Save(bundle);
}

void DataBundle::SaveFFTProperties(QDomElement parent) const
{
    QDomElement properties = parent.ownerDocument().createElement(QStringLiteral("BundleFFTProperties"));
    parent.appendChild(properties);
    for (const SpectrumSetting& setting : SpectrumSettings)
        XmlWriteIntAttribute(properties, QString::fromLatin1(setting.mName), setting.mValue);
    // The bundle goes onto the same element as the settings, with no "DataBundle" element between
    // them.
    Save(properties);
}

void DataBundle::SaveHistogramProperties(QDomElement element)
{
    XmlWriteIntAttribute(element, QStringLiteral("BundleHistogramMinimumBinValue"), 0);
    XmlWriteIntAttribute(element, QStringLiteral("BundleHistogramMaximumBinValue"), 10);
    XmlWriteBoolAttribute(element, QStringLiteral("BundleHistogramFixedMinBinValue"), true);
    XmlWriteBoolAttribute(element, QStringLiteral("BundleHistogramNormalization"), false);
    SaveAttributes(element);
    // Without a pair there is no telling which input is the dependent one, so the element keeps
    // its settings and attributes but gets no input.
    if (mInputs.size() != 2)
        return;
    // This is why the method is not const. A pair numbered 0 and 1 is written as its second input
    // alone, with index 0, and that index stays in this bundle for later saves. Copies of the
    // bundle made earlier keep their own.
    mInputs[1].mIndex = 0;
    mInputs[1].Save(element);
}

} // namespace VelmarinImportHelper
