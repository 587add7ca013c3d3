#pragma once
#include "CrossPlatform/import/container/ZString.h"

#include <cstdint>

// A picture file taken out of a compartment: the full path of the saved file, empty until saved. The
// file stays when the image is destroyed. Main thread.
class ZImage
{
public:
    ZImage() = default;
    virtual ~ZImage() = default;
    ZImage(const ZImage&) = delete;
    ZImage& operator=(const ZImage&) = delete;

    // Writes the bytes to a new file of that extension (letters and digits, at most 8; empty: none) in
    // the staging images folder, or a private temporary folder when there is no staging folder; the
    // path is kept. False, with a log line, when the file cannot be written.
    bool Save(const uint8_t* bytes, uint32_t count, const QString& extension);
    // Whether an extension from a file may name a picture file.
    static bool IsSafeExtension(const QString& extension);

    const ZString& GetPath() const { return mPath; }

private:
    ZString mPath;
};
