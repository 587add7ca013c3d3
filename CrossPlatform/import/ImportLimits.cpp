/*
 * Holds the counts that an older file claims to sensible bounds and collects what was cut. The
 * readers call static clamps, which find the current import through a list of live ImportLimits
 * objects, so no reader needs a pointer to it. With no import alive the clamps still cut and log,
 * but nothing is collected and no count is refused.
 */
#include "CrossPlatform/import/ImportLimits.h"

#include "CrossPlatform/app/FileException.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/FileError.h"

#include <QDebug>

#include <algorithm>
#include <vector>

namespace {
constexpr int ImportLeftOutText = 61681;
constexpr int ImportCountCutText = 61682;
constexpr int ImportFirstTakenText = 61683;
// The least an item of a count takes in a file: the header of its record.
constexpr int64_t SmallestItemLength = 8;
} // namespace

namespace ImportHelper {

namespace {
// The importers' limits in the order they were made; the last is the current import's.
std::vector<ImportHelper::ImportLimits*>& Made()
{
    // Made on first use, so it does not depend on the order in which static objects of other files
    // are set up.
    static std::vector<ImportHelper::ImportLimits*> made;
    return made;
}
} // namespace

ImportLimits::ImportLimits(int64_t fileLength)
    : mFileLength(fileLength)
{
    Made().push_back(this);
}

ImportLimits::~ImportLimits()
{
    std::vector<ImportLimits*>& made = Made();
    // Removes this object wherever it stands in the list, so imports may end in any order. When
    // the last one goes, the one made before it becomes current again.
    made.erase(std::remove(made.begin(), made.end(), this), made.end());
}

ImportLimits* ImportLimits::Current()
{
    return Made().empty() ? nullptr : Made().back();
}

void ImportLimits::SetFileLength(int64_t fileLength)
{
    mFileLength = fileLength;
}

void ImportLimits::Refuse(int32_t count, const char* what) const
{
    qWarning().noquote() << "ImportLimits : the file counts" << count << what << "in" << mFileLength
                         << "bytes; it is damaged";
    throw FileException(FileError::FromOwn(FileError::OlderFileUnreadable,
        QStringLiteral("%1 %2 in a file of %3 bytes").arg(count).arg(QLatin1String(what)).arg(mFileLength)));
}

int32_t ImportLimits::ClampItems(int32_t count, int32_t bound, const char* what)
{
    ImportLimits* limits = Current();
    // A negative length means unknown and skips this test. Otherwise a file of 800 bytes can hold
    // at most 800 / 8 = 100 items, and a count of 101 throws. The test uses the raw count, before
    // Clamp could hide the damage.
    if (limits && limits->mFileLength >= 0 && int64_t(count) > limits->mFileLength / SmallestItemLength)
        limits->Refuse(count, what);
    return Clamp(count, bound, what);
}

int32_t ImportLimits::Clamp(int32_t count, int32_t bound, const char* what)
{
    // Zero and negative counts both become 0, without a note, since nothing was left out.
    if (count <= 0)
        return 0;
    ImportLimits* limits = Current();
    if (count <= bound)
        return count;
    qWarning().noquote() << "ImportLimits : the file counts" << count << what << "; only" << bound
                         << "are read";
    if (limits)
        limits->mLeftOut
            << ZResourceManager::GetString(ImportCountCutText).arg(QLatin1String(what)).arg(bound).arg(count);
    return bound;
}

void ImportLimits::NoteFirstTaken(int32_t taken, const char* what)
{
    qWarning().noquote() << "ImportLimits : more than" << taken << what << "; the rest are left out";
    if (ImportLimits* limits = Current())
        limits->mLeftOut
            << ZResourceManager::GetString(ImportFirstTakenText).arg(QLatin1String(what)).arg(taken);
}

QString ImportLimits::GetMessage() const
{
    if (mLeftOut.isEmpty())
        return QString();
    QStringList lines = mLeftOut;
    // Works on a copy, so mLeftOut stays as collected. One limit hit many times with the same
    // numbers gives one line.
    lines.removeDuplicates();
    return ZResourceManager::GetString(ImportLeftOutText) + QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
}

} // namespace ImportHelper
