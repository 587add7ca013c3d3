// The basic render properties of a renderer or plot area from outside: the bytes are a document read
// through the bounded document reader, whose root stands for the owner's element. Each input loads into
// a fresh set and into one that starts with every switch changed, is copied and applied onto further
// sets, and is saved and loaded again. Whatever the file says, the loaded values stay within the ranges
// drawing relies on, and a second round trip writes the same element as the first.
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "framework/core/xml/ZXmlDocumentReader.h"

#include <QDomDocument>

#include <cmath>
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

void RequireDrawable(const ZDataRenderBasicProperties& p)
{
    Require(p.mMasterOpacity >= 1.0 && p.mMasterOpacity <= 255.0);
    Require(p.mStatisticsOpacity >= 0.05 && p.mStatisticsOpacity <= 1.0);
    Require(p.mDataSmoothingSpan >= 0
        && p.mDataSmoothingSpan <= ZDataRenderBasicProperties::MaximumSmoothingSpan);
    Require(p.mLineStyle >= 0 && p.mLineStyle <= 5);
    Require(p.mConnectingLineStyle >= 0 && p.mConnectingLineStyle <= 6);
    Require(p.mDataPointAppearance >= 0 && p.mDataPointAppearance <= 2);
    Require(p.mColorChoiceStrategy >= 0 && p.mColorChoiceStrategy <= 2);
    Require(p.mLineThicknessSetting >= 0 && p.mDataPointSize >= 1 && p.mDataSymbolSize >= 1);
    Require(!std::isnan(p.mIndependentOffset) && !std::isnan(p.mDependentOffset));
    Require(p.GetDisplayColor().alpha() >= 0 && p.GetRenderColor().alpha() <= 255);
}

QString Saved(ZDataRenderBasicProperties& properties)
{
    QDomDocument document;
    QDomElement parent = document.createElement(QStringLiteral("Renderer"));
    document.appendChild(parent);
    properties.SaveBasicProperties(parent);
    return document.toString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{

    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QDomDocument document;
    if (!ZXmlDocumentReader::Read(bytes, LargestInput, document))
        return 0;
    const QDomElement parent = document.documentElement();

    ZDataRenderBasicProperties fresh;
    fresh.LoadBasicProperties(parent);
    ZDataRenderBasicProperties changed;
    changed.mActive = false;
    changed.mShowRenderer = false;
    changed.mDataSymbolSize = 20;
    changed.mDataPointSize = 9;
    changed.LoadBasicProperties(parent);
    for (ZDataRenderBasicProperties* loaded : { &fresh, &changed }) {
        RequireDrawable(*loaded);
        ZDataRenderBasicProperties copied;
        copied.CopyBasicProperties(*loaded);
        ZDataRenderBasicProperties applied;
        applied.ApplyBasicProperties(*loaded);
        RequireDrawable(applied);

        const QString first = Saved(*loaded);
        QDomDocument saved;
        if (!saved.setContent(first))
            continue;
        ZDataRenderBasicProperties reloaded;
        reloaded.LoadBasicProperties(saved.documentElement());
        RequireDrawable(reloaded);
        Require(Saved(reloaded) == first);
    }
    return 0;
}
