#include "CrossPlatform/import/container/Compartment.h"

#include "CrossPlatform/import/container/ZImage.h"
#include "CrossPlatform/import/container/ZString.h"

#include <QDebug>

#include <new>
#include <vector>

namespace {
enum PictureRecord : uint16_t { PictureExtension = 1, PictureCount = 2, PictureBytes = 3 };
} // namespace

int32_t Compartment::GetPicture(uint16_t id, std::unique_ptr<ZImage>& image, int32_t n)
{
    image.reset();
    std::unique_ptr<Compartment> child;
    const int32_t opened = GetChild(id, child, n);
    // A missing child is no picture even where it leaves the status clear.
    if (opened != Ok || !child)
        return mStatus != Ok ? mStatus : (opened != Ok ? opened : int32_t(ReadFailed));
    ZString extension;
    if (child->GetText(PictureExtension, &extension) != Ok)
        extension.SetText(QString());
    child->SetStatus(Ok);
    uint32_t count = 0;
    if (child->GetUInt32(PictureCount, count) != Ok)
        count = 0;
    child->SetStatus(Ok);
    const QString suffix = extension.GetText();
    if (!suffix.isEmpty() && !ZImage::IsSafeExtension(suffix))
        return Fail(
            ReadFailed, "GetPicture", QStringLiteral("the picture extension %1 is refused").arg(suffix));
    RecordEntry entry;
    if (child->FindRecord(PictureBytes, 1, entry) != Ok || entry.mLength != count || count == 0
        || count > MaximumPictureLength)
        return Fail(ReadFailed, "GetPicture",
            QStringLiteral("picture %1 counts %2 bytes where its record holds %3")
                .arg(id)
                .arg(count)
                .arg(entry.mLength));
    std::vector<uint8_t> bytes;
    try {
        bytes.resize(count);
    } catch (const std::bad_alloc&) {
        return Fail(ReadFailed, "GetPicture", QStringLiteral("no memory for %1 picture bytes").arg(count));
    }
    if (child->GetValue(count, TypePicture, PictureBytes, bytes.data(), 1) != Ok)
        return Fail(ReadFailed, "GetPicture", QStringLiteral("picture %1 could not be read").arg(id));
    image = std::make_unique<ZImage>();
    if (!image->Save(bytes.data(), count, suffix))
        mStatus = ReadFailed;
    return mStatus;
}

int32_t Compartment::PutPicture(uint16_t, const ZImage*)
{
    // Nothing turns a picture into the bytes of its compartment, so nothing is written.
    return Fail(ReadFailed, "PutPicture", QStringLiteral("pictures are not written"));
}
