// The saved tools of a graph display from outside: the bytes are a document read through the bounded
// document reader, whose root stands for the display's element holding "SmartToolOwner" or the older
// per-kind owner elements. The tools are rebuilt on two graph plot areas, saved and rebuilt again.
// Whatever the file says, every tool made sits on one of the two plot areas, the second rebuild
// makes no more tools than the first, and nothing crashes; anything else aborts.
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/graphtools/VNSmartToolOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphTool.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/xml/ZXmlDocumentReader.h"

#include <QDomDocument>
#include <QGraphicsScene>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr qint64 LargestInput = 64 * 1024;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

int Rebuild(const QDomElement& element, const QList<ZPlotArea*>& plotAreas, ZGraphVisualLayerer& layerer,
    QDomDocument& saved)
{
    VNSmartToolOwner owner(&layerer);
    owner.OpenTools(element, plotAreas);
    for (ZGraphTool* tool : owner.GetTools())
        Require(tool->GetPlotArea() == nullptr || plotAreas.contains(tool->GetPlotArea()));
    QDomElement root = saved.createElement(QStringLiteral("VNLineGraph"));
    saved.appendChild(root);
    QDomNode parent = root;
    owner.Save(parent, plotAreas);
    return owner.GetTools().size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!ZDataRepository::Instance())
        ZDataRepository::CreateInstance();
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QDomDocument document;
    if (!ZXmlDocumentReader::Read(bytes, LargestInput, document))
        return 0;

    QGraphicsScene scene;
    RecordingPlotAreaOwner plotOwner;
    ZGraphVisualLayerer layerer;
    QList<ZPlotArea*> plotAreas;
    for (int index = 0; index < 2; ++index) {
        auto* plotArea = new VNPlotArea(nullptr, &plotOwner, &layerer, true);
        scene.addItem(plotArea);
        plotArea->setGeometry(0, index * 300, 600, 300);
        plotAreas << plotArea;
    }
    {
        QDomDocument first;
        const int made = Rebuild(document.documentElement(), plotAreas, layerer, first);
        QDomDocument second;
        Require(Rebuild(first.documentElement(), plotAreas, layerer, second) <= made);
    }
    qDeleteAll(plotAreas);
    ZUndoStack::DestroyInstance();
    return 0;
}
