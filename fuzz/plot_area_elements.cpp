// A graph pane's element from outside: the bytes are a document read through the bounded document
// reader, whose root stands for the display element that holds the "ZPlotArea" child. It loads into a
// fresh product pane. Whatever the file says, each side keeps at most 16 dependent axes, every ticked
// curve-fit entry lies within the menu, and the saved counts are the axes the pane holds.
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include "CrossPlatform/graph/VNPlotArea.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/xml/ZXmlDocumentReader.h"

#include <QDomDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

constexpr qint64 LargestPlotAreaInput = 256 * 1024;
constexpr int MenuEntries = 25;

void RequirePlotArea(bool condition)
{
    if (!condition)
        std::abort();
}

// A display whose menu has one entry per curve-fit type and drops what lies outside it.
class MenuOwner : public RecordingPlotAreaOwner
{
public:
    int CurveFitTypeToMenuIndex(int type) override { return type >= 0 && type < MenuEntries ? type : -1; }
    int ConvertOldCurveFitMenuIndex(int index) override { return CurveFitTypeToMenuIndex(index); }
};

void RequireSoundPane(const VNPlotArea& pane)
{
    RequirePlotArea(pane.GetLeftAxes().size() <= 16 && pane.GetRightAxes().size() <= 16);
    const ZCheckListWithStateType& menu = pane.GetCurveFitSelections();
    for (auto tick = menu.mChecks.cbegin(); tick != menu.mChecks.cend(); ++tick)
        RequirePlotArea(!tick.value() || (tick.key() >= 0 && tick.key() < MenuEntries));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!ZDataRepository::Instance())
        ZDataRepository::CreateInstance();

    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QDomDocument document;
    if (!ZXmlDocumentReader::Read(bytes, LargestPlotAreaInput, document))
        return 0;

    MenuOwner owner;
    auto pane = std::make_unique<VNPlotArea>(nullptr, &owner, nullptr, true);
    pane->Load(document.documentElement());
    RequireSoundPane(*pane);

    QDomDocument saved;
    QDomElement root = saved.createElement(QStringLiteral("Display"));
    saved.appendChild(root);
    pane->Save(root);
    const QDomElement element = root.firstChildElement(QStringLiteral("ZPlotArea"));
    RequirePlotArea(element.attribute(QStringLiteral("ZPALeftSideDependentAxisCount")).toInt()
        == pane->GetLeftAxes().size());
    RequirePlotArea(element.attribute(QStringLiteral("ZPARightSideDependentAxisCount")).toInt()
        == pane->GetRightAxes().size());

    // What was saved opens again within the same limits.
    auto again = std::make_unique<VNPlotArea>(nullptr, &owner, nullptr, true);
    again->Load(root);
    RequireSoundPane(*again);
    return 0;
}
