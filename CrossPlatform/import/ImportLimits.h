#pragma once
#include <QString>
#include <QStringList>

#include <cstdint>

namespace ImportHelper {

// The bounds of one import, owned by its importer: the counts its readers had to cut to a bound, for
// the message after the open, and the file's length, which no count of items can pass (each item takes
// at least a record header). While it exists the readers' clamps go through it. Main thread.
class ImportLimits
{
public:
    explicit ImportLimits(int64_t fileLength = -1);
    ~ImportLimits();
    ImportLimits(const ImportLimits&) = delete;
    ImportLimits& operator=(const ImportLimits&) = delete;

    void SetFileLength(int64_t fileLength);
    // The count held to 0..bound; a count above the bound is noted as left out.
    static int32_t Clamp(int32_t count, int32_t bound, const char* what);
    // Clamp for a count of items that each are a record or compartment of their own: a count of more
    // than the file of the current import can hold throws FileException (the file is damaged).
    static int32_t ClampItems(int32_t count, int32_t bound, const char* what);
    // Items past that many were left out, their number unknown.
    static void NoteFirstTaken(int32_t taken, const char* what);

    bool IsEmpty() const { return mLeftOut.isEmpty(); }
    // "Left out of the older file:" and a line for each cut count.
    QString GetMessage() const;

private:
    static ImportLimits* Current();
    void Refuse(int32_t count, const char* what) const;

    int64_t mFileLength = -1;
    QString mPath;
    QStringList mLeftOut;
};

} // namespace ImportHelper
