// A movie display's element from outside: the bytes are a document read through the bounded
// document reader, whose root stands for the "VNVideoPlayer" element of main.xml (or a root holding
// one, as a quick start's). It loads into a fresh display, which saves and loads its own element
// again. Whatever the file says, the display's page and mode stay in their ranges and no picture
// is read from outside the images folder.
#include "CrossPlatform/app/FileSaveOpenException.h"
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "framework/core/xml/ZXmlDocumentReader.h"
#include "fuzz/StagedDocumentInput.h"

#include <QDomDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr qint64 LargestDisplayInput = 1 << 20;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckDisplay(const VNVideoPlayer& display)
{
    Require(display.CurrentPageIndex() >= 0 && display.CurrentPageIndex() <= 4);
    Require(display.GetDisplayMode() >= VNVideoPlayer::DisplayModeNone
        && display.GetDisplayMode() <= VNVideoPlayer::DisplayModeSnapshotSource);
    Require(display.GetDisplayType() == VNVideoPlayer::MovieDisplay);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StagedInputScope staging;
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QDomDocument document;
    if (!ZXmlDocumentReader::Read(bytes, LargestDisplayInput, document))
        return 0;
    QDomElement root = document.documentElement();
    VNVideoPlayer display(nullptr, VNVideoPlayer::MovieDisplay);
    display.Load(root);
    CheckDisplay(display);

    QDomDocument again;
    QDomElement page = again.createElement(QStringLiteral("Page"));
    again.appendChild(page);
    try {
        display.Save(page);
    } catch (const FileSaveOpenException&) {
        return 0;
    }
    QDomElement saved = page.firstChildElement(VNVideoPlayer::ClassName());
    Require(!saved.isNull());
    VNVideoPlayer reloaded(nullptr, VNVideoPlayer::MovieDisplay);
    reloaded.Load(saved);
    CheckDisplay(reloaded);
    return 0;
}
