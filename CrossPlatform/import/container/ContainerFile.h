#pragma once
#include <QString>

#include <cstdint>
#include <memory>

// The file under the compartment reader of the older programs' experiment files: one system file
// descriptor with recognition and writing of a byte-order mark, temporary files that vanish when their
// last descriptor closes, and a sticky status that turns every later read, write, flush and seek into
// a no-op once one has failed. Files attached to one another duplicate one descriptor and so share one
// file position; each closes its own. Owned by the compartment that reads it; one thread at a time.
//
// Status values: 0 success; 1 the file is in use (no cause on Linux: files are not locked against
// sharing there); 2 the medium is read-only; 3 file or folder not found; 4 access denied; 5 end of
// file; 7 disk full or a short write (returned only, never kept); 8 the file existed (cleared by Open);
// -1 any other failure, and a read or write of zero bytes (returned only).
class ContainerFile
{
public:
    enum SeekMethod { FromStart = 0, FromCurrent = 1, FromEnd = 2 };
    enum Encoding { NoMark = 0, Utf16LittleEndianMark = 1, Utf16BigEndianMark = 2, Utf8Mark = 3 };
    enum Status {
        StatusOk = 0,
        StatusInUse = 1,
        StatusWriteProtected = 2,
        StatusNotFound = 3,
        StatusAccessDenied = 4,
        StatusEndOfFile = 5,
        StatusDiskFull = 7,
        StatusExisted = 8,
        StatusFailed = -1
    };

    ContainerFile();
    ~ContainerFile();
    ContainerFile(const ContainerFile&) = delete;
    ContainerFile& operator=(const ContainerFile&) = delete;

    // An empty path makes a temporary file (read and write, create, no sharing) whose name never
    // appears in a folder; markKind is the mark written when withMark is set.
    int32_t Open(const QString& path, bool create, bool withMark, bool writable, int32_t markKind,
        const QString& temporaryPrefix);
    // Duplicates other's descriptor (the position stays shared) and recognises a mark at that position.
    int32_t Attach(ContainerFile& other);
    int32_t Close();
    int32_t Flush();

    int32_t GetBomLength() const;
    // The size of the file; GetSize keeps the low 32 bits as the format has them.
    uint32_t GetSize() const;
    int64_t GetFullSize() const;
    // The new position, or the status while one is set (the position then stays).
    int64_t Seek(int64_t distance, SeekMethod method);
    int64_t SeekToContent();
    int64_t GetPosition();

    int32_t ReadBytes(void* buffer, uint32_t count, uint32_t* bytesRead = nullptr);
    // Fewer bytes than the value holds is an end of file: the value stays as it was.
    int32_t ReadUInt16(uint16_t& value);
    int32_t ReadUInt32(uint32_t& value);
    int32_t WriteUInt16(uint16_t value);
    int32_t WriteUInt32(uint32_t value);
    int32_t WriteBytes(const void* buffer, uint32_t count, uint32_t* bytesWritten = nullptr);

    // Recognises a mark at the current position and moves past it; otherwise the position stays.
    void RecogniseMark();
    // Writes the mark of GetEncoding() at the current position; nothing for kind 0.
    int32_t WriteMark();
    // Sets the end of the file at position; 0, or -1 on failure.
    int32_t Truncate(uint32_t position);

    int32_t GetStatus() const { return mStatus; }
    void SetStatus(int32_t status) { mStatus = status; }
    // Maps an errno value to the status, stores it and returns it.
    int32_t SetStatusFromSystemError(int error);
    static int32_t StatusFromSystemError(int error);

    bool IsOpen() const { return mHandle >= 0; }
    bool IsTemporary() const { return mIsTemporary; }
    bool IsWritable() const { return mWritable; }
    bool HasBom() const { return mHasBom; }
    int32_t GetEncoding() const { return mEncoding; }
    const QString& GetPath() const { return mPath; }

private:
    struct ReadAhead;

    int32_t OpenTemporary(const QString& prefix);
    int32_t WriteMarkBytes();
    // Reads up to count bytes through the read-ahead; -1 with errno on a system failure.
    int64_t RawRead(char* buffer, uint32_t count);
    int32_t CheckedRead(void* buffer, uint32_t count, uint32_t* bytesRead);
    int32_t CheckedWrite(const void* buffer, uint32_t count, uint32_t* bytesWritten);
    // Gives the system position back to the logical one and forgets what was read ahead.
    void DropReadAhead();

    bool mIsTemporary = false;
    bool mWritable = false;
    QString mPath;
    bool mHasBom = false;
    int mHandle = -1;
    int32_t mStatus = 0;
    int32_t mEncoding = NoMark;
    // Shared by every file attached to this one, as the position is.
    std::shared_ptr<ReadAhead> mReadAhead;
};
