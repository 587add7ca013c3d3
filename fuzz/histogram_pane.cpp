// A histogram pane's element from outside: the bytes are a document read through the bounded
// document reader, whose root stands for the display's element that holds the pane's "ZPlotArea"
// child and carries the display's histogram settings as the attributes "width", "start", "end" and
// "labelStyle". They load into a fresh pane with one series of in-memory bins, which is then counted
// and labelled. Whatever the file says, the bin width is finite and above 0, the bin range holds at
// most the bin cap, the label style is one of the four, and a saved pane carries its mark.
#include "tests/support/bundles/HistogramTestBundle.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include "CrossPlatform/graph/VNPlotAreaHistogram.h"
#include "CrossPlatform/graph/VNRenderSetHistogram.h"
#include "CrossPlatform/scope/VNHistogramAxis.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRendererHistogram.h"
#include "framework/core/xml/ZXmlDocumentReader.h"

#include <QDomDocument>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

constexpr qint64 LargestPaneInput = 64 * 1024;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

double NumberOr(const QDomElement& element, const char* name, double otherwise)
{
    bool read = false;
    const double value = element.attribute(QLatin1String(name)).toDouble(&read);
    return read ? value : otherwise;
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
    const QDomElement root = document.documentElement();

    HistogramTestBundle bundle;
    for (int bin = 0; bin < 12; ++bin)
        bundle.AppendBar(bin - 0.5, bin % 5);
    RecordingPlotAreaOwner owner;
    auto pane = std::make_unique<VNPlotAreaHistogram>(nullptr, &owner);
    pane->setGeometry(QRectF(0, 0, 400, 300));
    pane->Load(root);
    VNRenderSetHistogram* renderSet = pane->GetHistogramRenderSet();
    if (renderSet)
        new VNMeasurementDataRendererHistogram(pane.get(), &bundle, nullptr, renderSet, nullptr,
            pane->GetHistogramAxis(), pane->GetCountAxis(), pane.get(), nullptr, false, true);
    pane->ApplyLoadedSettings(NumberOr(root, "width", 1.0), NumberOr(root, "start", -10.0),
        NumberOr(root, "end", 10.0), int(NumberOr(root, "labelStyle", 0.0)));
    pane->Relayout(false, true);

    const double width = pane->GetBinWidth();
    Require(std::isfinite(width) && width > 0.0);
    if (renderSet) {
        const double span = renderSet->GetRangeEnd() - renderSet->GetRangeStart();
        Require(std::isfinite(span) && span >= 0.0);
        Require(span / width <= VNRenderSetHistogram::MaximumBinCount * (1.0 + 1e-9));
        Require(renderSet->GetLabelStyle() >= 0 && renderSet->GetLabelStyle() <= 3);
        Require(renderSet->GetBinCount() <= VNRenderSetHistogram::MaximumBinCount);
        Require(pane->GetVerticalGridlines().size() <= renderSet->GetBinCount() + 1);
    }

    QDomDocument saved;
    QDomElement holder = saved.createElement(QStringLiteral("HistogramDisplay"));
    saved.appendChild(holder);
    pane->Save(holder);
    Require(holder.firstChildElement(QStringLiteral("ZPlotArea"))
                .attribute(VNPlotAreaHistogram::KeepDataInViewKey)
        == QLatin1String("1"));
    return 0;
}
