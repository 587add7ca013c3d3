// An FFT pane's element from outside: the bytes are a document read through the bounded document
// reader, whose root stands for the element that holds the "ZPlotArea" child. It loads into a fresh FFT
// pane. Whatever the file says, the pane shows a frequency unit, keeps its sample sizes within the
// bundles' bounds, and a second pane loading what the first saved comes out with the same settings.
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include "CrossPlatform/graph/VNPlotAreaFFT.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleFFT.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/xml/ZXmlDocumentReader.h"

#include <QDomDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

constexpr qint64 LargestPaneInput = 256 * 1024;

void RequirePane(bool condition)
{
    if (!condition)
        std::abort();
}

struct PaneSettings
{
    bool normalisation = false;
    bool manual = false;
    int unit = 0;
    bool operator==(const PaneSettings& other) const
    {
        return normalisation == other.normalisation && manual == other.manual && unit == other.unit;
    }
};

// Loads the element into a new pane, checks what it holds and answers its settings and its save.
PaneSettings LoadAndSave(RecordingPlotAreaOwner& owner, const QDomElement& element, QDomDocument& saved)
{
    auto pane = std::make_unique<VNPlotAreaFFT>(nullptr, &owner, nullptr, true, nullptr, false, false);
    pane->SetLargestSampleSize(8192);
    pane->Load(element);
    const int unit = pane->GetFrequencyUnit();
    RequirePane(unit >= ZDataBundleFFT::Hertz && unit <= ZDataBundleFFT::GigaHertz);
    RequirePane(pane->GetLargestSampleSize() >= ZDataBundleFFT::MinimumSampleSize
        && pane->GetLargestSampleSize() <= ZDataBundleFFT::LargestSampleSize);
    for (ZDataBundleFFT* bundle : pane->GetFFTBundles()) {
        RequirePane(bundle->GetIdealSampleRequired() >= ZDataBundleFFT::MinimumSampleSize);
        RequirePane(bundle->GetIdealSampleRequired() <= bundle->GetMaximumSampleSize());
    }
    QDomElement root = saved.createElement(QStringLiteral("FFT"));
    saved.appendChild(root);
    pane->Save(root);
    return PaneSettings { pane->GetNormalization(), pane->IsManualMode(), unit };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!ZDataRepository::Instance())
        ZDataRepository::CreateInstance();

    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QDomDocument document;
    if (!ZXmlDocumentReader::Read(bytes, LargestPaneInput, document))
        return 0;

    RecordingPlotAreaOwner owner;
    QDomDocument first;
    const PaneSettings loaded = LoadAndSave(owner, document.documentElement(), first);
    QDomDocument second;
    RequirePane(LoadAndSave(owner, first.documentElement(), second) == loaded);
    return 0;
}
