#include "CrossPlatform/import/items/DataBundle.h"

#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>

namespace VelmarinImportHelper {

namespace {

struct SpectrumSetting
{
    const char* mName;
    int mValue;
};

constexpr SpectrumSetting SpectrumSettings[] = { { "BundleFFTNormalization", 0 },
    { "BundleFFTIdealSampleRequired", 512 }, { "BundleFFTCurrentSampleRequired", 16 },
    { "BundleFFTBuffPosSize", 0 }, { "BundleFFTLastBuffPos", 1024 }, { "BundleFFTMinimumXAxis", 0 },
    { "BundleFFTMaximumXAxis", 10 }, { "BundleFFTSamplingFrequency", 10 },
    { "BundleFFTMaximumSampleSize", 2048 }, { "BundleFFTIndependentAxisUnitType", 7936 } };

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
    Save(properties);
}

void DataBundle::SaveHistogramProperties(QDomElement element)
{
    XmlWriteIntAttribute(element, QStringLiteral("BundleHistogramMinimumBinValue"), 0);
    XmlWriteIntAttribute(element, QStringLiteral("BundleHistogramMaximumBinValue"), 10);
    XmlWriteBoolAttribute(element, QStringLiteral("BundleHistogramFixedMinBinValue"), true);
    XmlWriteBoolAttribute(element, QStringLiteral("BundleHistogramNormalization"), false);
    SaveAttributes(element);
    if (mInputs.size() != 2)
        return;
    mInputs[1].mIndex = 0;
    mInputs[1].Save(element);
}

} // namespace VelmarinImportHelper
