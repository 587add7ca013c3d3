// A circuit display's element from outside: the bytes are a document read through the bounded
// document reader, whose root stands for the "VNCircuitDisplay" element of main.xml with its four
// settings and its lists of components and wires. It loads into a fresh display, which runs its
// circuit, saves and loads its own element again. Whatever the file says, the styles stay in their
// ranges, every changeover switch is in one of its three states and every item of the circuit is
// within the diagram's coordinates.
#include "CrossPlatform/circuit/SimulatorRegistry.h"
#include "CrossPlatform/circuit/SwitchSPDTGraphicsItem.h"
#include "CrossPlatform/circuit/VNCircuitDiagram.h"
#include "CrossPlatform/circuit/VNCircuitDisplay.h"
#include "framework/core/xml/ZXmlDocumentReader.h"

#include <QDomDocument>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

constexpr qint64 LargestDisplayInput = 64 * 1024;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckDisplay(VNCircuitDisplay& display)
{
    Require(display.GetOwnComponentStyle() >= 0 && display.GetOwnComponentStyle() <= 2);
    Require(display.GetAnimationStyle() >= 0 && display.GetAnimationStyle() <= 1);
    const int style = display.GetComponentStyle();
    Require(style == 1 || style == 2);
    for (GraphicsComponent* item : display.GetDiagram()->GetAllItems()) {
        if (auto* changeover = dynamic_cast<SwitchSPDTGraphicsItem*>(item))
            Require(changeover->GetState() >= 0 && changeover->GetState() <= 2);
        const QRectF box = item->GetDiagramBoundingRect();
        Require(std::isfinite(box.left()) && std::isfinite(box.top()));
        Require(std::abs(box.center().x()) <= 2 * VNCircuitDiagram::MaxCoordinate);
        Require(std::abs(box.center().y()) <= 2 * VNCircuitDiagram::MaxCoordinate);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QDomDocument document;
    if (!ZXmlDocumentReader::Read(bytes, LargestDisplayInput, document))
        return 0;
    QDomElement root = document.documentElement();
    {
        VNCircuitDisplay display(nullptr);
        display.Load(root);
        CheckDisplay(display);

        QDomDocument again;
        QDomElement page = again.createElement(QStringLiteral("Page"));
        again.appendChild(page);
        display.Save(page);
        QDomElement saved = page.firstChildElement(QStringLiteral("VNCircuitDisplay"));
        Require(!saved.isNull());
        VNCircuitDisplay reloaded(nullptr);
        reloaded.Load(saved);
        CheckDisplay(reloaded);
    }
    SimulatorRegistry::Destroy();
    return 0;
}
