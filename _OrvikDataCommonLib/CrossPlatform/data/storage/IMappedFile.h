#pragma once

#include <QString>
#include <atomic>
#include <cstdint>

// A file mapped into memory with 64-bit sizes. The value caches reach the file system only through this,
// so tests can put a file in place that refuses to grow. Used by one cache at a time, on its owner's thread.
class IMappedFile
{
public:
    virtual ~IMappedFile() = default;

    // Opens the file for reading and writing, creating it when missing; never follows a symbolic link.
    virtual bool Open(const QString& path) = 0;
    virtual bool IsOpen() const = 0;
    virtual void Close() = 0;
    // -1 when the size cannot be read.
    virtual int64_t Size() const = 0;
    // Sets the file's length; growth reserves the disk blocks, so a full disk fails here and never when
    // the mapping is written.
    virtual bool Resize(int64_t bytes) = 0;
    // Maps bytes 0 .. bytes of the file, shared and writable; an existing mapping is extended (and may
    // move), keeping its pages. Null on failure, with an existing mapping left as it was.
    virtual unsigned char* Map(int64_t bytes) = 0;
    virtual bool Unmap() = 0;
    // Brings the pages of a mapped range that holds no values into the page cache ahead of the writes,
    // so that their first writes only map them; its bytes may become zeros. A hint only, false when
    // not done.
    virtual bool PrepareWrite(int64_t offset, int64_t bytes) = 0;
    // Writes the bytes into a mapped range through the file instead of the mapping: a block's new pages
    // come into the page cache holding it, without zeros written first or a fault for each page. The
    // mapping sees them. False when not done; the bytes may then be written in part.
    virtual bool WriteThrough(int64_t, const unsigned char*, int64_t) { return false; }
    // Set when another process cut the file short under the mapping, so that pages of it were lost
    // (they read as zeros and take writes that never reach the file). Valid until the next Map or
    // Unmap; null when the mapping is not guarded.
    virtual const std::atomic<bool>* CutShortFlag() const { return nullptr; }
    // errno of the last failure, and its text.
    virtual int Error() const = 0;
    virtual QString ErrorString() const = 0;
};
