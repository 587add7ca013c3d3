// A graph pane's render-set element from outside: the bytes are a document read through the bounded
// document reader, whose root stands for the element that holds the "ZRenderSet" child. It loads into
// the product render set of a fresh pane. Whatever the file says, every kept appearance record has a
// measurement identifier and a record of its own, and once saved and loaded, an element saves the same
// whenever it is loaded and saved again. Each renderer element of it also loads into a measurement
// renderer, whose flags of the area element change only for a "0" or "1".
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/graph/VNRenderSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRenderer.h"
#include "framework/core/xml/ZXmlDocumentReader.h"

#include <QDomDocument>
#include <QSet>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

constexpr qint64 LargestRenderSetInput = 256 * 1024;

void RequireRenderSet(bool condition)
{
    if (!condition)
        std::abort();
}

void RequireSoundRecords(const VNRenderSet& renderSet)
{
    QSet<const ZDataRenderBasicProperties*> records;
    const QMap<QUuid, ZDataRenderBasicProperties*>& map = renderSet.GetRendererAppearances();
    for (auto record = map.cbegin(); record != map.cend(); ++record) {
        RequireRenderSet(!record.key().isNull());
        RequireRenderSet(record.value() != nullptr);
        RequireRenderSet(!records.contains(record.value()));
        records.insert(record.value());
    }
}

QString SavedRenderSet(VNRenderSet& renderSet)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("ZPlotAreaRenderSet"));
    document.appendChild(element);
    renderSet.Save(element);
    return document.toString();
}

// Loads the element into the render set of a new pane and answers what that render set saves.
QString LoadAndSave(RecordingPlotAreaOwner& owner, const QDomElement& element)
{
    auto pane = std::make_unique<VNPlotArea>(nullptr, &owner, nullptr, true);
    auto* renderSet = static_cast<VNRenderSet*>(pane->GetRenderSet(0));
    renderSet->Load(element);
    RequireSoundRecords(*renderSet);
    return SavedRenderSet(*renderSet);
}

// The renderer elements of the document, each loaded into a measurement renderer without data.
void LoadRendererElements(const QDomElement& root)
{
    const QDomNodeList renderers = root.elementsByTagName(QStringLiteral("ZRSIndividualRenederer"));
    for (int i = 0; i < renderers.size() && i < 8; ++i) {
        const QDomElement element = renderers.at(i).toElement();
        const QDomElement area = element.firstChildElement(VNMeasurementDataRenderer::AreaUnderCurveElement);
        const QString flag = area.attribute(VNMeasurementDataRenderer::OverrideNumberFormatterKey);
        VNMeasurementDataRenderer renderer(
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, true);
        renderer.LoadBasicProperties(element);
        RequireRenderSet(renderer.GetOverrideNumberFormatter() == (flag == QLatin1String("1")));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!ZDataRepository::Instance())
        ZDataRepository::CreateInstance();

    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QDomDocument document;
    if (!ZXmlDocumentReader::Read(bytes, LargestRenderSetInput, document))
        return 0;

    LoadRendererElements(document.documentElement());
    RecordingPlotAreaOwner owner;
    const QString first = LoadAndSave(owner, document.documentElement());
    QDomDocument saved;
    if (!saved.setContent(first))
        return 0;
    // An element naming an axis the pane lacks loads without one and is saved so; loaded again, the
    // render set keeps the pane's own axis. From then on the saved form stays the same.
    const QString second = LoadAndSave(owner, saved.documentElement());
    QDomDocument again;
    if (!again.setContent(second))
        return 0;
    RequireRenderSet(LoadAndSave(owner, again.documentElement()) == second);
    return 0;
}
