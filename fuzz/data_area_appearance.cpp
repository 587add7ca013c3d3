// The appearance of a data area from outside: the bytes are a document read through the bounded
// document reader, whose root stands for the plot area's element. Each input loads into fresh settings
// and into settings whose switches all start changed, and is saved and loaded again. Whatever the file
// says, the colours stay valid and a second round trip writes the same element as the first.
#include "_OrvikGUILib/CrossPlatform/plot/ZDataAreaAppearanceSettings.h"
#include "framework/core/xml/ZXmlDocumentReader.h"

#include <QDomDocument>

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

void RequireValid(const ZDataAreaAppearanceSettings& settings)
{
    for (const QColor& colour : { settings.MajorGridColor(), settings.MinorGridColor(),
             settings.OriginColor(), settings.BorderColor() }) {
        Require(colour.isValid());
        Require(colour.alpha() >= 0 && colour.alpha() <= 255);
    }
}

QString Saved(const ZDataAreaAppearanceSettings& settings)
{
    QDomDocument document;
    QDomElement parent = document.createElement(QStringLiteral("ZPlotArea"));
    document.appendChild(parent);
    settings.Save(parent);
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

    ZDataAreaAppearanceSettings fresh;
    fresh.Load(parent);
    ZDataAreaAppearanceSettings changed;
    changed.SetUseOpacity(false);
    changed.SetShowMajorDivisions(false);
    changed.SetShowMinorDivisions(false);
    changed.SetShowBorder(true);
    changed.Load(parent);
    for (const ZDataAreaAppearanceSettings* loaded : { &fresh, &changed }) {
        RequireValid(*loaded);
        const QString first = Saved(*loaded);
        QDomDocument saved;
        Require(saved.setContent(first));
        ZDataAreaAppearanceSettings reloaded;
        reloaded.Load(saved.documentElement());
        RequireValid(reloaded);
        Require(Saved(reloaded) == first);
    }
    return 0;
}
