// A two-column renderer's saved element from outside: the bytes are a document read through the
// bounded document reader, whose root stands for the renderer's element. It loads into a renderer that
// makes curve-fit items as the product renderers do. Whatever the file says, the layering value stays
// finite, the renderer has an id, at most one fit per known type comes back, and a saved, loaded and
// saved again element is the same.
#include "tests/support/renderers/CurveFitTestRenderer.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "framework/core/xml/ZXmlDocumentReader.h"

#include <QDomDocument>
#include <QSet>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr qint64 LargestInput = 256 * 1024;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

QString Saved(ZTwoDimensionDataRender& renderer)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Renderer"));
    document.appendChild(element);
    renderer.SaveBasicProperties(element);
    return document.toString();
}

void RequireSound(const ZTwoDimensionDataRender& renderer)
{
    Require(std::isfinite(renderer.zValue()));
    Require(!renderer.GetUniqueId().isNull());
    QSet<int32_t> types;
    for (const ZCurveFitDisplayItem* item : renderer.GetCurveFitItems()) {
        Require(ZCurveFitDisplayItem::IsKnownFitType(item->GetFitType()));
        Require(!types.contains(item->GetFitType()));
        types.insert(item->GetFitType());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{

    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QDomDocument document;
    if (!ZXmlDocumentReader::Read(bytes, LargestInput, document))
        return 0;

    CurveFitTestRenderer loaded(nullptr, nullptr);
    loaded.LoadBasicProperties(document.documentElement());
    RequireSound(loaded);

    const QString first = Saved(loaded);
    QDomDocument saved;
    if (!saved.setContent(first))
        return 0;
    CurveFitTestRenderer reloaded(nullptr, nullptr);
    reloaded.LoadBasicProperties(saved.documentElement());
    RequireSound(reloaded);
    Require(Saved(reloaded) == first);
    return 0;
}
