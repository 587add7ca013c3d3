#include "hardware/firmware/FirmwareInfo.h"

#include "hardware/firmware/FirmwareImageFiles.h"

namespace {

void InsertAt(QString& text, int position, QChar c)
{
    text.insert(qMin(position, text.size()), c);
}

} // namespace

int FirmwareInfo::CompareVersions(const Version& a, const Version& b)
{
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

bool FirmwareInfo::IsOlderThanShipped() const
{
    return CompareVersions(mCurrentVersion, mShippedVersion) < 0;
}

bool FirmwareInfo::MeetsRequiredVersion() const
{
    if (mRequiredVersion[0] == 0 && mRequiredVersion[1] == 0)
        return false;
    return CompareVersions(mCurrentVersion, mRequiredVersion) >= 0;
}

bool FirmwareInfo::IsUpgradeDue() const
{
    return IsOlderThanShipped() && !MeetsRequiredVersion();
}

void FirmwareInfo::SetCurrentVersion(int32_t major, int32_t minor, int32_t third, int32_t fourth)
{
    mCurrentVersion = { major, minor, third, fourth };
}

bool FirmwareInfo::IsSameAsShipped() const
{
    return CompareVersions(mCurrentVersion, mShippedVersion) == 0;
}

bool FirmwareInfo::IsAtLeastShipped() const
{
    return CompareVersions(mCurrentVersion, mShippedVersion) >= 0;
}

bool FirmwareInfo::IsNewerThanShipped() const
{
    return CompareVersions(mCurrentVersion, mShippedVersion) > 0;
}

bool FirmwareInfo::IsAtMostShipped() const
{
    return CompareVersions(mCurrentVersion, mShippedVersion) <= 0;
}

bool FirmwareInfo::IsVersionEqualTo(const QString& version) const
{
    return CompareDottedVersion(mCurrentVersion, version) == 0;
}

bool FirmwareInfo::IsVersionAtLeast(const QString& version) const
{
    return CompareDottedVersion(mCurrentVersion, version) >= 0;
}

bool FirmwareInfo::IsVersionGreaterThan(const QString& version) const
{
    return CompareDottedVersion(mCurrentVersion, version) > 0;
}

bool FirmwareInfo::IsVersionAtMost(const QString& version) const
{
    return CompareDottedVersion(mCurrentVersion, version) <= 0;
}

bool FirmwareInfo::IsVersionLessThan(const QString& version) const
{
    return CompareDottedVersion(mCurrentVersion, version) < 0;
}

QString FirmwareInfo::FormatBuildDate(const QString& text)
{
    static const char* const Months[]
        = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    int start = -1;
    for (const char* month : Months) {
        start = text.indexOf(QLatin1String(month));
        if (start >= 0)
            break;
    }
    if (start < 0)
        return QString();
    QString date = text.mid(start);
    const int year = date.indexOf(QLatin1String("20"));
    // A day of the 20th finds "20" at position 3 and stays as it is.
    if (date.size() <= 3 || !date[3].isDigit() || (year != 4 && year != 5))
        return date;
    InsertAt(date, 3, QLatin1Char(' '));
    InsertAt(date, year + 1, QLatin1Char(' '));
    InsertAt(date, year + 6, QLatin1Char(' '));
    InsertAt(date, year + 9, QLatin1Char(':'));
    InsertAt(date, year + 12, QLatin1Char(':'));
    if (year == 5)
        date.append(QLatin1Char('0'));
    return date;
}
