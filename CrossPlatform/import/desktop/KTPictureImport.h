#pragma once
#include "CrossPlatform/import/desktop/KTDisplayImport.h"

#include <QString>

#include <cstdint>

class QImage;

// An older picture display: its device-independent bitmap, run-length coded or not, becomes a PNG file
// in the staging images folder. A bitmap that cannot be decoded safely gives no file; the item is
// placed all the same. Main thread.
class KTPictureImport : public KTDisplayImport
{
public:
    // The largest side of a picture, in pixels.
    static constexpr int32_t MaximumSide = 4096;

    explicit KTPictureImport(const QRectF& pageRect);

    void ReadDisplay(Compartment& display) override;
    void WriteItems(QDomElement& page) override;

    // The picture of a bitmap compartment; false, with one log line, when it is refused.
    static bool Decode(Compartment& bitmap, QImage& image);

    // The bare name of the written file; empty when none was written.
    const QString& GetFileName() const { return mFileName; }

private:
    QString mFileName;
};
